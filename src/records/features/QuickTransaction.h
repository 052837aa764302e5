#pragma once
// The member screen's quick transaction ("Transaction"): the payment screen opened on the member
// shown. The payment screen belongs to the dues entry, which the record screens do not see; the entry
// installs the opener in its install call. Until it does, the button says that the payment screen is
// not in this build yet.
#include "records/RecordsExport.h"

#include <functional>

// Shows the payment screen (making it when none is open) and, unless its open transaction is already
// the member's, starts a transaction for the member in the user's last batch. Raises what refuses it.
using TQuickTransactionOpener = std::function<void(int memberTableID)>;

// Installs the opener; an empty one restores the default.
OSTRIVO_RECORDS_EXPORT void SetQuickTransactionOpener(TQuickTransactionOpener opener);
// The installed opener, else the one that raises "The screen "Payments" (TDuesActivityForm) is not in
// this build yet.". Never empty.
OSTRIVO_RECORDS_EXPORT const TQuickTransactionOpener& QuickTransactionOpener();
