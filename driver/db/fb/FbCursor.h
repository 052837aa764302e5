#pragma once
// The open rows of a statement. Each Fetch decodes the next row straight from the message buffer into
// QVariants (blobs are read whole). Closing happens on destruction, at the end of the rows, or when the
// statement opens a new cursor.
#include "db/fb/FbColumn.h"
#include <QVariant>
#include <memory>
#include <vector>

struct TRowCell;

namespace ostrivo::fb {
struct StatementCore;
struct TransactionCore;
}

class FbCursor {
public:
    FbCursor();
    ~FbCursor();
    FbCursor(FbCursor&&) noexcept;
    FbCursor& operator=(FbCursor&&) noexcept;
    FbCursor(const FbCursor&) = delete;
    FbCursor& operator=(const FbCursor&) = delete;

    const std::vector<FbColumn>& Columns() const;
    // Fills `row` (resized to the column count) with the next row; false at the end of the rows.
    bool Fetch(std::vector<QVariant>& row);
    // The next row as cells (RowCell.h, resized to the column count), valid until the next fetch;
    // values without a cell of their own go into `spill` (one per column), which their cells point to.
    bool FetchCells(std::vector<TRowCell>& cells, std::vector<QVariant>& spill);
    void Close();
    bool IsOpen() const;

    // Used by FbStatement.
    FbCursor(std::shared_ptr<ostrivo::fb::StatementCore> statement,
             std::shared_ptr<ostrivo::fb::TransactionCore> transaction, unsigned generation,
             bool singleRowPending);

private:
    // Reads the next row into the statement's buffer; false at the end of the rows.
    bool Advance();

    std::shared_ptr<ostrivo::fb::StatementCore> statement_;
    std::shared_ptr<ostrivo::fb::TransactionCore> transaction_;
    unsigned generation_ = 0;       // which opening of the statement this cursor belongs to
    bool singleRowPending_ = false; // the one output row of an execute-procedure statement
    bool open_ = false;
};
