// Finding a report in the folders, running it into the preview or the record grid, and printing it
// to a PDF file.
#include "ViewerFixture.h"

#include "querywriter/designer/MrwReportDesigner.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "shell/mainwindow/FileChoice.h"
#include "support/ModalDialogDriver.h"

#include <QDate>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The tests follow a report from its search in the folders, through its run, to a preview, the
// record grid, a PDF or an archive. Most save a report file, open it by its bare name and switch
// the parameter questions off before running it. A report with layout objects becomes pages, while
// one without them becomes a list of records. What the user would see is read in the callback that
// stands in for the modal showing; printed output is read back as text from the PDF.
class ViewerReportsTest : public ViewerFixture {};

}  // namespace

TEST_F(ViewerReportsTest, AReportIsFoundInTheSpecialThenCustomThenStandardFolder) {
    struct Case {
        const char* name;
        std::vector<const char*> foldersHolding;
        bool special;           // the special folder is set
        bool customWithoutSlash;
        const char* expected;   // the folder loaded from; null: found nowhere
    };
    const Case cases[] = {
        {"custom over standard", {"custom", "standard"}, false, false, "custom"},
        {"special over custom", {"special", "custom", "standard"}, true, false, "special"},
        {"special set but empty", {"custom"}, true, false, "custom"},
        {"standard alone", {"standard"}, false, false, "standard"},
        {"custom folder without separator", {"custom"}, false, true, "custom"},
        {"found nowhere", {}, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is named after its case, for example custom_over_standard.mrw. The folders are
        // kept for the whole loop, so a shared name would let a case find a file left by an
        // earlier one.
        const QString file = QString::fromLatin1(c.name).replace(u' ', u'_') + QStringLiteral(".mrw");
        for (const char* folder : c.foldersHolding)
            SaveReport(Folder(folder) + file);
        QString custom = Folder("custom");
        // Takes off the trailing separator; the viewer has to add it before joining folder and
        // file name.
        if (c.customWithoutSlash)
            custom.chop(1);
        // Cleared by hand, because an empty special folder passed to UpdateDirectoryVars leaves
        // the previous one in place.
        viewer_->SpecialReportsDirectory.clear();
        viewer_->UpdateDirectoryVars(Folder("standard"), custom, QString(), QString(), c.special ? Folder("special") : QString());
        // A marker that shows whether a failed search leaves the name of the current file alone.
        viewer_->OpenFileName = QStringLiteral("before");
        // Drops the messages of the previous case so that the counts below start at zero; the
        // answering handler is then set again.
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        const bool opened = viewer_->OpenMarloxReport(file, QString(), false, false);
        if (!c.expected) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(viewer_->OpenFileName, QStringLiteral("before"));
            ASSERT_EQ(Messages().size(), 1);
            EXPECT_EQ(Messages().at(0), QStringLiteral("Report file \"") + file +
                                            QStringLiteral("\" could not be found in either custom or standard reports "
                                                           "directories.  Please verify report file locations."));
            // The last argument silences the message, so the count stays at 1 while the result is
            // still false.
            EXPECT_FALSE(viewer_->OpenMarloxReport(file, QString(), false, true));
            EXPECT_EQ(Messages().size(), 1) << "suppressed";
            continue;
        }
        EXPECT_TRUE(opened);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
        // absolutePath has no trailing separator and Folder does, hence the one added here.
        EXPECT_EQ(QFileInfo(viewer_->OpenFileName).absolutePath() + u'/', Folder(c.expected));
        EXPECT_EQ(viewer_->mrwReport1.FileName, viewer_->OpenFileName);
        EXPECT_TRUE(viewer_->windowTitle().endsWith(viewer_->OpenFileName));
    }
}

