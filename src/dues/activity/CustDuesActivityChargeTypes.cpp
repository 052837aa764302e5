// Charge-type questions of the open transaction: which codes the user's role may pick and pay, what a
// code's kind is, whether the member has charges of a code, trial amounts computed on copies, and the
// hand-over of a computation to the charge calculator.
#include "db/connection/tvnDatabase.h"
#include "dues/activity/ChargeTypeRoles.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"

using namespace dues;

namespace {

// A closed or empty data set and an unknown field all read as an empty text, so callers need no
// tests of their own.
QString Text(TDataSet& ds, const char* name) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}

}  // namespace

// Opens the role table on first use. An invalid result means that no row exists for this role and
// code, which callers treat differently from a row that says no.
QVariant dues::RoleValue(TDataSet& roles, const QString& role, const QString& code, const char* column) {
    if (!roles.Active())
        roles.Open();
    return roles.Lookup(QStringLiteral("USER_ROLE;CHARGE_TYPE_CODE"), QVariantList{role, code},
                        QString::fromLatin1(column));
}

// The module's own callback comes first. Without it the role is asked of the batch's database, and
// a database of another class yields an empty role, which ChargeTypeAvailable takes as having no
// role of its own.
QString dues::CurrentRoleOf(TCustDuesActivityDataForm& module) {
    if (module.CurrentRole)
        return module.CurrentRole();
    auto* application = dynamic_cast<TtvnDatabase*>(module.BatchSDS.Database());
    return application ? application->CurrentRole() : QString();
}

// Starts from available, lets the DEFAULT row change that and then the user's own role row
// override it. With DEFAULT at "F" and the role at "T" the code is offered; without either row it
// is offered too. An empty code is always accepted.
bool TCustDuesActivityDataForm::ChargeTypeAvailable(const QString& chargeCode, const QString& groupCode) {
    if (chargeCode.isEmpty())
        return true;
    // Group H is settled before the role rows are read, so no role can bring such a code back
    // while ShowAllCharges is off.
    if (groupCode.trimmed().compare(QStringLiteral("H"), Qt::CaseInsensitive) == 0 && !ShowAllCharges)
        return false;
    bool available = true;
    const QVariant byDefault = RoleValue(ChargeTypeSecurityBDS, QStringLiteral("DEFAULT"), chargeCode, "AVAILABLE");
    if (byDefault.isValid())
        available = byDefault.toString().trimmed().toUpper() == "T";
    const QString role = CurrentRoleOf(*this);
    // A user whose role is DEFAULT has had that row read already.
    if (!role.isEmpty() && role.compare(QStringLiteral("DEFAULT"), Qt::CaseInsensitive) != 0) {
        const QVariant byRole = RoleValue(ChargeTypeSecurityBDS, role, chargeCode, "AVAILABLE");
        if (byRole.isValid())
            available = byRole.toString().trimmed().toUpper() == "T";
    }
    return available;
}

// Installs the filter that decides row by row while the lookup is read. The role and
// ShowAllCharges are looked at each time, not fixed at the moment of this call.
void TCustDuesActivityDataForm::ApplyChargeTypeLookupFilter() {
    ChargeTypeCloneForLookup.SetOnFilterRecord([this](TDataSet& ds, bool& accept) {
        accept = ChargeTypeAvailable(ds.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString(),
                                     ds.FieldByName(QStringLiteral("CHARGE_GROUP_CODE"))->AsString());
        // The second test runs only for codes the role may use; it can withdraw a row but not
        // bring one back.
        if (accept)
            accept = ChargeTypeRowOffered(ds);
    });
    ChargeTypeCloneForLookup.SetFiltered(true);
}

void TCustDuesActivityDataForm::SetChargeTypeClone(const QString& chargeCode) {
    // The role filter is switched off first, so a code that may not be picked any more can still
    // be found for a charge that already has it.
    ChargeTypeCloneForLookup.SetFiltered(false);
    SafeFilter(ChargeTypeCloneForLookup, QStringLiteral("CHARGE_CODE"), chargeCode, chargeCode);
    // An empty code is allowed to find nothing; only a named code without a charge type is an
    // error.
    if (!chargeCode.isEmpty() && ChargeTypeCloneForLookup.IsEmpty())
        throw EDuesError(QStringLiteral("No record found in Charge Type Table for charge code: ") + chargeCode);
}

