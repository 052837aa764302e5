/*
 * Reads receipt batches and their transactions into plain rows, and changes batches with guards
 * against other workstations. The batch reads share one column list and one row reader, so a list,
 * a single batch and the move targets come back in the same shape. A filtered list builds its
 * conditions once and uses them for both the list and its totals. Rows are copies that go stale
 * once read, so closing, moving and deleting check the stored state again inside a transaction
 * before they commit.
 */
#include "entry/batches/BatchList.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QHash>

namespace {

// ReadBatches takes these columns by position, so their order and its indexes 0 to 13 must change
// together. The outer join keeps a batch whose type code is empty or unknown; its description and
// highlight are then null. The text ends in a space so that a where clause can follow directly.
const char* const kBatchColumns =
    "select B.TRANSACTION_BATCH_TABLE_ID, B.BATCH_CODE, B.BATCH_TYPE_CODE, T.DESCRIPTION, T.HIGHLIGHTED, "
    "B.BATCH_OWNER, B.RECONCILED, B.BATCH_DATE, B.BATCH_PERIOD, B.CHARGE_DATE, B.REFERENCE_DATE, B.CHECK_NUMBER, "
    "B.LAST_JOURNAL_DATE, B.PRINT_BA_RECEIPTS "
    "from TRANSACTION_BATCH B left outer join TRANSACTION_BATCH_TYPE T on T.BATCH_TYPE_CODE = B.BATCH_TYPE_CODE ";

// Expects a query whose text and parameters are already set; it opens it, copies the records in
// the order delivered and closes it. No records give an empty list.
QList<TBatchRow> ReadBatches(TLiteQuery& query) {
    query.Open();
    QList<TBatchRow> rows;
    for (; !query.Eof(); query.Next()) {
        const auto& f = query.Fields();
        TBatchRow row;
        row.ID = f[0]->AsInteger();
        row.Code = f[1]->AsString();
        row.TypeCode = f[2]->AsString();
        row.TypeDescription = f[3]->AsString();
        row.Highlighted = f[4]->AsString() == u"T";
        row.Owner = f[5]->AsString();
        // Anything other than F reads as closed, null included. The SQL conditions for open
        // batches ask for exactly F, so both sides agree on what is open.
        row.Closed = f[6]->AsString() != u"F";
        row.Date = f[7]->AsDateTime();
        row.Period = f[8]->AsDate();
        row.ChargeDate = f[9]->AsDate();
        row.ReferenceDate = f[10]->AsDate();
        row.CheckNumber = f[11]->AsString();
        row.JournalDate = f[12]->AsDate();
        // Only an explicit F turns the receipts off; null or blank reads as true, the same as the
        // row's default.
        row.PrintBAReceipts = f[13]->AsString().trimmed() != u"F";
        // Index 14 exists only when Batches has added the last-change column for a list with
        // totals. For the other callers the date stays invalid.
        if (f.Count() > 14)
            row.LastTransactionDate = f[14]->AsDate();
        rows << row;
    }
    query.Close();
    return rows;
}

}  // namespace

