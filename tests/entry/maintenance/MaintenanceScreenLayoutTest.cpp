// The layout check of the maintenance screens (see support/screens/ScreenLayoutCheck.h), opened from
// the running program's main window on a charge batch with long names.
#include "support/entry/PaymentMainWindowFixture.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/maintenance/CustChargesBatches.h"
#include "entry/maintenance/CustDataSurg.h"
#include "entry/maintenance/DataSurgeryFind.h"
#include "entry/maintenance/DetailViewForm.h"
#include "entry/maintenance/DumpDialog.h"
#include "entry/maintenance/ORVUTransMedic.h"
#include "entry/maintenance/TaxSummary.h"
#include "entry/maintenance/TransHistoryDetails.h"
#include "framework/registry/Formutil.h"
#include "records/RecordsLibrary.h"
#include "support/screens/FixtureScreenCase.h"

#include <QApplication>
#include <QTableWidget>

namespace {

// Seeds one connected set of rows for the screens: charge 901 in batch 61 belongs to member 41 and
// is paid by payment 800 of transaction 700. OpenScreen is made public because the functions in
// the table below are not members of the fixture and reach it through the stage they are given.
class MaintenanceScreenStage : public PaymentMainWindowFixture {
public:
    using PaymentMainWindowFixture::OpenScreen;

protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_ID) values (41, "
                  "'OKONKWO-WASHINGTON', 'CHRISTOPHER', '123-45-6789')");
        db_->Exec("insert into CHARGE_BATCH (CHARGE_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, BATCH_PERIOD, BATCH_OWNER) "
                  "values (61, 'AUTOMATIC CHARGES FOR MARCH 2024', '2024-03-02', '2024-03-31', 'CLERK1')");
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_BATCH_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
                  "CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED) values (901, 41, 61, 'D', '2024-03-01', 1, "
                  "1234.5, '2024-03-31', 'F')");
        db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE) values (700, 41, "
                  "'2024-03-15')");
        db_->Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, RECEIPT_NUMBER, PAYMENT_AMOUNT, PAYMENT_NOTE) "
                  "values (800, 700, 'R-000123456', 1234.5, 'Paid at the hall by a cheque from the employer')");
        // The charge is inserted before its payment exists, so the link is added afterwards. No
        // condition is needed while 901 is the only charge.
        db_->Exec("update CHARGE set PAYMENT_TABLE_ID = 800");
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
};

using TMaintenanceScreenCase = TFixtureScreenCase<MaintenanceScreenStage>;

// Each entry pairs a name with a function that brings up one screen and hands it to inspect while
// it is alive. Screens with a menu item are opened through the main window. The others are local
// objects displayed with show(), which returns at once, so the check can run before they are
// destroyed at the end of the function.
const TMaintenanceScreenCase kMaintenanceScreens[] = {
    {"DeleteChargesBatches",
     [](MaintenanceScreenStage& stage, const TInspectScreen& inspect) {
         // inspect is called only when the screen opened, so it never receives null.
         if (QWidget* screen = stage.OpenScreen("DeleteChargesBatches1", "TChargesBatchesForm"))
             inspect(screen);
     }},
    {"DeleteOldHistory",
     [](MaintenanceScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("DeleteOldHistory1", "TDelOldHistoryForm"))
             inspect(screen);
     }},
    {"ChargeDetailView",
     [](MaintenanceScreenStage& stage, const TInspectScreen& inspect) {
         // The details view has no data of its own here, so the charges form is opened first to
         // supply its dataset.
         auto* screen = qobject_cast<TChargesBatchesForm*>(stage.OpenScreen("DeleteChargesBatches1", "TChargesBatchesForm"));
         if (!screen)
             return;
         TDetailViewForm view(screen);
         view.setWindowTitle(QStringLiteral("View Charge Details"));
         // The charges form keeps ownership of the dataset; the view only borrows the pointer.
         view.DataSource1->SetDataSet(screen->ChargeSDS.get());
         view.resize(400, 200);
         view.show();
         // Lets the pending show and layout events run, so that inspect sees the window laid out.
         QApplication::processEvents();
         inspect(&view);
         // The dataset outlives this local view, so the two are disconnected before the view is
         // destroyed.
         view.DataSource1->SetDataSet(nullptr);
     }},
    {"TransactionDetails",
     [](MaintenanceScreenStage&, const TInspectScreen& inspect) {
         TTransHistoryDetailsForm form;
         // The key of the seeded transaction is given before show(), so the form already has it
         // when it appears.
         form.SetTransactionTableID(700);
         form.show();
         QApplication::processEvents();
         inspect(&form);
     }},
    {"TransMedic",
     [](MaintenanceScreenStage&, const TInspectScreen& inspect) {
         TORVUTransMedicForm form;
         form.TransactionTableID = 700;
         form.show();
         QApplication::processEvents();
         inspect(&form);
     }},
    {"DataSurgery",
     [](MaintenanceScreenStage&, const TInspectScreen& inspect) {
         TDataSurgeryForm form;
         form.show();
         QApplication::processEvents();
         inspect(&form);
     }},
    {"DumpDialog",
     [](MaintenanceScreenStage&, const TInspectScreen& inspect) {
         TDumpDlg dialog;
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
    {"DataSurgeryFind",
     [](MaintenanceScreenStage&, const TInspectScreen& inspect) {
         // The dialog works with a pointer to this grid. Locals are destroyed in reverse order, so
         // declaring the grid first keeps it alive for as long as the dialog.
         QTableWidget grid(1, 2);
         grid.setHorizontalHeaderLabels({QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("LAST_NAME_MIXED_CASE")});
         TDataSurgeryFindDlg dialog(&grid);
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
    {"TaxSummary",
     [](MaintenanceScreenStage&, const TInspectScreen& inspect) {
         TTaxSummaryDlg dialog;
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
};

// Joins the seeded fixture to the table entry under test, so each screen gets its own SetUp() and
// a newly started program.
class MaintenanceScreens : public MaintenanceScreenStage, public ::testing::WithParamInterface<TMaintenanceScreenCase> {};

// The test object is itself the stage that is passed on to the entry's function.
TEST_P(MaintenanceScreens, FitTheirTextAndRights) { RunFixtureScreenCase<MaintenanceScreenStage>(*this, GetParam()); }

// Makes one test per table entry, so a new screen needs only a new entry. GoogleTest wants
// generated test names to be unique and limited to letters, digits and underscores, and the names
// in the table keep to that.
INSTANTIATE_TEST_SUITE_P(Layout, MaintenanceScreens, ::testing::ValuesIn(kMaintenanceScreens), ScreenCaseName());

}  // namespace
