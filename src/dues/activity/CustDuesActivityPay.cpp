// Paying and unpaying the open transaction's charges: the checks before a charge is paid, the move
// between the unpaid and paid lists with the member's paid-through row of the code, and the mass
// operations. Everything happens in the cached data sets; the save writes it.
#include "dues/activity/ChargeTypeRoles.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/activity/PublicDatasetList.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

using namespace dues;


namespace {

// APPLIED comes first so that a range on "F" or "T" selects one of the two lists, which then reads
// in charge date order and, within a day, by paid-through date.
const QString kChargeIndex = QStringLiteral("APPLIED; CHARGE_DATE; Paid_Thru_Date");


bool HasControlFlag(TDataSet& charges, TFlagMask mask) {
    return IsFlagSet(FlagValue(F(charges, "CONTROL_FLAG")), mask);
}

// A part cut off a split charge: it names another charge as its master.
bool IsSplitPart(TDataSet& charges) {
    TField* master = F(charges, "MASTER_CHARGE_TABLE_ID");
    // The split flag alone is not enough: a charge whose master key is null, zero or its own key
    // is no part, so paying it moves the paid-through date as usual.
    return HasControlFlag(charges, ControlFlag::Split) && !master->IsNull() && master->AsInteger() != 0 &&
           master->AsInteger() != F(charges, "CHARGE_TABLE_ID")->AsInteger();
}

// Runs `after` when the scope ends, also by an exception.
template <class Fn>
class TFinally {
public:
    // The callable is kept by value, but what it captures by reference must outlive this object,
    // so declare the captured variables first.
    explicit TFinally(Fn fn) : fn_(std::move(fn)) {}
    // Destructors are noexcept by default, so without noexcept(false) an exception from the
    // callable would end the program even on a normal exit.
    ~TFinally() noexcept(false) {
        // More exceptions in flight than at construction means this scope is being unwound. A
        // second exception would then terminate the program, so it is swallowed and the first one
        // goes on.
        if (std::uncaught_exceptions() > count_) {
            try {
                fn_();
            } catch (...) {
            }
        } else {
            fn_();
        }
    }

private:
    Fn fn_;
    // Taken at construction, not compared with zero, so an object made while another exception is
    // being handled in a destructor still works: it starts at 1, and a normal exit sees 1 > 1 as
    // false.
    int count_ = std::uncaught_exceptions();
};

}  // namespace

// --- validating for payment

bool TCustDuesActivityDataForm::RoleMayPayCharge(const QString& chargeCode) {
    if (chargeCode.isEmpty())
        return true;
    // Just the letter F, trimmed and in either case, forbids payment. Blank or other text in the
    // column allows it.
    auto allowed = [](const QVariant& value) { return value.toString().trimmed().toUpper() != "F"; };
    // Permission is the starting point, so a code without a DEFAULT row and without a row for the
    // role may be paid.
    bool may = true;
    const QVariant byDefault =
        RoleValue(ChargeTypeSecurityBDS, QStringLiteral("DEFAULT"), chargeCode, "ALLOW_PAYMENT");
    if (byDefault.isValid() && !byDefault.isNull())
        may = allowed(byDefault);
    const QString role = CurrentRoleOf(*this);
    // The role's own value is read second and wins in both directions: DEFAULT "F" with role "T"
    // allows, DEFAULT "T" with role "F" forbids. A null value for the role leaves the default
    // standing. For the role DEFAULT the lookup would just repeat the first one.
    if (!role.isEmpty() && role.compare(QStringLiteral("DEFAULT"), Qt::CaseInsensitive) != 0) {
        const QVariant byRole = RoleValue(ChargeTypeSecurityBDS, role, chargeCode, "ALLOW_PAYMENT");
        if (byRole.isValid() && !byRole.isNull())
            may = allowed(byRole);
    }
    return may;
}

// Paying must continue exactly where the member's row stops. Paid through March with a monthly
// charge of quantity 2 expects a charge ending in May; one ending in June is refused because an
// older charge is still open. PaidThruDataset must already stand on the row of the charge's code.
void TCustDuesActivityDataForm::ValidateOldestChargeFirst(TPublicDatasetList& list) {
    TClientDataSet& charge = *list.UnpaidChargeDataset;
    TClientDataSet& paidThru = *list.PaidThruDataset;
    const QString code = F(charge, "CHARGE_CODE")->AsString();
    const QVariant kindText =
        ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), code, QStringLiteral("DATE_VARIABLE_TYPE"));
    const TtvnPeriodType type = KindPeriodType(ChargeKindLetter(kindText.toString()));
    const QDate from = PeriodOf(F(paidThru, "PAID_THRU_DATE"));
    // Without a paid-through date there is nothing to continue from, so the expected date stays
    // invalid and the test below refuses the charge.
    const QDate expected =
        from.isValid() ? IncPeriod(type, F(charge, "CHARGE_QUANTITY")->AsInteger(), true, from) : QDate();
    const QDate chargeEnd = PeriodOf(F(charge, "PAID_THRU_DATE"));
    // Both dates are brought to their period end first, so two different days in the same period
    // count as equal.
    if (!expected.isValid() || !chargeEnd.isValid() || PeriodEndDate(type, chargeEnd) != PeriodEndDate(type, expected))
        throw EChargeException(QStringLiteral("Oldest Charges of this type must be paid first"));
}

