/*
 * Makes, pays, unpays and removes the charges an activity requires, and keeps the member's
 * paid-through dates and counts in step. CreateRequiredCharges walks the requirement rows, lets
 * RequirementTarget turn each row's method into a target date and a number of charges, and has
 * CreateCharge write them into the module's unpaid set. The data sets belong to the module and are
 * shared, so their current row matters: rights are read from the current requirement row, and
 * paying acts on the row located just before. Reads mostly go through cloned cursors, and module
 * switches are set for a scope and put back.
 */
#include "activities/charges/ActivityCharges.h"

#include "dues/activity/CountsSetOutright.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/FilterExpression.h"

#include <algorithm>
#include <optional>

namespace activities {

namespace {

const QString kDues = QStringLiteral("D");

TField* F(TDataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }

// A field pointer that is null and a field without a value both give an invalid date, so the
// result of FindField can be passed straight in.
QDate DateOf(TField* field) {
    if (!field || field->IsNull())
        return {};
    return field->AsDate();
}

// Only a "T", whatever its case and surrounding spaces, is true; a column the data set does not
// have counts as false.
bool IsTrue(TDataSet& ds, const char* name) {
    TField* field = ds.FindField(QString::fromLatin1(name));
    return field && field->AsString().trimmed().toUpper() == QLatin1String("T");
}

void EnsureEditing(TDataSet& ds) {
    if (!ds.IsEditing())
        ds.Edit();
}

// The open transaction's detail record in edit, keyed to the transaction.
TDataSet& EditDetails(TCustDuesActivityDataForm& module) {
    TDataSet& details = module.ActivityDetailsPDS;
    module.VerifyEdit(details);
    TField* key = details.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"));
    // The key is filled only while it is null, so a details record already tied to a transaction
    // keeps its tie.
    if (key->IsNull())
        key->SetValue(module.TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value());
    return details;
}

// A filter date: the last day of the month, as the filters write dates.
QString FilterDate(const QDate& date) { return FilterQuoted(LastDayOfMonth(date).toString(QStringLiteral("MM/dd/yyyy"))); }

// A module switch turned on for a scope and put back as it was.
class TSwitchOn {
public:
    // The former value is kept, not assumed, so scopes can be nested: CreateCharge turns a switch
    // on and an inner scope turns the same one off for a moment.
    TSwitchOn(bool& flag, bool value = true) : flag_(flag), previous_(flag) { flag_ = value; }
    ~TSwitchOn() { flag_ = previous_; }
    TSwitchOn(const TSwitchOn&) = delete;
    TSwitchOn& operator=(const TSwitchOn&) = delete;

private:
    bool& flag_;
    bool previous_;
};

// A data set's filter suspended for a scope.
class TFilterSuspended {
public:
    explicit TFilterSuspended(TClientDataSet& ds) : ds_(ds), filter_(ds.Filter()), filtered_(ds.Filtered()) {
        if (filtered_)
            ds_.SetFiltered(false);
    }
    // This may run while another exception is on its way, when a second one would end the program;
    // a filter that cannot be put back is therefore passed over in silence.
    ~TFilterSuspended() {
        try {
            ds_.SetFilter(filter_);
            ds_.SetFiltered(filtered_);
        } catch (...) {
        }
    }
    TFilterSuspended(const TFilterSuspended&) = delete;
    TFilterSuspended& operator=(const TFilterSuspended&) = delete;

private:
    TClientDataSet& ds_;
    QString filter_;
    bool filtered_;
};

}  // namespace

// Dates up to and including 18 February 1982 count as unknown, just as invalid ones do; 19
// February 1982 is the first known date.
bool IsKnownDate(const QDate& date) { return date.isValid() && date > QDate(1982, 2, 18); }

// Gives the date a requirement must reach and how many times a charge is to be made. It starts
// from the row's own date, or no date if that is unknown, and a count of 1; methods without a case
// keep both.
TRequirementTarget RequirementTarget(int method, const QDate& paidThruDate, int offset, const TTargetContext& c) {
    TRequirementTarget r{IsKnownDate(paidThruDate) ? paidThruDate : QDate(), 1};
    const auto months = [](const QDate& from, const QDate& to) { return PeriodCount(ptMonthly, from, to); };
    switch (method) {
    case 3: r.Target = c.ChargePeriod; break;
    case 4:
        // Without a known target the count stays 1. Otherwise it is the months from the target to
        // the effective dues date, and a result of zero or less makes the caller create nothing.
        if (IsKnownDate(r.Target))
            r.Count = months(r.Target, c.EffectiveDuesDate);
        break;
    case 5:
    case 8:
        // One period past the row's date; an unknown date stays unknown, which makes the
        // requirement an undated one.
        if (IsKnownDate(r.Target))
            r.Target = IncPeriod(c.PeriodType, 1, true, r.Target);
        break;
    case 6: {
        QDate start = r.Target;
        // Without a date of its own the row starts from the batch period, moved by the offset less
        // one: offset 1 starts at the batch period itself, offset 0 one period before it. The
        // target then lies as many periods on as the callback counts from that start, or one
        // without a callback.
        if (!start.isValid())
            start = IncPeriod(c.PeriodType, offset - 1, true, c.CurrentBatchPeriod);
        const int periods = c.QuantityToEndOfPeriod ? c.QuantityToEndOfPeriod(start) : 1;
        r.Target = IncPeriod(c.PeriodType, periods, true, start);
        break;
    }
    case 7:
        // One charge for each month between the member's own paid-through date and the target; if
        // either date is unknown, a single charge.
        r.Count = IsKnownDate(r.Target) && IsKnownDate(c.MemberPaidThru) ? months(c.MemberPaidThru, r.Target) : 1;
        break;
    default: break;
    }
    return r;
}

TActivityCharges::TActivityCharges(TCustDuesActivityDataForm& module)
    : Requirements(&module.ActivityRequirementsBDS), module_(module) {}

// An empty period type in the module means monthly.
TtvnPeriodType TActivityCharges::PeriodType() const {
    return PeriodTypeFromString(module_.GlobalPeriodTypeString.isEmpty() ? QStringLiteral("M")
                                                                         : module_.GlobalPeriodTypeString);
}

// For the writers, which cannot go on without the rows: a closed set is an error here, whereas the
// reading methods below return an empty value for it.
TClientDataSet& TActivityCharges::PaidThru() {
    if (!module_.PaidThruBDS || !module_.PaidThruBDS->Active())
        throw dues::EDuesError(QStringLiteral("The member's paid-through dates are not open."));
    return *module_.PaidThruBDS;
}

// --- creating the required charges

void TActivityCharges::CreateRequiredCharges(bool checkPreload) {
    // The save point scope spans the whole run over the requirements, hooks included.
    TDuesSavePointScope points(module_);
    if (BeforeCreateRequiredCharges)
        BeforeCreateRequiredCharges();
    // The pointer is followed only after the hook has run, so a hook that points Requirements at
    // other rows is heeded.
    TClientDataSet& rows = *Requirements;
    if (!rows.Active())
        return;
    // Rows are addressed by number, from 1, because the calls inside the loop may move the shared
    // cursor.
    for (int index = 1; index <= rows.RecordCount(); ++index) {
        rows.SetRecNo(index);
        const QString code = F(rows, "CHARGE_CODE")->AsString();
        if (checkPreload) {
            const QString preload = F(rows, "PRELOAD")->AsString().trimmed().toUpper();
            // With checkPreload, "T" makes the charge in any case, "X" only if ChargeExists finds
            // none of that code, and other values skip the row.
            const bool make = preload == QLatin1String("T") ||
                              (preload == QLatin1String("X") && !module_.ChargeExists(code, false, false));
            if (!make)
                continue;
        }
        // A hook that is not set never holds a charge back.
        if ((PermitThisCharge && !PermitThisCharge(code)) || (ChargeIsExempt && ChargeIsExempt()))
            continue;
        const int method = F(rows, "PAID_THRU_METHOD")->AsInteger();
        const int offset = F(rows, "PAID_THRU_OFFSET")->AsInteger();
        TTargetContext context;
        context.PeriodType = PeriodType();
        context.EffectiveDuesDate = CurrentEffectiveDuesDate;
        context.CurrentBatchPeriod = CurrentBatchPeriod;
        // The charge period and, below, the member's paid-through date are looked up only for the
        // method that uses them; for the others they stay unset.
        if (method == 3)
            context.ChargePeriod = GetChargePeriod ? GetChargePeriod(code) : CurrentBatchPeriod;
        if (method == 7)
            context.MemberPaidThru = GetPaidThruDate(code);
        context.QuantityToEndOfPeriod = [this, &code](const QDate& start) {
            return module_.GetChargeQuanToEndOfPeriod(code, start);
        };
        const TRequirementTarget target = RequirementTarget(method, DateOf(F(rows, "PAID_THRU_DATE")), offset, context);
        const bool paidThruRequirement = IsKnownDate(target.Target);
        // A code without an entry gives zero, which CreateCharge takes as "let the computation set
        // the price".
        const TMoney unit = UnitChargeAmount.value(code);
        const bool prepay = IsTrue(rows, "PREPAY");
        for (int pass = 0; pass < target.Count; ++pass) {
            // Set again on each pass: SetUserRightsOnCharge reads the rights from the current
            // requirement row, and the pass before may have left the cursor elsewhere.
            rows.SetRecNo(index);
            bool met = false;
            // Only a single, dated charge can be met by the paid-through date. An unknown paid
            // date is an error here, except for method 2, which then goes on as not met. A member
            // paid through 30 June meets a target of 31 May.
            if (target.Count == 1 && method != 8 && paidThruRequirement) {
                const QDate paid = GetPaidThruDate(code);
                if (!IsKnownDate(paid) && method != 2)
                    throw dues::EDuesError(QStringLiteral("Invalid Paid Thru Date"));
                met = IsKnownDate(paid) && paid >= target.Target;
            }
            if (prepay) {
                // The order counts: unpaid charges are paid first, so that the review that follows
                // finds them among the paid ones, gives them their rights and can take one of them
                // as meeting the requirement.
                PayOffAnyUnpaidCharges(code, target.Target);
                rows.SetRecNo(index);
                ReviewPaidCharges(code, target.Target, true, met);
                // With offset 0 the date alone is not enough: if ChargeExists finds no charge of
                // the code, one is made even for a member already paid far enough.
                if (offset == 0 && !ChargeExists(code))
                    met = false;
                if (!met) {
                    rows.SetRecNo(index);
                    CreateCharge(code, target.Target, paidThruRequirement, unit);
                    // The id is 0 when CreateCharge made nothing, and then nothing is paid.
                    // PayCharge works on the current row, hence the Locate before it.
                    if (lastCreatedCharge_ && module_.UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), lastCreatedCharge_))
                        module_.PayCharge();
                }
            } else {
                CreateCharge(code, target.Target, paidThruRequirement, unit);
            }
        }
    }
}

