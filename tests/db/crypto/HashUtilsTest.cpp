/*
 * Checks the text functions of HashUtils against fixed answers and against one another. Where a
 * digest is compared with a literal, the test first writes the salts it was computed from into a
 * settings file of its own and points OSTRIVO_SECRETS_FILE at it; the round-trip tests run on the
 * factory settings. Enciphered texts are deciphered, enciphered again and compared, because stored
 * values are looked up by their enciphered form. The last tests cover refusals: altered texts,
 * texts under another key, and settings that are absent.
 */
#include "db/crypto/HashUtils.h"

#include "support/FactorySecrets.h"
#include "platform/crypto/Crypto.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The environment variable outlives a test while dir_ is deleted with the fixture, so TearDown
// restores the factory settings too; otherwise the next user of the variable would be sent to a
// file that is gone.
class HashUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { UseFactorySecrets(); }
    void TearDown() override { UseFactorySecrets(); }

    // A secrets file of the test's own, owner-only.
    void UseSecrets(const QByteArray& content) {
        const QString path = dir_.filePath(QStringLiteral("secrets.ini"));
        QFile f(path);
        // Truncate lets a test call this twice and keep just the later content. ASSERT_TRUE needs
        // a function that returns void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        // Closing flushes QFile's buffer, so the complete text is on disk before the variable
        // names the file.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        qputenv("OSTRIVO_SECRETS_FILE", QFile::encodeName(path));
    }

    QTemporaryDir dir_;
};

