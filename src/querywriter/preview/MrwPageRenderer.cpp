/*
 * Draws a stored page by replaying its item records in order onto a painter. DrawPage loads the
 * page record and its items, then hands them on by type; a font item draws nothing itself but
 * changes the font and colour that the labels after it use, so the order of items matters. Texts
 * and pictures are fetched from the store while drawing. On screen, coordinates are rescaled from
 * the store's resolution to the target's, while on a printer they are taken as they are.
 */
#include "querywriter/preview/MrwPageRenderer.h"

#include "framework/scaling/DPIUtil.h"
#include "querywriter/preview/MrwPageStore.h"
#include "querywriter/preview/MrwRounding.h"

#include <QImage>
#include <QPainter>

namespace {

// Coordinates written at another pixels per inch are brought to S on screen (integer division).
int OnScreen(int value, const TMrwDrawTarget& target) {
    // A store resolution of zero or less also leaves the value alone, which avoids a division by
    // zero. Otherwise the fraction is cut off: 101 written at 96 and shown at 144 becomes 14544 /
    // 96 = 151.
    if (target.printer || target.storePixelsPerInch == target.pixelsPerInch || target.storePixelsPerInch <= 0) return value;
    return value * target.pixelsPerInch / target.storePixelsPerInch;
}

QRect Box(int left, int top, int right, int bottom, const TMrwDrawTarget& target) {
    const int l = OnScreen(left, target), t = OnScreen(top, target), r = OnScreen(right, target), b = OnScreen(bottom, target);
    // A QRect built from two points includes both corners, so the stored right and bottom edges
    // lose one pixel: edges 10 and 20 cover pixels 10 to 19, a width of 10.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

Qt::BrushStyle BrushStyleOf(std::uint8_t style) {
    // Indexed by the stored number, so the order of the table is part of the record format. A
    // number of 8 or more gives a solid brush.
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,     Qt::HorPattern,   Qt::VerPattern,
                                            Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return style < 8 ? styles[style] : Qt::SolidPattern;
}

Qt::PenStyle PenStyleOf(std::uint8_t style) {
    // The last entry, inside frame, has no counterpart among these pens and draws as a solid line,
    // as do numbers above 6.
    static const Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    return style < 7 ? styles[style] : Qt::SolidLine;
}

// Pen modes that a painter can reproduce; the others draw as a plain copy. Raster operations apply on
// screen only: a printer or PDF always copies.
QPainter::CompositionMode CompositionOf(std::uint8_t mode, bool printer) {
    if (printer) return QPainter::CompositionMode_SourceOver;
    // Modes 0, 1 and 4 end in the default as plain copies; for 0 and 1 DrawShape has already fixed
    // the pen colour to black or white. Mode 2 never gets here on the screen, because DrawShape
    // returns first.
    switch (mode) {
        case 3: return QPainter::RasterOp_NotDestination;                  // not
        case 5: return QPainter::RasterOp_NotSource;                       // not copy
        case 10: return QPainter::RasterOp_SourceOrDestination;            // merge
        case 12: return QPainter::RasterOp_SourceAndDestination;           // mask
        case 14: return QPainter::RasterOp_SourceXorDestination;           // xor
        case 15: return QPainter::RasterOp_NotSourceXorDestination;        // not xor
        default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

int TMrwPageRenderer::FontPixelHeight(int points, const TMrwDrawTarget& target) {
    const int s = target.pixelsPerInch;
    // Without a known startup resolution, 96 is assumed, which makes the factors of r below
    // neutral.
    const int r = StartupPixelsPerInch > 0 ? StartupPixelsPerInch : 96;
    const bool zoomModes = ScalingMode == dmFixed || ScalingMode == dmTemporary || ScalingMode == dmFull;
    if (target.printer) {
        if (!zoomModes || r == 96) return MrwRound(points * s / 72.0);
        // Ten points with s and r both 144 give 10 × 144 × 144 / 96 / 72 = 30 pixels; the branch
        // above would give 20.
        return MrwRound(points * static_cast<double>(s) * r / 96.0 / 72.0);
    }
    // The size stays a fraction until the single rounding at the end. With r at 96, s at 144 and a
    // zooming mode, 10 points become 15 and then 15 × 96 / 72 = 20 pixels; in dmWindows mode with
    // the same numbers neither factor applies and the result is 13.
    double size = points;
    if (ScalingMode == dmWindows && r != 96) size = size * s / 96.0;
    if (zoomModes) size = size * (r == 96 ? s : r) / 96.0;
    return MrwRound(size * r / 72.0);
}

int TMrwPageRenderer::PrinterLabelWidening(int pixelsPerInch) {
    if (pixelsPerInch == 96) return 1;
    // At 144 this is 1 + 480 / 96 = 6. Below 96 the second term is negative and can narrow the
    // label: 48 gives 1 − 5 = −4.
    return 1 + MrwRound((10.0 * pixelsPerInch - 960.0) / 96.0);
}

bool TMrwPageRenderer::DrawPage(QPainter& painter, int pageNumber, const TMrwDrawTarget& target) {
    TMrwPageRecord page;
    // Besides filling the page record, this call places the store at the page's first item, which
    // the ReadItem calls below rely on.
    if (!store_.ReadPageData(pageNumber, page)) return false;
    // Font and colour are members that last from item to item, so they are reset here; otherwise a
    // page would begin with the last font of the page drawn before.
    font_ = target.baseFont;
    fontColor_ = Qt::black;
    // A font sized in pixels reports a point size of −1; 10 points are used then.
    fontPoints_ = target.baseFont.pointSize() > 0 ? target.baseFont.pointSize() : 10;
    font_.setPixelSize(std::max(1, FontPixelHeight(fontPoints_, target)));
    painter.setFont(font_);
    // Items are read in one run; strings and images come from the byte store as they are met.
    std::vector<TMrwItemRecord> items(static_cast<std::size_t>(std::max(0, page.NumberOfObjects)));
    // Items are read before anything is drawn, so an unreadable one leaves the painter without
    // part of a page. A text or picture that fails later does not change the result: the label
    // stays without its text and the picture is skipped.
    for (auto& item : items)
        if (!store_.ReadItem(item)) return false;
    for (const auto& item : items) {
        switch (item.ItemType()) {
            case mrwItemFont:
            case mrwItemBarcodeFont:
                ApplyFont(painter, TMrwFontItem::FromRecord(item), target);
                break;
            case mrwItemLabel:
                DrawLabel(painter, TMrwLabelItem::FromRecord(item), target);
                break;
            case mrwItemShape:
                DrawShape(painter, TMrwShapeItem::FromRecord(item), target);
                break;
            case mrwItemImage:
                DrawImage(painter, TMrwImageItem::FromRecord(item), target);
                break;
            default:
                break;
        }
    }
    return true;
}

void TMrwPageRenderer::ApplyFont(QPainter& painter, const TMrwFontItem& item, const TMrwDrawTarget& target) {
    // The four styles are replaced, not added to: a style byte of 5 means bold and underlined, and
    // switches italic and strike-out off.
    font_.setBold(item.FontStyle & mrwFontBold);
    font_.setItalic(item.FontStyle & mrwFontItalic);
    font_.setUnderline(item.FontStyle & mrwFontUnderline);
    font_.setStrikeOut(item.FontStyle & mrwFontStrikeOut);
    if (item.FontLength > 0) font_.setFamily(store_.ReadString(item.FontStart, item.FontLength));
    fontColor_ = MrwColor(item.FontColor);
    fontPoints_ = item.FontSize;
    // Qt refuses a pixel size of zero or less, so very small sizes are held at 1.
    font_.setPixelSize(std::max(1, FontPixelHeight(item.FontSize, target)));
    painter.setFont(font_);
}

void TMrwPageRenderer::DrawLabel(QPainter& painter, const TMrwLabelItem& item, const TMrwDrawTarget& target) {
    QString caption = store_.ReadString(item.LabelStart, item.LabelLength);
    int right = item.LabelRight;
    if (target.printer) {
        // The space is added before the fit test below, so its width counts there.
        if (font_.italic() || item.Alignment == mrwAlignRight) caption += QLatin1Char(' ');
        right += PrinterLabelWidening(target.pixelsPerInch);
    }
    const int l = OnScreen(item.LabelLeft, target), t = OnScreen(item.LabelTop, target);
    const int r = OnScreen(right, target), b = OnScreen(item.LabelBottom, target);
    const QRect rect(l, t, r - l, b - t);

    int flags = 0;  // no prefix characters: an ampersand is drawn as it stands
    // LineWrap carries the vertical position too: bit 4 centres, bit 8 puts the text at the
    // bottom, and 4 wins if both are set. A value of 36 (32 + 4) is a single line centred in the
    // height.
    flags |= item.Alignment == mrwAlignCenter ? Qt::AlignHCenter : item.Alignment == mrwAlignRight ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (item.LineWrap & 4) ? Qt::AlignVCenter : (item.LineWrap & 8) ? Qt::AlignBottom : Qt::AlignTop;
    if (item.LineWrap & mrwWordBreak) flags |= Qt::TextWordWrap;
    if (item.LineWrap & mrwSingleLine) flags |= Qt::TextSingleLine;

    const QColor background = MrwColor(item.BackgroundColor);
    painter.setBackgroundMode(background.isValid() ? Qt::OpaqueMode : Qt::TransparentMode);
    if (background.isValid()) painter.setBackground(background);
    painter.setPen(fontColor_);
    // A one-line text that fits its box needs no clip, which costs a printed or PDF page dearly. The
    // font's own metrics are in page pixels, as the box is. A caption whose every character could be
    // the font's widest and still fit needs no measuring: most of a report's values are such.
    const QFontMetrics metrics(font_);
    if (!caption.contains(QLatin1Char('\n')) && metrics.height() <= rect.height() &&
        (qint64{caption.size()} * metrics.maxWidth() < rect.width() || metrics.horizontalAdvance(caption) < rect.width())) {
        painter.drawText(rect, flags, caption);
    } else {
        // Saving and restoring keeps the clip from cutting off the items that follow.
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(rect, flags, caption);
        painter.restore();
    }
    // Left opaque, the mode would also fill the gaps of dashed pens and hatched brushes in later
    // shapes.
    painter.setBackgroundMode(Qt::TransparentMode);
}

void TMrwPageRenderer::DrawShape(QPainter& painter, const TMrwShapeItem& item, const TMrwDrawTarget& target) {
    const char kind = static_cast<char>(item.ShapeType);
    // 'L' passes on screen only; unknown kinds are skipped without an error.
    if (kind != 'C' && kind != 'H' && kind != 'R' && kind != 'V' && !(kind == 'L' && !target.printer)) return;
    if (item.PenMode == 2) return;  // the no-operation pen draws nothing
    QColor penColor = MrwColor(item.PenColor);
    if (item.PenMode == 0) penColor = Qt::black;
    if (item.PenMode == 1) penColor = Qt::white;
    // A width of 0 would be a cosmetic pen in Qt, one device pixel at any zoom; at least 1 keeps
    // the line in page pixels. The width is not rescaled by OnScreen.
    QPen pen(penColor, std::max<int>(1, item.PenWidth), PenStyleOf(item.PenStyle));
    painter.save();
    painter.setCompositionMode(CompositionOf(item.PenMode, target.printer));
    painter.setPen(pen);
    const QRect box = Box(item.ShapeLeft, item.ShapeTop, item.ShapeRight, item.ShapeBottom, target);
    if (kind == 'C' || kind == 'L' || kind == 'R')
        painter.setBrush(QBrush(MrwColor(item.BrushColor), BrushStyleOf(item.BrushStyle)));
    else
        painter.setBrush(Qt::NoBrush);
    switch (kind) {
        case 'C':
            painter.drawEllipse(box);
            break;
        case 'H': {
            // The line runs through the middle of the box: edges 10 and 20 give (10 + 19 + 1) / 2
            // = 15. Adding 1 to the right end restores the stored edge that Box took off.
            const int y = (box.top() + box.bottom() + 1) / 2;
            painter.drawLine(box.left(), y, box.right() + 1, y);
            break;
        }
        case 'V': {
            const int x = (box.left() + box.right() + 1) / 2;
            painter.drawLine(x, box.top(), x, box.bottom() + 1);
            break;
        }
        default:
            painter.drawRect(box);
            break;
    }
    painter.restore();
}

void TMrwPageRenderer::DrawImage(QPainter& painter, const TMrwImageItem& item, const TMrwDrawTarget& target) {
    // The format is named because SaveImage stores pictures as BMP. Bytes that could not be read
    // arrive empty and give a null image.
    const QImage image = QImage::fromData(store_.ReadBytes(item.ImageStart, item.ImageLength), "BMP");
    if (image.isNull()) return;
    const int l = OnScreen(item.ImageLeft, target), t = OnScreen(item.ImageTop, target);
    const int r = OnScreen(item.ImageRight, target), b = OnScreen(item.ImageBottom, target);
    // The picture is stretched to the rectangle; its proportions are not kept.
    painter.drawImage(QRect(l, t, r - l, b - t), image);
}
