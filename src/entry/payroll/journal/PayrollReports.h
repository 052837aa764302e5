#pragma once
// How the payroll-deduction screen reaches the report viewer: a report file of the report folders
// with the filters, the added join condition and the labels of one batch. The program installs the
// viewer; until one is installed the journal is the drawn one and the exception reports say that
// the report writer is not in this build.
#include "entry/EntryExport.h"

#include <QList>
#include <QPair>
#include <QString>

struct OSTRIVO_ENTRY_EXPORT TPayrollReportRequest {
    QString ReportFile;
    // The printer job the report prints through.
    QString JobType = QStringLiteral("Reports");
    // (field alias, value): each an equal filter on the report's field.
    QList<QPair<QString, QString>> Filters;
    // Added to the first join of the report's first query; empty for none.
    QString AddedJoinCondition;
    // (label name, caption).
    QList<QPair<QString, QString>> Labels;
    bool Preview = true;
    // The viewer's own messages (a report it cannot find, an empty report) are not shown.
    bool SuppressErrorMsg = false;
};

class OSTRIVO_ENTRY_EXPORT IPayrollReports {
public:
    virtual ~IPayrollReports() = default;
    // Whether the custom or the standard report folder holds the file.
    virtual bool Exists(const QString& reportFile) = 0;
    // Prepares, then previews or prints the report; false when it could not be prepared.
    virtual bool Run(const TPayrollReportRequest& request) = 0;
    // Writes the report to a PDF file without showing it or asking anything; false when no file
    // resulted.
    virtual bool WritePdf(const TPayrollReportRequest& request, const QString& fileName) = 0;
};

// The installed viewer (not owned), or null. Null uninstalls.
OSTRIVO_ENTRY_EXPORT void InstallPayrollReports(IPayrollReports* reports);
OSTRIVO_ENTRY_EXPORT IPayrollReports* InstalledPayrollReports();
