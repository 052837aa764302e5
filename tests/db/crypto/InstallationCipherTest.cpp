// Values enciphered under the installation's key: read back exactly, never the same stored text twice,
// a text kept in the clear before read as it stands, and a damaged text or another installation's
// refused with a message rather than read as garbage.
#include "db/crypto/InstallationCipher.h"

#include "platform/crypto/Crypto.h"
#include "support/FactorySecrets.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class InstallationCipher : public ::testing::Test {
protected:
    void SetUp() override { UseFactorySecrets(); }
    void TearDown() override { UseFactorySecrets(); }

    // The run's settings file with another application pass phrase: another installation.
    void UseAnotherInstallation() {
        const QString path = dir_.filePath(QStringLiteral("other-secrets.ini"));
        // QFile::copy does not overwrite an existing file, so a leftover copy would make the next
        // line fail.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(FactorySecretsFile(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // The variable has to name the copy before SetValue runs, so that the new pass phrase goes
        // there and not into the settings file the whole run shares.
        qputenv("OSTRIVO_SECRETS_FILE", QFile::encodeName(path));
        TSecretSettings::SetValue(QStringLiteral("ApplicationPassPhrase"), QStringLiteral("another office's pass phrase"));
    }

    QTemporaryDir dir_;
};

TEST_F(InstallationCipher, ValuesReadBackExactlyAndNeverStoreTheSameTextTwice) {
    // Covers the empty text, outer blanks, characters beyond the BMP, line breaks and a longer
    // text, so trimming or a narrow code page on the way would show.
    const QString values[] = {QStringLiteral("s3cret"), QString(), QStringLiteral("  blanks kept  "),
                              QStringLiteral("Пароль 密码 🔑"), QStringLiteral("line\r\nbreak\ttab"), QString(150, u'x')};
    for (const QString& value : values) {
        const QString first = SealWithInstallationKey(value);
        const QString second = SealWithInstallationKey(value);
        EXPECT_TRUE(IsSealedText(first));
        // Unlike EncryptWithKey, which gives one stored form per value, sealing cannot serve
        // lookups by equality: two seals of one value differ.
        EXPECT_NE(first, second) << "a fresh nonce per text";
        // QString::contains finds the empty string in any text, so the check would fail for the
        // empty value.
        if (!value.isEmpty()) {
            EXPECT_FALSE(first.contains(value));
        }
        // SealedTextLength predicts the exact size from the clear value, even though the content
        // changes with each seal.
        EXPECT_EQ(first.size(), SealedTextLength(value));
        EXPECT_EQ(OpenSealedText(first), value);
        EXPECT_EQ(OpenSealedText(second), value);
    }
}

TEST_F(InstallationCipher, ATextKeptInTheClearReadsAsItStands) {
    // The prefix decides: v1: belongs to the HashUtils texts and is not kSealedTextPrefix, so
    // v1:AAAA comes back unchanged like any clear text.
    for (const QString& clear : {QStringLiteral("typed before"), QString(), QStringLiteral("v1:AAAA")})
        EXPECT_EQ(OpenSealedText(clear), clear);
}

TEST_F(InstallationCipher, DamagedTextsAndAnotherInstallationsAreRefused) {
    const QString sealed = SealWithInstallationKey(QStringLiteral("s3cret"));
    QString flipped = sealed;
    const qsizetype middle = flipped.size() / 2;
    flipped[middle] = flipped[middle] == u'A' ? u'B' : u'A';
    // Once the sealed prefix is present, the text may no longer pass as clear: garbage after it,
    // or nothing at all, has to raise.
    const QString damaged[] = {flipped, sealed.left(sealed.size() - 6), QLatin1String(kSealedTextPrefix) + QStringLiteral("garbage"),
                               QString::fromLatin1(kSealedTextPrefix)};
    for (const QString& text : damaged) {
        try {
            const QString read = OpenSealedText(text);
            ADD_FAILURE() << "read as \"" << read.toStdString() << "\" from " << text.toStdString();
        } catch (const ECryptoError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("damaged"))) << e.Message().toStdString();
        }
    }
    UseAnotherInstallation();
    // The text is intact and just the pass phrase differs. The change must take effect within the
    // running process; a key remembered from the earlier seal would open the text and fail this
    // check.
    EXPECT_THROW(OpenSealedText(sealed), ECryptoError);
    // Its own values it reads.
    EXPECT_EQ(OpenSealedText(SealWithInstallationKey(QStringLiteral("theirs"))), QStringLiteral("theirs"));
}

}  // namespace
