/*
 * Translates report actions into hint texts and stored ordinals back into actions, so a saved
 * last-report entry can be shown and run again.
 */
#include "shell/mainwindow/reports/ReportKinds.h"

QString ReportActionHint(TtvnReportAction action) {
    // There is no default case; a value cast from outside the enumeration falls through to the
    // empty text at the end.
    switch (action) {
    case raNewBlank: return {};
    case raNewTemplate: return QStringLiteral("Create new template");
    case raNewSpecial: return QStringLiteral("Create new special template");
    case raEdit: return QStringLiteral("Edit this report");
    case raPrint: return QStringLiteral("Print this report");
    case raPreview: return QStringLiteral("Preview this report");
    case raExportNew: return QStringLiteral("Create new export");
    case raExportEdit: return QStringLiteral("Edit this export");
    case raExportNewMember: return QStringLiteral("Create new member export");
    case raExportPrint: return QStringLiteral("Print this export");
    case raExportPreview: return QStringLiteral("Preview this export");
    case raExportComma: return QStringLiteral("Export comma-delimited file from this report");
    case raExportTab: return QStringLiteral("Export tab-delimited file from this report");
    case raExportFixed: return QStringLiteral("Export fixed format file from this report");
    case raExportParadox: return QStringLiteral("Export Paradox table from this report");
    case raExportdBase: return QStringLiteral("Export dBase table from this report");
    case raExportArchive: return QStringLiteral("Export archive from this report");
    case raExportPDF: return QStringLiteral("Export PDF file from this report");
    }
    return {};
}

bool ReportActionOfOrdinal(int ordinal, TtvnReportAction& action) {
    // The range is checked before the cast, since ordinals may come from the registry. With 18
    // actions, 17 gives raExportPDF, while 18 and -1 are refused and leave action unchanged.
    if (ordinal < 0 || ordinal >= kReportActionCount)
        return false;
    action = TtvnReportAction(ordinal);
    return true;
}
