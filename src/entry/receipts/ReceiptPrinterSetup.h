#pragma once
// The receipt printer of a job: the offsets, tractor feed and font of the job's setup row go into
// the receipt record, and a tractor-fed printer gets the receipt form's paper. The report itself
// runs on the process's current printer (or any printer or PDF writer) through the line printer.
#include "entry/EntryExport.h"
#include "entry/receipts/ReceiptRec.h"

#include <functional>

class QPagedPaintDevice;
class TDataSet;
class TInchLinePrinter;
class TtvnPrinter;

// The custom paper of tractor-fed receipt forms. The print system has no print-server forms: it is
// the job's user-defined paper size.
inline const QString kReceiptFormName = QStringLiteral("KDQ Receipt");
inline constexpr double kReceiptFormWidth = 7.5, kReceiptFormLength = 3.0;

// `setupRow` is the job's row of the printer setup (Top, Left, Integer1 = 1 for a tractor feed,
// Font, Text1); without one the offsets are 0 and only the printer's paper source tells the tractor
// feed. Sets the receipt form's paper and the lowest print quality for a tractor feed (the print
// system takes no print quality; it stays in the job's settings), then portrait orientation, on the
// current printer.
OSTRIVO_ENTRY_EXPORT void ApplyReceiptPrinterSettings(TReceiptRec& receipt, const TDataSet* setupRow,
                                                      TtvnPrinter& printerControl);

// Runs a receipt report on the device: `onPrint` draws, then the job is finished. Printer errors
// raise EPrinterError.
OSTRIVO_ENTRY_EXPORT void RunReceiptReport(QPagedPaintDevice& device, const std::function<void(TInchLinePrinter&)>& onPrint);
