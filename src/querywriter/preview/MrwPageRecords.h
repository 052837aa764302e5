#pragma once
// The records of a page store: 18-byte page records (record 0 global, record n page n) and 24-byte item
// records, packed little-endian at fixed offsets. Colours are 32-bit RGB values with red in the low byte.
#include "querywriter/QuerywriterExport.h"

#include <QColor>
#include <array>
#include <cstdint>

inline constexpr int kMrwPageRecordSize = 18;
inline constexpr int kMrwItemRecordSize = 24;
// A colour value that stands for "no colour": the label's background is left as it is.
inline constexpr std::uint32_t kMrwNoColor = 0x1FFFFFFF;

OSTRIVO_QUERYWRITER_EXPORT std::uint32_t MrwColorValue(const QColor& color);
OSTRIVO_QUERYWRITER_EXPORT QColor MrwColor(std::uint32_t value);

enum TMrwPageType : std::uint8_t { mrwPageGlobal = 0, mrwPagePage = 1 };

using TMrwPageBytes = std::array<std::uint8_t, kMrwPageRecordSize>;
using TMrwItemBytes = std::array<std::uint8_t, kMrwItemRecordSize>;

// The global and the page record share one layout; which fields count depends on PageType.
struct OSTRIVO_QUERYWRITER_EXPORT TMrwPageRecord {
    TMrwPageType PageType = mrwPageGlobal;
    // global record
    std::uint8_t PaperType = 0;
    std::uint8_t PaperOrientation = 0;
    float PaperHeight = 0;
    float PaperWidth = 0;
    std::int32_t PageCount = 0;
    std::int16_t PixelsPerInch = 0;
    std::uint8_t Options = 0;
    // page record
    std::int32_t PageNumber = 0;
    std::int32_t FirstObject = 0;
    std::int32_t NumberOfObjects = 0;

    TMrwPageBytes ToBytes() const;
    static TMrwPageRecord FromBytes(const TMrwPageBytes& bytes);
};

enum TMrwItemType : std::uint8_t {
    mrwItemLabel = 0,
    mrwItemFont = 1,
    mrwItemShape = 2,
    mrwItemImage = 3,
    mrwItemAngle = 4,
    mrwItemBarcode = 5,
    mrwItemBarcodeFont = 6,
};

// One item record as stored; the typed views below read and write its fields.
struct OSTRIVO_QUERYWRITER_EXPORT TMrwItemRecord {
    TMrwItemBytes bytes{};
    TMrwItemType ItemType() const { return static_cast<TMrwItemType>(bytes[0]); }
};

enum TMrwFontStyle : std::uint8_t { mrwFontBold = 1, mrwFontItalic = 2, mrwFontUnderline = 4, mrwFontStrikeOut = 8 };

struct OSTRIVO_QUERYWRITER_EXPORT TMrwFontItem {
    bool barcodeFont = false;
    std::uint32_t FontColor = 0;
    std::int16_t FontSize = 10;
    std::uint8_t FontStyle = 0;
    std::uint32_t FontStart = 0;
    std::uint32_t FontLength = 0;  // 0 keeps the current font name

    TMrwItemRecord ToRecord() const;
    static TMrwFontItem FromRecord(const TMrwItemRecord& record);
};

// DrawText flags of a label.
enum TMrwTextFlags : std::uint8_t {
    mrwAlignLeft = 0,
    mrwAlignCenter = 1,
    mrwAlignRight = 2,
    mrwWordBreak = 16,
    mrwSingleLine = 32,
};

struct OSTRIVO_QUERYWRITER_EXPORT TMrwLabelItem {
    std::int16_t LabelTop = 0, LabelLeft = 0, LabelRight = 0, LabelBottom = 0;
    std::uint8_t Alignment = mrwAlignLeft;
    std::uint32_t BackgroundColor = kMrwNoColor;
    std::uint8_t LineWrap = mrwWordBreak;
    std::uint32_t LabelStart = 0;
    std::uint32_t LabelLength = 0;

    TMrwItemRecord ToRecord() const;
    static TMrwLabelItem FromRecord(const TMrwItemRecord& record);
};

struct OSTRIVO_QUERYWRITER_EXPORT TMrwAngleItem {
    std::int16_t AngleTop = 0, AngleLeft = 0, AngleRight = 0, AngleBottom = 0;
    std::uint16_t Angle = 0;
    std::uint32_t AngleBackground = 0;
    std::uint8_t AngleOptions = 0;
    std::uint32_t AngleStart = 0;
    std::uint32_t AngleLength = 0;

    TMrwItemRecord ToRecord() const;
    static TMrwAngleItem FromRecord(const TMrwItemRecord& record);
};

// Shape kinds: 'C' ellipse, 'H' horizontal line, 'V' vertical line, 'R' rectangle, 'L' rectangle shown
// on screen only. Brush styles: 0 solid, 1 clear, 2-7 hatches. Pen styles: 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot, 5 clear, 6 inside frame.
struct OSTRIVO_QUERYWRITER_EXPORT TMrwShapeItem {
    std::int16_t ShapeTop = 0, ShapeLeft = 0, ShapeRight = 0, ShapeBottom = 0;
    std::uint16_t ShapeType = 'R';
    std::uint32_t BrushColor = 0xFFFFFF;
    std::uint8_t BrushStyle = 0;
    std::uint32_t PenColor = 0;
    std::uint8_t PenMode = 4;  // copy
    std::uint8_t PenStyle = 0;
    std::int16_t PenWidth = 1;

    TMrwItemRecord ToRecord() const;
    static TMrwShapeItem FromRecord(const TMrwItemRecord& record);
};

struct OSTRIVO_QUERYWRITER_EXPORT TMrwImageItem {
    std::int16_t ImageTop = 0, ImageLeft = 0, ImageRight = 0, ImageBottom = 0;
    std::uint32_t ImageStart = 0;
    std::uint32_t ImageLength = 0;

    TMrwItemRecord ToRecord() const;
    static TMrwImageItem FromRecord(const TMrwItemRecord& record);
};

struct OSTRIVO_QUERYWRITER_EXPORT TMrwBarcodeItem {
    std::int16_t BarcodeTop = 0, BarcodeLeft = 0, BarcodeRight = 0, BarcodeBottom = 0;
    std::uint8_t BarcodeType = 0, BarcodeAlignment = 0, BarcodeOrientation = 0, BarcodeShowText = 0,
                 BarcodeCheckDigit = 0, BarcodeAutoSizeFont = 0, BarcodeUnused = 0;
    std::uint32_t BarcodeStart = 0;
    std::uint32_t BarcodeLength = 0;

    TMrwItemRecord ToRecord() const;
    static TMrwBarcodeItem FromRecord(const TMrwItemRecord& record);
};
