#include "db/fb/FbError.h"
#include "db/fb/FbCore.h"
#include <ibase.h>
#include <algorithm>

namespace {

// Firebird's own text of the whole vector, one line per message, exactly as the client formats it.
QString FormatStatus(const Firebird::IStatus* status) {
    auto* mutableStatus = const_cast<Firebird::IStatus*>(status);
    std::vector<char> buffer(4096);
    for (;;) {
        unsigned written = ostrivo::fb::Util()->formatStatus(buffer.data(), unsigned(buffer.size()), mutableStatus);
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
            if (*p)
                codes.push_back(int64_t(*p));
            ++p;
            break;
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

struct FbError::Decoded {
    QString message;
    std::vector<int64_t> codes;
    int sqlCode = 0;
    QString sqlState;
};

FbError::FbError(const Firebird::IStatus* status, const QString& serverHost)
    : FbError([&] {
          Decoded d;
          auto* source = const_cast<Firebird::IStatus*>(status);
          const ISC_STATUS* errors = source->getErrors();
          d.codes = GdsCodesOf(errors);
          // A server that went away mid-session (killed, rebooted, cable pulled) shows up on this platform
          // as a bare read or write error. Firebird puts its network-failure line in front of such errors
          // when the socket reports a cause; do the same always, so that every lost connection reads alike.
          Firebird::IStatus* widened = nullptr;
          if (!serverHost.isEmpty() && !d.codes.empty() &&
              (d.codes.front() == isc_net_read_err || d.codes.front() == isc_net_write_err)) {
              const QByteArray host = serverHost.toUtf8();
              std::vector<ISC_STATUS> vector = {isc_arg_gds, isc_network_error, isc_arg_string,
                                                ISC_STATUS(host.constData())};
              for (const ISC_STATUS* p = errors; *p != isc_arg_end; ++p)
                  vector.push_back(*p);
              vector.push_back(isc_arg_end);
              widened = ostrivo::fb::Master()->getStatus();
              widened->setErrors(vector.data());   // copies the strings
              source = widened;
              errors = widened->getErrors();
              d.codes = GdsCodesOf(errors);
          }
          d.message = FormatStatus(source);
          d.sqlCode = int(isc_sqlcode(errors));
          char state[FB_SQLSTATE_SIZE] = {};
          fb_sqlstate(state, errors);
          d.sqlState = QString::fromLatin1(state);
          if (d.sqlState == QLatin1String("HY000"))   // Firebird's "no state known"
              d.sqlState.clear();
          if (widened)
              widened->dispose();
          return d;
      }()) {}

FbError::FbError(Decoded&& d)
    : std::runtime_error(d.message.toStdString()),
      message_(std::move(d.message)),
      codes_(std::move(d.codes)),
      sqlCode_(d.sqlCode),
      sqlState_(std::move(d.sqlState)) {}

FbError::FbError(const QString& message, int64_t gdsCode, int sqlCode)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode) {
    if (gdsCode)
        codes_.push_back(gdsCode);
}

FbError FbError::WithMessage(const QString& message) const {
    Decoded d;
    d.message = message;
    d.codes = codes_;
    d.sqlCode = sqlCode_;
    d.sqlState = sqlState_;
    return FbError(std::move(d));
}

bool FbError::HasCode(int64_t gdsCode) const {
    return std::find(codes_.begin(), codes_.end(), gdsCode) != codes_.end();
}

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
