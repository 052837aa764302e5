// The main window's watches without the window: sorting unhandled errors, counting idle time, the
// countdown, the open-transaction colour, the nightly backup rule and the saved crash report.
#include "shell/firsttime/ShutdownDlgForm.h"
#include "shell/watch/CrashReport.h"
#include "shell/watch/ExceptionClassification.h"
#include "shell/watch/IdleShutdown.h"
#include "shell/watch/NightlyBackupCheck.h"
#include "shell/watch/TransactionIndicator.h"

#include "support/shell/ShellFixture.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Tests the watch helpers without waiting for real time: timer handlers are called by hand, clocks
// and actions are supplied by the test, and message boxes are answered in advance. An error's text
// is first sorted into a kind with its buttons, then shown, and the answer decides whether the
// program ends; HandleUnhandledError does this for a caught exception and also saves a report. The
// idle monitor adds up ticks and runs a countdown whose result decides between starting over and
// ending. Tests that need tables or transactions use ShellFixture.
TEST(ErrorSorting, TheFirstMatchingRowDecides) {
    struct Case {
        const char* message;
        TExceptionKind kind;
        bool yesEnds;
    };
    // The order of the rows counts. The message with both "database shutdown" and "ACCESS
    // VIOLATION" fits two of them and is sorted as Shutdown, the earlier one. The timestamp row
    // matches in capitals too, unlike the permission row.
    const Case cases[] = {
        {"no permission for read/select access to TABLE MEMBER", TExceptionKind::NoPermission, false},
        {"Error: connection lost to database", TExceptionKind::ConnectionLost, true},
        {"Could not find object", TExceptionKind::ObjectNotFound, true},
        {"database shutdown; ACCESS VIOLATION", TExceptionKind::Shutdown, true},
        {"Unable to complete network request to host \"srv\"", TExceptionKind::NetworkRequest, true},
        {"Cannot perform this operation on a closed dataset", TExceptionKind::ClosedDataset, true},
        {"Access violation at address 0", TExceptionKind::AccessViolation, true},
        {"'0.0' is not a valid timestamp", TExceptionKind::ZeroTimestamp, false},
        {"'0.0' IS NOT A VALID TIMESTAMP", TExceptionKind::ZeroTimestamp, false},
        {"NO PERMISSION", TExceptionKind::Other, false},  // the first rows match the exact text only
        {"Something else", TExceptionKind::Other, false},
    };
    for (const Case& c : cases) {
        const TExceptionClassification sorted = ClassifyException(QString::fromLatin1(c.message));
        EXPECT_EQ(sorted.kind, c.kind) << c.message;
        EXPECT_EQ(sorted.yesEndsProgram, c.yesEnds) << c.message;
    }
    // A message that fits no row keeps its own text, so the user still sees what happened.
    EXPECT_EQ(ClassifyException("Something else").text, "Something else");
    EXPECT_EQ(ClassifyException("Access violation").buttons, TMsgDlgButtons(mbYes) | mbRetry);
}

TEST(ErrorSorting, OnlyYesOnAnEndingRowEndsTheProgramAndTheTimestampShowsNothing) {
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrYes);
    EXPECT_TRUE(ShowClassifiedException(ClassifyException("connection lost to database")));
    TDialogTestHook::Push(mrNo);
    EXPECT_FALSE(ShowClassifiedException(ClassifyException("connection lost to database")));
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(ShowClassifiedException(ClassifyException("no permission")));
    // No answer is queued for this call because nothing is shown. Four calls therefore leave three
    // dialogs in the count below.
    EXPECT_FALSE(ShowClassifiedException(ClassifyException("'0.0' is not a valid timestamp")));
    EXPECT_EQ(TDialogTestHook::Shown().size(), 3u);
}