void TCustDuesActivityDataForm::PublicValidateUnpaidChargeForPayment(TPublicDatasetList& list, const QString&,
                                                                     QString& result) {
    // Refusals leave this method as exceptions of different classes; the result text is cleared
    // and not filled here.
    result.clear();
    // The override is a SYSDBA's alone: a switch left on for anybody else checks as usual.
    if (ProgrammerEdit || (SysdbaOverrideRules && SysdbaMayOverride()))
        return;
    TClientDataSet& charge = *list.UnpaidChargeDataset;
    const QString code = F(charge, "CHARGE_CODE")->AsString();
    // A discontinuous charge may leave gaps between its periods, so it is exempt from the
    // oldest-first rule and may create a missing paid-through row.
    const bool exempt = HasControlFlag(charge, ControlFlag::Discontinuous);
    // This call also filters the paid-through set to the code, so the IsEmpty test below asks
    // about this code and not about the member as a whole.
    const QChar kind = GetChargeCodeDateVariable(code, *list.PaidThruDataset, true);
    if (KeepsPaidThruRow(kind)) {
        if (list.PaidThruDataset->IsEmpty()) {
            if (!exempt)
                throw ENoPaidThruRecordException(DuesMessages::NoPaidThruRecordForCode(code));
            TClientDataSet& paidThru = *list.PaidThruDataset;
            paidThru.Insert();
            F(paidThru, "CHARGE_CODE")->SetAsString(code);
            F(paidThru, "MEMBER_TABLE_ID")->SetValue(F(charge, "MEMBER_TABLE_ID")->Value());
            const QDate chargeEnd = PeriodOf(F(charge, "PAID_THRU_DATE"));
            const TtvnPeriodType type = KindPeriodType(kind);
            // The new row starts at the charge's own period end. A charge without a date takes the
            // period before the current one, so for a monthly code in May the row starts in April.
            const QDate start = chargeEnd.isValid() ? chargeEnd
                                                    : IncPeriod(type, -1, false, PeriodEndDate(type, Today()));
            SetPeriod(F(paidThru, "CHARGE_THRU_DATE"), start);
            SetPeriod(F(paidThru, "PAID_THRU_DATE"), start);
            paidThru.Post();
        }
        // Count kinds keep a number instead of a date in the row, so there is no period order to
        // compare.
        if (!exempt && !IsCountKind(kind))
            ValidateOldestChargeFirst(list);
    } else {
        ValidateNonPeriodCharge(code, exempt);
    }
    if (HasControlFlag(UnpaidChargeBDS, ControlFlag::NotCounted))
        throw ECantPayChargeException(DuesMessages::CantPayInActivity());
    // The role is tested last, when a row may already have been inserted above. PayCharge calls
    // this method inside its save point, which takes that row back on a refusal.
    if (!RoleMayPayCharge(code))
        throw ECantPayChargeSecurityException(DuesMessages::RoleCannotPay(code));
}

// --- kinds and paid-through rows

QChar TCustDuesActivityDataForm::GetChargeCodeDateVariable(const QString& chargeCode, TClientDataSet& paidThru,
                                                           bool filterPaidThru) {
    // The result is the first letter of the code's DATE_VARIABLE_TYPE, or a null QChar when the
    // code or that column is empty. A code missing from the charge type table raises an error
    // instead of passing as a code without a kind.
    QString text;
    if (!chargeCode.isEmpty()) {
        // The search runs on a clone with its own cursor, so the shared lookup set keeps its
        // position. The clone is opened once and then reused.
        if (!ChargeTypeClone1.Active())
            ChargeTypeClone1.CloneCursor(ChargeTypeLookupBDS);
        // A filter or range left on the reused clone could hide the wanted row and make a valid
        // code look unknown.
        ChargeTypeClone1.SetFiltered(false);
        ChargeTypeClone1.CancelRange();
        if (!ChargeTypeClone1.Locate(QStringLiteral("CHARGE_CODE"), chargeCode))
            throw EDuesError(QStringLiteral("No record found in Charge Type Table for charge code: ") + chargeCode);
        text = F(ChargeTypeClone1, "DATE_VARIABLE_TYPE")->AsString();
    }
    const QChar kind = text.isEmpty() ? QChar() : text.at(0);
    // The filter on paidThru is a side effect that callers depend on. For a kind without a
    // paid-through row the set is left as it was, so its current row then says nothing about this
    // code.
    if (KeepsPaidThruRow(kind) && filterPaidThru) {
        paidThru.SetFiltered(false);
        SafeFilter(paidThru, QStringLiteral("CHARGE_CODE"), chargeCode, chargeCode);
    }
    return kind;
}

namespace {

// Makes sure the paid-through set (ranged on the code) has a row; with `create` a missing row is made
// from the charge, starting at its own period or at the period before today's.
void EnsurePaidThruRow(TCustDuesActivityDataForm& module, TClientDataSet& paidThru, TClientDataSet& charges, QChar kind,
                       bool create) {
    // The test holds for the code only when GetChargeCodeDateVariable has filtered the set just
    // before; otherwise a row of another code would pass for this one.
    if (!paidThru.IsEmpty())
        return;
    const QString code = F(charges, "CHARGE_CODE")->AsString();
    if (!create)
        throw ENoPaidThruRecordException(DuesMessages::NoPaidThruRecordForCode(code));
    paidThru.Insert();
    F(paidThru, "CHARGE_CODE")->SetAsString(code);
    F(paidThru, "MEMBER_TABLE_ID")->SetValue(F(charges, "MEMBER_TABLE_ID")->Value());
    const TtvnPeriodType type = KindPeriodType(kind);
    const QDate own = PeriodOf(F(charges, "PAID_THRU_DATE"));
    const QDate start = own.isValid() ? own : IncPeriod(type, -1, false, PeriodEndDate(type, module.Today()));
    // Both dates start equal, so the new row claims no charged period beyond the paid one.
    SetPeriod(F(paidThru, "CHARGE_THRU_DATE"), start);
    SetPeriod(F(paidThru, "PAID_THRU_DATE"), start);
    paidThru.Post();
}

// A reversal charge (negative quantity) of a discontinuous code takes its period off: with option
// DiscChargeReversalMode 1 its date counts one period earlier.
QDate ReversalAdjusted(TCustDuesActivityDataForm& module, const QString& code, const QDate& date, int quantity,
                       qint32 controlFlag) {
    // Four conditions must hold together: a valid date, a negative quantity, the discontinuous
    // flag and the option set to 1. Otherwise the date passes through unchanged.
    if (!date.isValid() || quantity >= 0 || !IsFlagSet(controlFlag, ControlFlag::Discontinuous) ||
        module.OptionValue(QStringLiteral("DiscChargeReversalMode")).trimmed().toInt() != 1)
        return date;
    const QVariant kindText =
        module.ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), code, QStringLiteral("DATE_VARIABLE_TYPE"));
    // The step is one period whatever the quantity: a monthly charge of -3 ending in June counts
    // as May.
    return IncPeriod(KindPeriodType(ChargeKindLetter(kindText.toString())), -1, true, date);
}