// Writes the unpaid charges that carry the code up to the target date, split where a restriction
// period ends. The requirement row must be current, since the rights come from it. On return
// lastCreatedCharge_ holds the id of the last charge posted, or 0.
void TActivityCharges::CreateCharge(const QString& chargeCode, const QDate& targetPaidThruDate,
                                    bool thisIsAPaidThruRequirement, TMoney constantUnitAmount) {
    TCustDuesActivityDataForm& m = module_;
    TClientDataSet& unpaid = m.UnpaidChargeBDS;
    lastCreatedCharge_ = 0;
    // Both switches hold for the whole method; the second is turned off only around the
    // computation itself.
    TSwitchOn moving(m.MovingCharge), inside(m.InsideComputeChargeRoutine);
    TControlsDisabled off(unpaid);
    int n = 1;
    if (thisIsAPaidThruRequirement) {
        const QDate chargeThru = m.GetChargeThruDate(chargeCode);
        if (!IsKnownDate(chargeThru))
            throw dues::EDuesError(QStringLiteral("Missing or Invalid Charge Thru Date"));
        // The quantity is the months still uncharged: charged through 31 March with a target of 30
        // June gives 3. An undated requirement keeps the quantity 1.
        n = PeriodCount(ptMonthly, chargeThru, targetPaidThruDate);
    }
    const QString restriction =
        m.ChargeTypeLookupBDS.Active()
            ? m.ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), chargeCode, QStringLiteral("RESTRICTION_PERIOD")).toString()
            : QString();
    // The member is already charged through the target or beyond it: no row is made, but the hook
    // still hears of the code.
    if (n < 1) {
        if (ChargeCodeAdded)
            ChargeCodeAdded(chargeCode);
        return;
    }
    const TtvnPeriodType chargeType = PeriodType();
    std::optional<qint32> firstOnlyFlags;
    while (n > 0) {
        int q = n;
        if (!restriction.trimmed().isEmpty() && n > 1) {
            // One charge never runs over the end of the restriction period holding the next period.
            const QDate chargeThru = m.GetChargeThruDate(chargeCode);
            const QDate next = IncPeriod(chargeType, 1, true, chargeThru);
            const QDate boundary = PeriodEndDate(PeriodTypeFromString(restriction.trimmed()), next);
            // With monthly periods and a yearly restriction, a member charged through 31 October
            // who needs 5 months gets 2 first, to 31 December, and the other 3 are left for the
            // next pass. The lower bound of 1 makes sure the loop moves on, the upper one that it
            // never charges more than is left.
            q = std::clamp(PeriodCount(chargeType, chargeThru, boundary), 1, n);
        }
        unpaid.Insert();
        // The field rules in force are those of the row shown last (an activity's charge fixes its
        // code, a unit cost may be closed): the charge the activity makes is written whole.
        for (const char* name : {"CHARGE_QUANTITY", "CHARGE_CODE", "CHARGE_UNIT_COST"})
            F(unpaid, name)->SetReadOnly(false);
        try {
            F(unpaid, "CHARGE_QUANTITY")->SetAsInteger(q);
            F(unpaid, "CHARGE_CODE")->SetAsString(chargeCode);
            SetUserRightsOnCharge(unpaid, true);
            TField* flag = F(unpaid, "CONTROL_FLAG");
            flag->SetAsInteger(flag->AsInteger() | ActivityFlag::CreatedByActivity);
            // Kept for after the loop, when the flags are shared out so that only the earliest
            // charge carries them.
            if (flag->AsInteger() & ActivityFlag::FirstChargeOnly)
                firstOnlyFlags = flag->AsInteger();
            const int before = unpaid.RecordCount();
            // An amount below this size, whatever its sign, counts as no fixed price, and the
            // computation finds the unit cost itself.
            if ((constantUnitAmount < TMoney() ? -constantUnitAmount : constantUnitAmount) < TMoney::FromTicks(50)) {
                TSwitchOn computing(m.InsideComputeChargeRoutine, false);
                m.ActivityComputeUnpaidCharge(0);
            } else {
                F(unpaid, "CHARGE_UNIT_COST")->SetAsCurrency(constantUnitAmount);
                // A fixed unit cost is computed with the edit bit set on the row. The bit is only
                // lent: it is taken back afterwards if it was set here and the record count has
                // not changed, while a row that already had it keeps it.
                const bool added = !(flag->AsInteger() & ActivityFlag::UnitCostCanBeEdited);
                if (added)
                    flag->SetAsInteger(flag->AsInteger() | ActivityFlag::UnitCostCanBeEdited);
                {
                    TSwitchOn computing(m.InsideComputeChargeRoutine, false);
                    m.ActivityComputeUnpaidCharge(0);
                }
                if (added && (flag->AsInteger() & ActivityFlag::UnitCostCanBeEdited) && unpaid.RecordCount() == before)
                    flag->SetAsInteger(flag->AsInteger() & ~ActivityFlag::UnitCostCanBeEdited);
            }
        } catch (const EAbort&) {
            // A cancellation drops the half-made row and always goes on to the caller, even where
            // a failure would be only a warning.
            if (unpaid.IsEditing())
                unpaid.Cancel();
            throw;
        } catch (const std::exception& e) {
            // The flag is read before Cancel, which throws the row away together with its flag.
            const bool warnOnly = unpaid.IsEditing() && (F(unpaid, "CONTROL_FLAG")->AsInteger() & ActivityFlag::FailureIsWarning);
            if (unpaid.IsEditing())
                unpaid.Cancel();
            if (!warnOnly)
                throw;
            m.Tell(TDuesNote::Warning, QStringLiteral("A charge of type %1 could not be made.\rThe problem was: %2")
                                           .arg(chargeCode, QString::fromUtf8(e.what())));
            // The failed part is counted as done; otherwise the loop would try the same quantity
            // again for ever.
            n -= q;
            continue;
        }
        unpaid.Post();
        m.ResetUnpaidFieldAccess();
        lastCreatedCharge_ = F(unpaid, "CHARGE_TABLE_ID")->AsLargeInt();
        n -= q;
    }
    if (!firstOnlyFlags)
        return;
    // A clone shares the rows but has its own cursor, filter and order, so what is posted here
    // reaches the unpaid set without moving its cursor.
    TClientDataSet mine;
    mine.CloneCursor(unpaid);
    mine.SetFilter(QStringLiteral("APPLIED = 'F' and CHARGE_CODE = ") + FilterQuoted(chargeCode));
    mine.SetFiltered(true);
    if (mine.RecordCount() <= 1)
        return;
    // In date order the first row is the earliest charge. Only CONTROL_FLAG is changed, so a
    // posted row keeps its place in the walk.
    mine.SetIndexFieldNames(QStringLiteral("PAID_THRU_DATE"));
    bool first = true;
    for (mine.First(); !mine.Eof(); mine.Next()) {
        TField* flag = F(mine, "CONTROL_FLAG");
        mine.Edit();
        // Of three unpaid charges of the code, the earliest gets the remembered flags, and the
        // second and third may be deleted and need not be paid now. Unpaid charges that were there
        // before this call are included.
        if (first)
            flag->SetAsInteger(flag->AsInteger() | *firstOnlyFlags);
        else
            flag->SetAsInteger(flag->AsInteger() & ~(ActivityFlag::CannotDelete | ActivityFlag::MustBePaidNow));
        mine.Post();
        first = false;
    }
}

