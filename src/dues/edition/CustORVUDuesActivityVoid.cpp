// Voiding and reversing a saved transaction. Neither deletes it: a void marks it void in its own batch
// and makes the charges it paid owed again; a reversal marks it reversed and books a replacement in an
// open batch that pays the negation of its charges and payment. A reversal writes everything - the
// marks, the replacement, a returned payment's charges, fee and note, the member's restored fields and
// the activity chooser's undoing - in one database transaction, so that a failure anywhere leaves the
// database as it was and the old transaction open again.
#include "dues/edition/CustORVUDuesActivityData.h"

#include "db/access/TransactionScope.h"
#include "db/datasets/GeneratorKeyBlock.h"
#include "db/datasets/tvnClientDS.h"
#include "dues/activity/ChargeFieldWrite.h"
#include "dues/activity/DuesFields.h"
#include "dues/edition/EditionHelpers.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QDateTime>
#include <algorithm>
#include <vector>

using namespace dues;

namespace {

constexpr int kReversed = 0x1000;
constexpr int kVoided = 0x2000;
constexpr int kReplacement = 0x4000;

// What a reversal copies of a charge and its items before the old transaction is closed.
struct TSnapItem {
    int number = 0, quantity = 0;
    TMoney unitCost, amount;
    QVariant member;
    QString code;
};
struct TSnapCharge {
    int key = 0, transaction = 0, quantity = 0;
    qint32 flags = 0;
    QString code;
    TMoney unitCost, amount;
    QDate paidThru;
    QVariant master;
    std::vector<TSnapItem> items;
};

std::vector<TSnapItem> ItemsOf(TClientDataSet& items, int chargeKey) {
    std::vector<TSnapItem> out;
    if (!items.Active())
        return out;
    TClientDataSet scratch;
    scratch.CloneCursor(items);
    scratch.SetFiltered(false);
    scratch.CancelRange();
    for (scratch.First(); !scratch.Eof(); scratch.Next())
        if (F(scratch, "CHARGE_TABLE_ID")->AsInteger() == chargeKey)
            out.push_back({F(scratch, "ITEM_NUMBER")->AsInteger(), F(scratch, "ITEM_QUANTITY")->AsInteger(),
                           F(scratch, "ITEM_UNIT_COST")->AsCurrency(), F(scratch, "ITEM_AMOUNT")->AsCurrency(),
                           F(scratch, "MEMBER_TABLE_ID")->Value(), F(scratch, "CHARGE_CODE")->AsString()});
    std::sort(out.begin(), out.end(), [](const TSnapItem& a, const TSnapItem& b) { return a.number < b.number; });
    return out;
}

// The paid charges of the open payment, first to last, with their items.
std::vector<TSnapCharge> PaidCharges(TCustDuesActivityDataForm& module) {
    std::vector<TSnapCharge> out;
    dues::edition::ForEachCharge(&module.PaidChargeBDS, "T", [&](TClientDataSet& row) {
        TSnapCharge c;
        c.key = F(row, "CHARGE_TABLE_ID")->AsInteger();
        c.transaction = F(row, "TRANSACTION_TABLE_ID")->AsInteger();
        c.quantity = F(row, "CHARGE_QUANTITY")->AsInteger();
        c.flags = FlagValue(F(row, "CONTROL_FLAG"));
        c.code = F(row, "CHARGE_CODE")->AsString();
        c.unitCost = F(row, "CHARGE_UNIT_COST")->AsCurrency();
        c.amount = F(row, "CHARGE_AMOUNT")->AsCurrency();
        c.paidThru = F(row, "PAID_THRU_DATE")->IsNull() ? QDate() : F(row, "PAID_THRU_DATE")->AsDate();
        c.master = F(row, "MASTER_CHARGE_TABLE_ID")->Value();
        c.items = ItemsOf(module.AllChargeItemsBDS, c.key);
        out.push_back(std::move(c));
        return true;
    });
    return out;
}

void AddItem(TClientDataSet& items, int chargeKey, const TSnapItem& item, int multiplier) {
    items.Append();
    F(items, "CHARGE_TABLE_ID")->SetAsInteger(chargeKey);
    F(items, "ITEM_NUMBER")->SetAsInteger(item.number);
    F(items, "ITEM_QUANTITY")->SetAsInteger(item.quantity * multiplier);
    F(items, "ITEM_UNIT_COST")->SetAsCurrency(item.unitCost * multiplier);
    F(items, "ITEM_AMOUNT")->SetAsCurrency(item.amount * multiplier);
    F(items, "MEMBER_TABLE_ID")->SetValue(item.member);
    F(items, "CHARGE_CODE")->SetAsString(item.code);
    items.Post();
}

// Gives the new charge `chargeKey` the items of the source (times multiplier): an item the
// computation made takes the source's cost and amount, a missing one is added.
void CopyItems(TClientDataSet& items, int chargeKey, const std::vector<TSnapItem>& source, int multiplier) {
    for (const TSnapItem& item : source) {
        if (items.Locate(QStringLiteral("CHARGE_TABLE_ID;ITEM_NUMBER"), QVariantList{chargeKey, item.number})) {
            items.Edit();
            F(items, "ITEM_UNIT_COST")->SetAsCurrency(item.unitCost * multiplier);
            F(items, "ITEM_AMOUNT")->SetAsCurrency(item.amount * multiplier);
            items.Post();
        } else {
            AddItem(items, chargeKey, item, multiplier);
        }
    }
}

// Sets an activity parameter of the open transaction when its structure has it.
void SetParameter(TCustDuesActivityDataForm& module, const char* name, const QVariant& value) {
    TClientDataSet& details = module.ActivityDetailsPDS;
    if (!details.Active())
        return;
    TField* field = details.FindField(QString::fromLatin1(name));
    if (!field)
        return;
    TCustDuesActivityDataForm::VerifyEdit(details);
    if (details.State() == dsInsert)
        F(details, "TRANSACTION_TABLE_ID")->SetValue(F(module.TransactionBDS, "TRANSACTION_TABLE_ID")->Value());
    field->SetValue(value);
    details.Post();
}

void OrStatus(TClientDataSet& transaction, int bits) {
    TCustDuesActivityDataForm::VerifyEdit(transaction);
    TField* status = F(transaction, "STATUS");
    status->SetAsInteger(FlagValue(status) | bits);
    transaction.Post();
}

void SetText(TClientDataSet& ds, const char* field, const QString& value) {
    TCustDuesActivityDataForm::VerifyEdit(ds);
    F(ds, field)->SetAsString(value);
    ds.Post();
}

// A save of the program's own work must have written it: a save that another workstation's change
// refused (and that therefore read the stored rows again) is a failure here.
void RequireSaved(TCustDuesActivityDataForm& module, int transKey, int statusBits) {
    TClientDataSet& t = module.TransactionBDS;
    if (!t.Active() || t.IsEmpty() || F(t, "TRANSACTION_TABLE_ID")->AsInteger() != transKey ||
        (FlagValue(F(t, "STATUS")) & statusBits) != statusBits || t.ChangeCount() > 0)
        throw EDuesError(QStringLiteral("The transaction could not be saved: another workstation changed the "
                                        "member's charges or payment. Nothing was changed."));
}

// Restores a set of module switches when the scope ends.
struct TVoidSwitches {
    TCustORVUDuesActivityDataForm& m;
    bool closed, programmer, moving, audits;
    explicit TVoidSwitches(TCustORVUDuesActivityDataForm& module)
        : m(module), closed(module.SaveToClosedBatches), programmer(module.ProgrammerEdit),
          moving(module.MovingCharge), audits(module.DoNotAuditChanges) {
        m.SaveToClosedBatches = true;
    }
    ~TVoidSwitches() {
        m.SaveToClosedBatches = closed;
        m.ProgrammerEdit = programmer;
        m.MovingCharge = moving;
        m.DoNotAuditChanges = audits;
        m.Reversing = false;
    }
};

// A copied charge keeps its period even where the cashier may not type one.
void SetPeriodField(TField* field, const QDate& period) {
    const bool readOnly = field->ReadOnly();
    field->SetReadOnly(false);
    field->SetAsDate(period);
    field->SetReadOnly(readOnly);
}

// Deletes the current unpaid charge under the delete rules, and its items with it: a charge's items
// never outlive it.
void DeleteUnpaidWithItems(TCustDuesActivityDataForm& module) {
    const int key = F(module.UnpaidChargeBDS, "CHARGE_TABLE_ID")->AsInteger();
    module.UnpaidChargeBDS.Delete();
    TClientDataSet& items = module.AllChargeItemsBDS;
    if (!items.Active())
        return;
    items.CancelRange();
    items.SetRange({key}, {key});
    for (items.Last(); !items.IsEmpty(); items.Last())
        items.Delete();
    items.CancelRange();
}

// The paid-through order refuses to delete the current unpaid charge: a continuous charge with a
// period that is no longer the latest its code is charged through (a later charge would be left
// above a gap). The program's own deletions are judged by it too.
bool PaidThruOrderRefusesDeletion(TCustDuesActivityDataForm& module) {
    TClientDataSet& charge = module.UnpaidChargeBDS;
    if (module.IgnorePaidThruIssues || IsFlagSet(FlagValue(F(charge, "CONTROL_FLAG")), ControlFlag::Discontinuous))
        return false;
    const QDate period = PeriodOf(F(charge, "PAID_THRU_DATE"));
    if (!period.isValid())
        return false;
    const QDate chargeThru = module.GetChargeThruDate(F(charge, "CHARGE_CODE")->AsString());
    return chargeThru.isValid() && chargeThru != period;
}

// Deletes the current unpaid charge unless the paid-through order refuses it; false when refused.
bool DeleteUnlessOrderRefuses(TCustDuesActivityDataForm& module) {
    if (PaidThruOrderRefusesDeletion(module))
        return false;
    try {
        DeleteUnpaidWithItems(module);
    } catch (const EPaidThruOrderException&) {
        return false;
    }
    return true;
}

// The void's trial run, always undone: the paid charges are unpaid from the last, and each that the
// transaction itself made is deleted as the void would delete it. Returns the keys of the charges
// whose deletion the paid-through order refuses: the void makes those owed again instead. Any other
// failure stops the void.
std::vector<int> TrialRefusedDeletions(TCustDuesActivityDataForm& module, int transKey,
                                       const std::vector<TSnapCharge>& paid) {
    std::vector<int> refused;
    if (std::none_of(paid.begin(), paid.end(), [&](const TSnapCharge& c) { return c.transaction == transKey; }))
        return refused;
    // The unpaying moves the member's balances and the unpaid codes' list, which no save point keeps.
    TClientDataSet& member = module.MemberBDS;
    member.CheckBrowseMode();
    const int memberMark = member.Active() ? member.SavePoint() : -1;
    const QStringList unpaidCodes = module.UnPayChargeCodeList;
    const bool programmer = module.ProgrammerEdit;
    TDuesSavePointScope trial(module, [&module] {
        for (TClientDataSet* ds : std::initializer_list<TClientDataSet*>{&module.UnpaidChargeBDS, &module.PaidChargeBDS, &module.AllChargeItemsBDS})
            if (ds->Active() && ds->IsEditing())
                ds->Cancel();
    });
    auto undo = [&] {
        trial.Rollback();
        if (memberMark >= 0) {
            if (member.IsEditing())
                member.Cancel();
            member.SetSavePoint(memberMark);
        }
        module.UnPayChargeCodeList = unpaidCodes;
        module.ProgrammerEdit = programmer;
    };
    try {
        module.ProgrammerEdit = true;
        for (auto it = paid.rbegin(); it != paid.rend(); ++it) {
            if (!module.PaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), it->key))
                continue;
            module.Unpaycharge();
            if (it->transaction != transKey || !module.UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), it->key) ||
                F(module.UnpaidChargeBDS, "APPLIED")->AsString() != QLatin1String("F"))
                continue;
            if (!DeleteUnlessOrderRefuses(module))
                refused.push_back(it->key);
        }
    } catch (...) {
        undo();
        throw;
    }
    undo();
    return refused;
}

