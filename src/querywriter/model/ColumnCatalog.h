#pragma once
// The columns of a database's tables and the input parameters of its procedures, as the data model
// takes them: name, field type, size, nullability. A whole database's columns are read in one pass
// when a model loads every table.
#include "querywriter/QuerywriterExport.h"
#include "platform/data/FieldType.h"

#include <QHash>
#include <QString>
#include <vector>

struct OSTRIVO_QUERYWRITER_EXPORT TCatalogColumn {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;
    bool Required = false;
};

// The field type and size of a column from the engine's own description (type code, sub-type,
// length in characters, scale).
OSTRIVO_QUERYWRITER_EXPORT TCatalogColumn CatalogColumn(const QString& name, int typeCode, int subType,
                                                        int characterLength, int scale, bool required);

class OSTRIVO_QUERYWRITER_EXPORT TColumnCatalog {
public:
    // Every table's columns of the named connection, in column order.
    void LoadAll(const QString& databaseName);
    void Clear() { tables_.clear(); loaded_ = false; }
    bool Loaded() const { return loaded_; }
    // The columns of a table read by LoadAll (upper-case name); null when it has none.
    const std::vector<TCatalogColumn>* Find(const QString& tableName) const;

    // One table's columns, or one procedure's input parameters, read now.
    static std::vector<TCatalogColumn> TableColumns(const QString& databaseName, const QString& tableName);
    static std::vector<TCatalogColumn> ProcedureInputs(const QString& databaseName, const QString& procedureName);
    // The columns of a statement's result, read by preparing it.
    static std::vector<TCatalogColumn> StatementColumns(const QString& databaseName, const QString& sql);

private:
    QHash<QString, std::vector<TCatalogColumn>> tables_;
    bool loaded_ = false;
};
