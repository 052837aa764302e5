/*
 * Reads and writes import layouts as rows of IMPORT_DEFINITION, and lists from the database's own
 * catalogue which columns an import may fill. The store keeps no state besides the database it was
 * given: each call opens its own query, and the caller holds the plain TImportDefinition between
 * Load and Save. Load turns the row's text flags and line-by-line field list into that struct, and
 * Save turns them back. MemberImportDestinations stands apart from the store; the import run uses
 * it to decide which table takes each field of a layout.
 */
#include "integrations/imports/wizard/ImportDefinition.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <algorithm>

namespace {

// Judges a stored flag by its first letter after trimming, so "T", "true" and " t" count as on and
// an empty text counts as off.
bool IsTrue(const QString& text) { return text.trimmed().toUpper().startsWith(u'T'); }
QString Flag(bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); }

}  // namespace

QStringList TImportDefinitionStore::Names() {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("select LAYOUT_NAME from IMPORT_DEFINITION order by LAYOUT_NAME"));
    query.Open();
    QStringList names;
    for (; !query.Eof(); query.Next())
        names << query.Fields()[0]->AsString();
    return names;
}

TImportDefinition TImportDefinitionStore::Load(const QString& name) {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("select LAYOUT_NAME, DELIMITOR, DO_UPDATE, DO_INSERT, UPDATE_LOOKUP_FIELD, SKIP_FIRST, "
                                    "FIELDS_STRING, LAST_FILE_NAME, REMOVE_EXISTING_DATA from IMPORT_DEFINITION where "
                                    "LAYOUT_NAME = :NAME"));
    query.ParamByName(QStringLiteral("NAME")).SetValue(name);
    query.Open();
    // Raising here also guards the Fields() reads below, which need a current row.
    if (query.Eof())
        DatabaseError(QStringLiteral("Existing Import Definition must be selected"));
    TImportDefinition definition;
    definition.LayoutName = query.Fields()[0]->AsString();
    definition.Delimitor = query.Fields()[1]->AsString();
    // Tested the other way round from the other flags: only text starting with F turns updating
    // off. A row with an empty DO_UPDATE therefore updates, like the struct's default, while an
    // empty DO_INSERT does not insert.
    definition.DoUpdate = !query.Fields()[2]->AsString().trimmed().toUpper().startsWith(u'F');
    definition.DoInsert = IsTrue(query.Fields()[3]->AsString());
    definition.UpdateLookupField = query.Fields()[4]->AsString().trimmed().toUpper();
    // The import run takes any lookup field other than MEMBER_ID as a card lookup, so an empty one
    // left as it is would match lines by CARD_NUMBER.
    if (definition.UpdateLookupField.isEmpty())
        definition.UpdateLookupField = QStringLiteral("MEMBER_ID");
    definition.SkipFirst = IsTrue(query.Fields()[5]->AsString());
    QString fields = query.Fields()[6]->AsString();
    fields.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // An entry's index is its value position in a file line, so an unmapped column needs a
    // SKIP_FIELD entry; a blank one would be dropped here and shift those after it.
    // "A\r\nSKIP_FIELD\r\nB\r\n" gives three entries, and the closing line break adds none.
    definition.Fields = fields.split(u'\n', Qt::SkipEmptyParts);
    for (QString& field : definition.Fields)
        field = field.trimmed();
    definition.LastFileName = query.Fields()[7]->AsString();
    definition.RemoveExistingData = IsTrue(query.Fields()[8]->AsString());
    return definition;
}

