// Editing the layout with real mouse events on its page (offscreen), the operations the designer
// window's keys start, and the private clipboard.
#include "LayoutTestSupport.h"
#include "querywriter/report/Report.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

using MrwLayoutMouse = LayoutFixture;

TEST_F(MrwLayoutMouse, ARubberBandSelectsTheSameWhicheverWayItIsDragged) {
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 100, 400, 20, 60);
    Layout().PlaceLabel(QStringLiteral("B"), QString(), 200, 420, 20, 60);
    Layout().PlaceLabel(QStringLiteral("C"), QString(), 400, 400, 20, 60);
    const auto selected = [&] {
        QStringList names;
        for (TMrwControl* o : Layout().Objects())
            if (o->IsSelected()) names << o->ObjectName;
        names.sort();
        return names;
    };
    Drag(QPoint(90, 390), QPoint(270, 445));
    EXPECT_EQ(selected(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(Layout().SelectedCount(), 2);
    EXPECT_TRUE(Layout().FocusRects().empty());
    Drag(QPoint(270, 445), QPoint(90, 390));
    EXPECT_EQ(selected(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    Drag(QPoint(80, 380), QPoint(85, 385));  // a band round nothing selects nothing
    EXPECT_EQ(Layout().SelectedCount(), 0);
}

TEST_F(MrwLayoutMouse, HoveringOverTheSingleSelectionArmsItsHandles) {
    Layout().PlaceRectangle(QStringLiteral("Box"), 100, 400, 40, 80);  // right 180, bottom 440, middles 140 and 420
    const struct {
        QPoint at;
        TMrwLayoutAction action;
    } cases[] = {
        {{101, 401}, mrwLayoutSizeTopLeft},     {{178, 401}, mrwLayoutSizeTopRight}, {{101, 438}, mrwLayoutSizeBottomLeft},
        {{179, 439}, mrwLayoutSizeBottomRight}, {{100, 420}, mrwLayoutSizeLeft},     {{104, 420}, mrwLayoutSizeLeft},
        {{105, 420}, mrwLayoutNone},            {{176, 420}, mrwLayoutSizeRight},    {{175, 420}, mrwLayoutNone},
        {{140, 400}, mrwLayoutSizeTop},         {{140, 401}, mrwLayoutSizeTop},      {{140, 402}, mrwLayoutNone},
        {{140, 436}, mrwLayoutSizeBottom},      {{140, 435}, mrwLayoutNone},         {{300, 420}, mrwLayoutNone},
    };
    for (const auto& c : cases) {
        MoveTo(c.at, false);
        EXPECT_EQ(Layout().Action(), c.action) << c.at.x() << "," << c.at.y();
    }
    Layout().ScanControls(mrwScanChangeToMultiple);
    MoveTo(QPoint(101, 401), false);
    EXPECT_EQ(Layout().Action(), mrwLayoutNone);  // only a single selection has handles
}

TEST_F(MrwLayoutMouse, ResizingKeepsAtLeastTenByTen) {
    Layout().PlaceRectangle(QStringLiteral("Box"), 100, 400, 40, 80);
    MoveTo(QPoint(179, 439), false);
    ASSERT_EQ(Layout().Action(), mrwLayoutSizeBottomRight);
    Layout().IsChanged = false;
    Drag(QPoint(179, 439), QPoint(105, 405));
    EXPECT_EQ(Object(QStringLiteral("Box")).Bounds(), QRect(100, 400, 10, 10));
    EXPECT_TRUE(Layout().IsChanged);
    EXPECT_EQ(Layout().Action(), mrwLayoutSizeBottomRight);  // armed for the next press
}

TEST_F(MrwLayoutMouse, TheGridTruncatesTheDragPoint) {
    Layout().PlaceRectangle(QStringLiteral("Box"), 100, 400, 40, 80);
    Layout().SetGrid(mrwGridFourByFour);
    // The grid counts in the pressed object's coordinates: 13 is used as 12.
    Drag(QPoint(104, 404), QPoint(113, 413));
    EXPECT_EQ(QPoint(Object(QStringLiteral("Box")).Left, Object(QStringLiteral("Box")).Top), QPoint(108, 408));
    Layout().SetGrid(mrwGridNone);
    Drag(QPoint(112, 412), QPoint(121, 421));
    EXPECT_EQ(QPoint(Object(QStringLiteral("Box")).Left, Object(QStringLiteral("Box")).Top), QPoint(117, 417));
}

TEST_F(MrwLayoutMouse, APressOnAnUnselectedObjectSelectsItAloneAndShiftAddsIt) {
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 100, 400, 20, 60);
    Layout().PlaceLabel(QStringLiteral("B"), QString(), 200, 400, 20, 60);
    Layout().AutoSelect = false;
    Layout().PlaceLabel(QStringLiteral("C"), QString(), 300, 400, 20, 60);
    ASSERT_EQ(Layout().SelectedCount(), 2);
    Drag(QPoint(310, 410), QPoint(340, 410));
    EXPECT_EQ(Object(QStringLiteral("C")).Selected(), mrwSelectedSingle);
    EXPECT_EQ(Object(QStringLiteral("A")).Selected(), mrwSelectedNone);
    EXPECT_EQ(Object(QStringLiteral("C")).Left, 330);
    EXPECT_EQ(Layout().SelectedCount(), 1);

    Layout().ScanControls(mrwScanSelectNone);
    Layout().SelectObject(QStringLiteral("A"));
    Layout().SelectObject(QStringLiteral("B"));
    Drag(QPoint(340, 410), QPoint(370, 410), Qt::ShiftModifier);
    EXPECT_EQ(Object(QStringLiteral("C")).Selected(), mrwSelectedMultiple);
    EXPECT_EQ(Object(QStringLiteral("A")).Selected(), mrwSelectedMultiple);
    EXPECT_EQ(Layout().SelectedCount(), 3);
    EXPECT_EQ(Object(QStringLiteral("C")).Left, 330);
    // A plain drag of one of several moves them all.
    Drag(QPoint(110, 410), QPoint(110, 430));
    EXPECT_EQ(Object(QStringLiteral("A")).Top, 420);
    EXPECT_EQ(Object(QStringLiteral("C")).Top, 420);
    // Shift on a selected one takes it out.
    Press(QPoint(210, 430), Qt::ShiftModifier);
    Release(QPoint(210, 430));
    EXPECT_EQ(Object(QStringLiteral("B")).Selected(), mrwSelectedNone);
    EXPECT_EQ(Layout().SelectedCount(), 2);
}

TEST_F(MrwLayoutMouse, ABandLineStopsBelowThePreviousBandAndItsObjects) {
    // The page header's line is at 250, the report header's at 150.
    Drag(QPoint(300, 250), QPoint(300, 152));
    EXPECT_EQ(Layout().Sections[1].Section->Top, 250);  // not below 152
    Press(QPoint(300, 250));
    MoveTo(QPoint(300, 153));
    MoveTo(QPoint(300, 100));
    Release(QPoint(300, 100));
    EXPECT_EQ(Layout().Sections[1].Section->Top, 153);
    EXPECT_EQ(Layout().Sections[12].Section->Top, 253);
    EXPECT_TRUE(Layout().IsChanged);

    Layout().AutoSelect = false;
    Layout().PlaceLabel(QStringLiteral("InHeader"), QString(), 50, 160, 30, 60);  // bottom 190
    Drag(QPoint(300, 253), QPoint(300, 192));
    EXPECT_EQ(Layout().Sections[12].Section->Top, 253);
    Drag(QPoint(300, 253), QPoint(300, 193));
    EXPECT_EQ(Layout().Sections[12].Section->Top, 193);
}

TEST_F(MrwLayoutMouse, GuidesMoveAreRemovedAboveThePageAndObjectsSnapToThem) {
    Layout().PlaceGuide(mrwGuideHorizontal, 300);
    Layout().PlaceGuide(mrwGuideHorizontal, 600);
    ASSERT_EQ(Layout().Guides().size(), 2u);
    Drag(QPoint(500, 600), QPoint(500, 620));
    EXPECT_EQ(Layout().Guides()[0]->Top + Layout().Guides()[1]->Top, 300 + 620);
    Drag(QPoint(500, 620), QPoint(500, -5));
    ASSERT_EQ(Layout().Guides().size(), 1u);
    EXPECT_EQ(Layout().Guides()[0]->Top, 300);

    Layout().PlaceLabel(QStringLiteral("A"), QString(), 100, 260, 20, 60);
    Drag(QPoint(110, 265), QPoint(110, 282));  // bottom to 297: three above the guide
    EXPECT_EQ(Object(QStringLiteral("A")).Top, 280);
    Drag(QPoint(110, 285), QPoint(110, 309));  // top to 304: four below it
    EXPECT_EQ(Object(QStringLiteral("A")).Top, 301);
    Drag(QPoint(110, 305), QPoint(110, 345));  // far from it: no snap
    EXPECT_EQ(Object(QStringLiteral("A")).Top, 341);
}

using MrwLayoutKeys = LayoutFixture;

TEST_F(MrwLayoutKeys, OnePixelMovesAndResizesMarkTheLayoutChanged) {
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 100, 400, 20, 60);
    Layout().PlaceLabel(QStringLiteral("B"), QString(), 200, 400, 20, 60);
    Layout().AutoSelect = false;
    Layout().PlaceLabel(QStringLiteral("Still"), QString(), 300, 400, 20, 60);
    const struct {
        TMrwScanControls action;
        QRect a;
    } steps[] = {{mrwScanBumpControlsRight, {101, 400, 60, 20}}, {mrwScanBumpControlsDown, {101, 401, 60, 20}},
                 {mrwScanBumpControlsLeft, {100, 401, 60, 20}},  {mrwScanBumpControlsUp, {100, 400, 60, 20}},
                 {mrwScanResizeControlsDown, {100, 400, 60, 21}}, {mrwScanResizeControlsRight, {100, 400, 61, 21}},
                 {mrwScanResizeControlsUp, {100, 400, 61, 20}},   {mrwScanResizeControlsLeft, {100, 400, 60, 20}}};
    for (const auto& s : steps) {
        Layout().IsChanged = false;
        Layout().ScanControls(s.action);
        EXPECT_EQ(Object(QStringLiteral("A")).Bounds(), s.a) << s.action;
        EXPECT_TRUE(Layout().IsChanged) << s.action;
    }
    EXPECT_EQ(Object(QStringLiteral("Still")).Bounds(), QRect(300, 400, 60, 20));

    TDialogTestHook::Push(mrNo);
    Layout().ScanControls(mrwScanDeleteControls);
    EXPECT_EQ(Layout().GetControlCount(), 3);
    TDialogTestHook::Push(mrYes);
    Layout().ScanControls(mrwScanDeleteControls);
    EXPECT_EQ(Messages().last(), QStringLiteral("Delete selected objects?"));
    EXPECT_EQ(Layout().GetControlCount(), 1);
    EXPECT_EQ(Layout().SelectedCount(), 0);
    Layout().ScanControls(mrwScanDeleteControls);  // nothing selected: no question
    EXPECT_EQ(Messages().size(), 2);
}

TEST_F(MrwLayoutKeys, TheDesignersKeysMoveResizeAndDeleteTheSelection) {
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 100, 400, 20, 60);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, none = Qt::NoModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool handled;
        QRect a;
    } steps[] = {{Qt::Key_Up, shift, true, {100, 400, 60, 19}},          // height - 1
                 {Qt::Key_Up, ctrl | shift, true, {100, 399, 60, 19}},   // Ctrl wins: moves up
                 {Qt::Key_Right, ctrl, true, {101, 399, 60, 19}},
                 {Qt::Key_Right, shift, true, {101, 399, 61, 19}},
                 {Qt::Key_Down, shift, true, {101, 399, 61, 20}},
                 {Qt::Key_Left, ctrl, true, {100, 399, 61, 20}},
                 {Qt::Key_Up, none, false, {100, 399, 61, 20}},          // bare arrows do nothing here
                 {Qt::Key_A, ctrl, false, {100, 399, 61, 20}}};
    for (const auto& s : steps) {
        Layout().IsChanged = false;
        EXPECT_EQ(Layout().DesignerKey(s.key, s.modifiers), s.handled) << s.key << ' ' << int(s.modifiers);
        EXPECT_EQ(Object(QStringLiteral("A")).Bounds(), s.a) << s.key << ' ' << int(s.modifiers);
        EXPECT_EQ(Layout().IsChanged, s.handled) << s.key << ' ' << int(s.modifiers);
    }
    TDialogTestHook::Push(mrYes);
    EXPECT_TRUE(Layout().DesignerKey(Qt::Key_Delete, none));
    EXPECT_EQ(Messages().last(), QStringLiteral("Delete selected objects?"));
    EXPECT_EQ(Layout().GetControlCount(), 0);
}

