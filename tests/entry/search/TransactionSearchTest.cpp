// The transaction search over a fresh database: the criteria as parameters (quotes and typed
// wildcards match themselves, the masked last four, the enciphered form), the batches a user may see
// (a batch without sharing rows among them), and the form's road: one match in another batch is asked
// about, "Stay Open" returns the last pick, and the payment screen's Find opens the transaction found.
// The advanced search: the date filter rule, amounts within half a cent, the end of a date range, totals.
#include "entry/search/AdvancedSearchTrans.h"
#include "entry/search/SearchTrans.h"

#include "db/access/NoBDESession.h"
#include "platform/data/DatabaseError.h"
#include "support/ModalDialogDriver.h"
#include "support/dues/DuesModuleFixture.h"
#include "support/entry/PaymentScreenFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <set>

namespace entry::test {
namespace {

// Runs the transaction search at three levels over one small set of rows: the query class called
// directly, the search form driven through FindTransaction, and the payment screen's Find button.
// SetUp puts transactions 800 and 810 in a batch CASHIER owns, 820 in a batch shared with CASHIER
// and 830 in a batch of somebody else, so the set of numbers returned tells which rule let a row
// through. Tests adjust the shared scope and then search. Where a form is modal, its handler has
// to be armed before the call that shows it, because that call does not return until the form
// closes.
class TransactionSearchTest : public dues::test::DuesModuleFixture {
protected:
    void SetUp() override {
        DuesModuleFixture::SetUp();
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, BATCH_OWNER, RECONCILED) "
             "values (3, 'MINE', '2024-03-31', 'CASHIER', 'F')");
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, BATCH_OWNER, RECONCILED) "
             "values (4, 'SHARED', '2024-03-31', 'OTHER', 'F')");
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, BATCH_OWNER, RECONCILED) "
             "values (5, 'NOT MINE', '2024-03-31', 'OTHER', 'F')");
        Exec("insert into USER_TRANSACTION_BATCH values (4, 'CASHIER')");
        AddMember(20, "O'BRIEN", "SEAN", "123-45-1234", "12\"");
        AddMember(21, "OBRIEN", "ANN", "999-99-9999", "50%");
        AddMember(22, "OBANNON", "PAT", "555-55-1234", "50A1");
        AddMember(23, "SMITH", "JO", "XXX-XX-3333", "S1");
        // The plain column keeps the masked text while the enciphered column holds the whole
        // number, so 830 can be reached by its full number only through the encoder a test puts in
        // the scope.
        Exec("update MEMBER set E_MEMBER_ID = 'ENC:111-22-3333' where MEMBER_TABLE_ID = 23");
        AddTransaction(800, 20, 3, "801");
        AddTransaction(810, 21, 3, "811");
        AddTransaction(820, 22, 4, "821");
        AddTransaction(830, 23, 5, "831");
        // The single payment of the set-up: receipt, check and amount searches can lead to 810 and
        // to none of the other transactions added here.
        Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, RECEIPT_NUMBER, CHECK_NUMBER) "
             "values (910, 810, 12.5, 'R1', '77')");
        scope.Preferences.UserPeriodPreference = prAny;
        scope.User = QStringLiteral("CASHIER");
    }
    void AddMember(int id, const char* last, const char* first, const char* memberId, const char* card) {
        // Only the last name has its quotes doubled, so the other texts must not hold a single
        // quote. The four texts go into one arg call, which fills their places in a single pass; a
        // percent sign inside a value such as "50%" is therefore not read as a place marker.
        Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_ID, CARD_NUMBER) "
                            "values (%1, '%2', '%3', '%4', '%5')")
                 .arg(id)
                 .arg(QString::fromUtf8(last).replace(u'\'', QStringLiteral("''")), QString::fromUtf8(first),
                      QString::fromUtf8(memberId), QString::fromUtf8(card)));
    }
    void AddTransaction(int id, int member, int batch, const char* number) {
        Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                            "TRANSACTION_BATCH_TABLE_ID, TRANSACTION_NUMBER, TRANSACTION_DATE) "
                            "values (%1, %2, %3, '%4', '2024-03-10')")
                 .arg(id)
                 .arg(member)
                 .arg(batch)
                 .arg(QString::fromLatin1(number)));
    }
    TDatabase& Database() { return *Session().FindDatabase(TCustDuesActivityDataForm::DatabaseAlias()); }
    // Takes the criteria by value because DropNamesForNumbers changes them. That step has to come
    // before the search: the case with number 811 and first name NOBODY finds 810 only once the
    // name is dropped. The result is a set, so tests compare which transactions matched and not
    // the order of the rows.
    std::set<int> Found(TTransSearchCriteria criteria) {
        criteria.DropNamesForNumbers();
        std::set<int> ids;
        for (const TFoundTransaction& row : TTransactionSearch(Database()).Search(criteria, scope))
            ids.insert(row.TransactionID);
        return ids;
    }
    // The batches offered to the search form: 3 is the current one and 4 is also open to the user.
    // A match on 820 is thus "in another batch", while 800 and 810 are at hand.
    TTransSearchBatches Batches() {
        TTransSearchBatches batches;
        batches.IDs = {3, 4};
        batches.CurrentID = 3;
        batches.CurrentCode = QStringLiteral("MINE");
        return batches;
    }
    // Handed to the searches as it stands when they are called. The test framework builds a new
    // fixture for each test, so a change made here does not reach the next test.
    TTransSearchScope scope;
};

