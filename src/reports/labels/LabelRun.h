#pragma once
// How the label wizard runs a label report: the first label position to print on (the positions
// before it stay blank on the first sheet), how many times each record prints, and whether the
// record's own Literature_Quantity multiplies that. Installed on the report as its section events;
// a reference to a column the rows lack prints empty instead of failing the report.
#include "reports/ReportsExport.h"

#include <functional>

class TmrwReport;

struct OSTRIVO_REPORTS_EXPORT TLabelRun {
    int StartAt = 1;
    int Repeat = 1;
    bool UseQuantity = false;
    // 1-based number of the only record to print (a screen's current record); 0 prints them all.
    int OnlyRecord = 0;
};

// Installs the run on the report's events (chaining its own report event); the function returned
// puts the report's events and object texts back as they were.
OSTRIVO_REPORTS_EXPORT std::function<void()> InstallLabelRun(TmrwReport& report, const TLabelRun& run);