// Gathers the bits from the current requirement row and sets or clears them on the target's
// current row. The target is left in edit, so the caller must post it.
void TActivityCharges::SetUserRightsOnCharge(TClientDataSet& target, bool add) {
    TClientDataSet& rows = *Requirements;
    qint32 bits = 0;
    if (IsTrue(rows, "USER_CANT_UNPAY"))
        bits |= ActivityFlag::MayNotUnpay;
    if (IsTrue(rows, "USER_CANT_EDIT"))
        bits |= ActivityFlag::CannotEdit;
    if (IsTrue(rows, "USER_CANT_DELETE"))
        bits |= ActivityFlag::CannotDelete;
    if (IsTrue(rows, "MUST_BE_PAID"))
        bits |= ActivityFlag::MustBePaidNow;
    const int more = F(rows, "CONTROL_FLAG")->AsInteger();
    // The row's own flags come on top of the four named rights; zero or a negative value adds
    // nothing.
    if (more > 0)
        bits |= more;
    TSwitchOn moving(module_.MovingCharge);
    EnsureEditing(target);
    TField* flag = F(target, "CONTROL_FLAG");
    flag->SetAsInteger(add ? (flag->AsInteger() | bits) : (flag->AsInteger() & ~bits));
    if (ChargeRightsSet)
        ChargeRightsSet(target, add);
}

