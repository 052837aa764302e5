// The whole program run twice on the practice database its first start made, as a new office meets
// it: the default user's first login with the initial password (a new password chosen, the sample data
// filled and moved to the present), then the next start with the new password.
#include "platform/ini/IniFile.h"
#include "support/FactorySecrets.h"
#include "support/SecondAttachment.h"
#include "ProgramProbeFixture.h"

#include <QDate>
#include <QTemporaryDir>
#include <unistd.h>
#include <map>

namespace {

const QString kNewPassword = QStringLiteral("kestrel-Ledger-42");

class SecondStartTest : public ProgramProbeFixture {
protected:
    static QString Factory(const char* name) {
        return TIniFile(FactoryDefaultsFile()).ReadString(QStringLiteral("Secrets"), QString::fromLatin1(name), QString());
    }
    static QString DefaultUser() { return Factory("DefaultStaffUserName"); }
    static QString InitialPassword() { return Factory("DefaultStaffUserPassword"); }

    // The first login of a new office: the initial password, then the new one.
    void FirstLogin() {
        const TProbeResult first = LogIn(DefaultUser(), InitialPassword(), kNewPassword);
        ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
        ASSERT_TRUE(first.output.contains("new password asked")) << first.output.toStdString();
        ASSERT_TRUE(first.output.contains("message: Password successfully changed.")) << first.output.toStdString();
        ASSERT_TRUE(first.output.contains("message: Date update complete.")) << first.output.toStdString();
    }

    // The rows of a query on the practice database, the first column as text by the second.
    std::map<QString, QString> Pairs(const QString& sql) const {
        std::map<QString, QString> pairs;
        for (const std::vector<QVariant>& row : SecondAttachment(PracticePath()).Rows(sql))
            pairs[row.at(0).toString().trimmed()] = row.at(1).toString().trimmed();
        return pairs;
    }

    static QStringList Messages(const QString& output) {
        QStringList messages;
        for (const QString& line : output.split(u'\n'))
            if (line.startsWith(QLatin1String("message: ")) || line.startsWith(QLatin1String("refused: ")))
                messages << line;
        return messages;
    }
};

// The sample fill and the date move leave the default user's row, with the password chosen at the
// first login: the next start lets the user in with it, and says nothing at all while it starts.
TEST_F(SecondStartTest, TheDefaultUserLogsInWithTheNewPasswordAtTheNextStart) {
    FirstLogin();
    const auto staff = Pairs(QStringLiteral("select USERNAME, STAFF_CODE from STAFF"));
    EXPECT_EQ(staff.count(DefaultUser().toUpper()), 1u) << "the default user's row is gone after the sample fill";

    const TProbeResult second = LogIn(DefaultUser(), kNewPassword);
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains("\nstarted\n")) << second.output.toStdString();
    EXPECT_FALSE(second.output.contains("new password asked")) << second.output.toStdString();
    EXPECT_EQ(Messages(second.output), QStringList()) << "the second start shows no error or warning";

    // The initial password no longer opens the program.
    const TProbeResult initial = LogIn(DefaultUser(), InitialPassword(), kNewPassword);
    EXPECT_NE(initial.exitCode, 0) << initial.output.toStdString();
    EXPECT_TRUE(initial.output.contains("refused: ERROR - Incorrect password or user.")) << initial.output.toStdString();
}

// A first login ended by force where the new password is asked (a dialog that takes no keys is ended
// so) leaves the default user as the first start made it: the next start lets the user in with the
// initial password and asks for the new one again, and the start after that takes the new one.
TEST_F(SecondStartTest, AFirstLoginKilledAtTheNewPasswordLeavesTheDefaultUserAsItWas) {
    const TProbeResult killed = LogIn(DefaultUser(), InitialPassword(), QStringLiteral("--kill"));
    ASSERT_TRUE(killed.output.contains("new password asked")) << killed.output.toStdString();
    ASSERT_EQ(killed.exitCode, -1) << killed.output.toStdString();

    const TProbeResult again = LogIn(DefaultUser(), InitialPassword(), kNewPassword);
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_TRUE(again.output.contains("message: Password successfully changed.")) << again.output.toStdString();
    const TProbeResult third = LogIn(DefaultUser(), kNewPassword);
    ASSERT_EQ(third.exitCode, 0) << third.output.toStdString();
    EXPECT_FALSE(third.output.contains("new password asked")) << third.output.toStdString();
}

