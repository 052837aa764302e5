// The layout check of the payroll-deduction screen and its dialogs (see support/screens/
// ScreenLayoutCheck.h), on the payroll fixture's batch with two rows.
#include "entry/payroll/GetMeABatchNameAndPeriodDlg.h"
#include "entry/payroll/ORVUEXPConfirmBatchForm.h"
#include "entry/payroll/PayrollDeductionBatchForm.h"
#include "entry/payroll/PayrollDeductionForm.h"
#include "entry/payroll/PayrollFinalizeDialogs.h"
#include "entry/payroll/generate/ManageImportForm.h"
#include "entry/payroll/generate/ORVUPayrollDeductGenPaymentsDlg.h"
#include "entry/payroll/journal/PayrollJournalAction.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "support/entry/PayrollFixture.h"
#include "support/screens/FixtureScreenCase.h"
#include "support/screens/InspectModal.h"

#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using namespace payroll_test;

// The fixture for the layout cases: the payroll screen open on a seeded batch. The cases are plain
// functions outside the class that get the stage by reference, so what they use has to be public.
class PayrollScreenStage : public PayrollFixture {
public:
    // Owned by the stage. Dialogs built by the cases take it as parent or data source, so it has
    // to outlive them.
    std::unique_ptr<TPayrollDeductionForm> screen;

protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('FirstOpenPeriod', '2024-03-31')");
        Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LastOpenPeriod', '2024-12-31')");
        // There is no where clause, so whatever batches the base fixture stored get this cheque
        // amount and charge.
        Exec("update PAYROLL_BATCH set CHECK_AMOUNT = 1250, CHARGE_1_CODE = 'AS'");
        AddStoredRow(12, 0);
        // One import specification with one field. The two tables are tied by IMPORT_NAME, so both
        // inserts must spell it alike.
        Exec("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT) values ('ACME REMITTANCE', 1)");
        Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values ('ACME "
             "REMITTANCE', 0, 'MEMBER_ID')");
        screen = std::make_unique<TPayrollDeductionForm>();
        // No main window or login takes part here, so the user, the local number and the period
        // option are handed to the form directly, before it is shown.
        screen->UserCode = QStringLiteral("OVEXP");
        screen->Amounts.LocalNumber = QStringLiteral("0123");
        screen->BatchRules.PeriodOption = StoredPeriodOption();
        // expandedTo() takes the larger value in each direction: a hint of 1200 x 500 would give
        // 1200 x 600.
        screen->resize(screen->sizeHint().expandedTo(QSize(1000, 600)));
        screen->show();
        // Delivers the pending show and layout events, so that a case finds widgets with their
        // final geometry.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The screen is destroyed before the base fixture takes down what the screen's data sets
        // work on.
        screen.reset();
        PayrollFixture::TearDown();
    }
};

using TPayrollScreenCase = TFixtureScreenCase<PayrollScreenStage>;

// Each entry pairs a name with a function that puts one screen up and hands it to the inspector.
// Dialogs that a button of the screen runs modally go through InspectModalDialog; the others are
// built on the stack, shown without a modal loop and inspected after their events are processed.
const TPayrollScreenCase kPayrollScreens[] = {
    {"PayrollDeductionScreen",
     [](PayrollScreenStage& stage, const TInspectScreen& inspect) { inspect(stage.screen.get()); }},
    {"PayrollBatchList",
     [](PayrollScreenStage& stage, const TInspectScreen& inspect) {
         // The click does not return while the dialog is open, so the opening action is passed in
         // as a function and the inspection happens during it.
         InspectModalDialog<TPayrollDeductionBatchForm>(inspect, [&] { stage.screen->SelectBatchButton->click(); });
     }},
    {"PayrollBatchDetails",
     [](PayrollScreenStage& stage, const TInspectScreen& inspect) {
         InspectModalDialog<TPayrollDeductionBatchForm>(inspect, [&] { stage.screen->bbEditBatchDetails->click(); });
     }},
    {"PayrollFinalizeConfirmation",
     [](PayrollScreenStage& stage, const TInspectScreen& inspect) {
         // The form is a local with a parent: it leaves the scope, and the parent's list of
         // children, before the stage deletes the screen.
         TConfirmBatchForm form(stage.screen->Data.PayrollBatchSDS, TestDatabaseName(), stage.screen.get());
         form.show();
         QApplication::processEvents();
         inspect(&form);
     }},
    {"PayrollDeleteChoice",
     [](PayrollScreenStage& stage, const TInspectScreen& inspect) {
         TDeletePRDConfirmationDlg dialog(true, stage.screen.get());
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
    {"PayrollGeneratePaymentsWizard",
     [](PayrollScreenStage& stage, const TInspectScreen& inspect) {
         TPayrollDeductGenPaymentsDlg wizard(*stage.screen);
         wizard.show();
         QApplication::processEvents();
         inspect(&wizard);
     }},
    {"PayrollGeneratePaymentsOptions",
     [](PayrollScreenStage& stage, const TInspectScreen& inspect) {
         TPayrollDeductGenPaymentsDlg wizard(*stage.screen);
         wizard.show();
         // Goes straight to the page instead of through the Next button, so no choice on the first
         // page is needed.
         wizard.Pages->setCurrentWidget(wizard.Options);
         QApplication::processEvents();
         inspect(&wizard);
     }},
    {"PayrollManageImports",
     [](PayrollScreenStage& stage, const TInspectScreen& inspect) {
         TManageImportForm form(TestDatabaseName(), stage.screen.get());
         form.show();
         QApplication::processEvents();
         inspect(&form);
     }},
    {"PayrollExceptionReports",
     [](PayrollScreenStage& stage, const TInspectScreen& inspect) {
         TExceptionReportDlg dialog(*stage.screen);
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
    {"PayrollBatchNamePrompt",
     [](PayrollScreenStage&, const TInspectScreen& inspect) {
         // This prompt takes neither a parent nor the batch, so the stage goes unused; its prefix
         // and period are filled in by hand before it is shown.
         TGetMeABatchNameAndPeriodDlg dialog;
         dialog.BatchNamePrefix = QStringLiteral("ARREARS");
         dialog.TargetPeriodEdit->SetPeriodType(ptMonthly);
         dialog.TargetPeriodEdit->SetPeriodDate(QDate(2024, 3, 31));
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
};

// The stage is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PayrollScreens : public PayrollScreenStage, public ::testing::WithParamInterface<TPayrollScreenCase> {};

// SetUp and TearDown run for every parameter, so a case that clicks about in the screen leaves
// nothing behind for the next.
TEST_P(PayrollScreens, FitTheirTextAndRights) { RunFixtureScreenCase<PayrollScreenStage>(*this, GetParam()); }

// The table feeds the suite, so a new entry there becomes a test without further code. GoogleTest
// wants the name suffixes unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layout, PayrollScreens, ::testing::ValuesIn(kPayrollScreens), ScreenCaseName());

}  // namespace
