/*
 * Reads an employer's members from the database and paints them as a paged list with fixed
 * columns. EmployeesOf turns the query into plain rows, and PrintEmployeeList draws those rows
 * without touching the database, passing each member id through PrintedMemberId so that the
 * masking rule sits in one place. Both printing functions test the local number against the same
 * constant, which switches the id format and the last column together.
 */
#include "records/employer/EmployeeList.h"

#include "db/access/NoBDE.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/data/Field.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

const QString kDuesLocal = QStringLiteral("0292");

}  // namespace

std::vector<TEmployeeLine> EmployeesOf(TDatabase& database, const QString& employerCode, bool byName) {
    TQuery query;
    query.SetDatabaseName(database.DatabaseName);
    // Subselects instead of joins keep one row per member even when several history or payment
    // rows exist, and a member with none still appears, with a null date. "order by 6" means the
    // sixth selected column, START_DATE, so adding or moving a column before it changes the sort.
    query.SetSQLText(QStringLiteral(
                         "select M.FIRST_NAME, M.MI, M.LAST_NAME, M.MEMBER_ID, M.JOB_CLASS_CODE,\n"
                         " (select max(H.START_DATE) from EMPLOYMENT_HISTORY H where H.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID\n"
                         "   and H.EMPLOYER_CODE = M.EMPLOYER_CODE) START_DATE,\n"
                         " (select max(P.PAID_THRU_DATE) from MEMBER_PAYMENT_DATE P where P.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID\n"
                         "   and P.CHARGE_CODE = 'D') DUES_PAID_THRU\n"
                         "from MEMBER M\nwhere M.EMPLOYER_CODE = :EMPLOYER_CODE\n") +
                     (byName ? QStringLiteral("order by M.LAST_NAME, M.FIRST_NAME, M.MI")
                             : QStringLiteral("order by 6, M.LAST_NAME, M.FIRST_NAME")));
    query.ParamByName(QStringLiteral("EMPLOYER_CODE")).SetAsString(employerCode);
    query.Open();
    std::vector<TEmployeeLine> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList name;
        // Blank parts are skipped so that no double space appears: "ANN", "", "LEE" gives "ANN
        // LEE".
        for (const char* part : {"FIRST_NAME", "MI", "LAST_NAME"})
            if (const QString text = query.FieldByName(QString::fromLatin1(part))->AsString().trimmed(); !text.isEmpty())
                name << text;
        rows.push_back({name.join(u' '), query.FieldByName(QStringLiteral("MEMBER_ID"))->AsString(),
                        query.FieldByName(QStringLiteral("START_DATE"))->AsDate(),
                        query.FieldByName(QStringLiteral("JOB_CLASS_CODE"))->AsString(), QString(),
                        query.FieldByName(QStringLiteral("DUES_PAID_THRU"))->AsDate()});
    }
    query.Close();
    return rows;
}

QString PrintedMemberId(const QString& memberId, const QString& localNumber, bool fullSSNAuthorized) {
    // Tested before the user's right, so this local's list is masked even for an authorized user.
    // mid(7, 4) expects the id with its dashes: "123-45-6789" gives "###-##-6789".
    if (localNumber == kDuesLocal)
        return QStringLiteral("###-##-") + memberId.mid(7, 4);
    return fullSSNAuthorized ? memberId : MaskSSNText(memberId, false);
}

void PrintEmployeeList(QPagedPaintDevice& device, const QString& employerName, const std::vector<TEmployeeLine>& rows,
                       const QString& localNumber, bool fullSSNAuthorized, const QDate& today) {
    QPainter painter(&device);
    const double dpi = device.logicalDpiY();
    const QPointF origin = device.pageLayout().paintRectPixels(device.logicalDpiX()).topLeft();
    QFont font(QStringLiteral("Courier"), 10);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double line = metrics.lineSpacing() / dpi;
    // Positions are inches from the corner of the paper, while the painter starts at the printable
    // area, hence the subtraction of origin. drawText wants a baseline, so the ascent is added and
    // y means the top of a line.
    const auto at = [&](double x, double y) { return QPointF(x * dpi, (y + metrics.ascent() / dpi) * dpi) - origin; };
    const auto left = [&](double x, double y, const QString& text) { painter.drawText(at(x, y), text); };
    const auto centre = [&](double x, double y, const QString& text) {
        painter.drawText(at(x, y) - QPointF(metrics.horizontalAdvance(text) / 2, 0), text);
    };
    const bool dues = localNumber == kDuesLocal;
    int page = 0;
    double y = 0;
    const auto header = [&] {
        ++page;
        y = 0.5;
        centre(4.25, y, QStringLiteral("EMPLOYEE LIST FOR ") + employerName);
        y += line;
        left(0.5, y, today.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("  PAGE: ") + QString::number(page));
        y += 2 * line;
        left(1.0, y, QStringLiteral("NAME"));
        left(3.5, y, QStringLiteral("SSN"));
        left(4.9, y, QStringLiteral("START DATE"));
        left(6.1, y, QStringLiteral("CLASS"));
        left(7.0, y, dues ? QStringLiteral("Due Pd Thru") : QStringLiteral("PORT CD."));
        y += 1.5 * line;
    };
    // Drawn before the loop, so an empty list still gets its heading and a total of 0.
    header();
    for (const TEmployeeLine& row : rows) {
        if (y + line > 10.5) {
            device.newPage();
            header();
        }
        // Ten-point Courier sets twelve characters to the inch, so 24 characters take 2 inches and
        // end at 3.0, clear of the column at 3.5.
        left(1.0, y, row.FullName.left(24));
        left(3.5, y, PrintedMemberId(row.MemberId, localNumber, fullSSNAuthorized));
        left(4.9, y, row.StartDate.isValid() ? row.StartDate.toString(QStringLiteral("MM/dd/yy")) : QString());
        left(6.1, y, row.JobClass);
        left(7.0, y, dues ? (row.DuesPaidThru.isValid() ? row.DuesPaidThru.toString(QStringLiteral("MM/dd/yy")) : QString()) : row.PortCode);
        y += line;
    }
    y += line;
    left(1.0, y, QStringLiteral("Total Employees: ") + QString::number(rows.size()));
}
