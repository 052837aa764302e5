/*
 * Keeps a row's values in one memory block: a header, a kind byte per cell, eight-byte cells, then
 * the bytes of texts and byte strings. Blocks are made in two passes, the first choosing kinds and
 * summing payload sizes, the second writing the cells, so both must agree on sizes. Copies of a
 * row share the block by a reference count; Set changes an unshared fixed-size cell in place and
 * otherwise, like resize, builds a new block. Readers and comparisons look at the kind first, and
 * comparisons they cannot do on the cells go through Value() and CompareFieldValues.
 */
#include "platform/data/RowData.h"

#include "platform/data/ClientRow.h"
#include "platform/data/Money.h"
#include "platform/data/RowCell.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// --- the arena

void* TRowArena::Allocate(size_t bytes) {
    // Rounds up to a multiple of 8, so that the next block starts aligned for its cells: 13
    // becomes (13 + 7) & ~7 = 16, and 16 stays 16.
    bytes = (bytes + 7) & ~size_t(7);
    if (bytes > left_) {
        // A request over 64 KiB gets a chunk of its own size. What is left of the previous chunk
        // is given up, since next_ and left_ describe just the newest one; earlier blocks stay
        // where they are because chunks_ keeps their memory.
        size_t size = std::max<size_t>(bytes, 64 * 1024);
        chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        next_ = chunks_.back().get();
        left_ = size;
    }
    void* p = next_;
    next_ += bytes;
    left_ -= bytes;
    // The blocks are written as soon as they are given out: the memory a few blocks on is asked for
    // ahead (reused memory is rarely in the cache any more).
    if (left_ > 512)
        __builtin_prefetch(next_ + 512, 1);
    return p;
}

// --- the block

namespace {

// The order carries meaning: kNull must stay 0, because Build clears the kind bytes with memset,
// and the kinds up to kTime must be those whose whole value fits the cell, because IsFixed tests k
// <= kTime.
enum Kind : quint8 { kNull, kInt, kLong, kDouble, kBool, kMoney, kDate, kTime, kDateTime, kLatin1, kUtf16, kBytes, kBoxed };

// The kind byte, kept apart from the cell, tells which member is live. `off` counts from the start
// of the block, not of the payload; `len` counts characters for texts and bytes for byte strings.
// The union destroys neither `dt` nor `boxed`; Release does that by kind.
union Cell {
    qint64 i;
    double d;
    struct {
        quint32 off, len;
    } s;
    QVariant* boxed;
    alignas(QDateTime) unsigned char dt[sizeof(QDateTime)];
};
// The QDateTime is built inside the cell, so this also stops the build where that class needs more
// than eight bytes.
static_assert(sizeof(Cell) == 8, "a cell holds eight bytes");

constexpr size_t Align8(size_t n) { return (n + 7) & ~size_t(7); }

// Whether every character fits one byte. Inline, eight characters at a time: the texts of a row are
// short, and a call per text cost more than the test.
[[gnu::always_inline]] inline bool IsLatin1(QStringView s) {
    const char16_t* p = s.utf16();
    const qsizetype n = s.size();
    qsizetype k = 0;
#if defined(__SSE2__)
    // Gathers the bits of the characters by OR and tests them once after the loop, as a single
    // character above 0xFF is enough to leave a bit in a high byte.
    __m128i high = _mm_setzero_si128();
    for (; k + 8 <= n; k += 8)
        high = _mm_or_si128(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)));
    // The shift leaves the high byte of each 16-bit lane: U+00E9 gives 0, U+0141 gives 1. The mask
    // is 0xFFFF when all sixteen bytes are zero; another mask means some character needs two
    // bytes.
    high = _mm_srli_epi16(high, 8);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(high, _mm_setzero_si128())) != 0xFFFF)
        return false;
#endif
    // Covers the last n % 8 characters, or the whole text without SSE2. An empty text passes and
    // is stored as Latin-1 of length 0.
    char16_t rest = 0;
    for (; k < n; ++k)
        rest |= p[k];
    return rest < 0x100;
}

// Narrows characters known to be Latin-1, eight at a time where the processor allows.
void ToLatin1(const char16_t* in, qsizetype n, char* out) {
    qsizetype k = 0;
#if defined(__SSE2__)
    // Packing saturates instead of cutting off, so the result is right just for characters below
    // 0x100, which IsLatin1 has to have confirmed. Exactly eight bytes are stored per round, so
    // nothing is written past out + n.
    for (; k + 8 <= n; k += 8) {
        __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(chars, chars));
    }
#endif
    for (; k < n; ++k)
        out[k] = char(in[k]);
}

// The kind a value is kept as, and the bytes it needs after the cells.
template <class T>
constexpr const QtPrivate::QMetaTypeInterface* InterfaceOf() {
    return QMetaType::fromType<T>().iface();
}

// The kinds of the usual values, told by the type interface the variant holds (one load, no call);
// anything else goes through the type's id.
[[gnu::always_inline]] inline bool QuickKind(const QtPrivate::QMetaTypeInterface* type, Kind& kind) {
    if (type == InterfaceOf<int>())
        kind = kInt;
    else if (type == InterfaceOf<qlonglong>())
        kind = kLong;
    else if (type == InterfaceOf<double>())
        kind = kDouble;
    else if (type == InterfaceOf<bool>())
        kind = kBool;
    else if (type == InterfaceOf<TMoney>())
        kind = kMoney;
    else
        return false;
    return true;
}

