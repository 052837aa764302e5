/*
 * Lists the open receipt batches a user may pay into, remembers the chosen one, and writes new
 * ones. Choices is the common base: BatchAvailable searches its list, and CreateBatch looks there
 * before it inserts anything. Both ways of making a batch end in InsertBatch, inside a transaction
 * that the caller opens and commits. The choice lives in batchId_, where -1 means none, and a new
 * batch becomes the choice only after its commit. Automatic creation also takes a lock on the
 * user's staff row and repeats the whole transaction when that lock is held elsewhere.
 */
#include "dues/activity/DuesBatchSelection.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnClientDS.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QThread>
#include <algorithm>

namespace {


QString Today(const QDateTime& now) { return now.date().toString(QStringLiteral("MM/dd/yyyy")); }

}  // namespace

// Holds the database by reference, so the connection must outlive this object. The settings are
// kept as given, so Now stays the moment passed in, however long the object lives.
TDuesBatchSelection::TDuesBatchSelection(TDatabase& database, TBatchSelectionSettings settings)
    : database_(database), settings_(std::move(settings)) {}

// Reads the database anew at each call, so batches committed elsewhere can appear between two
// calls. A null RECONCILED counts as open.
QList<TBatchChoice> TDuesBatchSelection::Choices() {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    // Keys 0 and -1 to -100000 are the hidden batches; they are never offered.
    query.SetSQLText(QStringLiteral(
        "select B.TRANSACTION_BATCH_TABLE_ID, B.BATCH_CODE, B.BATCH_DATE, B.BATCH_PERIOD, B.BATCH_OWNER, "
        "T.DESCRIPTION from TRANSACTION_BATCH B "
        "left join TRANSACTION_BATCH_TYPE T on T.BATCH_TYPE_CODE = B.BATCH_TYPE_CODE "
        "where ((B.TRANSACTION_BATCH_TABLE_ID > 0) or (B.TRANSACTION_BATCH_TABLE_ID < -100000)) "
        "and coalesce(B.RECONCILED, 'F') = 'F' and B.BATCH_PERIOD = :PERIOD "
        "and (upper(trim(B.BATCH_OWNER)) = :OWNER or exists (select 1 from USER_TRANSACTION_BATCH U "
        "where U.TRANSACTION_BATCH_TABLE_ID = B.TRANSACTION_BATCH_TABLE_ID and upper(trim(U.RDB$USER)) = :SHARED_USER)) "
        "order by B.BATCH_DATE, B.TRANSACTION_BATCH_TABLE_ID"));
    query.ParamByName(QStringLiteral("PERIOD")).SetAsDate(settings_.WorkingPeriod);
    // Trimmed and upper-cased to match what the SQL does to the columns; an owner " mary " finds
    // batches of "MARY".
    query.ParamByName(QStringLiteral("OWNER")).SetAsString(settings_.Owner.trimmed().toUpper());
    query.ParamByName(QStringLiteral("SHARED_USER")).SetAsString(settings_.Owner.trimmed().toUpper());
    query.Open();
    QList<TBatchChoice> choices;
    for (; !query.Eof(); query.Next()) {
        TBatchChoice choice;
        choice.ID = query.Fields()[0]->AsInteger();
        choice.Code = query.Fields()[1]->AsString();
        choice.Date = query.Fields()[2]->AsDate();
        choice.Period = query.Fields()[3]->AsDate();
        choice.Owner = query.Fields()[4]->AsString();
        choice.TypeDescription = query.Fields()[5]->AsString();
        choices << choice;
    }
    query.Close();
    return choices;
}

// With owner MARY on 7 March 2024, "name+date" gives "MARY 03/07/2024": the option is compared
// without regard to case. An empty option falls through to the last return and so proposes an
// empty name.
QString TDuesBatchSelection::ProposedBatchName() const {
    const QString code = settings_.NameCode.trimmed();
    if (code.compare(QLatin1String("Name+Date"), Qt::CaseInsensitive) == 0)
        return settings_.Owner + u' ' + Today(settings_.Now);
    if (code.compare(QLatin1String("Name+Period"), Qt::CaseInsensitive) == 0)
        return settings_.Owner + u' ' + PeriodToString(settings_.PeriodType, settings_.WorkingPeriod);
    if (code.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
        return QString();
    return code;
}

QString TDuesBatchSelection::AutoBatchName() const {
    const QString proposed = ProposedBatchName();
    return proposed.isEmpty() ? QStringLiteral("Payment Batch ") + Today(settings_.Now) : proposed;
}

bool TDuesBatchSelection::BatchAvailable(int batchId) {
    // -1 stands for no choice, so the query is spared.
    if (batchId == -1)
        return false;
    const QList<TBatchChoice> choices = Choices();
    return std::any_of(choices.begin(), choices.end(), [batchId](const TBatchChoice& c) { return c.ID == batchId; });
}

void TDuesBatchSelection::Choose(int batchId) {
    // With batch 7 open and 7 as the default, choosing 7 gives -1. With 7 open but 3 as the
    // default, the choice stays 7 and 7 is stored as the new default.
    batchId_ = batchId == batchId_ && batchId == settings_.DefaultBatchID ? -1 : batchId;
    if (batchId_ != -1 && !doNotChangeDefault_ && settings_.StoreDefaultBatch)
        settings_.StoreDefaultBatch(batchId_);
}

// Opens no transaction of its own. RECONCILED 'F' makes the row count as open in Choices; an
// invalid working period is written as null, which the period comparison there never matches.
int TDuesBatchSelection::InsertBatch(const QString& name, int key) {
    ExecOne(database_,
            QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, "
                           "BATCH_PERIOD, BATCH_OWNER, RECONCILED) values (:ID, :CODE, :BATCH_DATE, :PERIOD, :OWNER, 'F')"),
            {{QStringLiteral("ID"), key},
             {QStringLiteral("CODE"), name},
             {QStringLiteral("BATCH_DATE"), settings_.Now.date()},
             {QStringLiteral("PERIOD"), settings_.WorkingPeriod.isValid() ? QVariant(settings_.WorkingPeriod) : QVariant()},
             {QStringLiteral("OWNER"), settings_.Owner}});
    return key;
}

