#pragma once
// The receipt printer's layout: one filled receipt record printed on tractor-fed receipt forms (one
// receipt a form) or on plain sheets (two receipts a sheet, 3.665 inches apart), every line at its
// fixed position in inches, with the death-fund line, the month marks or the payment summary, the
// signature picture or the financial secretary's name and local "0048"'s remittance stub. A
// receipt with more than three international-office items prints as two receipts.
#include "entry/EntryExport.h"
#include "entry/receipts/ReceiptRec.h"

#include <QString>
#include <vector>

class TInchLinePrinter;

// The distance from one receipt to the next on a sheet.
inline constexpr double kReceiptCopyPitch = 3.665;

// Where the copies of a receipt go on the page.
struct OSTRIVO_ENTRY_EXPORT TReceiptPage {
    bool DO = false;          // the receipt number begins with "D/O"
    double X = 0;             // left base
    double Y0 = 0;            // top base; copy k starts at Y0 + k * kReceiptCopyPitch
    std::vector<int> Copies;  // the k of each copy printed
};

// Prints the record once; more than three international-office items make two receipts (the
// codes "1", "3", "9" and "25" on the first, at most three, the others on a second page).
OSTRIVO_ENTRY_EXPORT void PrintReceiptRec(TInchLinePrinter& report, const TReceiptRec& receipt);

// The page of the record's printer (tractor feed or sheets, official or miscellaneous); sets the
// font and 12 lines per inch on the report.
OSTRIVO_ENTRY_EXPORT TReceiptPage SetupReceiptPage(TInchLinePrinter& report, const TReceiptRec& receipt);
OSTRIVO_ENTRY_EXPORT void SetReceiptFont(TInchLinePrinter& report, const TReceiptRec& receipt);
// The font family that prints a font name of the receipt setup: the dot-matrix printer fonts
// "Roman 12cpi" and "Default" and "Courier" print in Liberation Mono (12 characters an inch at 10
// points), "Arial" in Liberation Sans; any other name (a printer's own font) as it stands.
OSTRIVO_ENTRY_EXPORT QString ReceiptFontFamily(const QString& fontName);

// Every copy of the page, top to bottom.
OSTRIVO_ENTRY_EXPORT void PrintReceiptLayout(TInchLinePrinter& report, const TReceiptRec& receipt,
                                             const TReceiptPage& page);

// "3 Pmts. (Jan 2021 - Mar 2021)", with the new-member or reinstatement mark in front.
OSTRIVO_ENTRY_EXPORT QString ReceiptPaymentSummary(const TReceiptRec& receipt);
// "N" or "R" for a new-member or reinstatement activity code (any letter case), else a blank.
OSTRIVO_ENTRY_EXPORT QString ActivityMarkChar(const QString& activityCode);

// The pieces of a receipt, on the current line of the report.
OSTRIVO_ENTRY_EXPORT void PrintCashOrCheck(TInchLinePrinter& report, const TReceiptRec& receipt, const TReceiptPage& page);
OSTRIVO_ENTRY_EXPORT void PrintDeathFundLine(TInchLinePrinter& report, const TReceiptRec& receipt,
                                             const TReceiptPage& page);
// The signature picture of AutoSigFileName (read once and kept), or the financial secretary's name
// when the file is missing or holds no picture.
OSTRIVO_ENTRY_EXPORT void PrintSignature(TInchLinePrinter& report, const TReceiptRec& receipt);
// Local "0048"'s detachable stub beside official receipt copy k; nothing for others.
OSTRIVO_ENTRY_EXPORT void PrintRemitStub(TInchLinePrinter& report, const TReceiptRec& receipt, int copy);
// Frees the kept signature picture.
OSTRIVO_ENTRY_EXPORT void FreeSignatureBitmap();
