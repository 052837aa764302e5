#pragma once
// Statements a connection runs again and again (the generator-key draws), kept prepared per statement
// text. The TDatabase owns them and frees them when its connection closes or the object goes, so a kept
// query never outlives the connection it was prepared on; each query still binds by name and
// re-prepares itself when it finds another attachment.
#include "db/DbExport.h"

#include <QHash>
#include <QString>
#include <memory>

class FbAttachment;
class FbStatement;
class FbTransaction;
class TLiteQuery;
namespace Firebird {
class IAttachment;
}

class OSTRIVO_DB_EXPORT TKeptQueries {
public:
    TKeptQueries();
    ~TKeptQueries();
    TKeptQueries(const TKeptQueries&) = delete;
    TKeptQueries& operator=(const TKeptQueries&) = delete;

    // The kept query for the statement, bound to `databaseName`; null while it is open (a draw inside
    // another draw), so that the caller runs one of its own.
    TLiteQuery* Find(const QString& databaseName, const QString& sql);
    // A driver statement kept prepared for the layer's own routines (the number generator's draws),
    // prepared on first use and again when the attachment underneath was opened anew. One cursor is
    // open per statement at a time, so a caller never nests two uses of one text.
    FbStatement& Statement(FbAttachment& attachment, FbTransaction& transaction, const QString& sql);
    void Clear();

private:
    struct TKeptStatement {
        Firebird::IAttachment* preparedOn = nullptr;
        std::shared_ptr<FbStatement> statement;
    };
    QHash<QString, std::shared_ptr<TLiteQuery>> queries_;
    QHash<QString, TKeptStatement> statements_;
};

// One use of a query handed out by Find: closes it when the use ends, however it ends, so that the
// next Find hands it out again.
class OSTRIVO_DB_EXPORT TKeptQueryUse {
public:
    explicit TKeptQueryUse(TLiteQuery& query) : query_(query) {}
    ~TKeptQueryUse();
    TKeptQueryUse(const TKeptQueryUse&) = delete;
    TKeptQueryUse& operator=(const TKeptQueryUse&) = delete;

private:
    TLiteQuery& query_;
};
