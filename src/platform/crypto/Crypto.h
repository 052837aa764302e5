#pragma once
// Hashes, random bytes and an authenticated cipher, over OpenSSL's libcrypto. Everything works on
// bytes: callers decide how their text becomes bytes.
//
// The cipher is AES-GCM (a 16-byte key gives AES-128, a 32-byte key AES-256) with a fresh random 12-byte
// nonce per text and a 16-byte tag, so a changed or wrongly keyed text is refused rather than read as
// garbage. Enciphered texts are stable, printable forms:
//   "v1:"  + Base64(nonce[12] | ciphertext | tag[16])             with a TCipherKey
//   "v1p:" + Base64(salt[16] | nonce[12] | ciphertext | tag[16])  with a pass phrase: AES-256, the key
//          PBKDF2-HMAC-SHA256(pass phrase, salt, TCrypto::kPbkdf2Iterations, 32 bytes), a fresh random
//          salt per text.
// Deriving a key costs a good fraction of a second by design; work that enciphers many values derives
// one TCipherKey once (from a pass phrase and a fixed salt of the settings) and uses the "v1:" form.
#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

class OSTRIVO_PLATFORM_EXPORT ECryptoError : public std::runtime_error {
public:
    explicit ECryptoError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

enum class THexCase { Lower, Upper };

// Raw AES key bytes (16 or 32), wiped from memory when the key goes.
class OSTRIVO_PLATFORM_EXPORT TCipherKey {
public:
    // Raises ECryptoError unless `raw` holds 16 or 32 bytes.
    static TCipherKey FromBytes(const QByteArray& raw);
    // PBKDF2-HMAC-SHA256 of the pass phrase with `salt` and TCrypto::kPbkdf2Iterations; `size` 16 or 32.
    static TCipherKey Derive(const QByteArray& passPhrase, const QByteArray& salt, int size = 32);

    TCipherKey(const TCipherKey& other) = default;
    TCipherKey& operator=(const TCipherKey& other);
    ~TCipherKey();

    int Size() const { return int(bytes_.size()); }
    const QByteArray& Bytes() const { return bytes_; }

private:
    explicit TCipherKey(const QByteArray& raw) : bytes_(raw) {}
    QByteArray bytes_;
};

class OSTRIVO_PLATFORM_EXPORT TCrypto {
public:
    static constexpr int kPbkdf2Iterations = 600000;
    static constexpr int kSaltSize = 16;
    static constexpr int kNonceSize = 12;
    static constexpr int kTagSize = 16;

    static QString ToHex(const QByteArray& bytes, THexCase hexCase = THexCase::Lower);

    static QByteArray Sha256(const QByteArray& data);
    static QString Sha256Hex(const QByteArray& data, THexCase hexCase = THexCase::Lower);
    static QByteArray Md5(const QByteArray& data);
    static QString Md5Hex(const QByteArray& data, THexCase hexCase = THexCase::Lower);
    static QByteArray HmacSha256(const QByteArray& key, const QByteArray& data);
    static QByteArray Pbkdf2HmacSha256(const QByteArray& passPhrase, const QByteArray& salt, int iterations,
                                       int length);
    // Bytes from the system's cryptographic random source.
    static QByteArray RandomBytes(int count);

    // The "v1:" form described above.
    static QString Encrypt(const QByteArray& plain, const TCipherKey& key);
    // Raises ECryptoError for a text not in the "v1:" form, altered, or enciphered with another key.
    static QByteArray Decrypt(const QString& text, const TCipherKey& key);
    // The "v1p:" form described above.
    static QString EncryptWithPassPhrase(const QByteArray& plain, const QByteArray& passPhrase);
    static QByteArray DecryptWithPassPhrase(const QString& text, const QByteArray& passPhrase);
};
