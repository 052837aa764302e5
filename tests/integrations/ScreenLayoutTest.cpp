// The layout check of the integrations' screens (see support/screens/ScreenLayoutCheck.h): the
// district table loader, the online-form submissions with one open submission, the flexible import
// and its specification editor, the import wizard, the import screens, the member screen's portal
// account and the review of portal edits.
#include "db/access/NoBDE.h"
#include "integrations/imports/districts/UpdateDistrict.h"
#include "integrations/imports/flex/CustFlexImport.h"
#include "integrations/imports/flex/CustManageFlexImport.h"
#include "integrations/imports/formstack/FormStack.h"
#include "integrations/imports/screen/OVImport.h"
#include "integrations/imports/wizard/CustImportMemberDataWizard.h"
#include "integrations/portal/OptionsAdapter.h"
#include "integrations/portal/PortalRights.h"
#include "integrations/portal/WebModifyEditorForm.h"
#include "integrations/portal/WebUserEditorForm.h"
#include "platform/data/DataSource.h"
#include "support/ModalDialogDriver.h"
#include "support/screens/FixtureScreenCase.h"
#include "support/screens/ScreenLayoutCheck.h"
#include "support/shell/ShellFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Seeds the rows that the import screens read and owns the ways of showing them. Each screen is a
// local variable of the call that shows it, so it exists only while the inspect callback runs.
class ImportScreenStage : public ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        Db();
        // The field value is two lines, "first = Ann" and "last = Lee". The line feed between them
        // is added by the database through ascii_char(10).
        Exec("insert into FORMSTACK_DATA (FORMSTACK_DATA_TABLE_ID, FORMSTACK_ID, FORM_NAME, FIELD_NAME, FIELD_VALUE, "
             "SUBMISSION_TIMESTAMP) values (1, 'S1', 'Membership Application', 'member_name', "
             "'first = Ann' || ascii_char(10) || 'last = Lee', '2026-12-01 10:00:00')");
        // The specification and its one field row below are tied by the import name MEMBERS, so a
        // change to the name has to be made in both.
        Exec("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT, DELIMITOR, ALLOW_NEW_MEMBER) values "
             "('MEMBERS', 1, ',', 'T')");
        Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values "
             "('MEMBERS', 0, 'MEMBER_ID')");
    }
    QString Folder() const { return db_->Folder(); }
    // The generic update's rows are inserted here and not in SetUp, so the other import screens
    // are shown without them. The page index is applied only after the process has been chosen in
    // the list.
    void ShowGenericPage(int page, const TInspectScreen& inspect) {
        Exec("insert into STAFF (STAFF_CODE, STAFF_NAME) values ('CLERK1', 'Clerk One')");
        Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE, DESCRIPTION, ENABLED, UPDATE_FILE_FORMAT_TYPE, "
             "STAFF_CODE, PROCESS_TYPE, INSERT_RULE) values ('GENERIC_UPDATE', 'ROSTER', 'Monthly roster', 'T', 'CSV', "
             "'CLERK1', 'MEMBER_UPDATE', 1)");
        // Process, field and batch rows are joined by the pair GENERIC_UPDATE and ROSTER. The
        // three inserts must keep the same pair to describe one process.
        Exec("insert into PROCESS_FIELD (PROCESS_CODE, PROCESS_SUBCODE, SOURCE_FIELD_NAME, SOURCE_FIELD_HEADER, "
             "SOURCE_FIELD_COL_NO, DESTINATION_TABLE, DESTINATION_FIELD, UPDATE_ACTION, CASE_ACTION) values "
             "('GENERIC_UPDATE', 'ROSTER', 'ZIP', 'Zip', 4, 'MEMBER', 'ZIP_CODE', 1, 1)");
        Exec("insert into IMPORT_RECORD (IMPORT_KEY, PROCESS_CODE, PROCESS_SUBCODE) values (1, 'GENERIC_UPDATE', 'ROSTER')");
        TCustomOVImportForm form;
        // The item gets its controller, page and list from the form itself. This is done before
        // FillProcessList, and row 0 is selected after it.
        auto* item = new TtvnProcessItem(&form);
        item->Description = QStringLiteral("Member update");
        item->SetProcessController(form.GenericUpdateProcessController);
        item->SetTabSheet(form.GenericUpdatePage);
        item->SetShepherd(form.ProcessList);
        form.FillProcessList();
        // A fixed size makes the measured layout independent of the form's default size.
        form.resize(1100, 720);
        form.show();
        form.ProcessListBox->setCurrentRow(0);
        // The tab widget is found by its object name. findChild returns null when no child has
        // that name, so renaming the widget in the form breaks this line.
        form.findChild<QTabWidget*>(QStringLiteral("GenericPageControl"))->setCurrentIndex(page);
        // Lets the pending show, resize and layout events run, so that the inspection sees final
        // geometry.
        QApplication::processEvents();
        inspect(&form);
    }
    // Serves the forms that need no preparation beyond the seeded rows. The form type must be
    // default constructible.
    template <class Form>
    void Show(const TInspectScreen& inspect) {
        Form form;
        form.show();
        QApplication::processEvents();
        inspect(&form);
    }
};

