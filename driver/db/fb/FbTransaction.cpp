/*
 * Starts, ends and continues one Firebird transaction through a TransactionCore, which the
 * attachment lists and which statements and cursors use. Start builds the parameter block and
 * registers the new core; Commit and Rollback end the transaction and detach the core, while the
 * retaining forms go on with the same handle. The core stays in place after the end, so Options
 * still answers, and IsActive goes by the handle rather than by the core.
 */
#include "db/fb/FbTransaction.h"
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCore.h"
#include <ibase.h>

using namespace ostrivo::fb;

FbTransaction::FbTransaction() = default;

FbTransaction::FbTransaction(FbAttachment& attachment, const FbTransactionOptions& options) {
    Start(attachment, options);
}

FbTransaction::~FbTransaction() {
    if (core_)
        core_->RollbackQuietly();
}

FbTransaction::FbTransaction(FbTransaction&&) noexcept = default;

// Rolls back explicitly, because a cursor may share the old core and dropping this reference alone
// would then leave its transaction open. The self check keeps an object moved onto itself from
// rolling back its own work.
FbTransaction& FbTransaction::operator=(FbTransaction&& other) noexcept {
    if (this != &other) {
        if (core_)
            core_->RollbackQuietly();
        core_ = std::move(other.core_);
    }
    return *this;
}

void FbTransaction::Start(FbAttachment& attachment, const FbTransactionOptions& options) {
    if (IsActive())
        throw FbError(QStringLiteral("A transaction is already active on this object."));
    if (!attachment.Core())
        throw FbError(QStringLiteral("The database connection is not open."));
    Firebird::IAttachment* raw = attachment.Core()->Checked();
    HostScope scope(attachment.Core()->host);

    // At most five bytes are used: version, access, isolation, record version and wait mode.
    unsigned char tpb[8];
    unsigned length = 0;
    tpb[length++] = isc_tpb_version3;
    tpb[length++] = options.readOnly ? isc_tpb_read : isc_tpb_write;
    if (options.isolation == FbIsolation::Snapshot) {
        tpb[length++] = isc_tpb_concurrency;
    } else {
        tpb[length++] = isc_tpb_read_committed;
        tpb[length++] = isc_tpb_rec_version;
    }
    tpb[length++] = options.waitOnLocks ? isc_tpb_wait : isc_tpb_nowait;

    auto core = std::make_shared<TransactionCore>();
    core->attachment = attachment.Core();
    core->options = options;
    core->transaction = Call([&](auto& st) { return raw->startTransaction(&st, length, tpb); });
    // The attachment keeps a bare pointer, not a share, so the core has to leave this list before
    // it dies.
    core->attachment->transactions.push_back(core.get());
    core_ = std::move(core);
}

// A commit that throws skips Detach, so the transaction stays here and can still be rolled back.
void FbTransaction::Commit() {
    if (!core_)
        throw FbError(QStringLiteral("The transaction is not active."));
    Firebird::ITransaction* transaction = core_->Checked();
    HostScope scope(core_->attachment->host);
    Call([&](auto& st) { transaction->commit(&st); });   // releases the handle on success
    core_->Detach();
}

void FbTransaction::Rollback() {
    if (!core_)
        throw FbError(QStringLiteral("The transaction is not active."));
    Firebird::ITransaction* transaction = core_->Checked();
    HostScope scope(core_->attachment->host);
    try {
        Call([&](auto& st) { transaction->rollback(&st); });
    } catch (...) {
        // A rollback that fails (the connection is gone) still ends the transaction for us.
        transaction->release();
        core_->Detach();
        throw;
    }
    core_->Detach();
}

// There is no Detach here, since the handle remains in use.
void FbTransaction::CommitRetaining() {
    if (!core_)
        throw FbError(QStringLiteral("The transaction is not active."));
    Firebird::ITransaction* transaction = core_->Checked();
    HostScope scope(core_->attachment->host);
    Call([&](auto& st) { transaction->commitRetaining(&st); });
}

void FbTransaction::RollbackRetaining() {
    if (!core_)
        throw FbError(QStringLiteral("The transaction is not active."));
    Firebird::ITransaction* transaction = core_->Checked();
    HostScope scope(core_->attachment->host);
    Call([&](auto& st) { transaction->rollbackRetaining(&st); });
}

bool FbTransaction::IsActive() const { return core_ && core_->transaction; }

const FbTransactionOptions& FbTransaction::Options() const {
    static const FbTransactionOptions defaults;
    return core_ ? core_->options : defaults;
}

Firebird::ITransaction* FbTransaction::Raw() const { return core_ ? core_->transaction : nullptr; }
