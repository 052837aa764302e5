#pragma once
// While the batch chooser is open the user's batch display preferences are forced to what a choice
// for the payment screen needs: only the user's own open batches of the working period, any creation
// date. The guard puts the user's own preferences back when it ends, however it ends, so an error
// while choosing cannot leave them forced.
#include "entry/EntryExport.h"
#include "shell/options/BatchPermissions.h"

class OSTRIVO_ENTRY_EXPORT TBatchPreferencesGuard {
public:
    // `record` may be null (no option form: nothing to force).
    explicit TBatchPreferencesGuard(TPermissionRecord* record);
    ~TBatchPreferencesGuard();
    TBatchPreferencesGuard(const TBatchPreferencesGuard&) = delete;
    TBatchPreferencesGuard& operator=(const TBatchPreferencesGuard&) = delete;

private:
    TPermissionRecord* record_;
    bool oldMyBatchOnly_ = false;
    bool oldOpenBatchesOnly_ = false;
    TPeriodRestriction oldUserPeriod_ = prNone;
    bool oldBatchDateRestriction_ = false;
};
