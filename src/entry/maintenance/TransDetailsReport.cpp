/*
 * Draws the details of one transaction on a paged device and can write the same drawing to a PDF
 * file. DrawTransDetails moves one vertical position down the page through the payment fields, the
 * charge rows and the totals, starting new pages while it goes through the rows.
 * WriteTransDetailsPdf sets up a PDF writer, passes it to that drawing code and then checks that a
 * file came out. Both report failure by throwing std::runtime_error.
 */
#include "entry/maintenance/TransDetailsReport.h"

#include "dues/maintenance/CurrencyText.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace {

// An invalid date, such as a charge without a paid-through date, prints as an empty text.
QString ShortDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

}  // namespace

void DrawTransDetails(QPagedPaintDevice& device, const dues::TTransactionDetails& d) {
    // The margins are in points, the default unit of QPageLayout, so 18 is a quarter of an inch.
    // The layout is set before the painter starts so that it holds from the first page.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18)));
    QPainter painter(&device);
    // The painter stays inactive when the device cannot start, for example when the PDF file
    // cannot be opened for writing.
    if (!painter.isActive())
        throw std::runtime_error("The transaction details could not be printed.");
    const double dpi = device.logicalDpiY();
    const QFont body(QStringLiteral("Sans Serif"), 10);
    painter.setFont(body);
    // Distances are in inches times the device's resolution, which keeps the layout the same on
    // each device: at 300 dpi a line is 66 units.
    const int line = int(dpi * 0.22);
    int y = line;
    const int width = painter.viewport().width();
    // Captures y by reference, so each call draws at the current baseline. The column is given in
    // inches: 1.3 at 300 dpi starts at 390.
    const auto text = [&](double inches, const QString& value) { painter.drawText(int(inches * dpi), y, value); };
    painter.setFont(QFont(body.family(), 14, QFont::Bold));
    text(0, QStringLiteral("Transaction Details"));
    y += line * 2;
    painter.setFont(body);
    const std::pair<QString, QString> head[] = {
        {QStringLiteral("Date:"), ShortDate(d.Date)},           {QStringLiteral("Receipt #:"), d.ReceiptNumber},
        {QStringLiteral("Batch:"), d.BatchCode},                {QStringLiteral("Activity:"), d.Activity},
        {QStringLiteral("Check #:"), d.CheckNumber},            {QStringLiteral("Note:"), d.Note},
        {QStringLiteral("Amount Paid:"), dues::CurrencyText(d.PaymentAmount)},
        {QStringLiteral("Credit:"), dues::CurrencyText(d.CreditAmount)},
    };
    for (const auto& [caption, value] : head) {
        text(0, caption);
        text(1.3, value);
        y += line;
    }
    y += line;
    painter.setFont(QFont(body.family(), body.pointSize(), QFont::Bold));
    text(0, QStringLiteral("Code"));
    text(1.0, QStringLiteral("Item #"));
    text(1.6, QStringLiteral("Description"));
    text(4.2, QStringLiteral("Quant."));
    text(5.0, QStringLiteral("Item Total"));
    text(6.2, QStringLiteral("Pd. Thru"));
    y += line;
    painter.setFont(body);
    for (const dues::TTransDetailRow& row : d.Charges) {
        // Six lines are kept free for what follows the last row. A row drawn exactly at height - 6
        // lines puts "Total" at height - 5, and the four subtotals from height - 3 down to the
        // last baseline at the height itself. A smaller reserve would push them off the page, as
        // no page break is made after this loop.
        if (y > painter.viewport().height() - line * 6) {
            device.newPage();
            y = line;
        }
        text(0, row.Code);
        text(1.0, QString::number(row.ItemNumber));
        text(1.6, row.Description);
        text(4.2, QString::number(row.Quantity));
        text(5.0, dues::CurrencyText(row.ItemTotal));
        text(6.2, ShortDate(row.PaidThru));
        y += line;
    }
    painter.drawLine(0, y - line / 2, width, y - line / 2);
    text(1.6, QStringLiteral("Total"));
    text(5.0, dues::CurrencyText(d.Totals.SubTotal));
    y += line * 2;
    const std::pair<QString, QString> totals[] = {
        {QStringLiteral("BASIC DUES"), dues::CurrencyText(d.Totals.Basic) + QStringLiteral("  ") + d.Totals.BasicLabel},
        {QStringLiteral("WORK DUES"), dues::CurrencyText(d.Totals.Work) + QStringLiteral("  ") + d.Totals.WorkLabel},
        {QStringLiteral("OTHER"), dues::CurrencyText(d.Totals.Other)},
        {QStringLiteral("AMT. DUE"), dues::CurrencyText(d.Totals.SubTotal)},
    };
    for (const auto& [caption, value] : totals) {
        text(0, caption);
        text(1.3, value);
        y += line;
    }
    painter.end();
}

void WriteTransDetailsPdf(const QString& fileName, const dues::TTransactionDetails& details) {
    {
        // The inner block destroys the writer before the file is examined below, so its output is
        // complete by then.
        QPdfWriter writer(fileName);
        // Must come before the drawing starts, because DrawTransDetails derives its positions from
        // the device's resolution.
        writer.setResolution(300);
        writer.setTitle(QString::fromLatin1(kTransDetailsReportName) + QStringLiteral(" PTID ") +
                        QString::number(details.PaymentTableID));
        DrawTransDetails(writer, details);
    }
    if (!QFile::exists(fileName) || QFile(fileName).size() == 0)
        throw std::runtime_error(QStringLiteral("The transaction details could not be written to %1.").arg(fileName).toStdString());
}
