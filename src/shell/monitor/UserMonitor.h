#pragma once
// Who is attached to the shared database and what each attachment runs, from Firebird's monitoring
// tables and the program's login table (TVN_USER_SESSION); logging attachments off and ending
// statements. The monitoring tables show a snapshot taken when a transaction first reads them, so
// every read here runs in a transaction of its own.
//
// The server's own attachments (garbage collector, cache writer) are neither listed nor logged off,
// and "log off all users" never ends this program's own attachment.
#include "shell/ShellExport.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TDatabase;

struct OSTRIVO_SHELL_EXPORT TAttachmentRow {
    QString loginName;   // the program's login, or "EXTERNAL" without a login row
    QDateTime connectedAt;
    bool active = false;
    QString fbUser;
    qint64 connectionId = 0;
    QString protocol;
    QString address;
    bool own = false;    // this program's own attachment
};

struct OSTRIVO_SHELL_EXPORT TStatementRow {
    QString sql;
    int state = 0;       // 0 idle, 1 running, 2 stalled
    QDateTime timestamp;
    qint64 attachmentId = 0;
    qint64 statementId = 0;
};

struct OSTRIVO_SHELL_EXPORT TLoginHistoryRow {
    QString loginName;
    QDateTime connectTime;
    qint64 connectionId = 0;
};

class OSTRIVO_SHELL_EXPORT TUserMonitor {
public:
    explicit TUserMonitor(TDatabase& database);

    QList<TAttachmentRow> Attachments();
    // With `activeOnly` only statements in state 1 or more.
    QList<TStatementRow> Statements(qint64 attachmentId, bool activeOnly);
    QList<TLoginHistoryRow> LoginHistory();

    void LogOffUser(qint64 attachmentId);
    // Every attachment but SYSDBA's and this program's own.
    void LogOffAllUsers();
    void TerminateQuery(qint64 statementId);
    void TerminateAllQueries(qint64 attachmentId);

private:
    void Run(const QString& sql, const QString& parameter, qint64 value);

    TDatabase& database_;
};
