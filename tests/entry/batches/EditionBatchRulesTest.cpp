// The edition's batch rules over a fresh database: totals in money without voided transactions, the
// closing rules (the web batch's midnight on an injected clock, the journal question, the unprinted
// official receipts by PRINT_BA_RECEIPTS), re-opening by privilege and period, the moves between
// periods, the audit-only transactions, the buttons by level, and LAST_TRANSACTION_DATE as the database
// keeps it, also with two attachments saving into one batch at once.
#include "entry/batches/BatchGridModels.h"
#include "entry/batches/BatchNGo.h"
#include "entry/batches/EditionBatchRules.h"
#include "entry/payment/CustDuesActivityForm.h"

#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"
#include "support/SecondAttachment.h"
#include "support/dues/DuesModuleFixture.h"

#include <QPushButton>
#include <QColor>
#include <QTableView>
#include <QApplication>
#include <QLabel>
#include <QThread>

namespace entry::test {
namespace {

// A person whose answers the test gives, and who remembers what he was told and asked.
class ScriptedHost : public IBatchRulesHost {
public:
    // Starts as a refusal, so a test that needs a yes has to set it before the call that asks.
    bool answer = false;
    // Both lists grow for the whole test, across the rules objects that share this host; a test
    // that counts messages after earlier calls clears the list first.
    QStringList asked, told;
    bool Confirm(const QString& text) override {
        asked << text;
        return answer;
    }
    void Tell(const QString& text) override { told << text; }
};

// Each call of Rules() builds a new rules object over the same database, options_ and host_. An
// option or answer set between two calls therefore reaches the next one, while questions and
// messages pile up in the one host.
class EditionBatchRulesTest : public dues::test::DuesModuleFixture {
protected:
    // The base comes first because the insert needs its database. Batch 30 is open (RECONCILED
    // 'F'), in the period ending 03/31/2024, and dated 03/05/2024 16:00; the expected midnight,
    // month and batch code in the tests below rest on these values.
    void SetUp() override {
        DuesModuleFixture::SetUp();
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, BATCH_TYPE_CODE, "
             "BATCH_DATE, RECONCILED, PRINT_BA_RECEIPTS) values (30, 'WEB', '2024-03-31', 'WEBAUTO', '2024-03-05 16:00', "
             "'F', 'T')");
    }
    // The result of FindDatabase is dereferenced at once, so the session must already hold a
    // database under this alias.
    TDatabase& Database() { return *Session().FindDatabase(TCustDuesActivityDataForm::DatabaseAlias()); }
    TEditionBatchRules Rules() { return TEditionBatchRules(Database(), options_, &host_); }
    // Adds one transaction for member 8 with exactly one payment. The payment's key is the
    // transaction's plus 5000, so 901 gets payment 5901, and ids must not repeat within a test.
    // The amount is pasted in as a bare SQL number.
    void AddTrans(int id, int batch, const char* activity, const char* official, const char* voided, const char* type,
                  const char* amount, const char* receipt = nullptr) {
        // The id fills both places marked %1, as key and as transaction number. The four texts go
        // in with one arg call, which replaces %3 to %6 in a single pass.
        Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                            "TRANSACTION_BATCH_TABLE_ID, ACTIVITY_CODE, OFFICIAL_RECEIPT, VOIDED, SNAP_MEMBER_TYPE, "
                            "TRANSACTION_NUMBER) values (%1, 8, %2, '%3', '%4', '%5', '%6', '%1')")
                 .arg(id)
                 .arg(batch)
                 .arg(QString::fromLatin1(activity), QString::fromLatin1(official), QString::fromLatin1(voided),
                      QString::fromLatin1(type)));
        // Written after the transaction whose key it carries. The quotes around the receipt number
        // are added in the argument and not in the template, so that a missing receipt becomes a
        // real SQL null and not the text 'null'.
        Exec(QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, RECEIPT_NUMBER) "
                            "values (%1, %2, %3, %4)")
                 .arg(id + 5000)
                 .arg(id)
                 .arg(QString::fromLatin1(amount))
                 .arg(receipt ? QStringLiteral("'%1'").arg(QString::fromLatin1(receipt)) : QStringLiteral("null")));
    }
    TEditionBatchOptions options_;
    ScriptedHost host_;
};

