/*
 * Decides from two timestamps whether the nightly backups need a warning, and shows it.
 * CheckNightlyBackup reads the times from the database and leaves the decision to
 * NightlyBackupWarning, which touches neither database nor screen.
 */
#include "shell/watch/NightlyBackupCheck.h"

#include "db/access/NoBDE.h"
#include "platform/dialogs/MessageDialogs.h"

QString NightlyBackupWarning(const QDateTime& lastGood, const QDateTime& lastFail, const QDateTime& now) {
    const bool failedSince = lastFail.isValid() && (!lastGood.isValid() || lastFail > lastGood);
    // With now at 10 March 08:00 the limit is 7 March 08:00: a success at 07:59 is stale, one at
    // exactly 08:00 is not. No recorded success always counts as stale.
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
    TQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(QStringLiteral("select last_good_backup, last_fail_backup from TVN_NIGHTLY"));
    query.Open();
    const auto read = [&](int column) {
        // An empty table and a null column both become an invalid QDateTime, which the rule reads
        // as "never happened".
        return query.Eof() || query.Fields()[column]->IsNull() ? QDateTime() : query.Fields()[column]->AsDateTime();
    };
    const QDateTime lastGood = read(0);
    const QDateTime lastFail = read(1);
    query.Close();
    const QString warning = NightlyBackupWarning(lastGood, lastFail, now);
    if (!warning.isEmpty())
        MessageDlg(warning, mtWarning, TMsgDlgButtons(mbOK));
    return warning;
}
