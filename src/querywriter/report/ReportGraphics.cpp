/*
 * Converts the colours, fonts, pens and brushes of layout objects between memory and the text of
 * report files, and turns colours and fonts into Qt's. Writers look up names in the tables and
 * readers search the same tables, so both directions stay in step. ReadFont, ReadPen and ReadBrush
 * take one property at a time and return false when its name is not theirs, so a caller can offer
 * it elsewhere. A colour, pen or brush word missing from the tables throws EmpqError with its
 * line. No state is kept between calls.
 */
#include "querywriter/report/ReportGraphics.h"

#include "querywriter/preview/MrwRounding.h"
#include "querywriter/schema/ComponentText.h"
#include "querywriter/schema/PersistentObject.h"
#include "querywriter/vocabulary/mpqTypes.h"

namespace {

struct NamedColor {
    const char* name;
    quint32 value;
};

// The named colours of report files; system colours (0x80000000 + index) with the fixed values a
// standard desktop gives them, so that a page looks the same on every workstation.
const NamedColor kColors[] = {
    {"clBlack", 0x000000},     {"clMaroon", 0x000080},   {"clGreen", 0x008000},       {"clOlive", 0x008080},
    {"clNavy", 0x800000},      {"clPurple", 0x800080},   {"clTeal", 0x808000},        {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},    {"clRed", 0x0000FF},      {"clLime", 0x00FF00},        {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},        {"clWhite", 0xFFFFFF},
    {"clNone", 0x1FFFFFFF},    {"clDefault", 0x20000000}, {"clScrollBar", 0x80000000}, {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002}, {"clInactiveCaption", 0x80000003}, {"clMenu", 0x80000004},
    {"clWindow", 0x80000005},  {"clWindowFrame", 0x80000006}, {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008}, {"clCaptionText", 0x80000009}, {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E}, {"clBtnFace", 0x8000000F}, {"clBtnShadow", 0x80000010},
    {"clGrayText", 0x80000011}, {"clBtnText", 0x80000012}, {"clInfoText", 0x80000017}, {"clInfoBk", 0x80000018},
};

// RGB (red in the low byte) of the system colours by index.
const quint32 kSystemColors[] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000,
    0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000,
    0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF,
};

// A name's place in its list is the ordinal held in memory, here and in the lists below, so
// entries must not be reordered. pmCopy stands at 4, the default Mode of TmpqPen.
const char* const kPenStyles[] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};
const char* const kPenModes[] = {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
                                 "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
                                 "pmNotMask", "pmXor", "pmNotXor"};