// 0.1 and 0.2 have no exact binary form and add up to slightly more than 0.3 as doubles, so the
// comparison with exactly 30 cents shows that the sum is made in money. The voided 100 must be
// missing from the count as well as from the sum: 2, not 3.
TEST_F(EditionBatchRulesTest, TotalsAreAddedUpInMoneyWithoutVoidedTransactions) {
    AddTrans(901, 30, "X", "F", "F", "A", "0.1");
    AddTrans(902, 30, "X", "F", "F", "A", "0.2");
    AddTrans(903, 30, "X", "F", "T", "A", "100");
    const TBatchTotals totals = Rules().Totals(30);
    EXPECT_EQ(totals.Count, 2);
    EXPECT_EQ(totals.TotalReceived, TMoney::FromCents(30));
}

// Holding the batch open takes the option and the SYM_OUTGOING_BATCH table together. The time of
// day in the batch's date does not matter: 03/05 16:00 gives the limit 03/06 00:00, and at that
// very minute the batch may close.
TEST_F(EditionBatchRulesTest, TheWebBatchStaysOpenUntilTheMidnightAfterItsDate) {
    options_.PreventEarlyClosureOfWebBatch = true;
    struct Case {
        QDateTime now;
        bool webTables, closes;
    };
    // The case without the table has to stand first, because nothing drops the table once a later
    // case has made it. The second case differs from the first by the table alone, the third from
    // the second by one minute.
    const std::vector<Case> cases{{QDateTime(QDate(2024, 3, 5), QTime(23, 59)), false, true},
                                  {QDateTime(QDate(2024, 3, 5), QTime(23, 59)), true, false},
                                  {QDateTime(QDate(2024, 3, 6), QTime(0, 0)), true, true}};
    for (const Case& c : cases) {
        // The third case finds the table of the second still there; recreate replaces it where a
        // plain create would fail.
        if (c.webTables)
            Exec("recreate table SYM_OUTGOING_BATCH (BATCH_ID integer)");
        host_.told.clear();
        TEditionBatchRules rules = Rules();
        // The clock belongs to one rules object, so this test keeps a named one and does not call
        // Rules() afresh for the check.
        rules.Clock = [c] { return c.now; };
        EXPECT_EQ(rules.CanCloseBatch(30), c.closes) << c.now.toString().toStdString();
        // Comparing the whole list also proves that the refusal is told once and with nothing
        // beside it.
        if (!c.closes)
            EXPECT_EQ(host_.told, QStringList{"The web batch: \"WEB\" must remain open until 03/06/2024 00:00:00"});
    }
}

TEST_F(EditionBatchRulesTest, TheJournalIsAskedForWhenTransactionsChangedSinceIt) {
    options_.ForceJournalBeforeClose = true;
    EXPECT_TRUE(Rules().CanCloseBatch(30));  // nothing ever changed: nothing to ask
    EXPECT_TRUE(host_.asked.isEmpty());
    // This insert is what makes the batch changed; SetUp gave it no journal date, so from here on
    // the question is due.
    AddTrans(901, 30, "X", "F", "F", "A", "10");
    host_.answer = false;
    // With the answer no, the close is refused. The list was empty until now, so its size of 1
    // below means one question for this one call.
    EXPECT_FALSE(Rules().CanCloseBatch(30));
    ASSERT_EQ(host_.asked.size(), 1);
    EXPECT_EQ(host_.asked[0].toStdString(),
              "A Cash Receipts Journal has not been run since the last update to batch: WEB.  Continue anyway?");
    host_.answer = true;
    EXPECT_TRUE(Rules().CanCloseBatch(30));
    // A journal run after the change asks nothing.
    Exec("update TRANSACTION_BATCH set LAST_JOURNAL_DATE = '2999-01-01' where TRANSACTION_BATCH_TABLE_ID = 30");
    // The two calls above have left their questions in the list. The journal date of 2999 lies
    // after the change just made, so the next call must add none.
    host_.asked.clear();
    EXPECT_TRUE(Rules().CanCloseBatch(30));
    EXPECT_TRUE(host_.asked.isEmpty());
}

