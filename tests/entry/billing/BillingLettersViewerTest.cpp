// The billing letters through the program's report viewer (the adapter the program installs behind
// the arrears and billing reports): an e-mailed letter run from "Billing Statements" is a real PDF of
// "Billing.mrw" from the report folders, with the run's member and the letter's title and text; a
// request for some members prints those only; the filters of the screens are read as the viewer's.
#include "support/entry/PaymentMainWindowFixture.h"
#include "app/reports/ViewerArrearsReports.h"
#include "db/connection/ProgramDatabaseName.h"
#include "entry/billing/BillingStatementEdit.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "records/RecordsLibrary.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/options/ShellOptions.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/DuesOwedRows.h"
#include "support/entry/BillingMemberRows.h"
#include "support/entry/BillingWizard.h"
#include "support/ModalDialogDriver.h"
#include "support/entry/RecordingReceiptMailer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Prints billing letters with the real report writer and reads the resulting PDFs back as text.
// SetUp starts the program on one member who owes dues, points the main window at temporary report
// folders and gives the writer the two tables the letters use. A test first saves a small report
// file into the custom folder, then either drives the billing form from the menu with a recording
// mailer in place, or calls WriteArrearsReportPdf directly. The writer and the report adapter are
// fixture members installed by address, so TearDown has to uninstall them before the fixture goes
// away. The last test needs none of this and checks the filter parser alone.
class BillingLettersViewer : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        billing_rows::InsertHolmOnDuesOwedRates(*db_);
        // The address decides that the member's letter is mailed; the first test expects exactly
        // this recipient.
        db_->Exec("update MEMBER set HOME_E_MAIL = 'holm@example.org' where MEMBER_TABLE_ID = 41");
        SetReportWriter(&writer_);
        InstallArrearsReports(&reports_);
        // A failed start ends SetUp here, and the test body is then skipped, but TearDown still
        // runs.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
        // The main window's report folders, and the data model the letters are written over.
        QDir(folders_.path()).mkpath(QStringLiteral("custom"));
        // The paths end in a slash because file names are appended to them directly, as the Save
        // helpers do with Folder(). Only the custom folder is created here, and the letters are
        // saved there.
        Main().StandardReportPath = folders_.filePath(QStringLiteral("standard")) + u'/';
        Main().CustomReportPath = Folder();
        Main().ReportTemplatePath = folders_.filePath(QStringLiteral("templates")) + u'/';
        // The last names, "Statement" here and "Member" below, are the ones StartReport is given
        // to find its table.
        writer_.DataModel().AddTableWithAlias(ProgramDatabaseName(), QStringLiteral("AUTO_BILLING_TEMP_MASTER"),
                                              QStringLiteral("Statement"), false);
        writer_.DataModel().AddTableWithAlias(ProgramDatabaseName(), QStringLiteral("MEMBER"), QStringLiteral("Member"), false);
    }
    // Takes out the adapter and the mailer while the main window still exists, and the writer
    // last, after the viewer is freed. Whatever stayed installed would point at fixture members
    // that are destroyed once this returns.
    void TearDown() override {
        InstallArrearsReports(nullptr);
        InstallReceiptMailer(nullptr);
        PaymentMainWindowFixture::TearDown();
        FreeMarlViewer();
        SetReportWriter(nullptr);
    }
    QString Folder() const { return folders_.filePath(QStringLiteral("custom")) + u'/'; }

    // "Billing.mrw": per statement its member's name, and the letter's title label and text memo.
    // A report over one table of the data model, its rows in member order.
    TmpqQuery& StartReport(TmrwReport& report, const QString& table, QString& alias) {
        report.DataModel = &writer_.DataModel();
        report.DatabaseName = ProgramDatabaseName();
        report.Page.MarginTop = report.Page.MarginBottom = 0;
        TmpqQuery& step = report.AddQuery();
        // The alias the query gave the table goes back to the caller, who needs it to add further
        // columns of the same table.
        alias = step.Table(step.AddTable(table, QString(), false))->TableAlias();
        // The column name matters beyond sorting: a request filter such as "Member_Table_ID > 50"
        // refers to the field by it.
        step.Value(step.AddValue(alias, QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("Member_Table_ID")))->Sort =
            mpqSortAscending;
        return step;
    }
    // The statements of a run: the report number, the address and the name the letters are made for.
    void StartStatementReport(TmrwReport& report) {
        QString alias;
        TmpqQuery& step = StartReport(report, QStringLiteral("Statement"), alias);
        // No letter saved here prints the report number or the address. They are in the query as
        // fields that filters such as "Report_ID = 12" can name.
        step.AddValue(alias, QStringLiteral("REPORT_ID"), QStringLiteral("Report_ID"));
        step.AddValue(alias, QStringLiteral("EMAIL_ADDRESS"), QStringLiteral("Email_Address"));
        step.AddValue(alias, QStringLiteral("FULL_NAME"), QStringLiteral("Full_Name"));
    }
    void SaveBillingLetter() {
        TmrwReport report;
        StartStatementReport(report);
        report.AddSection(mpqDetail, mpqHeader, 80, QString());
        // Text in brackets is replaced by the field's value for each statement. "Title" and "Text"
        // below are plain placeholders, which the letter's own title and text are expected to
        // replace through the names OptionalTitleLabel and Memo1.
        report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("[Full_Name]"), 0, 0, 20, 300);
        report.AddLabel(QStringLiteral("OptionalTitleLabel"), QStringLiteral("Title"), 0, 20, 20, 300);
        report.AddMemo(QStringLiteral("Memo1"), {QStringLiteral("Text")}, 0, 40, 20, 300);
        ASSERT_TRUE(report.SaveToFile(Folder() + QStringLiteral("Billing.mrw")));
    }
    // "Billing.mrw" with the letter options' labels: the billing date, the paid-thru pair, the
    // financial secretary's pair and the COPE pair, beside the member's name as the statement has it.
    void SaveBillingLetterWithOptions() {
        // The label names are what the letter options act on. The short texts are placeholders
        // that differ from the final wording, so a test can tell a label that was filled in or
        // removed from one left as it was.
        TmrwReport report;
        StartStatementReport(report);
        report.AddSection(mpqDetail, mpqHeader, 160, QString());
        report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("[Full_Name]"), 0, 0, 20, 300);
        report.AddLabel(QStringLiteral("BillingDateLabel"), QStringLiteral("Date"), 0, 20, 20, 300);
        report.AddLabel(QStringLiteral("BasicPaidThruLabel"), QStringLiteral("Basic"), 0, 40, 20, 300);
        report.AddLabel(QStringLiteral("SecretaryLabel"), QStringLiteral("Sec"), 0, 60, 20, 300);
        report.AddLabel(QStringLiteral("SecretaryField"), QStringLiteral("Name"), 0, 80, 20, 300);
        report.AddLabel(QStringLiteral("COPELabel"), QStringLiteral("Cope"), 0, 100, 20, 300);
        report.AddLabel(QStringLiteral("COPEField"), QStringLiteral("Line"), 0, 120, 20, 300);
        ASSERT_TRUE(report.SaveToFile(Folder() + QStringLiteral("Billing.mrw")));
    }
    // "DropLetter.mrw": one line per member with the last name.
    void SaveDropLetter() {
        TmrwReport report;
        QString alias;
        StartReport(report, QStringLiteral("Member"), alias)
            .AddValue(alias, QStringLiteral("LAST_NAME"), QStringLiteral("Last_Name"));
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("[Last_Name]"), 0, 0, 20, 300);
        ASSERT_TRUE(report.SaveToFile(Folder() + QStringLiteral("DropLetter.mrw")));
    }
    // Needs the pdftotext program on the path. If it cannot run, the result is empty: checks that
    // a text is present then fail, while checks that a text is absent would pass, so a test should
    // have at least one of the first kind.
    static QString PdfText(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        // Line breaks and the runs of spaces that -layout puts between columns shrink to single
        // spaces, so expected texts can be written with one space.
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }

    QTemporaryDir folders_;
    TViewerReportWriter writer_;
    // Receives the function, not a viewer, so setting up this member does not itself ask for the
    // viewer.
    TViewerArrearsReports reports_{MainWindowReportViewer};
};

