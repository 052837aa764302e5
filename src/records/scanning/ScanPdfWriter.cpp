/*
 * Builds a PDF by hand: each picture is encoded as JPEG or Flate samples, then written as a page
 * object, a small drawing stream and an image object. PdfFile counts the bytes it writes and notes
 * where each object begins, so that its closing table can point at them; all output must therefore
 * go through its Write, and Finish comes last. A failure before the commit throws and leaves an
 * existing file at the path untouched.
 */
#include "records/scanning/ScanPdfWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QSaveFile>
#include <cmath>
#include <cstring>
#include <vector>

namespace records::scanning {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMetresPerInch = 0.0254;
constexpr int kJpegQuality = 75;

double DotsPerInch(int dotsPerMetre) {
    // A picture that carries no resolution is taken as one of 72 dpi, a point per pixel.
    return dotsPerMetre > 0 ? dotsPerMetre * kMetresPerInch : kPointsPerInch;
}

// One picture as a PDF image: its samples and how to read them.
struct PdfImage {
    QByteArray data;
    QByteArray filter;
    QByteArray colourSpace;
    int bitsPerComponent = 8;
    QByteArray decode;  // empty: the default
};

// isGrayscale also accepts a 32-bit picture whose pixels are all grey, so such a page is stored
// with one sample per pixel instead of three.
bool IsGrey(const QImage& image) {
    return image.isGrayscale() || image.format() == QImage::Format_Grayscale8 ||
           image.format() == QImage::Format_Grayscale16;
}

// QImage pads each scan line to a multiple of four bytes, while PDF expects rows without that
// padding: ten RGB pixels take 30 bytes here but 32 in the image. The caller's bytesPerRow must
// not exceed the image's own line length.
QByteArray PackedRows(const QImage& image, int bytesPerRow) {
    QByteArray rows;
    rows.resize(qsizetype(bytesPerRow) * image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(rows.data() + qsizetype(y) * bytesPerRow, image.constScanLine(y), bytesPerRow);
    return rows;
}

QByteArray Flate(const QByteArray& raw) {
    // qCompress puts the length in front of a zlib stream; PDF wants the zlib stream alone.
    return qCompress(raw, 6).mid(4);
}

PdfImage JpegImage(const QImage& page) {
    const bool grey = IsGrey(page);
    const QImage image = page.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    PdfImage pdf;
    QBuffer buffer(&pdf.data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", kJpegQuality))
        throw EScanPdfError(QStringLiteral("A scanned page could not be compressed as JPEG"));
    pdf.filter = "/DCTDecode";
    pdf.colourSpace = grey ? "/DeviceGray" : "/DeviceRGB";
    return pdf;
}

PdfImage LosslessImage(const QImage& page) {
    PdfImage pdf;
    pdf.filter = "/FlateDecode";
    if (page.format() == QImage::Format_Mono || page.format() == QImage::Format_MonoLSB) {
        // PDF reads the leftmost pixel from the highest bit, so the low-bit-first form has to be
        // converted.
        const QImage image = page.convertToFormat(QImage::Format_Mono);
        pdf.colourSpace = "/DeviceGray";
        pdf.bitsPerComponent = 1;
        // A set bit is PDF's white; a picture whose first colour is the light one reads the other way.
        if (image.colorCount() >= 2 && qGray(image.color(0)) > qGray(image.color(1)))
            pdf.decode = "[1 0]";
        // Rows end on whole bytes: 10 pixels take (10 + 7) / 8 = 2.
        pdf.data = Flate(PackedRows(image, (image.width() + 7) / 8));
        return pdf;
    }
    const bool grey = IsGrey(page);
    const QImage image = page.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    pdf.colourSpace = grey ? "/DeviceGray" : "/DeviceRGB";
    pdf.data = Flate(PackedRows(image, image.width() * (grey ? 1 : 3)));
    return pdf;
}

// Collects the objects with their offsets for the cross-reference table.
class PdfFile {
public:
    // These 15 bytes are counted too, so object 1 starts at offset 15. The four high bytes mark
    // the file as binary.
    explicit PdfFile(QIODevice& out) : out_(out) { Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"); }
    void Begin(int number) {
        if (offsets_.size() < size_t(number))
            offsets_.resize(number, 0);
        // Numbers start at 1. A skipped number would keep offset 0 and still be listed as in use,
        // so each one up to the highest must be begun.
        offsets_[number - 1] = position_;
        Write(QByteArray::number(number) + " 0 obj\n");
    }
    void Write(const QByteArray& bytes) {
        if (out_.write(bytes) != bytes.size())
            throw EScanPdfError(QStringLiteral("The scanned document could not be written: ") + out_.errorString());
        position_ += bytes.size();
    }
    void Finish(int root) {
        // Taken before the table is written, because startxref must point at the word xref.
        const qint64 xref = position_;
        QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(offsets_.size()) + 1) + "\n0000000000 65535 f \n";
        // Each entry must be exactly 20 bytes, hence the padding to ten digits and the space
        // before the newline: object 1 gives "0000000015 00000 n ".
        for (qint64 offset : offsets_)
            table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        table += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets_.size()) + 1) + " /Root " +
                 QByteArray::number(root) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        Write(table);
    }

private:
    QIODevice& out_;
    qint64 position_ = 0;
    std::vector<qint64> offsets_;
};

}  // namespace

