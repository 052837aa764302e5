/*
 * Builds and lays out the panel that shows a report page with its shadow, rulers, scroll bars and
 * status line. Page size and zoom feed ResizePage, which works out the pixel sizes; Layout then
 * places the widgets from the frame's size, the zoom, the status mode and the bar positions.
 * Scrolling moves the page by running Layout again. The frame paints its edge and rulers itself
 * and leaves the page content, and extra drawing around it, to the paint callbacks, which may be
 * left unset.
 */
#include "querywriter/preview/MrwFrame.h"

#include "framework/scaling/DPIUtil.h"
#include "querywriter/controls/MpqGauge.h"
#include "querywriter/preview/MrwRounding.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The light lines come second, so the bottom left and top right corners end up white. The pen
// stays white afterwards, so a caller that goes on drawing must set its own.
void DrawEdge(QPainter& painter, const QRect& rect) {
    // A sunken 3D edge: dark on the top and left, light on the bottom and right.
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

QFont RulerFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

}  // namespace

// At 144 pixels per inch Scaled(8) is 12.
int TmrwFrame::Scaled(int x) { return MrwRound(x * static_cast<double>(ZoomPixelsPerInch) / 96.0); }

TmrwFrame::TmrwFrame(QWidget* parent) : QWidget(parent) {
    // A widget that is not yet shown gets its resize event later, so Layout does not run here
    // while the children are still missing.
    resize(260, 160);
    // Created first so that it lies beneath its siblings, which Qt stacks in order of creation; it
    // spans the whole frame and would otherwise cover them.
    pntFrame_ = new TMrwPaintBox(this);
    pntFrame_->setObjectName(QStringLiteral("pntFrame"));
    pntFrame_->OnPaint = [this](QPainter& painter) { PaintFrame(painter); };
    barPageHorz_ = new QScrollBar(Qt::Horizontal, this);
    barPageHorz_->setObjectName(QStringLiteral("barPageHorz"));
    barPageHorz_->setSingleStep(64);
    barPageHorz_->setPageStep(128);
    barPageVert_ = new QScrollBar(Qt::Vertical, this);
    barPageVert_->setObjectName(QStringLiteral("barPageVert"));
    barPageVert_->setSingleStep(64);
    barPageVert_->setPageStep(256);
    // The visible window onto the page: a scrolling area without bars of its own (the frame's two bars
    // scroll it), so that the page may be larger than the window.
    auto* region = new QAbstractScrollArea(this);
    region->setFrameStyle(QFrame::NoFrame);
    region->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    region->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panPageRegion_ = region;
    panPageRegion_->setObjectName(QStringLiteral("panPageRegion"));
    QWidget* regionView = region->viewport();
    regionView->setAutoFillBackground(false);
    // Created before the page, so the page lies on top and only the shadow's right and bottom rims
    // show.
    boxPageShadow_ = new QWidget(regionView);
    boxPageShadow_->setObjectName(QStringLiteral("boxPageShadow"));
    boxPageShadow_->setAutoFillBackground(true);
    QPalette shadow = boxPageShadow_->palette();
    shadow.setColor(QPalette::Window, QColor(128, 128, 128));
    boxPageShadow_->setPalette(shadow);
    page_ = new QFrame(regionView);
    page_->setObjectName(QStringLiteral("Page"));
    static_cast<QFrame*>(page_)->setFrameStyle(QFrame::Box | QFrame::Plain);
    page_->setAutoFillBackground(true);
    QPalette white = page_->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    page_->setPalette(white);
    QFont pageFont(QStringLiteral("Arial"));
    pageFont.setPointSize(10);
    page_->setFont(pageFont);
    pntPage_ = new TMrwPaintBox(page_);
    pntPage_->setObjectName(QStringLiteral("pntPage"));
    pntPage_->OnPaint = [this](QPainter& painter) {
        if (OnPagePaint) OnPagePaint(painter);
    };

    panStatus_ = new QWidget(this);
    panStatus_->setObjectName(QStringLiteral("panStatus"));
    panStatus_->hide();
    labMsg_ = new QLabel(panStatus_);
    labMsg_->setObjectName(QStringLiteral("labMsg"));
    QFont bold = labMsg_->font();
    bold.setBold(true);
    labMsg_->setFont(bold);
    bevGauge_ = new QFrame(panStatus_);
    bevGauge_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panGauge_ = new TmpqGauge(panStatus_);
    panGauge_->setObjectName(QStringLiteral("panGauge"));
    panGauge_->SetShowText(false);
    panGauge_->SetBorderStyle(bsNone);
    panGauge_->SetForeColor(QColor(0, 0, 128));
    panGauge_->SetBackColor(palette().color(QPalette::Button));
    labX_ = new QLabel(QStringLiteral("X: "), panStatus_);
    labX_->setObjectName(QStringLiteral("labX"));
    labY_ = new QLabel(QStringLiteral("Y: "), panStatus_);
    labY_->setObjectName(QStringLiteral("labY"));

    // The rulers are drawn with the bar positions, so scrolling must repaint them; they exist only
    // at 100%, and at other zooms moving the page is enough.
    auto scrolled = [this] {
        Layout();
        if (zoomPercent_ == 100) pntFrame_->update();
    };
    // Connected only now because Layout touches every widget created above.
    connect(barPageHorz_, &QScrollBar::valueChanged, this, scrolled);
    connect(barPageVert_, &QScrollBar::valueChanged, this, scrolled);
    // A virtual call in a constructor runs this class's own version, so an override in a subclass
    // is not reached here.
    ResizePage();
}

