/*
 * Runs the initiation screen: it proposes defaults, reacts to the person's changes and rebuilds
 * the charges after them. LoadDefaults and most handlers write their change to the member or
 * detail record and then call Recompute, which derives the paid-through rows and charges again
 * from those records. The InSomeEvent flag, held by TGuard, keeps a handler from reacting to
 * changes made by another. The NM to A/BA forms reuse all of this with IsFullInitiation false,
 * which leaves out the 'I' paid-through row and takes the activity date in place of the initiation
 * date.
 */
#include "activities/forms/ActivityInitiation.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/ActivityDBDateEdit.h"
#include "activities/forms/ActivityLocalRules.h"
#include "components/edits/DBPictureEdit.h"
#include "db/access/NoBDELiteQuery.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Sets a flag for a scope; the handlers' guard against the changes they cause.
class TGuard {
public:
    // The destructor sets the flag to false and not to its former value, so a guard may only be
    // made while the flag is false. The handlers test InSomeEvent before they make one; a nested
    // guard would lift the outer one too early.
    explicit TGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TGuard() { flag_ = false; }

private:
    bool& flag_;
};

// Dates up to and including 26 September 1902 count as not filled in; 27 September 1902 is the
// first that passes.
bool RealDate(const QDate& date) { return date.isValid() && date > QDate(1902, 9, 26); }

}  // namespace

TActivityInitiationForm::TActivityInitiationForm(QWidget* parent, const QString& name)
    : TCustORVUEntranceACtivityForm(parent, name) {
    TDataSource* member = &DuesActivityDF->MemberSource;
    JobClassLabel = Caption(QStringLiteral("Job Classification"), StealMePanel, 8, 130, 110);
    JobClassLookupCombo = new TDBComboBox(StealMePanel);
    JobClassLookupCombo->setObjectName(QStringLiteral("JobClassLookupCombo"));
    JobClassLookupCombo->SetDataSource(member);
    JobClassLookupCombo->SetDataField(QStringLiteral("JOB_CLASS_CODE"));
    Place(JobClassLookupCombo, StealMePanel, 120, 126, 150);
    // QComboBox::activated comes only from a choice by the user, not from a value set in code, so
    // loading the record does not start a recompute.
    connect(JobClassLookupCombo, QOverload<int>::of(&QComboBox::activated), this,
            [this] { JobClassLookupComboCloseUp(JobClassLookupCombo->currentText()); });
    InitiationAmountLabel = Caption(QStringLiteral("Initiation Fee"), StealMePanel, 8, 158, 110);
    InitiationAmountEdit = new TDBPictureEdit(StealMePanel);
    InitiationAmountEdit->setObjectName(QStringLiteral("InitiationAmountEdit"));
    InitiationAmountEdit->SetDataSource(&ActivityDetailSource);
    InitiationAmountEdit->SetDataField(QStringLiteral("Initiation_Amount"));
    // Read-only until LoadDefaults opens it. InitiationAmountEditExit tests the same property, so
    // as long as the fee is locked, leaving the edit recomputes nothing.
    InitiationAmountEdit->SetReadOnly(true);
    Place(InitiationAmountEdit, StealMePanel, 120, 154, 90);
    InitiationAmountEdit->installEventFilter(this);
    RegisteredVoterCheck = new TDBCheckBox(QStringLiteral("Registered Voter"), StealMePanel);
    RegisteredVoterCheck->setObjectName(QStringLiteral("RegisteredVoterCheck"));
    RegisteredVoterCheck->SetDataSource(member);
    RegisteredVoterCheck->SetDataField(QStringLiteral("REGISTERED_VOTER"));
    Place(RegisteredVoterCheck, StealMePanel, 8, 184, 140);
    VeteranCheck = new TDBCheckBox(QStringLiteral("Veteran"), StealMePanel);
    VeteranCheck->setObjectName(QStringLiteral("VeteranCheck"));
    VeteranCheck->SetDataSource(member);
    VeteranCheck->SetDataField(QStringLiteral("VETERAN"));
    Place(VeteranCheck, StealMePanel, 150, 184, 100);
    CardEdit->SetReadOnly(true);
    StatusLookup->SetReadOnly(true);
    MasterActivityDatePeriodSpin->setReadOnly(true);
    // The drop-down remembers the type before the person chooses, and the close-up handler
    // compares the choice with it. Both are needed to tell a real change from choosing the same
    // type again.
    MEmber_Type_Lookup->OnDropDown = [this] { MEmber_Type_LookupDropDown(); };
    connect(MEmber_Type_Lookup, QOverload<int>::of(&QComboBox::activated), this,
            [this] { MEmber_Type_LookupCloseUp(MEmber_Type_Lookup->currentText()); });
    connect(InitDateEdit, &QDateEdit::editingFinished, this, [this] { InitDateEditChange(InitDateEdit->FieldDate()); });
    WorkPdThruEdit->OnUserChangedPeriod = [this](QObject*, const QString&, const QString& now) {
        WorkPdThruEditUserChangedPeriod(now);
    };
}

