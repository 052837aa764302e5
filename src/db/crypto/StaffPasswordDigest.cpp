/*
 * Makes the text stored for a staff password and checks a typed password against such a text.
 * StaffPasswordDigest joins scheme, iterations, salt and digest with "$"; CheckStaffPassword
 * splits them again and repeats the derivation with the stored parameters. A text in neither
 * digest form is tried as the older enciphered one. A result with NeedsNewDigest set leaves the
 * storing to the caller.
 */
#include "db/crypto/StaffPasswordDigest.h"

#include "db/crypto/HashUtils.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
const QString kInitial = QStringLiteral("initial");
// PBKDF2-HMAC-SHA256 at the work factor recommended for it when this was written.
constexpr int kIterations = 310000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
// Bounds for stored parameters, so a damaged row cannot make a login run for hours.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;

QByteArray Pbkdf2(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray bytes = password.toUtf8();
    QByteArray out(kDigestBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(out.size()),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw EHashError(QStringLiteral("The password digest could not be computed"));
    return out;
}

}  // namespace

// The salt is drawn anew per call, so one password gives a different text each time and texts
// can't be compared directly.
QString StaffPasswordDigest(const QString& password, bool initial) {
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), int(salt.size())) != 1)
        throw EHashError(QStringLiteral("No random salt could be drawn for the password"));
    const QString digest = QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                                       QString::fromLatin1(Pbkdf2(password, salt, kIterations).toBase64())}
                               .join(u'$');
    return initial ? kInitial + u'$' + digest : digest;
}

TStaffPasswordCheck CheckStaffPassword(const QString& password, const QString& stored) {
    TStaffPasswordCheck check;
    // An empty password is no password: it never lets anybody in.
    if (password.isEmpty())
        return check;
    // Base64 has no "$", so the split is unambiguous: a text marked "initial" gives five parts,
    // four once the mark is removed.
    QStringList parts = stored.split(u'$');
    if (!parts.isEmpty() && parts.first() == kInitial) {
        check.Initial = true;
        parts.removeFirst();
    }
    if (parts.size() == 4 && parts[0] == kScheme) {
        bool ok = false;
        const int iterations = parts[1].toInt(&ok);
        const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
        const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
        // The length test must precede the comparison below, which reads 32 bytes from both
        // arrays.
        if (!ok || iterations < kMinIterations || iterations > kMaxIterations || salt.isEmpty() ||
            expected.size() != kDigestBytes)
            return {};
        const QByteArray actual = Pbkdf2(password, salt, iterations);
        // CRYPTO_memcmp takes the same time wherever the bytes differ.
        check.Matches = CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(kDigestBytes)) == 0;
        // A match at 100000 iterations asks for a new digest; one at 310000 doesn't.
        check.NeedsNewDigest = check.Matches && iterations < kIterations;
        // The initial mark is reported only together with a match.
        if (!check.Matches)
            check.Initial = false;
        return check;
    }
    // The mark goes with the digest form alone, so a marked text that failed the test above is
    // unreadable and isn't tried as the older form.
    if (check.Initial || stored.isEmpty())
        return {};
    // The older form: the password enciphered with the application key.
    try {
        // A text that can't be deciphered counts as no match, not as an error.
        check.Matches = DecryptWithAppKey(stored) == password;
    } catch (const std::exception&) {
        return {};
    }
    check.NeedsNewDigest = check.Matches;
    return check;
}
