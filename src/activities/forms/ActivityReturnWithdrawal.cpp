/*
 * Restarts a returning member's dues from a chosen first period and keeps the paid-through dates,
 * the charges and the activity's detail row in step with it. LoadDefaults stores the old dates,
 * finds the earliest period allowed, sets the dues as paid up to the period before the start and
 * builds the charges. A later change of the period, or of the return-as-other-type box, goes
 * through one handler that cleans up and builds the charges again, with PBF added last. Posting
 * carries a changed birth date to the member and then closes the period for editing.
 */
#include "activities/forms/ActivityReturnWithdrawal.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/ActivityDBDateEdit.h"
#include "db/access/OneStatement.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace {
// Cannot edit, cannot delete, must be paid now, created by the activity.
constexpr qint32 kPBFFlags = 0x18006;
}

TActivityReturnWithdrawalForm::TActivityReturnWithdrawalForm(QWidget* parent)
    : TCustORVUActivityPaidThruResetForm(parent, QStringLiteral("TActivityReturnWithdrawalForm")) {
    DatePickerLabel->setText(QStringLiteral("Start Dues Date"));
    DatePickerLabel->setGeometry(8, 12, 100, 16);
    EffectiveDatePicker->setGeometry(112, 8, 110, 22);
    DatePickerLabel->show();
    EffectiveDatePicker->show();
    EffectiveDatePicker->setEnabled(true);
    Label3->setText(QStringLiteral("First Dues to be Paid"));
    Label3->setGeometry(8, 40, 120, 16);
    MasterActivityDatePeriodSpin->setGeometry(132, 36, 110, 22);
    // The period starts closed. LoadDefaults is the one place that opens it, and LoadLastData and
    // PostMemberChanges close it again.
    EnableFirstPeriod(false);
    MasterActivityDatePeriodSpin->OnUserChangedPeriod = [this](QObject* sender, const QString& old, const QString& now) {
        MasterActivityDatePeriodSpinUserChangedPeriod(sender, old, now);
    };
    ConfirmBirthLabel = new QLabel(QStringLiteral("Confirm Birthdate"), StealMePanel);
    ConfirmBirthLabel->setGeometry(8, 130, 110, 16);
    NewBirthDateEdit = new TActivityDBDateEdit(StealMePanel);
    NewBirthDateEdit->setObjectName(QStringLiteral("NewBirthDateEdit"));
    NewBirthDateEdit->SetDataSource(&ActivityDetailSource);
    NewBirthDateEdit->SetDataField(QStringLiteral("New_BirthDate"));
    NewBirthDateEdit->setGeometry(122, 126, 120, 22);
    ReturnAsDiffTypeCheck = new TDBCheckBox(QString(), StealMePanel);
    ReturnAsDiffTypeCheck->setObjectName(QStringLiteral("ReturnAsDiffTypeCheck"));
    ReturnAsDiffTypeCheck->SetDataSource(&ActivityDetailSource);
    ReturnAsDiffTypeCheck->SetDataField(QStringLiteral("RETURN_AS_A_TYPE"));
    ReturnAsDiffTypeCheck->setGeometry(8, 156, 20, 20);
    // Qt emits clicked for the user's action and not for setChecked, so ReturnAsTypeChanged can
    // set the box itself without starting over.
    connect(ReturnAsDiffTypeCheck, &QCheckBox::clicked, this, [this] { ReturnAsTypeChanged(); });
    ReturnAsDiffTypeLabel = new QLabel(StealMePanel);
    ReturnAsDiffTypeLabel->setObjectName(QStringLiteral("ReturnAsDiffTypeLabel"));
    ReturnAsDiffTypeLabel->setGeometry(30, 158, 260, 16);
    CountsGroup = new QGroupBox(QStringLiteral("Counts"), StealMePanel);
    CountsGroup->setObjectName(QStringLiteral("CountsGroup"));
    CountsGroup->setGeometry(8, 182, 200, 50);
    DeathBenefitDBSpinEdit = new QSpinBox(CountsGroup);
    DeathBenefitDBSpinEdit->setObjectName(QStringLiteral("DeathBenefitDBSpinEdit"));
    DeathBenefitDBSpinEdit->setRange(0, 9999);
    DeathBenefitDBSpinEdit->setGeometry(8, 18, 70, 22);
    // This spin box is not bound to a data set. The filter catches the moment it gets the focus,
    // to remember the count, and editingFinished compares with that count later.
    DeathBenefitDBSpinEdit->installEventFilter(this);
    connect(DeathBenefitDBSpinEdit, &QSpinBox::editingFinished, this, [this] { DeathBenefitDBSpinEditChange(); });
    CountsGroup->hide();
}

bool TActivityReturnWithdrawalForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DeathBenefitDBSpinEdit && event->type() == QEvent::FocusIn)
        DeathBenefitDBSpinEditEnter();
    return TCustORVUActivityPaidThruResetForm::eventFilter(watched, event);
}

void TActivityReturnWithdrawalForm::EnableFirstPeriod(bool enabled) {
    MasterActivityDatePeriodSpin->setEnabled(enabled);
    MasterActivityDatePeriodSpin->SetShowButton(enabled);
}

// A missing or null field counts as not exempt, so a detail row without an answer is charged in
// the normal way.
bool TActivityReturnWithdrawalForm::ChargeIsExempt() {
    TField* as = Detail("RETURN_AS_A_TYPE");
    return as && !as->IsNull() && as->AsBoolean();
}

void TActivityReturnWithdrawalForm::FormShow() {
    TCustORVUActivityPaidThruResetForm::FormShow();
    ShowDeathBenefitGroup(CountsGroup);
    // setValue does not emit editingFinished, so showing the stored count neither deletes nor
    // rebuilds charges.
    if (TField* count = Detail("Initial_DB_Count"))
        DeathBenefitDBSpinEdit->setValue(count->AsInteger());
    NameTheOtherType();
}

void TActivityReturnWithdrawalForm::NameTheOtherType() {
    // The label names the opposite type: "BA" gives "A", and everything else, an empty type
    // included, gives "BA".
    ReturnAsDiffTypeLabel->setText(MemberText("MEMBER_TYPE_CODE") == QLatin1String("BA")
                                       ? QStringLiteral("This member will return as an \"A\" member")
                                       : QStringLiteral("This member will return as an \"BA\" member"));
}

void TActivityReturnWithdrawalForm::LoadDefaults() {
    TCustDuesActivityDataForm& m = Module();
    activities::TActivityCharges& charges = LocalActivityChoiceForm->Charges();
    EnableFirstPeriod(true);
    NameTheOtherType();
    EnsureEditing(m.ActivityDetailsPDS);
    SetDetail("RETURN_AS_A_TYPE", false);
    TField* birth = MemberField("BIRTHDATE");
    const QVariant birthDate = birth ? birth->Value() : QVariant();
    // Both fields start equal. PostMemberChanges compares them and writes the member's birth date
    // only if the new one was changed since.
    SetDetail("New_BirthDate", birthDate);
    SetDetail("Old_BirthDate", birthDate);
    // The old dates are read and stored before the paid-through is replaced further down, and
    // paidThru keeps the old value for the calculations below. An invalid date is stored as null.
    const QDate paidThru = charges.GetPaidThruDate(QStringLiteral("D"));
    SetDetail("Old_Paid_Thru_Date", paidThru.isValid() ? QVariant(paidThru) : QVariant());
    const QDate chargeThru = m.GetChargeThruDate(QStringLiteral("D"));
    SetDetail("Old_Charge_Thru_Date", chargeThru.isValid() ? QVariant(chargeThru) : QVariant());
    TCustORVUActivityPaidThruResetForm::LoadDefaults();
    const TtvnPeriodType type = DuesPeriodType();
    if (paidThru.isValid() && activities::IsKnownDate(paidThru)) {
        // The earliest start is one period after the last paid one: with monthly dues paid through
        // March, first falls in April.
        const QDate first = IncPeriod(type, 1, true, paidThru);
        // A member paid beyond the batch may start later than the spin's usual latest period.
        if (first > StringToPeriod(MasterActivityDatePeriodSpin->MaxValue(), type))
            MasterActivityDatePeriodSpin->SetMaxValue(PeriodToString(type, first));
        // The minimum is set after the maximum has been raised where needed, so the lower limit
        // does not end up above the upper one.
        MasterActivityDatePeriodSpin->SetMinValue(PeriodToString(type, first));
        // Dues never restart before the period after the last paid one.
        if (CurrentEffectiveDuesDate() < first) {
            // The form's date, the transaction's field and the picker each hold the start date, so
            // all three move together. With dues paid through June and a start in May, they move
            // to July; a start in August stays.
            SetCurrentEffectiveDuesDate(first);
            EditTransaction();
            m.TransactionBDS.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->SetAsDate(first);
            EffectiveDatePicker->setDate(first);
        }
    }
    // Dues count as paid up to the period before the start, so a start in April gives a date in
    // March. This has to be in place before the required charges are built from it.
    const QDate before = IncPeriod(type, -1, true, CurrentEffectiveDuesDate());
    charges.SetMemberPaidThru(QStringLiteral("D"), before, before, true, true, true);
    LocalActivityChoiceForm->CreateRequiredCharges(true);
    AddPBFCharge();
}