// periodType is written only when the answer is true; otherwise the caller's value stays as it
// was. An unknown code counts as not continuous.
bool TCustDuesActivityDataForm::IsChargeCodeContinuous(const QString& chargeCode, TtvnPeriodType& periodType) {
    ChargeTypeClone1.SetFiltered(false);
    SafeFilter(ChargeTypeClone1, QStringLiteral("CHARGE_CODE"), chargeCode, chargeCode);
    if (ChargeTypeClone1.IsEmpty())
        return false;
    const QChar kind = ChargeKindLetter(Text(ChargeTypeClone1, "DATE_VARIABLE_TYPE"));
    const qint32 flags = FlagValue(ChargeTypeClone1.FieldByName(QStringLiteral("PAID_THRU_FLAGS")));
    // Both must hold: the kind keeps a paid-through row, and the type is not flagged
    // Discontinuous.
    if (!KeepsPaidThruRow(kind) || IsFlagSet(flags, ControlFlag::Discontinuous))
        return false;
    periodType = KindPeriodType(kind);
    return true;
}

bool TCustDuesActivityDataForm::PaidThruOrderTestApplies() {
    return UnpaidChargeBDS.Active() && !UnpaidChargeBDS.IsEmpty() &&
           IsFlagSet(FlagValue(UnpaidChargeBDS.FieldByName(QStringLiteral("CONTROL_FLAG"))), ControlFlag::OrderTest);
}

void TCustDuesActivityDataForm::RequirePaidThruRow(const QString& chargeCode, TClientDataSet& paidThru) {
    if (!paidThru.Active() || paidThru.IsEmpty())
        throw ENoPaidThruRecordException(DuesMessages::NoPaidThruRecordForCode(chargeCode));
}

// Each flag leaves out one half of the store: paidOnly skips the search for APPLIED "F",
// unpaidOnly the one for "T". With both set nothing is searched and the answer is false.
bool TCustDuesActivityDataForm::ChargeExists(const QString& chargeCode, bool paidOnly, bool unpaidOnly) {
    if (!AllChargesCDS || !AllChargesCDS->Active())
        return false;
    // The lists are ranges of the charge store: a scratch cursor over it finds the code in either.
    TClientDataSet scratch;
    scratch.CloneCursor(*AllChargesCDS);
    const QString fields = QStringLiteral("APPLIED;CHARGE_CODE");
    if (!paidOnly && scratch.Locate(fields, QVariantList{QStringLiteral("F"), chargeCode}))
        return true;
    if (!unpaidOnly && scratch.Locate(fields, QVariantList{QStringLiteral("T"), chargeCode}))
        return true;
    return false;
}

// The return value says whether a charge was found to compare with, and negativeCharge gives its
// sign. The sign means something only when the result is true, which is why AllowedChargeQuantity
// tests them in that order.
bool TCustDuesActivityDataForm::UnpaidNegativeChargeExists(const QString& chargeCode, bool& negativeCharge) {
    negativeCharge = false;
    if (!AllChargesCDS || !AllChargesCDS->Active() || AllChargesCDS->IsEmpty())
        return false;
    TClientDataSet scratch;
    scratch.CloneCursor(*AllChargesCDS);
    scratch.SetIndexFieldNames(QStringLiteral("Charge_Code"));
    if (!scratch.FindKey({chargeCode}))
        return false;
    // The key of the charge being entered, so that it is not compared with itself. With no current
    // unpaid charge this stays an invalid value.
    const QVariant current = UnpaidChargeBDS.Active() && !UnpaidChargeBDS.IsEmpty()
                                 ? UnpaidChargeBDS.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->Value()
                                 : QVariant();
    if (scratch.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->Value() == current)
        return false;
    negativeCharge = scratch.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger() < 0;
    return true;
}

// A code qualifies when it has an unpaid charge, no paid one, and its first unpaid charge is not
// part of a split.
bool TCustDuesActivityDataForm::IsThereAnEditableCharge(const QString& chargeCode) {
    if (!ChargeExists(chargeCode, false, false) || ChargeExists(chargeCode, true, false))
        return false;
    TClientDataSet scratch;
    scratch.CloneCursor(*AllChargesCDS);
    // The limits name only the first two fields, which leaves the date open: unpaid charges of
    // this code, in order of date.
    SafeFilter2(scratch, QStringLiteral("APPLIED;CHARGE_CODE;CHARGE_DATE"), QStringLiteral("F"), chargeCode,
                QStringLiteral("F"), chargeCode);
    scratch.First();
    if (scratch.Eof())
        return false;
    const bool split = IsFlagSet(FlagValue(scratch.FieldByName(QStringLiteral("CONTROL_FLAG"))), ControlFlag::Split);
    TField* master = scratch.FieldByName(QStringLiteral("MASTER_CHARGE_AMOUNT"));
    const TMoney masterAmount = master->AsCurrency();
    // The sign is removed so that a negative master amount is judged like a positive one: -100.00
    // counts as 100.00.
    const TMoney magnitude = masterAmount < TMoney() ? TMoney() - masterAmount : masterAmount;
    // A split charge counts as a part only while its amount differs from a master amount above
    // half a cent. With a master of 100.00, a charge of 40.00 is a part and cannot be edited,
    // while one of the full 100.00 can.
    const bool splitPart = split && !master->IsNull() && magnitude > TMoney::FromTicks(50) &&
                           scratch.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency() != masterAmount;
    return !splitPart;
}