void TmrwFrame::SetPageHeight(double inches) {
    pageHeight_ = inches;
    ResizePage();
}

void TmrwFrame::SetPageWidth(double inches) {
    pageWidth_ = inches;
    ResizePage();
}

// Sets sizes only; positions are left to Layout. At 96 pixels per inch a width of 8.5 inches gives
// 816 + 2 = 818 pixels, and 409 at 50%, as the two extra pixels are zoomed too.
void TmrwFrame::ResizePage() {
    const double s = ZoomPixelsPerInch;
    pixelHeight_ = MrwRound(s * pageHeight_) + 2;
    pixelWidth_ = MrwRound(s * pageWidth_) + 2;
    zoomHeight_ = MrwRound(pixelHeight_ * zoomPercent_ / 100.0);
    zoomWidth_ = MrwRound(pixelWidth_ * zoomPercent_ / 100.0);
    page_->resize(zoomWidth_, zoomHeight_);
    pntPage_->setGeometry(0, 0, zoomWidth_, zoomHeight_);
    // The shadow is 4 units smaller than the page but Layout places it 8 units further right and
    // down, so it shows 4 units beyond the page. The lower bound keeps a tiny page from giving a
    // negative size.
    boxPageShadow_->resize(std::max(0, zoomWidth_ - Scaled(4)), std::max(0, zoomHeight_ - Scaled(4)));
}

void TmrwFrame::SetZoom(TMrwZoom zoom) {
    zoom_ = zoom;
    // Relies on the enum running in steps of 25% from zero: mrwZoom100 is 3, and 25 * 3 + 25 =
    // 100.
    zoomPercent_ = 25 * static_cast<int>(zoom) + 25;
    ResizePage();
    // Must follow the new percentage, because Layout picks the region's origin by it. The callback
    // comes last so that its handler sees the new sizes and positions.
    ResetPage();
    pntFrame_->update();
    pntPage_->update();
    if (OnZoomChange) OnZoomChange();
}

void TmrwFrame::RefreshPage() { pntPage_->update(); }

void TmrwFrame::ResetPage() {
    barPageHorz_->setValue(0);
    barPageVert_->setValue(0);
    // Needed although the bars are connected to Layout: a bar already at 0 sends no valueChanged.
    Layout();
}

void TmrwFrame::SetPageCursor(const QCursor& cursor) { pntPage_->setCursor(cursor); }