// Chooses how a value is stored and sets `payload` to the bytes it needs after the cells, 0 for
// kinds that need none. The block is allocated from the sum of these numbers, so they must cover
// what the writing pass copies. "café" is Latin-1 and takes 4 bytes; "Łódź" has characters above
// 0xFF and takes 4 * 2 + 1 = 9.
[[gnu::always_inline]] inline Kind KindOf(const QVariant& v, size_t& payload) {
    payload = 0;
    const QtPrivate::QMetaTypeInterface* type = v.data_ptr().typeInterface();
    if (!type)
        return kNull;
    if (type == InterfaceOf<QString>()) {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.isNull())
            return kBoxed;  // keeps a null text apart from an empty one
        if (IsLatin1(s)) {
            payload = size_t(s.size());
            return kLatin1;
        }
        payload = size_t(s.size()) * 2 + 1;  // one byte to align the characters
        return kUtf16;
    }
    if (Kind quick; QuickKind(type, quick))
        return quick;
    // An invalid date has no usable day number; boxed, it comes back from Value() as the same
    // invalid date and not as NULL.
    if (type == InterfaceOf<QDate>())
        return static_cast<const QDate*>(v.constData())->isValid() ? kDate : kBoxed;
    if (!v.isValid())
        return kNull;
    // Tests types from above again, now by id, because the same type can be described by an
    // interface at another address, for instance one from a different shared library, and then the
    // pointer comparisons miss it.
    switch (v.typeId()) {
    case QMetaType::Int: return kInt;
    case QMetaType::LongLong: return kLong;
    case QMetaType::Double: return kDouble;
    case QMetaType::Bool: return kBool;
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isValid() ? kDate : kBoxed;
    case QMetaType::QTime: return static_cast<const QTime*>(v.constData())->isValid() ? kTime : kBoxed;
    // Kept as an object rather than a number, so that its time zone, or its being invalid, is not
    // lost.
    case QMetaType::QDateTime: return kDateTime;
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.isNull())
            return kBoxed;  // keeps a null text apart from an empty one
        if (IsLatin1(s)) {
            payload = size_t(s.size());
            return kLatin1;
        }
        payload = size_t(s.size()) * 2 + 1;  // one byte to align the characters
        return kUtf16;
    }
    case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        // Stored as kBytes with length 0, a null byte array would come back as an empty one that
        // is not null.
        if (b.isNull())
            return kBoxed;
        payload = size_t(b.size());
        return kBytes;
    }
    default: break;
    }
    // TMoney is not a built-in Qt type and has no constant id to switch on, so its meta type is
    // compared.
    if (v.metaType() == QMetaType::fromType<TMoney>())
        return kMoney;
    // Other types, such as lists or unsigned numbers, are kept whole as a QVariant on the heap.
    return kBoxed;
}

// Tells the kinds whose whole value lies in the cell, kNull included. Such a cell can be
// overwritten or copied as eight plain bytes, with nothing to destroy and no payload.
bool IsFixed(Kind k) { return k <= kTime; }

template <class T>
const T& As(const QVariant& v) {
    // A cast without a check: `v` must hold exactly T, which KindOf has established for the kind
    // at hand.
    return *static_cast<const T*>(v.constData());
}

// The cell of a value of a fixed-size kind (the kind says the value's exact type).
void EncodeFixed(Kind kind, const QVariant& v, Cell& c) {
    // Clears all eight bytes first; kNull reaches the default case and leaves the cell at zero.
    c.i = 0;
    switch (kind) {
    case kInt: c.i = As<int>(v); break;
    case kLong: c.i = As<qlonglong>(v); break;
    case kDouble: c.d = As<double>(v); break;
    case kBool: c.i = As<bool>(v) ? 1 : 0; break;
    case kMoney: c.i = As<TMoney>(v).Ticks(); break;
    case kDate: c.i = As<QDate>(v).toJulianDay(); break;
    case kTime: c.i = As<QTime>(v).msecsSinceStartOfDay(); break;
    default: break;
    }
}

// One value into its cell; a text or byte string goes into the block's payload at `at`, which moves on.
inline __attribute__((always_inline)) void WriteValueCell(Kind kind, const QVariant& value, Cell& c, char* base, size_t& at) {
    // The kind must be what KindOf gave for this same value, since the casts rely on it. `at` is
    // an offset from the block's start, and the cell records that offset rather than a pointer.
    switch (kind) {
    case kNull: c.i = 0; break;
    case kInt: c.i = As<int>(value); break;
    case kLong: c.i = As<qlonglong>(value); break;
    case kDouble: c.d = As<double>(value); break;
    case kBool: c.i = As<bool>(value) ? 1 : 0; break;
    case kMoney: c.i = As<TMoney>(value).Ticks(); break;
    case kDate: c.i = As<QDate>(value).toJulianDay(); break;
    case kTime: c.i = As<QTime>(value).msecsSinceStartOfDay(); break;
    // Builds the object in the cell's raw bytes, where an assignment would take them for a live
    // QDateTime. Release ends its life, for which the block must have hasObjects set.
    case kDateTime: new (c.dt) QDateTime(As<QDateTime>(value)); break;
    case kLatin1: {
        const QString& s = As<QString>(value);
        ToLatin1(reinterpret_cast<const char16_t*>(s.constData()), s.size(), base + at);
        c.s.off = quint32(at);
        c.s.len = quint32(s.size());
        at += size_t(s.size());
        break;
    }
    case kUtf16: {
        const QString& s = As<QString>(value);
        // Moves to an even offset, as char16_t needs. With a payload starting at 56, a 3-byte
        // Latin-1 text ends at 59; a 2-character text then goes to 60 and ends at 64, within the 3
        // + 5 bytes counted for the two.
        at += at & 1;
        std::memcpy(base + at, s.constData(), size_t(s.size()) * 2);
        c.s.off = quint32(at);
        c.s.len = quint32(s.size());
        at += size_t(s.size()) * 2;
        break;
    }
    case kBytes: {
        const QByteArray& bytes = As<QByteArray>(value);
        std::memcpy(base + at, bytes.constData(), size_t(bytes.size()));
        c.s.off = quint32(at);
        c.s.len = quint32(bytes.size());
        at += size_t(bytes.size());
        break;
    }
    // The block owns this heap copy, and Release deletes it.
    case kBoxed: c.boxed = new QVariant(value); break;
    }
}

}  // namespace

