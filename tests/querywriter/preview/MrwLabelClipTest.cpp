#include "PreviewTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Dark pixels of the image inside a rectangle.
int DarkPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

}  // namespace

// Only a text that fits its box is drawn without a clip: a longer or taller one stays inside it.
TEST(MrwLabelClip, TextsStayInsideTheirBoxes) {
    TScaling96 scaling;
    TmrwPreview preview;
    ASSERT_TRUE(preview.BeginTemp());
    TReportStoreWriter writer(preview.Store());
    writer.BeginPage();
    writer.Font("DejaVu Sans", 12, mrwFontBold);
    writer.Label(QRect(50, 40, 60, 30), QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));   // too long
    writer.Label(QRect(50, 100, 300, 8), QStringLiteral("Tall letters gjpqy"));     // too low for its font
    writer.Label(QRect(50, 160, 300, 30), QStringLiteral("Fits"));
    writer.EndPage();
    writer.Finish();
    ASSERT_TRUE(preview.CloseTemp());
    ASSERT_TRUE(preview.OpenTemp());
    const QImage page = preview.PageImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(DarkPixels(page, QRect(50, 40, 60, 30)), 0);
    EXPECT_EQ(DarkPixels(page, QRect(110, 40, 300, 30)), 0) << "nothing right of the long text's box";
    EXPECT_GT(DarkPixels(page, QRect(50, 100, 300, 8)), 0);
    EXPECT_EQ(DarkPixels(page, QRect(50, 108, 300, 20)), 0) << "nothing below the low box";
    EXPECT_GT(DarkPixels(page, QRect(50, 160, 100, 30)), 0);
    preview.EndTemp();
}