void TmrwFrame::SetStatusMode(TMrwFrameStatus mode) {
    statusMode_ = mode;
    const bool layout = mode == mrwStatusLayout;
    const bool preview = mode == mrwStatusPreview;
    labX_->setVisible(layout);
    labY_->setVisible(layout);
    panGauge_->setVisible(preview);
    bevGauge_->setVisible(preview);
    panStatus_->setVisible(mode != mrwStatusNone);
    // The message shares its row with either the coordinates or the gauge, so its width changes
    // with the mode.
    Layout();
}

void TmrwFrame::UpdateStatus(const QString& message, int x, int y, int percent) {
    if (statusMode_ == mrwStatusLayout) {
        labMsg_->setText(message);
        labX_->setText(QStringLiteral("X: %1").arg(x));
        labY_->setText(QStringLiteral("Y: %1").arg(y));
    } else if (statusMode_ == mrwStatusPreview) {
        panGauge_->SetProgress(percent);
        labMsg_->setText(message.isEmpty() ? QString() : message + QStringLiteral("..."));
    }
    // Handlers run inside this call and may enter the frame again, so it comes last, after the
    // labels and gauge are set.
    QCoreApplication::processEvents();
}

void TmrwFrame::resizeEvent(QResizeEvent*) { Layout(); }

// Places everything from the current state and may be called at any time after construction. The
// bars' preferred thickness is used rather than their present size, which this method is about to
// set.
void TmrwFrame::Layout() {
    const int w = width();
    const int h = height();
    const int barH = barPageHorz_->sizeHint().height();
    const int barW = barPageVert_->sizeHint().width();
    pntFrame_->setGeometry(0, 0, w, h);
    barPageVert_->setGeometry(w - barW, 0, barW, h - barH + 1);
    // The bar starts at 380 units because the status line takes the space to its left, from 32 up
    // to 380.
    barPageHorz_->setGeometry(Scaled(380), h - barH, std::max(0, w - barW - Scaled(380)), barH);
    // The status line shares the scroll bar's row, but is never lower than its text.
    const int statusLineH = std::max(barH - 2, panStatus_->fontMetrics().height());
    panStatus_->setGeometry(Scaled(32), h - statusLineH, std::max(0, Scaled(380) - Scaled(32)), statusLineH);
    // The travel is a fixed 1800 units less the visible length, whatever the page size. At 96
    // pixels per inch with a height of 600 and a bar 17 high, the maximum is 1800 + 17 - 600 =
    // 1217.
    barPageVert_->setRange(0, std::max(0, Scaled(1800) + barH - h));
    barPageHorz_->setRange(0, std::max(0, Scaled(1800) + barW - w));

    // At 100% the page region starts inside the rulers' edge; at other zooms it takes the whole area.
    const QPoint origin = zoomPercent_ == 100 ? QPoint(Scaled(52) + 2, Scaled(26) + 2) : QPoint(0, 0);
    panPageRegion_->setGeometry(origin.x(), origin.y(), std::max(0, w - barW - origin.x()),
                                std::max(0, h - barH - 1 - origin.y()));
    // Read after the ranges are set, since a smaller range can pull a bar's value back. That sends
    // valueChanged and runs this method once more from within; it ends there because setting the
    // same range again changes nothing.
    const int hPos = barPageHorz_->value();
    const int vPos = barPageVert_->value();
    page_->move(Scaled(8) - hPos, Scaled(8) - vPos);
    boxPageShadow_->move(Scaled(16) - hPos, Scaled(16) - vPos);

    // The status line's parts.
    const int statusW = panStatus_->width();
    const int statusH = panStatus_->height();
    if (statusMode_ == mrwStatusLayout) {
        const int labW = Scaled(60);
        labY_->setGeometry(statusW - labW, 0, labW, statusH);
        labX_->setGeometry(statusW - 2 * labW, 0, labW, statusH);
        labMsg_->setGeometry(0, 0, std::max(0, labX_->x() - 5), statusH);
    } else {
        const int gaugeW = Scaled(120);
        bevGauge_->setGeometry(statusW - gaugeW, 0, gaugeW, statusH);
        // One pixel in on each side, leaving the sunken border around the gauge visible.
        panGauge_->setGeometry(bevGauge_->geometry().adjusted(1, 1, -1, -1));
        labMsg_->setGeometry(0, 0, std::max(0, bevGauge_->x() - 5), statusH);
    }
}

