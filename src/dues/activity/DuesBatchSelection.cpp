#include "dues/activity/DuesBatchSelection.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnClientDS.h"

TDuesBatchSelection::TDuesBatchSelection(TDatabase& database, QDate period, QString owner, QDate today)
    : database_(database), period_(period), owner_(std::move(owner)), today_(today) {}

bool TDuesBatchSelection::OffersNoBatch() {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("select count(*) from TRANSACTION_BATCH where coalesce(RECONCILED, 'F') <> 'T'"));
    query.Open();
    const int open = query.Fields()[0]->AsInteger();
    query.Close();
    return open == 0;
}

int TDuesBatchSelection::CreateBatch() {
    const int key = GetNextGeneratorKey(database_.DatabaseName, QStringLiteral("TRANSACTION_BATCH"),
                                        QStringLiteral("TRANSACTION_BATCH_TABLE_ID"), true);
    TTransactionScope scope(database_);
    TLiteQuery insert;
    insert.SetDatabaseName(database_.DatabaseName);
    insert.SetSQLText(QStringLiteral(
        "insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, BATCH_PERIOD, "
        "BATCH_OWNER, RECONCILED) values (:ID, :CODE, :BATCH_DATE, :PERIOD, :OWNER, 'F')"));
    insert.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
    insert.ParamByName(QStringLiteral("CODE")).SetAsString(QStringLiteral("AUTO ") + today_.toString(QStringLiteral("yyyy-MM-dd")));
    insert.ParamByName(QStringLiteral("BATCH_DATE")).SetAsDate(today_);
    insert.ParamByName(QStringLiteral("PERIOD")).SetValue(period_.isValid() ? QVariant(period_) : QVariant());
    insert.ParamByName(QStringLiteral("OWNER")).SetAsString(owner_);
    insert.ExecSQL();
    scope.Commit();
    batchId_ = key;
    inserted_ = true;
    return key;
}
