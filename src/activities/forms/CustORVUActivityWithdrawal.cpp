/*
 * Sets up a withdrawal so that it takes effect in the period after the member's "D" paid-through
 * date. LoadDefaults applies that date to a new activity, LoadLastData just renews the spin's
 * upper limit for a saved one, and PostMemberChanges records the old status before the base posts.
 */
#include "activities/forms/CustORVUActivityWithdrawal.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/Field.h"

#include <QDateEdit>

TCustORVUActivityWithdrawalForm::TCustORVUActivityWithdrawalForm(QWidget* parent, const QString& name)
    : TCustORVUActivityForm(parent, name) {
    MasterActivityDatePeriodSpin->setReadOnly(true);
    MasterActivityDatePeriodSpin->SetShowButton(false);
    EffectiveDatePicker->setEnabled(true);
}

void TCustORVUActivityWithdrawalForm::AfterCreate() {
    TCustORVUActivityForm::AfterCreate();
    SetDenyPaymentTab(true);
}

QDate TCustORVUActivityWithdrawalForm::PeriodAfterPaidThru() {
    const QDate paidThru = LocalActivityChoiceForm->Charges().GetPaidThruDate(QStringLiteral("D"));
    // With monthly dues paid through March the result lies in April.
    return paidThru.isValid() ? IncPeriod(DuesPeriodType(), 1, true, paidThru) : QDate();
}

void TCustORVUActivityWithdrawalForm::LoadDefaults() {
    TCustORVUActivityForm::LoadDefaults();
    // A member without a paid-through date withdraws as of the batch's date the base gave.
    const QDate effective = PeriodAfterPaidThru();
    if (!effective.isValid())
        return;
    // The date the base chose is replaced in the chooser, the transaction and the picker alike, so
    // that the three agree.
    SetCurrentEffectiveDuesDate(effective);
    TCustDuesActivityDataForm& m = Module();
    EditTransaction();
    m.TransactionBDS.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->SetAsDate(effective);
    EffectiveDatePicker->setDate(effective);
    MasterActivityDatePeriodSpin->SetMaxValue(PeriodToString(DuesPeriodType(), effective));
}

void TCustORVUActivityWithdrawalForm::LoadLastData() {
    TCustORVUActivityForm::LoadLastData();
    const QDate after = PeriodAfterPaidThru();
    if (after.isValid())
        MasterActivityDatePeriodSpin->SetMaxValue(PeriodToString(DuesPeriodType(), after));
}

bool TCustORVUActivityWithdrawalForm::PostMemberChanges() {
    TCustDuesActivityDataForm& m = Module();
    if (!Locked() && m.ActivityDetailsPDS.Active()) {
        EnsureEditing(m.ActivityDetailsPDS);
        // The old status is taken before the base posts, which may set a new one, and just for a
        // new transaction, so that saving again does not overwrite it with the status after
        // withdrawal.
        TField* old = Detail("Old_Member_Status");
        if (old && m.IsNewTransaction())
            old->SetAsString(MemberText("MEMBER_STATUS_CODE"));
    }
    if (!Locked())
        SetLastActivityDate(LocalActivityChoiceForm->CurrentActivityCode, CurrentEffectiveDuesDate());
    return TCustORVUActivityForm::PostMemberChanges();
}