namespace {

// The list's WHERE clause by the filter, and its parameters bound on any statement that uses it.
struct TBatchListWhere {
    // The conditions joined with and, without a leading where. They use the alias B, so a
    // statement that takes them must give TRANSACTION_BATCH that alias.
    QString Text;
    // Looks parameters up by name, so it is called after the statement's text has been set.
    std::function<void(TLiteQuery&)> Bind;
};

// Text and Bind follow the same preferences branch by branch. A condition that brings a new
// parameter needs a matching branch in Bind, or the parameter goes unbound; binding one that the
// text lacks is just as wrong.
TBatchListWhere ListWhere(const TBatchListFilter& filter) {
    const TPermissionRecord& p = filter.Preferences;
    // The outer brackets hold the or together once further conditions are joined with and. Key
    // -100000 is still hidden, -100001 is listed.
    QStringList where{QStringLiteral("((B.TRANSACTION_BATCH_TABLE_ID > 0) or (B.TRANSACTION_BATCH_TABLE_ID < -100000))")};
    // Without the coalesce, a null type code would compare as unknown and the batch would drop out
    // of the list.
    if (filter.WithTotals)
        where << QStringLiteral("(coalesce(B.BATCH_TYPE_CODE, '') <> 'MEM')");
    if (p.OpenBatchesOnlyPreference)
        where << QStringLiteral("(B.RECONCILED = 'F')");
    switch (p.UserPeriodPreference) {
    case prWorking: where << QStringLiteral("(B.BATCH_PERIOD = :WORKING_PERIOD)"); break;
    case prSelected: where << QStringLiteral("(B.BATCH_PERIOD = :PREFERRED_PERIOD)"); break;
    case prOpen: where << QStringLiteral("(B.BATCH_PERIOD >= :FIRST_OPEN and B.BATCH_PERIOD <= :LAST_OPEN)"); break;
    default: break;
    }
    // BATCH_DATE carries a time, so the upper bound is the day after the last day, exclusive. With
    // a last day of 31 March the bound is 1 April, and a batch made on 31 March at 15:40 is still
    // included.
    if (p.BatchDateRestriction)
        where << QStringLiteral("(B.BATCH_DATE >= :FROM_DATE and B.BATCH_DATE < :AFTER_TO_DATE)");
    // An exists rather than a join: several sharing rows for a batch cannot repeat it in the list
    // or multiply its totals.
    if (p.MyBatchesOnlyPreference)
        where << QStringLiteral("(B.BATCH_OWNER = :CURRENT_USER or exists (select 1 from USER_TRANSACTION_BATCH U "
                                "where U.TRANSACTION_BATCH_TABLE_ID = B.TRANSACTION_BATCH_TABLE_ID "
                                "and U.RDB$USER = :SHARED_USER))");
    TBatchListWhere result;
    result.Text = where.join(QStringLiteral(" and "));
    // Captures the filter by value, so it does not depend on the caller's object staying alive.
    // Batches runs it once and AddTotals twice, on three separate statements.
    result.Bind = [filter](TLiteQuery& query) {
        const TPermissionRecord& p = filter.Preferences;
        switch (p.UserPeriodPreference) {
        case prWorking: query.ParamByName(QStringLiteral("WORKING_PERIOD")).SetAsDate(filter.WorkingPeriod); break;
        case prSelected: query.ParamByName(QStringLiteral("PREFERRED_PERIOD")).SetAsDate(p.PreferredPeriod); break;
        case prOpen:
            query.ParamByName(QStringLiteral("FIRST_OPEN")).SetAsDate(filter.FirstOpenPeriod);
            query.ParamByName(QStringLiteral("LAST_OPEN")).SetAsDate(filter.LastOpenPeriod);
            break;
        default: break;
        }
        if (p.BatchDateRestriction) {
            query.ParamByName(QStringLiteral("FROM_DATE")).SetAsDate(p.FromBatchDate);
            query.ParamByName(QStringLiteral("AFTER_TO_DATE")).SetAsDate(p.TobatchDate.addDays(1));
        }
        if (p.MyBatchesOnlyPreference) {
            query.ParamByName(QStringLiteral("CURRENT_USER")).SetAsString(filter.User);
            query.ParamByName(QStringLiteral("SHARED_USER")).SetAsString(filter.User);
        }
    };
    return result;
}

// Adds the totals of the listed batches to their rows: the non-voided transactions counted, their
// payments added up in money. The payments are read grouped by batch and amount, so that a list of
// thousands of batches reads a few rows per batch rather than every payment, and no sum is left to
// the database's doubles.
void AddTotals(TDatabase& database, const TBatchListWhere& where, QList<TBatchRow>& rows) {
    // Holds pointers into the list itself, so rows must not be added, removed or reassigned while
    // the map is in use.
    QHash<int, TBatchRow*> byId;
    for (TBatchRow& row : rows)
        byId.insert(row.ID, &row);
    const QString from = QStringLiteral(
        "from TRANSACTION_BATCH B join MEMBER_TRANSACTION MT on MT.TRANSACTION_BATCH_TABLE_ID = B.TRANSACTION_BATCH_TABLE_ID ");
    // A null VOIDED counts as not voided.
    const QString notVoided = QStringLiteral(" and coalesce(MT.VOIDED, 'F') <> 'T'");
    TLiteQuery counts;
    counts.SetDatabaseName(database.DatabaseName);
    // PAYMENT is left out of this count, so a transaction with several payments counts once and
    // one without a payment still counts. A batch with no matching transactions returns no group
    // and keeps its total of 0.
    counts.SetSQLText(QStringLiteral("select B.TRANSACTION_BATCH_TABLE_ID, count(*) ") + from + QStringLiteral("where ") +
                      where.Text + notVoided + QStringLiteral(" group by B.TRANSACTION_BATCH_TABLE_ID"));
    where.Bind(counts);
    // The lookup gives null for a batch that came into the selection after the list was read; its
    // group is passed over.
    for (counts.Open(); !counts.Eof(); counts.Next())
        if (TBatchRow* row = byId.value(counts.Fields()[0]->AsInteger()))
            row->TotalCount = counts.Fields()[1]->AsInteger();
    counts.Close();
    TLiteQuery sums;
    sums.SetDatabaseName(database.DatabaseName);
    // Payments of 25.00, 25.00, 25.00 and 10.00 in one batch arrive as two records, 25.00 with
    // count 3 and 10.00 with count 1. The loop adds 75.00 and then 10.00, giving 85.00.
    sums.SetSQLText(QStringLiteral("select B.TRANSACTION_BATCH_TABLE_ID, P.PAYMENT_AMOUNT, count(*) ") + from +
                    QStringLiteral("join PAYMENT P on P.TRANSACTION_TABLE_ID = MT.TRANSACTION_TABLE_ID where ") +
                    where.Text + notVoided + QStringLiteral(" and P.PAYMENT_AMOUNT is not null "
                                                            "group by B.TRANSACTION_BATCH_TABLE_ID, P.PAYMENT_AMOUNT"));
    where.Bind(sums);
    for (sums.Open(); !sums.Eof(); sums.Next())
        if (TBatchRow* row = byId.value(sums.Fields()[0]->AsInteger()))
            row->TotalReceived += sums.Fields()[1]->AsCurrency() * sums.Fields()[2]->AsInteger();
    sums.Close();
}

}  // namespace

