// The layout check of the integrations' screens (see support/screens/ScreenLayoutCheck.h): the
// district table loader, the online-form submissions with one open submission, the flexible import
// and its specification editor.
#include "support/screens/FixtureScreenCase.h"
#include "support/shell/ShellFixture.h"

#include "integrations/imports/districts/UpdateDistrict.h"
#include "integrations/imports/flex/CustFlexImport.h"
#include "integrations/imports/flex/CustManageFlexImport.h"
#include "integrations/imports/formstack/FormStack.h"
#include "integrations/imports/wizard/CustImportMemberDataWizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class ImportScreenStage : public ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        Db();
        Exec("insert into FORMSTACK_DATA (FORMSTACK_DATA_TABLE_ID, FORMSTACK_ID, FORM_NAME, FIELD_NAME, FIELD_VALUE, "
             "SUBMISSION_TIMESTAMP) values (1, 'S1', 'Membership Application', 'member_name', "
             "'first = Ann' || ascii_char(10) || 'last = Lee', '2026-12-01 10:00:00')");
        Exec("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT, DELIMITOR, ALLOW_NEW_MEMBER) values "
             "('MEMBERS', 1, ',', 'T')");
        Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values "
             "('MEMBERS', 0, 'MEMBER_ID')");
    }
    QString Folder() const { return db_->Folder(); }
    template <class Form>
    void Show(const TInspectScreen& inspect) {
        Form form;
        form.show();
        QApplication::processEvents();
        inspect(&form);
    }
};

using TImportScreenCase = TFixtureScreenCase<ImportScreenStage>;

const TImportScreenCase kImportScreens[] = {
    {"UpdateDistrictDlg", [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.Show<TUpdateDistrictDlg>(inspect); }},
    {"FormStackForm", [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.Show<TFormStackForm>(inspect); }},
    {"FlexImportForm", [](ImportScreenStage& stage, const TInspectScreen& inspect) { stage.Show<TFlexImportForm>(inspect); }},
    {"ImportWizardFieldLayout",
     [](ImportScreenStage& stage, const TInspectScreen& inspect) {
         const QString file = stage.Folder() + QStringLiteral("/roster.csv");
         QFile out(file);
         ASSERT_TRUE(out.open(QIODevice::WriteOnly));
         out.write("MEMBER_ID,LAST_NAME,FIRST_NAME,ZIP\n111-22-3333,Kane,Anna,27601\n");
         out.close();
         TImportWizardDlg wizard;
         wizard.show();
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
};

class ImportScreens : public ImportScreenStage, public ::testing::WithParamInterface<TImportScreenCase> {};

TEST_P(ImportScreens, FitTheirTextAndRights) { RunFixtureScreenCase<ImportScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, ImportScreens, ::testing::ValuesIn(kImportScreens), ScreenCaseName());

}  // namespace