TEST_F(ViewerReportsTest, EmptyAddedOrQueryFoldersFallBackOnTheCustomFolder) {
    viewer_->UpdateDirectoryVars(QStringLiteral("/s/"), QStringLiteral("/c/"), QString(), QString(), QString());
    EXPECT_EQ(viewer_->AddedReportsDirectory, QStringLiteral("/c/"));
    EXPECT_EQ(viewer_->QueryDirectory, QStringLiteral("/c/"));
    EXPECT_EQ(viewer_->mrwPreview->ReportFolder(), QStringLiteral("/c/"));
    // The order is standard, custom, added, query, special. With all five given, none falls back
    // on the custom folder.
    viewer_->UpdateDirectoryVars(QStringLiteral("/s/"), QStringLiteral("/c/"), QStringLiteral("/a/"), QStringLiteral("/q/"),
                                 QStringLiteral("/x/"));
    EXPECT_EQ(viewer_->AddedReportsDirectory, QStringLiteral("/a/"));
    EXPECT_EQ(viewer_->QueryDirectory, QStringLiteral("/q/"));
    EXPECT_EQ(viewer_->SpecialReportsDirectory, QStringLiteral("/x/"));
    viewer_->UpdateDirectoryVars(QStringLiteral("/s/"), QStringLiteral("/c/"), QString(), QString(), QString());
    EXPECT_EQ(viewer_->SpecialReportsDirectory, QStringLiteral("/x/")) << "an empty special folder keeps the last one";
}

// No members are inserted, so the query returns nothing even though the report has a layout.
TEST_F(ViewerReportsTest, AReportWithoutRowsSaysSoAndShowsNothing) {
    SaveReport(Folder("custom") + QStringLiteral("dues.mrw"), NameLayout);
    ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("dues.mrw"), QString(), false, false));
    viewer_->mrwReport1.DisplayParams = false;
    EXPECT_FALSE(viewer_->DisplayOrPrintMarloxReport(true, false, true, true, false, false, false));
    EXPECT_EQ(Messages(), QStringList{NoRecordsText()});
    EXPECT_EQ(shown_, 0);
    // The sixth argument suppresses the message; the result is false either way.
    EXPECT_FALSE(viewer_->DisplayOrPrintMarloxReport(true, false, true, true, false, true, false));
    EXPECT_EQ(Messages().size(), 1) << "the message can be suppressed";
    // Starts a new message list, so that the comparison below sees only what the PDF call reports.
    TDialogTestHook::Reset();
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    // An empty path is how this call says that nothing was written.
    EXPECT_TRUE(viewer_->PrintMarloxReportToPDF(QString(), true).isEmpty());
    EXPECT_EQ(Messages(), QStringList{NoRecordsText()});
}

TEST_F(ViewerReportsTest, AReportWithoutObjectsPreviewsItsRecordsWithTheCounter) {
    Members(12);
    SaveReport(Folder("custom") + QStringLiteral("list.mrw"));
    ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("list.mrw"), QString(), false, false));
    viewer_->mrwReport1.DisplayParams = false;
    QString counter;
    int page = -1;
    // The label and the page are read while the window counts as shown, which is the state a user
    // would meet. The test compares them after the run.
    onShown_ = [&] {
        counter = viewer_->RecordCountLabel->text();
        page = viewer_->TabbedNotebook1->currentIndex();
    };
    EXPECT_TRUE(viewer_->DisplayOrPrintMarloxReport(true, false, true, true, false, false, false));
    EXPECT_EQ(shown_, 1);
    EXPECT_EQ(page, 1) << "the records page";
    EXPECT_EQ(counter, QStringLiteral("1 of 12 record(s)"));
    EXPECT_EQ(viewer_->TotalCount, 12);
    EXPECT_FALSE(viewer_->RecordCountPanel->isHidden());
}

TEST_F(ViewerReportsTest, APdfWithoutANameGoesToTheTemporaryFolderUnderTheReportsName) {
    Members(3);
    SaveReport(Folder("custom") + QStringLiteral("dues.mrw"), NameLayout);
    ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("dues.mrw"), QString(), false, false));
    viewer_->mrwReport1.DisplayParams = false;
    const QString expected = QDir::tempPath() + QStringLiteral("/dues.pdf");
    // A file left by an earlier run would otherwise pass for the one written here.
    QFile::remove(expected);
    const QString written = viewer_->PrintMarloxReportToPDF(QString(), true);
    EXPECT_EQ(written, expected);
    EXPECT_GE(viewer_->mrwPreview->PageCount(), 1) << Messages().join(u'|').toStdString();
    // The first and the last member are looked for, so a PDF that stops after the first row fails.
    const QString text = PdfText(written);
    EXPECT_TRUE(text.contains(QStringLiteral("Member 1")) && text.contains(QStringLiteral("Member 3"))) << "[" << text.toStdString() << "] " << QFileInfo(written).size();
    // The system's temporary folder outlives the test, unlike the fixture's own.
    QFile::remove(expected);
}

