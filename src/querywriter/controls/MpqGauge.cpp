/*
 * Paints a progress value as an off-screen image and copies that to the widget. Setters store a
 * changed value and call Changed, which schedules a repaint; paintEvent then asks Render for the
 * whole picture. Render works in layers: the shape chosen by kind_ goes on one black image, the
 * percentage on another, and both are combined by XOR. The integer from PercentDone drives the
 * shapes as well as the text.
 */
#include "querywriter/controls/MpqGauge.h"

#include "querywriter/controls/BltBitmap.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

TmpqGauge::TmpqGauge(QWidget* parent) : QWidget(parent) { resize(100, 100); }

void TmpqGauge::Changed() { update(); }

void TmpqGauge::SetKind(TmpqGaugeKind kind) {
    if (kind_ != kind) kind_ = kind, Changed();
}
void TmpqGauge::SetShowText(bool show) {
    if (showText_ != show) showText_ = show, Changed();
}
void TmpqGauge::SetBorderStyle(TmpqGaugeBorder border) {
    if (border_ != border) border_ = border, Changed();
}
void TmpqGauge::SetForeColor(const QColor& color) {
    if (foreColor_ != color) foreColor_ = color, Changed();
}
void TmpqGauge::SetBackColor(const QColor& color) {
    if (backColor_ != color) backColor_ = color, Changed();
}
void TmpqGauge::SetMinValue(int value) {
    if (minValue_ != value) minValue_ = value, Changed();
}
void TmpqGauge::SetMaxValue(int value) {
    if (maxValue_ != value) maxValue_ = value, Changed();
}
void TmpqGauge::SetProgress(int value) {
    // A value out of range is dropped, not clamped: at 90 of 100, AddProgress(20) leaves 90.
    if (value < minValue_ || value > maxValue_ || value == progress_) return;
    progress_ = value;
    Changed();
}

int TmpqGauge::PercentDone() const {
    // Widened to 64 bits so that neither the subtraction nor the multiplication by 100 overflows
    // an int.
    const long long range = static_cast<long long>(maxValue_) - minValue_;
    // Equal limits would otherwise divide by zero.
    if (range == 0) return 0;
    return static_cast<int>((static_cast<long long>(progress_) - minValue_) * 100 / range);
}

QImage TmpqGauge::Render() const {
    // An empty widget would give a null image, which cannot be painted on, so at least one pixel
    // is used.
    const QSize size = this->size().isEmpty() ? QSize(1, 1) : this->size();
    QImage base(size, QImage::Format_RGB32);
    base.fill(Qt::black);
    // The single border is the one-pixel black rim left unpainted around the inset area.
    const QRect area = border_ == bsSingle ? QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1) : QRect(QPoint(0, 0), size);
    const int percent = PercentDone();

    TBltBitmap kindImage;
    kindImage.MakeLike(base);
    kindImage.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished with kindImage before that
        // image is drawn onto base.
        QPainter p(&kindImage);
        const QColor controlColor = palette().color(QPalette::Window);
        switch (kind_) {
            case gkText:
                p.fillRect(area, backColor_);
                break;
            case gkHorizontalBar: {
                p.fillRect(area, backColor_);
                // SetMinValue and SetMaxValue leave progress_ alone, so percent can fall outside 0
                // to 100; the minimum here and the test below keep the bar inside the area. For 33
                // percent of 98 pixels, 33 * 98 / 100 gives 32.
                const int width = std::min(area.width(), percent * area.width() / 100);
                if (width > 0) p.fillRect(QRect(area.left(), area.top(), width, area.height()), foreColor_);
                break;
            }
            case gkVerticalBar: {
                p.fillRect(area, backColor_);
                const int height = std::min(area.height(), percent * area.height() / 100);
                // Grows from the bottom; the + 1 is needed because QRect::bottom() is the last row
                // inside the rectangle.
                if (height > 0) p.fillRect(QRect(area.left(), area.bottom() - height + 1, area.width(), height), foreColor_);
                break;
            }
            case gkPie: {
                p.fillRect(area, controlColor);
                // One pixel smaller each way, since an outline drawn with a pen reaches one pixel
                // past the rectangle's size.
                const QRect circle = area.adjusted(0, 0, -1, -1);
                p.setPen(foreColor_);
                p.setBrush(backColor_);
                p.drawEllipse(circle);
                if (percent > 0) {
                    p.setBrush(foreColor_);
                    // From 12 o'clock clockwise.
                    p.drawPie(circle, 90 * 16, -static_cast<int>(std::lround(percent * 360.0 * 16 / 100)));
                }
                break;
            }
            case gkNeedle: {
                p.fillRect(area, controlColor);
                // Nearly twice the area's height, so that the upper half of the ellipse fills the
                // area as a dial.
                const QRect ellipse(area.left(), area.top(), area.width() - 1, area.height() * 2 - 1);
                p.setPen(foreColor_);
                p.setBrush(backColor_);
                p.drawChord(ellipse, 0, 180 * 16);
                p.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
                if (percent > 0) {
                    // The needle sweeps from left (0) over the top (50) to the right (100). At 50
                    // the cosine is 0 and the sine 1, so the tip stands straight above the centre.
                    const double angle = M_PI * percent / 100.0;
                    const QPointF centre(area.left() + area.width() / 2.0, area.bottom());
                    const QPointF tip(centre.x() - std::cos(angle) * area.width() / 2.0,
                                      centre.y() - std::sin(angle) * (area.height() - 1));
                    p.drawLine(centre, tip);
                }
                break;
            }
        }
    }
    {
        QPainter p(&base);
        // Base is still black here, so XOR takes over the shape's colours unchanged.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawImage(0, 0, kindImage);
    }
    if (showText_) {
        QImage text(size, QImage::Format_RGB32);
        text.fill(Qt::black);
        {
            QPainter p(&text);
            p.setFont(font());
            p.setPen(Qt::white);
            p.drawText(area, Qt::AlignCenter, QStringLiteral("%1%").arg(percent));
        }
        QPainter p(&base);
        // White text XORed over the shape inverts the colours beneath it, so digits crossing the
        // bar's edge change colour there; the black background changes nothing.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawImage(0, 0, text);
    }
    return base;
}

void TmpqGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Render());
}