// The header of one allocation that goes on with the kind bytes, padded to a multiple of 8, the
// cells and the payload. For 5 columns the header takes 8 bytes, the kinds 8 and the cells 40, so
// the cells start at 16 and the payload at 56.
struct TRowData::Block {
    // A plain int, not an atomic: rows that share a block must not be copied or dropped by several
    // threads at the same time.
    int ref;
    quint16 count;
    quint8 inArena;
    quint8 hasObjects;  // a cell holds a QDateTime or a boxed QVariant, destroyed with the block

    quint8* Kinds() { return reinterpret_cast<quint8*>(this + 1); }
    const quint8* Kinds() const { return reinterpret_cast<const quint8*>(this + 1); }
    Cell* Cells() { return reinterpret_cast<Cell*>(reinterpret_cast<char*>(this + 1) + Align8(count)); }
    const Cell* Cells() const {
        return reinterpret_cast<const Cell*>(reinterpret_cast<const char*>(this + 1) + Align8(count));
    }
    char* Base() { return reinterpret_cast<char*>(this); }
    const char* Base() const { return reinterpret_cast<const char*>(this); }
    // Make and Build compute the same sum for the allocation; a change of the layout has to reach
    // all three.
    size_t PayloadStart() const { return sizeof(Block) + Align8(count) + sizeof(Cell) * count; }

    // A new block for `width` cells and `payload` bytes of texts, from `arena` when given, its kinds
    // (Align8(width) of them, NULL past the row's cells) copied in eight at a time: a copy of a
    // length known only here would be a library call per row.
    static Block* Make(int width, size_t payload, bool objects, const quint8* kinds, TRowArena* arena) {
        const size_t total = Align8(sizeof(Block) + Align8(size_t(width)) + sizeof(Cell) * size_t(width) + payload);
        Block* b = static_cast<Block*>(arena ? arena->Allocate(total) : ::operator new(total));
        b->ref = 1;
        b->count = quint16(width);
        b->inArena = arena ? 1 : 0;
        b->hasObjects = objects ? 1 : 0;
        for (size_t k = 0; k < Align8(size_t(width)); k += 8)
            std::memcpy(b->Kinds() + k, kinds + k, 8);
        // The cells are still raw bytes here. The caller has to write them before anything reads
        // or releases the block, above all when hasObjects is set, as Release would then take
        // leftover bytes for objects and pointers.
        return b;
    }

    // A view into the block without a copy: it holds good while the block lives, and the cell's
    // kind must already be known to be kLatin1.
    QLatin1String Latin1(int i) const {
        const Cell& c = Cells()[i];
        return QLatin1String(Base() + c.s.off, qsizetype(c.s.len));
    }
    QStringView Utf16(int i) const {
        const Cell& c = Cells()[i];
        return QStringView(reinterpret_cast<const char16_t*>(Base() + c.s.off), qsizetype(c.s.len));
    }
    // The payload bytes of a copied text or byte cell.
    size_t PayloadOf(int i) const {
        switch (Kinds()[i]) {
        case kLatin1:
        case kBytes: return Cells()[i].s.len;
        // Counts the alignment byte anew, as the copy may need it where the old text did not.
        case kUtf16: return size_t(Cells()[i].s.len) * 2 + 1;
        default: return 0;
        }
    }
};

// Where the cells of a new block come from: the cells of an old block, a list of values, and one
// value that replaces a cell.
struct TRowData::Source {
    const Block* old = nullptr;
    const QList<QVariant>* list = nullptr;
    // -1 equals no cell index, so by default nothing is replaced.
    int setIndex = -1;
    const QVariant* setValue = nullptr;

    // The replacement wins over the list. nullptr means that no new value is given: Build then
    // copies the old cell if there is an old block that reaches so far and no list, and otherwise
    // writes NULL.
    const QVariant* ValueFor(int i) const {
        if (i == setIndex)
            return setValue;
        if (list)
            return i < list->size() ? &(*list)[i] : nullptr;
        return nullptr;
    }
};

