// The repair tool through the widgets: as the checked administrator, "Trans Medic" on the payment
// screen's transaction opens it; a charge's amount typed in the charge grid is stored by Save All;
// Revert and the pending-change lock; the control-flag menu; "Fix Change Member for FPs".
#include "support/entry/PaymentMainWindowFixture.h"
#include "db/access/NoBDEDatabase.h"
#include "db/login/ServiceAccount.h"
#include "entry/maintenance/CustDataSurg.h"
#include "entry/maintenance/ORVUTransMedic.h"
#include "entry/payment/DuesActivityForm.h"
#include "framework/registry/Formutil.h"
#include "platform/settings/SecretSettings.h"
#include "records/RecordsLibrary.h"
#include "support/FactorySecrets.h"
#include "support/ModalDialogDriver.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Finds a column by its exact header text, case included, and gives -1 if there is none. It
// expects a header item on every column. Looking columns up by field name keeps the tests
// independent of the column order.
int ColumnOf(QTableWidget* grid, const char* name) {
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->text() == QLatin1String(name))
            return c;
    return -1;
}

// One member, transaction, payment, charge and charge item are seeded, so queries without a where
// clause still read exactly the row meant. The tests edit through the grids and buttons and then
// ask the database whether the change was stored, undone or never written.
class TransMedicRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CREDIT_BALANCE, INACTIVE_RECORD, "
                  "MEMBER_TYPE_CODE) values (7, 'KANE', 'ANNA', 0, 'F', 'A')");
        db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
                  "TRANSACTION_NUMBER, ACTIVITY_CODE, TRANSACTION_DATE) values (700, 7, 1, '651', 'P', '2024-03-10')");
        db_->Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TYPE_CODE, PAYMENT_AMOUNT, "
                  "CREDIT_AMOUNT, APPLIED) values (800, 700, 'CA', 25, 0, 'T')");
        // The charge, its item and the payment all say 25, so any other figure found later comes
        // from an edit made by the test.
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
                  "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED, CONTROL_FLAG) values (901, 7, 700, "
                  "800, 'W', '2024-03-10', 1, 25, '2024-03-31', 'T', 0)");
        db_->Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, CHARGE_CODE, ITEM_AMOUNT) values (901, 1, 'W', 25)");
    }
    // The secrets must be in place before Start, as the password is read from them. The surgery
    // tool's history file is pointed into the test's home folder before a form can open it.
    bool StartAsAdministrator() {
        UseOfficeSecrets(QStringLiteral("Office-admin-1"));
        TCustDataSurgeryForm::SetHistoryPath(home_.filePath(QStringLiteral("settings/DSurg.cds")));
        return Start(DatabaseAdminUserName(), TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword")));
    }
    // The history path is static and would otherwise carry this test's folder into the next one.
    void TearDown() override {
        TCustDataSurgeryForm::SetHistoryPath(QString());
        PaymentMainWindowFixture::TearDown();
    }
    QVariant Value(const char* sql) { return db_->Scalar(QString::fromLatin1(sql)); }
};

