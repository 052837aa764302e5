/*
 * Converts a document's page settings to and from "Page." text properties. Write emits the
 * properties through a TTextWriter, and Read takes them back one at a time, returning false for a
 * name it does not know so that the caller can try it elsewhere. Enumerations travel as names from
 * two tables shared by both directions, and the four fonts go through a common pair of helpers
 * whose height arithmetic must stay matched.
 */
#include "querywriter/document/QueryPage.h"

#include "querywriter/schema/ComponentText.h"
#include "querywriter/schema/PersistentObject.h"

namespace {

// Indexed by the ordinal of TmpqPageSize, so the order here must follow the enumeration. A name
// moved or inserted out of step would store one size and read back another.
const char* const kPageSizes[] = {"mpqPageCustom", "mpqPageLetter", "mpqPageLegal", "mpqPageTabloid", "mpqPageA3",
                                  "mpqPageA4",     "mpqPageA5",     "mpqPageMini",  "mpqUSFanFold",   "mpqA10"};
const char* const kOrientations[] = {"mpqPagePortrait", "mpqPageLandscape"};

void WriteFont(TTextWriter& w, const QString& name, const TmpqPageFont& font) {
    w.Integer(name + QStringLiteral(".Color"), font.Color);
    // Size is stored as a negative height in integer arithmetic: 10 gives -40 / 3 = -13, the
    // fraction being cut off. ReadFont undoes exactly this.
    w.Integer(name + QStringLiteral(".Height"), -font.Size * 4 / 3);
    w.String(name + QStringLiteral(".Name"), font.Name);
    w.Identifier(name + QStringLiteral(".Style"), font.Bold ? QStringLiteral("[fsBold]") : QStringLiteral("[]"));
}

// False if the property belongs to another font or its part is unknown. The dot is part of the
// prefix test, so a longer font name cannot match by accident.
bool ReadFont(const TTextProperty& p, const QString& name, TmpqPageFont& font) {
    if (!p.name.startsWith(name + u'.'))
        return false;
    const QString part = p.name.mid(name.size() + 1);
    if (part == u"Color") font.Color = quint32(IntegerOf(p));
    else if (part == u"Height") font.Size = int((-IntegerOf(p) * 3 + 2) / 4);
    else if (part == u"Name") font.Name = TextOf(p);
    else if (part == u"Style") font.Bold = p.value.strings.contains(QStringLiteral("fsBold"));
    else if (part == u"Size") font.Size = int(IntegerOf(p));
    else return part == u"Charset";
    return true;
}

// Finds the ordinal of a stored name, ignoring case. The array is taken by reference so that its
// length is deduced. An unknown name throws with the property and its line rather than falling
// back to a default.
template <size_t N>
int IndexOf(const char* const (&names)[N], const TTextProperty& p) {
    const QString value = IdentifierOf(p);
    for (size_t i = 0; i < N; ++i)
        if (value.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return int(i);
    throw EmpqError(QStringLiteral("Error: %1 is no value of %2 (line %3)").arg(value, p.name).arg(p.line));
}

}  // namespace

// Empty captions are left out, and Read then never touches those fields; a page read back should
// therefore start from default values.
void TmpqPage::Write(TTextWriter& w) const {
    if (!FooterCaption.isEmpty()) w.String(QStringLiteral("Page.FooterCaption"), FooterCaption);
    WriteFont(w, QStringLiteral("Page.FooterFont"), FooterFont);
    if (!HeaderCaption.isEmpty()) w.String(QStringLiteral("Page.HeaderCaption"), HeaderCaption);
    WriteFont(w, QStringLiteral("Page.HeaderFont"), HeaderFont);
    w.Float(QStringLiteral("Page.MarginBottom"), MarginBottom);
    w.Float(QStringLiteral("Page.MarginLeft"), MarginLeft);
    w.Float(QStringLiteral("Page.MarginRight"), MarginRight);
    w.Float(QStringLiteral("Page.MarginTop"), MarginTop);
    w.Float(QStringLiteral("Page.PageHeight"), PageHeight);
    w.Float(QStringLiteral("Page.PageWidth"), PageWidth);
    // The ordinal indexes the table unchecked, so PageSize must be one of the ten values listed
    // there.
    w.Identifier(QStringLiteral("Page.PageSize"), QString::fromLatin1(kPageSizes[PageSize]));
    w.Identifier(QStringLiteral("Page.PageOrientation"), QString::fromLatin1(kOrientations[PageOrientation]));
    WriteFont(w, QStringLiteral("Page.RecordFont"), RecordFont);
    if (!TitleCaption.isEmpty()) w.String(QStringLiteral("Page.TitleCaption"), TitleCaption);
    WriteFont(w, QStringLiteral("Page.TitleFont"), TitleFont);
}

bool TmpqPage::Read(const TTextProperty& p) {
    const QString& n = p.name;
    if (n == u"Page.FooterCaption") FooterCaption = TextOf(p);
    else if (n == u"Page.HeaderCaption") HeaderCaption = TextOf(p);
    else if (n == u"Page.TitleCaption") TitleCaption = TextOf(p);
    else if (n == u"Page.MarginBottom") MarginBottom = FloatOf(p);
    else if (n == u"Page.MarginLeft") MarginLeft = FloatOf(p);
    else if (n == u"Page.MarginRight") MarginRight = FloatOf(p);
    else if (n == u"Page.MarginTop") MarginTop = FloatOf(p);
    else if (n == u"Page.PageHeight") PageHeight = FloatOf(p);
    else if (n == u"Page.PageWidth") PageWidth = FloatOf(p);
    else if (n == u"Page.PageSize") PageSize = TmpqPageSize(IndexOf(kPageSizes, p));
    else if (n == u"Page.PageOrientation") PageOrientation = TmpqPageOrientation(IndexOf(kOrientations, p));
    else return ReadFont(p, QStringLiteral("Page.FooterFont"), FooterFont) || ReadFont(p, QStringLiteral("Page.HeaderFont"), HeaderFont) ||
                ReadFont(p, QStringLiteral("Page.RecordFont"), RecordFont) || ReadFont(p, QStringLiteral("Page.TitleFont"), TitleFont);
    return true;
}