TEST_F(TransactionSearchTest, CriteriaAreParametersAndTypedWildcardsMatchThemselves) {
    struct Case {
        const char* name;
        std::function<void(TTransSearchCriteria&)> set;
        std::set<int> expected;
        // Left false by the cases that search without an encoder; the two that set it need the
        // enciphered column filled in SetUp.
        bool enciphered = false;
    };
    // The rows are chosen so that a wildcard let through would show. "50%" read as a pattern would
    // also match card 50A1 and add 820; "O_RIEN" would match OBRIEN and return 810 instead of
    // nothing. The masked XXX-XX-1234 compares the last four digits, which 123-45-1234 and
    // 555-55-1234 share, hence 800 and 820.
    const std::vector<Case> cases{
        {"a quote in the last name", [](auto& c) { c.LastName = QStringLiteral("O'BRIEN"); }, {800}},
        {"a double quote in the card", [](auto& c) { c.CardNumber = QStringLiteral("12\""); }, {800}},
        {"a typed percent", [](auto& c) { c.CardNumber = QStringLiteral("50%"); }, {810}},
        {"a typed underscore", [](auto& c) { c.LastName = QStringLiteral("O_RIEN"); }, {}},
        {"the masked last four", [](auto& c) { c.MemberID = QStringLiteral("XXX-XX-1234"); }, {800, 820}},
        {"a whole number, kept plain", [](auto& c) { c.MemberID = QStringLiteral("999-99-9999"); }, {810}},
        {"a whole number, enciphered", [](auto& c) { c.MemberID = QStringLiteral("111-22-3333"); }, {830}, true},
        {"the masked form while enciphered", [](auto& c) { c.MemberID = QStringLiteral("xxx-xx-3333"); }, {830}, true},
        {"a number with a first name searches by the number",
         [](auto& c) {
             c.TransactionNumber = QStringLiteral("811");
             c.FirstName = QStringLiteral("NOBODY");
         },
         {810}},
        {"a receipt number", [](auto& c) { c.ReceiptNumber = QStringLiteral("R1"); }, {810}},
        {"a check number", [](auto& c) { c.CheckNumber = QStringLiteral("77"); }, {810}},
    };
    for (const Case& test : cases) {
        // The scope is shared by all the cases in the loop, so the encoder of the case before is
        // cleared first. With it set, 111-22-3333 becomes ENC:111-22-3333, the text stored for
        // member 23.
        scope.EncodeMemberID = nullptr;
        if (test.enciphered)
            scope.EncodeMemberID = [](const QString& text) { return QStringLiteral("ENC:") + text; };
        TTransSearchCriteria criteria;
        test.set(criteria);
        EXPECT_EQ(Found(criteria), test.expected) << test.name;
    }
}

