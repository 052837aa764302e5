/*
 * Collects the values of a receipt from four data sets, draws them with a painter on a paged
 * device, and can write that drawing to a PDF and mail it. ReadEReceiptRows fills the row part of
 * a TEReceiptData; the caller sets the local's heading and the job class itself. DrawEReceipt
 * reads that structure only, so a printer and a PDF writer get the same layout. MailEReceipt calls
 * WriteEReceiptPdf, which calls DrawEReceipt, and a failure at any of these steps leaves as an
 * exception.
 */
#include "entry/receipts/EReceiptReport.h"

#include "entry/receipts/ReceiptMailer.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// A missing column, a null and a value of blanks all come back as an empty string, so callers have
// a single case to test.
QString Text(TDataSet& rows, const char* name) {
    TField* field = rows.FindField(QString::fromLatin1(name));
    return field && !field->IsNull() ? field->AsString().trimmed() : QString();
}

QDate Date(TDataSet& rows, const char* name) {
    TField* field = rows.FindField(QString::fromLatin1(name));
    return field && !field->IsNull() ? field->AsDate() : QDate();
}

// The names stand in order of preference, and the first one with text wins. A column that is
// missing or blank simply passes the choice on to the next.
QString FirstOf(TDataSet& rows, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (QString value = Text(rows, name); !value.isEmpty())
            return value;
    return {};
}

QString ShortDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

}  // namespace

// The charge lines, the dues quantity and the latest paid-thru date are reset on each call, so a
// reused structure does not add up two receipts. The payment and member values are assigned only
// when their data set is open and has a row; otherwise they stay as the caller passed them.
void ReadEReceiptRows(TEReceiptData& data, TDataSet& transaction, TDataSet& payment, TDataSet& member,
                      TDataSet& paidCharges) {
    data.TransTableID = transaction.Active() && !transaction.IsEmpty()
                            ? transaction.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger()
                            : 0;
    data.transactionDate = transaction.Active() ? Date(transaction, "TRANSACTION_DATE") : QDate();
    if (payment.Active() && !payment.IsEmpty()) {
        data.receiptNumber = Text(payment, "RECEIPT_NUMBER");
        data.checkNumber = Text(payment, "CHECK_NUMBER");
        data.paymentType = Text(payment, "PAYMENT_TYPE_CODE");
        TField* amount = payment.FindField(QStringLiteral("PAYMENT_AMOUNT"));
        data.paymentAmount = amount && !amount->IsNull() ? amount->AsCurrency() : TMoney();
    }
    if (member.Active() && !member.IsEmpty()) {
        // First and last name fall back separately, so a mixed-case first name can stand beside a
        // last name from the plain column. The trim removes the joining space when one of them is
        // empty.
        const QString first = FirstOf(member, {"FIRST_NAME_MIXED", "FIRST_NAME"});
        const QString last = FirstOf(member, {"LAST_NAME_MIXED", "LAST_NAME"});
        data.memberName = (first + u' ' + last).trimmed();
        data.cardNumber = Text(member, "CARD_NUMBER");
        data.memberType = Text(member, "MEMBER_TYPE_CODE");
    }
    data.lines.clear();
    data.duesQuantity = 0;
    data.maxPaidThru = QDate();
    if (!paidCharges.Active())
        return;
    for (paidCharges.First(); !paidCharges.Eof(); paidCharges.Next()) {
        TEReceiptLine line;
        line.code = Text(paidCharges, "CHARGE_CODE");
        line.description = Text(paidCharges, "DESCRIPTION");
        TField* quantity = paidCharges.FindField(QStringLiteral("CHARGE_QUANTITY"));
        line.quantity = quantity && !quantity->IsNull() ? quantity->AsInteger() : 0;
        TField* amount = paidCharges.FindField(QStringLiteral("CHARGE_AMOUNT"));
        line.amount = amount && !amount->IsNull() ? amount->AsCurrency() : TMoney();
        const QDate paidThru = Date(paidCharges, "PAID_THRU_DATE");
        // Keeps the latest valid date: rows with 03/31, no date and 06/30 give 06/30. The first
        // valid date is taken because there is nothing yet to compare it with.
        if (paidThru.isValid() && (!data.maxPaidThru.isValid() || paidThru > data.maxPaidThru))
            data.maxPaidThru = paidThru;
        // Only code "D" counts as dues here: D with 3, D with 2 and another code with 1 make 5,
        // while all three become lines.
        if (line.code == u"D")
            data.duesQuantity += line.quantity;
        data.lines.push_back(line);
    }
    // The loop ends past the last row, so the cursor goes back to the first row for whoever reads
    // the set next.
    paidCharges.First();
}

