#pragma once
// The database backup through gbak and the services manager of the database's server: the backup
// file lies in the backup folder as the server sees it, the verbose log on this workstation. The
// month-end run, the practice-data re-creation and the Firebird Manager ask for it.
#include "shell/ShellExport.h"

#include <QDateTime>
#include <QString>
#include <functional>

class TAdministrationContext;

// The folders the backup uses (options "BackupFolderServerName", "OstrivoMainDir",
// "CustomReportDirectory").
struct OSTRIVO_SHELL_EXPORT TBackupFolders {
    QString backupFolder;
    QString mainFolder;
    QString customReportFolder;
};

// The folder with its trailing separator: "\" for a folder written with backslashes, else "/".
OSTRIVO_SHELL_EXPORT QString WithTrailingSeparator(const QString& folder);
// The database file's name up to its first ".", "_" and the time as month, day, two-digit year,
// hours, minutes and seconds.
OSTRIVO_SHELL_EXPORT QString BackupBaseName(const QString& databaseFile, const QDateTime& now);
// The backup file: the backup folder (with "Monthly" below it for a monthly backup) and the base name
// with ".fbk".
OSTRIVO_SHELL_EXPORT QString BackupFileName(const TBackupFolders& folders, const QString& baseName, bool monthly);
// The folder of the log: the monthly folder; else the main folder's "Logs", or the backup folder
// without a main folder. A folder that does not exist gives the custom report folder; when that does
// not exist either, or is no network share ("\\server\...") or absolute path of this system, the main
// folder's "Reports/Custom". `exists` tells whether a folder exists as this workstation sees it.
OSTRIVO_SHELL_EXPORT QString BackupLogFolder(const TBackupFolders& folders, bool monthly, const std::function<bool(const QString&)>& exists);

struct OSTRIVO_SHELL_EXPORT TBackupRun {
    // "FAIL", or the log file after a backup that succeeded; empty when cancelled.
    QString result;
    QString backupFile;
    QString logFile;
    QString toolOutput;
};

// Backs the application connection's database up with gbak through the services manager, under the
// login the connection uses. With `confirm` asks first; with `reportCompletion` says
// "Backup is complete: " and the file. `stayOpen` (a command window left open) does not exist here.
OSTRIVO_SHELL_EXPORT TBackupRun RunCommandLineBackup(TAdministrationContext& context, bool confirm, bool reportCompletion, bool monthly,
                                const QDateTime& now = QDateTime::currentDateTime());

// The backup the month-end run and the practice-data re-creation ask for: the command-line backup,
// or, when option "OstrivoMonitorService" is on, the monitor service, which does not exist on this
// system (said, and the result stays empty).
OSTRIVO_SHELL_EXPORT void RunServerMonitorOperation(TAdministrationContext& context, bool confirm, bool stayOpen, bool reportCompletion,
                               QString& result, bool monthly);

// "The Ostrivo Monitor Service is not available on this system."
OSTRIVO_SHELL_EXPORT QString MonitorServiceNotAvailableMessage();
