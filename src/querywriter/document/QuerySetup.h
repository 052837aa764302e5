#pragma once
// The page setup of a query document, run without the writer's enumerations in sight (the setup's
// own page-size names would collide with them): the page as plain values in, the person's choices out.
#include "querywriter/QuerywriterExport.h"

#include <QFont>
#include <QString>
#include <functional>

struct OSTRIVO_QUERYWRITER_EXPORT TQuerySetupValues {
    double PageHeight = 11, PageWidth = 8.5, MarginTop = 0.3, MarginBottom = 0.3, MarginLeft = 0.3, MarginRight = 0.3;
    int PageSize = 1, PageOrientation = 0;  // ordinals of the page size and orientation
    QString TitleCaption, HeaderCaption, FooterCaption;
    QFont TitleFont, HeaderFont, FooterFont, RecordFont;
    bool Distinct = false;
};

// Shows the page setup for a query (no label page, no layout group); on OK the values take the
// person's choices and the result is true. `help` opens a topic of the query help.
OSTRIVO_QUERYWRITER_EXPORT bool RunQuerySetup(TQuerySetupValues& values, const std::function<void(int topic)>& help);
