// The layout check of the report manager's screens (see support/screens/ScreenLayoutCheck.h): the
// "Standard Reports" window over a listing of two tabs, the output-name popup and the e-mail options.
#include "support/screens/ScreenLayoutCheck.h"

#include "framework/forms/FormStyle.h"
#include "reports/delivery/ReportEmail.h"
#include "reports/forms/ReportEmailDlg.h"
#include "reports/dialogs/CustomMemberSelect.h"
#include "reports/dialogs/CustomReport.h"
#include "reports/dialogs/TaxStatement.h"
#include "reports/forms/ReportListingForm.h"
#include "reports/forms/ReportManager.h"
#include "reports/forms/ReportOutputNameDlg.h"
#include "components/controls/tvnRadioGroup.h"
#include "reports/labels/LabelForm.h"
#include "support/ModalDialogDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// The label wizard on one of its pages, reached with its own Next button from the first.
TScreenCase LabelWizardPage(const char* name, int nexts, int source) {
    // The lambda runs long after this function has returned, when the case is carried out, so it
    // captures `nexts` and `source` by value.
    return {name, {}, [nexts, source](TScreenStage& stage, const TInspectScreen& inspect) {
                stage.Login();
                TLabelWizardForm form;
                FinishFormCreation(&form);
                form.show();
                // The source must be chosen before Next is clicked, because the second page
                // depends on it: 0 leads to the member selection, 1 to the directory and 2 to the
                // custom query.
                form.rgLabelsFor->SetItemIndex(source);
                // With source 0, no click stays on the first page, one reaches the member
                // selection, two the sort order and three the label type.
                for (int i = 0; i < nexts; ++i)
                    form.btnNext->click();
                inspect(&form);
            }};
}

