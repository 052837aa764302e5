// The layout check of the employer screen, each of its pages and its dialogs (see
// support/screens/ScreenLayoutCheck.h): each row opens the screen through the form registry on a
// sample employer with every page filled and hands the screen (or the dialog it opens) to the check.
#include "records/fixtures/EmployerFixture.h"

#include "components/search/CusttvnEmployerSearchForm.h"
#include "records/employer/AdvancedEmployerForm.h"
#include "records/employer/ContactEntryDlg.h"
#include "records/employer/ContractNotifyForm.h"
#include "records/employer/EditWorksiteForm.h"
#include "records/employer/EmployerDeleteDlg.h"
#include "records/employer/EmployerMergeDlg.h"
#include "support/screens/FixtureScreenCase.h"

#include <QApplication>
#include <QTabWidget>

namespace {

// Prepares the employer for the cases below and gives them two ways to show something: a page of
// the screen or a dialog. The using declarations make the fixture's members public here, because
// the case functions are not members of the class.
class EmployerScreenStage : public EmployerFixture {
public:
    using EmployerFixture::Database;
    using EmployerFixture::options_;
    // The fixture's own SetUp runs first, since the rows below go in through its database. They
    // hang on the code ACME, which OnPage loads, so that the pages have content to lay out.
    void SetUp() override {
        EmployerFixture::SetUp();
        AddEmployer(QStringLiteral("ACME"), QStringLiteral("Acme Electric Contractors"));
        db_->Exec("update EMPLOYER set OWNER = 'Pat Acme', HOME_LOCAL_NUMBER = '0134', TAX_ID_STRING = '84-1234567' "
                  "where EMPLOYER_CODE = 'ACME'");
        db_->Exec("insert into EMPLOYER_OFFICE (EMPLOYER_OFFICE_TABLE_ID, EMPLOYER_CODE, OFFICE_TYPE_CODE, ADDRESS_1, CITY, "
                  "STATE_PROV, ZIP, PHONE) values (1, 'ACME', 'MAIN OFFICE', '1200 Industrial Blvd', 'Denver', 'CO', '80216', "
                  "'(303) 555-0100')");
        // A second office of another type, so the offices page shows more than the main office
        // that the basic page edits.
        db_->Exec("insert into EMPLOYER_OFFICE (EMPLOYER_OFFICE_TABLE_ID, EMPLOYER_CODE, OFFICE_TYPE_CODE, ADDRESS_1, CITY, "
                  "STATE_PROV, ZIP) values (2, 'ACME', 'BRANCH', '4 Yard Rd', 'Aurora', 'CO', '80010')");
        db_->Exec("insert into EMPLOYER_CONTACT (EMPLOYER_CONTACT_TABLE_ID, EMPLOYER_CODE, CONTACT_PERSON, EMAIL, CONTACT_PHONE) "
                  "values (1, 'ACME', 'MARY JONES', 'mary@acme.example', '(303) 555-0101')");
        db_->Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE, VARIANT_CODE, CONTRACT_EXPIRE_DATE, INACTIVE_CONTRACT) "
                  "values ('ACME', 'IW', 'A', '2025-05-31', 'F')");
        db_->Exec("insert into EMPLOYER_BOND (BOND_TABLE_ID, EMPLOYER_CODE, CONTRACT_CODE, BOND_NUMBER, BOND_AMOUNT) "
                  "values (1, 'ACME', 'IW', 'B-100', 25000)");
        db_->Exec("insert into EMPLOYER_NOTE (EMPLOYER_NOTE_TABLE_ID, EMPLOYER_CODE, NOTE_DATE, EMPLOYER_NOTE, PRIORITY, HOT) "
                  "values (1, 'ACME', '2024-03-01', 'Call the office before dispatch', 'T', 'F')");
        db_->Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE, WORKSITE_DESCRIPTION, ADDRESS_1, CITY, STATE_PROV, "
                  "INACTIVE_RECORD) values ('ACME', 'NORTH', 'North yard', '88 North St', 'Denver', 'CO', 'F')");
        // Without a where clause this makes every member of the fixture an employee of ACME, which
        // fills the employees page.
        db_->Exec("update MEMBER set EMPLOYER_CODE = 'ACME'");
        db_->Exec("insert into EMPLOYER_FLAG (EMPLOYER_FLAG_TABLE_ID, EMPLOYER_CODE, EMPLOYER_FLAG) values (1, 'ACME', 'SIGNATORY')");
        db_->Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, REQUEST_DATE, REQUEST_STATUS_CODE, "
                  "JOB_CLASS_CODE, POSITIONS_REQUESTED) values (1, 101, 'ACME', '2024-03-01', 'ACTIVE', 'JW', 4)");
        // NO_REHIRE is 'T' and the history row has a reason and a comment, so the no-rehire page
        // has a full row to show.
        db_->Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE, START_DATE, "
                  "TERMINATION_EFFECTIVE_DATE, TERMINATION_REASON_CODE, TERMINATION_COMMENT, NO_REHIRE) values (1, 12, 'ACME', "
                  "'2023-02-01', '2023-09-30', 'CAUSE', 'Left the site', 'T')");
    }
    // The page is named by a pointer to a member of the form's base class, since the page object
    // does not exist until the screen is open. Null leaves the screen on the page it opens with.
    TAdvancedEmployerForm* OnPage(QWidget* TORVUEXPAdvancedEmployerForm::*page) {
        auto* screen = OpenScreen<TAdvancedEmployerForm>();
        if (!screen)
            return nullptr;
        // The record is loaded before the size and page are set, and the events are processed
        // last, so the screen handed back has its data and a finished layout at 1000 by 640.
        screen->GetEmpRecord(QStringLiteral("ACME"));
        screen->resize(1000, 640);
        if (page)
            screen->MainPageControl->setCurrentWidget(screen->*page);
        QApplication::processEvents();
        return screen;
    }
    // Shows the dialog without a modal loop, so that inspect can run on the next lines; exec would
    // block until somebody closed it. The dialog belongs to the caller and is hidden again before
    // it goes out of scope.
    template <class Dialog>
    void ShowDialog(Dialog& dialog, const TInspectScreen& inspect) {
        dialog.show();
        QApplication::processEvents();
        inspect(&dialog);
        dialog.hide();
    }
};

