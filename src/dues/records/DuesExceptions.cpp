/*
 * Builds the engine's error object and the wording of its refusals. The functions in DuesMessages
 * only return text; the caller picks the exception type to throw with it, so one wording can serve
 * several exceptions.
 */
#include "dues/records/DuesExceptions.h"

namespace dues {

// The text is held twice: as UTF-8 in the base, so that what() works for plain std::exception
// handlers, and as a QString for Message(), which needs no conversion back.
EDuesError::EDuesError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

namespace DuesMessages {

QString NoDuplicateCharges(const QString& chargeCode, const QString& period) {
    // Both values go in with one arg call, which fills the places in a single pass, so a "%2"
    // inside a charge code stays as it is.
    return QStringLiteral("No duplicate %1 charges are allowed for the same period (%2)").arg(chargeCode, period);
}

QString PeriodBeforePaidThru(const QString& chargeCode, const QString& periods, const QString& paidThru) {
    return QStringLiteral("%1 charges cannot be paid for periods (%2) earlier than the current paid thru date (%3)")
        .arg(chargeCode, periods, paidThru);
}

QString OnlyLatestChargeDeletable() { return QStringLiteral("You can only delete the latest charge of this type"); }

QString CantPayInActivity() { return QStringLiteral("This charge cannot be paid in this activity."); }

QString RoleCannotPay(const QString& chargeCode) {
    return QStringLiteral("Your current role cannot pay this charge (\"") + chargeCode + QStringLiteral("\")");
}

QString ChargeDateRequired() { return QStringLiteral("Charge Date must be defined"); }

QString ChargeCodeRequired() { return QStringLiteral("Charge Code must be defined"); }

QString MissingTransaction(qint64 transactionTableId) {
    return QStringLiteral("Transaction key # ") + QString::number(transactionTableId) +
           QStringLiteral(" not found in Open Transaction");
}

QString NoPaidThruRecordForCode(const QString& chargeCode) {
    return QStringLiteral("No record found in Paid Thru Table for charge code: ") + chargeCode;
}

QString PayNoAmount() { return QStringLiteral("To pay a charge, please enter a payment amount."); }

QString PayShort() { return QStringLiteral("The payment and credit amounts are too small to pay this charge."); }

}  // namespace DuesMessages

}  // namespace dues
