// Screen scaling: the conversions, the scaling of a form and its controls by mode, the extra sizes the
// proportional scaling does not reach, screen fonts, menus and the property-by-name routines.
#include "framework/scaling/DPIUtil.h"
#include "framework/scaling/ScreenFonts.h"
#include "framework/forms/ShellServices.h"
#include "framework/forms/tvnScaledLibraryForm.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

// A grid-like control with the extra fonts and sizes that scaling looks up by name.
class TTitledGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont TitleFont MEMBER titleFont)
    Q_PROPERTY(int FooterHeight MEMBER footerHeight)
    Q_PROPERTY(bool ParentFont MEMBER parentFont)
    Q_PROPERTY(QFont LabelFont MEMBER labelFont)
public:
    using QWidget::QWidget;
    // At 125 % these values come out whole: 8 points become 10, the footer's 20 becomes 25 and the
    // label's 12 points become 15.
    QFont titleFont{QStringLiteral("Sans"), 8};
    int footerHeight = 20;
    bool parentFont = false;
    QFont labelFont{QStringLiteral("Sans"), 12};
};

// The class is defined in this test, so the scaling code can recognise it only by its class name
// and its property name. Both spellings are therefore part of what is tested.
class TcsPageControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int TabHeight MEMBER tabHeight)
public:
    using QWidget::QWidget;
    int tabHeight = 22;
};

class TtvnSortComboBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight MEMBER itemHeight)
public:
    using QWidget::QWidget;
    // Grows from 16 to 20 at 125 %.
    int itemHeight = 16;
};

// Serves the property-by-name tests. FocusControl has a narrower type than Inner, which lets a
// test offer it an object of the wrong class.
class TOwnerHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QLabel* FocusControl MEMBER focusControl)
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(int Count MEMBER count)
    Q_PROPERTY(QObject* Inner MEMBER inner)
public:
    QLabel* focusControl = nullptr;
    QString caption;
    int count = 0;
    // Neither pointer is owned; the tests point them at labels on their own stack.
    QObject* inner = nullptr;
};

namespace {

class TMainFormServices : public TShellServices {
public:
    // Null unless a test sets it, so by default no form is treated as the main form.
    QWidget* main = nullptr;
    QWidget* MainForm() const override { return main; }
};

// The scaling mode, zoom, font size and screen fonts are global. The fixture saves them before
// each test and puts them back after it, so tests may change them freely.
class ScreenScalingTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedMode_ = ScalingMode;
        savedZoom_ = ZoomPixelsPerInch;
        savedAppFont_ = AppFontSize;
        savedFonts_ = ScreenFonts();
        // The neutral state: 96 is 100 %, and 9 points is the size the forms are designed with, so
        // neither the zoom nor the font asks for any scaling until a test changes one.
        ScalingMode = dmFixed;
        ZoomPixelsPerInch = 96;
        AppFontSize = 9;
        SetShellServices(&services_);
    }
    void TearDown() override {
        ScalingMode = savedMode_;
        ZoomPixelsPerInch = savedZoom_;
        AppFontSize = savedAppFont_;
        ScreenFonts() = savedFonts_;
        // Putting the old values back into ScreenFonts() does not by itself reach the
        // application's fonts; this call passes them on.
        ApplyScreenFonts();
        // Tests set a screen resolution by hand, and 0 withdraws it.
        SetScreenPixelsPerInch(0);
        // services_ is a member of the fixture and goes with it, so the global pointer to it must
        // not stay behind.
        SetShellServices(nullptr);
        LastActiveForm = nullptr;
    }

    // A form as designed at 96: a label with a font of its own, an edit that takes the form's font, a
    // panel holding a button, and a layout-placed column.
    struct TDesignedForm {
        // Owns the whole tree. The other pointers are to its children and stay valid when the
        // struct is returned, because the widgets themselves do not move.
        std::unique_ptr<QWidget> form;
        QLabel* label;
        QLineEdit* edit;
        QWidget* panel;
        QPushButton* button;
    };
    static TDesignedForm MakeForm() {
        TDesignedForm f;
        f.form = std::make_unique<QWidget>();
        QFont formFont(QStringLiteral("Sans"));
        // In points, while the label's font below is in pixels. The two are scaled differently:
        // points may become a fraction, pixels are rounded to whole numbers.
        formFont.setPointSize(9);
        f.form->setFont(formFont);
        f.form->resize(635, 337);
        f.label = new QLabel(QStringLiteral("Prompt"), f.form.get());
        QFont labelFont(QStringLiteral("Sans"));
        labelFont.setPixelSize(15);
        f.label->setFont(labelFont);
        f.label->setGeometry(15, 15, 341, 89);
        // Neither this edit nor the button is given a font. Both inherit the form's, which is what
        // the font checks after scaling rely on.
        f.edit = new QLineEdit(f.form.get());
        f.edit->setGeometry(140, 71, 84, 21);
        f.panel = new QWidget(f.form.get());
        f.panel->setGeometry(300, 200, 200, 100);
        f.button = new QPushButton(QStringLiteral("OK"), f.panel);
        // Relative to the panel, not to the form, so the button's position has to be scaled
        // independently of where the panel ends up.
        f.button->setGeometry(10, 20, 86, 28);
        return f;
    }

    TMainFormServices services_;
    TtvnDPIMode savedMode_;
    int savedZoom_, savedAppFont_;
    TScreenFonts savedFonts_;
};

