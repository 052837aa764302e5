// The edition's ready-made transactions for the member loaded in the member writer.
#include "dues/posting/ORVUTransMakerForm.h"

#include "dues/records/DuesExceptions.h"
#include "platform/data/Field.h"

namespace dues {

void TORVUTransMakerForm::MakeActivityTransaction(const QString& activity, const QString* subcode) {
    ActivityCode = activity;
    // A null subcode leaves ActivitySubcode as the caller or an earlier run set it; it is not
    // cleared. Both codes are in place before CreateTransaction runs.
    if (subcode)
        ActivitySubcode = *subcode;
    CreateTransaction();
    UpdateMemberInfo();
    if (MemberHasChanges())
        PostMemberinfo();
}

// Makes the transaction and payment first, so the charge can carry PaymentTableID, then moves the
// paid-through date from the charge and finally splits the money between charge and credit.
void TORVUTransMakerForm::MakeGenericDuesPaymentTransaction(int Quantity) {
    ChargeCode = QStringLiteral("D");
    ActivityCode = QStringLiteral("X");
    CreateTransaction();
    CreatePayment();
    GetMemberPaymentDateInfo();
    CleanupCharges();
    // Stays zero when MakeCharge returns false, so the whole payment then becomes credit.
    TMoney charged;
    try {
        if (MakeCharge(&Member_SW, &Member_Work_SW, Quantity, TMoney(), TMoney(), QDate(), nullptr, nullptr, false)) {
            Charge_SW.Edit();
            UpdateCharge();
            Charge_SW.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->SetAsInteger(PaymentTableID);
            Charge_SW.FieldByName(QStringLiteral("APPLIED"))->SetAsString(QStringLiteral("T"));
            Charge_SW.Post();
            InsertCharge();
            charged = Charge_SW.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency();
            UpdateMemberPaymentDateInfo();
            const QDate paidThru = Charge_SW.FieldByName(QStringLiteral("PAID_THRU_DATE"))->AsDateTime().date();
            // SetDates and the post below work on a payment date row, so one is started for "D"
            // when the member has none.
            if (!HasPaymentDateRow())
                StartPaymentDateRow(QStringLiteral("D"));
            SetDates(paidThru);
            // The qualified call runs the base class's version and bypasses this class's override.
            TCustomTransMakerForm::PostMemberPaymentDateInfo();
        }
    } catch (const EChargeException&) {
        throw;
    } catch (const std::exception& e) {
        const QString message = Message(e);
        // A message that already carries the prefix goes on unchanged, so the prefix is not
        // doubled.
        if (message.startsWith(QStringLiteral("Error updating Member Payment Date Record ")))
            throw;
        throw EDuesError(QStringLiteral("Error updating Member Payment Date Record ") + message);
    }
    // The payment keeps the money received; what the charge left stays as credit.
    TMoney credit = PaymentAmount - charged;
    // A payment of 50.00 against a charge of 30.00 leaves credit 20.00 and APPLIED "F"; 20.00
    // against 30.00 gives -10.00, raised to zero, and APPLIED "T".
    if (credit < TMoney())
        credit = TMoney();
    try {
        Statements().Exec(QStringLiteral("update PAYMENT set APPLIED = :APPLIED, PAYMENT_AMOUNT = :PAID, "
                                         "CREDIT_AMOUNT = :CREDIT where PAYMENT_TABLE_ID = :PTID"),
                          {{QStringLiteral("APPLIED"), credit.IsZero() ? QStringLiteral("T") : QStringLiteral("F")},
                           {QStringLiteral("PAID"), QVariant::fromValue(PaymentAmount)},
                           {QStringLiteral("CREDIT"), QVariant::fromValue(credit)},
                           {QStringLiteral("PTID"), PaymentTableID}});
    } catch (const std::exception& e) {
        throw EDuesError(QStringLiteral("Payment for ") + MemberLabel() + QStringLiteral(": ") + Message(e));
    }
    UpdateMemberInfo();
    PostMemberinfo();
}

}  // namespace dues
