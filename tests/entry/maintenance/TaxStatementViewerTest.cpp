// "Tax Summary"'s statement as a quick report of the main window (the adapter the program installs),
// opened for the "Reports" printer job:
// "TaxStatement.mrw" from the report folders, read back from its PDF, holds the member's items of
// the tax year with an amount and nothing of 1 January of the next year, of other years or other
// members; a report without the date field says it is out of date and still runs for the member, one
// without the member field prints nothing; from the member screen the dialog's Statement previews the
// year chosen for the member.
#include "support/entry/PaymentMainWindowFixture.h"
#include "app/reports/ViewerArrearsReports.h"
#include "app/reports/ViewerTaxStatement.h"
#include "components/printing/tvnPrinter.h"
#include "components/search/mtph2.h"
#include "db/connection/ProgramDatabaseName.h"
#include "entry/maintenance/TaxStatementReport.h"
#include "entry/maintenance/TaxSummary.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "framework/registry/Formutil.h"
#include "records/RecordsLibrary.h"
#include "records/member/MemberForm.h"
#include "records/member/MemberOutputsMenu.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Each test saves a small report definition, runs it through statement_ and reads the outcome from
// the PDF text, the messages, the printer jobs or the preview's label and SQL. writer_ supplies
// the data model on which both the saved report and the run depend. SetUp installs pointers to the
// fixture's own members into the program, so TearDown has to take them out again before those
// members are destroyed.
class TaxStatementViewer : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        // Member 71's items: two in 2023, one of no amount, one on 1 January 2024, one in 2022;
        // member 72's one in 2023.
        struct TItem {
            // One TItem becomes three rows: a transaction, its charge and the charge's single
            // item.
            int trans, member;
            const char* date;
            const char* code;
            const char* amount;
        };
        // The dates sit on both sides of the year's limits: 2023-12-31 is the last day that counts
        // for 2023, while 2024-01-01 and 2022-12-31 just miss it. Each item has its own charge
        // code, so a code found in the PDF text tells exactly which row was printed.
        const TItem items[] = {
            {7101, 71, "2023-03-15", "MARCHDUES", "45.00"}, {7102, 71, "2023-12-31", "DECDUES", "45.00"},
            {7103, 71, "2023-06-01", "NOAMOUNT", "0"},      {7104, 71, "2024-01-01", "NEXTYEAR", "45.00"},
            {7105, 71, "2022-12-31", "LASTYEAR", "40.00"},  {7201, 72, "2023-05-05", "OTHERMEMBER", "45.00"},
        };
        // Members are written before their transactions and charges, which refer to them by
        // number.
        for (int member : {71, 72}) {
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, "
                                     "FIRST_NAME_MIXED, CREDIT_BALANCE, INACTIVE_RECORD, METAPHONE_LAST_NAME) values (?, ?, "
                                     "'ANN', ?, 'Ann', 0, 'F', ?)"),
                      {member, member == 71 ? QStringLiteral("TAXPAYER") : QStringLiteral("OTHER"),
                       member == 71 ? QStringLiteral("Taxpayer") : QStringLiteral("Other"),
                       Metaphone(member == 71 ? QStringLiteral("TAXPAYER") : QStringLiteral("OTHER"), 35)});
            db_->Exec(QStringLiteral("insert into MEMBER_CUSTOM (MEMBER_TABLE_ID) values (%1)").arg(member));
        }
        for (const TItem& item : items) {
            db_->Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                                     "TRANSACTION_DATE) values (?, ?, ?)"),
                      {item.trans, item.member, QDate::fromString(QString::fromLatin1(item.date), Qt::ISODate)});
            // The transaction number serves as the charge number too, so 7101 links all three
            // tables and the joins below match one to one.
            db_->Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, CHARGE_CODE, MEMBER_TABLE_ID, "
                                     "TRANSACTION_TABLE_ID, CHARGE_DATE) values (?, ?, ?, ?, ?)"),
                      {item.trans, QString::fromLatin1(item.code), item.member, item.trans,
                       QDate::fromString(QString::fromLatin1(item.date), Qt::ISODate)});
            db_->Exec(QStringLiteral("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, CHARGE_CODE, ITEM_AMOUNT) "
                                     "values (?, 1, ?, ?)"),
                      {item.trans, QString::fromLatin1(item.code), QString::fromLatin1(item.amount).toDouble()});
        }
        // The writer and the statement are installed before Start, so the program already has both
        // when its main window comes up.
        SetReportWriter(&writer_);
        InstallTaxStatementReport(&statement_);
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
        // The statement runs on the model set up below, not on the one the first start built.
        QFile::remove(Main().DataModelFileName());
        // The standard folder is created here and SaveStatement writes into it. Nothing is saved
        // under the custom path, so the report that opens is the standard one.
        QDir(folders_.path()).mkpath(QStringLiteral("standard"));
        // This machine has no printer: every job goes to the PDF file the job type names.
        Main().PrinterControl->AlwaysUseDefaultPrinter = true;
        // The hook records the job type in jobs_ before it names a file such as "Reports.pdf" in
        // the temporary folder. An empty jobs_ therefore shows that nobody was asked for an output
        // file.
        Main().PrinterControl->OnChoosePdfFile = [this](const QString& jobType, const QString&) {
            jobs_ << jobType;
            return folders_.filePath(jobType + QStringLiteral(".pdf"));
        };
        // Both paths end in a slash because the report's file name is appended to them directly,
        // as SaveStatement does.
        Main().StandardReportPath = folders_.filePath(QStringLiteral("standard")) + u'/';
        Main().CustomReportPath = folders_.filePath(QStringLiteral("custom")) + u'/';
        // The aliases Trans, Charge and Item are the names by which SaveStatement picks its
        // tables, so the two places must change together.
        TmpqDataModel& model = writer_.DataModel();
        model.AddTableWithAlias(ProgramDatabaseName(), QStringLiteral("MEMBER_TRANSACTION"), QStringLiteral("Trans"), false);
        model.AddTableWithAlias(ProgramDatabaseName(), QStringLiteral("CHARGE"), QStringLiteral("Charge"), false);
        model.AddTableWithAlias(ProgramDatabaseName(), QStringLiteral("CHARGE_ITEM"), QStringLiteral("Item"), false);
        // The inner joins run from Trans over Charge to Item. A transaction without a charge, or a
        // charge without an item, yields no line, and an amount can be traced back to the member
        // and date held in Trans.
        model.Join(model.AddJoin(QStringLiteral("Trans"), mpqJoinInner, QStringLiteral("Charge"), 0, QString(), false))
            ->AddField(QStringLiteral("TRANSACTION_TABLE_ID"), mpqJoinEqual, QStringLiteral("TRANSACTION_TABLE_ID"));
        model.Join(model.AddJoin(QStringLiteral("Charge"), mpqJoinInner, QStringLiteral("Item"), 0, QString(), false))
            ->AddField(QStringLiteral("CHARGE_TABLE_ID"), mpqJoinEqual, QStringLiteral("CHARGE_TABLE_ID"));
    }
    // The statement is withdrawn first. The writer stays installed while the main window and the
    // viewer are torn down and goes last, since it is a member of this fixture and its pointer
    // must not outlive the test.
    void TearDown() override {
        InstallTaxStatementReport(nullptr);
        PaymentMainWindowFixture::TearDown();
        FreeMarlViewer();
        SetReportWriter(nullptr);
    }

    // "TaxStatement.mrw": the year label, then a line per item with its code, in date order. The
    // fields left out are left out of the report's query.
    void SaveStatement(bool withDate = true, bool withMember = true) {
        // The report lives only as long as this call. What the tests run is the saved file, so the
        // definition also goes through saving and loading.
        TmrwReport report;
        report.DataModel = &writer_.DataModel();
        report.DatabaseName = ProgramDatabaseName();
        // Without top and bottom margins the bands start at the page edge, and the positions given
        // to the labels below are plain offsets from it.
        report.Page.MarginTop = report.Page.MarginBottom = 0;
        TmpqQuery& step = report.AddQuery();
        // Adds a model table to the query and joins it to the tables already there by the model's
        // joins. It returns the alias the query gave the table, which AddValue needs and which may
        // differ from the model's alias.
        const auto add = [&step](const char* modelAlias) {
            const QString alias = step.Table(step.AddTable(QString::fromLatin1(modelAlias), QString(), false))->TableAlias();
            step.AutoJoinTables(QString::fromLatin1(modelAlias), alias);
            return alias;
        };
        // Charge supplies no value to the report but has to be added between the other two,
        // because the model links Trans to Item only through it. The cast below keeps its unused
        // alias from raising a warning.
        const QString trans = add("Trans"), charge = add("Charge"), item = add("Item");
        (void)charge;
        // The ascending sort hangs on the date value, so a report saved without the date has no
        // promised line order either.
        if (withDate)
            step.Value(step.AddValue(trans, QStringLiteral("TRANSACTION_DATE"), QStringLiteral("Transaction_Date")))->Sort =
                mpqSortAscending;
        if (withMember)
            step.AddValue(trans, QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("Member_Table_ID"));
        // The amount is queried but has no label. It is there for the statement to leave out items
        // of no amount, such as NOAMOUNT.
        step.AddValue(item, QStringLiteral("ITEM_AMOUNT"), QStringLiteral("Item_Amount"));
        // The alias Code is what the bracketed caption of the detail label refers to, so renaming
        // one means renaming the other.
        step.AddValue(item, QStringLiteral("CHARGE_CODE"), QStringLiteral("Code"));
        report.AddSection(mpqReport, mpqHeader, 20, QString());
        // NOYEAR is a marker: if it turns up in the output, the caption was not replaced by the
        // tax year.
        report.AddLabel(QStringLiteral("YearLabel"), QStringLiteral("NOYEAR"), 0, 0, 20, 300);
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        // Objects belong to the band their top falls in: this one is below the report header.
        report.AddLabel(QStringLiteral("CodeLabel"), QStringLiteral("[Code]"), 0, 20, 20, 300);
        // A failed save ends this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(report.SaveToFile(Main().StandardReportPath + TaxStatementReportFile()));
    }
    // Runs the pdftotext tool and allows it 30 seconds. Runs of white space are folded to single
    // blanks, so layout spacing does not matter to the searches. If the tool gives no output the
    // text is empty, which would satisfy a list of absent codes. That is why the callers also name
    // codes that must be present.
    static QString PdfText(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }
    QString Pdf(const char* name) const { return folders_.filePath(QString::fromLatin1(name)); }
    // The whole text goes into each failure message, so a wrong line can be seen without opening
    // the PDF.
    static void ExpectCodes(const QString& text, const QStringList& in, const QStringList& out) {
        for (const QString& code : in)
            EXPECT_TRUE(text.contains(code)) << code.toStdString() << " in " << text.toStdString();
        for (const QString& code : out)
            EXPECT_FALSE(text.contains(code)) << code.toStdString() << " in " << text.toStdString();
    }

    QTemporaryDir folders_;
    TViewerReportWriter writer_;
    // The statement is handed the function that supplies the viewer, not a viewer, because this
    // member is built before SetUp has started the main window.
    TViewerTaxStatement statement_{MainWindowReportViewer};
    QStringList jobs_;
};