// The charge code keeps a paid-through row by periods or counts (kinds 4 B C F H M Q S W Y).
bool IsPeriodCode(TCustDuesActivityDataForm& module, const QString& code) {
    const QVariant kind =
        module.ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), code, QStringLiteral("DATE_VARIABLE_TYPE"));
    return KeepsPaidThruRow(ChargeKindLetter(kind.toString()));
}

// What a reversal puts back of a period charge it took out of the unpaid list.
struct TOwedCharge {
    TSnapCharge charge;
    QVariant transaction;
    QDateTime date;
};

// Takes the member's unpaid period charges out of the list, from the last, before the replacement is
// priced: its negative copies and returned-payment charges then follow the member's paid-through
// dates alone, and a charge owed for a later period is not charged a second time. Returns those of
// other transactions, in charge-date order, to be put back after; the reversed transaction's own go.
std::vector<TOwedCharge> TakeOutUnpaidPeriodCharges(TCustDuesActivityDataForm& module, int oldTransId) {
    std::vector<TOwedCharge> owed;
    struct TTaken {
        QDateTime date;
        QDate period;
        int key;
    };
    std::vector<TTaken> taken;
    dues::edition::ForEachCharge(&module.UnpaidChargeBDS, "F", [&](TClientDataSet& row) {
        if (!IsPeriodCode(module, F(row, "CHARGE_CODE")->AsString()))
            return true;
        const int key = F(row, "CHARGE_TABLE_ID")->AsInteger();
        const QDateTime date = F(row, "CHARGE_DATE")->AsDateTime();
        const QDate period = PeriodOf(F(row, "PAID_THRU_DATE"));
        taken.push_back({date, period, key});
        if (F(row, "TRANSACTION_TABLE_ID")->IsNull() || F(row, "TRANSACTION_TABLE_ID")->AsInteger() != oldTransId) {
            TOwedCharge c;
            c.charge.key = key;
            c.charge.quantity = F(row, "CHARGE_QUANTITY")->AsInteger();
            c.charge.flags = FlagValue(F(row, "CONTROL_FLAG"));
            c.charge.code = F(row, "CHARGE_CODE")->AsString();
            c.charge.unitCost = F(row, "CHARGE_UNIT_COST")->AsCurrency();
            c.charge.amount = F(row, "CHARGE_AMOUNT")->AsCurrency();
            c.charge.paidThru = period;
            c.charge.items = ItemsOf(module.AllChargeItemsBDS, key);
            c.transaction = F(row, "TRANSACTION_TABLE_ID")->Value();
            c.date = date;
            owed.push_back(std::move(c));
        }
        return true;
    });
    // In the order of the unpaid list (charge date, then period), taken from the last, as the
    // calculator takes each off the charged-through date.
    std::stable_sort(taken.begin(), taken.end(), [](const TTaken& a, const TTaken& b) {
        return std::make_pair(a.date, a.period) < std::make_pair(b.date, b.period);
    });
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        if (module.UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), it->key))
            DeleteUnpaidWithItems(module);
    std::stable_sort(owed.begin(), owed.end(), [](const TOwedCharge& a, const TOwedCharge& b) {
        return std::make_pair(a.date, a.charge.paidThru) < std::make_pair(b.date, b.charge.paidThru);
    });
    return owed;
}

