/*
 * Keeps a member's dues and death-benefit charges, and the details recording the change, in step
 * with an activity. LoadDefaults captures the two 'D' dates once, before it deletes charges or
 * runs the base class's defaults, and PostMemberChanges later writes them out as the old dates.
 * RemoveDuesCharges stores the quantities it takes away in FQuanList, and CreateDuesCharges with
 * refresh false takes them out again, so around a save they must run in that order. These methods
 * reach the dues module's data sets through LocalActivityChoiceForm, which must be set before they
 * are called.
 */
#include "activities/edition/CustORVUActivityForm.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "dues/records/DuesExceptions.h"
#include "framework/periods/Periods.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <utility>

namespace {

// The limit is exclusive: 18 February 1982 itself counts as unknown, and so does an invalid date.
bool Known(const QDate& date) { return date.isValid() && date > QDate(1982, 2, 18); }
QString Code(TDataSet& rows) { return rows.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed(); }

// The module's programmer-edit mode for a scope.
class TProgrammerEditOn {
public:
    // The earlier mode is kept and put back, not simply switched off, so a scope opened inside
    // another one does not end the outer one's mode. The destructor also restores it when an
    // exception leaves the scope.
    explicit TProgrammerEditOn(TCustDuesActivityDataForm& m) : m_(m), was_(m.ProgrammerEdit) { m_.SetProgrammerEdit(true); }
    ~TProgrammerEditOn() { m_.SetProgrammerEdit(was_); }

private:
    TCustDuesActivityDataForm& m_;
    bool was_;
};

// Lifts a data set's read-only switch for a scope.
class TWritable {
public:
    // The old switch must be read before it is lifted; the members are initialised first, then the
    // body runs. The data set has to outlive this object, which holds only a reference.
    explicit TWritable(TClientDataSet& rows) : rows_(rows), was_(rows.ReadOnly()) { rows_.SetReadOnly(false); }
    ~TWritable() { rows_.SetReadOnly(was_); }

private:
    TClientDataSet& rows_;
    bool was_;
};

}  // namespace

TCustORVUActivityForm::TCustORVUActivityForm(QWidget* parent, const QString& name) : TCustomActivityForm(parent, name) {
    DuesActivityDF = TCustORVUDuesActivityDataForm::EditionInstance();
    // Without the module the constructor throws before this class adds a control, so later methods
    // use DuesActivityDF without a null test.
    if (!DuesActivityDF)
        throw dues::EDuesError(QStringLiteral("Could not find DuesActivityForm"));
    // The base's label and picker are hidden but not deleted: their geometry places the month
    // label and the period spin that stand in for them.
    DatePickerLabel->hide();
    EffectiveDatePicker->hide();
    MemberUnionSource.SetDataSet(&DuesActivityDF->MemberUnionBDS);
    ActivityDetailSource.SetDataSet(&DuesActivityDF->ActivityDetailsPDS);
    Label3 = new QLabel(QStringLiteral("Activity Date"), MainInfoSheet);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(DatePickerLabel->geometry());
    MasterActivityDatePeriodSpin = new TtvnDBPeriodSpin(MainInfoSheet);
    MasterActivityDatePeriodSpin->setObjectName(QStringLiteral("MasterActivityDatePeriodSpin"));
    MasterActivityDatePeriodSpin->SetPeriodType(ptMonthly);
    MasterActivityDatePeriodSpin->SetEditorEnabled(false);
    MasterActivityDatePeriodSpin->setGeometry(EffectiveDatePicker->geometry());
    MasterActivityDatePeriodSpin->SetDataSource(&DuesActivityDF->TransactionSource);
    MasterActivityDatePeriodSpin->SetDataField(QStringLiteral("EFFECTIVE_DATE"));
    Label2X4 = new QLabel(QStringLiteral("Difference in Fee"), MainInfoSheet);
    Label2X4->setObjectName(QStringLiteral("Label2X4"));
    Label2X4->hide();
    DiffInFeeEdit = new QLineEdit(MainInfoSheet);
    DiffInFeeEdit->setObjectName(QStringLiteral("DiffInFeeEdit"));
    // Their own row under the activity date, clear of the text a form not yet built shows.
    Label2X4->setGeometry(8, 100, 110, 16);
    DiffInFeeEdit->setGeometry(122, 96, 110, 22);
    // Starts read-only and hidden. While it is read-only, DiffInFeeEditExit neither stores the
    // text nor checks its sign, but still remakes the charge from the stored fee when there is
    // text.
    DiffInFeeEdit->setReadOnly(true);
    DiffInFeeEdit->hide();
    connect(DiffInFeeEdit, &QLineEdit::editingFinished, this, [this] { DiffInFeeEditExit(); });
}

