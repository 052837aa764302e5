// The rules of the unpaid list around a change of a charge: a new charge's defaults, the tests before
// an edit, the checks before a post, the undo of a cancelled edit, and the pricing of the changed
// charge by the module's calculator.
#include "db/datasets/tvnClientDS.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

using namespace dues;

namespace {

// The change-log marks a charge edit started from, undone when the edit is cancelled.
struct TChargeEditMarks {
    // -1 means no mark was taken, because the data set was closed when the edit began;
    // UnpaidChargeAfterCancel then leaves that data set alone.
    int PaidThru = -1;
    int Items = -1;
};
// One set of marks is kept, so a new edit or insert replaces the marks of the one before.
TChargeEditMarks& EditMarks() {
    static TChargeEditMarks marks;
    return marks;
}

}  // namespace

// The Before handlers refuse an operation by throwing, which stops it before the row changes. For
// an insert, BeforeInsert takes the marks first and OnNewRecord fills the row after it.
void TCustDuesActivityDataForm::InstallUnpaidChargeRules() {
    UnpaidChargeBDS.OnNewRecord = [this](TDataSet&) { UnpaidChargeNewRecord(); };
    UnpaidChargeBDS.BeforeEdit = [this](TDataSet&) { UnpaidChargeBeforeEdit(); };
    UnpaidChargeBDS.BeforeInsert = [this](TDataSet&) {
        EditMarks() = {PaidThruBDS && PaidThruBDS->Active() ? PaidThruBDS->SavePoint() : -1,
                       AllChargeItemsBDS.Active() ? AllChargeItemsBDS.SavePoint() : -1};
    };
    UnpaidChargeBDS.BeforePost = [this](TDataSet&) { UnpaidChargeBeforePost(); };
    UnpaidChargeBDS.AfterCancel = [this](TDataSet&) { UnpaidChargeAfterCancel(); };
    UnpaidChargeBDS.BeforeDelete = [this](TDataSet&) { DeleteUnpaidCharge(); };
    UnpaidChargeBDS.AfterDelete = [this](TDataSet&) { UnpaidChargeAfterDelete(); };
}

int TCustDuesActivityDataForm::NewChargeKey() {
    // Keys waiting in FErasingKeys are used first, in order and once each: with 501 and 502
    // waiting, two calls return those and the third asks the generator.
    if (!FErasingKeys.empty()) {
        const int key = FErasingKeys.front();
        FErasingKeys.erase(FErasingKeys.begin());
        return key;
    }
    return GetNextGeneratorKey(DatabaseAlias(), QStringLiteral("CHARGE"), QStringLiteral("CHARGE_TABLE_ID"), true);
}

// A valid FErasingDay stands in for today, so charges made while it is set carry that date.
QDate TCustDuesActivityDataForm::ChargeDay() const { return FErasingDay.isValid() ? FErasingDay : Today(); }

void TCustDuesActivityDataForm::UnpaidChargeNewRecord() {
    // While this is up, ComputeUnpaidCharge does not call the calculator, so filling in the
    // defaults cannot price a half-built row. The destructor lowers it on an exception too.
    InUnpaidChargeOnNewRecord = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{InUnpaidChargeOnNewRecord};
    F(UnpaidChargeBDS, "CHARGE_DATE")->SetAsDate(ChargeDay());
    F(UnpaidChargeBDS, "MEMBER_TABLE_ID")->SetValue(F(MemberBDS, "MEMBER_TABLE_ID")->Value());
    F(UnpaidChargeBDS, "APPLIED")->SetAsString(QStringLiteral("F"));
    // A trial price's row is never kept: it takes no key from the database.
    F(UnpaidChargeBDS, "CHARGE_TABLE_ID")
        ->SetAsInteger(FTrialPricing ? -1 : NewChargeKey());
    F(UnpaidChargeBDS, "TRANSACTION_TABLE_ID")->SetValue(F(TransactionBDS, "TRANSACTION_TABLE_ID")->Value());
    // With no flags set, ResetUnpaidFieldAccess leaves quantity and code writable but unit cost
    // and paid-through date read-only.
    F(UnpaidChargeBDS, "CONTROL_FLAG")->SetAsInteger(0);
}

