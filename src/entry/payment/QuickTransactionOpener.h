#pragma once
// The member screen's quick transaction as the payment entry carries it out: the payment screen shown
// (made through the main window, or the form registry without one) and a transaction of the member
// started on it.
#include "entry/EntryExport.h"

// Shows the payment screen (made through the main window's payments item, or the form registry
// without a main window) and returns it; null when none could be made.
class TCustDuesActivityForm;
OSTRIVO_ENTRY_EXPORT TCustDuesActivityForm* OpenPaymentScreen();
// Opens the payment screen on the member; raises what refuses it.
OSTRIVO_ENTRY_EXPORT void OpenPaymentScreenOnMember(int memberTableID);
// Opens the payment screen on a transaction of the member's history: its batch (remembered as the
// default batch when `rememberBatch`), then the transaction with its details.
OSTRIVO_ENTRY_EXPORT void OpenPaymentScreenOnTransaction(int batchID, int transactionID, bool rememberBatch);
// Installs both as the member screen's quick-transaction opener and the history's transaction opener (made by the entry's install call).
OSTRIVO_ENTRY_EXPORT void InstallQuickTransactionOpener();
