// The payroll-deduction journal and exception reports through the program's report viewer (the
// adapter the program installs): from the main window's payroll-deduction screen, "Journal" runs
// "PRD Journal.mrw" when a report folder holds it, filtered to the batch, and the drawn journal
// otherwise; "Exceptions" runs its reports with their filter and join condition. The reports are read
// back from PDF files with pdftotext.
#include "support/entry/PaymentMainWindowFixture.h"
#include "app/reports/ViewerArrearsReports.h"
#include "app/reports/ViewerPayrollReports.h"
#include "db/connection/ProgramDatabaseName.h"
#include "entry/payroll/PayrollDeductionForm.h"
#include "entry/payroll/journal/PayrollJournalAction.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "framework/registry/Formutil.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "records/RecordsLibrary.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/ModalDialogDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Runs the payroll screen in the real main window with the viewer adapter installed. Report files
// are built by the tests in a temporary folder, and output is checked as text taken from PDF
// files, so nothing needs a printer or a person at a dialog.
class PayrollReportsViewer : public PaymentMainWindowFixture {
protected:
    // The rows are inserted and the adapters installed before Start, so the program comes up with
    // both in place. Report paths and the data model's tables follow once the main window exists.
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        // The deduction amounts all differ, so an amount in the output tells which row it came
        // from. CEDAR belongs to employer OTHER but has a row in ACME's batch, and BIRCH belongs
        // to ACME but has a row only in the finalized batch 2; the tests tell filters and joins
        // apart by these two.
        for (const char* sql :
             {"insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '0123')",
              "insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme')",
              "insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('OTHER', 'Other')",
              "insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, EMPLOYER_CODE) values (71, '111-11-1171', "
              "'ASPEN', 'ACME')",
              "insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, EMPLOYER_CODE) values (72, '111-11-1172', "
              "'BIRCH', 'ACME')",
              "insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, EMPLOYER_CODE) values (73, '111-11-1173', "
              "'CEDAR', 'OTHER')",
              // The user's open batch of ACME with rows of ASPEN and CEDAR; an older batch with BIRCH's.
              "insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE, EMPLOYER_CODE, "
              "WORK_PERIOD, REPORT_PERIOD, INCLUDE_BASIC_DUES, INCLUDE_WORKING_DUES, INCLUDE_DBS, "
              "DEDUCTION_METHOD_CODE, BASIC_MONTHS) values (1, 'F', 'ACME MARCH', 'CLERK1', 'ACME', '2024-02-29', "
              "'2024-03-31', 'T', 'F', 'F', 'A', 1)",
              "insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE, EMPLOYER_CODE, "
              "WORK_PERIOD, REPORT_PERIOD) values (2, 'T', 'ACME FEBRUARY', 'OTHER', 'ACME', '2024-01-31', "
              "'2024-02-29')",
              "insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID, "
              "TOTAL_DEDUCTION_AMOUNT) values (11, 71, 1, 59.25)",
              "insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID, "
              "TOTAL_DEDUCTION_AMOUNT) values (12, 73, 1, 12.34)",
              "insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID, "
              "TOTAL_DEDUCTION_AMOUNT) values (21, 72, 2, 77.77)"})
            db_->Exec(QString::fromLatin1(sql));
        // The program receives pointers to members of this fixture, so TearDown has to take them
        // back before the members are destroyed.
        SetReportWriter(&writer_);
        InstallPayrollReports(&reports_);
        // A failed assertion here leaves SetUp early; the test body is then skipped, but TearDown
        // still runs.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
        for (const char* folder : {"custom", "standard"})
            QDir(folders_.path()).mkpath(QString::fromLatin1(folder));
        // File names are appended straight to these paths, which is why Folder ends them with a
        // slash.
        Main().StandardReportPath = Folder("standard");
        Main().CustomReportPath = Folder("custom");
        Main().ReportTemplatePath = folders_.filePath(QStringLiteral("templates")) + u'/';
        // The reports saved below take their tables from this data model, so the three tables must
        // be in it before a query is built.
        for (const char* table : {"WORKING_FEE", "MEMBER", "PAYROLL_BATCH"})
            writer_.DataModel().AddTableWithAlias(ProgramDatabaseName(), QString::fromLatin1(table),
                                                  QString::fromLatin1(table), false);
        // The drawn journal, should it print, writes this file.
        TScreenPrintHooks hooks;
        // Copied into the hook by value, because the hook is called long after SetUp has returned.
        const QString drawn = DrawnJournal();
        hooks.MakePrinter = [drawn] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(drawn);
            return printer;
        };
        SetScreenPrintHooks(hooks);
    }
    // Undoes SetUp with the writer last: the main window and the viewer are gone before the report
    // writer they could use is withdrawn.
    void TearDown() override {
        SetScreenPrintHooks({});
        InstallPayrollReports(nullptr);
        PaymentMainWindowFixture::TearDown();
        FreeMarlViewer();
        SetReportWriter(nullptr);
    }
    QString Folder(const char* name) const { return folders_.filePath(QString::fromLatin1(name)) + u'/'; }
    QString DrawnJournal() const { return folders_.filePath(QStringLiteral("drawn.pdf")); }

    // Opens the screen through its menu item. The result is null when no form of that name and
    // type is found, so callers check it before use; messages are left for them to report.
    TPayrollDeductionForm* OpenScreen() {
        Item("PayrollDeduction1")->trigger();
        Settle();
        auto* screen =
                qobject_cast<TPayrollDeductionForm*>(TFormUtility::GetForm(QStringLiteral("TPayrollDeductionForm")));
        // Stopped so that the timer cannot fire while a test is driving the screen.
        if (screen)
            screen->AutoStartSelectBatchTimer().Stop();
        return screen;
    }
    // A report whose first query starts from `table`; the values are (expression, alias) of that table.
    static TmpqQuery& StartReport(TmrwReport& report, TmpqDataModel& model, const QString& table, QString& alias) {
        report.DataModel = &model;
        report.DatabaseName = ProgramDatabaseName();
        report.Page.MarginTop = report.Page.MarginBottom = 0;
        TmpqQuery& step = report.AddQuery();
        alias = step.Table(step.AddTable(table, QString(), false))->TableAlias();
        return step;
    }
    // "PRD Journal.mrw": a line per row of the batch with its member and deduction, and the local's label.
    void SaveJournal(const char* folder) {
        TmrwReport report;
        QString fee;
        TmpqQuery& step = StartReport(report, writer_.DataModel(), QStringLiteral("WORKING_FEE"), fee);
        const QString member = step.Table(step.AddTable(QStringLiteral("MEMBER"), QString(), false))->TableAlias();
        // Drops whatever joins came with adding the tables, so the one added next is the only one.
        step.ClearJoins();
        // Inner join: a fee row prints only together with its member.
        step.Join(step.AddJoin(fee, mpqJoinInner, member, 0, QString(), false))
                ->AddField(QStringLiteral("MEMBER_TABLE_ID"), mpqJoinEqual, QStringLiteral("MEMBER_TABLE_ID"));
        // Sorting by the row's key fixes the order of lines: ASPEN's row 11 comes before CEDAR's
        // row 12.
        step.Value(step.AddValue(fee, QStringLiteral("WORKING_FEE_TABLE_ID"), QStringLiteral("Row_Key")))->Sort =
                mpqSortAscending;
        // No label prints this value; it gives the report a batch column to be filtered on.
        step.AddValue(fee, QStringLiteral("PAYROLL_BATCH_TABLE_ID"), QStringLiteral("Payroll_Batch_Table_ID"));
        step.AddValue(member, QStringLiteral("LAST_NAME"), QStringLiteral("Member_Name"));
        step.AddValue(fee, QStringLiteral("TOTAL_DEDUCTION_AMOUNT"), QStringLiteral("Deduction"));
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        // Names in brackets are the aliases given to the values above, so one detail line reads
        // "ASPEN 59.25".
        report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("[Member_Name] [Deduction]"), 0, 0, 20, 300);
        // The text saved here is only a start: the finished report is expected to show "Local
        // Union: 0123", with the number from the LocalNumber option.
        report.AddLabel(QStringLiteral("LocalLabel"), QStringLiteral("Local"), 400, 0, 20, 300);
        ASSERT_TRUE(report.SaveToFile(Folder(folder) + payroll_reports::kJournal));
    }
    // "Employees_Not_In_Import.mrw": the employer's members beside their rows, joined by member.
    void SaveEmployeesWithoutPayments() {
        TmpqDataModel& model = writer_.DataModel();
        TmrwReport report;
        QString member;
        TmpqQuery& step = StartReport(report, model, QStringLiteral("MEMBER"), member);
        const QString fee = step.Table(step.AddTable(QStringLiteral("WORKING_FEE"), QString(), false))->TableAlias();
        // The request's join condition names WORKING_FEE_1 in plain text. Under another alias it
        // would refer to a table the query does not have.
        ASSERT_EQ(fee.toUpper(), QStringLiteral("WORKING_FEE_1")) << "the alias the join condition names";
        step.ClearJoins();
        // Left join, so a member without a matching fee row keeps a line, with no deduction on it.
        // That is what lets the report list people who were not paid.
        step.Join(step.AddJoin(member, mpqJoinLeft, fee, 0, QString(), false))
                ->AddField(QStringLiteral("MEMBER_TABLE_ID"), mpqJoinEqual, QStringLiteral("MEMBER_TABLE_ID"));
        step.Value(step.AddValue(member, QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("Member_Key")))->Sort =
                mpqSortAscending;
        // Not printed either; it is there so that the members can be limited to one employer.
        step.AddValue(member, QStringLiteral("EMPLOYER_CODE"), QStringLiteral("Employer_Code"));
        step.AddValue(member, QStringLiteral("LAST_NAME"), QStringLiteral("Last_Name"));
        step.AddValue(fee, QStringLiteral("TOTAL_DEDUCTION_AMOUNT"), QStringLiteral("Deduction"));
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("[Last_Name] [Deduction]"), 0, 0, 20, 400);
        ASSERT_TRUE(report.SaveToFile(Folder("standard") + payroll_reports::kEmployeesWithoutPayments));
    }
    // On failure the return value carries the program's messages in place of the report's text, so
    // the checks that expect a name fail and print the reason.
    QString PdfOf(const TPayrollReportRequest& request, const char* name) {
        const QString pdf = folders_.filePath(QString::fromLatin1(name));
        if (!reports_.WritePdf(request, pdf))
            return QStringLiteral("<no pdf> ") + TakeMessages().join(" | ");
        return PdfText(pdf);
    }
    // Needs pdftotext on the search path. The layout option keeps a report line's parts on one
    // line, and simplified turns each run of spaces or line breaks into one space, so "ASPEN
    // 59.25" is matched as "ASPEN 59.25". If the tool cannot run, the text is empty.
    static QString PdfText(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }

    QTemporaryDir folders_;
    TViewerReportWriter writer_;
    // Takes the function itself, not its result, since the fixture is constructed before SetUp has
    // started the program.
    TViewerPayrollReports reports_{MainWindowReportViewer};
};

