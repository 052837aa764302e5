// The portal accounts of employers and their contacts: default names and passwords, the refusals of an
// account about to be saved, and passwords stored only as digests that must be changed at first login.
#include "records/fixtures/EmployerFixture.h"

#include "db/crypto/HashUtils.h"
#include "records/employer/EmployerRecord.h"
#include "records/employer/EmployerWebAccounts.h"
#include "shell/users/WebPasswords.h"

#include <QRegularExpression>
#include <set>

namespace {

TEST(EmployerWebDefaults, NamesAndPasswordsKeepTheirFormsWithUnpredictableDigits) {
    // For an employer the name column is both the code passed in and the result expected. For a
    // contact it is the result alone, and a pattern when the e-mail is blank.
    const struct {
        TWebAccountKind kind;
        const char* source;  // the employer's code and name, or the contact's e-mail
        const char* name;    // the expected default name, or a pattern
        const char* password;
    } cases[] = {
        {TWebAccountKind::Employer, "Acme Electric", "ACME", "^Acme-\\d{4}$"},
        {TWebAccountKind::Employer, "Bo", "BO", "^Bo-\\d{4}$"},
        {TWebAccountKind::EmployerContact, "pat@acme.example", "PAT@ACME.EXAMPLE", "^\\d{1,7}$"},
        {TWebAccountKind::EmployerContact, "", "^\\d{1,5}$", "^\\d{1,7}$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const QString source = QString::fromLatin1(c.source);
        if (c.kind == TWebAccountKind::Employer) {
            EXPECT_EQ(DefaultEmployerUserName(QString::fromLatin1(c.name)), QString::fromLatin1(c.name)) << "its code";
            // "Acme Electric" must give "Acme-" and four digits, and "Bo" gives "Bo-" and four
            // digits, so a short name is neither padded nor refused.
            EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.password)).match(DefaultEmployerPassword(source)).hasMatch());
        } else {
            // An e-mail becomes the user name in capitals. With none there is nothing to derive a
            // name from, so a number of one to five digits is drawn and can only be matched by its
            // form.
            const QString name = DefaultContactUserName(source);
            if (source.isEmpty())
                EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.name)).match(name).hasMatch()) << name.toStdString();
            else
                EXPECT_EQ(name, QString::fromLatin1(c.name));
            EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.password)).match(DefaultContactPassword()).hasMatch());
        }
    }
    // Drawn afresh each time: a hundred passwords are not one repeated value.
    std::set<QString> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(DefaultContactPassword());
    // The bound allows up to nine repeats among the hundred, since random draws may coincide; a
    // fixed or slowly changing value would fall far below it.
    EXPECT_GT(seen.size(), 90u);
}

TEST(EmployerWebDefaults, TheOptionChoosesTheKindOfAccount) {
    TWebAccountKind kind{};
    // Spaces around the option and its letter case are ignored: " employer " is read as Employer.
    EXPECT_TRUE(WebAccountKindFromOption(QStringLiteral(" employer "), kind));
    EXPECT_EQ(kind, TWebAccountKind::Employer);
    EXPECT_TRUE(WebAccountKindFromOption(QStringLiteral("EmployerContact"), kind));
    EXPECT_EQ(kind, TWebAccountKind::EmployerContact);
    // An empty option and an unknown word both give false, and the kind is then not looked at.
    EXPECT_FALSE(WebAccountKindFromOption(QString(), kind)) << "no Web page";
    EXPECT_FALSE(WebAccountKindFromOption(QStringLiteral("Members"), kind));
}

