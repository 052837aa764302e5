// The module's face: the operations a batch caller and the payment screen drive one transaction with,
// by keys, codes and money instead of the data sets' rows.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/DatabaseError.h"

#include <optional>
#include <utility>

using dues::F;

namespace {

// Puts the field of the open payment to an entered text (its length checked already): trimmed, empty
// clears it.
void EnterText(TDataSet& payment, const char* name, const QString& value) {
    TField* field = F(payment, name);
    const QString text = value.trimmed();
    // An unchanged value leaves the payment out of edit state, so nothing gets posted for it. A
    // blank entry on a NULL field counts as unchanged, and so does " 123 " over a stored "123".
    if (field->IsNull() ? text.isEmpty() : field->AsString() == text)
        return;
    TCustDuesActivityDataForm::VerifyEdit(payment);
    if (text.isEmpty())
        field->Clear();
    else
        field->SetAsString(text);
}

}  // namespace

// Without a host the question gets its default answer, and the log records both question and
// answer, so an unattended run never waits for a reply.
bool TCustDuesActivityDataForm::Ask(TDuesQuestion question, const QString& text) {
    if (Host)
        return Host->Confirm(question, text);
    const bool answer = DefaultAnswer(question);
    Log(QStringLiteral("Not asked (no one to ask), answered %1: %2").arg(answer ? "yes" : "no", text));
    return answer;
}

void TCustDuesActivityDataForm::Tell(TDuesNote kind, const QString& text) {
    if (Host) {
        Host->Tell(kind, text);
        return;
    }
    // With no host the text is kept in UntoldMessages as well as logged, so a caller can still
    // collect it afterwards.
    UntoldMessages << text;
    Log(QStringLiteral("Message: ") + text);
}

void TCustDuesActivityDataForm::OpenBatchForWork(int batchId) { OpenBatch(batchId, false); }

bool TCustDuesActivityDataForm::StartTransaction(int memberTableId) { return CreateATransaction(memberTableId); }

void TCustDuesActivityDataForm::FindTransaction(int transactionTableId) {
    ValidatePayment(false);
    // A closed or empty batch set gives 0, which the check below refuses just like a key that is
    // not positive.
    const int batch = BatchSDS.Active() && !BatchSDS.IsEmpty() ? F(BatchSDS, "TRANSACTION_BATCH_TABLE_ID")->AsInteger() : 0;
    if (batch <= 0)
        throw dues::EDuesError(QStringLiteral("No batch is open."));
    EditTransaction(batch, transactionTableId);
}

// An empty code or a closed lookup answers ptNone, but a code that is not in the open lookup
// throws. AddCharge relies on that throw to refuse unknown codes.
TtvnPeriodType TCustDuesActivityDataForm::ChargePeriodType(const QString& chargeCode) {
    if (chargeCode.isEmpty() || !ChargeTypeLookupBDS.Active())
        return ptNone;
    // Read through a cursor of its own: the lookup's row stays where it is.
    TClientDataSet types;
    types.CloneCursor(ChargeTypeLookupBDS);
    if (!types.Locate(QStringLiteral("CHARGE_CODE"), chargeCode))
        throw EDatabaseError(QStringLiteral("No record found in Charge Type Table for charge code: ") + chargeCode);
    // Only the first letter counts, in upper case: " monthly" gives "M". The separate empty test
    // below is needed because QString::contains finds an empty string in any text.
    const QString letter = F(types, "DATE_VARIABLE_TYPE")->AsString().trimmed().left(1).toUpper();
    // The letters of the period types; others ("C" counts, "H", "Z", none) have no period.
    if (letter.isEmpty() || !QStringLiteral("4BFMQSWY").contains(letter))
        return ptNone;
    return PeriodTypeFromString(letter);
}

// The computed quantity is kept unless its sign disagrees with the one reported by
// UnpaidNegativeChargeExists. For example, 12 with negative set becomes -1, and -3 with negative
// unset becomes 1. Zero counts as not negative.
int TCustDuesActivityDataForm::DefaultChargeQuantity(const QString& chargeCode) {
    int quantity = GetChargeQuanToEndOfPeriod(chargeCode, QDate());
    bool negative = false;
    if (UnpaidNegativeChargeExists(chargeCode, negative) && (quantity < 0) != negative)
        quantity = negative ? -1 : 1;
    return quantity;
}