using TEmployerScreenCase = TFixtureScreenCase<EmployerScreenStage>;

// With the page as a template argument, each page gives a plain function with the signature the
// case table needs, without a lambda per page.
template <QWidget* TORVUEXPAdvancedEmployerForm::*Page>
void RunPage(EmployerScreenStage& stage, const TInspectScreen& inspect) {
    TAdvancedEmployerForm* screen = stage.OnPage(Page);
    // The assertion macro returns from the function it stands in, so RunPage must return void and
    // inspect is skipped when the screen did not open.
    ASSERT_NE(screen, nullptr);
    inspect(screen);
}

// Named arrays and not literals, because a pointer template argument must point to an object with
// linkage and a string literal has none.
constexpr char kContactAccounts[] = "EmployerContact";
constexpr char kEmployerAccount[] = "Employer";

// The Web page of the account kind the option names.
template <const char* Kind>
void RunWebPage(EmployerScreenStage& stage, const TInspectScreen& inspect) {
    // Set before OnPage, which opens the screen and loads the employer, so both steps see the
    // account kind.
    stage.options_[QStringLiteral("WebEmployerAccountType")] = QString::fromLatin1(Kind);
    TAdvancedEmployerForm* screen = stage.OnPage(nullptr);
    ASSERT_NE(screen, nullptr);
    // The Web page is looked up on the finished screen and checked for null before it is selected,
    // which is why the call above passes no page.
    ASSERT_NE(screen->WebPage, nullptr);
    screen->MainPageControl->setCurrentWidget(screen->WebPage);
    QApplication::processEvents();
    inspect(screen);
}

