// Charges made by the program rather than typed: a code, a quantity and optional values, paid at once
// when asked. The engine prices the charge as for a code typed into the grid.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QSpinBox>

int TCustDuesActivityForm::MakeAKeyboardCharge(const QString& chargeCode, bool payThisCharge, double hours, double rate,
                                               TMoney gross, const QDate& paidThruDate, TMoney unitCost, int quantity) {
    TCustDuesActivityDataForm& e = *engine_;
    TClientDataSet& unpaid = e.UnpaidChargeBDS;
    if (!unpaid.Active())
        throw EDatabaseError(QStringLiteral("No transaction is open for a charge."));
    SwitchToPaymentTab();
    const QString code = chargeCode.trimmed().toUpper();
    GetPeriodType(code);  // an unknown code is refused before any row is made
    if (unpaid.IsEditing())
        unpaid.Post();
    const bool programmerQuantity = ProgrammerChangingQuantity;
    int id = 0;
    try {
        // Everything this charge does to the cached data sets (its row, a payment, paid-through rows)
        // goes back to these marks when any step fails, a refused payment included.
        TDuesSavePointScope points(e, [&] {
            if (unpaid.IsEditing())
                unpaid.Cancel();
        });
        appendingUnpaid_ = true;
        const int defaultQuantity = DefaultChargeQuantity(code);
        unpaid.Append();
        SetNewChargeCode(code);
        ProgrammerChangingQuantity = true;
        unpaid.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->SetAsInteger(defaultQuantity);
        ChargeQuantitySpin->setValue(defaultQuantity);
        e.ComputeUnpaidCharge(QString(), code, -99, -99);
        appendingUnpaid_ = false;

        // The quantity as if typed into the quantity editor.
        ProgrammerChangingQuantity = false;
        TField* quantityField = unpaid.FieldByName(QStringLiteral("CHARGE_QUANTITY"));
        const int stored = quantityField->AsInteger();
        ChargeQuantitySpin->setValue(quantity);
        if (quantity != stored) {
            TCustDuesActivityDataForm::VerifyEdit(unpaid);
            quantityField->SetAsInteger(quantity);
            CheckChargeQuantity();
            e.ComputeUnpaidCharge(code, code, stored, -99);
        }
        // A value the charge's rules keep read-only (a unit cost the code does not let be typed) stays
        // as the engine priced it; the rules are those of the new charge's flags.
        e.ResetUnpaidFieldAccess();
        auto write = [&](const char* name, auto&& set) {
            if (TField* field = unpaid.FindField(QString::fromLatin1(name)); field && !field->ReadOnly()) {
                TCustDuesActivityDataForm::VerifyEdit(unpaid);
                set(*field);
            }
        };
        if (unitCost != TMoney())
            write("CHARGE_UNIT_COST", [&](TField& f) { f.SetAsCurrency(unitCost); });
        if (gross != TMoney())
            write("GROSS", [&](TField& f) { f.SetAsCurrency(gross); });
        if (rate != 0)
            write("RATE", [&](TField& f) { f.SetAsFloat(rate); });
        if (hours != 0)
            write("HOURS", [&](TField& f) { f.SetAsFloat(hours); });
        if (paidThruDate.isValid())
            write("PAID_THRU_DATE", [&](TField& f) { f.SetAsDate(paidThruDate); });
        KeyboardChargeMade();
        id = unpaid.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsInteger();
        if (unpaid.IsEditing())
            unpaid.Post();
        if (payThisCharge) {
            if (!unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id))
                throw EDatabaseError(QStringLiteral("The new charge %1 was not found to pay it.").arg(id));
            e.PayCharge();
        }
    } catch (...) {
        appendingUnpaid_ = false;
        ProgrammerChangingQuantity = programmerQuantity;
        if (e.PaymentBDS.Active())
            e.Recalc();
        throw;
    }
    ProgrammerChangingQuantity = programmerQuantity;
    if (e.PaymentBDS.Active())
        e.Recalc();
    RefreshCharges();
    if (!SelectUnpaidCharge(id))
        SelectPaidCharge(id);
    return id;
}
