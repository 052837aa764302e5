/*
 * Converts page and item records between plain structs and the fixed byte arrays that the page
 * store writes to its files. On the way out, ToBytes or ToRecord starts from a zeroed array, puts
 * the type in byte 0 and the fields at their offsets; the matching FromBytes or FromRecord takes
 * them from the same offsets. The offsets stand as bare numbers in both halves of a pair, so the
 * two must change together. An item reader does not reject a record of another type: the caller
 * picks the reader by ItemType first.
 */
#include "querywriter/preview/MrwPageRecords.h"

#include <QtEndian>
#include <cstring>

namespace {

// Reads and writes little-endian fields of a packed record at their byte offsets.
template <std::size_t N>
class TPacked {
public:
    // Holds a reference, so the array must outlive this object. Offsets are not checked: offset
    // plus the size of T must stay within N.
    explicit TPacked(std::array<std::uint8_t, N>& bytes) : bytes_(bytes) {}
    template <class T>
    void Put(int offset, T value) {
        // The byte-order helpers work on integers here, so a float travels as its 32-bit pattern.
        // memcpy moves the bits without breaking the aliasing rules, and the helper accepts the
        // odd offsets that a packed record has.
        if constexpr (std::is_same_v<T, float>) {
            std::uint32_t raw;
            std::memcpy(&raw, &value, 4);
            qToLittleEndian<std::uint32_t>(raw, bytes_.data() + offset);
        } else {
            qToLittleEndian<T>(value, bytes_.data() + offset);
        }
    }

private:
    std::array<std::uint8_t, N>& bytes_;
};

// The reading mirror of TPacked: Get must be called with the same type and offset as the Put that
// wrote the field, or it picks up bytes of its neighbours.
template <std::size_t N>
class TUnpacked {
public:
    explicit TUnpacked(const std::array<std::uint8_t, N>& bytes) : bytes_(bytes) {}
    template <class T>
    T Get(int offset) const {
        if constexpr (std::is_same_v<T, float>) {
            const std::uint32_t raw = qFromLittleEndian<std::uint32_t>(bytes_.data() + offset);
            float value;
            std::memcpy(&value, &raw, 4);
            return value;
        } else {
            return qFromLittleEndian<T>(bytes_.data() + offset);
        }
    }

private:
    const std::array<std::uint8_t, N>& bytes_;
};

// The four coordinates that open every drawn item: top, left, right, bottom.
struct TBox {
    std::int16_t top, left, right, bottom;
};

// The box fills bytes 1 to 8, right after the type byte, so an item's own fields start at byte 9.
// The order is top, left, right, bottom, and callers fill TBox by position: two swapped names
// would still compile.
void PutBox(TPacked<kMrwItemRecordSize>& p, const TBox& box) {
    p.Put<std::int16_t>(1, box.top);
    p.Put<std::int16_t>(3, box.left);
    p.Put<std::int16_t>(5, box.right);
    p.Put<std::int16_t>(7, box.bottom);
}

TBox GetBox(const TUnpacked<kMrwItemRecordSize>& u) {
    return {u.Get<std::int16_t>(1), u.Get<std::int16_t>(3), u.Get<std::int16_t>(5), u.Get<std::int16_t>(7)};
}

// The other 23 bytes are zero from the record's initialiser, so bytes that an item type does not
// use are stored as 0 and equal items give equal records.
TMrwItemRecord Typed(TMrwItemType type) {
    TMrwItemRecord record;
    record.bytes[0] = type;
    return record;
}

}  // namespace

// Red 0x12, green 0x34 and blue 0x56 give 0x563412. Alpha is dropped, and an invalid colour comes
// out as 0 (black), not as kMrwNoColor, which has to be stored directly.
std::uint32_t MrwColorValue(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

QColor MrwColor(std::uint32_t value) {
    // This test must come before the masking: the low three bytes of kMrwNoColor are all 0xFF and
    // would otherwise turn into white. The invalid QColor returned here is what DrawLabel tests
    // for. For other values the top byte is ignored.
    if (value == kMrwNoColor) return {};
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>((value >> 16) & 0xFF));
}

// The fields of the kind not chosen by PageType are not stored, so they come back from FromBytes
// as their defaults.
TMrwPageBytes TMrwPageRecord::ToBytes() const {
    TMrwPageBytes bytes{};
    TPacked p(bytes);
    bytes[0] = PageType;
    // The global layout uses all 18 bytes: two single bytes, two floats at 3 and 7, the count at
    // 11, the resolution at 15 and the options in byte 17. A new field would not fit without a
    // larger record.
    if (PageType == mrwPageGlobal) {
        bytes[1] = PaperType;
        bytes[2] = PaperOrientation;
        p.Put<float>(3, PaperHeight);
        p.Put<float>(7, PaperWidth);
        p.Put<std::int32_t>(11, PageCount);
        p.Put<std::int16_t>(15, PixelsPerInch);
        bytes[17] = Options;
    } else {
        // Three 32-bit values end at byte 12; bytes 13 to 17 stay zero.
        p.Put<std::int32_t>(1, PageNumber);
        p.Put<std::int32_t>(5, FirstObject);
        p.Put<std::int32_t>(9, NumberOfObjects);
    }
    return bytes;
}

