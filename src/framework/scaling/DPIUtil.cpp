/*
 * Brings forms from their 96-pixel design to the screen's resolution or the user's zoom.
 * ScaleFormForScreen picks a new and an old resolution from the scaling mode, while ApplyZoom
 * pairs the requested zoom with each form's own recorded resolution. Both end in ScaleFormTo,
 * which scales the widget tree, then the extra sizes, then the menus, and records the result on
 * the form. That record is where the next relative scaling starts, so a form's sizes and its
 * PixelsPerInch property have to change together.
 */
#include "framework/scaling/DPIUtil.h"

#include "framework/scaling/ScreenFonts.h"
#include "framework/forms/ShellServices.h"
#include "framework/genutil/tvnLibUtils.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTableWidget>
#include <QHeaderView>
#include <QToolBar>

TtvnDPIMode ScalingMode = dmWindows;
// Holds 96 only until the application object is constructed; InitScreenScaling then replaces it
// with the screen's value.
int ZoomPixelsPerInch = 96;
int StartupPixelsPerInch = 96;
int AppFontSize = 9;
int DesignFontSize = 9;
// A QPointer, so it turns null by itself when the form is destroyed.
QPointer<QWidget> LastActiveForm;

namespace {

// Zero or less means no override.
int screenPixelsPerInchOverride = 0;

// The screen exists once the application object does; the state starts from it.
void InitScreenScaling() {
    ScalingMode = dmWindows;
    ZoomPixelsPerInch = ScreenPixelsPerInch();
    StartupPixelsPerInch = ZoomPixelsPerInch;
}

// Walks up the meta-object chain and ignores case, so a descendant of the named class matches too
// and the class's header is not needed here.
bool IsClass(const QObject* object, const char* className) {
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass())
        if (qstricmp(meta->className(), className) == 0)
            return true;
    return false;
}

// A declared ParentFont property decides. Without one, a widget counts as using its parent's font
// until a font has been set on it explicitly.
bool ParentFont(const QWidget* w) {
    qint64 value = 0;
    if (GetOrdPropertyValue(w, QStringLiteral("ParentFont"), value))
        return value != 0;
    return !w->testAttribute(Qt::WA_SetFont);
}

// A widget without the property is left untouched, so callers may name properties that only some
// widgets have.
void ScaleIntProperty(QWidget* w, const char* name, int n, int o) {
    qint64 value = 0;
    if (GetOrdPropertyValue(w, QLatin1String(name), value))
        SetOrdPropertyValue(w, QLatin1String(name), static_cast<qint64>(MulDivRound(static_cast<int>(value), n, o)));
}

void ScaleFontProperty(QWidget* w, const char* name, int n, int o) {
    const QString font = QLatin1String(name);
    const int size = GetNestedOrdPropertyValue(w, font, QStringLiteral("Size"));
    if (size > 0)
        SetNestedOrdPropertyValue(w, font, QStringLiteral("Size"), MulDivRound(size, n, o));
}

