#pragma once
// One attachment to a Firebird database. A bare file path opens it through the embedded engine;
// "host:path" or "host/port:path" goes through a server. Movable, not copyable; the destructor rolls
// back any transaction still active on it and detaches.
#include "db/fb/FbConnectParams.h"
#include <QString>
#include <functional>
#include <memory>

namespace Firebird {
class IAttachment;
class IXpbBuilder;
class ThrowStatusWrapper;
class IMaster;
}

namespace ostrivo::fb {
struct AttachmentCore;
}

class FbAttachment {
public:
    FbAttachment();
    ~FbAttachment();
    FbAttachment(FbAttachment&&) noexcept;
    FbAttachment& operator=(FbAttachment&&) noexcept;
    FbAttachment(const FbAttachment&) = delete;
    FbAttachment& operator=(const FbAttachment&) = delete;

    // Attaches; throws FbError (login failed, network, file not found ...). An open attachment is
    // closed first.
    void Open(const QString& connectionString, const FbConnectParams& params);
    // Creates a new database (its own dialect is params.sqlDialect, default character set UTF8) and
    // leaves it attached. `forcedWrites` false is for throw-away databases, or for one that gets
    // them (SetForcedWrites) once it is built.
    void Create(const QString& connectionString, const FbConnectParams& params, int pageSize = 8192,
                bool forcedWrites = true);
    static FbAttachment Opened(const QString& connectionString, const FbConnectParams& params);
    // Turns the database's forced writes on or off (the owner's or SYSDBA's attachment), in an
    // attachment of its own that is closed again.
    static void SetForcedWrites(const QString& connectionString, const FbConnectParams& params, bool forcedWrites);

    // Rolls back transactions still active on this attachment, then detaches. A lost connection is
    // released without error. Safe to call when closed.
    void Close();
    // Deletes the attached database file and closes the attachment.
    void Drop();

    bool IsOpen() const;
    // The server answers (a round trip); false when closed or the connection is lost.
    bool IsAlive() const;
    // Like IsAlive, but throws the FbError of a failed round trip.
    void Ping() const;

    // The engine version as the server reports it, e.g. "3.0.11" (rdb$get_context ENGINE_VERSION).
    QString ServerVersionText() const;

    const QString& ConnectionString() const;
    const FbConnectParams& Params() const;
    int SqlDialect() const;

    // For the driver's own classes and for benchmarks that compare with bare client calls.
    Firebird::IAttachment* Raw() const;
    static Firebird::IMaster* Master();
    const std::shared_ptr<ostrivo::fb::AttachmentCore>& Core() const { return core_; }

private:
    // Attaches to or creates the database; `moreDpb` adds the parameters only a creation takes.
    void Attach(const QString& connectionString, const FbConnectParams& params, bool create,
                const std::function<void(Firebird::IXpbBuilder*, Firebird::ThrowStatusWrapper&)>& moreDpb);

    std::shared_ptr<ostrivo::fb::AttachmentCore> core_;
};
