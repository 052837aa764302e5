/*
 * Steps through the rows of an executed statement and decodes each into variants or cells. Fetch
 * and FetchCells share Advance, which brings the next row into the statement's output buffer or
 * reports the end; the values are then decoded from that buffer. Buffer and result set belong to
 * the shared StatementCore, so a cursor remembers the generation it was opened for and counts as
 * closed once the statement has moved on.
 */
#include "db/fb/FbCursor.h"
#include "db/fb/FbCore.h"
#include "db/fb/FbValueCodec.h"
#include "platform/data/RowCell.h"

using namespace ostrivo::fb;

FbCursor::FbCursor() = default;

FbCursor::FbCursor(std::shared_ptr<StatementCore> statement, std::shared_ptr<TransactionCore> transaction,
                   unsigned generation, bool singleRowPending)
    : statement_(std::move(statement)),
      transaction_(std::move(transaction)),
      generation_(generation),
      singleRowPending_(singleRowPending),
      open_(true) {}

FbCursor::~FbCursor() { Close(); }

// The source is marked closed so that its destructor leaves the result set to the new owner.
FbCursor::FbCursor(FbCursor&& other) noexcept
    : statement_(std::move(other.statement_)),
      transaction_(std::move(other.transaction_)),
      generation_(other.generation_),
      singleRowPending_(other.singleRowPending_),
      open_(other.open_) {
    other.open_ = false;
}

FbCursor& FbCursor::operator=(FbCursor&& other) noexcept {
    if (this != &other) {
        Close();
        statement_ = std::move(other.statement_);
        transaction_ = std::move(other.transaction_);
        generation_ = other.generation_;
        singleRowPending_ = other.singleRowPending_;
        open_ = other.open_;
        other.open_ = false;
    }
    return *this;
}

const std::vector<FbColumn>& FbCursor::Columns() const {
    static const std::vector<FbColumn> none;
    return statement_ ? statement_->columns : none;
}

// A differing generation means the statement has been opened again since, so its result set is no
// longer this cursor's.
bool FbCursor::IsOpen() const { return open_ && statement_ && statement_->generation == generation_; }

// A stale cursor only resets its own flags; closing the result set would end the newer cursor's
// rows.
void FbCursor::Close() {
    if (IsOpen())
        statement_->CloseResultSet();
    open_ = false;
    singleRowPending_ = false;
}

namespace {

// Static because HostScope keeps the address of the string it is given.
const QString& NoHost() {
    static const QString embedded;
    return embedded;
}

// What decoding a fetched row needs besides its buffer: where its blobs are read, and whether
// fixed-length text loses its padding.
struct RowDecoding {
    ostrivo::fb::BlobContext blobs;
    bool trim;
};

// Without an attachment or transaction the matching blob handle is null, and padding is trimmed by
// default.
RowDecoding DecodingOf(const ostrivo::fb::StatementCore& statement, const ostrivo::fb::TransactionCore* transaction) {
    return {{statement.attachment ? statement.attachment->attachment : nullptr,
             transaction ? transaction->transaction : nullptr},
            statement.attachment ? statement.attachment->params.trimFixedChar : true};
}

}  // namespace

// The caller holds the host scope.
bool FbCursor::Advance() {
    if (!IsOpen())
        return false;
    StatementCore& statement = *statement_;
    // With no result set, the first call reports the row already in the output buffer and the
    // second closes the cursor.
    if (!statement.resultSet) {
        // The output row of an execute-procedure statement, handed out once.
        if (!singleRowPending_) {
            Close();
            return false;
        }
        singleRowPending_ = false;
        return true;
    }
    // Call has to be the inner one: it produces the FbError that Guarded catches to remove
    // sensitive values.
    const int rc = Guarded(statement.sql, [&] {
        return Call([&](auto& st) { return statement.resultSet->fetchNext(&st, statement.outBuffer.Data()); });
    });
    // Closing at the end frees the result set at once, and further fetches return false.
    if (rc == Firebird::IStatus::RESULT_NO_DATA) {
        Close();
        return false;
    }
    return true;
}

bool FbCursor::Fetch(std::vector<QVariant>& row) {
    // Checked before Advance does so again, because the next line dereferences the statement.
    if (!IsOpen())
        return false;
    StatementCore& statement = *statement_;
    HostScope scope(statement.attachment ? statement.attachment->host : NoHost());
    if (!Advance())
        return false;
    const auto [blobs, trim] = DecodingOf(statement, transaction_.get());
    const size_t count = statement.outSlots.size();
    // On success the old contents are overwritten, so one vector can serve all rows; on false it
    // is left untouched.
    row.resize(count);
    const unsigned char* buffer = statement.outBuffer.Data();
    for (size_t i = 0; i < count; ++i)
        DecodeValue(statement.outSlots[i], buffer, blobs, trim, row[i]);
    return true;
}

// Works like Fetch, but column i is decoded into the pair cells[i] and spill[i], so the two
// vectors belong together and are sized alike.
bool FbCursor::FetchCells(std::vector<TRowCell>& cells, std::vector<QVariant>& spill) {
    if (!IsOpen())
        return false;
    StatementCore& statement = *statement_;
    HostScope scope(statement.attachment ? statement.attachment->host : NoHost());
    if (!Advance())
        return false;
    const auto [blobs, trim] = DecodingOf(statement, transaction_.get());
    const size_t count = statement.outSlots.size();
    cells.resize(count);
    spill.resize(count);
    const unsigned char* buffer = statement.outBuffer.Data();
    for (size_t i = 0; i < count; ++i)
        DecodeCell(statement.outSlots[i], buffer, blobs, trim, cells[i], spill[i]);
    return true;
}