// A closed or empty member set, or a field it does not have, gives an empty string, so tests such
// as status equal to "A" fail quietly instead of throwing.
QString TCustORVUActivityForm::MemberText(const char* field) {
    TDataSet& member = LocalActivityChoiceForm->Module().MemberBDS;
    TField* f = member.Active() && !member.IsEmpty() ? member.FindField(QString::fromLatin1(field)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

TCustDuesActivityDataForm& TCustORVUActivityForm::Module() { return LocalActivityChoiceForm->Module(); }

QString TCustORVUActivityForm::Option(const QString& name) {
    TCustDuesActivityDataForm& m = Module();
    // OptionValue is a callback that may be unset; callers then see the same empty text as for an
    // option without a value.
    return m.OptionValue ? m.OptionValue(name).trimmed() : QString();
}

TtvnPeriodType TCustORVUActivityForm::DuesPeriodType() {
    const QString type = Option(QStringLiteral("PeriodTypeStr"));
    return PeriodTypeFromString(type.isEmpty() ? QStringLiteral("M") : type);
}

TField* TCustORVUActivityForm::Detail(const char* field) {
    TDataSet& details = Module().ActivityDetailsPDS;
    return details.Active() ? details.FindField(QString::fromLatin1(field)) : nullptr;
}

QString TCustORVUActivityForm::DetailText(const char* field) {
    TField* f = Detail(field);
    return f ? f->AsString().trimmed() : QString();
}

TField* TCustORVUActivityForm::MemberField(const char* field) {
    TDataSet& member = Module().MemberBDS;
    return member.Active() && !member.IsEmpty() ? member.FindField(QString::fromLatin1(field)) : nullptr;
}

void TCustORVUActivityForm::FailOnActivityTab(const QString& message) {
    LocalActivityChoiceForm->ShowActivityTab();
    throw dues::EDuesError(message);
}

// Does nothing when the details are closed or lack the field, so callers can write details that an
// office does not keep. Each successful call ends in its own Post, so a run of calls posts the
// record once per value.
void TCustORVUActivityForm::SetDetail(const char* field, const QVariant& value) {
    TDataSet& details = LocalActivityChoiceForm->Module().ActivityDetailsPDS;
    if (!details.Active())
        return;
    TField* f = details.FindField(QString::fromLatin1(field));
    if (!f)
        return;
    EnsureEditing(details);
    // A new detail record belongs to the open transaction; posted at once, the value is kept when
    // the transaction next goes into edit (which reads the details again).
    TField* key = details.FindField(QStringLiteral("TRANSACTION_TABLE_ID"));
    if (key && key->IsNull())
        key->SetValue(Module().TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value());
    f->SetValue(value);
    details.Post();
}

void TCustORVUActivityForm::EditTransaction() {
    TCustDuesActivityDataForm& m = Module();
    // An open edit is left alone: only the step into edit reads the details again, so there is
    // nothing to post beforehand.
    if (m.TransactionBDS.IsEditing())
        return;
    TDataSet& details = m.ActivityDetailsPDS;
    if (details.Active() && details.IsEditing()) {
        TField* key = details.FindField(QStringLiteral("TRANSACTION_TABLE_ID"));
        if (key && key->IsNull())
            key->SetValue(m.TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value());
        details.Post();
    }
    m.TransactionBDS.Edit();
}

// Forgets the captured dates, so the next LoadDefaults reads them afresh instead of keeping those
// of an earlier activity.
void TCustORVUActivityForm::AfterCreate() {
    TCustomActivityForm::AfterCreate();
    datesRemembered_ = false;
    FOriginalPaidThruDate = FOriginalChargeThruDate = QDate();
}

void TCustORVUActivityForm::LoadDefaults() {
    TCustomActivityChoiceForm& chooser = *LocalActivityChoiceForm;
    TCustDuesActivityDataForm& m = chooser.Module();
    // Captured once only: LoadDefaults can run again after the activity has moved the dates, and a
    // second reading would then lose the values from before it.
    if (!datesRemembered_) {
        FOriginalPaidThruDate = chooser.Charges().GetPaidThruDate(QStringLiteral("D"));
        FOriginalChargeThruDate = m.GetChargeThruDate(QStringLiteral("D"));
        datesRemembered_ = true;
    }
    // Only the bit of value 32 decides: FLAGS of 33 deletes the outstanding dues charges, FLAGS of
    // 31 does not. LocateActivity comes first because FLAGS is read from the row it finds; if it
    // fails, FLAGS is not read at all.
    if (chooser.LocateActivity(chooser.CurrentActivityCode) &&
        (chooser.ActivityTypes().FieldByName(QStringLiteral("FLAGS"))->AsInteger() & 32)) {
        if (m.DebugLog)
            m.DebugLog(QStringLiteral("Deleting outstanding dues charges (custorvuactivity)"));
        m.DeleteOutstandingDuesCharges(false);
        if (m.DebugLog)
            m.DebugLog(QStringLiteral("Finished Deleting outstanding dues charges (custorvuactivity)"));
    }
    TCustomActivityForm::LoadDefaults();
    SetSpinMaximum();
}

void TCustORVUActivityForm::SetSpinMaximum() {
    // A batch period of June 2024 puts the limit at July 2024. Without a valid batch period the
    // spin keeps the maximum it had.
    if (BatchPeriod.isValid())
        MasterActivityDatePeriodSpin->SetMaxValue(PeriodToString(ptMonthly, IncPeriod(ptMonthly, 1, true, BatchPeriod)));
}

// Writes the new state into the details, then the old dates if they are still due, then clears the
// member's inactive mark, and only then lets the base class post. A locked activity skips all of
// these writes and goes straight to the base class.
bool TCustORVUActivityForm::PostMemberChanges() {
    TCustomActivityChoiceForm& chooser = *LocalActivityChoiceForm;
    TCustDuesActivityDataForm& m = chooser.Module();
    TDataSet& details = m.ActivityDetailsPDS;
    if (!Locked() && details.Active()) {
        const QDate paidThru = chooser.Charges().GetPaidThruDate(QStringLiteral("D"));
        // An invalid date is written as an empty value, so a date left from an earlier save does
        // not remain in the detail.
        SetDetail("New_Paid_Thru_Date", paidThru.isValid() ? QVariant(paidThru) : QVariant());
        SetDetail("New_Member_Type_Code", MemberText("MEMBER_TYPE_CODE"));
        SetDetail("New_Card_Number", MemberText("CARD_NUMBER"));
        TField* saved = details.FindField(QStringLiteral("Saved_Old_Dates"));
        // The old dates are written once per new transaction. Saved_Old_Dates marks that this was
        // done, so saving again does not touch them; an empty mark counts as not yet done. Where
        // the details have no such field, they are written at every save of a new transaction.
        if (m.IsNewTransaction() && (!saved || saved->IsNull() || !saved->AsBoolean())) {
            SetDetail("Old_Paid_Thru_Date", FOriginalPaidThruDate.isValid() ? QVariant(FOriginalPaidThruDate) : QVariant());
            SetDetail("Old_Charge_Thru_Date",
                      FOriginalChargeThruDate.isValid() ? QVariant(FOriginalChargeThruDate) : QVariant());
            SetDetail("Saved_Old_Dates", true);
        }
        // SetDetail posts its own changes, but it returns early for a missing field, so an edit
        // begun elsewhere can still be open here.
        if (details.IsEditing())
            details.Post();
    }
    // Every activity code except "CN" makes the member's record active again, provided the member
    // set has the INACTIVE_RECORD field.
    if (!Locked() && chooser.CurrentActivityCode != QLatin1String("CN") && m.MemberBDS.Active() &&
        m.MemberBDS.FindField(QStringLiteral("INACTIVE_RECORD"))) {
        EnsureEditing(m.MemberBDS);
        m.MemberBDS.FieldByName(QStringLiteral("INACTIVE_RECORD"))->SetAsString(QStringLiteral("F"));
    }
    return TCustomActivityForm::PostMemberChanges();
}

void TCustORVUActivityForm::RemoveDuesCharges(bool duesOnly, bool includeDB) {
    TClientDataSet& unpaid = LocalActivityChoiceForm->Module().UnpaidChargeBDS;
    if (!unpaid.Active())
        return;
    // The three guards below undo themselves when the function is left, also by an exception from
    // Delete: first the paid-through flag, then the controls, and last the read-only switch.
    TWritable writable(unpaid);
    TControlsDisabled off(unpaid);
    // The proposals go whatever their place in the paid-through order; the module's other refusals
    // (a returned payment's charge that must be paid) stand.
    TCustDuesActivityDataForm& m = LocalActivityChoiceForm->Module();
    const bool ignoring = std::exchange(m.IgnorePaidThruIssues, true);
    struct TRestore {
        bool& flag;
        bool was;
        ~TRestore() { flag = was; }
    } restore{m.IgnorePaidThruIssues, ignoring};
    // Errors are not swallowed: the save that called this stops with the message, nothing written.
    unpaid.First();
    while (!unpaid.Eof()) {
        const QString code = Code(unpaid);
        const int quantity = unpaid.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger();
        if (quantity == 0) {
            // A charge of quantity 0 goes whatever its code and is not remembered, so a later
            // CreateDuesCharges computes the quantity instead of reusing 0.
            unpaid.Delete();
        } else if ((duesOnly && code == QLatin1String("D")) || (includeDB && code == QLatin1String("DB"))) {
            // The quantity must be stored before the row is gone. With both switches on, unpaid
            // rows of D 3, DB 2 and another code 1 leave 3 and 2 in FQuanList and only the other
            // row in the set. Next is called just for rows that stay, because Delete already
            // brings the following row under the cursor.
            FQuanList.insert(code, quantity);
            unpaid.Delete();
        } else {
            unpaid.Next();
        }
    }
}

// Participation comes either from the member's DB_PARTICIPANT mark or, with the option off, from
// the member belonging to the chooser's local. dbCount is set only for a participant, and a count
// of -999 also returns false, so no "DB" charge is made.
bool TCustORVUActivityForm::GetDBParticipation(int& dbCount) {
    TCustomActivityChoiceForm& chooser = *LocalActivityChoiceForm;
    bool participant;
    if (chooser.Module().OptionIsOn(QStringLiteral("UseNewDBParticipantField")))
        participant = MemberText("DB_PARTICIPANT") == QLatin1String("T");
    else
        participant = !chooser.LocalCode.isEmpty() && MemberText("LOCAL_CODE") == chooser.LocalCode.trimmed();
    if (!participant)
        return false;
    dbCount = chooser.Charges().GetPaidThruCount(QStringLiteral("DB"));
    return dbCount != -999;
}

// Leaves an existing 'D' charge alone, paid or unpaid, and throws when the charge-through date is
// unknown; CreateDuesCharges turns that into a warning.
void TCustORVUActivityForm::MakeDuesCharge(bool refresh) {
    TCustomActivityChoiceForm& chooser = *LocalActivityChoiceForm;
    TCustDuesActivityDataForm& m = chooser.Module();
    if (chooser.Charges().ChargeExistsUnpaidOrPaid(QStringLiteral("D")))
        return;
    if (!Known(m.GetChargeThruDate(QStringLiteral("D"))))
        throw dues::EDuesError(QStringLiteral("Missing or Invalid Charge Thru Date"));
    const QDate paidThru = chooser.Charges().GetPaidThruDate(QStringLiteral("D"));
    const QDate target = m.OptionIsOn(QStringLiteral("ChargeToEndOfPeriod")) ? DuesActivityDF->GetTargetQuarterlyChargeThruDate()
                                                                             : chooser.CurrentBatchPeriod;
    // The number of months from the paid-through date to the target; an unknown paid-through date
    // or an invalid target gives 0.
    int quantity = Known(paidThru) && target.isValid() ? PeriodCount(ptMonthly, paidThru, target) : 0;
    // The remembered quantity wins over the computed one unless a refresh is asked for: if 3 was
    // removed before the save, 3 is made again. take also removes the entry, so it serves once; a
    // refresh leaves it in the list.
    if (!refresh && FQuanList.contains(QStringLiteral("D")))
        quantity = FQuanList.take(QStringLiteral("D"));
    // A paid-through date beyond the target can give a negative count, which becomes 0. The charge
    // is still made with quantity 0, and the next RemoveDuesCharges drops it.
    m.SimplyMakeACharge(QStringLiteral("D"), std::max(quantity, 0));
}

void TCustORVUActivityForm::MakeDBCharge(bool refresh, int participationCount) {
    TCustomActivityChoiceForm& chooser = *LocalActivityChoiceForm;
    TCustDuesActivityDataForm& m = chooser.Module();
    if (chooser.Charges().ChargeExistsUnpaidOrPaid(QStringLiteral("DB")) || participationCount == -999)
        return;
    const int system = m.GetSystemCountForCharge(QStringLiteral("DB"));
    // This must precede the subtraction below, which reads the member's paid-through count again
    // after it has been set.
    if (participationCount == 0)
        chooser.Charges().SetMemberPaidThruCounts(QStringLiteral("DB"), 0, 0, true, true);
    // With a system count of 12 and a member count of 10 the quantity is 2; with 10 and 12 it is
    // 0, not -2.
    int quantity = std::max(system - chooser.Charges().GetPaidThruCount(QStringLiteral("DB")), 0);
    if (!refresh && FQuanList.contains(QStringLiteral("DB")))
        quantity = FQuanList.take(QStringLiteral("DB"));
    m.SimplyMakeACharge(QStringLiteral("DB"), std::max(quantity, 0));
}

// Needs the unpaid list open and writable, otherwise it returns without a message. Dues are wanted
// only for a member of status "A" whose local is the chooser's, while "DB" follows
// GetDBParticipation, so either charge can be made without the other.
void TCustORVUActivityForm::CreateDuesCharges(bool refresh, bool makeDues, bool makeDB) {
    TCustomActivityChoiceForm& chooser = *LocalActivityChoiceForm;
    TCustDuesActivityDataForm& m = chooser.Module();
    TClientDataSet& unpaid = m.UnpaidChargeBDS;
    if (!unpaid.Active() || unpaid.ReadOnly())
        return;
    const bool dues = makeDues && MemberText("MEMBER_STATUS_CODE") == QLatin1String("A") &&
                      !chooser.LocalCode.isEmpty() && MemberText("LOCAL_CODE") == chooser.LocalCode.trimmed();
    int dbCount = 0;
    const bool db = makeDB && DuesActivityDF->DBEnabled && GetDBParticipation(dbCount);
    if (!dues && !db)
        return;
    TProgrammerEditOn editing(m);
    TControlsDisabled off(unpaid);
    // Old unpaid rows of the wanted codes go first. Left in place, they would satisfy
    // ChargeExistsUnpaidOrPaid and no new charge would be made. Codes not wanted keep their rows.
    for (const auto& [wanted, code] : {std::pair{dues, QStringLiteral("D")}, std::pair{db, QStringLiteral("DB")}}) {
        if (!wanted)
            continue;
        for (unpaid.First(); !unpaid.Eof();)
            if (Code(unpaid) == code)
                unpaid.Delete();
            else
                unpaid.Next();
    }
    // A refresh drops pending changes to the paid-through rows and reads them again before the
    // quantities are computed from them.
    if (refresh && m.PaidThruBDS && m.PaidThruBDS->Active()) {
        m.PaidThruBDS->CancelUpdates();
        m.PaidThruBDS->Refresh();
    }
    // Each charge that cannot be made is said, and the other one is still made.
    auto attempt = [&](const QString& code, const std::function<void()>& make) {
        try {
            make();
        } catch (const std::exception& e) {
            // A failed attempt can leave a half-filled row in edit; it is cancelled so that the
            // next charge does not start on top of it.
            if (unpaid.IsEditing())
                unpaid.Cancel();
            m.Tell(TDuesNote::Warning,
                   QStringLiteral("The \"%1\" charge could not be made: %2").arg(code, ExceptionMessage(e)));
        }
    };
    if (dues)
        attempt(QStringLiteral("D"), [&] { MakeDuesCharge(refresh); });
    if (db)
        attempt(QStringLiteral("DB"), [&] { MakeDBCharge(refresh, dbCount); });
}

// Copies the charge's CHARGE_AMOUNT into the detail and leaves the details in edit, for the caller
// or a later save to post. If neither list has the code, the detail keeps its value.
void TCustORVUActivityForm::LoadDetailFromCharge(const QString& chargeCode, const QString& detailField) {
    TCustDuesActivityDataForm& m = LocalActivityChoiceForm->Module();
    TDataSet& details = m.ActivityDetailsPDS;
    if (!details.Active() || !details.FindField(detailField))
        return;
    EnsureEditing(details);
    // The unpaid charge first, else the paid one. A cursor cloned from either list sees the whole
    // charge store, so each asks for its own APPLIED mark.
    for (const auto& [rows, applied] : {std::pair{&m.UnpaidChargeBDS, "F"}, std::pair{&m.PaidChargeBDS, "T"}}) {
        if (!rows->Active())
            continue;
        TClientDataSet scan;
        // Scanning a clone leaves the row and filter of the list on screen as they are.
        scan.CloneCursor(*rows);
        scan.SetFilter(QStringLiteral("APPLIED = '%1'").arg(QLatin1String(applied)));
        scan.SetFiltered(true);
        for (scan.First(); !scan.Eof(); scan.Next())
            if (Code(scan) == chargeCode) {
                details.FieldByName(detailField)->SetValue(scan.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->Value());
                return;
            }
    }
}

// Remakes the automatic charges with the detail's amount as the unit price of the code. The old
// ones are dropped first, and the amount must be in UnitChargeAmount before CreateRequiredCharges
// runs. A missing detail field stores a default TMoney.
void TCustORVUActivityForm::SetRequirementUnitAmount(const QString& chargeCode, const QString& detailField) {
    TCustomActivityChoiceForm& chooser = *LocalActivityChoiceForm;
    TCustDuesActivityDataForm& m = chooser.Module();
    TProgrammerEditOn editing(m);
    chooser.Charges().DropAllAutoCharges();
    TField* field = m.ActivityDetailsPDS.Active() ? m.ActivityDetailsPDS.FindField(detailField) : nullptr;
    chooser.Charges().UnitChargeAmount.insert(chargeCode, field ? field->AsCurrency() : TMoney());
    chooser.CreateRequiredCharges(true);
}

void TCustORVUActivityForm::ShowDeathBenefitGroup(QGroupBox* groupBox) {
    if (!groupBox)
        return;
    // ShowDeathBenefitCounts is false in this class, so the group stays hidden unless a derived
    // form overrides it.
    if (!DuesActivityDF->DBEnabled || !ShowDeathBenefitCounts()) {
        groupBox->hide();
        return;
    }
    groupBox->show();
    const int count = LocalActivityChoiceForm->Charges().GetPaidThruCount(QStringLiteral("DB"));
    // Counts of 0 or below are not recorded, so an Initial_DB_Count already in the details is
    // kept.
    if (count > 0)
        SetDetail("Initial_DB_Count", count);
}

void TCustORVUActivityForm::ReturnIssuedCardNumber() {
    TCustDuesActivityDataForm& m = LocalActivityChoiceForm->Module();
    TDataSet& details = m.ActivityDetailsPDS;
    TField* issued = details.Active() ? details.FindField(QStringLiteral("Issued_New_Card_Number")) : nullptr;
    if (!issued || !issued->AsBoolean() || !m.MemberBDS.Active())
        return;
    TField* card = m.MemberBDS.FieldByName(QStringLiteral("CARD_NUMBER"));
    // Goes on only when the details mark a newly issued number and the card number differs from
    // the value first loaded.
    if (card->OldValue() == card->Value())
        return;
    // A local copy is passed, so whatever the call does to its argument does not reach the
    // member's field.
    QString number = card->AsString();
    m.GetNewBookNumber(false, MemberText("MEMBER_TYPE_CODE"), number);
}

void TCustORVUActivityForm::CheckMinimumAge() {
    TDataSet& member = LocalActivityChoiceForm->Module().MemberBDS;
    if (member.IsEditing())
        member.Post();
    TField* birth = member.FindField(QStringLiteral("BIRTHDATE"));
    const QDate today = QDate::currentDate();
    // Age is days divided by 365.25, and the limit just under 16 absorbs rounding: 5844 days give
    // 16.0 and pass, 5843 give about 15.997 and are refused. A birth date in the future gives a
    // negative age and is refused too.
    if (!birth || birth->IsNull() || !birth->AsDate().isValid() || birth->AsDate().daysTo(today) / 365.25 < 15.999)
        throw dues::EDuesError(
            QStringLiteral("Please fill in a valid birth date.   A member must be at least 16 years old."));
}

// Text that is not a number leaves the stored fee as it was, and the charge is then remade from
// that fee. Empty text changes nothing and remakes nothing.
void TCustORVUActivityForm::DiffInFeeEditExit() {
    TDataSet& details = LocalActivityChoiceForm->Module().ActivityDetailsPDS;
    TField* fee = details.Active() ? details.FindField(QStringLiteral("Difference_In_Fee")) : nullptr;
    bool number = false;
    const double typed = DiffInFeeEdit->text().trimmed().toDouble(&number);
    if (fee && number && !DiffInFeeEdit->isReadOnly()) {
        EnsureEditing(details);
        fee->SetAsFloat(typed);
    }
    // Typing -5 first stores -5, then this puts both field and text back to 0 and reports the
    // error, so the "DF" charge below is remade at 0.
    if (!DiffInFeeEdit->isReadOnly() && fee && fee->AsFloat() < -0.000001) {
        EnsureEditing(details);
        fee->SetAsFloat(0);
        DiffInFeeEdit->setText(QStringLiteral("0"));
        LocalActivityChoiceForm->Module().Tell(TDuesNote::Error, QStringLiteral("Difference in fee cannot be negative."));
    }
    if (!DiffInFeeEdit->text().isEmpty())
        SetRequirementUnitAmount(QStringLiteral("DF"), QStringLiteral("Difference_In_Fee"));
}