// Puts the charges taken out back, each under its own key, transaction and date, priced again for
// the member's dates and given its former amount and items.
void PutBackUnpaidPeriodCharges(TCustORVUDuesActivityDataForm& module, const std::vector<TOwedCharge>& owed) {
    TClientDataSet& unpaid = module.UnpaidChargeBDS;
    for (const TOwedCharge& c : owed) {
        unpaid.CheckBrowseMode();
        unpaid.Insert();
        F(unpaid, "CHARGE_TABLE_ID")->SetAsInteger(c.charge.key);
        F(unpaid, "TRANSACTION_TABLE_ID")->SetValue(c.transaction);
        F(unpaid, "CHARGE_DATE")->SetAsDateTime(c.date);
        if (IsFlagSet(c.charge.flags, ControlFlag::Discontinuous) && c.charge.paidThru.isValid())
            SetPeriodField(F(unpaid, "PAID_THRU_DATE"), c.charge.paidThru);
        F(unpaid, "CHARGE_CODE")->SetAsString(c.charge.code);
        F(unpaid, "CHARGE_QUANTITY")->SetAsInteger(c.charge.quantity);
        qint32 flags = c.charge.flags;
        if (c.charge.unitCost > TMoney::FromTicks(50)) {
            F(unpaid, "CHARGE_UNIT_COST")->SetAsCurrency(c.charge.unitCost);
            SetFlag(flags, ControlFlag::UnitCostGiven);
        }
        F(unpaid, "CONTROL_FLAG")->SetAsInteger(flags);
        module.ActivityComputeUnpaidCharge(0);
        if (unpaid.State() != dsInsert && unpaid.State() != dsEdit)
            throw EDuesError(QStringLiteral("The owed %1 charge %2 could not be put back.").arg(c.charge.code).arg(c.charge.key));
        F(unpaid, "CHARGE_AMOUNT")->SetAsCurrency(c.charge.amount);
        unpaid.Post();
        CopyItems(module.AllChargeItemsBDS, c.charge.key, c.charge.items, 1);
    }
}