// The receipt rule looks at official transactions that are not voided and have no receipt number.
// PRINT_BA_RECEIPTS only decides whether those of member type BA count as well; type A blocks even
// when the flag is 'F'.
TEST_F(EditionBatchRulesTest, UnprintedOfficialReceiptsBlockByPrintBAReceipts) {
    struct Case {
        const char* printBA;
        const char* memberType;
        const char* voided;
        const char* receipt;
        bool closes;
    };
    // In order: BA blocks with the flag on, BA is let through with it off, A blocks with it off, a
    // voided transaction does not block, and one that has its receipt number R77 does not block
    // either.
    const std::vector<Case> cases{{"T", "BA", "F", nullptr, false}, {"F", "BA", "F", nullptr, true},
                                  {"F", "A", "F", nullptr, false},  {"T", "A", "T", nullptr, true},
                                  {"T", "A", "F", "R77", true}};
    int id = 900;
    for (const Case& c : cases) {
        // Clears the previous case's rows, payments before the transactions they point to. The
        // bound of 900 leaves the fixture's lower ids alone, and ++id gives the cases 901 to 905.
        Exec("delete from PAYMENT where TRANSACTION_TABLE_ID >= 900");
        Exec("delete from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID >= 900");
        Exec(QStringLiteral("update TRANSACTION_BATCH set PRINT_BA_RECEIPTS = '%1' where TRANSACTION_BATCH_TABLE_ID = 30")
                 .arg(QString::fromLatin1(c.printBA)));
        AddTrans(++id, 30, "X", "T", c.voided, c.memberType, "10", c.receipt);
        host_.told.clear();
        EXPECT_EQ(Rules().CanCloseBatch(30), c.closes) << c.printBA << " " << c.memberType << " " << c.voided;
        if (!c.closes)
            EXPECT_EQ(host_.told, QStringList{TEditionBatchRules::UnprintedReceiptsMessage("WEB")});
    }
}

TEST_F(EditionBatchRulesTest, ReopeningByPrivilegeAndPeriod) {
    const QDate firstOpen(2024, 3, 31), closedPeriod(2024, 2, 29);
    // The third number is the level that counts here: it is the one below 2, and raising
    // SystemLevel to 2 further down is what lets the clerk through. The sysdba has zeros for all
    // levels and passes on the flag alone.
    TBatchRightsUser clerk{2, 2, 1, false};
    TBatchRightsUser sysdba{0, 0, 0, true};
    EXPECT_TRUE(Rules().BeforeReopenBatch(firstOpen, firstOpen, clerk));
    options_.RequireFullSystemPrivilegeToReOpenBatch = true;
    // A missing privilege is reported by an exception and not by a false result, so a caller has
    // to handle both ways of being refused.
    EXPECT_THROW(Rules().BeforeReopenBatch(firstOpen, firstOpen, clerk), EDatabaseError);
    EXPECT_TRUE(Rules().BeforeReopenBatch(firstOpen, firstOpen, sysdba));
    clerk.SystemLevel = 2;
    EXPECT_TRUE(Rules().BeforeReopenBatch(firstOpen, firstOpen, clerk));
    // Full privilege is enough for an open period but not for a closed one. The try block is used
    // instead of EXPECT_THROW so that the month named in the message can be checked too.
    try {
        Rules().BeforeReopenBatch(closedPeriod, firstOpen, clerk);
        FAIL() << "a closed period re-opened";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("re-open the period for (February 2024)")) << e.Message().toStdString();
    }
    // For the sysdba a closed period is a question and not an error, and the answer becomes the
    // result.
    host_.answer = false;
    EXPECT_FALSE(Rules().BeforeReopenBatch(closedPeriod, firstOpen, sysdba));
    host_.answer = true;
    EXPECT_TRUE(Rules().BeforeReopenBatch(closedPeriod, firstOpen, sysdba));
    // The list was not cleared in this test, so 2 also proves that none of the earlier calls, for
    // the open period or by the clerk, asked anything.
    EXPECT_EQ(host_.asked.size(), 2);
}