// The date move of the practice data brings the period options with the data: the first open, last
// open and default periods become last month's end in the options table, the transaction numbers
// follow the sample's, and the next start works in the moved period.
TEST_F(SecondStartTest, TheSampleFillMovesThePeriodsWithTheData) {
    FirstLogin();
    const QDate today = QDate::currentDate();
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addDays(-1);
    const auto options = Pairs(QStringLiteral("select upper(OPTION_CODE), OPTION_VALUE from OPTION_VALUE"));
    for (const char* period : {"FIRSTOPENPERIOD", "LASTOPENPERIOD", "DEFAULTPERIOD"}) {
        SCOPED_TRACE(period);
        ASSERT_EQ(options.count(QString::fromLatin1(period)), 1u);
        EXPECT_EQ(options.at(QString::fromLatin1(period)), lastMonth.toString(QStringLiteral("MM/dd/yyyy")));
    }
    // The next transaction number follows the sample's (they are numbered 1 and 2).
    const auto numbers = Pairs(QStringLiteral("select 'T_GEN1', GEN_ID(T_GEN1, 0) from RDB$DATABASE"));
    EXPECT_GE(numbers.at(QStringLiteral("T_GEN1")).toInt(), 2);
    // The first login skips the period start-up; the next start shows the moved working period.
    const QString status = QStringLiteral("status: ") + lastMonth.toString(QStringLiteral("MM/yyyy"));
    const TProbeResult second = LogIn(DefaultUser(), kNewPassword);
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(status + u'\n')) << second.output.toStdString();
}

