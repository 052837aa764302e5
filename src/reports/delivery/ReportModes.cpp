/*
 * Maps a report's file name to its kind and a print mode to the word that the audit row stores.
 */
#include "reports/delivery/ReportModes.h"

#include <QFileInfo>

TtvnReportType ReportTypeOfName(const QString& fileName) {
    // Backslashes become slashes so that a Windows path splits on other systems too: "C:\a.b\LIST"
    // leaves "LIST", which has no dot and is rtUnknown.
    const QString name = QFileInfo(QString(fileName).replace(u'\\', u'/')).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot).toUpper();
    if (extension == u".MRW")
        return rtMarlox;
    if (extension == u".RTM")
        return rtReportBuilder;
    if (extension == u".MLX")
        return rtMarloxView;
    if (extension == u".RAF")
        return rtReportBuilderArchive;
    return rtUnknown;
}

// The words are stored as ACTION_CODE, so a changed spelling or case would no longer match rows
// already written.
QString PrintModeWord(TtvnPrintMode mode) {
    switch (mode) {
    case pmPrint: return QStringLiteral("Print");
    case pmPreview: return QStringLiteral("Preview");
    case pmCreateArchive: return QStringLiteral("Archive");
    case pmCreateTextFile: return QStringLiteral("Text File");
    case pmCreateSpreadsheet: return QStringLiteral("Spreadsheet");
    case pmCreateEMail: return QStringLiteral("email");
    case pmEdit: return QStringLiteral("edit");
    case pmCreatePDF: return QStringLiteral("PDF");
    }
    return QString();
}
