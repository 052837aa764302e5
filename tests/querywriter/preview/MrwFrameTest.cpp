// The page frame: page sizes by zoom, the rulers only at 100%, and the status line by mode.
#include "querywriter/controls/MpqGauge.h"
#include "querywriter/preview/MrwFrame.h"
#include "PreviewTestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

// Each test creates a TScaling96 before its TmrwFrame, drives the frame through its setters, then
// reads the result from its widgets or a grabbed image. Page size and zoom together give the pixel
// size the page widget must take. The status mode decides what UpdateStatus may show. At 96 pixels
// per inch, 8.5 by 11 inches is 816 by 1056, and the frame is expected to be 2 pixels larger each
// way.
TEST(MrwFrame, PageSizeByZoomStep) {
    const TScaling96 scaling;
    TmrwFrame frame;
    EXPECT_EQ(frame.Zoom(), mrwZoom100);
    EXPECT_EQ(frame.PixelWidth(), 818);
    EXPECT_EQ(frame.PixelHeight(), 1058);
    EXPECT_EQ(frame.PageWidget()->size(), QSize(818, 1058));
    int changes = 0;
    frame.OnZoomChange = [&] { ++changes; };
    const struct {
        TMrwZoom zoom;
        int percent;
        QSize page;
    } steps[] = {{mrwZoom025, 25, {204, 264}},  {mrwZoom050, 50, {409, 529}},   {mrwZoom075, 75, {614, 794}},
                 {mrwZoom100, 100, {818, 1058}}, {mrwZoom125, 125, {1022, 1322}}, {mrwZoom150, 150, {1227, 1587}},
                 {mrwZoom175, 175, {1432, 1852}}, {mrwZoom200, 200, {1636, 2116}}};
    // Halves go to the even neighbour: 818 × 0.25 = 204.5 gives 204, but 818 × 0.75 = 613.5 gives
    // 614.
    for (const auto& step : steps) {
        frame.SetZoom(step.zoom);
        EXPECT_EQ(frame.ZoomPercent(), step.percent);
        EXPECT_EQ(QSize(frame.ZoomWidth(), frame.ZoomHeight()), step.page) << step.percent;
        EXPECT_EQ(frame.PageWidget()->size(), step.page);
    }
    // Each step differs from the zoom before it, the first one going from 100% to 25%, so eight
    // calls give eight notices.
    EXPECT_EQ(changes, 8);
    frame.SetPageWidth(11);
    frame.SetPageHeight(8.5);
    EXPECT_EQ(frame.PixelWidth(), 1058);
    EXPECT_EQ(frame.PixelHeight(), 818);
}

TEST(MrwFrame, RulersAreDrawnOnlyAt100Percent) {
    const TScaling96 scaling;
    TmrwFrame frame;
    frame.resize(700, 500);
    // The first tick of the top ruler: a twelfth of an inch in from its start, 3 pixels long at the
    // ruler's bottom; the first tick of the left ruler likewise.
    const QPoint topTick(52 + 16 + 8, 4 + 18 - 3);
    const QPoint leftTick(30 + 18 - 3, 26 + 11 + 8);
    const QImage at100 = frame.grab().toImage();
    EXPECT_EQ(at100.pixelColor(topTick), QColor(Qt::black));
    EXPECT_EQ(at100.pixelColor(leftTick), QColor(Qt::black));
    // Ticks are 8 pixels apart (96 / 12), so 4 to the right is midway between two, and 6 up clears
    // their 3-pixel length.
    EXPECT_EQ(at100.pixelColor(topTick + QPoint(4, -6)), QColor(Qt::white));  // the ruler's white inside
    frame.SetZoom(mrwZoom050);
    const QImage at50 = frame.grab().toImage();
    EXPECT_NE(at50.pixelColor(topTick), QColor(Qt::black));
    EXPECT_NE(at50.pixelColor(leftTick), QColor(Qt::black));
}

TEST(MrwFrame, StatusLineByMode) {
    const TScaling96 scaling;
    TmrwFrame frame;
    frame.resize(700, 500);
    EXPECT_TRUE(frame.StatusPanel()->isHidden());
    // With no status mode set, the update leaves both the text and the gauge untouched.
    frame.UpdateStatus("Nothing shown", 1, 2, 50);
    EXPECT_EQ(frame.MessageLabel()->text(), "");
    EXPECT_EQ(frame.Gauge()->Progress(), 0);

    frame.SetStatusMode(mrwStatusLayout);
    EXPECT_FALSE(frame.StatusPanel()->isHidden());
    EXPECT_FALSE(frame.XLabel()->isHidden());
    EXPECT_TRUE(frame.Gauge()->isHidden());
    frame.UpdateStatus("Moving", 12, 34, 50);
    EXPECT_EQ(frame.MessageLabel()->text(), "Moving");
    EXPECT_EQ(frame.XLabel()->text(), "X: 12");
    EXPECT_EQ(frame.YLabel()->text(), "Y: 34");
    // QRect::right() is left + width - 1, hence the + 1; the other 5 pixels are the gap between
    // the labels.
    EXPECT_EQ(frame.MessageLabel()->geometry().right() + 1 + 5, frame.XLabel()->x());

    frame.SetStatusMode(mrwStatusPreview);
    EXPECT_TRUE(frame.XLabel()->isHidden());
    EXPECT_FALSE(frame.Gauge()->isHidden());
    frame.UpdateStatus("Printing page 2", 0, 0, 67);
    EXPECT_EQ(frame.MessageLabel()->text(), "Printing page 2...");
    EXPECT_EQ(frame.Gauge()->Progress(), 67);
    // The dots are added to a message only when there is one, so an empty text clears the label.
    frame.UpdateStatus("", 0, 0, 0);
    EXPECT_EQ(frame.MessageLabel()->text(), "");
}
