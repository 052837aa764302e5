#pragma once
// Digests and ciphers that keep sensitive values out of plain sight: salted SHA-256 digests, the
// stored form of passwords, and texts enciphered with a key text or with the application key
// (settings passwords and staff passwords are kept that way).
//
// Texts become their UTF-8 bytes before they are hashed or enciphered, so every character counts:
// two different texts never share a digest or a cipher text because a code page lacked a letter.
//
// The salts, the password prefix and suffix and the application pass phrase are settings of the
// secrets file (TSecretSettings), never part of the program.
//
// Enciphered texts are the authenticated form "v1:" + Base64 of TCrypto (AES-GCM): a text that was
// altered or enciphered with another key is refused. Enciphering is deterministic (the nonce is an
// HMAC of the text under the key), so the same value always gives the same text and stored values
// can be found by their enciphered form. Every text is enciphered, also one that happens to be an
// enciphered form already: it reads back as the text it was. Work that must not encipher twice (the
// move of stored numbers into enciphered storage) tells converted values apart itself.
#include "db/DbExport.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

class OSTRIVO_DB_EXPORT EHashError : public std::runtime_error {
public:
    explicit EHashError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// PreparePassword flags: keep the case of the text, and store the password digest.
constexpr int ppKeepCase = 0x8000;
constexpr int ppDigest = 0x10000;

// The text's bytes in the ANSI code page (Windows-1252); characters it lacks become "?". For files
// that other programs read in that code page; digests and ciphers never use it.
OSTRIVO_DB_EXPORT QByteArray AnsiBytes(const QString& text);
OSTRIVO_DB_EXPORT QString FromAnsiBytes(const QByteArray& bytes);

// SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal characters.
OSTRIVO_DB_EXPORT QString Sha256Hex(const QString& text);
// Sha256Hex of first + first pair salt + second + second pair salt.
OSTRIVO_DB_EXPORT QString HashPair(const QString& first, const QString& second);
// Sha256Hex of local-code prefix + the number in decimal + the text in upper case + local-code suffix.
OSTRIVO_DB_EXPORT QString GetLocalCode(const QString& text, int number);

// 0: the text in upper case; ppKeepCase: as it is; ppDigest: the password digest of the text in upper
// case; ppDigest | ppKeepCase: the password digest of the text as it is. Other flags raise EHashError.
// The password digest is characters 17 to 51 (35 characters) of Sha256Hex of password prefix + text +
// password suffix.
OSTRIVO_DB_EXPORT QString PreparePassword(const QString& text, int flags);

// The text enciphered with a 32-byte key derived from the key text, and back. Deciphering raises
// ECryptoError for a text that is not such a form, was altered or belongs to another key.
OSTRIVO_DB_EXPORT QString EncryptWithKey(const QString& text, const QString& keyText);
OSTRIVO_DB_EXPORT QString DecryptWithKey(const QString& text, const QString& keyText);
// A value that tells whether two key texts give the same cipher key, without revealing the key: 64
// lower-case hexadecimal characters of an HMAC under the derived key. It is no digest the server is
// told for the key elsewhere.
OSTRIVO_DB_EXPORT QString KeyCheckValue(const QString& keyText);

// The same with the 16-byte application key, derived once per run from the application pass phrase.
OSTRIVO_DB_EXPORT QString EncryptWithAppKey(const QString& text);
OSTRIVO_DB_EXPORT QString DecryptWithAppKey(const QString& text);
// Empty for an empty text, else DecryptWithAppKey.
OSTRIVO_DB_EXPORT QString DecryptWithAppKeyIfNotEmpty(const QString& text);
