/*
 * Reads attachments, statements and logins as plain row lists, and ends attachments or statements
 * by deleting their monitoring rows, which Firebird takes as the order to stop them. The
 * monitoring reads follow one path: open a transaction, select, commit, then convert the copied
 * rows. The deletes go through Run, which commits each one. Nothing is kept between calls but the
 * database reference, so an id from an earlier list may be stale when it is passed back.
 */
#include "shell/monitor/UserMonitor.h"

#include "db/access/NoBDE.h"
#include "shell/administration/AdminSql.h"

// Keeps a reference, not a copy: the database must outlive the monitor.
TUserMonitor::TUserMonitor(TDatabase& database) : database_(database) {}

// The left join keeps attachments that have no TVN_USER_SESSION row. The server itself marks the
// asking connection, by comparing each id with CURRENT_CONNECTION.
QList<TAttachmentRow> TUserMonitor::Attachments() {
    TTransactionScope scope(database_);
    const QList<QVariantMap> rows = SelectRows(
        database_,
        QStringLiteral("SELECT US.USER_NAME, MA.MON$TIMESTAMP, MA.MON$STATE, MA.MON$USER, MA.MON$ATTACHMENT_ID, "
                       "MA.MON$REMOTE_PROTOCOL, MA.MON$REMOTE_ADDRESS, "
                       "iif(MA.MON$ATTACHMENT_ID = CURRENT_CONNECTION, 1, 0) OWN_ATTACHMENT\n"
                       "from MON$ATTACHMENTS MA\nLeft Outer Join TVN_USER_SESSION US\n"
                       "On US.CONNECTION_ID=MA.MON$ATTACHMENT_ID\n"
                       "where COALESCE(MA.MON$SYSTEM_FLAG, 0) = 0\n"
                       "Order by US.User_Name,MA.MON$USER"));
    // The rows are already in a list, so the transaction can end here; the next call starts a new
    // one and sees a fresh snapshot.
    scope.Commit();
    QList<TAttachmentRow> attachments;
    for (const QVariantMap& row : rows) {
        TAttachmentRow a;
        const QString login = row.value(QStringLiteral("USER_NAME")).toString().trimmed();
        // Only a null USER_NAME, as the left join leaves it without a login row, becomes EXTERNAL;
        // a stored but blank name stays blank.
        a.loginName = login.isEmpty() && row.value(QStringLiteral("USER_NAME")).isNull() ? QStringLiteral("EXTERNAL") : login;
        a.connectedAt = row.value(QStringLiteral("MON$TIMESTAMP")).toDateTime();
        a.active = row.value(QStringLiteral("MON$STATE")).toInt() == 1;
        a.fbUser = row.value(QStringLiteral("MON$USER")).toString().trimmed();
        a.connectionId = row.value(QStringLiteral("MON$ATTACHMENT_ID")).toLongLong();
        a.protocol = row.value(QStringLiteral("MON$REMOTE_PROTOCOL")).toString().trimmed();
        a.address = row.value(QStringLiteral("MON$REMOTE_ADDRESS")).toString().trimmed();
        a.own = row.value(QStringLiteral("OWN_ATTACHMENT")).toInt() == 1;
        attachments << a;
    }
    return attachments;
}

QList<TStatementRow> TUserMonitor::Statements(qint64 attachmentId, bool activeOnly) {
    TTransactionScope scope(database_);
    const QList<QVariantMap> rows =
        SelectRows(database_,
                   QStringLiteral("Select MON$SQL_TEXT, MON$STATE, MON$TIMESTAMP, MON$ATTACHMENT_ID, MON$STATEMENT_ID\n"
                                  "from MON$STATEMENTS MS\nWhere Mon$Attachment_ID=:Connection_ID\nOrder by Mon$Statement_ID"),
                   {{QStringLiteral("Connection_ID"), attachmentId}});
    scope.Commit();
    QList<TStatementRow> statements;
    for (const QVariantMap& row : rows) {
        TStatementRow s;
        s.sql = row.value(QStringLiteral("MON$SQL_TEXT")).toString();
        s.state = row.value(QStringLiteral("MON$STATE")).toInt();
        s.timestamp = row.value(QStringLiteral("MON$TIMESTAMP")).toDateTime();
        s.attachmentId = row.value(QStringLiteral("MON$ATTACHMENT_ID")).toLongLong();
        s.statementId = row.value(QStringLiteral("MON$STATEMENT_ID")).toLongLong();
        // The filter works on the rows read, not in the SQL: of states 0, 1 and 2, activeOnly
        // keeps 1 and 2.
        if (!activeOnly || s.state >= 1)
            statements << s;
    }
    return statements;
}

// Newest login first. It reads no monitoring table, so it needs no fresh snapshot and opens no
// transaction scope.
QList<TLoginHistoryRow> TUserMonitor::LoginHistory() {
    QList<TLoginHistoryRow> history;
    for (const QVariantMap& row : SelectRows(database_, QStringLiteral("SELECT USER_NAME, CONNECT_TIME, CONNECTION_ID\n"
                                                                       "from TVN_USER_SESSION US\nOrder by Connect_time desc")))
        history << TLoginHistoryRow{row.value(QStringLiteral("USER_NAME")).toString().trimmed(),
                                    row.value(QStringLiteral("CONNECT_TIME")).toDateTime(),
                                    row.value(QStringLiteral("CONNECTION_ID")).toLongLong()};
    return history;
}

// An empty parameter name means the SQL takes none, and value is then ignored. Commit comes last,
// so a statement that raises is not committed.
void TUserMonitor::Run(const QString& sql, const QString& parameter, qint64 value) {
    TTransactionScope scope(database_);
    ExecOne(database_, sql, parameter.isEmpty() ? TSqlParamValues{} : TSqlParamValues{{parameter, value}});
    scope.Commit();
}

// An id that has already gone matches no row, and nothing is ended.
void TUserMonitor::LogOffUser(qint64 attachmentId) {
    Run(QStringLiteral("Delete from MON$ATTACHMENTS\nwhere MON$ATTACHMENT_ID=:ATTACHMENT_ID"),
        QStringLiteral("ATTACHMENT_ID"), attachmentId);
}

void TUserMonitor::LogOffAllUsers() {
    Run(QStringLiteral("Delete from MON$ATTACHMENTS\nwhere MON$USER <> 'SYSDBA'\n"
                       "and MON$ATTACHMENT_ID <> CURRENT_CONNECTION\nand COALESCE(MON$SYSTEM_FLAG, 0) = 0"),
        {}, 0);
}

// Firebird cancels a running statement when its row is deleted; for an idle one the delete has no
// effect.
void TUserMonitor::TerminateQuery(qint64 statementId) {
    Run(QStringLiteral("Delete from MON$STATEMENTS MS\nwhere MS.MON$STATEMENT_ID=:STATEMENT_ID"), QStringLiteral("STATEMENT_ID"),
        statementId);
}

void TUserMonitor::TerminateAllQueries(qint64 attachmentId) {
    Run(QStringLiteral("Delete from MON$STATEMENTS MS\nwhere MS.MON$ATTACHMENT_ID=:ATTACHMENT_ID"),
        QStringLiteral("ATTACHMENT_ID"), attachmentId);
}
