// The member's dues on the member screen, read through its widgets: the charge status on the
// financial group box, the payment history grid and the last membership activity on the payment
// history page, each read for the member shown and read again with the member.
#include "records/fixtures/MemberScreenFixture.h"

#include "components/grid/tvnDBGrid.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "records/features/TransactionOpener.h"
#include "records/member/MemberHistoryPage.h"
#include "records/member/MemberRecord.h"

#include <QAbstractItemModel>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <gmock/gmock.h>
#include <map>
#include <tuple>
#include <QDateTime>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>

namespace {

class MemberDuesPages : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        // SMITH (11): dues paid through March 2024 by a payment, working dues through February, seven
        // death benefits, 150.00 of the initiation and 25.00 of the difference in fee paid, and an
        // initiation reported as a membership activity effective January 2024.
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
             "values (1, 'JAN', '2024-01-31', 'T')");
        Transaction(101, 11, QDate(2024, 1, 10), "N", "N", QDate(2024, 1, 31));
        Transaction(102, 11, QDate(2024, 3, 2), "P", "R", QDate(2024, 3, 31));
        Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT) "
             "values (201, 102, 60, 0)");
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, "
             "CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED) "
             "values (301, 11, 102, 201, 'D', '2024-03-02', 3, 60, '2024-03-31', 'T')");
        for (const char* row : {"(11, 'D', '2024-03-31', NULL, NULL)", "(11, 'W', '2024-02-29', NULL, NULL)",
                                "(11, 'DB', NULL, 7, NULL)", "(11, 'I', NULL, NULL, 150)", "(11, 'DF', NULL, NULL, 25)"})
            Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, "
                                "PAID_THRU_COUNT, PAID_AMOUNT) values ") +
                 QLatin1String(row));
        LoginAs("clerk1");
        screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
    }
    void Exec(const QString& sql, const std::vector<QVariant>& params = {}) { db_->Exec(sql, params); }
    void Transaction(int id, int member, const QDate& day, const char* activity, const char* display,
                     const QDate& effective) {
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
             "TRANSACTION_DATE, EFFECTIVE_DATE, ACTIVITY_CODE, DISPLAY_CODE, TRANSACTION_NUMBER, VOIDED) "
             "values (?, ?, 1, ?, ?, ?, ?, ?, 'F')",
             {id, member, QDateTime(day, QTime(9, 0), Qt::UTC), effective, QString::fromLatin1(activity),
              QString::fromLatin1(display), QString::number(id)});
    }
    QString Shown(const char* edit) { return Control<TDBPictureEdit>(screen, edit)->text(); }
    struct Financial {
        QString dues, work, deathBenefits, initiation, difference;
        bool operator==(const Financial&) const = default;
    };
    Financial FinancialShown() {
        return {Shown("BasicPaidThruDBEdit"), Shown("WorkPaidThruDBEdit"), Shown("DBCountEdit"), Shown("InitFeeEdit"),
                Shown("DiffFeeEdit")};
    }
    int HistoryRows() { return screen->TransHistoryGrid->model()->rowCount(); }
    QString HistoryCell(int row, int column) {
        // The column as the grid shows it: its sections are the data set's fields, moved and hidden.
        QAbstractItemModel* model = screen->TransHistoryGrid->model();
        const int field = screen->TransHistoryGrid->horizontalHeader()->logicalIndex(column);
        return model->data(model->index(row, field)).toString();
    }

    TMemberForm* screen = nullptr;
};

TEST_F(MemberDuesPages, TheFinancialGroupShowsTheChargeStatusOfTheMemberShown) {
    screen->GetMemberRecord("11");
    EXPECT_EQ(FinancialShown(), (Financial{"03/2024", "02/2024", "7", "$150.00", "$25.00"}));
    for (const char* edit : {"BasicPaidThruDBEdit", "WorkPaidThruDBEdit", "DBCountEdit", "InitFeeEdit", "DiffFeeEdit"})
        EXPECT_TRUE(Control<TDBPictureEdit>(screen, edit)->ReadOnly()) << edit;

    // Another member without dues rows shows nothing of the first member's.
    screen->GetMemberRecord("12");
    EXPECT_EQ(FinancialShown(), (Financial{}));

    // A paid-through date set by hand since: the next load of the member shows it.
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, ACTIVITY_CODE) "
         "values (103, 11, '2024-04-01', 'CN')");
    Exec("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) "
         "values (103, 11, 'D', '2024-06-30')");
    screen->GetMemberRecord("11");
    EXPECT_EQ(Shown("BasicPaidThruDBEdit"), "06/2024");

    // Refresh reads it again too.
    Exec("update MEMBER_PAYMENT_DATE set PAID_AMOUNT = 175 where MEMBER_TABLE_ID = 11 and CHARGE_CODE = 'I'");
    screen->RefreshButton->click();
    EXPECT_EQ(Shown("InitFeeEdit"), "$175.00");

    // No member on the screen: no charge status either.
    screen->GetMemberRecord("NONE");
    EXPECT_FALSE(screen->MemberChargeStatusBDS->Active());
    EXPECT_EQ(FinancialShown(), (Financial{}));
}