QList<TBatchRow> TBatchList::Batches(const TBatchListFilter& filter) {
    const TBatchListWhere where = ListWhere(filter);
    QString columns = QString::fromLatin1(kBatchColumns);
    // The replacement matches the end of kBatchColumns literally, trailing space included. If that
    // end changes, nothing is replaced and the last-change date stays empty. The added column has
    // to come last, where ReadBatches looks for it.
    if (filter.WithTotals)
        columns.replace(QStringLiteral("B.PRINT_BA_RECEIPTS "),
                        QStringLiteral("B.PRINT_BA_RECEIPTS, (select LAST_TRANSACTION_DATE from "
                                       "GET_LAST_TRANSACTION_DATE(B.TRANSACTION_BATCH_TABLE_ID)) "));
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(columns + QStringLiteral("where ") + where.Text +
                     QStringLiteral(" order by B.BATCH_DATE, B.TRANSACTION_BATCH_TABLE_ID"));
    where.Bind(query);
    QList<TBatchRow> rows = ReadBatches(query);
    if (filter.WithTotals && !rows.isEmpty())
        AddTotals(database_, where, rows);
    return rows;
}

TBatchRow TBatchList::Batch(int batchId) {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QString::fromLatin1(kBatchColumns) + QStringLiteral("where B.TRANSACTION_BATCH_TABLE_ID = :ID"));
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(batchId);
    const QList<TBatchRow> rows = ReadBatches(query);
    return rows.isEmpty() ? TBatchRow() : rows.first();
}

// Voided transactions are included, unlike in TotalCount, so DeleteEmptyBatch keeps a batch whose
// transactions are all voided.
int TBatchList::TransactionCount(int batchId) {
    return SelectOne(database_,
                     QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_BATCH_TABLE_ID = :ID"),
                     {{QStringLiteral("ID"), batchId}})
        .toInt();
}

