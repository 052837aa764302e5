// The maintenance screens through the widgets, opened from the main window: "Delete Batch Charges"
// lists the batches on the newest, reloads the charges once after the selection rests, shows the
// batch's and a charge's details and deletes the batch; "Delete Old History" deletes what it counted.
#include "support/entry/PaymentMainWindowFixture.h"
#include "components/grid/tvnDBGrid.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/maintenance/CustChargesBatches.h"
#include "entry/maintenance/DelOldHistory.h"
#include "entry/maintenance/DetailViewForm.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/registry/Formutil.h"
#include "platform/data/Field.h"
#include "records/RecordsLibrary.h"
#include "support/ModalDialogDriver.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Each test starts on a running main window with two batches: 60 (January) holds charge 901, and
// 61 (March) holds charges 902 and 903, all for member 41 at 25 each. The tests spell out these
// keys, dates and amounts, so a changed row here changes the counts and totals they expect.
class MaintenanceRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PAID_THRU_FLAGS) values ('BX', "
                  "'T', 'M', 4096)");
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_ID, INACTIVE_RECORD) values (41, 'ALBA', "
                  "'EVA', '123-45-6789', 'F')");
        db_->Exec("insert into CHARGE_BATCH (CHARGE_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, BATCH_PERIOD, BATCH_OWNER, "
                  "RECONCILED) values (60, 'JANUARY RUN', '2024-01-02', '2024-01-31', 'CLERK1', 'F')");
        db_->Exec("insert into CHARGE_BATCH (CHARGE_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, BATCH_PERIOD, BATCH_OWNER, "
                  "RECONCILED) values (61, 'MARCH RUN', '2024-03-02', '2024-03-31', 'CLERK1', 'F')");
        // The key is raised before it is used, so the loop writes the pairs (901, 60), (902, 61)
        // and (903, 61).
        int key = 900;
        for (int batch : {60, 61, 61})
            db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_BATCH_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
                      "CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED) values (?, 41, ?, 'BX', '2024-03-01', 1, 25, "
                      "'2024-03-31', 'F')",
                      {++key, batch});
        db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION) values ('BX', 1, 'Office share')");
        // Only charge 903 has an item; it is the one row expected in the details view once the
        // test has moved to the last charge.
        db_->Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, CHARGE_CODE, ITEM_AMOUNT) values (903, 1, 'BX', 25)");
        // The program starts after the rows are in place. A fatal failure here keeps the test body
        // from running, and the messages collected so far are printed as the reason.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
    // Reads the database directly instead of the form's datasets, so a check sees what was stored
    // and not what the screen still shows.
    QVariant Value(const QString& sql) { return db_->Scalar(sql); }
    // Goes the user's way: triggers the menu item, lets the window settle, then looks the form up
    // by its class name. The cast gives null for a missing form or one of another type, so callers
    // assert before using it.
    TChargesBatchesForm* OpenChargesBatches() {
        Item("DeleteChargesBatches1")->trigger();
        Settle();
        return qobject_cast<TChargesBatchesForm*>(TFormUtility::GetForm(QStringLiteral("TChargesBatchesForm")));
    }
    // Tells which batch the charges were loaded for, from the query's parameter. This can lag
    // behind the selected batch while a reload is still waiting.
    static int ShownBatch(TChargesBatchesForm& form) {
        return form.ChargeSDS->QueryParams().ParamByName(QStringLiteral("CHARGE_BATCH_TABLE_ID")).AsInteger();
    }
};

