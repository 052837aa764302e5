#pragma once
// The catalogue's sort mode, kept per user by a property saver (company "TVN", family "Ostrivo",
// application "General") as the property tvnReportControl1.ReportSortMode of the report manager.
#include "components/printing/tvnReportControl.h"
#include <QTreeWidget>
#include "reports/ReportsExport.h"

class QObject;

// The stored mode; rsmNone when nothing (or nothing readable) is stored.
OSTRIVO_REPORTS_EXPORT TtvnReportSortMode LoadReportSortMode(QObject& owner);
OSTRIVO_REPORTS_EXPORT void StoreReportSortMode(QObject& owner, TtvnReportSortMode mode);
// "rsmNone", "rsmName", "rsmDescription", "rsmFileName".
OSTRIVO_REPORTS_EXPORT QString ReportSortModeName(TtvnReportSortMode mode);
