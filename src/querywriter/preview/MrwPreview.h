#pragma once
// The report preview: shows the pages of a run report from its page store, one page at a time at one
// of eight zoom steps, prints a range of them, saves the store as a report archive and opens archives
// again. Only the current page is held in memory, as an image; every other page is redrawn from the
// store when it is shown or printed.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/preview/MrwFrame.h"
#include "querywriter/preview/MrwPageStore.h"

#include <QImage>
#include <QPointer>
#include <QPrinter>
#include <functional>
#include <memory>

#include "querywriter/preview/MrwPreviewToolbar.h"
class TMrwPageRenderer;
struct TMrwDrawTarget;
class QPagedPaintDevice;

// The preview's questions for a person. The defaults show the file and print dialogs; a batch caller
// or a test installs its own answers.
struct OSTRIVO_QUERYWRITER_EXPORT TMrwPreviewHost {
    // Asks for an archive to open (save false) or to write (save true): the chosen name, or empty.
    std::function<QString(const QString& title, const QString& folder, bool save)> chooseArchive;
    // The print dialog over pages 1..pageCount: false when cancelled; else the range chosen
    // (from = to = 0 for all pages) and whether only the current page is wanted.
    std::function<bool(QPrinter& printer, int pageCount, int& fromPage, int& toPage, bool& currentOnly)> printDialog;
};

class OSTRIVO_QUERYWRITER_EXPORT TmrwPreview : public TmrwFrame {
    Q_OBJECT
public:
    explicit TmrwPreview(QWidget* parent = nullptr);
    ~TmrwPreview() override;

    void SetHost(const TMrwPreviewHost& host) { host_ = host; }

    // The store the report writer fills: BeginTemp, then per page BeginPage, the items and EndPage,
    // then SaveGlobalData, CloseTemp and OpenTemp.
    TMrwPageStore& Store() { return *store_; }
    bool BeginTemp(const QString& tempFolder = QString(), TMrwTempMode mode = mrwTempOptional);
    // Reopens the store, takes over its paper and page count and shows page 1.
    bool OpenTemp();
    bool CloseTemp() { return store_->CloseTemp(); }
    bool EndTemp() { return store_->EndTemp(); }

    int PageNumber() const { return pageNumber_; }
    void SetPageNumber(int page);
    int PageCount() const { return pageCount_; }
    bool PageFirst();
    bool PagePrior();
    bool PageNext();
    bool PageLast();
    void SetZoom(TMrwZoom zoom) override;

    bool OpenReport(const QString& fileName = QString(), const QString& password = QString());
    // Archive errors reach the caller.
    bool ExportReport(const QString& fileName = QString(), const QString& password = QString());
    bool PrintReport(bool showDialog, int firstPage, int lastPage);
    // Draws pages first..last (0: to the end) on a paged device such as a PDF writer, sized to the
    // report's paper; false when no report is open or drawing could not start.
    bool PrintTo(QPagedPaintDevice& device, int resolution, int firstPage = 0, int lastPage = 0);
    bool CloseReport();
    bool Cancel();
    void ClearCanvas();
    void RedrawPage();
    void ShowProgress(int& percent);
    void SetToolbar(TmrwPreviewToolbar* toolbar);
    TmrwPreviewToolbar* Toolbar() const { return toolbar_; }

    // The printer that PrintReport prints on (tests point it at a PDF file).
    QPrinter& Printer() { return printer_; }
    // The current page as drawn at the current zoom.
    const QImage& PageImage() const { return bitmap_; }
    QString FileName() const { return fileName_; }
    QString ReportFolder() const { return reportFolder_; }
    void SetReportFolder(const QString& folder) { reportFolder_ = folder; }
    int StorePixelsPerInch() const { return storePixelsPerInch_; }
    int PaperType() const { return paperType_; }
    int PaperOrientation() const { return paperOrientation_; }

    // Set by the report writer while it fills the store: pages, zoom, opening and closing are refused.
    bool IsPrinting = false;
    std::function<void()> OnPageChange;
    std::function<void()> OnOpenReport;

signals:
    void Destroyed();

private:
    void ShowError(const QString& message);
    void PaintPage(QPainter& painter);
    void PageClicked(QMouseEvent* event);
    void UpdatePageLabel();
    void ClearStatus();
    QString ChooseArchive(const QString& title, bool save);
    void SelectPaper();
    // The drawing target of printed pages: the canvas font, the zoom's and the store's resolutions.
    TMrwDrawTarget PrinterTarget() const;

    std::unique_ptr<TMrwPageStore> store_;
    std::unique_ptr<TMrwPageRenderer> renderer_;
    TMrwPreviewHost host_;
    QImage bitmap_;
    QPrinter printer_;
    bool onPrinter_ = false;
    bool cancelled_ = false;
    int pageNumber_ = 0;
    int pageCount_ = 0;
    QString fileName_;
    QString reportFolder_;
    int storePixelsPerInch_ = 96;
    int paperType_ = 0;
    int paperOrientation_ = 0;
    QString progressMessage_;
    QPointer<TmrwPreviewToolbar> toolbar_;
};