// A move passes through several checks: the person's consent, the kind of activity, the arrears it
// would cause and the order of the member's other dues payments. The test changes one condition at
// a time so that each refusal has one cause.
TEST_F(EditionBatchRulesTest, MovesBetweenPeriods) {
    const QDate march(2024, 3, 31), april(2024, 4, 30), june(2024, 6, 30), july(2024, 7, 31);
    // A payment-only transaction paying two months of dues through 03/2024: through 01/2024 before it.
    AddTrans(901, 30, "X", "F", "F", "A", "80");
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
         "CHARGE_QUANTITY, APPLIED, PAID_THRU_DATE) values (950, 8, 901, 'D', '2024-03-01', 2, 'T', '2024-03-31')");
    // With yes as the standing answer, a refusal below has to come from the rules and not from the
    // person.
    host_.answer = true;
    EXPECT_TRUE(Rules().ValidateTransactionMove(901, march, march));
    EXPECT_TRUE(host_.asked.isEmpty()) << "the same period asks nothing";
    EXPECT_TRUE(Rules().ValidateTransactionMove(901, march, april));
    // 01/2024 to 04/2024 is 3 periods: it moves; to 05/2024 or later it is refused.
    EXPECT_TRUE(Rules().MoveKeepsArrearsBelowLimit(901, march, april));
    // Two months paid through 03/2024 mean 01/2024 without this payment. From there April is 3
    // periods on and passes, May is 4 and does not.
    EXPECT_FALSE(Rules().MoveKeepsArrearsBelowLimit(901, march, QDate(2024, 5, 31)));
    host_.told.clear();
    // June is 5 periods after 01/2024. The refusal brings two messages, first the reason and then
    // the outcome, in that order.
    EXPECT_FALSE(Rules().ValidateTransactionMove(901, march, june));
    ASSERT_EQ(host_.told.size(), 2);
    EXPECT_TRUE(host_.told[0].startsWith("Moving this transaction would make the member three (3) months"));
    EXPECT_EQ(host_.told[1].toStdString(), "Transaction was not moved!");
    // No is silent.
    host_.answer = false;
    host_.told.clear();
    EXPECT_FALSE(Rules().ValidateTransactionMove(901, march, april));
    EXPECT_TRUE(host_.told.isEmpty());
    host_.answer = true;
    // A membership activity never moves between periods.
    Exec("update MEMBER_TRANSACTION set ACTIVITY_CODE = 'N' where TRANSACTION_TABLE_ID = 901");
    host_.told.clear();
    EXPECT_FALSE(Rules().ValidateTransactionMove(901, march, april));
    ASSERT_FALSE(host_.told.isEmpty());
    EXPECT_TRUE(host_.told[0].startsWith("This transaction contains a membership activity."));
    // Puts the ordinary activity back, so that the membership rule does not stand in the way of
    // the next check.
    Exec("update MEMBER_TRANSACTION set ACTIVITY_CODE = 'X' where TRANSACTION_TABLE_ID = 901");
    // Another open transaction of a later period paid the dues through an earlier month than this one:
    // the order would break.
    Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
         "values (31, 'JULY', '2024-07-31', 'F')");
    // The second transaction is for the same member 8 but sits in the July batch, later than the
    // April target. Its dues run through 02/29, before the 03/31 of transaction 901, so the later
    // period would hold the earlier month.
    AddTrans(902, 31, "X", "F", "F", "A", "40");
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
         "CHARGE_QUANTITY, APPLIED, PAID_THRU_DATE) values (951, 8, 902, 'D', '2024-02-01', 1, 'T', '2024-02-29')");
    EXPECT_FALSE(Rules().MoveLeavesOtherTransactionsIntact(901, april));
    // With 04/30 the July transaction pays past the 03/31 of transaction 901. Months and periods
    // then run in the same order, and the move is allowed.
    Exec("update CHARGE set PAID_THRU_DATE = '2024-04-30' where CHARGE_TABLE_ID = 951");
    EXPECT_TRUE(Rules().MoveLeavesOtherTransactionsIntact(901, april));
    (void)july;
}