TEST_F(MrwLayoutKeys, ThePopUpsPaletteItemsShowThePaletteAndCustomizeSelectsItsObject) {
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 100, 400, 20, 60);
    Layout().PlaceLabel(QStringLiteral("B"), QString(), 200, 400, 20, 60);  // B selected alone
    std::vector<std::pair<TMrwPalettePage, bool>> shown;
    Layout().OnShowPalette = [&](TMrwPalettePage page, bool editCaption) {
        shown.emplace_back(page, editCaption);
        return QStringLiteral("A");  // the palette's name box shows A
    };
    const auto item = [&](const char* text) -> QAction* {
        for (QAction* a : Layout().PopupMenu()->actions())
            if (a->text() == QString::fromLatin1(text)) return a;
        return nullptr;
    };
    item("&Arrange Sections")->trigger();
    item("&Place Objects")->trigger();
    EXPECT_TRUE(Object(QStringLiteral("B")).IsSelected());  // showing the palette leaves the selection
    item("&Customize Objects")->trigger();
    EXPECT_TRUE(Object(QStringLiteral("A")).IsSelected());
    EXPECT_FALSE(Object(QStringLiteral("B")).IsSelected());
    EXPECT_EQ(Layout().SelectedCount(), 1);
    item("&Edit Caption")->trigger();
    const std::vector<std::pair<TMrwPalettePage, bool>> expected = {
        {mrwPaletteArrange, false}, {mrwPalettePlace, false}, {mrwPaletteCustomize, false}, {mrwPaletteCustomize, true}};
    EXPECT_EQ(shown, expected);

    Layout().OnShowPalette = {};  // no designer: no palette, and Customize still clears the selection
    item("&Customize Objects")->trigger();
    EXPECT_EQ(Layout().SelectedCount(), 0);
}