bool TCustDuesActivityDataForm::HasSeveralPaidCharges(const QString& chargeCode) {
    if (!PaidChargeBDS.Active())
        return false;
    // A clone does not keep the paid list's range: only the applied charges of the code count.
    TClientDataSet scratch;
    scratch.CloneCursor(PaidChargeBDS);
    SafeFilter2(scratch, QStringLiteral("APPLIED;CHARGE_CODE"), QStringLiteral("T"), chargeCode, QStringLiteral("T"),
                chargeCode);
    // One paid charge is not several; the answer is true from the second on.
    return scratch.RecordCount() > 1;
}

// --- the calculator

TCustomChargeCalcForm& TCustDuesActivityDataForm::ChargeCalculator() {
    // The calculator is made at the first request and then kept. What one computation sets on it
    // is still there for the next, so both callers below set CheckingForRangeCharge anew each
    // time.
    if (!chargeCalc_)
        chargeCalc_ = CreateChargeCalculator();
    return *chargeCalc_;
}

// The callbacks hold this module's pointer, so the calculator must not outlive the module.
std::unique_ptr<TCustomChargeCalcForm> TCustDuesActivityDataForm::CreateChargeCalculator() {
    auto calc = std::make_unique<TCustomChargeCalcForm>();
    calc->DatabaseName = DatabaseAlias();
    calc->Today = [this] { return ChargeDay(); };
    calc->DebugLog = [this](const QString& line) { Log(line); };
    return calc;
}

int TCustDuesActivityDataForm::ComputeCharge(int memberId, const QString& oldChargeCode, const QString& chargeCode,
                                             int oldChargeQty, int chargeQty, bool deleting, TClientDataSet* charges,
                                             TClientDataSet* chargeItems, TClientDataSet* paidThru,
                                             TClientDataSet* member, TClientDataSet* memberWork) {
    // Puts the paid-through cursor on the new code before the calculator reads it. A code without
    // such a row is not an error at this point.
    if (paidThru && paidThru->Active())
        paidThru->Locate(QStringLiteral("Charge_Code"), chargeCode);
    TCustomChargeCalcForm& calc = ChargeCalculator();
    // The range check is meant for what a user enters; while ProgrammerEdit is set it is off.
    calc.CheckingForRangeCharge = !ProgrammerEdit;
    return calc.ComputeCharge(memberId, oldChargeCode, chargeCode, oldChargeQty, chargeQty, deleting, charges,
                              chargeItems, &ChargeTypeLookupBDS, &ChargeTypeItemBDS, paidThru, member, memberWork,
                              MemberHistoryBDS.Active() ? &MemberHistoryBDS : nullptr, nullptr, nullptr, nullptr,
                              MemberUnionBDS.Active() ? &MemberUnionBDS : nullptr, &TransactionBDS);
}