TEST_F(TaxStatementViewer, TheStatementHoldsTheMembersItemsOfTheYearWithAnAmount) {
    SaveStatement();
    const QString pdf = Pdf("tax2023.pdf");
    ASSERT_TRUE(statement_.WritePdf({71, 2023}, pdf)) << TakeMessages().join(" | ").toStdString();
    const QString text = PdfText(pdf);
    // The report has no label for the date, so the 2023 sought here is the one put into the year
    // label. Each absent code stands for one condition: amount, upper limit, lower limit and
    // member.
    ExpectCodes(text, {QStringLiteral("2023"), QStringLiteral("MARCHDUES"), QStringLiteral("DECDUES")},
                {QStringLiteral("NOYEAR"), QStringLiteral("NOAMOUNT"), QStringLiteral("NEXTYEAR"), QStringLiteral("LASTYEAR"),
                 QStringLiteral("OTHERMEMBER")});
    // The positions in the text prove the sort: the item of March 15 must come before the one of
    // December 31.
    EXPECT_LT(text.indexOf(QStringLiteral("MARCHDUES")), text.indexOf(QStringLiteral("DECDUES")));
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_TRUE(jobs_.isEmpty()) << "a statement written to a file it is given asks for none";

    // 1 January belongs to the year it begins.
    ASSERT_TRUE(statement_.WritePdf({71, 2024}, Pdf("tax2024.pdf")));
    // NEXTYEAR was left out of 2023 and must appear here, so the item of 2024-01-01 is counted in
    // exactly one of the two years.
    ExpectCodes(PdfText(Pdf("tax2024.pdf")), {QStringLiteral("2024"), QStringLiteral("NEXTYEAR")},
                {QStringLiteral("MARCHDUES"), QStringLiteral("DECDUES"), QStringLiteral("LASTYEAR")});
}

