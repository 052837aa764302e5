#pragma once
// Opening a transaction of the member's payment history on the payment screen, which belongs to the
// dues entry: the entry installs the opener in its install call. Until it does, opening says that the
// payment screen is not in this build yet.
#include "records/RecordsExport.h"

#include <functional>

// Shows the payment screen, opens the batch (remembered as the user's default batch when
// `rememberBatch`) and the transaction with its details. Raises what refuses it.
using TTransactionOpener = std::function<void(int batchID, int transactionID, bool rememberBatch)>;

// Installs the opener; an empty one restores the default.
OSTRIVO_RECORDS_EXPORT void SetTransactionOpener(TTransactionOpener opener);
// The installed opener, else one that raises the payment screen's "not in this build yet". Never empty.
OSTRIVO_RECORDS_EXPORT const TTransactionOpener& TransactionOpener();