// Known answers, computed apart from this program with fixed salts: they pin the order of the parts
// and the UTF-8 bytes of the text.
TEST_F(HashUtilsTest, DigestsMatchKnownAnswers) {
    // The salted answers below hold for exactly these six values; changing one character here
    // means computing those answers again.
    UseSecrets("[Secrets]\nHashPairSalt1=Rb3}mQ!8tLw#5Hz@\nHashPairSalt2=Vk2^pW9(eJ4s&dr1\n"
               "LocalCodePrefix=Gq7|Tm3xA+9Wc}Ud0815hB2yN*oZk6Lf\nLocalCodeSuffix=Jd8#Wr=5u_{Pq:)h719!kM 2?]tyEv\n"
               "PasswordDigestPrefix=Qz7#kW2)pL9@xR4!mT6$vB8^nC1&yD3*\nPasswordDigestSuffix=Rk4J}8wNhsaXp5Y(md2LQE47B]CV09e\n");
    // No setting enters Sha256Hex: this is the standard SHA-256 test answer for "abc", 32 bytes
    // written as 64 lower-case hex digits.
    EXPECT_EQ(Sha256Hex(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(Sha256Hex(QStringLiteral("\u00e9\u20ac")),  // é€ as the UTF-8 bytes C3 A9 E2 82 AC
              QStringLiteral("f0165711145fd4315008feb1f589eb75f63fb382417be0782a1c1cab418bc0c4"));
    EXPECT_EQ(Sha256Hex(QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442")),  // Привет
              QStringLiteral("dd679c0b9fd408a04148aa7d30c9df393f67b7227f65693fffe0ed6d0f0ade59"));
    // With ppDigest alone the text is upper-cased before hashing, so the case change has to reach
    // beyond ASCII. The result has 35 hex digits, not the 64 of Sha256Hex.
    EXPECT_EQ(PreparePassword(QStringLiteral("\u043f\u0440\u0438\u0432\u0435\u0442"), ppDigest),  // привет, upper-cased
              QStringLiteral("30872572cfb6bfcd4693888316008c2a4fb"));
    EXPECT_EQ(HashPair(QStringLiteral("12"), QStringLiteral("question")),
              QStringLiteral("7258e5885619beafc20983c4fcf7d66cbbd32fe92b306629d92eb2c00144bf95"));
    EXPECT_EQ(GetLocalCode(QStringLiteral("iuoe"), 42),
              QStringLiteral("5c18290ae90bd72512022332fd14c7bda439ae9bcdbce91622c8b7773fc5c6ed"));
    // The local type counts without regard to case, the number does not fold into anything: 42 and
    // 43 give different codes.
    EXPECT_EQ(GetLocalCode(QStringLiteral("IUOE"), 42), GetLocalCode(QStringLiteral("iuoe"), 42));
    EXPECT_NE(GetLocalCode(QStringLiteral("IUOE"), 43), GetLocalCode(QStringLiteral("IUOE"), 42));
}

TEST_F(HashUtilsTest, AnsiBytesFollowTheWindowsCodePage) {
    // The expected bytes are Windows-1252: é is E9 as in Latin-1, but €, ™ and Ÿ sit at 80, 99 and
    // 9F, where Latin-1 has control characters. A plain Latin-1 conversion would fail here.
    EXPECT_EQ(AnsiBytes(QStringLiteral("A\u00e9\u20ac\u2122\u0178")), QByteArray("A\xe9\x80\x99\x9f"));
    // Characters the code page lacks become "?", one per character (also beyond the BMP).
    EXPECT_EQ(AnsiBytes(QStringLiteral("x\u4e2d\U0001F600y")), QByteArray("x??y"));
    // All 256 byte values must survive the round trip, including zero and those Windows-1252
    // leaves undefined, such as 81. If FromAnsiBytes gave two bytes the same character, the way
    // back would merge them.
    QByteArray every(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        every[i] = char(i);
    EXPECT_EQ(AnsiBytes(FromAnsiBytes(every)), every);
}

// Two flag bits act independently: 0x8000 keeps the case and 0x10000 returns a digest instead of
// the text. Together they make 0x18000, whose digest is taken from Secret1 rather than SECRET1 and
// so differs from the one for 0x10000.
TEST_F(HashUtilsTest, PreparePasswordFlagTable) {
    UseSecrets("[Secrets]\nPasswordDigestPrefix=Qz7#kW2)pL9@xR4!mT6$vB8^nC1&yD3*\n"
               "PasswordDigestSuffix=Rk4J}8wNhsaXp5Y(md2LQE47B]CV09e\n");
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

    // Covers single unknown bits, known bits mixed with an unknown one (0x28000 is 0x20000 +
    // 0x8000, 0x10001 is 0x10000 + 1) and -1, which has all bits set. Looking just for the two
    // known bits would let the mixed values through.
    for (int flags : {1, 0x4000, 0x20000, 0x28000, 0x10001, -1}) {
        try {
            PreparePassword(password, flags);
            ADD_FAILURE() << "flags " << flags << " were accepted";
        } catch (const EHashError& e) {
            // The message gives the flags in decimal, so 0x4000 appears as 16384.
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
    // Empty input passes through this variant, whereas plain DecryptWithKey refuses it. An
    // enciphered empty text is a different thing: it starts with v1: and deciphers to empty.
    EXPECT_EQ(DecryptWithAppKeyIfNotEmpty(QString()), QString());
    EXPECT_EQ(DecryptWithAppKeyIfNotEmpty(EncryptWithAppKey(QStringLiteral("pw"))), QStringLiteral("pw"));
}

TEST_F(HashUtilsTest, TextsOutsideTheAnsiCodePageKeepEveryCharacter) {
    const QString key = QStringLiteral("the key");
    const QString russian = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");  // Привет
    // What the six Russian letters would become in the Windows code page, one "?" per letter. If a
    // function converted its text that way, both inputs would give the same result and the
    // comparisons below would fail.
    const QString question = QStringLiteral("??????");
    const QString beyondTheBmp = QStringLiteral("pass \U0001F600 \u4e2d");
    EXPECT_NE(Sha256Hex(russian), Sha256Hex(question));
    EXPECT_NE(PreparePassword(russian, ppDigest | ppKeepCase), PreparePassword(question, ppDigest | ppKeepCase));
    EXPECT_NE(EncryptWithKey(russian, key), EncryptWithKey(question, key));
    EXPECT_NE(EncryptWithAppKey(russian), EncryptWithAppKey(question));
    for (const QString& text : {russian, beyondTheBmp}) {
        EXPECT_EQ(DecryptWithKey(EncryptWithKey(text, key), key), text);
        EXPECT_EQ(DecryptWithAppKey(EncryptWithAppKey(text)), text);
    }
    // Key texts count every character too.
    EXPECT_NE(EncryptWithKey(QStringLiteral("123-45-6789"), russian), EncryptWithKey(QStringLiteral("123-45-6789"), question));
}

TEST_F(HashUtilsTest, AnEncipheredTextIsEncipheredAgainAndReadsBackAsItself) {
    const QString key = QStringLiteral("first key");
    const QString once = EncryptWithKey(QStringLiteral("123-45-6789"), key);
    // The v1: prefix of the input gets no special treatment: it is enciphered as ordinary text, so
    // one decipher removes exactly one layer.
    const QString twice = EncryptWithKey(once, key);
    EXPECT_NE(twice, once);
    EXPECT_EQ(DecryptWithKey(twice, key), once) << "a typed value reads back as what was typed";
    const QString appOnce = EncryptWithAppKey(QStringLiteral("pw"));
    EXPECT_NE(EncryptWithAppKey(appOnce), appOnce);
    EXPECT_EQ(DecryptWithAppKey(EncryptWithAppKey(appOnce)), appOnce);

    const QString other = EncryptWithKey(once, QStringLiteral("second key"));
    EXPECT_NE(other, once);
    EXPECT_EQ(DecryptWithKey(other, QStringLiteral("second key")), once);
}

TEST_F(HashUtilsTest, AKeyCheckValueTellsKeysApartWithoutShowingThem) {
    const QString key = GetLocalCode(QStringLiteral("IUOE"), 42);
    const QString check = KeyCheckValue(key);
    EXPECT_EQ(check.size(), 64);
    EXPECT_EQ(KeyCheckValue(key), check);
    EXPECT_NE(KeyCheckValue(GetLocalCode(QStringLiteral("IUOE"), 43)), check);
    EXPECT_NE(check, key);
    // If the two were equal, a stored check value would repeat what the server's session holds.
    EXPECT_NE(check, Sha256Hex(key)) << "the digest the server's session is told";
}

TEST_F(HashUtilsTest, AlteredOrForeignTextsAreRefused) {
    const QString key = QStringLiteral("the key");
    const QString good = EncryptWithKey(QStringLiteral("123-45-6789"), key);
    QString flipped = good;
    const qsizetype at = flipped.size() / 2;
    // Picking B when the character is already A guarantees a real change. The middle lies past the
    // v1: prefix, so the damage is in the enciphered part.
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
    // The reverse of the last entry above: a text under a caller's key is refused by the
    // application key as well.
    EXPECT_THROW(DecryptWithAppKey(good), ECryptoError);
}

TEST_F(HashUtilsTest, AMissingSettingIsAnErrorNotAnEmptySalt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets.ini"));
    {
        // The block ends the QFile's life, which writes out its buffer before the settings are
        // read below.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // HashPairSalt1 and both password digest settings are absent, so each call below lacks
        // something it needs and must raise instead of hashing with an empty part.
        f.write("[Secrets]\nHashPairSalt2=x\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    qputenv("OSTRIVO_SECRETS_FILE", QFile::encodeName(path));
    EXPECT_THROW(HashPair(QStringLiteral("a"), QStringLiteral("b")), ESecretSettingsError);
    EXPECT_THROW(PreparePassword(QStringLiteral("a"), ppDigest), ESecretSettingsError);
    // Done here because the local dir is deleted when the test body ends, before TearDown runs.
    UseFactorySecrets();
}

}  // namespace
