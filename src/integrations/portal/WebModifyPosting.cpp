/*
 * Carries out the office's decisions on proposed changes. Apply sorts them by table, reads a
 * table's columns and primary key from the database's system tables when the table changes, and
 * checks each accepted change against them. Texts are converted by column type and bound as
 * parameters, and each update runs in a savepoint inside one outer transaction. A change that
 * fails a check goes to the result's problems and skips the stamp on WEB_MODIFY, while an
 * exception leaves before the outer commit.
 */
#include "integrations/portal/WebModifyPosting.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

// type is the rdb$Field_TYPE number that ConvertValue switches on. A length of 0 turns the length
// check off.
struct TColumn {
    int type = 0;
    int length = 0;  // characters of a text column
};

// Names are kept trimmed and in upper case, so lookups must use upper-case names too. An empty key
// means that no primary key was found for the table, and Apply then refuses its changes.
struct TTableStructure {
    QString table;
    QHash<QString, TColumn> columns;  // by upper-case name
    QStringList key;                  // the primary key's columns, upper case
};

// Table and column names are joined into the SQL text, since a parameter can stand only for a
// value. The pattern takes a letter and up to 30 more characters, so 31 at most; a blank, quote or
// semicolon fails it.
bool PlainIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    return plain.match(name).hasMatch();
}

