#pragma once
// The office's built-in standard reports: the three tabs of the standard reports window and the
// reports it declares itself, each with its criteria sheet. Rows of the report listing with the same
// name change them afterwards.
#include "reports/ReportsExport.h"

#include <QString>
#include <vector>

class TtvnReportControl;

struct OSTRIVO_REPORTS_EXPORT TStandardReportItem {
    QString Name;
    QString FileName;
    QString Group;
    QString Sheet;
    bool AllowBatch = true;
    QString PrinterName;
};

OSTRIVO_REPORTS_EXPORT const std::vector<TStandardReportItem>& StandardReportItems();
// The names of the built-in tabs, in tab order.
OSTRIVO_REPORTS_EXPORT QStringList StandardReportGroups();
// Adds the tabs and the built-in reports (name = description, no automatic header).
OSTRIVO_REPORTS_EXPORT void DeclareStandardReports(TtvnReportControl& control);
