/*
 * Turns the applicants or workers a run has listed into titles, columns and rows of plain text,
 * then paints them page by page. ReRegListData and ShortCallListData fix the wording and column
 * places of their lists, while PrintProcessingList knows only the finished data and serves both.
 * It measures the fonts on the target printer first and works out how many rows fit under the
 * heading, so the page total is known before the first page is painted.
 */
#include "referral/processing/ProcessingLists.h"

#include "referral/processing/ReRegProcessingRules.h"
#include "referral/processing/ShortCallProcessingRules.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

// Inches from the paper's top left corner: kCentre is half the 8.5 in width of letter paper, and
// kBottom is the limit the rows are fitted to.
constexpr double kLeft = 0.75, kTop = 0.5, kRight = 8.0, kRuleLeft = 0.5, kBottom = 10.5, kCentre = 4.25;

QFont ListFont(int points, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// An invalid date leaves its cell blank.
QString Day(const QDateTime& value) { return value.isValid() ? value.date().toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

}  // namespace

QString ProcessingListLocalTitle(const QString& localNumber) {
    QString number = localNumber.trimmed();
    while (number.startsWith(u'0'))
        number.remove(0, 1);
    return QStringLiteral("ORVU LOCAL ") + number + QStringLiteral(" REFERRAL");
}

TProcessingListData ReRegListData(const std::vector<TReRegApplicant>& applicants, const QDate& comparisonDate,
                                  const QString& localNumber, const QDate& today) {
    TProcessingListData data;
    data.Today = today;
    data.Titles = {ProcessingListLocalTitle(localNumber), QStringLiteral("Applicants whose registration has expired"),
                   QStringLiteral("as of ") + comparisonDate.toString(QStringLiteral("MM/dd/yy"))};
    // ColumnX, Headings and the cells of a row are matched by position, so a new column needs an
    // entry in all three.
    data.ColumnX = {0.75, 3.0, 4.75, 5.75, 6.75};
    data.Headings = {QStringLiteral("NAME"), QStringLiteral("STATUS"), QStringLiteral("LAST SIGNED"), QStringLiteral("DEADLINE"),
                     QStringLiteral("EXEMPT")};
    for (const TReRegApplicant& a : applicants)
        data.Rows.push_back({a.FullName, a.Status, Day(a.ReregistrationDate), Day(a.ReregistrationDeadline),
                             a.ResignExempt ? QStringLiteral("EXEMPT") : QString()});
    return data;
}

TProcessingListData ShortCallListData(const std::vector<TShortCallWorker>& workers, int daysLimit, const QString& workingDaysString,
                                      const QString& targetText, const QString& localNumber, const QDate& today) {
    TProcessingListData data;
    data.Today = today;
    // targetText takes a title line even when empty, so this heading is one line taller than the
    // re-sign list's.
    data.Titles = {ProcessingListLocalTitle(localNumber),
                   QStringLiteral("Applicants who have worked longer than ") + QString::number(daysLimit) + u' ' + workingDaysString,
                   QStringLiteral("as of ") + today.toString(QStringLiteral("MM/dd/yy")), targetText};
    data.ColumnX = {0.75, 3.75, 5.75};
    data.Headings = {QStringLiteral("NAME"), QStringLiteral("STATUS"), QStringLiteral("START DATE")};
    for (const TShortCallWorker& w : workers)
        data.Rows.push_back({w.FullName, w.Status, Day(w.StartDate)});
    return data;
}

int PrintProcessingList(QPrinter& printer, const TProcessingListData& data) {
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Full page puts the origin at the corner of the paper, so the inch positions are not shifted
    // by the printer's margins.
    printer.setFullPage(true);
    const QFont font2 = ListFont(10, false), font3 = ListFont(14, true), font4 = ListFont(10, false), font5 = ListFont(10, true);
    const double dpi = printer.resolution();
    auto line = [&](const QFont& font) { return QFontMetricsF(font, &printer).height() / dpi; };
    // The heading's height decides how many body lines a page holds.
    const double headingEnd = kTop + line(font2) + data.Titles.size() * line(font3) + 3 * line(font5);
    // headingEnd must add up the same steps y takes below: the date, the titles, then a blank
    // line, the column headings and the gap under the rule. The lower bound of 1 keeps the divisor
    // in the page count from being zero.
    const int perPage = std::max(1, int(std::floor((kBottom - headingEnd) / line(font4))));
    // Rounds up, so 100 rows at 45 a page give 144 / 45 = 3 pages; an empty list still prints one
    // page with its heading.
    const int pages = std::max(1, int((data.Rows.size() + size_t(perPage) - 1) / size_t(perPage)));

    QPainter painter(&printer);
    auto at = [&](double inches) { return inches * dpi; };
    auto text = [&](const QFont& font, double x, double y, const QString& value) {
        painter.setFont(font);
        // drawText takes the baseline, so the ascent is added to let y mean the top of the line.
        painter.drawText(QPointF(at(x), at(y) + QFontMetricsF(font, &printer).ascent()), value);
    };
    // Runs on across the pages, while n starts again on each.
    size_t next = 0;
    for (int page = 1; page <= pages; ++page) {
        // The painter has already opened the first page.
        if (page > 1)
            printer.newPage();
        double y = kTop;
        text(font2, kLeft, y, data.Today.toString(QStringLiteral("M/d/yyyy")));
        const QString pageText = QString::number(page) + QStringLiteral(" of ") + QString::number(pages);
        painter.setFont(font2);
        text(font2, kRight - QFontMetricsF(font2, &printer).horizontalAdvance(pageText) / dpi, y, pageText);
        y += line(font2);
        for (const QString& title : data.Titles) {
            const double width = QFontMetricsF(font3, &printer).horizontalAdvance(title) / dpi;
            text(font3, kCentre - width / 2, y, title);
            y += line(font3);
        }
        y += line(font5);
        for (size_t c = 0; c < data.Headings.size() && c < data.ColumnX.size(); ++c)
            text(font5, data.ColumnX[c], y, data.Headings[int(c)]);
        y += line(font5);
        painter.setPen(QPen(Qt::black, at(0.01)));
        painter.drawLine(QPointF(at(kRuleLeft), at(y)), QPointF(at(kRight), at(y)));
        y += line(font5);
        for (int n = 0; n < perPage && next < data.Rows.size(); ++n, ++next) {
            const QStringList& row = data.Rows[next];
            for (int c = 0; c < row.size() && size_t(c) < data.ColumnX.size(); ++c)
                text(font4, data.ColumnX[size_t(c)], y, row[c]);
            y += line(font4);
        }
    }
    painter.end();
    return pages;
}
