/*
 * Runs the administration screens' selects and answers whether a table or column exists. Query
 * prepares a statement with its bound values; SelectRows and SelectTexts open it, read to the end
 * and close it. The two catalogue checks go through SelectOne instead, as they need just one
 * value.
 */
#include "shell/administration/AdminSql.h"

#include "db/access/NoBDE.h"
#include "platform/data/Field.h"

namespace {

// The order matters: ParamCheck is set before the text it applies to, and values are bound last
// because their parameters come from that text.
std::unique_ptr<TLiteQuery> Query(TDatabase& database, const QString& sql, const TSqlParamValues& values,
                                  bool parseParams = true) {
    auto query = std::make_unique<TLiteQuery>();
    query->SetDatabaseName(database.DatabaseName);
    query->ParamCheck = parseParams;
    query->SetSQLText(sql);
    for (const auto& [name, value] : values)
        query->ParamByName(name).SetValue(value);
    return query;
}

}  // namespace

QList<QVariantMap> SelectRows(TDatabase& database, const QString& sql, const TSqlParamValues& values) {
    auto query = Query(database, sql, values);
    query->Open();
    QList<QVariantMap> rows;
    while (!query->Eof()) {
        QVariantMap row;
        for (int i = 0; i < query->FieldCount(); ++i) {
            TField* field = query->Fields()[i];
            // Upper-case keys let callers look columns up without regard to the statement's
            // spelling. Two columns with the same name share one key and the later one wins, so
            // such columns need aliases.
            row.insert(field->FieldName().toUpper(), field->Value());
        }
        rows << row;
        query->Next();
    }
    query->Close();
    return rows;
}

QStringList SelectTexts(TDatabase& database, const QString& sql, const TSqlParamValues& values) {
    auto query = Query(database, sql, values);
    query->Open();
    QStringList texts;
    while (!query->Eof()) {
        texts << query->Fields()[0]->AsString().trimmed();
        query->Next();
    }
    query->Close();
    return texts;
}

bool TableExistsIn(TDatabase& database, const QString& tableName) {
    // A valid result means a row was found; the selected 1 has no meaning of its own. The
    // catalogue stores unquoted names in upper case, so " member " is looked up as MEMBER.
    return SelectOne(database,
                     QStringLiteral("select first 1 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :TABLE_NAME"),
                     {{QStringLiteral("TABLE_NAME"), tableName.trimmed().toUpper()}})
        .isValid();
}

bool ColumnExistsIn(TDatabase& database, const QString& tableName, const QString& columnName) {
    return SelectOne(database,
                     QStringLiteral("select first 1 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :TABLE_NAME "
                                    "and RDB$FIELD_NAME = :FIELD_NAME"),
                     {{QStringLiteral("TABLE_NAME"), tableName.trimmed().toUpper()},
                      {QStringLiteral("FIELD_NAME"), columnName.trimmed().toUpper()}})
        .isValid();
}
