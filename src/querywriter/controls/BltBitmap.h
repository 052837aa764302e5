#pragma once
// The scratch image of the gauge: made the size of a template and filled with the window-frame colour.
#include "querywriter/QuerywriterExport.h"

#include <QImage>

class OSTRIVO_QUERYWRITER_EXPORT TBltBitmap : public QImage {
public:
    TBltBitmap() = default;
    void MakeLike(const QImage& aTemplate);
};