// The sizes that the proportional scaling of a window does not reach.
void ScaleControlExtras(QWidget* w, int n, int o) {
    const bool parentFont = ParentFont(w);
    // A title font that comes from the parent is not scaled here, and FooterHeight goes with it.
    // LabelFont below is scaled whether or not the control uses its parent's font.
    if (PropertyExists(w, QStringLiteral("TitleFont")) && !parentFont) {
        ScaleFontProperty(w, "TitleFont", n, o);
        ScaleIntProperty(w, "FooterHeight", n, o);
    }
    if (PropertyExists(w, QStringLiteral("LabelFont")))
        ScaleFontProperty(w, "LabelFont", n, o);
    if (PropertyExists(w, QStringLiteral("CaptionFont")) && !parentFont)
        ScaleFontProperty(w, "CaptionFont", n, o);
    if (IsClass(w, "TwwDataInspector")) {
        ScaleIntProperty(w, "DefaultRowHeight", n, o);
        ScaleIntProperty(w, "CaptionWidth", n, o);
    }
    if (IsClass(w, "TcsPageControl"))
        ScaleIntProperty(w, "TabHeight", n, o);
    if (auto* bar = qobject_cast<QToolBar*>(w); bar || IsClass(w, "TToolBar") || IsClass(w, "TToolbar97")) {
        // A tool bar's height follows its buttons' icons; one with a fixed height keeps one.
        if (bar) {
            // Icons use MulDiv, which rounds halves away from zero: an 18-pixel icon going from 96
            // to 120 is 22.5 and becomes 23, where MulDivRound would give 22.
            const QSize icons = bar->iconSize();
            bar->setIconSize(QSize(MulDiv(icons.width(), n, o), MulDiv(icons.height(), n, o)));
            if (bar->minimumHeight() == bar->maximumHeight() && bar->maximumHeight() > 0)
                bar->setFixedHeight(MulDiv(bar->height(), n, o));
        } else {
            qint64 height = 0;
            if (GetOrdPropertyValue(w, QStringLiteral("Height"), height))
                SetOrdPropertyValue(w, QStringLiteral("Height"), static_cast<qint64>(MulDiv(static_cast<int>(height), n, o)));
        }
        return;
    }
    if (auto* grid = qobject_cast<QTableWidget*>(w)) {
        grid->verticalHeader()->setDefaultSectionSize(MulDivRound(grid->verticalHeader()->defaultSectionSize(), n, o));
        grid->horizontalHeader()->setDefaultSectionSize(
            MulDivRound(grid->horizontalHeader()->defaultSectionSize(), n, o));
    } else if (IsClass(w, "TStringGrid")) {
        ScaleIntProperty(w, "DefaultRowHeight", n, o);
        ScaleIntProperty(w, "DefaultColWidth", n, o);
    } else if (IsClass(w, "TtvnIndexCombo") || IsClass(w, "TtvnSortComboBox")) {
        ScaleIntProperty(w, "ItemHeight", n, o);
    }
}

// The main form stays on its monitor.
void FitToMonitor(QWidget* form) {
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int mw = screen->geometry().width(), mh = screen->geometry().height();
    const QRect g = form->geometry();
    int left = qBound(0, g.x(), mw), top = qBound(0, g.y(), mh);
    int height = qBound(0, g.height(), mh), width = qBound(0, g.width(), mw);
    // On a monitor 1080 high, a form at top 30 with height 1060 would end at 1090; it moves to top
    // 5 and becomes 1055 high, ending at 1060. As the height was first limited to the monitor's, 5
    // plus the reduced height cannot exceed it.
    if (top + height >= mh) {
        top = 5;
        height -= 5;
    }
    if (left + width >= mw) {
        left = 5;
        width -= 5;
    }
    form->setGeometry(left, top, width, height);
}

bool IsScreenForm(const QWidget* w) {
    if (!w->isWindow() || qobject_cast<const QMenu*>(w) || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    // Only these window types count as forms; pop-ups, tool tips and tool windows are top-level
    // widgets too and must not be scaled as forms.
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::SplashScreen || type == Qt::Sheet;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InitScreenScaling)

void TtvnScreenDummy::ZoomActiveFormChange(QObject* /*sender*/) {
    QWidget* active = QApplication::activeWindow();
    if (QWidget* focus = QApplication::focusWidget()) {
        // Inside the main window's MDI area the active form is the child that has the focus.
        for (QWidget* w = focus; w; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
                // Takes the widget inside the MDI frame, not the frame itself, which is also what
                // ScreenForms lists and ScaleFormTo expects.
                active = w;
                break;
            }
    }
    if (active != ShellServices().MainForm())
        LastActiveForm = active;
}

void TtvnScreenDummy::GenericMeasureItem(QAction* item, const QFontMetrics& canvas, int& width, int& height) {
    // At 100 % with the design font size the style's own proposal stands.
    if (!item || (ZoomPixelsPerInch == 96 && AppFontSize == DesignFontSize))
        return;
    const int textWidth = canvas.horizontalAdvance(item->text());
    const int textHeight = canvas.height();
    bool onMenuBar = false;
    for (QObject* owner : item->associatedObjects())
        if (qobject_cast<QMenuBar*>(owner))
            onMenuBar = true;
    // On a menu bar only the width is replaced and the height stays as the style proposed. At a
    // zoom of 120 the added width is 6 here and 125 in a pop-up menu.
    if (onMenuBar) {
        width = textWidth + ScaleToZoom(5);
    } else {
        width = textWidth + ScaleToZoom(100);
        height = textHeight + 7;
    }
}

TtvnScreenDummy& ScreenDummy() {
    static TtvnScreenDummy dummy;
    return dummy;
}

int ScreenPixelsPerInch() {
    if (screenPixelsPerInchOverride > 0)
        return screenPixelsPerInchOverride;
    // The cast fails when there is no application object or it has no GUI, and the result is then
    // the design resolution of 96.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* screen = QGuiApplication::primaryScreen())
            return qRound(screen->logicalDotsPerInch());
    return 96;
}

void SetScreenPixelsPerInch(int pixelsPerInch) {
    screenPixelsPerInchOverride = pixelsPerInch;
}

QList<QWidget*> ScreenForms() {
    QList<QWidget*> forms;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!IsScreenForm(w))
            continue;
        forms.append(w);
        for (QMdiArea* area : w->findChildren<QMdiArea*>())
            for (QMdiSubWindow* sub : area->subWindowList())
                if (sub->widget())
                    forms.append(sub->widget());
    }
    return forms;
}

