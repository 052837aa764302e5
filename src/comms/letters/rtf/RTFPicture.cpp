/*
 * Helpers for pictures taken from record fields: recognise the bytes, work out a target size,
 * resample, and make a file name. They keep no state and can be called in any order.
 */
#include "comms/letters/rtf/RTFPicture.h"

#include <QBuffer>
#include <cmath>

// The signature limits the formats, and the decoding rejects data that merely begins like a
// picture.
bool IsPictureData(const QByteArray& bytes) {
    return (bytes.startsWith("BM") || bytes.startsWith("\xFF\xD8")) && !QImage::fromData(bytes).isNull();
}

QSize PictureTargetSize(QSize original, const TPictureRequest& r) {
    const int W = original.width(), H = original.height();
    if (W <= 0 || H <= 0)
        return original;
    // The width is settled first and the height follows from it: 400x200 with width 100 gives
    // 100x50. Without `enlarge` a larger width is ignored.
    int w = (r.width > 0 && (r.enlarge || r.width < W)) ? r.width : W;
    int h = int(std::lround(double(w) * H / W));
    // A height limit still exceeded wins and the width is worked out again, so the proportions
    // hold: with height 30 the 100x50 becomes 60x30.
    if (r.height > 0 && (r.height < h || (r.width <= 0 && r.enlarge))) {
        h = r.height;
        w = int(std::lround(double(h) * W / H));
    }
    return {w, h};
}

QImage ResampleBilinear(const QImage& sourceImage, QSize size) {
    const QImage src = sourceImage.convertToFormat(QImage::Format_RGB888);
    QImage out(size, QImage::Format_RGB888);
    const int sw = src.width(), sh = src.height();
    if (size.isEmpty() || sw <= 0 || sh <= 0)
        return out;
    // Steps run from first pixel to last, so the edges of both pictures coincide.
    const qint64 stepX = size.width() > 1 ? (qint64(sw - 1) << 16) / (size.width() - 1) : 0;
    const qint64 stepY = size.height() > 1 ? (qint64(sh - 1) << 16) / (size.height() - 1) : 0;
    for (int y = 0; y < size.height(); ++y) {
        const qint64 fy = y * stepY;
        const int y0 = int(fy >> 16), y1 = std::min(y0 + 1, sh - 1);
        const int wy = int(fy & 0xFFFF);
        const uchar* r0 = src.constScanLine(y0);
        const uchar* r1 = src.constScanLine(y1);
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const qint64 fx = x * stepX;
            const int x0 = int(fx >> 16), x1 = std::min(x0 + 1, sw - 1);
            const int wx = int(fx & 0xFFFF);
            for (int c = 0; c < 3; ++c) {
                const qint64 top = qint64(r0[x0 * 3 + c]) * (0x10000 - wx) + qint64(r0[x1 * 3 + c]) * wx;
                const qint64 bottom = qint64(r1[x0 * 3 + c]) * (0x10000 - wx) + qint64(r1[x1 * 3 + c]) * wx;
                // Two 16-bit weights make 32 fraction bits; adding half rounds to nearest.
                dst[x * 3 + c] = uchar((top * (0x10000 - wy) + bottom * wy + (qint64(1) << 31)) >> 32);
            }
        }
    }
    return out;
}

QString SafePictureFileName(const QString& name, const QString& fallback) {
    QString out;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32 || c.unicode() == 127)
            continue;
        out.append(c);
    }
    // Done after the separators are gone, because removing one can bring two dots together: "./."
    // becomes "..".
    out.replace(QLatin1String(".."), QString());
    out = out.trimmed();
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out.isEmpty() ? fallback : out;
}
