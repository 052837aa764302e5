// The road of a run report through the preview's widgets: a three-page store shown with its toolbar,
// paged and zoomed by the buttons, the box and clicks, archived, closed, opened again with the same
// pages, and printed to a PDF of three pages. The preview is saved as a PNG on the way.
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/archive/MrwCompress.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/preview/MrwPreviewToolbar.h"
#include "PreviewTestSupport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window as the report viewer lays one out: the toolbar above the preview.
struct TPreviewWindow {
    // The toolbar and the preview are created as children of this widget, so Qt deletes both when
    // the struct goes. Nothing here deletes them by hand.
    QWidget window;
    TmrwPreviewToolbar* toolbar;
    TmrwPreview* preview;

    explicit TPreviewWindow(const QString& archive) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        toolbar = new TmrwPreviewToolbar(&window);
        preview = new TmrwPreview(&window);
        layout->addWidget(toolbar);
        layout->addWidget(preview, 1);
        // Ties the two together. From here on the buttons act on this preview, and the tests read
        // the preview's page and zoom back through the bar's label and box.
        toolbar->SetPreview(preview);
        TMrwPreviewHost host;
        // Stands in for the file chooser and answers with one fixed path, so that Archive and Open
        // run without waiting for a user. The path is captured by value because the host keeps the
        // function after the constructor's argument is gone.
        host.chooseArchive = [archive](const QString&, const QString&, bool) { return archive; };
        preview->SetHost(host);
        window.resize(900, 700);
        window.show();
    }
};

}  // namespace

