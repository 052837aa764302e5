// The second edition layer: the normalised modes, the administrator's override by right, the payment
// type a payment requires, and the transaction-date change of the edition payment screen.
#include "dues/edition/ORVUEXPDuesActivityData.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "dues/activity/DuesFields.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

using namespace dues;

TORVUEXPDuesActivityDataForm::TORVUEXPDuesActivityDataForm() {
    SpecialChangeMade = false;
    RecordJobClassOnCharges = OptionIsOn(QStringLiteral("AlwaysRecordJobClassOnPayments"));
    FourDecimalRateFormula = OptionIsOn(QStringLiteral("FourDecimalRateFormula"));
    // The batch period shows as a month whenever the batch row is read again.
    BatchSDS.AfterOpen = [this, base = BatchSDS.AfterOpen](TDataSet& batch) {
        if (base)
            base(batch);
        SetPeriodDisplayFormats();
    };
    // The payment's computed credit: the amount received less the paid charges, after the base's fields.
    PaymentBDS.AddField<TCurrencyField>(QStringLiteral("Calc_Credit"), fkCalculated);
    PaymentBDS.OnCalcFields = [this, baseFields = PaymentBDS.OnCalcFields](TDataSet& payment) {
        if (baseFields)
            baseFields(payment);
        if (!PaymentBDS.Active())
            return;
        const TMoney credit = Money(PaymentBDS, QStringLiteral("PAYMENT_AMOUNT")) - GetChargeAmount(PaidChargeBDS);
        F(PaymentBDS, "Calc_Credit")->SetValue(QVariant::fromValue(credit));
    };
    UnpaidChargeBDS.AddField<TStringField>(QStringLiteral("EMPLOYER_NAME"), fkCalculated)->SetSize(50);
    UnpaidChargeBDS.OnCalcFields = [this, baseFields = UnpaidChargeBDS.OnCalcFields](TDataSet& charge) {
        if (baseFields)
            baseFields(charge);
        CalcUnpaidEmployerName();
    };
    // The base's creation ran its own initialisation; this layer's switches follow.
    TORVUEXPDuesActivityDataForm::InitializeGlobals();
}

TORVUEXPDuesActivityDataForm::~TORVUEXPDuesActivityDataForm() {
    // The base releases its cursors after this layer's members are gone: no name is looked up then.
    UnpaidChargeBDS.OnCalcFields = nullptr;
    if (defaultChargeCheck_) {
        try {
            defaultChargeCheck_->Close();
            defaultChargeCheck_->Unprepare();
        } catch (...) {
            // The statement goes with its connection in any case.
        }
    }
}

void TORVUEXPDuesActivityDataForm::InitializeGlobals() {
    TCustORVUDuesActivityDataForm::InitializeGlobals();
    NormalizeCreditBalance = true;
    NormalizeCumulativeCharges = true;
}

bool TORVUEXPDuesActivityDataForm::RightsLayerAllowsUserAdministration() {
    auto* application = dynamic_cast<TtvnDatabase*>(BatchSDS.Database());
    if (!application)
        return false;
    return application->IsAdminRole() || (IsDatabaseAdminUser(application->CurrentUserID()) && application->LoginOK());
}

bool TORVUEXPDuesActivityDataForm::SysdbaMayOverride() {
    return UserMayAdministerUsers ? UserMayAdministerUsers() : RightsLayerAllowsUserAdministration();
}

bool TORVUEXPDuesActivityDataForm::ChangesMadeSomeWhere(bool revert) {
    const bool changed = TCustORVUDuesActivityDataForm::ChangesMadeSomeWhere(revert);
    return changed || SpecialChangeMade;
}

bool TORVUEXPDuesActivityDataForm::ValidateTransaction() {
    const bool accepted = TCustORVUDuesActivityDataForm::ValidateTransaction();
    if (ProgrammerEdit)
        return true;
    if (!accepted)
        return false;
    if (PaymentScreen && PaymentScreen->IsVisible() && PaymentScreen->PaymentTypeLookupAvailable()) {
        const TMoney amount = Money(PaymentBDS, QStringLiteral("PAYMENT_AMOUNT"));
        const TMoney tolerance = TMoney::FromTicks(10);
        if ((amount > tolerance || amount < -tolerance) && F(PaymentBDS, "PAYMENT_TYPE_CODE")->AsString().isEmpty()) {
            Tell(TDuesNote::Warning, QStringLiteral("Payment type is required."));
            PaymentScreen->FocusPaymentType();
            return false;
        }
    }
    return true;
}
