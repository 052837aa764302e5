#pragma once
// One copy of the program per program file: a second copy started from the same path asks the running
// one to come to the front and ends, unless the registry value "AllowMultipleApps" (key
// "Software\TVN\Ostrivo\" + the program's name up to its first "." + "\Options\Startup") is exactly
// "1". Copies started from different folders have different names and run side by side.
//
// The guard is a lock file and a local server, both named after the program's path; the lock is the
// one a running copy holds (a copy that ended without unlocking leaves a stale lock that the next
// start takes over), the server is where a second copy knocks.
#include "shell/ShellExport.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The program's full path with every "/", "\" and ":" replaced by "_".
OSTRIVO_SHELL_EXPORT QString InstanceNameOf(const QString& programPath);
// The registry key of the start-up options of the program.
OSTRIVO_SHELL_EXPORT QString StartupOptionsKey(const QString& programPath);
// What a second copy that may not run says before it ends.
OSTRIVO_SHELL_EXPORT QString AlreadyRunningText();
// The registry value "AllowMultipleApps" is exactly "1".
OSTRIVO_SHELL_EXPORT bool MultipleAppsAllowed(const QString& programPath);

class OSTRIVO_SHELL_EXPORT TSingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstanceGuard(const QString& programPath, QObject* parent = nullptr);
    // Releases the lock and the server; the instance name is cleared.
    ~TSingleInstanceGuard() override;

    // True when this copy may run. False when another copy of the same program runs and several are
    // not allowed: that copy has been asked to come to the front.
    bool Acquire();

    const QString& InstanceName() const { return instanceName_; }
    // Whether this copy holds the program's lock (a second allowed copy runs without it).
    bool HoldsLock() const { return holdsLock_; }
    // What this copy does when another one knocks: by default its active or first window comes to
    // the front, restored when minimised.
    std::function<void()> OnComeForward;

private:
    void Knock();
    void ComeForward();

    QString programPath_;
    QString instanceName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    bool holdsLock_ = false;
};
