// What the cashier enters beside the charges: a charge's quantity with its rules, the amount received
// as it is typed, a saved payment's type and number, the convenience fee, the receipt number and the
// member's e-mail address. The payment screen and a batch caller enter them alike.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "platform/data/DatabaseError.h"

#include <utility>

using dues::F;

namespace {

// Writes a text into a field of the data set's current row and posts it; a text longer than its field
// is refused before anything is written, and a refused post leaves the row as it was.
void WriteText(TClientDataSet& dataSet, TField& field, const QString& text) {
    // A limit of zero or less means the field sets no limit. With a limit of 10, a text of 10
    // characters passes and one of 11 is refused while the row is still untouched.
    if (field.TextLimit() > 0 && text.size() > field.TextLimit())
        throw EDatabaseError(TextTooLongMessage(field.DisplayName(), text.size(), field.TextLimit()));
    // Opening the edit, setting the value and posting share one handler, so a refusal at any of
    // the three steps ends with the row out of edit mode and the caller receiving the original
    // exception.
    try {
        TCustDuesActivityDataForm::VerifyEdit(dataSet);
        field.SetAsString(text);
        dataSet.Post();
    } catch (...) {
        // VerifyEdit itself may be what threw, in which case there may be no open edit to cancel.
        if (dataSet.IsEditing())
            dataSet.Cancel();
        throw;
    }
}

}  // namespace

// Tests a wanted quantity against the current unpaid charge and writes a corrected one straight
// into that row without posting it; the caller posts. The returned entry holds the quantity that
// finally stands and one note for each correction. Without a current unpaid charge the quantity
// comes back unchanged and without notes.
TQuantityEntry TCustDuesActivityDataForm::AllowedChargeQuantity(int quantity) {
    TQuantityEntry entry{quantity, {}};
    TClientDataSet& unpaid = UnpaidChargeBDS;
    if (!unpaid.Active() || unpaid.IsEmpty())
        return entry;
    // Flags and code are read once, before a correction edits the row, and both rules below work
    // from them.
    const qint32 flags = dues::FlagValue(F(unpaid, "CONTROL_FLAG"));
    const QString code = F(unpaid, "CHARGE_CODE")->AsString();
    auto correct = [&](int value, const QString& why) {
        // The program's correction, not the cashier's edit: the edit rules let it through.
        const bool wasProgrammer = std::exchange(ProgrammerEdit, true);
        // ProgrammerEdit has to go back to its earlier value on both ways out. If it stayed true
        // after an exception, the cashier's next edit would pass as the program's own.
        try {
            VerifyEdit(unpaid);
            F(unpaid, "CHARGE_QUANTITY")->SetAsInteger(value);
        } catch (...) {
            ProgrammerEdit = wasProgrammer;
            throw;
        }
        ProgrammerEdit = wasProgrammer;
        entry.Quantity = value;
        entry.Notes << why;
    };
    // The minimum is tested first, so the sign rule below sees the corrected quantity. An entry of
    // 0 becomes 1 here and carries the note.
    if (dues::IsFlagSet(flags, dues::ControlFlag::MinimumOne) && entry.Quantity < 1)
        correct(1, QStringLiteral("This charge quantity must be at least 1"));
    // Only the sign is brought into line, the size is not kept: with another charge of this code
    // at -2, an entry of 3 becomes -1, not -3. Charges flagged Discontinuous may mix signs.
    bool negative = false;
    if (UnpaidNegativeChargeExists(code, negative) && (entry.Quantity < 0) != negative &&
        !dues::IsFlagSet(flags, dues::ControlFlag::Discontinuous))
        correct(negative ? -1 : 1, QStringLiteral("Unpaid Charges of the same type must be all negative or all positive"));
    return entry;
}

// Finds the charge by its key and hands the work to RepriceCurrentCharge. Both a closed or empty
// list and an unknown key raise EDuesError. The cursor stays on the charge that was found.
TQuantityEntry TCustDuesActivityDataForm::EnterChargeQuantity(int chargeTableId, int quantity,
                                                             std::optional<int> fromQuantity) {
    TClientDataSet& unpaid = UnpaidChargeBDS;
    if (!unpaid.Active() || unpaid.IsEmpty())
        throw dues::EDuesError(QStringLiteral("The charge is not among the unpaid charges."));
    // The row being edited is taken as it is; another charge is found by its key.
    if (F(unpaid, "CHARGE_TABLE_ID")->AsInteger() != chargeTableId) {
        // An edit still open on another charge is posted before the cursor leaves it, so that a
        // refused post stops here, with the new quantity not yet entered.
        if (unpaid.IsEditing())
            unpaid.Post();
        if (!unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeTableId))
            throw dues::EDuesError(QStringLiteral("The charge is not among the unpaid charges."));
    }
    // The stored quantity is read before repricing overwrites it. A caller whose row already shows
    // the new quantity passes the earlier one in fromQuantity, because the computation needs both
    // the old and the new value.
    const int stored = F(unpaid, "CHARGE_QUANTITY")->AsInteger();
    return RepriceCurrentCharge(quantity, fromQuantity.value_or(stored), true);
}