// Runs whenever the background paint box is drawn. The callback comes last, so its drawing lies
// over the edge and the rulers.
void TmrwFrame::PaintFrame(QPainter& painter) {
    const int barH = barPageHorz_->sizeHint().height();
    DrawEdge(painter, QRect(QPoint(Scaled(52), Scaled(26)), QPoint(width() - 1, height() - barH + 2)));
    if (zoomPercent_ == 100) {
        DrawRuler(painter, true);
        DrawRuler(painter, false);
    }
    if (OnFramePaint) OnFramePaint(painter);
}

// A ruler is drawn into an image and copied: the top one s(18) high along the page's width, the left one
// s(18) wide down its height. Ticks every twelfth of an inch, 3 pixels long, 6 at quarter and 9 at half
// inches; the whole inches are numbered instead.
void TmrwFrame::DrawRuler(QPainter& painter, bool top) {
    // At least one pixel long even in a very small frame, because an image without an extent
    // cannot be painted on.
    const QSize size = top ? QSize(std::max(1, width() - Scaled(73)), Scaled(18))
                           : QSize(Scaled(18), std::max(1, height() - Scaled(41)));
    QImage ruler(size, QImage::Format_RGB32);
    ruler.fill(palette().color(QPalette::Window));
    QPainter p(&ruler);
    DrawEdge(p, QRect(QPoint(0, 0), size - QSize(1, 1)));
    p.fillRect(QRect(QPoint(2, 2), size - QSize(4, 4)), Qt::white);
    p.setFont(RulerFont());
    p.setPen(Qt::black);
    // Must not be 0, or the loop below could run without end. At 96 pixels per inch it is 8.
    const int step = MrwRound(ZoomPixelsPerInch / 12.0);
    const int length = top ? size.width() : size.height();
    // The last line of the white area: for a ruler 18 thick it is 15, where the fill from 2 over
    // 14 pixels ends.
    const int base = (top ? size.height() : size.width()) - 3;
    // Subtracting the bar's value makes the ticks move with the page. Unscrolled at 96 pixels per
    // inch, the top ruler's 1 belongs to position 16 + 12 * 8 = 112.
    const int start = (top ? Scaled(16) : Scaled(11)) - (top ? barPageHorz_ : barPageVert_)->value();
    for (int k = 1;; ++k) {
        const int at = start + k * step;
        if (at >= length - 2) break;
        // Marks scrolled out at the start are skipped but still counted in `k`, which keeps the
        // inch numbers right.
        if (at < 2) continue;
        if (k % 12 == 0) {
            const QString number = QString::number(k / 12);
            // From 10 inches on the number has two digits, so it starts 8 pixels before the mark
            // instead of 4.
            if (top)
                p.drawText(QRect(at - (k >= 120 ? 8 : 4), 2, 16, size.height() - 4), Qt::AlignLeft | Qt::AlignVCenter, number);
            else if (at > 4)
                p.drawText(QRect(2, at - 8, size.width() - 4, 16), Qt::AlignCenter, number);
            continue;
        }
        // Six twelfths are a half inch and three a quarter; the half must be tested first, as 6 is
        // divisible by 3 too.
        const int tick = k % 6 == 0 ? 9 : k % 3 == 0 ? 6 : 3;
        if (top)
            p.drawLine(at, base, at, base - tick + 1);
        else
            p.drawLine(base, at, base - tick + 1, at);
    }
    // Painting on the image has to be finished before the image itself is drawn.
    p.end();
    painter.drawImage(top ? Scaled(52) : Scaled(30), top ? Scaled(4) : Scaled(26), ruler);
}
