// One copy of the program per program file: the instance names, the registry switch that allows
// several copies, and two guards of the same or different program paths meeting in one process (as
// two copies of the program meet).
#include "shell/startup/SingleInstance.h"

#include "platform/registry/RegistryStore.h"
#include "shell/startup/TestMode.h"
#include "shell/startup/VersionChecker.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two guards in one process stand for two running copies. A guard is built from a program path,
// and Acquire() says whether that copy may run; if it may not, the guard that holds the lock gets
// its OnComeForward call. That call arrives through the event loop, so a test has to wait for it
// with CameForward() and cannot just read the flag. Registry and program paths are temporary,
// which keeps a copy of the program in real use out of the tests.
class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override { TRegistry::SetStoreFolder(registry_.path()); }
    void TearDown() override { TRegistry::SetStoreFolder(QString()); }
    // Has to run before the second guard's Acquire(), whose answer the value changes. The ASSERT
    // inside is the reason for the void return type, since the test framework allows it only in
    // such functions.
    void AllowMultiple(const QString& programPath, const QString& value) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(StartupOptionsKey(programPath), true));
        registry.WriteString("AllowMultipleApps", value);
    }
    // Runs events until the guard was asked to come forward, or a second has passed.
    static bool CameForward(bool& flag) {
        // Events are handled in slices of up to 20 ms and the flag is read between them, so a
        // prompt call ends the wait early. False means that 1000 ms went by without one.
        QDeadlineTimer deadline(1000);
        while (!flag && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return flag;
    }
    // Nothing is created at this path. Folders "a" and "b" make the paths differ while the file
    // name stays the same, so both copies share one startup key and differ only in their instance
    // name.
    QString Program(const char* folder) { return QStringLiteral("%1/%2/ostrivo").arg(programs_.path(), folder); }

    QTemporaryDir registry_;
    QTemporaryDir programs_;
};

TEST_F(SingleInstance, NamesComeFromTheProgramPath) {
    EXPECT_EQ(InstanceNameOf("/opt/ostrivo/bin/ostrivo"), "_opt_ostrivo_bin_ostrivo");
    // The colon and the backslash each become an underscore, so "C:\" turns into "C__"; the dot is
    // kept.
    EXPECT_EQ(InstanceNameOf("C:\\Ostrivo\\ostrivo.exe"), "C__Ostrivo_ostrivo.exe");
    EXPECT_EQ(StartupOptionsKey("/opt/ostrivo/bin/ostrivo.exe"), "Software\\TVN\\Ostrivo\\ostrivo\\Options\\Startup");
    EXPECT_EQ(StartupOptionsKey("/opt/ostrivo/bin/ostrivo"), "Software\\TVN\\Ostrivo\\ostrivo\\Options\\Startup")
        << "a name without an extension is the whole name";
    // The name is cut at its first dot: "ov.test.bin" gives "ov" and not "ov.test".
    EXPECT_EQ(StartupOptionsKey("/opt/x/ov.test.bin"), "Software\\TVN\\Ostrivo\\ov\\Options\\Startup");
}

TEST_F(SingleInstance, ASecondCopyRunsOnlyFromAnotherPathOrWhenAllowed) {
    struct Case {
        const char* name;
        const char* secondFolder;
        const char* allowMultiple;  // null: no registry value
        bool secondRuns;
    };
    const Case cases[] = {
        {"same path, no value", "a", nullptr, false},
        {"same path, value 0", "a", "0", false},
        {"same path, value yes", "a", "yes", false},
        {"same path, value 1", "a", "1", true},
        {"another path", "b", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registry lasts through the whole table, so the value of the previous case is
        // removed; the cases with a null value depend on its absence.
        TRegistry().DeleteKey(StartupOptionsKey(Program("a")));
        if (c.allowMultiple)
            AllowMultiple(Program("a"), QString::fromLatin1(c.allowMultiple));
        // Both guards end with the round. That frees the lock on path "a", without which Acquire()
        // of the next round's first guard would fail.
        TSingleInstanceGuard first(Program("a"));
        bool cameForward = false;
        first.OnComeForward = [&] { cameForward = true; };
        ASSERT_TRUE(first.Acquire());
        EXPECT_TRUE(first.HoldsLock());
        TSingleInstanceGuard second(Program(c.secondFolder));
        EXPECT_EQ(second.Acquire(), c.secondRuns);
        if (c.secondRuns) {
            EXPECT_FALSE(cameForward);
        } else {
            EXPECT_TRUE(CameForward(cameForward)) << "the running copy is asked to come forward";
        }
    }
}

TEST_F(SingleInstance, AProgramThatEndedLeavesTheWayFree) {
    {
        TSingleInstanceGuard first(Program("a"));
        ASSERT_TRUE(first.Acquire());
    }
    // The first guard was destroyed at the end of the block above, and its lock went with it.
    TSingleInstanceGuard next(Program("a"));
    EXPECT_TRUE(next.Acquire());
    EXPECT_TRUE(next.HoldsLock());
}

TEST(TestMode, TheFlagReadsYesInAnyCaseButNotOn) {
    QTemporaryDir folder;
    const QString data = folder.filePath("ostrivo_data.ini");
    EXPECT_FALSE(ReadTestModeSetting(data)) << "no file";
    struct Case {
        const char* value;
        bool on;
    };
    // Upper and lower case do not matter, but the whole value counts: "yes" is on, while "yes
    // please" is off although it begins the same way.
    for (const Case& c : {Case{"yes", true}, Case{"YES", true}, Case{"True", true}, Case{"t", true}, Case{"Y", true},
                          Case{"1", true}, Case{"-1", true}, Case{"On", false}, Case{"False", false}, Case{"0", false},
                          Case{"", false}, Case{"yes please", false}}) {
        TIniFile(data).WriteString("Environment", "TestMode", QString::fromLatin1(c.value));
        EXPECT_EQ(ReadTestModeSetting(data), c.on) << c.value;
    }
    // The two sections disagree, so the false below shows that the True in Settings was not used.
    TIniFile(data).WriteString("Settings", "TestMode", "True");
    TIniFile(data).WriteString("Environment", "TestMode", "False");
    EXPECT_FALSE(ReadTestModeSetting(data)) << "only section Environment counts";
}

TEST(VersionChecker, TheHandOffSaysTheCheckerIsNotAvailable) {
    TRestartOnExitScope restart;
    TDialogTestScope dialogs;
    // The answer is queued first because the box opens inside RunVersionCheckerAtExit().
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(RestartOnExit());
    // Called while the restart flag is still false: the message does not depend on the flag.
    RunVersionCheckerAtExit();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "The version checker is not available on this system.");
    SetRestartOnExit();
    EXPECT_TRUE(RestartOnExit());
}

}  // namespace