TEST(IdleShutdown, TheCountdownIsDueAfterTheDelayAndOnlyInsideItsWindow) {
    // The delay is in seconds, followed by the start and end of the window. Empty times mean no
    // window, and a delay of 0 switches the shutdown off.
    const TIdleShutdownSettings always{600, {}, {}};
    const TIdleShutdownSettings night{600, QTime(18, 0), QTime(23, 0)};
    const TIdleShutdownSettings off{0, {}, {}};
    // 595 is one tick of 5 seconds short of the delay; reaching 600 exactly is enough.
    EXPECT_FALSE(IdleShutdownDue(always, 595, QTime(12, 0)));
    EXPECT_TRUE(IdleShutdownDue(always, 600, QTime(12, 0)));
    EXPECT_FALSE(IdleShutdownDue(night, 5000, QTime(12, 0))) << "long idle, outside the window";
    EXPECT_TRUE(IdleShutdownDue(night, 600, QTime(18, 0))) << "both ends belong to the window";
    EXPECT_TRUE(IdleShutdownDue(night, 600, QTime(23, 0)));
    EXPECT_FALSE(IdleShutdownDue(off, 100000, QTime(12, 0)));
}

TEST(IdleShutdown, TicksCountAKeyPressResetsAndTheRanOutCountdownEndsTheProgram) {
    TIdleShutdownMonitor monitor;
    int countdowns = 0, ended = 0, before = 0;
    int answer = 1;
    // Counts the call and then returns the answer. The variable is captured by reference, so
    // changing it later changes what the next countdown reports.
    monitor.RunCountdown = [&] { return ++countdowns, answer; };
    monitor.Terminate = [&] { ++ended; };
    monitor.BeforeAutoShutdown = [&] { ++before; };
    // A fixed clock keeps the result independent of the hour at which the test runs.
    monitor.Now = [] { return QTime(12, 0); };

    monitor.Setup({0, {}, {}});
    EXPECT_FALSE(monitor.TimerActive()) << "a delay of 0 never starts the timer";
    monitor.Setup({15, {}, {}});
    EXPECT_TRUE(monitor.TimerActive());
    monitor.Tick();
    monitor.Tick();
    // A tick adds 5 seconds, so two of them give 10 and the delay of 15 is reached at the third.
    EXPECT_EQ(monitor.ShutdownCounter(), 10);

    // A key press anywhere, in a window or not, starts the count again.
    QLineEdit edit;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&edit, &key);
    EXPECT_EQ(monitor.ShutdownCounter(), 0);
    QObject plain;
    // Raises the count to 5 first; otherwise the zero after the second key press would prove
    // nothing.
    monitor.Tick();
    QKeyEvent key2(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(&plain, &key2);
    EXPECT_EQ(monitor.ShutdownCounter(), 0);

    // 5, 10, 15: the third tick reaches the delay and runs the countdown. Its answer 1 sets the
    // count back to 0 and leaves the timer running.
    for (int i = 0; i < 3; ++i)
        monitor.Tick();
    EXPECT_EQ(countdowns, 1);
    EXPECT_EQ(ended, 0) << "\"Do not shut down\" keeps the program";
    EXPECT_EQ(monitor.ShutdownCounter(), 0);
    EXPECT_TRUE(monitor.TimerActive());

    answer = TShutdownDlgForm::CountdownRanOut;
    for (int i = 0; i < 3; ++i)
        monitor.Tick();
    // The preparation runs once, for the real end only; the countdown that was turned down earlier
    // did not call it.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(ended, 1);
    // With the timer stopped, a program that takes a while to close is not asked again.
    EXPECT_FALSE(monitor.TimerActive());
}

TEST(ShutdownCountdown, CountsFrom59ToZeroAndClosesWithThree) {
    TShutdownDlgForm dialog;
    dialog.show();
    dialog.Timer1Timer();
    EXPECT_EQ(dialog.SecondsLabel->text(), "59");
    // 59 of 60 seconds is 98.3 percent, shown as the whole number 98.
    EXPECT_EQ(dialog.RemainingSecondsProgressBar->value(), 98);
    // 58 more steps bring 59 down to 1, where the dialog must still be open. The step after the
    // loop reaches 0 and closes it.
    for (int i = 1; i < 59; ++i)
        dialog.Timer1Timer();
    EXPECT_TRUE(dialog.isVisible());
    dialog.Timer1Timer();
    EXPECT_EQ(dialog.SecondsLabel->text(), "0");
    EXPECT_EQ(dialog.RemainingSecondsProgressBar->value(), 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 3);
}

