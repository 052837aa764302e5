#include "db/crypto/HashUtils.h"

#include "platform/crypto/Crypto.h"
#include "platform/settings/SecretSettings.h"

#include <QList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Names of the settings in the secrets file.
const QString kPairSalt1 = QStringLiteral("HashPairSalt1");
const QString kPairSalt2 = QStringLiteral("HashPairSalt2");
const QString kLocalCodePrefix = QStringLiteral("LocalCodePrefix");
const QString kLocalCodeSuffix = QStringLiteral("LocalCodeSuffix");
const QString kPasswordPrefix = QStringLiteral("PasswordDigestPrefix");
const QString kPasswordSuffix = QStringLiteral("PasswordDigestSuffix");
const QString kAppPassPhrase = QStringLiteral("ApplicationPassPhrase");

// Key derivation labels: they keep the two kinds of key apart and are no secret.
const QByteArray kKeyTextSalt = QByteArrayLiteral("Ostrivo key text cipher key");
const QByteArray kAppKeySalt = QByteArrayLiteral("Ostrivo application cipher key");
const QByteArray kNonceLabel = QByteArrayLiteral("Ostrivo synthetic nonce");
const QByteArray kCheckLabel = QByteArrayLiteral("Ostrivo key check value");
const QLatin1String kCipherForm("v1:");

constexpr int kAppKeySize = 16;
constexpr int kKeyTextKeySize = 32;

// Windows-1252 at 0x80..0x9F; 0 marks the five codes it leaves undefined, which map to the same
// code point as Windows does.
constexpr std::array<char16_t, 32> kHighCodes = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t AnsiToUnicode(unsigned char c) {
    if (c < 0x80 || c > 0x9F)
        return c;
    const char16_t mapped = kHighCodes[c - 0x80];
    return mapped ? mapped : c;
}

char UnicodeToAnsi(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (size_t i = 0; i < kHighCodes.size(); ++i) {
        const char16_t mapped = kHighCodes[i];
        if ((mapped && mapped == u) || (!mapped && u == 0x80 + i))
            return char(0x80 + i);
    }
    return '?';
}

QString Secret(const QString& name) { return TSecretSettings::Value(name); }

void Wipe(QByteArray& bytes) {
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
}

const unsigned char* Bytes(const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); }
unsigned char* Bytes(QByteArray& a) { return reinterpret_cast<unsigned char*>(a.data()); }

// The "v1:" form of TCrypto, with the nonce taken from an HMAC of the plain text under a key made
// from the cipher key: equal texts give equal forms, different texts different nonces.
QString SealDeterministic(const QByteArray& plain, const TCipherKey& key) {
    QByteArray nonceKey = TCrypto::HmacSha256(key.Bytes(), kNonceLabel);
    const QByteArray nonce = TCrypto::HmacSha256(nonceKey, plain).left(TCrypto::kNonceSize);
    Wipe(nonceKey);

    QByteArray sealed = nonce;
    sealed.resize(TCrypto::kNonceSize + plain.size() + TCrypto::kTagSize);
    unsigned char* cipherText = Bytes(sealed) + TCrypto::kNonceSize;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const EVP_CIPHER* cipher = key.Size() == 16 ? EVP_aes_128_gcm() : EVP_aes_256_gcm();
    int n = 0, tail = 0;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, Bytes(key.Bytes()), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), cipherText, &n, Bytes(plain), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), cipherText + n, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TCrypto::kTagSize, cipherText + n + tail) != 1)
        throw ECryptoError(QStringLiteral("The text could not be enciphered"));
    return kCipherForm + QString::fromLatin1(sealed.toBase64());
}

QString Encipher(const QString& text, const TCipherKey& key) {
    QByteArray plain = text.toUtf8();
    const QString sealed = SealDeterministic(plain, key);
    Wipe(plain);
    return sealed;
}

QString Decipher(const QString& text, const TCipherKey& key) {
    QByteArray plain = TCrypto::Decrypt(text, key);
    const QString result = QString::fromUtf8(plain);
    Wipe(plain);
    return result;
}

// Deriving a key is slow by design; the few key texts a run uses keep their keys, found by the
// digest of the key text.
TCipherKey KeyOfKeyText(const QString& keyText) {
    struct TEntry {
        QByteArray digest;
        TCipherKey key;
    };
    static std::vector<TEntry> cache;
    constexpr size_t kMaxEntries = 8;
    QByteArray phrase = keyText.toUtf8();
    const QByteArray digest = TCrypto::Sha256(phrase);
    for (const TEntry& entry : cache)
        if (entry.digest == digest) {
            Wipe(phrase);
            return entry.key;
        }
    TCipherKey key = TCipherKey::Derive(phrase, kKeyTextSalt, kKeyTextKeySize);
    Wipe(phrase);
    if (cache.size() >= kMaxEntries)
        cache.erase(cache.begin());
    cache.push_back(TEntry{digest, key});
    return cache.back().key;
}

const TCipherKey& AppKey() {
    static std::optional<TCipherKey> key;
    if (!key) {
        QByteArray phrase = Secret(kAppPassPhrase).toUtf8();
        key = TCipherKey::Derive(phrase, kAppKeySalt, kAppKeySize);
        Wipe(phrase);
    }
    return *key;
}

QString PasswordDigest(const QString& text) {
    return Sha256Hex(Secret(kPasswordPrefix) + text + Secret(kPasswordSuffix)).mid(16, 35);
}

}  // namespace

QByteArray AnsiBytes(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (char32_t u : text.toUcs4())
        out.append(UnicodeToAnsi(u));
    return out;
}

QString FromAnsiBytes(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(QChar(AnsiToUnicode(static_cast<unsigned char>(c))));
    return out;
}

QString Sha256Hex(const QString& text) { return TCrypto::Sha256Hex(text.toUtf8()); }

QString HashPair(const QString& first, const QString& second) {
    return Sha256Hex(first + Secret(kPairSalt1) + second + Secret(kPairSalt2));
}

QString GetLocalCode(const QString& text, int number) {
    return Sha256Hex(Secret(kLocalCodePrefix) + QString::number(number) + text.toUpper() + Secret(kLocalCodeSuffix));
}

QString PreparePassword(const QString& text, int flags) {
    switch (flags) {
    case 0:
        return text.toUpper();
    case ppKeepCase:
        return text;
    case ppDigest:
        return PasswordDigest(text.toUpper());
    case ppDigest | ppKeepCase:
        return PasswordDigest(text);
    default:
        throw EHashError(QStringLiteral("Unsupported flags parameter in PreparePassword(): flags = %1").arg(flags));
    }
}

QString EncryptWithKey(const QString& text, const QString& keyText) { return Encipher(text, KeyOfKeyText(keyText)); }

QString DecryptWithKey(const QString& text, const QString& keyText) { return Decipher(text, KeyOfKeyText(keyText)); }

QString KeyCheckValue(const QString& keyText) {
    return TCrypto::ToHex(TCrypto::HmacSha256(KeyOfKeyText(keyText).Bytes(), kCheckLabel));
}

QString EncryptWithAppKey(const QString& text) { return Encipher(text, AppKey()); }

QString DecryptWithAppKey(const QString& text) { return Decipher(text, AppKey()); }

QString DecryptWithAppKeyIfNotEmpty(const QString& text) { return text.isEmpty() ? QString() : DecryptWithAppKey(text); }
