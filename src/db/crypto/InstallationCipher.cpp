#include "db/crypto/InstallationCipher.h"

#include "platform/crypto/Crypto.h"
#include "platform/settings/SecretSettings.h"

#include <openssl/crypto.h>

#include <optional>

namespace {

// The key derivation's label keeps this key apart from the others made from the same pass phrase; it
// is no secret.
const QByteArray kInstallationKeySalt = QByteArrayLiteral("Ostrivo stored value cipher key");
constexpr int kKeySize = 32;

void Wipe(QByteArray& bytes) {
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
}

// Deriving the key is slow by design: it is kept for the pass phrase it was made from, and made
// again only when the settings name another (a test's fresh installation).
TCipherKey InstallationKey() {
    static std::optional<QByteArray> phraseDigest;
    static std::optional<TCipherKey> key;
    QByteArray phrase = TSecretSettings::Value(QStringLiteral("ApplicationPassPhrase")).toUtf8();
    const QByteArray digest = TCrypto::Sha256(phrase);
    if (!key || phraseDigest != digest) {
        key = TCipherKey::Derive(phrase, kInstallationKeySalt, kKeySize);
        phraseDigest = digest;
    }
    Wipe(phrase);
    return *key;
}

}  // namespace

bool IsSealedText(const QString& stored) { return stored.startsWith(QLatin1String(kSealedTextPrefix)); }

QString SealWithInstallationKey(const QString& plain) {
    QByteArray bytes = plain.toUtf8();
    const QString sealed = QLatin1String(kSealedTextPrefix) + TCrypto::Encrypt(bytes, InstallationKey());
    Wipe(bytes);
    return sealed;
}

int SealedTextLength(const QString& plain) {
    // The prefix, "v1:", and Base64 of nonce, cipher text (as long as the plain bytes) and tag.
    const qsizetype sealed = TCrypto::kNonceSize + plain.toUtf8().size() + TCrypto::kTagSize;
    return int(qstrlen(kSealedTextPrefix) + 3 + 4 * ((sealed + 2) / 3));
}

QString OpenSealedText(const QString& stored) {
    if (!IsSealedText(stored))
        return stored;
    QByteArray plain;
    try {
        plain = TCrypto::Decrypt(stored.mid(qsizetype(qstrlen(kSealedTextPrefix))), InstallationKey());
    } catch (const ECryptoError&) {
        throw ECryptoError(QStringLiteral("The stored value is damaged, or was enciphered under another "
                                          "installation's key; it must be entered again."));
    }
    const QString value = QString::fromUtf8(plain);
    Wipe(plain);
    return value;
}