void TCustDuesActivityDataForm::UnpaidChargeBeforeEdit() {
    // DeleteUnpaidCharge raises MovingCharge so that the calculator can edit the row; neither the
    // tests nor new marks apply then.
    if (MovingCharge)
        return;
    const qint32 flags = FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG"));
    if (!ProgrammerEdit && IsFlagSet(flags, ControlFlag::MayNotEdit))
        throw EDuesError(QStringLiteral("This charge cannot be edited"));
    // Only the charge that ends at the code's charged-through date may change, or later charges
    // would no longer follow on from it. With the code charged through May, a charge for March is
    // refused. A missing date on either side passes, as do Discontinuous charges.
    const QDate chargePeriod = PeriodOf(F(UnpaidChargeBDS, "PAID_THRU_DATE"));
    const QDate chargeThru = GetChargeThruDate(F(UnpaidChargeBDS, "CHARGE_CODE")->AsString());
    if (chargePeriod.isValid() && chargeThru.isValid() && chargePeriod != chargeThru &&
        !IsFlagSet(flags, ControlFlag::Discontinuous) && !ProgrammerEdit && !IgnorePaidThruIssues)
        throw EDuesError(QStringLiteral("You can only edit the latest charge of this type"));
    // Taken only once the edit is allowed, so that a later cancel returns to the state just before
    // it.
    EditMarks() = {PaidThruBDS && PaidThruBDS->Active() ? PaidThruBDS->SavePoint() : -1,
                   AllChargeItemsBDS.Active() ? AllChargeItemsBDS.SavePoint() : -1};
}

void TCustDuesActivityDataForm::UnpaidChargeBeforePost() {
    // The member is written again on each post, so the charge belongs to the current member
    // whatever the row held.
    F(UnpaidChargeBDS, "MEMBER_TABLE_ID")->SetValue(F(MemberBDS, "MEMBER_TABLE_ID")->Value());
    if (F(UnpaidChargeBDS, "CHARGE_DATE")->IsNull())
        throw ENewChargeException(DuesMessages::ChargeDateRequired());
    if (F(UnpaidChargeBDS, "CHARGE_CODE")->AsString().isEmpty())
        throw ENewChargeException(DuesMessages::ChargeCodeRequired());
}

void TCustDuesActivityDataForm::UnpaidChargeAfterCancel() {
    // DeleteUnpaidCharge cancels the row after the calculator has taken back its periods. Undoing
    // the marks here would lose exactly those changes.
    if (MovingCharge) {
        ResetUnpaidFieldAccess();
        return;
    }
    // The calculator's changes of the member's dates and of the items go with the charge's edit.
    const TChargeEditMarks marks = EditMarks();
    // A mark counts only if the change log still reaches it: with mark 4 and the log now at 7, the
    // later changes are undone; with the log at 2, the mark is stale and skipped.
    if (PaidThruBDS && PaidThruBDS->Active() && marks.PaidThru >= 0 && PaidThruBDS->ChangeCount() > 0 &&
        marks.PaidThru <= PaidThruBDS->SavePoint())
        PaidThruBDS->SetSavePoint(marks.PaidThru);
    if (AllChargeItemsBDS.Active() && marks.Items >= 0 && AllChargeItemsBDS.ChangeCount() > 0 &&
        marks.Items <= AllChargeItemsBDS.SavePoint())
        AllChargeItemsBDS.SetSavePoint(marks.Items);
    // Used marks are cleared, so another cancel cannot roll back changes made since.
    EditMarks() = {};
    ResetUnpaidFieldAccess();
}

void TCustDuesActivityDataForm::ComputeUnpaidCharge(const QString& oldChargeCode, const QString& newChargeCode,
                                                    int oldQuan, int newQuan) {
    // The calculator writes to the row being priced; this guard stops such a write from starting a
    // second calculation inside the first.
    if (InsideComputeChargeRoutine)
        return;
    InsideComputeChargeRoutine = true;
    // -99 stands for "not given" and takes the quantity from the row; any other value, 0 included,
    // is used as passed.
    const int oldQty = oldQuan == -99 ? F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger() : oldQuan;
    const int newQty = newQuan == -99 ? F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger() : newQuan;
    // Read before the calculator runs, since it may overwrite both and they are needed after a
    // refusal.
    const QString codeNow = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
    const QVariant costNow = F(UnpaidChargeBDS, "CHARGE_UNIT_COST")->Value();
    int status = 0;
    try {
        if (!InUnpaidChargeOnNewRecord && UnpaidChargeBDS.Active() && UnpaidChargeBDS.IsEditing())
            status = ComputeCharge(F(MemberBDS, "MEMBER_TABLE_ID")->AsInteger(), oldChargeCode, newChargeCode, oldQty,
                                   newQty, false, &UnpaidChargeBDS, &AllChargeItemsBDS, PaidThruBDS.get(), &MemberBDS,
                                   &MemberWorkBDS);
    } catch (...) {
        InsideComputeChargeRoutine = false;
        throw;
    }
    if (status < 1) {
        InsideComputeChargeRoutine = false;
        return;
    }
    // Refused (the quantity would cross a restriction period): the row's code and cost go back.
    ProgrammerEdit = true;
    if (!UnpaidChargeBDS.IsEditing())
        UnpaidChargeBDS.Edit();
    // A null or zero cost is not written back; the row then keeps what the calculator left.
    if (!costNow.isNull() && costNow.value<TMoney>() != TMoney())
        F(UnpaidChargeBDS, "CHARGE_UNIT_COST")->SetValue(costNow);
    F(UnpaidChargeBDS, "CHARGE_CODE")->SetAsString(codeNow);
    ProgrammerEdit = false;
    InsideComputeChargeRoutine = false;
}

