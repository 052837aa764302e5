/*
 * Supplies the report writer's default behaviour and the place where a real writer is installed.
 * Callers go through ReportWriter(), which returns the installed writer or a shared fallback whose
 * methods either throw ENotInThisBuild or give a harmless answer. The custom report dialog is
 * hooked in separately, so it can work even with the fallback.
 */
#include "shell/mainwindow/reports/ReportWriter.h"

#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/CustomReportDialogHook.h"

namespace {

// Not owned: whoever installs a writer must keep it alive until it is replaced or reset with null.
TReportWriter* installed = nullptr;
TCustomReportDialogRunner customReportDialog = nullptr;

[[noreturn]] void NotInThisBuild() { throw ENotInThisBuild(ReportWriterNotInThisBuildText()); }

}  // namespace

QString ReportWriterNotInThisBuildText() { return NotInThisBuildText(QStringLiteral("The query and report writer")); }

QString AdvancedReportsNotAvailableText() {
    return NotAvailableText(QStringLiteral("Advanced reports (.rtm, .raf) and their designer are"));
}

TReportWriter::~TReportWriter() = default;

// Folder updates and the viewer query do not throw, so they can be called whether or not a writer
// is installed.
void TReportWriter::UpdateFolders(const TReportFolders&) {}
bool TReportWriter::ViewerExists() const { return false; }
QString TReportWriter::NewQuickReport(TNewQuickReport, bool) { NotInThisBuild(); }
void TReportWriter::EditQuickReport(const QString&, bool) { NotInThisBuild(); }
void TReportWriter::OutputQuickReport(const QString&, bool, bool, bool) { NotInThisBuild(); }
void TReportWriter::ExportQuickReport(const QString&, const QString&, TtvnReportAction) { NotInThisBuild(); }
QString TReportWriter::NewQuery() { NotInThisBuild(); }
void TReportWriter::EditQuery(const QString&) { NotInThisBuild(); }
void TReportWriter::RebuildDataModel(const QString&) { NotInThisBuild(); }
void TReportWriter::EditDataModel(const QString&) { NotInThisBuild(); }
bool TReportWriter::RunCustomReportDialog(TCustomReportChoice& choice) {
    // The hook is read at each call, so installing or removing it takes effect at once.
    if (!customReportDialog)
        NotInThisBuild();
    return customReportDialog(choice);
}
QString TReportWriter::SQLFromQueryFields(const QString&, const QString&, bool) { NotInThisBuild(); }
bool TReportWriter::OpenQuickReport(const QString&, bool, bool) { NotInThisBuild(); }
bool TReportWriter::SetQuickReportFilter(const QString&, int, TOldMarlOperator, const QStringList&, const QString&, bool) {
    NotInThisBuild();
}
bool TReportWriter::DeleteQuickReportFilter(const QString&) { NotInThisBuild(); }
bool TReportWriter::EditQuickReportLabel(const QString&, const QString&) { NotInThisBuild(); }
// This and the page setting report false instead of throwing, so the caller learns that nothing
// was set.
bool TReportWriter::SetQuickReportPipeline(const QString&, TDataSet*) { return false; }
bool TReportWriter::SetQuickReportPage(const QString&, double, double, double) { return false; }
bool TReportWriter::DisplayOrPrintQuickReport(bool, bool, bool, bool, bool, bool, bool) { NotInThisBuild(); }

TReportWriter& ReportWriter() {
    static TReportWriter fallback;
    // Chosen anew on each call; a reference kept by a caller does not follow a later
    // SetReportWriter.
    return installed ? *installed : fallback;
}

// Null brings the fallback back.
void SetReportWriter(TReportWriter* writer) { installed = writer; }

void SetCustomReportDialogRunner(TCustomReportDialogRunner runner) { customReportDialog = runner; }
