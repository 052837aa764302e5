/*
 * Names the backup and log files, chooses a log folder this workstation can use, and runs the
 * backup. RunCommandLineBackup does the work: it reads the folders from the options, builds both
 * paths from one base name, then uses the services manager in this process for an embedded
 * database or gbak for a server. RunServerMonitorOperation wraps it for callers that need just the
 * result text. An empty result means no backup was attempted, "FAIL" that it failed, and anything
 * else is the log's path.
 */
#include "shell/server/ServerBackup.h"

#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "platform/data/DatabaseError.h"
#include "db/services/DatabaseServices.h"
#include "platform/StringListValues.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/server/FirebirdTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// A folder with both kinds of slash, or with none, gets "/"; "C:\Data" gets "\". The backup folder
// is written for the server, so its style need not be this system's.
QString Separator(const QString& folder) {
    return folder.contains(u'\\') && !folder.contains(u'/') ? QStringLiteral("\\") : QStringLiteral("/");
}

// The folder's name for a folder below it, with the folder's own separator.
QString Below(const QString& folder, const QString& name) {
    // For example "C:\Backup" and "Monthly" give "C:\Backup\Monthly\".
    return WithTrailingSeparator(folder) + name + Separator(folder);
}

bool ReachableFromHere(const QString& folder) {
    return folder.startsWith(QStringLiteral("\\\\")) || folder.startsWith(u'/');
}

QString FileNameOf(const QString& path) {
    QString name = path;
    // Both separators are searched, since a server's path may come from another system. Without
    // either the index is -1 and the whole text is the name.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    return name;
}

}  // namespace

QString MonitorServiceNotAvailableMessage() {
    return QStringLiteral("The Ostrivo Monitor Service is not available on this system.");
}

QString WithTrailingSeparator(const QString& folder) {
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + Separator(folder);
}

QString BackupBaseName(const QString& databaseFile, const QDateTime& now) {
    QString name = FileNameOf(databaseFile);
    // Cuts at the first dot, not the last: "/data/office.v2.fdb" on 5 March 2024 at 14:07:09 gives
    // "office_030524140709". Hours run to 23, so morning and afternoon differ.
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name + u'_' + now.toString(QStringLiteral("MMddyyhhmmss"));
}

QString BackupFileName(const TBackupFolders& folders, const QString& baseName, bool monthly) {
    const QString folder = monthly ? Below(folders.backupFolder, QStringLiteral("Monthly")) : WithTrailingSeparator(folders.backupFolder);
    return folder + baseName + QStringLiteral(".fbk");
}

// Tries the folders in turn, with existence supplied by the caller as a function. The last choice
// is returned without a test, so the caller must create it.
QString BackupLogFolder(const TBackupFolders& folders, bool monthly, const std::function<bool(const QString&)>& exists) {
    QString folder;
    if (monthly)
        folder = Below(folders.backupFolder, QStringLiteral("Monthly"));
    else if (!folders.mainFolder.trimmed().isEmpty())
        folder = Below(folders.mainFolder, QStringLiteral("Logs"));
    else
        folder = WithTrailingSeparator(folders.backupFolder);
    if (!exists(folder))
        folder = WithTrailingSeparator(folders.customReportFolder);
    // Existing is not enough: a drive-letter or relative folder is passed over too, even when it
    // was the first choice. With a custom folder "D:\Reports" and the main folder "/opt/office",
    // the log goes to "/opt/office/Reports/Custom/".
    if (!exists(folder) || !ReachableFromHere(folder)) {
        const QString main = folders.mainFolder.trimmed().isEmpty() ? QCoreApplication::applicationDirPath() : folders.mainFolder;
        folder = Below(Below(main, QStringLiteral("Reports")), QStringLiteral("Custom"));
    }
    return folder;
}