using MrwLayoutClipboard = LayoutFixture;

TEST_F(MrwLayoutClipboard, PastedCopiesGetFreeNamesAndSitFourPixelsOff) {
    EXPECT_FALSE(Layout().PasteObjects());
    EXPECT_EQ(Layout().GetControlCount(), 0);
    Layout().PlaceLabel(QStringLiteral("Label1"), QStringLiteral("Hello"), 100, 400, 20, 60);
    ASSERT_TRUE(Layout().CopyObjects());
    ASSERT_TRUE(Layout().PasteObjects());
    ASSERT_TRUE(Layout().PasteObjects());
    for (const char* name : {"Label2", "Label3"}) {
        const TMrwControl& copy = Object(QString::fromLatin1(name));
        EXPECT_EQ(copy.Bounds(), QRect(104, 404, 60, 20)) << name;
        EXPECT_EQ(static_cast<const TMrwLabel&>(copy).Caption, QStringLiteral("Hello"));
    }
    EXPECT_EQ(Object(QStringLiteral("Label3")).Selected(), mrwSelectedSingle);
    EXPECT_EQ(Object(QStringLiteral("Label2")).Selected(), mrwSelectedNone);
    // The second lies on top of the first.
    EXPECT_EQ(Layout().ItemAt(QPoint(110, 410)), &Object(QStringLiteral("Label3")));
}

