// The imports as a person reaches them from the main window: "Import Text Files" through a ".map"
// file, "Update Political District Tables", "FormStack", "Flex Import" and "Export Table Data".
#include "support/shell/MainWindowFixture.h"

#include "db/crypto/SSNUtils.h"
#include "integrations/IntegrationsLibrary.h"
#include "integrations/imports/districts/UpdateDistrict.h"
#include "integrations/imports/flex/CustFlexImport.h"
#include "integrations/imports/formstack/FormStack.h"
#include "support/ModalDialogDriver.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Runs the imports and the table export through the main window's menu, as a user would. A test
// logs in, triggers a menu item, lets the window settle, and then checks the messages shown and
// the rows stored. Work inside a modal dialog is handed to WhenModal before the item is triggered,
// because it has to run while the dialog is open. File choices are answered from fileAnswer_,
// which must be set before the program asks.
class ImportRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        InstallIntegrationsLibrary();
        // The target of the map file test, whose columns the map names in this order.
        db_->Exec("create table DUES (DUES_ID integer not null primary key, NOTE varchar(5))");
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("godwit-Ledger-5"), {});
    }
    void Login() {
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("godwit-Ledger-5"))) << TakeMessages().join(" | ").toStdString();
        // Drops the messages of the login, so that a test later sees those of its own action.
        TakeMessages();
    }
    QString Write(const QString& name, const QByteArray& text) {
        const QString path = home_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    int Count(const char* sql) { return db_->Scalar(QString::fromLatin1(sql)).toInt(); }
};

TEST_F(ImportRoad, ImportTextFilesTakesTheColumnNamesOfTheMapFile) {
    Login();
    // The path of the map is not handed over anywhere. It has the same folder and base name as the
    // data file, dues.map beside dues.csv, and must exist before the import starts.
    Write("dues.map", "DUES_ID,NOTE\n");
    fileAnswer_ = Write("dues.csv", "1,ab\n2,cd\n");
    Item("ImportTextFiles1")->trigger();
    Settle();
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(messages.contains(QStringLiteral("Enter Delimitor"))) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("0 records failed to be imported.\r2 records were successfully imported")))
            << messages.join(" | ").toStdString();
    EXPECT_EQ(messages.back(), QStringLiteral("Import Complete."));
    // Compares the pairs of values and not just the number of rows, so columns taken in the wrong
    // order would not count.
    EXPECT_EQ(Count("select count(*) from DUES where (DUES_ID = 1 and NOTE = 'ab') or (DUES_ID = 2 and NOTE = 'cd')"), 2);
}

TEST_F(ImportRoad, TheDistrictTablesAreLoadedFromTheirDialog) {
    Login();
    const QString file = Write("cong.csv", "ZIP,LOW,HIGH,OFFICE,DIST,COUNT\n27601,0001,9999,C,0007,1\n");
    // Set inside the dialog code and checked afterwards. If the dialog never opened, its checks
    // would not run and could not fail.
    bool updated = false;
    modal_dialogs::WhenModal<TUpdateDistrictDlg>([&](TUpdateDistrictDlg* dialog) {
        // The button stays off until both a file and a kind of district have been given.
        EXPECT_FALSE(dialog->UpdateButton->isEnabled());
        dialog->FileNameEdit->setText(file);
        dialog->CongressionalRadio->click();
        EXPECT_TRUE(dialog->UpdateButton->isEnabled());
        dialog->UpdateButton->click();
        updated = true;
        // The dialog has to be closed for the triggered action to finish.
        dialog->CloseButton->click();
    });
    // The edition keeps the item off until an office turns it on.
    Item("UpdatePoliticalDistrictTables1")->setVisible(true);
    Item("UpdatePoliticalDistrictTables1")->setEnabled(true);
    Item("UpdatePoliticalDistrictTables1")->trigger();
    Settle();
    EXPECT_TRUE(updated);
    EXPECT_TRUE(TakeMessages().contains(QStringLiteral("Update is complete")));
    // The district must keep its leading zeros, as text and not as the number 7.
    EXPECT_EQ(Count("select count(*) from DISTRICT_LOOKUP where OFFICE = 'C' and DISTRICT = '0007'"), 1);
}