bool TActivityInitiationForm::eventFilter(QObject* watched, QEvent* event) {
    // The fee is taken up when the focus leaves the edit, not on each key. The event still goes on
    // to the base class, so the edit's own handling of the lost focus is kept.
    if (watched == InitiationAmountEdit && event->type() == QEvent::FocusOut)
        InitiationAmountEditExit();
    return TCustORVUEntranceACtivityForm::eventFilter(watched, event);
}

void TActivityInitiationForm::AfterCreate() {
    TCustORVUEntranceACtivityForm::AfterCreate();
    if (Module().OptionIsOn(QStringLiteral("AllowCardNumberEdit")))
        CardEdit->SetReadOnly(false);
    // Without a batch period the limit stays a null date, and InitDateEditChange then applies no
    // upper limit.
    FLatestInitDate = BatchPeriod.isValid() ? LastDayOfMonth(BatchPeriod) : QDate();
}

void TActivityInitiationForm::ShowActivityPeriod(const QDate& date) {
    MasterActivityDatePeriodSpin->SetValue(PeriodToString(ptMonthly, date));
}

// Keeps three places in step: the member's INITIATION_DATE, ActivityDate and the period shown on
// the form. Recompute reads the first for a full initiation and the second otherwise.
void TActivityInitiationForm::SetInitiationDate(const QDate& date) {
    TCustDuesActivityDataForm& m = Module();
    EnsureEditing(m.MemberBDS);
    m.MemberBDS.FieldByName(QStringLiteral("INITIATION_DATE"))->SetAsDate(date);
    ActivityDate = date;
    ShowActivityPeriod(date);
}

