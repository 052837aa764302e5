/*
 * Paints, fills and copies the objects, band lines and guides of the layout surface. Setters end
 * in Invalidate, which counts the request and calls the owner's callback. Objects paint through a
 * TItemPainter that moves the origin to their corner, so their drawing code counts from 0, 0; they
 * finish with PaintSelection so that the marks lie on top. Sections and guides draw straight in
 * page coordinates. Assign takes over the look of a report object, and Clone builds an unselected
 * copy.
 */
#include "querywriter/layout/MrwLayoutObjects.h"

#include "framework/scaling/DPIUtil.h"
#include "querywriter/report/ReportObjects.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace {
constexpr quint32 kBtnFace = 0x8000000F;

// Qt rejects a pixel size of zero or less, so the scaled size is held at 1 or more.
QFont ZoomFont(const TmpqFont& font) {
    QFont f = font.ToQFont();
    f.setPixelSize(std::max(1, ScaleToZoom(f.pixelSize())));
    return f;
}

Qt::Alignment TextAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// A white brush is see-through, any other colour fills.
QBrush FillOf(quint32 color) {
    // The colour is resolved before the test, so a system colour that comes out as white is
    // see-through too.
    return ResolveColor(color) == kColorWhite ? QBrush(Qt::NoBrush) : QBrush(ToQColor(color));
}

Qt::PenStyle PenStyleOf(quint8 style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// The painter moved to the item's corner and clipped to it, restored when done.
class TItemPainter {
public:
    // The move comes before the clip because the clip rectangle is in the item's own coordinates.
    // IntersectClip narrows a clip the caller has set instead of replacing it.
    TItemPainter(QPainter& painter, const TMrwItem& item) : painter_(painter) {
        painter_.save();
        painter_.translate(item.Left, item.Top);
        painter_.setClipRect(0, 0, item.Width, item.Height, Qt::IntersectClip);
    }
    ~TItemPainter() { painter_.restore(); }

private:
    QPainter& painter_;
};
}  // namespace

// Asks for a repaint even when r equals the present bounds.
void TMrwItem::SetBounds(const QRect& r) {
    Left = r.left();
    Top = r.top();
    Width = r.width();
    Height = r.height();
    Invalidate();
}

void TMrwItem::Invalidate() {
    ++RepaintRequests;
    if (OnInvalidate) OnInvalidate();
}

void TMrwControl::SetSelected(TMrwSelectedMode mode) {
    if (mode == selected_)
        return;
    selected_ = mode;
    Invalidate();
}

// Leaves out the selection, the callback and the repaint count. ObjectType must be copied: a
// cloned circle would otherwise keep the rectangle type set by its constructor.
void TMrwControl::CopyBase(TMrwControl& to) const {
    to.Left = Left;
    to.Top = Top;
    to.Width = Width;
    to.Height = Height;
    to.ObjectName = ObjectName;
    to.ObjectType = ObjectType;
}

void TMrwControl::PaintSelection(QPainter& p, bool frame) const {
    p.setRenderHint(QPainter::Antialiasing, false);
    if (frame) {
        p.setPen(QPen(ToQColor(kBtnFace), 1));
        p.setBrush(Qt::NoBrush);
        // A 1 pixel outline reaches one pixel past the given size, so the - 1 keeps the right and
        // bottom edges inside the clip.
        p.drawRect(0, 0, Width - 1, Height - 1);
    }
    if (selected_ == mrwSelectedNone)
        return;
    const QColor mark = selected_ == mrwSelectedSingle ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80);
    // r and b are exclusive while a QRect made from two points includes both: square(0, 0, 4, 4)
    // fills pixels 0 to 3 each way.
    const auto square = [&](int l, int t, int r, int b) { p.fillRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)), mark); };
    square(0, 0, 4, 4);
    square(Width - 4, 0, Width, 4);
    square(0, Height - 4, 4, Height);
    square(Width - 4, Height - 4, Width, Height);
    // A single selection adds marks at the middle of each edge. With Width 60, w is 30 and the top
    // mark covers pixels 28 to 31.
    if (selected_ != mrwSelectedSingle)
        return;
    const int h = Height / 2, w = Width / 2;
    square(0, h - 2, 4, h + 2);
    square(Width - 4, h - 2, Width, h + 2);
    square(w - 2, 0, w + 2, 4);
    square(w - 2, Height - 4, w + 2, Height);
}

TMrwCustomLabel::TMrwCustomLabel() = default;

void TMrwCustomLabel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    Invalidate();
}

// Caption is left as it was, and a source that is no TmpqLabel causes no repaint.
void TMrwCustomLabel::Assign(const TmpqObject& source) {
    const auto* label = dynamic_cast<const TmpqLabel*>(&source);
    if (!label)
        return;
    alignment_ = label->Alignment;
    Font = label->Font;
    Color = label->Color;
    Invalidate();
}

void TMrwCustomLabel::CopyLabel(TMrwCustomLabel& to) const {
    CopyBase(to);
    to.alignment_ = alignment_;
    to.Caption = Caption;
    to.Color = Color;
    to.Font = Font;
}

