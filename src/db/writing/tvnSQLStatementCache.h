#pragma once
// The statements a write-back runs, prepared once per statement text and reused while the data set
// writes record after record. Each statement's parameters are set by position (":P0", ":P1", ...).
#include "db/DbExport.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class TLiteQuery;

class OSTRIVO_DB_EXPORT TSqlStatementCache {
public:
    TSqlStatementCache();
    ~TSqlStatementCache();

    // The query of the statement text on the connection named `databaseName`, prepared at its
    // first run; `values` go to its parameters in order.
    TLiteQuery& Query(const QString& databaseName, const QString& sqlText, const std::vector<QVariant>& values);
    // Runs a statement that returns no rows; the rows it changed.
    int Exec(const QString& databaseName, const QString& sqlText, const std::vector<QVariant>& values);
    // Runs a SELECT and returns up to `maxRows` rows (all when maxRows <= 0); `rowCount` gets the
    // number of rows read (maxRows + 1 tells "more than maxRows").
    std::vector<std::vector<QVariant>> Select(const QString& databaseName, const QString& sqlText,
                                              const std::vector<QVariant>& values, int maxRows = 0);
    // Column names (upper case) of the last Select's statement.
    QStringList Columns(const QString& databaseName, const QString& sqlText);
    // The same runs on a query this cache handed out: a caller that runs one statement row after row
    // keeps the query and skips finding it by its text. A query stays valid while Generation() stays.
    static int Exec(TLiteQuery& query, const std::vector<QVariant>& values);
    static std::vector<std::vector<QVariant>> Select(TLiteQuery& query, const std::vector<QVariant>& values,
                                                     int maxRows = 0);
    quint64 Generation() const { return generation_; }
    void Clear();

private:
    static void Bind(TLiteQuery& query, const std::vector<QVariant>& values);
    std::map<QString, std::unique_ptr<TLiteQuery>> queries_;
    quint64 generation_ = 0;
};

// ":P0, :P1, ..." markers: the n-th parameter name of a generated statement.
OSTRIVO_DB_EXPORT QString ParamMarker(int index);
