// The preview drawing stored pages: the same pixels as the items drawn straight, coordinates of another
// resolution scaled, page and zoom refusals, and printing ranges to a PDF.
#include "platform/dialogs/MessageDialogs.h"
#include "platform/printing/CurrentPrinter.h"
#include "platform/printing/PrintDialog.h"
#include "querywriter/preview/MrwPageRenderer.h"
#include "querywriter/preview/MrwPreview.h"
#include "PreviewTestSupport.h"

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include "support/ModalDialogDriver.h"

namespace {

// Fills a preview's store, closes and reopens it, then checks what the preview shows, prints or
// exports. Pictures are compared pixel by pixel, printed jobs by the text and page count of the
// PDF they produce. A fresh fixture serves each test, and its members depend on their order: the
// preview is created last and destroyed first, so the scaling and the dialog scope are there for
// its whole life. Answers to message boxes and prompts must be queued before the call that opens
// them.
class MrwPreviewTest : public ::testing::Test {
protected:
    // The page sizes and font heights expected below, such as 818 by 1058, hold at 96 pixels per
    // inch.
    TScaling96 scaling_;
    TDialogTestScope dialogs_;
    TmrwPreview preview_;
};

// One green quarter at the top left on yellow makes the picture lopsided, so a mirrored or shifted
// drawing cannot pass for the right one.
QImage Picture() {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QPainter p(&picture);
    p.fillRect(0, 0, 20, 15, Qt::darkGreen);
    return picture;
}

// Images of different size give -1 rather than a count, so a check for 0 fails on them too.
// QImage::pixel returns plain colour values, so the two images need not share a pixel format.
int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
    return differing;
}

}  // namespace

// Draws the same items once through the store and once by hand with QPainter. The hand-drawn half
// spells out the renderer's rules for clipping, font size and line position, so a change to one of
// them has to be made here as well.
TEST_F(MrwPreviewTest, StoredPageDrawsAsTheSameItemsDrawnStraight) {
    ASSERT_TRUE(preview_.BeginTemp());
    TReportStoreWriter writer(preview_.Store());
    writer.BeginPage();
    writer.Font("DejaVu Sans", 12, mrwFontBold, QColor(0, 0, 160));
    writer.Label(QRect(50, 40, 300, 30), "Members in good standing", mrwAlignLeft, mrwSingleLine, MrwColorValue(Qt::yellow));
    // No colour is given, and the hand-drawn text uses black: the blue of the font before must not
    // carry over.
    writer.Font("DejaVu Serif", 9, mrwFontItalic);
    writer.Label(QRect(50, 80, 300, 60), "Wrapped text over several lines of the label box", mrwAlignCenter, mrwWordBreak);
    writer.Shape('R', QRect(40, 160, 200, 80), Qt::black, QColor(200, 220, 255), 2);
    writer.Shape('C', QRect(300, 160, 120, 80), Qt::red, QColor(255, 230, 200));
    writer.Shape('H', QRect(40, 260, 400, 10), Qt::darkGreen, Qt::white, 3);
    writer.Shape('V', QRect(460, 40, 10, 240), Qt::blue, Qt::white);
    writer.Image(QRect(500, 60, 80, 60), Picture());
    writer.EndPage();
    writer.Finish();
    ASSERT_TRUE(preview_.CloseTemp());
    ASSERT_TRUE(preview_.OpenTemp());
    ASSERT_EQ(preview_.PageNumber(), 1);
    const QImage shown = preview_.PageImage();
    ASSERT_EQ(shown.size(), QSize(818, 1058));

    QImage straight(818, 1058, QImage::Format_RGB32);
    straight.fill(Qt::white);
    {
        QPainter p(&straight);
        // Window and viewport are equal, so one drawing unit is one pixel and item coordinates can
        // be used as they stand.
        p.setWindow(0, 0, 818, 1058);
        p.setViewport(0, 0, 818, 1058);
        QFont bold("DejaVu Sans");
        bold.setBold(true);
        bold.setPixelSize(16);  // 12 points at 96 pixels per inch
        p.setFont(bold);
        p.setPen(QColor(0, 0, 160));
        // A label with a background colour paints it behind the letters, through the opaque
        // background mode; it does not fill the whole box.
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Qt::yellow);
        p.save();
        p.setClipRect(QRect(50, 40, 300, 30));
        p.drawText(QRect(50, 40, 300, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, "Members in good standing");
        p.restore();
        // The second label has no background of its own, so the yellow must be switched off before
        // it is drawn.
        p.setBackgroundMode(Qt::TransparentMode);
        QFont italic("DejaVu Serif");
        italic.setItalic(true);
        // 9 points × 96 / 72 = 12 pixels.
        italic.setPixelSize(12);
        p.setFont(italic);
        p.setPen(Qt::black);
        p.save();
        p.setClipRect(QRect(50, 80, 300, 60));
        p.drawText(QRect(50, 80, 300, 60), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   "Wrapped text over several lines of the label box");
        p.restore();
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(200, 220, 255));
        // The corners are inclusive: 40 + 200 - 1 = 239 and 160 + 80 - 1 = 239, the same rectangle
        // as the stored one.
        p.drawRect(QRect(QPoint(40, 160), QPoint(239, 239)));
        p.setPen(QPen(Qt::red, 1));
        p.setBrush(QColor(255, 230, 200));
        p.drawEllipse(QRect(QPoint(300, 160), QPoint(419, 239)));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::darkGreen, 3));
        // A horizontal line runs through the middle of its box, at 260 + 10 / 2 = 265, and ends at
        // left + width, 440.
        p.drawLine(40, 265, 440, 265);
        p.setPen(QPen(Qt::blue, 1));
        // The same rule upright: x is 460 + 10 / 2 = 465, and y goes from 40 to 40 + 240.
        p.drawLine(465, 40, 465, 280);
        p.drawImage(QRect(500, 60, 80, 60), Picture());
    }
    EXPECT_EQ(DifferingPixels(shown, straight), 0);
    // Something of each item is really there.
    EXPECT_EQ(shown.pixelColor(100, 200), QColor(200, 220, 255));
    EXPECT_EQ(shown.pixelColor(360, 200), QColor(255, 230, 200));
    // The 40 by 30 picture is stretched to 80 by 60, so its green quarter covers x 500 to 539 and
    // y 60 to 89.
    EXPECT_EQ(shown.pixelColor(505, 65), QColor(Qt::darkGreen));
    EXPECT_EQ(shown.pixelColor(100, 265), QColor(Qt::darkGreen));
}

