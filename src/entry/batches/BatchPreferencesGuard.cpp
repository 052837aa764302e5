/*
 * Saves four fields of a permission record it does not own, overwrites them and writes them back
 * on destruction, so the record must outlive the guard.
 */
#include "entry/batches/BatchPreferencesGuard.h"

TBatchPreferencesGuard::TBatchPreferencesGuard(TPermissionRecord* record) : record_(record) {
    if (!record_)
        return;
    oldMyBatchOnly_ = record_->MyBatchesOnlyPreference;
    oldOpenBatchesOnly_ = record_->OpenBatchesOnlyPreference;
    oldUserPeriod_ = record_->UserPeriodPreference;
    oldBatchDateRestriction_ = record_->BatchDateRestriction;
    record_->MyBatchesOnlyPreference = true;
    record_->OpenBatchesOnlyPreference = true;
    record_->UserPeriodPreference = prWorking;
    record_->BatchDateRestriction = false;
}

TBatchPreferencesGuard::~TBatchPreferencesGuard() {
    if (!record_)
        return;
    // A change made to these four fields while the guard lives is overwritten here; nested guards
    // unwind correctly because the inner one ends first.
    record_->MyBatchesOnlyPreference = oldMyBatchOnly_;
    record_->OpenBatchesOnlyPreference = oldOpenBatchesOnly_;
    record_->UserPeriodPreference = oldUserPeriod_;
    record_->BatchDateRestriction = oldBatchDateRestriction_;
}