// The images collected in the first window are the yardstick for the second, which knows the
// report only through the archive file. TScaling96 and the dialog scope are set up before any
// widget so that sizes and message boxes are under the test's control.
TEST(PreviewRoad, ShowPageZoomArchiveReopenAndPrint) {
    const TScaling96 scaling;
    const TDialogTestScope dialogs;
    QTemporaryDir dir;
    const QString archive = dir.filePath("members.MLX");
    std::vector<QImage> pages;
    {
        TPreviewWindow first(archive);
        TmrwPreviewToolbar& bar = *first.toolbar;
        TmrwPreview& preview = *first.preview;
        // Denies only the combination of an enabled bar and existing pages. An attached preview
        // enables the bar even while it is empty, as ToolbarFollowsItsPreview shows.
        EXPECT_FALSE(bar.isEnabled() && preview.PageCount() > 0);
        ASSERT_TRUE(WriteHeadedPages(preview, 3));
        EXPECT_TRUE(bar.isEnabled());
        EXPECT_EQ(bar.labPage->text(), "Page 1 of 3");

        // The page buttons.
        for (int n = 1; n <= 3; ++n) {
            // The image is taken before the click, so pages[0] is page 1. The last round does not
            // click, which leaves the preview on page 3.
            pages.push_back(preview.PageImage());
            if (n < 3) QTest::mouseClick(bar.btnNext, Qt::LeftButton);
        }
        EXPECT_EQ(bar.labPage->text(), "Page 3 of 3");
        // Next on the last page must stay there and not run past the end.
        QTest::mouseClick(bar.btnNext, Qt::LeftButton);
        EXPECT_EQ(preview.PageNumber(), 3);
        QTest::mouseClick(bar.btnFirst, Qt::LeftButton);
        EXPECT_EQ(preview.PageNumber(), 1);
        QTest::mouseClick(bar.btnLast, Qt::LeftButton);
        QTest::mouseClick(bar.btnPrevious, Qt::LeftButton);
        EXPECT_EQ(bar.labPage->text(), "Page 2 of 3");
        // Heading and frame shade differ from page to page. Were the images equal, the comparison
        // after reopening could not tell one page from another.
        EXPECT_NE(pages[0], pages[1]);

        // The zoom box and clicks on the page.
        bar.cmbZoom->setCurrentIndex(1);
        EXPECT_EQ(preview.Zoom(), mrwZoom050);
        EXPECT_EQ(preview.PageImage().size(), QSize(409, 529));
        // A right click goes one zoom step up, here from 50% to 75%, and the box has to follow
        // although it was not used.
        QTest::mouseClick(preview.PagePaintBox(), Qt::RightButton, {}, QPoint(20, 20));
        EXPECT_EQ(preview.Zoom(), mrwZoom075);
        EXPECT_EQ(bar.cmbZoom->currentText(), "75%");
        // Left clicks go one step down: 75% to 50%, then 50% to 25%. The third one below finds no
        // smaller step and leaves 25% in place.
        QTest::mouseClick(preview.PagePaintBox(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(preview.PagePaintBox(), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_EQ(preview.Zoom(), mrwZoom025);
        QTest::mouseClick(preview.PagePaintBox(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(preview.Zoom(), mrwZoom025);
        bar.cmbZoom->setCurrentIndex(3);

        // With the variable set, the picture outlives the test in that folder. Otherwise it lands
        // in the temporary directory and is removed with it.
        const QString png = qEnvironmentVariable("OSTRIVO_SCREEN_PNG_DIR").isEmpty()
                                ? dir.filePath("ReportPreview.png")
                                : qEnvironmentVariable("OSTRIVO_SCREEN_PNG_DIR") + QStringLiteral("/ReportPreview.png");
        ASSERT_TRUE(first.window.grab().save(png, "PNG"));
        EXPECT_FALSE(QImage(png).isNull());

        // Archive Report, then the preview is closed.
        QTest::mouseClick(bar.btnSave, Qt::LeftButton);
        ASSERT_TRUE(QFileInfo::exists(archive));
        EXPECT_EQ(preview.PageNumber(), 1);  // the store was closed and reopened
        EXPECT_TRUE(TDialogTestHook::Shown().empty());
    }

    // The first window has been destroyed at the end of its block, so whatever this one shows was
    // read from the archive.
    TPreviewWindow second(archive);
    TmrwPreviewToolbar& bar = *second.toolbar;
    TmrwPreview& preview = *second.preview;
    EXPECT_EQ(bar.labPage->text(), "Ready");
    int opened = 0;
    // The callback reports the opening and does not replace it: it is counted once, and the
    // preview still ends up with the archive's file name and pages.
    preview.OnOpenReport = [&] { ++opened; };
    QTest::mouseClick(bar.btnOpen, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(preview.FileName(), archive);
    ASSERT_EQ(preview.PageCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        // Both sets of images are taken before their window's zoom is touched; at differing zooms
        // they could not match. The click after page 3 has no effect.
        EXPECT_EQ(preview.PageImage(), pages[static_cast<std::size_t>(n - 1)]) << n;
        QTest::mouseClick(bar.btnNext, Qt::LeftButton);
    }

    // Print Report: to a PDF, without the dialog.
    const QString pdf = dir.filePath("members.pdf");
    preview.Printer().setOutputFormat(QPrinter::PdfFormat);
    preview.Printer().setOutputFileName(pdf);
    // Without this the click on Print would bring up the setup dialog. The output format and file
    // must be set on the printer beforehand, since no dialog supplies them.
    bar.ShowPrintSetupDialog = false;
    QTest::mouseClick(bar.btnPrint, Qt::LeftButton);
    const QString text = PdfText(pdf);
    EXPECT_EQ(PdfPageCount(text), 3);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(text.contains(QStringLiteral("Heading of page %1").arg(n))) << text.toStdString();
    // Once printing has ended the bar is back in its idle state: Cancel hidden, Print usable, zoom
    // box visible.
    EXPECT_TRUE(bar.btnCancel->isHidden());
    EXPECT_TRUE(bar.btnPrint->isEnabled());
    EXPECT_FALSE(bar.cmbZoom->isHidden());
}

TEST(PreviewRoad, ToolbarFollowsItsPreview) {
    const TScaling96 scaling;
    TmrwPreviewToolbar bar;
    EXPECT_FALSE(bar.isEnabled());
    EXPECT_EQ(bar.cmbZoom->count(), 8);
    EXPECT_EQ(bar.cmbZoom->currentText(), "100%");
    EXPECT_EQ(bar.btnSave->toolTip(), "Archive Report");
    bar.SetEnableOpen(false);
    EXPECT_TRUE(bar.btnOpen->isHidden());
    // The buttons close the gap a hidden Open leaves. Save moves from 36 to 8, a step of 28
    // pixels, and Print then stands one step further at 8 + 28 = 36.
    EXPECT_EQ(bar.btnSave->x(), 8);
    EXPECT_EQ(bar.btnPrint->x(), 36);
    bar.SetEnableOpen(true);
    EXPECT_EQ(bar.btnSave->x(), 36);
    int saves = 0;
    bar.OnSave = [&] { ++saves; };
    {
        // This preview dies before the bar does. The bar has to notice, disable itself and drop
        // its pointer, or the next click would reach a destroyed object.
        TmrwPreview preview;
        bar.SetPreview(&preview);
        EXPECT_TRUE(bar.isEnabled());
        bar.show();
        QTest::mouseClick(bar.btnSave, Qt::LeftButton);
        EXPECT_EQ(saves, 1);
    }
    EXPECT_FALSE(bar.isEnabled());
    EXPECT_EQ(bar.Preview(), nullptr);
}