// Works on the current row and expects the caller to have positioned it. Quantity, corrections and
// computed amount are posted together or cancelled together, so the row never keeps a new quantity
// with an old amount.
TQuantityEntry TCustDuesActivityDataForm::RepriceCurrentCharge(int quantity, int fromQuantity, bool underQuantityRules) {
    TClientDataSet& unpaid = UnpaidChargeBDS;
    const QString code = F(unpaid, "CHARGE_CODE")->AsString();
    TQuantityEntry entry{quantity, {}};
    try {
        VerifyEdit(unpaid);
        // The wanted quantity goes in first, and AllowedChargeQuantity then overwrites it if a
        // rule demands another. Without the rules, entry keeps the quantity as it was passed.
        F(unpaid, "CHARGE_QUANTITY")->SetAsInteger(quantity);
        if (underQuantityRules)
            entry = AllowedChargeQuantity(quantity);
        // The same code is given as old and new because only the quantity changes. The corrected
        // quantity is used here, not the one typed.
        ComputeUnpaidCharge(code, code, fromQuantity, entry.Quantity);
        unpaid.Post();
    } catch (...) {
        if (unpaid.IsEditing())
            unpaid.Cancel();
        throw;
    }
    // The totals follow only after the charge is posted, outside the handler: an exception from
    // Recalc does not undo the new quantity.
    if (PaymentBDS.Active())
        Recalc();
    return entry;
}

// Returns whether the amount differed from the one in the row, so that typing which leaves the
// value alone causes neither an edit nor a recalculation.
bool TCustDuesActivityDataForm::TypeAmountReceived(TMoney amount) {
    TClientDataSet& payment = PaymentBDS;
    if (!payment.Active() || payment.IsEmpty())
        throw dues::EDuesError(QStringLiteral("No transaction is open."));
    TField* field = F(payment, "PAYMENT_AMOUNT");
    // A null amount is not the same as zero: typing 0.00 into an empty field counts as a change
    // and is written.
    if (!field->IsNull() && field->AsCurrency() == amount)
        return false;
    VerifyEdit(payment);
    field->SetAsCurrency(amount);
    Recalc();
    return true;
}

// Unlike TypeAmountReceived, this accepts an open payment data set that has no row yet and lets
// Recalc make one. Only a closed data set is refused.
void TCustDuesActivityDataForm::EnterAmountReceived(TMoney amount) {
    if (!PaymentBDS.Active())
        throw dues::EDuesError(QStringLiteral("No transaction is open."));
    if (PaymentBDS.IsEmpty())
        Recalc();  // makes the payment row
    VerifyEdit(PaymentBDS);
    SetPayment({.AmountReceived = amount});
}

// Takes the applied total as the amount received and returns it, so the payment comes out even
// with the charges applied to it.
TMoney TCustDuesActivityDataForm::ReceiveAppliedAmount() {
    TClientDataSet& payment = PaymentBDS;
    if (!payment.Active() || payment.IsEmpty())
        throw dues::EDuesError(QStringLiteral("No transaction is open."));
    VerifyEdit(payment);
    // The applied amount is a calculated field, so it is refreshed before it is read; otherwise an
    // earlier total could be copied into the payment.
    payment.CalculateFields();
    TField* applied = F(payment, "Applied Amount");
    const TMoney amount = applied->IsNull() ? TMoney() : applied->AsCurrency();
    F(payment, "PAYMENT_AMOUNT")->SetAsCurrency(amount);
    Recalc();
    return amount;
}

