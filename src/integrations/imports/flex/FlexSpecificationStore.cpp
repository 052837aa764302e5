/*
 * Reads and maintains the import specifications and their value positions in IMPORT_SPECIFICATION
 * and IMPORT_SPECIFICATION_DETAIL. The detail rows are tied to their specification by IMPORT_NAME
 * alone, so renaming or deleting one has to touch both tables. Each change runs in its own
 * transaction and takes effect at Commit, while checks on the input come before the transaction
 * opens. Callers tell a new row from an existing one by the original key they pass: an empty name
 * or a negative position means insert.
 */
#include "integrations/imports/flex/FlexSpecificationStore.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "integrations/imports/flex/FlexImportRun.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

namespace {

// The limit itself is allowed: with a width of 35, a text of 35 characters passes and one of 36
// raises.
void CheckWidth(const QString& value, int width, const char* caption) {
    if (value.size() > width)
        DatabaseError(QStringLiteral("%1 is longer than %2 characters.").arg(QString::fromLatin1(caption)).arg(width));
}

// Just a truly empty text becomes NULL; a text of blanks is stored as it is.
QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

std::vector<TFlexSpecificationRow> TFlexSpecificationStore::Specifications() {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("select IMPORT_NAME, SKIP_LINE_COUNT, DELIMITOR, ALLOW_NEW_MEMBER, DEFAULT_EMPLOYER_CODE, "
                                    "DEFAULT_LOCAL_CODE from IMPORT_SPECIFICATION order by IMPORT_NAME"));
    query.Open();
    std::vector<TFlexSpecificationRow> rows;
    for (; !query.Eof(); query.Next()) {
        // The flag is read by the same rule as in LoadFlexSpecification, so the editor shows what
        // an import would do. The two must be changed together.
        const QString allow = query.Fields()[3]->AsString().trimmed().toUpper();
        rows.push_back({query.Fields()[0]->AsString(), query.Fields()[1]->AsInteger(), query.Fields()[2]->AsString().trimmed(),
                        allow.startsWith(u'T') || allow.startsWith(u'Y'), query.Fields()[4]->AsString(),
                        query.Fields()[5]->AsString()});
    }
    return rows;
}

// The original name identifies the stored row, since the name in the row may have been edited. All
// fields are written, whether changed or not.
void TFlexSpecificationStore::SaveSpecification(const TFlexSpecificationRow& row, const QString& originalName) {
    if (row.ImportName.trimmed().isEmpty())
        DatabaseError(QStringLiteral("Import Name must have a value."));
    CheckWidth(row.ImportName, 35, "Import Name");
    CheckWidth(row.Delimitor, 1, "Delimitor");
    CheckWidth(row.DefaultEmployerCode, 35, "Default Employer");
    CheckWidth(row.DefaultLocalCode, 35, "Default Local");
    // Shared by the insert and the update. An empty delimiter goes in as NULL, which
    // LoadFlexSpecification reads as a comma.
    TSqlParamValues values{{QStringLiteral("NAME"), row.ImportName},
                                 {QStringLiteral("SKIP"), row.SkipLineCount},
                                 {QStringLiteral("DELIMITOR"), TextOrNull(row.Delimitor)},
                                 {QStringLiteral("ALLOW"), row.AllowNewMember ? QStringLiteral("T") : QStringLiteral("F")},
                                 {QStringLiteral("EMPLOYER"), TextOrNull(row.DefaultEmployerCode)},
                                 {QStringLiteral("LOCAL"), TextOrNull(row.DefaultLocalCode)}};
    TTransactionScope scope(database_);
    if (originalName.isEmpty()) {
        ExecOne(database_, QStringLiteral("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT, DELIMITOR, "
                                          "ALLOW_NEW_MEMBER, DEFAULT_EMPLOYER_CODE, DEFAULT_LOCAL_CODE) values (:NAME, :SKIP, "
                                          ":DELIMITOR, :ALLOW, :EMPLOYER, :LOCAL)"),
                values);
    } else {
        ExecOne(database_, QStringLiteral("update IMPORT_SPECIFICATION set IMPORT_NAME = :NAME, SKIP_LINE_COUNT = :SKIP, "
                                          "DELIMITOR = :DELIMITOR, ALLOW_NEW_MEMBER = :ALLOW, DEFAULT_EMPLOYER_CODE = :EMPLOYER, "
                                          "DEFAULT_LOCAL_CODE = :LOCAL where IMPORT_NAME = :ORIGINAL"),
                [&] {
                    // The update needs one parameter more than the insert, the old name for its
                    // where clause, so it is added to a copy.
                    TSqlParamValues byOriginal = values;
                    byOriginal.emplace_back(QStringLiteral("ORIGINAL"), originalName);
                    return byOriginal;
                }());
        // On a rename the details must follow in the same transaction, or they would stay under
        // the old name and the specification would load without positions. From "May" to "June",
        // the first update renames the specification and this one moves its rows.
        if (originalName != row.ImportName)
            ExecOne(database_, QStringLiteral("update IMPORT_SPECIFICATION_DETAIL set IMPORT_NAME = :NAME where "
                                              "IMPORT_NAME = :ORIGINAL"),
                    {{QStringLiteral("NAME"), row.ImportName}, {QStringLiteral("ORIGINAL"), originalName}});
    }
    scope.Commit();
}

