// The period editor of the unpaid charges: it takes the period type of the current charge's code and
// hands a typed period to the engine, which moves the charge and the member's paid-through row.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QPushButton>

TtvnPeriodType TCustDuesActivityForm::GetPeriodType(const QString& chargeCode) {
    return engine_->ChargePeriodType(chargeCode);
}

void TCustDuesActivityForm::UnpaidChargeBDSScrolled() {
    TClientDataSet& unpaid = engine_->UnpaidChargeBDS;
    if (appendingUnpaid_ || unpaid.ControlsDisabled())
        return;
    if (!unpaid.Active() || unpaid.IsEmpty()) {
        unpaidChargePaySB->setEnabled(false);
        UnpaidGridPeriodSpin->clear();
        UnpaidGridPeriodSpin->setEnabled(false);
        return;
    }
    TtvnPeriodType type = ptNone;
    try {
        type = GetPeriodType(unpaid.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString());
    } catch (const EDatabaseError&) {
    }
    if (type != shownPeriodType_) {
        shownPeriodType_ = type;
        if (type != ptNone)
            UnpaidGridPeriodSpin->SetPeriodType(type);
    }
    engine_->ResetUnpaidFieldAccess();
    TField* period = unpaid.FieldByName(QStringLiteral("PAID_THRU_DATE"));
    const bool dated = type != ptNone && type != ptCount;
    if (dated && !period->IsNull())
        UnpaidGridPeriodSpin->setText(PeriodToString(type, period->AsDate()));
    else
        UnpaidGridPeriodSpin->clear();
    UnpaidGridPeriodSpin->setEnabled(dated && !FFormReadOnly && !period->ReadOnly());
}

void TCustDuesActivityForm::UnpaidGridPeriodEntered() {
    TCustDuesActivityDataForm& e = *engine_;
    TClientDataSet& unpaid = e.UnpaidChargeBDS;
    if (FFormReadOnly || !unpaid.Active() || unpaid.IsEmpty() || shownPeriodType_ == ptNone || shownPeriodType_ == ptCount)
        return;
    if (const int id = CurrentUnpaidChargeID())
        unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id);
    const QString typed = UnpaidGridPeriodSpin->text().trimmed();
    TField* period = unpaid.FieldByName(QStringLiteral("PAID_THRU_DATE"));
    const QString shown = period->IsNull() ? QString() : PeriodToString(shownPeriodType_, period->AsDate());
    if (typed.isEmpty() || typed == shown)
        return;
    // The charge goes into edit before the engine moves the member's paid-through row: once that row
    // has moved, the charge would no longer be the latest of its code and could not be edited. A
    // refusal returns both to where they were.
    {
        TDuesSavePointScope points(e, [&] {
            if (unpaid.IsEditing())
                unpaid.Cancel();
        });
        TCustDuesActivityDataForm::VerifyEdit(unpaid);
        e.UserChangedUnpaidGridPeriod(typed);
        if (unpaid.IsEditing())
            unpaid.Post();
    }
    if (e.PaymentBDS.Active())
        e.Recalc();
}
