#pragma once
// TAutoReportRun: one run of a report batch definition, without a window of its own. The definition's
// BATCH_FILE, a bare file name inside the custom report folder, is loaded into the report manager;
// the batch is printed at once, or, with PAUSE_ON_RUN "T", the report manager is left open for the
// person to change the reports' questions. The next date moves after a load that succeeded (a paused
// run as well); an error of the report manager keeps it.
#include "activities/ActivitiesExport.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TDatabase;

namespace activities {

// The report manager as a run uses it.
class OSTRIVO_ACTIVITIES_EXPORT IReportBatchManager {
public:
    virtual ~IReportBatchManager();
    virtual void LoadBatchFromFile(const QString& fileName) = 0;
    // The print-batch button.
    virtual void PrintBatch() = 0;
    // Shows the manager and leaves it to the person.
    virtual void ShowForUser() = 0;
    // Frees a manager that the run created.
    virtual void Free() = 0;
};

// The open report manager, or a new one (createdByRun set).
using TReportBatchManagerSource = std::function<IReportBatchManager*(bool& createdByRun)>;

class OSTRIVO_ACTIVITIES_EXPORT TAutoReportRun {
public:
    TAutoReportRun(TDatabase& database, TReportBatchManagerSource managers);

    // The option CustomReportDirectory.
    QString CustomReportDirectory;
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    void Run(const QString& autoReportCode);

    // The batch file of a definition: the bare name inside the folder. Raises on an empty folder or a
    // name that is not a bare file name.
    static QString BatchFilePath(const QString& folder, const QString& batchFile);

private:
    TDatabase& database_;
    TReportBatchManagerSource managers_;
};

// The report manager the program's report subsystem provides; without one, a run says that the
// report manager is not in this build.
OSTRIVO_ACTIVITIES_EXPORT void InstallReportBatchManagerSource(TReportBatchManagerSource source);
OSTRIVO_ACTIVITIES_EXPORT const TReportBatchManagerSource& InstalledReportBatchManagerSource();

// Runs the definition of that code on the program's connection with its options.
OSTRIVO_ACTIVITIES_EXPORT void RunAutoReportInProgram(const QString& code);
OSTRIVO_ACTIVITIES_EXPORT bool AutoReportExists(const QString& code);

}  // namespace activities
