#pragma once
// Prints a picture of a screen: the form's window is captured and drawn on a page of the printer,
// shrunk so that its width (its height in landscape) fits.
//
// The picture is the window's content as the form paints it (the window manager's frame and title
// bar are not the program's to capture).
#include "components/ComponentsExport.h"

#include <QRect>
#include <QSize>

class QPrinter;
class QWidget;

// 1 while the window's extent plus one (its height in landscape, else its width) is at most 770
// pixels; otherwise that extent plus one divided by 770.
OSTRIVO_COMPONENTS_EXPORT double FormPrintScaleFactor(const QSize& windowSize, bool landscape);
// Where the picture goes on the page: `offsetInch` from the left and top, its size times the
// printer's vertical dots per inch / 100 / the scale factor.
OSTRIVO_COMPONENTS_EXPORT QRect FormPrintPlacement(const QSize& windowSize, bool landscape, int printerDpiY, double offsetInch);

// The report printers' way: half an inch from the edges. Without a printer the program's current
// printer is used. A window without area prints nothing visible.
OSTRIVO_COMPONENTS_EXPORT void PrintFormWithReportPrinter(QWidget* form, bool landscape, QPrinter* reportPrinter = nullptr);
// Straight to the program's current printer, 0.3 inch from the edges; the form's caption becomes the
// document title when the printer has none.
OSTRIVO_COMPONENTS_EXPORT void PrintForm(QWidget* form, bool landscape);