// The PAID_THRU_DATE of the member's latest applied charge of the code, by period, among those paid
// by transactions that stand (not voided, reversed or a replacement); none when there is none.
QDate LatestStandingPaidThru(const QVariant& member, const QString& code) {
    TLiteQuery query;
    query.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    query.SetSQLText(QStringLiteral(
        "select first 1 C.PAID_THRU_DATE from CHARGE C left join PAYMENT P on P.PAYMENT_TABLE_ID = C.PAYMENT_TABLE_ID "
        "left join MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = coalesce(P.TRANSACTION_TABLE_ID, C.TRANSACTION_TABLE_ID) "
        "where C.MEMBER_TABLE_ID = :P1 and C.CHARGE_CODE = :P2 and C.APPLIED = 'T' and C.PAID_THRU_DATE is not null and "
        "bin_and(coalesce(T.STATUS, 0), 28672) = 0 and coalesce(T.VOIDED, 'F') = 'F' order by C.PAID_THRU_DATE desc"));
    query.Params()[0].SetValue(member);
    query.Params()[1].SetValue(code);
    query.Open();
    const QDate found = query.Eof() ? QDate() : PeriodOf(query.Fields()[0]);
    query.Close();
    return found;
}

// A discontinuous code the replacement paid is dated by the member's standing charges again: its
// charged-through and paid-through dates become the period of the latest of them.
void ResetDiscontinuousPaidThru(TCustDuesActivityDataForm& module, const std::vector<TSnapCharge>& reversed) {
    TtvnBatchSQLDataset* rows = module.PaidThruBDS.get();
    if (!rows || !rows->Active())
        return;
    const QVariant member = F(module.MemberBDS, "MEMBER_TABLE_ID")->Value();
    QStringList done;
    for (const TSnapCharge& c : reversed) {
        if (!IsFlagSet(c.flags, ControlFlag::Discontinuous) || done.contains(c.code))
            continue;
        done << c.code;
        if (!rows->Locate(QStringLiteral("MEMBER_TABLE_ID;CHARGE_CODE"), QVariantList{member, c.code}))
            continue;
        const QDate latest = LatestStandingPaidThru(member, c.code);
        if (!latest.isValid())
            continue;
        rows->Edit();
        SetPeriod(F(*rows, "CHARGE_THRU_DATE"), latest);
        SetPeriod(F(*rows, "PAID_THRU_DATE"), latest);
        rows->Post();
    }
}

// The member's paid-through rows as the open transaction's cache holds them.
struct TPaidThruRow {
    QString code;
    QVariant paidThru, chargeThru, paidCount, chargeCount;
};
std::vector<TPaidThruRow> CachedPaidThruRows(TCustDuesActivityDataForm& module) {
    std::vector<TPaidThruRow> out;
    TtvnBatchSQLDataset* rows = module.PaidThruBDS.get();
    if (!rows || !rows->Active())
        return out;
    rows->CheckBrowseMode();
    TClientDataSet scratch;
    scratch.CloneCursor(*rows);
    for (scratch.First(); !scratch.Eof(); scratch.Next())
        out.push_back({F(scratch, "CHARGE_CODE")->AsString(), F(scratch, "PAID_THRU_DATE")->Value(),
                       F(scratch, "CHARGE_THRU_DATE")->Value(), F(scratch, "PAID_THRU_COUNT")->Value(),
                       F(scratch, "CHARGE_THRU_COUNT")->Value()});
    return out;
}

// The replacement starts from the member's dates as the reversed transaction left them. The stored
// rows, which the database upkeep derived when the old transaction was marked, already leave out both
// sides of the reversal; priced from them the negative copies and the returned payment's charges would
// land on periods before the ones paid.
void StartFromPaidThruRows(TCustDuesActivityDataForm& module, const std::vector<TPaidThruRow>& kept) {
    TtvnBatchSQLDataset* rows = module.PaidThruBDS.get();
    if (!rows || !rows->Active())
        return;
    for (const TPaidThruRow& row : kept) {
        if (!rows->Locate(QStringLiteral("CHARGE_CODE"), row.code))
            continue;
        rows->Edit();
        F(*rows, "PAID_THRU_DATE")->SetValue(row.paidThru);
        F(*rows, "CHARGE_THRU_DATE")->SetValue(row.chargeThru);
        F(*rows, "PAID_THRU_COUNT")->SetValue(row.paidCount);
        F(*rows, "CHARGE_THRU_COUNT")->SetValue(row.chargeCount);
        rows->Post();
    }
}