// The limit itself still counts as normal: with a limit of 500, a count of 500 gives tmNormal and
// 501 gives tmLarge. A count of 0 gives tmNone whatever the limit.
TtvnTransMode TBatchList::ModeFor(int count, int displayLimit) {
    if (count <= 0)
        return tmNone;
    return count <= displayLimit ? tmNormal : tmLarge;
}

// The rows are really transaction and payment pairs: a transaction with two payments gives two
// rows with the same ID, and one without a payment gives a single row with the payment fields
// empty. As in ReadBatches, fields are taken by position.
QList<TBatchTransRow> TBatchList::Transactions(int batchId) {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral(
        "select T.TRANSACTION_TABLE_ID, T.MEMBER_TABLE_ID, T.TRANSACTION_NUMBER, T.STATUS, T.TRANSACTION_DATE, "
        "T.EFFECTIVE_DATE, T.ACTIVITY_CODE, M.LAST_NAME, M.FIRST_NAME, M.MI, M.MEMBER_ID, P.PAYMENT_TYPE_CODE, "
        "P.RECEIPT_NUMBER, P.PAYMENT_NOTE, P.PAYMENT_AMOUNT, T.VOIDED, A.DESCRIPTION, PT.DESCRIPTION "
        "from (MEMBER_TRANSACTION T left outer join PAYMENT P on P.TRANSACTION_TABLE_ID = T.TRANSACTION_TABLE_ID) "
        "left outer join MEMBER M on M.MEMBER_TABLE_ID = T.MEMBER_TABLE_ID "
        "left outer join ACTIVITY_TYPE A on A.ACTIVITY_CODE = T.ACTIVITY_CODE "
        "left outer join PAYMENT_TYPE PT on PT.PAYMENT_TYPE_CODE = P.PAYMENT_TYPE_CODE "
        "where T.TRANSACTION_BATCH_TABLE_ID = :ID order by T.TRANSACTION_NUMBER, T.TRANSACTION_TABLE_ID"));
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(batchId);
    query.Open();
    QList<TBatchTransRow> rows;
    for (; !query.Eof(); query.Next()) {
        const auto& f = query.Fields();
        TBatchTransRow row;
        row.ID = f[0]->AsInteger();
        row.MemberID = f[1]->AsInteger();
        row.Number = f[2]->AsInteger();
        row.Status = f[3]->AsInteger();
        row.Date = f[4]->AsDate();
        row.EffectiveDate = f[5]->AsDate();
        row.ActivityCode = f[6]->AsString();
        row.LastName = f[7]->AsString();
        row.FirstName = f[8]->AsString();
        row.MI = f[9]->AsString();
        row.MemberNumber = f[10]->AsString();
        row.PaymentType = f[11]->AsString();
        row.ReceiptNumber = f[12]->AsString();
        row.Note = f[13]->AsString();
        row.Amount = f[14]->IsNull() ? QString() : f[14]->AsCurrency().ToString(2);
        // Keeps no payment apart from a payment of zero, which reads as 0. MoveTransaction puts
        // the same -1e9 in its SQL for a missing payment, so the two must change together.
        row.AmountValue = f[14]->IsNull() ? -1e9 : f[14]->AsFloat();
        row.Voided = f[15]->AsString().trimmed() == u"T";
        row.ActivityDescription = f[16]->AsString().trimmed();
        row.PaymentTypeDescription = f[17]->AsString().trimmed();
        rows << row;
    }
    query.Close();
    return rows;
}

// A period of 1 February 2024 appears as 02/2024.
QString TBatchList::ClosedPeriodMessage(const QDate& period) {
    return QStringLiteral("This batch cannot be edited.  The reporting period for this batch (") +
           period.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(") has been closed.");
}

QString TBatchList::PendingPaymentMessage(const QString& batchName) {
    return QStringLiteral(" Batch ") + batchName + QStringLiteral(" cannot be closed.  ") +
           QStringLiteral("A payment has been created but not saved in this batch.  Please save this payment and try again.");
}

