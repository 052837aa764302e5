#pragma once
// A statement of the imports with parameters :P0, :P1, ... in the order of the values given: prepared
// once, run again with new values, in the connection's open transaction when there is one. Values are
// always parameters; only the program's own table and column names are statement text.
#include "db/access/NoBDELiteQuery.h"
#include "integrations/IntegrationsExport.h"

#include <QString>
#include <QVariant>
#include <vector>

class TClientDataSet;

class OSTRIVO_INTEGRATIONS_EXPORT TImportStatement {
public:
    TImportStatement(const QString& alias, const QString& sql);

    // Runs the statement; the rows it changed.
    int Exec(const std::vector<QVariant>& values);
    // Opens the query; its rows are read from the returned query.
    TLiteQuery& Open(const std::vector<QVariant>& values);

private:
    void Bind(const std::vector<QVariant>& values);
    TLiteQuery query_;
};

// Appends the rows of an open query to `target`; a closed target first takes the query's columns.
OSTRIVO_INTEGRATIONS_EXPORT void FillFromQuery(TLiteQuery& query, TClientDataSet& target);
