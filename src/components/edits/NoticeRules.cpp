/*
 * Decides whether a notice applies by comparing two texts and words the condition that should have
 * held; both functions take the same six operators, with blanks around them ignored.
 */
#include "components/edits/NoticeRules.h"

bool NoticeComparisonApplies(const QString& op, const QString& sourceValue, const QString& lookedUpValue) {
    // Values are compared as text, not as numbers: "10" sorts before "9", and "a" differs from
    // "A".
    const int c = QString::compare(sourceValue, lookedUpValue, Qt::CaseSensitive);
    const QString o = op.trimmed();
    if (o == QStringLiteral("="))
        return c == 0;
    if (o == QStringLiteral("<>"))
        return c != 0;
    if (o == QStringLiteral(">"))
        return c > 0;
    if (o == QStringLiteral("<"))
        return c < 0;
    if (o == QStringLiteral(">="))
        return c >= 0;
    if (o == QStringLiteral("<="))
        return c <= 0;
    return false;
}

QString NoticeOppositeWording(const QString& op) {
    const QString o = op.trimmed();
    if (o == QStringLiteral("="))
        return QStringLiteral("not equal to");
    if (o == QStringLiteral("<>"))
        return QStringLiteral("equal to");
    if (o == QStringLiteral(">="))
        return QStringLiteral("less than");
    if (o == QStringLiteral(">"))
        return QStringLiteral("less than or equal to");
    if (o == QStringLiteral("<"))
        return QStringLiteral("greater than or equal to");
    if (o == QStringLiteral("<="))
        return QStringLiteral("greater than");
    // An unknown operator has no wording.
    return QString();
}

// Meant for a comparison that applied: "Price", ">" and 10 give: Price (should be less than or
// equal to "10").
QString NoticeLookupText(const QString& message, const QString& op, const QString& lookedUpValue) {
    return message + QStringLiteral(" (should be ") + NoticeOppositeWording(op) + QStringLiteral(" \"") +
           lookedUpValue + QStringLiteral("\")");
}