// The page layout is set before the painter starts, because the first page takes its size and
// margins at that moment. Positions derive from the device's resolution: at 300 dpi a line is 75
// units, a quarter inch, and the second column starts at 600.
void DrawEReceipt(QPagedPaintDevice& device, const TEReceiptData& data) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                                     QPageLayout::Millimeter));
    QPainter painter(&device);
    if (!painter.isActive())
        throw std::runtime_error("The receipt could not be drawn.");
    const QRect page = painter.viewport();
    const int dpi = device.logicalDpiY();
    const int line = dpi / 4;
    int y = line;
    QFont heading(QStringLiteral("Liberation Sans"), 14, QFont::Bold);
    QFont body(QStringLiteral("Liberation Sans"), 10);
    // Captures y by reference, so each call draws at the current line and the code between calls
    // moves it down. The box runs from x to the right edge, which centres text on the page when x
    // is 0.
    auto text = [&](int x, const QString& value, Qt::Alignment align = Qt::AlignLeft) {
        painter.drawText(QRect(x, y, page.width() - x, line), int(align | Qt::AlignVCenter), value);
    };
    painter.setFont(heading);
    text(0, QStringLiteral("Local ") + data.LocalNumber, Qt::AlignHCenter);
    y += line * 3 / 2;
    painter.setFont(body);
    text(0, data.Address, Qt::AlignHCenter);
    y += line;
    text(0, data.PhoneNumber, Qt::AlignHCenter);
    y += line * 2;
    painter.setFont(heading);
    text(0, QStringLiteral("Dues Payment Receipt"), Qt::AlignHCenter);
    y += line * 2;
    painter.setFont(body);
    const int col2 = dpi * 2;
    const std::vector<std::pair<QString, QString>> facts = {
        {QStringLiteral("Receipt #:"), data.receiptNumber},
        {QStringLiteral("Date:"), ShortDate(data.transactionDate)},
        {QStringLiteral("Member:"), data.memberName},
        {QStringLiteral("Card No:"), data.cardNumber},
        {QStringLiteral("Job Class:"), data.JobClassDescription},
        {QStringLiteral("Payment:"), data.paymentType + (data.checkNumber.isEmpty() ? QString() : u' ' + data.checkNumber)},
        {QStringLiteral("Transaction:"), QString::number(data.TransTableID)},
    };
    for (const auto& [label, value] : facts) {
        text(0, label);
        text(col2, value);
        y += line;
    }
    y += line;
    const int quantityX = dpi * 5, amountX = dpi * 6;
    painter.setFont(QFont(body.family(), body.pointSize(), QFont::Bold));
    text(0, QStringLiteral("Charge"));
    text(quantityX, QStringLiteral("Quantity"));
    text(amountX, QStringLiteral("Amount"));
    y += line;
    painter.setFont(body);
    for (const TEReceiptLine& item : data.lines) {
        text(0, item.description.isEmpty() ? item.code : item.code + QStringLiteral(" - ") + item.description);
        text(quantityX, QString::number(item.quantity));
        text(amountX, item.amount.ToDisplayString());
        y += line;
    }
    y += line;
    if (data.maxPaidThru.isValid()) {
        text(0, QStringLiteral("Paid Through:"));
        text(col2, ShortDate(data.maxPaidThru));
        y += line;
    }
    painter.setFont(QFont(body.family(), body.pointSize(), QFont::Bold));
    text(0, QStringLiteral("Total Paid:"));
    text(col2, data.paymentAmount.ToDisplayString());
    painter.end();
}

void WriteEReceiptPdf(const QString& fileName, const TEReceiptData& data) {
    {
        // The inner block destroys the writer before the file is checked below, so the size is
        // read from a finished file.
        QPdfWriter writer(fileName);
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Receipt ") + data.receiptNumber);
        DrawEReceipt(writer, data);
    }
    if (!QFile::exists(fileName) || QFile(fileName).size() == 0)
        throw std::runtime_error(QStringLiteral("The receipt could not be written to %1.").arg(fileName).toStdString());
}

// The folder lives exactly as long as this call, so the mailer must have finished with the
// attachment when SendEmailWithAttachment returns.
void MailEReceipt(IReceiptMailer& mailer, const QString& to, const QString& from, const TEReceiptData& data,
                  QString* folderPath) {
    // QTemporaryDir makes the folder readable by its owner only and removes it when it goes.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("ostrivo-receipt-XXXXXX")));
    if (!folder.isValid())
        throw EDatabaseError(QStringLiteral("No private temporary folder could be made for the e-receipt: ") +
                             folder.errorString());
    // Set before anything is written, so the caller knows the path even when writing or sending
    // throws.
    if (folderPath)
        *folderPath = folder.path();
    const QString file = folder.filePath(QStringLiteral("BA_Receipt.pdf"));
    WriteEReceiptPdf(file, data);
    mailer.SendEmailWithAttachment(to, from, QStringLiteral("Dues Payment Receipt"),
                                   QStringLiteral("A payment receipt is attached."), file);
}
