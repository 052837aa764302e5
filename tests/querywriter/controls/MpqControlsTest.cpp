// The gauge, the page control, the splitters and the table tree.
#include "querywriter/controls/BltBitmap.h"
#include "querywriter/controls/MpqGauge.h"
#include "querywriter/controls/MpqGlyphs.h"
#include "querywriter/controls/MpqPageControl.h"
#include "querywriter/controls/MpqSplitters.h"
#include "querywriter/controls/MpqTableTree.h"

#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

// A value outside the limits is dropped, not clamped: after 150 and after -1 the progress is still
// the earlier 37.
TEST(MpqGauge, PercentDoneAndOutOfRangeProgress) {
    TmpqGauge gauge;
    EXPECT_EQ(gauge.size(), QSize(100, 100));
    gauge.SetProgress(37);
    EXPECT_EQ(gauge.PercentDone(), 37);
    gauge.SetProgress(150);
    EXPECT_EQ(gauge.Progress(), 37);
    gauge.SetProgress(-1);
    EXPECT_EQ(gauge.Progress(), 37);
    gauge.AddProgress(3);
    EXPECT_EQ(gauge.Progress(), 40);
    // The limits move one at a time and the progress of 40 lies inside them at each step, so it is
    // kept: (40 - 10) × 100 / (70 - 10) = 50.
    gauge.SetMinValue(10);
    gauge.SetMaxValue(70);
    EXPECT_EQ(gauge.PercentDone(), 50);
    gauge.SetProgress(29);
    EXPECT_EQ(gauge.PercentDone(), 31);  // 19 × 100 / 60 = 31.67, truncated
    // With the maximum at 0 there is no span left to divide by, and the percentage has to read 0.
    TmpqGauge empty;
    empty.SetMaxValue(0);
    EXPECT_EQ(empty.PercentDone(), 0);
}

TEST(MpqGauge, EachKindRendered) {
    TmpqGauge gauge;
    gauge.resize(100, 40);
    // The text stays off while single pixels are probed, because a digit could cover one of the
    // points.
    gauge.SetShowText(false);
    gauge.SetProgress(50);
    gauge.SetForeColor(Qt::black);
    gauge.SetBackColor(Qt::white);

    gauge.SetKind(gkHorizontalBar);
    QImage image = gauge.Render();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));      // the single border
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::black));    // the bar's half
    EXPECT_EQ(image.pixelColor(80, 20), QColor(Qt::white));
    // The vertical bar grows from the bottom: half of the 40 rows are filled, so y = 35 is dark
    // and y = 5 is not.
    gauge.SetKind(gkVerticalBar);
    image = gauge.Render();
    EXPECT_EQ(image.pixelColor(50, 35), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 5), QColor(Qt::white));
    // The text kind draws no bar, so the point that was black in the horizontal bar now shows the
    // background.
    gauge.SetKind(gkText);
    image = gauge.Render();
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::white));
    // A square puts the centre at (50, 50), with the two pie probes 25 pixels to either side of
    // it.
    gauge.resize(100, 100);
    gauge.SetKind(gkPie);
    image = gauge.Render();
    EXPECT_EQ(image.pixelColor(75, 50), QColor(Qt::black));   // right half: the first 50% clockwise
    EXPECT_EQ(image.pixelColor(25, 50), QColor(Qt::white));
    gauge.SetKind(gkNeedle);
    gauge.SetProgress(0);
    image = gauge.Render();
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));   // inside the upper half ellipse
    EXPECT_EQ(image.pixelColor(50, 98), QColor(Qt::black));   // the base line

    // The percentage shows inverted over the full bar: light text on the black.
    gauge.SetKind(gkHorizontalBar);
    gauge.SetProgress(100);
    gauge.SetShowText(true);
    image = gauge.Render();
    int whiteInBar = 0;
    // At 100 percent the bar covers this middle square, so light pixels here can come only from
    // the text. The low bound of 10 leaves room for different fonts.
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 70; ++x)
            if (qGray(image.pixel(x, y)) > 128) ++whiteInBar;
    EXPECT_GT(whiteInBar, 10);

    TBltBitmap scratch;
    scratch.MakeLike(image);
    EXPECT_EQ(scratch.size(), image.size());
}

