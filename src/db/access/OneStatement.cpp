#include "db/access/OneStatement.h"

#include "db/access/KeptQueries.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "platform/data/Field.h"

namespace {

void Bind(TLiteQuery& query, const QString& databaseName, const QString& sql, const TSqlParamValues& values,
          bool parseParams) {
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

QVariant SelectOne(TDatabase& database, const QString& sql, const TSqlParamValues& values) {
    return SelectOne(database.DatabaseName, sql, values);
}

QVariant SelectOneKept(TDatabase& database, const QString& sql, const TSqlParamValues& values) {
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