TEST_F(MemberDuesPages, ThePaymentHistoryPageListsTheTransactionsAndTheLastActivity) {
    screen->GetMemberRecord("11");
    EXPECT_FALSE(screen->MemberTransSDS->Active()) << "read only once its page is shown";
    screen->MainPageControl->setCurrentWidget(screen->HistorySheet);
    ASSERT_TRUE(screen->MemberTransSDS->Active());
    ASSERT_EQ(HistoryRows(), 2);
    EXPECT_EQ(HistoryCell(0, 1), "102") << "newest first";
    EXPECT_EQ(HistoryCell(0, 8), "3") << "three months of dues paid";
    EXPECT_EQ(HistoryCell(1, 1), "101");
    EXPECT_EQ(HistoryCell(1, 6), "JAN");
    ASSERT_TRUE(screen->LastActivityBDS->Active());
    EXPECT_EQ(screen->LastActivityBDS->FieldByName("ACTIVITY_CODE")->AsString(), "N");
    EXPECT_EQ(screen->LastActivityBDS->FieldByName("ActivityCodeAndDate")->AsString(), "N 01/2024");
    EXPECT_EQ(Shown("LastActivityEdit"), "N 01/2024") << "the payment ('R') is no membership activity";

    // The page follows the member shown.
    screen->GetMemberRecord("12");
    EXPECT_EQ(HistoryRows(), 0);
    EXPECT_EQ(Shown("LastActivityEdit"), "");
    Transaction(104, 12, QDate(2024, 5, 3), "W", "W", QDate(2024, 5, 31));
    screen->GetMemberRecord("12");
    EXPECT_EQ(HistoryRows(), 1);
    EXPECT_EQ(Shown("LastActivityEdit"), "W 05/2024");
}