void TMrwCustomLabel::PaintText(QPainter& p, const QString& text) const {
    const QFont font = ZoomFont(Font);
    p.setFont(font);
    const QBrush fill = FillOf(Color);
    if (fill.style() != Qt::NoBrush)
        p.fillRect(QRect(0, 0, Width, Height), fill);
    p.setPen(ToQColor(Font.Color));
    p.drawText(QRect(0, 0, Width, Height), int(TextAlignment(alignment_) | Qt::AlignTop | Qt::TextWordWrap), text);
}

void TMrwLabel::Paint(QPainter& painter) {
    const int textHeight = QFontMetrics(ZoomFont(Font)).height();
    // Must run before TItemPainter, which clips to Height. With a text height of 20, a Height of
    // 15 becomes 24. The field is written directly, so painting requests no further repaint.
    if (Height < textHeight)
        Height = int(std::lround(textHeight * 1.2));
    TItemPainter at(painter, *this);
    PaintText(painter, Caption);
    PaintSelection(painter, true);
}

std::unique_ptr<TMrwControl> TMrwLabel::Clone() const {
    auto copy = std::make_unique<TMrwLabel>();
    CopyLabel(*copy);
    return copy;
}

void TMrwMemo::SetMemo(const QStringList& lines) {
    // An empty list is stored as one empty line.
    memo_ = lines.isEmpty() ? QStringList{QString()} : lines;
    Invalidate();
}

void TMrwMemo::Paint(QPainter& painter) {
    TItemPainter at(painter, *this);
    // Stored line breaks are CR LF; the painter breaks lines at LF.
    PaintText(painter, Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    PaintSelection(painter, true);
}

void TMrwMemo::Assign(const TmpqObject& source) {
    TMrwCustomLabel::Assign(source);
    if (const auto* memo = dynamic_cast<const TmpqMemo*>(&source))
        SetMemo(memo->Memo);
}

std::unique_ptr<TMrwControl> TMrwMemo::Clone() const {
    auto copy = std::make_unique<TMrwMemo>();
    CopyLabel(*copy);
    copy->memo_ = memo_;
    return copy;
}

void TMrwShape::Paint(QPainter& painter) {
    TItemPainter at(painter, *this);
    QPen pen(ToQColor(Pen.Color), Pen.Width, PenStyleOf(Pen.Style));
    painter.setPen(pen);
    painter.setBrush(FillOf(Brush.Color));
    // Lines run through the middle, so Height 20 puts a horizontal one at 10. Only lines get the
    // selection frame, as the other figures draw their own outline.
    switch (ObjectType) {
    case mrwLayoutCircle: painter.drawEllipse(0, 0, Width - 2, Height - 2); break;
    case mrwLayoutHorzLine: painter.drawLine(0, Height / 2, Width, Height / 2); break;
    case mrwLayoutVertLine: painter.drawLine(Width / 2, 0, Width / 2, Height); break;
    default: painter.drawRect(0, 0, Width - 2, Height - 2); break;
    }
    PaintSelection(painter, ObjectType == mrwLayoutHorzLine || ObjectType == mrwLayoutVertLine);
}

void TMrwShape::Assign(const TmpqObject& source) {
    const auto* shape = dynamic_cast<const TmpqShape*>(&source);
    if (!shape)
        return;
    Pen = shape->Pen;
    Brush = shape->Brush;
    Invalidate();
}

std::unique_ptr<TMrwControl> TMrwShape::Clone() const {
    auto copy = std::make_unique<TMrwShape>();
    CopyBase(*copy);
    copy->Pen = Pen;
    copy->Brush = Brush;
    return copy;
}

// Members change only after a successful read, so a failure keeps the old picture, size and name.
// Setting the current name again does not reread the file.
void TMrwImage::SetFileName(const QString& fileName) {
    if (fileName == fileName_)
        return;
    QImageReader reader(fileName);
    QImage picture = reader.read();
    if (picture.isNull())
        throw EmpqError(QStringLiteral("Error: Cannot read the image ") + fileName + QStringLiteral(". ") + reader.errorString());
    Bitmap = picture;
    Width = picture.width();
    Height = picture.height();
    fileName_ = fileName;
    Invalidate();
}

void TMrwImage::Paint(QPainter& painter) {
    TItemPainter at(painter, *this);
    if (!Bitmap.isNull())
        painter.drawImage(QRect(0, 0, Width, Height), Bitmap);
    PaintSelection(painter, true);
}

void TMrwImage::Assign(const TmpqObject& source) {
    if (const auto* image = dynamic_cast<const TmpqImage*>(&source)) {
        // Takes the picture alone; the bounds and fileName_ stay.
        Bitmap = image->Image.copy();
        Invalidate();
    }
}

std::unique_ptr<TMrwControl> TMrwImage::Clone() const {
    auto copy = std::make_unique<TMrwImage>();
    CopyBase(*copy);
    // Set directly, since SetFileName would read the file again and reset the size.
    copy->fileName_ = fileName_;
    copy->Bitmap = Bitmap.copy();
    return copy;
}

void TMrwSection::Paint(QPainter& painter) {
    painter.fillRect(QRect(Left, Top, Width, 1), QColor(Qt::blue));
}

void TMrwGuide::Paint(QPainter& painter) {
    // Any other mode gives a vertical line.
    if (Mode == mrwGuideHorizontal)
        painter.fillRect(QRect(Left, Top, Width, 1), QColor(Qt::cyan));
    else
        painter.fillRect(QRect(Left, Top, 1, Height), QColor(Qt::cyan));
}
