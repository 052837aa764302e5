/*
 * Manages the life of one database connection through a shared AttachmentCore, which holds the
 * client handle, the parameters and the list of active transactions. Open, Create and
 * SetForcedWrites all go through Attach, differing only in the create flag and in the extra
 * parameters they add by callback. Client calls run inside Call, which turns a Firebird exception
 * into FbError. Closing goes through the core instead of merely dropping the pointer, because
 * other holders of the core may outlive this object.
 */
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCore.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "platform/process/TerminationSignals.h"
#include <ibase.h>

using namespace ostrivo::fb;

namespace {

// Empty fields are left out of the block, so the client's own defaults apply to them. The caller
// owns the returned builder and must dispose it.
Firebird::IXpbBuilder* BuildDpb(Firebird::ThrowStatusWrapper& st, const FbConnectParams& params) {
    Firebird::IXpbBuilder* dpb = Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    if (!params.userName.isEmpty())
        dpb->insertString(&st, isc_dpb_user_name, params.userName.toUtf8().constData());
    if (!params.password.isEmpty())
        dpb->insertString(&st, isc_dpb_password, params.password.toUtf8().constData());
    if (!params.roleName.isEmpty())
        dpb->insertString(&st, isc_dpb_sql_role_name, params.roleName.toUtf8().constData());
    if (!params.charSet.isEmpty())
        dpb->insertString(&st, isc_dpb_lc_ctype, params.charSet.toUtf8().constData());
    // Names in the DPB are UTF8, whatever the connection character set.
    dpb->insertTag(&st, isc_dpb_utf8_filename);
    return dpb;
}

}  // namespace

FbAttachment::FbAttachment() = default;
FbAttachment::~FbAttachment() { Close(); }
FbAttachment::FbAttachment(FbAttachment&&) noexcept = default;
// Closes the current connection before taking over the other one. Replacing the pointer alone
// would leave it attached for as long as something else shares the old core.
FbAttachment& FbAttachment::operator=(FbAttachment&& other) noexcept {
    if (this != &other) {
        Close();
        core_ = std::move(other.core_);
    }
    return *this;
}

