/*
 * Decides whether a batch may be closed, reopened or edited and whether a transaction may move to
 * another period, and adds up a batch's totals. The rules read the database directly and write
 * nothing to it; questions and refusals go to the person through host_. A false result means "do
 * not proceed", but BeforeReopenBatch throws EDatabaseError when the user lacks the right. The
 * options passed to the constructor switch some of the checks on or off.
 */
#include "entry/batches/EditionBatchRules.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "framework/periods/Periods.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QLocale>
#include <QSet>

namespace {

// Gives flags and codes a form that can be compared: an invalid value becomes an empty string, and
// padding blanks, as fixed-width CHAR columns have, are removed.
QString Text(const QVariant& value) { return value.isValid() ? value.toString().trimmed() : QString(); }

}  // namespace

// A null host is replaced by the built-in one, so the rules can use host_ without testing it. A
// host passed in is kept as a pointer and must outlive this object.
TEditionBatchRules::TEditionBatchRules(TDatabase& database, TEditionBatchOptions options, IBatchRulesHost* host)
    : database_(database), options_(std::move(options)), host_(host ? host : &defaultHost_) {}

// Counts transactions but sums payments. The left join returns one row for each payment and one
// row for a transaction without any. If transaction 7 has payments of 20.00 and 5.00 and
// transaction 8 has none, three rows give a Count of 2 and a total of 25.00. Voided transactions
// are left out, and a null VOIDED counts as not voided.
TBatchTotals TEditionBatchRules::Totals(int batchId) {
    // Added up here in money: the database keeps the amounts as doubles.
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("select MT.TRANSACTION_TABLE_ID, P.PAYMENT_AMOUNT from MEMBER_TRANSACTION MT "
                                    "left join PAYMENT P on P.TRANSACTION_TABLE_ID = MT.TRANSACTION_TABLE_ID "
                                    "where MT.TRANSACTION_BATCH_TABLE_ID = :BATCH and coalesce(MT.VOIDED, 'F') <> 'T'"));
    query.ParamByName(QStringLiteral("BATCH")).SetAsInteger(batchId);
    query.Open();
    TBatchTotals totals;
    // Remembers the transactions already counted, since one with several payments comes back in
    // several rows.
    QSet<int> counted;
    for (; !query.Eof(); query.Next()) {
        const auto& f = query.Fields();
        if (!counted.contains(f[0]->AsInteger())) {
            counted.insert(f[0]->AsInteger());
            ++totals.Count;
        }
        // The amount is null when the left join found no payment; such a transaction counts but
        // adds no money.
        if (!f[1]->IsNull())
            totals.TotalReceived += f[1]->AsCurrency();
    }
    query.Close();
    return totals;
}

QDateTime TEditionBatchRules::LastTransactionDate(int batchId) {
    return SelectOne(database_, QStringLiteral("select LAST_TRANSACTION_DATE from GET_LAST_TRANSACTION_DATE(:BATCH)"),
                     {{QStringLiteral("BATCH"), batchId}})
        .toDateTime();
}

QDateTime TEditionBatchRules::LastJournalDate(int batchId) {
    return SelectOne(database_,
                     QStringLiteral("select LAST_JOURNAL_DATE from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = :BATCH"),
                     {{QStringLiteral("BATCH"), batchId}})
        .toDateTime();
}

// True when the batch changed after its last journal or has had no journal at all. A change at
// 10:05 after a journal at 10:00 counts as missing, while equal times do not. A batch without a
// last transaction date needs no journal.
bool TEditionBatchRules::JournalMissing(int batchId) {
    const QDateTime changed = LastTransactionDate(batchId);
    if (!changed.isValid())
        return false;
    const QDateTime journal = LastJournalDate(batchId);
    return !journal.isValid() || changed > journal;
}

QString TEditionBatchRules::WebBatchMessage(const QString& name, const QDateTime& until) {
    return QStringLiteral("The web batch: \"") + name + QStringLiteral("\" must remain open until ") +
           until.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}

QString TEditionBatchRules::UnprintedReceiptsMessage(const QString& name) {
    return QStringLiteral("All Official Receipts have not been printed for Batch: ") + name +
           QStringLiteral(".  This Batch cannot be closed.");
}