// Expects the table name in upper case, as the system tables hold unquoted names. An unknown table
// raises nothing here: it gives no columns and no key.
TTableStructure LoadStructure(TDatabase& database, const QString& table) {
    TTableStructure structure;
    structure.table = table;
    TQuery fields;
    fields.SetDatabaseName(database.DatabaseName);
    fields.SetSQLText(QStringLiteral(
        "select CMP.rdb$field_name Field_Name, FLD.rdb$Field_TYPE Field_type, FLD.RDB$CHARACTER_LENGTH CHARS "
        "from rdb$relation_fields CMP JOIN rdb$fields FLD on FLD.rdb$field_name = CMP.rdb$field_source "
        "where rdb$relation_name = :TableName"));
    fields.ParamByName(QStringLiteral("TableName")).SetAsString(table);
    fields.Open();
    // The system tables pad names with blanks, so without trimmed() a lookup such as
    // columns.contains(column) would miss.
    for (; !fields.Eof(); fields.Next())
        structure.columns.insert(fields.FieldByName(QStringLiteral("FIELD_NAME"))->AsString().trimmed().toUpper(),
                                 {fields.FieldByName(QStringLiteral("FIELD_TYPE"))->AsInteger(),
                                  fields.FieldByName(QStringLiteral("CHARS"))->AsInteger()});
    fields.Close();
    TQuery key;
    key.SetDatabaseName(database.DatabaseName);
    key.SetSQLText(QStringLiteral(
        "select S.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS C join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "where C.RDB$RELATION_NAME = :TableName and C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' order by S.RDB$FIELD_POSITION"));
    key.ParamByName(QStringLiteral("TableName")).SetAsString(table);
    key.Open();
    for (; !key.Eof(); key.Next())
        structure.key << key.Fields()[0]->AsString().trimmed().toUpper();
    key.Close();
    return structure;
}

// The value as its column takes it; nothing when the text is not such a value.
std::optional<QVariant> ConvertValue(const QString& text, const TColumn& column) {
    // Numbers, dates and times are read from the trimmed text, while text columns get it as typed.
    // Empty text is refused for numbers, dates and times, so a change cannot blank such a column.
    const QString trimmed = text.trimmed();
    switch (column.type) {
    case 7:    // SMALLINT
    case 8:    // INTEGER
    case 16: {  // BIGINT (and NUMERIC stored in it)
        bool ok = false;
        const qlonglong number = trimmed.toLongLong(&ok);
        if (ok)
            return QVariant(number);
        // Reached when the text is no whole number. "12.50" becomes 12.5 for type 16, which may
        // hold a NUMERIC, but is refused for types 7 and 8.
        const double value = trimmed.toDouble(&ok);
        return ok && column.type == 16 ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    case 10:  // FLOAT
    case 27: {  // DOUBLE PRECISION
        bool ok = false;
        const double value = trimmed.toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    case 12:  // DATE
    case 35: {  // TIMESTAMP
        // The first format that fits the whole text wins. With slashes the month comes first, so
        // "03/04/2024" is March 4. A format without a time gives midnight, and a DATE column drops
        // any time typed.
        for (const char* format : {"MM/dd/yyyy hh:mm:ss", "M/d/yyyy h:mm:ss", "MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd hh:mm:ss",
                                   "yyyy-MM-dd"}) {
            const QDateTime time = QDateTime::fromString(trimmed, QString::fromLatin1(format));
            if (time.isValid())
                return column.type == 12 ? QVariant(time.date()) : QVariant(time);
        }
        return std::nullopt;
    }
    case 13: {  // TIME
        const QTime time = QTime::fromString(trimmed, QStringLiteral("hh:mm:ss"));
        return time.isValid() ? std::optional<QVariant>(QVariant(time)) : std::nullopt;
    }
    default:
        // Refused here rather than cut: 51 characters for a column of 50 give no value. Blanks at
        // either end count, as the text is not trimmed. Types not listed above also end here and
        // are passed as text.
        if (column.length > 0 && text.size() > column.length)
            return std::nullopt;
        return QVariant(text);
    }
}

QString RowName(const TWebModifyDecision& d) {
    // The last four texts go in with a single arg call, so a "%3" inside a key value is not taken
    // for a placeholder.
    return QStringLiteral("%1 %2 of %3 (%4 = %5)").arg(d.webModifyTableID).arg(d.fieldName, d.tableName, d.keyFieldName, d.keyFieldValue);
}

}  // namespace

// Apply compares upper-cased names with this list, so an entry must be in upper case to match.
const QStringList& WebModifyTables() {
    static const QStringList tables{QStringLiteral("MEMBER"), QStringLiteral("MEMBER_OTHER"), QStringLiteral("MEMBER_UNION"),
                                    QStringLiteral("EMPLOYER"), QStringLiteral("EMPLOYER_OFFICE")};
    return tables;
}

TWebModifyApplyResult TWebModifyPoster::Apply(std::vector<TWebModifyDecision> decisions) {
    // The decisions are a copy, so the caller's rows keep their order. The stable sort keeps the
    // given order within a table: of two accepted changes to the same field, the later one stands.
    std::stable_sort(decisions.begin(), decisions.end(), [](const TWebModifyDecision& a, const TWebModifyDecision& b) {
        return a.tableName.toUpper() < b.tableName.toUpper();
    });
    TWebModifyApplyResult result;
    TTransactionScope scope(database_);
    // Holds the structure of one table at a time; the sort keeps a table's rows together, so it is
    // seldom read again.
    std::optional<TTableStructure> structure;
    for (const TWebModifyDecision& d : decisions) {
        if (d.postStatus == wmsUndecided)
            continue;
        if (d.postStatus == wmsAccept) {
            const QString table = d.tableName.trimmed().toUpper();
            const QString column = d.fieldName.trimmed().toUpper();
            if (!WebModifyTables().contains(table) || !PlainIdentifier(table)) {
                result.problems << RowName(d) + QStringLiteral(": the portal does not change the table ") + d.tableName;
                continue;
            }
            if (!structure || structure->table != table)
                structure = LoadStructure(database_, table);
            // Thrown instead of added to the problems, so changes already made in this call are
            // not committed either.
            if (!PlainIdentifier(column) || !structure->columns.contains(column))
                throw EWebModifyError(QStringLiteral("Could not find field ") + d.fieldName + QStringLiteral(" in table named ") +
                                      d.tableName);
            // Names and values pair by position: "A|B" with "1|2" means A = 1 and B = 2.
            const QStringList names = d.keyFieldName.toUpper().split(u'|');
            const QStringList values = d.keyFieldValue.split(u'|');
            QStringList trimmedNames;
            for (const QString& name : names)
                trimmedNames << name.trimmed();
            // Sorted copies are compared so that the names may come in any order, while
            // trimmedNames keeps the order that matches the values. For a key of A and B, "B|A"
            // passes; "A" alone or "A|A" does not. The whole key is required so that the update
            // can hit one row at most.
            QStringList sortedNames = trimmedNames, sortedKey = structure->key;
            sortedNames.sort();
            sortedKey.sort();
            if (structure->key.isEmpty() || sortedNames != sortedKey || values.size() != names.size()) {
                result.problems << RowName(d) + QStringLiteral(": the row is not named by the table's key");
                continue;
            }
            // With a new key value, other decisions that name the row by its old key would no
            // longer find it.
            if (structure->key.contains(column)) {
                result.problems << RowName(d) + QStringLiteral(": a key column is not changed from the portal");
                continue;
            }
            const std::optional<QVariant> value = ConvertValue(d.newValue, structure->columns.value(column));
            if (!value) {
                result.problems << RowName(d) + QStringLiteral(": \"") + d.newValue +
                                       QStringLiteral("\" is not a value the column takes");
                continue;
            }
            TSqlParamValues params{{QStringLiteral("NEW_VALUE"), *value}};
            QStringList where;
            bool keysConverted = true;
            // Builds one condition per key column, such as "A = :KEY_0 AND B = :KEY_1", each value
            // converted by its own column's type.
            for (qsizetype i = 0; i < trimmedNames.size(); ++i) {
                const std::optional<QVariant> keyValue = ConvertValue(values[i], structure->columns.value(trimmedNames[i]));
                if (!keyValue) {
                    keysConverted = false;
                    break;
                }
                const QString param = QStringLiteral("KEY_%1").arg(i);
                where << trimmedNames[i] + QStringLiteral(" = :") + param;
                params.emplace_back(param, *keyValue);
            }
            if (!keysConverted) {
                result.problems << RowName(d) + QStringLiteral(": the key value does not fit the key");
                continue;
            }
            try {
                // The savepoint limits a failed update to this one change; those made earlier in
                // the outer transaction stay.
                TTransactionScope change(database_, TTransactionScope::Mode::SavePoint);
                const int rows = ExecOne(database_, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                                                        QStringLiteral(" = :NEW_VALUE WHERE ") + where.join(QStringLiteral(" AND ")),
                                         params);
                // The full key rules out several rows, so this means that the row is not there.
                // The change stays undecided.
                if (rows != 1) {
                    change.Rollback();
                    result.problems << RowName(d) + QStringLiteral(": no such row");
                    continue;
                }
                change.Commit();
            } catch (const EDatabaseError& e) {
                result.problems << RowName(d) + QStringLiteral(": ") + QString::fromStdString(e.what());
                continue;
            }
            ++result.applied;
        } else {
            ++result.discarded;
        }
        // Reached only by discarded rows and by accepted ones whose update succeeded, since each
        // refusal above continues the loop. The stamp shares the outer transaction with the
        // change, so both are committed together. A failure here ends the whole apply.
        try {
            ExecOne(database_,
                    QStringLiteral("UPDATE WEB_MODIFY SET POST_TIME = :POST_TIME, POST_STATUS = :POST_STATUS "
                                   "WHERE WEB_MODIFY_TABLE_ID = :ID"),
                    {{QStringLiteral("POST_TIME"), QDateTime::currentDateTime()},
                     {QStringLiteral("POST_STATUS"), d.postStatus},
                     {QStringLiteral("ID"), d.webModifyTableID}});
        } catch (const EDatabaseError& e) {
            throw EWebModifyError(QStringLiteral("Your changes could not be updated.  The problem record is the active record in "
                                                 "the grid (look for arrow in the first column). \rProbably the user put in too "
                                                 "many letters for a field or did not put in a proper date format.\rThe error in "
                                                 "computerspeak was ") +
                                  QString::fromStdString(e.what()));
        }
    }
    scope.Commit();
    return result;
}