TEST_F(ViewerReportsTest, OnlyTheLastExtensionLeavesThePdfName) {
    Members(1);
    SaveReport(Folder("custom") + QStringLiteral("my.dues.mrw"), NameLayout);
    ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("my.dues.mrw"), QString(), false, false));
    viewer_->mrwReport1.DisplayParams = false;
    const QString written = viewer_->PrintMarloxReportToPDF(QString(), true);
    // Only ".mrw" is replaced; cutting at the first dot would give "my.pdf".
    EXPECT_EQ(QFileInfo(written).fileName(), QStringLiteral("my.dues.pdf"));
    QFile::remove(written);
}

TEST_F(ViewerReportsTest, AnAnswerNamedLikeALabelFillsItAndDateWordsBecomeDates) {
    Members(2);
    SaveReport(
        Folder("custom") + QStringLiteral("dated.mrw"),
        [](TmrwReport& report) {
            report.AddSection(mpqDetail, mpqHeader, 20, QString());
            report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("[Name]"), 0, 0, 20, 200);
            report.AddLabel(QStringLiteral("RunDate"), QStringLiteral("no date"), 220, 0, 20, 200);
        },
        [](TmpqQuery& step, const QString&) {
            // The bracketed name makes the run ask for RunDate, the same name as the second label.
            // Since no member is named like a date, "not equal" keeps both rows and the answer
            // shows only in the label.
            step.Value(step.GetValueAliasIndex(QStringLiteral("Name")))->AddFilter(1, mpqFilterNotEqual, QStringLiteral("[RunDate]|"), false);
        });
    ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("dated.mrw"), QString(), false, false));
    // Stands in for the parameter window: it fills in the answer and returns true to let the run
    // go on.
    viewer_->mrwReport1.AskParams = [](TmpqPowerQuery&, std::vector<TtvnParamStructure>& rows) {
        for (TtvnParamStructure& row : rows)
            if (row.ParamName == u"RunDate")
                row.ParamValue = QStringLiteral("tomorrow");
        return true;
    };
    const QString written = viewer_->PrintMarloxReportToPDF(root_.filePath(QStringLiteral("dated.pdf")), true);
    ASSERT_FALSE(written.isEmpty());
    const QString text = PdfText(written);
    // The word "tomorrow" must have become a date before it reached the label, so today plus one
    // day is expected in month/day/year form.
    EXPECT_TRUE(text.contains(QDate::currentDate().addDays(1).toString(QStringLiteral("MM/dd/yyyy")))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("no date")));
    // The answers belong to one run; if they were kept, they could fill labels of the same name in
    // the next report.
    EXPECT_FALSE(viewer_->UserParamStringList) << "the answers are freed after the run";
}

TEST_F(ViewerReportsTest, PrintingAReportWithoutObjectsPrintsItsRecordsAsAList) {
    Members(3);
    SaveReport(Folder("custom") + QStringLiteral("list.mrw"));
    ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("list.mrw"), QString(), false, false));
    viewer_->mrwReport1.DisplayParams = false;
    const QString pdf = root_.filePath(QStringLiteral("records.pdf"));
    // The printer is pointed at a file before the run, so the print can be read back and no real
    // device is needed.
    viewer_->mrwPreview->Printer().setOutputFormat(QPrinter::PdfFormat);
    viewer_->mrwPreview->Printer().setOutputFileName(pdf);
    // False as the first argument prints instead of previewing, so the window is never shown.
    EXPECT_TRUE(viewer_->DisplayOrPrintMarloxReport(false, false, true, true, false, false, false));
    EXPECT_EQ(shown_, 0);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Name")) && text.contains(QStringLiteral("Member 2"))) << text.toStdString();
}