// Returns false when both values already stand in the row, true once they are saved. Every other
// outcome is an exception.
bool TCustDuesActivityDataForm::ChangePaymentTypeAndNumber(const QString& paymentType, const QString& checkNumber) {
    TClientDataSet& payment = PaymentBDS;
    if (!payment.Active() || payment.IsEmpty())
        throw EDatabaseError(QStringLiteral("This transaction has no payment to change."));
    if (F(payment, "PAYMENT_TYPE_CODE")->AsString() == paymentType && F(payment, "CHECK_NUMBER")->AsString() == checkNumber)
        return false;
    // A refused save would keep the edit in the cache for the cashier; this one is dropped, so it is
    // refused before anything changes.
    if (!SaveToClosedBatches && !BatchIsOpen() && !(SysdbaOverrideRules && SysdbaMayOverride()))
        throw EDatabaseError(QStringLiteral("The batch of this payment is closed: its payment type and number cannot be "
                                            "changed."));
    TDuesSavePointScope points(*this);
    SetPayment({.PaymentType = paymentType, .CheckNumber = checkNumber});
    ValidatePayment(false);
    // Changes still pending after ValidatePayment mean that the save did not go through. The
    // exception leaves the save-point scope, which takes the edit back.
    if (payment.ChangeCount() > 0)
        throw EDatabaseError(QStringLiteral("The payment type and number could not be saved."));
    return true;
}

// Charges the fee afresh: the earlier fee charge is unpaid and deleted, a new one is made and
// paid, and the payment gets the fee's payment type. With payAllFirst the other charges are paid
// in between, before the fee is worked out.
void TCustDuesActivityDataForm::AddConvenienceFee(bool payAllFirst) {
    TClientDataSet& unpaid = UnpaidChargeBDS;
    if (!unpaid.Active() || !PaidChargeBDS.Active() || !PaymentBDS.Active())
        return;
    const QString code = ConvenienceFeeChargeCode();
    if (code.isEmpty())  // the fee is switched on without a charge code: nothing to charge
        return;
    auto browse = [&] {
        if (unpaid.IsEditing())
            unpaid.Post();
        if (AllChargesCDS && AllChargesCDS->Active() && AllChargesCDS->IsEditing())
            AllChargesCDS->Post();
    };
    try {
        // The scope lives inside the try block, so its rollback has already run when the handler
        // below starts. Recalc there works on the restored charges, not on half a fee.
        TDuesSavePointScope points(*this, [&] {
            if (unpaid.IsEditing())
                unpaid.Cancel();
            if (PaymentBDS.IsEditing())
                PaymentBDS.Cancel();
        });
        if (!payAllFirst)
            browse();
        // A paid fee must first return to the unpaid list, since the next step deletes from that
        // list only. Leaving it paid would charge the fee twice.
        UnpayThisChargeCode(code, QStringLiteral("APPLIED;CHARGE_CODE;CHARGE_PERIOD"));
        DeleteUnpaidCharges(code, true);
        if (payAllFirst) {
            if (unpaid.IsEditing())
                unpaid.Post();
            PayAllCharges();
            browse();
        }
        AdjustConvenienceFeeCharge(!payAllFirst);
        // The adjustment may leave no fee charge; then there is nothing to pay, but the payment
        // type is still set below.
        if (unpaid.Locate(QStringLiteral("CHARGE_CODE"), code))
            PayCharge();
        VerifyEdit(PaymentBDS);
        F(PaymentBDS, "PAYMENT_TYPE_CODE")->SetAsString(ConvenienceFeePaymentTypeCode());
        PaymentBDS.Post();
    } catch (...) {
        if (PaymentBDS.Active())
            Recalc();
        throw;
    }
    Recalc();
}

void TCustDuesActivityDataForm::SetReceiptNumber(const QString& number) {
    TClientDataSet& payment = PaymentBDS;
    if (!payment.Active() || payment.IsEmpty())
        throw dues::EDuesError(QStringLiteral("This transaction has no payment to receipt."));
    WriteText(payment, *F(payment, "RECEIPT_NUMBER"), number);
}

void TCustDuesActivityDataForm::SetMemberEmailAddress(const QString& address) {
    TClientDataSet& member = MemberBDS;
    TField* mail = member.Active() && !member.IsEmpty() ? member.FindField(QStringLiteral("HOME_E_MAIL")) : nullptr;
    if (!mail)
        throw dues::EDuesError(QStringLiteral("This member has no e-mail address to set."));
    // Surrounding blanks are dropped, then the text must hold an @ and no inner space. This is a
    // check of form only: "a@b" passes. An empty text has no @, so an address cannot be cleared
    // this way.
    const QString text = address.trimmed();
    if (!text.contains(u'@') || text.contains(u' '))
        throw dues::EDuesError(QStringLiteral("Sorry, this is not a valid email address."));
    WriteText(member, *mail, text);
}
