#include "db/access/KeptQueries.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/fb/FbAttachment.h"
#include "db/fb/FbStatement.h"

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

FbStatement& TKeptQueries::Statement(FbAttachment& attachment, FbTransaction& transaction, const QString& sql) {
    TKeptStatement& kept = statements_[sql];
    if (!kept.statement || !kept.statement->IsPrepared() || kept.preparedOn != attachment.Raw()) {
        kept.statement.reset();
        auto statement = std::make_shared<FbStatement>(attachment, transaction, sql);
        kept.statement = std::move(statement);
        kept.preparedOn = attachment.Raw();
    }
    return *kept.statement;
}

void TKeptQueries::Clear() {
    QHash<QString, TKeptStatement> statements;
    statements.swap(statements_);
    for (auto& kept : statements) {
        try {
            kept.statement.reset();
        } catch (...) {
            // The connection is going; its statements go with it.
        }
    }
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

TKeptQueryUse::~TKeptQueryUse() {
    try {
        query_.Close();
    } catch (...) {
        // Closing a read cursor loses nothing; the error that ended the use is the one that counts.
    }
}