// Gives every paid part of a split charge, from the last, back to its unpaid master; the part stays
// in the payment.
void MergePaidPartsIntoMasters(TCustDuesActivityDataForm& module, const std::vector<TSnapCharge>& paid) {
    for (auto it = paid.rbegin(); it != paid.rend(); ++it) {
        if (!IsFlagSet(it->flags, ControlFlag::Split) || it->master.isNull() || it->master.toInt() == 0 ||
            it->master.toInt() == it->key)
            continue;
        if (module.PaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), it->key))
            module.MergeSplitCharge(it->key, false);
    }
}

// The longest reason ACTIVITY_DETAIL_VALUE.PARAMETER_STRING holds.
constexpr int kReasonLength = 255;

}  // namespace

void TCustORVUDuesActivityDataForm::RefuseVoidedOrReversed() {
    // A second void or reversal would make the same charges owed, or negate them, once more.
    if (Voided())
        throw EDuesError(QStringLiteral("Transaction was voided"));
    if (Reversed())
        throw EDuesError(QStringLiteral("Transaction was Reversed"));
    if (IsReplacement())
        throw EDuesError(QStringLiteral("Transaction is a replacement for a Reversed Transaction"));
}

bool TCustORVUDuesActivityDataForm::VoidTransaction() {
    if (!TransactionBDS.Active() || TransactionBDS.IsEmpty())
        return false;
    RefuseVoidedOrReversed();
    Recalc();
    if (!Ask(TDuesQuestion::VoidTransaction, QStringLiteral("You are about to void a transaction.  Proceed?")))
        return false;
    QString reason;
    if (OptionIsOn(QStringLiteral("VoidComment"))) {
        for (;;) {
            std::optional<QString> answer;
            if (VoidReasonPrompt)
                answer = VoidReasonPrompt(QStringLiteral("Void Comment"), QStringLiteral("Reason for Voiding: "));
            if (!answer) {
                if (!VoidReasonPrompt)
                    Tell(TDuesNote::Warning, QStringLiteral("You must enter a reason for voiding the transaction"));
                return false;
            }
            if (answer->size() > kReasonLength) {
                Tell(TDuesNote::Warning, QStringLiteral("The reason for voiding is too long: at most %1 characters.")
                                             .arg(kReasonLength));
                continue;
            }
            if (!answer->trimmed().isEmpty()) {
                reason = *answer;
                break;
            }
            Tell(TDuesNote::Warning, QStringLiteral("You must enter a reason for voiding the transaction"));
        }
    }
    ValidatePayment(false);
    TVoidSwitches switches(*this);
    const int transKey = F(TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger();
    const std::vector<TSnapCharge> paid = PaidCharges(*this);
    TDuesSavePointScope points(*this, [this] {
        if (TransactionBDS.IsEditing())
            TransactionBDS.Cancel();
    });
    try {
        TTransactionScope scope(UpdateConnection());
        // Charges of this transaction that it paid and whose deletion the paid-through order refuses.
        const std::vector<int> refused = TrialRefusedDeletions(*this, transKey, paid);
        MergePaidPartsIntoMasters(*this, paid);
        {
            dues::edition::TProgramEditScope programEdit(*this);
            // This transaction's own unpaid charges go; one a later charge of its code keeps is left.
            std::vector<int> own;
            dues::edition::ForEachCharge(&UnpaidChargeBDS, "F", [&](TClientDataSet& row) {
                if (F(row, "TRANSACTION_TABLE_ID")->AsInteger() == transKey)
                    own.push_back(F(row, "CHARGE_TABLE_ID")->AsInteger());
                return true;
            });
            for (auto it = own.rbegin(); it != own.rend(); ++it) {
                if (UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), *it))
                    DeleteUnlessOrderRefuses(*this);
            }
            // The charges of earlier transactions that it paid are owed again, exactly as they were, and
            // so are its own whose deletion was refused.
            for (const TSnapCharge& c : paid) {
                if (c.transaction == transKey && std::find(refused.begin(), refused.end(), c.key) == refused.end())
                    continue;
                // A part merged back into its master is owed through the master.
                if (IsFlagSet(c.flags, ControlFlag::Split) && !c.master.isNull() && c.master.toInt() != 0 &&
                    c.master.toInt() != c.key && UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), c.master))
                    continue;
                UnpaidChargeBDS.CheckBrowseMode();
                UnpaidChargeBDS.Insert();
                const int key = F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->AsInteger();
                F(UnpaidChargeBDS, "CHARGE_QUANTITY")->SetAsInteger(c.quantity);
                F(UnpaidChargeBDS, "CHARGE_CODE")->SetAsString(c.code);
                if (c.paidThru.isValid())
                    SetPeriodField(F(UnpaidChargeBDS, "PAID_THRU_DATE"), c.paidThru);
                if (c.unitCost != TMoney())
                    F(UnpaidChargeBDS, "CHARGE_UNIT_COST")->SetAsCurrency(c.unitCost);
                F(UnpaidChargeBDS, "CHARGE_AMOUNT")->SetAsCurrency(c.amount);
                qint32 flags = c.flags;
                ClearFlag(flags, ControlFlag::MustBePaid);
                F(UnpaidChargeBDS, "CONTROL_FLAG")->SetAsInteger(flags);
                UnpaidChargeBDS.Post();
                CopyItems(AllChargeItemsBDS, key, c.items, 1);
            }
        }
        ProgrammerEdit = true;
        // The payment keeps its amount and says when it was voided.
        SetText(PaymentBDS, "PAYMENT_NOTE",
                QStringLiteral("*Voided on ") + QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) +
                    QStringLiteral("* ") + F(PaymentBDS, "PAYMENT_NOTE")->AsString());
        // The credit the payment created is taken back (the upkeep derives the stored balance).
        {
            TMoney applied;
            for (const TSnapCharge& c : paid)
                applied += c.amount;
            VerifyEdit(MemberBDS);
            F(MemberBDS, "CREDIT_BALANCE")
                ->SetAsCurrency(F(MemberBDS, "CREDIT_BALANCE")->AsCurrency() + applied -
                                F(PaymentBDS, "PAYMENT_AMOUNT")->AsCurrency());
            MemberBDS.Post();
        }
        UndoUsingAudit(transKey);
        OrStatus(TransactionBDS, kVoided);
        SetText(TransactionBDS, "VOIDED", QStringLiteral("T"));
        if (!reason.isEmpty()) {
            ActivityDetailsBDS.Append();
            F(ActivityDetailsBDS, "TRANSACTION_TABLE_ID")->SetAsInteger(transKey);
            F(ActivityDetailsBDS, "PARAMETER_CODE")->SetAsString(QStringLiteral("VOID_REASON"));
            F(ActivityDetailsBDS, "PARAMETER_STRING")->SetAsString(reason);
            ActivityDetailsBDS.Post();
        }
        SetParameter(*this, "Transaction_Void_Date", Today());
        for (PaidChargeBDS.First(); !PaidChargeBDS.Eof(); PaidChargeBDS.Next()) {
            PaidChargeBDS.Edit();
            SetFieldFlag(F(PaidChargeBDS, "CONTROL_FLAG"), ControlFlag::Voided);
            PaidChargeBDS.Post();
        }
        ApplyThisPaymentToDatabase(false, false, true);
        RequireSaved(*this, transKey, kVoided);
        scope.Commit();
    } catch (...) {
        points.Rollback();
        if (TransactionBDS.Active()) {
            TransactionBDS.Cancel();
            TransactionBDS.CancelUpdates();
        }
        ChangesMadeSomeWhere(true);
        // The database transaction was rolled back, after a save may have taken the cache for written:
        // the transaction is read again as it is stored.
        try {
            OpenTransaction(transKey);
            OpenTransactionDetails();
            OpenPaymentDetails();
        } catch (const EAbort&) {
        }
        throw;
    }
    UnpaidChargeBDS.First();
    PaidChargeBDS.First();
    Recalc();
    return true;
}

