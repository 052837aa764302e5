/*
 * Prints a member's outstanding charges as a table with a total, over as many pages as needed.
 * PrintCurrentMemberCharges selects the printer job, obtains a printer and hands it to
 * DrawCurrentMemberCharges, which works on any paged device. There a shared vertical position runs
 * down the page; each new page resets it and repeats the title, the member and the column
 * headings.
 */
#include "entry/member/CurrentMemberChargesReport.h"

#include "framework/genutil/GenUtilPrinting.h"
#include "records/entry/RecordScreenHost.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {

// Column edges as shares of the page width: code, description, period, quantity, amount.
constexpr double kEdges[] = {0.0, 0.14, 0.60, 0.74, 0.84, 1.0};

// Draws up to five cells, the number of columns that the six edges enclose; more would read past
// the array. It leaves the painter in the bold or plain font it used, so callers must not rely on
// the font afterwards.
void DrawLine(QPainter& painter, int top, int width, int height, const QStringList& cells, bool bold) {
    QFont font = painter.font();
    font.setBold(bold);
    painter.setFont(font);
    for (int c = 0; c < cells.size(); ++c) {
        // On a page 1000 wide the description runs from 140 to 600. The 6 units taken off its
        // width below leave a gap, so that a right-aligned number does not touch the next column.
        const int left = int(kEdges[c] * width);
        const int right = int(kEdges[c + 1] * width);
        // Numbers stand right, texts left.
        const Qt::Alignment align = c >= 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawText(QRect(left, top, right - left - 6, height), int(align), cells[c]);
    }
}

}  // namespace

void DrawCurrentMemberCharges(QPagedPaintDevice& device, const QString& memberLine,
                              const std::vector<dues::TDuesOwedDetailRow>& rows) {
    QPainter painter(&device);
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(10);
    painter.setFont(font);
    const int width = painter.viewport().width();
    const int pageHeight = painter.viewport().height();
    // One and a half times the font height as measured on this device, so it fits the printer's
    // resolution: a height of 40 gives lines of 60.
    const int lineHeight = QFontMetrics(font, &device).height() * 3 / 2;
    const QStringList header = {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Period"),
                                QStringLiteral("Quantity"), QStringLiteral("Amount")};
    int top = 0;
    // Title and member line take three lines and a blank one follows, so the headings start at 4
    // lines and the rows at 5. The font is set back at the end because DrawLine leaves it bold.
    auto startPage = [&] {
        QFont title = font;
        title.setPointSizeF(14);
        title.setBold(true);
        painter.setFont(title);
        painter.drawText(QRect(0, 0, width, lineHeight * 2), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Current Member Charges"));
        painter.setFont(font);
        painter.drawText(QRect(0, lineHeight * 2, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, memberLine);
        top = lineHeight * 4;
        DrawLine(painter, top, width, lineHeight, header, true);
        top += lineHeight;
        painter.drawLine(0, top, width, top);
        painter.setFont(font);
    };
    startPage();
    TMoney total;
    for (const dues::TDuesOwedDetailRow& row : rows) {
        // A row needs room for itself and one more line. With lines of 60 on a page 1000 high,
        // rows start at 300 and the tenth at 840; the next would start at 900, and 900 + 120 is
        // over 1000, so a new page begins.
        if (top + 2 * lineHeight > pageHeight) {
            device.newPage();
            startPage();
        }
        DrawLine(painter, top, width, lineHeight,
                 {row.ChargeCode, row.Description,
                  row.Period.isValid() ? row.Period.toString(QStringLiteral("MM/yyyy")) : QString(),
                  QString::number(row.Quantity), row.Amount.ToDisplayString(2)},
                 false);
        // The total is summed from the rows as they are drawn, so it matches the printed list.
        total += row.Amount;
        top += lineHeight;
    }
    // The total line has to pass the same test: after exactly ten rows in the example above it
    // moves to a second page, under repeated headings. An empty list still prints headings and
    // total.
    if (top + 2 * lineHeight > pageHeight) {
        device.newPage();
        startPage();
    }
    painter.drawLine(0, top, width, top);
    DrawLine(painter, top, width, lineHeight,
             {QString(), QStringLiteral("Total Owed"), QString(), QString(), total.ToDisplayString(2)}, true);
}

void PrintCurrentMemberCharges(const QString& memberLine, const std::vector<dues::TDuesOwedDetailRow>& rows) {
    if (!RecordScreenHost().SelectPrinterJob(QStringLiteral("Screen Prints")))
        return;
    const TScreenPrintHooks& hooks = ScreenPrintHooks();
    // The hook can supply a different printer; otherwise a default one is made, after the job has
    // been selected. Either way it is released when this function returns.
    std::unique_ptr<QPrinter> printer = hooks.MakePrinter ? hooks.MakePrinter() : std::make_unique<QPrinter>();
    printer->setDocName(QStringLiteral("Current Member Charges"));
    DrawCurrentMemberCharges(*printer, memberLine, rows);
}