TEST_F(EditionBatchRulesTest, AuditOnlyTransactionsAreNotShownAndLevelOneDisablesTheSixButtons) {
    EXPECT_FALSE(Rules().MayShowTransaction(QStringLiteral("CN")));
    EXPECT_TRUE(Rules().MayShowTransaction(QStringLiteral("X")));
    // One message for two calls: the refused code is explained, the permitted one passes silently.
    EXPECT_EQ(host_.told.size(), 1);

    // The screen takes its working period from these options, which are separate from the options_
    // given to Rules().
    options[QStringLiteral("WorkingPeriod")] = QStringLiteral("03/2024");
    // There is no where clause, so every batch gets this owner and date, batch 30 included.
    Exec("update TRANSACTION_BATCH set BATCH_OWNER = 'CASHIER', BATCH_DATE = '2024-03-01'");
    TBatchNGoForm screen;
    TPermissionRecord record;
    record.UserPeriodPermission = record.UserPeriodPreference = prAny;
    screen.Preferences = &record;
    // Reads the button pointers from the form at each call and holds the form by reference, so the
    // list must not be used after the form is gone.
    const auto buttons = [&screen] {
        return std::vector<QPushButton*>{screen.ReconcileBTN, screen.InsertTransBTN, screen.MoveTransBtn,
                                         screen.EditBatchBtn,  screen.NewBatchBTN,    screen.DeleteBatchBTN};
    };
    for (int level : {1, 2}) {
        // The level is captured by value, so each pass gives the same form a different user
        // without building a new one.
        screen.RightsUser = [level] { return TBatchRightsUser{level, 2, 2, false}; };
        screen.ResetBatches();
        ASSERT_TRUE(screen.LocateBatch(30));
        screen.DisplayTransactions(true);
        // Inserted after the first display and picked up by the second. Both levels thus see a
        // batch with a transaction in it, and the buttons at level 1 are off because of the level
        // and not because the list is empty. The ids are 991 and 992.
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, TRANSACTION_BATCH_TABLE_ID) values (" +
             QString::number(990 + level) + ", 30)");
        screen.DisplayTransactions(true);
        screen.SetBtnStates();
        for (QPushButton* button : buttons()) {
            if (level == 1)
                EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
            else if (button != screen.MoveTransBtn)  // a move needs a second batch of the list
                EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        }
    }
    EXPECT_EQ(screen.windowTitle().toStdString(), "Batch Management");
}