void TCustORVUDuesActivityDataForm::MakeNSFNote(const QString& oldTransNo, const QDate& oldPaymentDate) {
    if (!NoteBDS.Active())
        return;
    QString type;
    GetNSFNoteTypeCode(type);
    const TMoney amount = -F(PaymentBDS, "PAYMENT_AMOUNT")->AsCurrency();
    NoteBDS.Append();
    F(NoteBDS, "NOTE_TABLE_ID")
        ->SetAsInteger(GetNextGeneratorKey(DatabaseAlias(), QStringLiteral("MEMBER_NOTE"), QStringLiteral("NOTE_TABLE_ID"), true));
    F(NoteBDS, "MEMBER_TABLE_ID")->SetValue(F(MemberBDS, "MEMBER_TABLE_ID")->Value());
    F(NoteBDS, "NOTE_DATE")->SetAsDate(Today());
    if (!type.isEmpty())
        F(NoteBDS, "NOTE_TYPE_CODE")->SetAsString(type);
    F(NoteBDS, "NOTE")->SetAsString(QStringLiteral("NSF for payment made on ") + oldPaymentDate.toString(QStringLiteral("M/d/yyyy")) +
                                    QStringLiteral(" for $") + amount.ToString(2) + QStringLiteral(" in Transaction #") +
                                    oldTransNo);
    F(NoteBDS, "PRIORITY")->SetAsString(QStringLiteral("T"));
    F(NoteBDS, "HOT")->SetAsString(QStringLiteral("T"));
    NoteBDS.Post();
}