// Counts payments still without a receipt number on official-receipt transactions that are not
// voided. A transaction with two such payments counts twice, which does no harm to CanCloseBatch
// because it only asks whether the result is above zero.
int TEditionBatchRules::UnprintedOfficialReceipts(int batchId) {
    const QString printBA = Text(SelectOne(
        database_, QStringLiteral("select PRINT_BA_RECEIPTS from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = :BATCH"),
        {{QStringLiteral("BATCH"), batchId}}));
    QString sql = QStringLiteral(
        "select count(*) from MEMBER_TRANSACTION MT "
        "join PAYMENT P on (MT.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID) "
        "where MT.OFFICIAL_RECEIPT = 'T' and coalesce(MT.VOIDED, 'F') <> 'T' and P.RECEIPT_NUMBER is null "
        "and MT.TRANSACTION_BATCH_TABLE_ID = :BATCH");
    // Unless the batch's flag is exactly 'T', the count is narrowed to member type 'A'; an empty
    // or null flag narrows it too.
    if (printBA != u"T")
        sql += QStringLiteral(" and MT.SNAP_MEMBER_TYPE = 'A'");
    return SelectOne(database_, sql, {{QStringLiteral("BATCH"), batchId}}).toInt();
}

// Runs the checks in a fixed order and stops at the first that fails. An unknown or already closed
// batch is refused without a message. Only the journal check can be overruled by the person; the
// web batch and receipt checks are final.
bool TEditionBatchRules::CanCloseBatch(int batchId) {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("select BATCH_CODE, BATCH_TYPE_CODE, BATCH_DATE, RECONCILED from TRANSACTION_BATCH "
                                    "where TRANSACTION_BATCH_TABLE_ID = :BATCH"));
    query.ParamByName(QStringLiteral("BATCH")).SetAsInteger(batchId);
    query.Open();
    if (query.Eof())
        return false;
    const QString name = query.Fields()[0]->AsString();
    const QString type = query.Fields()[1]->AsString().trimmed();
    const QDateTime batchDate = query.Fields()[2]->AsDateTime();
    // Only 'F' counts as open. A null or any other value makes the batch not closable.
    const bool open = query.Fields()[3]->AsString().trimmed() == u"F";
    query.Close();
    if (!open)
        return false;
    // A web batch stays open until the midnight after its batch date, while the web tables exist.
    if (type == u"WEBAUTO" && options_.PreventEarlyClosureOfWebBatch &&
        SelectOne(database_,
                  QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'SYM_OUTGOING_BATCH'"))
                .toInt() > 0) {
        // A batch dated 03/14 at 15:20 gives 03/15 00:00. At 23:59 on the 14th closing is refused;
        // from midnight on the test passes, because the comparison is strict.
        const QDateTime until(batchDate.date().addDays(1), QTime(0, 0));
        if (Clock() < until) {
            host_->Tell(WebBatchMessage(name, until));
            return false;
        }
    }
    // The order of the conditions matters: the journal dates are read only when the option is on,
    // and the question appears only when a journal is missing.
    if (options_.ForceJournalBeforeClose && JournalMissing(batchId) &&
        !host_->Confirm(QStringLiteral("A Cash Receipts Journal has not been run since the last update to batch: ") + name +
                        QStringLiteral(".  Continue anyway?")))
        return false;
    if (UnprintedOfficialReceipts(batchId) > 0) {
        host_->Tell(UnprintedReceiptsMessage(name));
        return false;
    }
    return true;
}

// Refuses in two ways: an exception when the user lacks the right, and false when a permitted user
// answers no. Callers have to handle both.
bool TEditionBatchRules::BeforeReopenBatch(const QDate& batchPeriod, const QDate& firstOpenPeriod,
                                           const TBatchRightsUser& user) {
    // Checked only when the option is set; either CheckedSysdba or a SystemLevel of 2 or more is
    // enough.
    if (options_.RequireFullSystemPrivilegeToReOpenBatch && !user.CheckedSysdba && user.SystemLevel < 2)
        throw EDatabaseError(QStringLiteral("You do not have the permission level needed to re-open a batch"));
    // If either date is unknown the period check is skipped. The first open period itself is still
    // open, so only earlier ones come under this rule.
    if (batchPeriod.isValid() && firstOpenPeriod.isValid() && batchPeriod < firstOpenPeriod) {
        // For other users a closed period is a hard stop, and the text names the period in English
        // whatever the system language, such as "June 2024". CheckedSysdba gets a warning and may
        // go on.
        if (!user.CheckedSysdba)
            throw EDatabaseError(
                QStringLiteral("You are attempting to re-open a batch in a period which is now closed.  If any official "
                               "ORVU payment information is added or changed, the month-end report for this period "
                               "should be re-prepared.  If you wish to proceed, you will need to re-open the period for (") +
                QLocale(QLocale::English).toString(batchPeriod, QStringLiteral("MMMM yyyy")) +
                QStringLiteral(") in the system options, and try again."));
        return host_->Confirm(QStringLiteral(
            "You are attempting to re-open a batch in a period which is now closed.  Be careful, this will potentially "
            "result in the IO having different data than the local unless the month-end report for this period is "
            "re-prepared."));
    }
    return true;
}

