#pragma once
// The driver's shared internals: the client library's entry points, the status wrapper, and the state
// objects that attachments, transactions, statements and cursors share. Not for use outside the driver
// and the db library.
#include "db/fb/SensitiveValues.h"
#include "db/fb/FbConnectParams.h"
#include "db/fb/FbError.h"
#include "db/fb/FbColumn.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include <firebird/Interface.h>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace ostrivo::fb {

Firebird::IMaster* Master();
Firebird::IUtil* Util();
// One status object per thread; the wrapper clears it before each call.
Firebird::ThrowStatusWrapper& Status();

// The server host of the attachment the current driver operation works on (empty: embedded), so that
// errors of a broken connection can name it. Set for the duration of an operation by HostScope.
const QString& CurrentHost();
class HostScope {
public:
    explicit HostScope(const QString& host);
    ~HostScope();
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;

private:
    const QString* previous_;
};

// Runs a client call and turns Firebird's exception into FbError.
template <class F>
auto Call(F&& f) -> decltype(f(Status())) {
    try {
        return f(Status());
    } catch (const Firebird::FbException& e) {
        throw FbError(e.getStatus(), CurrentHost());
    }
}

// Runs work of a statement: an error loses the values it must not show (SensitiveValues.h).
template <class F>
auto Guarded(const QString& sql, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const FbError& e) {
        const QString shown = WithoutSensitiveValues(e.Message(), sql);
        if (shown == e.Message())
            throw;
        throw e.WithMessage(shown);
    }
}

// The server host of a connection string: "host:path" and "host/port:path" name one, a bare path not.
QString ServerHostOf(const QString& connectionString);

struct TransactionCore;

struct AttachmentCore {
    Firebird::IAttachment* attachment = nullptr;
    QString connectionString;
    QString host;   // empty for the embedded engine
    FbConnectParams params;
    // Transactions still active on this attachment: rolled back before it detaches.
    std::vector<TransactionCore*> transactions;

    ~AttachmentCore();
    Firebird::IAttachment* Checked() const;   // throws FbError when closed
    void Close() noexcept;
};

struct TransactionCore {
    std::shared_ptr<AttachmentCore> attachment;
    Firebird::ITransaction* transaction = nullptr;
    FbTransactionOptions options;

    ~TransactionCore();
    Firebird::ITransaction* Checked() const;
    // Forgets the handle after it ended (or could not be ended because the connection is gone).
    void Detach() noexcept;
    void RollbackQuietly() noexcept;
};

// Where one column or parameter lives in its message buffer, and how to convert it.
struct FieldSlot {
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;     // bytes of storage (for VARCHAR without the length word)
    FbSqlType type = FbSqlType::Unknown;
    int scale = 0;
    int subType = 0;
    int charSet = 0;
    int charLength = 0;      // text: declared length in characters
};

// A message buffer aligned for any field type.
class MessageBuffer {
public:
    void Resize(unsigned bytes) { words_.assign((bytes + 7) / 8 + 1, 0); }
    unsigned char* Data() { return reinterpret_cast<unsigned char*>(words_.data()); }
    const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(words_.data()); }

private:
    std::vector<uint64_t> words_;
};

struct StatementCore {
    std::shared_ptr<AttachmentCore> attachment;
    Firebird::IStatement* statement = nullptr;
    QString sql;
    int dialect = 1;
    FbStatementType type = FbStatementType::Unknown;

    Firebird::IMessageMetadata* inMeta = nullptr;
    MessageBuffer inBuffer;
    std::vector<FieldSlot> inSlots;
    std::vector<FbParamInfo> params;

    Firebird::IMessageMetadata* outMeta = nullptr;
    MessageBuffer outBuffer;
    std::vector<FieldSlot> outSlots;
    std::vector<FbColumn> columns;

    // The open cursor, if any, and which opening it is (a cursor object of an older opening is stale).
    Firebird::IResultSet* resultSet = nullptr;
    unsigned generation = 0;
    int64_t rowsAffected = 0;
    // An INSERT of one row of values (no SELECT in it): it inserts that row or fails, so its count
    // needs no question to the server after each execution.
    bool insertsOneRow = false;

    ~StatementCore();
    void CloseResultSet() noexcept;
    void Free() noexcept;
};

// Lays out fieldSlots and descriptions from message metadata.
void DescribeMessage(Firebird::IMessageMetadata* meta, std::vector<FieldSlot>& fieldSlots,
                     std::vector<FbColumn>* columns, std::vector<FbParamInfo>* params);

// Bytes per character of a Firebird character set (UTF8: 4).
int BytesPerChar(int charSetId);

}  // namespace ostrivo::fb
