/*
 * Fetches the contracts due for notification and prints them as a paged list.
 * ContractsForNotification copies the query's rows into plain structs, so printing needs no open
 * query. PrintContractNotification goes through them with one running height in inches, which a
 * small painter class turns into device units. Rows print in the order given, so the sort by
 * expiry date comes from the query.
 */
#include "records/employer/ContractNotification.h"

#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "records/employer/EmployerRecord.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

// Zero-based: the first month is at index 0. The list is built once, so the returned reference
// stays valid.
const QStringList& NotificationMonthNames() {
    static const QStringList names{"JANUARAY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                   "JULY",     "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    return names;
}

std::vector<TContractNotice> ContractsForNotification(TDatabase& database, int month, int year) {
    TQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(QStringLiteral("select * from GET_CONTRACTS_FOR_NOTIFICATION(:Mydate, :MygracePeriod) order by EXPIREDATE"));
    query.ParamByName(QStringLiteral("Mydate")).SetAsDate(ContractNotificationDate(month, year));
    query.ParamByName(QStringLiteral("MygracePeriod")).SetAsInteger(kContractNotificationGracePeriod);
    query.Open();
    std::vector<TContractNotice> rows;
    // The braces match values to TContractNotice's members by position, so the two orders must
    // agree. An empty result gives an empty vector.
    for (query.First(); !query.Eof(); query.Next())
        rows.push_back({query.FieldByName(QStringLiteral("EMPCODE"))->AsString(), query.FieldByName(QStringLiteral("EMPNAME"))->AsString(),
                        query.FieldByName(QStringLiteral("CONTRACTCODE"))->AsString(),
                        query.FieldByName(QStringLiteral("VARIANTCODE"))->AsString(),
                        query.FieldByName(QStringLiteral("EXPIREDATE"))->AsDate(),
                        query.FieldByName(QStringLiteral("NOTIFYWINDOW"))->AsInteger()});
    query.Close();
    return rows;
}

namespace {

// Drawing in inches from the paper's corner.
class TInchPainter {
public:
    // Painting begins here and lasts until the object is destroyed, so the page layout must be set
    // beforehand. The painter's zero point is the corner of the printable area; origin_ holds its
    // distance from the paper's corner in pixels.
    explicit TInchPainter(QPagedPaintDevice& device) : device_(device), painter_(&device) {
        dpi_ = device.logicalDpiY();
        origin_ = device.pageLayout().paintRectPixels(device.logicalDpiX()).topLeft();
    }
    void SetFont(int points, bool bold) {
        QFont font(QStringLiteral("Arial"), points);
        font.setBold(bold);
        painter_.setFont(font);
    }
    double LineHeight() const { return QFontMetricsF(painter_.font(), &device_).lineSpacing() / dpi_; }
    // y is the top of the line, while drawText wants the baseline, hence the added ascent.
    void Left(double x, double y, const QString& text) { painter_.drawText(At(x, y + Ascent()), text); }
    void Right(double x, double y, const QString& text) {
        painter_.drawText(At(x, y + Ascent()) - QPointF(QFontMetricsF(painter_.font(), &device_).horizontalAdvance(text), 0), text);
    }
    void Centre(double x, double y, const QString& text) {
        const double w = QFontMetricsF(painter_.font(), &device_).horizontalAdvance(text);
        painter_.drawText(At(x, y + Ascent()) - QPointF(w / 2, 0), text);
    }
    void Line(double x1, double x2, double y) { painter_.drawLine(At(x1, y), At(x2, y)); }
    void NewPage() { device_.newPage(); }
    double PageBottom() const { return 10.25; }

private:
    double Ascent() const { return QFontMetricsF(painter_.font(), &device_).ascent() / dpi_; }
    // At 300 dpi with margins of 0.25 inch, origin_ is (75, 75), so (0.5, 1) becomes (150 - 75,
    // 300 - 75) = (75, 225).
    QPointF At(double x, double y) const { return QPointF(x * dpi_, y * dpi_) - origin_; }
    QPagedPaintDevice& device_;
    QPainter painter_;
    double dpi_ = 72;
    QPointF origin_;
};

}  // namespace

void PrintContractNotification(QPagedPaintDevice& device, const std::vector<TContractNotice>& rows, const QString& monthName,
                               int year, const QDate& today) {
    TInchPainter out(device);
    int page = 0;
    double y = 0;
    // Leaves y at the first row and the font at 9 points, which the rows and their height tests
    // rely on.
    const auto header = [&] {
        ++page;
        y = 0.75;
        out.SetFont(14, true);
        out.Centre(4.25, y, QStringLiteral("Contracts Requiring Notification"));
        y += 2 * out.LineHeight();
        out.SetFont(11, false);
        out.Centre(4.25, y, monthName + QLatin1Char(' ') + QString::number(year));
        out.SetFont(9, false);
        out.Right(7.75, y, QStringLiteral("Page ") + QString::number(page));
        out.Left(0.75, y, QStringLiteral("Date: ") + today.toString(QStringLiteral("M/d/yy")));
        // Set before y moves, because LineHeight follows the current font.
        out.SetFont(11, true);
        y += 3 * out.LineHeight();
        out.Left(0.5, y, QStringLiteral("Code"));
        out.Left(1.25, y, QStringLiteral("Employer Name"));
        out.Left(4.75, y, QStringLiteral("Contract/Variant"));
        out.Left(6.75, y, QStringLiteral("Expires"));
        out.Left(7.5, y, QStringLiteral("Advance"));
        y += out.LineHeight();
        out.Line(0.5, 8.0, y);
        y += 0.05;
        out.SetFont(9, false);
    };
    header();
    for (const TContractNotice& row : rows) {
        // With a line height of 0.15, a row at 10.05 ends at 10.20 and fits; one at 10.15 would
        // end at 10.30 and goes to a new page.
        if (y + out.LineHeight() > out.PageBottom()) {
            out.NewPage();
            header();
        }
        out.Left(0.5, y, row.EmpCode);
        out.Left(1.25, y, row.EmpName);
        out.Left(4.75, y, row.ContractCode + QLatin1Char('/') + row.VariantCode);
        out.Left(6.75, y, row.ExpireDate.toString(QStringLiteral("MM/dd/yy")));
        out.Left(7.7, y, QString::number(row.NotifyWindow));
        y += out.LineHeight();
    }
    y += 2 * out.LineHeight();
    // The gap above may have passed the page's end, so the count is tested too and can land alone
    // under fresh headings. No rows still give one page with a count of 0.
    if (y + out.LineHeight() > out.PageBottom()) {
        out.NewPage();
        header();
    }
    out.Left(0.75, y, QStringLiteral("Count:  ") + QString::number(rows.size()));
}