// Coming to the front re-reads the batch list: what another workstation saved meanwhile shows in the
// totals.
TEST_F(EditionBatchRulesTest, ComingToTheFrontRereadsTheTotals) {
    options[QStringLiteral("WorkingPeriod")] = QStringLiteral("03/2024");
    Exec("update TRANSACTION_BATCH set BATCH_OWNER = 'CASHIER', BATCH_DATE = '2024-03-01'");
    TBatchNGoForm screen;
    TPermissionRecord record;
    record.UserPeriodPermission = record.UserPeriodPreference = prAny;
    screen.Preferences = &record;
    screen.RightsUser = [] { return TBatchRightsUser{2, 2, 2, false}; };
    screen.ResetBatches();
    ASSERT_TRUE(screen.LocateBatch(30));
    screen.DisplayTransactions(true);
    // Reads from the current row, so a batch must be located first. The cast holds only while the
    // grid shows TBatchRowsModel directly, with no proxy model between.
    const auto cell = [&screen](TBatchColumn column) {
        const auto* model = static_cast<const TBatchRowsModel*>(screen.BatchGRD->model());
        return model->index(screen.BatchGRD->currentIndex().row(), model->ColumnOf(column)).data().toString();
    };
    EXPECT_EQ(cell(bcTotalCount), "0");
    EXPECT_EQ(cell(bcTotalReceived), "$0.00");

    // Another window takes the front first, so that activating the screen later is a real change
    // of window. processEvents is needed each time for the activation to be delivered.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    AddTrans(801, 30, "P", "T", "F", "A", "12.50");
    // Without this check the test would also pass if the grid read the database at each paint, and
    // would say nothing about coming to the front.
    EXPECT_EQ(cell(bcTotalReceived), "$0.00") << "nothing re-read yet";
    screen.show();
    screen.activateWindow();
    QApplication::processEvents();
    // Stops here if the platform did not activate the window, since the totals below would then
    // fail for a reason that has nothing to do with the re-reading.
    ASSERT_TRUE(screen.isActiveWindow());
    EXPECT_EQ(cell(bcTotalCount), "1");
    EXPECT_EQ(cell(bcTotalReceived), "$12.50");
    // Re-reading the list must not lose the user's place: the same batch is still current
    // afterwards.
    EXPECT_EQ(screen.CurrentBatchID(), 30);
}

