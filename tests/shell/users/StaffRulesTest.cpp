// The staff users' rules without a window: the password rules of the default staff user and of the
// own password, member access beside the other areas, levels the program cannot read, and the
// remembered administrator password.
#include "shell/users/StaffUsers.h"
#include "shell/users/SysdbaPassword.h"
#include "shell/administration/AdminFixture.h"

#include <QFile>
#include <QFileInfo>

TEST(StaffPasswords, TheDefaultUserNeedsEightCharactersAndNotItsFactoryPassword) {
    UseFactorySecrets();
    struct Case {
        QString user, password;
        bool developerMachine;
        QString refusal;
    };
    const QString tooShort = QStringLiteral("The new OVEXP password must be a minimum of 8 characters. Please try again.");
    const QString factory = QStringLiteral("The password entered cannot be saved; it is the default password. Please try again.");
    const std::vector<Case> cases = {
        {QStringLiteral("OVEXP"), QStringLiteral("seven77"), false, tooShort},
        {QStringLiteral("ovexp"), QStringLiteral("qzran"), false, factory},
        {QStringLiteral("OVEXP"), QStringLiteral("QZRAN"), false, factory},
        {QStringLiteral("OVEXP"), QStringLiteral("eight888"), false, {}},
        {QStringLiteral("OVEXP"), QStringLiteral("qzran"), true, {}},
        {QStringLiteral("ANN"), QString(), false, {}},
        {QStringLiteral("ANN"), QStringLiteral("QZRAN"), false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaffPasswordRefusal(c.user, c.password, c.developerMachine), c.refusal)
            << c.user.toStdString() << '/' << c.password.toStdString();
}

TEST(StaffPasswords, TheDefaultUserRulesFollowTheNameTheInstallationGivesIt) {
    UseOfficeSecrets(QStringLiteral("office-admin"));
    TSecretSettings::SetValue(QStringLiteral("DefaultStaffUserName"), QStringLiteral("Chief"));
    EXPECT_EQ(DefaultStaffLogin(), QStringLiteral("CHIEF"));
    EXPECT_FALSE(StaffPasswordRefusal(QStringLiteral("chief"), QStringLiteral("seven77"), false).isEmpty());
    EXPECT_TRUE(StaffPasswordRefusal(QStringLiteral("OVEXP"), QStringLiteral("seven77"), false).isEmpty())
        << "the factory name is an ordinary user once the installation names another";
    UseFactorySecrets();
}

TEST(StaffPasswords, TheOwnPasswordRulesNeverShowThePassword) {
    UseFactorySecrets();
    struct Case {
        QString user, password, confirmation, refusal;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("ANN"), QStringLiteral("abcdefgh"), QStringLiteral("abcdefgX"), QStringLiteral("Passwords do not match")},
        {QStringLiteral("ANN"), QStringLiteral("seven77"), QStringLiteral("seven77"), QStringLiteral("Password must be at least 8 characters")},
        {QStringLiteral("OVEXP"), QStringLiteral("seven77"), QStringLiteral("seven77"), QStringLiteral("Password must be at least 8 characters")},
        {QStringLiteral("ANN"), QStringLiteral("it's-ok\"1"), QStringLiteral("it's-ok\"1"), {}},
        {QStringLiteral("OVEXP"), QStringLiteral("it's-not1"), QStringLiteral("it's-not1"),
         QStringLiteral("The new password cannot contain any quote characters.")},
        {QStringLiteral("OVEXP"), QStringLiteral("say\"no\"1"), QStringLiteral("say\"no\"1"),
         QStringLiteral("The new password cannot contain any quote characters.")},
        {QStringLiteral("ANN"), QStringLiteral("longenough"), QStringLiteral("longenough"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnPasswordRefusal(c.user, c.password, c.confirmation), c.refusal) << c.password.toStdString();
}

TEST(StaffPasswords, TheOwnPasswordRefusalNamesTheInitialPasswordOfTheSettings) {
    UseFactorySecrets();
    const QString factory = TSecretSettings::Value(QStringLiteral("DefaultStaffUserPassword"));
    ASSERT_FALSE(factory.isEmpty());
    // The length rule comes first, so an initial password of eight characters or more shows the refusal.
    UseOfficeSecrets(QStringLiteral("office-admin"));
    TSecretSettings::SetValue(QStringLiteral("DefaultStaffUserPassword"), QStringLiteral("Welcome2Hall"));
    for (const QString& typed : {QStringLiteral("Welcome2Hall"), QStringLiteral("WELCOME2HALL"), QStringLiteral("welcome2hall")})
        EXPECT_EQ(OwnPasswordRefusal(QStringLiteral("OVEXP"), typed, typed), QStringLiteral("The new password cannot be Welcome2Hall."))
            << typed.toStdString();
    EXPECT_TRUE(OwnPasswordRefusal(QStringLiteral("ANN"), QStringLiteral("Welcome2Hall"), QStringLiteral("Welcome2Hall")).isEmpty())
        << "only the default staff user is held to it";
    UseFactorySecrets();
}

TEST(StaffAccess, NoMemberAccessCannotGoWithReferralGrievanceOrActivity) {
    const QString prefix = QStringLiteral("Reset member access from \"None\" to \"Read-Only\".  Cannot combine no member access with ");
    struct Case {
        int member, referral, grievance, activity;
        QString message;
    };
    const std::vector<Case> cases = {
        {0, 0, 2, 0, prefix + QStringLiteral("Grievance access")},
        {0, 1, 2, 2, prefix + QStringLiteral("Referral access")},
        {0, 0, 0, 1, prefix + QStringLiteral("Activity access")},
        {0, 0, 0, 0, {}},
        {1, 2, 2, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemberAccessConflict(c.member, c.referral, c.grievance, c.activity), c.message);
}

TEST(StaffAccess, ALevelTheProgramCannotReadGrantsNothing) {
    const QList<TAccessLevelGroup>& groups = StaffAccessLevelGroups();
    const TAccessLevelGroup& member = groups[3];
    const TAccessLevelGroup& system = groups[0];
    const TAccessLevelGroup& ssn = groups.back();
    ASSERT_EQ(member.column, QStringLiteral("MEMBER_SECURITY_LEVEL"));
    ASSERT_EQ(ssn.column, QStringLiteral("UNRESTRICTEDSSN"));
    EXPECT_EQ(ReadableLevel(member, 2).toInt(), 2);
    EXPECT_EQ(ReadableLevel(member, QVariant()).toInt(), 0);
    EXPECT_EQ(ReadableLevel(member, 7).toInt(), 0);
    EXPECT_EQ(ReadableLevel(system, 1).toInt(), 0);   // System has no read-only level
    EXPECT_EQ(ReadableLevel(ssn, QStringLiteral("T")).toString(), QStringLiteral("T"));
    EXPECT_EQ(ReadableLevel(ssn, QStringLiteral("Y")).toString(), QStringLiteral("F"));
    EXPECT_EQ(ReadableLevel(ssn, QVariant()).toString(), QStringLiteral("F"));
}

class SysdbaPasswords : public AdminFixture {};

TEST_F(SysdbaPasswords, TheRememberedValueWinsThenTheFactoryOrDerivedPassword) {
    QString password;
    GetSysdbaPassword(0, false, password);
    EXPECT_EQ(password, TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword")));

    QString derived, again, other;
    GetSysdbaPassword(3421, true, derived);   // nothing remembered yet
    GetSysdbaPassword(3421, false, again);
    GetSysdbaPassword(3422, false, other);
    EXPECT_EQ(derived, again);
    EXPECT_NE(derived, other);
    EXPECT_EQ(derived.size(), 8);
    EXPECT_EQ(derived, derived.toLower());

    WriteProtectedIniValue(QStringLiteral("Rem3mbered!"), UtilitiesIniFolder(), UtilitiesIniFileName());
    for (int number : {0, 3421}) {
        GetSysdbaPassword(number, true, password);
        EXPECT_EQ(password, QStringLiteral("Rem3mbered!"));
        GetSysdbaPassword(number, false, password);
        EXPECT_NE(password, QStringLiteral("Rem3mbered!"));
    }
    // Kept enciphered, in a file only its owner can read.
    QFile file(UtilitiesFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Rem3mbered!"));
    EXPECT_EQ(QFileInfo(UtilitiesFile()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    WriteProtectedIniValue(QString(), UtilitiesIniFolder(), UtilitiesIniFileName());
    GetSysdbaPassword(0, true, password);
    EXPECT_EQ(password, TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword")));
}
