/*
 * Keeps the registered connections in a list and answers lookups by name from it. The list holds
 * plain pointers and deletes none of them, so a connection must be removed before it is destroyed.
 * Table and field lookups pass through FindDatabase to the connection it finds, while alias names
 * come from ini files read afresh on each call.
 */
#include "db/access/NoBDESession.h"

#include "db/access/NoBDEDatabase.h"
#include "platform/ini/IniFile.h"

#include <algorithm>

TSession& Session() {
    static TSession session;
    return session;
}

TSessionList& Sessions() {
    static TSessionList list;
    return list;
}

// A second registration of the same object is ignored. Two objects with equal names both stay, and
// FindDatabase then returns the one added first.
void TSession::AddDatabase(TDatabase* database) {
    if (std::find(databases_.begin(), databases_.end(), database) == databases_.end())
        databases_.push_back(database);
}

void TSession::RemoveDatabase(TDatabase* database) { std::erase(databases_, database); }

TDatabase* TSession::FindDatabase(const QString& databaseName) const {
    for (TDatabase* db : databases_)
        if (db->DatabaseName.compare(databaseName, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

QStringList TSession::GetDatabaseNames() const {
    QStringList names;
    for (TDatabase* db : databases_)
        names.append(db->DatabaseName);
    return names;
}

QStringList TSession::GetTableNames(const QString& databaseName, bool systemTables, bool procedureNames) const {
    TDatabase* db = FindDatabase(databaseName);
    if (!db)
        return {};
    return procedureNames ? db->ProcedureNames() : db->TableNames(systemTables);
}

QStringList TSession::GetFieldNames(const QString& databaseName, const QString& tableName) const {
    TDatabase* db = FindDatabase(databaseName);
    return db ? db->FieldNames(tableName) : QStringList();
}

QStringList TSession::GetAliasNames() const {
    QStringList names;
    QString design = TDatabase::DesignAliasFilePath();
    if (!design.isEmpty())
        names = TIniFile(design).ReadSection(QStringLiteral("Aliases"));
    // The data file is read only when the first file has no path or gives no aliases; the two
    // lists are not merged.
    if (names.isEmpty())
        names = TIniFile(TDatabase::DataFilePath()).ReadSection(QStringLiteral("Aliases"));
    return names;
}

bool TSession::IsAlias(const QString& name) const {
    return GetAliasNames().contains(name, Qt::CaseInsensitive);
}

void TSession::DBNotification(TDBEvent event, void* param) {
    if (OnDBNotify)
        OnDBNotify(event, param);
}