TEST_F(ScreenScalingTest, ConversionsRoundHalvesToEven) {
    ZoomPixelsPerInch = 96;
    EXPECT_EQ(ScaleToZoom(10), 10);
    ZoomPixelsPerInch = 120;
    EXPECT_EQ(ScaleToZoom(10), 12);  // 12.5
    EXPECT_EQ(ScaleToZoom(11), 14);  // 13.75
    EXPECT_EQ(ScaleToZoom(2), 2);    // 2.5
    // 14 * 96 / 120 is 11.2, so a size that was rounded up on the way out returns to its starting
    // value.
    EXPECT_EQ(UnscaleFromZoom(14), 11);
    EXPECT_EQ(UnscaleFromZoom(15), 12);
    EXPECT_EQ(UnscaleFromZoom(30), 24);
    EXPECT_EQ(PixelsPerInchToZoomPercent(144), 150);
    EXPECT_EQ(PixelsPerInchToZoomPercent(120), 125);
    EXPECT_EQ(ZoomPercentToPixelsPerInch(150), 144);
    EXPECT_EQ(ZoomPercentToPixelsPerInch(125), 120);
    // A divisor of zero gives the first argument back instead of dividing.
    EXPECT_EQ(MulDivRound(17, 5, 0), 17);
    EXPECT_EQ(MulDivRound(5, 1, 2), 2);
    // 3.5 goes up to 4, whereas 2.5 in the line above goes down to 2: the even neighbour wins, in
    // either direction.
    EXPECT_EQ(MulDivRound(7, 1, 2), 4);
    EXPECT_EQ(MulDivRound(-5, 1, 2), -2);
    // MulDiv differs from MulDivRound in the halves only: it rounds them away from zero, so 2.5
    // gives 3 and -2.5 gives -3. Swapping the two would shift some sizes by one.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
}

