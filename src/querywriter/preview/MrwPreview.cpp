/*
 * Carries a report from its page store to the screen, a printer or an archive. A filled or
 * expanded store is taken over by OpenTemp, which reads paper and page count from the global
 * record; SetPageNumber then has RedrawPage draw the page into bitmap_, and PaintPage copies that
 * image to the paint box. Printing skips the image and lets the same renderer draw straight onto
 * the device in the same page coordinates. Archive operations work on the store's files by name,
 * so the store is closed before them and reopened afterwards.
 */
#include "querywriter/preview/MrwPreview.h"

#include "platform/data/DatabaseError.h"
#include "platform/printing/PrintDialog.h"

#include <QPagedPaintDevice>
#include <QPageSize>

#include "framework/scaling/DPIUtil.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/archive/MrwCompress.h"
#include "querywriter/preview/MrwPageRenderer.h"
#include "querywriter/preview/MrwPreviewToolbar.h"
#include "querywriter/preview/MrwRounding.h"

#include <QApplication>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>

namespace {

constexpr int kPaperCustom = 0;
constexpr int kPaperMini = 7;

// The printer's paper for the standard page sizes, by page size value (0 custom and 7 mini are made to measure).
const QPageSize::PageSizeId kStandardPapers[] = {QPageSize::Custom, QPageSize::Letter,  QPageSize::Legal,
                                                 QPageSize::Tabloid, QPageSize::A3,     QPageSize::A4,
                                                 QPageSize::A5,      QPageSize::Custom, QPageSize::FanFoldUS,
                                                 QPageSize::Envelope10};

const char* kArchiveFilter = "Marlox Archive (*.MLX);;All Files (*.*)";

// An empty result means the dialog was cancelled. Saving accepts a name that does not exist yet,
// and a name typed without an extension gets MLX.
QString DefaultChooseArchive(const QString& title, const QString& folder, bool save) {
    QFileDialog dialog(QApplication::activeWindow(), title, folder, QString::fromLatin1(kArchiveFilter));
    dialog.setDefaultSuffix(QStringLiteral("MLX"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

// The program's print dialog: the installed printers and the PDF printer, the pages and the copies.
bool DefaultPrintDialog(QPrinter& printer, int pageCount, int& fromPage, int& toPage, bool& currentOnly) {
    TPrintPages pages;
    // A cancelled dialog leaves the range arguments untouched, so they may be used only after a
    // true result.
    if (!RunPrintDialog(printer, pageCount, true, pages)) return false;
    currentOnly = pages.CurrentPageOnly;
    fromPage = pages.FromPage;
    toPage = pages.ToPage;
    return true;
}

// Restores the archive host when an archive operation ends.
class TArchiveProgressScope {
public:
    explicit TArchiveProgressScope(std::function<void(int&)> progress) : saved_(MrwArchiveHost()) {
        TMrwArchiveHost host = saved_;
        // The rest of the host is copied unchanged; just the progress handler is replaced for the
        // operation.
        host.progress = std::move(progress);
        SetMrwArchiveHost(host);
    }
    ~TArchiveProgressScope() { SetMrwArchiveHost(saved_); }
    TArchiveProgressScope(const TArchiveProgressScope&) = delete;
    TArchiveProgressScope& operator=(const TArchiveProgressScope&) = delete;

private:
    TMrwArchiveHost saved_;
};

class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Qt stacks override cursors, so each one set needs its own restore; the destructor gives it
    // on a throw as well, as when ExportReport fails.
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

// The renderer is built from *store_, so store_ must stay declared before renderer_ in the class:
// members are initialised in declaration order, whatever the order written here.
TmrwPreview::TmrwPreview(QWidget* parent)
    : TmrwFrame(parent), store_(std::make_unique<TMrwPageStore>()), renderer_(std::make_unique<TMrwPageRenderer>(*store_)),
      host_{DefaultChooseArchive, DefaultPrintDialog}, printer_(QPrinter::HighResolution) {
    store_->SetErrorHandler([this](const QString& message) { ShowError(message); });
    OnPagePaint = [this](QPainter& painter) { PaintPage(painter); };
    PagePaintBox()->OnMouseDown = [this](QMouseEvent* event) { PageClicked(event); };
}

TmrwPreview::~TmrwPreview() {
    emit Destroyed();
    // Removed before EndTemp, so that a failure to delete the files cannot open a message box from
    // inside the destructor.
    store_->SetErrorHandler(nullptr);
    store_->EndTemp();
}

void TmrwPreview::ShowError(const QString& message) {
    // The prefix is added only when missing: "Disk full" becomes "Error: Disk full", while a
    // message that already has it is not given a second one.
    const QString text = message.startsWith(QStringLiteral("Error: ")) ? message : QStringLiteral("Error: ") + message;
    try {
        MessageDlg(text, mtError, mbOK);
    } catch (const EDialogError&) {
        // No one to show it to (a batch run): the store keeps it in its last error.
    }
}

bool TmrwPreview::BeginTemp(const QString& tempFolder, TMrwTempMode mode) {
    // With a page count of 0, SetPageNumber refuses every page until OpenTemp reads the new count.
    pageNumber_ = 0;
    pageCount_ = 0;
    return store_->BeginTemp(tempFolder, mode);
}

bool TmrwPreview::OpenTemp() {
    if (!store_->OpenTemp()) return false;
    const TMrwPageRecord& global = store_->Global();
    paperType_ = global.PaperType;
    paperOrientation_ = global.PaperOrientation;
    pageCount_ = global.PageCount;
    // A record without a usable resolution is taken to be in the zoom's own pixels per inch. Paper
    // sizes of zero likewise leave the frame's present size alone.
    storePixelsPerInch_ = global.PixelsPerInch > 0 ? global.PixelsPerInch : ZoomPixelsPerInch;
    if (global.PaperHeight > 0) SetPageHeight(global.PaperHeight);
    if (global.PaperWidth > 0) SetPageWidth(global.PaperWidth);
    pageNumber_ = 0;
    // The paper size has to be set by now, because RedrawPage sizes the image and scales the
    // drawing from it.
    SetPageNumber(1);
    // SetPageNumber(1) returns early for an empty report, so the blank sheet and the "Ready" label
    // are produced here.
    if (pageCount_ < 1) {
        RedrawPage();
        UpdatePageLabel();
    }
    return true;
}

// A page outside 1..pageCount_ is ignored without a sign to the caller. Setting the current page
// again does redraw it. While a print job runs the number changes but the screen image is left
// alone.
void TmrwPreview::SetPageNumber(int page) {
    if (IsPrinting || page < 1 || page > pageCount_) return;
    pageNumber_ = page;
    if (!onPrinter_) {
        if (store_->IsOpen()) RedrawPage();
        RefreshPage();
    }
    if (OnPageChange) OnPageChange();
    UpdatePageLabel();
}

void TmrwPreview::UpdatePageLabel() {
    // toolbar_ is a QPointer and turns null when the toolbar is deleted, so a toolbar that goes
    // first needs no detaching.
    if (toolbar_) toolbar_->SetPageText(pageCount_ > 0 ? QStringLiteral("Page %1 of %2").arg(pageNumber_).arg(pageCount_)
                                                       : QStringLiteral("Ready"));
}

// True means that the move was not refused by IsPrinting, not that a page is shown: for an empty
// report SetPageNumber ignores the request. PageLast follows the same rule, while PagePrior and
// PageNext return false at their ends.
bool TmrwPreview::PageFirst() {
    if (IsPrinting) return false;
    SetPageNumber(1);
    return true;
}

bool TmrwPreview::PagePrior() {
    if (IsPrinting || pageNumber_ <= 1) return false;
    SetPageNumber(pageNumber_ - 1);
    return true;
}

bool TmrwPreview::PageNext() {
    if (IsPrinting || pageNumber_ >= pageCount_) return false;
    SetPageNumber(pageNumber_ + 1);
    return true;
}

bool TmrwPreview::PageLast() {
    if (IsPrinting) return false;
    SetPageNumber(pageCount_);
    return true;
}

void TmrwPreview::SetZoom(TMrwZoom zoom) {
    if (IsPrinting) return;
    // PaintPage skips a null image, so a repaint while the frame changes size cannot show the page
    // at the old zoom. RedrawPage makes the new image.
    bitmap_ = QImage();
    TmrwFrame::SetZoom(zoom);
    if (toolbar_) toolbar_->SetZoomIndex(static_cast<int>(zoom));
    RedrawPage();
    RefreshPage();
}

void TmrwPreview::ClearCanvas() {
    if (onPrinter_) return;
    // The image is reallocated only when the zoomed size has changed. A new QImage has undefined
    // pixels, so the white fill below is needed in both cases.
    if (bitmap_.size() != QSize(ZoomWidth(), ZoomHeight())) bitmap_ = QImage(ZoomWidth(), ZoomHeight(), QImage::Format_RGB32);
    bitmap_.fill(Qt::white);
}

void TmrwPreview::RedrawPage() {
    ClearCanvas();
    if (!store_->IsOpen() || pageNumber_ < 1 || pageNumber_ > pageCount_) return;
    QPainter painter(&bitmap_);
    // The window is the page in unzoomed pixels and the viewport the zoomed image, so the renderer
    // uses the same coordinates at every zoom. With a window 800 wide and a viewport 400 wide, x =
    // 200 lands on image column 100.
    painter.setWindow(0, 0, PixelWidth(), PixelHeight());
    painter.setViewport(0, 0, ZoomWidth(), ZoomHeight());
    TMrwDrawTarget target;
    target.pixelsPerInch = ZoomPixelsPerInch;
    target.storePixelsPerInch = storePixelsPerInch_;
    target.baseFont = PageWidget()->font();
    renderer_->DrawPage(painter, pageNumber_, target);
}

void TmrwPreview::PaintPage(QPainter& painter) {
    if (!bitmap_.isNull()) painter.drawImage(0, 0, bitmap_);
}

void TmrwPreview::PageClicked(QMouseEvent* event) {
    if (IsPrinting) return;
    const int zoom = static_cast<int>(Zoom());
    // The left button goes one step towards mrwZoom025 and the right one towards mrwZoom200; at
    // either end the click does nothing. This relies on the zoom values being consecutive and in
    // order of size.
    if (event->button() == Qt::LeftButton && zoom > mrwZoom025) SetZoom(static_cast<TMrwZoom>(zoom - 1));
    if (event->button() == Qt::RightButton && zoom < mrwZoom200) SetZoom(static_cast<TMrwZoom>(zoom + 1));
}

void TmrwPreview::ClearStatus() {
    UpdateStatus(QString(), 0, 0, 0);
    SetStatusMode(mrwStatusNone);
}

void TmrwPreview::ShowProgress(int& percent) {
    // Thins out the status updates: 20, 21 and 24 are shown, 22 and 23 are not. Both 0 and 100
    // pass, so the start and the end are shown if they are reported.
    if (percent % 4 == 0 || percent % 7 == 0 || percent % 10 == 0)
        UpdateStatus(QStringLiteral("%1 report %2%").arg(progressMessage_).arg(percent), 0, 0, percent);
}

QString TmrwPreview::ChooseArchive(const QString& title, bool save) {
    const QString folder = reportFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : reportFolder_;
    return host_.chooseArchive ? host_.chooseArchive(title, folder, save) : QString();
}

bool TmrwPreview::OpenReport(const QString& fileName, const QString& password) {
    if (IsPrinting) return false;
    const QString name = fileName.isEmpty() ? ChooseArchive(QStringLiteral("Open Archived Report"), false) : fileName;
    if (name.isEmpty()) return false;
    // Set before the archive has been read, so FileName() also names one that then failed to open.
    fileName_ = name;
    SetStatusMode(mrwStatusPreview);
    if (!BeginTemp()) {
        ClearStatus();
        return false;
    }
    // The new store serves here for its folder and suffix; its files are closed so that the
    // archive can be expanded under those names.
    store_->CloseTemp();
    progressMessage_ = QStringLiteral("Opening");
    bool opened = false;
    try {
        const TArchiveProgressScope progress([this](int& percent) { ShowProgress(percent); });
        int version = 0;
        // The password is put in upper case here and in ExportReport, so "Secret" and "SECRET"
        // open the same archive. Both places must keep doing it alike.
        opened = ExpandReportFiles(name, store_->FilePath(), store_->Suffix(), password.toUpper(), version);
    } catch (const std::exception& e) {
        ClearStatus();
        ShowError(QString::fromStdString(e.what()));
        // Forget has to precede CloseReport: the store then counts its files as already gone, and
        // EndTemp has nothing left to delete.
        store_->Forget();
        CloseReport();
        return false;
    }
    if (!opened) {
        ClearStatus();
        // Here the files still belong to the store, so it is reopened directly, without taking
        // over paper or page count, and CloseReport ends it and deletes them.
        store_->OpenTemp();
        CloseReport();
        return false;
    }
    OpenTemp();
    ClearStatus();
    if (OnOpenReport) OnOpenReport();
    return true;
}

bool TmrwPreview::ExportReport(const QString& fileName, const QString& password) {
    if (!store_->IsBegun()) {
        MessageDlg(QStringLiteral("Error: There is no report in the preview to export"), mtError, mbOK);
        return false;
    }
    const QString name = fileName.isEmpty() ? ChooseArchive(QStringLiteral("Save Archived Report"), true) : fileName;
    if (name.isEmpty()) return false;
    // Set after the file dialog, which so keeps its normal cursor.
    const TWaitCursor wait;
    SetStatusMode(mrwStatusPreview);
    store_->CloseTemp();
    progressMessage_ = QStringLiteral("Exporting");
    // Needed after success and failure alike, since the preview cannot draw from a closed store.
    // OpenTemp also takes the view back to page 1.
    auto reopen = [this] {
        OpenTemp();
        ClearStatus();
    };
    try {
        const TArchiveProgressScope progress([this](int& percent) { ShowProgress(percent); });
        CompressReportFiles(name, store_->FilePath(), store_->Suffix(), password.toUpper(), 0, 1);
    } catch (...) {
        reopen();
        throw;
    }
    reopen();
    return true;
}

void TmrwPreview::SelectPaper() {
    const double width = PageWidth();
    const double height = PageHeight();
    if (paperType_ == kPaperCustom || paperType_ == kPaperMini) {
        // Custom and mini paper: a form of the paper's own size. (The lowest print quality that fan-fold
        // paper asked for has no setting here and is not applied.)
        const QString name = QStringLiteral("Marl%1X%2").arg(MrwRound(width * 100)).arg(MrwRound(height * 100));
        // QPageSize expects the upright size and the orientation set below turns it. A landscape
        // page of 11 by 8.5 inches is therefore passed as 8.5 by 11, though its name,
        // Marl1100X850, keeps the order as laid out.
        const QSizeF portrait = paperOrientation_ == 1 ? QSizeF(height, width) : QSizeF(width, height);
        printer_.setPageSize(QPageSize(portrait, QPageSize::Inch, name, QPageSize::ExactMatch));
    } else if (paperType_ < static_cast<int>(std::size(kStandardPapers))) {
        // Type 5 selects A4. Entries 0 and 7 only keep the indexes in step, as the branch above
        // handles them; a type of 10 or more leaves the printer's paper as it is.
        printer_.setPageSize(QPageSize(kStandardPapers[paperType_]));
    }
    printer_.setPageOrientation(paperOrientation_ == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

TMrwDrawTarget TmrwPreview::PrinterTarget() const {
    QFont canvasFont = PageWidget()->font();
    if (canvasFont.family().isEmpty()) canvasFont.setFamily(QStringLiteral("Arial"));
    // Qt reports a point size of -1 for a font sized in pixels, so such a font prints at 10
    // points.
    if (canvasFont.pointSize() <= 0) canvasFont.setPointSize(10);
    TMrwDrawTarget target;
    target.printer = true;
    // The zoom's resolution, not the printer's: the painter's window and viewport do the scaling
    // to the device.
    target.pixelsPerInch = ZoomPixelsPerInch;
    target.storePixelsPerInch = storePixelsPerInch_;
    target.baseFont = canvasFont;
    return target;
}

bool TmrwPreview::PrintTo(QPagedPaintDevice& device, int resolution, int firstPage, int lastPage) {
    if (onPrinter_ || !store_->IsOpen()) return false;
    if (firstPage < 1) firstPage = 1;
    // Zero or a number past the end means the last page: 3 to 0 in a report of five pages prints
    // 3, 4 and 5.
    if (lastPage < 1 || lastPage > pageCount_) lastPage = pageCount_;
    // Size and margins must be set before painter.begin, which starts the first page.
    device.setPageSize(QPageSize(QSizeF(PageWidth(), PageHeight()), QPageSize::Inch));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    onPrinter_ = true;
    const int rememberedPage = pageNumber_;
    // The viewport is in device pixels, so resolution must be the device's own: 8.5 inches at 300
    // gives 2550.
    const int sheetWidth = MrwRound(resolution * PageWidth());
    const int sheetHeight = MrwRound(resolution * PageHeight());
    const TMrwDrawTarget target = PrinterTarget();
    for (int page = firstPage; page <= lastPage; ++page) {
        pageNumber_ = page;
        // painter.begin has already opened the first page, so a new one is started only from the
        // second on.
        if (page > firstPage) device.newPage();
        painter.save();
        painter.setWindow(0, 0, PixelWidth(), PixelHeight());
        painter.setViewport(0, 0, sheetWidth, sheetHeight);
        renderer_->DrawPage(painter, page, target);
        painter.restore();
    }
    painter.end();
    onPrinter_ = false;
    pageNumber_ = rememberedPage;
    RefreshPage();
    return true;
}

bool TmrwPreview::PrintReport(bool showDialog, int firstPage, int lastPage) {
    if (onPrinter_ || !store_->IsOpen()) return false;
    // A file the owner pointed the printer at is kept; one named for this job (by the dialog or the
    // job's PDF printer) is forgotten afterwards, so that the next job asks again.
    struct TForgetJobFile {
        QPrinter& printer;
        bool keep;
        // Being a destructor, this covers each return below, a cancelled dialog included. keep is
        // fixed before the dialog or UseCurrentPrinter can name a file.
        ~TForgetJobFile() {
            if (!keep) printer.setOutputFileName(QString());
        }
    } forget{printer_, !printer_.outputFileName().isEmpty()};
    if (showDialog) {
        int from = 0, to = 0;
        bool currentOnly = false;
        if (!host_.printDialog || !host_.printDialog(printer_, pageCount_, from, to, currentOnly)) return false;
        // The dialog's answer replaces the range passed in; its 0 and 0 for all pages is resolved
        // by the limits below.
        firstPage = currentOnly ? pageNumber_ : from;
        lastPage = currentOnly ? pageNumber_ : to;
    } else if (!forget.keep) {
        // Without a dialog the report prints where the job's printer setup points: a printer, or
        // the PDF output with the file named now (declining ends the job quietly).
        try {
            UseCurrentPrinter(printer_);
        } catch (const EAbort&) {
            return false;
        }
    }
    RefreshPage();
    if (firstPage < 1) firstPage = 1;
    if (lastPage < 1 || lastPage > pageCount_) lastPage = pageCount_;

    // Comes after the dialog, so the report's paper wins over a paper chosen there, and before
    // painter.begin, so it holds for the first sheet.
    SelectPaper();
    // Puts the origin at the corner of the paper instead of the printable area, to match a
    // viewport as large as the whole sheet.
    printer_.setFullPage(true);

    onPrinter_ = true;
    cancelled_ = false;
    const int rememberedPage = pageNumber_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetStatusMode(mrwStatusPreview);
    QPainter painter;
    if (!painter.begin(&printer_)) {
        // Cursor and flag are put back before the message box opens, since it waits for the user.
        QApplication::restoreOverrideCursor();
        onPrinter_ = false;
        ShowError(QStringLiteral("Error: The printer could not start the document"));
        ClearStatus();
        RefreshPage();
        return false;
    }
    const int sheetWidth = MrwRound(printer_.resolution() * PageWidth());
    const int sheetHeight = MrwRound(printer_.resolution() * PageHeight());
    const TMrwDrawTarget target = PrinterTarget();
    for (int page = firstPage; page <= lastPage; ++page) {
        pageNumber_ = page;
        // The percentage is taken of the whole report, not of the chosen range: page 3 of 4 shows
        // 75 even when printed alone.
        UpdateStatus(QStringLiteral("Printing page %1").arg(page), 0, 0, MrwRound(100.0 * page / std::max(1, pageCount_)));
        if (page > firstPage) printer_.newPage();
        painter.save();
        painter.setWindow(0, 0, PixelWidth(), PixelHeight());
        painter.setViewport(0, 0, sheetWidth, sheetHeight);
        renderer_->DrawPage(painter, page, target);
        painter.restore();
        // Lets a click reach Cancel(), whose flag is read right after, so a page once begun is
        // drawn to its end. onPrinter_ turns away a second print job started from such an event.
        QCoreApplication::processEvents();
        if (cancelled_) break;
    }
    if (cancelled_) {
        UpdateStatus(QStringLiteral("Canceling document"), 0, 0, 0);
        // Has to come before painter.end, which would otherwise complete the job.
        printer_.abort();
        painter.end();
    } else {
        UpdateStatus(QStringLiteral("Finishing document"), 0, 0, 100);
        painter.end();
    }
    // Cleared before RedrawPage, because ClearCanvas returns at once while it is set.
    onPrinter_ = false;
    QApplication::restoreOverrideCursor();
    ClearStatus();
    // The loop, or an event handled between pages, has moved the number; the page shown before
    // printing comes back.
    pageNumber_ = rememberedPage;
    RedrawPage();
    RefreshPage();
    UpdatePageLabel();
    // True for a cancelled job too; false means that printing never started.
    return true;
}

bool TmrwPreview::CloseReport() {
    if (IsPrinting) return false;
    store_->EndTemp();
    // The numbers are zeroed before OnPageChange, so its handler already sees an empty report.
    pageNumber_ = 0;
    pageCount_ = 0;
    if (OnPageChange) OnPageChange();
    ClearCanvas();
    RefreshPage();
    UpdatePageLabel();
    return true;
}

bool TmrwPreview::Cancel() {
    // Only raises the flag, which PrintReport reads after each page and lowers when it starts; a
    // call with no job running has no effect on the next one. PrintTo does not look at it.
    cancelled_ = true;
    return true;
}

void TmrwPreview::SetToolbar(TmrwPreviewToolbar* toolbar) {
    toolbar_ = toolbar;
    // A toolbar attached late gets the current zoom and page text at once; null detaches the old
    // one.
    if (toolbar_) toolbar_->SetZoomIndex(static_cast<int>(Zoom()));
    UpdatePageLabel();
}