TEST_F(PayrollReportsViewer, TheJournalIsTheInstalledReportOfTheBatchFromEitherFolder) {
    for (const char* folder : {"custom", "standard"}) {
        SCOPED_TRACE(folder);
        // Both folders are emptied on each pass, so the report exists only in the folder being
        // tested and the second pass cannot find the first one's file.
        QDir(Folder("custom")).removeRecursively();
        QDir(Folder("standard")).removeRecursively();
        QDir(folders_.path()).mkpath(QStringLiteral("custom"));
        QDir(folders_.path()).mkpath(QStringLiteral("standard"));
        SaveJournal(folder);
        TPayrollDeductionForm* screen = OpenScreen();
        ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
        // ASPEN's and CEDAR's rows in batch 1.
        ASSERT_EQ(screen->Data.WorkingFeeSDS.RecordCount(), 2) << "the user's open batch";
        QString shown;
        // Replaces showing the viewer: it notes which file was opened and returns at once, so the
        // click below does not wait for a user.
        MainWindowReportViewer().Host.showModal = [&](QDialog& viewer) {
            shown = static_cast<TMarlViewerForm&>(viewer).OpenFileName;
        };
        screen->bbReport->click();
        Settle();
        EXPECT_EQ(shown, Folder(folder) + payroll_reports::kJournal) << TakeMessages().join(" | ").toStdString();
        // SetUp points the drawn journal's printer at this file, so its absence shows that nothing
        // was drawn.
        EXPECT_FALSE(QFileInfo::exists(DrawnJournal())) << "the drawn journal is the fallback only";

        // The click only proved which file opens. For the contents, the same screen's request is
        // written to a PDF without the dialog.
        const TPayrollReportRequest request = PayrollJournalRequest(*screen);
        const QString text = PdfOf(request, "journal.pdf");
        EXPECT_TRUE(text.contains(QStringLiteral("ASPEN 59.25"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("CEDAR 12.34"))) << text.toStdString();
        // BIRCH has an inner-joined row too, but in batch 2, so only the batch filter keeps the
        // name out.
        EXPECT_FALSE(text.contains(QStringLiteral("BIRCH"))) << "another batch's row";
        EXPECT_TRUE(text.contains(QStringLiteral("Local Union: 0123"))) << text.toStdString();
    }
}

// No report file is saved, so both folders are empty and the click has to fall back to drawing.
TEST_F(PayrollReportsViewer, WithoutTheReportFileTheJournalIsTheDrawnOne) {
    TPayrollDeductionForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    bool shown = false;
    // Set only if the viewer opens, which must not happen here.
    MainWindowReportViewer().Host.showModal = [&](QDialog&) { shown = true; };
    screen->bbReport->click();
    Settle();
    EXPECT_FALSE(shown);
    const QString text = PdfText(DrawnJournal());
    EXPECT_TRUE(text.contains(QStringLiteral("Preliminary Journal Report for: ACME MARCH"))) << text.toStdString();
    // The end of ASPEN's member ID, 111-11-1171, which shows that the batch's rows were drawn as
    // well as the heading.
    EXPECT_TRUE(text.contains(QStringLiteral("1171"))) << text.toStdString();
}

TEST_F(PayrollReportsViewer, EmployeesWithoutPaymentsJoinsTheEmployersMembersToThisBatchsRowsOnly) {
    SaveEmployeesWithoutPayments();
    TPayrollDeductionForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    QString shown;
    MainWindowReportViewer().Host.showModal = [&](QDialog& viewer) {
        shown = static_cast<TMarlViewerForm&>(viewer).OpenFileName;
    };
    // Registered before the click, because the click opens a modal dialog and does not return
    // until that dialog closes.
    modal_dialogs::WhenModal<TExceptionReportDlg>([&](TExceptionReportDlg* dialog) {
        // This report is the dialog's initial choice, so the run button is pressed without
        // selecting anything.
        EXPECT_TRUE(dialog->rbEmployeesWithoutPayments->isChecked());
        dialog->RunReportButton->click();
        // Closes the dialog after the run; without it the click on bbException would not return.
        dialog->reject();
    });
    screen->bbException->click();
    Settle();
    EXPECT_EQ(shown, Folder("standard") + payroll_reports::kEmployeesWithoutPayments)
            << TakeMessages().join(" | ").toStdString();

    // The name is compared without regard to case.
    EXPECT_EQ(PayrollErrorReportRequest(*screen, QStringLiteral("employees_not_in_import.MRW"), true, false)
                      .AddedJoinCondition,
              QStringLiteral("AND WORKING_FEE_1.PAYROLL_BATCH_TABLE_ID = 1"));
    const TPayrollReportRequest request =
            PayrollErrorReportRequest(*screen, payroll_reports::kEmployeesWithoutPayments, true, false);
    const QString text = PdfOf(request, "employees.pdf");
    // ASPEN is paid in this batch; BIRCH only in another, which the join leaves out; CEDAR works elsewhere.
    EXPECT_TRUE(text.contains(QStringLiteral("ASPEN 59.25"))) << text.toStdString();
    // BIRCH works for ACME, so the left join keeps the name although batch 1 has no row for it.
    EXPECT_TRUE(text.contains(QStringLiteral("BIRCH"))) << text.toStdString();
    // BIRCH's amount from batch 2. It would appear if the batch condition were missing from the
    // join; as a filter on the finished rows, the same condition would remove BIRCH's line
    // altogether.
    EXPECT_FALSE(text.contains(QStringLiteral("77.77"))) << text.toStdString();
    // CEDAR does have a row in batch 1, so it is the employer that keeps this name out.
    EXPECT_FALSE(text.contains(QStringLiteral("CEDAR"))) << text.toStdString();
}

TEST_F(PayrollReportsViewer, PaymentsForNonEmployeesIsFilteredToTheBatchCodeAndAMissingReportIsNamed) {
    TPayrollDeductionForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    const TPayrollReportRequest request =
            PayrollErrorReportRequest(*screen, payroll_reports::kPaymentsForNonEmployees, false, false);
    // Fatal, because the next line reads the first filter.
    ASSERT_EQ(request.Filters.size(), 1);
    // This report is filtered by the batch's code, where the employees report above uses the
    // batch's number in its join.
    EXPECT_EQ(request.Filters[0], qMakePair(QStringLiteral("Batch_Code"), QStringLiteral("ACME MARCH")));
    EXPECT_TRUE(request.AddedJoinCondition.isEmpty());
    EXPECT_FALSE(request.Preview);

    modal_dialogs::WhenModal<TExceptionReportDlg>([&](TExceptionReportDlg* dialog) {
        // The other report is selected when the dialog opens, so this one has to be chosen first.
        dialog->rbPaymentsForNonEmployees->click();
        dialog->RunReportButton->click();
        dialog->reject();
    });
    screen->bbException->click();
    Settle();
    // No file was saved for this report, so the run can only end in a message, and that message
    // must contain the file's name.
    EXPECT_TRUE(TakeMessages().join(u'|').contains(payroll_reports::kPaymentsForNonEmployees))
            << "the viewer names the report it cannot find";
}

}  // namespace