// The latest (or first) PAID_THRU_DATE of a code's charges in a charge list, with its quantity.
std::pair<QDate, int> LatestChargeOfCode(TCustDuesActivityDataForm& module, TClientDataSet& store,
                                         const QString& applied, const QString& code, bool last, int skipKey = 0) {
    // The clone has its own index, range and cursor, so the walk does not move the charge list it
    // reads.
    TClientDataSet scratch;
    scratch.CloneCursor(store);
    scratch.SetIndexFieldNames(QStringLiteral("Applied;Charge_Code;Paid_Thru_Date"));
    scratch.SetRange({applied, code}, {applied, code});
    std::pair<QDate, int> found{QDate(), 0};
    qint32 flag = 0;
    for (scratch.First(); !scratch.Eof(); scratch.Next()) {
        // Leaves out the charge being tested or unpaid, so it cannot decide its own result. Key 0
        // skips nothing.
        if (skipKey != 0 && F(scratch, "CHARGE_TABLE_ID")->AsInteger() == skipKey)
            continue;
        const std::pair<QDate, int> row{PeriodOf(F(scratch, "PAID_THRU_DATE")), F(scratch, "CHARGE_QUANTITY")->AsInteger()};
        // Rows come in ascending paid-through order. With last set, each row replaces the one
        // before and the final one remains; without it the loop stops after the first. No row
        // gives an invalid date and quantity 0.
        if (!found.first.isValid() || last) {
            found = row;
            flag = FlagValue(F(scratch, "CONTROL_FLAG"));
        }
        if (!last)
            break;
    }
    found.first = ReversalAdjusted(module, code, found.first, found.second, flag);
    return found;
}

// The PAID_THRU_DATE of the member's latest applied charge of the code in another transaction (not
// voided or reversed, not chargeKey): the most recent by charge date, or the highest by paid-through
// date.
QDate EarlierChargePaidThru(TCustDuesActivityDataForm& module, const QString& code, int chargeKey, bool byPaidThru) {
    // This reads the stored tables, which do not know the unsaved changes in the cache. The open
    // transaction is therefore excluded by key, and its charges are taken from AllChargesCDS by
    // the callers.
    TLiteQuery query;
    query.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    query.SetSQLText(QStringLiteral(
        "select first 1 C.PAID_THRU_DATE, C.CHARGE_QUANTITY, C.CONTROL_FLAG from CHARGE C join MEMBER_TRANSACTION T "
        "on T.TRANSACTION_TABLE_ID = C.TRANSACTION_TABLE_ID where C.CHARGE_CODE = :P1 and C.MEMBER_TABLE_ID = :P2 and "
        "C.APPLIED = 'T' and C.TRANSACTION_TABLE_ID <> :P3 and C.CHARGE_TABLE_ID <> :P4 and "
        "bin_and(coalesce(T.STATUS, 0), 4096) <> 4096 and bin_and(coalesce(T.STATUS, 0), 8192) <> 8192 and "
        "(T.VOIDED is null or T.VOIDED = 'F') and bin_and(coalesce(T.STATUS, 0), :P5) = 0 order by ") +
        (byPaidThru ? QStringLiteral("C.PAID_THRU_DATE desc") : QStringLiteral("C.CHARGE_DATE desc")));
    query.Params()[0].SetValue(code);
    query.Params()[1].SetValue(F(module.MemberBDS, "MEMBER_TABLE_ID")->Value());
    query.Params()[2].SetValue(F(module.TransactionBDS, "TRANSACTION_TABLE_ID")->Value());
    query.Params()[3].SetValue(chargeKey);
    // A transaction whose status shares a bit with this mask is left out. A null status is read as
    // 0 and so passes the three status tests.
    query.Params()[4].SetValue(module.PaidThruHistoryExcludedStatus());
    query.Open();
    QDate found;
    if (!query.Eof())
        found = ReversalAdjusted(module, code, PeriodOf(query.Fields()[0]), query.Fields()[1]->AsInteger(),
                                 FlagValue(query.Fields()[2]));
    query.Close();
    return found;
}

}  // namespace

QDate TCustDuesActivityDataForm::GetChargeThruDate(const QString& chargeCode) {
    if (!PaidThruBDS || !PaidThruBDS->Active())
        return {};
    const QVariant value =
        PaidThruBDS->Lookup(QStringLiteral("CHARGE_CODE"), chargeCode, QStringLiteral("CHARGE_THRU_DATE"));
    if (!value.isValid() || value.isNull())
        return {};
    const QDate date = value.toDate();
    // A date that HasPeriod rejects is returned as an invalid QDate, so callers see the same
    // result as for a missing row.
    return HasPeriod(date) ? date : QDate();
}

int TCustDuesActivityDataForm::GetUnpaidChargeQuantity(const QString& chargeCode) {
    int total = 0;
    if (!AllChargesCDS || !AllChargesCDS->Active())
        return 0;
    TClientDataSet scratch;
    scratch.CloneCursor(*AllChargesCDS);
    // The range fixes the first two index fields; the third just sorts. Quantities are added with
    // their sign, so charges of 3 and -1 give 2.
    SafeFilter2(scratch, QStringLiteral("APPLIED;CHARGE_CODE;CHARGE_PERIOD"), QStringLiteral("F"), chargeCode,
                QStringLiteral("F"), chargeCode);
    for (scratch.First(); !scratch.Eof(); scratch.Next())
        total += F(scratch, "CHARGE_QUANTITY")->AsInteger();
    return total;
}

int TCustDuesActivityDataForm::GetPaidChargeQuantity(const QString& chargeCode) {
    int total = 0;
    if (!AllChargesCDS || !AllChargesCDS->Active())
        return 0;
    TClientDataSet scratch;
    scratch.CloneCursor(*AllChargesCDS);
    // Same sum over the applied charges of the open transaction; charges in the member's other
    // transactions are not in this set.
    SafeFilter2(scratch, QStringLiteral("APPLIED;CHARGE_CODE;CHARGE_PERIOD"), QStringLiteral("T"), chargeCode,
                QStringLiteral("T"), chargeCode);
    for (scratch.First(); !scratch.Eof(); scratch.Next())
        total += F(scratch, "CHARGE_QUANTITY")->AsInteger();
    return total;
}

// --- order and duplicates of discontinuous charges

