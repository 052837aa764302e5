#pragma once
// The rows of everything one member transaction touched, held in memory for the repair tool: the
// charges it made and the charges its payment paid, their items, the payment, the member, the member's
// paid-thru rows and overrides, the transaction, its activity details, audit rows and working-fee rows.
// Edits stay pending until SaveAll writes every changed set in one database transaction (or, when any
// write fails, none of them, and the edits stay pending); RevertAll throws them away. In the normalised
// modes that transaction also derives the member's paid-through rows and credit balance again from the
// rows written, as a payment's save does: edits made to those directly are overwritten.
#include "dues/DuesExport.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class TDatabase;

namespace dues {

struct OSTRIVO_DUES_EXPORT TMedicRow {
    enum TState { Unchanged, Modified, Inserted, Deleted };
    QVariantList Values, Original;
    TState State = Unchanged;
};

class OSTRIVO_DUES_EXPORT TMedicSet {
public:
    QString Name, Table;
    QStringList Columns, Keys;
    std::vector<TMedicRow> Rows;

    int Column(const QString& name) const { return int(Columns.indexOf(name)); }
    // The rows shown (deleted ones left out), by their place in Rows.
    std::vector<int> Visible() const;
    QVariant Value(int row, const QString& column) const;
    void SetValue(int row, const QString& column, const QVariant& value);
    // A new row with the given values (other columns empty); its place in Rows.
    int Append(const std::vector<std::pair<QString, QVariant>>& values = {});
    void Delete(int row);
    bool Pending() const;
};

class OSTRIVO_DUES_EXPORT TTransMedicData {
public:
    // In the order SaveAll writes them.
    enum TSetIndex {
        PaidThruOverride,
        ChargeMade,
        ChargePaid,
        ChargeItem,
        Audit,
        AutoAuditDetail,
        Payment,
        Member,
        PaidThru,
        Trans,
        ActivityDetail,
        WorkingFee,
        SetCount
    };

    explicit TTransMedicData(TDatabase& database);

    // The dues engine's modes in which the database derives the paid-through rows from the charges
    // and the credit balance from the payments (both off: Save All writes what was edited, nothing more).
    struct TNormalisedModes {
        bool CumulativeCharges = false;
        bool CreditBalance = false;
    };
    TNormalisedModes Normalised;

    // Reads every set of the transaction, dropping what was pending.
    void Fetch(int transactionTableID);
    int TransactionTableID() const { return transactionTableID_; }
    int MemberTableID() const { return memberTableID_; }
    TMedicSet& Set(TSetIndex index) { return sets_[index]; }
    const TMedicSet& Set(TSetIndex index) const { return sets_[index]; }

    bool AnyChangesPending() const;
    // Writes the changes of every set in one transaction of its own and reads everything again; on a
    // failure rolls all of it back, keeps the edits pending and passes the error on. Refuses while the
    // connection has other pending work.
    void SaveAll();
    void RevertAll() { Fetch(transactionTableID_); }

    // A charge row of the transaction's member and transaction with the next key of CHARGE_TABLE_ID.
    int AppendCharge(TSetIndex set);
    // Sets or clears `bit` of the charge row's CONTROL_FLAG.
    static void ToggleControlFlag(TMedicSet& charges, int row, int bit);

    // "Fix Change Member for FPs": over every transaction with DISPLAY_CODE 'F', the member type the
    // member had then (the old value of the first later audit of MEMBER_TYPE_CODE, else the current
    // one); where that is "FP", the transaction's ACTIVITY_CODE is emptied. One transaction; the count.
    static int FixChangeMemberForFPs(TDatabase& database);

private:
    void Load(TSetIndex index, const QString& table, const QString& sql, const std::vector<std::pair<QString, QVariant>>& values);
    void Write(TMedicSet& set);
    // The charge codes whose charges Save All changes, before and after the edits.
    QStringList ChangedChargeCodes() const;

    TDatabase& database_;
    int transactionTableID_ = 0;
    int memberTableID_ = 0;
    TMedicSet sets_[SetCount];
};

}  // namespace dues