using TImportScreenCase = TFixtureScreenCase<ImportScreenStage>;

// Each entry pairs a screen's name with a function that builds the screen and hands it to inspect.
// The lambdas capture nothing and receive the stage as an argument, because the table exists
// before any fixture object does.
const TImportScreenCase kImportScreens[] = {
    {"UpdateDistrictDlg", [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.Show<TUpdateDistrictDlg>(inspect); }},
    {"FormStackForm", [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.Show<TFormStackForm>(inspect); }},
    {"FlexImportForm", [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.Show<TFlexImportForm>(inspect); }},
    {"ImportWizardFieldLayout",
     [](ImportScreenStage& stage, const TInspectScreen& inspect) {
         const QString file = stage.Folder() + QStringLiteral("/roster.csv");
         QFile out(file);
         // A failed ASSERT returns from this lambda only, which is allowed because the lambda
         // returns void. The screen is then not inspected, but the test is already marked as
         // failed.
         ASSERT_TRUE(out.open(QIODevice::WriteOnly));
         // One heading line and one data line. The headings are the names that the automatic match
         // has to work with, and SkipFirstCheck below marks that line as not being data.
         out.write("MEMBER_ID,LAST_NAME,FIRST_NAME,ZIP\n111-22-3333,Kane,Anna,27601\n");
         // Closing flushes the text to disk before the wizard is given the file name.
         out.close();
         TImportWizardDlg wizard;
         wizard.show();
         // The wizard is driven in page order: the choice of a new layout, then its name and file,
         // then the field matching. Each page's inputs must be set before the NextClick that
         // leaves it.
         wizard.CreateNewRadio->setChecked(true);
         wizard.NextClick();
         wizard.LayoutNameEdit->setText(QStringLiteral("ROSTER"));
         wizard.SkipFirstCheck->setChecked(true);
         wizard.FileNameEdit->setText(file);
         wizard.NextClick();
         wizard.AutoMatchClick();
         QApplication::processEvents();
         inspect(&wizard);
     }},
    {"ManageFlexImportForm",
     [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.Show<TManageFlexImportForm>(inspect); }},
    // "Import files into the database", and the master import that lists its own processes first.
    {"CustomOVImportForm",
     [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.Show<TCustomOVImportForm>(inspect); }},
    {"OVImportForm", [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.Show<TOVImportForm>(inspect); }},
    // The generic update chosen, on its batch page with a staged batch and on its "Process Setup"
    // page with a process and its fields.
    {"CustomOVImportFormBatches",
     [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.ShowGenericPage(0, inspect); }},
    {"CustomOVImportFormProcessSetup",
     [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.ShowGenericPage(1, inspect); }},
};

// Joins the seeded stage with one table entry as the test parameter, so every entry runs on a
// freshly set up fixture.
class ImportScreens : public ImportScreenStage, public ::testing::WithParamInterface<TImportScreenCase> {};

TEST_P(ImportScreens, FitTheirTextAndRights) { RunFixtureScreenCase<ImportScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, ImportScreens, ::testing::ValuesIn(kImportScreens), ScreenCaseName());

}  // namespace

