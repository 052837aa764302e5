#include "db/crypto/HashUtils.h"

#include "support/FactorySecrets.h"
#include "platform/crypto/Crypto.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HashUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { UseFactorySecrets(); }
};

// Known answers, computed apart from this program with the factory salts: they pin the salts, the
// order of the parts and the ANSI bytes of the text.
TEST_F(HashUtilsTest, DigestsMatchKnownAnswers) {
    EXPECT_EQ(Sha256Hex(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(Sha256Hex(QStringLiteral("\u00e9\u20ac")),  // é€ as the two bytes E9 80
              QStringLiteral("d23e6687b40657c82f3a6bdcf0263a6086d4b85168964a7c30c7c2e0b259d07e"));
    EXPECT_EQ(HashPair(QStringLiteral("12"), QStringLiteral("question")),
              QStringLiteral("7258e5885619beafc20983c4fcf7d66cbbd32fe92b306629d92eb2c00144bf95"));
    EXPECT_EQ(GetLocalCode(QStringLiteral("iuoe"), 42),
              QStringLiteral("5c18290ae90bd72512022332fd14c7bda439ae9bcdbce91622c8b7773fc5c6ed"));
    EXPECT_EQ(GetLocalCode(QStringLiteral("IUOE"), 42), GetLocalCode(QStringLiteral("iuoe"), 42));
    EXPECT_NE(GetLocalCode(QStringLiteral("IUOE"), 43), GetLocalCode(QStringLiteral("IUOE"), 42));
}

TEST_F(HashUtilsTest, AnsiBytesFollowTheWindowsCodePage) {
    EXPECT_EQ(AnsiBytes(QStringLiteral("A\u00e9\u20ac\u2122\u0178")), QByteArray("A\xe9\x80\x99\x9f"));
    // Characters the code page lacks become "?", one per character (also beyond the BMP).
    EXPECT_EQ(AnsiBytes(QStringLiteral("x\u4e2d\U0001F600y")), QByteArray("x??y"));
    QByteArray every(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        every[i] = char(i);
    EXPECT_EQ(AnsiBytes(FromAnsiBytes(every)), every);
}

TEST_F(HashUtilsTest, PreparePasswordFlagTable) {
    const QString password = QStringLiteral("Secret1");
    struct Case {
        int flags;
        QString expected;
    };
    const Case cases[] = {
        {0, QStringLiteral("SECRET1")},
        {0x8000, QStringLiteral("Secret1")},
        {0x10000, QStringLiteral("71d0baa92bb0a4208eec826c1894e22b277")},
        {0x18000, QStringLiteral("93dc1ce713071c21f793ee63a499060c3a8")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreparePassword(password, c.flags), c.expected) << "flags " << c.flags;

    EXPECT_EQ(PreparePassword(QStringLiteral("secret1"), ppDigest), PreparePassword(QStringLiteral("SECRET1"), ppDigest));
    EXPECT_NE(PreparePassword(QStringLiteral("secret1"), ppDigest | ppKeepCase),
              PreparePassword(QStringLiteral("SECRET1"), ppDigest | ppKeepCase));

    for (int flags : {1, 0x4000, 0x20000, 0x28000, 0x10001, -1}) {
        try {
            PreparePassword(password, flags);
            ADD_FAILURE() << "flags " << flags << " were accepted";
        } catch (const EHashError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Unsupported flags parameter in PreparePassword(): flags = %1").arg(flags));
        }
    }
}

TEST_F(HashUtilsTest, EncipheredTextsRoundTripWithBothKeys) {
    const QString key = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    const QString texts[] = {QString(), QStringLiteral("123-45-6789"), QStringLiteral("P\u00e4ss w\u00f6rd \u20ac"),
                             QString(300, u'x')};
    for (const QString& text : texts) {
        const QString withKey = EncryptWithKey(text, key);
        const QString withAppKey = EncryptWithAppKey(text);
        EXPECT_TRUE(withKey.startsWith(QStringLiteral("v1:"))) << withKey.toStdString();
        EXPECT_TRUE(withAppKey.startsWith(QStringLiteral("v1:")));
        EXPECT_NE(withKey, withAppKey);
        EXPECT_EQ(DecryptWithKey(withKey, key), text);
        EXPECT_EQ(DecryptWithAppKey(withAppKey), text);
        // The same value always gives the same stored form, so it can be looked up by it.
        EXPECT_EQ(EncryptWithKey(text, key), withKey);
        EXPECT_EQ(EncryptWithAppKey(text), withAppKey);
    }
    EXPECT_NE(EncryptWithKey(QStringLiteral("123-45-6789"), key), EncryptWithKey(QStringLiteral("123-45-6780"), key));
    EXPECT_EQ(DecryptWithAppKeyIfNotEmpty(QString()), QString());
    EXPECT_EQ(DecryptWithAppKeyIfNotEmpty(EncryptWithAppKey(QStringLiteral("pw"))), QStringLiteral("pw"));
}

TEST_F(HashUtilsTest, EncipheringAnEncipheredTextKeepsIt) {
    const QString key = QStringLiteral("first key");
    const QString once = EncryptWithKey(QStringLiteral("123-45-6789"), key);
    EXPECT_EQ(EncryptWithKey(once, key), once);
    EXPECT_EQ(DecryptWithKey(EncryptWithKey(once, key), key), QStringLiteral("123-45-6789"));
    const QString appOnce = EncryptWithAppKey(QStringLiteral("pw"));
    EXPECT_EQ(EncryptWithAppKey(appOnce), appOnce);

    // Another key's form is only a text to this key: enciphered anew, it deciphers back to itself.
    const QString other = EncryptWithKey(once, QStringLiteral("second key"));
    EXPECT_NE(other, once);
    EXPECT_EQ(DecryptWithKey(other, QStringLiteral("second key")), once);
}

TEST_F(HashUtilsTest, AlteredOrForeignTextsAreRefused) {
    const QString key = QStringLiteral("the key");
    const QString good = EncryptWithKey(QStringLiteral("123-45-6789"), key);
    QString flipped = good;
    const qsizetype at = flipped.size() / 2;
    flipped[at] = flipped[at] == u'A' ? u'B' : u'A';

    const QString refused[] = {
        flipped,
        good.left(good.size() - 4),
        QStringLiteral("123-45-6789"),
        QStringLiteral("v1:not base64!"),
        QString(),
        EncryptWithKey(QStringLiteral("123-45-6789"), QStringLiteral("another key")),
        EncryptWithAppKey(QStringLiteral("123-45-6789")),
    };
    for (const QString& text : refused)
        EXPECT_THROW(DecryptWithKey(text, key), ECryptoError) << text.toStdString();
    EXPECT_THROW(DecryptWithAppKey(good), ECryptoError);
}

TEST_F(HashUtilsTest, AMissingSettingIsAnErrorNotAnEmptySalt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Secrets]\nHashPairSalt2=x\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    qputenv("OSTRIVO_SECRETS_FILE", QFile::encodeName(path));
    EXPECT_THROW(HashPair(QStringLiteral("a"), QStringLiteral("b")), ESecretSettingsError);
    EXPECT_THROW(PreparePassword(QStringLiteral("a"), ppDigest), ESecretSettingsError);
    UseFactorySecrets();
}

}  // namespace