TEST_F(EditionBatchRulesTest, AnAuditOnlyTransactionIsNotOpenedFromTheBatchScreen) {
    options[QStringLiteral("WorkingPeriod")] = QStringLiteral("03/2024");
    AddTrans(901, 30, "CN", "F", "F", "A", "0");
    TDialogTestHook::Reset();
    // Answers each dialog with OK, so that the click below does not wait for a person, while the
    // hook keeps what was shown for checking.
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    TBatchNGoForm screen;
    TPermissionRecord record;
    record.UserPeriodPermission = record.UserPeriodPreference = prAny;
    screen.Preferences = &record;
    screen.RightsUser = [] { return TBatchRightsUser{2, 2, 2, false}; };
    screen.ResetBatches();
    ASSERT_TRUE(screen.LocateBatch(30));
    screen.DisplayTransactions(true);
    // A voided transaction's note is drawn yellow with black text.
    Exec("update MEMBER_TRANSACTION set VOIDED = 'T' where TRANSACTION_TABLE_ID = 901");
    screen.DisplayTransactions(true);
    // Column 9 holds the note. The check of column 8 in the same row shows that the colour belongs
    // to the one cell and not to the whole voided row.
    const QModelIndex note = screen.TransactionGrid->model()->index(0, 9);
    EXPECT_EQ(note.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(note.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_FALSE(screen.TransactionGrid->model()->index(0, 8).data(Qt::BackgroundRole).isValid());
    // The button depends on the selected row, so the states are worked out after selecting. It is
    // enabled even for an audit-only transaction; the refusal comes with the click.
    screen.TransactionGrid->selectRow(0);
    screen.SetBtnStates();
    ASSERT_TRUE(screen.EditTransBTN->isEnabled());
    // click() runs its handler before it returns, so the dialog is already recorded on the next
    // line.
    screen.EditTransBTN->click();
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text.toStdString(),
              "This is an audit transaction only and cannot be viewed in the payment screen. No payment or membership "
              "activity is present.");
    // The message alone is not enough: the payment form must not have been created behind it.
    EXPECT_EQ(TCustDuesActivityForm::FindDuesActivityForm(), nullptr);
    TDialogTestHook::Reset();
}

// The writes here are plain SQL, past the rules object, so the date has to be kept by the database
// itself. Each step sets the stored times back to 01/01/2024 and then looks whether one statement
// moved them on.
TEST_F(EditionBatchRulesTest, LastTransactionDateFollowsSavesDeletesAndMoves) {
    TEditionBatchRules rules = Rules();
    // A batch into which nothing was ever saved has no date, which comes back as an invalid
    // QDateTime and not as some early day.
    EXPECT_FALSE(rules.LastTransactionDate(30).isValid());
    AddTrans(901, 30, "X", "F", "F", "A", "10");
    const QDateTime afterSave = rules.LastTransactionDate(30);
    ASSERT_TRUE(afterSave.isValid());
    EXPECT_LE(qAbs(afterSave.secsTo(QDateTime::currentDateTime())), 60);
    // Numbering a receipt is no change; the payment's amount is.
    Exec("update TRANSACTION_BATCH_CHANGE set CHANGED_AT = '2024-01-01'");
    Exec("update PAYMENT set RECEIPT_NUMBER = '55' where TRANSACTION_TABLE_ID = 901");
    EXPECT_EQ(rules.LastTransactionDate(30).date(), QDate(2024, 1, 1));
    Exec("update PAYMENT set PAYMENT_AMOUNT = 11 where TRANSACTION_TABLE_ID = 901");
    EXPECT_GT(rules.LastTransactionDate(30).date(), QDate(2024, 1, 1));
    // A move changes both batches.
    Exec("update TRANSACTION_BATCH_CHANGE set CHANGED_AT = '2024-01-01'");
    // Moves the transaction from batch 30 to batch 1. Both must get a new time, since the totals
    // of both have changed.
    Exec("update MEMBER_TRANSACTION set TRANSACTION_BATCH_TABLE_ID = 1 where TRANSACTION_TABLE_ID = 901");
    EXPECT_GT(rules.LastTransactionDate(30).date(), QDate(2024, 1, 1));
    EXPECT_GT(rules.LastTransactionDate(1).date(), QDate(2024, 1, 1));
    // A delete changes the batch it left.
    Exec("update TRANSACTION_BATCH_CHANGE set CHANGED_AT = '2024-01-01'");
    Exec("delete from PAYMENT where TRANSACTION_TABLE_ID = 901");
    Exec("delete from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = 901");
    // Batch 1 is the one to check, because the transaction had been moved there before it was
    // deleted.
    EXPECT_GT(rules.LastTransactionDate(1).date(), QDate(2024, 1, 1));
}

// Both saves touch batch 30 while neither key is shared (911 and 912). If keeping the change time
// made them update one common row, the second save would wait for the first or fail with a
// conflict, so saves into one batch must not meet in such a row.
TEST_F(EditionBatchRulesTest, TwoAttachmentsSavingIntoOneBatchAtOnceBothCommit) {
    TDatabase& db = Database();
    {
        TTransactionScope scope(db);
        // Stays uncommitted until scope.Commit(), so the other attachment writes while this one's
        // changes are still pending.
        ExecOne(db, QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, TRANSACTION_BATCH_TABLE_ID) "
                                   "values (911, 30)"));
        ExecOne(db, QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT) "
                                   "values (5911, 911, 10)"));
        // Another workstation saves into the same batch while this transaction is still open.
        SecondAttachment other(db_->Path());
        // The returning clause gives the insert a value to hand back, which lets it run through
        // Scalar.
        EXPECT_NO_THROW(other.Scalar(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, "
                                                    "TRANSACTION_BATCH_TABLE_ID) values (912, 30) returning TRANSACTION_TABLE_ID")));
        EXPECT_NO_THROW(other.Scalar(QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, "
                                                    "PAYMENT_AMOUNT) values (5912, 912, 20) returning PAYMENT_TABLE_ID")));
        scope.Commit();
    }
    // Counted after both attachments are done: two transactions, and 10 + 20 = 30 whole units, so
    // neither save displaced the other.
    EXPECT_EQ(Scalar("select count(*) from MEMBER_TRANSACTION where TRANSACTION_BATCH_TABLE_ID = 30").toInt(), 2);
    EXPECT_TRUE(Rules().LastTransactionDate(30).isValid());
    EXPECT_EQ(Rules().Totals(30).TotalReceived, TMoney::FromUnits(30));
}

}  // namespace
}  // namespace entry::test
