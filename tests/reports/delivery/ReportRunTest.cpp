// One catalogue report run by kind and mode: the refusals of kinds that cannot do what is asked, an
// archive shown in the preview, and a report-writer report printed, previewed, archived, written as
// text, opened as a spreadsheet copy and written as PDF.
#include "RunFixture.h"

#include "platform/data/DatabaseError.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "querywriter/designer/MrwReportDesigner.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "support/ModalDialogDriver.h"
#include "support/SecondAttachment.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace {

class ReportRunTest : public RunFixture {};

TEST_F(ReportRunTest, KindsThatCannotDoTheModeSaySo) {
    for (const char* file : {"dues.raf", "dues.rtm", "notes.txt"}) {
        QFile made(Folder("custom") + QString::fromLatin1(file));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* file;
        TtvnPrintMode mode;
        QString message;
    };
    for (const Case& c : {Case{"dues.raf", pmCreateArchive, "This report cannot be archived"},
                          Case{"dues.rtm", pmPreview, "Advanced reports (.rtm, .raf) and their designer are not available on this system."},
                          Case{"dues.raf", pmPrint, "Advanced reports (.rtm, .raf) and their designer are not available on this system."},
                          Case{"notes.txt", pmPreview, "Unknown report type \"" + Folder("custom") + "notes.txt\"."},
                          Case{"nowhere.mrw", pmPreview, "Report file \"nowhere.mrw\" was not found."}}) {
        TReportRun run(Settings(), host_);
        TtvnReportListItem& item = Report(QString::fromLatin1(c.file).toUpper(), QString::fromLatin1(c.file));
        try {
            run.Run(item, item.FileName(), c.mode, imManual);
            ADD_FAILURE() << c.file;
        } catch (const std::exception& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.message) << c.file;
        }
    }
    EXPECT_EQ(shown_, 0);
}

TEST_F(ReportRunTest, AReportWriterReportGoesToEachOutput) {
    SaveReport(Folder("custom") + "roster.mrw");
    TtvnReportListItem& item = Report("ROSTER", "roster.mrw");
    TReportRun run(Settings(), host_);
    QString printed = root_.filePath("printer.pdf");
    viewer_->mrwPreview->Printer().setOutputFormat(QPrinter::PdfFormat);
    viewer_->mrwPreview->Printer().setOutputFileName(printed);

    run.Run(item, item.FileName(), pmPrint, imManual);
    EXPECT_TRUE(PdfText(printed).contains("Member 2")) << "printed";

    run.Run(item, item.FileName(), pmPreview, imManual);
    EXPECT_EQ(shown_, 1);
    EXPECT_GE(pagesShown_, 1);

    // Archive: the popup proposes the report's name with the archive extension.
    run.Run(item, item.FileName(), pmCreateArchive, imManual);
    EXPECT_EQ(host_.Questions, QStringList{"archive:roster.MLX"});
    EXPECT_EQ(run.LastOutputFile, Folder("exports") + "roster.MLX");
    EXPECT_TRUE(QFileInfo(run.LastOutputFile).size() > 0);

    // Text: a header line of the field labels, and the count message in a manual run.
    item.TextFileName = "roster.csv";
    run.Run(item, item.FileName(), pmCreateTextFile, imManual);
    const QString text = FileText(Folder("exports") + "roster.csv");
    EXPECT_TRUE(text.startsWith("Id,Name\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("3,\"Member 3\"")) << text.toStdString();
    EXPECT_EQ(Messages().last(),
              QDir::toNativeSeparators(Folder("exports") + "roster.csv").toUpper() + " has been successfully created (Record count = 3).");
    const qsizetype messages = Messages().size();
    run.Run(item, item.FileName(), pmCreateTextFile, imBatch);
    EXPECT_EQ(Messages().size(), messages) << "a batch run says nothing";

    // Spreadsheet: a new private file handed to the desktop.
    run.Run(item, item.FileName(), pmCreateSpreadsheet, imManual);
    ASSERT_EQ(host_.Opened.size(), 1);
    EXPECT_TRUE(host_.Opened[0].endsWith(".csv"));
    EXPECT_TRUE(FileText(host_.Opened[0]).startsWith("Id,Name\n"));
    QFile::remove(host_.Opened[0]);

    // PDF: the item's name, then the message.
    item.TextFileName = "roster.pdf";
    run.Run(item, item.FileName(), pmCreatePDF, imManual);
    EXPECT_TRUE(PdfText(Folder("exports") + "roster.pdf").contains("Member 1"));
    EXPECT_EQ(host_.Messages.last(),
              QDir::toNativeSeparators(Folder("exports") + "roster.pdf").toUpper() + " has been successfully created.");

    // Edit opens the report in the designer.
    int designed = 0;
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([&designed](TfrmMrwReportDialog* window) {
        ++designed;
        EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("roster.mrw"), Qt::CaseInsensitive))
            << window->windowTitle().toStdString();
        window->close();
    });
    run.Run(item, item.FileName(), pmEdit, imManual);
    EXPECT_EQ(designed, 1);

    // The archive just written opens in the preview.
    TtvnReportListItem& archive = Report("ROSTERARCHIVE", Folder("exports") + "roster.MLX");
    run.Run(archive, archive.FileName(), pmPreview, imManual);
    EXPECT_EQ(shown_, 2);
    EXPECT_GE(pagesShown_, 1);
    EXPECT_EQ(run.CurrentReportType, rtMarloxView);
}

