/*
 * Prices a charge by moving the member's paid-through row and rewriting the charge row.
 * ComputeCharge drives it: it stores the arguments in public fields that the other methods read,
 * then ranges on the new code, checks the restriction, ranges on the old code to take its quantity
 * back, and ranges on the new code again before the items are computed and WriteCharge runs.
 * RangeOn sets the kind letter, the flags and the stored paid-through code, so the paid-through
 * steps depend on which code was ranged last. An exception restores the member-side save points
 * and is thrown on.
 */
#include "dues/pricing/CustomChargeCalcForm.h"

#include "db/access/NoBDELiteQuery.h"
#include "dues/calc/CalcDefinitions.h"
#include "dues/money/DuesMoney.h"
#include "dues/pricing/CalcCursorGuard.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "framework/options/OptionLookup.h"
#include "framework/periods/Periods.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

namespace dues {

namespace {

const QString kChargeCode = QStringLiteral("CHARGE_CODE");
const QString kMemberTableId = QStringLiteral("MEMBER_TABLE_ID");
// The order of the two names must match the value list in LocatePaidThruRow: member first, then
// code.
const QString kMemberAndChargeCode = QStringLiteral("MEMBER_TABLE_ID;CHARGE_CODE");
const QString kChargeThruDate = QStringLiteral("CHARGE_THRU_DATE");
const QString kPaidThruDate = QStringLiteral("PAID_THRU_DATE");
const QString kChargeThruCount = QStringLiteral("CHARGE_THRU_COUNT");
const QString kControlFlag = QStringLiteral("CONTROL_FLAG");

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

// A null data set or a missing column reads as empty text, so callers can ask for columns that not
// every set has.
QString TextOf(const TDataSet* ds, const QString& field) {
    TField* f = ds ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

// Posts a row edit, ignoring only the driver's "not applicable" answer where the rules allow it.
void PostIgnoring(TDataSet* ds, const QString& ignoredMessage) {
    try {
        ds->Post();
    } catch (const std::exception& e) {
        if (ExceptionMessage(e) != ignoredMessage)
            throw;
        // The edit behind an ignored answer is cancelled, so the set does not stay in edit state
        // for the next step; another message is thrown on with the edit still open.
        if (ds->IsEditing())
            ds->Cancel();
    }
}

// A set that is already editing is left as it is, so changes pending on the row are kept.
void EditRow(TDataSet* ds) {
    if (!ds->IsEditing())
        ds->Edit();
}

}  // namespace

TCustomChargeCalcForm::TCustomChargeCalcForm() {
    MemberDS.SetName(QStringLiteral("MemberDS"));
    MEMBER_WORKDS.SetName(QStringLiteral("MEMBER_WORKDS"));
    MEMBER_PAYMENT_DATEDS.SetName(QStringLiteral("MEMBER_PAYMENT_DATEDS"));
    MEMBER_HISTORYDS.SetName(QStringLiteral("MEMBER_HISTORYDS"));
    // Registering the form's sources with the owner lets stored definitions refer to them by name,
    // so this comes before a definition document can be loaded.
    for (TDataSource* source : {&MemberDS, &MEMBER_WORKDS, &MEMBER_PAYMENT_DATEDS, &MEMBER_HISTORYDS})
        components_.AddDataSource(source);

    // Both handlers are registered before the components that use them, because the FindMethod
    // results below are dereferenced without a test. The general handler answers zero; the generic
    // one runs this form's own method.
    components_.AddMethod(QStringLiteral("GeneralMethodCalcGetValue"),
                          [](TtvnMethodCalc&, TMoney& value) { value = TMoney(); });
    components_.AddMethod(QStringLiteral("GenericChargeItemMethodCalcGetValue"),
                          [this](TtvnMethodCalc& sender, TMoney& value) { GenericChargeItemMethodCalcGetValue(sender, value); });

    GeneralMethodCalc = components_.Add<TtvnMethodCalc>(QStringLiteral("GeneralMethodCalc"));
    GeneralMethodCalc->OnGetValue = *components_.FindMethod(QStringLiteral("GeneralMethodCalcGetValue"));
    GeneralMethodCalc->OnGetValueName = QStringLiteral("GeneralMethodCalcGetValue");
    UserConstantCalc = components_.Add<TtvnConstantCalc>(QStringLiteral("UserConstantCalc"));
    GenericChargeItemMethodCalc = components_.Add<TtvnMethodCalc>(QStringLiteral("GenericChargeItemMethodCalc"));
    GenericChargeItemMethodCalc->OnGetValue = *components_.FindMethod(QStringLiteral("GenericChargeItemMethodCalcGetValue"));
    GenericChargeItemMethodCalc->OnGetValueName = QStringLiteral("GenericChargeItemMethodCalcGetValue");

    if (OptionExists(QStringLiteral("DiscChargeReversalMode")))
        SpecialReversalMode = GetOption(QStringLiteral("DiscChargeReversalMode"), false)->AsInteger() == 1;
    SpecialDiscNewChargeMode = GetBooleanOption(QStringLiteral("DiscNewChargeSetToCurrent"), false);
}

TCustomChargeCalcForm::~TCustomChargeCalcForm() {
    // The components go first: lookups may still name the form's data sources.
    while (!components_.Components().empty())
        components_.Remove(components_.Components().back().get());
}

void TCustomChargeCalcForm::LoadCalcDefinitions(const QByteArray& document) {
    dues::LoadCalcDefinitions(components_, document);
}

void TCustomChargeCalcForm::LoadCalcDefinitionsFile(const QString& path) {
    dues::LoadCalcDefinitionsFile(components_, path);
}

// A set without the MASTER_CHARGE_TABLE_ID column counts as master too. For example, a row with id
// 12 and master id 12 or NULL is a master, while id 12 with master id 9 is not.
bool TCustomChargeCalcForm::IsMaster(const TDataSet* chargeDataset) {
    TField* master = chargeDataset->FindField(QStringLiteral("MASTER_CHARGE_TABLE_ID"));
    if (!master || master->IsNull())
        return true;
    TField* key = chargeDataset->FindField(QStringLiteral("CHARGE_TABLE_ID"));
    return key && master->AsInteger() == key->AsInteger();
}

TMoney TCustomChargeCalcForm::MakeCurrency(TMoney value) { return RoundCurrencyToCents(value); }

// Raises EDuesError for an unknown component name, so a misspelt CALC_NAME does not pass as a
// component that needs no fields.
QStringList TCustomChargeCalcForm::GetTableFieldListNeeded(const QString& chargeCalcObjectName) const {
    TtvnCustomCalc* calc = components_.FindCalc(chargeCalcObjectName);
    if (!calc)
        throw EDuesError(chargeCalcObjectName + QStringLiteral(" missing on ChargeCalc Form"));
    return GetRequiredFields(calc);
}

// The point is part of the prefix, which keeps tables with a common beginning apart: for table
// "Member", MEMBER.NAME is picked and MEMBER_WORK.NAME is not. Case is ignored in the comparison,
// and the picked lines keep their own spelling and table name.
QString TCustomChargeCalcForm::MakeFieldListForTable(const QStringList& lines, const QString& tableName) {
    const QString prefix = tableName.toUpper() + u'.';
    QStringList picked;
    for (const QString& line : lines)
        if (line.toUpper().startsWith(prefix))
            picked << line;
    return picked.join(u',');
}

// Accepts whatever amount it is given. Like AdjustItemAmount, which returns the amount unchanged,
// and GetDefaultInitFee, which returns zero, it is a neutral default for an edition layer to
// override.
bool TCustomChargeCalcForm::ChargeAmountIsValid(const QString&, TMoney) { return true; }

bool TCustomChargeCalcForm::IsPartialPayCharge() { return IsPartialPayKind(ChargeDateVariableType); }

TMoney TCustomChargeCalcForm::AdjustItemAmount(int, TMoney amount) { return amount; }

TMoney TCustomChargeCalcForm::GetDefaultInitFee(TDataSet*) { return TMoney(); }

// The category is optional: a missing member set, a missing column or a failing read all give
// empty text and do not stop the computation.
QString TCustomChargeCalcForm::GetChargeCategoryCode() {
    try {
        return TextOf(MemberDataset, QStringLiteral("JOB_CLASS_CODE"));
    } catch (const std::exception&) {
        return QString();
    }
}

void TCustomChargeCalcForm::LogDebugMessage(const QString& message) {
    if (DebugLog)
        DebugLog(message);
}

// --- ranging and the charge type

void TCustomChargeCalcForm::RangeOn(const QString& code) {
    // The paid-through row may be stored under another code than the charge's own.
    // LocatePaidThruRow searches with this translated code, while the charge type is looked up
    // with the code as given.
    rangedMPDCode_ = GetMPDChargeCode(code);
    ReadChargeType(code);
}

void TCustomChargeCalcForm::ReadChargeType(const QString& code) {
    TClientDataSet* types = ChargeTypeDataset;
    // The same code again: the row read before, as long as the cursor is still on it (a Locate would
    // land there again, the code being the key).
    TChargeTypeRead& read = typeRead_;
    // A code that was not found is remembered as well, so ranging on it again does not search a
    // second time. A found code is reused only while the charge-type cursor still shows it, since
    // other steps may read further fields from that row.
    const bool again = read.Valid && read.Info.Code == code &&
                       (!read.Info.Found || (types && types->Active() && !types->IsEmpty() &&
                                             TextOf(types, kChargeCode) == code));
    if (!again) {
        // Starting from a blank record means a code that is empty or not found ends with flags of
        // 0 and empty texts, with nothing left over from the code ranged before.
        read = TChargeTypeRead{};
        read.Info.Code = code;
        read.Info.Found = types && types->Active() && !code.isEmpty() && types->Locate(kChargeCode, code);
        const auto text = [&](const QString& field) { return read.Info.Found ? TextOf(types, field) : QString(); };
        const auto flags = [&](const QString& field) {
            return read.Info.Found ? FlagValue(types->FindField(field)) : 0;
        };
        read.Kind = ChargeKindLetter(text(QStringLiteral("DATE_VARIABLE_TYPE")));
        read.Info.PaidThruFlags = flags(QStringLiteral("PAID_THRU_FLAGS"));
        read.Info.SplitChargeFlags = flags(QStringLiteral("SPLIT_CHARGE_FLAGS"));
        read.Info.RestrictionPeriod = text(QStringLiteral("RESTRICTION_PERIOD")).trimmed().toUpper();
        read.Info.FieldCode = text(QStringLiteral("FIELD_CODE")).trimmed();
        read.Info.ChargeHistoryFieldCode = text(QStringLiteral("CHARGE_HISTORY_FIELD_CODE")).trimmed();
        read.UserInputsCost = text(QStringLiteral("USER_INPUTS_COST")) == QLatin1String("T");
        read.Valid = true;
    }
    chargeType_ = read.Info;
    ChargeDateVariableType = read.Kind;
    // The charge row's own flags are read on each ranging and are not part of the remembered read,
    // because they belong to the charge and not to its type.
    const qint32 chargeFlags = FlagValue(ChargeDataset->FindField(kControlFlag));
    DiscontinuousCharge = IsFlagSet(chargeType_.PaidThruFlags, ChargeTypeFlag::Discontinuous);
    AllowMultipleCumulativeCharges = IsFlagSet(chargeType_.SplitChargeFlags, ChargeTypeFlag::AllowMultipleCumulative);
    UserSetsUnitCost = read.UserInputsCost || IsFlagSet(chargeFlags, ControlFlag::UnitCostGiven);
    PriorityPayment = IsFlagSet(chargeType_.PaidThruFlags, ChargeTypeFlag::Priority);
    PreserveZeroChargeItem = IsFlagSet(chargeType_.PaidThruFlags, ChargeTypeFlag::PreserveZeroItem);
    DeleteZeroCharge = IsFlagSet(chargeType_.PaidThruFlags, ChargeTypeFlag::DeleteZeroCharge);
    // A charge row flagged ReversalCopy is kept even at zero: WriteCharge tests this next to
    // DeleteZeroCharge.
    OverrideDeleteZeroCharge = IsFlagSet(chargeFlags, ControlFlag::ReversalCopy);
    // Must follow the assignment of ChargeDateVariableType, which the default IsPartialPayCharge
    // reads.
    PartialPayCharge = IsPartialPayCharge();
}

// Works on the code of the last RangeOn. On success the cursor stays on the row, and callers read
// and edit PaidThruDataset directly afterwards, so the result has to be tested before the fields
// are used.
bool TCustomChargeCalcForm::LocatePaidThruRow() {
    TClientDataSet* mpd = PaidThruDataset;
    if (!mpd || !mpd->Active())
        return false;
    // The caller's set normally holds one member's rows; matching the member too keeps a set that
    // holds several members from answering with another member's row.
    if (mpd->FindField(kMemberTableId))
        return mpd->Locate(kMemberAndChargeCode, QVariantList{MemberID, rangedMPDCode_});
    return mpd->Locate(kChargeCode, rangedMPDCode_);
}

void TCustomChargeCalcForm::RequirePaidThru() const {
    if (!PaidThruDataset || !PaidThruDataset->Active())
        throw EDuesError(QStringLiteral("PaidThruDataset cannot be missing here"));
}

bool TCustomChargeCalcForm::IsPartialPayNonMaster() const { return PartialPayCharge && !IsMaster(ChargeDataset); }

// Steps back one period from the end of the period that holds today. With monthly periods and
// today 15 May, the result lies in April, so a first charge of quantity 1 covers May.
QDate TCustomChargeCalcForm::PeriodBeforeCurrent() const {
    const TtvnPeriodType type = KindPeriodType(ChargeDateVariableType);
    return IncPeriod(type, -1, false, PeriodEndDate(type, Today()));
}

// --- the paid-through row

void TCustomChargeCalcForm::EnsurePaidThruRecord() {
    const QChar kind = ChargeDateVariableType;
    // Decides whether a newly appended row gets starting dates; kind C does not, even if it has a
    // period type.
    const bool dated = KindPeriodType(kind) != ptNone && kind != u'C';
    TClientDataSet* mpd = PaidThruDataset;
    if (LocatePaidThruRow()) {
        if (!IsDatedKind(kind))
            return;
        TField* chargeThru = mpd->FieldByName(kChargeThruDate);
        TField* paidThru = mpd->FieldByName(kPaidThruDate);
        const bool datesMissing = !HasPeriod(PeriodOf(chargeThru)) || !HasPeriod(PeriodOf(paidThru));
        if (DiscontinuousCharge) {
            // With the option on, a charge row whose unit cost is still NULL counts as new, and
            // its paid-through row is set back to the period before the current one even when both
            // dates are present. The new charge then starts at the current period and does not
            // continue from an old date.
            const bool newCharge =
                SpecialDiscNewChargeMode && ChargeDataset->FieldByName(QStringLiteral("CHARGE_UNIT_COST"))->IsNull();
            if ((datesMissing || newCharge) && !IsPartialPayNonMaster()) {
                const QDate start = PeriodBeforeCurrent();
                EditRow(mpd);
                SetPeriod(chargeThru, start);
                // A failure to set the paid-through date does not stop the charge-through date
                // from being posted.
                try {
                    SetPeriod(paidThru, start);
                } catch (const std::exception&) {
                }
                mpd->Post();
            }
        } else if (datesMissing) {
            throw EDuesError(QStringLiteral("Invalid Paid Thru/Charge Thru record present for member ") +
                             Quoted(QString::number(MemberID)) + QStringLiteral(" for Charge Code ") +
                             Quoted(chargeType_.Code));
        }
        return;
    }
    // The exception type is a separate one and carries the charge code, so a caller can tell a
    // missing row from other dues errors.
    if (!DiscontinuousCharge)
        throw EMissingPaidThruRow(QStringLiteral("No PaidThru record present for member ") +
                                      Quoted(QString::number(MemberID)) + QStringLiteral(" for Charge Code ") +
                                      Quoted(chargeType_.Code),
                                  chargeType_.Code);
    if (IsPartialPayNonMaster())
        return;
    mpd->Append();
    mpd->FieldByName(kChargeCode)->SetAsString(rangedMPDCode_);
    mpd->FieldByName(kMemberTableId)->SetAsInteger(MemberID);
    if (dated) {
        // Both dates start at the same period, so the new row shows nothing charged beyond what is
        // paid.
        const QDate start = PeriodBeforeCurrent();
        SetPeriod(mpd->FieldByName(kChargeThruDate), start);
        SetPeriod(mpd->FieldByName(kPaidThruDate), start);
    }
    mpd->Post();
}

// Only the first letter of the restriction text counts, and a text that is empty or names no dated
// kind always passes. For example, a monthly charge of quantity 3 on a member charged through
// October reaches January and so crosses a yearly restriction. The date passed in must no longer
// include the quantity being replaced.
bool TCustomChargeCalcForm::RestrictionCheckPasses(const QDate& chargeThru) {
    const QString& restriction = chargeType_.RestrictionPeriod;
    if (restriction.isEmpty() || !IsDatedKind(restriction.at(0)))
        return true;
    if (!HasPeriod(chargeThru))
        throw EDuesError(QStringLiteral("Charge thru date required for this charge code"));
    return ChargeThruWithinPeriod(KindPeriodType(ChargeDateVariableType), ChargeQty,
                                  KindPeriodType(restriction.at(0)), chargeThru);
}

// Runs before the first item is deleted, so a wrong member or a charge row not in edit leaves the
// old items in place. Quantity 0 is let through without an edit, because WriteCharge opens one
// itself when needed.
void TCustomChargeCalcForm::CheckMemberAndCharge() {
    if (!MemberDataset || !MemberDataset->Active())
        throw EDuesError(QStringLiteral("Member Table must be open"));
    if (MemberDataset->FieldByName(kMemberTableId)->AsInteger() != MemberID)
        throw EDuesError(QStringLiteral("Not on correct member"));
    if (ChargeQty != 0 && !ChargeDataset->IsEditing())
        throw EDuesError(QStringLiteral("Must be editing Charge Dataset to compute charges"));
}

// Each pass searches again, since deleting a row moves the cursor; the loop ends when no row
// carries ChargeID. Rows of other charges in the same sets are untouched, and a set that is null
// or closed is skipped.
void TCustomChargeCalcForm::DeleteOldItems() {
    if (ChargeItemDataset && ChargeItemDataset->Active()) {
        while (ChargeItemDataset->Locate(QStringLiteral("CHARGE_TABLE_ID"), ChargeID))
            ChargeItemDataset->Delete();
    }
    if (MemberHistoryValueDataset && MemberHistoryValueDataset->Active()) {
        while (MemberHistoryValueDataset->Locate(QStringLiteral("CHARGE_TABLE_ID"), ChargeID))
            MemberHistoryValueDataset->Delete();
    }
}

// Takes the old quantity back off the charge-through date or count. It must run while the form is
// ranged on the old code, because the kind, the flags and the located row all come from that
// ranging. A new charge, with no old code or an old quantity of 0, has nothing to undo.
void TCustomChargeCalcForm::UndoPreviousCharge() {
    RequirePaidThru();
    if (OldChargeCode.isEmpty() || OldChargeQty == 0)
        return;
    EnsurePaidThruRecord();
    if (!LocatePaidThruRow())
        return;
    TClientDataSet* mpd = PaidThruDataset;
    if (IsCountKind(ChargeDateVariableType)) {
        TField* count = mpd->FieldByName(kChargeThruCount);
        EditRow(mpd);
        // With a count of 10 and an old quantity of 2 this posts 8; if the new quantity is 3 under
        // the same code, WriteCharge then raises it to 11.
        count->SetAsInteger(count->AsInteger() - OldChargeQty);
        mpd->Post();
        return;
    }
    // A dated charge row without its own period never moved the member's date as far as can be
    // told, so nothing is taken back.
    const QDate chargePaidThru = PeriodOf(ChargeDataset->FieldByName(kPaidThruDate));
    if (!HasPeriod(chargePaidThru))
        return;
    TField* chargeThru = mpd->FieldByName(kChargeThruDate);
    const QDate current = PeriodOf(chargeThru);
    // A continuous code is always stepped back: charged through June with an old monthly quantity
    // of 3 gives March. A discontinuous code is stepped back only when the member's date still
    // reaches the period this charge covered and the charge is not a partial-pay detail; otherwise
    // the date no longer includes it.
    if (!DiscontinuousCharge || (HasPeriod(current) && current >= chargePaidThru && !IsPartialPayNonMaster())) {
        EditRow(mpd);
        SetPeriod(chargeThru, StepPeriod(KindPeriodType(ChargeDateVariableType), -OldChargeQty, current));
        mpd->Post();
    }
}

// --- the computation

void TCustomChargeCalcForm::ClearState() {
    TotalChargeItemAmount = TMoney();
    TotalChargeItemCount = 0;
    OneAndOnlyOneChargeItem = false;
    Iteration = 0;
    EffectiveCount = 0;
    EffectiveDate = QDate();
    ChargeItemDateVariableType = QChar();
}

// The restriction check comes before old items are deleted, so a refusal returns 1 with the items
// and the charge row as they were. After that the order is fixed: delete the items, undo the old
// code, range on the new one, compute the items, write the charge. Undoing later would take the
// old quantity off a date that already holds the new one.
int TCustomChargeCalcForm::ComputeCharge(int inMemberID, const QString& inOldChargeCode, const QString& inChargeCode,
                                         int inOldChargeQty, int inChargeQty, bool inDeleting,
                                         TClientDataSet* inChargeDataset, TClientDataSet* inChargeItemDataset,
                                         TClientDataSet* inChargeTypeDataset, TClientDataSet* inChargeTypeItemDataset,
                                         TClientDataSet* inPaidThruDataset, TClientDataSet* inMemberDataset,
                                         TClientDataSet* inMemberWorkDataset, TClientDataSet* inMemberHistoryDataset,
                                         TClientDataSet* inMemberHistoryValueDataset,
                                         TClientDataSet* inMemberHistoryStructureDataset, TClientDataSet* inWorkingFee,
                                         TClientDataSet* inMemberUnionDataset, TClientDataSet* inTransactionDataset,
                                         const QDate& overrideChargePeriod) {
    if (!inChargeDataset || !inChargeDataset->Active())
        throw EDuesError(QStringLiteral("Must be editing Charge Dataset to compute charges"));
    // 1. Save points of the member-side data sets.
    TCalcSavePoints savePoints{inMemberDataset, inMemberWorkDataset, inMemberHistoryDataset,
                               inMemberHistoryValueDataset, inPaidThruDataset};
    // 2. The arguments.
    MemberID = inMemberID;
    OldChargeCode = inOldChargeCode;
    ChargeCode = inChargeCode;
    OldChargeQty = inOldChargeQty;
    ChargeQty = inChargeQty;
    Deleting = inDeleting;
    ChargeDataset = inChargeDataset;
    ChargeItemDataset = inChargeItemDataset;
    ChargeTypeDataset = inChargeTypeDataset;
    ChargeTypeItemDataset = inChargeTypeItemDataset;
    PaidThruDataset = inPaidThruDataset;
    MemberDataset = inMemberDataset;
    MemberWorkDataset = inMemberWorkDataset;
    MemberHistoryDataset = inMemberHistoryDataset;
    MemberHistoryValueDataset = inMemberHistoryValueDataset;
    MemberHistoryStructureDataset = inMemberHistoryStructureDataset;
    WorkingFeeDataset = inWorkingFee;
    MemberUnionDataset = inMemberUnionDataset;
    TransactionDataset = inTransactionDataset;
    ClearState();
    // Remembered period steps and the charge-type read last for one computation; the next one may
    // bring other data sets or changed rows.
    steps_.clear();
    typeRead_.Valid = false;
    // Read before items are touched, because DeleteOldItems finds the rows to remove by this id.
    ChargeID = ChargeDataset->FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsInteger();

    // 3. The sources leave pending edits; the member's data shows through the form's data sources.
    for (TClientDataSet* ds : {inChargeItemDataset, inChargeTypeDataset, inChargeTypeItemDataset, inPaidThruDataset,
                               inMemberDataset, inMemberWorkDataset, inMemberHistoryDataset,
                               inMemberHistoryValueDataset})
        if (ds && ds->Active() && ds != inChargeDataset)
            ds->CheckBrowseMode();
    int result = 0;
    {
        // The inner block ends the guard's lifetime before historyView_ is dropped and the result
        // returned, on both the computed and the refused path.
        TCalcCursorGuard cursors{inChargeItemDataset, inChargeTypeDataset, inChargeTypeItemDataset, inPaidThruDataset,
                                 inMemberHistoryDataset, inMemberHistoryValueDataset, inMemberHistoryStructureDataset};
        MemberDS.SetDataSet(inMemberDataset);
        MEMBER_WORKDS.SetDataSet(inMemberWorkDataset);
        MEMBER_PAYMENT_DATEDS.SetDataSet(inPaidThruDataset);
        MEMBER_HISTORYDS.SetDataSet(inMemberHistoryDataset);
        try {
            // 4. The new code: the paid-through row of a dated kind and the restriction period.
            RangeOn(ChargeCode);
            bool refused = false;
            if (IsDatedKind(ChargeDateVariableType)) {
                RequirePaidThru();
                EnsurePaidThruRecord();
                // The row is located again because EnsurePaidThruRecord may have appended it, or
                // returned without one for a partial-pay detail; in that case the date stays null.
                QDate chargeThru = LocatePaidThruRow() ? PeriodOf(PaidThruDataset->FieldByName(kChargeThruDate)) : QDate();
                // With the code unchanged, the stored date still includes the old quantity, as the
                // undo comes later. Charged through June with an old monthly quantity of 2, the
                // check starts from April.
                if (ChargeCode == OldChargeCode)
                    chargeThru = StepPeriod(KindPeriodType(ChargeDateVariableType), -OldChargeQty, chargeThru);
                refused = EnforceRestrictionPeriod() && !RestrictionCheckPasses(chargeThru);
            }
            if (refused) {
                result = 1;
            } else {
                // 5. to 11.
                CheckMemberAndCharge();
                DeleteOldItems();
                RangeOn(OldChargeCode);
                // The kind tested here is the old code's. A discontinuous charge that is being
                // deleted is not stepped back.
                if (KeepsPaidThruRow(ChargeDateVariableType) && !(Deleting && DiscontinuousCharge))
                    UndoPreviousCharge();
                // The undo left the kind, flags and stored code of the old charge in place, so the
                // new code has to be ranged again before its items are computed. The row is then
                // ensured for count kinds too, which the dated check above passes over.
                RangeOn(ChargeCode);
                if (KeepsPaidThruRow(ChargeDateVariableType)) {
                    RequirePaidThru();
                    EnsurePaidThruRecord();
                }
                TotalChargeItemAmount = TMoney();
                TotalChargeItemCount = 0;
                ComputeNewChargeItems(overrideChargePeriod);
                // False means the charge row was deleted, and the log must not read it then.
                if (WriteCharge())
                    ConsistencyLog();
            }
        } catch (...) {
            // Restores the five sets handed to savePoints; the charge and charge-item sets are not
            // among them. The sources are then detached, as on the normal path, so no lookup keeps
            // pointing at the caller's data sets.
            savePoints.Restore();
            MemberDS.SetDataSet(nullptr);
            MEMBER_WORKDS.SetDataSet(nullptr);
            MEMBER_PAYMENT_DATEDS.SetDataSet(nullptr);
            MEMBER_HISTORYDS.SetDataSet(nullptr);
            throw;
        }
        MemberDS.SetDataSet(nullptr);
        MEMBER_WORKDS.SetDataSet(nullptr);
        MEMBER_PAYMENT_DATEDS.SetDataSet(nullptr);
        MEMBER_HISTORYDS.SetDataSet(nullptr);
    }
    historyView_.reset();
    return result;
}

// Needs the items already totalled and the form ranged on the new code. The member's row moves
// first, since the date or count it reaches is what the charge row then records as its covered
// period.
bool TCustomChargeCalcForm::WriteCharge() {
    TClientDataSet* charge = ChargeDataset;
    const QChar kind = ChargeDateVariableType;
    const int n = ChargeQty;
    QDate covered;
    int newCount = 0;
    // 1. The charge-through date or count moves by the new quantity.
    if (KeepsPaidThruRow(kind)) {
        RequirePaidThru();
        if (LocatePaidThruRow()) {
            TClientDataSet* mpd = PaidThruDataset;
            if (IsCountKind(kind)) {
                TField* count = mpd->FieldByName(kChargeThruCount);
                newCount = count->AsInteger() + n;
                EditRow(mpd);
                count->SetAsInteger(newCount);
                mpd->Post();
            } else if (!IsPartialPayNonMaster()) {
                TField* chargeThru = mpd->FieldByName(kChargeThruDate);
                const QDate before = PeriodOf(chargeThru);
                // The step starts from the date as the undo left it: from April, a monthly
                // quantity of 3 gives July. Quantity 0 leaves the date alone, and the row is then
                // not posted.
                const QDate after = StepPeriod(KindPeriodType(kind), n, before);
                if (after != before) {
                    EditRow(mpd);
                    SetPeriod(chargeThru, after);
                    PostIgnoring(mpd, QStringLiteral("Operation not applicable."));
                }
                // Set even when the date did not move, so the charge row still gets the member's
                // current period.
                covered = after;
            }
        }
    }
    if (!charge->IsEditing())
        charge->Edit();
    TField* controlFlag = charge->FieldByName(kControlFlag);
    // 2. A partial-pay master takes the charge type's split flags.
    if (PartialPayCharge && IsMaster(charge))
        SetFieldFlag(controlFlag, TFlagMask{quint32(chargeType_.SplitChargeFlags)});
    // 3. An E charge covers the member's current charge-through period.
    if (kind == u'E' && LocatePaidThruRow())
        covered = PeriodOf(PaidThruDataset->FieldByName(kChargeThruDate));
    // A deletion ends here: the paid-through row has been moved, while the charge's amount, code
    // and quantity stay as they were.
    if (Deleting)
        return true;
    // 5. A zero charge that may be dropped is dropped.
    if (IsFlagSet(FlagValue(controlFlag), ControlFlag::CodeFixed) &&
        std::llabs(TotalChargeItemAmount.Ticks()) < 1 && DeleteZeroCharge && !OverrideDeleteZeroCharge) {
        // Ticks are whole numbers, so the test above accepts only an amount of exactly zero. False
        // tells the caller that the row no longer exists.
        charge->Delete();
        return false;
    }
    SetChargeMoney(QStringLiteral("CHARGE_AMOUNT"), TotalChargeItemAmount);
    SetFieldFlag(controlFlag, TFlagMask{quint32(chargeType_.PaidThruFlags)});
    if (UserSetsUnitCost)
        SetFieldFlag(controlFlag, ControlFlag::UnitCostGiven);
    if (DiscontinuousCharge)
        SetFieldFlag(controlFlag, ControlFlag::Discontinuous);
    if (PriorityPayment)
        SetFieldFlag(controlFlag, ControlFlag::Priority);
    // The edition hook sees the amount and the flags already set, but runs before the period, code
    // and quantity are written.
    AfterChargeFlagsSet();
    // 9. The period covered (or the count).
    if (IsCountKind(kind)) {
        TField* chargeCount = charge->FieldByName(QStringLiteral("CHARGE_COUNT"));
        const bool readOnly = chargeCount->ReadOnly();
        // The field may be read-only for users, so the state is lifted for this write and put back
        // after it. A count of 0 is stored as NULL.
        chargeCount->SetReadOnly(false);
        if (newCount == 0)
            chargeCount->Clear();
        else
            chargeCount->SetAsInteger(newCount);
        chargeCount->SetReadOnly(readOnly);
    } else if (!IsPartialPayNonMaster()) {
        TField* paidThru = charge->FieldByName(kPaidThruDate);
        // With the option on, a discontinuous charge that already has a period keeps it, and the
        // newly reached one is not written over it.
        const bool keep = DiscontinuousCharge && SpecialDiscNewChargeMode && HasPeriod(PeriodOf(paidThru));
        if (!keep) {
            const bool readOnly = paidThru->ReadOnly();
            paidThru->SetReadOnly(false);
            SetPeriod(paidThru, covered);
            paidThru->SetReadOnly(readOnly);
        }
    }
    // 10. Code and quantity.
    TField* code = charge->FieldByName(kChargeCode);
    // Code and quantity are assigned only when they differ, so an unchanged value causes no field
    // write; a NULL quantity is filled in even when n is 0.
    if (code->AsString() != ChargeCode)
        code->SetAsString(ChargeCode);
    TField* quantity = charge->FieldByName(QStringLiteral("CHARGE_QUANTITY"));
    if (quantity->IsNull() || quantity->AsInteger() != n)
        quantity->SetAsInteger(n);
    // 11. A partial-pay master keeps its full amount.
    if (PartialPayCharge && IsMaster(charge) && charge->FindField(QStringLiteral("MASTER_CHARGE_AMOUNT")))
        SetChargeMoney(QStringLiteral("MASTER_CHARGE_AMOUNT"), ChargeMoney(QStringLiteral("CHARGE_AMOUNT")));
    return true;
}

// Only logs and changes no amounts. It looks at charges with a single item, where the item's
// quantity should equal the charge's: a charge of 3 with an item of 2 is reported. A charge
// without items is reported only for a non-zero quantity and an amount of more than 10 ticks
// either way.
void TCustomChargeCalcForm::ConsistencyLog() {
    if (!DebugCharge || !OneAndOnlyOneChargeItem || !ChargeItemDataset || !ChargeItemDataset->Active())
        return;
    const QString tail = (Deleting ? QStringLiteral("Deleting = true") : QStringLiteral("Deleting = false")) +
                         QStringLiteral("; InChargeCode: ") + ChargeCode + QStringLiteral("; InChargeQty: ") +
                         QString::number(ChargeQty);
    if (ChargeItemDataset->Locate(QStringLiteral("CHARGE_TABLE_ID"), ChargeID)) {
        if (ChargeItemDataset->FieldByName(QStringLiteral("ITEM_QUANTITY"))->AsInteger() != ChargeQty)
            LogDebugMessage(QStringLiteral("Charge / item mismatch: ") + tail);
    } else if (ChargeQty != 0 && std::llabs(ChargeMoney(QStringLiteral("CHARGE_AMOUNT")).Ticks()) > 10) {
        LogDebugMessage(QStringLiteral("Charge with no items: ") + tail);
    }
}

// A NULL amount reads as zero, so sums and comparisons need no separate test.
TMoney TCustomChargeCalcForm::ChargeMoney(const QString& field) const {
    TField* f = ChargeDataset->FieldByName(field);
    return f->IsNull() ? TMoney() : f->AsCurrency();
}

void TCustomChargeCalcForm::SetChargeMoney(const QString& field, TMoney value) {
    ChargeDataset->FieldByName(field)->SetAsCurrency(value);
}

}  // namespace dues
