#pragma once
// A maintenance run over a database's status rows: the filters and counts of the maintenance screen,
// the run of every incomplete record with its summary, and the rights update that follows a run.
// Optional records (group "SECURE_SSN") are never counted or run outside their own filter.
#include "shell/ShellExport.h"
#include "shell/maintenance/DatabaseMaintenance.h"

#include <QString>
#include <functional>

enum TModificationFilter { mfShowAll, mfShowIncomplete, mfSecureSSNOnly };

OSTRIVO_SHELL_EXPORT bool PassesModificationFilter(const TModificationStatus& row, TModificationFilter filter);

struct OSTRIVO_SHELL_EXPORT TMaintenanceCounts {
    int total = 0;        // non-optional records
    int incomplete = 0;   // non-optional records not done
};

// The release's required database version.
OSTRIVO_SHELL_EXPORT double RequiredDatabaseVersion();   // 3.61

class OSTRIVO_SHELL_EXPORT TMaintenanceRun {
public:
    explicit TMaintenanceRun(TDatabaseMaintenance& engine);

    // Told after each record: (done so far, of how many).
    std::function<void(int position, int maximum)> OnProgress;

    // Recounts unless the SecureSSN filter is chosen; sets AllProceduresCompleted.
    TMaintenanceCounts UpdateCaptions(TModificationFilter filter);
    const TMaintenanceCounts& Counts() const { return counts_; }
    bool AllProceduresCompleted = false;

    // Runs every record the filter shows that is not done (asking as the screen does when it came
    // from a button), shows the summary and the collected messages, and updates the rights. Returns
    // the summary ("" when nothing ran).
    QString ExecuteAll(TModificationFilter filter, bool fromButton);
    // Runs CLONE_RIGHTS in a transaction; a failure is rolled back and reported.
    void UpdateRights(bool fromButton);

private:
    TDatabaseMaintenance& engine_;
    TMaintenanceCounts counts_;
};