TEST_F(TransactionSearchTest, MyBatchesAreOwnedOrSharedAndABatchWithoutSharingRowsIsSearched) {
    // CASHIER owns batch 3 and has a sharing row for batch 4. Batch 5 has neither, so 830 is
    // missing until the preference is switched off again below.
    scope.Preferences.MyBatchesOnlyPreference = true;
    EXPECT_EQ(Found({}), (std::set<int>{800, 810, 820}));  // batch 3 has no sharing row at all
    // The caller's own batch is read whoever owns it; the rows of the others are there to be asked about.
    scope.InCallersBatch = true;
    scope.OriginalBatchID = 1;
    EXPECT_EQ(Found({}), (std::set<int>{500, 800, 810, 820}));
    scope.InCallersBatch = false;
    scope.Preferences.MyBatchesOnlyPreference = false;
    EXPECT_EQ(Found({}), (std::set<int>{500, 800, 810, 820, 830}));
    // The open periods cover every period from the first to the last.
    Exec("update TRANSACTION_BATCH set BATCH_PERIOD = '2024-05-31' where TRANSACTION_BATCH_TABLE_ID = 5");
    // Batch 5 now lies in May, past the last open period, and 830 drops out. Batches 3 and 4 have
    // the period 2024-03-31, exactly the first open one, so the lower end must count as inside.
    scope.Preferences.UserPeriodPreference = prOpen;
    scope.FirstOpenPeriod = QDate(2024, 3, 31);
    scope.LastOpenPeriod = QDate(2024, 4, 30);
    EXPECT_EQ(Found({}), (std::set<int>{500, 800, 810, 820}));
}

TEST_F(TransactionSearchTest, OneMatchInAnotherBatchIsAskedAndNoLeavesTheFormOpen) {
    // One answer for each click on Search: No first, then Yes. When the list is used up the
    // handler answers OK, so an unexpected dialog cannot leave the test waiting.
    std::vector<TModalResult> answers{mrNo, mrYes};
    TDialogTestHook::SetHandler([&answers](const TDialogRequest&) -> std::optional<TDialogAnswer> {
        const TModalResult next = answers.empty() ? mrOk : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return TDialogAnswer{next, {}};
    });
    QList<int> found;
    bool stillOpenAfterNo = false;
    modal_dialogs::WhenModal<TSearchTransForm>([&stillOpenAfterNo](TSearchTransForm* form) {
        EXPECT_EQ(form->rbThisBatch->text().toStdString(), "Batch: MINE");
        form->LastNameEdit->setText(QStringLiteral("OBANNON"));
        form->SearchBtn->click();
        // After No the form must still be showing with its OK button disabled, since no row has
        // been taken. The value is kept and checked once FindTransaction has returned.
        stillOpenAfterNo = form->isVisible() && !form->OKBitBtn->isEnabled();
        form->SearchBtn->click();  // Yes this time: chosen and gone to
    });
    // Flattens the three arguments into one list, so {820, 4, 1} reads as transaction 820, batch
    // 4, show true.
    const int result = FindTransaction(Batches(), scope, [&found](int trans, int batch, bool show) {
        found << trans << batch << int(show);
    });
    EXPECT_TRUE(stillOpenAfterNo);
    // Guards the index on the next line, and proves that the second click asked again instead of
    // remembering the No.
    ASSERT_GE(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, TTransactionSearch::OneElsewhereQuestion());
    EXPECT_EQ(result, 820);
    EXPECT_EQ(found, (QList<int>{820, 4, 1}));
}

