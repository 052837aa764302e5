/*
 * Ties the receipt filler to the printer: one shared filler owns the record, the printer setup and
 * the payment data are put into it, and the layout draws from it. The installed reprint routine
 * loads the options, maps its single receipt row to the filler's sources and ends in the same
 * print function. As the record is shared, each print overwrites the one before.
 */
#include "entry/receipts/ReceiptPrinting.h"

#include "components/printing/tvnPrinter.h"
#include "db/connection/ProgramDatabaseName.h"
#include "dues/pricing/ORVUChargeCalcForm.h"
#include "entry/receipts/InchLinePrinter.h"
#include "entry/receipts/ProgramReceiptHost.h"
#include "entry/receipts/ReceiptLayout.h"
#include "entry/receipts/ReceiptPrinterSetup.h"
#include "platform/printing/CurrentPrinter.h"
#include "shell/edition/ReceiptServices.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QPrinter>

// Both objects are created on the first call and live until the program ends. The host is declared
// first because the filler is built on it.
TReceiptFiller& ProgramReceipts() {
    static TProgramReceiptHost host;
    static TReceiptFiller filler(host, ProgramDatabaseName());
    return filler;
}

void PrintTransactionReceipt(TReceiptFiller& filler, const TReceiptSources& sources, TtvnPrinter& printerControl,
                             const QString& jobType, bool firstTimePrinted, bool assignNumber,
                             bool markDuplicateWithoutAsking) {
    TReceiptRec& receipt = filler.CurrentReceipt();
    const bool haveRow = printerControl.LocatePrinterRecord(jobType);
    ApplyReceiptPrinterSettings(receipt, haveRow ? &printerControl.PrinterCDS() : nullptr, printerControl);
    filler.FillReceiptRec(sources, firstTimePrinted, assignNumber, markDuplicateWithoutAsking);
    QPrinter& printer = Printer().JobPrinter();
    // Has to follow FillReceiptRec, which settles the receipt number used in the job name.
    printer.setDocName(QStringLiteral("Receipt ") + receipt.ReceiptNum);
    RunReceiptReport(printer, [&](TInchLinePrinter& report) { PrintReceiptRec(report, receipt); });
}

void ReleaseReceiptResources() { FreeSignatureBitmap(); }

void InstallReceiptReprint() {
    SetReceiptPrintRoutine([](TReceiptReprint& reprint) {
        TReceiptFiller& filler = ProgramReceipts();
        TCustomMainForm* main = TCustomMainForm::Instance();
        filler.LoadReceiptOptions(main ? main->LocalNumber : QString());
        TDataSet* row = &reprint.Receipt;
        TReceiptSources sources;
        // With one row as both transaction and member, RestampSnapAtl would return at once for
        // these sources.
        sources.Batch = sources.Transaction = sources.Payment = sources.Member = sources.MemberCustom = row;
        sources.JobClasses = row;  // the class text is on the receipt row
        sources.Charges = &reprint.Charges;
        sources.ChargeItems = &reprint.ChargeItems;
        sources.ChargeTypeItems = &reprint.ChargeTypeItems;
        sources.PaidThru = &reprint.PaidThru;
        // The static_cast must name the type the caller passed. The dynamic_cast then gives null
        // for another kind of calculator, or for none.
        sources.ChargeCalc =
            dynamic_cast<dues::TORVUChargeCalcForm*>(static_cast<dues::TCustomChargeCalcForm*>(reprint.ChargeCalcForm));
        // A row without this column counts as not official and goes to the miscellaneous job.
        const QString official = row->FindField(QStringLiteral("OFFICIAL_RECEIPT"))
                                     ? row->FieldByName(QStringLiteral("OFFICIAL_RECEIPT"))->AsString()
                                     : QString();
        const QString job = official == QLatin1String("T") ? QStringLiteral("Individual Official Receipts")
                                                           : QStringLiteral("Individual Misc Receipts");
        // A reprint is not a first printing and draws no number; the last flag leaves the
        // duplicate mark unforced.
        PrintTransactionReceipt(filler, sources, reprint.Printer, job, false, false, false);
    });
}
