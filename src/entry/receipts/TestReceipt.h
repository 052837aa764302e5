#pragma once
// The test receipt of the printer setup: a receipt record cleared and filled with placeholder
// texts of full field widths ("000.00", "XX", 32 "A"s), printed on a receipt job's printer so that
// the office can line its forms up.
#include "entry/EntryExport.h"
#include "entry/receipts/ReceiptRec.h"

#include <QString>
#include <functional>

class TtvnPrinter;

// Empties the record's items (three international-office and six local slots in use), dates,
// counts, amounts, name, address, balances, numbers, class, optional field, signature file and
// period texts; the option and printer fields keep their values.
OSTRIVO_ENTRY_EXPORT void ClearReceiptRec(TReceiptRec& receipt);
OSTRIVO_ENTRY_EXPORT void FillTestReceiptRec(TReceiptRec& receipt);

// Selects the job's printer, prepares the record for it (official for a job type naming "Official")
// and prints it; `loadOptions` reads the receipt options into the record as the report starts. False
// when no printer was chosen (nothing printed).
OSTRIVO_ENTRY_EXPORT bool PrintTestReceipt(TReceiptRec& receipt, const QString& jobType, TtvnPrinter& printerControl,
                                           const std::function<void(TReceiptRec&)>& loadOptions);

// The main window's test print of the receipt jobs, on the program's one receipt record with the
// receipt options as they are stored.
OSTRIVO_ENTRY_EXPORT void InstallTestReceiptPrinter();