namespace {

// The period end dates of a discontinuous code derived from the charges themselves: the latest paid
// charge (in this transaction or, failing that, in the member's other transactions), else one period
// before the first unpaid charge.
void RecomputeDiscontinuousPaidThru(TCustDuesActivityDataForm& module, const QString& code, QDate& paidThru,
                                    int chargeKey, QDate& chargeThru) {
    // The two dates are in-out parameters: callers pass the row's current values, and a date for
    // which no source is found keeps the value it came with. Nothing is written to the row here.
    const TtvnPeriodType type = PeriodTypeFromString(module.GlobalPeriodTypeString);
    QDate p = LatestChargeOfCode(module, *module.AllChargesCDS, QStringLiteral("T"), code, true, chargeKey).first;
    const QDate extra = module.GetExtraPaidThruDate(code);
    // The extra date can raise the paid-through date but not lower it.
    if (extra.isValid() && (!p.isValid() || extra > p))
        p = extra;
    const QDate u = LatestChargeOfCode(module, *module.AllChargesCDS, QStringLiteral("F"), code, true).first;
    if (u.isValid())
        chargeThru = u;
    if (p.isValid())
        paidThru = p;
    // The member's applied charges of the code in other transactions: after an unpay (or for the order
    // test) the most recent of them decides; with SetPaidThruToHighestPaidThru the highest of them
    // counts as well, unless the code is kept out of that rule.
    if (!module.OptionIsOn(QStringLiteral("SetPaidThruToHighestPaidThru")) || module.KeepOutOfHighestPaidThru(code)) {
        // With a charge key the stored history replaces what the open transaction gave, even when
        // it finds nothing; paidThru then still holds the value set above unless the first unpaid
        // charge below gives another. With key 0 the history is just a fallback.
        if (!p.isValid() || chargeKey > 0)
            p = EarlierChargePaidThru(module, code, chargeKey, false);
    } else {
        // Under this option the history can raise the date but not lower it, so a charge paid here
        // for a later period stands.
        const QDate highest = EarlierChargePaidThru(module, code, chargeKey, true);
        if (highest.isValid() && (!p.isValid() || highest > p))
            p = highest;
    }
    if (p.isValid()) {
        // The charged-through date is the later of the two: paid through June with an unpaid
        // charge ending in August gives June and August.
        paidThru = p;
        chargeThru = p;
        if (u.isValid() && u > chargeThru)
            chargeThru = u;
        return;
    }
    // Nothing paid was found, so the date is worked back from the first unpaid charge: one of
    // quantity 3 ending in June means paid through March. FDeletedChargeQuantity takes the place
    // of that quantity when it is larger.
    const auto first = LatestChargeOfCode(module, *module.AllChargesCDS, QStringLiteral("F"), code, false);
    const int quantity = std::max(first.second, module.FDeletedChargeQuantity);
    if (first.first.isValid())
        paidThru = IncPeriod(type, -quantity, true, first.first);
    if (!chargeThru.isValid())
        chargeThru = paidThru;
}

// Whether an applied charge of the code, in this transaction's paid list or among the member's
// stored charges, already covers the period ending on periodEnd.
bool DuplicatePeriodExists(TCustDuesActivityDataForm& module, const QString& code, int quantity, int chargeKey,
                           const QDate& periodEnd) {
    // Zero quantities and reversals add no period, so they cannot duplicate one.
    if (quantity <= 0 || !periodEnd.isValid())
        return false;
    const TtvnPeriodType type = PeriodTypeFromString(module.GlobalPeriodTypeString);
    auto covers = [&](const QDate& end, int qty) {
        if (!end.isValid())
            return false;
        // A charge reaches back from its end by its quantity: 3 monthly periods ending in June
        // cover April to June, so a charge ending in May is a duplicate. Quantities below 1 count
        // as a single period.
        const QDate first = IncPeriod(type, 1 - std::max(qty, 1), true, end);
        return first <= periodEnd && periodEnd <= end;
    };
    // Two sources are needed: the query sees the saved charges of other transactions, and the
    // clone below sees the open transaction as it stands in the cache.
    TLiteQuery query;
    query.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    query.SetSQLText(QStringLiteral(
        "select C.PAID_THRU_DATE, C.CHARGE_QUANTITY from CHARGE C join MEMBER_TRANSACTION T on "
        "T.TRANSACTION_TABLE_ID = C.TRANSACTION_TABLE_ID where C.CHARGE_CODE = :P1 and C.MEMBER_TABLE_ID = :P2 and "
        "C.APPLIED = 'T' and C.TRANSACTION_TABLE_ID <> :P3 and bin_and(coalesce(T.STATUS, 0), 4096) <> 4096 and "
        "bin_and(coalesce(T.STATUS, 0), 8192) <> 8192 and (T.VOIDED is null or T.VOIDED = 'F') "
        "and bin_and(coalesce(T.STATUS, 0), :P4) = 0 order by C.PAID_THRU_DATE desc"));
    query.Params()[0].SetValue(code);
    query.Params()[1].SetValue(F(module.MemberBDS, "MEMBER_TABLE_ID")->Value());
    query.Params()[2].SetValue(F(module.TransactionBDS, "TRANSACTION_TABLE_ID")->Value());
    query.Params()[3].SetValue(module.PaidThruHistoryExcludedStatus());
    query.Open();
    bool found = false;
    for (; !query.Eof() && !found; query.Next())
        found = covers(PeriodOf(query.Fields()[0]), query.Fields()[1]->AsInteger());
    query.Close();
    if (found)
        return true;
    TClientDataSet scratch;
    scratch.CloneCursor(*module.AllChargesCDS);
    scratch.SetIndexFieldNames(QStringLiteral("Applied;Charge_Code"));
    scratch.SetRange({QStringLiteral("T"), code}, {QStringLiteral("T"), code});
    for (scratch.First(); !scratch.Eof(); scratch.Next())
        if (F(scratch, "CHARGE_TABLE_ID")->AsInteger() != chargeKey &&
            covers(PeriodOf(F(scratch, "PAID_THRU_DATE")), F(scratch, "CHARGE_QUANTITY")->AsInteger()))
            return true;
    return false;
}

}  // namespace

void TCustDuesActivityDataForm::CheckPaidThruOrder() {
    if (!HasControlFlag(UnpaidChargeBDS, ControlFlag::OrderTest))
        return;
    const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
    // PaidThruClone1 must stand on the row of this code. The dates are worked on as local copies,
    // so the test itself changes nothing in the row.
    QDate paidThru = PeriodOf(F(*PaidThruClone1, "PAID_THRU_DATE"));
    QDate chargeThru = PeriodOf(F(*PaidThruClone1, "CHARGE_THRU_DATE"));
    RecomputeDiscontinuousPaidThru(*this, code, paidThru, F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->AsInteger(), chargeThru);
    const TtvnPeriodType type = PeriodTypeFromString(GlobalPeriodTypeString);
    const QDate end = PeriodOf(F(UnpaidChargeBDS, "PAID_THRU_DATE"));
    // This is the charge's first period: quantity 3 ending in June starts in April. With the
    // member paid through March the charge passes; paid through May it is refused.
    const QDate first = IncPeriod(type, 1 - F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger(), true, end);
    if (paidThru.isValid() && paidThru > first)
        throw EChargeException(
            DuesMessages::PeriodBeforePaidThru(code, PeriodMessageText(end), PeriodMessageText(paidThru)));
}