TEST_F(ImportRoad, AMemberIsCreatedFromAnOnlineFormSubmission) {
    Login();
    TSSNHelper helper;
    // Uses the running program's own initials, local number and database, so that the screen can
    // decipher what is stored here. They are taken from the main window after the login.
    helper.Initialize(Main().UnionInits, Main().LocalNumber, &Database());
    const QString stored = helper.CoderSetSSN(QStringLiteral("123456789"));
    int row = 0;
    // The empty date value turns into a null FIELD_VALUE, and the date itself goes into its own
    // column.
    for (const auto& [name, value] : std::vector<std::pair<QString, QString>>{
                 {"member_name", "first = Ann\nlast = Lee"}, {"member_date_of_birth", ""},
                 {"member_social_security_number", stored}, {"member_address", "address = 1 Main St\ncity = Cary"},
                 {"member_email", "ann@example.org"}, {"member_gender", "Female"}})
        db_->Exec("insert into FORMSTACK_DATA (FORMSTACK_DATA_TABLE_ID, FORMSTACK_ID, FORM_NAME, FIELD_NAME, FIELD_VALUE, "
                  "FIELD_DATE_VALUE, SUBMISSION_TIMESTAMP) values (?, 'S1', 'Application', ?, ?, ?, '2026-12-01 10:00:00')",
                  {++row, name, value.isEmpty() ? QVariant() : QVariant(value),
                   name == QLatin1String("member_date_of_birth") ? QVariant(QDate(1980, 4, 5)) : QVariant()});
    auto* screen = qobject_cast<TFormStackForm*>(OpenScreen("FormStack1", "TFormStackForm"));
    ASSERT_NE(screen, nullptr);
    // Fatal, because the button below acts on this one submission. The field grid then shows its
    // six rows.
    ASSERT_EQ(screen->SubmissionGrid->rowCount(), 1);
    EXPECT_EQ(screen->FieldGrid->rowCount(), 6);
    screen->CreateMemberButton->click();
    Settle();
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(messages.contains(QStringLiteral("OV Member record created for Ann Lee"))) << messages.join(" | ").toStdString();
    // A submission that has been used leaves the list.
    EXPECT_EQ(screen->SubmissionGrid->rowCount(), 0);
    EXPECT_EQ(Count("select count(*) from MEMBER where LAST_NAME = 'LEE' and GENDER = 'F'"), 1);
    screen->close();
}

TEST_F(ImportRoad, FlexImportRunsASavedSpecification) {
    // No delimiter is stored and no line is skipped. The file has no header, and its fields must
    // still be split at the commas, except the one inside the quoted name.
    db_->Exec("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT, ALLOW_NEW_MEMBER) values ('MEMBERS', 0, 'T')");
    db_->Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values ('MEMBERS', 0, 'MEMBER_ID')");
    db_->Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values ('MEMBERS', 1, 'NAME')");
    db_->Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values ('MEMBERS', 2, 'CITY_MIXED')");
    Login();
    const QString file = Write("members.csv", "888776666,\"Smith, John Q\",Cary\n");
    modal_dialogs::WhenModal<TFlexImportForm>([&](TFlexImportForm* form) {
        form->ImportCombo->setCurrentText(QStringLiteral("MEMBERS"));
        EXPECT_TRUE(form->ProcessBtn->isEnabled());
        // Set just before the click on the file button, which asks for the path and puts it into
        // FileEdit.
        fileAnswer_ = file;
        form->bbFile->click();
        EXPECT_EQ(form->FileEdit->text(), file);
        form->ProcessBtn->click();
        form->reject();
    });
    Item("FlexImport1")->trigger();
    Settle();
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(messages.contains(QStringLiteral("1 records processed"))) << messages.join(" | ").toStdString();
    EXPECT_EQ(Count("select count(*) from MEMBER where MEMBER_ID = '888-77-6666' and LAST_NAME = 'SMITH' and CITY_MIXED = 'Cary'"), 1);
}

