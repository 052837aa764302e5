/*
 * Accepts names by checking each character against a small ASCII set. The other two functions rest
 * on IsPlainSqlIdentifier.
 */
#include "db/access/SqlIdentifier.h"

#include "platform/data/DatabaseError.h"

#include <QStringList>

namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

bool IsPlainSqlIdentifier(const QString& name) {
    if (name.isEmpty() || !IsAsciiLetter(name.front()))
        return false;
    for (QChar c : name) {
        if (!IsAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'$')
            return false;
    }
    return true;
}

bool IsSqlColumnReference(const QString& text) {
    // The split keeps empty parts, so "A.", ".B" and an empty text each yield a part that fails
    // below.
    const QStringList parts = text.split(u'.');
    if (parts.size() > 2)
        return false;
    for (const QString& part : parts)
        if (!IsPlainSqlIdentifier(part))
            return false;
    return true;
}

QString PlainSqlIdentifier(const QString& name) {
    QString trimmed = name.trimmed();
    // Checked after trimming: " member_id " passes and becomes "MEMBER_ID", while "member id" is
    // refused.
    if (!IsPlainSqlIdentifier(trimmed))
        DatabaseError(QStringLiteral("\"%1\" is not a plain name of a table, column or generator.").arg(name));
    return trimmed.toUpper();
}