QSize PdfPageSizeOf(const QImage& page) {
    // 2550 pixels at 11811 dots per metre are about 300 dpi, so the width is 2550 / 300 x 72 = 612
    // points.
    return QSize(int(std::lround(page.width() / DotsPerInch(page.dotsPerMeterX()) * kPointsPerInch)),
                 int(std::lround(page.height() / DotsPerInch(page.dotsPerMeterY()) * kPointsPerInch)));
}

void WriteScanPdf(const QString& path, const QList<QImage>& pages, TScanCompression compression) {
    if (pages.isEmpty())
        throw EScanPdfError(QStringLiteral("There is no scanned page to write"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EScanPdfError(QStringLiteral("The scanned document could not be written to ") + path + QStringLiteral(": ") +
                            file.errorString());
    PdfFile pdf(file);
    // Objects: 1 the catalogue, 2 the page tree, then three per page (page, contents, image).
    auto pageObject = [](qsizetype i) { return int(3 + 3 * i); };
    pdf.Begin(1);
    pdf.Write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    QByteArray kids;
    // Two pages give "3 0 R 6 0 R"; the numbers are fixed in advance, so the tree can name pages
    // not yet written.
    for (qsizetype i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(pageObject(i)) + " 0 R ";
    pdf.Begin(2);
    pdf.Write("<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pages.size()) + " >>\nendobj\n");
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QImage& page = pages[i];
        if (page.isNull())
            throw EScanPdfError(QStringLiteral("Scanned page %1 holds no picture").arg(i + 1));
        // A strip one pixel high at 300 dpi comes to 0.24 points and rounds to 0; the minimum of 1
        // keeps the page box from being empty.
        const QSize paper = PdfPageSizeOf(page).expandedTo(QSize(1, 1));
        const int number = pageObject(i);
        const QByteArray w = QByteArray::number(paper.width()), h = QByteArray::number(paper.height());
        pdf.Begin(number);
        pdf.Write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h + "] /Contents " +
                  QByteArray::number(number + 1) + " 0 R /Resources << /XObject << /Im0 " +
                  QByteArray::number(number + 2) + " 0 R >> >> >>\nendobj\n");
        // PDF draws an image into a unit square; this matrix stretches it over the whole page.
        const QByteArray content = "q " + w + " 0 0 " + h + " 0 0 cm /Im0 Do Q\n";
        pdf.Begin(number + 1);
        pdf.Write("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream\nendobj\n");
        const PdfImage image = compression == TScanCompression::Jpeg ? JpegImage(page) : LosslessImage(page);
        pdf.Begin(number + 2);
        // Width and height can come from the page itself, as both encoders keep its pixel size.
        pdf.Write("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(page.width()) + " /Height " +
                  QByteArray::number(page.height()) + " /ColorSpace " + image.colourSpace + " /BitsPerComponent " +
                  QByteArray::number(image.bitsPerComponent) + (image.decode.isEmpty() ? "" : " /Decode " + image.decode) +
                  " /Filter " + image.filter + " /Length " + QByteArray::number(image.data.size()) + " >>\nstream\n");
        pdf.Write(image.data);
        pdf.Write("\nendstream\nendobj\n");
    }
    pdf.Finish(1);
    if (!file.commit())
        throw EScanPdfError(QStringLiteral("The scanned document could not be written to ") + path + QStringLiteral(": ") +
                            file.errorString());
}

}  // namespace records::scanning
