#pragma once
// What the page setup reads and writes of a query or report document: its page, its label layout, the
// distinct flag of its first query step, and its help. The query document offers this face to the
// setup form; measures are in inches.
#include "querywriter/QuerywriterExport.h"
// The page size box lists the sizes in the order of TmpqPageSize, so its index is that value.
#include "querywriter/vocabulary/mpqTypes.h"

#include <QFont>
#include <QString>

enum TmpqPageOrientationIndex { mpqPortrait = 0, mpqLandscape = 1 };

struct OSTRIVO_QUERYWRITER_EXPORT TMpqPageSettings {
    double PageHeight = 11;
    double PageWidth = 8.5;
    double MarginTop = 0.3;
    double MarginBottom = 0.3;
    double MarginLeft = 0.3;
    double MarginRight = 0.3;
    int PageSize = mpqPageLetter;
    int PageOrientation = mpqPortrait;
    QString TitleCaption;
    QString HeaderCaption;
    QString FooterCaption;
    QFont TitleFont;
    QFont HeaderFont;
    QFont FooterFont;
    QFont RecordFont;
    // How far the top and left margins moved at the last save (the layout shifts its objects by them).
    double ChangeTop = 0;
    double ChangeLeft = 0;
};

struct OSTRIVO_QUERYWRITER_EXPORT TMpqLabelSettings {
    bool Active = false;
    double LabelHeight = 1;
    double LabelWidth = 2.625;
    double GutterAcross = 0.125;
    double GutterDown = 0;
    int NumberAcross = 3;
    int NumberDown = 10;
};

class OSTRIVO_QUERYWRITER_EXPORT IMpqSetupDocument {
public:
    virtual ~IMpqSetupDocument() = default;
    virtual bool IsReport() const = 0;
    virtual TMpqPageSettings& Page() = 0;
    virtual TMpqLabelSettings& Labels() = 0;
    virtual bool Distinct() const = 0;
    virtual void SetDistinct(bool distinct) = 0;
    // Opens a help topic of the query help (reportHelp false) or of the report help.
    virtual void ShowHelp(int topic, bool reportHelp) = 0;
};
