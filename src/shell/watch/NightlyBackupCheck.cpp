#include "shell/watch/NightlyBackupCheck.h"

#include "db/access/NoBDE.h"
#include "platform/dialogs/MessageDialogs.h"

QString NightlyBackupWarning(const QDateTime& lastGood, const QDateTime& lastFail, const QDateTime& now) {
    const bool failedSince = lastFail.isValid() && (!lastGood.isValid() || lastFail > lastGood);
    const bool stale = !lastGood.isValid() || lastGood < now.addDays(-3);
    if (!failedSince && !stale)
        return {};
    return QStringLiteral("There is a problem with your automatic database backups.  The last successful backup was on ") +
           (lastGood.isValid() ? lastGood.toString(QStringLiteral("MM/dd/yy")) : QStringLiteral("(never)")) +
           QStringLiteral(". Please contact TVN for assistance.");
}

QString CheckNightlyBackup(TDatabase& database, bool enabled, const QDateTime& now) {
    if (!enabled)
        return {};
    TTable table;
    table.SetDatabaseName(database.DatabaseName);
    table.SetTableName(QStringLiteral("TVN_NIGHTLY"));
    if (!table.Exists())
        return {};
    const auto read = [&](const char* column) {
        TQuery query;
        query.SetDatabaseName(database.DatabaseName);
        query.SetSQLText(QStringLiteral("select %1 from TVN_NIGHTLY").arg(QLatin1String(column)));
        query.Open();
        const QDateTime value =
            query.Eof() || query.Fields()[0]->IsNull() ? QDateTime() : query.Fields()[0]->AsDateTime();
        query.Close();
        return value;
    };
    const QString warning = NightlyBackupWarning(read("last_good_backup"), read("last_fail_backup"), now);
    if (!warning.isEmpty())
        MessageDlg(warning, mtWarning, TMsgDlgButtons(mbOK));
    return warning;
}