TEST_F(TransMedicRoad, FromThePaymentScreenAChargesAmountChangedIsStoredBySaveAll) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    Item("Payments1")->trigger();
    Settle();
    auto* screen = qobject_cast<TDuesActivityForm*>(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    // The batch is opened before its transaction: 700 was seeded in batch 1.
    screen->OpenBatch(1, false);
    screen->OpenTransActionAndDetails(700);
    Settle();
    ASSERT_TRUE(screen->TransMedicBtn->isVisible()) << "the checked administrator gets the repair tool";
    bool opened = false;
    // Everything up to the closing click happens inside the modal form, which is why this is
    // prepared before TransMedicBtn is pressed.
    modal_dialogs::WhenModal<TORVUTransMedicForm>([&](TORVUTransMedicForm* medic) {
        opened = true;
        EXPECT_EQ(medic->windowTitle(), "Trans Medic!");
        EXPECT_EQ(medic->TransNoEdit->text(), "700");
        ASSERT_NE(medic->Surgery, nullptr) << "the data surgery tool in its tab";
        EXPECT_EQ(medic->Surgery->parentWidget(), medic->DataSurgerySheet);
        QTableWidget* grid = medic->ChargeGrid;
        ASSERT_EQ(grid->rowCount(), 1);
        const int amount = ColumnOf(grid, "CHARGE_AMOUNT");
        // ColumnOf gives -1 for an unknown name, and a cell asked for at -1 would be a null
        // pointer.
        ASSERT_GE(amount, 0);
        EXPECT_FALSE(medic->SaveAllBtn->isEnabled());
        // Setting the item's text makes the grid report a changed cell, which the form takes as an
        // edit: Save All comes on, and fetching and the choice of search go off until the change
        // is saved or reverted.
        grid->item(0, amount)->setText(QStringLiteral("30"));
        EXPECT_TRUE(medic->SaveAllBtn->isEnabled());
        EXPECT_FALSE(medic->GetTransButton->isEnabled()) << "no fetch while changes are pending";
        EXPECT_FALSE(medic->MadeByTransactionRB->isEnabled());
        medic->SaveAllBtn->click();
        EXPECT_FALSE(medic->SaveAllBtn->isEnabled());
        EXPECT_TRUE(medic->GetTransButton->isEnabled());
        medic->CloseBtn->click();
    });
    screen->TransMedicBtn->click();
    // Shows that the handler ran; otherwise its checks would have been skipped without notice.
    EXPECT_TRUE(opened);
    // The amount is multiplied by 100 and cast to an integer, so 30 is compared as 3000 and the
    // number of decimals the database returns does not matter.
    EXPECT_EQ(Value("select cast(CHARGE_AMOUNT * 100 as integer) from CHARGE where CHARGE_TABLE_ID = 901").toInt(), 3000)
        << TakeMessages().join(" | ").toStdString();
    // The program's engine runs the normalised modes: the save derived the paid-thru row from the charge.
    EXPECT_EQ(Value("select cast(CHARGE_AMOUNT * 100 as integer) || '/' || cast(PAID_AMOUNT * 100 as integer) from "
                    "MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W'")
                  .toString(),
              "3000/3000");
}

// The surgery tool has its own statement waiting in an open database transaction, while the form
// shows another tab. Closing must still ask, and the answer No must undo the statement.
TEST_F(TransMedicRoad, ClosingAsksAboutTheEmbeddedSurgerysChangesWhicheverTabShows) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TORVUTransMedicForm medic;
    medic.TransactionTableID = 700;
    medic.show();
    Settle();
    ASSERT_NE(medic.Surgery, nullptr);
    medic.PageControl->setCurrentWidget(medic.ChargesSheet);
    ASSERT_FALSE(medic.Surgery->isVisible()) << "its tab is not showing";
    // The update has no where clause, but only one member exists, so the last check can read
    // LAST_NAME without one too.
    medic.Surgery->SQLMemo->setPlainText(QStringLiteral("update MEMBER set LAST_NAME = 'ZED'"));
    medic.Surgery->SubmitBtn->click();
    // Takes away whatever submitting the statement reported, so it does not mix with later
    // messages.
    TakeMessages();
    // The check on closing would mean nothing if the statement had already been committed or had
    // never run, so the open transaction is confirmed first.
    ASSERT_TRUE(Database().InTransaction());
    // The No is queued before Close is pressed, since the question comes up during the click.
    TDialogTestHook::Push(mrNo);
    medic.CloseBtn->click();
    Settle();
    EXPECT_FALSE(medic.isVisible());
    EXPECT_FALSE(Database().InTransaction()) << "nothing left for the program's next write to commit";
    EXPECT_EQ(Value("select LAST_NAME from MEMBER").toString(), "KANE");
}