// A move within one period passes without any question. Otherwise the person confirms first, and
// only then do the three database checks run, each only if the one before it passed, so at most
// one reason is reported.
bool TEditionBatchRules::ValidateTransactionMove(int transId, const QDate& sourcePeriod, const QDate& targetPeriod) {
    if (sourcePeriod == targetPeriod)
        return true;
    if (!host_->Confirm(QStringLiteral("Warning: you are moving a transaction from one period to another.  This could "
                                       "result in an IO percapita error.  Please be careful!  Continue anyway?")))
        return false;
    QString refusal;
    if (!MoveAllowedForActivity(transId))
        refusal = QStringLiteral("This transaction contains a membership activity.\r\nMembership activities can not be "
                                 "moved between open periods.\r\nPlease make any necessary changes manually.");
    else if (!MoveKeepsArrearsBelowLimit(transId, sourcePeriod, targetPeriod))
        refusal = QStringLiteral("Moving this transaction would make the member three (3) months or more in arrears.\r\n"
                                 "This would trigger a reinstatement charge in the destination batch.\r\nThis transaction "
                                 "cannot be moved for this reason, and you will need to make any necessary changes manually.");
    else if (!MoveLeavesOtherTransactionsIntact(transId, targetPeriod))
        refusal = QStringLiteral("Another transaction has affected changes made by this transaction so it cannot be moved.\r\n"
                                 "Please make any necessary changes manually.");
    if (refusal.isEmpty())
        return true;
    host_->Tell(refusal);
    host_->Tell(QStringLiteral("Transaction was not moved!"));
    return false;
}

// Only activity code "X" may move. An empty code does not match and so refuses the move.
bool TEditionBatchRules::MoveAllowedForActivity(int transId) {
    return Text(SelectOne(database_,
                          QStringLiteral("select ACTIVITY_CODE from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = :ID"),
                          {{QStringLiteral("ID"), transId}})) == u"X";
}

// Works out how far the member had paid before this transaction and measures from there to the
// target period. Cases with nothing to measure, such as no quantity, no valid paid-through date or
// a move that does not go forward, pass.
bool TEditionBatchRules::MoveKeepsArrearsBelowLimit(int transId, const QDate& sourcePeriod, const QDate& targetPeriod) {
    const QVariant months = SelectOne(database_,
                                      QStringLiteral("select sum(C.CHARGE_QUANTITY) from CHARGE C where C.TRANSACTION_TABLE_ID "
                                                     "= :TTID and C.CHARGE_CODE = 'D' and C.APPLIED = 'T'"),
                                      {{QStringLiteral("TTID"), transId}});
    if (!months.isValid())
        return true;
    // Only a move to a later period can lengthen the gap, so an earlier or equal target needs no
    // further query.
    if (!(targetPeriod > sourcePeriod))
        return true;
    const QDate paidThru = SelectOne(database_,
                                     QStringLiteral("select first 1 C.PAID_THRU_DATE from CHARGE C where C.TRANSACTION_TABLE_ID "
                                                    "= :TTID and C.CHARGE_CODE = 'D' order by C.CHARGE_DATE desc"),
                                     {{QStringLiteral("TTID"), transId}})
                               .toDate();
    if (!paidThru.isValid())
        return true;
    // Steps back by the months this transaction paid: with a quantity of 2 and a date paid through
    // June, the earlier state is April. The cast drops fractions, so 2.5 also steps back two. The
    // step is monthly whatever period type is configured.
    const QDate before = IncPeriod(ptMonthly, -int(months.toDouble()), true, paidThru);
    // The distance is counted in the configured period type, monthly when none is set. A count of
    // up to 3 passes.
    const TtvnPeriodType type = PeriodTypeFromString(options_.PeriodTypeStr.isEmpty() ? QStringLiteral("M")
                                                                                       : options_.PeriodTypeStr);
    return PeriodCount(type, before, targetPeriod) <= 3;
}

