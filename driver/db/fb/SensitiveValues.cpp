/*
 * Removes quoted values from conversion error messages while keeping the text around them. The SQL
 * statement is tested once: if it names a listed column, each matched value is hidden, otherwise
 * each value is judged by its own shape.
 */
#include "db/fb/SensitiveValues.h"

#include <QRegularExpression>

namespace {

const QString kHidden = QStringLiteral("(the value is not shown)");

}  // namespace

bool NamesSensitiveColumn(const QString& sql) {
    // The lookarounds count _ and $ as name characters, so MEMBER_ID does not match inside
    // OLD_MEMBER_ID, and E_MEMBER_ID needs its own entry. SSN must be a whole underscore-separated
    // part: SPOUSE_SSN_OLD matches, SSNX does not.
    static const QRegularExpression column(
        QStringLiteral("(?<![A-Z0-9_$])(?:E_MEMBER_ID|MEMBER_ID|GOV_ID|LAST4|LOGIN_PASSWORD|(?:[A-Z0-9$]+_)*SSN(?:_[A-Z0-9$]+)*)"
                       "(?![A-Z0-9_$])"),
        QRegularExpression::CaseInsensitiveOption);
    return column.match(sql).hasMatch();
}

bool LooksLikeSensitiveValue(const QString& value) {
    // Digits group as 3-2-4 or 3-3-3 with each separator optional on its own, so "123-45 6789"
    // matches; surrounding blanks are allowed, a tenth digit is not.
    static const QRegularExpression number(QStringLiteral("^\\s*\\d{3}[- ]?\\d{2}[- ]?\\d{4}\\s*$|^\\s*\\d{3}[- ]?\\d{3}[- ]?\\d{3}\\s*$"));
    return value.startsWith(QLatin1String("v1:")) || value.startsWith(QLatin1String("v1p:")) ||
           number.match(value).hasMatch();
}

QString WithoutSensitiveValues(const QString& message, const QString& sql) {
    // The value runs to the last double quote of its line (it may hold quotes itself).
    static const QRegularExpression conversion(QStringLiteral("(conversion error from string )\"(.*)\""));
    if (!message.contains(QLatin1String("conversion error from string")))
        return message;
    const bool sensitiveStatement = NamesSensitiveColumn(sql);
    QString result;
    qsizetype last = 0;
    for (auto it = conversion.globalMatch(message); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Carries over the text between the previous match and this one unchanged.
        result += message.mid(last, m.capturedStart() - last);
        if (sensitiveStatement || LooksLikeSensitiveValue(m.captured(2)))
            result += m.captured(1) + kHidden;
        else
            result += m.captured(0);
        last = m.capturedEnd();
    }
    return result + message.mid(last);
}