int FormPixelsPerInch(const QWidget* form) {
    const QVariant v = form ? form->property("PixelsPerInch") : QVariant();
    // A missing form, a missing property and a value of zero or less all read as 96, so the result
    // can always serve as a divisor.
    return v.isValid() && v.toInt() > 0 ? v.toInt() : 96;
}

void SetFormPixelsPerInch(QWidget* form, int pixelsPerInch) {
    if (form)
        form->setProperty("PixelsPerInch", pixelsPerInch);
}

int FormTag(const QWidget* form) {
    return ComponentTag(form);
}

void SetFormTag(QWidget* form, int tag) {
    SetComponentTag(form, tag);
}

void ScaleFormTo(QWidget* form, int newPixelsPerInch, int oldPixelsPerInch) {
    // Returning here also leaves PixelsPerInch and Tag as they were, so a form that needed no
    // scaling keeps a Tag of 0.
    if (!form || newPixelsPerInch == oldPixelsPerInch || oldPixelsPerInch == 0)
        return;
    const int n = newPixelsPerInch, o = oldPixelsPerInch;
    // A maximized or minimized window does not have its normal size, so the state is lifted for
    // the scaling and put back afterwards.
    const Qt::WindowStates state = form->windowState();
    if (state != Qt::WindowNoState)
        form->setWindowState(Qt::WindowNoState);
    ScaleWidgetTree(form, n, o);
    // The MDI frame is the form's parent and lies outside the tree scaled above, so it has to be
    // resized separately to keep room for the form.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->resize(MulDivRound(sub->width(), n, o), MulDivRound(sub->height(), n, o));
    if (state != Qt::WindowNoState)
        form->setWindowState(state);
    if (form == ShellServices().MainForm())
        FitToMonitor(form);
    for (QWidget* control : FormControls(form))
        ScaleControlExtras(control, n, o);
    for (QMenu* menu : form->findChildren<QMenu*>())
        SetMenuOwnerDrawForZoom(menu, false);
    // Later calls read these back: PixelsPerInch as the old resolution, Tag as the target in
    // dmFull.
    SetFormPixelsPerInch(form, n);
    SetFormTag(form, n);
}

void ScaleFormForScreen(QWidget* form) {
    if (!form)
        return;
    switch (ScalingMode) {
    case dmNoAction:
        break;
    // This mode and dmFixed measure from 96, so the form must still have its design sizes; a
    // second call would enlarge it again. This mode also overwrites any stored zoom with the
    // screen's value.
    case dmWindows:
        ZoomPixelsPerInch = ScreenPixelsPerInch();
        ScaleFormTo(form, ScreenPixelsPerInch(), 96);
        break;
    case dmFixed:
        ScaleFormTo(form, ZoomPixelsPerInch, 96);
        break;
    // Measured from the form's recorded resolution, so repeating the call at the same zoom changes
    // nothing.
    case dmTemporary:
        ScaleFormTo(form, ZoomPixelsPerInch, FormPixelsPerInch(form));
        break;
    case dmFull:
        // A form with Tag 144 and PixelsPerInch 96 grows by 1.5 whatever the current zoom is; a
        // Tag of 0 means it has not been scaled yet and the zoom applies.
        if (FormTag(form) != 0)
            ScaleFormTo(form, FormTag(form), FormPixelsPerInch(form));
        else
            ScaleFormTo(form, ZoomPixelsPerInch, FormPixelsPerInch(form));
        break;
    }
}

