/*
 * Implements the state objects behind attachments, transactions and statements, together with the
 * error and host context that client calls share. Ownership runs upward: statements and
 * transactions hold their attachment by shared pointer, while an attachment lists its active
 * transactions by raw pointer, so a transaction must take itself off that list when it ends. The
 * cleanup methods are noexcept, report nothing and null their handle, which lets destructors call
 * them again. DescribeMessage turns message metadata into the buffer slots used for decoding and
 * the descriptions given to callers.
 */
#include "db/fb/FbCore.h"
#include <ibase.h>
#include <algorithm>

namespace ostrivo::fb {

Firebird::IMaster* Master() {
    static Firebird::IMaster* master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil* Util() {
    static Firebird::IUtil* util = Master()->getUtilInterface();
    return util;
}

namespace {
// The wrapper is built from the status, so the status has to be declared first.
struct ThreadStatus {
    Firebird::IStatus* status = Master()->getStatus();
    Firebird::ThrowStatusWrapper wrapper{status};
    ~ThreadStatus() { status->dispose(); }
};
}  // namespace

// Calls on one thread share this status, so an error must be copied out of it before the next
// call. Call does so by building the FbError inside its catch.
Firebird::ThrowStatusWrapper& Status() {
    thread_local ThreadStatus holder;
    return holder.wrapper;
}

namespace {
thread_local const QString* t_currentHost = nullptr;
}

const QString& CurrentHost() {
    static const QString none;
    return t_currentHost ? *t_currentHost : none;
}

// Keeps the address of the host, not a copy, so the string must outlive the scope. Restoring the
// previous pointer lets scopes nest.
HostScope::HostScope(const QString& host) : previous_(t_currentHost) { t_currentHost = &host; }
HostScope::~HostScope() { t_currentHost = previous_; }

// For "srv/3050:/data/a.fdb" the colon is at 8, which leaves "srv/3050", and cutting at the slash
// gives "srv". "/data/a.fdb" has no colon and gives an empty host.
QString ServerHostOf(const QString& connectionString) {
    const qsizetype colon = connectionString.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return {};
    QString host = connectionString.left(colon);
    const qsizetype slash = host.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        host.truncate(slash);
    return host;
}

// ---- attachment ----

AttachmentCore::~AttachmentCore() { Close(); }

Firebird::IAttachment* AttachmentCore::Checked() const {
    if (!attachment)
        throw FbError(QStringLiteral("The database connection is not open."));
    return attachment;
}

// Transactions are rolled back first, while the attachment they need still exists. Each rollback
// shortens the list, so the loop always takes the current last entry.
void AttachmentCore::Close() noexcept {
    // Never leave a transaction to the server's mercy: what was not committed is rolled back.
    while (!transactions.empty())
        transactions.back()->RollbackQuietly();
    if (!attachment)
        return;
    // A status of its own with a checking wrapper is used here, because the thread's shared
    // wrapper throws and this method must not.
    Firebird::IStatus* status = Master()->getStatus();
    Firebird::CheckStatusWrapper check(status);
    attachment->detach(&check);
    // A successful detach already gives up the reference, so releasing is right only after a
    // failure.
    if (check.getState() & Firebird::IStatus::STATE_ERRORS)
        attachment->release();   // the connection is gone; drop our reference only
    status->dispose();
    attachment = nullptr;
}

// ---- transaction ----

TransactionCore::~TransactionCore() { RollbackQuietly(); }

Firebird::ITransaction* TransactionCore::Checked() const {
    if (!transaction)
        throw FbError(QStringLiteral("The transaction is not active."));
    return transaction;
}

// Call this only once the handle has been ended or released, since the pointer is simply
// forgotten. Leaving the entry in the attachment's list would give its Close a dangling pointer.
void TransactionCore::Detach() noexcept {
    transaction = nullptr;
    if (attachment) {
        auto& list = attachment->transactions;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// Does nothing once the handle is null, so it can follow an earlier end of the transaction. Detach
// comes last because it clears the handle that rollback and release use.
void TransactionCore::RollbackQuietly() noexcept {
    if (!transaction)
        return;
    Firebird::IStatus* status = Master()->getStatus();
    Firebird::CheckStatusWrapper check(status);
    transaction->rollback(&check);
    if (check.getState() & Firebird::IStatus::STATE_ERRORS)
        transaction->release();
    status->dispose();
    Detach();
}

// ---- statement ----

StatementCore::~StatementCore() { Free(); }

// As with a transaction, close consumes the reference on success and release drops it on failure.
// The null handle afterwards tells FbCursor that there are no rows to fetch from the server.
void StatementCore::CloseResultSet() noexcept {
    if (!resultSet)
        return;
    Firebird::IStatus* status = Master()->getStatus();
    Firebird::CheckStatusWrapper check(status);
    resultSet->close(&check);
    if (check.getState() & Firebird::IStatus::STATE_ERRORS)
        resultSet->release();
    status->dispose();
    resultSet = nullptr;
}

// The result set is closed before the statement that produced it. The slots and descriptions are
// cleared too, so references to columns handed out earlier lose their elements.
void StatementCore::Free() noexcept {
    CloseResultSet();
    if (inMeta) {
        inMeta->release();
        inMeta = nullptr;
    }
    if (outMeta) {
        outMeta->release();
        outMeta = nullptr;
    }
    if (statement) {
        bool freed = false;
        // Freeing needs the server, so it is tried only while the attachment is open. Otherwise,
        // or if it fails, just the local reference is released.
        if (attachment && attachment->attachment) {
            Firebird::IStatus* status = Master()->getStatus();
            Firebird::CheckStatusWrapper check(status);
            statement->free(&check);
            freed = !(check.getState() & Firebird::IStatus::STATE_ERRORS);
            status->dispose();
        }
        if (!freed)
            statement->release();
        statement = nullptr;
    }
    inSlots.clear();
    outSlots.clear();
    params.clear();
    columns.clear();
    type = FbStatementType::Unknown;
}

// ---- descriptions ----

int BytesPerChar(int charSetId) {
    // Used to turn byte lengths into character counts: a UTF8 VARCHAR(10) reports 40 bytes, and 40
    // / 4 gives 10. Ids not listed count as one byte per character.
    switch (charSetId) {
    case 3:    // UNICODE_FSS
        return 3;
    case 4:    // UTF8
    case 69:   // GB18030
        return 4;
    case 5:    // SJIS_0208
    case 6:    // EUCJ_0208
    case 44:   // KSC_5601
    case 56:   // BIG_5
    case 57:   // GB_2312
    case 67:   // GBK
    case 68:   // CP943C
        return 2;
    default:
        return 1;
    }
}

namespace {

// A negative scale makes the three integer storage types decimals: Long with scale -2 becomes
// ftBCD, with scale 0 ftInteger. Double stays ftFloat whatever its scale.
TFieldType FieldTypeOf(FbSqlType type, int scale, int subType) {
    switch (type) {
    case FbSqlType::Text: return TFieldType::ftFixedChar;
    case FbSqlType::Varying: return TFieldType::ftString;
    case FbSqlType::Short: return scale < 0 ? TFieldType::ftBCD : TFieldType::ftSmallint;
    case FbSqlType::Long: return scale < 0 ? TFieldType::ftBCD : TFieldType::ftInteger;
    case FbSqlType::Int64: return scale < 0 ? TFieldType::ftBCD : TFieldType::ftLargeint;
    case FbSqlType::Float:
    case FbSqlType::Double:
    case FbSqlType::DFloat: return TFieldType::ftFloat;
    case FbSqlType::Timestamp: return TFieldType::ftDateTime;
    case FbSqlType::TypeDate: return TFieldType::ftDate;
    case FbSqlType::TypeTime: return TFieldType::ftTime;
    case FbSqlType::Blob: return subType == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
    case FbSqlType::Boolean: return TFieldType::ftBoolean;
    default: return TFieldType::ftUnknown;
    }
}

int PrecisionOf(FbSqlType type, int scale) {
    switch (type) {
    case FbSqlType::Short: return 4;
    case FbSqlType::Long: return 9;
    case FbSqlType::Int64: return 18;
    case FbSqlType::Double: return scale < 0 ? 15 : 0;
    default: return 0;
    }
}

}  // namespace

// Slots and descriptions are filled in the same order, so index i means the same field in both.
// Null metadata leaves them empty. If both lists are passed, only columns is filled.
void DescribeMessage(Firebird::IMessageMetadata* meta, std::vector<FieldSlot>& fieldSlots,
                     std::vector<FbColumn>* columns, std::vector<FbParamInfo>* params) {
    fieldSlots.clear();
    if (columns)
        columns->clear();
    if (params)
        params->clear();
    if (!meta)
        return;
    Call([&](auto& st) {
        const unsigned count = meta->getCount(&st);
        fieldSlots.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            FieldSlot slot;
            // The lowest bit is the nullable flag: 497 and 496 both become 496, Long. Nullability
            // is read separately below.
            slot.type = FbSqlType(meta->getType(&st, i) & ~1u);
            slot.offset = meta->getOffset(&st, i);
            slot.nullOffset = meta->getNullOffset(&st, i);
            slot.length = meta->getLength(&st, i);
            slot.scale = meta->getScale(&st, i);
            slot.subType = meta->getSubType(&st, i);
            // Keeps only the low byte, the character set id; the collation sits above it.
            slot.charSet = int(meta->getCharSet(&st, i)) & 0xFF;
            const bool isText = slot.type == FbSqlType::Text || slot.type == FbSqlType::Varying;
            slot.charLength = isText ? int(slot.length) / BytesPerChar(slot.charSet) : 0;

            FbColumn column;
            column.sqlType = slot.type;
            column.fieldType = FieldTypeOf(slot.type, slot.scale, slot.subType);
            column.scale = slot.scale;
            column.precision = PrecisionOf(slot.type, slot.scale);
            // Decimals take their size from the scale, so scale -2 gives 2. Text counts
            // characters, and the rest report bytes.
            column.size = isText ? slot.charLength
                          : column.fieldType == TFieldType::ftBCD ? -slot.scale
                                                                   : int(slot.length);
            column.nullable = meta->isNullable(&st, i);
            column.blobSubType = slot.type == FbSqlType::Blob ? slot.subType : 0;
            column.charSetId = isText || slot.type == FbSqlType::Blob ? slot.charSet : 0;
            if (columns) {
                column.fieldName = QString::fromUtf8(meta->getField(&st, i));
                column.alias = QString::fromUtf8(meta->getAlias(&st, i));
                column.relationName = QString::fromUtf8(meta->getRelation(&st, i));
                column.ownerName = QString::fromUtf8(meta->getOwner(&st, i));
                if (column.alias.isEmpty())
                    column.alias = column.fieldName;
                columns->push_back(std::move(column));
            } else if (params) {
                params->push_back(std::move(column));
            }
            fieldSlots.push_back(slot);
        }
    });
}

}  // namespace ostrivo::fb
