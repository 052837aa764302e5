#pragma once
// One statement of the program's own on a connection, for the places that need a single value or a
// single change and no data set of their own. Values travel as ":NAME" parameters; names that must be
// part of the statement (tables, columns, users) have passed the identifier check before.
#include "db/DbExport.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class FbStatement;
class TDatabase;

// Values for the ":NAME" parameters of a statement, by name.
using TSqlParamValues = std::vector<std::pair<QString, QVariant>>;

// The first column of the first row of the select; an invalid QVariant when it returns no row or the
// value is NULL. `databaseName` is the connection's alias.
OSTRIVO_DB_EXPORT QVariant SelectOne(TDatabase& database, const QString& sql, const TSqlParamValues& values = {});
OSTRIVO_DB_EXPORT QVariant SelectOne(const QString& databaseName, const QString& sql, const TSqlParamValues& values = {});
// As SelectOne, through a statement the connection keeps prepared between calls, for the few texts a
// run repeats for every row (a generator's next value). A kept statement holds what it names in use,
// so this is only for statements over generators and the catalogue, never over tables.
OSTRIVO_DB_EXPORT QVariant SelectOneKept(TDatabase& database, const QString& sql, const TSqlParamValues& values = {});

// Runs a statement without a result in the connection's open transaction (whose end stays the
// caller's), or in one of its own that commits before the call returns and rolls back when the
// statement fails. With `parseParams` false, colons in the text (procedure bodies) stay as they are.
// Returns the rows it changed.
OSTRIVO_DB_EXPORT int ExecOne(TDatabase& database, const QString& sql, const TSqlParamValues& values = {}, bool parseParams = true);
OSTRIVO_DB_EXPORT int ExecOne(const QString& databaseName, const QString& sql, const TSqlParamValues& values = {},
            bool parseParams = true);

// A statement with "?" markers that one run repeats for every row: prepared at its first call and
// released with the object, so whatever it names is in use only for the run. Each call runs in the
// connection's open transaction, else in one of its own, and builds no data set. A connection opened
// anew prepares it again.
class OSTRIVO_DB_EXPORT TRunStatement {
public:
    TRunStatement(TDatabase& database, QString sql);
    ~TRunStatement();
    TRunStatement(const TRunStatement&) = delete;
    TRunStatement& operator=(const TRunStatement&) = delete;

    // The first column of the first row; an invalid QVariant when there is no row or it is NULL.
    QVariant SelectOne(const std::vector<QVariant>& values);
    // Runs a statement without a result; the rows it changed.
    int Exec(const std::vector<QVariant>& values);

private:
    FbStatement& Prepared(class FbTransaction& transaction);

    TDatabase& database_;
    QString sql_;
    std::unique_ptr<FbStatement> statement_;
    std::weak_ptr<void> preparedOn_;
};
