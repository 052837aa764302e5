// The report dialog's rules: folders and titles by action and kind, filters by type, and the
// dispatch of a chosen file to the engine of its kind by its extension.
#include "shell/mainwindow/reports/ReportDispatch.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the report engines and notes each call as one line of text, so a test can compare
// which engine was called, how often and with what arguments. The first word names the method; the
// action is written as its number and the header flag as 1 or 0.
struct TRecordingTargets : TReportTargets {
    QStringList calls;
    void OpenMarlox(TtvnReportAction action, const QString& file, const QString& folder, bool header) override {
        calls << QStringLiteral("quick %1 %2 %3 %4").arg(int(action)).arg(file, folder).arg(header);
    }
    void OpenReportBuilder(TtvnReportAction action, const QString& file, const QString& folder, bool header) override {
        calls << QStringLiteral("advanced %1 %2 %3 %4").arg(int(action)).arg(file, folder).arg(header);
    }
    // The archive and query calls carry no folder and no header flag, so their lines end after the
    // file.
    void OpenReportArchive(TtvnReportAction action, const QString& file) override {
        calls << QStringLiteral("archive %1 %2").arg(int(action)).arg(file);
    }
    void OpenMarloxPowerQuery(TtvnReportAction action, const QString& file) override {
        calls << QStringLiteral("query %1 %2").arg(int(action)).arg(file);
    }
};