TEST_F(ScreenScalingTest, FormAndControlsAt125Percent) {
    TDesignedForm f = MakeForm();
    // The new resolution comes first and the old one second. Swapped, the call would shrink the
    // form.
    ScaleFormTo(f.form.get(), 120, 96);
    // 635 * 1.25 is 793.75 and 337 * 1.25 is 421.25, each rounded to the nearest whole pixel.
    EXPECT_EQ(f.form->size(), QSize(794, 421));
    EXPECT_EQ(f.label->geometry(), QRect(19, 19, 426, 111));
    EXPECT_EQ(f.label->font().pixelSize(), 19);  // 18.75
    // The edit and the button must show this same size. Scaling their inherited font once more
    // would give 14.06.
    EXPECT_DOUBLE_EQ(f.form->font().pointSizeF(), 11.25);
    EXPECT_DOUBLE_EQ(f.edit->font().pointSizeF(), 11.25);  // follows the form, scaled once
    EXPECT_EQ(f.edit->geometry(), QRect(175, 89, 105, 26));
    EXPECT_EQ(f.panel->geometry(), QRect(375, 250, 250, 125));
    // The width of 86 gives 107.5, and the even neighbour of that is 108.
    EXPECT_EQ(f.button->geometry(), QRect(12, 25, 108, 35));  // 12.5 to the even 12
    EXPECT_DOUBLE_EQ(f.button->font().pointSizeF(), 11.25);
    // The scaled form carries the new resolution twice, as its tag and as its pixels per inch. The
    // modes tested further down read one or the other.
    EXPECT_EQ(FormTag(f.form.get()), 120);
    EXPECT_EQ(FormPixelsPerInch(f.form.get()), 120);

    // Back to the design: the same sizes again.
    ScaleFormTo(f.form.get(), 96, 120);
    // 794 * 0.8 is 635.2 and 421 * 0.8 is 336.8, so rounding brings back the designed size without
    // drift.
    EXPECT_EQ(f.form->size(), QSize(635, 337));
    EXPECT_EQ(f.label->geometry(), QRect(15, 15, 341, 89));
    EXPECT_DOUBLE_EQ(f.edit->font().pointSizeF(), 9.0);
}

TEST_F(ScreenScalingTest, EqualResolutionsChangeNothingNotEvenTheTag) {
    TDesignedForm f = MakeForm();
    SetFormTag(f.form.get(), 7);
    ScaleFormTo(f.form.get(), 120, 120);
    EXPECT_EQ(f.form->size(), QSize(635, 337));
    // The 7 is an arbitrary mark: a call that did nothing but record its target would replace it
    // with 120.
    EXPECT_EQ(FormTag(f.form.get()), 7);
    // 96 is what a form reports when no resolution has been set for it.
    EXPECT_EQ(FormPixelsPerInch(f.form.get()), 96);
    ScaleFormTo(nullptr, 120, 96);  // harmless
}

TEST_F(ScreenScalingTest, LayoutsFixedSizesAndLimitsScale) {
    QWidget form;
    form.resize(200, 100);
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    auto* fixed = new QLabel(QStringLiteral("x"));
    // A fixed size is a minimum and a maximum that are equal. Both have to grow, or the label
    // could not take its new size.
    fixed->setFixedSize(80, 24);
    layout->addWidget(fixed);
    auto* limited = new QLineEdit;
    limited->setMaximumWidth(160);
    layout->addWidget(limited);
    ScaleFormTo(&form, 144, 96);
    EXPECT_EQ(layout->contentsMargins(), QMargins(12, 12, 12, 12));
    EXPECT_EQ(layout->spacing(), 6);
    EXPECT_EQ(fixed->minimumSize(), QSize(120, 36));
    EXPECT_EQ(fixed->maximumSize(), QSize(120, 36));
    EXPECT_EQ(limited->maximumWidth(), 240);
    // An unset minimum stays 0, so scaling does not turn a free size into a limit.
    EXPECT_EQ(limited->minimumWidth(), 0);
}

