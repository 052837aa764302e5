// Charges the program makes rather than the cashier types: a code, a quantity and given values, paid
// at once when asked; and the charge template, whose rows are made and paid that way.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "platform/data/DatabaseError.h"

using dues::F;

int TCustDuesActivityDataForm::MakeProgramCharge(const TProgramCharge& charge, const TProgramChargeSteps& steps) {
    TClientDataSet& unpaid = UnpaidChargeBDS;
    if (!unpaid.Active())
        throw EDatabaseError(QStringLiteral("No transaction is open for a charge."));
    const QString code = charge.Code.trimmed().toUpper();
    ChargePeriodType(code);  // an unknown code is refused before any row is made
    if (unpaid.IsEditing())
        unpaid.Post();
    auto show = [&steps](int quantity) {
        if (steps.ShowQuantity)
            steps.ShowQuantity(quantity);
    };
    // Everything this charge does to the cached data sets (its row, a payment, paid-through rows) goes
    // back to these marks when any step fails, a refused payment included.
    TDuesSavePointScope points(*this, [&unpaid] {
        if (unpaid.IsEditing())
            unpaid.Cancel();
    });
    if (steps.Making)
        steps.Making(true);
    const int defaultQuantity = steps.DefaultQuantity ? steps.DefaultQuantity(code) : DefaultChargeQuantity(code);
    unpaid.Append();
    SetNewChargeCode(code);
    F(unpaid, "CHARGE_QUANTITY")->SetAsInteger(defaultQuantity);
    show(defaultQuantity);
    ComputeUnpaidCharge(QString(), code, -99, -99);
    if (steps.Making)
        steps.Making(false);

    // The quantity as if typed into the quantity editor.
    TField* quantityField = F(unpaid, "CHARGE_QUANTITY");
    const int stored = quantityField->AsInteger();
    show(charge.Quantity);
    if (charge.Quantity != stored) {
        VerifyEdit(unpaid);
        quantityField->SetAsInteger(charge.Quantity);
        if (steps.CheckQuantity)
            steps.CheckQuantity();
        ComputeUnpaidCharge(code, code, stored, -99);
    }
    // A value the charge's rules keep read-only (a unit cost the code does not let be typed) stays as
    // the engine priced it; the rules are those of the new charge's flags.
    ResetUnpaidFieldAccess();
    auto write = [&](const char* name, auto&& set) {
        if (TField* field = unpaid.FindField(QString::fromLatin1(name)); field && !field->ReadOnly()) {
            VerifyEdit(unpaid);
            set(*field);
        }
    };
    if (charge.UnitCost != TMoney())
        write("CHARGE_UNIT_COST", [&](TField& f) { f.SetAsCurrency(charge.UnitCost); });
    if (charge.Gross != TMoney())
        write("GROSS", [&](TField& f) { f.SetAsCurrency(charge.Gross); });
    if (charge.Rate != 0)
        write("RATE", [&](TField& f) { f.SetAsFloat(charge.Rate); });
    if (charge.Hours != 0)
        write("HOURS", [&](TField& f) { f.SetAsFloat(charge.Hours); });
    if (charge.PaidThruDate.isValid())
        write("PAID_THRU_DATE", [&](TField& f) { f.SetAsDate(charge.PaidThruDate); });
    if (steps.BeforePost)
        steps.BeforePost();
    const int id = F(unpaid, "CHARGE_TABLE_ID")->AsInteger();
    if (unpaid.IsEditing())
        unpaid.Post();
    if (charge.Pay) {
        if (!unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id))
            throw EDatabaseError(QStringLiteral("The new charge %1 was not found to pay it.").arg(id));
        PayCharge();
    }
    return id;
}

std::vector<TProgramCharge> TCustDuesActivityDataForm::TemplateCharges() {
    std::vector<TProgramCharge> rows;
    TClientDataSet& templ = TemplateCDS;
    if (!templ.Active())
        return rows;
    auto number = [&templ](const char* name) {
        TField* field = templ.FindField(QString::fromLatin1(name));
        return field && !field->IsNull() ? field->AsFloat() : 0.0;
    };
    for (int i = 1; i <= templ.ViewCount(); ++i)
        templ.PeekRecord(i, [&] {
            const int quantity = F(templ, "ToPayQuantity")->AsInteger();
            if (quantity != 0)
                rows.push_back({F(templ, "CHARGE_CODE")->AsString(), quantity, number("Hours"), number("Rate"),
                                dues::Money(templ, "Gross"), dues::Money(templ, "UnitCost"), QDate(), true});
        });
    return rows;
}

bool TCustDuesActivityDataForm::RemoveUnpaidChargesOfCode(const QString& chargeCode) {
    TClientDataSet& unpaid = UnpaidChargeBDS;
    if (!unpaid.Active())
        return true;
    if (unpaid.IsEditing())
        unpaid.Post();
    for (int recNo = unpaid.ViewCount(); recNo >= 1; --recNo) {
        if (recNo > unpaid.ViewCount())
            continue;
        unpaid.SetRecNo(recNo);
        if (F(unpaid, "CHARGE_CODE")->AsString().compare(chargeCode, Qt::CaseInsensitive) != 0)
            continue;
        try {
            unpaid.Delete();
        } catch (const std::exception& e) {
            if (unpaid.IsEditing())
                unpaid.Cancel();
            Tell(TDuesNote::Error, QString::fromLocal8Bit(e.what()));
            return false;
        }
    }
    return true;
}

std::optional<std::vector<int>> TCustDuesActivityDataForm::ApplyChargeTemplate(const TProgramChargeSteps& steps) {
    // The template is read first: paying charges moves the data sets under it.
    const std::vector<TProgramCharge> rows = TemplateCharges();
    if (UnpaidChargeBDS.IsEditing())
        UnpaidChargeBDS.Post();
    // One save point over the whole template: when it stops, the payment is as it was before.
    TDuesSavePointScope points(*this);
    UnpayAll();
    std::vector<int> made;
    for (const TProgramCharge& row : rows) {
        if (!RemoveUnpaidChargesOfCode(row.Code)) {
            points.Rollback();
            return std::nullopt;
        }
        made.push_back(MakeProgramCharge(row, steps));
    }
    return made;
}
