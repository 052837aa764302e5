// The page store's files byte for byte, its names, its private folder and its strings.
#include "querywriter/preview/MrwPageStore.h"
#include "support/querywriter/ReportStoreWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Fills page stores, directly or through TReportStoreWriter, and compares the bytes on disk with
// what the store reads back. The order is BeginTemp, writing, CloseTemp, then OpenTemp for
// reading; the raw files are read after CloseTemp. Page records take 18 bytes and item records 24,
// with little-endian fields packed at fixed offsets. Texts and images lie in a separate binary
// file, and items refer to them by start and length. A file that cannot be opened reads as empty
// bytes here, so the size checks must come before any indexing.
QByteArray ReadAll(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Many fields start at odd offsets, such as the qint16 at byte 1 of a label; qFromLittleEndian
// reads from an address of any alignment. Nothing checks the offset, so the caller must know that
// offset + sizeof(T) is within the bytes.
template <class T>
T At(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// The four bytes are put in order as an integer first and then copied into the float, which keeps
// the bit pattern; a cast of the value would convert the number instead.
float FloatAt(const QByteArray& bytes, int offset) {
    const auto raw = At<quint32>(bytes, offset);
    float value;
    std::memcpy(&value, &raw, 4);
    return value;
}

}  // namespace

TEST(MrwPageStore, PageAndGlobalRecordsAtTheirOffsets) {
    TMrwPageStore store;
    ASSERT_TRUE(store.BeginTemp());
    TReportStoreWriter writer(store);
    writer.BeginPage();
    writer.Shape('R', QRect(1, 2, 3, 4), Qt::black, Qt::white);
    writer.Shape('C', QRect(1, 2, 3, 4), Qt::black, Qt::white);
    writer.EndPage();
    writer.BeginPage();
    writer.Shape('H', QRect(1, 2, 3, 4), Qt::black, Qt::white);
    writer.EndPage();
    // The values given here are written last but are found in record 0, ahead of both pages. So
    // page n lies at byte 18 × n, with page 2 at 36.
    writer.Finish(120, 7, 1, 5.0f, 4.25f);
    ASSERT_TRUE(store.CloseTemp());

    const QByteArray pages = ReadAll(store.PageFileName());
    // One global record and two page records: 54 bytes.
    ASSERT_EQ(pages.size(), 3 * 18);
    EXPECT_EQ(pages[0], 0);
    EXPECT_EQ(pages[1], 7);
    EXPECT_EQ(pages[2], 1);
    EXPECT_FLOAT_EQ(FloatAt(pages, 3), 5.0f);
    EXPECT_FLOAT_EQ(FloatAt(pages, 7), 4.25f);
    EXPECT_EQ(At<qint32>(pages, 11), 2);
    EXPECT_EQ(At<qint16>(pages, 15), 120);
    EXPECT_EQ(pages[17], 0);
    // Page 2: its own index as the number, its first item after page 1's two.
    EXPECT_EQ(pages[36], 1);
    EXPECT_EQ(At<qint32>(pages, 37), 2);
    EXPECT_EQ(At<qint32>(pages, 41), 2);
    // Page 2 holds one item, and its first item has index 2, counted from 0 over all pages; the
    // item file therefore has 2 + 1 records.
    EXPECT_EQ(At<qint32>(pages, 45), 1);
    EXPECT_EQ(ReadAll(store.ItemFileName()).size(), 3 * 24);

    ASSERT_TRUE(store.OpenTemp());
    EXPECT_EQ(store.Global().PageCount, 2);
    TMrwPageRecord page;
    // Reading the page record also sets where ReadItem goes on: the next item is page 2's 'H', not
    // the 'R' at the start of the item file.
    ASSERT_TRUE(store.ReadPageData(2, page));
    TMrwItemRecord item;
    ASSERT_TRUE(store.ReadItem(item));
    EXPECT_EQ(TMrwShapeItem::FromRecord(item).ShapeType, 'H');
}

// Gives the fields values that mostly differ from their neighbours', so that two swapped fields or
// a shifted offset show up. The expected offsets are the file format itself: a change to them
// makes stores written earlier unreadable.
TEST(MrwPageStore, EveryItemTypeAtItsOffsets) {
    TMrwFontItem font;
    font.FontColor = 0x00112233;
    font.FontSize = 14;
    font.FontStyle = mrwFontBold | mrwFontItalic;
    font.FontStart = 0x01020304;
    font.FontLength = 5;
    TMrwLabelItem label;
    // A negative left edge proves that coordinates are stored as signed 16-bit numbers.
    label.LabelTop = 10, label.LabelLeft = -20, label.LabelRight = 300, label.LabelBottom = 40;
    label.Alignment = mrwAlignRight;
    label.BackgroundColor = 0x00C0FFEE;
    label.LineWrap = mrwWordBreak;
    label.LabelStart = 77, label.LabelLength = 9;
    TMrwShapeItem shape;
    shape.ShapeTop = 1, shape.ShapeLeft = 2, shape.ShapeRight = 3, shape.ShapeBottom = 4;
    shape.ShapeType = 'V';
    shape.BrushColor = 0x00ABCDEF;
    shape.BrushStyle = 6;
    shape.PenColor = 0x00010203;
    shape.PenMode = 14;
    shape.PenStyle = 2;
    shape.PenWidth = 3;
    TMrwImageItem image;
    image.ImageTop = 5, image.ImageLeft = 6, image.ImageRight = 7, image.ImageBottom = 8;
    image.ImageStart = 1000, image.ImageLength = 2000;
    TMrwAngleItem angle;
    angle.AngleTop = 9, angle.AngleLeft = 10, angle.AngleRight = 11, angle.AngleBottom = 12;
    angle.Angle = 900, angle.AngleBackground = 0x00FFFFFF, angle.AngleOptions = 3, angle.AngleStart = 40, angle.AngleLength = 4;
    TMrwBarcodeItem barcode;
    barcode.BarcodeTop = 13, barcode.BarcodeLeft = 14, barcode.BarcodeRight = 15, barcode.BarcodeBottom = 16;
    barcode.BarcodeType = 1, barcode.BarcodeAlignment = 2, barcode.BarcodeOrientation = 3, barcode.BarcodeShowText = 4;
    barcode.BarcodeCheckDigit = 5, barcode.BarcodeAutoSizeFont = 6, barcode.BarcodeUnused = 7;
    barcode.BarcodeStart = 50, barcode.BarcodeLength = 6;
    TMrwFontItem barcodeFont = font;
    // Same contents as the first font; only the flag differs, and it must come out as another type
    // byte, 6 instead of 1.
    barcodeFont.barcodeFont = true;

    TMrwPageStore store;
    ASSERT_TRUE(store.BeginTemp());
    TMrwPageRecord page;
    page.PageType = mrwPagePage;
    page.PageNumber = 1;
    ASSERT_TRUE(store.BeginPage(page));
    // The order in this list fixes the indexes used below: item(0) is the font, item(1) the label,
    // item(6) the barcode font.
    for (const auto& record : {font.ToRecord(), label.ToRecord(), shape.ToRecord(), image.ToRecord(), angle.ToRecord(),
                               barcode.ToRecord(), barcodeFont.ToRecord()})
        ASSERT_TRUE(store.SaveItem(record));
    ASSERT_TRUE(store.CloseTemp());
    const QByteArray items = ReadAll(store.ItemFileName());
    ASSERT_EQ(items.size(), 7 * 24);
    auto item = [&](int i) { return items.mid(24 * i, 24); };

    const QByteArray f = item(0);
    EXPECT_EQ(f[0], 1);
    EXPECT_EQ(At<quint32>(f, 1), 0x00112233u);
    EXPECT_EQ(At<qint16>(f, 5), 14);
    // Bold and italic are separate bits, so both together are stored as 3.
    EXPECT_EQ(f[7], 3);
    EXPECT_EQ(At<quint32>(f, 8), 0x01020304u);
    EXPECT_EQ(At<quint32>(f, 12), 5u);

    const QByteArray l = item(1);
    EXPECT_EQ(l[0], 0);
    EXPECT_EQ(At<qint16>(l, 1), 10);
    EXPECT_EQ(At<qint16>(l, 3), -20);
    EXPECT_EQ(At<qint16>(l, 5), 300);
    EXPECT_EQ(At<qint16>(l, 7), 40);
    EXPECT_EQ(l[9], 2);
    EXPECT_EQ(At<quint32>(l, 10), 0x00C0FFEEu);
    EXPECT_EQ(l[14], 16);
    EXPECT_EQ(At<quint32>(l, 15), 77u);
    // The last label field ends at byte 23; the record is still 24 bytes long, like the others.
    EXPECT_EQ(At<quint32>(l, 19), 9u);

    const QByteArray s = item(2);
    EXPECT_EQ(s[0], 2);
    EXPECT_EQ(At<qint16>(s, 7), 4);
    // The shape letter takes two bytes although it is one character, which puts the brush colour
    // at 11.
    EXPECT_EQ(At<quint16>(s, 9), 'V');
    EXPECT_EQ(At<quint32>(s, 11), 0x00ABCDEFu);
    EXPECT_EQ(s[15], 6);
    EXPECT_EQ(At<quint32>(s, 16), 0x00010203u);
    EXPECT_EQ(s[20], 14);
    EXPECT_EQ(s[21], 2);
    // The pen width ends exactly at byte 24, so a shape record has no room left.
    EXPECT_EQ(At<qint16>(s, 22), 3);

    const QByteArray im = item(3);
    EXPECT_EQ(im[0], 3);
    EXPECT_EQ(At<qint16>(im, 1), 5);
    EXPECT_EQ(At<quint32>(im, 9), 1000u);
    EXPECT_EQ(At<quint32>(im, 13), 2000u);

    const QByteArray a = item(4);
    EXPECT_EQ(a[0], 4);
    EXPECT_EQ(At<quint16>(a, 9), 900);
    EXPECT_EQ(At<quint32>(a, 11), 0x00FFFFFFu);
    EXPECT_EQ(a[15], 3);
    EXPECT_EQ(At<quint32>(a, 16), 40u);
    EXPECT_EQ(At<quint32>(a, 20), 4u);

    const QByteArray b = item(5);
    EXPECT_EQ(b[0], 5);
    // The seven one-byte barcode fields were set to 1 to 7 in storage order, so byte 9 + k must
    // hold k + 1.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(b[9 + k], k + 1);
    EXPECT_EQ(At<quint32>(b, 16), 50u);
    EXPECT_EQ(At<quint32>(b, 20), 6u);
    EXPECT_EQ(item(6)[0], 6);

    // Read back through the typed views.
    ASSERT_TRUE(store.OpenTemp());
    ASSERT_TRUE(store.ReadPageData(1, page));
    TMrwItemRecord record;
    ASSERT_TRUE(store.ReadItem(record));
    EXPECT_EQ(TMrwFontItem::FromRecord(record).FontStart, font.FontStart);
    ASSERT_TRUE(store.ReadItem(record));
    const auto back = TMrwLabelItem::FromRecord(record);
    EXPECT_EQ(back.LabelLeft, -20);
    EXPECT_EQ(back.BackgroundColor, label.BackgroundColor);
    // Two items have been read so far; five more reads leave the seventh, the barcode font, in the
    // record.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(store.ReadItem(record));
    EXPECT_TRUE(TMrwFontItem::FromRecord(record).barcodeFont);
}

TEST(MrwPageStore, StringsAreOneBytePerCharacterAndLongOnesStayWhole) {
    TMrwPageStore store;
    ASSERT_TRUE(store.BeginTemp());
    // Starting at 99 shows that SaveString really sets the position, above all for the first text,
    // whose position is 0.
    std::uint32_t first = 99, second = 99;
    const QString longText = QString(QStringLiteral("0123456789")).repeated(1000);
    ASSERT_TRUE(store.SaveString(QStringLiteral("Caf\u00e9 \u0141"), first));
    ASSERT_TRUE(store.SaveString(longText, second));
    EXPECT_EQ(first, 0u);
    // Six characters take six bytes and nothing is put between texts, so the second one starts at
    // 6.
    EXPECT_EQ(second, 6u);
    ASSERT_TRUE(store.CloseTemp());
    const QByteArray bytes = ReadAll(store.BinaryFileName());
    // The length is passed explicitly and the accented letter is the single byte E9. U+0141 cannot
    // be kept in one byte: it becomes 41, which reads back as the letter A.
    EXPECT_EQ(bytes.left(6), QByteArray("Caf\xe9 \x41", 6));  // U+0141 keeps its low byte
    ASSERT_TRUE(store.OpenTemp());
    // The text is 10 × 1000 characters long; a length limit of 255, for instance, would cut it
    // here.
    EXPECT_EQ(store.ReadString(second, 10000), longText);
}

TEST(MrwPageStore, NamesProbeDownwardAndEachStoreHasAPrivateFolder) {
    QTemporaryDir dir;
    QFile taken(dir.filePath("~mlx1fff.tmp"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    // The name with fff exists already, so the search steps down to ffe; the other prefix digit
    // has its own sequence and still gets fff.
    EXPECT_EQ(TMrwPageStore::GetTempName(dir.path(), "1", ".tmp"), "~mlx1ffe.tmp");
    EXPECT_EQ(TMrwPageStore::GetTempName(dir.path(), "2", ".tmp"), "~mlx2fff.tmp");

    // Two runs at once (two users, two previews) never share a file.
    TMrwPageStore one, two;
    ASSERT_TRUE(one.BeginTemp(dir.path(), mrwTempRequired));
    ASSERT_TRUE(two.BeginTemp(dir.path(), mrwTempRequired));
    EXPECT_NE(one.FilePath(), two.FilePath());
    EXPECT_TRUE(one.FilePath().startsWith(dir.path()));
    // The name is fff again although that file exists in dir itself: the search looks in the
    // store's own new folder.
    EXPECT_EQ(QFileInfo(one.PageFileName()).fileName(), "~mlx1fff.tmp");
    EXPECT_EQ(QFileInfo(one.ItemFileName()).fileName(), "~mlx2fff.tmp");
    EXPECT_EQ(QFileInfo(one.BinaryFileName()).fileName(), "~mlx3fff.tmp");
    EXPECT_EQ(QFileInfo(one.TempBmpFileName()).fileName(), "~mlx4fff.bmp");
    const QString folder = one.FilePath();
    EXPECT_TRUE(QFileInfo::exists(one.PageFileName()));
    EXPECT_TRUE(one.EndTemp());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(one.EndTemp());  // nothing open: still true
    // Beginning anew ends the store before.
    const QString before = two.PageFileName();
    ASSERT_TRUE(two.BeginTemp(dir.path(), mrwTempRequired));
    EXPECT_FALSE(QFileInfo::exists(before));
}

TEST(MrwPageStore, ImagesAreStoredAsBmpFiles) {
    TMrwPageStore store;
    ASSERT_TRUE(store.BeginTemp());
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    std::uint32_t start = 0, length = 0;
    std::uint32_t ignored = 0;
    // Three bytes ahead of the picture show that texts and images share one file: the image must
    // start at 3.
    ASSERT_TRUE(store.SaveString("xyz", ignored));
    ASSERT_TRUE(store.SaveImage(picture, start, length));
    EXPECT_EQ(start, 3u);
    ASSERT_TRUE(store.CloseTemp());
    ASSERT_TRUE(store.OpenTemp());
    const QString scratch = store.ReadImage(start, length);
    // The stored bytes are copied out to the store's scratch bitmap, whose name carries the same
    // suffix as its other files.
    EXPECT_EQ(QFileInfo(scratch).fileName(), QStringLiteral("~mlx4%1.bmp").arg(store.Suffix()));
    const QByteArray bmp = ReadAll(scratch);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(bmp.size(), static_cast<qsizetype>(length));
    EXPECT_EQ(QImage::fromData(bmp, "BMP").pixelColor(3, 2), QColor(10, 200, 30));
}