TEST(ReportDispatch, AChosenFileGoesToTheEngineOfItsKind) {
    struct Case {
        TtvnReportType type;
        const char* file;
        const char* call;
    };
    // The 3 in each expected line is int(raEdit), so these strings change if the order of the
    // actions does. DUES.MRW shows that the extension is matched in any letter case while the file
    // name is passed on as it was given. whatever.txt goes to the quick engine because its type is
    // already known.
    const std::vector<Case> cases = {
        {rtUnknown, "/r/dues.mrw", "quick 3 /r/dues.mrw /open 1"},
        {rtUnknown, "/r/DUES.MRW", "quick 3 /r/DUES.MRW /open 1"},
        {rtUnknown, "/r/labels.rtm", "advanced 3 /r/labels.rtm /open 1"},
        // An archive goes to the archive reader even for an edit.
        {rtUnknown, "/r/saved.raf", "archive 3 /r/saved.raf"},
        {rtUnknown, "/r/members.mpq", "query 3 /r/members.mpq"},
        // A known type is not asked its extension.
        {rtMarlox, "/r/whatever.txt", "quick 3 /r/whatever.txt /open 1"},
        {rtMarloxPowerQuery, "/r/q.mpq", "query 3 /r/q.mpq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TRecordingTargets targets;
        DispatchReport(targets, c.type, raEdit, QString::fromLatin1(c.file), QStringLiteral("/open"), true);
        // Compares the whole list, so a second call to the same or another engine fails the case
        // as well.
        EXPECT_EQ(targets.calls, QStringList{QString::fromLatin1(c.call)});
    }
}

TEST(ReportDispatch, AnUnknownKindIsRefusedAndAViewIsNotDispatched) {
    TRecordingTargets targets;
    // No extension at all is refused like a foreign one. In report.mrw.bak the last extension
    // decides, so the .mrw inside the name doesn't help.
    for (const char* file : {"/r/report.doc", "/r/report", "/r/report.mrw.bak"}) {
        SCOPED_TRACE(file);
        EXPECT_THROW(DispatchReport(targets, rtUnknown, raPreview, QString::fromLatin1(file), {}, false), EUnknownReportType);
    }
    // The type is known here, so neither the .mrw extension nor the refusal comes into play: the
    // call returns with nothing recorded.
    DispatchReport(targets, rtMarloxView, raPreview, QStringLiteral("/r/view.mrw"), {}, false);
    EXPECT_TRUE(targets.calls.isEmpty());
    // EXPECT_THROW can't look at the message, hence the catch. If nothing were thrown, this block
    // would pass silently; the loop above has already shown that a .doc file throws.
    try {
        DispatchReport(targets, rtUnknown, raPreview, QStringLiteral("/r/x.doc"), {}, false);
    } catch (const EUnknownReportType& e) {
        EXPECT_STREQ(e.what(), "Unknown report type");
    }
}

TEST(ReportDispatch, TheDialogTakesItsFoldersAndTitleFromTheActionAndKind) {
    // Each folder has a different path, so a mix-up between two of them shows in the comparison.
    TReportFolders folders;
    folders.AddedReportPath = QStringLiteral("/added/");
    folders.LabelReportPath = QStringLiteral("/labels/");
    folders.QueryFilePath = QStringLiteral("/queries/");
    folders.ReportTemplatePath = QStringLiteral("/templates/");
    folders.LabelTemplateDirectory = QStringLiteral("/label-templates/");
    folders.ExportFormatDirectory = QStringLiteral("/formats/");
    folders.ImportExportDirectory = QStringLiteral("/exports/");
    struct Case {
        TtvnReportAction action;
        TtvnReportKind kind;
        bool dialog;
        const char* initial;
        const char* open;
        const char* title;
    };
    // The folder where the dialog starts and the folder handed on as OpenFolder differ in some
    // rows. A new label from a template starts in /label-templates/ but opens with /labels/, and a
    // comma export picks its format in /formats/ but has /exports/ as its open folder. Actions
    // without a dialog leave both folders and the title empty.
    const std::vector<Case> cases = {
        {raPreview, rkReport, true, "/added/", "/added/", "Choose report to preview"},
        {raPrint, rkLabel, true, "/labels/", "/labels/", "Choose report to print"},
        {raEdit, rkQuery, true, "/queries/", "/queries/", "Choose report to edit"},
        {raNewTemplate, rkReport, true, "/templates/", "/added/", "Choose template to use"},
        {raNewTemplate, rkLabel, true, "/label-templates/", "/labels/", "Choose template to use"},
        {raExportPrint, rkReport, true, "/formats/", "/formats/", "Choose export format to print"},
        {raExportComma, rkReport, true, "/formats/", "/exports/", "Choose export format to create file"},
        {raNewBlank, rkReport, false, "", "", ""},
        {raExportNewMember, rkReport, false, "", "", ""},
        {raExportPDF, rkReport, false, "", "", ""},
    };
    for (const Case& c : cases) {
        // The trace holds the action alone, so the two raNewTemplate rows look alike in a failure;
        // the folders in the message tell them apart.
        SCOPED_TRACE(int(c.action));
        const TReportDialogSetup setup = ReportDialogSetup(rtUnknown, c.action, c.kind, folders);
        EXPECT_EQ(setup.ShowFileDialog, c.dialog);
        EXPECT_EQ(setup.InitialFolder, QString::fromLatin1(c.initial));
        EXPECT_EQ(setup.OpenFolder, QString::fromLatin1(c.open));
        EXPECT_EQ(setup.Title, QString::fromLatin1(c.title));
    }
    EXPECT_EQ(ReportPrinterJob(rkReport), QStringLiteral("Reports"));
    EXPECT_EQ(ReportPrinterJob(rkLabel), QStringLiteral("Batch Labels"));
    // A query has no printer job name, so callers get an empty string for it.
    EXPECT_EQ(ReportPrinterJob(rkQuery), QString());
    // With the type unknown, the action decides the list: editing offers queries but no archives,
    // printing offers archives but no queries. A known type gives the filter of that type instead.
    EXPECT_EQ(ReportFileFilter(rtUnknown, raEdit), QStringLiteral("Editable Reports/Queries (*.mrw *.rtm *.mpq)"));
    EXPECT_EQ(ReportFileFilter(rtUnknown, raPrint), QStringLiteral("All Reports (*.mrw *.rtm *.raf)"));
    EXPECT_EQ(ReportFileFilter(rtMarloxPowerQuery, raEdit), QStringLiteral("Queries (*.mpq)"));
}

}  // namespace
