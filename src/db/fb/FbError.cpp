/*
 * Turns a Firebird status vector into a C++ exception that carries the server's text, the ISC
 * codes, the SQL code and the SQLSTATE. The codes are collected once at construction, and both the
 * lookup of a single code and the sorting into error kinds work on such a list.
 */
#include "db/fb/FbError.h"
#include "db/fb/FbCore.h"
#include <ibase.h>
#include <algorithm>

namespace {

// Firebird's own text of the whole vector, one line per message, exactly as the client formats it.
QString FormatStatus(const Firebird::IStatus* status) {
    // Firebird's interface methods are not const, hence the cast.
    auto* mutableStatus = const_cast<Firebird::IStatus*>(status);
    std::vector<char> buffer(4096);
    for (;;) {
        unsigned written = ostrivo::fb::Util()->formatStatus(buffer.data(), unsigned(buffer.size()), mutableStatus);
        // Text that reaches the end of the buffer counts as cut off and is formatted again in one
        // four times as large: 4096, 16384, 65536, 262144, then 1048576 bytes, where the loop
        // stops and takes what fits.
        if (written < buffer.size() - 1 || buffer.size() >= 1 << 20)
            return QString::fromUtf8(buffer.data(), int(std::min<size_t>(written, buffer.size())));
        buffer.resize(buffer.size() * 4);
    }
}

// The ISC codes of a status vector: each isc_arg_gds entry, skipping the arguments in between.
std::vector<int64_t> GdsCodesOf(const ISC_STATUS* vector) {
    std::vector<int64_t> codes;
    if (!vector)
        return codes;
    const ISC_STATUS* p = vector;
    while (*p != isc_arg_end) {
        const ISC_STATUS kind = *p++;
        switch (kind) {
        case isc_arg_gds:
            // A zero code means success and is not recorded, so a vector of isc_arg_gds, 0,
            // isc_arg_end gives an empty list.
            if (*p)
                codes.push_back(int64_t(*p));
            ++p;
            break;
        // This kind is followed by two entries, a length and a pointer. Skipping just one would
        // make the walk read the pointer as the next kind.
        case isc_arg_cstring:
            p += 2;
            break;
        default:
            ++p;
            break;
        }
    }
    return codes;
}

}  // namespace

FbError::FbError(const Firebird::IStatus* status) : std::runtime_error("Firebird error") {
    auto* mutableStatus = const_cast<Firebird::IStatus*>(status);
    const ISC_STATUS* errors = mutableStatus->getErrors();
    codes_ = GdsCodesOf(errors);
    message_ = FormatStatus(status);
    sqlCode_ = int(isc_sqlcode(errors));
    char state[FB_SQLSTATE_SIZE] = {};
    fb_sqlstate(state, errors);
    sqlState_ = QString::fromLatin1(state);
    if (sqlState_ == QLatin1String("HY000"))   // Firebird's "no state known"
        sqlState_.clear();
    // The base class was built with a placeholder because the text is known only now; this
    // assignment makes what() return the full message.
    static_cast<std::runtime_error&>(*this) = std::runtime_error(message_.toStdString());
}

// A gdsCode of 0 means that there is none and leaves the code list empty; the SQLSTATE stays empty
// too.
FbError::FbError(const QString& message, int64_t gdsCode, int sqlCode)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode) {
    if (gdsCode)
        codes_.push_back(gdsCode);
}

bool FbError::HasCode(int64_t gdsCode) const {
    return std::find(codes_.begin(), codes_.end(), gdsCode) != codes_.end();
}

// The tests run in order of precedence, not in the order of the vector: a list holding both
// isc_deadlock and isc_no_dup is a KeyViolation.
FbErrorKind FbError::Classify(const std::vector<int64_t>& gdsCodes) {
    auto has = [&](int64_t c) { return std::find(gdsCodes.begin(), gdsCodes.end(), c) != gdsCodes.end(); };
    if (has(isc_unique_key_violation) || has(isc_no_dup))
        return FbErrorKind::KeyViolation;
    if (has(isc_login) || has(isc_login_error))
        return FbErrorKind::LoginFailed;
    if (has(isc_network_error) || has(isc_net_connect_err) || has(isc_net_connect_listen_err) ||
        has(isc_net_read_err) || has(isc_net_write_err) || has(isc_lost_db_connection) || has(isc_conn_lost) ||
        has(isc_att_shutdown) || has(isc_shutdown))
        return FbErrorKind::Network;
    if (has(isc_lock_conflict) || has(isc_deadlock) || has(isc_update_conflict) || has(isc_lock_timeout))
        return FbErrorKind::LockConflict;
    return FbErrorKind::Other;
}