void ScaleFormToZoom(QWidget* form) {
    if (!form)
        return;
    // With a zoom of 120, 12-point text and a 9-point design the target is 160, and ScaleFormTo
    // records that as the form's resolution.
    const int target = MulDivRound(ZoomPixelsPerInch, AppFontSize, DesignFontSize);
    ScaleFormTo(form, target, ScalingMode == dmFull ? FormPixelsPerInch(form) : 96);
}

int ScaleToZoom(int pixels) {
    return MulDivRound(pixels, ZoomPixelsPerInch, 96);
}

// Not an exact inverse, since both directions round: at a zoom of 48, 5 pixels become 2 and come
// back as 4.
int UnscaleFromZoom(int pixels) {
    return ZoomPixelsPerInch == 0 ? pixels : MulDivRound(pixels, 96, ZoomPixelsPerInch);
}

// 110 % is 105.6 and becomes 106, which PixelsPerInchToZoomPercent turns back into 110.
int ZoomPercentToPixelsPerInch(int percent) {
    return MulDivRound(percent, 96, 100);
}

int PixelsPerInchToZoomPercent(int pixelsPerInch) {
    return MulDivRound(pixelsPerInch, 100, 96);
}

void SetZoomPixelsPerInch(int pixelsPerInch) {
    // Point sizes are already drawn at the screen's logical resolution, so in this case only the
    // zoom is stored and the fonts are not enlarged on top of it.
    if (ScalingMode == dmWindows && ScreenPixelsPerInch() != 96) {
        ZoomPixelsPerInch = pixelsPerInch;
        return;
    }
    // At 144 with 9-point text this is 13.5, which rounds to 14; the menu font stops at 13. A very
    // small zoom can round to 0, which is no valid point size, and the fonts then stay as they
    // are.
    const int size = MulDivRound(pixelsPerInch, AppFontSize, 96);
    if (size > 0) {
        TScreenFonts& fonts = ScreenFonts();
        fonts.MenuFont.setPointSize(qMin(size, 13));
        fonts.MessageFont.setPointSize(size);
        fonts.HintFont.setPointSize(size);
        fonts.IconFont.setPointSize(size);
        fonts.CaptionFont.setPointSize(size);
        ApplyScreenFonts();
    }
    ZoomPixelsPerInch = pixelsPerInch;
}

void ApplyZoom(int pixelsPerInch) {
    // Each form is scaled from its own resolution, so forms at different zooms all arrive at the
    // same one: going to 144, one at 96 grows by 1.5 and one at 120 by 1.2.
    for (QWidget* form : ScreenForms())
        ScaleFormTo(form, pixelsPerInch, FormPixelsPerInch(form));
    SetZoomPixelsPerInch(pixelsPerInch);
}

void ZoomLastActiveForm(int pixelsPerInch) {
    if (LastActiveForm)
        ScaleFormTo(LastActiveForm, pixelsPerInch, FormPixelsPerInch(LastActiveForm));
}

namespace {
// Goes down through submenus at every depth. Each submenu needs its own switch, because the style
// checks the flag on the menu whose item it measures.
void HandMeasureToItems(const QList<QAction*>& actions, const TMenuMeasureItemEvent& handler, bool on) {
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text() == QLatin1String("-"))
            continue;  // separators keep their own measuring
        SetMenuItemOnMeasureItem(action, handler);
        if (QMenu* sub = action->menu()) {
            SetMenuOwnerDraw(sub, on);
            HandMeasureToItems(sub->actions(), handler, on);
        }
    }
}
}  // namespace

void SetMenuOwnerDrawForZoom(QWidget* menu, bool switchOff) {
    if (!menu)
        return;
    // In the two remaining modes the menus measure themselves only when the zoom is 96 and the
    // text size differs from the design.
    bool on = ScalingMode == dmFixed || ScalingMode == dmTemporary || ScalingMode == dmFull ||
              (ZoomPixelsPerInch == 96 && AppFontSize != DesignFontSize);
    if (switchOff)
        on = false;
    SetMenuOwnerDraw(menu, on);
    // An empty handler makes the walk below remove the handlers set earlier, so switching off
    // leaves none behind on the items it reaches.
    const TMenuMeasureItemEvent handler = on ? TMenuMeasureItemEvent(&TtvnScreenDummy::GenericMeasureItem)
                                             : TMenuMeasureItemEvent();
    HandMeasureToItems(menu->actions(), handler, on);
}