// Looks through the paid charges of the code, gives them the row's rights if asked, and raises
// requirementIsMet when one fits. It never lowers it, so a requirement met by date stays met.
void TActivityCharges::ReviewPaidCharges(const QString& chargeCode, const QDate& paidThruDate, bool setRights,
                                         bool& requirementIsMet) {
    TClientDataSet& paid = module_.PaidChargeBDS;
    TControlsDisabled off(paid);
    TSwitchOn moving(module_.MovingCharge);
    TClientDataSet view;
    // The walk runs on a clone because Locate and Post below move the cursor of the paid set
    // itself.
    view.CloneCursor(paid);
    const bool dated = IsKnownDate(paidThruDate);
    QString filter = QStringLiteral("CHARGE_CODE = ") + FilterQuoted(chargeCode) + QStringLiteral(" and APPLIED = 'T'");
    if (dated)
        filter += QStringLiteral(" and PAID_THRU_DATE <= ") + FilterDate(paidThruDate);
    view.SetFilter(filter);
    view.SetFiltered(true);
    for (view.First(); !view.Eof(); view.Next()) {
        // Without a known date any paid charge of the code will do; with one, the charge must be
        // paid through exactly that date, although the filter also lets earlier ones in for their
        // rights.
        requirementIsMet = requirementIsMet || !dated || DateOf(F(view, "PAID_THRU_DATE")) == paidThruDate;
        if (setRights && paid.Locate(QStringLiteral("CHARGE_TABLE_ID"), F(view, "CHARGE_TABLE_ID")->Value())) {
            SetUserRightsOnCharge(paid, true);
            paid.Post();
        }
    }
}