int TCustORVUDuesActivityDataForm::ReverseTransaction(int oldTransId, int memberId, bool nsf) {
    // A transaction whose activity was never set up is a plain payment.
    const QString oldActivity = RulesActivity();
    // An NSF of anything but a plain payment undoes that activity as a plain reversal does.
    const bool otherActivity = nsf && oldActivity != GetPaymentTransactionCode();
    RefuseVoidedOrReversed();
    const std::vector<TSnapCharge> paid = PaidCharges(*this);
    for (const TSnapCharge& c : paid)
        if (c.amount < TMoney::FromTicks(0))
            throw EDuesError(QStringLiteral("Negative charges can not be reversed."));
    NewBatchCreated = false;
    const int oldBatch = F(BatchSDS, "TRANSACTION_BATCH_TABLE_ID")->AsInteger();
    const int batch = GetMeAnOpenBatch();
    if (batch == -1)
        Abort();

    TVoidSwitches switches(*this);
    Reversing = true;
    ProgrammerEdit = true;
    int replacement = -1;
    try {
        TTransactionScope scope(UpdateConnection());
        if (F(TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger() != oldTransId)
            throw EDuesError(QStringLiteral("Error in reverse transaction - reversed transaction is not open."));
        const QString oldNumber = F(TransactionBDS, "TRANSACTION_NUMBER")->AsString();
        const QString oldDisplay = F(TransactionBDS, "DISPLAY_CODE")->AsString();
        const QDate oldDate = F(TransactionBDS, "TRANSACTION_DATE")->AsDate();
        const TMoney oldAmount = F(PaymentBDS, "PAYMENT_AMOUNT")->AsCurrency();
        const QVariant payType = F(PaymentBDS, "PAYMENT_TYPE_CODE")->Value();
        const QVariant paySource = F(PaymentBDS, "PAYMENT_SOURCE_CODE")->Value();
        const QVariant check = F(PaymentBDS, "CHECK_NUMBER")->Value();
        const bool openPeriod = BatchHasNotBeenReported();
        const QString today = Today().toString(QStringLiteral("MM/dd/yyyy"));
        // The member's unpaid period charges wait outside the list until the replacement is made.
        const std::vector<TOwedCharge> owed = TakeOutUnpaidPeriodCharges(*this, oldTransId);
        const std::vector<TPaidThruRow> dates = CachedPaidThruRows(*this);

        // The old transaction keeps its rows and is marked reversed.
        OrStatus(TransactionBDS, kReversed);
        SetParameter(*this, "Transaction_Reversed_Date", Today());
        const QString oldNote = F(PaymentBDS, "PAYMENT_NOTE")->AsString();
        if (nsf) {
            SetText(PaymentBDS, "PAYMENT_NOTE", QStringLiteral("- NSF on ") + today + QStringLiteral(" - ") + oldNote);
            if (openPeriod)
                SetText(TransactionBDS, "VOIDED", QStringLiteral("Q"));
        } else {
            SetText(PaymentBDS, "PAYMENT_NOTE", QStringLiteral("*Reversed on ") + today + QStringLiteral("* ") + oldNote);
        }
        // The member's fields the old transaction changed come back, but not for a returned payment,
        // whose member stays as the payment left him.
        if (!nsf || otherActivity)
            UndoUsingAudit(oldTransId);
        if (AutoAuditBDS.Active())
            AutoAuditBDS.CancelUpdates();
        DoNotAuditChanges = true;
        ApplyThisPaymentToDatabase(false, false, true);
        RequireSaved(*this, oldTransId, kReversed);
        DoNotAuditChanges = switches.audits;

        // The replacement, in the chosen batch.
        OpenBatch(batch, false);
        OpenTransaction(-1);
        VerifyEdit(TransactionBDS);
        F(TransactionBDS, "MEMBER_TABLE_ID")->SetAsInteger(memberId);
        F(TransactionBDS, "ACTIVITY_CODE")->SetAsString(QStringLiteral("O"));
        F(TransactionBDS, "DISPLAY_CODE")->SetAsString(oldDisplay);
        TransactionBDS.Post();
        OpenTransactionDetails();
        OpenPaymentDetails();
        replacement = F(TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger();
        StartFromPaidThruRows(*this, dates);

        const QDateTime base = QDateTime(Today(), QTime::currentTime());
        int copyIndex = 0;
        auto copy = [&](const TSnapCharge& c, int multiplier) {
            const QDateTime chargeDate = base.addSecs(copyIndex++);
            auto fill = [&] {
                // One second apart, so that the copies keep their order.
                F(UnpaidChargeBDS, "CHARGE_DATE")->SetAsDateTime(chargeDate);
                F(UnpaidChargeBDS, "CHARGE_CODE")->SetAsString(c.code);
                F(UnpaidChargeBDS, "CHARGE_QUANTITY")->SetAsInteger(c.quantity * multiplier);
                qint32 flags = c.flags;
                SetFlag(flags, ControlFlag::ReversalCopy);
                ClearFlag(flags, ControlFlag::MustBePaid);
                if (c.unitCost > TMoney::FromTicks(50)) {
                    F(UnpaidChargeBDS, "CHARGE_UNIT_COST")->SetAsCurrency(c.unitCost);
                    SetFlag(flags, ControlFlag::UnitCostGiven);
                }
                F(UnpaidChargeBDS, "CONTROL_FLAG")->SetAsInteger(flags);
                if (IsFlagSet(c.flags, ControlFlag::Discontinuous) && c.paidThru.isValid())
                    SetPeriodField(F(UnpaidChargeBDS, "PAID_THRU_DATE"), c.paidThru);
            };
            UnpaidChargeBDS.CheckBrowseMode();
            UnpaidChargeBDS.Insert();
            fill();
            if (c.code == QLatin1String("I") && c.master.isNull()) {
                ActivityComputeUnpaidCharge(0);
            } else if (!IsFlagSet(c.flags, ControlFlag::Split)) {
                try {
                    ActivityComputeUnpaidCharge(0);
                } catch (const std::exception&) {
                    // The computation's refusal is no reason to stop: the copy keeps the source's
                    // amount and items, given below. A refusal that dropped the new row starts it again.
                    if (UnpaidChargeBDS.State() != dsInsert) {
                        UnpaidChargeBDS.Insert();
                        fill();
                    }
                }
            }
            const int key = F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->AsInteger();
            if (DoExtraInputCharge())
                CopyExtraChargeInputs(PaidChargeBDS);
            if (nsf)
                F(UnpaidChargeBDS, "CONTROL_FLAG")->SetAsInteger(c.flags | GetNSFChargeControlFlags());
            F(UnpaidChargeBDS, "CHARGE_AMOUNT")->SetAsCurrency(c.amount * multiplier);
            if (!UnpaidChargeBDS.IsEditing())
                UnpaidChargeBDS.Edit();
            UnpaidChargeBDS.Post();
            CopyItems(AllChargeItemsBDS, key, c.items, multiplier);
            return key;
        };
        // The keys of the negative copies, the charges owed again and the fee, in one draw; the copies
        // take them first to last, and a key a copy does not take is dropped when the reversal ends.
        const bool chargesFee = nsf && ChargeTypeLookupBDS.Active() &&
                                ChargeTypeLookupBDS.Locate(QStringLiteral("CHARGE_CODE"), QStringLiteral("NSF"));
        const int copies = int(paid.size()) * (nsf && !otherActivity ? 2 : 1) + (chargesFee ? 1 : 0);
        FErasingKeys = GetNextGeneratorKeys(DatabaseAlias(), QStringLiteral("CHARGE"), QStringLiteral("CHARGE_TABLE_ID"), copies);
        // The negation of every charge, paid by the replacement in the old order.
        std::vector<int> negatives;
        for (const TSnapCharge& c : paid)
            negatives.push_back(copy(c, -1));
        for (int key : negatives) {
            UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), key);
            if (!PayCharge())
                throw EDuesError(QStringLiteral("The reversing charge %1 could not be paid.").arg(key));
        }
        QString description;
        if (nsf) {
            // A returned payment: its charges are owed again, with the returned-payment mark.
            if (!otherActivity)
                for (const TSnapCharge& c : paid)
                    copy(c, 1);
            if (chargesFee && ChargeTypeLookupBDS.Locate(QStringLiteral("CHARGE_CODE"), QStringLiteral("NSF"))) {
                UnpaidChargeBDS.CheckBrowseMode();
                UnpaidChargeBDS.Insert();
                F(UnpaidChargeBDS, "CHARGE_QUANTITY")->SetAsInteger(1);
                F(UnpaidChargeBDS, "CHARGE_CODE")->SetAsString(QStringLiteral("NSF"));
                F(UnpaidChargeBDS, "CONTROL_FLAG")->SetAsInteger(GetNSFChargeControlFlags());
                ActivityComputeUnpaidCharge(0);
                if (!UnpaidChargeBDS.IsEditing())
                    UnpaidChargeBDS.Edit();
                UnpaidChargeBDS.Post();
            }
            VerifyEdit(MemberBDS);
        } else if (ActivityTypeBDS2.Active() &&
                   ActivityTypeBDS2.Locate(QStringLiteral("ACTIVITY_CODE"), oldActivity)) {
            description = F(ActivityTypeBDS2, "DESCRIPTION")->AsString();
            if (!description.isEmpty())
                description += QStringLiteral("; ");
        }
        // The charges put back below keep their own keys.
        FErasingKeys.clear();
        VerifyEdit(PaymentBDS);
        F(PaymentBDS, "PAYMENT_SOURCE_CODE")->SetValue(paySource);
        F(PaymentBDS, "PAYMENT_TYPE_CODE")->SetValue(payType);
        F(PaymentBDS, "CHECK_NUMBER")->SetValue(check);
        F(PaymentBDS, "PAYMENT_AMOUNT")->SetAsCurrency(-oldAmount);
        const QString note = F(PaymentBDS, "PAYMENT_NOTE")->AsString();
        F(PaymentBDS, "PAYMENT_NOTE")
            ->SetAsString(nsf ? QStringLiteral("- NSF Correction of Trans #: ") + oldNumber + QStringLiteral(" -") + note
                              : QStringLiteral("- Reversed ") + description + QStringLiteral("Trans #:") + oldNumber +
                                    QStringLiteral(" -") + note);
        PaymentBDS.Post();
        OrStatus(TransactionBDS, kReplacement);
        SetParameter(*this, "Transaction_Number_Reversed", oldTransId);
        if (nsf) {
            if (openPeriod)
                SetText(TransactionBDS, "VOIDED", QStringLiteral("Q"));
            MakeNSFNote(oldNumber, oldDate);
            if (CashOnlyAfterNSF() && MemberUnionBDS.Active() && !MemberUnionBDS.IsEmpty()) {
                VerifyEdit(MemberUnionBDS);
                F(MemberUnionBDS, "CASH_ONLY_EXPIRATION")->SetAsDate(QDate(2080, 1, 1));
                MemberUnionBDS.Post();
            }
        } else {
            SetParameter(*this, "REVERSED_ACTIVITY_CODE", oldActivity);
            SetParameter(*this, "REVERSED_DISPLAY_CODE", oldDisplay);
        }
        ResetDiscontinuousPaidThru(*this, paid);
        PutBackUnpaidPeriodCharges(*this, owed);
        ApplyThisPaymentToDatabase(false, false, true);
        RequireSaved(*this, replacement, kReplacement);

        // The activity chooser undoes the reversed activity with the old transaction open again.
        if ((!nsf || otherActivity) && UndoReversedActivity) {
            OpenBatch(oldBatch, false);
            OpenTransaction(oldTransId);
            OpenTransactionDetails();
            OpenPaymentDetails();
            UndoReversedActivity();
            DoNotAuditChanges = true;
            ApplyThisPaymentToDatabase(false, false, true);
            DoNotAuditChanges = switches.audits;
        }
        scope.Commit();
    } catch (...) {
        FErasingKeys.clear();
        NewBatchCreated = false;
        // The database transaction is rolled back: the old transaction is opened again as it is stored.
        ChangesMadeSomeWhere(true);
        try {
            OpenBatch(oldBatch, false);
            OpenTransaction(oldTransId);
            OpenTransactionDetails();
            OpenPaymentDetails();
        } catch (const EAbort&) {
        }
        throw;
    }
    // The replacement went into a batch the batch dialog made: the batch screen lists it.
    if (NewBatchCreated && ReopenBatchList) {
        try {
            ReopenBatchList();
        } catch (const std::exception& e) {
            Log(QStringLiteral("The batch list was not read again after a reversal: ") + QString::fromUtf8(e.what()));
        }
    }
    return replacement;
}
