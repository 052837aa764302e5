#pragma once
// "BA_E_RECEIPT.RTM": the alternative receipt of BA, FP and SR members, drawn by the program itself on
// letter paper: the local's heading (number, address, telephone), the member and the receipt, the
// charges paid with their quantities and amounts, the dues paid through and the total. It is printed on
// "Individual Alternate Receipts" or written as the PDF the e-receipt sends.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <vector>

class IReceiptMailer;
class QPagedPaintDevice;
class TDataSet;

struct OSTRIVO_ENTRY_EXPORT TEReceiptLine {
    QString code, description;
    int quantity = 0;
    TMoney amount;
};

struct OSTRIVO_ENTRY_EXPORT TEReceiptData {
    // The report's parameters.
    QString LocalNumber, Address, PhoneNumber, JobClassDescription;
    int TransTableID = 0;
    // The transaction's rows.
    QString receiptNumber, memberName, cardNumber, memberType, checkNumber, paymentType;
    QDate transactionDate, maxPaidThru;
    int duesQuantity = 0;
    TMoney paymentAmount;
    std::vector<TEReceiptLine> lines;
};

// The receipt's rows from the open transaction's data sets (the paid charges, payment, member and
// transaction); the parameters are the caller's.
OSTRIVO_ENTRY_EXPORT void ReadEReceiptRows(TEReceiptData& data, TDataSet& transaction, TDataSet& payment,
                                           TDataSet& member, TDataSet& paidCharges);
// Draws the receipt on a device (a printer or a PDF writer), one letter page.
OSTRIVO_ENTRY_EXPORT void DrawEReceipt(QPagedPaintDevice& device, const TEReceiptData& data);
// Writes the receipt as a PDF file; raises when the file cannot be written.
OSTRIVO_ENTRY_EXPORT void WriteEReceiptPdf(const QString& fileName, const TEReceiptData& data);
// Mails the receipt as "BA_Receipt.pdf" from `from` to `to`: the PDF is written in a temporary
// folder only this user can read, made for this one mail and removed after it, also when writing or
// sending fails. `folderPath`, when given, receives that folder's path (for the callers' checks).
OSTRIVO_ENTRY_EXPORT void MailEReceipt(IReceiptMailer& mailer, const QString& to, const QString& from,
                                       const TEReceiptData& data, QString* folderPath = nullptr);
