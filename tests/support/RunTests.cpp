#include "support/RunTests.h"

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
    QApplication app(argc, argv);
    if (install)
        install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
