/*
 * Builds the messages and applies the length, date and refusal checks that the charge set-up code
 * shares.
 */
#include "dues/setup/charges/ChargeSetupText.h"

#include "dues/setup/charges/ChargeTypeEditor.h"

namespace dues {

QString ReservedCodeMessage(const QString& code) {
    return QStringLiteral("The Receipt code ") + u'"' + code + u'"' + QStringLiteral(" is reserved. ") +
           QStringLiteral("Please enter a different code.");
}

QString TooLongMessage(const QString& field, int size) {
    return field + QStringLiteral(" is too long: at most %1 characters.").arg(size);
}

void RequireFits(const QString& field, const QString& value, int size) {
    if (value.trimmed().size() > size)
        throw EChargeSetupError(TooLongMessage(field, size));
}

QDate StoredEffectiveDate(const QDate& date) { return date.isValid() ? date : QDate(1899, 12, 30); }

// The limit is exclusive: 1/1/1950 counts as a real date, 12/31/1949 does not.
bool IsNoEffectiveDate(const QDate& date) { return !date.isValid() || date < QDate(1950, 1, 1); }

// Recognised by the constraint's name in the error text, so renaming the constraint would defeat
// it.
bool IsChargeTypeInUseRefusal(const std::exception& error) {
    return QString::fromUtf8(error.what()).contains(QLatin1String("FK_CHARGE_CHARGE_TYPE"), Qt::CaseInsensitive);
}

}  // namespace dues