void TActivityCharges::PayOffAnyUnpaidCharges(const QString& chargeCode, const QDate& paidThruDate) {
    TClientDataSet& unpaid = module_.UnpaidChargeBDS;
    QString filter = QStringLiteral("CHARGE_CODE = ") + FilterQuoted(chargeCode) + QStringLiteral(" and APPLIED = 'F'");
    if (IsKnownDate(paidThruDate))
        filter += QStringLiteral(" and PAID_THRU_DATE <= ") + FilterDate(paidThruDate);
    // The view is built anew each round, since a payment takes a row out of the unpaid set. The
    // earliest charge is paid first, and each round either removes one or throws, so the loop
    // ends.
    for (;;) {
        TClientDataSet view;
        view.CloneCursor(unpaid);
        view.SetFilter(filter);
        view.SetFiltered(true);
        view.SetIndexFieldNames(QStringLiteral("PAID_THRU_DATE"));
        if (view.IsEmpty())
            return;
        const QVariant id = F(view, "CHARGE_TABLE_ID")->Value();
        // A payment that does not take would leave the charge first for ever: stop with a word.
        if (!unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id) || !module_.PayCharge() ||
            unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id))
            throw dues::EDuesError(QStringLiteral("The unpaid charge of type %1 could not be paid for this activity.").arg(chargeCode));
    }
}

bool TActivityCharges::ChargeExists(const QString& chargeCode) { return module_.ChargeExists(chargeCode, false, true); }

bool TActivityCharges::ChargeExistsUnpaidOrPaid(const QString& chargeCode) {
    return module_.ChargeExists(chargeCode, false, false);
}

void TActivityCharges::UnpayCharges(const QString& chargeCode) {
    TClientDataSet& paid = module_.PaidChargeBDS;
    const QVariant transaction = F(module_.TransactionBDS, "TRANSACTION_TABLE_ID")->Value();
    const QString fields = QStringLiteral("TRANSACTION_TABLE_ID;CHARGE_CODE;APPLIED");
    const QVariantList key{transaction, chargeCode, QStringLiteral("T")};
    // Unpaycharge works on the current row, which Locate has just set. A closed paid set means
    // there is nothing to do.
    while (paid.Active() && paid.Locate(fields, key, {loCaseInsensitive})) {
        const QVariant id = F(paid, "CHARGE_TABLE_ID")->Value();
        module_.Unpaycharge();
        // A charge still among the paid ones would be found again and again, so this ends the loop
        // with an error.
        if (paid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id))
            throw dues::EDuesError(QStringLiteral("The paid charge of type %1 could not be unpaid.").arg(chargeCode));
    }
}

void TActivityCharges::DropAllAutoCharges() {
    TSwitchOn moving(module_.MovingCharge), programmer(module_.ProgrammerEdit);
    TClientDataSet& rows = *Requirements;
    // The codes are copied out, last requirement first, before a charge is touched, so the steps
    // below do not depend on the requirement cursor.
    QStringList codes;
    for (rows.Last(); !rows.Bof() && !rows.IsEmpty(); rows.Prior()) {
        codes << F(rows, "CHARGE_CODE")->AsString();
        if (rows.RecNo() <= 1)
            break;
    }
    // Two passes: the paid charges of all codes are unpaid before the first deletion, which deals
    // with unpaid charges only. A code listed twice finds nothing left to unpay the second time.
    for (const QString& code : codes)
        UnpayCharges(code);
    for (const QString& code : codes)
        module_.DeleteUnpaidCharges(code, false);
}

void TActivityCharges::CleanupActivityCharges() {
    TSwitchOn moving(module_.MovingCharge), programmer(module_.ProgrammerEdit);
    TClientDataSet& paid = module_.PaidChargeBDS;
    const QVariant transaction = F(module_.TransactionBDS, "TRANSACTION_TABLE_ID")->Value();
    // Takes the first paid charge each time until the set is empty; one that is still there after
    // being unpaid ends the loop with an error.
    while (paid.Active() && !paid.IsEmpty()) {
        paid.First();
        const QVariant id = F(paid, "CHARGE_TABLE_ID")->Value();
        module_.Unpaycharge();
        if (paid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id))
            throw dues::EDuesError(QStringLiteral("A paid charge of this transaction could not be unpaid."));
    }
    TClientDataSet& unpaid = module_.UnpaidChargeBDS;
    for (unpaid.Last(); !unpaid.IsEmpty();) {
        if (F(unpaid, "TRANSACTION_TABLE_ID")->Value() == transaction)
            unpaid.Delete();
        if (unpaid.IsEmpty() || unpaid.RecNo() <= 1) {
            if (!unpaid.IsEmpty() && F(unpaid, "TRANSACTION_TABLE_ID")->Value() == transaction)
                continue;
            break;
        }
        unpaid.Prior();
    }
}

