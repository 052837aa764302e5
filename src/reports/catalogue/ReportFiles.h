#pragma once
// Where a catalogue report's file lies: a name with a folder must exist there; a bare name is looked
// for in the custom, then the standard, then the added report folder (in any letter case), and the
// first one that holds it wins.
#include "reports/ReportsExport.h"

#include <QString>
#include <stdexcept>

class OSTRIVO_REPORTS_EXPORT EReportRunError : public std::runtime_error {
public:
    explicit EReportRunError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

struct OSTRIVO_REPORTS_EXPORT TReportFolderSet {
    QString Standard, Custom, Added;
};

// True when the name names a folder ("\" or "/" in it).
OSTRIVO_REPORTS_EXPORT bool HasFolder(const QString& fileName);
// The existing file's path; raises EReportRunError "Report file "NAME" was not found." when none.
OSTRIVO_REPORTS_EXPORT QString FindReportFile(const QString& fileName, const TReportFolderSet& folders);
// The folder with one trailing separator ("" stays "").
OSTRIVO_REPORTS_EXPORT QString ReportFolderWithSeparator(const QString& folder);
