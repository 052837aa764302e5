#pragma once
// The values of one row of a client data set as one block of typed cells: integers, money, dates and
// flags in place, texts and bytes in the same block (one byte per character when they fit), anything
// else boxed. Copies share the block until one of them is written (copy on write), so the change
// log's earlier values and the original values of a changed row cost nothing until a value changes.
// The count of sharers is not atomic, like the data sets that hold the blocks. Internal to the client
// data set.
#include "platform/PlatformExport.h"
#include "platform/data/FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <memory>
#include <vector>

struct TClientRow;
struct TRowCell;

// Bump allocation of the blocks of fetched rows, freed all at once with the rows.
class OSTRIVO_PLATFORM_EXPORT TRowArena {
public:
    TRowArena() = default;
    TRowArena(const TRowArena&) = delete;
    TRowArena& operator=(const TRowArena&) = delete;
    void* Allocate(size_t bytes);

private:
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
};

class OSTRIVO_PLATFORM_EXPORT TRowData {
public:
    TRowData() = default;
    // `width` NULL values.
    explicit TRowData(int width);
    // The values of a fetched row; the block comes from `arena` when given (which must outlive
    // every copy).
    explicit TRowData(const QList<QVariant>& values, TRowArena* arena = nullptr);
    // The same block from the `count` decoded cells of a fetched row (RowCell.h), NULL from there up
    // to `width`: what the constructor above makes of the values the cells stand for.
    static TRowData FromCells(const TRowCell* cells, int count, int width, TRowArena* arena = nullptr);
    TRowData(const TRowData& other) noexcept;
    TRowData(TRowData&& other) noexcept : d_(other.d_) { other.d_ = nullptr; }
    TRowData& operator=(const TRowData& other) noexcept;
    TRowData& operator=(TRowData&& other) noexcept;
    ~TRowData() { Release(); }

    int size() const;
    bool isEmpty() const { return size() == 0; }
    QVariant operator[](int i) const { return Value(i); }
    QVariant Value(int i) const;
    bool IsNull(int i) const;
    // The value at `slot` when it is NULL (giving T()) or held as exactly that type; false when it
    // takes a conversion. What typed field reads take without making a QVariant.
    bool ReadInt(int slot, int& out) const;
    bool ReadLargeInt(int slot, qint64& out) const;
    bool ReadDouble(int slot, double& out) const;
    bool ReadBool(int slot, bool& out) const;
    bool ReadMoney(int slot, qint64& ticks) const;
    bool ReadDate(int slot, QDate& out) const;
    // A valid date-time kept in UTC (the program's naive date-times), or NULL.
    bool ReadUtcDateTime(int slot, QDateTime& out) const;
    // A text, or NULL (a null QString).
    bool ReadText(int slot, QString& out) const;
    void Set(int i, const QVariant& value);
    // Grows with NULLs or shrinks.
    void resize(int width);
    void clear() { Release(); }
    QList<QVariant> ToList() const;
    // A copy in a block of its own (off any arena).
    TRowData Detached() const;
    // The two rows share one block (nothing was written since the copy).
    bool SharesWith(const TRowData& other) const { return d_ && d_ == other.d_; }

    // CompareFieldValues of a's and b's value at `slot`, without making QVariants where the cells
    // allow it.
    static int Compare(const TRowData& a, const TRowData& b, int slot, TFieldType type, bool caseInsensitive);
    // Whether the text at `slot` equals `key` (or starts with it): 1 yes, 0 no, -1 when the cell holds
    // no text.
    int MatchText(int slot, const QString& key, Qt::CaseSensitivity cs, bool prefix) const;
    // CompareFieldValues of the value at `slot` and `value`.
    int CompareTo(int slot, const QVariant& value, TFieldType type, bool caseInsensitive) const;
    // The first of `rows` from `from` whose cell at `slot` holds the integer `key`, or holds a value
    // that is neither an integer nor NULL (which the caller judges itself); -1 when none. The
    // search by an integer key, one tight loop over the rows' cells.
    static qsizetype FindInteger(const std::vector<TClientRow*>& rows, size_t from, int slot, qint64 key);

    // The same tests over `n` rows at once, for a filter answered in one pass over a view. What a
    // cell that is NULL (or missing) answers:
    static constexpr qint8 kCellNull = 2;
    // out[i]: MatchText of row i's cell, or kCellNull where IsNull holds.
    static void MatchTextRows(TClientRow* const* rows, int n, int slot, const QString& key, Qt::CaseSensitivity cs,
                              bool prefix, qint8* out);
    // state[i]: 1 with values[i] set where ReadLargeInt reads an integer, kCellNull where it reads a
    // NULL, -1 where it reads nothing.
    static void IntegerRows(TClientRow* const* rows, int n, int slot, qint64* values, qint8* state);
    // out[i]: 1 where IsNull holds, else 0.
    static void NullRows(TClientRow* const* rows, int n, int slot, qint8* out);

private:
    struct Block;
    struct Source;
    static Block* Build(const Source& source, int width, TRowArena* arena);
    void Release() noexcept;
    Block* d_ = nullptr;
};