// True means that nothing had to be paid or that the hook denies the payment tab; false means that
// required charges were paid here. Answering no to the question is a cancellation (EAbort), and a
// charge that cannot be paid is an error.
bool TActivityCharges::CheckUnpaidChargesForFlags() {
    if (PaymentTabDenied && PaymentTabDenied())
        return true;
    TClientDataSet& unpaid = module_.UnpaidChargeBDS;
    // A row still being edited is posted first, so that its flags count in the search below.
    unpaid.CheckBrowseMode();
    const bool paymentActivity = CurrentActivityCode == module_.GetPaymentTransactionCode();
    const QVariant transaction = F(module_.TransactionBDS, "TRANSACTION_TABLE_ID")->Value();
    const auto blocks = [&](TDataSet& charge) {
        if (!(F(charge, "CONTROL_FLAG")->AsInteger() & ActivityFlag::MustBePaidNow))
            return false;
        // In the payment activity, the charges of the open transaction itself do not hold up the
        // save; required charges of other transactions still do.
        return !(paymentActivity && F(charge, "TRANSACTION_TABLE_ID")->Value() == transaction);
    };
    const auto firstBlocking = [&]() -> QVariant {
        TClientDataSet view;
        view.CloneCursor(unpaid);
        view.SetFilter(QStringLiteral("APPLIED = 'F'"));
        view.SetFiltered(true);
        for (view.First(); !view.Eof(); view.Next())
            if (blocks(view))
                return F(view, "CHARGE_TABLE_ID")->Value();
        return {};
    };
    if (!firstBlocking().isValid())
        return true;
    if (!module_.Ask(TDuesQuestion::PayRequiredCharges,
                     QStringLiteral("Charges required for this activity have not been paid.\rPay these charges now?")))
        throw EAbort();
    // Searched afresh after each payment, because paying one charge changes the rows the next
    // search sees.
    for (QVariant id = firstBlocking(); id.isValid(); id = firstBlocking()) {
        // A charge that will not take the payment stops the save with a word instead of asking again.
        if (!unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id) || !module_.PayCharge() ||
            unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id))
            throw dues::EDuesError(QStringLiteral("A charge required for this activity could not be paid."));
        module_.PaidChargeBDS.CheckBrowseMode();
    }
    return false;
}

// A refusal never comes back as false: it leaves as EAbort or as an error from the check, whose
// own result does not matter here.
bool TActivityCharges::VerifyRequirements() {
    CheckUnpaidChargesForFlags();
    return true;
}

// --- paid-through dates and counts

QDate TActivityCharges::GetPaidThruDate(const QString& chargeCode) {
    // A closed set, a code without a row and an empty date all give an invalid date. The clone
    // leaves the module's current row where it is.
    if (!module_.PaidThruBDS || !module_.PaidThruBDS->Active())
        return {};
    TClientDataSet view;
    view.CloneCursor(*module_.PaidThruBDS);
    if (!view.Locate(QStringLiteral("CHARGE_CODE"), chargeCode, {loCaseInsensitive}))
        return {};
    return DateOf(F(view, "PAID_THRU_DATE"));
}

// Zero also stands for a closed set or a code without a row, so it does not prove that a count is
// stored.
int TActivityCharges::GetPaidThruCount(const QString& chargeCode) {
    if (!module_.PaidThruBDS || !module_.PaidThruBDS->Active())
        return 0;
    TClientDataSet view;
    view.CloneCursor(*module_.PaidThruBDS);
    if (!view.Locate(QStringLiteral("CHARGE_CODE"), chargeCode))
        return 0;
    return F(view, "PAID_THRU_COUNT")->AsInteger();
}

QString TActivityCharges::GetMemberPaymentInfo(const QString& fieldName, const QString& chargeCode) {
    if (!module_.PaidThruBDS || !module_.PaidThruBDS->Active())
        return {};
    TClientDataSet view;
    view.CloneCursor(*module_.PaidThruBDS);
    TField* field = view.FindField(fieldName);
    // A column name the rows do not have gives an empty text, not an error.
    if (!field || !view.Locate(QStringLiteral("CHARGE_CODE"), chargeCode))
        return {};
    return field->AsString();
}

namespace {

// The member's paid-through row of a code, found (ignoring case) and edited, or inserted.
void EditOrInsertRow(TClientDataSet& rows, const QVariant& member, const QString& chargeCode) {
    // Either way the row is left open for writing, and the caller has to post it. The member and
    // the code are written only for a new row.
    if (rows.Locate(QStringLiteral("CHARGE_CODE"), chargeCode, {loCaseInsensitive})) {
        rows.Edit();
        return;
    }
    rows.Insert();
    F(rows, "CHARGE_CODE")->SetAsString(chargeCode);
    F(rows, "MEMBER_TABLE_ID")->SetValue(member);
}

// Invalid dates and those up to 30 December 1899, day zero of the platform's date type, are stored
// as an empty field.
void SetOrClear(TField* field, const QDate& date) {
    if (date.isValid() && date > QDate(1899, 12, 30))
        field->SetAsDate(date);
    else
        field->Clear();
}

}  // namespace

