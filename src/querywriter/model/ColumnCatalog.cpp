/*
 * Turns a Firebird or InterBase column description into a field type, a size and a nullability.
 * The two system-table queries select the same seven values in the same order, so one row reader
 * serves both and passes each row through CatalogColumn to a sink the caller supplies. LoadAll
 * fills a map that Find answers from, while the static readers keep nothing and query anew on each
 * call. StatementColumns takes another way: it asks a prepared statement to describe its own
 * result.
 */
#include "querywriter/model/ColumnCatalog.h"

#include "db/access/NoBDELiteQuery.h"
#include "platform/data/DataPacketProvider.h"
#include "platform/data/FieldDefs.h"

namespace {

// Ends before any WHERE or ORDER BY so that callers append their own, and the closing blank keeps
// the joined text apart. The character length is null for types that hold no text, so the byte
// length steps in. A null flag on the column itself goes before the one of its domain, and 0 means
// nullable.
const char* const kColumns =
    "select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, "
    "coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH), f.RDB$FIELD_SCALE, "
    "coalesce(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) "
    "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE ";

// The first value only holds the place of the relation name, so that the other six stay at the
// positions ReadRows expects.
const char* const kInputs =
    "select '', trim(p.RDB$PARAMETER_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, "
    "coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH), f.RDB$FIELD_SCALE, "
    "coalesce(p.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) "
    "from RDB$PROCEDURE_PARAMETERS p join RDB$FIELDS f on f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
    "where p.RDB$PROCEDURE_NAME = :NAME and p.RDB$PARAMETER_TYPE = 0 order by p.RDB$PARAMETER_NUMBER";

template <class Sink>
void ReadRows(const QString& databaseName, const QString& sql, const QString& name, Sink sink) {
    TLiteQuery query;
    query.SetDatabaseName(databaseName);
    query.SetSQLText(sql);
    // A null name says that the statement has no :NAME parameter, as with LoadAll; an empty but
    // non-null name would still be bound.
    if (!name.isNull())
        query.ParamByName(QStringLiteral("NAME")).SetAsString(name);
    query.OpenRowStream();
    TRowValues row;
    while (query.FetchRow(row))
        sink(row.value(0).toString(),
             CatalogColumn(row.value(1).toString(), row.value(2).toInt(), row.value(3).toInt(), row.value(4).toInt(),
                           row.value(5).toInt(), row.value(6).toInt() != 0));
    query.CloseRowStream();
}

}  // namespace

// Example: a NUMERIC(10,2) arrives as code 16 with scale -2 and becomes ftBCD with size 4, while
// code 16 with scale 0 becomes ftLargeint and keeps size 0.
TCatalogColumn CatalogColumn(const QString& name, int typeCode, int subType, int characterLength, int scale,
                             bool required) {
    TCatalogColumn c;
    c.Name = name;
    c.Required = required;
    // The engine keeps decimals as scaled integers with a negative scale, so the type code alone
    // cannot tell an integer from a decimal.
    const bool scaled = scale < 0;
    switch (typeCode) {
    case 7: c.DataType = scaled ? TFieldType::ftBCD : TFieldType::ftSmallint; break;
    case 8: c.DataType = scaled ? TFieldType::ftBCD : TFieldType::ftInteger; break;
    case 16: c.DataType = scaled ? TFieldType::ftBCD : TFieldType::ftLargeint; break;
    case 10: case 27: c.DataType = scaled ? TFieldType::ftBCD : TFieldType::ftFloat; break;
    case 12: c.DataType = TFieldType::ftDate; break;
    case 13: c.DataType = TFieldType::ftTime; break;
    case 35: c.DataType = TFieldType::ftDateTime; break;  // a dialect-1 DATE too
    case 14: case 37: case 40: c.DataType = TFieldType::ftString; break;
    case 23: c.DataType = TFieldType::ftBoolean; break;
    case 261: c.DataType = subType == 1 ? TFieldType::ftMemo : TFieldType::ftBlob; break;
    // A code not listed gives ftUnknown with size 0 instead of an error, so one unusual column
    // does not stop the rest of its table.
    default: c.DataType = TFieldType::ftUnknown; break;
    }
    if (c.DataType == TFieldType::ftString)
        c.Size = characterLength > 0 ? characterLength : 50;
    else if (c.DataType == TFieldType::ftMemo || c.DataType == TFieldType::ftBlob)
        c.Size = 1;
    else if (c.DataType == TFieldType::ftBCD)
        c.Size = 4;
    return c;
}

void TColumnCatalog::LoadAll(const QString& databaseName) {
    tables_.clear();
    // Sorting by relation and then by position lets push_back build each table's list in column
    // order.
    ReadRows(databaseName, QString::fromLatin1(kColumns) + QStringLiteral("order by 1, rf.RDB$FIELD_POSITION"), QString(),
             [this](const QString& table, TCatalogColumn column) { tables_[table].push_back(std::move(column)); });
    // Set only after the whole read, so an exception on the first load leaves the catalog marked
    // as not loaded.
    loaded_ = true;
}

// The pointer leads into the map itself and holds only until the next LoadAll or Clear; a caller
// that needs the columns longer must copy them.
const std::vector<TCatalogColumn>* TColumnCatalog::Find(const QString& tableName) const {
    const auto it = tables_.constFind(tableName.toUpper());
    return it == tables_.constEnd() ? nullptr : &it.value();
}

std::vector<TCatalogColumn> TColumnCatalog::TableColumns(const QString& databaseName, const QString& tableName) {
    std::vector<TCatalogColumn> columns;
    ReadRows(databaseName,
             QString::fromLatin1(kColumns) + QStringLiteral("where rf.RDB$RELATION_NAME = :NAME order by rf.RDB$FIELD_POSITION"),
             tableName, [&](const QString&, TCatalogColumn column) { columns.push_back(std::move(column)); });
    return columns;
}

std::vector<TCatalogColumn> TColumnCatalog::ProcedureInputs(const QString& databaseName, const QString& procedureName) {
    std::vector<TCatalogColumn> columns;
    ReadRows(databaseName, QString::fromLatin1(kInputs), procedureName,
             [&](const QString&, TCatalogColumn column) { columns.push_back(std::move(column)); });
    return columns;
}

std::vector<TCatalogColumn> TColumnCatalog::StatementColumns(const QString& databaseName, const QString& sql) {
    TLiteQuery query;
    query.SetDatabaseName(databaseName);
    query.SetSQLText(sql);
    // Preparing is enough for the engine to describe the result; no row is fetched. The sizes
    // follow the same rules as in CatalogColumn.
    query.Prepare();
    TFieldDefs defs;
    query.DescribeColumns(defs);
    std::vector<TCatalogColumn> columns;
    for (int i = 0; i < defs.Count(); ++i) {
        TCatalogColumn c;
        c.Name = defs[i].Name;
        c.DataType = defs[i].DataType;
        c.Size = c.DataType == TFieldType::ftString ? (defs[i].Size > 0 ? defs[i].Size : 50)
                 : IsBlobType(c.DataType)          ? 1
                 : IsBcdType(c.DataType)           ? 4
                                                   : 0;
        c.Required = defs[i].Required;
        columns.push_back(c);
    }
    query.Unprepare();
    return columns;
}
