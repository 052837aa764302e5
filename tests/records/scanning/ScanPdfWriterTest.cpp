// The PDF of scanned pages, read back by poppler: one page per picture, its paper size from both
// resolutions, its picture as JPEG or lossless as chosen, grey pages kept grey.
#include "records/scanning/ScanPdfWriter.h"

#include "records/scanning/ScanPageView.h"
#include "records/scanning/PdfProbe.h"

#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace records::scanning;
using namespace pdf_probe;

// QImage keeps its resolution in dots per metre: 100 dpi times this is 3937.
constexpr double kInchesPerMetre = 1 / 0.0254;

// Draws a line across every ninth row, starting with row 0, on an otherwise even page. The rows
// between differ from the lines, so a shifted or inverted picture can't pass for the right one.
QImage Page(QSize size, QImage::Format format, double xDpi, double yDpi) {
    QImage page(size, format);
    if (format == QImage::Format_Mono)
        page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // This fills with the raw value 0, which is white through the Mono colour table above but
    // black in the other formats. In the same way setPixel() below takes a table index for Mono
    // and a colour for the rest.
    page.fill(0);
    for (int y = 0; y < size.height(); y += 9)
        for (int x = 0; x < size.width(); ++x)
            page.setPixel(x, y, format == QImage::Format_Mono ? 1 : qRgb(200, 30, 30));
    // Whole dots per metre lose a little: 72 dpi is 2834.6, kept as 2835, which reads back as
    // 72.009 dpi. Sizes worked out from it need rounding to whole points.
    page.setDotsPerMeterX(qRound(xDpi * kInchesPerMetre));
    page.setDotsPerMeterY(qRound(yDpi * kInchesPerMetre));
    return page;
}

TEST(ScanPdfWriter, WritesEachPageAsItsPictureInTheChosenCompression) {
    const struct {
        const char* name;
        QImage::Format format;
        TScanCompression compression;
        const char* colour;
        const char* encoding;
        // Bits per component as pdfimages lists them: 16-bit grey is expected to come down to 8 as
        // JPEG, and black and white to stay at 1 when lossless.
        int bits;
    } cases[] = {
        {"grey as JPEG", QImage::Format_Grayscale8, TScanCompression::Jpeg, "gray", "jpeg", 8},
        {"grey lossless", QImage::Format_Grayscale8, TScanCompression::Lossless, "gray", "image", 8},
        {"colour as JPEG", QImage::Format_RGB888, TScanCompression::Jpeg, "rgb", "jpeg", 8},
        {"colour lossless", QImage::Format_RGB888, TScanCompression::Lossless, "rgb", "image", 8},
        {"16-bit grey as JPEG", QImage::Format_Grayscale16, TScanCompression::Jpeg, "gray", "jpeg", 8},
        {"black and white lossless", QImage::Format_Mono, TScanCompression::Lossless, "gray", "image", 1},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name) + ".pdf");
        // Two pages, so that a writer keeping just the first or the last one fails the counts
        // below.
        WriteScanPdf(path, {Page({170, 220}, c.format, 100, 100), Page({170, 220}, c.format, 100, 100)}, c.compression);
        const TPdfFacts facts = ProbePdf(path);
        ASSERT_TRUE(facts.readable) << c.name;
        ASSERT_EQ(facts.pageSizes.size(), 2u) << c.name;
        // This has to stop the test on a mismatch: with no pictures the loop below would check
        // nothing and pass.
        ASSERT_EQ(facts.pictures.size(), 2u) << c.name;
        for (const TPdfPicture& picture : facts.pictures) {
            EXPECT_EQ(picture.pixels, QSize(170, 220)) << c.name;
            EXPECT_EQ(picture.colour.toStdString(), c.colour) << c.name;
            EXPECT_EQ(picture.encoding.toStdString(), c.encoding) << c.name;
            EXPECT_EQ(picture.bitsPerComponent, c.bits) << c.name;
        }
    }
}

