// The layout check of the job-class, classification-code, contract, pay-rate and waiver screens and
// their dialogs (see support/screens/ScreenLayoutCheck.h), opened from the running program's main
// window on a few classes, a contract and the international office's lists.
#include "support/entry/PaymentMainWindowFixture.h"

#include "dues/setup/jobclasses/IODataForm.h"
#include "entry/setup/jobclasses/EmployerReinstatementWaiver.h"
#include "entry/setup/jobclasses/IOJobClassLookupDlg.h"
#include "entry/setup/jobclasses/MultipleIOClassDlg.h"
#include "entry/setup/jobclasses/SelectionLookupDlg.h"
#include "entry/setup/jobclasses/SetupScreenSupport.h"
#include "framework/registry/Formutil.h"
#include "records/RecordsLibrary.h"
#include "support/screens/FixtureScreenCase.h"

#include <QAction>
#include <QApplication>

namespace {

// Each case in the table below brings up one screen or dialog and hands it to an inspection
// callback, and one parameterized test runs them all. Screens are opened through their main window
// item with OpenScreen, while dialogs are built directly and go through Inspect. SetUp fills the
// tables and starts the program before either happens. OpenScreen and Inspect are public because
// the lambdas in the table call them from outside the class.
class SetupScreenStage : public PaymentMainWindowFixture {
public:
    using PaymentMainWindowFixture::OpenScreen;
    // Shows the dialog without a modal loop, so control returns here and the callback can look at
    // it while it is open. The caller keeps ownership, and closing does not end the object's life
    // on the stack.
    template <class Dialog>
    static void Inspect(Dialog& dialog, const TInspectScreen& inspect) {
        dialog.show();
        // Lets the pending show and layout events run first, otherwise the callback could measure
        // widgets that have not been given their final size.
        QApplication::processEvents();
        inspect(&dialog);
        dialog.close();
    }

protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        db_->Exec("insert into CONTRACT (CONTRACT_CODE, DESCRIPTION) values ('INSIDE', 'Inside wiremen agreement')");
        // The codes C, 1 and 10 match the industry, category and job class rows inserted below, so
        // this class points to entries that exist.
        db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, DESCRIPTION2, CONTRACT_CODE, INACTIVE_CLASS, "
                  "IO_INDUSTRY_CODE, IO_CATEGORY_CODE, IO_JOB_CLASS_CODE) values ('JRN', 'Journeyman wireman', 'Journeyman inside "
                  "wireman', 'INSIDE', 'F', 'C', 1, 10)");
        db_->Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JRN', '2024-01-01', 41.25)");
        db_->Exec("insert into IO_INDUSTRY values ('C', 'Construction')");
        db_->Exec("insert into IO_CATEGORY values ('C', 1, 'Inside')");
        db_->Exec("insert into IO_JOB_CLASS values ('C', 1, 10, 'Journeyman')");
        db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
        // A fatal failure in SetUp makes the framework skip the test body, so no case runs against
        // a program that did not start.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
};

using TSetupScreenCase = TFixtureScreenCase<SetupScreenStage>;

// Adding a screen means adding an entry here: a name and a function that opens the screen and
// calls inspect while it is still alive.
const TSetupScreenCase kSetupScreens[] = {
    {"JobClassAndRate",
     [](SetupScreenStage& stage, const TInspectScreen& inspect) {
         // The pointer is tested first, so a screen that could not be opened is never passed on as
         // null.
         if (QWidget* screen = stage.OpenScreen("LocalJobClassifications1", "TJobClassAndRateForm"))
             inspect(screen);
     }},
    {"IOJobClassCodes",
     [](SetupScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("IOJobClassifications1", "TIOJobClassCodesForm"))
             inspect(screen);
     }},
    {"IOJobClassLookup",
     [](SetupScreenStage&, const TInspectScreen& inspect) {
         // Declared before the dialog that is built on it, so it is destroyed after it, and opened
         // before the dialog is constructed.
         TIODataForm io(setup_screens::Database());
         io.Open();
         TIOJobClassLookupDlg dialog(io);
         SetupScreenStage::Inspect(dialog, inspect);
     }},
    {"MultipleIOClass",
     [](SetupScreenStage&, const TInspectScreen& inspect) {
         TMultipleIOClassDlg dialog;
         // The three texts are passed in directly, in the order industry, category, job class, and
         // repeat the seeded descriptions.
         dialog.ShowClassification(QStringLiteral("Construction"), QStringLiteral("Inside"), QStringLiteral("Journeyman"));
         SetupScreenStage::Inspect(dialog, inspect);
     }},
    {"AdvancedContract",
     [](SetupScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("Contracts1", "TAdvancedContractForm"))
             inspect(screen);
     }},
    {"AddPayRate",
     [](SetupScreenStage& stage, const TInspectScreen& inspect) {
         // This SetUp stores no PayRateSource option, unlike the wizard's own tests, which
         // preselect a type.
         if (QWidget* screen = stage.OpenScreen("AddNewPayRates1", "TAddPayRateForm"))
             inspect(screen);
     }},
    {"SelectionLookup",
     [](SetupScreenStage&, const TInspectScreen& inspect) {
         // The one row is handed over as a code and description pair, so the dialog has text to
         // lay out without a query in this case.
         TSelectionLookupDlg dialog(QStringLiteral("Contract Lookup"), {{QStringLiteral("INSIDE"), QStringLiteral("Inside wiremen agreement")}});
         SetupScreenStage::Inspect(dialog, inspect);
     }},
    {"EmployerReinstateWaiver",
     [](SetupScreenStage&, const TInspectScreen& inspect) {
         TEmployerReinstateWaiverDlg dialog;
         dialog.SetEmployer(QStringLiteral("ACME"));
         SetupScreenStage::Inspect(dialog, inspect);
     }},
};

// The stage already derives from the framework's test class, so only the parameter interface is
// added. TestWithParam would bring in a second test base.
class SetupScreens : public SetupScreenStage, public ::testing::WithParamInterface<TSetupScreenCase> {};

TEST_P(SetupScreens, FitTheirTextAndRights) { RunFixtureScreenCase<SetupScreenStage>(*this, GetParam()); }

// ValuesIn turns each element of the array into a test of its own, with its own SetUp and program
// start, so one failing screen does not stop the others.
INSTANTIATE_TEST_SUITE_P(Layout, SetupScreens, ::testing::ValuesIn(kSetupScreens), ScreenCaseName());

}  // namespace