TEST_F(ReportRunTest, ACancelledOutputNameEndsTheRunSilently) {
    SaveReport(Folder("custom") + "roster.mrw");
    TtvnReportListItem& item = Report("ROSTER", "roster.mrw");
    TReportRun run(Settings(), host_);
    host_.Answer = "";
    for (TtvnPrintMode mode : {pmCreateArchive, pmCreateTextFile, pmCreatePDF})
        EXPECT_THROW(run.Run(item, item.FileName(), mode, imManual), EAbort) << mode;
    EXPECT_TRUE(QDir(Folder("exports")).isEmpty());
}

TEST_F(ReportRunTest, MemberStorageOfAReportWriterReportSaysItIsNotForItAndRunsOrdinarily) {
    SaveReport(Folder("custom") + "roster.mrw");
    TtvnReportListItem& item = Report("ROSTER", "roster.mrw");
    item.UseMemberDocStorage = true;
    item.TextFileName = "roster.pdf";
    TReportRun run(Settings(), host_);
    run.Run(item, item.FileName(), pmCreatePDF, imManual);
    ASSERT_EQ(host_.Messages.size(), 2);
    EXPECT_EQ(host_.Messages[0], Folder("custom") + "roster.mrw is configured to use member document storage but this is only "
                                                    "available for ReportBuilder reports.  Please contact TVR support.");
    EXPECT_FALSE(run.DoMemberDocStorage);
    EXPECT_TRUE(QFileInfo::exists(Folder("exports") + "roster.pdf"));
    // With storage on, the PDF name takes the month (a fixed clock).
    run.DoMemberDocStorage = true;
    EXPECT_EQ(run.GetPDFFileName("Out/Dues.pdf"), "Out/Dues_Jan_2026.pdf");
    EXPECT_EQ(run.GetPDFFileName("Dues.pdf"), Folder("exports") + "Dues_Jan_2026.pdf");
}

TEST_F(ReportRunTest, AnAuditedRunWritesItsRowAndLeavesTheCallersWorkPending) {
    SaveReport(Folder("custom") + "roster.mrw");
    TtvnReportListItem& item = Report("ROSTER", "roster.mrw");
    TReportRunSettings settings = Settings();
    settings.AuditReports = true;
    TReportRun run(settings, host_);
    TTransactionScope pending(Db());
    ExecOne(Db(), QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE) values ('PENDING')"));
    item.TextFileName = "roster.csv";
    run.Run(item, item.FileName(), pmCreateTextFile, imBatch);
    SecondAttachment other(db_->Path());
    const auto rows = other.Rows("select ACTION_CODE, DESCRIPTION, USER_ID from AUDIT_MAIN");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), "Text File");
    EXPECT_EQ(rows[0][1].toString(), Folder("custom") + "roster.mrw");
    EXPECT_EQ(other.Scalar("select count(*) from EMPLOYER where EMPLOYER_CODE = 'PENDING'").toInt(), 0);
    EXPECT_TRUE(Db().InTransaction());
}

}  // namespace