// Compares this transaction's charges with the member's charges in other transactions of batches
// not yet closed. The move is refused if, for the same charge code, the order of the periods and
// the order of the paid-through dates would no longer agree.
bool TEditionBatchRules::MoveLeavesOtherTransactionsIntact(int transId, const QDate& targetPeriod) {
    // One charge reduced to what the comparison needs. Period stays empty for the moved
    // transaction's own charges, as targetPeriod takes its place.
    struct TCharge {
        QString Code;
        QDate Period, PaidThru;
    };
    QList<TCharge> own, others;
    {
        TLiteQuery query;
        query.SetDatabaseName(database_.DatabaseName);
        query.SetSQLText(QStringLiteral("select C.CHARGE_CODE, C.PAID_THRU_DATE, C.MEMBER_TABLE_ID from CHARGE C "
                                        "where C.TRANSACTION_TABLE_ID = :TTID"));
        query.ParamByName(QStringLiteral("TTID")).SetAsInteger(transId);
        query.Open();
        for (; !query.Eof(); query.Next())
            own << TCharge{query.Fields()[0]->AsString().trimmed(), {}, query.Fields()[1]->AsDate()};
        query.Close();
    }
    const int member = SelectOne(database_,
                                 QStringLiteral("select MEMBER_TABLE_ID from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = :ID"),
                                 {{QStringLiteral("ID"), transId}})
                           .toInt();
    {
        TLiteQuery query;
        query.SetDatabaseName(database_.DatabaseName);
        // The test on RECONCILED in the where clause also drops charges that have no batch,
        // because a comparison with null is not true; the outer joins do not bring them back.
        query.SetSQLText(QStringLiteral(
            "select C.CHARGE_CODE, TB.BATCH_PERIOD, C.PAID_THRU_DATE from CHARGE C "
            "left outer join MEMBER_TRANSACTION MT on C.TRANSACTION_TABLE_ID = MT.TRANSACTION_TABLE_ID "
            "left outer join TRANSACTION_BATCH TB on MT.TRANSACTION_BATCH_TABLE_ID = TB.TRANSACTION_BATCH_TABLE_ID "
            "where C.TRANSACTION_TABLE_ID <> :TTID and C.MEMBER_TABLE_ID = :MTID and TB.RECONCILED <> 'T'"));
        query.ParamByName(QStringLiteral("TTID")).SetAsInteger(transId);
        query.ParamByName(QStringLiteral("MTID")).SetAsInteger(member);
        query.Open();
        for (; !query.Eof(); query.Next())
            others << TCharge{query.Fields()[0]->AsString().trimmed(), query.Fields()[1]->AsDate(),
                              query.Fields()[2]->AsDate()};
        query.Close();
    }
    for (const TCharge& o : others)
        for (const TCharge& s : own) {
            // Charges with different codes never conflict, so a transaction without charges of its
            // own can always move under this rule.
            if (o.Code != s.Code)
                continue;
            // Take a move to May of a charge paid through 06/30. Another charge in June paid
            // through only 05/31 would then follow it with an earlier date, so the move is
            // refused.
            if (o.Period > targetPeriod && o.PaidThru < s.PaidThru)
                return false;
            // The mirror case: with the same move to May, a charge in April already paid through
            // 07/31 would precede it with a later date. Charges whose period equals the target
            // pass both tests.
            if (o.Period < targetPeriod && o.PaidThru > s.PaidThru)
                return false;
        }
    return true;
}

// Tells the person why when it refuses, so the caller needs no message of its own. Blanks around
// the code are ignored, and codes other than "CN", the empty one included, may be shown.
bool TEditionBatchRules::MayShowTransaction(const QString& activityCode) {
    if (activityCode.trimmed() != u"CN")
        return true;
    host_->Tell(QStringLiteral("This is an audit transaction only and cannot be viewed in the payment screen. No payment "
                               "or membership activity is present."));
    return false;
}

// Editing and deleting share one right, taken from ActivityLevel, while adding a member depends on
// MemberLevel. Each asks for level 2 exactly, and CheckedSysdba grants all three regardless of the
// levels.
TBatchButtonRights TEditionBatchRules::ButtonRights(const TBatchRightsUser& user) {
    TBatchButtonRights rights;
    rights.MayEdit = user.ActivityLevel == 2 || user.CheckedSysdba;
    rights.MayDeleteBatch = rights.MayEdit;
    rights.MayAddMember = user.MemberLevel == 2 || user.CheckedSysdba;
    return rights;
}