// Works through three repairs on one open form, each checked in the database: the flag is set and
// cleared, edits in three grids are reverted, and the FP repair runs on rows altered behind the
// form.
TEST_F(TransMedicRoad, RevertTheControlFlagsAndTheFPRepairThroughTheWidgets) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TORVUTransMedicForm medic;
    medic.TransactionTableID = 700;
    medic.show();
    Settle();
    QTableWidget* grid = medic.ChargeGrid;
    ASSERT_EQ(grid->rowCount(), 1);
    // The menu acts on the current row, so a row has to be selected before the action is
    // triggered.
    grid->setCurrentCell(0, 0);
    QAction* cannotDelete = nullptr;
    for (QAction* action : medic.ControlFlagMenu->actions())
        if (action->text() == "Cannot Delete")
            cannotDelete = action;
    ASSERT_NE(cannotDelete, nullptr);
    cannotDelete->trigger();
    // Cannot Delete toggles: the flag goes from 0 to 4, is saved, and the second trigger takes it
    // from 4 back to 0.
    EXPECT_EQ(grid->item(0, ColumnOf(grid, "CONTROL_FLAG"))->text(), "4");
    medic.SaveAllBtn->click();
    EXPECT_EQ(Value("select CONTROL_FLAG from CHARGE").toInt(), 4);
    grid->setCurrentCell(0, 0);
    cannotDelete->trigger();
    medic.SaveAllBtn->click();
    EXPECT_EQ(Value("select CONTROL_FLAG from CHARGE").toInt(), 0);

    // Three data sets edited, then Revert: nothing stored, the fetch back.
    grid->item(0, ColumnOf(grid, "CHARGE_AMOUNT"))->setText(QStringLiteral("99"));
    // The charge edit comes first and further grids are still edited after it: pending changes
    // lock the fetch, not the other data sets.
    QTableWidget* payment = medic.Grids[dues::TTransMedicData::Payment];
    payment->item(0, ColumnOf(payment, "PAYMENT_AMOUNT"))->setText(QStringLiteral("99"));
    QTableWidget* member = medic.Grids[dues::TTransMedicData::Member];
    member->item(0, ColumnOf(member, "LAST_NAME"))->setText(QStringLiteral("ZED"));
    EXPECT_FALSE(medic.TransNoEdit->isEnabled());
    medic.RevertBtn->click();
    EXPECT_TRUE(medic.TransNoEdit->isEnabled());
    EXPECT_TRUE(medic.GetTransButton->isEnabled());
    // One string checks all three tables at once: charge amount, payment amount and last name,
    // still 25, 25 and KANE.
    EXPECT_EQ(Value("select cast(CHARGE_AMOUNT as integer) || '|' || (select cast(PAYMENT_AMOUNT as integer) from PAYMENT) "
                    "|| '|' || (select LAST_NAME from MEMBER) from CHARGE")
                      .toString(),
              "25|25|KANE");
    // The grid must drop the typed 99 as well. It shows the stored amount with four decimals,
    // hence 25.0000 and not 25.
    EXPECT_EQ(grid->item(0, ColumnOf(grid, "CHARGE_AMOUNT"))->text(), "25.0000");

    // These two updates turn the seeded rows into a case for the repair: a member of type FP whose
    // transaction has display code F.
    db_->Exec("update MEMBER set MEMBER_TYPE_CODE = 'FP'");
    db_->Exec("update MEMBER_TRANSACTION set DISPLAY_CODE = 'F'");
    medic.FixFPButton->click();
    EXPECT_TRUE(TakeMessages().contains("Fix Count is: 1"));
    // The seeded activity code was P. Coalesce would turn a null into a dash, so the expected
    // empty text shows that the code was blanked and not set to null.
    EXPECT_EQ(Value("select coalesce(ACTIVITY_CODE, '-') from MEMBER_TRANSACTION").toString(), "");
    medic.close();
}

}  // namespace