// The general way to make a block, for new rows, changed cells, resizing and detaching. The first
// loop fixes the kinds and the payload size, the last one writes the cells from the same source,
// so a change to one needs its counterpart in the other. The caller takes over the single
// reference the new block starts with.
TRowData::Block* TRowData::Build(const Source& source, int width, TRowArena* arena) {
    // A row without cells has no block at all, and size() reports 0 for it.
    if (width <= 0)
        return nullptr;
    constexpr int kInline = 32;
    Kind inlineKinds[kInline];
    std::vector<Kind> heapKinds;
    Kind* kinds = inlineKinds;
    if (width > kInline) {
        heapKinds.resize(size_t(width));
        kinds = heapKinds.data();
    }
    const int oldCount = source.old ? source.old->count : 0;
    size_t payload = 0;
    for (int i = 0; i < width; ++i) {
        size_t bytes = 0;
        if (const QVariant* v = source.ValueFor(i)) {
            kinds[i] = KindOf(*v, bytes);
        } else if (!source.list && source.old && i < oldCount && i != source.setIndex) {
            kinds[i] = Kind(source.old->Kinds()[i]);
            bytes = source.old->PayloadOf(i);
        } else {
            // Cells past the end of the list or of the old block: growing a row from 3 cells to 5
            // makes cells 3 and 4 NULL.
            kinds[i] = kNull;
        }
        payload += bytes;
    }
    const size_t cellsAt = sizeof(Block) + Align8(size_t(width));
    const size_t payloadAt = cellsAt + sizeof(Cell) * size_t(width);
    const size_t total = Align8(payloadAt + payload);
    void* memory = arena ? arena->Allocate(total) : ::operator new(total);
    Block* b = static_cast<Block*>(memory);
    b->ref = 1;
    b->count = quint16(width);
    b->inArena = arena ? 1 : 0;
    b->hasObjects = 0;
    // Without this mark Release would skip the destructors of these cells.
    for (int i = 0; i < width; ++i)
        if (kinds[i] == kDateTime || kinds[i] == kBoxed)
            b->hasObjects = 1;
    quint8* outKinds = b->Kinds();
    // Zero is kNull, so the padding after the last kind reads as NULL too.
    std::memset(outKinds, 0, Align8(size_t(width)));
    Cell* cells = b->Cells();
    size_t at = payloadAt;
    for (int i = 0; i < width; ++i) {
        const Kind kind = kinds[i];
        outKinds[i] = kind;
        Cell& c = cells[i];
        c.i = 0;
        const QVariant* v = source.ValueFor(i);
        if (!v) {
            // The zeroed cell is all that NULL needs, and there may be no old block to read.
            // Another kind without a new value can come just from the old block, so source.old is
            // set below.
            if (kind == kNull)
                continue;
            // A copy of the old block's cell.
            const Cell& from = source.old->Cells()[i];
            // Objects and payload are duplicated rather than shared, so that either block can be
            // released without regard to the other.
            switch (kind) {
            case kDateTime:
                new (c.dt) QDateTime(*std::launder(reinterpret_cast<const QDateTime*>(from.dt)));
                break;
            case kBoxed: c.boxed = new QVariant(*from.boxed); break;
            case kLatin1:
            case kBytes:
            case kUtf16: {
                if (kind == kUtf16)
                    at += at & 1;
                size_t bytes = kind == kUtf16 ? size_t(from.s.len) * 2 : from.s.len;
                std::memcpy(b->Base() + at, source.old->Base() + from.s.off, bytes);
                // The offset is taken anew, because another width or an earlier text of another
                // length moves the payload.
                c.s.off = quint32(at);
                c.s.len = from.s.len;
                at += bytes;
                break;
            }
            // Fixed kinds are copied as eight raw bytes; for a double this carries its bits over
            // through `i`.
            default: c.i = from.i; break;
            }
            continue;
        }
        if (IsFixed(kind)) {
            EncodeFixed(kind, *v, c);
            continue;
        }
        switch (kind) {
        case kDateTime: new (c.dt) QDateTime(*static_cast<const QDateTime*>(v->constData())); break;
        case kLatin1: {
            const QString& s = *static_cast<const QString*>(v->constData());
            ToLatin1(reinterpret_cast<const char16_t*>(s.constData()), s.size(), b->Base() + at);
            c.s.off = quint32(at);
            c.s.len = quint32(s.size());
            at += size_t(s.size());
            break;
        }
        case kUtf16: {
            const QString& s = *static_cast<const QString*>(v->constData());
            at += at & 1;
            std::memcpy(b->Base() + at, s.utf16(), size_t(s.size()) * 2);
            c.s.off = quint32(at);
            c.s.len = quint32(s.size());
            at += size_t(s.size()) * 2;
            break;
        }
        case kBytes: {
            const QByteArray& bytes = *static_cast<const QByteArray*>(v->constData());
            std::memcpy(b->Base() + at, bytes.constData(), size_t(bytes.size()));
            c.s.off = quint32(at);
            c.s.len = quint32(bytes.size());
            at += size_t(bytes.size());
            break;
        }
        case kBoxed: c.boxed = new QVariant(*v); break;
        default: break;
        }
    }
    return b;
}

// Gives up this row's share of the block and disposes of the block when that share was the last.
// d_ is cleared first, so the row is empty afterwards and a second call does nothing.
void TRowData::Release() noexcept {
    Block* b = d_;
    d_ = nullptr;
    if (!b || --b->ref > 0)
        return;
    // The short way out: numbers, texts and byte strings have no destructor to run, and a block in
    // an arena leaves its memory to the arena's chunks.
    if (!b->hasObjects) {
        if (!b->inArena)
            ::operator delete(b);
        return;
    }
    // Runs for arena blocks as well: a boxed QVariant, and data that a QDateTime may hold, live
    // outside the block and would leak if the arena's memory simply went away.
    const quint8* kinds = b->Kinds();
    Cell* cells = b->Cells();
    for (int i = 0; i < b->count; ++i) {
        if (kinds[i] == kDateTime)
            std::launder(reinterpret_cast<QDateTime*>(cells[i].dt))->~QDateTime();
        else if (kinds[i] == kBoxed)
            delete cells[i].boxed;
    }
    if (!b->inArena)
        ::operator delete(b);
}

// --- copies

TRowData::TRowData(int width) : d_(Build(Source{}, width, nullptr)) {}

// The fetch path: one pass for the kinds and sizes, one to write the cells.
TRowData::TRowData(const QList<QVariant>& values, TRowArena* arena) {
    // Rows of 1 to 64 cells are handled here; others go through Build, which also turns an empty
    // list into a row without a block. 64 is a multiple of 8, so the padding written below still
    // fits the array.
    constexpr int kInline = 64;
    const int width = int(values.size());
    if (width == 0 || width > kInline) {
        Source source;
        source.list = &values;
        d_ = Build(source, width, arena);
        return;
    }
    alignas(8) quint8 kinds[kInline];
    const QVariant* v = values.constData();
    size_t payload = 0;
    bool objects = false;
    for (int i = 0; i < width; ++i) {
        size_t bytes;
        const Kind k = KindOf(v[i], bytes);
        kinds[i] = k;
        payload += bytes;
        objects |= k == kDateTime || k == kBoxed;
    }
    // Make copies the kinds in groups of eight: for 5 cells this fills bytes 5 to 7, which would
    // otherwise be copied uninitialised.
    for (int i = width; i < int(Align8(size_t(width))); ++i)
        kinds[i] = kNull;
    Block* b = Block::Make(width, payload, objects, kinds, arena);
    Cell* cells = b->Cells();
    char* base = b->Base();
    size_t at = b->PayloadStart();
    for (int i = 0; i < width; ++i) {
        Cell& c = cells[i];
        // Uses the kinds of the first pass on the same values, so `at` ends within the payload
        // counted there.
        WriteValueCell(Kind(kinds[i]), v[i], c, base, at);
    }
    d_ = b;
}