void TActivityInitiationForm::LoadDefaults() {
    TCustDuesActivityDataForm& m = Module();
    activities::TActivityCharges& charges = LocalActivityChoiceForm->Charges();
    auto log = [&m](const char* line) {
        if (m.DebugLog)
            m.DebugLog(QString::fromLatin1(line));
    };
    log("Deleting outstanding charges");
    // The outstanding charges go even when the call comes from inside another handler; only the
    // rest of the defaults is skipped then.
    m.DeleteOutstandingDuesCharges(false);
    log("Finished Deleting outstanding charges");
    if (InSomeEvent)
        return;
    TGuard guard(InSomeEvent);
    const QString status = MemberText("MEMBER_STATUS_CODE");
    // A member of status "I" coming into a full initiation loses the existing 'I' paid-through
    // row; Recompute sets a new one from the initiation date.
    if (IsFullInitiation() && status == QLatin1String("I")) {
        log("Setting member paid thru");
        charges.SetMemberPaidThru(QStringLiteral("I"), activities::kDeletePaidThruRow, activities::kDeletePaidThruRow, true,
                                  true, false);
        log("Finished Setting member paid thru");
    }
    const QString home = Option(QStringLiteral("LocalNumber"));
    EnsureEditing(m.MemberBDS);
    m.MemberBDS.FieldByName(QStringLiteral("LOCAL_CODE"))->SetAsString(home);
    InitiationAmountEdit->SetReadOnly(false);
    // The later source wins: "A" is the last resort, the option DefaultNewMemberType goes before
    // it, and a type already on the member goes before both. The member's type must be read here,
    // since the field is cleared a few lines further down.
    FDefaultType = Option(QStringLiteral("DefaultNewMemberType"));
    if (FDefaultType.isEmpty())
        FDefaultType = QStringLiteral("A");
    if (!MemberText("MEMBER_TYPE_CODE").isEmpty())
        FDefaultType = MemberText("MEMBER_TYPE_CODE");
    // The person chooses the type; choosing it issues the card number.
    m.MemberBDS.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->Clear();
    if (IsFullInitiation()) {
        log("Moving init date");
        const QDate today = m.Today ? m.Today() : QDate::currentDate();
        // The earlier of today and the batch period is taken. With today 20 May and a batch period
        // of 1 June the date is 20 May; for the local of kLocalFirstOfMonthInitiation it then
        // becomes 1 May.
        QDate date = BatchPeriod.isValid() ? std::min(today, BatchPeriod) : today;
        if (home == QLatin1String(kLocalFirstOfMonthInitiation))
            date = QDate(date.year(), date.month(), 1);
        SetInitiationDate(date);
    } else {
        log("Setting activity date");
        // Without a full initiation the batch period serves as the activity date, and
        // SetInitiationDate is not called.
        ShowActivityPeriod(BatchPeriod);
        ActivityDate = BatchPeriod;
    }
    // A number is drawn here only for status "IP" with the option on and no card yet. FDefaultType
    // is passed because MEMBER_TYPE_CODE has just been cleared. In the other case the number
    // already on the member is remembered.
    if (Module().OptionIsOn(QStringLiteral("IssueCardNumbersOnPreInit")) && status == QLatin1String("IP") &&
        MemberText("CARD_NUMBER").isEmpty()) {
        log("Setting new card #");
        DuesActivityDF->SetNewCardNumber(QString(), FDefaultType);
        log("Finished Setting new card #");
    } else {
        FOldIssuedCardNumber = MemberText("CARD_NUMBER");
    }
    log("Inherited load defaults");
    TCustORVUEntranceACtivityForm::LoadDefaults();
    log("Finished Inherited load defaults");
    // Until the charge calculator knows the office's formula for 'I', its answer is 0 and the fee is typed.
    SetDetail("Initiation_Amount", m.ChargeCalculator().GetDefaultInitFee(&m.MemberBDS).ToDouble());
    log("Recomputing All charges");
    // Must come last: it reads the initiation date, the activity date and the fee set above. It is
    // called directly because the guard is still held and the change handlers would return at
    // once.
    Recompute();
}

// Rebuilds everything that depends on the date and the fee, in a fixed order: effective date,
// clean-up of old charges, requirements, paid-through rows, unit fee, new charges. For an
// initiation on 12 March the effective date is 12 March, while dues ('D') and initiation ('I') are
// set paid through 31 March.
void TActivityInitiationForm::Recompute() {
    TCustDuesActivityDataForm& m = Module();
    activities::TActivityCharges& charges = LocalActivityChoiceForm->Charges();
    TControlsDisabled unpaidOff(m.UnpaidChargeBDS);
    TControlsDisabled paidOff(m.PaidChargeBDS);
    const bool was = m.ProgrammerEdit;
    m.SetProgrammerEdit(true);
    // Puts the former edit mode back on each way out, the early return for a missing date and
    // exceptions included.
    struct TRestore {
        TCustDuesActivityDataForm& m;
        bool was;
        ~TRestore() { m.SetProgrammerEdit(was); }
    } restore{m, was};
    const QDate initiation = MemberField("INITIATION_DATE") && !MemberField("INITIATION_DATE")->IsNull()
                                 ? MemberField("INITIATION_DATE")->AsDate()
                                 : QDate();
    NewPaidthruDate = IsFullInitiation() ? initiation : ActivityDate;
    // With no date to start from, the charges and paid-through rows stay as they are.
    if (!NewPaidthruDate.isValid())
        return;
    EditTransaction();
    m.TransactionBDS.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->SetAsDate(NewPaidthruDate);
    SetCurrentEffectiveDuesDate(NewPaidthruDate);
    // The clean-up is skipped when neither the unpaid nor the paid charges hold a row.
    if ((m.UnpaidChargeBDS.Active() && !m.UnpaidChargeBDS.IsEmpty()) ||
        (m.PaidChargeBDS.Active() && !m.PaidChargeBDS.IsEmpty()))
        charges.CleanupActivityCharges();
    UpdateRequirementsPaidThruDate(NewPaidthruDate, false);
    // The old 'I' row is deleted before it is set again below to the end of the initiation month.
    if (IsFullInitiation())
        charges.SetMemberPaidThru(QStringLiteral("I"), activities::kDeletePaidThruRow, activities::kDeletePaidThruRow, true,
                                  true, false);
    const QDate duesEnd = LastDayOfMonth(NewPaidthruDate);
    charges.SetMemberPaidThru(QStringLiteral("D"), duesEnd, duesEnd, true, true, true);
    if (IsFullInitiation())
        charges.SetMemberPaidThru(QStringLiteral("I"), LastDayOfMonth(initiation), LastDayOfMonth(initiation), true, true,
                                  false);
    TField* fee = Detail("Initiation_Amount");
    // The fee has to be in UnitChargeAmount before CreateRequiredCharges runs, so that the 'I'
    // charge can be priced with the typed amount. A detail without the field gives an amount of
    // zero.
    charges.UnitChargeAmount.insert(QStringLiteral("I"), fee ? fee->AsCurrency() : TMoney());
    BeforeRecreateCharges();
    LocalActivityChoiceForm->CreateRequiredCharges(true);
}

