#pragma once
// The quick reachability check that runs before a connection to a database server is opened: a
// plain TCP connect to the server's port, so that an unreachable server is reported in seconds with
// a message the office can act on, instead of after the client library's long time-out.
#include "db/DbExport.h"

#include <QString>
#include <optional>

struct OSTRIVO_DB_EXPORT TServerAddress {
    QString Host;
    int Port = 3050;
    bool operator==(const TServerAddress&) const = default;
};

// The server that a connection string names: "host:path" (port 3050) or "host/port:path". A bare
// path (no colon) names a local database file and gives nothing. Only the "host/port" form sets the
// port; the number after "/" is read whole, and a port text that is not a number (a service name)
// leaves the default.
OSTRIVO_DB_EXPORT std::optional<TServerAddress> ServerAddressOf(const QString& connectionString);

// Connects to the address and disconnects at once; throws std::runtime_error with the system's
// reason ("Connection refused", "Connection timed out", ...) when that fails.
OSTRIVO_DB_EXPORT void ProbeServer(const TServerAddress& address, int timeoutMs = 8000);

// The text that follows the TCP failure in the error shown to the user.
OSTRIVO_DB_EXPORT QString ServerUnreachableText(const TServerAddress& address, const QString& connectionString);