// The fetch path of a source that decodes its own values: typed cells go in as they are, texts of
// one byte per character are copied without becoming a QString first.
TRowData TRowData::FromCells(const TRowCell* cells, int count, int width, TRowArena* arena) {
    TRowData row;
    if (width <= 0)
        return row;
    // Cells beyond `width` are ignored, and columns beyond `count` become NULL.
    count = std::min(count, width);
    constexpr int kInline = 64;
    alignas(8) quint8 inlineKinds[kInline];
    std::vector<quint8> heapKinds;
    quint8* kinds = inlineKinds;
    // The stack array serves up to 56 cells. The heap array is rounded up to a multiple of 8
    // because Make reads whole groups: a row of 57 cells gets 64 bytes.
    if (width > kInline - 8) {
        heapKinds.resize(Align8(size_t(width)));
        kinds = heapKinds.data();
    }
    size_t payload = 0;
    bool objects = false;
    for (int i = 0; i < count; ++i) {
        const TRowCell& cell = cells[i];
        Kind k = kNull;
        switch (cell.kind) {
        case TRowCell::Null: k = kNull; break;
        case TRowCell::Int: k = kInt; break;
        case TRowCell::LargeInt: k = kLong; break;
        case TRowCell::Double: k = kDouble; break;
        case TRowCell::Bool: k = kBool; break;
        case TRowCell::Money: k = kMoney; break;
        case TRowCell::Date: k = kDate; break;
        case TRowCell::Time: k = kTime; break;
        case TRowCell::DateTime: k = kDateTime; break;
        case TRowCell::Latin1:
            // `n` counts bytes as well as characters, so it is added as it stands, without a scan
            // of the text.
            k = kLatin1;
            payload += size_t(cell.n);
            break;
        case TRowCell::Value: {
            size_t bytes;
            // Values handed over as variants are classified like those of a list, so an invalid
            // one becomes NULL and a QString may still end up as Latin-1.
            k = KindOf(*cell.value, bytes);
            payload += bytes;
            break;
        }
        }
        kinds[i] = k;
        objects |= k == kDateTime || k == kBoxed;
    }
    for (int i = count; i < int(Align8(size_t(width))); ++i)
        kinds[i] = kNull;
    Block* b = Block::Make(width, payload, objects, kinds, arena);
    Cell* out = b->Cells();
    char* base = b->Base();
    size_t at = b->PayloadStart();
    for (int i = 0; i < width; ++i) {
        Cell& c = out[i];
        // Completes the NULL cells and the columns the source did not give, and clears leftover
        // bytes before the other kinds are written.
        c.i = 0;
        if (i >= count)
            continue;
        const TRowCell& cell = cells[i];
        const Kind k = Kind(kinds[i]);
        if (cell.kind != TRowCell::Value) {
            switch (k) {
            case kDouble: c.d = cell.d; break;
            case kDateTime:
                // The date-time arrives as two numbers but is stored as an object, so that Value()
                // and ReadUtcDateTime treat it like one from a list. Day 2440588 with n = 3600000
                // is 1970-01-01 01:00 UTC.
                new (c.dt) QDateTime(QDate::fromJulianDay(cell.i), QTime::fromMSecsSinceStartOfDay(cell.n), Qt::UTC);
                break;
            case kLatin1:
                // The bytes are copied into the block, so the source may reuse its buffer once
                // this call returns.
                std::memcpy(base + at, cell.text, size_t(cell.n));
                c.s.off = quint32(at);
                c.s.len = quint32(cell.n);
                at += size_t(cell.n);
                break;
            case kNull: break;
            // Int, LargeInt, Bool, Money, Date and Time arrive in `i` in the very form the block
            // keeps, so no conversion is needed.
            default: c.i = cell.i; break;
            }
            continue;
        }
        WriteValueCell(k, *cell.value, c, base, at);
    }
    // Make set the count to 1, and that one reference passes to `row`.
    row.d_ = b;
    return row;
}

// Copying shares the block and allocates nothing. Set and resize leave a shared block unchanged,
// so a change to one copy does not show in the other.
TRowData::TRowData(const TRowData& other) noexcept : d_(other.d_) {
    if (d_)
        ++d_->ref;
}

TRowData& TRowData::operator=(const TRowData& other) noexcept {
    if (other.d_)
        ++other.d_->ref;
    Release();
    d_ = other.d_;
    return *this;
}

TRowData& TRowData::operator=(TRowData&& other) noexcept {
    // Without this test a row moved onto itself would release its own block and end up empty.
    if (this != &other) {
        Release();
        d_ = other.d_;
        other.d_ = nullptr;
    }
    return *this;
}

// --- values

int TRowData::size() const { return d_ ? d_->count : 0; }

// Slots outside the row count as NULL. A boxed null QString does not, as its kind is kBoxed.
bool TRowData::IsNull(int i) const { return !d_ || i < 0 || i >= d_->count || d_->Kinds()[i] == kNull; }

namespace {

// The cell at `slot` when it is NULL or of `kind`.
template <class Block>
const Cell* CellOf(const Block* d, int slot, Kind kind, bool& null) {
    // Has three outcomes: the cell; nullptr with `null` set for a NULL cell; nullptr with `null`
    // false for a slot outside the row or a cell of another kind. The Read functions return false
    // in the last case.
    null = false;
    if (!d || slot < 0 || slot >= d->count)
        return nullptr;
    const Kind k = Kind(d->Kinds()[slot]);
    if (k == kNull) {
        null = true;
        return nullptr;
    }
    return k == kind ? &d->Cells()[slot] : nullptr;
}

}  // namespace

