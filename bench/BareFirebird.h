#pragma once
// The bare side of the database benchmarks: Firebird client library calls and nothing of ours, on the
// attachment the program's side uses. A statement is prepared once with its message buffers laid out;
// its rows are read with every column decoded into the value the program would hold (texts as
// QString, dates as QDate), so that both sides do the same work on the same rows.
#include <firebird/Interface.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

struct BareStatus {
    Firebird::IMaster* master;
    Firebird::IStatus* raw;
    Firebird::ThrowStatusWrapper wrapper;
    BareStatus();
    ~BareStatus();
    BareStatus(const BareStatus&) = delete;
    BareStatus& operator=(const BareStatus&) = delete;
};

class BareStatement {
public:
    // Prepared in `transaction`; the statement outlives it.
    BareStatement(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, BareStatus& status,
                  const char* sql);
    ~BareStatement();
    BareStatement(BareStatement&& other) noexcept;
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;

    // Parameters by position (0-based), as the program's side sets them by name.
    void SetInt(unsigned index, int value);
    void SetText(unsigned index, const QString& value);
    void SetNull(unsigned index);

    void Execute(Firebird::ITransaction* transaction);
    // Opens the rows, reads them to the end decoding every column, and returns the rows read;
    // `checksum` takes a little of every value so that nothing is optimised away.
    int ReadAll(Firebird::ITransaction* transaction, int64_t& checksum);

    // Row by row, with typed reads of the current row.
    void Open(Firebird::ITransaction* transaction);
    bool Fetch();
    void Close();
    bool IsNull(unsigned column) const;
    int Int(unsigned column) const;
    QString Text(unsigned column) const;
    QDate Date(unsigned column) const;  // a DATE, or a dialect-1 TIMESTAMP's day
    QDateTime Timestamp(unsigned column) const;
    // An exact-numeric column (integers and NUMERIC/DECIMAL kept as scaled integers) as text with its
    // decimals ("12.50").
    QString NumberText(unsigned column) const;

private:
    struct Slot {
        unsigned offset, nullOffset, type, length;
        int scale;
    };
    static std::vector<Slot> SlotsOf(Firebird::IMessageMetadata* meta, BareStatus& status);
    int64_t DecodeRow() const;

    BareStatus* status_;
    Firebird::IStatement* statement_ = nullptr;
    Firebird::IMessageMetadata* in_ = nullptr;
    Firebird::IMessageMetadata* out_ = nullptr;
    Firebird::IResultSet* cursor_ = nullptr;
    std::vector<Slot> inSlots_, outSlots_;
    std::vector<unsigned char> inBuffer_, outBuffer_;
};