// The table pairs a case name with the function that brings up its screen. A new page needs a row
// here, and usually sample data in SetUp so that it is not checked empty.
const TEmployerScreenCase kEmployerScreens[] = {
    {"EmployerBasic",
     [](EmployerScreenStage& stage, const TInspectScreen& inspect) {
         // Null keeps the page the screen opens with, which is the one this case is about.
         TAdvancedEmployerForm* screen = stage.OnPage(nullptr);
         ASSERT_NE(screen, nullptr);
         inspect(screen);
     }},
    {"EmployerOffices", RunPage<&TORVUEXPAdvancedEmployerForm::OfficesPage>},
    {"EmployerContracts", RunPage<&TORVUEXPAdvancedEmployerForm::ContractsPage>},
    {"EmployerNotes", RunPage<&TORVUEXPAdvancedEmployerForm::NotesPage>},
    {"EmployerWorksites", RunPage<&TORVUEXPAdvancedEmployerForm::WorksitesPage>},
    {"EmployerEmployees", RunPage<&TORVUEXPAdvancedEmployerForm::EmployeesPage>},
    {"EmployerFlags", RunPage<&TORVUEXPAdvancedEmployerForm::FlagsPage>},
    {"EmployerSpare", RunPage<&TORVUEXPAdvancedEmployerForm::SparePage>},
    {"EmployerDocuments", RunPage<&TORVUEXPAdvancedEmployerForm::DocumentsPage>},
    {"EmployerRequests", RunPage<&TORVUEXPAdvancedEmployerForm::RequestsPage>},
    {"EmployerNoRehires", RunPage<&TORVUEXPAdvancedEmployerForm::NoRehirePage>},
    {"EmployerWebContacts", RunWebPage<kContactAccounts>},
    {"EmployerWebAccount", RunWebPage<kEmployerAccount>},
    {"EmployerGrid",
     [](EmployerScreenStage& stage, const TInspectScreen& inspect) {
         TAdvancedEmployerForm* screen = stage.OnPage(nullptr);
         ASSERT_NE(screen, nullptr);
         // The employer is loaded first and the view switched afterwards, so the grid is inspected
         // on a screen that already holds a record.
         screen->ShowGridView();
         QApplication::processEvents();
         inspect(screen);
     }},
    {"EditWorksiteForm",
     [](EmployerScreenStage& stage, const TInspectScreen& inspect) {
         TEditWorksiteForm dialog;
         // The dialog's query takes both keys as parameters, so database and parameters are set
         // before Open, and Open comes before the dialog is shown. ACME and NORTH name the
         // worksite row inserted in SetUp.
         dialog.WorksiteSDS.SetDatabaseName(ProgramDatabaseName());
         dialog.WorksiteSDS.QueryParams().ParamByName(QStringLiteral("Employer_Code")).SetAsString(QStringLiteral("ACME"));
         dialog.WorksiteSDS.QueryParams().ParamByName(QStringLiteral("Worksite_Code")).SetAsString(QStringLiteral("NORTH"));
         dialog.WorksiteSDS.Open();
         stage.ShowDialog(dialog, inspect);
     }},
    {"ContactEntryDlg",
     [](EmployerScreenStage& stage, const TInspectScreen& inspect) {
         TContactEntryDlg dialog;
         dialog.Setup(QVariant(), QStringLiteral("Pat Acme"));
         stage.ShowDialog(dialog, inspect);
     }},
    {"EmployerMergeDlg",
     [](EmployerScreenStage& stage, const TInspectScreen& inspect) {
         TEmployerMergeDlg dialog(stage.Database());
         dialog.SetEmployer(QStringLiteral("ACME"), QStringLiteral("Acme Electric Contractors"));
         stage.ShowDialog(dialog, inspect);
     }},
    {"ContractNotifyForm",
     [](EmployerScreenStage& stage, const TInspectScreen& inspect) {
         // The day is fixed so that the result does not depend on when the test runs: the sample
         // contract expires on 2025-05-31, 21 days after it.
         TContractNotifyForm dialog(stage.Database(), nullptr, QDate(2025, 5, 10));
         stage.ShowDialog(dialog, inspect);
     }},
    {"EmployerDeleteDlg",
     [](EmployerScreenStage& stage, const TInspectScreen& inspect) {
         TEmployerDeleteDlg dialog;
         stage.ShowDialog(dialog, inspect);
     }},
};

// The parameter interface is added here and not in the stage, because the case type is itself
// built on the stage and the stage must be complete without it.
class EmployerScreens : public EmployerScreenStage, public ::testing::WithParamInterface<TEmployerScreenCase> {};

// The test object is passed as the stage. The framework makes a new one for each case, so a case
// may change options or data without touching the next.
TEST_P(EmployerScreens, FitTheirTextAndRights) { RunFixtureScreenCase<EmployerScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, EmployerScreens, ::testing::ValuesIn(kEmployerScreens), ScreenCaseName());

}  // namespace
