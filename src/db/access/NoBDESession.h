#pragma once
// The one registry of connections. Every lookup of a connection by name goes through it.
#include "db/DbExport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TDatabase;

enum class TDBEvent { dbOpen, dbClose, dbAdd, dbRemove, dbAddAlias, dbDeleteAlias, dbAddDriver, dbDeleteDriver };

class OSTRIVO_DB_EXPORT TSession {
public:
    void AddDatabase(TDatabase* database);
    void RemoveDatabase(TDatabase* database);
    // The first connection whose DatabaseName equals the name, ignoring case; null when none.
    TDatabase* FindDatabase(const QString& databaseName) const;
    QStringList GetDatabaseNames() const;
    // Stored-procedure names when `procedureNames`, else table names; empty for an unknown name.
    QStringList GetTableNames(const QString& databaseName, bool systemTables = false,
                              bool procedureNames = false) const;
    QStringList GetFieldNames(const QString& databaseName, const QString& tableName) const;
    // The aliases of the fallback alias file, or when it has none, those of the data file.
    QStringList GetAliasNames() const;
    bool IsAlias(const QString& name) const;
    QString GetAliasDriverName(const QString&) const { return QStringLiteral("Firebird"); }
    void DropConnections() {}
    void DBNotification(TDBEvent event, void* param);

    int DatabaseCount() const { return int(databases_.size()); }
    TDatabase* Databases(int index) const { return databases_.at(size_t(index)); }
    QString SessionName() const { return QStringLiteral("NoBDE"); }
    bool AutoSessionName = false;
    std::function<void(TDBEvent, void*)> OnDBNotify;

private:
    std::vector<TDatabase*> databases_;
};

// The program's one session.
OSTRIVO_DB_EXPORT TSession& Session();

class OSTRIVO_DB_EXPORT TSessionList {
public:
    // Whatever the name, the one session.
    TSession* FindSession(const QString&) const { return &Session(); }
};

OSTRIVO_DB_EXPORT TSessionList& Sessions();
