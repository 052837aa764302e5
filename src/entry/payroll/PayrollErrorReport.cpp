/*
 * Collects the rows that carry a basic-dues note and paints them as a paged table. NotedRows
 * copies what it needs out of the data set, so Draw works from plain values and needs no open
 * cursor. Draw fixes the page count from the device's size before it paints, because the foot of
 * the first page already names the total.
 */
#include "entry/payroll/PayrollErrorReport.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

// Column edges as shares of the page width: name, SSN, error, subtotal.
constexpr double kEdges[] = {0.0, 0.28, 0.42, 0.86, 1.0};

// Cell c runs from edge c to edge c + 1, so kEdges must hold one entry more than there are cells.
// On a width of 1000 the third cell starts at 420 and ends at 854, the 6 units keeping neighbours
// apart. Bold is switched off again at the end because the painter keeps its font between calls.
void DrawCells(QPainter& painter, int top, int width, int height, const QStringList& cells, bool bold) {
    QFont font = painter.font();
    font.setBold(bold);
    painter.setFont(font);
    for (int c = 0; c < cells.size(); ++c) {
        const int left = int(kEdges[c] * width);
        const int right = int(kEdges[c + 1] * width);
        const Qt::Alignment align = c == 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawText(QRect(left, top, right - left - 6, height), int(align), cells[c]);
    }
    font.setBold(false);
    painter.setFont(font);
}

}  // namespace

const QString TPayrollErrorReport::kReportName = QStringLiteral("PRDError");
const QString TPayrollErrorReport::kBatchParam = QStringLiteral("batch");

std::vector<TPayrollErrorRow> TPayrollErrorReport::NotedRows(TDataSet& rows, const std::function<TMoney()>& subTotal) {
    std::vector<TPayrollErrorRow> noted;
    if (!rows.Active() || rows.IsEmpty())
        return noted;
    const TBookmark at = rows.GetBookmark();
    rows.DisableControls();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString error = rows.FieldByName(QStringLiteral("BDERROR"))->AsString();
        if (error.isEmpty())
            continue;
        // subTotal reads the row under the cursor, so it has to be called here, before the loop
        // moves on.
        noted.push_back({rows.FieldByName(QStringLiteral("MEMBER_NAME"))->AsString(),
                         rows.FieldByName(QStringLiteral("MEMBER_ID"))->AsString(), error, subTotal()});
    }
    rows.GotoBookmark(at);
    rows.EnableControls();
    return noted;
}

void TPayrollErrorReport::Draw(QPagedPaintDevice& device, const QString& batch,
                               const std::vector<TPayrollErrorRow>& rows, const QDate& printed) {
    // Set before the painter starts, so that the first page and the sizes measured below are
    // already landscape.
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&device);
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(10);
    painter.setFont(font);
    const int width = painter.viewport().width();
    const int pageHeight = painter.viewport().height();
    const int lineHeight = QFontMetrics(font, &device).height() * 3 / 2;
    const int headerHeight = lineHeight * 4;
    const int footerHeight = lineHeight * 2;
    // The number of pages first: the foot says "Page n of m".
    const int perPage = std::max(1, (pageHeight - headerHeight - footerHeight) / lineHeight);
    // Rounds up: with 44 rows to a page, 45 rows give (45 + 43) / 44 = 2 pages. An empty list
    // still gives one page with its headings.
    const int pages = std::max<int>(1, (int(rows.size()) + perPage - 1) / perPage);

    auto drawPage = [&](int page) {
        QFont title = font;
        title.setPointSizeF(14);
        title.setBold(true);
        painter.setFont(title);
        painter.drawText(QRect(0, 0, width, lineHeight * 2), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Preliminary Error Report for: ") + batch);
        painter.setFont(font);
        DrawCells(painter, lineHeight * 3, width, lineHeight,
                  {QStringLiteral("Name"), QStringLiteral("SSN"), QStringLiteral("Error"), QStringLiteral("Subtotal")},
                  true);
        painter.drawLine(0, headerHeight, width, headerHeight);
        const int foot = pageHeight - lineHeight;
        painter.drawText(QRect(0, foot, width / 2, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         printed.toString(QStringLiteral("MM/dd/yyyy")));
        painter.drawText(QRect(width / 2, foot, width / 2, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    };
    int page = 1;
    drawPage(page);
    int top = headerHeight;
    int onPage = 0;
    for (const TPayrollErrorRow& row : rows) {
        // Tested before a row is drawn, not after, so a last page that is exactly full is not
        // followed by a blank one and the count in the foot holds.
        if (onPage == perPage) {
            device.newPage();
            drawPage(++page);
            top = headerHeight;
            onPage = 0;
        }
        DrawCells(painter, top, width, lineHeight, {row.Name, row.SSN, row.Error, row.SubTotal.ToDisplayString(2)},
                  false);
        top += lineHeight;
        ++onPage;
    }
}