// Old and new code are the same, so only the quantity can differ: callers pass 0 for a new charge
// and the present quantity to price one again. The row should already be in edit.
void TCustDuesActivityDataForm::ActivityComputeUnpaidCharge(int oldQuan) {
    if (InsideComputeChargeRoutine)
        return;
    InsideComputeChargeRoutine = true;
    // Resetting to false is right because the guard above proved the flag was down on entry.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{InsideComputeChargeRoutine};
    const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
    ComputeCharge(F(MemberBDS, "MEMBER_TABLE_ID")->AsInteger(), code, code, oldQuan,
                  F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger(), false, &UnpaidChargeBDS, &AllChargeItemsBDS,
                  PaidThruBDS.get(), &MemberBDS, &MemberWorkBDS);
}

void TCustDuesActivityDataForm::SimplyMakeACharge(const QString& chargeCode, int chargeQuantity) {
    UnpaidChargeBDS.Insert();
    // The new row is writable whatever the flags of the row that was current before it.
    ResetUnpaidFieldAccess();
    try {
        F(UnpaidChargeBDS, "CHARGE_QUANTITY")->SetAsInteger(chargeQuantity);
        F(UnpaidChargeBDS, "CHARGE_CODE")->SetAsString(chargeCode);
        ActivityComputeUnpaidCharge(0);
        UnpaidChargeBDS.Post();
    } catch (...) {
        // Cancel also runs UnpaidChargeAfterCancel, so date and item changes made by the
        // calculator go back to the marks taken before the insert.
        if (UnpaidChargeBDS.IsEditing())
            UnpaidChargeBDS.Cancel();
        throw;
    }
}

bool TCustDuesActivityDataForm::HasMultipleChargeItems(bool unpaidDataSet) {
    TClientDataSet& list = unpaidDataSet ? static_cast<TClientDataSet&>(UnpaidChargeBDS) : PaidChargeBDS;
    if (!list.Active() || list.IsEmpty() || !AllChargeItemsBDS.Active())
        return false;
    // Index and range are set on a clone, so the shared item list keeps its own order, range and
    // current row.
    TClientDataSet scratch;
    scratch.CloneCursor(AllChargeItemsBDS);
    scratch.SetIndexFieldNames(QStringLiteral("CHARGE_TABLE_ID"));
    const QVariant key = F(list, "CHARGE_TABLE_ID")->Value();
    scratch.SetRange({key}, {key});
    return scratch.RecordCount() > 1;
}

// A charge counts only if it has every bit of the mask: with mask 6, flags 7 count and flags 4 do
// not. Mask 0 takes all charges.
TMoney TCustDuesActivityDataForm::GetSumCharges(int mask, bool includePaid) {
    TMoney total;
    auto walk = [&](TClientDataSet& list) {
        if (!list.Active())
            return;
        TControlsDisabled off(list);
        for (list.First(); !list.Eof(); list.Next())
            if ((FlagValue(F(list, "CONTROL_FLAG")) & mask) == mask)
                total += F(list, "CHARGE_AMOUNT")->AsCurrency();
    };
    walk(UnpaidChargeBDS);
    if (includePaid)
        walk(PaidChargeBDS);
    return total;
}

void TCustDuesActivityDataForm::InitForm() {
    // A guard left raised would make the pricing methods return at once, so all of them start
    // lowered.
    InsideComputeChargeRoutine = InUnpaidChargeOnNewRecord = MovingCharge = ManuallyChangingHistory = ProgrammerEdit =
        false;
}

