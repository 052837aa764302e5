/*
 * Answers questions about the status set and about typed numbers without touching a window or the
 * database, so the form and the write can share one reading of each rule.
 */
#include "records/newmember/NewMemberStatus.h"

#include <QRegularExpression>
#include <QStringList>

QString TStatusSet::ToString() const {
    QStringList parts;
    for (int e = 1; e <= 32; ++e)
        if (Contains(e))
            parts << QString::number(e);
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

namespace NewMemberStatus {

bool GenericNeedsConfirmation(const TStatusSet& set) { return !set.Contains(SSNAccepted); }

bool PossibleDuplicate(const TStatusSet& set) {
    if (!set.Contains(SSNMatch))
        return false;
    // The three matches weigh the same: SSNMatch with first name and birth date counts 2 and is a
    // possible duplicate, while SSNMatch with the last name alone counts 1.
    const int matches = int(set.Contains(FirstNameMatch)) + int(set.Contains(LastNameMatch)) +
                        int(set.Contains(BirthDateMatch));
    return matches >= 2;
}

bool SSNMatchesPattern(const QString& text, bool sin) {
    static const QRegularExpression ssn(QStringLiteral("^\\d{3}(-)\\d{2}(-)\\d{4}$"));
    static const QRegularExpression sinPattern(QStringLiteral("^\\d{3}([- ])\\d{3}([- ])\\d{3}$"));
    return (sin ? sinPattern : ssn).match(text.trimmed()).hasMatch();
}

bool IsMockNumber(const QString& text) {
    QString digits = text;
    digits.remove(u'-').remove(u' ');
    bool ok = false;
    // Empty text or text with letters fails the conversion and gives false.
    const qlonglong value = digits.toLongLong(&ok);
    return ok && value > 999989999LL;
}

QString PadLocalCode(const QString& local) {
    const QString trimmed = local.trimmed();
    return trimmed.isEmpty() ? trimmed : trimmed.rightJustified(4, u'0');
}

}  // namespace NewMemberStatus