TEST_F(MaintenanceRoad, DeleteBatchChargesOpensOnTheNewestBatchAndDeletesIt) {
    TChargesBatchesForm* form = OpenChargesBatches();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(form->windowTitle(), "Delete Charges & Batches");
    // Batch 61 has both the later date and the higher key, so it is the newest by either measure.
    EXPECT_EQ(form->CurrentBatchID(), 61);
    EXPECT_EQ(ShownBatch(*form), 61);
    EXPECT_EQ(form->ChargeGrid->model()->rowCount(), 2);
    EXPECT_EQ(form->ChargeSDS->FieldByName(QStringLiteral("FULLNAME"))->AsString().contains("ALBA"), true);

    form->BatchDetailsBtn->click();
    // Two charges of 25 make $50.00. Taking the message here also keeps it out of the two counted
    // after the delete.
    EXPECT_EQ(TakeMessages().join(" | ").toStdString(), "Total Charges in Batch: 2\r\n\r\nTotal Charge Amount: $50.00");

    form->ChargeSDS->Last();
    bool viewed = false;
    // The handler is set up before the click because a modal dialog holds the click until it
    // closes, and the handler is what closes it. The flag shows that the handler ran; otherwise
    // its checks could be skipped unnoticed.
    modal_dialogs::WhenModal<TDetailViewForm>([&viewed](TDetailViewForm* view) {
        viewed = true;
        EXPECT_EQ(view->windowTitle(), "View Charge Details");
        EXPECT_EQ(view->DetailGrid->model()->rowCount(), 1);
        view->CloseButton->click();
    });
    form->ChargeDetailsBtn->click();
    EXPECT_TRUE(viewed);

    form->DeleteBatchBtn->click();
    Settle();
    const QStringList messages = TakeMessages();
    // Asserted rather than expected, since the next lines index both messages.
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("This will delete 2 of 2 records.")) << messages[0].toStdString();
    EXPECT_EQ(messages[1], "Deleting is complete");
    // list() joins the keys into one text, so "901" alone means that 902 and 903 are gone and the
    // other batch's charge is untouched.
    EXPECT_EQ(Value("select list(CHARGE_TABLE_ID) from CHARGE").toString(), "901");
    EXPECT_EQ(Value("select list(CHARGE_BATCH_TABLE_ID) from CHARGE_BATCH").toString(), "60");
    EXPECT_EQ(form->CurrentBatchID(), 60) << "the list was read again";
}

TEST_F(MaintenanceRoad, MovingThroughTheBatchesReloadsTheChargesOnceAfterTheRest) {
    TChargesBatchesForm* form = OpenChargesBatches();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(form->Timer1->interval(), 1000);
    EXPECT_TRUE(form->Timer1->isSingleShot());
    int reloads = 0;
    // Set once the form is open, so the first load of the charges is not counted.
    form->ChargeSDS->AfterOpen = [&reloads](TDataSet&) { ++reloads; };
    form->Timer1->setInterval(0);  // the rest, made short for the test
    // The list runs from oldest to newest, so the selection goes from 61 to 60, back to 61 and to
    // 60 again. A reload for each move would count three.
    form->ChargeBatchSDS->First();
    form->ChargeBatchSDS->Last();
    form->ChargeBatchSDS->First();
    // Even at interval 0 the timer fires only when events are processed, so it is still pending
    // here and the charges still belong to 61. Settle() lets it fire.
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(ShownBatch(*form), 61) << "nothing reloads while the selection moves";
    Settle();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(ShownBatch(*form), 60);
    EXPECT_EQ(form->ChargeGrid->model()->rowCount(), 1);
    // The handler refers to a local counter, so it is removed before that counter goes out of
    // scope.
    form->ChargeSDS->AfterOpen = nullptr;
}

TEST_F(MaintenanceRoad, DeleteOldHistoryDeletesTheRowsUpToThePeriodItCounted) {
    // The two rows lie on either side of the period chosen below, 2024-01-31: the one of
    // 2023-12-31 is to be deleted and the one of 2024-02-29 is to stay.
    db_->Exec("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE) values (41, 'BX', "
              "'2023-12-31', 'RATE')");
    db_->Exec("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE) values (41, 'BX', "
              "'2024-02-29', 'RATE')");
    Item("DeleteOldHistory1")->trigger();
    Settle();
    auto* form = qobject_cast<TDelOldHistoryForm*>(TFormUtility::GetForm(QStringLiteral("TDelOldHistoryForm")));
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(form->windowTitle(), "Delete Old History ");
    EXPECT_FALSE(form->MemberCB->isEnabled());
    form->DeletePeriodSpinEdit->SetPeriodDate(QDate(2024, 1, 31));
    EXPECT_TRUE(form->MemberHistoryCB->isEnabled());
    form->MemberHistoryCB->setChecked(true);
    form->DeleteBtn->click();
    const QStringList messages = TakeMessages();
    // The first message gives the count before deleting and the second the result; both must say
    // 1.
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].contains("Member history: 1")) << messages[0].toStdString();
    EXPECT_EQ(messages[1], "Deleted 1 member history, 0 transaction audit and 0 transaction activity records.");
    EXPECT_EQ(Value("select count(*) from MEMBER_HISTORY").toInt(), 1);
    form->close();
}

}  // namespace
