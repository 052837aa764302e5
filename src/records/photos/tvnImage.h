#pragma once
// The picture control of the record screens: shows one picture, at its own size (centred or from
// the top-left corner) or stretched to the control's size, and with AutoSize takes the picture's
// size itself.
#include "records/RecordsExport.h"

#include <QImage>
#include <QWidget>

class OSTRIVO_RECORDS_EXPORT TtvnImage : public QWidget {
    Q_OBJECT
public:
    explicit TtvnImage(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    void ClearPicture() { SetPicture(QImage()); }
    bool HasPicture() const { return !picture_.isNull() && picture_.width() > 0 && picture_.height() > 0; }

    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    bool Center() const { return center_; }
    void SetCenter(bool on);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyAutoSize();
    QImage picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool autoSize_ = false;
};

// Sizes the picture control to a box of the given size whose top-left corner is the control's
// parent origin: a picture smaller than the box in both directions keeps its own size, a larger one
// shrinks to fit the box keeping its proportions; the control is then centred in the box and
// stretches the picture to its size.
OSTRIVO_RECORDS_EXPORT void FitImageToBox(int boxWidth, int boxHeight, TtvnImage* image);
