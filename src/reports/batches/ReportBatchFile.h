#pragma once
// Report batch files (".mrb"): a saved selected-report list of the report manager, as an INI file.
// Section MAIN holds Count; sections "Report1".."Report<Count>" name a catalogue report with its
// copies, output names and printer. Sections and keys are matched without regard to case, and other
// sections of the file survive a save.
#include "reports/ReportsExport.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

class TtvnReportList;
class TtvnReportListItem;

class OSTRIVO_REPORTS_EXPORT EReportBatchError : public std::runtime_error {
public:
    explicit EReportBatchError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// "Report batch file is in incorrect format or has unknown reports."
OSTRIVO_REPORTS_EXPORT QString UnknownBatchReportText();

// Reads the file's reports in order; each one's copies, archive name, text name and printer are
// written into the catalogue report itself (missing: 1 and empty), then `addRow` gets it. A section
// without a name is skipped. An unknown name stops with EReportBatchError (UnknownBatchReportText), and
// copies outside 0 to 65535 with EReportBatchError naming them; the rows added before stay.
OSTRIVO_REPORTS_EXPORT void LoadReportBatch(const QString& fileName, const TtvnReportList& reports,
                                            const std::function<void(TtvnReportListItem& report)>& addRow);
// Erases the sections of the old count, then writes the count and one section per row.
OSTRIVO_REPORTS_EXPORT void SaveReportBatch(const QString& fileName, const std::vector<TtvnReportListItem*>& rows);
