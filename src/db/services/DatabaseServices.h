#pragma once
// The database server's own administration, through Firebird's services manager: back up, validate,
// sweep, shut down and bring online a database, change its sweep interval and forced-writes setting,
// and read its header page. The services run where the database lives: on the server for "host:path"
// and "host/port:path", in this process for a bare file path (the embedded engine).
//
// The password travels only in the services manager's attach parameters; it is never part of any
// text this class returns or raises.
#include "db/DbExport.h"

#include <QString>
#include <QStringList>

// What the header page says about a database.
struct OSTRIVO_DB_EXPORT TDatabaseServerStatus {
    int sweepInterval = 0;
    bool forcedWrites = false;
    // Shut down (in any maintenance or shutdown mode).
    bool shutdown = false;
    // The header page as the server printed it.
    QString text;

    // Reads a header page printout: "Sweep interval:" followed by a number (0 when not a number),
    // forced writes when its text contains "force write", shut down when it contains "maintenance" or
    // "shutdown".
    static TDatabaseServerStatus FromHeaderText(const QString& text);
};

class OSTRIVO_DB_EXPORT TDatabaseServices {
public:
    // `connectionString` names the database as the program connects to it.
    TDatabaseServices(const QString& connectionString, const QString& userName, const QString& password);

    // "service_mgr" for a bare path, "host:service_mgr" or "host/port:service_mgr" for a server.
    static QString ServiceManagerOf(const QString& connectionString);
    // The database file as the server sees it: the part after "host:" or "host/port:".
    static QString DatabaseFileOf(const QString& connectionString);

    const QString& DatabaseFile() const { return databaseFile_; }

    // Each returns the lines the service printed. A failure raises EDBEngineError with the server's
    // message.
    // `backupFile` is a path on the database's machine.
    QStringList Backup(const QString& backupFile);
    // Full validation of every page and record; needs the database to itself.
    QStringList Validate();
    QStringList Sweep();
    // Multi-user shutdown: new transactions are refused at once and the call waits up to
    // `waitSeconds` for running ones to end.
    QStringList Shutdown(int waitSeconds);
    QStringList BringOnline();
    QStringList SetSweepInterval(int interval);
    QStringList SetForcedWrites(bool on);
    QStringList HeaderPage();
    TDatabaseServerStatus Status();

private:
    class Action;
    QStringList Run(const Action& action);

    QString serviceManager_;
    QString databaseFile_;
    QString userName_;
    QString password_;
};