// bsClear stands at 1, the default Style of TmpqBrush.
const char* const kBrushStyles[] = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                    "bsCross", "bsDiagCross"};
// The place is the bit number in TmpqFont::Style: fsUnderline at 2 is 1 << 2 = 4,
// mpqFontUnderline.
const char* const kFontStyles[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// Finds the word without regard to case. An unknown word throws instead of falling back to a
// default, so a damaged file is not loaded with a changed look.
template <size_t N>
quint8 OrdinalOf(const char* const (&names)[N], const TTextProperty& p) {
    const QString word = IdentifierOf(p);
    for (size_t i = 0; i < N; ++i)
        if (word.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return quint8(i);
    throw EmpqError(QStringLiteral("Error: %1 is no value of %2 (line %3)").arg(word, p.name).arg(p.line));
}

// An ordinal beyond the list is written as the first name, a pen style of 9 as psSolid, so that
// OrdinalOf can read back whatever is written.
template <size_t N>
QString NameOf(const char* const (&names)[N], quint8 ordinal) {
    return ordinal < N ? QString::fromLatin1(names[ordinal]) : QString::fromLatin1(names[0]);
}

}  // namespace

quint32 ResolveColor(quint32 color) {
    if (color & 0x80000000u) {
        // The low byte is the index: clBtnFace, 0x8000000F, is entry 15 and gives 0xF0F0F0. An
        // index past the table gives black.
        const quint32 index = color & 0xFFu;
        return index < std::size(kSystemColors) ? kSystemColors[index] : 0;
    }
    // These are clNone and clDefault, which name no colour of their own. The test must come before
    // the mask below, which would turn clDefault into black.
    if (color == 0x1FFFFFFF || color == 0x20000000)
        return kColorWhite;
    return color & 0xFFFFFFu;
}

QColor ToQColor(quint32 color) {
    const quint32 rgb = ResolveColor(color);
    // Red is taken from the low byte: clMaroon, 0x000080, becomes QColor(128, 0, 0).
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// Ignores case. For an unknown name, color keeps the value it had.
bool ColorFromName(const QString& name, quint32& color) {
    for (const NamedColor& c : kColors)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            color = c.value;
            return true;
        }
    return false;
}

QString ColorName(quint32 color) {
    for (const NamedColor& c : kColors)
        if (c.value == color)
            return QString::fromLatin1(c.name);
    return QString();
}

QFont TmpqFont::ToQFont() const {
    QFont font(Name);
    // 10 points are 13.33 and so 13 pixels. A pixel size keeps the text independent of the
    // screen's resolution, and Qt accepts only sizes above zero, hence the minimum of 1.
    font.setPixelSize(std::max(1, MrwRound(Size * 96.0 / 72.0)));
    font.setBold(Style & mpqFontBold);
    font.setItalic(Style & mpqFontItalic);
    font.setUnderline(Style & mpqFontUnderline);
    font.setStrikeOut(Style & mpqFontStrikeOut);
    return font;
}

void WriteColor(TTextWriter& w, const QString& name, quint32 color) {
    const QString word = ColorName(color);
    // A colour without a name is stored as its number, which ReadColor also accepts. The 64-bit
    // type keeps system colours positive: 0x80000013 is written as 2147483667.
    if (word.isEmpty())
        w.Integer(name, qint64(color));
    else
        w.Identifier(name, word);
}

quint32 ReadColor(const TTextProperty& p) {
    // A negative number wraps to its 32-bit pattern: -2147483643 is read as 0x80000005, clWindow.
    if (p.value.kind == TTextValue::Integer)
        return quint32(p.value.integer);
    quint32 color = 0;
    if (!ColorFromName(IdentifierOf(p), color))
        throw EmpqError(QStringLiteral("Error: %1 is no colour (line %2)").arg(p.value.text).arg(p.line));
    return color;
}

void WriteFont(TTextWriter& w, const QString& prefix, const TmpqFont& font) {
    WriteColor(w, prefix + QStringLiteral(".Color"), font.Color);
    // The height is stored as negative pixels at 96 per inch: size 10 gives -13, and ReadFont gets
    // 13 * 72 / 96 = 9.75, so 10 again. Rounding loses at most half a pixel, or 0.375 point, so
    // whole sizes survive writing and reading.
    w.Integer(prefix + QStringLiteral(".Height"), -MrwRound(font.Size * 96.0 / 72.0));
    w.String(prefix + QStringLiteral(".Name"), font.Name);
    QStringList styles;
    for (int bit = 0; bit < 4; ++bit)
        if (font.Style & (1 << bit))
            styles << QString::fromLatin1(kFontStyles[bit]);
    // A Style of 5 is written as [fsBold, fsUnderline], no style as [].
    w.Identifier(prefix + QStringLiteral(".Style"), u'[' + styles.join(QStringLiteral(", ")) + u']');
}

// True means the property was dealt with. Charset and Pitch count as known but change nothing;
// other unknown parts return false.
bool ReadFont(const TTextProperty& p, const QString& prefix, TmpqFont& font, int pixelsPerInch) {
    if (!p.name.startsWith(prefix + u'.'))
        return false;
    const QString part = p.name.mid(prefix.size() + 1);
    if (part == u"Color") font.Color = ReadColor(p);
    else if (part == u"Height") font.Size = std::max(1, MrwRound(-IntegerOf(p) * 72.0 / (pixelsPerInch > 0 ? pixelsPerInch : 96)));
    else if (part == u"Size") font.Size = int(IntegerOf(p));
    else if (part == u"Name") font.Name = TextOf(p);
    else if (part == u"Style") {
        if (p.value.kind != TTextValue::Set)
            throw EmpqError(QStringLiteral("Error: %1 must be a set (line %2)").arg(p.name).arg(p.line));
        // Cleared first, so the set replaces the old styles instead of adding to them. Members
        // that are no known style are passed over.
        font.Style = 0;
        for (const QString& member : p.value.strings)
            for (int bit = 0; bit < 4; ++bit)
                if (member.trimmed().compare(QLatin1String(kFontStyles[bit]), Qt::CaseInsensitive) == 0)
                    font.Style |= quint8(1 << bit);
    } else
        return part == u"Charset" || part == u"Pitch";
    return true;
}

void WritePen(TTextWriter& w, const TmpqPen& pen) {
    WriteColor(w, QStringLiteral("Pen.Color"), pen.Color);
    w.Identifier(QStringLiteral("Pen.Mode"), NameOf(kPenModes, pen.Mode));
    w.Identifier(QStringLiteral("Pen.Style"), NameOf(kPenStyles, pen.Style));
    w.Integer(QStringLiteral("Pen.Width"), pen.Width);
}

bool ReadPen(const TTextProperty& p, TmpqPen& pen) {
    if (p.name == u"Pen.Color") pen.Color = ReadColor(p);
    else if (p.name == u"Pen.Mode") pen.Mode = OrdinalOf(kPenModes, p);
    else if (p.name == u"Pen.Style") pen.Style = OrdinalOf(kPenStyles, p);
    else if (p.name == u"Pen.Width") pen.Width = int(IntegerOf(p));
    else return false;
    return true;
}

void WriteBrush(TTextWriter& w, const TmpqBrush& brush) {
    WriteColor(w, QStringLiteral("Brush.Color"), brush.Color);
    w.Identifier(QStringLiteral("Brush.Style"), NameOf(kBrushStyles, brush.Style));
}

// OrdinalOf and ReadColor throw before the assignment, so a bad value leaves the brush as it was.
bool ReadBrush(const TTextProperty& p, TmpqBrush& brush) {
    if (p.name == u"Brush.Color") brush.Color = ReadColor(p);
    else if (p.name == u"Brush.Style") brush.Style = OrdinalOf(kBrushStyles, p);
    else return false;
    return true;
}