// Writes to the current row without starting an edit, so the row must already be in insert or edit
// state, as it is after the Append in AddCharge.
void TCustDuesActivityDataForm::SetNewChargeCode(const QString& chargeCode) {
    F(UnpaidChargeBDS, "CHARGE_CODE")->SetAsString(chargeCode);
    // The row shows its charge type's description, as the code's list does.
    if (TField* description = UnpaidChargeBDS.FindField(QStringLiteral("DESCRIPTION"))) {
        const QVariant text =
            ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), chargeCode, QStringLiteral("DESCRIPTION"));
        // A code without a description leaves the row's description as it is.
        if (text.isValid() && !text.isNull())
            description->SetAsString(text.toString());
    }
}

// Returns the key of the new charge, by which the other calls here find it again. A period end
// given for a code whose type has no period is ignored, not refused.
int TCustDuesActivityDataForm::AddCharge(const QString& chargeCode, std::optional<int> quantity, const QDate& periodEnd) {
    if (!UnpaidChargeBDS.Active())
        throw dues::EDuesError(QStringLiteral("No transaction is open."));
    const TtvnPeriodType type = ChargePeriodType(chargeCode);  // an unknown code is refused before any row is made
    TClientDataSet& unpaid = UnpaidChargeBDS;
    // Posting a pending edit first means that the cancel in the handler below can drop only the
    // new row, not someone's earlier change.
    if (unpaid.IsEditing())
        unpaid.Post();
    // The test is for presence, not value: an explicit quantity of 0 is used as given, and only a
    // missing one takes the default.
    const int count = quantity ? *quantity : DefaultChargeQuantity(chargeCode);
    // With a period to give, a refused period takes the new charge back too.
    const bool givenPeriod = periodEnd.isValid() && type != ptNone;
    // Declared outside the if so that, when a period is given, the scope lasts through the append,
    // the period change and the recalculation.
    std::optional<TDuesSavePointScope> points;
    if (givenPeriod)
        points.emplace(*this, [this] {
            if (UnpaidChargeBDS.IsEditing())
                UnpaidChargeBDS.Cancel();
        });
    unpaid.Append();
    try {
        SetNewChargeCode(chargeCode);
        F(unpaid, "CHARGE_QUANTITY")->SetAsInteger(count);
        ComputeUnpaidCharge(QString(), chargeCode, -99, -99);
        unpaid.Post();
    } catch (...) {
        if (unpaid.IsEditing())
            unpaid.Cancel();
        throw;
    }
    // Read while the new row is current, before the period change and Recalc do their work.
    const int key = F(unpaid, "CHARGE_TABLE_ID")->AsInteger();
    if (givenPeriod) {
        // The period goes in as text, the form in which this method takes it, so a period given by
        // a caller follows the same rules as one entered in the grid.
        UserChangedUnpaidGridPeriod(PeriodToString(type, periodEnd));
        if (unpaid.IsEditing())
            unpaid.Post();
    }
    if (PaymentBDS.Active())
        Recalc();
    return key;
}

void TCustDuesActivityDataForm::SetChargeQuantity(int chargeTableId, int quantity) {
    TClientDataSet& unpaid = UnpaidChargeBDS;
    if (!unpaid.Active() || !unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeTableId))
        throw dues::EDuesError(QStringLiteral("The charge is not among the unpaid charges."));
    const QString code = F(unpaid, "CHARGE_CODE")->AsString();
    // Read before the field is overwritten, because ComputeUnpaidCharge needs the earlier quantity
    // as well as the new one in the row.
    const int stored = F(unpaid, "CHARGE_QUANTITY")->AsInteger();
    if (quantity == stored)
        return;
    try {
        VerifyEdit(unpaid);
        F(unpaid, "CHARGE_QUANTITY")->SetAsInteger(quantity);
        ComputeUnpaidCharge(code, code, stored, -99);
        unpaid.Post();
    } catch (...) {
        // Cancelling puts the row back to its stored quantity before the error goes on to the
        // caller.
        if (unpaid.IsEditing())
            unpaid.Cancel();
        throw;
    }
    if (PaymentBDS.Active())
        Recalc();
}

// PayCharge takes no key and works on the current row, so the locate has to come first. False
// means either that the charge is not among the unpaid ones or that PayCharge itself answered
// false.
bool TCustDuesActivityDataForm::PayChargeByKey(int chargeTableId) {
    if (!UnpaidChargeBDS.Active() || !UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeTableId))
        return false;
    return PayCharge();
}