void TActivityInitiationForm::InitDateEditChange(const QDate& picked) {
    if (InSomeEvent || !LocalActivityChoiceForm)
        return;
    TGuard guard(InSomeEvent);
    QDate date = picked;
    // A date past the limit is pulled back to it with a warning. With a batch period in March, 2
    // April becomes 31 March. The corrected date is written to the member at once, because
    // Recompute reads it from there and not from the edit.
    if (date.isValid() && FLatestInitDate.isValid() && date > FLatestInitDate) {
        date = FLatestInitDate;
        Module().Tell(TDuesNote::Warning, QStringLiteral("The initiation date cannot be later than the last day of the "
                                                         "current period (listed under batch name)"));
        SetInitiationDate(date);
    }
    if (!date.isValid() || !Module().MemberBDS.Active())
        return;
    NewPaidthruDate = LastDayOfMonth(date);
    ShowActivityPeriod(date);
    ActivityDate = date;
    Recompute();
}

void TActivityInitiationForm::MEmber_Type_LookupDropDown() { FOldMemberType = MemberText("MEMBER_TYPE_CODE"); }

void TActivityInitiationForm::MEmber_Type_LookupCloseUp(const QString& chosenType) {
    // Choosing the same type again must change nothing, since going on would ask for another card
    // number.
    if (InSomeEvent || chosenType.trimmed().isEmpty() || chosenType.trimmed() == FOldMemberType)
        return;
    TGuard guard(InSomeEvent);
    TCustDuesActivityDataForm& m = Module();
    QString from = FOldMemberType;
    // An applicant of a pre-initiation comes from "AP", one of a military activity from "FP".
    const QString activity = m.TransactionBDS.FieldByName(QStringLiteral("ACTIVITY_CODE"))->AsString().trimmed();
    if (from.isEmpty() && activity == QLatin1String("P"))
        from = QStringLiteral("AP");
    else if (from.isEmpty() && activity == QLatin1String("M"))
        from = QStringLiteral("FP");
    EnsureEditing(m.MemberBDS);
    m.MemberBDS.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->SetAsString(chosenType.trimmed());
    DuesActivityDF->SetNewCardNumber(from, chosenType.trimmed());
    // For this local an "FP" type dates the initiation to the first of the previous month: on 15
    // March it becomes 1 February, and on 15 January 1 December of the year before.
    if (Option(QStringLiteral("LocalNumber")) == QLatin1String(kLocalFirstOfMonthInitiation) &&
        chosenType.trimmed() == QLatin1String("FP")) {
        const QDate today = m.Today ? m.Today() : QDate::currentDate();
        SetInitiationDate(QDate(today.year(), today.month(), 1).addMonths(-1));
    }
    FOldIssuedCardNumber = MemberText("CARD_NUMBER");
    // The chosen type becomes the one to compare with, so a second close-up with the same type
    // does nothing.
    FOldMemberType = chosenType.trimmed();
    Recompute();
}

void TActivityInitiationForm::JobClassLookupComboCloseUp(const QString& jobClass) {
    if (!InSomeEvent && !jobClass.isEmpty()) {
        TGuard guard(InSomeEvent);
        TCustDuesActivityDataForm& m = Module();
        const TMoney fee = m.ChargeCalculator().GetDefaultInitFee(&m.MemberBDS);
        TField* amount = Detail("Initiation_Amount");
        // A class without a formula (a fee of 0) leaves the typed fee alone.
        if (fee > TMoney::FromTicks(10) && amount && amount->AsCurrency() != fee)
            SetDetail("Initiation_Amount", fee.ToDouble());
        Recompute();
    }
    // Runs even for an empty class or while another handler holds the guard, so the organizing
    // questions stay in line with the class.
    SetupOrganizing();
}

