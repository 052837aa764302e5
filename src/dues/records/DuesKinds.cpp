/*
 * Turns kind letters into the rules for paid-through rows and period types, and moves periods
 * between fields and QDate. The letter tests match upper case only, so a raw column value goes
 * through one of the two letter functions first. HasPeriod is the single test of a real date,
 * shared by reading, writing and message text.
 */
#include "dues/records/DuesKinds.h"

#include "platform/data/Field.h"

#include <QDateTime>
#include <QTime>

namespace dues {

// There is no trimming here: " M" gives a blank, a letter of kind None, where ItemKindLetter gives
// M.
QChar ChargeKindLetter(const QString& dateVariableType) {
    return dateVariableType.isEmpty() ? QChar(u' ') : dateVariableType.at(0).toUpper();
}

QChar ItemKindLetter(const QString& dateVariableType) {
    const QString trimmed = dateVariableType.trimmed();
    return trimmed.isEmpty() ? QChar() : trimmed.at(0).toUpper();
}

TChargeKind ChargeKindOf(QChar letter) {
    switch (letter.unicode()) {
    case u'M': case u'Q': case u'4': case u'Y': case u'F': case u'W': case u'B': case u'S': case u'H':
        return TChargeKind::Periodic;
    case u'C':
        return TChargeKind::Count;
    case u'Z':
        return TChargeKind::Money;
    default:
        return TChargeKind::None;
    }
}

bool KeepsPaidThruRow(QChar letter) {
    const TChargeKind kind = ChargeKindOf(letter);
    return kind == TChargeKind::Periodic || kind == TChargeKind::Count;
}

// Narrower than KeepsPaidThruRow: 4, F and H are periodic and C is counted, yet none of them is
// dated.
bool IsDatedKind(QChar letter) {
    switch (letter.unicode()) {
    case u'B': case u'M': case u'Q': case u'S': case u'W': case u'Y':
        return true;
    default:
        return false;
    }
}

bool IsCountKind(QChar letter) { return letter == u'C'; }

bool IsPartialPayKind(QChar letter) { return letter == u'Z'; }

TtvnPeriodType KindPeriodType(QChar letter) {
    switch (letter.unicode()) {
    case u'M': return ptMonthly;
    case u'Q': return ptQuarterly;
    case u'4': return ptQuarterSeason;
    case u'Y': return ptYearly;
    case u'F': return ptFiscalYearly;
    case u'W': return ptWeekly;
    case u'B': return ptBiWeekly;
    case u'S': return ptSemiMonthly;
    case u'C': return ptCount;
    case u'H': return ptBiAnnual;
    default: return ptNone;
    }
}

bool HasPeriod(const QDate& date) {
    // 31 December 1899 itself still means no period; 1 January 1900 is the first date that counts.
    return date.isValid() && date > QDate(1899, 12, 31);
}

QDate PeriodOf(const TField* field) {
    if (!field || field->IsNull())
        return {};
    const QVariant v = field->Value();
    QDate date;
    if (v.metaType().id() == QMetaType::QDate)
        date = v.toDate();
    else if (v.metaType().id() == QMetaType::QDateTime)
        date = v.toDateTime().date();
    else
        date = field->AsDateTime().date();
    return HasPeriod(date) ? date : QDate();
}

void SetPeriod(TField* field, const QDate& date) {
    if (!HasPeriod(date)) {
        field->Clear();
        return;
    }
    // A date-time column gets midnight UTC, so the stored day does not depend on the workstation's
    // time zone.
    if (field->DataType() == TFieldType::ftDate)
        field->SetAsDate(date);
    else
        field->SetAsDateTime(QDateTime(date, QTime(0, 0), Qt::UTC));
}

QString PeriodMessageText(const QDate& date) {
    return HasPeriod(date) ? date.toString(QStringLiteral("MM/yyyy")) : QString();
}

}  // namespace dues
