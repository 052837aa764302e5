// The application connection without its login dialog: construction, the programmer's override,
// the application type check, and the staff check that the login runs before the connection opens.
#include "support/FactorySecrets.h"
#include "db/crypto/HashUtils.h"
#include "db/crypto/StaffPasswordDigest.h"
#include "db/access/NoBDE.h"
#include "db/login/StaffLogin.h"
#include "db/connection/tvnDatabase.h"
#include "platform/StringListValues.h"
#include "platform/ini/IniFile.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives each test its own database, reached through the alias OVTEST in a data file of its own.
// Two connections can be made on it: the application's, and the one named DUMMY that the checks
// before login use.
class ApplicationConnection : public ::testing::Test {
protected:
    void SetUp() override {
        // The secrets are shared by the whole program and one test below swaps them, so each test
        // starts from the factory set.
        UseFactorySecrets();
        db_ = std::make_unique<TestDatabase>();
        dataFile_ = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
        TIniFile(dataFile_).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_->Path());
        TDatabase::SetDataFilePath(dataFile_);
        // The table may or may not be in the template, and creating it twice would fail. The
        // catalogue keeps unquoted names in upper case, hence the spelling in the comparison.
        if (db_->Scalar(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'OPTION_VALUE'")).toInt() == 0)
            db_->Exec(QStringLiteral("create table OPTION_VALUE (OPTION_CODE varchar(64) not null, "
                                     "OPTION_VALUE varchar(255), USER_CAN_OVERRIDE char(1))"));
    }
    void TearDown() override {
        // The path is static and would otherwise still point into the folder of a database that is
        // about to go.
        TDatabase::SetDataFilePath(QString());
        db_.reset();
    }
    // Makes the application connection without opening it, so a test can set properties first. It
    // has owner_ as its owner and the returned pointer as its holder; the pointer is a local of
    // the test and goes before owner_, which is a member of the fixture.
    std::unique_ptr<TtvnDatabase> Connection() {
        auto db = std::make_unique<TtvnDatabase>(&owner_);
        db->AliasName = QStringLiteral("OVTEST");
        db->DatabaseName = TestDatabaseName();
        SetValueOfName(db->Params, QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
        return db;
    }
    // The login's check connection, as the staff check finds it.
    std::unique_ptr<TDatabase> CheckConnection() {
        // The staff check is given only the name DUMMY and looks the connection up by it. A test
        // therefore has to keep the returned pointer alive, even if it never uses the variable
        // again.
        auto check = std::make_unique<TDatabase>();
        check->AliasName = QStringLiteral("OVTEST");
        check->DatabaseName = QStringLiteral("DUMMY");
        SetValueOfName(check->Params, QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
        return check;
    }
    // Stores the password text exactly as given. The caller chooses the form: enciphered, a
    // digest, or text that is neither.
    void AddStaff(const QString& code, const QString& userName, const QString& storedPassword) {
        db_->Exec(QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME, LOGIN_PASSWORD) values (?, ?, ?)"),
                  {code, userName, storedPassword});
    }

    QObject owner_;
    std::unique_ptr<TestDatabase> db_;
    QString dataFile_;
};

}  // namespace

TEST_F(ApplicationConnection, NeedsAnOwnerAndStartsAsTheUpdateConnection) {
    try {
        TtvnDatabase orphan(nullptr);
        FAIL() << "made without an owner";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TtvnDatabase must have an owner component."));
    }
    auto db = Connection();
    // A new connection is its own update connection and is at once the one FindApplicationDatabase
    // returns; neither needs it to be open.
    EXPECT_EQ(db->UpdateDataBase(), db.get());
    EXPECT_EQ(FindApplicationDatabase(), db.get());
    EXPECT_EQ(db->NewLoginOptions, TLoginOptions(loName) | loPassword | loRole);
    EXPECT_EQ(db->LoginSystem, lsFirebird);
    EXPECT_EQ(db->SecurityType, stTable);
    EXPECT_FALSE(db->LoginPrompt);

    // The texts are those the role rows carry as their application type. An unknown type gives an
    // empty text.
    const std::vector<std::pair<TApplicationType, QString>> types = {
        {atUnknown, QString()}, {atDues, QStringLiteral("DUES")}, {atReferral, QStringLiteral("REFERRAL")},
        {atApprentice, QStringLiteral("APPRENTICE")}};
    for (const auto& [type, text] : types) {
        db->ApplicationType = type;
        EXPECT_EQ(db->ApplicationTypeString(), text);
    }
}

// User and role come straight from Params and no staff check runs. The role decides about
// administrator rights, not the database user: SYSDBA with the role CLERK is no administrator.
TEST_F(ApplicationConnection, WithoutTheNewLoginUserAndRoleAreTheParameters) {
    auto db = Connection();
    SetValueOfName(db->Params, QStringLiteral("RoleName"), QStringLiteral("CLERK"));
    // Loaded settles how the login will go from the properties set so far, so it comes after them
    // and before Open.
    db->Loaded();
    db->Open();
    EXPECT_EQ(db->CurrentUserID(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(db->CurrentRole(), QStringLiteral("CLERK"));
    EXPECT_FALSE(db->IsAdminRole());
}

// The override wins over UseNewLogin: LoginPrompt stays false and Open asks nobody. Params holds
// no role here, so ADM comes from the override itself.
TEST_F(ApplicationConnection, TheProgrammersOverrideSkipsTheLoginAsAdministrator) {
    auto db = Connection();
    db->UseNewLogin = true;
    db->ProgrammerDBAOverride = true;
    db->Loaded();
    EXPECT_FALSE(db->LoginPrompt);
    db->Open();  // no login dialog exists in this test program
    EXPECT_TRUE(db->Connected());
    EXPECT_EQ(db->CurrentUserID(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(db->CurrentRole(), QStringLiteral("ADM"));
    EXPECT_TRUE(db->IsAdminRole());
}

// The same set-up without the override. Loaded turns LoginPrompt on, and Open then throws before
// anything is connected, so a missing dialog cannot lead to an unchecked connection.
TEST_F(ApplicationConnection, ASecureLoginWithoutADialogIsAnError) {
    auto db = Connection();
    db->UseNewLogin = true;
    db->Loaded();
    EXPECT_TRUE(db->LoginPrompt);
    try {
        db->Open();
        FAIL() << "opened without a login";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No login dialog is installed for the application connection."));
    }
    EXPECT_FALSE(db->Connected());
}

TEST_F(ApplicationConnection, TheApplicationTypeNeedsTheRoleTables) {
    auto check = CheckConnection();
    auto db = Connection();
    db->ApplicationType = atDues;
    db->VerifyApplicationType(QStringLiteral("DUMMY"));
    EXPECT_EQ(db->ApplicationType, atDues);

    // An open attachment could keep the table in use and make the drop fail. The object itself has
    // to stay, since the next call looks DUMMY up again.
    check->Close();
    db_->Exec(QStringLiteral("drop table TVN_APP_ROLE"));
    db->VerifyApplicationType(QStringLiteral("DUMMY"));
    EXPECT_EQ(db->ApplicationType, atUnknown);
}

TEST_F(ApplicationConnection, TheStaffCheckComparesTheDecipheredPasswordExactly) {
    auto check = CheckConnection();
    AddStaff(QStringLiteral("BOB"), QStringLiteral("BOB"), EncryptWithAppKey(QStringLiteral("Secret1")));
    // The stored text cannot be deciphered. One of the cases types this very text, to show that it
    // is not compared as it stands.
    AddStaff(QStringLiteral("EVE"), QStringLiteral("EVE"), QStringLiteral("not a cipher text"));
    AddStaff(QStringLiteral("TWIN1"), QStringLiteral("TWIN"), EncryptWithAppKey(QStringLiteral("same")));
    AddStaff(QStringLiteral("TWIN2"), QStringLiteral("TWIN"), EncryptWithAppKey(QStringLiteral("same")));
    // The default user with the initial password. It is in lower case here and in upper case in a
    // later test and is flagged in both, so its case does not decide the flag.
    AddStaff(QStringLiteral("OVEXP"), QStringLiteral("OVEXP"), EncryptWithAppKey(QStringLiteral("qzran")));
    AddStaff(QStringLiteral("IVAN"), QStringLiteral("IVAN"),
             EncryptWithAppKey(QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442")));  // Привет
    // The stored column holds a password of 64 characters, four UTF-8 bytes each.
    QString emojis;
    // 32 rounds of two emojis make 64 characters, which are 128 UTF-16 units and 256 UTF-8 bytes.
    for (int i = 0; i < 32; ++i)
        emojis += QStringLiteral("\U0001F511\U0001F512");
    AddStaff(QStringLiteral("WIDE"), QStringLiteral("WIDE"), EncryptWithAppKey(emojis));
    // The euro sign takes three UTF-8 bytes, so this password has 192. Cutting it by one
    // character, as a case below does, must be noticed at the very end of the text.
    AddStaff(QStringLiteral("LONG"), QStringLiteral("LONG"), EncryptWithAppKey(QString(64, QChar(u'\u20ac'))));
    struct Case {
        QString user, password;
        bool allowed, defaultUser;
    };
    // The order matters. The first good login of a user turns the enciphered row into a digest, so
    // the first BOB case meets the old form and those after it the new one. The same goes for IVAN
    // and LONG, whose wrong passwords are tried after the right one and are therefore checked
    // against a digest.
    const std::vector<Case> cases = {
        {QStringLiteral("BOB"), QStringLiteral("Secret1"), true, false},
        {QStringLiteral("bob"), QStringLiteral("Secret1"), true, false},  // the name is upper-cased
        {QStringLiteral("BOB"), QStringLiteral("SECRET1"), false, false},  // the password is not
        {QStringLiteral("BOB"), QString(), false, false},
        {QStringLiteral("NOBODY"), QStringLiteral("Secret1"), false, false},
        {QStringLiteral("EVE"), QStringLiteral("not a cipher text"), false, false},
        {QStringLiteral("TWIN"), QStringLiteral("same"), false, false},  // two rows match nobody
        {QStringLiteral("ovexp"), QStringLiteral("qzran"), true, true},
        {QStringLiteral("B'OB"), QStringLiteral("Secret1"), false, false},
        // Every character of a password counts: none becomes "?" on its way to the cipher.
        {QStringLiteral("IVAN"), QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442"), true, false},
        {QStringLiteral("IVAN"), QStringLiteral("??????"), false, false},
        {QStringLiteral("LONG"), QString(64, QChar(u'\u20ac')), true, false},
        {QStringLiteral("LONG"), QString(63, QChar(u'\u20ac')), false, false},
    };
    // toUcs4 counts whole characters; size() of the string itself would be 128.
    EXPECT_EQ(emojis.toUcs4().size(), 64);
    EXPECT_TRUE(StaffCustomLogin(QStringLiteral("DUMMY"), QStringLiteral("WIDE"), emojis, false).AllowLogin);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.user + u'/' + c.password).toStdString());
        TStaffLoginResult result = StaffCustomLogin(QStringLiteral("DUMMY"), c.user, c.password, false);
        EXPECT_EQ(result.AllowLogin, c.allowed);
        EXPECT_EQ(result.DefaultUserWithInitialPassword, c.defaultUser);
        // A refusal has the same text whether the user is unknown, doubled or has typed a wrong
        // password, so it does not tell which.
        EXPECT_EQ(result.StatusMessage, c.allowed ? QStringLiteral("User validated: Connecting to Server.")
                                                  : QStringLiteral("ERROR - Incorrect password or user."));
    }

    // With the domain logon switched on, even the right password is refused on this system.
    db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('USE_NT_AUTHENTICATION', 'true')"));
    TStaffLoginResult domain = StaffCustomLogin(QStringLiteral("DUMMY"), QStringLiteral("BOB"), QStringLiteral("Secret1"), false);
    EXPECT_FALSE(domain.AllowLogin);
    EXPECT_TRUE(domain.StatusMessage.contains(QStringLiteral("not available on this system")));
    // An automatic login ignores the option.
    EXPECT_TRUE(StaffCustomLogin(QStringLiteral("DUMMY"), QStringLiteral("BOB"), QStringLiteral("Secret1"), true).AllowLogin);
}

// Staff passwords are kept as salted digests: one password of two users gives two stored texts, a row
// of the older enciphered form is converted at its next good login, an empty password lets nobody in,
// and a password the administrator set says so at the login.
TEST_F(ApplicationConnection, StaffPasswordsAreSaltedDigestsAndOlderRowsConvertAtLogin) {
    auto check = CheckConnection();
    AddStaff(QStringLiteral("BOB"), QStringLiteral("BOB"), EncryptWithAppKey(QStringLiteral("Secret1")));
    AddStaff(QStringLiteral("CARL"), QStringLiteral("CARL"), EncryptWithAppKey(QStringLiteral("Secret1")));
    AddStaff(QStringLiteral("NEW"), QStringLiteral("NEW"), EncryptWithAppKey(QString()));
    // The second argument marks the password as set by an administrator, and the mark is kept in
    // the stored text.
    AddStaff(QStringLiteral("ANN"), QStringLiteral("ANN"), StaffPasswordDigest(QStringLiteral("given-Pass-11"), true));
    auto stored = [this](const char* user) {
        return db_->Scalar(QStringLiteral("select LOGIN_PASSWORD from STAFF where USERNAME = ?"), {QString::fromLatin1(user)})
            .toString();
    };
    auto login = [](const char* user, const QString& password) {
        return StaffCustomLogin(QStringLiteral("DUMMY"), QString::fromLatin1(user), password, false);
    };

    EXPECT_FALSE(login("BOB", QStringLiteral("wrong")).AllowLogin);
    // The refused login has to come first, while the row is still in the old form. Comparing with
    // a fresh encipherment works because the same text enciphers to the same result each time,
    // which is not so for the digests below.
    EXPECT_EQ(stored("BOB"), EncryptWithAppKey(QStringLiteral("Secret1"))) << "a refused login converts nothing";
    EXPECT_TRUE(login("BOB", QStringLiteral("Secret1")).AllowLogin);
    EXPECT_TRUE(login("CARL", QStringLiteral("Secret1")).AllowLogin);
    for (const char* user : {"BOB", "CARL"}) {
        // The prefix names the method and the number of rounds, 310000.
        EXPECT_TRUE(stored(user).startsWith(QStringLiteral("pbkdf2-sha256$310000$"))) << stored(user).toStdString();
        EXPECT_FALSE(stored(user).contains(QStringLiteral("Secret1")));
    }
    EXPECT_NE(stored("BOB"), stored("CARL")) << "one password, two salts";
    // A digest made anew would get a new salt and so a different text. Finding the same text after
    // another good login shows that the row was not written.
    const QString converted = stored("BOB");
    EXPECT_TRUE(login("BOB", QStringLiteral("Secret1")).AllowLogin);
    EXPECT_FALSE(login("BOB", QStringLiteral("secret1")).AllowLogin);
    EXPECT_EQ(stored("BOB"), converted) << "a digest is not written again";

    // The empty password of a user made before: no way in.
    EXPECT_FALSE(login("NEW", QString()).AllowLogin);

    const TStaffLoginResult given = login("ANN", QStringLiteral("given-Pass-11"));
    EXPECT_TRUE(given.AllowLogin);
    EXPECT_TRUE(given.AdministratorSetPassword);
    EXPECT_FALSE(given.DefaultUserWithInitialPassword);
    // BOB's digest was made by the conversion at login and carries no administrator mark.
    EXPECT_FALSE(login("BOB", QStringLiteral("Secret1")).AdministratorSetPassword);
    EXPECT_FALSE(login("ANN", QString()).AllowLogin);
}

// The stored text carries its parameters, and a text damaged or of unknown form matches nothing.
TEST(StaffPasswordDigest, CarriesItsParametersAndRefusesDamagedTexts) {
    // This test has no fixture, so it installs the secrets itself; enciphering one of the damaged
    // texts below depends on them.
    UseFactorySecrets();
    const QString digest = StaffPasswordDigest(QStringLiteral("kestrel-Ledger-42"));
    const QStringList parts = digest.split(u'$');
    // Has to be an ASSERT, because the lines below index up to parts[3]. The four fields are
    // method, rounds, salt and hash.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
    // Salt and hash are stored as Base64. The salt has 16 bytes, and the hash has 32, the length
    // of one SHA-256 result.
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    EXPECT_TRUE(CheckStaffPassword(QStringLiteral("kestrel-Ledger-42"), digest).Matches);
    EXPECT_FALSE(CheckStaffPassword(QStringLiteral("kestrel-Ledger-42"), digest).NeedsNewDigest);
    // A digest made with fewer rounds still reads and asks for a new one.
    QStringList weaker = parts;
    // Only the number changes, while the hash is still the one made with the full rounds. Deriving
    // it with 1000 gives other bytes, so the right password no longer matches.
    weaker[1] = QStringLiteral("1000");
    EXPECT_FALSE(CheckStaffPassword(QStringLiteral("kestrel-Ledger-42"), weaker.join(u'$')).Matches)
        << "the rounds are part of the digest";
    // In order: no text at all, a hash cut short by four characters, the mark "initial$" before
    // something that is no digest, a digest with five rounds and a tiny salt and hash, and an
    // unknown method.
    for (const QString& damaged : {QString(), digest.left(digest.size() - 4), QStringLiteral("initial$") + EncryptWithAppKey(QStringLiteral("x")),
                                   QStringLiteral("pbkdf2-sha256$5$AAAA$AAAA"), QStringLiteral("md5$1$2$3")})
        EXPECT_FALSE(CheckStaffPassword(QStringLiteral("kestrel-Ledger-42"), damaged).Matches) << damaged.toStdString();
}

TEST_F(ApplicationConnection, TheDefaultStaffUserIsTheInstallationsSetting) {
    auto check = CheckConnection();
    AddStaff(QStringLiteral("OVEXP"), QStringLiteral("OVEXP"), EncryptWithAppKey(QStringLiteral("QZRAN")));
    AddStaff(QStringLiteral("FRONT"), QStringLiteral("FRONTDESK"), EncryptWithAppKey(QStringLiteral("QZRAN")));
    EXPECT_EQ(DefaultStaffUserName(), QStringLiteral("OVEXP"));
    // User and password are both those of a fresh installation, and this sets the flag that asks
    // for a new password.
    EXPECT_TRUE(StaffCustomLogin(QStringLiteral("DUMMY"), QStringLiteral("OVEXP"), QStringLiteral("QZRAN"), false)
                    .DefaultUserWithInitialPassword);

    // An office whose default user has another name: that user, and no longer OVEXP, must choose a new
    // password.
    UseOfficeSecrets(TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword")));
    TSecretSettings::SetValue(QStringLiteral("DefaultStaffUserName"), QStringLiteral("FrontDesk"));
    EXPECT_EQ(DefaultStaffUserName(), QStringLiteral("FrontDesk"));
    const TStaffLoginResult office =
        StaffCustomLogin(QStringLiteral("DUMMY"), QStringLiteral("frontdesk"), QStringLiteral("QZRAN"), false);
    EXPECT_TRUE(office.AllowLogin);
    EXPECT_TRUE(office.DefaultUserWithInitialPassword);
    const TStaffLoginResult old = StaffCustomLogin(QStringLiteral("DUMMY"), QStringLiteral("OVEXP"), QStringLiteral("QZRAN"), false);
    EXPECT_TRUE(old.AllowLogin);
    // The password is unchanged and still opens the login; only the name in the setting has moved
    // the flag elsewhere.
    EXPECT_FALSE(old.DefaultUserWithInitialPassword);
    // The checks above are EXPECTs, which carry on after a failure, so the factory secrets are put
    // back for later tests in any case.
    UseFactorySecrets();
}

TEST_F(ApplicationConnection, AnOptionIsOnOnlyWhenItsValueIsTrue) {
    auto check = CheckConnection();
    // Code and value are stored in other cases than those asked for and expected, so both are
    // compared without regard to case.
    db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('Opt_Yes', 'TRUE')"));
    db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('OPT_NO', 'False')"));
    EXPECT_TRUE(PreLoginOptionIsOn(QStringLiteral("DUMMY"), QStringLiteral("OPT_YES"), false));
    // The last argument stands for an automatic login. The same option that is on in the line
    // above then reads as off.
    EXPECT_FALSE(PreLoginOptionIsOn(QStringLiteral("DUMMY"), QStringLiteral("OPT_YES"), true));
    EXPECT_FALSE(PreLoginOptionIsOn(QStringLiteral("DUMMY"), QStringLiteral("OPT_NO"), false));
    // A missing row and an unknown connection both read as off and throw nothing, so a caller
    // cannot tell them from an option set to false.
    EXPECT_FALSE(PreLoginOptionIsOn(QStringLiteral("DUMMY"), QStringLiteral("OPT_MISSING"), false));
    EXPECT_FALSE(PreLoginOptionIsOn(QStringLiteral("NO_SUCH_CONNECTION"), QStringLiteral("OPT_YES"), false));

    // The code is a value, whatever it holds: it cannot widen the look-up to other rows, and a quote
    // in it is only a character.
    EXPECT_FALSE(PreLoginOptionIsOn(QStringLiteral("DUMMY"), QStringLiteral("NOPE' OR OPTION_CODE <> '"), false));
    // Pasted into the SQL, this code would select the row of Opt_Yes, whose value is true, and the
    // option would seem on. As a parameter it is just a code that no row has.
    EXPECT_FALSE(PreLoginOptionIsOn(QStringLiteral("DUMMY"), QStringLiteral("X' OR UPPER(OPTION_CODE) = 'OPT_YES"), false));
    // The doubled quote is SQL's way of writing one quote in a literal, so the stored code is
    // IT'S_ON, the same text the next line looks up.
    db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('IT''S_ON', 'True')"));
    EXPECT_TRUE(PreLoginOptionIsOn(QStringLiteral("DUMMY"), QStringLiteral("IT'S_ON"), false));
    // The login dialog reads its options through the same look-up.
    QString value;
    // Table and column names are arguments here. The function returns whether a row was found and
    // hands the value back as stored, so an option set to False still gives true.
    EXPECT_TRUE(ReadPreLoginOption(QStringLiteral("DUMMY"), QStringLiteral("OPTION_VALUE"), QStringLiteral("OPTION_CODE"),
                                   QStringLiteral("OPTION_VALUE"), QStringLiteral("OPT_NO"), value));
    EXPECT_EQ(value, QStringLiteral("False"));
    EXPECT_FALSE(ReadPreLoginOption(QStringLiteral("DUMMY"), QStringLiteral("OPTION_VALUE"), QStringLiteral("OPTION_CODE"),
                                    QStringLiteral("OPTION_VALUE"), QStringLiteral("' OR 1=1 OR '' = '"), value));
    EXPECT_FALSE(ReadPreLoginOption(QStringLiteral("DUMMY"), QStringLiteral("OPTIONS"), QStringLiteral("OPTIONCODE"),
                                    QStringLiteral("OPTIONVALUE"), QStringLiteral("OPT_NO"), value))
        << "a missing table reads as no row";
}