void TCustDuesActivityDataForm::ResetUnpaidFieldAccess() {
    if (!UnpaidChargeBDS.Active())
        return;
    // Access follows the current row's flags, so it has to be set again when the row or its flags
    // change. An empty list is treated as having no flags.
    const qint32 flags = UnpaidChargeBDS.IsEmpty() ? 0 : FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG"));
    auto set = [&](const char* name, bool readOnly) {
        TField* f = UnpaidChargeBDS.FindField(QString::fromLatin1(name));
        if (f && f->ReadOnly() != readOnly)
            f->SetReadOnly(readOnly);
    };
    set("CHARGE_QUANTITY", IsFlagSet(flags, ControlFlag::QuantityFixed));
    set("PAID_THRU_DATE", !IsFlagSet(flags, ControlFlag::Discontinuous));
    set("CHARGE_CODE", IsFlagSet(flags, ControlFlag::CodeFixed));
    set("CHARGE_UNIT_COST", !IsFlagSet(flags, ControlFlag::UnitCostGiven));
}

// --- deleting an unpaid charge

void TCustDuesActivityDataForm::CheckChargeDeletable() {
    // Lowered first, so that consent given for one charge does not carry over to the next.
    OverrideDelete = false;
    if (!IsFlagSet(FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG")), ControlFlag::MayNotDelete))
        return;
    if (!SysdbaMayDelete())
        throw EDuesError(QStringLiteral("This charge cannot be deleted.  It is required for a current or an earlier "
                                        "activity.  "));
    // The administrator decides; with nobody to ask the charge stays.
    const QString question =
        QStringLiteral("Removal of this charge is normally prevented. Do you want to continue anyway?");
    // Abort ends the delete with an exception, so the row stays.
    if (!Ask(TDuesQuestion::RemoveProtectedCharge, question))
        Abort();
    OverrideDelete = true;
}

void TCustDuesActivityDataForm::DeleteUnpaidCharge() {
    // Runs before the row is removed, while its fields can still be read; throwing from here keeps
    // the charge.
    if (!ProgrammerEdit)
        CheckChargeDeletable();
    const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
    const int quantity = F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger();
    FIsDiscontinuous = IsFlagSet(FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG")), ControlFlag::Discontinuous);
    // These charges skip the test for the latest period, and their code and quantity are
    // remembered for use after the delete.
    if (FIsDiscontinuous || KeepDeletedChargeInfo()) {
        FOldChargeCode = code;
        FDeletedChargeQuantity = quantity;
    } else if (!ProgrammerEdit) {
        const QDate period = PeriodOf(F(UnpaidChargeBDS, "PAID_THRU_DATE"));
        if (period.isValid() && !IgnorePaidThruIssues && period != GetChargeThruDate(code))
            throw EPaidThruOrderException(DuesMessages::OnlyLatestChargeDeletable());
    }
    // The calculator takes the charge's periods off the member's charged-through date.
    const bool wasInside = InsideComputeChargeRoutine, wasProgrammer = ProgrammerEdit, wasMoving = MovingCharge;
    InsideComputeChargeRoutine = true;
    MovingCharge = true;
    if (OverrideDelete)
        ProgrammerEdit = true;
    auto restore = [&] {
        InsideComputeChargeRoutine = wasInside;
        ProgrammerEdit = wasProgrammer;
        MovingCharge = wasMoving;
    };
    try {
        // Going from the charge's quantity to 0 takes off all its periods, for example 3 to 0.
        ComputeCharge(F(MemberBDS, "MEMBER_TABLE_ID")->AsInteger(), code, code, quantity, 0, true, &UnpaidChargeBDS,
                      &AllChargeItemsBDS, PaidThruBDS.get(), &MemberBDS, &MemberWorkBDS);
        // The calculator leaves the row in edit; it goes as it is.
        if (UnpaidChargeBDS.IsEditing())
            UnpaidChargeBDS.Cancel();
    } catch (const std::exception& e) {
        // Cancel has to come before restore: once MovingCharge is down, UnpaidChargeAfterCancel
        // would apply the marks of an earlier edit.
        if (UnpaidChargeBDS.IsEditing())
            UnpaidChargeBDS.Cancel();
        restore();
        // Without a PaidThru record there is no date to move back, so the delete goes ahead; other
        // errors stop it. The match is on the message text, so rewording that message changes what
        // happens here.
        if (!QString::fromStdString(e.what()).contains(QStringLiteral("No PaidThru record present")))
            throw;
        return;
    }
    restore();
}