// The table is built before main runs, so its entries merely hold functions; forms and database
// rows are created when a case is run. Each function brings its screen into the state to be
// measured and then hands it to `inspect`.
const TScreenCase kReportScreens[] = {
    LabelWizardPage("LabelWizardLabelsFor", 0, 0),
    LabelWizardPage("LabelWizardMemberSelect", 1, 0),
    LabelWizardPage("LabelWizardDirectorySelect", 1, 1),
    LabelWizardPage("LabelWizardCustomQuery", 1, 2),
    LabelWizardPage("LabelWizardSortBy", 2, 0),
    LabelWizardPage("LabelWizardLabelType", 3, 0),
    {"StandardReports",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         // The rows named ##G1## and ##G2## carry the titles of the tabs, and the reports below
         // refer to them as G1 and G2. So the roster belongs under Membership and the arrears
         // report under Dues and Payments.
         stage.Db().Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP) values ('##G1##', 'Membership')"));
         stage.Db().Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP) values ('##G2##', 'Dues and Payments')"));
         stage.Db().Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME, COPIES) values "
                                        "('ROSTER', 'Membership Roster by Employer', 'G1', 'roster.mrw', 1)"));
         stage.Db().Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME, COPIES) values "
                                        "('ARREARS', 'Members in Arrears', 'G2', 'arrears.mrw', 2)"));
         // The rows are in place before login and before the form is built, so the form can list
         // them from the start.
         stage.Login();
         TReportManagerForm form;
         FinishFormCreation(&form);
         form.show();
         // Selects the first report of the open tab and adds it, so that the list of chosen
         // reports is measured with an entry in it.
         form.tvnReportControl1->ActiveListView()->setCurrentItem(form.tvnReportControl1->ActiveListView()->topLevelItem(0));
         form.AddSelectedReports();
         inspect(&form);
     }},
    {"StandardReportsMemberSheet",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         stage.Login();
         TReportManagerForm form;
         FinishFormCreation(&form);
         form.show();
         // This case inserts no REPORT_LISTING rows, so the item must be in the list without them.
         // Making it the current item is what brings up the sheet to be measured.
         TtvnReportListItem* member = form.tvnReportControl1->ReportList().GetItemByName(QStringLiteral("Member Reports"));
         form.tvnReportControl1->ActiveListView()->setCurrentItem(member->ListItem());
         // In a combo box that is not editable, setCurrentText does nothing unless the text
         // matches an entry, so this must stay equal to a report type on offer.
         form.ReportTypeCombo->setCurrentText(QStringLiteral("Members in Arrears"));
         inspect(&form);
     }},
    {"StandardReportsFinancialSheet",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         stage.Login();
         TReportManagerForm form;
         FinishFormCreation(&form);
         form.show();
         TtvnReportListItem* statements = form.tvnReportControl1->ReportList().GetItemByName(QStringLiteral("Member Financial Statements"));
         form.tvnReportControl1->ActiveListView()->setCurrentItem(statements->ListItem());
         // The range choice is switched on before the inspection, so the sheet is measured in that
         // state.
         form.FinRangeRadio->setChecked(true);
         inspect(&form);
     }},
    {"StandardReportsRegistrationSheet",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         // Gives the registration sheet a book to show, with its name and description in one table
         // and its priority number in the other.
         stage.Db().Exec(QStringLiteral("insert into BOOK_NAME (BOOK_NAME, BOOK_DESCRIPTION) values ('INSIDE WIREMEN', 'Book I')"));
         stage.Db().Exec(QStringLiteral("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('INSIDE WIREMEN', 1)"));
         stage.Login();
         TReportManagerForm form;
         FinishFormCreation(&form);
         form.show();
         // Finds the tab by its title, so the case does not depend on the order of the tabs. It
         // comes before the item is selected because ActiveListView follows the open tab; if no
         // title matches, the tab stays as it was.
         for (int i = 0; i < form.tvnReportControl1->count(); ++i)
             if (form.tvnReportControl1->tabText(i) == u"Referral")
                 form.tvnReportControl1->setCurrentIndex(i);
         TtvnReportListItem* list = form.tvnReportControl1->ReportList().GetItemByName(QStringLiteral("Registration List - Detail"));
         form.tvnReportControl1->ActiveListView()->setCurrentItem(list->ListItem());
         inspect(&form);
     }},
    {"EditReportItems",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         stage.Db().Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP) values ('##G1##', 'Dues and Payments')"));
         stage.Db().Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME, COPIES, ENABLED, "
                                        "VISIBLE) values ('ARREARS', 'Members in Arrears', 'G1', 'arrears.mrw', 2, 'T', 'T')"));
         stage.Login();
         TReportManagerForm form;
         FinishFormCreation(&form);
         form.show();
         // Registered before the editor is opened, since the call that opens it does not return
         // until the window is closed. The `reject` at the end closes it; without that the case
         // would hang.
         modal_dialogs::WhenModal<TReportListingForm>([&](TReportListingForm* shown) {
             inspect(shown);
             shown->reject();
         });
         form.EditReportListing();
     }},
    {"EditCustomReportList",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         // A custom report is stored under the group name Custom itself, with no ##...## row, and
         // its file name serves as item name, report name and file name alike.
         stage.Db().Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME) values "
                                        "('Dues Summary.mrw', 'Dues Summary.mrw', 'Custom', 'Dues Summary.mrw')"));
         stage.Login();
         TReportManagerForm form;
         FinishFormCreation(&form);
         form.show();
         // This list opens another form class than the report items above, and the handler is
         // chosen by class, so the type named here must be the one that is shown.
         modal_dialogs::WhenModal<TOVReportListingForm>([&](TOVReportListingForm* shown) {
             inspect(shown);
             shown->reject();
         });
         form.EditCustomReportList(false);
     }},
    {"CustomMemberSelect",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         stage.Login();
         TCustomMemberSelectForm dialog;
         // The dialog is inspected from inside its own modal loop, as a user would see it, and not
         // before `exec`.
         modal_dialogs::WhenModal<TCustomMemberSelectForm>([&](TCustomMemberSelectForm* shown) {
             inspect(shown);
             shown->reject();
         });
         dialog.exec();
     }},
    {"EditPDFFileName",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TReportOutputNameDlg dialog(TOutputNameKind::PDF, QString());
         // A long path, so the edit field is measured with more text than a short file name would
         // give it. No login is made for this dialog.
         dialog.NameEdit->setText(QStringLiteral("/home/office/exports/membership-roster-by-employer.pdf"));
         modal_dialogs::WhenModal<TReportOutputNameDlg>([&](TReportOutputNameDlg* shown) {
             inspect(shown);
             shown->reject();
         });
         dialog.exec();
     }},
    {"ReportEmailOptions",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TReportEmailDlg dialog(ReportEmailFileTypes(true, true), false);
         // One recipient with a name and an address, so the recipient list is not measured empty.
         dialog.AddRecipient({QStringLiteral("Ann Quimby"), QStringLiteral("quimby@members.example.org")});
         modal_dialogs::WhenModal<TReportEmailDlg>([&](TReportEmailDlg* shown) {
             inspect(shown);
             shown->reject();
         });
         dialog.exec();
     }},
    {"CustomReports",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         stage.Login();
         TCustomReportDialog dialog;
         modal_dialogs::WhenModal<TCustomReportDialog>([&](TCustomReportDialog* shown) {
             // Switches the dialog to the controls for a new quick report. This must come before
             // `inspect`, or another set of boxes would be measured.
             shown->ShowBoxesFor(rcNewQuick);
             inspect(shown);
             shown->reject();
         });
         dialog.ShowModal();
     }},
    {"TaxStatements",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         stage.Login();
         TTaxForm dialog;
         // The form is measured as it opens, with nothing entered, and then rejected so that
         // ShowModal returns.
         modal_dialogs::WhenModal<TTaxForm>([&](TTaxForm* shown) {
             inspect(shown);
             shown->reject();
         });
         dialog.ShowModal();
     }},
};

// The fixture is itself the stage, which is why the test passes `*this` to RunScreenCase: database
// and login belong to the running test, and each case gets a fresh fixture.
class ReportScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(ReportScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

// Makes one test of each table entry, so a new screen needs just a new entry. GoogleTest wants
// test names that are unique and made of letters, digits and underscores, which the names in the
// table must respect.
INSTANTIATE_TEST_SUITE_P(Layout, ReportScreens, ::testing::ValuesIn(kReportScreens), ScreenCaseName());

}  // namespace
