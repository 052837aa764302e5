/*
 * Passes a driver query's rows on, as reused cells or as separate row values.
 */
#include "db/access/LiteQueryRows.h"

void TLiteQueryRows::OpenPacketStream(TFieldDefs& defs) {
    query_.OpenRowStream();
    query_.DescribeColumns(defs);
}

int TLiteQueryRows::FetchRowsInto(int maxRows, TRowSink& sink) {
    int count = 0;
    // The limit is tested before the fetch, so no row is read and then dropped; 0 or less means no
    // limit.
    while ((maxRows <= 0 || count < maxRows) && query_.FetchCells(cells_)) {
        sink.TakeCells(cells_.data(), int(cells_.size()));
        ++count;
    }
    return count;
}

int TLiteQueryRows::FetchPacket(int maxRows, std::vector<TRowValues>& rows) {
    int count = 0;
    TRowValues row;
    while ((maxRows <= 0 || count < maxRows) && query_.FetchRow(row)) {
        rows.push_back(std::move(row));
        row = TRowValues();
        ++count;
    }
    return count;
}