TEST_F(TransactionSearchTest, StayOpenReopensAfterEachPickAndReturnsTheLastKey) {
    QList<int> picks;
    int showings = 0;
    // Arms a handler for the next showing of the form. The number and the flag are captured by
    // value because the handler runs after this lambda has returned; the counter is captured by
    // reference so that all showings add to the same one.
    const auto pickNumber = [&showings](const QString& number, bool stayOpen) {
        modal_dialogs::WhenModal<TSearchTransForm>([number, stayOpen, &showings](TSearchTransForm* form) {
            ++showings;
            form->StayOpencbx->setChecked(stayOpen);
            form->TransNumEdit->setText(number);
            form->SearchBtn->click();  // one match in the batch: chosen and gone to
        });
    };
    pickNumber(QStringLiteral("801"), true);
    // This callback runs between two showings, which makes it the place to arm the handler for the
    // next. 801 is picked and 811 armed; 811 is picked and a handler that just closes the form is
    // armed. That makes three showings, two picks and the result 810, not the -1 of a search
    // closed without any pick.
    const int result = FindTransaction(Batches(), scope, [&](int trans, int, bool) {
        picks << trans;
        if (picks.size() == 1)
            pickNumber(QStringLiteral("811"), true);
        else
            modal_dialogs::WhenModal<TSearchTransForm>([&showings](TSearchTransForm* form) {
                ++showings;
                EXPECT_TRUE(form->TransNumEdit->text().isEmpty());  // each showing starts afresh
                form->BitBtn1->click();
            });
    });
    EXPECT_EQ(picks, (QList<int>{800, 810}));
    EXPECT_EQ(showings, 3);
    EXPECT_EQ(result, 810);
}

TEST_F(TransactionSearchTest, NothingFoundSaysSoAndNoBatchIsRefused) {
    modal_dialogs::WhenModal<TSearchTransForm>([](TSearchTransForm* form) {
        form->LastNameEdit->setText(QStringLiteral("NOBODY"));
        form->SearchBtn->click();
        EXPECT_EQ(form->MessagePanel->text().toStdString(), "No matching Transactions");
        form->BitBtn1->click();
    });
    // Closing the form without a pick returns -1. The callback may be null, also when a
    // transaction is picked, as the test of several matches does.
    EXPECT_EQ(FindTransaction(Batches(), scope, nullptr), -1);
    try {
        // No handler is armed for this call, so the error has to be raised before a form is shown
        // and waits for input.
        FindTransaction({}, scope, nullptr);
        FAIL() << "an empty batch list was searched";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message().toStdString(), "No batch available to search from");
    }
}

TEST_F(TransactionSearchTest, SeveralMatchesAreListedAndGoToTakesTheOnePicked) {
    modal_dialogs::WhenModal<TSearchTransForm>([](TSearchTransForm* form) {
        // The two matches lie in batches 3 and 4, so the search must cover more than the current
        // batch to list both.
        form->rbAllBatches->setChecked(true);
        form->LastNameEdit->setText(QStringLiteral("OB"));
        form->SearchBtn->click();
        EXPECT_EQ(form->MessagePanel->text().toStdString(), "More than one record matches criteria");
        ASSERT_EQ(form->ResultGrid->rowCount(), 2);  // OBRIEN and OBANNON, not O'BRIEN
        // Looks the row up by its transaction number, so the test does not depend on the sort
        // order. It does rely on Rows() and the grid having the same row order.
        for (int row = 0; row < form->Rows().size(); ++row)
            if (form->Rows()[row].TransactionID == 820)
                form->ResultGrid->setCurrentCell(row, 0);
        form->OKBitBtn->click();
    });
    EXPECT_EQ(FindTransaction(Batches(), scope, nullptr), 820);
}

TEST_F(TransactionSearchTest, AdvancedSearchNeedsADateFilterAndMatchesAmountsWithinHalfACent) {
    // SetUp leaves BATCH_DATE empty. Only batch 3 gets a date, so it alone can fall inside the
    // range set below.
    Exec("update TRANSACTION_BATCH set BATCH_DATE = '2024-03-10' where TRANSACTION_BATCH_TABLE_ID = 3");
    TAdvancedTransSearch search(Database());
    TAdvancedTransCriteria c;
    try {
        search.Search(c);
        FAIL() << "searched without a date filter";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), TAdvancedTransSearch::NoDateFilterMessage());
    }
    c.FilterBatchDate = true;
    c.BatchFrom = QDate(2024, 3, 1);
    c.BatchTo = QDate(2024, 3, 31);
    // The stored payment is 12.5. 12.504 and 12.496 are 0.004 away and match; 12.506 is 0.006 away
    // and 12.49 is 0.01 away, so they do not. An empty amount is no filter and gives one row, not
    // two, because transaction 800 in the same batch has no payment.
    const std::vector<std::pair<const char*, int>> amounts{{"12.5", 1}, {"12.504", 1}, {"12.496", 1}, {"12.506", 0},
                                                           {"12.49", 0}, {"", 1}};
    for (const auto& [amount, rows] : amounts) {
        c.PaymentAmount = QString::fromLatin1(amount);
        EXPECT_EQ(search.Search(c).size(), rows) << amount;
    }
    c.PaymentAmount = QStringLiteral("twelve");
    EXPECT_THROW(search.Search(c), EDatabaseError);
    // The bad amount has to go first, or the check number search would throw for the same reason
    // as the line above.
    c.PaymentAmount.clear();
    c.CheckNumber = QStringLiteral("7");  // contained
    EXPECT_EQ(search.Search(c).size(), 1);
}