TEST_F(MrwLayoutClipboard, ACopyTakesTheNextLabelNameAndACutKeepsItsOwn) {
    Layout().PlaceLabel(QStringLiteral("Total"), QString(), 100, 400, 20, 60);
    Layout().CopyObjects();
    Layout().PasteObjects();
    EXPECT_NE(Layout().ObjectByName(QStringLiteral("Label1")), nullptr);
    Layout().ScanControls(mrwScanSelectNone);
    Layout().SelectObject(QStringLiteral("Total"));
    ASSERT_TRUE(Layout().CutObjects());
    EXPECT_EQ(Layout().ObjectByName(QStringLiteral("Total")), nullptr);
    EXPECT_EQ(Layout().SelectedCount(), 0);
    Layout().PasteObjects();
    EXPECT_EQ(Object(QStringLiteral("Total")).Bounds(), QRect(104, 404, 60, 20));
}

TEST_F(MrwLayoutClipboard, TheSystemClipboardIsLeftAlone) {
    QClipboard* system = QGuiApplication::clipboard();
    system->setText(QStringLiteral("the user's own text"));
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 100, 400, 20, 60);
    Layout().CopyObjects();
    Layout().PasteObjects();
    Layout().CutObjects();
    Layout().PasteObjects();
    EXPECT_EQ(system->text(), QStringLiteral("the user's own text"));
    system->clear();
}