// A lossless page reads back pixel for pixel, black and white the right way round.
TEST(ScanPdfWriter, ALosslessPageKeepsEveryPixel) {
    QTemporaryDir folder;
    for (QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_Mono}) {
        const QImage page = Page({64, 40}, format, 72, 72);
        const QString path = folder.filePath(QStringLiteral("page.pdf"));
        WriteScanPdf(path, {page}, TScanCompression::Lossless);
        bool ok = false;
        // pdfimages numbers its files from 000 after the given prefix, so the page's one picture
        // becomes out-000.png. The second format overwrites the files of the first, and the check
        // of ok keeps a failed run from comparing the picture left by the format before it.
        RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, folder.filePath(QStringLiteral("out"))}, &ok);
        ASSERT_TRUE(ok);
        const QImage back(folder.filePath(QStringLiteral("out-000.png")));
        ASSERT_EQ(back.size(), page.size());
        // In Grayscale8 a pixel is one byte, so width() bytes cover a row without any padding
        // behind it. A Mono page written the wrong way round would give 0 where 255 is expected
        // and fail at row 0.
        const QImage expected = page.convertToFormat(QImage::Format_Grayscale8);
        const QImage got = back.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < page.height(); ++y)
            ASSERT_EQ(std::memcmp(expected.constScanLine(y), got.constScanLine(y), page.width()), 0) << "row " << y;
    }
}

// The paper height follows the vertical resolution, not the horizontal one.
TEST(ScanPdfWriter, ThePaperSizeComesFromBothResolutions) {
    // Points are pixels x 72 / dpi, each side with its own resolution. For 1700 x 1100 at 200 x
    // 100 dpi that is 612 x 792; using 200 for both would give a height of 396. The last row needs
    // rounding: 157 x 72 / 50 = 226.08 and 196 x 72 / 50 = 282.24.
    const struct {
        QSize pixels;
        double xDpi, yDpi;
        QSize points;
    } cases[] = {
        {{2550, 3300}, 300, 300, {612, 792}},
        {{1700, 1100}, 200, 100, {612, 792}},
        {{850, 2200}, 100, 200, {612, 792}},
        {{157, 196}, 50, 50, {226, 282}},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        const QImage page = Page(c.pixels, QImage::Format_Grayscale8, c.xDpi, c.yDpi);
        // The computed size is checked apart from the written one, so a failure shows whether the
        // sum or the file is off.
        EXPECT_EQ(PdfPageSizeOf(page), c.points) << c.xDpi << "x" << c.yDpi;
        const QString path = folder.filePath(QStringLiteral("size.pdf"));
        WriteScanPdf(path, {page}, TScanCompression::Jpeg);
        const TPdfFacts facts = ProbePdf(path);
        ASSERT_EQ(facts.pageSizes.size(), 1u);
        EXPECT_EQ(facts.pageSizes[0], c.points) << c.xDpi << "x" << c.yDpi;
    }
}

// "Select 8.5 x 11" measures the height at the vertical resolution too, and stays on the page.
TEST(ScanPdfWriter, TheLetterAreaUsesBothResolutions) {
    // 8.5 x 200 = 1700 across and 11 x 100 = 1100 down, both within the page.
    EXPECT_EQ(LetterAreaOf(Page({2000, 2000}, QImage::Format_Grayscale8, 200, 100)), QRect(0, 0, 1700, 1100));
    EXPECT_EQ(LetterAreaOf(Page({1000, 4000}, QImage::Format_Grayscale8, 100, 300)), QRect(0, 0, 850, 3300));
    // A letter area at 300 dpi would be 2550 x 3300, so it is cut to the page's 500 x 500.
    EXPECT_EQ(LetterAreaOf(Page({500, 500}, QImage::Format_Grayscale8, 300, 300)), QRect(0, 0, 500, 500));
}

TEST(ScanPdfWriter, NoPagesOrAnUnwritableFolderIsRefusedAndLeavesNoFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("none.pdf"));
    EXPECT_THROW(WriteScanPdf(path, {}, TScanCompression::Jpeg), EScanPdfError);
    EXPECT_FALSE(QFile::exists(path));
    // The folder "missing" is never made. The page list is not empty here, so the refusal comes
    // from the path and not from the case above.
    EXPECT_THROW(WriteScanPdf(folder.filePath(QStringLiteral("missing/x.pdf")),
                              {Page({10, 10}, QImage::Format_Grayscale8, 72, 72)}, TScanCompression::Jpeg),
                 EScanPdfError);
}

}  // namespace