TEST_F(ScreenScalingTest, ExtraFontsAndSizesByNameAndKind) {
    QWidget form;
    auto* grid = new TTitledGrid(&form);
    auto* inheriting = new TTitledGrid(&form);
    inheriting->parentFont = true;
    auto* pages = new TcsPageControl(&form);
    auto* combo = new TtvnSortComboBox(&form);
    auto* table = new QTableWidget(3, 3, &form);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->horizontalHeader()->setDefaultSectionSize(64);
    auto* bar = new QToolBar(&form);
    bar->setIconSize(QSize(16, 16));
    // One call must reach all of these. Among them are the sizes of Qt's own table and tool bar:
    // rows 20 to 25, columns 64 to 80 and icons 16 to 20.
    ScaleFormTo(&form, 120, 96);
    EXPECT_EQ(grid->titleFont.pointSize(), 10);
    EXPECT_EQ(grid->footerHeight, 25);
    EXPECT_EQ(grid->labelFont.pointSize(), 15);
    EXPECT_EQ(inheriting->titleFont.pointSize(), 8);  // takes its parent's font: left alone
    // ParentFont holds back the footer height along with the title font, but not the label font.
    EXPECT_EQ(inheriting->footerHeight, 20);
    EXPECT_EQ(inheriting->labelFont.pointSize(), 15);  // whatever ParentFont says
    EXPECT_EQ(pages->tabHeight, 28);                    // 27.5 to the even 28
    EXPECT_EQ(combo->itemHeight, 20);
    EXPECT_EQ(table->verticalHeader()->defaultSectionSize(), 25);
    EXPECT_EQ(table->horizontalHeader()->defaultSectionSize(), 80);
    EXPECT_EQ(bar->iconSize(), QSize(20, 20));
}

TEST_F(ScreenScalingTest, ScaleFormForScreenFollowsTheMode) {
    struct Case {
        TtvnDPIMode mode;
        // The form's own resolution and its tag are separate inputs. dmTemporary measures from the
        // first, and dmFull takes a tag other than 0 as its target.
        int zoom, formPPI, formTag, screenPPI;
        int expectedWidth;  // from 400 wide
        int expectedTag;
    };
    const Case cases[] = {
        {dmNoAction, 144, 96, 0, 96, 400, 0},
        {dmWindows, 96, 96, 0, 120, 500, 120},
        {dmFixed, 144, 96, 0, 96, 600, 144},
        {dmFixed, 144, 120, 0, 96, 600, 144},     // measured from 96 whatever the form says
        {dmTemporary, 144, 120, 0, 96, 480, 144}, // from the form's own 120
        {dmFull, 144, 96, 150, 96, 625, 150},     // the remembered 150, whatever the zoom
        {dmFull, 144, 96, 0, 96, 600, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        ScalingMode = c.mode;
        // Set anew for each case, because the dmWindows case overwrites the zoom with the screen's
        // resolution.
        ZoomPixelsPerInch = c.zoom;
        SetScreenPixelsPerInch(c.screenPPI);
        QWidget form;
        form.resize(400, 300);
        SetFormPixelsPerInch(&form, c.formPPI);
        SetFormTag(&form, c.formTag);
        ScaleFormForScreen(&form);
        // The width is 400 * target / source: 400 * 120 / 96 is 500, 400 * 144 / 120 is 480 and
        // 400 * 150 / 96 is 625.
        EXPECT_EQ(form.width(), c.expectedWidth);
        EXPECT_EQ(FormTag(&form), c.expectedTag);
    }
    // The last case ran in dmFull, which leaves the zoom as it was set; only then does the check
    // of dmWindows below say something.
    EXPECT_EQ(ZoomPixelsPerInch, 144);
    ScalingMode = dmWindows;
    SetScreenPixelsPerInch(120);
    QWidget form;
    ScaleFormForScreen(&form);
    EXPECT_EQ(ZoomPixelsPerInch, 120);  // the screen's resolution becomes the zoom
}

TEST_F(ScreenScalingTest, ScaleFormToZoomCorrectsForTheApplicationFont) {
    // One point more than the design's 9 turns a zoom of 96 into 96 * 10 / 9 = 106.67, rounded to
    // 107.
    AppFontSize = 10;
    ZoomPixelsPerInch = 96;
    ScalingMode = dmNoAction;
    QWidget form;
    form.resize(963, 100);
    ScaleFormForScreen(&form);
    EXPECT_EQ(form.width(), 963);  // no scaling in this mode...
    ScaleFormToZoom(&form);
    EXPECT_EQ(FormTag(&form), 107);  // ...but 10-point text still needs 107
    EXPECT_EQ(form.width(), 1073);   // 963 * 107 / 96 = 1073.3

    ScalingMode = dmFull;
    QWidget remembered;
    remembered.resize(400, 100);
    // The form already reports 107, the target worked out from zoom and font, so the factor is 1.
    // Measured from 96 it would have grown to 446.
    SetFormPixelsPerInch(&remembered, 107);
    ScaleFormToZoom(&remembered);
    EXPECT_EQ(remembered.width(), 400);  // from its own resolution: already there
}

TEST_F(ScreenScalingTest, ScaledLibraryFormScalesOnceOnFirstShow) {
    ScalingMode = dmFixed;
    ZoomPixelsPerInch = 120;
    TScaledLibraryForm form;
    auto* label = new QLabel(QStringLiteral("Text"), &form);
    // Placed after the constructor has run and before the first show. It is scaled all the same,
    // which only works because the form waits for the show.
    label->setGeometry(8, 8, 100, 16);
    EXPECT_EQ(form.size(), QSize(635, 337));
    form.show();
    EXPECT_TRUE(form.AlreadyScaled());
    EXPECT_EQ(form.size(), QSize(794, 421));
    EXPECT_EQ(label->geometry(), QRect(10, 10, 125, 20));
    EXPECT_EQ(form.Tag(), 120);
    EXPECT_EQ(form.PixelsPerInch(), 120);
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 11.25);
    form.hide();
    // Without the guard, the second show would scale 794 by 1.25 again and the form would be about
    // 992 wide.
    form.show();
    EXPECT_EQ(form.size(), QSize(794, 421));
    EXPECT_EQ(label->geometry(), QRect(10, 10, 125, 20));
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 11.25);
}

