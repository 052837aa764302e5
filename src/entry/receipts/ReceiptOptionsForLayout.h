#pragma once
// The receipt options the printed layout reads, taken through the option lookup into the record:
// the signature file or financial secretary, old-style months, cash or check, the death-fund style,
// the miscellaneous receipts' class and working-dues lines, and the office's local number. The
// receipt fill reads the full set of receipt options; the test print needs only these.
#include "entry/EntryExport.h"
#include "entry/receipts/ReceiptRec.h"

OSTRIVO_ENTRY_EXPORT void LoadReceiptOptionsForLayout(TReceiptRec& receipt, const QString& localNumber);
