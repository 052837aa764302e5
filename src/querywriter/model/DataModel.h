#pragma once
// The data model bound to the program's database layer: it lists the connection's tables, reads
// their columns and loads itself from the database.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/model/ColumnCatalog.h"
#include "querywriter/model/Model.h"

class OSTRIVO_QUERYWRITER_EXPORT TmpqDataModel : public TmpqModel {
public:
    QString ClassName() const override { return QStringLiteral("TmpqDataModel"); }

    // The table (upper-cased name) with its columns, or a procedure with its input parameters;
    // -1 with ErrorMessage (or an error box with ShowError) when it cannot be read.
    int AddTable(const QString& databaseName, const QString& tableName, bool hasParams) override;
    int AddTableWithAlias(const QString& databaseName, const QString& tableName, const QString& alias, bool hasParams);
    QStringList GetTableNames(const QString& databaseName, bool systemTables, bool procedures) override;
    QStringList GetDatabaseNames() override;
    QString LookupDatabaseName(const QString& databaseName) override;

protected:
    void BeginAutoLoad(const QString& databaseName) override;
    void EndAutoLoad() override;

private:
    std::vector<TCatalogColumn> ReadColumns(const QString& databaseName, const QString& name, bool procedure);
    TColumnCatalog catalog_;
};