TEST_F(ScreenScalingTest, SpecialScalingOnlyWhenTheFontSizesDiffer) {
    ScalingMode = dmFixed;
    ZoomPixelsPerInch = 120;
    TScaledLibraryForm same;
    // Asking for special scaling is not enough: with the application font still at the design's 9
    // points it has nothing to correct.
    same.SetUseSpecialScaling(true);
    same.show();
    EXPECT_EQ(same.Tag(), 120);  // equal font sizes: the ordinary scaling

    AppFontSize = 10;
    TScaledLibraryForm special;
    special.SetUseSpecialScaling(true);
    // Asked before the form is shown, while its one scaling is still to come.
    EXPECT_TRUE(special.SpecialScalingAppliesThisTime());
    special.show();
    EXPECT_EQ(special.Tag(), 133);  // 120 * 10 / 9
}

TEST_F(ScreenScalingTest, ZoomSizesTheScreenFonts) {
    ScalingMode = dmFixed;
    AppFontSize = 10;
    // Twice 96, so the 10 points become 20 for all the fonts checked here except the menu font,
    // which stops at 13.
    SetZoomPixelsPerInch(192);
    EXPECT_EQ(ZoomPixelsPerInch, 192);
    EXPECT_EQ(ScreenFonts().MenuFont.pointSize(), 13);  // capped
    EXPECT_EQ(ScreenFonts().MessageFont.pointSize(), 20);
    EXPECT_EQ(ScreenFonts().HintFont.pointSize(), 20);
    EXPECT_EQ(ScreenFonts().IconFont.pointSize(), 20);
    EXPECT_EQ(ScreenFonts().CaptionFont.pointSize(), 20);
    // Shows that the size does not stay in ScreenFonts() but reaches the menus of the application.
    EXPECT_EQ(QApplication::font("QMenu").pointSize(), 13);

    // Following the screen on a screen that is not 96: the platform sizes its own fonts.
    ScalingMode = dmWindows;
    SetScreenPixelsPerInch(120);
    SetZoomPixelsPerInch(96);
    EXPECT_EQ(ZoomPixelsPerInch, 96);
    // Worked out again from a zoom of 96, the fonts would have dropped to 10 points. The zoom is
    // stored, yet the fonts stay as they were.
    EXPECT_EQ(ScreenFonts().MessageFont.pointSize(), 20);
}