TMrwPageRecord TMrwPageRecord::FromBytes(const TMrwPageBytes& bytes) {
    TUnpacked u(bytes);
    TMrwPageRecord r;
    r.PageType = static_cast<TMrwPageType>(bytes[0]);
    // Any type other than 0 is read with the page layout, including values that the enum does not
    // name.
    if (r.PageType == mrwPageGlobal) {
        r.PaperType = bytes[1];
        r.PaperOrientation = bytes[2];
        r.PaperHeight = u.Get<float>(3);
        r.PaperWidth = u.Get<float>(7);
        r.PageCount = u.Get<std::int32_t>(11);
        r.PixelsPerInch = u.Get<std::int16_t>(15);
        r.Options = bytes[17];
    } else {
        r.PageNumber = u.Get<std::int32_t>(1);
        r.FirstObject = u.Get<std::int32_t>(5);
        r.NumberOfObjects = u.Get<std::int32_t>(9);
    }
    return r;
}

// Both kinds of font share one layout; the flag survives only in the type byte, from which
// FromRecord restores it.
TMrwItemRecord TMrwFontItem::ToRecord() const {
    auto record = Typed(barcodeFont ? mrwItemBarcodeFont : mrwItemFont);
    TPacked p(record.bytes);
    p.Put<std::uint32_t>(1, FontColor);
    p.Put<std::int16_t>(5, FontSize);
    record.bytes[7] = FontStyle;
    // The font name itself is not in the record: start and length point into the byte store, as
    // they do for the texts of labels. The last used byte is 15.
    p.Put<std::uint32_t>(8, FontStart);
    p.Put<std::uint32_t>(12, FontLength);
    return record;
}

TMrwFontItem TMrwFontItem::FromRecord(const TMrwItemRecord& record) {
    TUnpacked u(record.bytes);
    TMrwFontItem f;
    f.barcodeFont = record.ItemType() == mrwItemBarcodeFont;
    f.FontColor = u.Get<std::uint32_t>(1);
    f.FontSize = u.Get<std::int16_t>(5);
    f.FontStyle = record.bytes[7];
    f.FontStart = u.Get<std::uint32_t>(8);
    f.FontLength = u.Get<std::uint32_t>(12);
    return f;
}

TMrwItemRecord TMrwLabelItem::ToRecord() const {
    auto record = Typed(mrwItemLabel);
    TPacked p(record.bytes);
    // LabelRight comes before LabelBottom here, to match TBox.
    PutBox(p, {LabelTop, LabelLeft, LabelRight, LabelBottom});
    record.bytes[9] = Alignment;
    p.Put<std::uint32_t>(10, BackgroundColor);
    record.bytes[14] = LineWrap;
    // Start and length fall on odd offsets because LineWrap takes the single byte 14; the label
    // ends at byte 22, one short of the record's end.
    p.Put<std::uint32_t>(15, LabelStart);
    p.Put<std::uint32_t>(19, LabelLength);
    return record;
}

TMrwLabelItem TMrwLabelItem::FromRecord(const TMrwItemRecord& record) {
    TUnpacked u(record.bytes);
    TMrwLabelItem l;
    const TBox box = GetBox(u);
    l.LabelTop = box.top, l.LabelLeft = box.left, l.LabelRight = box.right, l.LabelBottom = box.bottom;
    l.Alignment = record.bytes[9];
    l.BackgroundColor = u.Get<std::uint32_t>(10);
    l.LineWrap = record.bytes[14];
    l.LabelStart = u.Get<std::uint32_t>(15);
    l.LabelLength = u.Get<std::uint32_t>(19);
    return l;
}

TMrwItemRecord TMrwAngleItem::ToRecord() const {
    auto record = Typed(mrwItemAngle);
    TPacked p(record.bytes);
    PutBox(p, {AngleTop, AngleLeft, AngleRight, AngleBottom});
    // The 16-bit angle moves the following fields one byte further than in a label, and the length
    // then ends exactly at byte 23.
    p.Put<std::uint16_t>(9, Angle);
    p.Put<std::uint32_t>(11, AngleBackground);
    record.bytes[15] = AngleOptions;
    p.Put<std::uint32_t>(16, AngleStart);
    p.Put<std::uint32_t>(20, AngleLength);
    return record;
}

