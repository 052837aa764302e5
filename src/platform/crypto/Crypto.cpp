/*
 * Computes digests, HMACs and derived keys and seals texts with AES-GCM, reporting failures as
 * ECryptoError. Enciphering runs from the plain bytes through SealGcm to Base64 behind a form
 * prefix. Deciphering goes back through Unwrap, which checks prefix and Base64, and OpenGcm, which
 * checks the tag. The pass phrase form stores its salt in front of the sealed bytes, so that the
 * same key can be derived again.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

namespace {

const QLatin1String kKeyForm("v1:");
const QLatin1String kPassPhraseForm("v1p:");

void Wipe(QByteArray& bytes) {
    // OPENSSL_cleanse is not optimised away, as a plain memset on a buffer about to be freed may
    // be.
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
}

const unsigned char* Bytes(const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); }
unsigned char* Bytes(QByteArray& a) { return reinterpret_cast<unsigned char*>(a.data()); }

QByteArray Digest(const QByteArray& data, const EVP_MD* md) {
    // The buffer has room for the largest digest. EVP_Digest reports the real length, 32 bytes for
    // SHA-256 or 16 for MD5, and the resize below cuts the rest off.
    QByteArray out(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), Bytes(out), &size, md, nullptr) != 1)
        throw ECryptoError(QStringLiteral("The digest could not be computed"));
    out.resize(int(size));
    return out;
}

// Every size but 16 selects AES-256, which reads 32 key bytes. TCipherKey admits only 16 or 32
// bytes, and the callers here pass its bytes.
const EVP_CIPHER* GcmCipher(int keySize) { return keySize == 16 ? EVP_aes_128_gcm() : EVP_aes_256_gcm(); }

using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

TCipherContext NewContext() {
    TCipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw ECryptoError(QStringLiteral("The cipher could not be set up"));
    return ctx;
}

// nonce | ciphertext | tag
QByteArray SealGcm(const QByteArray& plain, const QByteArray& key) {
    // GCM loses its protection when a nonce repeats under one key, so a new one is drawn for each
    // text.
    const QByteArray nonce = TCrypto::RandomBytes(TCrypto::kNonceSize);
    QByteArray out = nonce;
    // Five plain bytes need 12 + 5 + 16 = 33 bytes.
    out.resize(TCrypto::kNonceSize + plain.size() + TCrypto::kTagSize);
    unsigned char* cipherText = Bytes(out) + TCrypto::kNonceSize;
    TCipherContext ctx = NewContext();
    int n = 0, tail = 0;
    // GCM adds no padding: the ciphertext is as long as the plain text, so n + tail is where the
    // tag's 16 reserved bytes begin.
    if (EVP_EncryptInit_ex(ctx.get(), GcmCipher(int(key.size())), nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), cipherText, &n, Bytes(plain), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), cipherText + n, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TCrypto::kTagSize, cipherText + n + tail) != 1)
        throw ECryptoError(QStringLiteral("The text could not be enciphered"));
    return out;
}

// A failed tag check cannot tell a wrong key from altered bytes, so one message names both.
[[noreturn]] void Refuse() {
    throw ECryptoError(QStringLiteral("The enciphered text was altered, or the key is not the one it was enciphered with"));
}

QByteArray OpenGcm(const QByteArray& sealed, const QByteArray& key) {
    // An empty plain text still seals to 28 bytes. With fewer, cipherSize below would be negative.
    if (sealed.size() < TCrypto::kNonceSize + TCrypto::kTagSize)
        Refuse();
    const int cipherSize = int(sealed.size()) - TCrypto::kNonceSize - TCrypto::kTagSize;
    const unsigned char* nonce = Bytes(sealed);
    const unsigned char* cipherText = nonce + TCrypto::kNonceSize;
    QByteArray tag = sealed.right(TCrypto::kTagSize);
    QByteArray plain(cipherSize, Qt::Uninitialized);
    TCipherContext ctx = NewContext();
    int n = 0, tail = 0;
    // The expected tag must be set before EVP_DecryptFinal_ex, because that call compares it.
    // Until it succeeds, the bytes already written to `plain` are unverified.
    const bool ok =
        EVP_DecryptInit_ex(ctx.get(), GcmCipher(int(key.size())), nullptr, Bytes(key), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), Bytes(plain), &n, cipherText, cipherSize) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TCrypto::kTagSize, Bytes(tag)) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + n, &tail) == 1;
    if (!ok) {
        // The update step may already have written deciphered bytes that failed the check, so they
        // are wiped before the exception leaves.
        Wipe(plain);
        Refuse();
    }
    return plain;
}

QByteArray Unwrap(const QString& text, QLatin1String form) {
    if (!text.startsWith(form))
        throw ECryptoError(QStringLiteral("The enciphered text is not in the form \"%1\"").arg(form));
    // Without the abort option Qt skips characters that are not Base64 and decodes the rest.
    const auto decoded = QByteArray::fromBase64Encoding(text.mid(form.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw ECryptoError(QStringLiteral("The enciphered text is not valid Base64"));
    return *decoded;
}

}  // namespace

TCipherKey TCipherKey::FromBytes(const QByteArray& raw) {
    if (raw.size() != 16 && raw.size() != 32)
        throw ECryptoError(QStringLiteral("A cipher key has 16 or 32 bytes, not %1").arg(raw.size()));
    return TCipherKey(raw);
}

TCipherKey TCipherKey::Derive(const QByteArray& passPhrase, const QByteArray& salt, int size) {
    if (size != 16 && size != 32)
        throw ECryptoError(QStringLiteral("A cipher key has 16 or 32 bytes, not %1").arg(size));
    QByteArray raw = TCrypto::Pbkdf2HmacSha256(passPhrase, salt, TCrypto::kPbkdf2Iterations, size);
    TCipherKey key(raw);
    Wipe(raw);
    return key;
}

TCipherKey& TCipherKey::operator=(const TCipherKey& other) {
    // Assigning a key to itself would otherwise wipe the bytes it is about to copy.
    if (this != &other) {
        if (bytes_.isDetached())
            Wipe(bytes_);
        bytes_ = other.bytes_;
    }
    return *this;
}

TCipherKey::~TCipherKey() {
    // Shared copies still hold the bytes; only the last one wipes them.
    if (bytes_.isDetached())
        Wipe(bytes_);
}

QString TCrypto::ToHex(const QByteArray& bytes, THexCase hexCase) {
    const QString hex = QString::fromLatin1(bytes.toHex());
    return hexCase == THexCase::Upper ? hex.toUpper() : hex;
}

QByteArray TCrypto::Sha256(const QByteArray& data) { return Digest(data, EVP_sha256()); }

QString TCrypto::Sha256Hex(const QByteArray& data, THexCase hexCase) { return ToHex(Sha256(data), hexCase); }

QByteArray TCrypto::Md5(const QByteArray& data) { return Digest(data, EVP_md5()); }

QString TCrypto::Md5Hex(const QByteArray& data, THexCase hexCase) { return ToHex(Md5(data), hexCase); }

QByteArray TCrypto::HmacSha256(const QByteArray& key, const QByteArray& data) {
    QByteArray out(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()), Bytes(data), size_t(data.size()), Bytes(out), &size))
        throw ECryptoError(QStringLiteral("The HMAC could not be computed"));
    out.resize(int(size));
    return out;
}

QByteArray TCrypto::Pbkdf2HmacSha256(const QByteArray& passPhrase, const QByteArray& salt, int iterations,
                                     int length) {
    if (iterations < 1 || length < 1)
        throw ECryptoError(QStringLiteral("PBKDF2 needs at least one iteration and one byte"));
    QByteArray out(length, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(passPhrase.constData(), int(passPhrase.size()), Bytes(salt), int(salt.size()), iterations,
                          EVP_sha256(), length, Bytes(out)) != 1)
        throw ECryptoError(QStringLiteral("The key could not be derived"));
    return out;
}

QByteArray TCrypto::RandomBytes(int count) {
    QByteArray out(count, Qt::Uninitialized);
    if (count > 0 && RAND_bytes(Bytes(out), count) != 1)
        throw ECryptoError(QStringLiteral("The system's random source failed"));
    return out;
}

QString TCrypto::Encrypt(const QByteArray& plain, const TCipherKey& key) {
    return kKeyForm + QString::fromLatin1(SealGcm(plain, key.Bytes()).toBase64());
}

QByteArray TCrypto::Decrypt(const QString& text, const TCipherKey& key) {
    return OpenGcm(Unwrap(text, kKeyForm), key.Bytes());
}

QString TCrypto::EncryptWithPassPhrase(const QByteArray& plain, const QByteArray& passPhrase) {
    const QByteArray salt = RandomBytes(kSaltSize);
    const TCipherKey key = TCipherKey::Derive(passPhrase, salt, 32);
    return kPassPhraseForm + QString::fromLatin1((salt + SealGcm(plain, key.Bytes())).toBase64());
}

QByteArray TCrypto::DecryptWithPassPhrase(const QString& text, const QByteArray& passPhrase) {
    const QByteArray raw = Unwrap(text, kPassPhraseForm);
    // Fewer than 16 bytes cannot hold the salt. OpenGcm then asks for 28 more, so the shortest
    // text of this form decodes to 44 bytes.
    if (raw.size() < kSaltSize)
        Refuse();
    const TCipherKey key = TCipherKey::Derive(passPhrase, raw.left(kSaltSize), 32);
    return OpenGcm(raw.mid(kSaltSize), key.Bytes());
}