// Works in two passes. The first reads the batches and checks the periods, so a closed period is
// refused before any update; the second makes the changes.
int TBatchList::SetClosed(const QList<int>& batchIds, bool closing, const QDate& firstOpenPeriod, int pendingBatchId,
                          const QDateTime& now) {
    QList<TBatchRow> rows;
    for (int id : batchIds) {
        const TBatchRow row = Batch(id);
        if (row.ID == 0)
            continue;  // deleted meanwhile
        // Applies only to a batch that would really be re-opened. With a first open period of 1
        // March, a closed batch of 1 February is refused and one of 1 March is allowed. If either
        // date is invalid the check is skipped.
        if (!closing && row.Closed && row.Period.isValid() && firstOpenPeriod.isValid() && row.Period < firstOpenPeriod)
            throw EDatabaseError(ClosedPeriodMessage(row.Period));
        rows << row;
    }
    int changed = 0;
    for (const TBatchRow& row : rows) {
        // Comes before the pending-payment check, so a pending batch that is already closed is
        // skipped and not refused.
        if (row.Closed == closing)
            continue;
        if (closing && row.ID == pendingBatchId)
            throw EDatabaseError(PendingPaymentMessage(row.Code));
        // Each batch gets its own transaction, which is why a later refusal leaves the earlier
        // changes in place. For an id given twice, the second update no longer finds the old state
        // and adds nothing to the count.
        TTransactionScope scope(database_);
        // Only a row still in the state it was read in changes.
        changed += ExecOne(database_,
                           QStringLiteral("update TRANSACTION_BATCH set RECONCILED = :NEW_STATE, RECONCILE_DATE = :WHEN "
                                          "where TRANSACTION_BATCH_TABLE_ID = :ID and RECONCILED = :OLD_STATE"),
                           {{QStringLiteral("NEW_STATE"), closing ? QStringLiteral("T") : QStringLiteral("F")},
                            {QStringLiteral("WHEN"), closing ? QVariant(now) : QVariant()},
                            {QStringLiteral("ID"), row.ID},
                            {QStringLiteral("OLD_STATE"), closing ? QStringLiteral("F") : QStringLiteral("T")}});
        scope.Commit();
    }
    return changed;
}

QList<TBatchRow> TBatchList::MoveTargets(int batchId) {
    // Read for its period, which the targets must share.
    const TBatchRow source = Batch(batchId);
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QString::fromLatin1(kBatchColumns) +
                     QStringLiteral("where B.TRANSACTION_BATCH_TABLE_ID <> :ID and B.RECONCILED = 'F' "
                                    "and B.BATCH_PERIOD = :PERIOD "
                                    "and ((B.TRANSACTION_BATCH_TABLE_ID > 0) or (B.TRANSACTION_BATCH_TABLE_ID < -100000)) "
                                    "order by B.BATCH_DATE, B.TRANSACTION_BATCH_TABLE_ID"));
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(batchId);
    query.ParamByName(QStringLiteral("PERIOD")).SetAsDate(source.Period);
    return ReadBatches(query);
}

QList<TBatchRow> TBatchList::OpenMoveTargets(int batchId) {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QString::fromLatin1(kBatchColumns) +
                     QStringLiteral("where B.TRANSACTION_BATCH_TABLE_ID <> :ID and B.RECONCILED = 'F' "
                                    "and ((B.TRANSACTION_BATCH_TABLE_ID > 0) or (B.TRANSACTION_BATCH_TABLE_ID < -100000)) "
                                    "order by B.BATCH_DATE, B.TRANSACTION_BATCH_TABLE_ID"));
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(batchId);
    return ReadBatches(query);
}