void TCustDuesActivityDataForm::RaiseDuplicateChargeError() {
    // Code and period come from the current unpaid row, so the cursor must still be on the refused
    // charge.
    throw EChargeException(DuesMessages::NoDuplicateCharges(F(UnpaidChargeBDS, "CHARGE_CODE")->AsString(),
                                                            PeriodMessageText(PeriodOf(F(UnpaidChargeBDS, "PAID_THRU_DATE")))));
}

void TCustDuesActivityDataForm::ValidatePaidChargeForUnPayment() {
    // Unpaycharge does not make this test itself, so code that wants the last-charge rule must
    // call this first.
    if (!IsLatestPaidCharge())
        throw EDuesError(QStringLiteral("You can only unpay the last charge of this type"));
}

// --- paying

bool TCustDuesActivityDataForm::PayCharge() {
    // False means there was nothing to pay. A refused charge leaves as an exception, and the loops
    // that call this method rely on the difference.
    if (!UnpaidChargeBDS.Active() || UnpaidChargeBDS.IsEmpty())
        return false;
    // Read now because the row leaves the unpaid list once it is posted as applied, and the flag
    // is needed again after that.
    const bool discontinuous = HasControlFlag(UnpaidChargeBDS, ControlFlag::Discontinuous);
    // Runs after success and after failure, so totals, credit balances and field access fit the
    // data in both cases. On success the recalculation still runs with MovingCharge set.
    auto finish = [this] {
        Recalc();
        FillAmountReceived();
        SyncCreditBalances();
        MovingCharge = false;
        ResetUnpaidFieldAccess();
    };
    try {
        // A refusal anywhere below leaves the cache as it was: the charge, the member's paid-through
        // row and the payment all go back to these marks.
        TDuesSavePointScope points(*this);
        TPublicDatasetList& list = TPublicDatasetList::Shared();
        // The list is shared between callers, so it is cleared before it is filled; a data set
        // left from an earlier use would otherwise stay in it.
        list.Clear();
        list.UnpaidChargeDataset = &UnpaidChargeBDS;
        list.PaidChargeDataset = &PaidChargeBDS;
        list.Auto = false;
        list.PaidThruDataset = PaidThruClone1.get();
        list.AuditDataset = &AutoAuditBDS;
        list.MemberDataset = &MemberBDS;
        QString unused;
        PublicValidateUnpaidChargeForPayment(list, F(TransactionBDS, "ACTIVITY_CODE")->AsString(), unused);

        MovingCharge = true;
        const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
        // Filtered again here because the validation returns early under an override and then has
        // not set the filter.
        const QChar kind = GetChargeCodeDateVariable(code, *PaidThruClone1, true);
        VerifyEdit(PaymentBDS);
        const QVariant paymentKey = F(PaymentBDS, "PAYMENT_TABLE_ID")->Value();
        if (KeepsPaidThruRow(kind)) {
            // After a full validation the row exists. This matters when the validation was
            // overridden: a discontinuous code then gets its row here, and other codes are still
            // refused.
            EnsurePaidThruRow(*this, *PaidThruClone1, UnpaidChargeBDS, kind, discontinuous);
            PaidThruClone1->Edit();
            if (IsCountKind(kind)) {
                // Count kinds add the quantity: 4 with a charge of 2 becomes 6. Unpaycharge
                // subtracts the same number.
                F(*PaidThruClone1, "PAID_THRU_COUNT")
                    ->SetAsInteger(F(*PaidThruClone1, "PAID_THRU_COUNT")->AsInteger() +
                                   F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger());
            } else if (discontinuous) {
                // Order and duplicates are tested while the charge is still unpaid. The dates of a
                // discontinuous code are not set here but recomputed once the charge is in the
                // paid list.
                CheckPaidThruOrder();
                if (HasControlFlag(UnpaidChargeBDS, ControlFlag::NoDuplicate) &&
                    DuplicatePeriodExists(*this, code, F(UnpaidChargeBDS, "CHARGE_QUANTITY")->AsInteger(),
                                          F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->AsInteger(),
                                          PeriodOf(F(UnpaidChargeBDS, "PAID_THRU_DATE"))))
                    RaiseDuplicateChargeError();
            } else if (!IsSplitPart(UnpaidChargeBDS)) {
                // The charge's own end is taken over directly. A part of a split charge does not
                // come here, so it leaves the date alone, and Unpaycharge has a matching
                // exception.
                SetPeriod(F(*PaidThruClone1, "PAID_THRU_DATE"), PeriodOf(F(UnpaidChargeBDS, "PAID_THRU_DATE")));
            }
            F(*PaidThruClone1, "PAYMENT_TABLE_ID")->SetValue(paymentKey);
            PaidThruClone1->Post();
        }
        if (kind == u'Z')
            ApplyMoneyCharge(true, code, F(UnpaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency());
        // The row may already be open for editing, and those pending values are then posted
        // together with the payment fields.
        if (!UnpaidChargeBDS.IsEditing())
            UnpaidChargeBDS.Edit();
        F(UnpaidChargeBDS, "PAYMENT_TABLE_ID")->SetValue(paymentKey);
        // Posting this value moves the row out of the range of the unpaid list. The cursor then
        // stands on another charge or on none, so the code below uses the values copied earlier.
        F(UnpaidChargeBDS, "APPLIED")->SetAsString(QStringLiteral("T"));
        F(UnpaidChargeBDS, "PAID_PERIOD")->SetValue(F(BatchSDS, "BATCH_PERIOD")->Value());
        UnpaidChargeBDS.Post();
        GetChargeCodeDateVariable(code, *PaidThruClone1, true);
        if (discontinuous && KeepsPaidThruRow(kind) && !PaidThruClone1->IsEmpty()) {
            PaidThruClone1->Edit();
            QDate paidThru = PeriodOf(F(*PaidThruClone1, "PAID_THRU_DATE"));
            QDate chargeThru = PeriodOf(F(*PaidThruClone1, "CHARGE_THRU_DATE"));
            // This must follow the posting above, as the recomputation looks for the charge among
            // the applied ones. Key 0 leaves no charge out, so the one just paid counts.
            RecomputeDiscontinuousPaidThru(*this, code, paidThru, 0, chargeThru);
            SetPeriod(F(*PaidThruClone1, "PAID_THRU_DATE"), paidThru);
            SetPeriod(F(*PaidThruClone1, "CHARGE_THRU_DATE"), chargeThru);
            PaidThruClone1->Post();
        }
    } catch (...) {
        // The save point has already been undone when this handler runs, so finish recalculates
        // from the restored data. A second exception from it is dropped so that the caller gets
        // the real reason.
        MovingCharge = false;
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    finish();
    return true;
}

// --- unpaying

void TCustDuesActivityDataForm::Unpaycharge() {
    if (!PaidChargeBDS.Active() || PaidChargeBDS.IsEmpty())
        return;
    auto finish = [this] {
        Recalc();
        FillAmountReceived();
        SyncCreditBalances();
        ResetUnpaidFieldAccess();
    };
    // The callback given to the save point puts this state back, because an exception skips the
    // plain restore further down.
    const bool wasReadOnly = PaidChargeBDS.ReadOnly();
    try {
        TDuesSavePointScope points(*this, [&] { PaidChargeBDS.SetReadOnly(wasReadOnly); });
        if (!ProgrammerEdit && HasControlFlag(PaidChargeBDS, ControlFlag::MayNotUnpay)) {
            Recalc();
            throw EDuesError(QStringLiteral("This charge is required for the designated activity and cannot be "
                                            "unpaid.  To unpay this charge, the activity must be canceled first"));
        }
        const bool discontinuous = HasControlFlag(PaidChargeBDS, ControlFlag::Discontinuous);
        const QString code = F(PaidChargeBDS, "CHARGE_CODE")->AsString();
        // Code and key are copied before the charge is moved: merging a split part removes its
        // row, and the recomputation at the end still needs both.
        const int chargeKey = F(PaidChargeBDS, "CHARGE_TABLE_ID")->AsInteger();
        const QChar kind = GetChargeCodeDateVariable(code, *PaidThruClone1, true);
        const bool periodic = KeepsPaidThruRow(kind);
        if (periodic) {
            EnsurePaidThruRow(*this, *PaidThruClone1, PaidChargeBDS, kind, discontinuous);
            PaidThruClone1->Edit();
            const int quantity = F(PaidChargeBDS, "CHARGE_QUANTITY")->AsInteger();
            if (IsCountKind(kind)) {
                F(*PaidThruClone1, "PAID_THRU_COUNT")
                    ->SetAsInteger(F(*PaidThruClone1, "PAID_THRU_COUNT")->AsInteger() - quantity);
            } else if (!discontinuous) {
                const QDate rowDate = PeriodOf(F(*PaidThruClone1, "PAID_THRU_DATE"));
                const QDate chargeDate = PeriodOf(F(PaidChargeBDS, "PAID_THRU_DATE"));
                // A split part that ends after the row's date did not move that date when it was
                // paid, so it must not move it back now. Other charges step back by their
                // quantity: paid through June with quantity 3 returns to March.
                const bool split = HasControlFlag(PaidChargeBDS, ControlFlag::Split);
                // Back by the code's own period type, as paying moved it forward.
                if (!(split && chargeDate.isValid() && rowDate.isValid() && chargeDate > rowDate) && rowDate.isValid())
                    SetPeriod(F(*PaidThruClone1, "PAID_THRU_DATE"), IncPeriod(KindPeriodType(kind), -quantity, true, rowDate));
            }
            // The row keeps its payment link as long as HasSeveralPaidCharges reports more paid
            // charges of the code.
            if (!HasSeveralPaidCharges(code))
                F(*PaidThruClone1, "PAYMENT_TABLE_ID")->Clear();
            // Entries have the form code=transaction code, and just the part before the equals
            // sign is compared. A code is listed once and keeps the transaction code of its first
            // unpaying.
            bool listed = false;
            for (const QString& entry : UnPayChargeCodeList)
                listed = listed || entry.section(u'=', 0, 0) == code;
            if (!listed)
                UnPayChargeCodeList << code + u'=' + GetPaymentTransactionCode();
        }
        if (kind == u'Z')
            ApplyMoneyCharge(false, code, F(PaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency());
        if (ProgrammerEdit)
            PaidChargeBDS.SetReadOnly(false);
        // A part of a split charge goes back into its unpaid master (and is gone); without the
        // master among the unpaid charges it is unpaid as it is.
        TField* masterKey = F(PaidChargeBDS, "MASTER_CHARGE_TABLE_ID");
        const bool merged = HasControlFlag(PaidChargeBDS, ControlFlag::Split) && !masterKey->IsNull() &&
                            masterKey->AsInteger() != 0 && MergeSplitCharge(chargeKey, true);
        // After a merge the part's row is gone, so editing here would hit a different charge.
        if (!merged) {
            PaidChargeBDS.Edit();
            // These three fields undo exactly what PayCharge wrote. Posting APPLIED as "F" takes
            // the row out of the paid list.
            F(PaidChargeBDS, "PAYMENT_TABLE_ID")->Clear();
            F(PaidChargeBDS, "PAID_PERIOD")->Clear();
            F(PaidChargeBDS, "APPLIED")->SetAsString(QStringLiteral("F"));
            PaidChargeBDS.Post();
        }
        PaidChargeBDS.SetReadOnly(wasReadOnly);
        if (periodic) {
            if (discontinuous) {
                QDate paidThru = PeriodOf(F(*PaidThruClone1, "PAID_THRU_DATE"));
                QDate chargeThru = PeriodOf(F(*PaidThruClone1, "CHARGE_THRU_DATE"));
                // The row has been in edit mode since before the move, and its dates are set just
                // now because the charge must first have left the paid list. Passing its key also
                // makes the member's stored charges decide the date.
                RecomputeDiscontinuousPaidThru(*this, code, paidThru, chargeKey, chargeThru);
                SetPeriod(F(*PaidThruClone1, "PAID_THRU_DATE"), paidThru);
                SetPeriod(F(*PaidThruClone1, "CHARGE_THRU_DATE"), chargeThru);
            }
            PaidThruClone1->Post();
        }
    } catch (...) {
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    finish();
}

// --- mass operations

namespace {

TMoney CountedChargeTotal(TCustDuesActivityDataForm& module, const QString& code) {
    TMoney total;
    TClientDataSet scratch;
    scratch.CloneCursor(*module.AllChargesCDS);
    for (scratch.First(); !scratch.Eof(); scratch.Next()) {
        const QString rowCode = F(scratch, "CHARGE_CODE")->AsString();
        // Whatever is not exactly "T" counts as unpaid, a blank included.
        if (F(scratch, "APPLIED")->AsString() == "T")
            continue;
        if (!code.isEmpty() && rowCode != code)
            continue;
        if (module.ChargeCountsForTotals(FlagValue(F(scratch, "CONTROL_FLAG")), rowCode))
            total += F(scratch, "CHARGE_AMOUNT")->AsCurrency();
    }
    return total;
}

}  // namespace

// Pays the counted unpaid charges (of onlyCode when given). The pay-all button's road runs only with
// the payment screen; a batch caller's (withoutScreen) runs without one too.
static void PayCountedCharges(TCustDuesActivityDataForm& module, const QString& onlyCode, bool withoutScreen) {
    if (!module.PaymentScreen && !withoutScreen)
        return;
    TClientDataSet& unpaid = module.UnpaidChargeBDS;
    // Pending edits are posted first, so the total below and the payments work with the amounts on
    // the screen.
    unpaid.CheckBrowseMode();
    unpaid.First();
    TControlsDisabled off(unpaid);
    module.AllChargesCDS->CheckBrowseMode();
    module.SafeFilter(unpaid, kChargeIndex, QStringLiteral("F"), QStringLiteral("F"));
    // Total and toPay serve the question to the user; the payment loop does not use them.
    const TMoney total = CountedChargeTotal(module, onlyCode);
    TMoney toPay = total;
    if (module.CreditChoices.UseCredit || module.CreditChoices.UseRestricted) {
        // Credit can bring the amount to zero but not past it: charges of 50 with credit of 80
        // show 0, not -30. The second test does the same for a negative total, so that it does not
        // turn positive.
        toPay = total - module.AvailableCredit;
        if (total > TMoney() && toPay < TMoney())
            toPay = TMoney();
        if (total <= TMoney() && toPay > TMoney())
            toPay = TMoney();
    }
    if (module.PaymentScreen && module.PaymentScreen->IsVisible() && module.OptionIsOn(QStringLiteral("VerifyPayAll"))) {
        // The amounts in the office's currency format ("$17.50").
        const QString money = FormatSettings().CurrencyString + QStringLiteral("#,##0.00");
        QString text = QStringLiteral("Total charges to pay: %1\r\rAmount to pay: %2\r\r")
                           .arg(FormatNumberPattern(money, total), FormatNumberPattern(money, toPay));
        if (module.AutoPayAmtReceived)
            text += QStringLiteral("(Amt Received field will be filled in)\r\r");
        text += QStringLiteral("Continue?");
        // Declining returns before a flag is set or a charge is touched.
        if (!module.Ask(TDuesQuestion::VerifyPayAll, text))
            return;
    }
    module.DoingAutoPay = true;
    try {
        // This outer save point spans the whole run. When one charge is refused, the charges paid
        // before it in the same run go back to unpaid as well.
        TDuesSavePointScope points(module);
        TCustDuesActivityDataForm::VerifyEdit(module.PaymentBDS);
        unpaid.First();
        while (!unpaid.Eof()) {
            const QString code = F(unpaid, "CHARGE_CODE")->AsString();
            // The same test as in CountedChargeTotal, so the charges paid are those whose sum was
            // shown. Skipped charges stay unpaid.
            const bool counted = module.ChargeCountsForTotals(FlagValue(F(unpaid, "CONTROL_FLAG")), code);
            if (!counted || (!onlyCode.isEmpty() && code != onlyCode)) {
                unpaid.Next();
                continue;
            }
            if (module.PayCharge()) {
                // The paid row has left the list and the cursor with it, so the range is set again
                // and the walk restarts at the top. It ends because each payment shortens the list
                // and skipped rows are stepped over.
                module.SafeFilter(unpaid, kChargeIndex, QStringLiteral("F"), QStringLiteral("F"));
                unpaid.First();
            } else {
                // Without this step a charge that PayCharge did not take would be tried forever.
                unpaid.Next();
            }
        }
    } catch (...) {
        // The range is restored and the flag cleared before the recalculation, so the form is not
        // left in its automatic mode when the exception goes on.
        module.SafeFilter(unpaid, kChargeIndex, QStringLiteral("F"), QStringLiteral("F"));
        module.DoingAutoPay = false;
        module.Recalc();
        throw;
    }
    module.DoingAutoPay = false;
    module.Recalc();
    module.FillAmountReceived();
    module.SyncCreditBalances();
    unpaid.First();
}

void TCustDuesActivityDataForm::PayAll() { PayCountedCharges(*this, QString(), false); }

void TCustDuesActivityDataForm::PayAllOfOneType(const QString& chargeCode) { PayCountedCharges(*this, chargeCode, false); }

// An empty code pays the counted charges of every code. The confirmation can still appear here,
// since it depends on a visible payment screen and the option, not on which method was called.
void TCustDuesActivityDataForm::PayAllCharges(const QString& chargeCode) { PayCountedCharges(*this, chargeCode, true); }

// There is no save point around the loop: when one charge may not be unpaid, the exception ends it
// and the charges already unpaid stay so.
void TCustDuesActivityDataForm::UnpayAll() {
    const QString index = QStringLiteral("Applied; Charge_Date; Paid_thru_Date");
    SafeFilter(PaidChargeBDS, index, QStringLiteral("T"), QStringLiteral("T"));
    while (!PaidChargeBDS.IsEmpty()) {
        SafeFilter(PaidChargeBDS, index, QStringLiteral("T"), QStringLiteral("T"));
        // Charges are taken from the end, newest first, so that paid-through dates step back in
        // the reverse order of paying.
        PaidChargeBDS.Last();
        Unpaycharge();
    }
}

bool TCustDuesActivityDataForm::UnpayThisChargeCode(const QString& chargeCode, const QString& targetIndexFieldNames) {
    bool had = false;
    {
        // The inner block ends before the full paid list is restored, so the bound controls are
        // switched on again by then.
        TControlsDisabled off(PaidChargeBDS);
        IsolateThisCharge(PaidChargeBDS, QStringLiteral("T"), chargeCode, targetIndexFieldNames);
        while (!PaidChargeBDS.IsEmpty()) {
            had = true;
            PaidChargeBDS.Last();
            Unpaycharge();
            // Unpaying changes the list, so the charges of this code are isolated again before the
            // next test for emptiness.
            IsolateThisCharge(PaidChargeBDS, QStringLiteral("T"), chargeCode, targetIndexFieldNames);
        }
    }
    SafeFilter(PaidChargeBDS, kChargeIndex, QStringLiteral("T"), QStringLiteral("T"));
    // True when at least one charge of the code was paid on entry, so a caller can tell whether it
    // has something to pay again.
    return had;
}

// Unlike the pay-all methods this pays uncounted charges too and has no save point around the
// loop, so charges paid before a shortage stay paid.
void TCustDuesActivityDataForm::AutoApplyAll() {
    const bool autoPay = AutoPayAmtReceived, anyPay = AnyPayAddsAmountReceived;
    AutoPayAmtReceived = AnyPayAddsAmountReceived = false;
    // Both switches stay off during the run and get their old values back on every way out,
    // including the exceptions thrown below.
    TFinally restore([&] {
        AutoPayAmtReceived = autoPay;
        AnyPayAddsAmountReceived = anyPay;
    });
    try {
        while (UnpaidChargeBDS.Active() && !UnpaidChargeBDS.IsEmpty()) {
            // Each successful payment removes the first row, so taking the first one again works
            // through the list.
            UnpaidChargeBDS.First();
            // The payment must cover the charge.
            PaymentBDS.CheckBrowseMode();
            // The amount tests apply with a payment screen. Without one, a missing amount stops
            // nothing and the charge goes straight to PayCharge.
            if (PaymentBDS.IsEmpty() || F(PaymentBDS, "PAYMENT_AMOUNT")->IsNull()) {
                if (PaymentScreen)
                    throw PayException(DuesMessages::PayNoAmount(), pkNoAmount);
            } else if (PaymentScreen) {
                // New Balance is a calculated field and must be brought up to date after the
                // previous charge, or the same money would be counted twice.
                PaymentBDS.CalculateFields();
                const TMoney rest =
                    F(PaymentBDS, "New Balance")->AsCurrency() - F(UnpaidChargeBDS, "CHARGE_AMOUNT")->AsCurrency();
                // A shortage of up to 10 ticks is accepted; anything beyond that stops the run.
                if (rest < TMoney::FromTicks(-10))
                    throw PayException(DuesMessages::PayShort(), pkShort);
            }
            // PayCharge returning false leaves the list unchanged, so going on would loop forever.
            if (!PayCharge())
                break;
        }
    } catch (const PayException& e) {
        // The shortage gets a message about the run as a whole. Other payment errors, such as a
        // missing amount, go on unchanged.
        if (e.Kind == pkShort)
            throw EDuesError(QStringLiteral("Not all charges were paid"));
        throw;
    }
}

// --- the member's dates after a discontinuous charge is deleted, and a period typed by the user

void TCustDuesActivityDataForm::UnpaidChargeAfterDelete() {
    if (!FIsDiscontinuous)
        return;
    // The deleted row can no longer be read, so its code comes from the field that kept it.
    const QString code = FOldChargeCode;
    // Cleared before the work, so an exception below does not leave the flag set for the next
    // deletion.
    FIsDiscontinuous = false;
    if (PaidThruBDS && PaidThruBDS->Active() &&
        PaidThruBDS->Locate(QStringLiteral("CHARGE_CODE"), code)) {
        QDate paidThru = PeriodOf(F(*PaidThruBDS, "PAID_THRU_DATE"));
        QDate chargeThru = PeriodOf(F(*PaidThruBDS, "CHARGE_THRU_DATE"));
        // Key 0 leaves no charge out, since the deleted one is already gone. The dates are
        // computed before the row is opened for editing.
        RecomputeDiscontinuousPaidThru(*this, code, paidThru, 0, chargeThru);
        PaidThruBDS->Edit();
        SetPeriod(F(*PaidThruBDS, "PAID_THRU_DATE"), paidThru);
        SetPeriod(F(*PaidThruBDS, "CHARGE_THRU_DATE"), chargeThru);
        PaidThruBDS->Post();
    }
    // Reset because the recomputation uses it as a lower limit for its step back; a leftover value
    // would shift the dates of a later charge.
    FDeletedChargeQuantity = 0;
}

void TCustDuesActivityDataForm::UserChangedUnpaidGridPeriod(const QString& newPeriodText) {
    if (!UnpaidChargeBDS.Active() || UnpaidChargeBDS.IsEmpty() || F(UnpaidChargeBDS, "PAID_THRU_DATE")->ReadOnly())
        return;
    const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
    const QVariant kindText =
        ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), code, QStringLiteral("DATE_VARIABLE_TYPE"));
    const TtvnPeriodType type = KindPeriodType(ChargeKindLetter(kindText.toString()));
    // The typed text is read by the code's own period type and moved to the period end. Text that
    // gives no valid date is ignored without a message.
    const QDate newDate = PeriodEndDate(type, StringToPeriod(newPeriodText, type));
    if (!newDate.isValid() || PaidThruOrderTestApplies())
        return;
    // The old period decides whether there is a change. A charge without one falls back to the
    // member's paid-through date, and when that is missing too the typed period is not taken over.
    QDate old = PeriodOf(F(UnpaidChargeBDS, "PAID_THRU_DATE"));
    if (!old.isValid() && PaidThruBDS && PaidThruBDS->Active()) {
        const QVariant stored =
            PaidThruBDS->Lookup(QStringLiteral("CHARGE_CODE"), code, QStringLiteral("PAID_THRU_DATE"));
        old = stored.isValid() && !stored.isNull() ? stored.toDate() : QDate();
    }
    // Compared by period end: with a monthly code, June 10 and June 30 are the same period, and
    // nothing is written.
    if (!old.isValid() || PeriodEndDate(type, old) == newDate)
        return;
    if (PaidThruBDS && PaidThruBDS->Active()) {
        if (PaidThruBDS->Locate(QStringLiteral("CHARGE_CODE"), code)) {
            PaidThruBDS->Edit();
        } else {
            PaidThruBDS->Insert();
            F(*PaidThruBDS, "MEMBER_TABLE_ID")->SetValue(F(MemberBDS, "MEMBER_TABLE_ID")->Value());
            F(*PaidThruBDS, "CHARGE_CODE")->SetAsString(code);
        }
        // Just the charged-through date follows the typed period; the paid-through date is left to
        // paying and unpaying.
        SetPeriod(F(*PaidThruBDS, "CHARGE_THRU_DATE"), newDate);
        PaidThruBDS->Post();
    }
    if (!UnpaidChargeBDS.IsEditing())
        UnpaidChargeBDS.Edit();
    SetPeriod(F(UnpaidChargeBDS, "PAID_THRU_DATE"), newDate);
    // The recalculation comes last because the charge must already carry its new date.
    ComputeUnpaidCharge(code, code, -99, -99);
}