TEST_F(MrwLayoutClipboard, APastedReportImageShowsItsPicture) {
    TmrwReport report;
    report.ClearSections(true);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    report.AddImageFromStream(QStringLiteral("Logo"), &picture, 100, 400, 10, 20);
    Layout().SetReport(&report);
    Layout().SelectObject(QStringLiteral("Logo"));
    Layout().CopyObjects();
    Layout().PasteObjects();
    const auto& pasted = static_cast<TMrwImage&>(Object(QStringLiteral("Image1")));
    EXPECT_EQ(pasted.Bounds(), QRect(104, 404, 20, 10));
    EXPECT_EQ(Layout().GrabPage().pixelColor(109, 409), QColor(Qt::red));
}

TEST_F(MrwLayoutMouse, GuidesAreDraggedFromTheRulerOntoThePage) {
    Layout().show();
    QWidget* frame = Layout().FramePaintBox();
    QWidget* page = Layout().PagePaintBox();
    const auto drag = [&](QPoint from, QPoint toPage) {
        const QPoint to = frame->mapFromGlobal(page->mapToGlobal(toPage));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), frame->mapToGlobal(QPointF(from)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), frame->mapToGlobal(QPointF(to)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &release);
    };
    drag(QPoint(200, 10), QPoint(300, 420));  // the top strip
    drag(QPoint(40, 300), QPoint(333, 420));  // the left strip
    drag(QPoint(20, 10), QPoint(300, 430));   // neither strip
    const auto guides = Layout().Guides();
    ASSERT_EQ(guides.size(), 2u);
    const TMrwGuide* horizontal = guides[0]->Mode == mrwGuideHorizontal ? guides[0] : guides[1];
    const TMrwGuide* vertical = guides[0]->Mode == mrwGuideHorizontal ? guides[1] : guides[0];
    EXPECT_EQ(horizontal->Bounds(), QRect(0, 420, Layout().PixelWidth(), 1));
    EXPECT_EQ(vertical->Bounds(), QRect(333, 0, 1, Layout().PixelHeight()));
    // Behind the objects: a press there still takes the object.
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 320, 410, 20, 60);
    EXPECT_EQ(Layout().ItemAt(QPoint(333, 420)), &Object(QStringLiteral("A")));
}