TEST_F(ScreenScalingTest, ApplyZoomRescalesOpenFormsAndOneFormAlone) {
    QWidget a, b;
    a.resize(400, 100);
    b.resize(400, 100);
    // Makes b report 120 at the same width as a. One zoom then gives two results: 400 * 144 / 96
    // is 600 and 400 * 144 / 120 is 480.
    SetFormPixelsPerInch(&b, 120);
    a.show();
    b.show();
    ApplyZoom(144);
    EXPECT_EQ(a.width(), 600);
    EXPECT_EQ(b.width(), 480);
    EXPECT_EQ(ZoomPixelsPerInch, 144);

    LastActiveForm = &a;
    // Scales a from its current 144 back to 96, which is 600 to 400, and must leave the other open
    // form alone.
    ZoomLastActiveForm(96);
    EXPECT_EQ(a.width(), 400);
    EXPECT_EQ(b.width(), 480);
    EXPECT_EQ(ZoomPixelsPerInch, 144);  // the zoom itself is not stored
}

TEST_F(ScreenScalingTest, ActiveFormIsRememberedUnlessItIsTheMainForm) {
    QWidget main, other;
    services_.main = &main;
    main.show();
    other.show();
    other.activateWindow();
    // Activating a window takes effect through events, so they have to be handled before the
    // handler looks for the active form.
    QApplication::processEvents();
    ScreenDummy().ZoomActiveFormChange(nullptr);
    EXPECT_EQ(LastActiveForm.data(), &other);
    main.activateWindow();
    QApplication::processEvents();
    ScreenDummy().ZoomActiveFormChange(nullptr);
    // The main form is active now, but the form remembered before it stays in place, so zooming
    // the last active form still reaches a secondary window.
    EXPECT_EQ(LastActiveForm.data(), &other);
}

TEST_F(ScreenScalingTest, MainFormIsFittedToItsMonitor) {
    QWidget main;
    services_.main = &main;
    const QSize monitor = QGuiApplication::primaryScreen()->geometry().size();
    // Chosen to outgrow the monitor at 150 %: on one 1000 pixels wide, 900 becomes 1350. The form
    // is then moved to 5, 5 and cut to what is left of the screen.
    main.setGeometry(100, 100, monitor.width() - 100, monitor.height() - 200);
    ScaleFormTo(&main, 144, 96);
    EXPECT_EQ(main.geometry(), QRect(5, 5, monitor.width() - 5, monitor.height() - 5));

    QWidget small;
    services_.main = &small;
    small.setGeometry(10, 20, 200, 100);
    ScaleFormTo(&small, 120, 96);
    // A main form that still fits is left where it was. Only its size is scaled; the position of
    // 10, 20 is not.
    EXPECT_EQ(small.geometry(), QRect(10, 20, 250, 125));
}

