#pragma once
// Where a client data set's rows come from: a source that describes its columns and delivers rows
// in packets, so that a grid over a large result only holds what it has shown.
#include "platform/PlatformExport.h"
#include "platform/data/FieldDefs.h"

#include <QList>
#include <QVariant>
#include <vector>

struct TRowCell;

// One row: one value per field definition, in definition order.
using TRowValues = QList<QVariant>;

// Takes rows one at a time; the row is only valid during the call.
class OSTRIVO_PLATFORM_EXPORT TRowSink {
public:
    virtual void Take(const TRowValues& row) = 0;
    // The same for a row of `count` decoded cells (RowCell.h), valid only during the call. The
    // default makes the values and hands them to Take.
    virtual void TakeCells(const TRowCell* cells, int count);
    // How many rows are about to be taken, from a provider that knows: room for them is made once.
    virtual void Expect(size_t rows) { (void)rows; }

protected:
    ~TRowSink() = default;
};

class OSTRIVO_PLATFORM_EXPORT TDataPacketProvider {
public:
    virtual ~TDataPacketProvider() = default;
    // Starts a new stream of rows and describes the columns (clears and fills `defs`).
    virtual void OpenPacketStream(TFieldDefs& defs) = 0;
    // Appends up to `maxRows` rows (all remaining when maxRows <= 0) to `rows`; returns how many.
    virtual int FetchPacket(int maxRows, std::vector<TRowValues>& rows) = 0;
    // The same rows handed to `sink` one by one, so that a provider can reuse one row buffer; returns
    // how many. The default fetches a packet and hands its rows over.
    virtual int FetchRowsInto(int maxRows, TRowSink& sink);
    // No more rows to come.
    virtual bool EndOfStream() const = 0;
    // Ends the stream (the data set closes, or has read every row).
    virtual void ClosePacketStream() = 0;
};

// Rows held by the provider itself: for data the program builds, and for tests.
class OSTRIVO_PLATFORM_EXPORT TMemoryPacketProvider : public TDataPacketProvider {
public:
    TFieldDefs Defs;
    std::vector<TRowValues> Rows;
    // Number of FetchPacket calls so far (tests watch fetching on demand).
    int FetchCalls = 0;

    void OpenPacketStream(TFieldDefs& defs) override;
    int FetchPacket(int maxRows, std::vector<TRowValues>& rows) override;
    int FetchRowsInto(int maxRows, TRowSink& sink) override;
    bool EndOfStream() const override { return next_ >= Rows.size(); }
    void ClosePacketStream() override { next_ = Rows.size(); }

private:
    size_t next_ = 0;
};