TEST_F(MrwPreviewTest, StoreWrittenAt120IsShownAt96) {
    ASSERT_TRUE(preview_.BeginTemp());
    TReportStoreWriter writer(preview_.Store());
    writer.BeginPage();
    writer.Shape('R', QRect(120, 240, 240, 120), Qt::black, Qt::red);  // 1 by 2 inches from (1, 2)
    writer.EndPage();
    // The resolution goes into the global record, after the items; the coordinates themselves stay
    // as written and are scaled by 96 / 120 = 0.8 when drawn.
    writer.Finish(120);
    ASSERT_TRUE(preview_.CloseTemp());
    ASSERT_TRUE(preview_.OpenTemp());
    EXPECT_EQ(preview_.StorePixelsPerInch(), 120);
    const QImage shown = preview_.PageImage();
    // 120 → 96, 240 → 192, right 360 → 288, bottom 360 → 288.
    EXPECT_EQ(shown.pixelColor(96, 192), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(100, 200), QColor(Qt::red));
    // 286 and 289 lie on either side of the edge at 288, which leaves the exact border pixels out
    // of the check.
    EXPECT_EQ(shown.pixelColor(286, 286), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(289, 289), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(95, 191), QColor(Qt::white));
}

TEST_F(MrwPreviewTest, PagesAndZoomsOutsideTheirRangeAreRefused) {
    ASSERT_TRUE(WriteHeadedPages(preview_, 3));
    EXPECT_EQ(preview_.PageCount(), 3);
    int changes = 0;
    preview_.OnPageChange = [&] { ++changes; };
    // Pages count from 1, so with three pages both 0 and 4 are out of range; they are ignored, not
    // moved to the nearest page.
    preview_.SetPageNumber(0);
    preview_.SetPageNumber(4);
    EXPECT_EQ(preview_.PageNumber(), 1);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(preview_.PagePrior());
    EXPECT_TRUE(preview_.PageLast());
    EXPECT_EQ(preview_.PageNumber(), 3);
    EXPECT_FALSE(preview_.PageNext());
    EXPECT_TRUE(preview_.PagePrior());
    EXPECT_EQ(preview_.PageNumber(), 2);
    // Only the two moves that succeeded, to page 3 and back to page 2, are reported.
    EXPECT_EQ(changes, 2);

    // While the report writer fills the store nothing moves.
    preview_.IsPrinting = true;
    // Page 2 is shown, so going to the first page would be a real move; only the flag can be what
    // refuses it.
    EXPECT_FALSE(preview_.PageFirst());
    preview_.SetZoom(mrwZoom200);
    EXPECT_EQ(preview_.Zoom(), mrwZoom100);
    EXPECT_FALSE(preview_.CloseReport());
    EXPECT_FALSE(preview_.OpenReport("any.MLX"));
    // Must be cleared before the zoom checks below, as SetZoom does nothing while it is set.
    preview_.IsPrinting = false;

    // Clicks zoom out (left) and in (right), never past 25% and 200%.
    preview_.SetZoom(mrwZoom025);
    EXPECT_EQ(preview_.PageImage().size(), QSize(204, 264));  // 204.5 and 264.5: halves go to the even neighbour
    preview_.SetZoom(mrwZoom200);
    EXPECT_EQ(preview_.PageImage().size(), QSize(1636, 2116));
}