TEST_F(BillingLettersViewer, AnEMailedLetterIsThePdfOfTheBillingReportForItsMember) {
    SaveBillingLetter();
    auto mailer = std::make_shared<entry::test::RecordingMailer>();
    InstallReceiptMailer(mailer);
    // The checks on the form sit in a callback. Without this flag a form that never opened would
    // leave them unrun with no failure of their own.
    bool shown = false;
    // Registered before the menu item is triggered, because the trigger opens a modal form and
    // this callback is what operates and closes it.
    modal_dialogs::WhenModal<TBillingStatementEditForm>([&](TBillingStatementEditForm* form) {
        shown = true;
        // The letters of members without an address would be previewed; here every member has one.
        MainWindowReportViewer().Host.showModal = [](QDialog&) {};
        billing_wizard::CreateTemplate(form, QStringLiteral("MAILED"));
        form->PrintButton->click();
        form->BasicDuesSpin->SetPeriodDate(QDate(2024, 3, 31));
        form->EmailCheck->setChecked(true);
        form->LetterTitleEdit->setText(QStringLiteral("Your Statement"));
        form->LetterTextMemo->setPlainText(QStringLiteral("Dues are owed."));
        form->LettersButton->click();
        form->close();
    });
    Item("BillingStatments1")->trigger();
    Settle();
    ASSERT_TRUE(shown);
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(messages.contains(QStringLiteral("1 emails sent"))) << messages.join(" | ").toStdString();
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(mailer->sent.size(), 1u) << messages.join(" | ").toStdString();
    const entry::test::TSentMail& mail = mailer->sent[0];
    EXPECT_EQ(mail.to, QStringLiteral("holm@example.org"));
    // 41 is the member's table id, so the file name tells whose letter it is.
    EXPECT_EQ(mail.attachmentName, QStringLiteral("Billing_41.pdf"));
    EXPECT_TRUE(mail.attachmentText.contains(QStringLiteral("HOLM"))) << mail.attachmentText.toStdString();
    EXPECT_TRUE(mail.attachmentText.contains(QStringLiteral("Your Statement"))) << "the title label";
    EXPECT_TRUE(mail.attachmentText.contains(QStringLiteral("Dues are owed."))) << "the letter memo";
    // The recorded text is still readable although the folder is gone, because the mail record
    // holds it as a string.
    EXPECT_FALSE(QFileInfo::exists(mail.folder)) << "the private folder is removed";
}

