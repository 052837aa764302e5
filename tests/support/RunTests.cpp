#include "support/RunTests.h"

#include "db/connection/DatabaseClient.h"
#include "platform/application/GuardedApplication.h"
#include "platform/application/WorkstationSettings.h"
#include "platform/look/ScreenLook.h"
#include "platform/scanner/ScannerLibrary.h"
#include "support/TestChildProcess.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int RunTests(int argc, char** argv, const std::function<void()>& install) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The embedded engine keeps its lock files here; a private folder keeps test runs apart from any
    // Firebird server on the machine and from each other.
    QTemporaryDir lockDir(QDir::tempPath() + "/ostrivo-fblock-XXXXXX");
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", lockDir.path().toLocal8Bit());
    // Each test process keeps the user's settings and data (the user's data file, the registry store)
    // in folders of its own, so tests running side by side never read each other's, and a developer's
    // own settings are never touched.
    QTemporaryDir userDirs(QDir::tempPath() + "/ostrivo-testhome-XXXXXX");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const QString folder = userDirs.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        qputenv(name, folder.toLocal8Bit());
    }
    // The workstation's settings files too ("_local.ini" beside the program): one process must not
    // start in another's practice mode or read its folders.
    const QString workstation = userDirs.filePath(QStringLiteral("workstation"));
    QDir().mkpath(workstation);
    SetWorkstationSettingsFolder(workstation);
    // The database client shuts down after the tests and the application object, before its lock
    // folder goes.
    TDatabaseClientShutdown databaseClient;
    // The scanner library is shut down before the program's own modules are unloaded.
    scanner::TScannerLibraryRelease scannerLibrary;
    // The program's own application object: an exception that reaches the event loop is shown.
    TGuardedApplication app(argc, argv);
    // Screens are measured and drawn as the program draws them: its font, its read-only look.
    InstallScreenLook();
    if (install)
        install();
    if (int childExit = RunTestChildIfAsked(argc, argv); childExit >= 0)
        return childExit;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