void TActivityReturnWithdrawalForm::AddPBFCharge() {
    TCustDuesActivityDataForm& m = Module();
    const QString code = QStringLiteral("PBF");
    if (ChargeIsExempt() || !LocalActivityChoiceForm->PermitThisCharge(code))
        return;
    // A member who ever had the charge gets no second one.
    TField* key = MemberField("MEMBER_TABLE_ID");
    // The query sees the CHARGE table; the unpaid data set is searched on its own further down.
    if (key && SelectOne(TCustDuesActivityDataForm::DatabaseAlias(),
                         QStringLiteral("select count(*) from CHARGE where MEMBER_TABLE_ID = :MEMBER and CHARGE_CODE = :CODE"),
                         {{QStringLiteral("MEMBER"), key->AsInteger()}, {QStringLiteral("CODE"), code}})
                       .toInt() > 0)
        return;
    TClientDataSet& unpaid = m.UnpaidChargeBDS;
    TControlsDisabled off(unpaid);
    const bool wasEditing = m.ProgrammerEdit, wasReadOnly = unpaid.ReadOnly();
    m.SetProgrammerEdit(true);
    unpaid.SetReadOnly(false);
    // The destructor puts both settings back on every way out, an exception from the charge calls
    // included. As restore is declared after off, it is destroyed first, so the settings are back
    // before the controls are enabled again.
    struct TRestore {
        TCustDuesActivityDataForm& m;
        TClientDataSet& unpaid;
        bool editing, readOnly;
        ~TRestore() {
            m.SetProgrammerEdit(editing);
            unpaid.SetReadOnly(readOnly);
        }
    } restore{m, unpaid, wasEditing, wasReadOnly};
    // An unpaid PBF row already there is used again, so a rebuild does not add a second one. The
    // flags are added with OR to keep the bits already set: 0x1 becomes 0x18007.
    if (!unpaid.Locate(QStringLiteral("CHARGE_CODE"), code, {loCaseInsensitive})) {
        m.SimplyMakeACharge(code, 1);
        unpaid.Edit();
        TField* flag = unpaid.FieldByName(QStringLiteral("CONTROL_FLAG"));
        flag->SetAsInteger(flag->AsInteger() | kPBFFlags);
        unpaid.Post();
    }
    // PayCharge takes no argument saying which charge to pay, so the row is located first; if none
    // is found, nothing is paid.
    if (unpaid.Locate(QStringLiteral("CHARGE_CODE"), code, {loCaseInsensitive}))
        m.PayCharge();
}

