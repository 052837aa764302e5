#pragma once
// Prev and Next of the payment screen: the open batch's transactions in the chosen sort order, and the
// step from the current one. Window-free.
#include "entry/EntryExport.h"

#include <QString>
#include <vector>

enum class TTransSequenceOrder { LastName, SSN, TransactionNumber };

// The batch's transaction keys in the order (ties by key, so the order is the same every time).
OSTRIVO_ENTRY_EXPORT std::vector<int> BatchTransactionSequence(const QString& databaseName, int batchID,
                                                               TTransSequenceOrder order);
// The key one step (-1 back, +1 forward) from current; the first key when current is not in the list (or
// 0 for none); the same key at either end. 0 for an empty list.
OSTRIVO_ENTRY_EXPORT int StepInSequence(const std::vector<int>& keys, int current, int step);
