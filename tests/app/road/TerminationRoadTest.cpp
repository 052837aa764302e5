// The program ended by a termination signal at the modal steps of its first start, as a logout of the
// desktop session or a person's kill ends it: at the login window and at the default user's demand
// for a new password. Each signal ends the program on its own (a normal exit with 128 + the signal's
// number, within a bounded wait) and leaves the practice database whole: it opens, and a practice fill
// the signal cut short is done again by the next start, which goes on to the main window.
#include "ProgramRoadFixture.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTextStream>
#include <csignal>
#include <sys/types.h>

namespace {

class ProgramTermination : public ProgramRoad {
protected:
    // Sends `signal` to the program at `step` and waits for its end.
    void EndBySignal(int signal, const QString& step) {
        ASSERT_EQ(::kill(pid_t(program_->processId()), signal), 0);
        if (!program_->waitForFinished(kEndSeconds * 1000)) {
            Fail(step, QStringLiteral("the program did not end within %1 s of signal %2; it is killed").arg(kEndSeconds).arg(signal),
                 desktop_->Picture(step + QStringLiteral("-stays")));
            EndProcess(*program_);
            return;
        }
        EXPECT_EQ(program_->exitStatus(), QProcess::NormalExit) << "signal " << signal << " at " << step.toStdString()
                                                                << "\n" << ProgramOutput();
        EXPECT_EQ(program_->exitCode(), 128 + signal) << "signal " << signal << " at " << step.toStdString() << "\n"
                                                      << ProgramOutput();
    }

    // The practice database's members, and whether a practice fill is marked as under way.
    struct TPracticeState {
        qint64 members = -1;
        bool fillUnfinished = true;
    };
    TPracticeState PracticeState() {
        TPracticeState state;
        SecondAttachment attachment(PracticeDatabase());
        if (const auto members = Row(attachment, QStringLiteral("select count(*) from MEMBER")))
            state.members = members->at(0).toLongLong();
        if (const auto marks = Row(attachment,
                                   QStringLiteral("select count(*) from STANDARD_TABLES where TABLE_NAME = 'PRACTICE_FILL_UNFINISHED'")))
            state.fillUnfinished = marks->at(0).toInt() > 0;
        return state;
    }

    // The members of the practice data: the MEMBER rows of its statement file.
    static qint64 SampleMembers() {
        QFile file(TestSchemaDir() + QStringLiteral("/sample/Sample_Data_Insert_Statements.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return -1;
        qint64 count = 0;
        QTextStream in(&file);
        while (!in.atEnd())
            if (in.readLine().startsWith(QLatin1String("INSERT INTO MEMBER ")))
                ++count;
        return count;
    }
};

// At the login window of the first start, and of the starts after it, each signal ends the program
// and leaves a database the next start opens.
TEST_F(ProgramTermination, EachSignalAtTheLoginEndsTheProgram) {
    ASSERT_TRUE(StartDesktop(QStringLiteral("termination-login"), false));
    const struct {
        int signal;
        const char* name;
    } cases[] = {{SIGTERM, "term"}, {SIGINT, "int"}, {SIGHUP, "hup"}};
    bool first = true;
    for (const auto& [signal, name] : cases) {
        const QString step = QStringLiteral("login-") + QString::fromLatin1(name);
        StartProgram();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(Await(step, kLoginTitle, first ? kFirstStartSeconds : kStartSeconds).isEmpty());
        first = false;
        EndBySignal(signal, step);
        ASSERT_EQ(program_->state(), QProcess::NotRunning);
        const TPracticeState state = PracticeState();
        EXPECT_GE(state.members, 0) << step.toStdString();
    }
}

// At the new-password dialog (after the practice data was filled, before its dates moved): the
// program ends, and the next start fills the practice data again and reaches the main window, where
// a signal ends the program as well.
TEST_F(ProgramTermination, ASignalAtTheNewPasswordEndsTheProgramAndTheNextStartHasWholeData) {
    ASSERT_TRUE(StartDesktop(QStringLiteral("termination-new-password"), false));
    StartProgram();
    ASSERT_FALSE(HasFatalFailure());
    const QString login = Await(QStringLiteral("login"), kLoginTitle, kFirstStartSeconds);
    ASSERT_FALSE(login.isEmpty());
    desktop_->Keys({QStringLiteral("ctrl+a")});
    desktop_->Type(user_);
    desktop_->Keys({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    desktop_->Type(initialPassword_);
    desktop_->Keys({QStringLiteral("Return")});
    ASSERT_FALSE(Await(QStringLiteral("new-password"), kNewPasswordTitle, kFirstStartSeconds).isEmpty());
    EndBySignal(SIGTERM, QStringLiteral("new-password"));
    ASSERT_EQ(program_->state(), QProcess::NotRunning);
    EXPECT_GE(PracticeState().members, 0);

    // The password was not changed: the next start asks for a new one again. In its main window a
    // signal ends the program too.
    ASSERT_TRUE(FirstLogin(true));
    EndBySignal(SIGTERM, QStringLiteral("main-window"));
    ASSERT_EQ(program_->state(), QProcess::NotRunning);
    const TPracticeState state = PracticeState();
    EXPECT_FALSE(state.fillUnfinished);
    EXPECT_EQ(state.members, SampleMembers());
}

}  // namespace
