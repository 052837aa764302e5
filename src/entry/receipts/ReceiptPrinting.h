#pragma once
// Printing a payment's receipt: the program's one receipt record and its filler, the receipt of one
// transaction printed on the job's printer, the data module's reprint and the main window's test
// print, both installed by the entry library.
#include "entry/EntryExport.h"
#include "entry/receipts/ReceiptFill.h"

class TtvnPrinter;

// The program's receipt filler (its record is the program's CurrentReceipt), on the program's database
// with the running program's answers.
OSTRIVO_ENTRY_EXPORT TReceiptFiller& ProgramReceipts();

// Takes the job's printer setup into the record, fills it from the payment and prints it on the
// current printer (the caller has selected the job: "Individual Official Receipts" for an official
// transaction, else "Individual Misc Receipts"). Database and printer errors reach the caller.
OSTRIVO_ENTRY_EXPORT void PrintTransactionReceipt(TReceiptFiller& filler, const TReceiptSources& sources,
                                                  TtvnPrinter& printerControl, const QString& jobType,
                                                  bool firstTimePrinted, bool assignNumber,
                                                  bool markDuplicateWithoutAsking);

// Frees the cached signature picture (the payment screen's close, the end of a batch run).
OSTRIVO_ENTRY_EXPORT void ReleaseReceiptResources();

// The data module's reprint of a receipted payment: its receipt row serves as batch, transaction,
// payment, member and custom row, and the class is taken from that row. The calculator the caller
// passes is its dues::TCustomChargeCalcForm (or none).
OSTRIVO_ENTRY_EXPORT void InstallReceiptReprint();
