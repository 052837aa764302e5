/*
 * Supplies the data behind lookup and pick-list questions: one statement builder, two makers of
 * in-memory tables for ticking several rows, and one reader that gives plain code and description
 * pairs. ParamLookupSql joins names and clauses as bare text, so both functions that run its
 * statement first check the table and field names. The two table makers end alike: fill the rows,
 * set the order, lock the columns except the tick, go to the first row. CopyLookupRows lets its
 * errors pass to the caller, while OpenParamLookup shows them itself and returns false.
 */
#include "querywriter/dialogs/MpqParamChoices.h"

#include "components/lookup/tvnLookupLists.h"
#include "components/lookup/tvnLookupTable.h"
#include "db/access/NoBDEDataSets.h"
#include "db/access/SqlIdentifier.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "querywriter/vocabulary/mpqTypes.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SqlLiterals.h"
#include "querywriter/model/Model.h"

namespace {

// Only the tick is the person's to change.
void ReadOnlyBut(TClientDataSet& table, const QString& tick) {
    for (int i = 0; i < table.FieldCount(); ++i)
        if (table.Fields()[i]->FieldName() != tick)
            table.Fields()[i]->SetReadOnly(true);
}

}  // namespace

// With table Items, condition "Active = 1", no order, Field1 Code and Field2 Name this gives
// "Select * From Items Where Active = 1 Order by Name"; without Field2 it would end in "Order by
// Code". A clause of blanks alone counts as not given.
QString ParamLookupSql(const TtvnParamStructure& row) {
    QString sql = QStringLiteral("Select * From ") + row.TableName;
    if (!row.WhereClause.trimmed().isEmpty())
        sql += QStringLiteral(" Where ") + row.WhereClause;
    if (!row.OrderByClause.trimmed().isEmpty())
        sql += QStringLiteral(" Order By ") + row.OrderByClause;
    else if (!row.Field2.isEmpty())
        sql += QStringLiteral(" Order by ") + row.Field2;
    else
        sql += QStringLiteral(" Order by ") + row.Field1;
    return sql;
}

std::unique_ptr<TClientDataSet> MakeChoiceTable(const QStringList& choices) {
    auto table = std::make_unique<TClientDataSet>();
    table->FieldDefs().Add(QStringLiteral("Choice"), TFieldType::ftString, 64);
    table->FieldDefs().Add(IncludeFieldName(), TFieldType::ftBoolean);
    // Without a change log a tick goes straight into the row, and no second version of it is kept.
    table->SetLogChanges(false);
    table->CreateDataSet();
    for (const QString& choice : choices) {
        table->Append();
        table->FieldByName(QStringLiteral("Choice"))->SetAsString(choice);
        table->FieldByName(IncludeFieldName())->SetAsBoolean(false);
        table->Post();
    }
    table->SetIndexFieldNames(QStringLiteral("Choice"));
    // The columns are locked only now, after the loop above has written "Choice" into each row.
    ReadOnlyBut(*table, IncludeFieldName());
    table->First();
    return table;
}

std::unique_ptr<TClientDataSet> CopyLookupRows(const TtvnParamStructure& row, const QString& databaseName) {
    // Field2 is optional, so an empty name passes; any other name that is no plain identifier
    // raises before the reader is opened.
    for (const QString& name : {row.TableName, row.Field1, row.Field2})
        if (!name.isEmpty() && !IsPlainSqlIdentifier(name))
            throw EmpqError(QStringLiteral("[") + name + QStringLiteral("] is not a table or field name"));
    TQuery reader;
    reader.SetDatabaseName(databaseName);
    reader.LiteQuery().OwnReadOnlyTransaction = true;
    reader.SetSQLText(ParamLookupSql(row));
    reader.Open();
    auto table = std::make_unique<TClientDataSet>();
    // The reader closes when this function ends, so the rows have to be in the table's own memory
    // by then.
    FillLookupTable(*table, reader);
    QString order = row.OrderByClause.trimmed();
    // An index wants its fields parted by ";" without blanks: "Name, Code" becomes "Name; Code"
    // and then "Name;Code".
    if (!order.isEmpty())
        order = order.remove(QStringLiteral(";;")).replace(u',', u';').simplified().replace(QStringLiteral("; "), QStringLiteral(";"));
    else
        order = row.Field2.isEmpty() ? row.Field1 : row.Field2;
    table->SetIndexFieldNames(order);
    ReadOnlyBut(*table, IncludeFieldName());
    table->First();
    return table;
}

void ShowParamLookupProblem(const QString& error, const QString& sql) {
    MessageDlgOnTop(QStringLiteral("The filter lookup query is not configured correctly. \r\n\r\n\tError:\r\n") + error +
                        QStringLiteral("\r\n") + QStringLiteral("\r\n\t") + QStringLiteral("SQL:") + QStringLiteral("\r\n") + sql,
                    mtError, TMsgDlgButtons(mbOK));
}

// The lookup's rows (code, description) read in a read-only transaction of their own; the table and
// field names must be plain identifiers, the condition and order are the author's text.
bool OpenParamLookup(const TtvnParamStructure& row, const QString& databaseName, std::vector<std::pair<QString, QString>>& out) {
    // Built ahead of the checks so that the message in the catch branch can show the statement
    // even when a name was refused and nothing was run.
    const QString sql = ParamLookupSql(row);
    try {
        for (const QString& name : {row.TableName, row.Field1, row.Field2})
            if (!name.isEmpty() && !IsPlainSqlIdentifier(name))
                throw EmpqError(QStringLiteral("[") + name + QStringLiteral("] is not a table or field name"));
        TQuery query;
        query.SetDatabaseName(databaseName);
        query.LiteQuery().OwnReadOnlyTransaction = true;
        query.SetSQLText(sql);
        query.Open();
        for (query.First(); !query.Eof(); query.Next()) {
            const QString code = query.FieldByName(row.Field1)->AsString();
            // Rows are added to whatever the caller's list holds, and those read before a failure
            // stay in it, so the list counts only when the result is true. Without Field2 the code
            // stands in as its own description.
            out.emplace_back(code, row.Field2.isEmpty() ? code : query.FieldByName(row.Field2)->AsString());
        }
        return true;
    } catch (const std::exception& e) {
        ShowParamLookupProblem(QString::fromUtf8(e.what()), sql);
        return false;
    }
}

