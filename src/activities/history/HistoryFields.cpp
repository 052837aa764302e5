/*
 * Reads and writes the list of tracked fields stored for a charge code, and supplies the tables
 * and columns such a field may come from. The edit form uses HistoryFieldTables and
 * HistoryTableColumns for its choices, LoadHistoryFields to fill its grid and SaveHistoryFields to
 * replace the stored list as a whole. Errors while loading or saving reach the caller as
 * exceptions, but a failure to read a table's columns just gives an empty list.
 */
#include "activities/history/HistoryFields.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/TransactionScope.h"
#include "platform/data/Field.h"

#include <QSet>
#include <stdexcept>

namespace activities {

// Serves both as the list of choices and as the check on table names in HistoryTableColumns, so a
// table added here also needs a key column that the statement there can use.
const QStringList& HistoryFieldTables() {
    static const QStringList tables{QStringLiteral("MEMBER"), QStringLiteral("MEMBER_WORK"), QStringLiteral("MEMBER_OTHER"),
                                    QStringLiteral("MEMBER_BINARY"), QStringLiteral("PAYMENT")};
    return tables;
}

// Returns name and data type of every column of the table, in the table's order. The name must
// match the list exactly, including case; an unknown or empty name gives an empty list without
// touching the database.
std::vector<std::pair<QString, int>> HistoryTableColumns(TDatabase& database, const QString& table) {
    std::vector<std::pair<QString, int>> columns;
    // Only the fixed tables above ever become part of the statement.
    if (!HistoryFieldTables().contains(table))
        return columns;
    try {
        TLiteQuery q;
        q.SetDatabaseName(database.DatabaseName);
        q.OwnReadOnlyTransaction = true;
        // The query is opened for its column descriptions and no row is ever read; the condition
        // on the key keeps the result small. PAYMENT has a key of its own, the other tables use
        // MEMBER_TABLE_ID.
        q.SetSQLText(QStringLiteral("select * from ") + table + QStringLiteral(" where ") +
                     (table == QLatin1String("PAYMENT") ? QStringLiteral("PAYMENT_TABLE_ID") : QStringLiteral("MEMBER_TABLE_ID")) +
                     QStringLiteral(" = -1"));
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i)
            columns.emplace_back(q.Fields().Field(i)->FieldName(), int(q.Fields().Field(i)->DataType()));
    } catch (const std::exception&) {
        // Drops a partly filled list, so the caller gets either all columns or none.
        columns.clear();
    }
    return columns;
}

// Fields with the same display order are sorted by code, so the list comes out in the same order
// each time.
std::vector<THistoryField> LoadHistoryFields(TDatabase& database, const QString& chargeCode) {
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral("select * from MEMBER_HISTORY_STRUCTURE where CHARGE_CODE = :C order by FIELD_ORDER, FIELD_CODE"));
    q.ParamByName(QStringLiteral("C")).SetAsString(chargeCode);
    q.Open();
    std::vector<THistoryField> fields;
    auto text = [&q](const char* name) { return q.FieldByName(QString::fromLatin1(name))->AsString(); };
    for (; !q.Eof(); q.Next()) {
        THistoryField f;
        f.FieldCode = text("FIELD_CODE");
        f.TableName = text("TABLE_NAME");
        f.FieldName = text("FIELD_NAME");
        f.Description = text("DESCRIPTION");
        f.DataType = q.FieldByName(QStringLiteral("FIELD_DATATYPE"))->AsInteger();
        // Anything but "T", including null, reads as not set. Saving the list then writes an
        // explicit "F".
        f.Interactive = text("INTERACTIVE") == QLatin1String("T");
        f.Calculated = text("CALC_FIELD") == QLatin1String("T");
        f.Order = q.FieldByName(QStringLiteral("FIELD_ORDER"))->AsInteger();
        fields.push_back(f);
    }
    return fields;
}

// Replaces the stored list of the charge code with the given one, so a field missing from the list
// is deleted, and an empty list removes them all.
void SaveHistoryFields(TDatabase& database, const QString& chargeCode, const std::vector<THistoryField>& fields) {
    QSet<QString> codes;
    for (const THistoryField& f : fields) {
        if (f.FieldCode.trimmed().isEmpty())
            throw std::runtime_error("Every history field needs a Field Code.");
        // Codes are compared trimmed and in upper case: " city" and "CITY" count as the same. The
        // whole list is checked before the delete, so a refused list leaves the stored one
        // untouched.
        if (codes.contains(f.FieldCode.trimmed().toUpper()))
            throw std::runtime_error(("The Field Code \"" + f.FieldCode + "\" is used twice.").toStdString());
        codes.insert(f.FieldCode.trimmed().toUpper());
    }
    // Delete and inserts share one transaction. If an insert fails, Commit is not reached and the
    // old list is not lost.
    TTransactionScope scope(database);
    TLiteQuery remove;
    remove.SetDatabaseName(database.DatabaseName);
    remove.SetSQLText(QStringLiteral("delete from MEMBER_HISTORY_STRUCTURE where CHARGE_CODE = :C"));
    remove.ParamByName(QStringLiteral("C")).SetAsString(chargeCode);
    remove.ExecSQL();
    TLiteQuery insert;
    insert.SetDatabaseName(database.DatabaseName);
    insert.SetSQLText(QStringLiteral("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, DESCRIPTION, FIELD_ORDER, "
                                     "TABLE_NAME, FIELD_NAME, FIELD_DATATYPE, CALC_FIELD, INTERACTIVE) values (:F, :C, :D, :O, "
                                     ":T, :N, :DT, :CALC, :I)"));
    for (const THistoryField& f : fields) {
        // Stores an empty text as null. The same prepared parameters serve every row, so an empty
        // value must be cleared explicitly or the previous row's value would be stored again.
        auto text = [&insert](const char* name, const QString& value) {
            if (value.isEmpty())
                insert.ParamByName(QString::fromLatin1(name)).Clear();
            else
                insert.ParamByName(QString::fromLatin1(name)).SetAsString(value);
        };
        // Stored trimmed, in the form that the check for duplicates compared, except that the case
        // is kept as typed.
        text("F", f.FieldCode.trimmed());
        text("C", chargeCode);
        text("D", f.Description);
        insert.ParamByName(QStringLiteral("O")).SetAsInteger(f.Order);
        text("T", f.TableName);
        text("N", f.FieldName);
        insert.ParamByName(QStringLiteral("DT")).SetAsInteger(f.DataType);
        text("CALC", f.Calculated ? QStringLiteral("T") : QStringLiteral("F"));
        text("I", f.Interactive ? QStringLiteral("T") : QStringLiteral("F"));
        insert.ExecSQL();
    }
    scope.Commit();
}

}  // namespace activities
