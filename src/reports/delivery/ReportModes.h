#pragma once
// What a report run is asked to produce (the print mode), how it was started (by a person or by a
// batch) and the kind of the report by its file's extension.
#include "reports/ReportsExport.h"
#include "shell/mainwindow/reports/ReportKinds.h"

#include <QString>

enum TtvnPrintMode { pmPrint, pmPreview, pmCreateArchive, pmCreateTextFile, pmCreateSpreadsheet, pmCreateEMail, pmEdit, pmCreatePDF };
enum TtvnInterfaceMode { imManual, imBatch };

// ".MRW" rtMarlox, ".RTM" rtReportBuilder, ".MLX" rtMarloxView, ".RAF" rtReportBuilderArchive, any
// other extension rtUnknown (the extension compared in capitals).
OSTRIVO_REPORTS_EXPORT TtvnReportType ReportTypeOfName(const QString& fileName);
// The audit word of the mode: "Print", "Preview", "Archive", "Text File", "Spreadsheet", "email",
// "edit", "PDF".
OSTRIVO_REPORTS_EXPORT QString PrintModeWord(TtvnPrintMode mode);
