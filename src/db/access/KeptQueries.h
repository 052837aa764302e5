#pragma once
// Statements a connection runs again and again (the generator-key draws), kept prepared per statement
// text. The TDatabase owns them and frees them when its connection closes or the object goes, so a kept
// query never outlives the connection it was prepared on; each query still binds by name and
// re-prepares itself when it finds another attachment.
#include "db/DbExport.h"

#include <QHash>
#include <QString>
#include <memory>

class TLiteQuery;

class OSTRIVO_DB_EXPORT TKeptQueries {
public:
    TKeptQueries();
    ~TKeptQueries();
    TKeptQueries(const TKeptQueries&) = delete;
    TKeptQueries& operator=(const TKeptQueries&) = delete;

    // The kept query for the statement, bound to `databaseName`; null while it is open (a draw inside
    // another draw), so that the caller runs one of its own.
    TLiteQuery* Find(const QString& databaseName, const QString& sql);
    void Clear();

private:
    QHash<QString, std::shared_ptr<TLiteQuery>> queries_;
};
