#pragma once
// The automatic header of a catalogue report: date and time, the user (when asked), the title and up
// to three office lines, and the page numbers, added as labels to the loaded report-writer report.
#include "reports/ReportsExport.h"

#include <QString>

class TmrwReport;

struct OSTRIVO_REPORTS_EXPORT TAutoHeaderText {
    QString Title;  // empty: the report's file name
    QString User;   // empty: no user label
    QString Line1, Line2, Line3;
};

// The title of a catalogue item: description + " (" + name + ")", the brackets only with a name.
OSTRIVO_REPORTS_EXPORT QString AutoHeaderTitle(const QString& reportName, const QString& itemName);
// Adds the labels DateTimeInfo, UserInfo (only with a user), ReportName, Line1, Line2 and Line3 (only
// when not empty) and PageInfo at the report's margins, laid out for `pixelsPerInch` and the zoom in
// percent (96 and 100 give the design's pixels).
OSTRIVO_REPORTS_EXPORT void AddStandardAutoHeaderMRW(TmrwReport& report, const TAutoHeaderText& text,
                                                     int pixelsPerInch = 96, int zoomPercent = 100);

// The header as the options give it, without a title: the office lines Line1Info to Line3Info, and
// the main window's staff name as the user when the option IncludeUserInHeader is true.
OSTRIVO_REPORTS_EXPORT TAutoHeaderText StandardAutoHeaderText();
// Gives the quick report writer the standard header for the new, edited and output reports the
// main window asks it to head; its title is the report's file name.
OSTRIVO_REPORTS_EXPORT void InstallQuickReportAutoHeader();