void TActivityReturnWithdrawalForm::MasterActivityDatePeriodSpinUserChangedPeriod(QObject* sender,
                                                                                  const QString& oldPeriod,
                                                                                  const QString& newPeriod) {
    TCustDuesActivityDataForm& m = Module();
    const bool unpaidCharges = m.UnpaidChargeBDS.Active() && !m.UnpaidChargeBDS.IsEmpty();
    const bool paidCharges = m.PaidChargeBDS.Active() && !m.PaidChargeBDS.IsEmpty();
    const bool changed = oldPeriod != newPeriod && !newPeriod.isEmpty();
    // Work goes on if the period changed while unpaid charges exist, if there are paid charges, or
    // if there is no sender. The last case lets code force a rebuild with the same period as old
    // and new.
    if (!((changed && unpaidCharges) || paidCharges || !sender))
        return;
    activities::TActivityCharges& charges = LocalActivityChoiceForm->Charges();
    charges.CleanupActivityCharges();
    const QDate chosen = StringToPeriod(newPeriod, DuesPeriodType());
    if (!chosen.isValid())
        return;
    const QDate before = IncPeriod(DuesPeriodType(), -1, true, chosen);
    // The paid-through and the requirements' date are set before the charges are created. The PBF
    // charge comes last, as in LoadDefaults.
    charges.SetMemberPaidThru(QStringLiteral("D"), before, before, true, true, true);
    UpdateRequirementsPaidThruDate(before, false);
    LocalActivityChoiceForm->CreateRequiredCharges(true);
    AddPBFCharge();
}

void TActivityReturnWithdrawalForm::ReturnAsTypeChanged() {
    const QString period = MasterActivityDatePeriodSpin->Value();
    // The period has not changed, so the null sender is what carries the call past the handler's
    // first test when there are no paid charges.
    MasterActivityDatePeriodSpinUserChangedPeriod(nullptr, period, period);
    // Rebuilding the charges may have written the detail row again: the box shows what it holds.
    ReturnAsDiffTypeCheck->setChecked(ChargeIsExempt());
}

void TActivityReturnWithdrawalForm::DeathBenefitDBSpinEditEnter() { fOldDBValue = DeathBenefitDBSpinEdit->value(); }

void TActivityReturnWithdrawalForm::DeathBenefitDBSpinEditChange() {
    const int count = DeathBenefitDBSpinEdit->value();
    // editingFinished also fires when the box is left unchanged. Entering with 3 and leaving with
    // 3 does nothing; typing 5 does the work once, since 5 then becomes the remembered count.
    if (count == fOldDBValue || Locked())
        return;
    fOldDBValue = count;
    Module().DeleteUnpaidCharges(QStringLiteral("DB"), true);
    LocalActivityChoiceForm->Charges().SetMemberPaidThruCounts(QStringLiteral("DB"), count, count, true, true);
    SetDetail("Initial_DB_Count", count);
}

bool TActivityReturnWithdrawalForm::PostMemberChanges() {
    TCustDuesActivityDataForm& m = Module();
    if (!Locked()) {
        TField* newBirth = Detail("New_BirthDate");
        TField* oldBirth = Detail("Old_BirthDate");
        // The birth date and INACTIVE_RECORD are written before the base class's part, so they are
        // already in the member record when that runs.
        EnsureEditing(m.MemberBDS);
        if (newBirth && oldBirth && newBirth->Value() != oldBirth->Value())
            m.MemberBDS.FieldByName(QStringLiteral("BIRTHDATE"))->SetValue(newBirth->Value());
        m.MemberBDS.FieldByName(QStringLiteral("INACTIVE_RECORD"))->SetAsString(QStringLiteral("F"));
    }
    const bool posted = TCustORVUActivityPaidThruResetForm::PostMemberChanges();
    // The last activity date is recorded only after a successful post, whereas the period is
    // closed whatever the result.
    if (posted && !Locked())
        SetLastActivityDate(QStringLiteral("A"), CurrentEffectiveDuesDate());
    EnableFirstPeriod(false);
    return posted;
}

void TActivityReturnWithdrawalForm::LoadLastData() { EnableFirstPeriod(false); }

void TActivityReturnWithdrawalForm::AfterSave() { TCustORVUActivityPaidThruResetForm::AfterSave(); }
