#pragma once
// The batch screen's list as an in-memory data set, for a screen of another subsystem that takes a
// copy of the list (the per-capita preparation's cash-receipts journal): one row per listed batch, in
// the list's order, with the TRANSACTION_BATCH columns it was read with.
#include "entry/EntryExport.h"
#include "entry/batches/BatchList.h"

#include <memory>

class TClientDataSet;

OSTRIVO_ENTRY_EXPORT std::unique_ptr<TClientDataSet> BatchListDataSet(const QList<TBatchRow>& rows);
