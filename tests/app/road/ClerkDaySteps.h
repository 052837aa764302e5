#pragma once
// Steps of a clerk's day on top of the program road: a second start of the program while it runs,
// and what the program leaves beside its binary.
#include "ProgramRoadFixture.h"

#include <QDirIterator>

class ClerkDayRoad : public ProgramRoad {
protected:
    // A second copy started while the first runs: it says that the program runs (a message on the
    // screen, answered), ends by itself, and the first copy goes on.
    void SecondCopySaysItRuns(const QString& main) {
        const QString step = QStringLiteral("second-copy");
        const QStringList before = desktop_->WindowIds();
        QProcess second;
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.setWorkingDirectory(Home());
        desktop_->StartProgram(second, Program(), {}, Environment());
        ASSERT_TRUE(second.waitForStarted(10000)) << second.errorString().toStdString();
        const QString message = desktop_->WaitForNewWindow(before, kStartSeconds * 1000);
        if (message.isEmpty())
            Fail(step, QStringLiteral("the second copy showed no window within %1 s").arg(kStartSeconds), desktop_->Picture(step));
        else {
            desktop_->Focus(message);
            Shoot(step);
            EXPECT_TRUE(kMessageTitle.match(desktop_->Title(message)).hasMatch()) << desktop_->Title(message).toStdString();
            desktop_->Keys({QStringLiteral("Return")});
        }
        if (!second.waitForFinished(kEndSeconds * 1000)) {
            Fail(step, QStringLiteral("the second copy did not end"), desktop_->Picture(step + QStringLiteral("-stays")));
            EndProcess(second);
        }
        EXPECT_EQ(second.exitCode(), 0) << QString::fromLocal8Bit(second.readAll()).toStdString();
        EXPECT_EQ(program_->state(), QProcess::Running) << "the first copy goes on";
        EXPECT_FALSE(desktop_->WaitForWindow(kMainTitle, 5000).isEmpty());
        desktop_->Focus(main);
    }

    // The files in the program's own folder besides the binary.
    QStringList FilesBesideTheProgram() const {
        QStringList files;
        QDirIterator it(QFileInfo(Program()).absolutePath(), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file != Program())
                files << QFileInfo(file).fileName();
        }
        return files;
    }
};
