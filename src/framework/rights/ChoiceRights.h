#pragma once
// What the choice screens may do with an edit data set, and the typed confirmation they ask before a
// record and the records that belong to it are deleted.
#include "framework/FrameworkExport.h"

#include <QString>

class TDataSet;

// The data set's ReadOnly for the program's client data sets; false for any other data set.
OSTRIVO_FRAMEWORK_EXPORT bool ChoiceDataSetReadOnly(TDataSet* dataSet);
// `allowed` and not read-only and, for the program's own client data sets, their AllowInserts switch.
OSTRIVO_FRAMEWORK_EXPORT bool ChoiceInsertRight(TDataSet* dataSet, bool allowed);
// The same with AllowDeletes.
OSTRIVO_FRAMEWORK_EXPORT bool ChoiceDeleteRight(TDataSet* dataSet, bool allowed);

// Asks "This " + description + " and included records will be deleted. Continue?" (OK, Cancel), then
// for "YES" typed in capitals in the "Delete Confirmation" input dialog. Any other answer explains the
// refusal and offers to ask again (Yes) or to stop (No). True only when the word was typed.
OSTRIVO_FRAMEWORK_EXPORT bool ConfirmChoiceDelete(const QString& description);
