/*
 * Sends widget pictures and grids to a printer, writes grids to a file and stores pictures in blob
 * fields. One process-wide set of hooks is consulted at the moment of use, for the printer, the
 * file choice and the grids; where a hook is empty, Qt's own printer and file dialog or the item
 * view's model serve instead, but printing a data source has no such substitute. Both picture
 * printers pass a drawing function to RunPrintJob, which starts and ends the job around it. Table
 * printing and export both find their rows through GetGridDataSource.
 */
#include "framework/genutil/GenUtilPrinting.h"

#include "platform/data/ControlsDisabled.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <cmath>

namespace {
TScreenPrintHooks& Hooks() {
    // Created on the first call and shared by every caller, with no locking.
    static TScreenPrintHooks hooks;
    return hooks;
}

std::unique_ptr<QPrinter> MakePrinter() {
    // Callers use the result without a null test, so a hook must return a printer.
    if (Hooks().MakePrinter)
        return Hooks().MakePrinter();
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

QString ChooseExportFile(QWidget* parent, const QString& initialFolder) {
    if (Hooks().ChooseExportFile)
        return Hooks().ChooseExportFile(parent, initialFolder);
    return QFileDialog::getSaveFileName(parent, QString(), initialFolder,
                                        QStringLiteral("Comma separated values (*.csv);;All files (*)"));
}

void RunPrintJob(QPrinter& printer, const std::function<void(QPainter&)>& draw) {
    QPainter painter;
    // The job must have begun before `draw` runs, because the drawing functions read the page size
    // from the painter's device. If `draw` throws, the painter's destructor ends the job.
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer could not start the print job.");
    draw(painter);
    painter.end();
}
}  // namespace

// Replaces the whole set: a hook left empty in the new one is lost even if it was installed
// before. To change a single hook, start from a copy of ScreenPrintHooks().
void SetScreenPrintHooks(TScreenPrintHooks hooks) { Hooks() = std::move(hooks); }
const TScreenPrintHooks& ScreenPrintHooks() { return Hooks(); }

void DrawBitmapStretched(QPainter& painter, const QRect& rect, const QImage& image) {
    painter.drawImage(rect, image);
}

TDataSource* GetGridDataSource(QWidget* grid) {
    if (!grid)
        return nullptr;
    // A source found by the hook settles the matter, even if it has no data set and the answer is
    // null; only a null from the hook leads on to the item view.
    if (Hooks().ComponentGridDataSource)
        if (TDataSource* source = Hooks().ComponentGridDataSource(grid))
            return source->DataSet() ? source : nullptr;
    auto* view = qobject_cast<QAbstractItemView*>(grid);
    // The view's model must itself be a TDataSetModel; a proxy model in between gives null.
    auto* model = view ? qobject_cast<TDataSetModel*>(view->model()) : nullptr;
    TDataSource* source = model ? model->DataSource() : nullptr;
    return source && source->DataSet() ? source : nullptr;
}

void PrintControlImage(QWidget* control) {
    if (!control)
        return;
    std::unique_ptr<QPrinter> printer = MakePrinter();
    const QPageLayout::Orientation saved = printer->pageLayout().orientation();
    // Set before the job begins, so that the page size read while drawing is that of the turned
    // page. A square control prints upright.
    printer->setPageOrientation(control->width() > control->height() ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
    try {
        const QImage picture = control->grab().toImage().convertToFormat(QImage::Format_RGB888);
        RunPrintJob(*printer, [&](QPainter& painter) {
            const qint64 pageWidth = painter.device()->width();
            const qint64 pageHeight = painter.device()->height();
            // At least 1, so that an empty picture cannot cause a division by zero below.
            const qint64 w = qMax(1, picture.width());
            const qint64 h = qMax(1, picture.height());
            qint64 printedWidth, printedHeight;
            // Compares h / w with pageHeight / pageWidth by cross-multiplying, which avoids
            // rounding. A 400 x 800 picture on a 6000 x 8000 page has 4800000 > 3200000, so the
            // height is 8000 and the width 400 * 8000 / 800 = 4000.
            if (h * pageWidth > pageHeight * w) {  // taller than the page in proportion
                printedHeight = pageHeight;
                printedWidth = w * pageHeight / h;
            } else {
                printedWidth = pageWidth;
                printedHeight = h * pageWidth / w;
            }
            DrawBitmapStretched(painter, QRect(0, 0, int(printedWidth), int(printedHeight)), picture);
        });
    } catch (...) {
        printer->setPageOrientation(saved);
        throw;
    }
    printer->setPageOrientation(saved);
}

QSize FormPrintSize(int formWidth, int formHeight, int pageWidth, int pageHeight) {
    if (formWidth <= 0 || formHeight <= 0)
        return {};
    // A form of `limit` pixels takes the full page width and a narrower one its share; a wider one
    // gets the page less 200. On a 5000 x 7000 page a 400 x 300 form becomes 2500 x 1875.
    const int limit = pageWidth < pageHeight ? 800 : 1000;
    double width = formWidth <= limit ? double(pageWidth) * formWidth / limit : pageWidth - 200.0;
    double height = width * formHeight / formWidth;
    if (height > pageHeight - 200.0) {
        // The width must be scaled while `height` still holds the old value. A 600 x 1200 form on
        // that page starts as 3750 x 7500 and is reduced to 3400 x 6800.
        width = std::trunc(width * (pageHeight - 200.0) / height);
        height = pageHeight - 200.0;
    }
    return QSize(int(std::lround(width)), int(std::lround(height)));
}

void TGenUtilsPrinting::PrintAForm(QWidget* form, int fudgeFromTopFactor) {
    Q_UNUSED(fudgeFromTopFactor);  // a picture of the widget itself needs no screen offsets
    if (!form)
        return;
    // The widget's own picture in place of a screen capture: on this system the form may be
    // covered or off screen. Eight bits per pixel with a colour table, as a palette printer takes it.
    const QImage picture = form->grab().toImage().convertToFormat(QImage::Format_Indexed8);
    std::unique_ptr<QPrinter> printer = MakePrinter();
    RunPrintJob(*printer, [&](QPainter& painter) {
        const QSize size =
            FormPrintSize(form->width(), form->height(), painter.device()->width(), painter.device()->height());
        DrawBitmapStretched(painter, QRect(QPoint(200, 200), size), picture);
    });
}

void TGenUtilsPrinting::PrintTable(QWidget* control, const QString& titleText) {
    QString title = titleText;
    if (title.isEmpty()) {
        QWidget* form = QApplication::activeWindow();
        if (!form && control)
            form = control->window();
        title = (form ? form->windowTitle() : QString()) + QStringLiteral(" Table Print");
    }
    // The hook has the first say; only when it returns false is the grid printed from its data
    // source.
    if (Hooks().PrintComponentGrid && Hooks().PrintComponentGrid(control, title))
        return;
    TDataSource* source = GetGridDataSource(control);
    // A control without data is passed over silently, whereas a missing printing hook below raises
    // an error.
    if (!source)
        return;
    if (!Hooks().PrintDataSource)
        throw std::runtime_error("No grid printer is installed.");
    Hooks().PrintDataSource(source, title, QDate::currentDate().toString(FormatSettings().ShortDateFormat));
}

void TGenUtilsPrinting::ExportTable(QWidget* control, const QString& initialFolder) {
    TDataSource* source = GetGridDataSource(control);
    // `gridExport_` outlives the call and can be reached through GridExport(), so the data set
    // stays set afterwards, even when the user cancels; the file name changes only once one is
    // chosen.
    gridExport_.Dataset = source ? source->DataSet() : nullptr;
    if (!gridExport_.Dataset)
        throw EGridExportError(QStringLiteral("This grid cannot be exported."));
    const QString fileName = ChooseExportFile(control, initialFolder);
    if (fileName.isEmpty())
        return;
    gridExport_.FileName = fileName;
    {
        // `frozen` lives only for this block, so it is gone before the message appears, and also
        // when ExportData throws.
        TControlsDisabled frozen(gridExport_.Dataset);
        gridExport_.ExportData(gridExport_.FieldHeader(), QString());
    }
    ShowMessage(QStringLiteral("Export file \"") + fileName + QStringLiteral("\" was created successfully."));
}

void TGenUtilsPrinting::CopyBitmapToBlobField(const QImage& bitmap, TField* blobField) {
    if (!blobField)
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!bitmap.save(&buffer, "BMP"))
        throw std::runtime_error("The picture could not be converted to a bitmap.");
    // Reached only after a successful conversion, so a failed one leaves the field as it was.
    blobField->SetAsBytes(bytes);
}

void TGenUtilsPrinting::Jpeg2Bmp(TField* blobField, const QString& jpegFileName) {
    QImage picture;
    // The format is given, so the file is read as JPEG whatever its extension. An unreadable file
    // raises the error even when `blobField` is null.
    if (!picture.load(jpegFileName, "JPG"))
        throw std::runtime_error(("The picture " + jpegFileName + " could not be read.").toStdString());
    CopyBitmapToBlobField(picture, blobField);
}
