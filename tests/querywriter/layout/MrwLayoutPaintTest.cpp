// Layout objects painted onto the page as the report will print them, with their selection marks,
// checked by the pixels that matter.
#include "LayoutTestSupport.h"
#include "framework/scaling/DPIUtil.h"

#include <QFontMetrics>
#include <cmath>

namespace {
QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
const QColor kBlack(Qt::black), kWhite(Qt::white), kGrey(0x80, 0x80, 0x80), kBlue(Qt::blue);
}  // namespace

using MrwLayoutPaint = LayoutFixture;

TEST_F(MrwLayoutPaint, ALabelLowerThanItsTextGrowsAndATallerOneKeepsItsHeight) {
    // The numbers are left, top, height and width, so this label is 10 high and 80 wide.
    Layout().PlaceLabel(QStringLiteral("Low"), QStringLiteral("Wg"), 40, 40, 10, 80);
    Layout().PlaceLabel(QStringLiteral("Tall"), QStringLiteral("Wg"), 40, 80, 40, 80);
    Layout().GrabPage();
    QFont font = TmpqFont{}.ToQFont();
    const int textHeight = QFontMetrics(font).height();
    // If the default font were no taller than 10, "Low" would not be lower than its text and the
    // next check would prove nothing.
    ASSERT_GT(textHeight, 10);
    // The grown height is the text height plus a fifth, rounded: a text height of 16 gives 19.2,
    // so 19.
    EXPECT_EQ(Object(QStringLiteral("Low")).Height, int(std::lround(textHeight * 1.2)));
    EXPECT_EQ(Object(QStringLiteral("Tall")).Height, 40);
}

TEST_F(MrwLayoutPaint, AWhiteBackgroundShowsTheBandLineAndAnotherColourFills) {
    // The page header's band line runs at 250.
    Layout().AutoSelect = false;
    Layout().PlaceLabel(QStringLiteral("Clear"), QString(), 40, 240, 20, 80);
    // Set after "Clear" is placed, so just "Filled" takes the red background.
    Layout().DefaultBackground = 0x0000FF;  // red, stored blue-green-red
    Layout().PlaceLabel(QStringLiteral("Filled"), QString(), 200, 240, 20, 80);
    const QImage page = Layout().GrabPage();
    // "Clear" covers rows 240 to 259, so the blue line at 250 runs behind it and has to show
    // through; row 245 is plain page.
    EXPECT_EQ(At(page, 60, 250), kBlue);
    EXPECT_EQ(At(page, 60, 245), kWhite);
    EXPECT_EQ(At(page, 220, 250), QColor(Qt::red));
    EXPECT_EQ(At(page, 220, 245), QColor(Qt::red));
}

TEST_F(MrwLayoutPaint, ARectangleDrawsItsBorderAndAMemoItsLines) {
    Layout().AutoSelect = false;
    Layout().PlaceRectangle(QStringLiteral("Box"), 300, 400, 40, 50);
    Layout().PlaceMemo(QStringLiteral("Note"), {QStringLiteral("First\r\n"), QStringLiteral("Second")}, 40, 400, 80, 200);
    const QImage page = Layout().GrabPage();
    EXPECT_EQ(At(page, 300, 420), kBlack);  // left edge
    // The box starts at 300 and is 50 wide, so this is 300 + 50 − 2 = 348.
    EXPECT_EQ(At(page, 348, 420), kBlack);  // right edge, width − 2
    EXPECT_EQ(At(page, 325, 400), kBlack);  // top edge
    EXPECT_EQ(At(page, 325, 420), kWhite);  // a white brush is clear
    // Rows with ink inside the memo form two runs: two lines.
    int runs = 0;
    bool inInk = false;
    // The memo covers 40..239 by 400..479; the scan stays one pixel inside it, so that a border
    // cannot count as ink.
    for (int y = 401; y < 479; ++y) {
        bool ink = false;
        for (int x = 41; x < 239 && !ink; ++x) ink = page.pixelColor(x, y).lightness() < 128;
        // A run is counted where ink follows a blank row, so the many inked rows of one text line
        // add one.
        if (ink && !inInk) ++runs;
        inInk = ink;
    }
    EXPECT_EQ(runs, 2);
}

// Each box is 80 by 40 with its marks just inside the edge. For "One" at 100, 400 the corner marks
// are probed at 101 and 177 across and at 401 and 437 down, the middle ones at 139 and 419.
TEST_F(MrwLayoutPaint, SelectionMarks) {
    Layout().AutoSelect = false;
    Layout().PlaceRectangle(QStringLiteral("One"), 100, 400, 40, 80);
    Layout().PlaceRectangle(QStringLiteral("Two"), 300, 400, 40, 80);
    Layout().PlaceRectangle(QStringLiteral("Three"), 500, 400, 40, 80);
    Layout().SelectObject(QStringLiteral("One"));
    QImage page = Layout().GrabPage();
    // Single: eight black squares (corners and edge middles).
    const QPoint single[] = {{101, 401}, {177, 401}, {101, 437}, {177, 437}, {101, 419}, {177, 419}, {139, 401}, {139, 437}};
    for (const QPoint& p : single) EXPECT_EQ(At(page, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
    // Selecting a second object adds to the selection, so "One" must turn from black marks to grey
    // ones as well.
    Layout().SelectObject(QStringLiteral("Two"));
    page = Layout().GrabPage();
    // Multiple: four grey corners only.
    for (const QPoint& p : {QPoint(101, 401), QPoint(377, 437), QPoint(301, 401)}) EXPECT_EQ(At(page, p.x(), p.y()), kGrey);
    EXPECT_EQ(At(page, 300, 419), kBlack);  // the left edge line only, no handle beside it
    EXPECT_EQ(At(page, 301, 419), kWhite);
    EXPECT_EQ(At(page, 339, 402), kWhite);
    EXPECT_EQ(At(page, 502, 402), kWhite);  // Three is not selected
}

// AutoSelect is left on here, so the label is already singly selected once placed and the first
// call changes nothing.
TEST_F(MrwLayoutPaint, SettingSelectedToItsValueDoesNotRepaint) {
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 0, 0, 20, 60);
    TMrwControl& a = Object(QStringLiteral("A"));
    const int before = a.RepaintRequests;
    a.SetSelected(mrwSelectedSingle);
    EXPECT_EQ(a.RepaintRequests, before);
    a.SetSelected(mrwSelectedMultiple);
    EXPECT_EQ(a.RepaintRequests, before + 1);
}

TEST_F(MrwLayoutPaint, BringToFrontAndSendToBackChangeThePaintingOrder) {
    Layout().AutoSelect = false;
    Layout().DefaultBackground = 0x0000FF;
    Layout().PlaceRectangle(QStringLiteral("Red"), 100, 400, 40, 80);
    Layout().DefaultBackground = 0x00FF00;
    Layout().PlaceRectangle(QStringLiteral("Green"), 120, 410, 40, 80);
    // Red covers 100..179 by 400..439 and Green 120..199 by 410..449. The point 150, 425 lies in
    // both, away from edges and selection marks, so its colour tells which was painted last.
    EXPECT_EQ(At(Layout().GrabPage(), 150, 425), QColor(Qt::green));
    Layout().SelectObject(QStringLiteral("Red"));
    Layout().BringToFront();
    EXPECT_EQ(At(Layout().GrabPage(), 150, 425), QColor(Qt::red));
    EXPECT_TRUE(Layout().IsChanged);
    Layout().SendToBack();
    EXPECT_EQ(At(Layout().GrabPage(), 150, 425), QColor(Qt::green));
}
