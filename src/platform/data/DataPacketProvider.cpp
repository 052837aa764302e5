/*
 * Hands rows from a provider to a data set, either as a packet or one at a time through a sink.
 * The default routes build on the older form: decoded cells become values for Take, and a fetched
 * packet is passed on row by row. The memory provider serves both ways from its own list, with
 * next_ marking the first row not yet delivered.
 */
#include "platform/data/DataPacketProvider.h"

#include "platform/data/RowCell.h"

void TRowSink::TakeCells(const TRowCell* cells, int count) {
    TRowValues row;
    row.reserve(count);
    for (int i = 0; i < count; ++i)
        row.append(RowCellValue(cells[i]));
    Take(row);
}

int TDataPacketProvider::FetchRowsInto(int maxRows, TRowSink& sink) {
    std::vector<TRowValues> rows;
    int n = FetchPacket(maxRows, rows);
    for (const TRowValues& row : rows)
        sink.Take(row);
    return n;
}

void TMemoryPacketProvider::OpenPacketStream(TFieldDefs& defs) {
    defs = Defs;
    defs.Updated = true;
    next_ = 0;
}

int TMemoryPacketProvider::FetchPacket(int maxRows, std::vector<TRowValues>& rows) {
    ++FetchCalls;
    size_t count = Rows.size() - next_;
    // With 5 rows, next_ at 3 and maxRows 4, the 2 remaining rows are delivered; a limit of 0 or
    // less means all of them.
    if (maxRows > 0 && size_t(maxRows) < count)
        count = size_t(maxRows);
    rows.insert(rows.end(), Rows.begin() + qsizetype(next_), Rows.begin() + qsizetype(next_ + count));
    next_ += count;
    return int(count);
}

int TMemoryPacketProvider::FetchRowsInto(int maxRows, TRowSink& sink) {
    ++FetchCalls;
    size_t count = Rows.size() - next_;
    if (maxRows > 0 && size_t(maxRows) < count)
        count = size_t(maxRows);
    sink.Expect(count);
    const TRowValues* rows = Rows.data() + next_;
    for (size_t i = 0; i < count; ++i)
        sink.Take(rows[i]);
    next_ += count;
    return int(count);
}
