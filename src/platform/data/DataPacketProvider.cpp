#include "platform/data/DataPacketProvider.h"

void TMemoryPacketProvider::OpenPacketStream(TFieldDefs& defs) {
    defs = Defs;
    defs.Updated = true;
    next_ = 0;
}

int TMemoryPacketProvider::FetchPacket(int maxRows, std::vector<TRowValues>& rows) {
    ++FetchCalls;
    size_t count = Rows.size() - next_;
    if (maxRows > 0 && size_t(maxRows) < count)
        count = size_t(maxRows);
    rows.insert(rows.end(), Rows.begin() + qsizetype(next_), Rows.begin() + qsizetype(next_ + count));
    next_ += count;
    return int(count);
}