TEST_F(ViewerReportsTest, ACustomReportPreviewsAfterItsHeaderProcedureAndEditingOpensTheDesigner) {
    Members(2);
    const QString file = SaveReport(Folder("custom") + QStringLiteral("custom.mrw"), NameLayout);
    int headers = 0;
    // The call below loads and previews in one go, so this procedure is the place to change the
    // loaded report in between. Here it switches the questions off.
    viewer_->HeaderProcedure = [&] {
        ++headers;
        viewer_->mrwReport1.DisplayParams = false;
    };
    EXPECT_TRUE(viewer_->OpenCustomMRWReport(QStringLiteral("PREVIEW"), true, file));
    EXPECT_EQ(headers, 1);
    // Were it kept, the next custom report would run a procedure meant for this one.
    EXPECT_FALSE(viewer_->HeaderProcedure) << "called once, then cleared";
    EXPECT_EQ(shown_, 1);
    EXPECT_EQ(viewer_->OpenFileName, file);
    // Editing opens the designer, modal, on a copy of the file's report.
    int designed = 0;
    // Registered before the call, because the call does not return until the modal designer has
    // closed; the close at the end lets it go on.
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([&](TfrmMrwReportDialog* window) {
        ++designed;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Report Wizard: ") + file);
        // The designer works on a report object of its own, so edits do not reach the one the
        // viewer has loaded.
        EXPECT_NE(window->Report(), &viewer_->mrwReport1);
        EXPECT_NE(window->mrwLayout->ObjectByName(QStringLiteral("NameLabel")), nullptr);
        window->close();
    });
    EXPECT_TRUE(viewer_->OpenCustomMRWReport(QStringLiteral("EDIT"), true, file));
    EXPECT_EQ(designed, 1);
    EXPECT_FALSE(viewer_->mrwReportDialog1.IsActive());
}

TEST_F(ViewerReportsTest, SavingToAFileWritesTheRunAsAnArchive) {
    Members(2);
    SaveReport(Folder("custom") + QStringLiteral("dues.mrw"), NameLayout);
    ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("dues.mrw"), QString(), false, false));
    viewer_->mrwReport1.DisplayParams = false;
    const QString archive = root_.filePath(QStringLiteral("dues.mra"));
    // Saving runs the report itself; no preview has to come first.
    EXPECT_TRUE(viewer_->SaveMarlToFile(archive));
    EXPECT_GT(QFileInfo(archive).size(), 0);
    // Opening the archive in the preview proves that it holds finished pages and not just some
    // bytes.
    EXPECT_TRUE(viewer_->mrwPreview->OpenReport(archive));
    EXPECT_GE(viewer_->mrwPreview->PageCount(), 1);
}

TEST_F(ViewerReportsTest, ANewBlankReportFromTheWriterSavesAFileThatOpensAgain) {
    TViewerReportWriter writer;
    const QString file = Folder("custom") + QStringLiteral("new.mrw");
    // The writer asks for the file name and shows its windows inside a single call, so all the
    // answers have to be in place before it starts.
    TFileChoiceTestHook::SetHandler([file](const TFileChoiceRequest&) { return file; });
    TDialogTestHook::SetHandler([](const TDialogRequest& r) {
        // The fixture's handler says OK to everything, but the question about saving needs a Yes;
        // other messages still get OK.
        return std::optional<TDialogAnswer>(TDialogAnswer{r.type == mtConfirmation ? mrYes : mrOk, {}});
    });
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([](TfrmMrwReportDialog* window) {
        window->ShowPage(TfrmMrwReportDialog::PageLayout);
        // Puts one object on the empty layout, which gives the report a change to save and the
        // reloaded file something to count.
        window->InsertCommand(2);
        window->close();  // "Save changes to Untitled?" Yes, then the file is chosen
    });
    const QString saved = writer.NewQuickReport(TNewQuickReport::Blank, false);
    // The hook is shared by the whole program and would go on answering file choices in later
    // tests.
    TFileChoiceTestHook::Reset();
    EXPECT_EQ(saved, file);
    // Loading into a fresh report shows that the object came from the file and not from the
    // designer's memory.
    TmrwReport again;
    ASSERT_TRUE(again.LoadFromFile(file));
    EXPECT_EQ(again.ObjectCount(), 1);
}
