// The debugger check of the version check: the tracer entry of a process status text, and the
// service root it chooses, which no environment variable of a developer changes.
#include "shell/mainwindow/edition/ORVUEXPMain.h"
#include "shell/startup/DebuggerCheck.h"
#include "shell/version/VersionCheckClient.h"

#include <gtest/gtest.h>

namespace {

TEST(DebuggerCheck, TheTracerEntryNamesTheTracingProcess) {
    const struct {
        const char* status;
        bool traced;
    } cases[] = {
        {"Name:\tostrivo\nState:\tS (sleeping)\nTracerPid:\t0\nUid:\t1000\n", false},
        {"Name:\tostrivo\nTracerPid:\t4711\nUid:\t1000\n", true},
        {"TracerPid:\t12", true},
        {"Name:\tostrivo\nUid:\t1000\n", false},
        {"TracerPid:\tnone\n", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TracerAttached(QByteArray(c.status)), c.traced) << c.status;
}

TEST(DebuggerCheck, TheVersionCheckAsksTheSupportRootOnlyUnderADebugger) {
    // A developer's environment variable is not a debugger.
    qputenv("TVNLIBROOT150", "/home/dev/lib");
    const TVersionServiceChoice choice = TORVUEXPMainForm::VersionServiceChoice();
    qunsetenv("TVNLIBROOT150");
    EXPECT_EQ(choice.developerEndpoint, IsRunningUnderDebugger()) << "the test run itself is the process asked";
}

}  // namespace