void TActivityCharges::SetMemberPaidThru(const QString& chargeCode, const QDate& paidThruDate,
                                         const QDate& chargeThruDate, bool setPaidThru, bool setChargeThru,
                                         bool saveOldDates) {
    // The dues dates must be saved before the row is changed, or the new dates would be kept as
    // the old ones.
    if (saveOldDates && chargeCode == kDues)
        SavePaidThruDate();
    TClientDataSet& rows = PaidThru();
    TControlsDisabled off(rows);
    // A filter could hide the member's row; Locate would then miss it and a second row for the
    // code would be inserted.
    TFilterSuspended unfiltered(rows);
    const QVariant member = F(module_.MemberBDS, "MEMBER_TABLE_ID")->Value();
    // The row is deleted only when both dates carry the marker. If there is no such row, nothing
    // happens.
    if (paidThruDate == kDeletePaidThruRow && chargeThruDate == kDeletePaidThruRow) {
        if (rows.Locate(QStringLiteral("CHARGE_CODE"), chargeCode, {loCaseInsensitive}))
            rows.Delete();
        return;
    }
    EditOrInsertRow(rows, member, chargeCode);
    if (setPaidThru)
        SetOrClear(F(rows, "PAID_THRU_DATE"), paidThruDate);
    if (setChargeThru)
        SetOrClear(F(rows, "CHARGE_THRU_DATE"), chargeThruDate);
    rows.Post();
}

void TActivityCharges::SetMemberPaidThruCounts(const QString& chargeCode, int paidThruCount, int chargeThruCount,
                                               bool setPaidThru, bool setChargeThru) {
    TClientDataSet& rows = PaidThru();
    // A code whose kind keeps no paid-through row is passed over without an error.
    if (!dues::KeepsPaidThruRow(module_.GetChargeCodeDateVariable(chargeCode, rows, false)))
        return;
    TControlsDisabled off(rows);
    TFilterSuspended unfiltered(rows);
    EditOrInsertRow(rows, F(module_.MemberBDS, "MEMBER_TABLE_ID")->Value(), chargeCode);
    if (setPaidThru)
        F(rows, "PAID_THRU_COUNT")->SetAsInteger(paidThruCount);
    if (setChargeThru)
        F(rows, "CHARGE_THRU_COUNT")->SetAsInteger(chargeThruCount);
    rows.Post();
    // Noted only once the counts are posted, so a failed post leaves no note behind.
    dues::NoteCountSetOutright(module_, chargeCode, setPaidThru, setChargeThru);
}

void TActivityCharges::SavePaidThruDate() {
    TDataSet& details = module_.ActivityDetailsPDS;
    TField* saved = details.FieldByName(QStringLiteral("Saved_Old_Dates"));
    // Saved once for a details record. If the dues date goes from 31 March to 30 April and then to
    // 31 May, the saved date stays 31 March, the one from before the activity.
    if (!saved->IsNull() && saved->AsBoolean())
        return;
    TClientDataSet view;
    view.CloneCursor(PaidThru());
    const bool found = view.Locate(QStringLiteral("CHARGE_CODE"), kDues);
    EditDetails(module_);
    // The mark is set even when the member has no dues row; the old dates are then empty, which
    // tells "there was none" from "not saved yet".
    saved->SetAsBoolean(true);
    SetOrClear(details.FieldByName(QStringLiteral("Old_Paid_Thru_Date")), found ? DateOf(F(view, "PAID_THRU_DATE")) : QDate());
    SetOrClear(details.FieldByName(QStringLiteral("Old_Charge_Thru_Date")),
               found ? DateOf(F(view, "CHARGE_THRU_DATE")) : QDate());
    details.Post();
}

// --- the activity form base's rules

void TActivityCharges::ResetPaidThruDate(const QDate& paidThruDate) {
    TClientDataSet& rows = *Requirements;
    // The date is carried on from row to row, so offsets add up: with monthly periods, starting in
    // January, offsets 0, 1 and 1 set January, February and March.
    QDate date = LastDayOfMonth(paidThruDate);
    for (int index = 1; index <= rows.RecordCount(); ++index) {
        rows.SetRecNo(index);
        const int offset = F(rows, "PAID_THRU_OFFSET")->AsInteger();
        if (offset != 0)
            date = IncPeriod(PeriodType(), offset, true, date);
        const QString code = F(rows, "CHARGE_CODE")->AsString();
        const QString second = F(rows, "PAID_THRU_CHARGE_CODE")->AsString().trimmed();
        // Paid-through and charge-through get the same date, for the row's code and for its second
        // code if it names one.
        SetMemberPaidThru(code, date, date, true, true, true);
        if (!second.isEmpty())
            SetMemberPaidThru(second, date, date, true, true, true);
    }
}

