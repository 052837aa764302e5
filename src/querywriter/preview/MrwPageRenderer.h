#pragma once
// Draws one stored page onto a painter: labels in their fonts, shapes and images, in page pixels at the
// application's scaling pixels per inch. The caller sets the painter's mapping (window = the page in
// pixels, viewport = the zoomed page on screen or the sheet on a printer). Angle and barcode items are
// not drawn.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/preview/MrwPageRecords.h"

#include <QFont>
#include <QColor>

class QPainter;
class TMrwPageStore;

struct OSTRIVO_QUERYWRITER_EXPORT TMrwDrawTarget {
    bool printer = false;
    int pixelsPerInch = 96;        // S: the application's scaling pixels per inch
    int storePixelsPerInch = 96;   // the store's, at which its coordinates were written
    QFont baseFont;                // the canvas font before the page's first font item
};

class OSTRIVO_QUERYWRITER_EXPORT TMrwPageRenderer {
public:
    explicit TMrwPageRenderer(TMrwPageStore& store) : store_(store) {}

    // False when the page or one of its items cannot be read (the store has reported it).
    bool DrawPage(QPainter& painter, int pageNumber, const TMrwDrawTarget& target);

    // The font height in page pixels for a stored size in points, as the scaled screens size it.
    static int FontPixelHeight(int points, const TMrwDrawTarget& target);
    // Right edge growth of a label on the printer: 1, plus (10 × S − 960) / 96 when S is not 96.
    static int PrinterLabelWidening(int pixelsPerInch);

private:
    void ApplyFont(QPainter& painter, const TMrwFontItem& item, const TMrwDrawTarget& target);
    void DrawLabel(QPainter& painter, const TMrwLabelItem& item, const TMrwDrawTarget& target);
    void DrawShape(QPainter& painter, const TMrwShapeItem& item, const TMrwDrawTarget& target);
    void DrawImage(QPainter& painter, const TMrwImageItem& item, const TMrwDrawTarget& target);

    TMrwPageStore& store_;
    QFont font_;
    QColor fontColor_;
    int fontPoints_ = 10;
};
