/*
 * Loads the keys and display data of a batch's transactions, then has the dues engine delete them
 * one by one. Load must come before Run, which walks the loaded rows and does not query again. A
 * failure is recorded with its reason and the loop goes on, so one bad transaction doesn't stop
 * the others. The counters and the exception list feed the closing text and the form's grid.
 */
#include "entry/batches/BatchDeleteRun.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

namespace {

// The engine's batch mode for the length of the run: no questions to a person.
class TBatchActionScope {
public:
    // Keeps the engine's earlier mode, and the destructor puts it back even when an exception
    // leaves the run.
    explicit TBatchActionScope(TCustDuesActivityDataForm& engine) : engine_(engine), kept_(engine.BatchAction) {
        engine_.BatchAction = true;
    }
    ~TBatchActionScope() { engine_.BatchAction = kept_; }

private:
    TCustDuesActivityDataForm& engine_;
    bool kept_;
};

}  // namespace

TBatchDeleteRun::TBatchDeleteRun(TCustDuesActivityDataForm& engine, TDatabase& database, int batchId)
    : engine_(engine), database_(database), batchId_(batchId) {}

int TBatchDeleteRun::Load() {
    rows_.clear();
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    // The outer join keeps transactions without a matching member; their name fields are then
    // null. The table key settles the order among equal or missing numbers.
    query.SetSQLText(QStringLiteral(
        "select T.TRANSACTION_TABLE_ID, T.TRANSACTION_NUMBER, T.TRANSACTION_DATE, T.ACTIVITY_CODE, "
        "M.LAST_NAME, M.FIRST_NAME, M.MI from MEMBER_TRANSACTION T "
        "left outer join MEMBER M on M.MEMBER_TABLE_ID = T.MEMBER_TABLE_ID "
        "where T.TRANSACTION_BATCH_TABLE_ID = :BATCH_ID "
        "order by T.TRANSACTION_NUMBER desc, T.TRANSACTION_TABLE_ID desc"));
    query.ParamByName(QStringLiteral("BATCH_ID")).SetAsInteger(batchId_);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        Row row;
        row.Key = query.Fields()[0]->AsInteger();
        row.Info.TransactionNumber = query.Fields()[1]->IsNull() ? 0 : query.Fields()[1]->AsInteger();
        row.Info.TransactionDate = query.Fields()[2]->AsDate();
        row.Info.ActivityCode = query.Fields()[3]->AsString();
        row.Info.LastName = query.Fields()[4]->AsString();
        row.Info.FirstName = query.Fields()[5]->AsString();
        row.Info.MI = query.Fields()[6]->AsString();
        rows_ << row;
    }
    query.Close();
    return TransCount();
}

bool TBatchDeleteRun::DeleteOne(const Row& row, QString& reason) {
    QString block;
    try {
        engine_.EditTransaction(batchId_, row.Key);
        // Copied before the delete is tried, so the message from loading is at hand for both
        // failure paths below.
        block = engine_.BlockMessage;
        // DeleteTrans is reached only when TransDeletable agrees; a false from either one leads to
        // the same reason text.
        if (engine_.TransDeletable() && engine_.DeleteTrans(false))
            return true;
        reason = block.isEmpty() ? QStringLiteral("The transaction cannot be deleted.") : block;
    } catch (const std::exception& e) {
        reason = ExceptionMessage(e) + QStringLiteral(" | ") + block;
    }
    // What the failed attempt left open in the engine goes, so the next one starts clean.
    try {
        // Reached after a refusal as well as after an exception, but not after a success. An error
        // in this cleanup is swallowed, so the reason already set is what gets reported.
        engine_.ChangesMadeSomeWhere(true);
        engine_.OpenTransaction(-2);
    } catch (const std::exception&) {
    }
    return false;
}

void TBatchDeleteRun::Run() {
    const TBatchActionScope quiet(engine_);
    for (const Row& row : rows_) {
        // Tested before the count goes up: a run of 10 cancelled after 3, one of them failed,
        // reports 10 transactions, 3 attempted and 2 successful.
        if (Cancelled && Cancelled())
            break;
        ++attempted_;
        QString reason;
        if (DeleteOne(row, reason)) {
            ++completed_;
        } else {
            TBatchDeleteException failed = row.Info;
            failed.Message = reason;
            exceptions_ << failed;
        }
        if (Progress)
            Progress(attempted_);
    }
}

QString TBatchDeleteRun::StartText(int count) {
    return QStringLiteral("This batch contains %1 transactions.  Press proceed to delete as many as possible.").arg(count);
}

QString TBatchDeleteRun::EndText() const {
    return QStringLiteral("Of %1 transactions, %2 deletions attempted and %3 were successful.  Transactions that "
                          "could not be deleted are listed above.")
        .arg(TransCount())
        .arg(attempted_)
        .arg(completed_);
}