// Shows three outcomes of WritePdf: true with a warning when the date is missing, an EmpqError
// when the member is missing, and false when the report file cannot be opened.
TEST_F(TaxStatementViewer, AReportWithoutTheDateSaysItIsOutOfDateAndOneWithoutTheMemberPrintsNothing) {
    SaveStatement(false, true);
    ASSERT_TRUE(statement_.WritePdf({71, 2023}, Pdf("undated.pdf")));
    EXPECT_EQ(TakeMessages(), QStringList{TaxReportOutOfDateText()});
    // Without a date the year cannot narrow the items, so those of 2022 and 2024 are printed as
    // well. The conditions on amount and member still hold, which keeps NOAMOUNT and OTHERMEMBER
    // out.
    ExpectCodes(PdfText(Pdf("undated.pdf")), {QStringLiteral("MARCHDUES"), QStringLiteral("NEXTYEAR"), QStringLiteral("LASTYEAR")},
                {QStringLiteral("NOAMOUNT"), QStringLiteral("OTHERMEMBER")});

    // Without the member the statement would list everyone's payments.
    SaveStatement(true, false);
    EXPECT_THROW(statement_.WritePdf({71, 2023}, Pdf("everyone.pdf")), EmpqError);
    // The exception alone is not enough; no file with other members' items may be left behind
    // either.
    EXPECT_FALSE(QFileInfo::exists(Pdf("everyone.pdf")));

    // With the standard copy deleted and nothing saved under the custom path, there is no report
    // left to open.
    QFile::remove(Main().StandardReportPath + TaxStatementReportFile());
    // Jobs noted by the earlier runs are dropped, so the check below speaks for this run alone.
    jobs_.clear();
    EXPECT_FALSE(statement_.WritePdf({71, 2023}, Pdf("missing.pdf")));
    EXPECT_TRUE(jobs_.isEmpty()) << "no printer is chosen for a report that did not open";
    EXPECT_TRUE(TakeMessages().join(u'|').contains(TaxStatementReportFile())) << "the viewer names the report";
}

