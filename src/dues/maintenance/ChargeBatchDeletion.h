#pragma once
// Deleting the unpaid charges of a charge batch so that they can be generated again: each member's
// charged-through date of the code is wound back by the charges deleted, and the batch row goes when
// no charge refers to it any more. The run commits every CommitEvery deletions in a transaction of its
// own, so that a failure keeps the deletions committed before it and takes back the rest.
#include "dues/DuesExport.h"
#include "framework/periods/Periods.h"

#include <QDate>
#include <QString>

class TDatabase;

namespace dues {

class IMaintenanceHost;

struct OSTRIVO_DUES_EXPORT TChargeBatchCounts {
    int Unpaid = 0;  // charges not applied to a payment
    int Total = 0;   // every charge of the batch
};

struct OSTRIVO_DUES_EXPORT TChargeBatchDeletionResult {
    bool Ran = false;  // false when the question was answered Cancel
    int Deleted = 0;
    int Kept = 0;  // unpaid charges the paid-through rule kept
    bool BatchRowDeleted = false;
};

class OSTRIVO_DUES_EXPORT TChargeBatchDeletion {
public:
    explicit TChargeBatchDeletion(TDatabase& database);

    TChargeBatchCounts Counts(int chargeBatchID) const;
    // The question asked before the run, with the counts written with thousands separators.
    static QString ConfirmationText(const TChargeBatchCounts& counts);
    static QString CompletionText() { return QStringLiteral("Deleting is complete"); }

    // Asks the host (with ConfirmationText), then deletes. Refuses (EDuesError) while the connection
    // has pending work, since the run commits as it goes.
    TChargeBatchDeletionResult Run(int chargeBatchID, IMaintenanceHost* host = nullptr);

    // The period type the charged-through dates move by (the option "PeriodTypeStr").
    TtvnPeriodType PeriodType = ptMonthly;
    int CommitEvery = 500;
    // Commits made while the run went (every CommitEvery deletions and the last one).
    int Commits() const { return commits_; }

private:
    TDatabase& database_;
    int commits_ = 0;
};

}  // namespace dues
