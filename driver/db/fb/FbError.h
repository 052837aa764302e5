#pragma once
// A failure reported by the Firebird client library (or by the driver itself while converting values),
// with the whole status vector kept: the text exactly as Firebird formats it, every ISC code and the
// SQLCODE, so that callers can tell a key violation from a lost connection without parsing text.

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IStatus;
}

enum class FbErrorKind {
    Other,
    KeyViolation,    // duplicate value in a primary or unique key
    LoginFailed,     // user name or password not accepted
    Network,         // server unreachable, or the connection was lost
    LockConflict,    // lock conflict, deadlock, update conflict, lock time-out
};

class FbError : public std::runtime_error {
public:
    // From a status vector (the codes and the formatted text are read at once). `serverHost` is the host
    // of the attachment the call was made on, empty for the embedded engine: a connection to it that
    // broke after it was made is reported, as Firebird reports a network failure, under "Unable to
    // complete network request to host" with the client's own detail lines after it.
    explicit FbError(const Firebird::IStatus* status, const QString& serverHost = {});
    // An error of the driver itself; `gdsCode` is an ISC code when one fits (e.g. isc_convert_error).
    explicit FbError(const QString& message, int64_t gdsCode = 0, int sqlCode = 0);

    // The full text, every line of the status vector as Firebird formats it, joined by "\n".
    QString Message() const { return message_; }
    // The first ISC error code of the vector (isc_unique_key_violation, isc_login, ...); 0 when none.
    int64_t GdsCode() const { return codes_.empty() ? 0 : codes_.front(); }
    // Every ISC error code of the vector, in order.
    const std::vector<int64_t>& GdsCodes() const { return codes_; }
    bool HasCode(int64_t gdsCode) const;
    // The SQLCODE of the vector (isc_sqlcode), e.g. -803 for a duplicate key, -902 for a login failure.
    int SqlCode() const { return sqlCode_; }
    // The SQLSTATE when the vector carries one ("23000"), else empty.
    QString SqlState() const { return sqlState_; }

    FbErrorKind Kind() const { return Classify(codes_); }
    // The same error (codes, SQLCODE, SQLSTATE) with another text.
    FbError WithMessage(const QString& message) const;
    static FbErrorKind Classify(const std::vector<int64_t>& gdsCodes);

private:
    struct Decoded;
    explicit FbError(Decoded&& decoded);

    QString message_;
    std::vector<int64_t> codes_;
    int sqlCode_ = 0;
    QString sqlState_;
};

// The class of an error by its codes; convenient where only the exception is at hand.
inline FbErrorKind ClassifyFbError(const FbError& error) { return error.Kind(); }