TEST_F(MrwPreviewTest, PrintRangesToPdf) {
    ASSERT_TRUE(WriteHeadedPages(preview_, 3));
    QTemporaryDir dir;
    struct TCase {
        int first, last;
        int pages;
        const char* firstHeading;
    };
    // 0 and 0 mean the whole report; a last page beyond the end stops at the end, so 2 to 99
    // prints pages 2 and 3.
    const TCase cases[] = {{0, 0, 3, "Heading of page 1"}, {2, 99, 2, "Heading of page 2"}, {3, 3, 1, "Heading of page 3"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // A file for each case, so that no page count can come from the job before.
        const QString pdf = dir.filePath(QStringLiteral("print%1.pdf").arg(++n));
        preview_.Printer().setOutputFormat(QPrinter::PdfFormat);
        preview_.Printer().setOutputFileName(pdf);
        ASSERT_TRUE(preview_.PrintReport(false, c.first, c.last));
        const QString text = PdfText(pdf);
        EXPECT_EQ(PdfPageCount(text), c.pages) << text.toStdString();
        EXPECT_TRUE(text.contains(c.firstHeading)) << text.toStdString();
        EXPECT_EQ(preview_.PageNumber(), 1);  // the page shown before printing
    }
    // Letter paper at its size: 8.5 by 11 inches.
    EXPECT_EQ(preview_.Printer().pageLayout().fullRectPoints().size(), QSize(612, 792));
}

TEST_F(MrwPreviewTest, CustomPaperGetsAFormOfItsOwnSize) {
    ASSERT_TRUE(preview_.BeginTemp());
    TReportStoreWriter writer(preview_.Store());
    writer.BeginPage();
    writer.Label(QRect(10, 10, 200, 30), "Mini label");
    writer.EndPage();
    writer.Finish(96, 7, 0, 5.0f, 4.25f);
    ASSERT_TRUE(preview_.CloseTemp());
    ASSERT_TRUE(preview_.OpenTemp());
    QTemporaryDir dir;
    preview_.Printer().setOutputFormat(QPrinter::PdfFormat);
    preview_.Printer().setOutputFileName(dir.filePath("mini.pdf"));
    ASSERT_TRUE(preview_.PrintReport(false, 0, 0));
    // The name is built from the two sizes in hundredths, the second one first: 4.25 gives 425 and
    // 5.0 gives 500.
    EXPECT_EQ(preview_.Printer().pageLayout().pageSize().name(), "Marl425X500");
    EXPECT_TRUE(PdfText(dir.filePath("mini.pdf")).contains("Mini label"));
}

TEST_F(MrwPreviewTest, PrintDialogAnswersAndRefusals) {
    EXPECT_FALSE(preview_.PrintReport(false, 0, 0));  // no store
    ASSERT_TRUE(WriteHeadedPages(preview_, 3));
    QTemporaryDir dir;
    preview_.Printer().setOutputFormat(QPrinter::PdfFormat);
    preview_.Printer().setOutputFileName(dir.filePath("dialog.pdf"));
    int offered = 0;
    TMrwPreviewHost host;
    // Stands in for the dialog: it notes the page count it is offered, and returning false cancels
    // the job.
    host.printDialog = [&](QPrinter&, int pageCount, int&, int&, bool&) {
        offered = pageCount;
        return false;
    };
    preview_.SetHost(host);
    EXPECT_FALSE(preview_.PrintReport(true, 0, 0));
    EXPECT_EQ(offered, 3);
    preview_.PageNext();
    // Asking for the current page only wins over the range 0 to 0, which would otherwise print all
    // three pages.
    host.printDialog = [](QPrinter&, int, int&, int&, bool& currentOnly) {
        currentOnly = true;
        return true;
    };
    // The host is handed over again after its callback is replaced, so the test does not depend on
    // whether the preview keeps a copy.
    preview_.SetHost(host);
    ASSERT_TRUE(preview_.PrintReport(true, 0, 0));
    const QString text = PdfText(dir.filePath("dialog.pdf"));
    EXPECT_EQ(PdfPageCount(text), 1);
    EXPECT_TRUE(text.contains("Heading of page 2"));
}

// The preview's own print button: the program's print dialog offers the PDF printer beside the
// installed printers; a PDF printer without a file is refused with a word, and with a file the
// chosen pages are written to it.
TEST_F(MrwPreviewTest, ThePrintDialogOffersThePdfPrinterAndPrintingToItWritesTheFile) {
    ASSERT_TRUE(WriteHeadedPages(preview_, 3));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    QStringList offered;
    // Has to be set up before PrintReport, which does not return until the modal dialog is closed.
    modal_dialogs::WhenModal<TPrintDialog>([&](TPrintDialog* dialog) {
        for (int i = 0; i < dialog->PrinterCombo->count(); ++i)
            offered << dialog->PrinterCombo->itemText(i);
        dialog->PrinterCombo->setCurrentIndex(dialog->PrinterCombo->findText(kPdfPrinterName));
        EXPECT_TRUE(dialog->FileEdit->isEnabled());
        dialog->FileEdit->clear();
        // The click on OK brings up the refusal message, so its answer must be waiting beforehand.
        TDialogTestHook::Push(mrOk);
        dialog->OkButton->click();
        EXPECT_TRUE(dialog->isVisible()) << "a PDF printer without a file name prints nowhere";
        dialog->FileEdit->setText(pdf);
        dialog->PageRange->setChecked(true);
        dialog->FromPage->setValue(2);
        dialog->ToPage->setValue(3);
        dialog->OkButton->click();
    });
    ASSERT_TRUE(preview_.PrintReport(true, 0, 0));
    EXPECT_TRUE(offered.contains(kPdfPrinterName)) << offered.join(u',').toStdString();
    // One message in all: the refusal. The second click, with a file name, goes through without a
    // word.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown().front().text, QStringLiteral("Please name the PDF file to print to."));
    const QString text = PdfText(pdf);
    EXPECT_EQ(PdfPageCount(text), 2) << text.toStdString();
    EXPECT_TRUE(text.contains("Heading of page 2"));
    EXPECT_FALSE(text.contains("Heading of page 1"));
    EXPECT_TRUE(preview_.Printer().outputFileName().isEmpty()) << "the next job asks for its own file";
}

// Printed without a dialog, a report goes where the current printer points; on the PDF output the
// file is asked for as the job prints, and declining prints nothing.
TEST_F(MrwPreviewTest, WithoutADialogTheReportPrintsToTheCurrentPdfPrinterAskingItsFileThen) {
    ASSERT_TRUE(WriteHeadedPages(preview_, 2));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("direct.pdf"));
    // This is the program's current printer, not the preview's own; its settings outlast the test,
    // hence the clean-up at the end.
    Printer().SelectPdfOutput();
    int asked = 0;
    QString answer;
    // The chooser reads the answer when it is called, so changing the variable is enough to
    // decline the first job and name a file for the second.
    Printer().SetPdfFileChooser([&] {
        ++asked;
        return answer;
    });
    EXPECT_FALSE(preview_.PrintReport(false, 0, 0));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    answer = pdf;
    Printer().SelectPdfOutput();
    ASSERT_TRUE(preview_.PrintReport(false, 0, 0));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(PdfPageCount(PdfText(pdf)), 2);
    // The chooser refers to local variables of this test, so it must be removed before they go out
    // of scope.
    Printer().SetPdfFileChooser(nullptr);
    Printer().SelectNone();
}

