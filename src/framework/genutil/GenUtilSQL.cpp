/*
 * Runs one-off SQL against a named database or an open connection, and answers questions about
 * rows, generators, tables and columns. The lookups share one pattern: a short-lived query is
 * built with its values bound by name, opened, read at its first row and closed. Names that cannot
 * be bound, such as tables, columns and generators, are checked as plain identifiers before they
 * are joined into the text. The remaining routines prepare data sets, fields and form components
 * for use with a database. No state is kept between calls.
 */
#include "framework/genutil/GenUtilSQL.h"

#include "db/access/NoBDE.h"
#include "db/access/SeparateTransaction.h"
#include "db/access/SqlIdentifier.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/forms/FormDataComponents.h"
#include "platform/data/DataSource.h"
#include "platform/data/Params.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QWidget>

namespace {

// A temporary query on the alias holding the statement and its values; freed by its owner.
std::unique_ptr<TLiteQuery> TemporaryQuery(const QString& statement, const QString& databaseName,
                                           const TSqlParamValues& values) {
    auto query = std::make_unique<TLiteQuery>();
    query->SetDatabaseName(databaseName);
    query->SetSQLText(statement);
    // The statement text has to be in place before this loop, because the values are looked up by
    // the parameter names it contains. The query is handed back unopened.
    for (const auto& [name, value] : values)
        query->ParamByName(name).SetValue(value);
    return query;
}

// Checks a comma-separated column list that is to be joined into SQL text, and returns it
// unchanged. Each part must be *, a name, or a name qualified as in M.CITY or M.*. With
// allowDirection, "NAME, M.CITY desc" passes; without it the second part is refused, because group
// 5 of the pattern captured "desc". An empty list is refused too, since splitting it gives one
// empty part that does not match.
QString CheckedNameList(const QString& text, bool allowDirection) {
    static const QRegularExpression item(
        QStringLiteral("^(\\*|[A-Za-z][A-Za-z0-9_$]*(\\.([A-Za-z][A-Za-z0-9_$]*|\\*))?)(\\s+(ASC|DESC))?$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& part : text.split(u',')) {
        const auto match = item.match(part.trimmed());
        if (!match.hasMatch() || (!allowDirection && match.capturedLength(5) > 0))
            DatabaseError(QStringLiteral("Not a plain column name: ") + part.trimmed());
    }
    return text;
}

}  // namespace

void ExecuteSQL(const QString& statement, const QString& databaseName, const TSqlParamValues& values) {
    ExecOne(databaseName, statement, values);
}

void ExecuteAndCommit(const QString& statement, TDatabase& connection, const TSqlParamValues& values) {
    // The statement runs in a transaction of its own on the same attachment: a transaction the caller
    // has open holds the caller's unfinished work, which only the caller may commit.
    try {
        ExecuteInSeparateTransaction(connection, statement, values);
    } catch (const ESeparateTransactionError& e) {
        // A failed commit is shown to the user and ends in Abort(); a failure at another stage
        // reaches the caller as EDatabaseError with the statement and the cause.
        if (e.Stage() == TSeparateFailure::Commit) {
            ShowMessage(QStringLiteral("Transaction could not be committed.  Rolling back and aborting.  ") + statement);
            Abort();
        }
        throw EDatabaseError(QStringLiteral("Database statement failed.  Aborting.  ") + statement +
                             QStringLiteral(":  ") + e.Message());
    }
}

bool RecordExists(const QString& selectStatement, const QString& databaseName, const TSqlParamValues& values) {
    auto query = TemporaryQuery(selectStatement, databaseName, values);
    query->Open();
    const bool found = !query->Eof();
    query->Close();
    return found;
}

// Gives the first column of the first row as text. No row and an empty value both give
// defaultText, so a caller cannot tell them apart by the result.
QString GetSingleValue(const QString& selectStatement, const QString& databaseName, const QString& defaultText,
                       const TSqlParamValues& values) {
    auto query = TemporaryQuery(selectStatement, databaseName, values);
    query->Open();
    QString result;
    if (!query->Eof() && query->FieldCount() > 0)
        result = query->Fields()[0]->AsString();
    query->Close();
    return result.isEmpty() ? defaultText : result;
}

qint64 GetNextGeneratorValue(const QString& generatorName, const QString& databaseName, int step) {
    // RDB$DATABASE holds exactly one row, so GEN_ID is evaluated once and the generator advances
    // by one step. A step of 0 reads the current value without advancing it. The advance is not
    // undone by a rollback.
    auto query = TemporaryQuery(QStringLiteral("Select (GEN_ID(") + PlainSqlIdentifier(generatorName) + u',' +
                                    QString::number(step) + QStringLiteral(")) from RDB$DATABASE"),
                                databaseName, {});
    query->Open();
    const QVariant value = query->Fields()[0]->Value();
    query->Close();
    return qRound64(value.toDouble());
}

bool FieldExists(const QString& tableName, const QString& columnName, const QString& databaseName,
                 TLiteQuery* preparedQuery) {
    // A caller that checks many names can pass its own query, which is closed first so that it can
    // run again with new values. Its parameters are filled by position, table first and column
    // second, and it is still open on return.
    if (preparedQuery) {
        preparedQuery->Close();
        preparedQuery->Params()[0].SetValue(tableName.toUpper());
        preparedQuery->Params()[1].SetValue(columnName.toUpper());
        preparedQuery->Open();
        return !preparedQuery->Eof();
    }
    return RecordExists(QStringLiteral("Select RDB$FIELD_NAME FROM RDB$RELATION_FIELDS\n"
                                       "WHERE (RDB$RELATION_NAME = :TABLE_NAME)\n"
                                       "AND (RDB$FIELD_NAME = :FIELD_NAME)"),
                        databaseName,
                        {{QStringLiteral("TABLE_NAME"), tableName}, {QStringLiteral("FIELD_NAME"), columnName}});
}

bool TableExists(const QString& tableName, const QString& databaseName, TLiteQuery* preparedQuery) {
    // Here the caller's query takes the table name as its first parameter, and it also stays open
    // on return.
    if (preparedQuery) {
        preparedQuery->Close();
        preparedQuery->Params()[0].SetValue(tableName.toUpper());
        preparedQuery->Open();
        return !preparedQuery->Eof();
    }
    return RecordExists(QStringLiteral("Select RDB$RELATION_NAME FROM RDB$RELATION_FIELDS\n"
                                       "WHERE RDB$RELATION_NAME = :TABLE_NAME"),
                        databaseName, {{QStringLiteral("TABLE_NAME"), tableName}});
}

// Builds a data set that the caller owns and has still to open. Table MEMBERS, columns "ID, NAME"
// and order "NAME DESC" give "SELECT ID, NAME FROM MEMBERS" and "ORDER BY NAME DESC" as two lines.
// The extra line goes between them as given, so it must be a clause that is valid there, such as a
// WHERE.
std::unique_ptr<TtvnSQLDataSet> BuildSelectStatement(const QString& databaseName, const QString& tableName,
                                                     const QString& columns, const QString& orderBy,
                                                     const QString& extraLine) {
    const QString table = PlainSqlIdentifier(tableName);
    QStringList lines{QStringLiteral("SELECT ") + CheckedNameList(columns, false) + QStringLiteral(" FROM ") + table};
    if (!extraLine.isEmpty())
        lines << extraLine;
    if (!orderBy.isEmpty())
        lines << QStringLiteral("ORDER BY ") + CheckedNameList(orderBy, true);
    auto dataSet = std::make_unique<TtvnSQLDataSet>();
    dataSet->SetDatabaseName(databaseName);
    dataSet->SetSQL(lines);
    TTableListItem* item = dataSet->TableList().Add(table);
    item->DeleteRules = drAlways;
    item->InsertRules = irAlways;
    item->UpdateRules = urAlways;
    item->IgnoreTable = false;
    item->SetRandomIntegerKey(false);
    return dataSet;
}

void MarkPrimaryKeyFields(const QString& databaseName, const QString& tableName, TFields& fields) {
    auto query = TemporaryQuery(QStringLiteral("SELECT S.RDB$FIELD_NAME\n"
                                               "From RDB$RELATION_CONSTRAINTS RC\n"
                                               "LEFT OUTER JOIN RDB$INDICES I\n"
                                               "On I.RDB$INDEX_NAME = RC.RDB$INDEX_NAME\n"
                                               "LEFT OUTER JOIN RDB$INDEX_SEGMENTS S\n"
                                               "On S.RDB$INDEX_NAME =RC.RDB$INDEX_NAME\n"
                                               "Where RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'\n"
                                               "and RC.RDB$RELATION_NAME = :TABLE_NAME"),
                                databaseName, {{QStringLiteral("TABLE_NAME"), tableName}});
    query->Open();
    // Every field is first reset to a plain updatable one, so key flags from an earlier call do
    // not linger. This has to come before the key loop, which would otherwise lose its marks. A
    // table without a primary key leaves no field marked as key.
    for (int i = 0; i < fields.Count(); ++i)
        fields[i]->SetProviderFlags({pfInUpdate});
    while (!query->Eof()) {
        // System tables pad names with blanks, hence the trim. A key column that is not among the
        // fields is passed over.
        if (TField* field = fields.FindField(query->Fields()[0]->AsString().trimmed()))
            field->SetProviderFlags({pfInUpdate, pfInWhere, pfInKey});
        query->Next();
    }
    query->Close();
}

void SetDatabaseNameOfComponents(QWidget* form, const TDatabase& connection) {
    if (!form)
        return;
    if (TFormDataComponents* components = TFormDataComponents::Find(form)) {
        for (const auto& entry : components->DataSets())
            if (entry.dataSet)
                entry.dataSet->SetDatabaseName(connection.DatabaseName);
    }
    // The second pass covers child objects at any depth that declare a writable DatabaseName
    // property. The check matters because setProperty on an undeclared name would add a dynamic
    // property instead of failing.
    const auto children = form->findChildren<QObject*>();
    for (QObject* child : children) {
        const int index = child->metaObject()->indexOfProperty("DatabaseName");
        if (index >= 0 && child->metaObject()->property(index).isWritable())
            child->setProperty("DatabaseName", connection.DatabaseName);
    }
}

// Gives null for a null control and for one without a data binding.
TField* GetControlField(const QObject* control) {
    TDataBinding binding;
    if (!control || !ReadDataBinding(control, binding))
        return nullptr;
    return binding.Field();
}
