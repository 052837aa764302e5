// The program's first start, run as a program of its own (the start-up probe) in a fresh home folder:
// by an ordinary user outside the database engine's group, and killed while it builds the practice
// database.
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "support/TestDatabase.h"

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

constexpr uid_t kNobody = 65534;

struct TProbeResult {
    int exitCode = -1;
    QString output;
};

class FirstStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        for (const char* folder : {"data", "config", "run"})
            ASSERT_TRUE(QDir(home_.path()).mkdir(QString::fromLatin1(folder)));
        // The runtime folder is the user's alone, as the desktop session makes it.
        QFile::setPermissions(Home("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString Home(const QString& name = {}) const { return name.isEmpty() ? home_.path() : home_.filePath(name); }
    QString DataFile() const { return Home("Ostrivo_data.ini"); }
    QString PracticePath() const { return Home("data/Ostrivo/practice.fdb"); }

    // The environment of a fresh desktop session of the user; the engine's lock folder is named only
    // when `lockFolder` is.
    QProcessEnvironment Environment(const QString& lockFolder = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"FIREBIRD_LOCK", "OSTRIVO_SECRETS_FILE", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), Home());
        env.insert(QStringLiteral("XDG_DATA_HOME"), Home("data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Home("config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home("run"));
        if (!lockFolder.isEmpty())
            env.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
        return env;
    }

    // Starts the probe. As root, it runs as the user `nobody` without supplementary groups (so outside
    // the engine's group), in a home folder handed to that user; otherwise as the ordinary user the
    // tests run as.
    void Start(QProcess& probe, const QString& lockFolder = {}) const {
        if (geteuid() == 0) {
            QDirIterator it(Home(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            EXPECT_EQ(chown(Home().toLocal8Bit().constData(), kNobody, kNobody), 0);
            while (it.hasNext())
                EXPECT_EQ(lchown(it.next().toLocal8Bit().constData(), kNobody, kNobody), 0);
            probe.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                    _exit(97);
            });
        }
        probe.setProcessEnvironment(Environment(lockFolder));
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QStringLiteral(FIRST_START_PROBE), {DataFile()});
        ASSERT_TRUE(probe.waitForStarted()) << probe.errorString().toStdString();
    }

    TProbeResult Run(const QString& lockFolder = {}) const {
        QProcess probe;
        Start(probe, lockFolder);
        EXPECT_TRUE(probe.waitForFinished(300000));
        TProbeResult result;
        result.output = QString::fromLocal8Bit(probe.readAll());
        result.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
        return result;
    }

    // Files under the home folder whose name holds `part`.
    QStringList FilesNamed(const QString& part) const {
        QStringList found;
        QDirIterator it(Home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString path = it.next(); QFileInfo(path).fileName().contains(part))
                found << path;
        return found;
    }

    QTemporaryDir home_{QDir::tempPath() + QStringLiteral("/ostrivo-home-XXXXXX")};
};

// How many objects of each kind the database holds: a half-built database has fewer than a
// complete one.
std::vector<qint64> ObjectCounts(const QString& path) {
    FbAttachment attachment = FbAttachment::Opened(path, TestDatabase::Params());
    FbTransaction transaction(attachment);
    std::vector<qint64> counts;
    for (const char* sql : {"SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                            "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                            "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                            "SELECT COUNT(*) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"}) {
        FbStatement statement(attachment, transaction, QString::fromLatin1(sql));
        FbCursor cursor = statement.OpenCursor(transaction);
        std::vector<QVariant> row;
        counts.push_back(cursor.Fetch(row) ? row.front().toLongLong() : -1);
    }
    transaction.Commit();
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
