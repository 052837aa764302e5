#pragma once
// The enumerations with which screens ask the main window for report, query, export and label work.
// They are stored and passed by ordinal (a last-report item keeps its action as its tag), so their
// order is fixed.
#include "shell/ShellExport.h"

#include <QString>

enum TtvnReportType { rtMarlox, rtReportBuilder, rtMarloxView, rtReportBuilderArchive, rtMarloxPowerQuery, rtUnknown };

enum TtvnReportAction {
    raNewBlank,
    raNewTemplate,
    raNewSpecial,
    raEdit,
    raPrint,
    raPreview,
    raExportNew,
    raExportEdit,
    raExportNewMember,
    raExportPrint,
    raExportPreview,
    raExportComma,
    raExportTab,
    raExportFixed,
    raExportParadox,
    raExportdBase,
    raExportArchive,
    raExportPDF,
};
inline constexpr int kReportActionCount = raExportPDF + 1;

enum TtvnReportKind { rkReport, rkLabel, rkQuery };

enum TtvnLabelType { ltMember, ltDirectory, ltEmployer };

// The hint a last-report item shows for the action ("Edit this report", ...; none for raNewBlank).
OSTRIVO_SHELL_EXPORT QString ReportActionHint(TtvnReportAction action);
// The action of a stored ordinal; false for an ordinal outside the enumeration.
OSTRIVO_SHELL_EXPORT bool ReportActionOfOrdinal(int ordinal, TtvnReportAction& action);
