/*
 * Rounds before testing the sign, so an amount that rounds to zero gets no minus.
 */
#include "dues/maintenance/CurrencyText.h"

namespace dues {

QString CurrencyText(TMoney amount) {
    const TMoney cents = amount.RoundedToCents();
    if (cents < TMoney())
        return QStringLiteral("-$") + (-cents).ToDisplayString(2);
    return QStringLiteral("$") + cents.ToDisplayString(2);
}

}  // namespace dues