int TDuesBatchSelection::CreateNamedBatch(const QString& name) {
    const QString code = name.trimmed().toUpper();
    if (code.isEmpty())
        throw EDatabaseError(QStringLiteral("Batch Name is empty"));
    // Measured after trimming and upper-casing, because upper-casing can lengthen a text ("ß"
    // becomes "SS").
    if (code.size() > kMaxBatchName)
        throw EDatabaseError(QStringLiteral("The batch name \"%1\" is too long: a batch name holds at most %2 characters.")
                                 .arg(code)
                                 .arg(kMaxBatchName));
    const int key = GetNextGeneratorKey(database_.DatabaseName, QStringLiteral("TRANSACTION_BATCH"),
                                        QStringLiteral("TRANSACTION_BATCH_TABLE_ID"), true);
    TTransactionScope scope(database_);
    InsertBatch(code, key);
    scope.Commit();
    // Reached only after the commit, so a failed insert leaves the earlier choice standing. The
    // user's default batch is not touched here.
    batchId_ = key;
    inserted_ = true;
    return key;
}

// Makes a single try and lets a lock conflict escape to CreateBatch, which does the repeating.
// Must run inside the transaction that then looks for and inserts the batch, since the row lock
// lasts only until that transaction ends.
void TDuesBatchSelection::LockOwner() {
    // An update that changes nothing takes the row's write lock. A user without a staff row (the
    // database owner) has nothing to lock.
    try {
        ExecOne(database_,
                QStringLiteral("update STAFF set STAFF_CODE = STAFF_CODE "
                               "where upper(trim(STAFF_CODE)) = :OWNER or upper(trim(USERNAME)) = :OWNER"),
                {{QStringLiteral("OWNER"), settings_.Owner.trimmed().toUpper()}});
    } catch (const EDBEngineError& e) {
        // A user whose role may not write the staff table makes his batch without the lock; the look
        // for a batch made meanwhile still runs.
        if (IsLockConflict(e))
            throw;
    }
}

int TDuesBatchSelection::CreateBatch() {
    const QString name = AutoBatchName();
    // Checked before the loop, so a name that is too long fails without taking the lock. Unlike
    // CreateNamedBatch, the name keeps its case.
    if (name.size() > kMaxBatchName)
        throw EDatabaseError(QStringLiteral("The batch name \"%1\" is too long: a batch name holds at most %2 characters.")
                                 .arg(name)
                                 .arg(kMaxBatchName));
    for (int attempt = 1;; ++attempt) {
        try {
            // A fresh scope for each attempt; it is destroyed before the handler below runs, so
            // the pause is not spent inside it.
            TTransactionScope scope(database_);
            LockOwner();
            // Another workstation of the user may have made the batch while this one waited.
            const QList<TBatchChoice> made = Choices();
            int key = 0;
            if (!made.isEmpty()) {
                // The list is sorted by date and then key, so the oldest open batch is taken.
                key = made.first().ID;
                inserted_ = false;
            } else {
                key = InsertBatch(name, GetRandomUniqueKey(database_.DatabaseName, QStringLiteral("TRANSACTION_BATCH"),
                                                           QStringLiteral("TRANSACTION_BATCH_TABLE_ID")));
                inserted_ = true;
            }
            scope.Commit();
            batchId_ = key;
            // Done whatever SetDoNotChangeDefaultBatch was given; only Choose heeds that flag.
            if (settings_.StoreDefaultBatch)
                settings_.StoreDefaultBatch(key);
            return key;
        } catch (const EDBEngineError& e) {
            if (!IsLockConflict(e))
                throw;
            // With Attempts at 40, the first 39 conflicts lead to another try and the 40th ends in
            // this error. Even a value of 0 allows one try.
            if (attempt >= Attempts)
                throw EDatabaseError(QStringLiteral("A batch for %1 is being made at another workstation. Please try again.")
                                         .arg(settings_.Owner));
        }
        // The callback replaces the pause, so it has to do any waiting itself. Otherwise the wait
        // grows from 25 ms to 200 ms at the eighth attempt and stays there, about 7.1 seconds over
        // 39 pauses.
        if (settings_.BeforeRetry)
            settings_.BeforeRetry(attempt);
        else
            QThread::msleep(unsigned(25 * std::min(attempt, 8)));
    }
}