// A SYSTEM right of 1 is not enough to export, and the refusal must come before a file name is
// asked for.
TEST_F(ImportRoad, ExportTableDataIsRefusedWithoutSystemRights) {
    AddStaff(QStringLiteral("CLERK2"), QStringLiteral("godwit-Ledger-6"), {{"SYSTEM", 1}});
    ASSERT_TRUE(Start(QStringLiteral("CLERK2"), QStringLiteral("godwit-Ledger-6"))) << TakeMessages().join(" | ").toStdString();
    TakeMessages();
    // Forgets earlier file requests, so the check at the end speaks for the export alone.
    fileRequests_.clear();
    // A disabled action ignores trigger(). Enabling it by hand brings the call to the export code,
    // which has to refuse by itself.
    Item("ExportTableData1")->setEnabled(true);
    Item("ExportTableData1")->trigger();
    Settle();
    EXPECT_TRUE(TakeMessages().contains(QStringLiteral("Only an administrator may export table data.")));
    EXPECT_TRUE(fileRequests_.isEmpty());
}

}  // namespace

#include "integrations/imports/wizard/CustImportMemberDataWizard.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Follows the wizard through a new layout, from the layout page to the field page and the final
// page. Finish does the import work, but the members appear only after Accept.
TEST_F(ImportRoad, ImportMemberInfoMakesTheMembersOfANewLayoutOnAccept) {
    Login();
    const QString file = Write("roster.csv", "MEMBER_ID,LAST_NAME,FIRST_NAME,ZIP,NOTES\n"
                                             "111-22-3333,KANE,ANNA,27601-1234,x\n"
                                             "222-33-4444,ROSS,BEN,27605,y\n");
    QStringList mapped;
    modal_dialogs::WhenModal<TImportWizardDlg>([&](TImportWizardDlg* wizard) {
        wizard->CreateNewRadio->click();
        wizard->NextButton->click();
        EXPECT_EQ(wizard->Page(), TCustImportWizardDlg::pgLayout);
        wizard->LayoutNameEdit->setText(QStringLiteral("ROSTER"));
        wizard->InsertNewCheck->setChecked(true);
        // The first line is kept out of the data, yet its column names are what the automatic
        // matching has to go by.
        wizard->SkipFirstCheck->setChecked(true);
        wizard->FileNameEdit->setText(file);
        wizard->NextButton->click();
        EXPECT_EQ(wizard->Page(), TCustImportWizardDlg::pgFieldLayout);
        wizard->AutoMatchButton->click();
        // Copied while the wizard is open and compared after it has closed. NOTES finds no partner
        // and becomes SKIP_FIELD, so the list still has one entry per column of the file.
        mapped = wizard->FieldList();
        wizard->NextButton->click();
        EXPECT_EQ(wizard->Page(), TCustImportWizardDlg::pgFinal);
        wizard->LocalNumberEdit->setText(QStringLiteral("0123"));
        wizard->FinishButton->click();
        EXPECT_TRUE(wizard->AcceptButton->isEnabled()) << wizard->LogMemo->toPlainText().toStdString();
        // Finish has run by now, but no member may be seen from the test's connection before
        // Accept is pressed.
        EXPECT_EQ(Count("select count(*) from MEMBER"), 0);
        wizard->AcceptButton->click();
        wizard->CloseButton->click();
    });
    Item("ImportMemberInfo1")->setEnabled(true);
    Item("ImportMemberInfo1")->trigger();
    Settle();
    EXPECT_EQ(mapped, (QStringList{"MEMBER_ID", "LAST_NAME", "FIRST_NAME", "ZIP", "SKIP_FIELD"}));
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(messages.contains(QStringLiteral("Import Changes have been saved."))) << messages.join(" | ").toStdString();
    // A nine-digit code is divided at the hyphen: "27601-1234" gives ZIP 27601 and PLUS_4 1234.
    EXPECT_EQ(Count("select count(*) from MEMBER where MEMBER_ID = '111-22-3333' and LAST_NAME = 'KANE' and ZIP = '27601' "
                    "and PLUS_4 = '1234'"),
              1);
    EXPECT_EQ(Count("select count(*) from MEMBER where MEMBER_ID = '222-33-4444' and FIRST_NAME = 'BEN'"), 1);
    // The layout is saved under its name, with the choice to insert new members kept as DO_INSERT.
    EXPECT_EQ(Count("select count(*) from IMPORT_DEFINITION where LAYOUT_NAME = 'ROSTER' and DO_INSERT = 'T'"), 1);
}

}  // namespace
