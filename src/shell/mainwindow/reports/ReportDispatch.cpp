/*
 * Turns an action, report type and report kind into the settings of the file dialog, and later
 * passes the chosen file to one method of TReportTargets. ReportDialogSetup takes its filter from
 * ReportFileFilter, and DispatchReport falls back on ReportTypeOfFile when the type is unknown.
 * The functions keep no state, so the caller carries the open folder from the setup to the
 * dispatch.
 */
#include "shell/mainwindow/reports/ReportDispatch.h"

#include <QFileInfo>

TReportTargets::~TReportTargets() = default;

QString ReportPrinterJob(TtvnReportKind kind) {
    switch (kind) {
    case rkReport: return QStringLiteral("Reports");
    case rkLabel: return QStringLiteral("Batch Labels");
    case rkQuery: return {};
    }
    return {};
}

TReportDialogSetup ReportDialogSetup(TtvnReportType type, TtvnReportAction action, TtvnReportKind kind,
                                     const TReportFolders& folders) {
    TReportDialogSetup setup;
    // Picks one of three values by report kind; whatever is neither report nor label counts as a
    // query.
    auto byKind = [&](const QString& reports, const QString& labels, const QString& queries) {
        return kind == rkReport ? reports : kind == rkLabel ? labels : queries;
    };
    const QString reportFolder = byKind(folders.AddedReportPath, folders.LabelReportPath, folders.QueryFilePath);
    switch (action) {
    case raNewTemplate:
        // Only labels have template folders of their own; a query gets the report folders here.
        setup.InitialFolder = kind == rkLabel ? folders.LabelTemplateDirectory : folders.ReportTemplatePath;
        setup.OpenFolder = kind == rkLabel ? folders.LabelReportPath : folders.AddedReportPath;
        setup.Title = QStringLiteral("Choose template to use");
        setup.LabelReadsNew = true;
        break;
    case raEdit:
    case raPrint:
    case raPreview:
        // The chosen file is opened where it was picked, so both folders are the same.
        setup.InitialFolder = setup.OpenFolder = reportFolder;
        setup.Title = action == raEdit    ? QStringLiteral("Choose report to edit")
                      : action == raPrint ? QStringLiteral("Choose report to print")
                                          : QStringLiteral("Choose report to preview");
        break;
    case raExportEdit:
    case raExportPrint:
    case raExportPreview:
        setup.InitialFolder = setup.OpenFolder = folders.ExportFormatDirectory;
        setup.Title = action == raExportEdit    ? QStringLiteral("Choose export format to edit")
                      : action == raExportPrint ? QStringLiteral("Choose export format to print")
                                                : QStringLiteral("Choose export format to preview");
        break;
    case raExportComma:
    case raExportTab:
    case raExportFixed:
    case raExportParadox:
    case raExportdBase:
    case raExportArchive:
        // The dialog picks a format from one folder, while the engine is handed another, the
        // import/export folder.
        setup.InitialFolder = folders.ExportFormatDirectory;
        setup.OpenFolder = folders.ImportExportDirectory;
        setup.Title = QStringLiteral("Choose export format to create file");
        break;
    // These actions choose no existing file, so folders and title stay empty. The same five are
    // named in the ShowFileDialog test below, and the two lists must agree.
    case raNewBlank:
    case raNewSpecial:
    case raExportNew:
    case raExportNewMember:
    case raExportPDF:
        break;
    }
    // Written as an exclusion, so an action added to the enumeration shows the dialog unless it is
    // listed here.
    setup.ShowFileDialog = !(action == raNewBlank || action == raNewSpecial || action == raExportNew ||
                             action == raExportNewMember || action == raExportPDF);
    setup.Filter = ReportFileFilter(type, action);
    return setup;
}

QString ReportFileFilter(TtvnReportType type, TtvnReportAction action) {
    switch (type) {
    case rtMarlox: return QStringLiteral("Quick Reports (*.mrw)");
    case rtReportBuilder: return QStringLiteral("Advanced Reports (*.rtm)");
    case rtReportBuilderArchive: return QStringLiteral("Saved Report Archive (*.raf)");
    case rtMarloxPowerQuery: return QStringLiteral("Queries (*.mpq)");
    case rtMarloxView: return {};
    case rtUnknown:
        // Editing offers queries but no archives; the other actions offer archives but no queries.
        return action == raEdit ? QStringLiteral("Editable Reports/Queries (*.mrw *.rtm *.mpq)")
                                : QStringLiteral("All Reports (*.mrw *.rtm *.raf)");
    }
    return {};
}

bool ReportTypeOfFile(const QString& fileName, TtvnReportType& type) {
    // Only the part after the last dot counts, in any case: "Dues.2024.rtm" gives ".RTM". A name
    // without an extension gives ".", which matches nothing and leaves type unchanged.
    const QString extension = QStringLiteral(".") + QFileInfo(fileName).suffix().toUpper();
    if (extension == QLatin1String(".MRW"))
        type = rtMarlox;
    else if (extension == QLatin1String(".RTM"))
        type = rtReportBuilder;
    else if (extension == QLatin1String(".RAF"))
        type = rtReportBuilderArchive;
    else if (extension == QLatin1String(".MPQ"))
        type = rtMarloxPowerQuery;
    else
        return false;
    return true;
}

void DispatchReport(TReportTargets& targets, TtvnReportType type, TtvnReportAction action, const QString& reportFile,
                    const QString& openFolder, bool addAutoHeader) {
    // A type given by the caller wins over the extension. Only rtUnknown is resolved, into the
    // local copy of type, so "list.mpq" goes to OpenMarloxPowerQuery.
    if (type == rtUnknown && !ReportTypeOfFile(reportFile, type))
        throw EUnknownReportType();
    switch (type) {
    case rtMarlox: targets.OpenMarlox(action, reportFile, openFolder, addAutoHeader); break;
    case rtReportBuilder: targets.OpenReportBuilder(action, reportFile, openFolder, addAutoHeader); break;
    // Archives and queries are opened without the folder and the header choice, which are dropped
    // here.
    case rtReportBuilderArchive: targets.OpenReportArchive(action, reportFile); break;
    case rtMarloxPowerQuery: targets.OpenMarloxPowerQuery(action, reportFile); break;
    case rtMarloxView:
    case rtUnknown: break;
    }
}
