/*
 * Prints a sample receipt by running placeholder data through the same settings and layout code as
 * a real one. The order matters: the printer is chosen, the record cleared, the printer settings
 * applied, the samples filled in, and the stored options loaded just before drawing. The installed
 * routine does this on the program's shared receipt record, so the samples stay there until
 * something overwrites them.
 */
#include "entry/receipts/TestReceipt.h"

#include "components/printing/tvnPrinter.h"
#include "entry/receipts/InchLinePrinter.h"
#include "entry/receipts/ReceiptLayout.h"
#include "entry/receipts/ReceiptPrinting.h"
#include "entry/receipts/ReceiptPrinterSetup.h"
#include "platform/data/FormatSettings.h"
#include "platform/printing/CurrentPrinter.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/edition/ORVUMain.h"

#include <QDateTime>
#include <QPrinter>

// Needed because the record may still hold the last real receipt. LocalNumber is left alone, as
// ApplyReceiptPrinterSettings reads it afterwards.
void ClearReceiptRec(TReceiptRec& r) {
    r.IOCount = 3;
    r.LUCount = 6;
    // Slots run from 1 to 6; element 0 of the seven is unused.
    for (size_t slot = 1; slot <= 6; ++slot) {
        r.IOPay[slot].clear();
        r.IOPayCode[slot].clear();
        r.LUPay[slot].clear();
        r.LUPayCode[slot].clear();
    }
    r.DatePaidThrough = r.ActivityDate = r.WorkingPaidThru = r.CurrentMonth = r.TransDate = QDate();
    r.CurrentDeathCount = r.BasicMonthsPaid = r.WorkingMonthsPaid = r.DeathNumber = 0;
    r.WorkingDuesAmount = r.SubTotal = r.PensionAmount = r.BasicAmtOwed = r.OtherAmtOwed = TMoney();
    r.DuesMonthArray = r.WorkingDuesMonthArray = ReceiptCharArray{};
    r.ActivityCode = QStringLiteral(" ");
    for (QString* text : {&r.Total, &r.PreviousBal, &r.NewBal, &r.ChkNum, &r.ReceiptNum, &r.DeathBCount, &r.CardNumber,
                          &r.MemberType, &r.FirstName, &r.Middle, &r.LastName, &r.StreetAddress, &r.DeliveryAddress,
                          &r.City, &r.State, &r.Zip, &r.OptionField, &r.Classst, &r.AutoSigFileName, &r.CurrentPeriod,
                          &r.AnotherPaidThruComment})
        text->clear();
    // Of the record's bool fields only these two are reset; the others keep their values.
    r.MiscReceiptWPTD = false;
    r.Reprint = false;
}

// Expects IOCount to be set already, since it decides how many international-office slots get a
// sample. The other fields are overwritten whatever they held.
void FillTestReceiptRec(TReceiptRec& r) {
    // With a count of 0, as on a miscellaneous receipt, these slots stay blank. The limit of 6
    // keeps the index inside the array.
    for (int slot = 1; slot <= r.IOCount && slot <= 6; ++slot) {
        r.IOPay[size_t(slot)] = QStringLiteral("000.00");
        r.IOPayCode[size_t(slot)] = QStringLiteral("XX");
    }
    for (size_t slot = 1; slot <= 6; ++slot) {
        r.LUPay[slot] = QStringLiteral("000.00");
        r.LUPayCode[slot] = QStringLiteral("XX");
    }
    r.Total = r.PreviousBal = r.NewBal = QStringLiteral("000.00");
    r.DatePaidThrough = QDate(2001, 3, 1);
    r.TransDate = QDate(1961, 11, 16);
    r.CurrentDeathCount = 5;
    // 9999 cents, that is 99.99.
    r.WorkingDuesAmount = TMoney::FromCents(9999);
    r.BasicMonthsPaid = r.WorkingMonthsPaid = 12;
    // Marks all twelve months directly, without FillMonthArray, so that every month position shows
    // on the form.
    for (size_t month = 1; month <= 12; ++month) {
        r.DuesMonthArray[month] = QStringLiteral("X");
        r.WorkingDuesMonthArray[month] = QStringLiteral("*");
    }
    r.LocalNumber = QStringLiteral("2401");
    r.CardNumber = QStringLiteral("A123456");
    r.MemberType = QStringLiteral("A");
    r.FirstName = QString(12, u'F');
    r.Middle = QStringLiteral("M");
    r.LastName = QString(19, u'L');
    r.StreetAddress = QString(32, u'A');
    r.DeliveryAddress = QString(32, u'D');
    r.City = QString(18, u'C');
    r.State = QStringLiteral("SS");
    r.Zip = QStringLiteral("ZZZZZ-ZZZZ");
    r.Classst = QString(15, u'C');
    r.ChkNum = QStringLiteral("9999");
    r.ReceiptNum = QStringLiteral("1234567");
    r.DeathBCount = QStringLiteral("111-122");
    r.DeathNumber = 10;
    // The one sample that varies: the current month and year, such as 04/24.
    r.CurrentPeriod = FormatDateTimePattern(QStringLiteral("mm/yy"), QDateTime::currentDateTime());
}

bool PrintTestReceipt(TReceiptRec& receipt, const QString& jobType, TtvnPrinter& printerControl,
                      const std::function<void(TReceiptRec&)>& loadOptions) {
    // Comes first, so that a cancelled choice leaves the shared record untouched.
    if (!printerControl.SetCurrentPrinter(jobType, false))
        return false;
    ClearReceiptRec(receipt);
    const bool haveRow = printerControl.LocatePrinterRecord(jobType);
    // Must run before FillTestReceiptRec, which puts 2401 into LocalNumber; the font override
    // looks there for 0048.
    ApplyReceiptPrinterSettings(receipt, haveRow ? &printerControl.PrinterCDS() : nullptr, printerControl);
    receipt.Official = jobType.contains(QStringLiteral("Official"));
    // Replaces the 3 set by ClearReceiptRec, and has to do so before the samples are filled in.
    receipt.IOCount = receipt.Official ? 3 : 0;
    FillTestReceiptRec(receipt);
    QPrinter& printer = Printer().JobPrinter();
    printer.setDocName(QStringLiteral("Test Receipt"));
    RunReceiptReport(printer, [&](TInchLinePrinter& report) {
        // Loaded after the samples, so whatever the loader writes into the record replaces the
        // sample value.
        if (loadOptions)
            loadOptions(receipt);
        PrintReceiptRec(report, receipt);
    });
    return true;
}

void InstallTestReceiptPrinter() {
    TORVUMainForm::SetTestReceiptPrinter([](const QString& jobType) {
        TCustomMainForm* main = TCustomMainForm::Instance();
        // Without a main window or its printer control the request ends silently.
        if (!main || !main->PrinterControl)
            return;
        // The program's one receipt record, with the receipt options as they are stored.
        TReceiptFiller& receipts = ProgramReceipts();
        const QString local = main->LocalNumber;
        // The loader ignores the record it is handed, because `receipts` owns that same record.
        // The local number is captured by value.
        PrintTestReceipt(receipts.CurrentReceipt(), jobType, *main->PrinterControl,
                         [&receipts, local](TReceiptRec&) { receipts.LoadReceiptOptions(local); });
    });
}
