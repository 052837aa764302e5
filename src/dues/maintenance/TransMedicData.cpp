/*
 * Loads the rows that belong to one member transaction into sets in memory, lets them be edited
 * there and writes the differences back. Each row carries a state and, when loaded, its original
 * values; Write turns these into deletes, updates and inserts by primary key. Fetch has to come
 * first, since it sets the transaction and member and gives the sets their columns and keys.
 * SaveAll writes the sets and recalculates the member's derived figures in one transaction, then
 * fetches again. FixChangeMemberForFPs is separate: it works on the database directly and uses no
 * set.
 */
#include "dues/maintenance/TransMedicData.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "dues/maintenance/ListTableColumns.h"
#include "dues/posting/PostingStatements.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/NormalisedUpkeep.h"
#include "platform/data/Field.h"

#include <optional>

namespace dues {

// --- one set

std::vector<int> TMedicSet::Visible() const {
    // Deleted rows stay in Rows until they are written, so a screen position is not a row index.
    // With row 1 of three deleted this gives 0 and 2; the other methods take those indexes.
    std::vector<int> rows;
    for (int i = 0; i < int(Rows.size()); ++i)
        if (Rows[i].State != TMedicRow::Deleted)
            rows.push_back(i);
    return rows;
}

QVariant TMedicSet::Value(int row, const QString& column) const {
    const int c = Column(column);
    // An unknown column reads as an invalid value, whereas SetValue refuses it.
    return c < 0 ? QVariant() : Rows.at(row).Values.value(c);
}

void TMedicSet::SetValue(int row, const QString& column, const QVariant& value) {
    const int c = Column(column);
    if (c < 0)
        throw EDuesError(QStringLiteral("%1 has no column %2.").arg(Name, column));
    TMedicRow& r = Rows.at(row);
    r.Values[c] = value;
    // An inserted row keeps its state, or Write would try to update a row the table does not have
    // yet.
    if (r.State == TMedicRow::Unchanged)
        r.State = TMedicRow::Modified;
}

int TMedicSet::Append(const std::vector<std::pair<QString, QVariant>>& values) {
    TMedicRow row;
    // One empty value per column, so that the row can be indexed by column number. Columns come
    // from Load, so appending to a set not yet loaded gives a row without values.
    for (int i = 0; i < Columns.size(); ++i)
        row.Values << QVariant();
    row.State = TMedicRow::Inserted;
    Rows.push_back(row);
    const int at = int(Rows.size()) - 1;
    for (const auto& [column, value] : values)
        if (const int c = Column(column); c >= 0)
            Rows[at].Values[c] = value;
    return at;
}

void TMedicSet::Delete(int row) {
    TMedicRow& r = Rows.at(row);
    // A row the database has not seen simply disappears, and the indexes after it move down by
    // one. A loaded row is only marked, because Write still needs its original key.
    if (r.State == TMedicRow::Inserted)
        Rows.erase(Rows.begin() + row);
    else
        r.State = TMedicRow::Deleted;
}

bool TMedicSet::Pending() const {
    for (const TMedicRow& r : Rows)
        if (r.State != TMedicRow::Unchanged)
            return true;
    return false;
}

// --- the transaction's sets

TTransMedicData::TTransMedicData(TDatabase& database) : database_(database) {
    // Matched to the sets by position, so the order must be that of TSetIndex.
    const char* names[SetCount] = {"PaidThruOverrideBDS", "ChargeMadeBDS", "ChargePaidCDS", "ChargeItemCDS",
                                   "AuditBDS",            "AutoAuditDetailBDS", "PaymentBDS", "MemberBDS",
                                   "PaidThruBDS",         "TransBDS",      "ActivityDetailBDS", "WorkingFeeBDS"};
    for (int i = 0; i < SetCount; ++i)
        sets_[i].Name = QString::fromLatin1(names[i]);
}

// Replaces the set's content, edits included. The column names come from the query's result, so a
// set without rows still has columns for Append.
void TTransMedicData::Load(TSetIndex index, const QString& table, const QString& sql,
                           const std::vector<std::pair<QString, QVariant>>& values) {
    TMedicSet& set = sets_[index];
    set.Table = table;
    set.Rows.clear();
    set.Keys = ListTableColumns(database_, table);
    TPostingStatements statements(database_);
    TLiteQuery& q = statements.Open(sql, values);
    set.Columns.clear();
    for (int c = 0; c < q.Fields().Count(); ++c)
        set.Columns << q.Fields().Field(c)->FieldName();
    for (; !q.Eof(); q.Next()) {
        TMedicRow row;
        for (int c = 0; c < q.Fields().Count(); ++c)
            row.Values << q.Fields().Field(c)->Value();
        // Write compares with this copy and takes the key from it.
        row.Original = row.Values;
        set.Rows.push_back(row);
    }
    q.Close();
}

void TTransMedicData::Fetch(int transactionTableID) {
    const QVariant member = SelectOne(database_, QStringLiteral("select MEMBER_TABLE_ID from MEMBER_TRANSACTION where "
                                                                "TRANSACTION_TABLE_ID = :ID"),
                                      {{QStringLiteral("ID"), transactionTableID}});
    transactionTableID_ = transactionTableID;
    // Zero stands for no member: SaveAll then skips the member's recalculations.
    memberTableID_ = member.isValid() ? member.toInt() : 0;
    const std::vector<std::pair<QString, QVariant>> trans{{QStringLiteral("TransactionTableID"), transactionTableID}};
    const std::vector<std::pair<QString, QVariant>> byMember{{QStringLiteral("MemberTableID"), memberTableID_}};
    // A charge counts as paid here when its payment belongs to this transaction. One that the
    // transaction both made and paid is loaded into both charge sets as two separate rows.
    const QString paidCharges = QStringLiteral("select C.CHARGE_TABLE_ID from Charge C join PAYMENT P on P.PAYMENT_TABLE_ID = "
                                               "C.PAYMENT_TABLE_ID where P.TRANSACTION_TABLE_ID = :TransactionTableID");
    // Completes a condition that ends in "CHARGE_TABLE_ID in": the first bracket closes the list
    // of charges made, and the text goes on with "or" and the list of those paid. A further "and"
    // put after it would bind to the second part only.
    const QString madeOrPaid = QStringLiteral("(select CHARGE_TABLE_ID from CHARGE where TRANSACTION_TABLE_ID = "
                                              ":TransactionTableID) or CHARGE_TABLE_ID in (") + paidCharges + u')';
    Load(PaidThruOverride, QStringLiteral("MEMBER_PAYMENT_DATE_OVERRIDE"),
         QStringLiteral("select * from MEMBER_PAYMENT_DATE_OVERRIDE where MEMBER_TABLE_ID = :MemberTableID order by CHARGE_CODE"),
         byMember);
    Load(ChargeMade, QStringLiteral("CHARGE"),
         QStringLiteral("Select * from Charge where Transaction_Table_ID = :TransactionTableID order by CHARGE_TABLE_ID"), trans);
    Load(ChargePaid, QStringLiteral("CHARGE"),
         QStringLiteral("select * from CHARGE where CHARGE_TABLE_ID in (") + paidCharges + QStringLiteral(") order by CHARGE_TABLE_ID"),
         trans);
    Load(ChargeItem, QStringLiteral("CHARGE_ITEM"),
         QStringLiteral("select * from CHARGE_ITEM where CHARGE_TABLE_ID in ") + madeOrPaid +
                 QStringLiteral(" order by CHARGE_TABLE_ID, ITEM_NUMBER"),
         trans);
    Load(Audit, QStringLiteral("AUTO_AUDIT"),
         QStringLiteral("select * from AUTO_AUDIT where TRANSACTION_TABLE_ID = :TransactionTableID order by TABLE_NAME, FIELD_NAME"),
         trans);
    Load(AutoAuditDetail, QStringLiteral("AUTO_AUDIT_DETAIL_2"),
         QStringLiteral("SELECT * FROM AUTO_AUDIT_DETAIL_2 WHERE TRANSACTION_TABLE_ID=:TransactionTableID"), trans);
    Load(Payment, QStringLiteral("PAYMENT"),
         QStringLiteral("Select * from Payment where Transaction_Table_ID = :TransactionTableID"), trans);
    Load(Member, QStringLiteral("MEMBER"), QStringLiteral("Select * from Member where Member_Table_ID = :MemberTableID"), byMember);
    Load(PaidThru, QStringLiteral("MEMBER_PAYMENT_DATE"),
         QStringLiteral("Select * from Member_Payment_Date where Member_Table_ID = :MemberTableID order by CHARGE_CODE"), byMember);
    Load(Trans, QStringLiteral("MEMBER_TRANSACTION"),
         QStringLiteral("select * from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = :TransactionTableID"), trans);
    Load(ActivityDetail, QStringLiteral("ACTIVITY_DETAIL_VALUE"),
         QStringLiteral("select * from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = :TransactionTableID order by "
                        "PARAMETER_CODE"),
         trans);
    Load(WorkingFee, QStringLiteral("WORKING_FEE"),
         QStringLiteral("Select * from WORKING_FEE Where CHARGE_TABLE_ID in ") + madeOrPaid +
                 QStringLiteral(" order by WORKING_FEE_TABLE_ID"),
         trans);
}

bool TTransMedicData::AnyChangesPending() const {
    for (const TMedicSet& set : sets_)
        if (set.Pending())
            return true;
    return false;
}

void TTransMedicData::Write(TMedicSet& set) {
    // Without a key the condition would be empty and a statement could not name its row. A set
    // without changes passes, as nothing is written for it.
    if (set.Keys.isEmpty() && set.Pending())
        throw EDuesError(QStringLiteral("%1 has no primary key: its changes cannot be written.").arg(set.Table));
    TPostingStatements statements(database_);
    for (const TMedicRow& row : set.Rows) {
        std::vector<std::pair<QString, QVariant>> values;
        QStringList where;
        for (const QString& key : set.Keys) {
            where << key + QStringLiteral(" = :K_") + key;
            // The original value, so that a row whose key column was edited is still found. The
            // prefixes K_ and V_ keep old and new apart in one statement: set CHARGE_CODE =
            // :V_CHARGE_CODE where CHARGE_CODE = :K_CHARGE_CODE.
            values.emplace_back(QStringLiteral("K_") + key, row.Original.value(set.Column(key)));
        }
        switch (row.State) {
        case TMedicRow::Unchanged:
            break;
        case TMedicRow::Deleted:
            statements.Exec(QStringLiteral("delete from ") + set.Table + QStringLiteral(" where ") + where.join(QStringLiteral(" and ")),
                            values);
            break;
        case TMedicRow::Modified: {
            QStringList assignments;
            // Only columns that differ are assigned, so the update leaves the others as they are
            // in the table, even if they changed there since the fetch.
            for (int c = 0; c < set.Columns.size(); ++c)
                if (row.Values[c] != row.Original.value(c)) {
                    assignments << set.Columns[c] + QStringLiteral(" = :V_") + set.Columns[c];
                    values.emplace_back(QStringLiteral("V_") + set.Columns[c], row.Values[c]);
                }
            // A value changed and then set back leaves the row marked as modified with nothing to
            // assign, and an update without assignments is not valid SQL.
            if (!assignments.isEmpty())
                statements.Exec(QStringLiteral("update ") + set.Table + QStringLiteral(" set ") +
                                        assignments.join(QStringLiteral(", ")) + QStringLiteral(" where ") +
                                        where.join(QStringLiteral(" and ")),
                                values);
            break;
        }
        case TMedicRow::Inserted: {
            QStringList columns, names;
            std::vector<std::pair<QString, QVariant>> inserted;
            for (int c = 0; c < set.Columns.size(); ++c) {
                // Leaves unset columns out of the statement, so that the database's own defaults
                // apply to them.
                if (!row.Values[c].isValid())
                    continue;
                columns << set.Columns[c];
                names << QStringLiteral(":V_") + set.Columns[c];
                inserted.emplace_back(QStringLiteral("V_") + set.Columns[c], row.Values[c]);
            }
            statements.Exec(QStringLiteral("insert into ") + set.Table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                                    QStringLiteral(") values (") + names.join(QStringLiteral(", ")) + u')',
                            inserted);
            break;
        }
        }
    }
}

void TTransMedicData::SaveAll() {
    if (!AnyChangesPending())
        return;
    TTransactionScope scope(database_, TTransactionScope::Mode::MustOwn);
    const TNormalisedUpkeep upkeep(database_.DatabaseName);
    const QVariant member = memberTableID_ > 0 ? QVariant(memberTableID_) : QVariant();
    // The counts move by what the writes change in the counted quantities: taken before them.
    std::optional<TNormalisedUpkeep::TCountedQuantities> countedBefore;
    // The same condition guards the use of this value further down; if the two came apart, an
    // empty optional would be read.
    if (Normalised.CumulativeCharges && member.isValid())
        countedBefore = upkeep.StoredCountedQuantities(member);
    // Taken from the row states and original values, which the Fetch at the end replaces.
    const QStringList changedCodes = ChangedChargeCodes();
    for (TMedicSet& set : sets_)
        Write(set);
    if (member.isValid()) {
        // Runs after the writes and before the commit, so the recalculation sees the new charges
        // and is committed together with them.
        if (Normalised.CumulativeCharges) {
            upkeep.RecalcPaidThruRows(member, upkeep.PaidThruCodes(member, changedCodes));
            upkeep.MovePaidThruCounts(member, *countedBefore);
        }
        if (Normalised.CreditBalance)
            upkeep.RecalcCreditBalance(member);
    }
    scope.Commit();
    // Write leaves the row states as they are, so without a new fetch the next save would insert
    // the same rows again. It also brings in what the recalculation changed.
    Fetch(transactionTableID_);
}

QStringList TTransMedicData::ChangedChargeCodes() const {
    QStringList codes;
    for (TSetIndex index : {ChargeMade, ChargePaid}) {
        const TMedicSet& set = sets_[index];
        const int column = set.Column(QStringLiteral("CHARGE_CODE"));
        // The charge sets have no columns before the first Fetch.
        if (column < 0)
            continue;
        for (const TMedicRow& row : set.Rows) {
            if (row.State == TMedicRow::Unchanged)
                continue;
            // Both codes count, because a charge moved from code A to code B affects the
            // paid-through rows of both. An inserted row has no original and gives its new code
            // only; a deleted one gives the code it had.
            for (const QVariant& code : {row.Values.value(column), row.Original.value(column)})
                if (!code.toString().isEmpty() && !codes.contains(code.toString()))
                    codes << code.toString();
        }
    }
    return codes;
}

int TTransMedicData::AppendCharge(TSetIndex set) {
    // The key is drawn at once, so other rows can refer to the charge before it is saved. A
    // generator is not rolled back: a charge that is dropped again leaves a gap in the numbers.
    // RDB$DATABASE has a single row, so one number is drawn.
    const int key = SelectOne(database_, QStringLiteral("select gen_id(CHARGE_TABLE_ID, 1) from RDB$DATABASE")).toInt();
    sets_[set].Append({{QStringLiteral("CHARGE_TABLE_ID"), key},
                       {QStringLiteral("MEMBER_TABLE_ID"), memberTableID_},
                       {QStringLiteral("TRANSACTION_TABLE_ID"), transactionTableID_}});
    return key;
}

void TTransMedicData::ToggleControlFlag(TMedicSet& charges, int row, int bit) {
    const QVariant current = charges.Value(row, QStringLiteral("CONTROL_FLAG"));
    const int flag = current.isValid() ? current.toInt() : 0;
    // Flag 5 with bit 4 gives 1, and flag 1 with bit 4 gives 5. A mask of several bits is cleared
    // only when all of them are set: flag 1 with mask 3 gives 3. A missing flag counts as 0.
    charges.SetValue(row, QStringLiteral("CONTROL_FLAG"), (flag & bit) == bit ? flag & ~bit : flag | bit);
}

// Blanks the activity code of each transaction with display code F whose member had type FP at the
// time, and returns how many were updated. The type is worked out backwards from the audit rows,
// as MEMBER holds only the present one.
int TTransMedicData::FixChangeMemberForFPs(TDatabase& database) {
    TTransactionScope scope(database, TTransactionScope::Mode::MustOwn);
    TPostingStatements statements(database);
    std::vector<std::pair<int, int>> transactions;
    {
        TLiteQuery& q = statements.Open(QStringLiteral("Select MT.Transaction_Table_ID, MT.Member_Table_ID from "
                                                       "Member_Transaction MT where MT.Display_Code = 'F'"));
        // The list is read to its end before the loop opens more queries on the same statements
        // object. A transaction without a member gets 0.
        for (; !q.Eof(); q.Next())
            transactions.emplace_back(q.Fields().Field(0)->AsInteger(), q.Fields().Field(1)->IsNull() ? 0 : q.Fields().Field(1)->AsInteger());
        q.Close();
    }
    int count = 0;
    for (const auto& [trans, member] : transactions) {
        QString typeThen;
        bool found = false;
        {
            // The earliest later change tells in its old value what the type was until then. If
            // the type went from FP to X in June and from X to Y in September, a transaction of
            // March finds the June row and FP.
            TLiteQuery& q = statements.Open(
                    QStringLiteral("select first 1 A.OLD_VALUE from AUTO_AUDIT A join MEMBER_TRANSACTION T on "
                                   "T.TRANSACTION_TABLE_ID = A.TRANSACTION_TABLE_ID join MEMBER_TRANSACTION THIS on "
                                   "THIS.TRANSACTION_TABLE_ID = :TID where T.MEMBER_TABLE_ID = :MID and A.TABLE_NAME = 'MEMBER' "
                                   "and A.FIELD_NAME = 'MEMBER_TYPE_CODE' and T.TRANSACTION_DATE > THIS.TRANSACTION_DATE "
                                   "order by T.TRANSACTION_DATE"),
                    {{QStringLiteral("TID"), trans}, {QStringLiteral("MID"), member}});
            if (!q.Eof()) {
                // Kept apart from the type, because an audit row with a null old value is an
                // answer too: the type was blank then, and the present one must not replace it.
                found = true;
                typeThen = q.Fields().Field(0)->IsNull() ? QString() : q.Fields().Field(0)->AsString();
            }
            q.Close();
        }
        // No later change was recorded, so the type the member has now also held at the
        // transaction.
        if (!found) {
            TLiteQuery& q = statements.Open(QStringLiteral("select MEMBER_TYPE_CODE from MEMBER where MEMBER_TABLE_ID = :MID"),
                                            {{QStringLiteral("MID"), member}});
            if (!q.Eof() && !q.Fields().Field(0)->IsNull())
                typeThen = q.Fields().Field(0)->AsString();
            q.Close();
        }
        if (typeThen.trimmed() == QLatin1String("FP")) {
            statements.Exec(QStringLiteral("Update Member_Transaction MT Set MT.Activity_Code = '' where "
                                           "MT.Transaction_table_ID = :TransactionTableID"),
                            {{QStringLiteral("TransactionTableID"), trans}});
            // Counts the transactions treated, including those whose activity code was blank
            // already.
            ++count;
        }
    }
    // One commit for the whole run, so the count is returned only when all the updates are kept.
    scope.Commit();
    return count;
}

}  // namespace dues