// True for an int cell and for NULL, which gives 0; IsNull tells the two apart. A qlonglong cell
// is refused, as its value might not fit an int.
bool TRowData::ReadInt(int slot, int& out) const {
    bool null;
    const Cell* c = CellOf(d_, slot, kInt, null);
    out = c ? int(c->i) : 0;
    return c || null;
}

bool TRowData::ReadLargeInt(int slot, qint64& out) const {
    bool null;
    const Cell* c = CellOf(d_, slot, kLong, null);
    // An int cell is accepted too, since both kinds keep the number in `i` at 64 bits. The second
    // look is skipped for NULL, which the first one has already settled.
    if (!c && !null)
        c = CellOf(d_, slot, kInt, null);
    out = c ? c->i : 0;
    return c || null;
}

bool TRowData::ReadDouble(int slot, double& out) const {
    bool null;
    // Integer cells are refused rather than converted: their bits in `i` would make no sense read
    // as `d`.
    const Cell* c = CellOf(d_, slot, kDouble, null);
    out = c ? c->d : 0.0;
    return c || null;
}

bool TRowData::ReadBool(int slot, bool& out) const {
    bool null;
    const Cell* c = CellOf(d_, slot, kBool, null);
    out = c ? c->i != 0 : false;
    return c || null;
}

bool TRowData::ReadMoney(int slot, qint64& ticks) const {
    bool null;
    const Cell* c = CellOf(d_, slot, kMoney, null);
    ticks = c ? c->i : 0;
    return c || null;
}

bool TRowData::ReadDate(int slot, QDate& out) const {
    bool null;
    const Cell* c = CellOf(d_, slot, kDate, null);
    out = c ? QDate::fromJulianDay(c->i) : QDate();
    return c || null;
}

bool TRowData::ReadUtcDateTime(int slot, QDateTime& out) const {
    bool null;
    const Cell* c = CellOf(d_, slot, kDateTime, null);
    if (null) {
        out = QDateTime();
        return true;
    }
    if (!c)
        return false;
    const QDateTime& dt = *std::launder(reinterpret_cast<const QDateTime*>(c->dt));
    // An invalid date-time, or one that is not in UTC, is refused and `out` stays as it was;
    // Value() still returns such a value.
    if (!dt.isValid() || dt.timeSpec() != Qt::UTC)
        return false;
    out = dt;
    return true;
}

// False, with `out` untouched, for a slot outside the row and for kinds other than text. A boxed
// null QString is among these, while a NULL cell gives true and a null QString.
bool TRowData::ReadText(int slot, QString& out) const {
    if (!d_ || slot < 0 || slot >= d_->count)
        return false;
    switch (Kind(d_->Kinds()[slot])) {
    case kNull: out = QString(); return true;
    case kLatin1: out = QString(d_->Latin1(slot)); return true;
    case kUtf16: out = d_->Utf16(slot).toString(); return true;
    default: return false;
    }
}

// Rebuilds the variant with the type it was stored from: an int comes back as int, a qlonglong as
// qlonglong. Texts and bytes are copied out of the block, so the result can outlast the row.
QVariant TRowData::Value(int i) const {
    if (!d_ || i < 0 || i >= d_->count)
        return QVariant();
    const Cell& c = d_->Cells()[i];
    switch (Kind(d_->Kinds()[i])) {
    case kNull: return QVariant();
    case kInt: return QVariant(int(c.i));
    case kLong: return QVariant(qlonglong(c.i));
    case kDouble: return QVariant(c.d);
    case kBool: return QVariant(c.i != 0);
    case kMoney: return QVariant::fromValue(TMoney::FromTicks(c.i));
    case kDate: return QVariant(QDate::fromJulianDay(c.i));
    case kTime: return QVariant(QTime::fromMSecsSinceStartOfDay(int(c.i)));
    case kDateTime: return QVariant(*std::launder(reinterpret_cast<const QDateTime*>(c.dt)));
    case kLatin1: return QVariant(QString(d_->Latin1(i)));
    case kUtf16: return QVariant(d_->Utf16(i).toString());
    case kBytes: return QVariant(QByteArray(d_->Base() + c.s.off, qsizetype(c.s.len)));
    case kBoxed: return *c.boxed;
    }
    return QVariant();
}

void TRowData::Set(int i, const QVariant& value) {
    // Set does not widen a row: an index outside it is ignored, so a resize has to come first.
    if (!d_ || i < 0 || i >= d_->count)
        return;
    // A fixed-size value over a fixed-size cell of an unshared block is written in place.
    size_t payload = 0;
    const Kind kind = KindOf(value, payload);
    const Kind old = Kind(d_->Kinds()[i]);
    // All three conditions are needed. In a shared block the write would show in the other copies;
    // a new text needs payload room the block lacks; an old date-time or boxed value would be
    // overwritten without being destroyed. Putting 7 or NULL over 5 passes; putting "abc" over 5
    // builds a new block.
    if (d_->ref == 1 && IsFixed(kind) && IsFixed(old)) {
        d_->Kinds()[i] = quint8(kind);
        EncodeFixed(kind, value, d_->Cells()[i]);
        return;
    }
    Source source;
    source.old = d_;
    source.setIndex = i;
    source.setValue = &value;
    // Built before the old block is released, because the other cells are copied from it. The new
    // block comes from the heap even where the old one lay in an arena.
    Block* fresh = Build(source, d_->count, nullptr);
    Release();
    d_ = fresh;
}

void TRowData::resize(int width) {
    if (width == size())
        return;
    // With no list and no replacement, Build keeps the leading cells, drops those past the new
    // width and fills added ones with NULL. A width of 0 leaves the row without a block.
    Source source;
    source.old = d_;
    Block* fresh = Build(source, width, nullptr);
    Release();
    d_ = fresh;
}

// Gives a copy with a heap block of its own, for a row that has to outlive its arena or must not
// share a reference count.
TRowData TRowData::Detached() const {
    Source source;
    source.old = d_;
    TRowData copy;
    copy.d_ = Build(source, size(), nullptr);
    return copy;
}