TMrwAngleItem TMrwAngleItem::FromRecord(const TMrwItemRecord& record) {
    TUnpacked u(record.bytes);
    TMrwAngleItem a;
    const TBox box = GetBox(u);
    a.AngleTop = box.top, a.AngleLeft = box.left, a.AngleRight = box.right, a.AngleBottom = box.bottom;
    a.Angle = u.Get<std::uint16_t>(9);
    a.AngleBackground = u.Get<std::uint32_t>(11);
    a.AngleOptions = record.bytes[15];
    a.AngleStart = u.Get<std::uint32_t>(16);
    a.AngleLength = u.Get<std::uint32_t>(20);
    return a;
}

TMrwItemRecord TMrwShapeItem::ToRecord() const {
    auto record = Typed(mrwItemShape);
    TPacked p(record.bytes);
    PutBox(p, {ShapeTop, ShapeLeft, ShapeRight, ShapeBottom});
    // The kind is a character code stored in 16 bits: 'R' is written as 0x52 followed by 0x00.
    p.Put<std::uint16_t>(9, ShapeType);
    p.Put<std::uint32_t>(11, BrushColor);
    record.bytes[15] = BrushStyle;
    p.Put<std::uint32_t>(16, PenColor);
    record.bytes[20] = PenMode;
    record.bytes[21] = PenStyle;
    // The width occupies the last two bytes, 22 and 23, so a shape record has no room left.
    p.Put<std::int16_t>(22, PenWidth);
    return record;
}

TMrwShapeItem TMrwShapeItem::FromRecord(const TMrwItemRecord& record) {
    TUnpacked u(record.bytes);
    TMrwShapeItem s;
    const TBox box = GetBox(u);
    s.ShapeTop = box.top, s.ShapeLeft = box.left, s.ShapeRight = box.right, s.ShapeBottom = box.bottom;
    s.ShapeType = u.Get<std::uint16_t>(9);
    s.BrushColor = u.Get<std::uint32_t>(11);
    s.BrushStyle = record.bytes[15];
    s.PenColor = u.Get<std::uint32_t>(16);
    s.PenMode = record.bytes[20];
    s.PenStyle = record.bytes[21];
    s.PenWidth = u.Get<std::int16_t>(22);
    return s;
}

TMrwItemRecord TMrwImageItem::ToRecord() const {
    auto record = Typed(mrwItemImage);
    TPacked p(record.bytes);
    PutBox(p, {ImageTop, ImageLeft, ImageRight, ImageBottom});
    // Position and size of the picture in the byte store; the record carries no pixel data.
    p.Put<std::uint32_t>(9, ImageStart);
    p.Put<std::uint32_t>(13, ImageLength);
    return record;
}

TMrwImageItem TMrwImageItem::FromRecord(const TMrwItemRecord& record) {
    TUnpacked u(record.bytes);
    TMrwImageItem i;
    const TBox box = GetBox(u);
    i.ImageTop = box.top, i.ImageLeft = box.left, i.ImageRight = box.right, i.ImageBottom = box.bottom;
    i.ImageStart = u.Get<std::uint32_t>(9);
    i.ImageLength = u.Get<std::uint32_t>(13);
    return i;
}

TMrwItemRecord TMrwBarcodeItem::ToRecord() const {
    auto record = Typed(mrwItemBarcode);
    TPacked p(record.bytes);
    PutBox(p, {BarcodeTop, BarcodeLeft, BarcodeRight, BarcodeBottom});
    const std::uint8_t flags[] = {BarcodeType, BarcodeAlignment, BarcodeOrientation, BarcodeShowText,
                                  BarcodeCheckDigit, BarcodeAutoSizeFont, BarcodeUnused};
    // The seven single bytes land at offsets 9 to 15 in the order of the list, directly before the
    // start at 16. FromRecord reads them by number, so reordering the list would mix up the
    // fields.
    std::copy(std::begin(flags), std::end(flags), record.bytes.begin() + 9);
    p.Put<std::uint32_t>(16, BarcodeStart);
    p.Put<std::uint32_t>(20, BarcodeLength);
    return record;
}

TMrwBarcodeItem TMrwBarcodeItem::FromRecord(const TMrwItemRecord& record) {
    TUnpacked u(record.bytes);
    TMrwBarcodeItem b;
    const TBox box = GetBox(u);
    b.BarcodeTop = box.top, b.BarcodeLeft = box.left, b.BarcodeRight = box.right, b.BarcodeBottom = box.bottom;
    b.BarcodeType = record.bytes[9];
    b.BarcodeAlignment = record.bytes[10];
    b.BarcodeOrientation = record.bytes[11];
    b.BarcodeShowText = record.bytes[12];
    b.BarcodeCheckDigit = record.bytes[13];
    b.BarcodeAutoSizeFont = record.bytes[14];
    // The unused byte is carried through as well, so reading a barcode record and writing it again
    // reproduces it.
    b.BarcodeUnused = record.bytes[15];
    b.BarcodeStart = u.Get<std::uint32_t>(16);
    b.BarcodeLength = u.Get<std::uint32_t>(20);
    return b;
}