TEST_F(ScreenScalingTest, MenuItemsGetTheMeasuringHandlerByMode) {
    QMenu menu;
    QAction* open = menu.addAction(QStringLiteral("&Open"));
    menu.addSeparator();
    QMenu* sub = menu.addMenu(QStringLiteral("More"));
    QAction* deep = sub->addAction(QStringLiteral("Deep"));
    QMenu separators;
    QAction* s1 = separators.addSeparator();
    QAction* s2 = separators.addSeparator();

    ScalingMode = dmFixed;
    // The second argument switches the measuring off, so false leaves the decision to the mode,
    // the zoom and the font size.
    SetMenuOwnerDrawForZoom(&menu, false);
    SetMenuOwnerDrawForZoom(&separators, false);
    EXPECT_TRUE(MenuOwnerDraw(&menu));
    EXPECT_TRUE(MenuItemOnMeasureItem(open) != nullptr);
    // The item sits in a submenu, so the routine has to go down into the menus below the one it is
    // given.
    EXPECT_TRUE(MenuItemOnMeasureItem(deep) != nullptr);
    // Action 1 is the separator between "&Open" and "More". It gets no handler even though the
    // menu around it is measured.
    EXPECT_TRUE(MenuItemOnMeasureItem(menu.actions()[1]) == nullptr);
    EXPECT_TRUE(MenuItemOnMeasureItem(s1) == nullptr);
    EXPECT_TRUE(MenuItemOnMeasureItem(s2) == nullptr);

    SetMenuOwnerDrawForZoom(&menu, true);  // switched off whatever the mode
    EXPECT_FALSE(MenuOwnerDraw(&menu));
    EXPECT_TRUE(MenuItemOnMeasureItem(open) == nullptr);
    EXPECT_TRUE(MenuItemOnMeasureItem(deep) == nullptr);

    ScalingMode = dmWindows;
    ZoomPixelsPerInch = 96;
    SetMenuOwnerDrawForZoom(&menu, false);
    // At 96 with the design's font size the menu needs no larger items, so it is left to the
    // platform.
    EXPECT_FALSE(MenuOwnerDraw(&menu));
    AppFontSize = 10;  // 100 % but bigger text: measured
    SetMenuOwnerDrawForZoom(&menu, false);
    EXPECT_TRUE(MenuOwnerDraw(&menu));
    EXPECT_TRUE(MenuItemOnMeasureItem(open) != nullptr);

    // A form's pop-up menus follow the form's scaling.
    QWidget form;
    // Nothing but its parent links this menu to the form; ScaleFormTo has to find it among the
    // children.
    auto* popup = new QMenu(&form);
    QAction* item = popup->addAction(QStringLiteral("Copy"));
    ScalingMode = dmFixed;
    ScaleFormTo(&form, 120, 96);
    EXPECT_TRUE(MenuItemOnMeasureItem(item) != nullptr);
}

TEST_F(ScreenScalingTest, GenericMeasureItemSizesByZoom) {
    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("File"));
    QAction* exit = file->addAction(QStringLiteral("Exit"));
    const QFontMetrics fm(QApplication::font());
    // Starting values that no measurement would produce, so an untouched result can be told from a
    // computed one.
    int width = 1, height = 2;
    ZoomPixelsPerInch = 96;
    TtvnScreenDummy::GenericMeasureItem(exit, fm, width, height);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 2);

    ZoomPixelsPerInch = 120;
    TtvnScreenDummy::GenericMeasureItem(exit, fm, width, height);
    // An item inside a menu gets its text width plus 125 and the font's height plus 7. The entry
    // on the bar, measured below, gets only 6 more in width.
    EXPECT_EQ(width, fm.horizontalAdvance(QStringLiteral("Exit")) + 125);
    EXPECT_EQ(height, fm.height() + 7);

    width = 1;
    height = 2;
    TtvnScreenDummy::GenericMeasureItem(file->menuAction(), fm, width, height);
    EXPECT_EQ(width, fm.horizontalAdvance(QStringLiteral("File")) + 6);
    EXPECT_EQ(height, 2);  // the bar keeps its height
}