TEST(ShutdownCountdown, DoNotShutDownClosesWithOne) {
    TShutdownDlgForm dialog;
    dialog.show();
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), 1);
    // A timer left running could count on and end a dialog that has already been answered.
    EXPECT_FALSE(dialog.Timer1->isActive());
}

TEST(NightlyBackup, TheWarningRule) {
    // A fixed moment makes the date in the message predictable: one day earlier is 03/09/26.
    const QDateTime now(QDate(2026, 3, 10), QTime(8, 0));
    // The failure is older than the last success, so it counts as overcome.
    EXPECT_EQ(NightlyBackupWarning(now.addDays(-1), now.addDays(-5), now), QString());
    EXPECT_EQ(NightlyBackupWarning(now.addDays(-1), now.addSecs(-3600), now),
              "There is a problem with your automatic database backups.  The last successful backup was on 03/09/26. "
              "Please contact TVN for assistance.")
        << "a later failure warns even after a recent success";
    // Four days is too old, while exactly three, tested next, still passes. The empty date stands
    // for no recorded failure, so age alone decides here.
    EXPECT_NE(NightlyBackupWarning(now.addDays(-4), QDateTime(), now), QString()) << "more than three days old";
    EXPECT_EQ(NightlyBackupWarning(now.addDays(-3), QDateTime(), now), QString());
}

class NightlyBackupTable : public ShellFixture {};

TEST_F(NightlyBackupTable, TheCheckReadsTheTableOnlyWhenSwitchedOnAndPresent) {
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(CheckNightlyBackup(Db(), true, now), QString()) << "no table, no warning";
    Exec("CREATE TABLE TVN_NIGHTLY (LAST_GOOD_BACKUP TIMESTAMP, LAST_FAIL_BACKUP TIMESTAMP)");
    // A success one day ago and a failure one minute ago would call for a warning, so the silence
    // of the next call comes from the switch alone.
    Exec("insert into TVN_NIGHTLY values (?, ?)", {now.addDays(-1), now.addSecs(-60)});
    EXPECT_EQ(CheckNightlyBackup(Db(), false, now), QString());
    TDialogTestHook::Push(mrOk);
    EXPECT_NE(CheckNightlyBackup(Db(), true, now), QString());
    // One dialog after three calls: the missing table and the switched-off check showed nothing.
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);
}

class TransactionIndicator : public ShellFixture {};

TEST_F(TransactionIndicator, TheDockIsYellowWhileATransactionIsOpen) {
    QWidget dock;
    TTransactionIndicator indicator(Db(), &dock);
    indicator.Start();
    EXPECT_EQ(indicator.TransactionCheckTimer()->interval(), 15000);
    // The handler is called directly, without waiting for the 15 seconds. With no transaction open
    // it gives the dock its resting colour.
    indicator.TransactionCheckTimerEvent();
    EXPECT_EQ(dock.palette().color(QPalette::Window), WindowsColour(16768185));
    Db().StartTransaction();
    indicator.TransactionCheckTimerEvent();
    EXPECT_EQ(dock.palette().color(QPalette::Window), QColor(255, 255, 0));
    // Ends the transaction so that the fixture is not taken down with one still open.
    Db().Rollback();
}

