// Where the shell's services read and write an option's row themselves (before the option form
// exists), a secret's row is enciphered under the installation's key as the option store keeps it:
// another workstation reads it, a row kept in the clear is read as it stands, and a damaged one is
// refused by name.
#include "db/crypto/InstallationCipher.h"
#include "framework/options/tvnOptionsNoForm.h"
#include "support/shell/ShellFixture.h"

namespace {

class ShellOptionSecrets : public ShellFixture {
protected:
    QString Stored(const QString& code) {
        return Scalar(QStringLiteral("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = ?"), {code}).toString();
    }
};

TEST_F(ShellOptionSecrets, ASecretRowIsEncipheredAndAnotherWorkstationReadsIt) {
    Station().Options().SetValue(QStringLiteral("GoogleAPIKey"), QStringLiteral("ключ-1"));
    const QString stored = Stored(QStringLiteral("GoogleAPIKey"));
    EXPECT_TRUE(IsSealedText(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("ключ-1")));
    EXPECT_EQ(Workstation(QStringLiteral("CLERK2")).Options().Value(QStringLiteral("GoogleAPIKey")), QStringLiteral("ключ-1"));
    // A plain option's row is kept as written.
    Station().Options().SetValue(QStringLiteral("LocalNumber"), QStringLiteral("2401"));
    EXPECT_EQ(Stored(QStringLiteral("LocalNumber")), QStringLiteral("2401"));
}

TEST_F(ShellOptionSecrets, ARowInTheClearIsReadAndADamagedOneIsRefused) {
    Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('AutoEmailPassword', 'typed long ago')"));
    EXPECT_EQ(Station().Options().Value(QStringLiteral("AutoEmailPassword")), QStringLiteral("typed long ago"));
    Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('QERAStarPassword', ?)"),
         {QString::fromLatin1(kSealedTextPrefix) + QStringLiteral("v1:bm90IGEgY2lwaGVy")});
    try {
        const QString read = Station().Options().Value(QStringLiteral("QERAStarPassword"));
        ADD_FAILURE() << "read as " << read.toStdString();
    } catch (const EtvnOptionError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("QERAStarPassword"))) << e.Message().toStdString();
    }
}

}  // namespace