TBackupRun RunCommandLineBackup(TAdministrationContext& context, bool confirm, bool reportCompletion, bool monthly,
                                const QDateTime& now) {
    TBackupRun run;
    if (confirm && MessageDlg(QStringLiteral("You are about to create a database backup. \n\nContinue?"), mtConfirmation,
                              mbOKCancel) != mrOk)
        return run;
    // Set after the question, so a cancelled run does not touch the cursor; the local object below
    // restores it on every later return.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restoreCursor;

    TtvnDatabase& db = context.Database();
    // The embedded engine holds its database file for this process alone, so there the backup runs
    // through the services manager inside this process instead of a gbak process.
    const bool embedded = IsEmbeddedConnection(db);
    // An embedded database needs no tools, so none are looked for and a missing gbak does not stop
    // it. For a server the run ends with an empty result, which callers treat like a cancelled
    // one.
    const TFirebirdTools tools = embedded ? TFirebirdTools{} : LocateFirebirdTools();
    if (!embedded && tools.gbak.isEmpty()) {
        MessageDlg(FirebirdToolsMissingMessage(), mtError, mbOK);
        return run;
    }
    const QString connection = ValueOfName(db.Params, QStringLiteral("Database"));
    const TBackupFolders folders{context.OptionValue(QStringLiteral("BackupFolderServerName")).trimmed(),
                                 context.OptionValue(QStringLiteral("OstrivoMainDir")).trimmed(),
                                 context.OptionValue(QStringLiteral("CustomReportDirectory")).trimmed()};
    const QString database = TDatabaseServices::DatabaseFileOf(connection);
    const QString baseName = BackupBaseName(database, now);
    run.backupFile = BackupFileName(folders, baseName, monthly);
    // Existence is tested from this workstation, while the backup path is left untested because it
    // belongs to the server.
    const QString logFolder = BackupLogFolder(folders, monthly, [](const QString& folder) { return QDir(folder).exists(); });
    QDir().mkpath(logFolder);
    // The shared base name lets a log be matched to its backup file.
    run.logFile = logFolder + baseName + QStringLiteral(".txt");

    const TToolLogin login{ValueOfName(db.Params, QStringLiteral("User_Name")), ValueOfName(db.Params, QStringLiteral("Password")),
                           ValueOfName(db.Params, QStringLiteral("RoleName"))};
    if (embedded) {
        QFile log(run.logFile);
        // Exceptions from the services become a "FAIL" result here instead of reaching the caller.
        // The message goes to toolOutput and, if the file can be opened, to the log.
        try {
            const QStringList lines = TDatabaseServices(connection, login.user, login.password).Backup(run.backupFile);
            // The log is opened after the backup has returned its lines. If that fails the backup
            // still counts as successful, and the form reports that no log is available.
            if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
                for (const QString& line : lines)
                    log.write(QStringLiteral("gbak:%1\n").arg(line).toUtf8());
        } catch (const std::exception& e) {
            run.toolOutput = ExceptionMessage(e);
            if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
                log.write(run.toolOutput.toUtf8());
            run.result = QStringLiteral("FAIL");
            return run;
        }
    } else if (RunFirebirdTool(tools.gbak,
                                         {QStringLiteral("-B"), QStringLiteral("-SE"), TDatabaseServices::ServiceManagerOf(connection),
                                          database, run.backupFile, QStringLiteral("-V"), QStringLiteral("-Y"), run.logFile},
                               login, run.toolOutput) != 0) {
        // Reached for a nonzero exit code and also for -1, when gbak could not start, crashed or
        // ran out of time; toolOutput holds what is known.
        run.result = QStringLiteral("FAIL");
        return run;
    }
    run.result = run.logFile;
    if (reportCompletion)
        ShowMessage(QStringLiteral("Backup is complete: ") + run.backupFile);
    return run;
}

void RunServerMonitorOperation(TAdministrationContext& context, bool confirm, bool /*stayOpen*/, bool reportCompletion,
                               QString& result, bool monthly) {
    // Cleared first, so the refusal below cannot leave the caller with a result from an earlier
    // run.
    result.clear();
    if (context.OptionIsOn(QStringLiteral("OstrivoMonitorService"))) {
        MessageDlg(MonitorServiceNotAvailableMessage() +
                       QStringLiteral("  Turn the option \"OstrivoMonitorService\" off to back up with the Firebird tools."),
                   mtError, mbOK);
        return;
    }
    // Passes on the result alone; a caller that needs the backup path or the tool's output must
    // use RunCommandLineBackup.
    result = RunCommandLineBackup(context, confirm, reportCompletion, monthly).result;
}