// False means only that the charge is not among the paid ones; once it is found, the answer is
// true unless Unpaycharge throws.
bool TCustDuesActivityDataForm::UnpayChargeByKey(int chargeTableId) {
    if (!PaidChargeBDS.Active() || !PaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeTableId))
        return false;
    Unpaycharge();
    return true;
}

bool TCustDuesActivityDataForm::RemoveChargeByKey(int chargeTableId) {
    TClientDataSet& unpaid = UnpaidChargeBDS;
    if (!unpaid.Active())
        return false;
    // A pending edit is posted before the locate moves the cursor to the row to delete.
    if (unpaid.IsEditing())
        unpaid.Post();
    if (!unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeTableId))
        return false;
    // The delete rules run as the row goes (its before-delete rule).
    unpaid.Delete();
    if (PaymentBDS.Active())
        Recalc();
    return true;
}

// A missing charge throws here, while the pay, unpay and remove calls answer false for it.
void TCustDuesActivityDataForm::SplitCharge(int chargeTableId, TMoney amount) {
    if (!UnpaidChargeBDS.Active() || !UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), chargeTableId))
        throw dues::EDuesError(QStringLiteral("The charge is not among the unpaid charges."));
    CreateSplitCharge(amount);
}

// Each value of the entry is optional: a missing one leaves its field alone, while a text that is
// present but blank clears it.
void TCustDuesActivityDataForm::SetPayment(const TPaymentEntry& entry) {
    if (!PaymentBDS.Active())
        throw dues::EDuesError(QStringLiteral("No transaction is open."));
    if (PaymentBDS.IsEmpty())
        Recalc();  // makes the payment row
    // Every value is checked before any is written: a refusal changes nothing.
    TClientDataSet& payment = PaymentBDS;
    // The table holds pointers into the caller's entry, not copies, so it must not outlive this
    // call. The same table drives both the length check and the writing, which keeps the two in
    // step.
    const std::pair<const char*, const std::optional<QString>*> texts[] = {{"PAYMENT_TYPE_CODE", &entry.PaymentType},
                                                                            {"PAYMENT_SOURCE_CODE", &entry.PaymentSource},
                                                                            {"CHECK_NUMBER", &entry.CheckNumber},
                                                                            {"PAYMENT_NOTE", &entry.Note}};
    for (const auto& [name, value] : texts) {
        TField* field = F(payment, name);
        // The trimmed length is measured because EnterText stores the trimmed text: "  1234 "
        // counts as 4. A field with a limit of 0 is not checked.
        if (*value && field->TextLimit() > 0 && (*value)->trimmed().size() > field->TextLimit())
            throw EDatabaseError(TextTooLongMessage(field->DisplayName(), (*value)->trimmed().size(), field->TextLimit()));
    }
    try {
        for (const auto& [name, value] : texts)
            if (*value)
                EnterText(payment, name, **value);
        if (entry.AmountReceived) {
            TField* amount = F(payment, "PAYMENT_AMOUNT");
            // A NULL amount is not the same as zero: an entered 0 is written over NULL, but
            // skipped when 0 is already stored.
            if (amount->IsNull() || amount->AsCurrency() != *entry.AmountReceived) {
                VerifyEdit(payment);
                amount->SetAsCurrency(*entry.AmountReceived);
            }
        }
        // Posting keeps the member's balances with the payment.
        if (payment.IsEditing())
            payment.Post();
    } catch (...) {
        if (payment.IsEditing())
            payment.Cancel();
        throw;
    }
    // An entry of texts alone, such as a new note, skips the recalculation.
    if (entry.AmountReceived)
        Recalc();
}

// The choices are kept even when no transaction is open; only the recalculation is skipped then.
void TCustDuesActivityDataForm::UseCredit(const TCreditChoices& choices) {
    CreditChoices = choices;
    if (PaymentBDS.Active() && TransactionBDS.Active())
        Recalc();
}

bool TCustDuesActivityDataForm::SaveTransaction() { return ValidatePayment(true); }

bool TCustDuesActivityDataForm::DeleteTransaction() { return DeleteTrans(true); }

// The recalculation comes after the revert so that it works from the restored rows.
void TCustDuesActivityDataForm::RevertTransaction() {
    RevertCachedChanges();
    if (PaymentBDS.Active())
        Recalc();
}
