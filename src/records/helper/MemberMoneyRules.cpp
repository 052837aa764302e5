/*
 * Turns the amounts, flags and codes of the member screen into fee portions, display text, a
 * permission, row colours and filter text for a query. The exported functions keep no state and do
 * not call one another, so they can run in any order. Each answer rests on the arguments alone.
 */
#include "records/helper/MemberMoneyRules.h"

#include <QLocale>
#include <algorithm>

namespace MemberMoney {

namespace {

const TMoney kIOCap = TMoney::FromUnits(60);

TMoney Half(TMoney amount) { return amount / 2; }

QString Grouped(TMoney amount) {
    // Two decimals with thousands separators, whatever the user's locale.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(amount.ToDouble(), 'f', 2);
}

}  // namespace

TIOPortions IOPortions(TMoney initPaid, TMoney priorInitPaid, TMoney diffPaid) {
    TIOPortions p;
    p.Initiation = std::min(Half(initPaid), kIOCap);
    p.PriorLocal = std::min(Half(priorInitPaid), kIOCap);
    // Half the difference is also held to what the first two portions leave of the cap. Paid 80,
    // 30 and 50 give 40, 15 and min(25, 60, 5) = 5; paid 120, 120 and 50 leave 60 - 60 - 60 = -60,
    // which the outer max raises to zero.
    p.Difference = std::max(std::min({Half(diffPaid), kIOCap, kIOCap - p.Initiation - p.PriorLocal}), TMoney());
    return p;
}

QString DollarText(TMoney amount) {
    return (amount < TMoney() ? QStringLiteral("-$") : QStringLiteral("$")) +
           (amount < TMoney() ? -amount : amount).ToString(2);
}

QString TotalOwedText(TMoney totalOwed, bool hasRows) {
    if (!hasRows)
        return QString();
    if (totalOwed < TMoney())
        return QLatin1Char('(') + Grouped(-totalOwed) + QLatin1Char(')');
    return Grouped(totalOwed);
}

bool MayOpenTransaction(const QString& activityCode, const QString& transactionUser, const QString& currentUser,
                        bool checkedSysdba, int activityLevel) {
    // Tested ahead of the administrator, so this code stays closed even to a checked SYSDBA.
    if (activityCode == QLatin1String("CN"))
        return false;
    if (checkedSysdba)
        return true;
    if (activityLevel == 2)
        return true;
    if (activityLevel == 1)
        return transactionUser.compare(currentUser, Qt::CaseInsensitive) == 0;
    return false;
}

std::optional<QColor> TransactionRowColour(const QString& reconciled, const QString& activityCode, TMoney paymentAmount,
                                           const QString& voided, const QString& override_) {
    std::optional<QColor> colour;
    if (reconciled != QLatin1String("T"))
        colour = QColor(Qt::green);  // lime
    if (activityCode == QLatin1String("O") || paymentAmount < -TMoney::FromTicks(10))
        colour = QColor(Qt::cyan);  // aqua
    if (voided == QLatin1String("T"))
        colour = QColor(Qt::yellow);
    if (override_ == QLatin1String("T"))
        colour = QColor(0xFF, 0x80, 0x00);  // orange
    return colour;
}

QString HistoryFilter(int index) {
    switch (index) {
    case 0:
        return QStringLiteral("BASIC_MONTHS <> 0");
    case 1:
        return QStringLiteral("DISPLAY_CODE <> ''");
    // An index of -1, Qt's value for no selection, lands here as well.
    default:
        return QStringLiteral("ACTIVITY_CODE <> 'V'");
    }
}

}  // namespace MemberMoney