// Checks the transaction against what the user saw, then updates it in the same database
// transaction. The coalesce defaults in the check mirror how missing values are held in the row: 0
// for numbers, empty for text, -1e9 for the amount. The amount is compared with a tolerance
// because it travels as a double: 25.00 against 25.01 differs by 0.01, far above 0.00005, and
// counts as changed.
void TBatchList::MoveTransaction(const TBatchTransRow& seen, int sourceBatchId, int targetId) {
    const QString changed = QStringLiteral(
        "Problem changing batch name: the transaction was changed at another workstation since the list was read. "
        "Refresh the list and try again.");
    try {
        TTransactionScope scope(database_);
        // The transaction and its payment as they were read: anything else means another workstation
        // changed it in between.
        const QVariant current = SelectOne(
            database_,
            QStringLiteral("select count(*) from MEMBER_TRANSACTION T left outer join PAYMENT P "
                           "on P.TRANSACTION_TABLE_ID = T.TRANSACTION_TABLE_ID "
                           "where T.TRANSACTION_TABLE_ID = :ID and T.TRANSACTION_BATCH_TABLE_ID = :SOURCE "
                           "and coalesce(T.STATUS, 0) = :STATUS and coalesce(T.MEMBER_TABLE_ID, 0) = :MEMBER_ID "
                           "and coalesce(T.ACTIVITY_CODE, '') = :ACTIVITY and coalesce(T.TRANSACTION_NUMBER, 0) = :NUM "
                           "and abs(coalesce(P.PAYMENT_AMOUNT, -1e9) - :AMOUNT) < 0.00005 "
                           "and coalesce(P.PAYMENT_NOTE, '') = :NOTE"),
            {{QStringLiteral("ID"), seen.ID},
             {QStringLiteral("SOURCE"), sourceBatchId},
             {QStringLiteral("STATUS"), seen.Status},
             {QStringLiteral("MEMBER_ID"), seen.MemberID},
             {QStringLiteral("ACTIVITY"), seen.ActivityCode},
             {QStringLiteral("NUM"), seen.Number},
             {QStringLiteral("AMOUNT"), seen.AmountValue},
             {QStringLiteral("NOTE"), seen.Note}});
        // A count of 0 means some compared value or the source batch no longer matches. The throw
        // leaves before Commit.
        if (current.toInt() != 1)
            throw EDatabaseError(changed);
        // The target's state is tested inside the update itself, so a batch closed after the
        // target list was read matches no row. The target key is bound under two names, one for
        // each place it is used.
        const int moved = ExecOne(
            database_,
            QStringLiteral("update MEMBER_TRANSACTION set TRANSACTION_BATCH_TABLE_ID = :TARGET "
                           "where TRANSACTION_TABLE_ID = :ID and TRANSACTION_BATCH_TABLE_ID = :SOURCE "
                           "and exists (select 1 from TRANSACTION_BATCH B where B.TRANSACTION_BATCH_TABLE_ID = :TARGET_CHECK "
                           "and B.RECONCILED = 'F')"),
            {{QStringLiteral("TARGET"), targetId},
             {QStringLiteral("ID"), seen.ID},
             {QStringLiteral("SOURCE"), sourceBatchId},
             {QStringLiteral("TARGET_CHECK"), targetId}});
        if (moved != 1)
            throw EDatabaseError(QStringLiteral("Problem changing batch name: the batch chosen is no longer open."));
        scope.Commit();
    } catch (const EDBEngineError& e) {
        // A lock conflict means another workstation is changing the same data right now, so it
        // gets the same message as a change already made. Other engine errors keep their own text
        // behind the prefix.
        if (IsLockConflict(e))
            throw EDatabaseError(changed);
        throw EDatabaseError(QStringLiteral("Problem changing batch name: ") + ExceptionMessage(e));
    }
}

// Counts again inside the transaction rather than relying on a count the caller may have read
// earlier. A key that no longer exists also returns true, since nothing is left to count and the
// deletes' results are not looked at.
bool TBatchList::DeleteEmptyBatch(int batchId) {
    TTransactionScope scope(database_);
    if (TransactionCount(batchId) > 0)
        return false;
    // The sharing rows go first, while the batch they refer to still exists; both deletes are
    // committed together.
    ExecOne(database_, QStringLiteral("delete from USER_TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = :ID"),
            {{QStringLiteral("ID"), batchId}});
    ExecOne(database_, QStringLiteral("delete from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = :ID"),
            {{QStringLiteral("ID"), batchId}});
    scope.Commit();
    return true;
}
