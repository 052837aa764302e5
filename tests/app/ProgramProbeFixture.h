#pragma once
// The program started as a program of its own (the start-up probe) in a fresh home folder, as a new
// user starts it: by an ordinary user outside the database engine's group (as root, the user nobody).
#include "app/BuiltPrograms.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <unistd.h>

inline constexpr uid_t kNobody = 65534;

struct TProbeResult {
    int exitCode = -1;
    QString output;
};

class ProgramProbeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        UseHome(home_.path());
    }

    // Later starts run in the fresh home folder `path` (another user's, or a new home of the same user).
    void UseHome(const QString& path) {
        homePath_ = path;
        for (const char* folder : {"data", "config", "run"})
            ASSERT_TRUE(QDir(homePath_).mkpath(QString::fromLatin1(folder)));
        // The runtime folder is the user's alone, as the desktop session makes it.
        QFile::setPermissions(Home("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Later starts find the data file beside the program at `path` (a program folder of their own).
    void UseDataFile(const QString& path) { dataFile_ = path; }

    QString Home(const QString& name = {}) const { return name.isEmpty() ? homePath_ : QDir(homePath_).filePath(name); }
    QString DataFile() const { return dataFile_.isEmpty() ? Home("Ostrivo_data.ini") : dataFile_; }
    QString PracticePath() const { return Home("data/Ostrivo/practice.fdb"); }
    // The user's own data file, where the practice database is named.
    QString UserDataFile() const { return Home("config/Ostrivo/Ostrivo_data.ini"); }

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
        for (const QString& name : extraEnvironment_.keys())
            env.insert(name, extraEnvironment_.value(name));
        return env;
    }

    // Starts the probe. As root, it runs as the user `nobody` without supplementary groups (so outside
    // the engine's group), in a home folder handed to that user; otherwise as the ordinary user the
    // tests run as.
    void Start(QProcess& probe, const QString& lockFolder = {}, const QStringList& login = {}) const {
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
        probe.start(FirstStartProbeProgram(), login + QStringList{DataFile()});
        ASSERT_TRUE(probe.waitForStarted()) << probe.errorString().toStdString();
    }

    TProbeResult Run(const QString& lockFolder = {}, const QStringList& login = {}) const {
        QProcess probe;
        Start(probe, lockFolder, login);
        EXPECT_TRUE(probe.waitForFinished(300000));
        TProbeResult result;
        result.output = QString::fromLocal8Bit(probe.readAll());
        result.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
        return result;
    }

    // The whole program started as `make run` starts it, the login typed in; `newPassword` answers the
    // default user's demand for a new one.
    TProbeResult LogIn(const QString& user, const QString& password, const QString& newPassword = {}) const {
        QStringList login{QStringLiteral("--login"), user, password};
        if (!newPassword.isEmpty())
            login << newPassword;
        return Run({}, login);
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
    QString homePath_;
    QString dataFile_;
    // Added to the environment of the starts (the probe's own switches).
    QProcessEnvironment extraEnvironment_;
};
