/*
 * Carries a job's printer setup into the receipt record and the printer helper, then runs the
 * drawing callback on a paint device. The settings step comes before the report, since it fixes
 * the paper and the margins.
 */
#include "entry/receipts/ReceiptPrinterSetup.h"

#include "components/printing/tvnPrinter.h"
#include "entry/receipts/InchLinePrinter.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

namespace {

// Gives null for a missing row as well as a missing field, so both fall back to the defaults
// below.
TField* SetupField(const TDataSet* row, const char* name) {
    return row ? row->FindField(QString::fromLatin1(name)) : nullptr;
}

}  // namespace

void ApplyReceiptPrinterSettings(TReceiptRec& receipt, const TDataSet* setupRow, TtvnPrinter& printerControl) {
    TtvnPrinterHelper& helper = printerControl.PrinterHelper();
    TField* top = SetupField(setupRow, "Top");
    TField* left = SetupField(setupRow, "Left");
    TField* tractor = SetupField(setupRow, "Integer1");
    TField* font = SetupField(setupRow, "Font");
    TField* fontName = SetupField(setupRow, "Text1");
    receipt.fTopMargin = top ? top->AsFloat() : 0;
    receipt.fLeftMargin = left ? left->AsFloat() : 0;
    // The print system reports no default paper source of its own: the setup's tractor-feed box
    // decides, or the tractor bin chosen in the job's settings.
    receipt.TractorFeeder = (tractor && tractor->AsInteger() == 1) || helper.TractorFeeder();
    // Reset first because the record is reused between jobs. Only local 0048 takes a font from the
    // setup, so LocalNumber must be set before this call.
    receipt.ReceiptOverrideFontSize = 0;
    receipt.ReceiptOverrideFontName.clear();
    if (receipt.LocalNumber == u"0048") {
        if (font && font->AsInteger() != 0)
            receipt.ReceiptOverrideFontSize = font->AsInteger();
        if (fontName)
            receipt.ReceiptOverrideFontName = fontName->AsString().trimmed();
    }
    if (receipt.TractorFeeder) {
        helper.SetCustomFormSize(kReceiptFormName, kReceiptFormWidth, kReceiptFormLength);
        helper.SetPrintQuality(-1);
    }
    helper.SetOrientation(1);
}

void RunReceiptReport(QPagedPaintDevice& device, const std::function<void(TInchLinePrinter&)>& onPrint) {
    TPainterLinePrinterDevice painter(device);
    // The report draws through `painter`, which is therefore declared first and outlives it.
    TInchLinePrinter report(painter);
    onPrint(report);
    // Reached only when `onPrint` returns; an exception while drawing skips it.
    painter.Finish();
}