TEST(MpqPageControl, AddPageNamesAndHiding) {
    TmpqPageControl control;
    EXPECT_EQ(control.geometry(), QRect(0, 0, 289, 193));
    // An empty caption makes the control number the page itself, starting from the count of sheets
    // plus one, here 1.
    control.AddPage("");
    EXPECT_EQ(control.Pages(), QStringList({"Page 1"}));
    control.AddPage("Page 3");
    control.AddPage("");
    // Two sheets: N starts at 3, finds "Page 3" taken, and takes 4.
    EXPECT_EQ(control.Pages(), QStringList({"Page 1", "Page 3", "Page 4"}));
    EXPECT_EQ(control.ActivePage(), "Page 4");
    // The object name takes the number that was found free, 4, and not the sheet's place in the
    // list, 3.
    EXPECT_EQ(control.Sheets().back()->objectName(), "mpqPageSheet4");
    // The control is never shown here, so isVisible would be false for both sheets; isHidden tells
    // them apart.
    EXPECT_FALSE(control.Sheets().back()->isHidden());
    EXPECT_TRUE(control.Sheets().front()->isHidden());

    // An empty caption means the active page, "Page 4". Its sheet is kept for ShowPage, and the
    // first page becomes active, not the neighbour "Page 3".
    control.HidePage("");
    EXPECT_EQ(control.Pages(), QStringList({"Page 1", "Page 3"}));
    EXPECT_EQ(control.ActivePage(), "Page 1");
    control.ShowPage("Page 4");
    EXPECT_EQ(control.ActivePage(), "Page 4");
    // Stepping wraps at both ends: next from the last page gives the first, and previous from the
    // first gives the last.
    control.NextPage();
    EXPECT_EQ(control.ActivePage(), "Page 1");
    control.PreviousPage();
    EXPECT_EQ(control.ActivePage(), "Page 4");
    control.DeletePage("Page 3");
    EXPECT_EQ(control.Pages(), QStringList({"Page 1", "Page 4"}));
    EXPECT_EQ(control.PageCount(), 2);
    control.Sheets().front()->SetCaption("Totals");
    EXPECT_EQ(control.Pages(), QStringList({"Totals", "Page 4"}));
    // "Page 4" was active before the deletion and the renaming; after both calls the renamed first
    // sheet is.
    EXPECT_EQ(control.ActivePage(), "Totals");
    EXPECT_EQ(control.PageByCaption("Page 4"), control.Sheets().back());
}