// The portal's screens, on a stage of their own.
namespace {

// Answers option queries from a fixed map, so the editor's appearance does not depend on stored
// options.
class TLayoutOptions : public IOptionsAdapter {
public:
    QMap<QString, QString> values{{"WebUserEditorDisableAccess", "Member"},      {"WebUserEditorAdminAccess", "Member"},
                                  {"WebUserEditorMustChangePassword", "Member"}, {"WebUserEditorStaffAccess", "Member"},
                                  {"WebPasswordResetBtnVisible", "True"},        {"WebURL", "https://portal.local-1247.example.org/"}};
    bool HasOption(const QString& name) const override { return values.contains(name); }
    // An unlisted name gives a QVariant holding an empty string, not an invalid QVariant. Only
    // HasOption tells a missing option from an empty one.
    QVariant GetOptionValue(const QString& name) const override { return values.value(name); }
};

// Builds one chain of rows: member 9011 has the web user C9011, who has the session S9011A, which
// has two requests. The keys are repeated as literals, so they must be changed together.
void AddPortalRows(TScreenStage& stage) {
    stage.Db().Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CARD_NUMBER, HOME_E_MAIL, INACTIVE_RECORD) "
                                   "values (9011, 'GARCIA', 'ELENA', 'C9011', 'elena.garcia@members.example.org', 'F')"));
    stage.Db().Exec(QStringLiteral("insert into WEB_USER (WEB_USER_NAME, WEB_USER_PASSWORD, OVERRIDE_FLAGS, MEMBER_TABLE_ID) "
                                   "values ('C9011', 'digest', 65604, 9011)"));
    // Subtracting a number from a timestamp counts in days. The login is three days ago, and the
    // requests at 2.9 and 2.8 days follow it by about 2.4 and 4.8 hours.
    stage.Db().Exec(QStringLiteral("insert into WEB_SESSION_HISTORY (WEB_SESSION_TABLE_ID, WEB_USER_NAME, LOGIN_TIME, SESSION_ID, USER_AGENT) "
                                   "values (1, 'C9011', current_timestamp - 3, 'S9011A', 'Mozilla/5.0 (X11; Linux x86_64)')"));
    stage.Db().Exec(QStringLiteral("insert into WEB_REQUEST (SESSION_ID, REQUEST_DATE, PATH_INFO, REQUEST_INFO) "
                                   "values ('S9011A', current_timestamp - 2.9, '/booktotals', 'book=2')"));
    // The phone number in this request is the new value of the pending edit that the
    // WebModifyEditor case adds for the same session.
    stage.Db().Exec(QStringLiteral("insert into WEB_REQUEST (SESSION_ID, REQUEST_DATE, PATH_INFO, REQUEST_INFO) "
                                   "values ('S9011A', current_timestamp - 2.8, '/wkrstatus', '{\"HOME_PHONE\":\"303-555-0147\"}')"));
}

// Between the name and the function stands the list of rights for the case. It is empty for the
// user editor and holds the accept-edits right for the review of edits.
const TScreenCase kIntegrationScreens[] = {
    {"WebUserEditor",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         AddPortalRows(stage);
         TQuery member;
         member.SetDatabaseName(stage.Application().DatabaseName);
         member.SetSQLText(QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID = 9011"));
         member.Open();
         TDataSource source(&member);
         {
             // The inner block destroys the editor before the query is closed, so the form never
             // outlives the data source it was given.
             TWebUserEditorForm editor(nullptr, &source, stage.Application(), std::make_shared<TLayoutOptions>());
             editor.resize(900, 560);
             editor.show();
             inspect(&editor);
             editor.hide();
         }
         member.Close();
     }},
    {"WebModifyEditor",
     {{QStringLiteral("OPTION"), kWebAcceptEditsRight, 0x100}},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         AddPortalRows(stage);
         // The edit names its record by table, key field and key value. The key is stored as the
         // text '9011', although the member's own key is a number.
         stage.Db().Exec(QStringLiteral(
             "insert into WEB_MODIFY (WEB_MODIFY_TABLE_ID, TABLE_NAME, KEY_FIELD_NAME, KEY_FIELD_VALUE, FIELD_NAME, FIELD_DISPLAY_NAME, "
             "BEFORE_VALUE, NEW_VALUE, SESSION_ID, POST_STATUS) values (1, 'MEMBER', 'MEMBER_TABLE_ID', '9011', 'HOME_PHONE', "
             "'Home Phone', '303-555-0100', '303-555-0147', 'S9011A', 0)"));
         TWebModifyEditorForm form;
         // The callback has to be registered before exec, which does not return until the dialog
         // is closed.
         modal_dialogs::WhenModal<TWebModifyEditorForm>([&](TWebModifyEditorForm* dialog) {
             inspect(dialog);
             // Ends the modal loop. Without it exec would keep waiting and the test would hang.
             dialog->reject();
         });
         form.exec();
     }},
};

class IntegrationScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(IntegrationScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

// The prefix Layout is used for both suites in this program. The test names stay distinct because
// the suite names differ.
INSTANTIATE_TEST_SUITE_P(Layout, IntegrationScreens, ::testing::ValuesIn(kIntegrationScreens), ScreenCaseName());

}  // namespace
