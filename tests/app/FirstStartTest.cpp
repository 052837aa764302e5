// The program's first start, run as a program of its own (the start-up probe) in a fresh home folder:
// by an ordinary user outside the database engine's group, and killed while it builds the practice
// database.
#include "support/SecondAttachment.h"
#include "support/TestDatabase.h"
#include "ProgramProbeFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <unistd.h>

namespace {

class FirstStartTest : public ProgramProbeFixture {};

// How many objects of each kind the database holds: a half-built database has fewer than a
// complete one.
std::vector<qint64> ObjectCounts(const QString& path) {
    SecondAttachment attachment(path);
    std::vector<qint64> counts;
    for (const char* sql : {"SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                            "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                            "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                            "SELECT COUNT(*) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"}) {
        const QVariant count = attachment.Scalar(QString::fromLatin1(sql));
        counts.push_back(count.isValid() ? count.toLongLong() : -1);
    }
    return counts;
}

// The counts of a database built whole from the schema (a copy of the tests' template: the template
// itself is shared with test programs that use other lock folders, and is never attached).
const std::vector<qint64>& CompleteCounts() {
    static const std::vector<qint64> counts = [] {
        TestDatabase complete(true);
        return ObjectCounts(complete.Path());
    }();
    return counts;
}

// The engine's default lock folder belongs to its group; the program's first start gives the engine
// a folder of this user instead, unless the engine's own setting names one.
TEST_F(FirstStartTest, AnOrdinaryUserOutsideTheEngineGroupStartsTheProgram) {
    const TProbeResult first = Run();
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains("opened " + PracticePath())) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains("lock " + Home("run") + u'/')) << first.output.toStdString();
    EXPECT_EQ(ObjectCounts(PracticePath()), CompleteCounts());

    ASSERT_TRUE(QDir(Home()).mkdir(QStringLiteral("named-lock")));
    const TProbeResult named = Run(Home("named-lock"));
    ASSERT_EQ(named.exitCode, 0) << named.output.toStdString();
    EXPECT_TRUE(named.output.contains("opened " + PracticePath())) << named.output.toStdString();
    EXPECT_TRUE(named.output.contains("lock " + Home("named-lock") + u'\n')) << named.output.toStdString();
}

// Killed while it builds the practice database, the first start leaves no file where the practice
// database belongs; the next start builds it whole and clears what the killed one left.
TEST_F(FirstStartTest, AStartKilledWhileBuildingLeavesNothingTheNextStartOpens) {
    QProcess probe;
    Start(probe);
    QElapsedTimer waited;
    waited.start();
    while (FilesNamed(QStringLiteral("practice")).isEmpty() && !probe.waitForFinished(2) && waited.elapsed() < 120000) {
    }
    ASSERT_EQ(probe.state(), QProcess::Running) << "the start ended before it built anything: "
                                                << QString::fromLocal8Bit(probe.readAll()).toStdString();
    ASSERT_EQ(kill(pid_t(probe.processId()), SIGKILL), 0);
    probe.waitForFinished();
    EXPECT_FALSE(QFileInfo::exists(PracticePath())) << "a half-built database sits where the practice database belongs";

    const TProbeResult next = Run();
    ASSERT_EQ(next.exitCode, 0) << next.output.toStdString();
    EXPECT_TRUE(next.output.contains("opened " + PracticePath())) << next.output.toStdString();
    EXPECT_EQ(ObjectCounts(PracticePath()), CompleteCounts());
    EXPECT_EQ(FilesNamed(QStringLiteral("practice")), QStringList{PracticePath()});
}

}  // namespace