TEST(MpqPageControl, RefusedTabChangeGoesBack) {
    TmpqPageControl control;
    control.AddPage("First");
    control.AddPage("Second");
    control.AddPage("Third");
    // Adding leaves the last page active. The start page is chosen before the handlers are
    // attached, so this change is neither asked about nor counted.
    control.SetPageIndex(0);
    bool allow = false;
    int clicks = 0;
    std::vector<int> asked;
    control.OnChange = [&](int tab, bool& allowChange) {
        asked.push_back(tab);
        allowChange = allow;
    };
    control.OnClick = [&] { ++clicks; };
    control.TabStrip()->setCurrentIndex(2);  // as the user's click does
    // The handler is asked once, with the wanted index. Setting the strip back to 0 must not ask
    // again, or a second entry would stand here.
    EXPECT_EQ(asked, std::vector<int>({2}));
    EXPECT_EQ(control.PageIndex(), 0);
    EXPECT_EQ(control.ActivePage(), "First");
    EXPECT_EQ(control.PreviousActivePage(), "First");
    EXPECT_EQ(clicks, 0);
    allow = true;
    control.TabStrip()->setCurrentIndex(1);
    EXPECT_EQ(control.ActivePage(), "Second");
    // The previous page is the one that was really left, 0, and not the refused 2.
    EXPECT_EQ(control.PreviousPageIndex(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST(MpqSplitters, DraggingStaysWithinTheLimits) {
    QWidget parent;
    parent.resize(600, 400);
    auto* top = new QWidget(&parent);
    top->setGeometry(0, 0, 600, 150);
    // The bar is 8 pixels high: the upper control ends at 150 and the lower one begins at 158.
    auto* split = new TmpqHorzSplit(&parent);
    split->move(0, 150);
    auto* bottom = new QWidget(&parent);
    bottom->setGeometry(0, 158, 600, 242);
    split->SetTopControl(top);
    split->SetBottomControl(bottom);
    parent.show();

    QTest::mousePress(split, Qt::LeftButton, {}, QPoint(10, 4));
    // Mouse positions are relative to the bar, so the new top is its present top plus the mouse's
    // y: 150 + 50 = 200. After that move the next offsets count from 200.
    QTest::mouseMove(split, QPoint(10, 50));  // new top 200
    EXPECT_EQ(split->y(), 200);
    QTest::mouseMove(split, QPoint(10, -170));  // 30: too near the top
    EXPECT_EQ(split->y(), 200);
    QTest::mouseMove(split, QPoint(10, 120));  // 320: within 100 of the bottom
    EXPECT_EQ(split->y(), 200);
    QTest::mouseRelease(split, Qt::LeftButton, {}, QPoint(10, 0));
    // The upper control now ends at the bar and the lower one starts below it, 200 + 8 = 208,
    // keeping its bottom edge: 400 - 208 = 192.
    EXPECT_EQ(top->height(), 200);
    EXPECT_EQ(bottom->y(), 208);
    EXPECT_EQ(bottom->height(), 192);

    auto* left = new QWidget(&parent);
    left->setGeometry(0, 0, 100, 400);
    auto* vsplit = new TmpqVertSplit(&parent);
    vsplit->move(100, 0);
    auto* right = new QWidget(&parent);
    right->setGeometry(106, 0, 494, 400);
    vsplit->SetLeftControl(left);
    vsplit->SetRightControl(right);
    // The parent is already on screen, and a child created after that stays hidden until it is
    // shown itself.
    vsplit->show();
    QTest::mousePress(vsplit, Qt::LeftButton, {}, QPoint(2, 10));
    QTest::mouseMove(vsplit, QPoint(450, 10));  // 550: within 60 of the right edge
    EXPECT_EQ(vsplit->x(), 100);
    // The refused move left the bar at 100, so this one gives 100 + 200 = 300. The right control
    // then starts 6 pixels further, at 306.
    QTest::mouseMove(vsplit, QPoint(200, 10));
    EXPECT_EQ(vsplit->x(), 300);
    QTest::mouseRelease(vsplit, Qt::LeftButton, {}, QPoint(0, 10));
    EXPECT_EQ(left->width(), 300);
    EXPECT_EQ(right->x(), 306);
}

TEST(MpqTableTree, FieldsGoBelowTheLastTable) {
    TmpqTableTree tree;
    tree.AddLevel1("MEMBER");
    // A field names no table; the order of the calls alone decides which table it goes under.
    tree.AddLevel2("MEMBER_ID");
    tree.AddLevel1("EMPLOYER");
    tree.AddLevel2("EMPLOYER_ID");
    tree.AddLevel2("NAME");
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 2);
    tree.Clear();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    // With no table to hang it under, the field still becomes a top-level item.
    tree.AddLevel2("ALONE");
    EXPECT_EQ(tree.topLevelItemCount(), 1);
}

TEST(MpqGlyphs, EveryButtonGlyphIsAResource) {
    for (const char* name : {"MPQ_CONTROLS_SPINUP", "MPQ_CONTROLS_SPINDOWN", "MPQ_TOOLBAR_OPEN", "MPQ_TOOLBAR_SAVE",
                             "MPQ_TOOLBAR_FIRST", "MPQ_TOOLBAR_NEXT", "MPQ_TOOLBAR_PREVIOUS", "MPQ_TOOLBAR_LAST",
                             "MPQ_TOOLBAR_PRINT", "MPQ_TOOLBAR_CANCEL"})
        EXPECT_FALSE(MpqGlyph(QString::fromLatin1(name)).isNull()) << name;
    EXPECT_EQ(MpqGlyph("MPQ_CONTROLS_SPINUP").size(), QSize(9, 5));
    // An unknown name gives a null pixmap and no error, which is why the loop above tests isNull.
    EXPECT_TRUE(MpqGlyph("MPQ_NO_SUCH_GLYPH").isNull());
}