// Goes from the member screen's Tax item through the dialog to the preview, then presses the same
// button again with the statement uninstalled. One press must end in a preview and the other in a
// message.
TEST_F(TaxStatementViewer, FromTheMemberScreenTheStatementPreviewsTheYearChosen) {
    SaveStatement();
    TMarlViewerForm& viewer = MainWindowReportViewer();
    QString year, sql;
    int previews = 0;
    // This replaces the viewer's modal display, so the preview returns at once instead of waiting
    // for a user. The caption and the SQL are copied here, while the viewer still holds the
    // prepared report.
    viewer.Host.showModal = [&](QDialog&) {
        ++previews;
        if (TmpqLabel* label = viewer.mrwReport1.LabelByName(QStringLiteral("YearLabel")))
            year = label->Caption;
        sql = viewer.mrwReport1.SQL.join(u' ');
    };
    AnswerNextSearch(QStringLiteral("taxpayer"), QStringLiteral("TAXPAYER"));
    Item("Members1")->trigger();
    Settle();
    auto* member = qobject_cast<TMemberForm*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(member, nullptr) << TakeMessages().join(" | ").toStdString();
    bool shown = false;
    modal_dialogs::WhenModal<TTaxSummaryDlg>([&](TTaxSummaryDlg* dialog) {
        shown = true;
        EXPECT_EQ(dialog->fMemberTableID, 71);
        // The dialog starts at the year before the current one, so in 2025 it offers 2024. The
        // fixed year 2023 is set next because the seeded items belong to it.
        EXPECT_EQ(dialog->YearSpinEdit->value(), QDate::currentDate().year() - 1);
        dialog->YearSpinEdit->setValue(2023);
        // The first click runs with the statement installed and has to finish before it is
        // uninstalled, or neither click would preview.
        dialog->bbStatement->click();
        // Without the viewer the dialog says the writer is missing rather than show anything.
        InstallTaxStatementReport(nullptr);
        dialog->bbStatement->click();
        // OK ends the modal dialog; until then the trigger below does not return.
        dialog->OKBtn->click();
    });
    member->OutputsMenu->bbTax->trigger();
    Settle();
    ASSERT_TRUE(shown) << TakeMessages().join(" | ").toStdString();
    // Two clicks but one preview: the second click must not reach the viewer.
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(jobs_.isEmpty()) << "a preview asks for no file";
    EXPECT_EQ(year, "2023");
    // The member number and a between condition in the SQL show that the choice reached the query
    // itself and not just the label.
    EXPECT_TRUE(sql.contains(QStringLiteral("71")) && sql.contains(QStringLiteral("between"), Qt::CaseInsensitive))
        << sql.toStdString();
    // The comparison covers the full list, so the first click must have left no message and the
    // second exactly one.
    EXPECT_EQ(TakeMessages(), QStringList{ReportWriterNotInThisBuildText()});
}

}  // namespace