// Removes the details along with the specification, so that a later one with the same name does
// not pick up old positions.
void TFlexSpecificationStore::DeleteSpecification(const QString& name) {
    TTransactionScope scope(database_);
    const TSqlParamValues byName{{QStringLiteral("NAME"), name}};
    ExecOne(database_, QStringLiteral("delete from IMPORT_SPECIFICATION_DETAIL where IMPORT_NAME = :NAME"), byName);
    ExecOne(database_, QStringLiteral("delete from IMPORT_SPECIFICATION where IMPORT_NAME = :NAME"), byName);
    scope.Commit();
}

// Ordered by position for display, unlike LoadFlexSpecification, which orders by target name. An
// unknown import name gives an empty list.
std::vector<TFlexDetailRow> TFlexSpecificationStore::Details(const QString& importName) {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("select FIELD_POSITION, TARGET_FIELD_NAME from IMPORT_SPECIFICATION_DETAIL where "
                                    "IMPORT_NAME = :NAME order by FIELD_POSITION"));
    query.ParamByName(QStringLiteral("NAME")).SetValue(importName);
    query.Open();
    std::vector<TFlexDetailRow> rows;
    for (; !query.Eof(); query.Next())
        rows.push_back({query.Fields()[0]->AsInteger(), query.Fields()[1]->AsString()});
    return rows;
}

// The target is trimmed and put in upper case before it is checked and stored, so " city_mixed "
// is saved as "CITY_MIXED". The list is the one LoadFlexSpecification tests against, so a target
// saved here is accepted when the import runs.
void TFlexSpecificationStore::SaveDetail(const QString& importName, const TFlexDetailRow& row, int originalPosition) {
    const QString target = row.TargetFieldName.trimmed().toUpper();
    if (!FlexImportTargetNames().contains(target))
        DatabaseError(QStringLiteral("Target Field Name must be one of the member fields offered."));
    TSqlParamValues values{{QStringLiteral("NAME"), importName},
                           {QStringLiteral("POSITION"), row.FieldPosition},
                           {QStringLiteral("TARGET"), target}};
    TTransactionScope scope(database_);
    // Positions start at 0, so 0 is an existing row and a negative number marks a new one.
    if (originalPosition < 0) {
        ExecOne(database_, QStringLiteral("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, "
                                          "TARGET_FIELD_NAME) values (:NAME, :POSITION, :TARGET)"),
                values);
    } else {
        // The row is found by its old position, which allows the position itself to be changed:
        // moving 2 to 5 sets FIELD_POSITION to 5 where it was 2.
        values.emplace_back(QStringLiteral("ORIGINAL"), originalPosition);
        ExecOne(database_, QStringLiteral("update IMPORT_SPECIFICATION_DETAIL set FIELD_POSITION = :POSITION, "
                                          "TARGET_FIELD_NAME = :TARGET where IMPORT_NAME = :NAME and FIELD_POSITION = :ORIGINAL"),
                values);
    }
    scope.Commit();
}

// Takes the stored position, not an edited one. If no row has it, the statement deletes nothing.
void TFlexSpecificationStore::DeleteDetail(const QString& importName, int position) {
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("delete from IMPORT_SPECIFICATION_DETAIL where IMPORT_NAME = :NAME and FIELD_POSITION = :POSITION"),
            {{QStringLiteral("NAME"), importName}, {QStringLiteral("POSITION"), position}});
    scope.Commit();
}