// One program folder started from two fresh home folders (two users of the machine, or one user with a
// new home): each start makes and opens a practice database of its own home, whose default user was
// made with that home's own key, so each default user gets in; the data file beside the program names
// no home's database, and each home's start keeps working after the other's.
TEST_F(SecondStartTest, TwoHomesWithOneProgramFolderEachOpenTheirOwnPracticeDatabase) {
    QTemporaryDir program(QDir::tempPath() + QStringLiteral("/ostrivo-program-XXXXXX"));
    ASSERT_TRUE(program.isValid());
    if (geteuid() == 0)
        ASSERT_EQ(chown(program.path().toLocal8Bit().constData(), kNobody, kNobody), 0);
    UseDataFile(program.filePath(QStringLiteral("Ostrivo_data.ini")));
    FirstLogin();
    const QString firstHome = Home();

    QTemporaryDir other(QDir::tempPath() + QStringLiteral("/ostrivo-home-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    UseHome(other.path());
    FirstLogin();
    EXPECT_TRUE(QFileInfo::exists(PracticePath())) << "the second home has no practice database of its own";
    EXPECT_EQ(TIniFile(UserDataFile()).ReadString(QStringLiteral("Aliases"), QStringLiteral("PRACTICE_OVORVU"), QString()),
              PracticePath());

    for (const QString& home : {other.path(), firstHome}) {
        SCOPED_TRACE(home.toStdString());
        UseHome(home);
        const TProbeResult again = LogIn(DefaultUser(), kNewPassword);
        ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
        EXPECT_EQ(Messages(again.output), QStringList());
    }
    QFile shared(DataFile());
    const QByteArray text = shared.open(QIODevice::ReadOnly) ? shared.readAll() : QByteArray();
    EXPECT_FALSE(text.contains(firstHome.toUtf8())) << text.toStdString();
    EXPECT_FALSE(text.contains(other.path().toUtf8())) << text.toStdString();
}

// A program folder the user cannot write (a shared installation), with the office's data file in it:
// the first start still makes the practice database, the first login and the next start get in, and
// the data file is left as it was.
TEST_F(SecondStartTest, ADataFileInAFolderTheUserCannotWriteDoesNotStopTheStart) {
    QTemporaryDir program(QDir::tempPath() + QStringLiteral("/ostrivo-program-XXXXXX"));
    ASSERT_TRUE(program.isValid());
    const QByteArray text = "[Settings]\nLocalNumber=42\n";
    UseDataFile(program.filePath(QStringLiteral("Ostrivo_data.ini")));
    {
        QFile file(DataFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Readable by everybody, writable by nobody but the folder's owner (root runs the starts as nobody).
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto exec = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const bool root = geteuid() == 0;
    ASSERT_TRUE(QFile::setPermissions(DataFile(), readOnly | (root ? QFileDevice::WriteOwner : QFileDevice::Permissions())));
    ASSERT_TRUE(QFile::setPermissions(program.path(), readOnly | exec | (root ? QFileDevice::WriteOwner : QFileDevice::Permissions())));

    FirstLogin();
    const TProbeResult second = LogIn(DefaultUser(), kNewPassword);
    EXPECT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_EQ(Messages(second.output), QStringList());

    ASSERT_TRUE(QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(QFile::setPermissions(DataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile file(DataFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
}

// A first login killed while the practice data is filled in, before its dates are moved (where the new
// password is asked) or while they are moved leaves a database that the next start does not take for
// whole: it fills it again from the start and moves its dates, so the next login finds every sample
// member and table and the periods of the present. (The fill takes a fraction of a second here: the
// kill in it comes soon after it begins.)
TEST_F(SecondStartTest, AFirstLoginKilledDuringTheSampleFillIsFilledWholeAtTheNextStart) {
    struct Case {
        const char* wait;  // the please-wait window the kill follows; none: where the new password is asked
        int milliseconds;
        bool passwordChanged;  // the kill came after the new password was taken
    };
    const QDate today = QDate::currentDate();
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addDays(-1);
    for (const Case& c : {Case{"Please wait while new practice data is being generated...", 20, false},
                          Case{nullptr, 0, false}, Case{"Updating practice data dates...", 0, true}}) {
        SCOPED_TRACE(c.wait ? c.wait : "the new password");
        QTemporaryDir home(QDir::tempPath() + QStringLiteral("/ostrivo-home-XXXXXX"));
        ASSERT_TRUE(home.isValid());
        UseHome(home.path());
        if (c.wait) {
            extraEnvironment_.insert(QStringLiteral("OSTRIVO_PROBE_KILL_AT"), QString::fromLatin1(c.wait));
            extraEnvironment_.insert(QStringLiteral("OSTRIVO_PROBE_KILL_AFTER_MS"), QString::number(c.milliseconds));
        }
        const TProbeResult killed = LogIn(DefaultUser(), InitialPassword(), c.wait ? kNewPassword : QStringLiteral("--kill"));
        extraEnvironment_.clear();
        ASSERT_EQ(killed.exitCode, -1) << "the start was not killed during the fill: " << killed.output.toStdString();

        if (c.passwordChanged) {
            const TProbeResult repaired = LogIn(DefaultUser(), kNewPassword);
            ASSERT_EQ(repaired.exitCode, 0) << repaired.output.toStdString();
            EXPECT_TRUE(repaired.output.contains("message: Date update complete.")) << repaired.output.toStdString();
        } else {
            FirstLogin();
        }
        const auto counts = Pairs(QStringLiteral(
            "select 'MEMBER', count(*) from MEMBER union all select 'SAMPLE_TABLES', count(*) from SAMPLE_TABLES"));
        EXPECT_EQ(counts.at(QStringLiteral("MEMBER")), QStringLiteral("12"));
        EXPECT_EQ(counts.at(QStringLiteral("SAMPLE_TABLES")), QStringLiteral("11"));
        const auto options = Pairs(QStringLiteral("select upper(OPTION_CODE), OPTION_VALUE from OPTION_VALUE"));
        ASSERT_EQ(options.count(QStringLiteral("FIRSTOPENPERIOD")), 1u);
        EXPECT_EQ(options.at(QStringLiteral("FIRSTOPENPERIOD")), lastMonth.toString(QStringLiteral("MM/dd/yyyy")));
        const TProbeResult next = LogIn(DefaultUser(), kNewPassword);
        ASSERT_EQ(next.exitCode, 0) << next.output.toStdString();
        EXPECT_EQ(Messages(next.output), QStringList());
        EXPECT_TRUE(next.output.contains(QStringLiteral("status: ") + lastMonth.toString(QStringLiteral("MM/yyyy")) + u'\n'))
            << next.output.toStdString();
        UseHome(home_.path());
    }
}

}  // namespace
