/*
 * Keeps one query object per pair of connection name and statement text, so a repeated write only
 * binds new values. The calls that take a text go through Query, which finds or creates the object
 * and binds by position; the calls that take a query bind and run it directly. Clear destroys the
 * queries, so a caller that holds one compares Generation before using it again.
 */
#include "db/writing/tvnSQLStatementCache.h"

#include "db/access/NoBDE.h"
#include "db/fb/FbColumn.h"

TSqlStatementCache::TSqlStatementCache() = default;
TSqlStatementCache::~TSqlStatementCache() = default;

QString ParamMarker(int index) { return QStringLiteral(":P%1").arg(index); }

TLiteQuery& TSqlStatementCache::Query(const QString& databaseName, const QString& sqlText,
                                      const std::vector<QVariant>& values) {
    // The separator character keeps name and text apart: "A" with "BC" and "AB" with "C" get
    // different slots.
    auto& slot = queries_[databaseName + u'\x1f' + sqlText];
    if (!slot) {
        slot = std::make_unique<TLiteQuery>();
        slot->SetName(QStringLiteral("WriteBackQuery"));
        slot->SetDatabaseName(databaseName);
        slot->SetSQLText(sqlText);
    }
    Bind(*slot, values);
    return *slot;
}

void TSqlStatementCache::Bind(TLiteQuery& query, const std::vector<QVariant>& values) {
    TParams& params = query.Params();
    // Surplus values are ignored, and parameters beyond the list keep what they held; an empty
    // list changes nothing.
    for (size_t i = 0; i < values.size() && int(i) < params.Count(); ++i)
        params[int(i)].SetValue(values[i]);
}

int TSqlStatementCache::Exec(const QString& databaseName, const QString& sqlText, const std::vector<QVariant>& values) {
    return Query(databaseName, sqlText, values).ExecSQL();
}

int TSqlStatementCache::Exec(TLiteQuery& query, const std::vector<QVariant>& values) {
    Bind(query, values);
    return query.ExecSQL();
}

std::vector<std::vector<QVariant>> TSqlStatementCache::Select(const QString& databaseName, const QString& sqlText,
                                                              const std::vector<QVariant>& values, int maxRows) {
    // Query has already bound the values, so the empty list leaves them in place.
    return Select(Query(databaseName, sqlText, values), {}, maxRows);
}

std::vector<std::vector<QVariant>> TSqlStatementCache::Select(TLiteQuery& query, const std::vector<QVariant>& values,
                                                              int maxRows) {
    Bind(query, values);
    std::vector<std::vector<QVariant>> rows;
    query.OpenRowStream();
    TRowValues row;
    while (query.FetchRow(row)) {
        rows.emplace_back(row.begin(), row.end());
        // Tested after the row is added: with maxRows 1 a second row is still returned, which
        // callers read as "more than one".
        if (maxRows > 0 && int(rows.size()) > maxRows)
            break;
    }
    query.CloseRowStream();
    return rows;
}

QStringList TSqlStatementCache::Columns(const QString& databaseName, const QString& sqlText) {
    TLiteQuery& query = Query(databaseName, sqlText, {});
    QStringList names;
    for (const FbColumn& column : query.Columns())
        names << (column.alias.isEmpty() ? column.fieldName : column.alias).toUpper();
    return names;
}

void TSqlStatementCache::Clear() {
    queries_.clear();
    // Tells holders of a query that their pointer is gone.
    ++generation_;
}