TEST_F(ScreenScalingTest, PropertiesByName) {
    QLabel label;
    EXPECT_TRUE(PropertyExists(&label, QStringLiteral("text")));
    // Names are compared without regard to case, although Qt's own property lookup is
    // case-sensitive.
    EXPECT_TRUE(PropertyExists(&label, QStringLiteral("TEXT")));
    EXPECT_FALSE(PropertyExists(&label, QStringLiteral("Nope")));
    EXPECT_FALSE(PropertyExists(nullptr, QStringLiteral("text")));
    EXPECT_TRUE(SetStrPropertyValue(&label, QStringLiteral("Text"), QStringLiteral("Hello")));
    EXPECT_EQ(label.text(), "Hello");
    QString text;
    EXPECT_TRUE(GetStrPropertyValue(&label, QStringLiteral("text"), text));
    EXPECT_EQ(text, "Hello");
    EXPECT_FALSE(SetStrPropertyValue(&label, QStringLiteral("Nope"), QStringLiteral("x")));
    EXPECT_FALSE(SetStrPropertyValue(nullptr, QStringLiteral("text"), QStringLiteral("x")));

    // Booleans and flag sets count as ordinals as well as integers do: 0 disables the label, and
    // the alignment is passed as the number of its combined flags.
    EXPECT_TRUE(SetOrdPropertyValue(&label, QStringLiteral("enabled"), qint64(0)));
    EXPECT_FALSE(label.isEnabled());
    EXPECT_TRUE(SetOrdPropertyValue(&label, QStringLiteral("alignment"), qint64(Qt::AlignRight | Qt::AlignTop)));
    EXPECT_EQ(label.alignment(), Qt::AlignRight | Qt::AlignTop);
    qint64 value = 0;
    EXPECT_TRUE(GetOrdPropertyValue(&label, QStringLiteral("wordWrap"), value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(GetOrdPropertyValue(&label, QStringLiteral("text"), value));  // not an ordinal
    // The margin is an integer, and the string routine refuses it instead of converting the "3".
    EXPECT_FALSE(SetStrPropertyValue(&label, QStringLiteral("margin"), QStringLiteral("3")));

    TOwnerHolder holder;
    QLabel target;
    EXPECT_TRUE(SetOrdPropertyValue(&holder, QStringLiteral("focuscontrol"), static_cast<QObject*>(&target)));
    EXPECT_EQ(holder.focusControl, &target);
    QObject* object = nullptr;
    EXPECT_TRUE(GetOrdPropertyValue(&holder, QStringLiteral("FocusControl"), object));
    EXPECT_EQ(object, &target);
    // The type of the last argument picks the form of the answer: a QObject pointer gets the
    // object, a qint64 gets its address as a number.
    EXPECT_TRUE(GetOrdPropertyValue(&holder, QStringLiteral("FocusControl"), value));
    EXPECT_EQ(value, static_cast<qint64>(reinterpret_cast<quintptr>(&target)));
    QObject notALabel;
    // A plain QObject is not a QLabel, so the call has to report failure and keep the label set
    // before.
    EXPECT_FALSE(SetOrdPropertyValue(&holder, QStringLiteral("FocusControl"), &notALabel));
    EXPECT_EQ(holder.focusControl, &target);

    TTitledGrid grid;
    EXPECT_EQ(GetNestedOrdPropertyValue(&grid, QStringLiteral("TitleFont"), QStringLiteral("Size")), 8);
    // A font is a value and not an object, so the changed copy has to be written back to the grid;
    // the next line checks that it was.
    SetNestedOrdPropertyValue(&grid, QStringLiteral("titlefont"), QStringLiteral("size"), 11);
    EXPECT_EQ(grid.titleFont.pointSize(), 11);
    QLabel inner;
    inner.setMargin(4);
    holder.inner = &inner;
    EXPECT_EQ(GetNestedOrdPropertyValue(&holder, QStringLiteral("Inner"), QStringLiteral("margin")), 4);
    // Here the outer property holds a pointer, so the change is made on the label itself and the
    // holder keeps pointing to it.
    SetNestedOrdPropertyValue(&holder, QStringLiteral("Inner"), QStringLiteral("margin"), 9);
    EXPECT_EQ(inner.margin(), 9);
}

}  // namespace

#include "ScreenScalingTest.moc"
