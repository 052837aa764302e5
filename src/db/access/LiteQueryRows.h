#pragma once
// The rows of a driver query's SELECT, delivered in packets to a client data set: how every data set
// of the program that loads a statement gets its rows.
#include "db/DbExport.h"
#include "db/access/NoBDELiteQuery.h"
#include "platform/data/DataPacketProvider.h"
#include "platform/data/RowCell.h"

#include <vector>

class OSTRIVO_DB_EXPORT TLiteQueryRows : public TDataPacketProvider {
public:
    explicit TLiteQueryRows(TLiteQuery& query) : query_(query) {}
    void OpenPacketStream(TFieldDefs& defs) override;
    int FetchPacket(int maxRows, std::vector<TRowValues>& rows) override;
    int FetchRowsInto(int maxRows, TRowSink& sink) override;
    bool EndOfStream() const override { return query_.RowStreamAtEnd(); }
    void ClosePacketStream() override { query_.CloseRowStream(); }

private:
    TLiteQuery& query_;
    // The cells FetchRowsInto fills again for each row.
    std::vector<TRowCell> cells_;
};