void TActivityInitiationForm::InitiationAmountEditExit() {
    if (InSomeEvent || InitiationAmountEdit->ReadOnly())
        return;
    TGuard guard(InSomeEvent);
    Recompute();
}

void TActivityInitiationForm::WorkPdThruEditUserChangedPeriod(const QString& newPeriod) {
    const QDate chosen = StringToPeriod(newPeriod, ptMonthly);
    if (!chosen.isValid())
        return;
    activities::TActivityCharges& charges = LocalActivityChoiceForm->Charges();
    // The 'W' charges are unpaid first and deleted next, so that the deletion meets them as unpaid
    // ones. The new paid-through period is set last. A text that is no valid month leaves
    // everything alone.
    charges.UnpayCharges(QStringLiteral("W"));
    Module().DeleteUnpaidCharges(QStringLiteral("W"), false);
    charges.SetMemberPaidThru(QStringLiteral("W"), chosen, chosen, true, true, false);
}

void TActivityInitiationForm::CardEditEnter() {
    TCustORVUEntranceACtivityForm::CardEditEnter();
    FOldIssuedCardNumber = CardEdit->text().trimmed();
}

bool TActivityInitiationForm::ValidateActivity() {
    QStringList missing;
    const QString type = MemberText("MEMBER_TYPE_CODE");
    // The birth date is asked for only when its edit can be seen and used and the type is "A" or
    // "AP"; a "BA" member passes without one.
    if (BirthDateEdit->isEnabled() && !BirthDateEdit->isHidden() && !BirthDateEdit->FieldDate().isValid() &&
        (type == QLatin1String("A") || type == QLatin1String("AP")))
        missing << QStringLiteral("Birthdate");
    // The card number comes from choosing the type, so without a type only the type is reported.
    if (type.isEmpty())
        missing << QStringLiteral("Member Type");
    else if (MemberText("CARD_NUMBER").isEmpty())
        missing << QStringLiteral("Card Number");
    ListMissingOrganizing(missing);
    TField* initiation = MemberField("INITIATION_DATE");
    if (!initiation || initiation->IsNull() || !RealDate(initiation->AsDate()))
        missing << QStringLiteral("Initiation Date");
    // All gaps are collected first and told in one message; the base class's checks start only
    // when there are none.
    if (!missing.isEmpty())
        FailOnActivityTab(QStringLiteral("Please fill in the following:\r") + missing.join(QStringLiteral("\r\n")) +
                          QStringLiteral("\r\n"));
    return TCustORVUEntranceACtivityForm::ValidateActivity();
}

bool TActivityInitiationForm::PostMemberChanges() {
    TCustDuesActivityDataForm& m = Module();
    // A locked activity leaves the member's local and active state as they are.
    if (!Locked()) {
        EnsureEditing(m.MemberBDS);
        m.MemberBDS.FieldByName(QStringLiteral("LOCAL_CODE"))->SetAsString(Option(QStringLiteral("LocalNumber")));
        m.MemberBDS.FieldByName(QStringLiteral("INACTIVE_RECORD"))->SetAsString(QStringLiteral("F"));
    }
    return TCustORVUEntranceACtivityForm::PostMemberChanges();
}

void TActivityInitiationForm::AfterSave() {
    TCustORVUEntranceACtivityForm::AfterSave();
    // The type saved is proposed to the next initiation; kept only once the save has written it.
    const QString type = MemberText("MEMBER_TYPE_CODE");
    if (!type.isEmpty() && !Locked() && Module().StoreOptionValue)
        Module().StoreOptionValue(QStringLiteral("DefaultNewMemberType"), type);
}

