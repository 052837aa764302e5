/*
 * Captures a form as a picture and draws it on one printer page. Both public print functions check
 * the form, choose a printer and an edge offset, and hand over to PrintPicture, which gets its
 * target rectangle from FormPrintPlacement.
 */
#include "components/utilities/FormPrinting.h"

#include "platform/printing/CurrentPrinter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <cmath>

namespace {

constexpr int kFitPixels = 770;

void PrintPicture(QWidget* form, bool landscape, QPrinter& printer, double offsetInch) {
    const QPixmap picture = form->grab();
    // Returns before the printer is touched, so an empty picture starts no print job.
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
        return;
    const QPageLayout::Orientation before = printer.pageLayout().orientation();
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The printer belongs to the caller or the program, so its orientation is put back on every
    // way out, including a failed begin. The painter is declared later and so is destroyed first.
    struct Restore {
        QPrinter& printer;
        QPageLayout::Orientation orientation;
        ~Restore() { printer.setPageOrientation(orientation); }
    } restore{printer, before};
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRect target = FormPrintPlacement(form->size(), landscape, printer.logicalDpiY(), offsetInch);
    painter.drawPixmap(target, picture);
    painter.end();
}

}  // namespace

double FormPrintScaleFactor(const QSize& windowSize, bool landscape) {
    const int extent = (landscape ? windowSize.height() : windowSize.width()) + 1;
    return extent > kFitPixels ? double(extent) / kFitPixels : 1.0;
}

// One scale serves both directions, which keeps the proportions. A portrait window 1539 wide has a
// factor of 1540 / 770 = 2; at 600 dots per inch the scale is 3, the width 4617 dots, and an
// offset of 0.5 inch is 300 dots.
QRect FormPrintPlacement(const QSize& windowSize, bool landscape, int printerDpiY, double offsetInch) {
    const double scale = printerDpiY / 100.0 / FormPrintScaleFactor(windowSize, landscape);
    const int offset = int(std::lround(printerDpiY * offsetInch));
    return QRect(offset, offset, int(std::lround(windowSize.width() * scale)),
                 int(std::lround(windowSize.height() * scale)));
}

void PrintFormWithReportPrinter(QWidget* form, bool landscape, QPrinter* reportPrinter) {
    if (!form)
        return;
    PrintPicture(form, landscape, reportPrinter ? *reportPrinter : Printer().JobPrinter(), 0.5);
}

void PrintForm(QWidget* form, bool landscape) {
    if (!form)
        return;
    TPrinter& printer = Printer();
    // A title that is already set is kept.
    if (printer.Title().isEmpty())
        printer.SetTitle(form->windowTitle());
    PrintPicture(form, landscape, printer.JobPrinter(), 0.3);
}
