#pragma once
// The panel a report page is shown on: a white page with its grey shadow on a scrolling area, inch
// rulers along the top and left at 100%, eight zoom steps from 25% to 200%, and a status line with a
// message, a progress gauge and the pointer's coordinates. Lengths are designed at 96 pixels per inch
// and scaled by the application's scaling pixels per inch.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/preview/MrwPaintBox.h"

#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QScrollBar;
class TmpqGauge;

enum TMrwZoom { mrwZoom025, mrwZoom050, mrwZoom075, mrwZoom100, mrwZoom125, mrwZoom150, mrwZoom175, mrwZoom200 };
enum TMrwFrameStatus { mrwStatusNone, mrwStatusLayout, mrwStatusPreview };

class OSTRIVO_QUERYWRITER_EXPORT TmrwFrame : public QWidget {
    Q_OBJECT
public:
    explicit TmrwFrame(QWidget* parent = nullptr);

    // x × S / 96, halves to the even neighbour.
    static int Scaled(int x);

    TMrwZoom Zoom() const { return zoom_; }
    virtual void SetZoom(TMrwZoom zoom);
    virtual void ResizePage();
    int ZoomPercent() const { return zoomPercent_; }
    double PageHeight() const { return pageHeight_; }
    double PageWidth() const { return pageWidth_; }
    void SetPageHeight(double inches);
    void SetPageWidth(double inches);
    int PixelHeight() const { return pixelHeight_; }
    int PixelWidth() const { return pixelWidth_; }
    int ZoomHeight() const { return zoomHeight_; }
    int ZoomWidth() const { return zoomWidth_; }
    TMrwFrameStatus StatusMode() const { return statusMode_; }
    void SetStatusMode(TMrwFrameStatus mode);
    void SetPageCursor(const QCursor& cursor);

    void RefreshPage();
    void ResetPage();
    // Layout mode: the message and the coordinates; preview mode: the gauge at `percent` and the message
    // followed by "...". Lets pending window events through in every mode.
    void UpdateStatus(const QString& message, int x, int y, int percent);

    // The page and the surrounding area, as drawn; the status labels as shown.
    QWidget* PageWidget() const { return page_; }
    TMrwPaintBox* PagePaintBox() const { return pntPage_; }
    TMrwPaintBox* FramePaintBox() const { return pntFrame_; }
    QLabel* MessageLabel() const { return labMsg_; }
    QLabel* XLabel() const { return labX_; }
    QLabel* YLabel() const { return labY_; }
    TmpqGauge* Gauge() const { return panGauge_; }
    QWidget* StatusPanel() const { return panStatus_; }
    QScrollBar* HorizontalBar() const { return barPageHorz_; }
    QScrollBar* VerticalBar() const { return barPageVert_; }

    std::function<void()> OnZoomChange;
    std::function<void(QPainter& painter)> OnFramePaint;
    std::function<void(QPainter& painter)> OnPagePaint;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void Layout();

private:
    void PaintFrame(QPainter& painter);
    void DrawRuler(QPainter& painter, bool top);

    TMrwPaintBox* pntFrame_;
    QScrollBar* barPageHorz_;
    QScrollBar* barPageVert_;
    QWidget* panPageRegion_;
    QWidget* boxPageShadow_;
    QWidget* page_;
    TMrwPaintBox* pntPage_;
    QWidget* panStatus_;
    TmpqGauge* panGauge_;
    QFrame* bevGauge_;
    QLabel* labMsg_;
    QLabel* labX_;
    QLabel* labY_;

    double pageHeight_ = 11;
    double pageWidth_ = 8.5;
    int pixelHeight_ = 0;
    int pixelWidth_ = 0;
    TMrwZoom zoom_ = mrwZoom100;
    int zoomPercent_ = 100;
    int zoomHeight_ = 0;
    int zoomWidth_ = 0;
    TMrwFrameStatus statusMode_ = mrwStatusNone;
};