// Sends two letters to the same member from one opening of the form, first with the options on,
// then with them off. What was set for the first run and not touched again, such as the e-mail box
// and the paid-thru period, carries over to the second.
TEST_F(BillingLettersViewer, TheLetterOptionsReachTheLetter) {
    SaveBillingLetterWithOptions();
    DataForm()->Options().SetAdministratorValue(QStringLiteral("FinancialSecretary"), QStringLiteral("PAT ROWAN"));
    auto mailer = std::make_shared<entry::test::RecordingMailer>();
    InstallReceiptMailer(mailer);
    modal_dialogs::WhenModal<TBillingStatementEditForm>([&](TBillingStatementEditForm* form) {
        MainWindowReportViewer().Host.showModal = [](QDialog&) {};
        billing_wizard::CreateTemplate(form, QStringLiteral("OPTIONS"));
        form->bbNext->click();
        form->bbNext->click();
        // The option controls set next belong to this page, so a change in the wizard's page order
        // shows up here and not as a puzzling letter text.
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::LetterOptionsPage);
        form->BillingDateEdit->setDate(QDate(2024, 3, 5));
        // Index 1 prints the name as "HOLM, ANN"; index 0, chosen for the second letter, prints
        // "ANN HOLM".
        form->NameFormatCombo->setCurrentIndex(1);
        form->CopeCheck->setChecked(true);
        form->bbNext->click();
        form->BasicDuesSpin->SetPeriodDate(QDate(2024, 3, 31));
        form->EmailCheck->setChecked(true);
        form->LettersButton->click();

        form->bbBack->click();
        // This box was not touched before the first letter, which is nevertheless expected to
        // carry the secretary's lines, so it starts out ticked.
        form->FinancialSecretaryCheck->setChecked(false);
        form->CopeCheck->setChecked(false);
        form->NameFormatCombo->setCurrentIndex(0);
        // The second run has to produce a letter for a member who has just had one; the count of
        // two mails below depends on it.
        form->CreateAllCheck->setChecked(true);
        form->bbBack->click();
        // A click flips the box and also emits clicked, which setChecked would not do. It turns
        // the paid-thru line off, so the result depends on the box having been ticked for the
        // first run.
        form->BasicDuesCheck->click();
        form->bbNext->click();
        form->bbNext->click();
        form->LettersButton->click();
        form->close();
    });
    Item("BillingStatments1")->trigger();
    Settle();
    const QStringList messages = TakeMessages();
    // Guards both indexes below. The mails are in the order sent, so element 0 is the letter with
    // the options and element 1 the one without.
    ASSERT_EQ(mailer->sent.size(), 2u) << messages.join(" | ").toStdString();
    const QString& ticked = mailer->sent[0].attachmentText;
    for (const char* text : {"HOLM, ANN", "Billing Date: March 5, 2024", "Basic Paid Thru Date:", "Financial Secretary",
                             "PAT ROWAN", "COPE Amount (optional):", "__________"})
        EXPECT_TRUE(ticked.contains(QString::fromLatin1(text))) << text << " in " << ticked.toStdString();
    const QString& unticked = mailer->sent[1].attachmentText;
    EXPECT_TRUE(unticked.contains(QStringLiteral("ANN HOLM"))) << unticked.toStdString();
    // The comparison is case-sensitive, so "COPE" catches the finished wording and "Cope" the
    // untouched placeholder. "Sec" likewise catches a secretary label that was neither filled in
    // nor removed.
    for (const char* text : {"Financial Secretary", "PAT ROWAN", "COPE", "Basic Paid Thru", "Sec", "Cope"})
        EXPECT_FALSE(unticked.contains(QString::fromLatin1(text))) << text << " in " << unticked.toStdString();
}