TEST(CrashReports, AReportIsSavedOwnerOnlyWithTheOfficesFields) {
    QTemporaryDir folder;
    TCrashReport report{"2401", "OVORVUEXP", QDateTime(QDate(2026, 3, 10), QTime(9, 30)),
                        QStringLiteral("EDatabaseError_with_a_very_long_class_name_indeed"), "It broke"};
    const QString path = SaveCrashReport(report, folder.path());
    ASSERT_FALSE(path.isEmpty());
    // The mask keeps the read bits of group and others, and none of them may be set on the file.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Local_Code=2401\n"));
    // The class name has 49 characters and is cut to 35 in this field. The line break in the
    // expected text proves that nothing follows the cut.
    EXPECT_TRUE(text.contains("CLIENT_ALERT_SUB_CODE=EDatabaseError_with_a_very_long_cla\n"));
    EXPECT_TRUE(text.contains("CLIENT_ALERT_CODE=MAD_EXCEPT_REPORT\n"));
    EXPECT_TRUE(text.contains("It broke"));
    // The name must be the readable C++ one, taken from the exception object behind the pointer.
    EXPECT_EQ(ExceptionClassName(std::make_exception_ptr(std::runtime_error("x"))), "std::runtime_error");
}

}  // namespace

#include "shell/watch/UnhandledError.h"

namespace {

TEST(UnhandledErrors, AreShownWithTheirSavedReportAndTheAbortIsSilent) {
    TDialogTestScope dialogs;
    QTemporaryDir home;
    // On Linux, Qt takes the user's data folder from this variable, so the report lands in the
    // temporary folder and not in the home of whoever runs the tests.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    TDialogTestHook::Push(mrOk);
    const TUnhandledErrorOutcome outcome =
        HandleUnhandledError(std::make_exception_ptr(EDatabaseError("lock conflict on no wait transaction")), "2401",
                             "OVORVUEXP", true);
    EXPECT_FALSE(outcome.endProgram);
    ASSERT_FALSE(outcome.reportPath.isEmpty());
    EXPECT_TRUE(QFile::exists(outcome.reportPath));
    EXPECT_TRUE(outcome.reportPath.startsWith(home.path())) << outcome.reportPath.toStdString();
    // The error's own words come first and the path of the saved report follows, so the start and
    // the path are checked separately.
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.startsWith("lock conflict on no wait transaction"));
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains(outcome.reportPath));

    TDialogTestHook::Push(mrYes);
    EXPECT_TRUE(HandleUnhandledError(std::make_exception_ptr(std::runtime_error("connection lost to database")), "2401",
                                     "OVORVUEXP", false)
                    .endProgram);
    // Remembers the count because earlier dialogs are still listed. An EAbort must add none, and
    // no answer is queued for it.
    const size_t shown = TDialogTestHook::Shown().size();
    HandleUnhandledError(std::make_exception_ptr(EAbort()), "2401", "OVORVUEXP", true);
    EXPECT_EQ(TDialogTestHook::Shown().size(), shown);
    // The environment belongs to the whole process, so later tests would otherwise inherit a
    // folder that is gone.
    qunsetenv("XDG_DATA_HOME");
}

}  // namespace

#include "shell/watch/MessageExceptionRelay.h"

namespace {

TEST(MessageHook, AScannerErrorIsRaisedAgainOutsideTheHookAndAnAbortIsSwallowed) {
    QStringList raised;
    // The relay is given a receiver that just collects the messages, which shows when an error is
    // handed on.
    TMessageExceptionRelay relay([&](std::exception_ptr error) { raised << UnhandledErrorMessage(error); });
    relay.Run([] { throw EAbort(); });
    // The abort was dropped on the spot: no timer was started, so nothing is delivered later.
    EXPECT_FALSE(relay.OnMessageExceptionTimer()->isActive());
    // The exception must not leave Run. It is kept, and the timer is started to deliver it once
    // the hook has returned.
    EXPECT_NO_THROW(relay.Run([] { throw std::runtime_error("card reader jammed"); }));
    EXPECT_TRUE(raised.isEmpty()) << "nothing is raised inside the hook";
    EXPECT_TRUE(relay.OnMessageExceptionTimer()->isActive());
    EXPECT_EQ(relay.OnMessageExceptionTimer()->interval(), 50);
    // Stands for the timer running out after 50 milliseconds. The handler stops the timer and
    // passes the kept error on, so it is reported once.
    relay.OnMessageExceptionTimerTimer();
    EXPECT_FALSE(relay.OnMessageExceptionTimer()->isActive());
    EXPECT_EQ(raised, QStringList{"card reader jammed"});
}

}  // namespace