void TActivityCharges::UpdateRequirementsPaidThruDate(const QDate& effectiveDate) {
    TClientDataSet& rows = *Requirements;
    if (rows.IsEmpty())
        return;
    QDate target = PeriodEndDate(PeriodType(), effectiveDate);
    rows.First();
    // The offset of the first row shifts the target for the whole set; the offsets of later rows
    // are not read here.
    const int offset = F(rows, "PAID_THRU_OFFSET")->AsInteger();
    if (offset != 0)
        target = IncPeriod(PeriodType(), offset, true, target);
    const QDate dues = GetPaidThruDate(kDues);
    for (int index = 1; index <= rows.RecordCount(); ++index) {
        rows.SetRecNo(index);
        rows.Edit();
        TField* date = F(rows, "PAID_THRU_DATE");
        // Methods 1, 2 and 6 aim at the computed period end, and 3, 4 and 5 start from the
        // member's dues date, empty if there is none. The others are cleared, so RequirementTarget
        // finds no date for them.
        switch (F(rows, "PAID_THRU_METHOD")->AsInteger()) {
        case 1:
        case 2:
        case 6: date->SetAsDate(target); break;
        case 3:
        case 4:
        case 5: SetOrClear(date, dues); break;
        default: date->Clear(); break;
        }
        rows.Post();
    }
}

void TActivityCharges::ResetPaidThruToBeforeActivity(bool restoreOldPaidThru) {
    TDataSet& details = module_.ActivityDetailsPDS;
    const QString activity = F(module_.TransactionBDS, "ACTIVITY_CODE")->AsString();
    TField* saved = details.FindField(QStringLiteral("Saved_Old_Dates"));
    // Nothing is put back unless the caller asks for it and old dates were saved; the
    // miscellaneous and payment transactions are left out altogether.
    if (!restoreOldPaidThru || !saved || saved->IsNull() || !saved->AsBoolean() ||
        activity == module_.GetMiscTransactionCode() || activity == module_.GetPaymentTransactionCode())
        return;
    const QDate oldPaid = DateOf(details.FindField(QStringLiteral("Old_Paid_Thru_Date")));
    const QDate newPaid = DateOf(details.FindField(QStringLiteral("New_Paid_Thru_Date")));
    const QDate oldCharge = DateOf(details.FindField(QStringLiteral("Old_Charge_Thru_Date")));
    // Without both dates, or with no change between them, there is nothing to undo.
    if (!oldPaid.isValid() || !newPaid.isValid() || oldPaid == newPaid)
        return;
    TClientDataSet& rows = PaidThru();
    TControlsDisabled off(rows);
    TFilterSuspended unfiltered(rows);
    // The person may have moved the date since; then it stays where it was put.
    if (!rows.Locate(QStringLiteral("CHARGE_CODE"), kDues) || DateOf(F(rows, "PAID_THRU_DATE")) != newPaid)
        return;
    // With old date 31 March and new date 30 June, a row still at 30 June goes back to 31 March.
    // The charge-through date goes back with it and is cleared if none had been saved.
    rows.Edit();
    SetOrClear(F(rows, "PAID_THRU_DATE"), oldPaid);
    SetOrClear(F(rows, "CHARGE_THRU_DATE"), oldCharge);
    rows.Post();
}

void TActivityCharges::SetNewMemberStatus(const QString& newStatus) {
    TDataSet& member = module_.MemberBDS;
    EnsureEditing(member);
    // The status change is recorded in the details when the office keeps them.
    if (module_.ActivityDetailsPDS.Active()) {
        TDataSet& details = EditDetails(module_);
        // The old status is kept only while the field is empty, so after several changes it is
        // still the first one. It must be read before the member's field is overwritten below.
        if (TField* old = details.FindField(QStringLiteral("Old_Member_Status")); old && old->AsString().isEmpty())
            old->SetAsString(F(member, "MEMBER_STATUS_CODE")->AsString());
        if (TField* now = details.FindField(QStringLiteral("New_Member_Status")))
            now->SetAsString(newStatus);
    }
    // The member row, and the details if open, stay in edit; posting them is left to the caller.
    F(member, "MEMBER_STATUS_CODE")->SetAsString(newStatus);
}

void TActivityCharges::SetLastActivityDate(const QString& activityCode, const QDate& date) {
    TClientDataSet& last = module_.LastActivityBDS;
    const QVariant member = F(module_.MemberBDS, "MEMBER_TABLE_ID")->Value();
    // A new row is posted with its key alone and then edited like an existing one, so the date and
    // the transaction are written in one place for both cases.
    if (!last.Locate(QStringLiteral("MEMBER_TABLE_ID;PARAMETER_CODE"), QVariantList{member, activityCode})) {
        last.Insert();
        F(last, "MEMBER_TABLE_ID")->SetValue(member);
        F(last, "PARAMETER_CODE")->SetAsString(activityCode);
        last.Post();
    }
    last.Edit();
    SetOrClear(F(last, "PARAMETER_DATE"), date);
    F(last, "TRANSACTION_TABLE_ID")->SetValue(F(module_.TransactionBDS, "TRANSACTION_TABLE_ID")->Value());
    last.Post();
}

}  // namespace activities