// The field filter and the member list apply together. Of members 41, 51, 52 and 53, the filter ">
// 50" drops 41 and the list {51, 53} drops 52, which leaves ASPEN and CEDAR.
TEST_F(BillingLettersViewer, ALetterForSomeMembersPrintsThoseOnlyAndForNoneNothing) {
    for (const char* sql : {"insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME) values (51, 'ASPEN')",
                            "insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME) values (52, 'BIRCH')",
                            "insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME) values (53, 'CEDAR')"})
        db_->Exec(QString::fromLatin1(sql));
    SaveDropLetter();
    TArrearsReportRequest request;
    request.ReportFile = QStringLiteral("DropLetter.mrw");
    request.Filters << QStringLiteral("Member_Table_ID > 50");
    request.MemberKeys = {51, 53};
    request.FilterOnMembers = true;
    const QString pdf = folders_.filePath(QStringLiteral("drop.pdf"));
    ASSERT_TRUE(WriteArrearsReportPdf(request, pdf)) << TakeMessages().join(" | ").toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("ASPEN")) && text.contains(QStringLiteral("CEDAR"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("BIRCH"))) << "exempt";
    EXPECT_FALSE(text.contains(QStringLiteral("HOLM")));

    // FilterOnMembers is still true, so an empty list means no member, not every member. The call
    // reports false and leaves no file behind.
    request.MemberKeys.clear();
    EXPECT_FALSE(WriteArrearsReportPdf(request, folders_.filePath(QStringLiteral("none.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(folders_.filePath(QStringLiteral("none.pdf")))) << "every member exempt: no letter";

    request.ReportFile = QStringLiteral("Missing.mrw");
    // The list is filled again so that the missing report file is the only reason left for the
    // failure.
    request.MemberKeys = {51};
    EXPECT_FALSE(WriteArrearsReportPdf(request, pdf + QStringLiteral("2")));
    EXPECT_TRUE(TakeMessages().join(u'|').contains(QStringLiteral("Missing.mrw"))) << "the viewer names the report";
}

// Runs without the fixture, as the parser takes a string and needs neither database nor program.
TEST(ArrearsReportFilter, TheScreensFiltersAreReadAsFieldOperatorAndValue) {
    struct TCase {
        const char* text;
        const char* field;
        TOldMarlOperator oper;
        const char* value;
    };
    // The cases cover where a simple split would go wrong: no spaces around the operator, ">=" and
    // "<>" that begin like shorter operators, the two-word "not like", and a value with a comma
    // and a space that must stay whole. Values come back as plain text, so "BLANK" and the date
    // are not interpreted at this stage.
    const TCase cases[] = {
        {"Report_ID = 12", "Report_ID", mrwIsEqual, "12"},
        {"Paid_Thru_Date < 3/31/2026", "Paid_Thru_Date", mrwIsLT, "3/31/2026"},
        {"Email_Address = BLANK", "Email_Address", mrwIsEqual, "BLANK"},
        {"MemberType=BA", "MemberType", mrwIsEqual, "BA"},
        {"Dues >= 10", "Dues", mrwISGE, "10"},
        {"Name <> Smith, Jo", "Name", mrwIsNotEqual, "Smith, Jo"},
        {"Name not like A%", "Name", mrwIsNotLike, "A%"},
    };
    for (const TCase& c : cases) {
        const TArrearsReportFilter filter = ParseArrearsReportFilter(QString::fromLatin1(c.text));
        EXPECT_EQ(filter.Field, QString::fromLatin1(c.field)) << c.text;
        EXPECT_EQ(filter.Operator, c.oper) << c.text;
        EXPECT_EQ(filter.Value, QString::fromLatin1(c.value)) << c.text;
    }
    // An operator the parser does not know raises an error instead of yielding a filter that
    // matches something else.
    EXPECT_THROW(ParseArrearsReportFilter(QStringLiteral("Report_ID ~ 12")), EmpqError);
    EXPECT_THROW(ParseArrearsReportFilter(QStringLiteral("")), EmpqError);
}

}  // namespace
