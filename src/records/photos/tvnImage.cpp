/*
 * Paints one QImage on a widget and sizes that widget to fit a box. The setters store state and
 * ask for a repaint, and paintEvent then chooses between stretching, centring and the top-left
 * corner. Stretch overrides both Center and AutoSize.
 */
#include "records/photos/tvnImage.h"

#include <QPainter>

TtvnImage::TtvnImage(QWidget* parent) : QWidget(parent) {}

void TtvnImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    ApplyAutoSize();
    update();
}

void TtvnImage::SetStretch(bool on) {
    stretch_ = on;
    update();
}

void TtvnImage::SetCenter(bool on) {
    center_ = on;
    update();
}

void TtvnImage::SetAutoSize(bool on) {
    autoSize_ = on;
    ApplyAutoSize();
}

void TtvnImage::ApplyAutoSize() {
    // Stretch already takes its size from the control, so AutoSize yields to it; a null picture
    // leaves the size alone.
    if (autoSize_ && !stretch_ && HasPicture())
        resize(picture_.size());
}

QSize TtvnImage::sizeHint() const { return HasPicture() ? picture_.size() : QSize(105, 105); }

void TtvnImage::paintEvent(QPaintEvent*) {
    if (!HasPicture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_) {
        painter.drawImage(rect(), picture_);
        return;
    }
    QPoint at(0, 0);
    // The offset turns negative for a picture larger than the control, which crops both sides
    // evenly: 300 wide in 100 starts at -100.
    if (center_)
        at = QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
    painter.drawImage(at, picture_);
}

void FitImageToBox(int boxWidth, int boxHeight, TtvnImage* image) {
    if (!image)
        return;
    image->SetStretch(false);
    image->setGeometry(0, 0, boxWidth, boxHeight);
    if (!image->HasPicture())
        return;
    const int pictureWidth = image->Picture().width();
    const int pictureHeight = image->Picture().height();
    int width = boxWidth;
    int height = boxHeight;
    if (pictureWidth < boxWidth && pictureHeight < boxHeight) {
        width = pictureWidth;
        // The roomier direction is recomputed from the tighter one. For 1600x900 in an 800x600
        // box, 0.5 is below 0.67, so the height becomes 450 and the top 75.
        height = pictureHeight;
    } else if (double(boxWidth) / pictureWidth >= double(boxHeight) / pictureHeight) {
        width = qRound(double(pictureWidth) / pictureHeight * boxHeight);
    } else {
        height = qRound(double(pictureHeight) / pictureWidth * boxWidth);
    }
    image->setGeometry(qRound((boxWidth - width) / 2.0), qRound((boxHeight - height) / 2.0), width, height);
    image->SetStretch(true);
}