TEST_F(MrwPreviewTest, CancelledPrintJobKeepsThePageShown) {
    ASSERT_TRUE(WriteHeadedPages(preview_, 3));
    preview_.PageNext();
    QTemporaryDir dir;
    preview_.Printer().setOutputFormat(QPrinter::PdfFormat);
    preview_.Printer().setOutputFileName(dir.filePath("cancelled.pdf"));
    preview_.Cancel();  // a flag from before the job is cleared when it starts
    // Cancelled while page 1 prints (the loop lets events through after each page).
    bool cancelled = false;
    // A zero timer fires only when events are processed, and the first chance for that is inside
    // the print loop.
    QTimer::singleShot(0, [&] {
        preview_.Cancel();
        cancelled = true;
    });
    // A cancelled job still counts as printed: the result is true, and callers cannot tell from it
    // that pages are left out.
    ASSERT_TRUE(preview_.PrintReport(false, 0, 0));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(preview_.PageNumber(), 2);
    // Fewer than three, not an exact number, since the test does not fix how many pages are
    // finished before the cancel takes effect.
    EXPECT_LT(PdfPageCount(PdfText(dir.filePath("cancelled.pdf"))), 3);
}

TEST_F(MrwPreviewTest, PrinterLabelsAreWidenedAndFontsSizedByScaling) {
    EXPECT_EQ(TMrwPageRenderer::PrinterLabelWidening(96), 1);
    EXPECT_EQ(TMrwPageRenderer::PrinterLabelWidening(120), 3);  // 1 + 2.5 to the even 2
    // All three results fit 1 + 10 × (pixels per inch / 96 - 1), with the product rounded: 144 /
    // 96 = 1.5 gives 1 + 5.
    EXPECT_EQ(TMrwPageRenderer::PrinterLabelWidening(144), 6);
    TMrwDrawTarget screen;
    // A target left at its defaults is the screen: 12 × 96 / 72 = 16.
    EXPECT_EQ(TMrwPageRenderer::FontPixelHeight(12, screen), 16);
    TMrwDrawTarget printer;
    printer.printer = true;
    printer.pixelsPerInch = 120;
    EXPECT_EQ(TMrwPageRenderer::FontPixelHeight(9, printer), 15);  // 9 × 120 / 72
}

