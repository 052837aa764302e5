/*
 * Checks hashing, key derivation and encryption against fixed vectors and by round trips. An
 * encrypted text is a prefix, "v1:" for a given key or "v1p:" for a pass phrase, followed by
 * Base64 holding nonce, ciphertext and tag. The tests take the "v1:" layout apart by offset, so
 * changing it breaks them even when encrypting and decrypting still agree. A refusal must arrive
 * as ECryptoError, not as an empty or garbled result.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

TEST(Crypto, DigestsMatchThePublishedVectors) {
    EXPECT_EQ(TCrypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(TCrypto::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(TCrypto::Sha256Hex("abc", THexCase::Upper),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(TCrypto::Sha256("abc").size(), 32);
    EXPECT_EQ(TCrypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(TCrypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // HMAC-SHA-256, RFC 4231 test cases 1 and 2.
    EXPECT_EQ(TCrypto::ToHex(TCrypto::HmacSha256(QByteArray(20, '\x0b'), "Hi There")),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(TCrypto::ToHex(TCrypto::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // PBKDF2-HMAC-SHA256 with "password" and "salt".
    EXPECT_EQ(TCrypto::ToHex(TCrypto::Pbkdf2HmacSha256("password", "salt", 1, 32)),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    // With one iteration the result is a single HMAC pass, so this case is what proves that
    // repeated passes are chained and combined.
    EXPECT_EQ(TCrypto::ToHex(TCrypto::Pbkdf2HmacSha256("password", "salt", 4096, 32)),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(Crypto, RandomBytesAreFresh) {
    const QByteArray a = TCrypto::RandomBytes(32), b = TCrypto::RandomBytes(32);
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, b);
    EXPECT_TRUE(TCrypto::RandomBytes(0).isEmpty());
}

TEST(Crypto, TheKeyFormIsStandardAesGcm) {
    // The GCM specification's test cases 1 and 2 (zero key and nonce), wrapped in the stored form.
    const TCipherKey zero = TCipherKey::FromBytes(QByteArray(16, '\0'));
    const QByteArray nonce(12, '\0');
    // Case 1 has no plaintext, so the stored bytes are just the nonce and the tag, 12 + 16 = 28.
    // The result is an empty array, not an error.
    EXPECT_EQ(TCrypto::Decrypt("v1:" + QString::fromLatin1((nonce + Hex("58e2fccefa7e3061367f1d57a4e7455a")).toBase64()), zero),
              QByteArray());
    EXPECT_EQ(TCrypto::Decrypt("v1:" + QString::fromLatin1((nonce + Hex("0388dace60b6a392f328c2b971b2fe78") +
                                                            Hex("ab6e47d42cec13bdf53a67b21257bddf"))
                                                               .toBase64()),
                               zero),
              QByteArray(16, '\0'));
}

TEST(Crypto, RoundTripsWithBothKeySizes) {
    const QByteArray plain = QString::fromUtf8("123-45-6789 Привіт").toUtf8();
    for (int size : {16, 32}) {
        const TCipherKey key = TCipherKey::FromBytes(TCrypto::RandomBytes(size));
        const QString once = TCrypto::Encrypt(plain, key), twice = TCrypto::Encrypt(plain, key);
        EXPECT_TRUE(once.startsWith("v1:")) << once.toStdString();
        EXPECT_NE(once, twice);  // a fresh nonce each time
        const auto raw = QByteArray::fromBase64(once.mid(3).toLatin1());
        // The text takes 24 bytes, 12 ASCII characters and 6 Cyrillic letters of 2 bytes each, so
        // raw holds 12 + 24 + 16 = 52.
        EXPECT_EQ(raw.size(), 12 + plain.size() + 16);
        EXPECT_FALSE(once.contains("123-45"));
        EXPECT_EQ(TCrypto::Decrypt(once, key), plain);
        EXPECT_EQ(TCrypto::Decrypt(TCrypto::Encrypt({}, key), key), QByteArray());
    }
    const TCipherKey derived = TCipherKey::Derive("Office pass phrase", "fixed salt from the settings", 16);
    EXPECT_EQ(derived.Size(), 16);
    // The same phrase, salt and size must give the same key again, or a text could not be opened
    // with a key derived later.
    EXPECT_EQ(derived.Bytes(), TCipherKey::Derive("Office pass phrase", "fixed salt from the settings", 16).Bytes());
    EXPECT_EQ(TCrypto::Decrypt(TCrypto::Encrypt(plain, derived), derived), plain);
    // AES itself also knows 24-byte keys, but here they are refused like any unsupported size.
    EXPECT_THROW(TCipherKey::FromBytes(QByteArray(24, 'k')), ECryptoError);
    EXPECT_THROW(TCipherKey::Derive("p", "s", 8), ECryptoError);
}

TEST(Crypto, AlteredOrWronglyKeyedTextsAreRefused) {
    const TCipherKey key = TCipherKey::FromBytes(TCrypto::RandomBytes(32));
    const TCipherKey other = TCipherKey::FromBytes(TCrypto::RandomBytes(32));
    const QString good = TCrypto::Encrypt("987-65-4321", key);
    const QByteArray raw = QByteArray::fromBase64(good.mid(3).toLatin1());
    // Flip one bit in the nonce, the ciphertext and the tag in turn.
    for (int at : {0, 11, 12, int(raw.size()) - 17, int(raw.size()) - 1}) {
        QByteArray altered = raw;
        altered[at] = char(altered[at] ^ 0x01);
        EXPECT_THROW(TCrypto::Decrypt("v1:" + QString::fromLatin1(altered.toBase64()), key), ECryptoError) << at;
    }
    EXPECT_THROW(TCrypto::Decrypt(good, other), ECryptoError);
    // Losing 8 Base64 characters removes 6 bytes and leaves 33, still room for a nonce and a tag,
    // so a minimum-length check alone would not refuse it.
    EXPECT_THROW(TCrypto::Decrypt(good.left(good.size() - 8), key), ECryptoError);
    EXPECT_THROW(TCrypto::Decrypt("v1:AAAA", key), ECryptoError);
    EXPECT_THROW(TCrypto::Decrypt("v1:not base64!", key), ECryptoError);
    EXPECT_THROW(TCrypto::Decrypt(good.mid(3), key), ECryptoError);
    EXPECT_THROW(TCrypto::Decrypt("", key), ECryptoError);
    // The throw itself is demanded above; this looks at the message, which must not carry the
    // plaintext.
    try {
        TCrypto::Decrypt(good, other);
    } catch (const ECryptoError& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("987")) << e.what();
    }
}

TEST(Crypto, PassPhraseFormRoundTripsAndRefusesAnotherPhrase) {
    const QString text = TCrypto::EncryptWithPassPhrase("SYSDBA password", "the application pass phrase");
    ASSERT_TRUE(text.startsWith("v1p:"));
    // The 15-byte text makes 59 bytes here, 16 more than the 43 it would take in the "v1:" form.
    EXPECT_EQ(QByteArray::fromBase64(text.mid(4).toLatin1()).size(), 16 + 12 + 15 + 16);
    EXPECT_EQ(TCrypto::DecryptWithPassPhrase(text, "the application pass phrase"), "SYSDBA password");
    EXPECT_THROW(TCrypto::DecryptWithPassPhrase(text, "another phrase"), ECryptoError);
    // The two forms are not mistaken for each other.
    EXPECT_THROW(TCrypto::Decrypt(text, TCipherKey::FromBytes(QByteArray(32, 'k'))), ECryptoError);
}

}  // namespace
