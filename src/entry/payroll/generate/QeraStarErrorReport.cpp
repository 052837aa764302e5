/*
 * Prints the service records that carry an error text as a landscape table, and shows it in a
 * print preview. Draw first collects the failing records and works out the page count, then draws
 * page by page on the device it is given. The preview calls Draw again whenever it needs the
 * pages, so Draw keeps nothing between calls and starts from the first record.
 */
#include "entry/payroll/generate/QeraStarErrorReport.h"

#include "framework/genutil/GenUtilPrinting.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>
#include <vector>

namespace {

struct TColumn {
    const char* field;
    const char* heading;
    double left;  // share of the page width
};

// The left shares must rise from entry to entry, because a column ends where the next one starts.
// The last column runs to the page edge.
const TColumn kColumns[] = {{"ssn", "SSN", 0.0},          {"lname", "Last Name", 0.1},  {"fname", "First Name", 0.22},
                            {"fedid", "Tax ID", 0.34},    {"period", "Period", 0.43},   {"dues", "Dues", 0.5},
                            {"work_dues", "Work Dues", 0.56}, {"death_fund", "Death Fund", 0.63},
                            {"error", "Error", 0.7}};

}  // namespace

const char* const TQeraStarErrorReport::kReportName = "QeraStarError";

void TQeraStarErrorReport::Draw(QPagedPaintDevice& device, TClientDataSet& records) {
    // Collected before drawing, since each page's footer needs the total number of pages.
    std::vector<QStringList> lines;
    for (records.First(); !records.Eof(); records.Next()) {
        if (records.FieldByName(QStringLiteral("error"))->AsString().isEmpty())
            continue;
        QStringList cells;
        for (const TColumn& c : kColumns)
            cells << records.FieldByName(QString::fromLatin1(c.field))->AsString();
        lines.push_back(cells);
    }
    records.First();

    // Set before the painter starts, so that the first page and the viewport sizes below are
    // already landscape.
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&device);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9);
    painter.setFont(font);
    const int width = painter.viewport().width();
    const int pageHeight = painter.viewport().height();
    const int lineHeight = QFontMetrics(font, &device).height() * 3 / 2;
    const int headerHeight = lineHeight * 4;
    // Four lines go to the heading and two are kept free at the foot. With a height of 1000 and
    // lines of 20, (1000 - 80 - 40) / 20 gives 44 rows. The minimum of 1 keeps the next division
    // valid.
    const int perPage = std::max(1, (pageHeight - headerHeight - lineHeight * 2) / lineHeight);
    // Rounds up: 45 rows at 44 a page make 2 pages. Without rows there is still one page with
    // headings.
    const int pages = std::max<int>(1, (int(lines.size()) + perPage - 1) / perPage);
    auto drawCells = [&](int top, const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c) {
            const int left = int(kColumns[c].left * width);
            const int right = c + 1 < cells.size() ? int(kColumns[c + 1].left * width) : width;
            painter.drawText(QRect(left, top, right - left - 4, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             cells[c]);
        }
    };
    auto drawPage = [&](int page) {
        QFont title = font;
        title.setPointSizeF(14);
        title.setBold(true);
        painter.setFont(title);
        painter.drawText(QRect(0, 0, width, lineHeight * 2), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("QERA-STAR Records in Error"));
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        QStringList headings;
        for (const TColumn& c : kColumns)
            headings << QString::fromLatin1(c.heading);
        drawCells(lineHeight * 3, headings);
        // Back to the plain font, which the rows drawn after this call rely on.
        painter.setFont(font);
        painter.drawLine(0, headerHeight, width, headerHeight);
        painter.drawText(QRect(0, pageHeight - lineHeight, width, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    };
    int page = 1;
    drawPage(page);
    int top = headerHeight;
    int onPage = 0;
    for (const QStringList& cells : lines) {
        // Tested before a row is drawn, so an exactly full last page is not followed by a blank
        // one.
        if (onPage == perPage) {
            device.newPage();
            drawPage(++page);
            top = headerHeight;
            onPage = 0;
        }
        drawCells(top, cells);
        top += lineHeight;
        ++onPage;
    }
}

void PreviewQeraStarErrorReport(TClientDataSet& records, QWidget* parent) {
    const TScreenPrintHooks& hooks = ScreenPrintHooks();
    // Declared before the preview, so the printer outlives the dialog that points to it.
    std::unique_ptr<QPrinter> printer = hooks.MakePrinter ? hooks.MakePrinter() : std::make_unique<QPrinter>();
    printer->setDocName(QString::fromLatin1(TQeraStarErrorReport::kReportName));
    QPrintPreviewDialog preview(printer.get(), parent);
    preview.setObjectName(QStringLiteral("QeraStarErrorPreview"));
    // The lambda holds the records by reference, which works because exec returns only when the
    // dialog is closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) { TQeraStarErrorReport::Draw(*target, records); });
    preview.exec();
}