// Computes the amount for a code and quantity on copies of the charges, items, paid-through rows
// and member, and returns it. Nothing has to be rolled back afterwards, in contrast to
// GetDefaultChargeAmount, which works in the live list.
TMoney TCustDuesActivityDataForm::CalculateChargeAmount(const QString& chargeCode, int chargeQuantity) {
    // Independent copies: the trial leaves every data set of the module as it was.
    auto copy = [](TClientDataSet& source) {
        auto out = std::make_unique<TClientDataSet>();
        out->SetName(source.Name() + QStringLiteral("Copy"));
        for (int i = 0; i < source.FieldCount(); ++i) {
            TField* f = source.Fields()[i];
            // Only stored fields are copied. The calculated and lookup fields stay behind, so the
            // loop below can set every field the copy has.
            if (f->FieldKind() == fkData)
                out->FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        }
        out->CreateDataSet();
        // A closed source gives an empty copy with the right fields, which the calculator can
        // still be handed.
        if (!source.Active())
            return out;
        // Records are numbered from 1 here, and the count is that of the rows in view, so a range
        // or filter on the source limits the copy too.
        for (int r = 1; r <= source.ViewCount(); ++r)
            source.PeekRecord(r, [&] {
                out->Append();
                for (int i = 0; i < out->FieldCount(); ++i)
                    out->Fields()[i]->SetValue(source.FieldByName(out->Fields()[i]->FieldName())->Value());
                out->Post();
            });
        return out;
    };
    auto charges = copy(UnpaidChargeBDS);
    // Only the structure of the unpaid list is wanted: the trial charge must be its one row.
    charges->EmptyDataSet();
    auto items = copy(AllChargeItemsBDS);
    auto paidThru = PaidThruBDS ? copy(*PaidThruBDS) : copy(PaidThruBDSStorage);
    auto member = copy(MemberBDS);
    // The work table is opened if need be and stays open; its contents are not touched.
    if (!MemberWorkBDS.Active() && MemberBDS.Active())
        MemberWorkBDS.Open();
    auto work = copy(MemberWorkBDS);
    const int memberId = MemberBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    charges->Append();
    charges->FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->SetAsInteger(-1);
    charges->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(memberId);
    charges->FieldByName(QStringLiteral("CHARGE_DATE"))->SetAsDate(Today());
    charges->FieldByName(QStringLiteral("CHARGE_CODE"))->SetAsString(chargeCode);
    // The trial starts with no control flag set, as a new charge without rules of its own.
    charges->FieldByName(QStringLiteral("CONTROL_FLAG"))->SetAsInteger(0);
    paidThru->Locate(QStringLiteral("Charge_Code"), chargeCode);
    TCustomChargeCalcForm& calc = ChargeCalculator();
    calc.CheckingForRangeCharge = !ProgrammerEdit;
    // An empty old code and an old quantity of 0 tell the calculator that there is no earlier
    // charge to replace. History and union are left out of the trial.
    calc.ComputeCharge(memberId, QString(), chargeCode, 0, chargeQuantity, false, charges.get(), items.get(),
                       &ChargeTypeLookupBDS, &ChargeTypeItemBDS, paidThru.get(), member.get(), work.get(), nullptr,
                       nullptr, nullptr, nullptr, nullptr, &TransactionBDS);
    return charges->FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency();
}

TMoney TCustDuesActivityDataForm::GetDefaultChargeAmount(const QString& chargeCode) {
    // The grids are switched off before the save points are taken. Since locals go in reverse
    // order, a rollback caused by an exception also finishes before the grids come back.
    TControlsDisabled unpaidOff(UnpaidChargeBDS), paidOff(PaidChargeBDS);
    TDuesSavePointScope points(*this);
    TMoney amount;
    const bool wasProgrammer = ProgrammerEdit;
    try {
        UnpaidChargeBDS.Insert();
        UnpaidChargeBDS.FieldByName(QStringLiteral("CHARGE_CODE"))->SetAsString(chargeCode);
        UnpaidChargeBDS.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->SetAsInteger(1);
        // The old quantity is 0 because the row is new, so the whole quantity of 1 is priced.
        ActivityComputeUnpaidCharge(0);
        // The amount is read before the rollback, which removes the row it stands in.
        amount = UnpaidChargeBDS.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency();
    } catch (...) {
        ProgrammerEdit = wasProgrammer;
        throw;
    }
    // A trial: the cache goes back to the marks either way.
    points.Rollback();
    return amount;
}

// The answer is 1, a single period, whenever the option is off, the charge type has no restriction
// period, or no usable date is found.
int TCustDuesActivityDataForm::GetChargeQuanToEndOfPeriod(const QString& chargeCode, const QDate& chargeDate) {
    if (!OptionIsOn(QStringLiteral("ChargeToEndOfPeriod")))
        return 1;
    const QVariant restriction =
        ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), chargeCode, QStringLiteral("RESTRICTION_PERIOD"));
    const QString restrictionText = restriction.toString().trimmed();
    if (restrictionText.isEmpty())
        return 1;
    QDate date = chargeDate;
    // A date without a period gives way to the date through which the code is already charged; if
    // that has none either, there is no starting point for a count.
    if (!HasPeriod(date))
        date = GetChargeThruDate(chargeCode);
    if (!HasPeriod(date))
        return 1;
    // The module's own period is the unit counted, and the charge type's restriction period
    // supplies the boundary to count up to.
    const TtvnPeriodType chargeType = PeriodTypeFromString(GlobalPeriodTypeString);
    const TtvnPeriodType groupType = PeriodTypeFromString(restrictionText);
    // The count runs from the period after the charged-through one; the boundary routine takes that step.
    return PeriodsToPeriodBoundary(chargeType, groupType, false, date);
}
