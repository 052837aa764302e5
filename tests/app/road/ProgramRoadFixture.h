#pragma once
// The built program started from a copy of its binary on a virtual X server, in a fresh home folder
// with no settings, as `make run` starts it on a new machine, and driven by the keyboard: its windows
// awaited by title (each wait bounded, each step pictured), its messages answered, its end awaited.
// The walks of the program (the first morning's road, its end by a signal) build on it.
#include "app/BuiltPrograms.h"
#include "platform/data/Money.h"
#include "support/TestPaths.h"
#include "platform/ini/IniFile.h"
#include "support/SecondAttachment.h"
#include "support/TestChildProcess.h"
#include "support/TestDatabase.h"
#include "support/VirtualDesktop.h"

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cstdio>
#include <optional>

// Window titles, as regular expressions.
const QString kLoginTitle = QStringLiteral("^Ostrivo Login");
const QString kNewPasswordTitle = QStringLiteral("^New password");
const QString kMainTitle = QStringLiteral("PRACTICE DATABASE ONLY| - User: ");
const QString kMemberSearchTitle = QStringLiteral("^Member Search Form");
const QString kPaymentMemberSearchTitle = QStringLiteral("^Find a member for the payment");
const QString kFindTransactionTitle = QStringLiteral("^Search for a Transaction");
// The program's message boxes carry their kind, or the program's name, as title
// (a title is followed by " — " and the program's display name on the screen).
const QRegularExpression kMessageTitle(QStringLiteral("^(Warning|Error|Information|Confirm|Ostrivo)( \u2014 .*)?$"));
const QRegularExpression kErrorTitle(QStringLiteral("^(Warning|Error)( |$)"));

// Seconds each kind of step may take: the first start builds the practice database.
constexpr int kFirstStartSeconds = 240;
constexpr int kStartSeconds = 90;
constexpr int kSecondStartSeconds = 60;
constexpr int kScreenSeconds = 30;
constexpr int kEndSeconds = 60;

// The sample member the road pays for, the misspelling the clerk types, and a sample member whose
// paid-through date was the same before the road (so that the move can be told apart from the shift
// of the practice dates to the present).
constexpr int kMember = 7;
const QString kMisspeltName = QStringLiteral("BRANIGAN");
constexpr int kSameDateMember = 12;
const QString kChargeCode = QStringLiteral("D");
const QString kNewPassword = QStringLiteral("ROADWALK24");

inline QString FactoryDefault(const QString& name) {
    TIniFile defaults(TestConfigDir() + QStringLiteral("/secrets.defaults.ini"));
    return defaults.ReadString(QStringLiteral("Secrets"), name, QString()).trimmed();
}

class ProgramRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        for (const char* folder : {"data", "config", "run", "program/bin"})
            ASSERT_TRUE(QDir(home_.path()).mkpath(QString::fromLatin1(folder)));
        QFile::setPermissions(Home("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The program keeps its data file (the aliases of its databases) beside itself: a copy of the
        // built binary in a folder of its own keeps that file of the build tree out of the road, and
        // the road's out of the next `make run`. Its libraries are the build's.
        const QFileInfo built(BuiltProgram());
        ASSERT_TRUE(QFile::copy(built.absoluteFilePath(), Program()));
        QFile::setPermissions(Program(), QFile::permissions(built.absoluteFilePath()));
        ASSERT_TRUE(QFile::link(built.absoluteDir().filePath(QStringLiteral("../lib")), Home("program/lib")));
        user_ = FactoryDefault(QStringLiteral("DefaultStaffUserName"));
        initialPassword_ = FactoryDefault(QStringLiteral("DefaultStaffUserPassword"));
        ASSERT_FALSE(user_.isEmpty());
        ASSERT_FALSE(initialPassword_.isEmpty());
    }

    void TearDown() override {
        if (program_)
            EndProcess(*program_);
        desktop_.reset();
    }

    QString Home(const QString& name = {}) const { return name.isEmpty() ? home_.path() : home_.filePath(name); }
    QString Program() const { return Home("program/bin/ostrivo"); }
    QString PracticeDatabase() const { return Home("data/Ostrivo/practice.fdb"); }

    // The pictures of this run, in the build folder (never in the folder the tests were started from).
    static QString PictureFolder(const QString& desktop) {
        QDir folder(RoadPictureFolder() + QLatin1Char('/') + desktop);
        folder.removeRecursively();
        return folder.absolutePath();
    }

    bool StartDesktop(const QString& name, bool windowManager) {
        desktop_ = std::make_unique<TVirtualDesktop>(PictureFolder(name));
        QString error;
        if (!desktop_->Start(windowManager, error)) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        return true;
    }

    // The environment of a fresh desktop session of the user, as `make run` starts the program.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"FIREBIRD_LOCK", "OSTRIVO_SECRETS_FILE", "OSTRIVO_REGISTRY_DIR", "OSTRIVO_SCHEMA_DIR",
                                 "OSTRIVO_ALIAS_DIR", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), Home());
        env.insert(QStringLiteral("XDG_DATA_HOME"), Home("data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Home("config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), Home("cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home("run"));
        // What a road sets as the office's machine would have it (a trusted certificate, say).
        for (const QString& name : extraEnvironment_.keys())
            env.insert(name, extraEnvironment_.value(name));
        // Under the sanitizers: the X keyboard library hands strndup a counted name without a
        // terminator, which the strict string check takes for an overflow at the first connection.
        // That one check is off for the program on a real X server; the rest stay as the run set them.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       env.value(QStringLiteral("ASAN_OPTIONS")).replace(QStringLiteral("strict_string_checks=1"),
                                                                         QStringLiteral("strict_string_checks=0")));
        return env;
    }

    void StartProgram() {
        program_ = std::make_unique<QProcess>();
        program_->setProcessChannelMode(QProcess::MergedChannels);
        program_->setWorkingDirectory(Home());
        desktop_->StartProgram(*program_, Program(), {}, Environment());
        ASSERT_TRUE(program_->waitForStarted(10000)) << program_->errorString().toStdString();
    }

    std::string ProgramOutput() {
        if (!program_)
            return {};
        output_ += QString::fromLocal8Bit(program_->readAll());
        return output_.toStdString();
    }

    std::string Titles() {
        QStringList titles;
        for (const TVirtualDesktop::TWindow& window : desktop_->VisibleWindows())
            titles << u'"' + window.title + u'"';
        return titles.isEmpty() ? std::string("none") : titles.join(QStringLiteral(", ")).toStdString();
    }

    // Fails the step with its picture and what the screen showed instead (and the last lines the
    // program wrote, if any).
    void Fail(const QString& step, const QString& what, const QString& picture) {
        const QStringList lines = QString::fromStdString(ProgramOutput()).split(u'\n', Qt::SkipEmptyParts);
        const QString output = lines.mid(std::max<qsizetype>(0, lines.size() - 15)).join(u'\n');
        ADD_FAILURE() << "Step \"" << step.toStdString() << "\": " << what.toStdString() << ". Picture: "
                      << picture.toStdString() << "; windows on the screen: " << Titles()
                      << (program_ && program_->state() == QProcess::NotRunning ? "; the program has ended" : "")
                      << (output.isEmpty() ? std::string() : "\nThe program's last output:\n" + output.toStdString());
    }

    // Waits for the window of `step`, gives it the keyboard and saves the picture of the step. Empty
    // (and the step failed) when the window does not come.
    QString Await(const QString& step, const QString& titlePattern, int seconds) {
        const QString id = desktop_->WaitForWindow(titlePattern, seconds * 1000);
        if (!id.isEmpty()) {
            desktop_->Focus(id);
            QThread::msleep(300);
        }
        const QString picture = desktop_->Picture(step);
        if (id.isEmpty())
            Fail(step, QStringLiteral("no window titled /%1/ within %2 s").arg(titlePattern).arg(seconds), picture);
        return id;
    }

    // Waits for the window that `step`'s keys open (a window not among `before`). A message box in its
    // place fails the step and is answered; a window with another title fails the step but is taken
    // for the one awaited, so that the road goes on. Empty when no window comes.
    QString AwaitNew(const QString& step, const QString& titlePattern, int seconds, const QStringList& before) {
        const QString id = desktop_->WaitForNewWindow(before, seconds * 1000);
        if (id.isEmpty()) {
            Fail(step, QStringLiteral("no window titled /%1/ came within %2 s").arg(titlePattern).arg(seconds),
                 desktop_->Picture(step));
            return {};
        }
        QThread::msleep(500);
        const QString title = desktop_->Title(id);
        if (kMessageTitle.match(title).hasMatch()) {
            AnswerMessages(step, true);
            return {};
        }
        desktop_->Focus(id);
        const QString picture = desktop_->Picture(step);
        if (!QRegularExpression(titlePattern).match(title).hasMatch())
            Fail(step, QStringLiteral("the window that came is titled \"%1\", not /%2/").arg(title, titlePattern), picture);
        return id;
    }

    // The picture after the keys of a step.
    void Shoot(const QString& step) { desktop_->Picture(step); }

    // The visible windows whose title is that of a message box; with `startUp`, every window but the
    // splash, the login and the main window.
    std::vector<TVirtualDesktop::TWindow> Messages(bool startUp = false) {
        static const QRegularExpression startUpWindow(QStringLiteral("^Welcome$|") + kLoginTitle + u'|' + kMainTitle);
        std::vector<TVirtualDesktop::TWindow> messages;
        for (const TVirtualDesktop::TWindow& window : desktop_->VisibleWindows())
            if (kMessageTitle.match(window.title).hasMatch() || (startUp && !startUpWindow.match(window.title).hasMatch()))
                messages.push_back(window);
        return messages;
    }

    // Answers the message boxes on the screen with their default button, one picture each. A warning or
    // an error fails `step`; so does any message when `anyFails`. With `startUp`, every window but
    // those of the start-up counts as a message. Returns how many were answered.
    int AnswerMessages(const QString& step, bool anyFails, bool startUp = false) {
        int answered = 0;
        for (int round = 0; round < 10; ++round) {
            const std::vector<TVirtualDesktop::TWindow> messages = Messages(startUp);
            if (messages.empty())
                break;
            const TVirtualDesktop::TWindow& message = messages.front();
            desktop_->Focus(message.id);
            const QString picture = desktop_->Picture(step + QStringLiteral("-message"));
            if (anyFails || kErrorTitle.match(message.title).hasMatch())
                Fail(step,
                     QStringLiteral("the message \"%1\" was shown").arg(message.title) +
                         (message.title.isEmpty() ? QStringLiteral(" (") + desktop_->Describe(message.id) + u')' : QString()),
                     picture);
            desktop_->Keys({QStringLiteral("Return")});
            desktop_->WaitForWindowGone(message.id, 5000);
            ++answered;
        }
        return answered;
    }

    // Waits for the main window after a login; messages that come first are answered (and judged by
    // AnswerMessages). Empty when the main window does not come.
    QString AwaitMainWindow(const QString& step, int seconds, bool anyMessageFails) {
        QDeadlineTimer deadline(seconds * 1000);
        while (!deadline.hasExpired()) {
            AnswerMessages(step, anyMessageFails, anyMessageFails);
            const QString id = desktop_->WaitForWindow(kMainTitle, 1000);
            if (!id.isEmpty()) {
                // Messages of the main window's first show come just after it.
                QThread::msleep(2000);
                AnswerMessages(step, anyMessageFails, anyMessageFails);
                desktop_->Focus(id);
                Shoot(step);
                return id;
            }
            if (program_->state() == QProcess::NotRunning)
                break;
        }
        Fail(step, QStringLiteral("the main window did not come within %1 s").arg(seconds), desktop_->Picture(step));
        return {};
    }

    // The text of the focused field, through the clipboard (as a person reads it off the screen).
    QString FocusedText() {
        desktop_->Keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        QProcess child;
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("DISPLAY"), desktop_->Display());
        extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // On the X server the child meets the same keyboard library as the program (see Environment()).
        if (const QString asan = qEnvironmentVariable("ASAN_OPTIONS"); !asan.isEmpty())
            extra.insert(QStringLiteral("ASAN_OPTIONS"),
                         QString(asan).replace(QStringLiteral("strict_string_checks=1"), QStringLiteral("strict_string_checks=0")));
        StartTestChild(child, QStringLiteral("road-clipboard"), {}, extra);
        if (!child.waitForFinished(15000)) {
            EndProcess(child, 0);
            return {};
        }
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    }

    // --- the road

    // The first start: the login with the initial password, the new password twice, the main window.
    // Where an earlier start remembered the user's name, the login puts the keyboard in the password.
    bool FirstLogin(bool nameRemembered = false) {
        StartProgram();
        if (HasFatalFailure())
            return false;
        QString id = Await(QStringLiteral("first-login"), kLoginTitle, kFirstStartSeconds);
        if (id.isEmpty())
            return false;
        desktop_->Keys({QStringLiteral("ctrl+a")});
        if (!nameRemembered) {
            desktop_->Type(user_);
            desktop_->Keys({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
        }
        desktop_->Type(initialPassword_);
        Shoot(QStringLiteral("first-login-typed"));
        desktop_->Keys({QStringLiteral("Return")});

        id = Await(QStringLiteral("new-password"), kNewPasswordTitle, kStartSeconds);
        if (id.isEmpty())
            return false;
        desktop_->Type(kNewPassword);
        desktop_->Keys({QStringLiteral("Tab")});
        desktop_->Type(kNewPassword);
        Shoot(QStringLiteral("new-password-typed"));
        desktop_->Keys({QStringLiteral("Return")});
        if (!desktop_->WaitForWindowGone(id, 10000)) {
            Fail(QStringLiteral("new-password"), QStringLiteral("the dialog did not take the new password"),
                 desktop_->Picture(QStringLiteral("new-password-stays")));
            return false;
        }
        // "Password successfully changed." and the practice fill's messages come before the main window.
        return !AwaitMainWindow(QStringLiteral("first-main-window"), kFirstStartSeconds, false).isEmpty();
    }

    // Members: the search by a misspelt name that sounds like the member's, and the member's screen.
    bool FindMemberBySound(const QString& main) {
        desktop_->Focus(main);
        const QStringList before = desktop_->WindowIds();
        desktop_->Keys({QStringLiteral("alt+m"), QStringLiteral("Return")});
        const QString search = AwaitNew(QStringLiteral("member-search"), kMemberSearchTitle, kScreenSeconds, before);
        if (search.isEmpty())
            return false;
        if (!SearchAndGo(QStringLiteral("member-search"), search, main))
            return false;
        QThread::msleep(1000);
        const bool quiet = AnswerMessages(QStringLiteral("member-screen"), true) == 0;
        Shoot(QStringLiteral("member-screen"));
        // The member screen closes again (Ctrl+F4 closes the active window of the main window).
        desktop_->Focus(main);
        desktop_->Keys({QStringLiteral("ctrl+F4")});
        return quiet;
    }

    // In the member search: the misspelt last name typed where the search puts the keyboard (the Last
    // Name), Search (which searches by sound when the name itself matches no one), and GoTo the member
    // found; then the keyboard back to the main window. (No Alt key for "by Sound": where that box is
    // hidden, Alt+O types an "o" into the name.)
    bool SearchAndGo(const QString& step, const QString& search, const QString& main) {
        desktop_->Type(kMisspeltName);
        Shoot(step + QStringLiteral("-typed"));
        desktop_->Keys({QStringLiteral("alt+s")});
        QThread::msleep(1500);
        Shoot(step + QStringLiteral("-found"));
        if (desktop_->WindowIds().contains(search))
            desktop_->Keys({QStringLiteral("alt+g")});
        if (!desktop_->WaitForWindowGone(search, kScreenSeconds * 1000)) {
            Fail(step,
                 QStringLiteral("the search stays open after Search and GoTo: no member found by \"%1\" typed where "
                                "the search put the keyboard (the Last Name)").arg(kMisspeltName),
                 desktop_->Picture(step + QStringLiteral("-stays")));
            // Cancel ("Ca&ncel") closes the search.
            desktop_->Focus(search);
            desktop_->Keys({QStringLiteral("alt+n")});
            desktop_->WaitForWindowGone(search, 5000);
            return false;
        }
        desktop_->Focus(main);
        return true;
    }

    // Financial › Payments, and the batch: the screen opens on the last batch, or offers the batches
    // to choose from, and the one it proposes is taken (Return).
    bool OpenPayments(const QString& step, const QString& main) {
        desktop_->Focus(main);
        const QStringList before = desktop_->WindowIds();
        desktop_->Keys({QStringLiteral("alt+i"), QStringLiteral("Return")});
        QThread::msleep(2000);
        bool quiet = AnswerMessages(step, true) == 0;
        Shoot(step);
        const QString choice = desktop_->WaitForNewWindow(before, 2000);
        if (!choice.isEmpty()) {
            desktop_->Focus(choice);
            Shoot(step + QStringLiteral("-batch"));
            desktop_->Keys({QStringLiteral("Return")});
            if (!desktop_->WaitForWindowGone(choice, 10000)) {
                Fail(step + QStringLiteral("-batch"),
                     QStringLiteral("the batch choice \"%1\" took no batch").arg(desktop_->Title(choice)),
                     desktop_->Picture(step + QStringLiteral("-batch-stays")));
                desktop_->Keys({QStringLiteral("Escape")});
                return false;
            }
            QThread::msleep(1000);
            quiet = AnswerMessages(step + QStringLiteral("-batch"), true) == 0 && quiet;
            desktop_->Focus(main);
            Shoot(step + QStringLiteral("-batch-taken"));
        }
        return quiet;
    }

    // The payment: New for the member, a charge by code, Pay, the amount received, Save; then the
    // screen closed, opened again, and the transaction found.
    bool TakePayment(const QString& main) {
        if (!OpenPayments(QStringLiteral("payments"), main))
            return false;
        // The screen opens on the batch it takes payments into; without an open batch New stays grey
        // and opens no search.
        const QStringList before = desktop_->WindowIds();
        desktop_->Keys({QStringLiteral("alt+n")});
        const QString search = AwaitNew(QStringLiteral("new-transaction"), kPaymentMemberSearchTitle, kScreenSeconds, before);
        if (search.isEmpty())
            return false;
        if (!SearchAndGo(QStringLiteral("new-transaction"), search, main))
            return false;
        if (AnswerMessages(QStringLiteral("new-transaction"), true) > 0)
            return false;
        Shoot(QStringLiteral("new-transaction"));

        // A new transaction puts the keyboard in the charge code ("Charges to Pay").
        desktop_->Type(kChargeCode);
        desktop_->Keys({QStringLiteral("Return")});
        QThread::msleep(1000);
        if (AnswerMessages(QStringLiteral("charge"), true) > 0)
            return false;
        Shoot(QStringLiteral("charge"));

        desktop_->Keys({QStringLiteral("alt+y")});
        QThread::msleep(1000);
        if (AnswerMessages(QStringLiteral("pay"), true) > 0)
            return false;
        Shoot(QStringLiteral("pay"));

        // The amount the member hands over: what the screen proposes for the charges paid.
        desktop_->Keys({QStringLiteral("alt+m")});
        amount_ = FocusedText();
        bool numeric = false;
        const double amount = QString(amount_).remove(u',').toDouble(&numeric);
        if (!numeric) {
            Fail(QStringLiteral("amount"), QStringLiteral("the amount received reads \"%1\", not the charges' sum").arg(amount_),
                 desktop_->Picture(QStringLiteral("amount")));
            return false;
        }
        // A charge priced at nothing is a fault of its own; the road goes on to the save with it.
        if (amount <= 0)
            Fail(QStringLiteral("amount"), QStringLiteral("the charge \"%1\" is priced at \"%2\"").arg(kChargeCode, amount_),
                 desktop_->Picture(QStringLiteral("amount-nothing")));
        desktop_->Type(amount_);
        desktop_->Keys({QStringLiteral("Tab")});
        Shoot(QStringLiteral("amount"));

        desktop_->Keys({QStringLiteral("alt+s")});
        saved_ = true;
        QThread::msleep(2000);
        AnswerMessages(QStringLiteral("save"), false);
        Shoot(QStringLiteral("save"));

        // Closed and opened again, the screen finds the transaction through Find.
        desktop_->Keys({QStringLiteral("ctrl+F4")});
        QThread::msleep(1000);
        if (AnswerMessages(QStringLiteral("close-payments"), true) > 0)
            return false;
        Shoot(QStringLiteral("close-payments"));
        if (!OpenPayments(QStringLiteral("reopen-payments"), main))
            return false;
        const QStringList listed = desktop_->WindowIds();
        desktop_->Keys({QStringLiteral("alt+f")});
        const QString find = AwaitNew(QStringLiteral("find-transaction"), kFindTransactionTitle, kScreenSeconds, listed);
        if (find.isEmpty())
            return false;
        // The search starts in the last name: the first letters of the member's name, then Search. One
        // match is gone to at once; several leave the list with GoTo as the default button.
        desktop_->Type(kMisspeltName.left(4));
        desktop_->Keys({QStringLiteral("Return")});
        if (!desktop_->WaitForWindowGone(find, 5000))
            desktop_->Keys({QStringLiteral("Return")});
        if (!desktop_->WaitForWindowGone(find, 10000)) {
            Fail(QStringLiteral("find-transaction"), QStringLiteral("the transaction could not be chosen"),
                 desktop_->Picture(QStringLiteral("find-transaction-stays")));
            desktop_->Keys({QStringLiteral("Escape")});
            return false;
        }
        desktop_->Focus(main);
        QThread::msleep(1000);
        const bool quiet = AnswerMessages(QStringLiteral("found-transaction"), true) == 0;
        Shoot(QStringLiteral("found-transaction"));
        return quiet;
    }

    // Exit, and the program's own end.
    void EndProgram(const QString& step, const QString& main) {
        if (program_->state() == QProcess::Running && !main.isEmpty()) {
            desktop_->Focus(main);
            // Alt+F4: File › Exit's key, or the window manager's close (Alt+F is Find on the payment screen).
            desktop_->Keys({QStringLiteral("alt+F4")});
            QDeadlineTimer deadline(kEndSeconds * 1000);
            while (!deadline.hasExpired() && !program_->waitForFinished(1000))
                AnswerMessages(step, false);
        }
        if (program_->state() != QProcess::NotRunning) {
            // Without its main window the road has already failed; the program is only ended.
            if (!main.isEmpty())
                Fail(step, QStringLiteral("the program did not end by Alt+F4 (Exit) within %1 s; it is killed").arg(kEndSeconds),
                     desktop_->Picture(step));
            EndProcess(*program_);
        }
        ProgramOutput();
    }

    // --- the database afterwards

    // An amount as the driver gives it: exact numerics as money, wider ones as doubles.
    static double Amount(const QVariant& value) {
        if (value.metaType() == QMetaType::fromType<TMoney>())
            return value.value<TMoney>().ToDouble();
        return value.toDouble();
    }

    std::optional<std::vector<QVariant>> Row(SecondAttachment& attachment, const QString& sql) {
        std::vector<std::vector<QVariant>> rows = attachment.Rows(sql);
        if (rows.empty())
            return std::nullopt;
        return rows.front();
    }

    // One transaction for the member, with its charge and its payment of the amount received; the
    // member's paid-through date moved on by the months of the charge.
    void CheckPaymentStored() {
        ASSERT_TRUE(QFileInfo::exists(PracticeDatabase())) << "no practice database at " << PracticeDatabase().toStdString();
        SecondAttachment attachment(PracticeDatabase());
        const QString member = QString::number(kMember);
        const auto count = Row(attachment,
                               QStringLiteral("select count(*), max(TRANSACTION_TABLE_ID) from MEMBER_TRANSACTION "
                                              "where MEMBER_TABLE_ID = %1").arg(member));
        ASSERT_TRUE(count);
        ASSERT_EQ(count->at(0).toInt(), 1) << "transactions of the member";
        const QString trans = count->at(1).toString();
        const auto charge = Row(attachment,
                                QStringLiteral("select count(*), max(CHARGE_CODE), sum(CHARGE_AMOUNT), sum(CHARGE_QUANTITY), "
                                               "max(PAID_THRU_DATE) from CHARGE where TRANSACTION_TABLE_ID = %1").arg(trans));
        ASSERT_TRUE(charge);
        EXPECT_EQ(charge->at(0).toInt(), 1) << "charges of the transaction";
        EXPECT_EQ(charge->at(1).toString().trimmed(), kChargeCode);
        const auto payment = Row(attachment,
                                 QStringLiteral("select count(*), sum(PAYMENT_AMOUNT) from PAYMENT where TRANSACTION_TABLE_ID = %1")
                                     .arg(trans));
        ASSERT_TRUE(payment);
        EXPECT_EQ(payment->at(0).toInt(), 1) << "payments of the transaction";
        EXPECT_DOUBLE_EQ(Amount(payment->at(1)), QString(amount_).remove(u',').toDouble()) << "the amount received";
        EXPECT_DOUBLE_EQ(Amount(payment->at(1)), Amount(charge->at(2))) << "the payment pays the charge";

        const QString paidThru = QStringLiteral("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = %1 "
                                                "and CHARGE_CODE = '%2'");
        const auto paid = Row(attachment, paidThru.arg(member, kChargeCode));
        const auto unchanged = Row(attachment, paidThru.arg(QString::number(kSameDateMember), kChargeCode));
        ASSERT_TRUE(paid && unchanged);
        const QDate before = unchanged->at(0).toDate();
        const int months = charge->at(3).toInt();
        EXPECT_GT(months, 0);
        EXPECT_EQ(paid->at(0).toDate(), before.addMonths(months).addDays(before.addMonths(months).daysInMonth() -
                                                                         before.addMonths(months).day()))
            << "the member's paid-through date, " << before.toString(Qt::ISODate).toStdString()
            << " before the road, moved on by " << months << " month(s)";
        EXPECT_EQ(paid->at(0).toDate(), charge->at(4).toDate()) << "the charge's paid-through date";
    }

    // The second start: the new password, and no message before the main window.
    void SecondLogin() {
        StartProgram();
        if (HasFatalFailure())
            return;
        const QString id = Await(QStringLiteral("second-login"), kLoginTitle, kStartSeconds);
        if (id.isEmpty())
            return;
        // The login remembers the name of the last user and puts the keyboard in the password.
        desktop_->Keys({QStringLiteral("ctrl+a")});
        desktop_->Type(kNewPassword);
        Shoot(QStringLiteral("second-login-typed"));
        desktop_->Keys({QStringLiteral("Return")});
        const QString main = AwaitMainWindow(QStringLiteral("second-main-window"), kSecondStartSeconds, true);
        if (main.isEmpty() && desktop_->WindowIds().contains(id))
            Fail(QStringLiteral("second-login"), QStringLiteral("the login with the new password was refused: the login dialog stays"),
                 desktop_->Picture(QStringLiteral("second-login-refused")));
        EndProgram(QStringLiteral("second-exit"), main);
    }

    void WalkTheRoad(const QString& desktop, bool windowManager) {
        ASSERT_TRUE(StartDesktop(desktop, windowManager));
        const bool loggedIn = FirstLogin();
        const QString main = loggedIn ? desktop_->WaitForWindow(kMainTitle, 5000) : QString();
        if (!main.isEmpty()) {
            // Each part starts from the main window; one that fails leaves the next its chance.
            FindMemberBySound(main);
            AnswerMessages(QStringLiteral("back-to-main"), false);
            TakePayment(main);
        }
        EndProgram(QStringLiteral("first-exit"), main);
        // What was saved is in the database, whether or not it was found again.
        if (saved_)
            CheckPaymentStored();
        if (loggedIn)
            SecondLogin();
    }

    QTemporaryDir home_{QDir::tempPath() + QStringLiteral("/ostrivo-road-XXXXXX")};
    QProcessEnvironment extraEnvironment_;
    std::unique_ptr<TVirtualDesktop> desktop_;
    std::unique_ptr<QProcess> program_;
    QString output_;
    QString user_;
    QString initialPassword_;
    QString amount_;
    bool saved_ = false;
};
