/*
 * Builds quoted literals for statement text, refusing control characters before any quoting is
 * done.
 */
#include "db/access/SqlLiteral.h"

#include "platform/data/DatabaseError.h"

bool IsLiteralSafeText(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString QuotedSqlLiteral(const QString& text) {
    if (!IsLiteralSafeText(text))
        throw EDatabaseError(QStringLiteral("The text cannot contain control characters."));
    QString quoted = text;
    // The text O'Neil becomes 'O''Neil', which the server reads back with one quote.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