TEST_F(MrwPreviewTest, ExportWithoutAReportShowsTheErrorAndWritesNothing) {
    QTemporaryDir dir;
    // The error box needs an answer ready before the export is tried.
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(preview_.ExportReport(dir.filePath("none.MLX")));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Error: There is no report in the preview to export");
    EXPECT_FALSE(QFile::exists(dir.filePath("none.MLX")));
}

TEST_F(MrwPreviewTest, ArchiveWithAPasswordLeftUnansweredLeavesThePreviewEmpty) {
    ASSERT_TRUE(WriteHeadedPages(preview_, 2));
    QTemporaryDir dir;
    ASSERT_TRUE(preview_.ExportReport(dir.filePath("keyed.MLX"), "Secret"));
    EXPECT_EQ(preview_.PageNumber(), 1);
    // Answers the password prompt that opening without a password brings up.
    TDialogTestHook::PushInput("");
    EXPECT_FALSE(preview_.OpenReport(dir.filePath("keyed.MLX")));
    // The two pages shown before are gone: a failed opening does not bring the earlier report
    // back.
    EXPECT_EQ(preview_.PageCount(), 0);
    // Exported with "Secret" and opened with "secret": the case of the letters does not matter
    // here.
    EXPECT_TRUE(preview_.OpenReport(dir.filePath("keyed.MLX"), "secret"));
    EXPECT_EQ(preview_.PageCount(), 2);
    // A damaged archive: the error is shown, the preview stays empty.
    QFile file(dir.filePath("keyed.MLX"));
    // ReadWrite keeps the contents, so only the third byte is overwritten and the rest of the
    // archive stays as it was.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(2);
    file.write("Z");
    file.close();
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(preview_.OpenReport(dir.filePath("keyed.MLX"), "secret"));
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Error: Not a Marlox archive!");
    // Two pages were open just before, so the zero shows that the failed opening emptied the
    // preview.
    EXPECT_EQ(preview_.PageCount(), 0);
}