TEST(MemberLastActivity, TheCodeAndThePeriodEachShowOnlyWhenThere) {
    struct Case {
        const char* code;
        QDate date;
        const char* shown;
    } cases[] = {
        {"N", QDate(2024, 1, 31), "N 01/2024"},
        {"", QDate(2024, 1, 31), "01/2024"},
        {"W", QDate(), "W "},
        {"W", QDate(1900, 1, 8), "W "},   // nine days after 12/30/1899: a zero date as stored
        {"", QDate(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemberRecord::ActivityCodeAndDate(QString::fromLatin1(c.code), c.date), QString::fromLatin1(c.shown))
            << c.code;
}

}  // namespace

// The payment history page's commands: the history type filters the rows, each row is painted by its
// state (a voided override orange), a transaction opens on the payment screen under the activity
// rights, and the IO portion of the fees never goes below zero.
TEST_F(MemberDuesPages, TheHistoryPageFiltersColoursOpensAndExplainsTheIOPortion) {
    Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
         "values (2, 'APR', '2024-04-30', 'F')");
    Transaction(103, 11, QDate(2024, 3, 5), "P", "", QDate(2024, 3, 31));
    Exec("update MEMBER_TRANSACTION set VOIDED = 'T' where TRANSACTION_TABLE_ID = 103");
    Exec("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, "
         "PAID_THRU_DATE) values (103, 11, 'W', '2024-02-29')");
    Transaction(104, 11, QDate(2024, 4, 2), "P", "", QDate(2024, 4, 30));
    Exec("update MEMBER_TRANSACTION set TRANSACTION_BATCH_TABLE_ID = 2 where TRANSACTION_TABLE_ID = 104");
    // A prior local's 120.00 of initiation: with 150.00 here the office has its 60.00 twice over.
    Exec("update MEMBER_UNION set PRIOR_LOCAL_INIT_PAID = 120 where MEMBER_TABLE_ID = 11");
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
         "CHARGE_AMOUNT) values (302, 11, 'DF', '2024-01-10', 1, 80)");
    screen->GetMemberRecord("11");
    screen->MainPageControl->setCurrentWidget(screen->HistorySheet);
    TMemberHistoryPage* page = screen->HistoryPage;
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(HistoryRows(), 4);

    QAbstractItemModel* model = screen->TransHistoryGrid->model();
    std::map<QString, QVariant> colourOf;
    for (int row = 0; row < HistoryRows(); ++row)
        colourOf[HistoryCell(row, 1)] = model->data(model->index(row, 0), Qt::BackgroundRole);
    EXPECT_FALSE(colourOf["101"].isValid());
    EXPECT_EQ(colourOf["103"].value<QColor>(), QColor(255, 128, 0));  // voided and overridden
    EXPECT_EQ(colourOf["104"].value<QColor>(), QColor(0, 255, 0));    // its batch is open

    page->HistoryTypeGroup->button(0)->click();  // dues months only
    ASSERT_EQ(HistoryRows(), 1);
    EXPECT_EQ(HistoryCell(0, 1), "102");
    page->HistoryTypeGroup->button(2)->click();
    EXPECT_EQ(HistoryRows(), 4);

    // Opening transaction 102 hands its batch and key to the payment screen; an override shows the
    // details instead, which are not in this build yet.
    std::vector<std::tuple<int, int, bool>> opened;
    SetTransactionOpener([&](int batch, int trans, bool remember) { opened.emplace_back(batch, trans, remember); });
    const auto select = [&](int key) {
        TDataSet& trans = *screen->MemberTransSDS;
        for (trans.First(); !trans.Eof(); trans.Next())
            if (trans.FieldByName("TRANSACTION_TABLE_ID")->AsInteger() == key)
                return;
        FAIL() << key;
    };
    select(102);
    EXPECT_FALSE(page->IMHNotAllowedToEditThis());
    page->OpenTransactionBtn->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_tuple(1, 102, false));
    select(103);
    {
        TDialogTestScope dialogs;
        TDialogTestHook::SetHandler([](const TDialogRequest&) -> std::optional<TDialogAnswer> { return TDialogAnswer{mrOk, {}}; });
        page->OpenTransactionBtn->click();
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_THAT(TDialogTestHook::Shown()[0].text.toStdString(), ::testing::HasSubstr("is not in this build yet"));
    }
    EXPECT_EQ(opened.size(), 1u);
    SetTransactionOpener({});

    std::map<QString, QString> shown;
    TMemberHistoryPage::SetDialogRunner([&](QWidget& dialog) {
        for (auto* edit : dialog.findChildren<QLineEdit*>())
            shown[edit->objectName()] = edit->text();
        shown["caption"] = dialog.windowTitle();
    });
    page->IMHIOPortion1Click(true);
    TMemberHistoryPage::SetDialogRunner({});
    EXPECT_EQ(shown["caption"], "Difference in Fee");
    EXPECT_EQ(shown["PriorFeePaidEdit"], "$120.00");
    EXPECT_EQ(shown["PriorIOPortionEdit"], "$60.00");
    EXPECT_EQ(shown["FeeAmountEdit"], "$80.00");
    EXPECT_EQ(shown["FeePaidEdit"], "$25.00");
    EXPECT_EQ(shown["IOPortionEdit"], "$0.00");
    EXPECT_EQ(shown["BalanceEdit"], "$55.00");
}

// "Receipt" asks "Reprint Receipt?"; No ends there, Yes says by name that the reprint is not in this
// build yet; a member without transactions gets only the question.
TEST_F(MemberDuesPages, TheReceiptButtonAsksAndSaysTheReprintIsNotInThisBuild) {
    struct Case {
        const char* member;
        bool yes;
        std::vector<QString> shown;
    } cases[] = {
        {"11", false, {"Reprint Receipt?"}},
        {"11", true, {"Reprint Receipt?", "\"Reprint Receipt\" is not in this build yet."}},
        {"12", true, {"Reprint Receipt?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + (c.yes ? " yes" : " no"));
        screen->GetMemberRecord(c.member);
        screen->MainPageControl->setCurrentWidget(screen->HistorySheet);
        TDialogTestScope dialogs;
        const bool yes = c.yes;
        TDialogTestHook::SetHandler([yes](const TDialogRequest& shown) -> std::optional<TDialogAnswer> {
            return TDialogAnswer{shown.buttons.testFlag(mbYes) ? (yes ? mrYes : mrNo) : mrOk, {}};
        });
        ASSERT_TRUE(screen->HistoryPage->bbReceipt->isVisibleTo(screen));
        screen->HistoryPage->bbReceipt->click();
        std::vector<QString> texts;
        for (const auto& shown : TDialogTestHook::Shown())
            texts.push_back(shown.text);
        EXPECT_EQ(texts, c.shown);
    }
}
