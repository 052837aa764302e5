/*
 * Plain value types with usable defaults: a fresh TmpqPage is an upright Letter page with Arial
 * fonts. Write and Read carry the page to and from the document's text form, while the labels are
 * held here as data alone.
 */
#pragma once
// The page and label settings a query or report document carries in its file.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QString>

class TTextWriter;
struct TTextProperty;

struct OSTRIVO_QUERYWRITER_EXPORT TmpqPageFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    bool Bold = false;
    quint32 Color = 0;  // black
    // Sizes above 13 come out bold, so the 14 point header and 18 point title are bold and the 10
    // point fonts are not. The initializer is positional and depends on the order of the fields
    // above.
    static TmpqPageFont Default(int size) { return TmpqPageFont{QStringLiteral("Arial"), size, size > 13, 0}; }
    bool operator==(const TmpqPageFont&) const = default;
};

struct OSTRIVO_QUERYWRITER_EXPORT TmpqPage {
    QString FooterCaption, HeaderCaption, TitleCaption;
    TmpqPageFont FooterFont = TmpqPageFont::Default(10);
    TmpqPageFont HeaderFont = TmpqPageFont::Default(14);
    TmpqPageFont RecordFont = TmpqPageFont::Default(10);
    TmpqPageFont TitleFont = TmpqPageFont::Default(18);
    double MarginBottom = 0.3, MarginLeft = 0.3, MarginRight = 0.3, MarginTop = 0.3;
    double PageHeight = 11.0, PageWidth = 8.5;
    TmpqPageSize PageSize = mpqPageLetter;
    TmpqPageOrientation PageOrientation = mpqPagePortrait;
    // Compares member by member, so a new field joins the comparison by itself; Write and Read
    // have to be extended by hand.
    bool operator==(const TmpqPage&) const = default;

    void Write(TTextWriter& writer) const;
    // False for a property that is not the page's.
    bool Read(const TTextProperty& property);
};

struct OSTRIVO_QUERYWRITER_EXPORT TmpqLabels {
    bool Active = false;
    // At most 255 each way; zero stands until a layout is set.
    quint8 NumberAcross = 0, NumberDown = 0;
    double GutterAcross = 0, GutterDown = 0, LabelHeight = 0, LabelWidth = 0;
    bool operator==(const TmpqLabels&) const = default;
};
