#pragma once
// The fonts, pens, brushes and colours of layout objects as report files store them, and the one
// table that turns them into Qt's: colours are blue-green-red values (red in the low byte) or system
// colours (the high bit set), resolved to fixed RGB values before they reach a page.
#include "querywriter/QuerywriterExport.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

class TTextWriter;
struct TTextProperty;

inline constexpr quint32 kColorBlack = 0x000000;
inline constexpr quint32 kColorWhite = 0xFFFFFF;
inline constexpr quint32 kColorRed = 0x0000FF;

// The plain RGB value of a colour (system colours resolved); what page items carry.
OSTRIVO_QUERYWRITER_EXPORT quint32 ResolveColor(quint32 color);
OSTRIVO_QUERYWRITER_EXPORT QColor ToQColor(quint32 color);
// A colour by its stored name ("clWhite", "clWindow") or number; false for a name the table lacks.
OSTRIVO_QUERYWRITER_EXPORT bool ColorFromName(const QString& name, quint32& color);
// The stored name of a colour that has one, else empty.
OSTRIVO_QUERYWRITER_EXPORT QString ColorName(quint32 color);

enum TmpqFontStyle : quint8 { mpqFontBold = 1, mpqFontItalic = 2, mpqFontUnderline = 4, mpqFontStrikeOut = 8 };

struct OSTRIVO_QUERYWRITER_EXPORT TmpqFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10;  // points
    quint32 Color = kColorBlack;
    quint8 Style = 0;
    bool operator==(const TmpqFont&) const = default;
    // The font at layout pixels (96 per inch): its pixel height is the points at that resolution.
    QFont ToQFont() const;
};

// Pen styles and modes, brush styles: the stored ordinals (solid 0 ... inside frame 6; black 0 ...
// copy 4 ...; solid 0, clear 1, hatches 2 to 7).
struct OSTRIVO_QUERYWRITER_EXPORT TmpqPen {
    quint32 Color = kColorBlack;
    quint8 Mode = 4;
    quint8 Style = 0;
    int Width = 1;
    bool operator==(const TmpqPen&) const = default;
};

struct OSTRIVO_QUERYWRITER_EXPORT TmpqBrush {
    quint32 Color = kColorWhite;
    quint8 Style = 1;
    bool operator==(const TmpqBrush&) const = default;
};

// Nested properties ("Font.Name", "Pen.Width", ...). Font heights are pixels at `pixelsPerInch`.
OSTRIVO_QUERYWRITER_EXPORT void WriteFont(TTextWriter& writer, const QString& prefix, const TmpqFont& font);
OSTRIVO_QUERYWRITER_EXPORT bool ReadFont(const TTextProperty& property, const QString& prefix, TmpqFont& font, int pixelsPerInch);
OSTRIVO_QUERYWRITER_EXPORT void WritePen(TTextWriter& writer, const TmpqPen& pen);
OSTRIVO_QUERYWRITER_EXPORT bool ReadPen(const TTextProperty& property, TmpqPen& pen);
OSTRIVO_QUERYWRITER_EXPORT void WriteBrush(TTextWriter& writer, const TmpqBrush& brush);
OSTRIVO_QUERYWRITER_EXPORT bool ReadBrush(const TTextProperty& property, TmpqBrush& brush);
OSTRIVO_QUERYWRITER_EXPORT void WriteColor(TTextWriter& writer, const QString& name, quint32 color);
OSTRIVO_QUERYWRITER_EXPORT quint32 ReadColor(const TTextProperty& property);