void TActivityInitiationForm::DeletingActivity() {
    TCustORVUEntranceACtivityForm::DeletingActivity();
    TCustDuesActivityDataForm& m = Module();
    activities::TActivityCharges& charges = LocalActivityChoiceForm->Charges();
    TField* issued = Detail("Issued_New_Card_Number");
    // Only a number issued by this activity goes back to the generator; one the member had before
    // is left alone.
    if (issued && issued->AsBoolean()) {
        QString number = DetailText("New_Card_Number");
        try {
            m.GetNewBookNumber(false, MemberText("MEMBER_TYPE_CODE"), number);
        } catch (const std::exception&) {
            // Returning the number never stops the deletion.
        }
    }
    if (IsFullInitiation())
        charges.SetMemberPaidThru(QStringLiteral("I"), activities::kDeletePaidThruRow, activities::kDeletePaidThruRow, true,
                                  true, false);
    TField* saved = Detail("Saved_Old_Dates");
    TField* old = Detail("Old_Paid_Thru_Date");
    // Old dates were saved but there is no real old dues date, so the member had no 'D' row to
    // return to. The row made by this activity is deleted instead.
    if (saved && saved->AsBoolean() && (!old || old->IsNull() || !RealDate(old->AsDate())))
        charges.SetMemberPaidThru(QStringLiteral("D"), activities::kDeletePaidThruRow, activities::kDeletePaidThruRow, true,
                                  true, false);
}

void TActivityInitiationForm::RevertingActivity() {
    TCustORVUEntranceACtivityForm::RevertingActivity();
    ReturnIssuedCardNumber();
}

// --- NM to A/BA

TActivityNMtoABForm::TActivityNMtoABForm(QWidget* parent, const QString& name) : TActivityInitiationForm(parent, name) {
    for (QWidget* w : std::initializer_list<QWidget*>{LastNameEdit, LastNameLabel, FirstNameEdit, FirstNameLabel,
                                                      MiddleEdit, MiddleLabel})
        w->hide();
    MasterActivityDatePeriodSpin->OnUserChangedPeriod = [this](QObject*, const QString& old, const QString& now) {
        // An empty old or new text is not a change from one period to another, so the first
        // filling of the control recomputes nothing.
        if (!old.isEmpty() && !now.isEmpty())
            ActivityDateEditUserChangedPeriod(now);
    };
}

void TActivityNMtoABForm::AfterCreate() {
    TActivityInitiationForm::AfterCreate();
    // Runs after the base class so that the list ends up with just the two types this activity can
    // lead to.
    FillMemberTypes(QStringLiteral("A,BA"));
}

void TActivityNMtoABForm::LoadDefaults() {
    TCustDuesActivityDataForm& m = Module();
    const QDate latest = IncPeriod(ptMonthly, 1, true, BatchPeriod);
    const QDate paidThru = LocalActivityChoiceForm->Charges().GetPaidThruDate(QStringLiteral("D"));
    // Limited to the latest date, so the minimum cannot pass the maximum. Dues paid through
    // December with a latest date in July give July; a larger minimum would make the Qt date edit
    // raise its maximum. Without a dues date the batch period is the earliest.
    const QDate earliest = paidThru.isValid() ? std::min(paidThru, latest) : BatchPeriod;
    InitDateEdit->setMaximumDate(latest);
    InitDateEdit->setMinimumDate(earliest);
    ActivityDate = BatchPeriod;
    EnsureEditing(m.MemberBDS);
    const QDate initiation = Option(QStringLiteral("LocalNumber")) == QLatin1String(kLocalFirstOfMonthInitiation)
                                 ? QDate(BatchPeriod.year(), BatchPeriod.month(), 1)
                                 : BatchPeriod;
    // The date is written here because the base LoadDefaults sets it only for a full initiation,
    // while ValidateActivity refuses a member without one.
    m.MemberBDS.FieldByName(QStringLiteral("INITIATION_DATE"))->SetAsDate(initiation);
    TActivityInitiationForm::LoadDefaults();
}

void TActivityNMtoABForm::ActivityDateEditUserChangedPeriod(const QString& newPeriod) {
    if (InSomeEvent)
        return;
    const QDate chosen = StringToPeriod(newPeriod, ptMonthly);
    if (!chosen.isValid())
        return;
    TGuard guard(InSomeEvent);
    // Recompute takes ActivityDate as the new paid-through start for this form, so it has to be
    // set before the call.
    ActivityDate = chosen;
    Recompute();
}

TActivityAPtoABForm::TActivityAPtoABForm(QWidget* parent) : TActivityNMtoABForm(parent, QStringLiteral("TActivityAPtoABForm")) {
    // Only the two controls are hidden; the fee in the detail still takes part in Recompute.
    InitiationAmountEdit->hide();
    InitiationAmountLabel->hide();
}
