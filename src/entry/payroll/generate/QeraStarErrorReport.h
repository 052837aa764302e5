#pragma once
// "QeraStarError": the association service's records that failed validation, each with its SSN, name,
// tax id, period, amounts and error text, drawn by the program (landscape, "Page n of m").
#include "entry/EntryExport.h"

class QPagedPaintDevice;
class QWidget;
class TClientDataSet;

class OSTRIVO_ENTRY_EXPORT TQeraStarErrorReport {
public:
    static const char* const kReportName;  // "QeraStarError"
    // Draws the records whose error is not empty; the cursor ends on the first record.
    static void Draw(QPagedPaintDevice& device, TClientDataSet& records);
};

// A print preview of the report (the screen's printer hooks make its printer).
OSTRIVO_ENTRY_EXPORT void PreviewQeraStarErrorReport(TClientDataSet& records, QWidget* parent);