QList<QVariant> TRowData::ToList() const {
    QList<QVariant> list;
    list.reserve(size());
    for (int i = 0; i < size(); ++i)
        list.append(Value(i));
    return list;
}

// --- comparing

namespace {

// Reduces a library result of any size to -1, 0 or 1, so that it matches Cmp and can be negated.
int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

template <class T>
int Cmp(T a, T b) {
    // Compares instead of subtracting, as the difference of two qint64 values can overflow.
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool ComparesAsText(TFieldType type) {
    return type == TFieldType::ftString || type == TFieldType::ftFixedChar || type == TFieldType::ftWideString ||
           type == TFieldType::ftMemo;
}

bool ComparesAsInteger(TFieldType type) {
    return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftAutoInc ||
           type == TFieldType::ftLargeint;
}

bool IsMoneyType(TFieldType type) {
    return type == TFieldType::ftCurrency || type == TFieldType::ftBCD || type == TFieldType::ftFMTBcd;
}

}  // namespace

// Orders two rows by one column without making variants where both cells have kinds that suit
// `type`. Whatever finds no direct branch falls through to CompareFieldValues at the end, so a new
// branch may leave out kinds but must give the same order as that function.
int TRowData::Compare(const TRowData& a, const TRowData& b, int slot, TFieldType type, bool caseInsensitive) {
    const Block* x = a.d_;
    const Block* y = b.d_;
    if (x && y && slot >= 0 && slot < x->count && slot < y->count) {
        const Kind kx = Kind(x->Kinds()[slot]), ky = Kind(y->Kinds()[slot]);
        // NULL sorts before any value, and two NULLs are equal.
        if (kx == kNull || ky == kNull)
            return kx == ky ? 0 : (kx == kNull ? -1 : 1);
        // Case-insensitive texts go the long way: folding one byte per character differs from the
        // full folding of QString for a few Latin-1 letters.
        const Qt::CaseSensitivity cs = Qt::CaseSensitive;
        const Cell& cx = x->Cells()[slot];
        const Cell& cy = y->Cells()[slot];
        if (ComparesAsText(type) && !caseInsensitive) {
            if (kx == kLatin1 && ky == kLatin1)
                return Sign(x->Latin1(slot).compare(y->Latin1(slot), cs));
            if (kx == kUtf16 && ky == kUtf16)
                return Sign(x->Utf16(slot).compare(y->Utf16(slot), cs));
            if (kx == kUtf16 && ky == kLatin1)
                return Sign(x->Utf16(slot).compare(y->Latin1(slot), cs));
            // The comparison is made with the operands swapped, so its sign is turned round.
            if (kx == kLatin1 && ky == kUtf16)
                return -Sign(y->Utf16(slot).compare(x->Latin1(slot), cs));
        } else if (ComparesAsInteger(type)) {
            // An int cell and a qlonglong cell compare directly, as the number is widened to 64
            // bits when stored.
            if ((kx == kInt || kx == kLong) && (ky == kInt || ky == kLong))
                return Cmp(cx.i, cy.i);
        } else if (IsMoneyType(type)) {
            // Amounts share one scale, so comparing ticks is exact: 2.5 is 25000 ticks and 2.4999
            // is 24999.
            if (kx == kMoney && ky == kMoney)
                return Cmp(cx.i, cy.i);
        } else if (type == TFieldType::ftDate) {
            if (kx == kDate && ky == kDate)
                return Cmp(cx.i, cy.i);
        }
    }
    // Takes mixed or boxed kinds and the remaining field types; a slot outside a row arrives here
    // as an invalid variant.
    return CompareFieldValues(a.Value(slot), b.Value(slot), type, caseInsensitive);
}

int TRowData::MatchText(int slot, const QString& key, Qt::CaseSensitivity cs, bool prefix) const {
    // The answer is 1 for a match, 0 for none and -1 when it cannot be given from the cell: a
    // missing slot, NULL, or a kind other than text.
    if (!d_ || slot < 0 || slot >= d_->count)
        return -1;
    const Kind kind = Kind(d_->Kinds()[slot]);
    // Texts of different lengths are never equal, in either case sensitivity (cases fold one
    // character to one).
    if (!prefix && (kind == kLatin1 || kind == kUtf16) && d_->Cells()[slot].s.len != quint32(key.size()))
        return 0;
    switch (kind) {
    case kLatin1: {
        QLatin1String text = d_->Latin1(slot);
        return (prefix ? text.startsWith(QStringView(key), cs) : QStringView(key).compare(text, cs) == 0) ? 1 : 0;
    }
    case kUtf16: {
        QStringView text = d_->Utf16(slot);
        return (prefix ? text.startsWith(QStringView(key), cs) : text.compare(QStringView(key), cs) == 0) ? 1 : 0;
    }
    default: return -1;
    }
}

// Returns the first row at or after `from` that holds `key` or holds something other than an
// integer, so the caller has to look at the row found. NULL cells and rows without the slot are
// passed over; -1 means none was found.
qsizetype TRowData::FindInteger(const std::vector<TClientRow*>& rows, size_t from, int slot, qint64 key) {
    const size_t n = rows.size();
    for (size_t i = from; i < n; ++i) {
        // Asks for the block eight rows ahead, as each row's block lies at an address of its own.
        if (i + 8 < n)
            __builtin_prefetch(rows[i + 8]->Values.d_);
        const Block* d = rows[i]->Values.d_;
        if (!d || slot < 0 || slot >= d->count)
            continue;
        const Kind k = Kind(d->Kinds()[slot]);
        if (k == kNull)
            continue;
        // With cells 4, NULL, 7 and key 7 the result is 2. Were the first cell a text, the result
        // would be 0, leaving that row for the caller to decide.
        if ((k != kInt && k != kLong) || d->Cells()[slot].i == key)
            return qsizetype(i);
    }
    return -1;
}

void TRowData::MatchTextRows(TClientRow* const* rows, int n, int slot, const QString& key, Qt::CaseSensitivity cs,
                             bool prefix, qint8* out) {
    // A negative slot is no column, so each row is answered as NULL. The loop below relies on this
    // and tests just the upper bound.
    if (slot < 0) {
        std::fill_n(out, n, kCellNull);
        return;
    }
    const QStringView k(key);
    const quint32 length = quint32(key.size());
    // Equality in case with a key of Latin-1 characters: a Latin-1 cell of the key's length matches
    // when its bytes are the key's, compared in place.
    bool latinKey = !prefix && cs == Qt::CaseSensitive && length <= 64;
    char latin[64];
    for (quint32 c = 0; latinKey && c < length; ++c) {
        // The loop stops at the first character above 0xFF: with the key "Łódź" latinKey turns
        // false at once and the general comparison is used.
        const char16_t u = k[c].unicode();
        latinKey = u < 256;
        latin[c] = char(u);
    }
    // The answers are gathered here and copied out once: a store through `out` could alias anything.
    qint8 answers[512];
    // Works in batches that fit `answers`: 1200 rows are done as 512, 512 and 176.
    for (int from = 0; from < n; from += 512) {
        const int to = std::min(n, from + 512);
        for (int i = from; i < to; ++i) {
            qint8& answer = answers[i - from];
            const Block* d = rows[i]->Values.d_;
            if (!d || slot >= d->count) {
                answer = kCellNull;
                continue;
            }
            const Kind kind = Kind(d->Kinds()[slot]);
            if (kind == kLatin1) {
                const Cell& c = d->Cells()[slot];
                // The cheap length test comes first, and it also guarantees that memcmp below
                // reads exactly the cell's own bytes.
                if (!prefix && c.s.len != length)
                    answer = 0;
                else if (latinKey)
                    answer = std::memcmp(d->Base() + c.s.off, latin, length) == 0 ? 1 : 0;
                else
                    answer = (prefix ? d->Latin1(slot).startsWith(k, cs) : k.compare(d->Latin1(slot), cs) == 0) ? 1 : 0;
            } else if (kind == kUtf16) {
                if (!prefix && d->Cells()[slot].s.len != length)
                    answer = 0;
                else
                    answer = (prefix ? d->Utf16(slot).startsWith(k, cs) : d->Utf16(slot).compare(k, cs) == 0) ? 1 : 0;
            } else {
                // Unlike MatchText, NULL gets its own answer here; -1 is left for the kinds that
                // hold no plain text.
                answer = kind == kNull ? kCellNull : -1;
            }
        }
        std::memcpy(out + from, answers, size_t(to - from));
    }
}

// Fills two parallel arrays: state 1 means values[i] is the number, kCellNull a NULL cell, and -1
// a cell of another kind. In the last two cases values[i] is 0, so `state` has to be read first.
void TRowData::IntegerRows(TClientRow* const* rows, int n, int slot, qint64* values, qint8* state) {
    for (int i = 0; i < n; ++i) {
        const Block* d = rows[i]->Values.d_;
        values[i] = 0;
        // A missing slot gives -1 here, whereas MatchTextRows answers kCellNull for it.
        if (!d || slot < 0 || slot >= d->count) {
            state[i] = -1;
            continue;
        }
        const Kind kind = Kind(d->Kinds()[slot]);
        if (kind == kInt || kind == kLong) {
            values[i] = d->Cells()[slot].i;
            state[i] = 1;
        } else {
            state[i] = kind == kNull ? kCellNull : -1;
        }
    }
}

void TRowData::NullRows(TClientRow* const* rows, int n, int slot, qint8* out) {
    for (int i = 0; i < n; ++i) {
        // IsNull does the bounds check, so a slot outside the row gives 1.
        out[i] = rows[i]->Values.IsNull(slot) ? 1 : 0;
    }
}

// The counterpart of Compare for a cell and a loose value; the sign tells how the cell stands to
// the value, negative when the cell sorts first.
int TRowData::CompareTo(int slot, const QVariant& value, TFieldType type, bool caseInsensitive) const {
    // An invalid value skips the direct branches. So does a NULL cell, whose kind matches none of
    // them, and CompareFieldValues decides both cases.
    if (d_ && slot >= 0 && slot < d_->count && value.isValid()) {
        const Kind k = Kind(d_->Kinds()[slot]);
        const Cell& c = d_->Cells()[slot];
        const Qt::CaseSensitivity cs = Qt::CaseSensitive;
        if (ComparesAsText(type) && !caseInsensitive && value.typeId() == QMetaType::QString) {
            const QString& s = *static_cast<const QString*>(value.constData());
            // The value stands on the left of this comparison, hence the minus sign.
            if (k == kLatin1)
                return -Sign(QStringView(s).compare(d_->Latin1(slot), cs));
            if (k == kUtf16)
                return Sign(d_->Utf16(slot).compare(QStringView(s), cs));
        } else if (ComparesAsInteger(type) && (k == kInt || k == kLong)) {
            // The exact type has to be known before As<> reads the value; integers of other types
            // go to CompareFieldValues.
            const int id = value.typeId();
            if (id == QMetaType::Int)
                return Cmp(c.i, qint64(As<int>(value)));
            if (id == QMetaType::LongLong)
                return Cmp(c.i, qint64(As<qlonglong>(value)));
        } else if (IsMoneyType(type) && k == kMoney && value.metaType() == QMetaType::fromType<TMoney>()) {
            return Cmp(c.i, qint64(As<TMoney>(value).Ticks()));
        } else if (type == TFieldType::ftDate && k == kDate && value.typeId() == QMetaType::QDate) {
            // Julian day numbers grow with the date, so their order is the order of the dates.
            return Cmp(c.i, As<QDate>(value).toJulianDay());
        }
    }
    return CompareFieldValues(Value(slot), value, type, caseInsensitive);
}