class EmployerWebAccountTest : public EmployerFixture {
protected:
    // Contact 7 is the one that accounts can be tied to. The user TAKEN is inserted without a
    // password, so a later null there shows that nothing was stored.
    void SetUp() override {
        EmployerFixture::SetUp();
        AddEmployer(QStringLiteral("ACME"), QStringLiteral("Acme Electric"));
        db_->Exec("insert into EMPLOYER_CONTACT (EMPLOYER_CONTACT_TABLE_ID, EMPLOYER_CODE, CONTACT_PERSON, EMAIL) "
                  "values (7, 'ACME', 'Pat', 'pat@acme.example')");
        db_->Exec("insert into WEB_USER (WEB_USER_NAME, EMPLOYER_CODE) values ('TAKEN', 'ACME')");
    }
};

TEST_F(EmployerWebAccountTest, AnAccountAboutToBeSavedIsRefusedWithItsReason) {
    // An empty refusal means that the account may be saved. The lower-case "taken" clashes with
    // the stored TAKEN, so the comparison ignores case while the message quotes the name as typed.
    // A contact's account also needs the contact's id, which an employer's does not.
    const struct {
        TWebAccountKind kind;
        const char* name;
        const char* password;
        QVariant contact;
        const char* refusal;
    } cases[] = {
        {TWebAccountKind::Employer, "", "pw", {}, "You cannot make the web user name blank. Cancelling web user changes."},
        {TWebAccountKind::Employer, "ACME", "", {}, "You cannot make the web password blank. Cancelling web user changes."},
        {TWebAccountKind::Employer, "taken", "pw", {}, "User name \"taken\" already exists.  Please choose a different user name."},
        {TWebAccountKind::EmployerContact, "PAT", "pw", {}, "Employer Contact ID is missing"},
        {TWebAccountKind::EmployerContact, "PAT", "pw", 7, ""},
        {TWebAccountKind::Employer, "ACME", "pw", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // The password "pw" passes here, since this check refuses just a blank one; the strength
        // rule is applied when the account is created or reset.
        TWebAccount account{c.kind, QString::fromLatin1(c.name), QString::fromLatin1(c.password), QStringLiteral("ACME"), c.contact};
        EXPECT_EQ(WebAccountRefusal(Database(), account), QString::fromLatin1(c.refusal));
    }
}

TEST_F(EmployerWebAccountTest, ANewAccountStoresADigestAndMustChangeItsPassword) {
    // The password has seven characters, one below the minimum for typed ones. It is accepted
    // because its source is given as Generated.
    CreateWebAccount(Database(), {TWebAccountKind::EmployerContact, QStringLiteral("PAT@ACME.EXAMPLE"), QStringLiteral("1234567"),
                                  QStringLiteral("ACME"), 7},
                     TWebPasswordSource::Generated);
    const auto row = db_->Rows("select WEB_USER_PASSWORD, OVERRIDE_FLAGS, EMPLOYER_CONTACT_TABLE_ID, EMPLOYER_CODE from WEB_USER "
                               "where WEB_USER_NAME = 'PAT@ACME.EXAMPLE'");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_NE(row[0][0].toString(), QStringLiteral("1234567"));
    EXPECT_EQ(row[0][0].toString(), PreparePassword(QStringLiteral("1234567"), ppDigest | ppKeepCase));
    // The flag is masked out before comparing, so other bits in OVERRIDE_FLAGS do not disturb the
    // check.
    EXPECT_EQ(row[0][1].toInt() & wfChangePassword, wfChangePassword);
    EXPECT_EQ(row[0][1].toInt() & wfHashed, wfHashed);
    EXPECT_EQ(row[0][2].toInt(), 7);
    EXPECT_TRUE(row[0][3].isNull()) << "a contact's account belongs to the contact";

    // A reset must leave the same marks as a new account: the digest in place of the text, and the
    // flag that asks for a new password.
    ResetWebPassword(Database(), QStringLiteral("TAKEN"), QStringLiteral("Acme-0042"), TWebPasswordSource::Generated);
    EXPECT_EQ(db_->Scalar("select WEB_USER_PASSWORD from WEB_USER where WEB_USER_NAME = 'TAKEN'").toString(),
              PreparePassword(QStringLiteral("Acme-0042"), ppDigest | ppKeepCase));
    EXPECT_EQ(db_->Scalar("select OVERRIDE_FLAGS from WEB_USER where WEB_USER_NAME = 'TAKEN'").toInt() & wfChangePassword,
              wfChangePassword);
    // Without a contact id, creating the account throws instead of storing a row that belongs to
    // nobody.
    EXPECT_THROW(CreateWebAccount(Database(), {TWebAccountKind::EmployerContact, QStringLiteral("X"), QStringLiteral("1"),
                                               QStringLiteral("ACME"), QVariant()}),
                 EEmployerRefused);
}

TEST_F(EmployerWebAccountTest, AWeakTypedPasswordIsRefusedOnCreateAndResetSayingWhatIsNeeded) {
    // Length is not the sole ground for refusal. "password" and "12345678" have the required eight
    // characters, "aaaaaaaaaa" has ten, and eight spaces are refused too. The employer's name and
    // code fail in any case of letters, and "taken" is the name of the account being reset.
    const char* weak[] = {"a", "1234", "password", "PassWord", "Acme Electric", "acme electric", "        ", "ACME",
                          "taken", "12345678", "aaaaaaaaaa"};
    for (const char* password : weak) {
        SCOPED_TRACE(password);
        try {
            CreateWebAccount(Database(), {TWebAccountKind::Employer, QStringLiteral("ACME"), QString::fromLatin1(password),
                                          QStringLiteral("ACME"), {}});
            // Reached when no exception came, so a password that slips through is reported and the
            // loop still goes on to the next one.
            ADD_FAILURE() << "created";
        } catch (const EEmployerRefused& e) {
            // Whichever rule was broken, the message names the whole requirement, so the same two
            // phrases are looked for in each refusal.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("at least 8 characters"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("account's name"))) << e.Message().toStdString();
        }
        // The source argument is left out, and the default treats the password as typed, so the
        // strength rule applies to resets as well.
        EXPECT_THROW(ResetWebPassword(Database(), QStringLiteral("TAKEN"), QString::fromLatin1(password)), EEmployerRefused);
    }
    // Refusals must come before anything is written: no ACME account exists, and the password of
    // TAKEN is still null after eleven attempts.
    EXPECT_EQ(db_->Scalar("select count(*) from WEB_USER where WEB_USER_NAME = 'ACME'").toInt(), 0);
    EXPECT_TRUE(db_->Scalar("select WEB_USER_PASSWORD from WEB_USER where WEB_USER_NAME = 'TAKEN'").isNull())
        << "no reset was stored";

    // Two typed passwords that meet the rule, of 16 and 15 characters; the second contains spaces,
    // which are allowed inside a longer password.
    CreateWebAccount(Database(), {TWebAccountKind::Employer, QStringLiteral("ACME"), QStringLiteral("copper-Kettle-41"),
                                  QStringLiteral("ACME"), {}});
    ResetWebPassword(Database(), QStringLiteral("TAKEN"), QStringLiteral("violet Harbor 9"));
    EXPECT_EQ(db_->Scalar("select WEB_USER_PASSWORD from WEB_USER where WEB_USER_NAME = 'TAKEN'").toString(),
              PreparePassword(QStringLiteral("violet Harbor 9"), ppDigest | ppKeepCase));

    // The default the editor draws keeps its form, short as it may be.
    const QString generated = DefaultEmployerPassword(QStringLiteral("Bo"));
    // The draw for "Bo" is "Bo-" and four digits, seven characters in all. As a typed password it
    // would be too short, so the source has to be passed along with it.
    ResetWebPassword(Database(), QStringLiteral("TAKEN"), generated, TWebPasswordSource::Generated);
    EXPECT_EQ(db_->Scalar("select WEB_USER_PASSWORD from WEB_USER where WEB_USER_NAME = 'TAKEN'").toString(),
              PreparePassword(generated, ppDigest | ppKeepCase));
}

}  // namespace
