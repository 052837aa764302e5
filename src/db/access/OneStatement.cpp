/*
 * Runs single statements with different amounts of reuse. SelectOne and ExecOne build a TLiteQuery
 * for one call and bind values by name. SelectOneKept takes its statement or query from those the
 * connection keeps. TRunStatement holds one driver statement of its own and takes values by marker
 * position. Where the driver is used directly, the work runs as a lambda in RunInTransaction and
 * hands its result out through a captured local.
 */
#include "db/access/OneStatement.h"

#include "db/access/KeptQueries.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "platform/data/Field.h"

namespace {

void Bind(TLiteQuery& query, const QString& databaseName, const QString& sql, const TSqlParamValues& values,
          bool parseParams) {
    // The parameters must exist before values can be set by name, so the flag and the text come
    // first.
    query.SetDatabaseName(databaseName);
    query.ParamCheck = parseParams;
    query.SetSQLText(sql);
    for (const auto& [name, value] : values)
        query.ParamByName(name).SetValue(value);
}

}  // namespace

QVariant SelectOne(const QString& databaseName, const QString& sql, const TSqlParamValues& values) {
    TLiteQuery query;
    Bind(query, databaseName, sql, values, true);
    query.Open();
    QVariant value;
    if (!query.Eof() && query.FieldCount() > 0)
        value = query.Fields()[0]->Value();
    query.Close();
    return value;
}

// Hands on only the name; the query looks its connection up by it in the session, so the database
// must be registered there.
QVariant SelectOne(TDatabase& database, const QString& sql, const TSqlParamValues& values) {
    return SelectOne(database.DatabaseName, sql, values);
}

QVariant SelectOneKept(TDatabase& database, const QString& sql, const TSqlParamValues& values) {
    // A colon anywhere in the text, even inside a literal, leads to the kept query below, as do
    // values or the lack of an open transaction.
    if (values.empty() && !sql.contains(u':') && database.InTransaction()) {
        // Without parameters (a generator's next value), inside the caller's transaction, the driver's
        // statement alone will do.
        QVariant value;
        database.RunInTransaction([&](FbTransaction& transaction) {
            FbCursor cursor =
                database.KeptQueries().Statement(database.Attachment(), transaction, sql).OpenCursor(transaction, {});
            std::vector<QVariant> row;
            // A NULL is not copied, so the caller gets the same invalid QVariant as for no row.
            if (cursor.Fetch(row) && !row.empty() && !row.front().isNull())
                value = row.front();
        });
        return value;
    }
    TLiteQuery* kept = database.KeptQueries().Find(database.DatabaseName, sql);
    if (!kept)  // already open further up the stack
        return SelectOne(database, sql, values);
    const TKeptQueryUse use(*kept);
    // Values of the last call must not carry over to a parameter this call leaves out.
    for (int i = 0; i < kept->Params().Count(); ++i)
        kept->Params()[i].Clear();
    for (const auto& [name, value] : values)
        kept->ParamByName(name).SetValue(value);
    kept->Open();
    QVariant value;
    if (!kept->Eof() && kept->FieldCount() > 0)
        value = kept->Fields()[0]->Value();
    return value;
}

int ExecOne(const QString& databaseName, const QString& sql, const TSqlParamValues& values, bool parseParams) {
    TLiteQuery query;
    Bind(query, databaseName, sql, values, parseParams);
    // The query runs in the connection's transaction scope: the open transaction, or its own.
    const int rows = query.ExecSQL();
    query.Close();
    return rows;
}

int ExecOne(TDatabase& database, const QString& sql, const TSqlParamValues& values, bool parseParams) {
    return ExecOne(database.DatabaseName, sql, values, parseParams);
}

TRunStatement::TRunStatement(TDatabase& database, QString sql) : database_(database), sql_(std::move(sql)) {}

TRunStatement::~TRunStatement() = default;

// Reuses the statement only while the attachment core it was prepared on is alive and is still the
// connection's current one. Locking the weak pointer before comparing matters: a new core could
// sit at the address of a freed one, and a bare address would then match wrongly.
FbStatement& TRunStatement::Prepared(FbTransaction& transaction) {
    FbAttachment& attachment = database_.Attachment();
    const std::shared_ptr<void> on = preparedOn_.lock();
    if (statement_ && statement_->IsPrepared() && on && on.get() == attachment.Core().get())
        return *statement_;
    // A statement of an attachment that is gone went with it.
    statement_ = std::make_unique<FbStatement>();
    statement_->Prepare(attachment, transaction, sql_, database_.SqlDialect());
    preparedOn_ = attachment.Core();
    return *statement_;
}

QVariant TRunStatement::SelectOne(const std::vector<QVariant>& values) {
    QVariant value;
    database_.RunInTransaction([&](FbTransaction& transaction) {
        // The cursor is local to the lambda, so it is gone before RunInTransaction can end a
        // transaction of its own.
        FbCursor cursor = Prepared(transaction).OpenCursor(transaction, values);
        std::vector<QVariant> row;
        if (cursor.Fetch(row) && !row.empty() && !row.front().isNull())
            value = row.front();
    });
    return value;
}

int TRunStatement::Exec(const std::vector<QVariant>& values) {
    int rows = 0;
    database_.RunInTransaction(
        [&](FbTransaction& transaction) { rows = int(Prepared(transaction).Execute(transaction, values)); });
    return rows;
}