// The new core stays local until the client call has succeeded. Since the old connection is closed
// first, a failed attach leaves this object closed, not on its former database.
void FbAttachment::Attach(const QString& connectionString, const FbConnectParams& params, bool create,
                          const std::function<void(Firebird::IXpbBuilder*, Firebird::ThrowStatusWrapper&)>& moreDpb) {
    Close();
    auto core = std::make_shared<AttachmentCore>();
    core->connectionString = connectionString;
    core->host = ServerHostOf(connectionString);
    core->params = params;
    // The engine installs signal handlers of its own when it first attaches (whether or not the
    // attachment succeeds); the program's handlers take the signals back.
    struct TReclaimSignals {
        // Being a destructor, this runs on a normal return and when an exception leaves Attach.
        ~TReclaimSignals() { TTerminationSignals::Reclaim(); }
    } reclaimSignals;
    Call([&](auto& st) {
        Firebird::IXpbBuilder* dpb = BuildDpb(st, params);
        try {
            if (moreDpb)
                moreDpb(dpb, st);
            Firebird::IProvider* provider = Master()->getDispatcher();
            // Provider and parameter block are freed by hand, so each has its own catch that frees
            // it and rethrows. The inner one covers the provider, the outer one the block,
            // including errors thrown by moreDpb.
            try {
                // Held in a variable because constData points into it during the client call.
                const QByteArray name = connectionString.toUtf8();
                core->attachment =
                    create ? provider->createDatabase(&st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st))
                           : provider->attachDatabase(&st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
            } catch (...) {
                provider->release();
                throw;
            }
            provider->release();
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
    });
    core_ = std::move(core);
}

void FbAttachment::Open(const QString& connectionString, const FbConnectParams& params) {
    Attach(connectionString, params, false, {});
}

void FbAttachment::Create(const QString& connectionString, const FbConnectParams& params, int pageSize,
                          bool forcedWrites) {
    Attach(connectionString, params, true, [&](Firebird::IXpbBuilder* dpb, Firebird::ThrowStatusWrapper& st) {
        dpb->insertInt(&st, isc_dpb_sql_dialect, params.sqlDialect);
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(&st, isc_dpb_force_write, forcedWrites ? 1 : 0);
    });
}

FbAttachment FbAttachment::Opened(const QString& connectionString, const FbConnectParams& params) {
    FbAttachment attachment;
    attachment.Open(connectionString, params);
    return attachment;
}

void FbAttachment::SetForcedWrites(const QString& connectionString, const FbConnectParams& params,
                                   bool forcedWrites) {
    // The setting travels as an attach parameter, so attaching is what applies it; no statement is
    // run.
    FbAttachment attachment;
    attachment.Attach(connectionString, params, false, [&](Firebird::IXpbBuilder* dpb, Firebird::ThrowStatusWrapper& st) {
        dpb->insertInt(&st, isc_dpb_force_write, forcedWrites ? 1 : 0);
    });
    attachment.Close();
}

// The core is closed explicitly because transactions and statements may share it. They then find a
// null handle in it, where a plain reset would leave the connection attached until the last of
// them went.
void FbAttachment::Close() {
    if (core_)
        core_->Close();
    core_.reset();
}

void FbAttachment::Drop() {
    if (!core_ || !core_->attachment)
        throw FbError(QStringLiteral("The database connection is not open."));
    // RollbackQuietly removes the transaction from this list through Detach, which is what ends
    // the loop.
    while (!core_->transactions.empty())
        core_->transactions.back()->RollbackQuietly();
    HostScope scope(core_->host);
    Call([&](auto& st) { core_->attachment->dropDatabase(&st); });   // releases the attachment
    // Cleared before the core goes, or its destructor would detach a handle that dropDatabase has
    // already released. If the drop throws, this is not reached and the connection stays open.
    core_->attachment = nullptr;
    core_.reset();
}

bool FbAttachment::IsOpen() const { return core_ && core_->attachment; }

bool FbAttachment::IsAlive() const {
    if (!IsOpen())
        return false;
    try {
        Ping();
        return true;
    } catch (const FbError&) {
        return false;
    }
}

void FbAttachment::Ping() const {
    // Checked throws for a core whose handle is gone, so the null test below only serves an object
    // that has no core.
    Firebird::IAttachment* attachment = core_ ? core_->Checked() : nullptr;
    if (!attachment)
        throw FbError(QStringLiteral("The database connection is not open."));
    HostScope scope(core_->host);
    Call([&](auto& st) { attachment->ping(&st); });
}

QString FbAttachment::ServerVersionText() const {
    // The transaction and statement constructors are given a non-const attachment, although this
    // query changes nothing in it.
    auto* self = const_cast<FbAttachment*>(this);
    FbTransaction transaction(*self, FbTransactionOptions{FbIsolation::ReadCommitted, false, true});
    FbStatement statement(*self, transaction,
                          QStringLiteral("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') FROM rdb$database"));
    FbCursor cursor = statement.OpenCursor(transaction);
    std::vector<QVariant> row;
    QString version;
    if (cursor.Fetch(row))
        version = row[0].toString().trimmed();
    cursor.Close();
    transaction.Commit();
    return version;
}

// The reference points into the core, so it must not be kept past Close or a new Open. When
// closed, a static empty string stands in.
const QString& FbAttachment::ConnectionString() const {
    static const QString none;
    return core_ ? core_->connectionString : none;
}

const FbConnectParams& FbAttachment::Params() const {
    static const FbConnectParams defaults;
    return core_ ? core_->params : defaults;
}

// Gives the default dialect, 1, while no connection is open.
int FbAttachment::SqlDialect() const { return Params().sqlDialect; }

Firebird::IAttachment* FbAttachment::Raw() const { return core_ ? core_->attachment : nullptr; }

Firebird::IMaster* FbAttachment::Master() { return ostrivo::fb::Master(); }
