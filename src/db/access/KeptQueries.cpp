#include "db/access/KeptQueries.h"

#include "db/access/NoBDELiteQuery.h"

TKeptQueries::TKeptQueries() = default;

TKeptQueries::~TKeptQueries() { Clear(); }

TLiteQuery* TKeptQueries::Find(const QString& databaseName, const QString& sql) {
    std::shared_ptr<TLiteQuery>& query = queries_[sql];
    if (!query) {
        query = std::make_shared<TLiteQuery>();
        query->SetSQLText(sql);
    }
    if (query->Active())
        return nullptr;
    // The connection may have been renamed since; a changed name unprepares the statement.
    query->SetDatabaseName(databaseName);
    return query.get();
}

void TKeptQueries::Clear() {
    // Taken out first: a query's own clean-up may look its connection up again.
    QHash<QString, std::shared_ptr<TLiteQuery>> queries;
    queries.swap(queries_);
    for (auto& query : queries) {
        try {
            query->Close();
        } catch (...) {
            // The connection is going; its statements go with it.
        }
    }
}
