#pragma once
// The printing and export members of the general routines: a picture of a form or of one control
// on the printer, a grid printed or exported to a delimited file, and pictures stored in blob
// fields. The grid printer and the component grids live in the component library, which installs
// them here at start-up through TScreenPrintHooks.
#include "framework/FrameworkExport.h"
#include "framework/printing/DelimitedExport.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QImage;
class QPainter;
class QPrinter;
class QRect;
class QSize;
class QWidget;
class TDataSource;
class TField;

class OSTRIVO_FRAMEWORK_EXPORT EGridExportError : public std::runtime_error {
public:
    explicit EGridExportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The replaceable parts of printing and export.
struct OSTRIVO_FRAMEWORK_EXPORT TScreenPrintHooks {
    // The printer a picture is printed on; the default printer when not set.
    std::function<std::unique_ptr<QPrinter>()> MakePrinter;
    // The data source of a component grid (after matching its fields to the grid); null when the
    // control is not one.
    std::function<TDataSource*(QWidget* control)> ComponentGridDataSource;
    // Prints a component grid the way the component library does; false when the control is not one.
    std::function<bool(QWidget* control, const QString& title)> PrintComponentGrid;
    // Prints the data source's rows as a table with the title as header and the date label.
    std::function<void(TDataSource* source, const QString& title, const QString& dateText)> PrintDataSource;
    // Asks for the export file, starting in `initialFolder`; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& initialFolder)> ChooseExportFile;
};
// Installs the hooks; members left empty keep their built-in behaviour.
OSTRIVO_FRAMEWORK_EXPORT void SetScreenPrintHooks(TScreenPrintHooks hooks);
OSTRIVO_FRAMEWORK_EXPORT const TScreenPrintHooks& ScreenPrintHooks();

// Draws the image stretched into the rectangle.
OSTRIVO_FRAMEWORK_EXPORT void DrawBitmapStretched(QPainter& painter, const QRect& rect, const QImage& image);
// The data source behind a grid control when it has a data set: a component grid through the hook,
// or an item view over a data-set model; else null.
OSTRIVO_FRAMEWORK_EXPORT TDataSource* GetGridDataSource(QWidget* grid);
// Prints a picture of the control on one page, landscape when it is wider than high, fitted to the
// page in proportion. The printer's orientation is restored afterwards.
OSTRIVO_FRAMEWORK_EXPORT void PrintControlImage(QWidget* control);
// The size a form's picture is printed at on a page of the given size (printer pixels).
OSTRIVO_FRAMEWORK_EXPORT QSize FormPrintSize(int formWidth, int formHeight, int pageWidth, int pageHeight);

class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsPrinting {
public:
    TGenUtilsPrinting() = default;
    virtual ~TGenUtilsPrinting() = default;
    TGenUtilsPrinting(const TGenUtilsPrinting&) = delete;
    TGenUtilsPrinting& operator=(const TGenUtilsPrinting&) = delete;

    // Prints a picture of the form on one page, 200 printer pixels from the printable area's top left.
    // `fudgeFromTopFactor` is kept for child windows measured inside a main window.
    void PrintAForm(QWidget* form, int fudgeFromTopFactor);
    // Prints a grid; an empty title becomes the active form's caption + " Table Print".
    void PrintTable(QWidget* control, const QString& titleText);
    // Writes the grid's rows to a delimited file the user chooses and tells the user. Raises
    // EGridExportError "This grid cannot be exported." when the control has no data set.
    void ExportTable(QWidget* control, const QString& initialFolder);
    // Saves the image as a bitmap file image into the blob field.
    void CopyBitmapToBlobField(const QImage& bitmap, TField* blobField);
    // Loads the JPEG file and saves it as a bitmap into the blob field; raises std::runtime_error
    // when the file cannot be read.
    void Jpeg2Bmp(TField* blobField, const QString& jpegFileName);

    TDelimitedExport& GridExport() { return gridExport_; }

private:
    TDelimitedExport gridExport_;
};
