#pragma once
// Screen scaling. Every screen is designed at 96 pixels per inch with 9-point text; these routines
// bring a form from its design to the size the user asked for, either the screen's own pixels per
// inch or a zoom percentage. The state is process-wide and belongs to the main thread.
//
// A form (any top-level widget or MDI child) carries two integer properties: "PixelsPerInch", the
// resolution its current sizes are for (96 when it has none), and "Tag", which after its first
// scaling holds the pixels per inch it was scaled to. The library's form bases declare both.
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

extern TtvnDPIMode ScalingMode;    // dmWindows at start
extern int ZoomPixelsPerInch;      // the zoom as pixels per inch (96 = 100 %); the screen's at start
extern int StartupPixelsPerInch;   // the screen's pixels per inch at start; never changed
extern int AppFontSize;            // points of the application's text; 9 at start
extern int DesignFontSize;         // points the screens were designed with: 9
extern QPointer<QWidget> LastActiveForm;  // the last active form other than the main form

// Owns the two handlers that screens and menus are given.
class TtvnScreenDummy : public QObject {
    Q_OBJECT
public:
    // Remembers the screen's active form in LastActiveForm unless it is the main form.
    void ZoomActiveFormChange(QObject* sender);
    // The measuring handler given to menu items.
    static void GenericMeasureItem(QAction* item, const QFontMetrics& canvas, int& width, int& height);
};
TtvnScreenDummy& ScreenDummy();

// The screen's pixels per inch (Qt's logical resolution of the primary screen). A value set here
// (for a test, or a platform that reports none) stands in for it; 0 follows the screen again.
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int pixelsPerInch);

// The forms on the screen, in the screen's order: top-level windows, then the MDI children of each.
QList<QWidget*> ScreenForms();

int FormPixelsPerInch(const QWidget* form);
void SetFormPixelsPerInch(QWidget* form, int pixelsPerInch);
int FormTag(const QWidget* form);
void SetFormTag(QWidget* form, int tag);

// Scales a form by the current mode; nothing for a missing form.
void ScaleFormForScreen(QWidget* form);
// The alternative scaling that also corrects for AppFontSize against DesignFontSize.
void ScaleFormToZoom(QWidget* form);
// Rescales a form, its controls, their extra fonts and sizes and its pop-up menus by new / old.
void ScaleFormTo(QWidget* form, int newPixelsPerInch, int oldPixelsPerInch);

// Pixels at 96 to pixels at the zoom, and back.
int ScaleToZoom(int pixels);
int UnscaleFromZoom(int pixels);
int ZoomPercentToPixelsPerInch(int percent);
int PixelsPerInchToZoomPercent(int pixelsPerInch);

// Stores the zoom and sizes the screen fonts.
void SetZoomPixelsPerInch(int pixelsPerInch);
// Rescales every open form to the zoom, then stores it.
void ApplyZoom(int pixelsPerInch);
// Rescales only LastActiveForm; the zoom itself is not stored.
void ZoomLastActiveForm(int pixelsPerInch);
// Turns owner measuring of a menu's items on or off (menu: a QMenu or a QMenuBar).
void SetMenuOwnerDrawForZoom(QWidget* menu, bool switchOff);
