/*
 * Loads role rights from TVN_Role_Data into two in-memory lists and answers flag queries from
 * them. The reopen methods replace a list only after Read has returned, so an error other than a
 * refused permission leaves the former rows in place. Until a list has been reopened, its lookups
 * give 0.
 */
#include "shell/options/OptionRights.h"

#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDEErrors.h"

namespace {

// Firebird's "no permission for ... access to ..." (isc_no_priv).
constexpr int64_t kNoPermission = 335544352;

}  // namespace

TOptionRights::TOptionRights(TDatabase& database, const QString& currentRole, const QString& masterRole)
    : database_(database), currentRole_(currentRole), masterRole_(masterRole) {}

std::vector<TOptionRights::TRow> TOptionRights::Read(const QString& sql) const {
    std::vector<TRow> rows;
    TQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(sql);
    try {
        query.Open();
    } catch (const EDBEngineError& e) {
        // A login whose role was not granted the rights table has no rights from it: the option screen
        // opens with the least rights instead of failing on the grant.
        if (e.GdsCode() != kNoPermission)
            throw;
        return rows;
    }
    // Names are trimmed because Firebird pads CHAR columns with blanks, which would defeat the
    // comparisons in Lookup.
    for (; !query.Eof(); query.Next())
        rows.push_back({query.FieldByName(QStringLiteral("ROLE_NAME"))->AsString().trimmed(),
                        query.FieldByName(QStringLiteral("SUBOBJECT_NAME"))->AsString().trimmed(),
                        query.FieldByName(QStringLiteral("FLAGS"))->AsInteger()});
    query.Close();
    return rows;
}

void TOptionRights::ReopenOptionRights() {
    optionRows_ = Read(QStringLiteral("Select * From TVN_Role_Data Where Object_Name='OPTION'"));
}

void TOptionRights::ReopenMenuRights() {
    menuRows_ = Read(QStringLiteral("Select * From TVN_Role_Data Where Upper(Object_Name)='TMAINFORM'"));
}

// The order matters: Lookup lets a later role override an earlier one, so the current role must
// stay last.
QStringList TOptionRights::LookupRoles() const {
    return {QStringLiteral("DEFAULT"), masterRole_, currentRole_};
}

// Flags are replaced, not merged: with DEFAULT at 5 and the current role at 2 the result is 2, not
// 7, and a row with 0 takes the rights away. Within one role the first matching row counts.
int TOptionRights::Lookup(const std::vector<TRow>& rows, const QString& subObject, const QStringList& roles) {
    int flags = 0;
    for (const QString& role : roles) {
        if (role.isEmpty())
            continue;
        for (const TRow& row : rows)
            if (row.role.compare(role, Qt::CaseInsensitive) == 0 &&
                row.subObject.compare(subObject, Qt::CaseInsensitive) == 0) {
                flags = row.flags;
                break;
            }
    }
    return flags;
}

int TOptionRights::OptionFlags(const QString& subObject) const {
    return Lookup(optionRows_, subObject, LookupRoles());
}

int TOptionRights::OptionFlags(const QString& subObject, const QStringList& roles) const {
    return Lookup(optionRows_, subObject, roles);
}

int TOptionRights::MenuFlags(const QString& itemName) const {
    return Lookup(menuRows_, itemName, LookupRoles());
}
