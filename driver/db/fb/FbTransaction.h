#pragma once
// One transaction on an attachment. Destroyed while still active it rolls back; it never commits on
// its own. Movable, not copyable.

#include <memory>

namespace Firebird {
class ITransaction;
}
namespace ostrivo::fb {
struct TransactionCore;
}
class FbAttachment;

enum class FbIsolation {
    ReadCommitted,   // read committed, record version: sees the newest committed version of a row
    Snapshot,        // concurrency: one stable view from the start of the transaction
};

struct FbTransactionOptions {
    FbIsolation isolation = FbIsolation::ReadCommitted;
    bool waitOnLocks = false;  // false: a lock conflict fails at once instead of waiting
    bool readOnly = false;
};

class FbTransaction {
public:
    FbTransaction();
    // Starts a transaction at once.
    explicit FbTransaction(FbAttachment& attachment, const FbTransactionOptions& options = {});
    ~FbTransaction();
    FbTransaction(FbTransaction&&) noexcept;
    FbTransaction& operator=(FbTransaction&&) noexcept;
    FbTransaction(const FbTransaction&) = delete;
    FbTransaction& operator=(const FbTransaction&) = delete;

    // Starts a transaction; throws FbError when this object already has an active one.
    void Start(FbAttachment& attachment, const FbTransactionOptions& options = {});
    void Commit();
    void Rollback();
    // Commits and keeps the transaction (and its cursors) going.
    void CommitRetaining();
    void RollbackRetaining();
    bool IsActive() const;
    const FbTransactionOptions& Options() const;

    Firebird::ITransaction* Raw() const;
    const std::shared_ptr<ostrivo::fb::TransactionCore>& Core() const { return core_; }

private:
    std::shared_ptr<ostrivo::fb::TransactionCore> core_;
};
