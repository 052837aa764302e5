#include "integrations/imports/files/TableCatalogue.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/SqlIdentifier.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

namespace {

QStringList FirstColumn(TDatabase& database, const QString& sql, const QString& parameter = {}) {
    TLiteQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(sql);
    if (!parameter.isNull())
        query.ParamByName(QStringLiteral("NAME")).SetValue(parameter);
    query.Open();
    QStringList names;
    for (; !query.Eof(); query.Next())
        names << query.Fields()[0]->AsString().trimmed();
    query.Close();
    return names;
}

}  // namespace

QStringList TableColumnNames(TDatabase& database, const QString& table) {
    if (!IsPlainSqlIdentifier(table.trimmed()))
        DatabaseError(QStringLiteral("\"") + table + QStringLiteral("\" is not a plain table name."));
    return FirstColumn(database,
                       QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :NAME "
                                      "order by RDB$FIELD_POSITION"),
                       table.trimmed().toUpper());
}

QStringList UserTableNames(TDatabase& database) {
    return FirstColumn(database, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where "
                                                "coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
                                                "order by RDB$RELATION_NAME"));
}

QString ExistingTableName(TDatabase& database, const QString& table) {
    const QString name = table.trimmed().toUpper();
    if (!IsPlainSqlIdentifier(name) || TableColumnNames(database, name).isEmpty())
        DatabaseError(QStringLiteral("\"") + table + QStringLiteral("\" is not a table of the database."));
    return name;
}
