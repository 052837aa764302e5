/*
 * Builds the list of dropped or rolled applicants as HTML and paints it through a QTextDocument.
 * Printing takes its content from the HTML function, so both show the same report, and nothing is
 * queried here: names and counts arrive ready in the rows.
 */
#include "referral/strikes/StrikeDropReport.h"

#include <QPrinter>
#include <QTextDocument>

namespace {
QString Esc(const QString& text) { return text.toHtmlEscaped(); }
}  // namespace

QString StrikeDropReportHtml(const TStrikeDropReportData& data) {
    QString html = QStringLiteral("<html><body style=\"font-family: 'Liberation Sans', Arial; font-size: 10pt\">");
    html += QStringLiteral("<h2 style=\"text-align:center\">Strike Rejection Report</h2>");
    html += QStringLiteral("<p style=\"text-align:center\">") + Esc(data.UnionName) + QStringLiteral("<br>Local ") +
            Esc(data.LocalNum) + QStringLiteral("</p>");
    html += QStringLiteral("<p><b>Book:</b> ") + Esc(data.BookName) + QStringLiteral("</p><p>") +
            (data.Rolled ? QStringLiteral("The following members have been rolled to the bottom of the book:")
                         : QStringLiteral("The following members have been dropped from the book:")) +
            QStringLiteral("</p>");
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr><th align=\"left\">Name</th>"
                           "<th align=\"left\">Book#</th><th align=\"left\">Reg. Date</th><th align=\"left\">Strikes</th></tr>");
    // Text from the database goes through Esc, so a name with & or < can't break the table;
    // numbers need no escaping. A row without a valid registration date gets an empty cell, since
    // QDateTime then formats to an empty string.
    for (const TStrikeEligibleRow& row : data.Rows)
        html += QStringLiteral("<tr><td>") + Esc(row.ReportName()) + QStringLiteral("</td><td>") + QString::number(row.BookNumber) +
                QStringLiteral("</td><td>") + row.RegistrationDate.toString(QStringLiteral("M/d/yy")) + QStringLiteral("</td><td>") +
                QString::number(row.CurrentRejectionCount) + QStringLiteral("</td></tr>");
    html += QStringLiteral("</table></body></html>");
    return html;
}

void PrintStrikeDropReport(QPrinter& printer, const TStrikeDropReportData& data) {
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document.setHtml(StrikeDropReportHtml(data));
    // The margins must be set before print, which lays the pages out on the printer's page as it
    // stands then.
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    document.print(&printer);
}
