#pragma once
// Screen scaling. Every screen is designed at 96 pixels per inch with 9-point text; these routines
// bring a form from its design to the size the user asked for, either the screen's own pixels per
// inch or a zoom percentage. The state is process-wide and belongs to the main thread.
//
// A form (any top-level widget or MDI child) carries two integer properties: "PixelsPerInch", the
// resolution its current sizes are for (96 when it has none), and "Tag", which after its first
// scaling holds the pixels per inch it was scaled to. The library's form bases declare both.
#include "framework/FrameworkExport.h"
#include "framework/scaling/MenuMeasuring.h"
#include "framework/properties/PropertyByName.h"
#include "framework/scaling/WidgetScaling.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

enum TtvnDPIMode : quint8 {
    dmNoAction,   // forms are not scaled on show; screen fonts keep their size
    dmWindows,    // forms follow the screen's pixels per inch
    dmFixed,      // forms follow the user's zoom, measured from 96
    dmTemporary,  // forms follow the user's zoom, measured from the form's current pixels per inch
    dmFull,       // as dmTemporary, but a form whose Tag remembers its pixels per inch is scaled to that
};

extern OSTRIVO_FRAMEWORK_EXPORT TtvnDPIMode ScalingMode;    // dmWindows at start
extern OSTRIVO_FRAMEWORK_EXPORT int ZoomPixelsPerInch;      // the zoom as pixels per inch (96 = 100 %); the screen's at start
extern OSTRIVO_FRAMEWORK_EXPORT int StartupPixelsPerInch;   // the screen's pixels per inch at start; never changed
extern OSTRIVO_FRAMEWORK_EXPORT int AppFontSize;            // points of the application's text; 9 at start
extern OSTRIVO_FRAMEWORK_EXPORT int DesignFontSize;         // points the screens were designed with: 9
extern OSTRIVO_FRAMEWORK_EXPORT QPointer<QWidget> LastActiveForm;  // the last active form other than the main form

// Owns the two handlers that screens and menus are given.
class OSTRIVO_FRAMEWORK_EXPORT TtvnScreenDummy : public QObject {
    Q_OBJECT
public:
    // Remembers the screen's active form in LastActiveForm unless it is the main form.
    void ZoomActiveFormChange(QObject* sender);
    // The measuring handler given to menu items.
    static void GenericMeasureItem(QAction* item, const QFontMetrics& canvas, int& width, int& height);
};
OSTRIVO_FRAMEWORK_EXPORT TtvnScreenDummy& ScreenDummy();

// The screen's pixels per inch (Qt's logical resolution of the primary screen). A value set here
// (for a test, or a platform that reports none) stands in for it; 0 follows the screen again.
OSTRIVO_FRAMEWORK_EXPORT int ScreenPixelsPerInch();
OSTRIVO_FRAMEWORK_EXPORT void SetScreenPixelsPerInch(int pixelsPerInch);

// The forms on the screen, in the screen's order: top-level windows, then the MDI children of each.
OSTRIVO_FRAMEWORK_EXPORT QList<QWidget*> ScreenForms();

OSTRIVO_FRAMEWORK_EXPORT int FormPixelsPerInch(const QWidget* form);
OSTRIVO_FRAMEWORK_EXPORT void SetFormPixelsPerInch(QWidget* form, int pixelsPerInch);
OSTRIVO_FRAMEWORK_EXPORT int FormTag(const QWidget* form);
OSTRIVO_FRAMEWORK_EXPORT void SetFormTag(QWidget* form, int tag);

// Scales a form by the current mode; nothing for a missing form.
OSTRIVO_FRAMEWORK_EXPORT void ScaleFormForScreen(QWidget* form);
// The alternative scaling that also corrects for AppFontSize against DesignFontSize.
OSTRIVO_FRAMEWORK_EXPORT void ScaleFormToZoom(QWidget* form);
// Rescales a form, its controls, their extra fonts and sizes and its pop-up menus by new / old.
OSTRIVO_FRAMEWORK_EXPORT void ScaleFormTo(QWidget* form, int newPixelsPerInch, int oldPixelsPerInch);

// Pixels at 96 to pixels at the zoom, and back.
OSTRIVO_FRAMEWORK_EXPORT int ScaleToZoom(int pixels);
OSTRIVO_FRAMEWORK_EXPORT int UnscaleFromZoom(int pixels);
OSTRIVO_FRAMEWORK_EXPORT int ZoomPercentToPixelsPerInch(int percent);
OSTRIVO_FRAMEWORK_EXPORT int PixelsPerInchToZoomPercent(int pixelsPerInch);

// Stores the zoom and sizes the screen fonts.
OSTRIVO_FRAMEWORK_EXPORT void SetZoomPixelsPerInch(int pixelsPerInch);
// Rescales every open form to the zoom, then stores it.
OSTRIVO_FRAMEWORK_EXPORT void ApplyZoom(int pixelsPerInch);
// Rescales only LastActiveForm; the zoom itself is not stored.
OSTRIVO_FRAMEWORK_EXPORT void ZoomLastActiveForm(int pixelsPerInch);
// Turns owner measuring of a menu's items on or off (menu: a QMenu or a QMenuBar).
OSTRIVO_FRAMEWORK_EXPORT void SetMenuOwnerDrawForZoom(QWidget* menu, bool switchOff);