TEST_F(TransactionSearchTest, ABatchDateRangeEndingTodayLeavesOutBatchesMadeLaterTodayAndNoRowsNoTotals) {
    const QDate today = QDate::currentDate();
    Exec(QStringLiteral("update TRANSACTION_BATCH set BATCH_DATE = '%1 00:00:00' where TRANSACTION_BATCH_TABLE_ID = 3")
             .arg(today.toString(Qt::ISODate)));
    Exec(QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE) "
                        "values (6, 'LATER', '%1 16:00:00')")
             .arg(today.toString(Qt::ISODate)));
    AddTransaction(840, 20, 6, "841");
    // Gives 840 a payment, so that it would be listed if its batch were not left out for its time
    // of day.
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT) values (911, 840, 5)");
    TAdvancedSearchTransDlg dialog;
    dialog.cbFilterBatchDate->setChecked(true);
    dialog.RefreshClick();
    ASSERT_EQ(dialog.Rows().size(), 1);
    EXPECT_EQ(dialog.Rows()[0].BatchCode.toStdString(), "MINE");
    EXPECT_EQ(dialog.FooterGrid->item(0, 0)->text().toStdString(), "Totals");
    // The footer adds up the listed rows alone: had the batch of 16:00 slipped in, its 5 would
    // have made this $17.50.
    EXPECT_EQ(dialog.FooterGrid->item(0, 6)->text().toStdString(), "$12.50");
    dialog.PaymentAmountEdit->setText(QStringLiteral("99"));
    dialog.RefreshClick();
    EXPECT_TRUE(dialog.Rows().isEmpty());
    // Without rows the whole footer is blank, the "Totals" caption included. The cells themselves
    // must still exist, as each item is read without a check for null.
    for (int col = 0; col < dialog.FooterGrid->columnCount(); ++col)
        EXPECT_TRUE(dialog.FooterGrid->item(0, col)->text().isEmpty()) << col;
}

// Through the widgets: the payment screen's Find, a last name, and GoTo opens that transaction.
class PaymentFindTest : public PaymentScreenFixture {};

TEST_F(PaymentFindTest, FindALastNameAndGoToOpensThatTransaction) {
    options[QStringLiteral("WorkingPeriod")] = QStringLiteral("03/2024");
    Exec("update TRANSACTION_BATCH set BATCH_OWNER = 'CASHIER' where TRANSACTION_BATCH_TABLE_ID = 1");
    form->OpenBatch(1, false);
    // Starts with no transaction open, so that the 500 read at the end can only have come from the
    // search.
    form->StartWithNoTrans();
    bool searched = false;
    modal_dialogs::WhenModal<TSearchTransForm>([&searched](TSearchTransForm* search) {
        searched = true;
        // The clerk types the name at once: the keyboard starts in the last name.
        EXPECT_EQ(search->focusWidget(), search->LastNameEdit);
        search->LastNameEdit->setText(QStringLiteral("KANE"));
        // One match is enough to choose and close the form, so no click on the OK button follows.
        search->SearchBtn->click();
    });
    form->FindTransButton->click();
    // The checks inside the handler count for nothing if the form never opened, so this is settled
    // before the screen is looked at.
    ASSERT_TRUE(searched);
    ASSERT_TRUE(module->TransactionBDS.Active()) << Messages().toStdString();
    EXPECT_EQ(module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(), 500);
}

}  // namespace
}  // namespace entry::test