// All checks come before the transaction opens, so a refused definition leaves the table
// untouched.
void TImportDefinitionStore::Save(const TImportDefinition& definition, const QString& originalName) {
    if (definition.LayoutName.trimmed().isEmpty())
        DatabaseError(QStringLiteral("Definition must have a name"));
    if (definition.LayoutName.size() > 35)
        DatabaseError(QStringLiteral("Layout Name is longer than 35 characters."));
    if (definition.Delimitor.size() > 1)
        DatabaseError(QStringLiteral("Delimitor Characater is longer than 1 character."));
    if (definition.LastFileName.size() > 200)
        DatabaseError(QStringLiteral("File to be Imported is longer than 200 characters."));
    TSqlParamValues values{{QStringLiteral("NAME"), definition.LayoutName},
                                 {QStringLiteral("DELIMITOR"), definition.Delimitor},
                                 {QStringLiteral("DO_UPDATE"), Flag(definition.DoUpdate)},
                                 {QStringLiteral("DO_INSERT"), Flag(definition.DoInsert)},
                                 {QStringLiteral("LOOKUP"), definition.UpdateLookupField},
                                 {QStringLiteral("SKIP_FIRST"), Flag(definition.SkipFirst)},
                                 {QStringLiteral("FIELDS"), definition.Fields.isEmpty() ? QString() : definition.Fields.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")},
                                 {QStringLiteral("FILE"), definition.LastFileName},
                                 {QStringLiteral("REMOVE"), Flag(definition.RemoveExistingData)}};
    // Only the update has an :ORIGINAL marker, so it gets its own list. Renaming "A" to "B" sends
    // NAME = "B" for the new value and ORIGINAL = "A" to find the row.
    TSqlParamValues byOriginal = values;
    byOriginal.emplace_back(QStringLiteral("ORIGINAL"), originalName);
    TTransactionScope scope(database_);
    const QString columns = QStringLiteral("LAYOUT_NAME = :NAME, DELIMITOR = :DELIMITOR, DO_UPDATE = :DO_UPDATE, "
                                           "DO_INSERT = :DO_INSERT, UPDATE_LOOKUP_FIELD = :LOOKUP, SKIP_FIRST = :SKIP_FIRST, "
                                           "FIELDS_STRING = :FIELDS, LAST_FILE_NAME = :FILE, REMOVE_EXISTING_DATA = :REMOVE");
    // An empty original name goes straight to the insert. Otherwise the update runs first, and
    // when it touches no row, for instance because the layout was deleted meanwhile, the insert
    // still stores it.
    if (originalName.isEmpty() ||
        ExecOne(database_, QStringLiteral("update IMPORT_DEFINITION set ") + columns + QStringLiteral(" where LAYOUT_NAME = :ORIGINAL"),
                byOriginal) == 0)
        ExecOne(database_, QStringLiteral("insert into IMPORT_DEFINITION (LAYOUT_NAME, DELIMITOR, DO_UPDATE, DO_INSERT, "
                                          "UPDATE_LOOKUP_FIELD, SKIP_FIRST, FIELDS_STRING, LAST_FILE_NAME, REMOVE_EXISTING_DATA) "
                                          "values (:NAME, :DELIMITOR, :DO_UPDATE, :DO_INSERT, :LOOKUP, :SKIP_FIRST, :FIELDS, "
                                          ":FILE, :REMOVE)"),
                values);
    scope.Commit();
}

std::vector<TDestinationField> MemberImportDestinations(TDatabase& database) {
    TLiteQuery query;
    query.SetDatabaseName(database.DatabaseName);
    // Tables come in name order: MEMBER, MEMBER_PAYMENT_DATE, MEMBER_UNION. The duplicate check
    // below depends on that order. The length is in characters where the catalogue has that
    // figure, else the field's length in bytes.
    query.SetSQLText(QStringLiteral("select RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, "
                                    "coalesce(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) from RDB$RELATION_FIELDS RF join "
                                    "RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE where RF.RDB$RELATION_NAME in "
                                    "('MEMBER', 'MEMBER_UNION', 'MEMBER_PAYMENT_DATE') order by RF.RDB$RELATION_NAME, "
                                    "RF.RDB$FIELD_POSITION"));
    query.Open();
    std::vector<TDestinationField> fields;
    const QStringList dues = {"PAID_THRU_DATE", "CHARGE_THRU_DATE", "CHARGE_CODE"};
    const auto has = [&fields](const QString& name) {
        return std::any_of(fields.begin(), fields.end(), [&](const TDestinationField& f) { return f.Name == name; });
    };
    for (; !query.Eof(); query.Next()) {
        // Catalogue names can come padded with blanks, which would defeat the comparisons below.
        const QString table = query.Fields()[0]->AsString().trimmed();
        const QString name = query.Fields()[1]->AsString().trimmed();
        if (table == QLatin1String("MEMBER_PAYMENT_DATE") && !dues.contains(name))
            continue;
        // A column name that occurs in several tables belongs to the first one read.
        // MEMBER_TABLE_ID, for example, is listed once, for MEMBER.
        if (has(name))
            continue;
        fields.push_back({name, table, query.Fields()[2]->AsInteger(), query.Fields()[3]->AsInteger()});
    }
    // Sorting has to wait until the loop is done, since the choice between equal names rests on
    // the query's order.
    std::sort(fields.begin(), fields.end(), [](const TDestinationField& a, const TDestinationField& b) { return a.Name < b.Name; });
    return fields;
}
