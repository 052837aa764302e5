// The scanner layer against SANE's test device: what the device offers, and pages read from the
// flatbed and the feeder in the modes the scan dialog asks for.
#include "platform/scanner/ScanDevice.h"

#include "support/SaneTestDevice.h"

#include <gtest/gtest.h>

namespace {

using namespace scanner;

// Each scan through ScanPages opens the device anew, so settings left from an earlier scan in the
// same test do not carry over through the device object. Tests about one device's state over time
// open it themselves.
class ScanDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { UseSaneTestDevice(); }

    std::unique_ptr<TScanDevice> OpenTestDevice() {
        auto device = TScanDevice::Open(SaneTestDeviceName());
        // EXPECT and not ASSERT, whose bare return compiles only in a function returning void.
        EXPECT_NE(device, nullptr);
        return device;
    }
    // Scans with the settings and keeps at most `keep` pages.
    QList<QImage> ScanPages(const TScanSettings& settings, int keep = 100) {
        auto device = OpenTestDevice();
        QList<QImage> pages;
        TScanSink sink;
        // The sink's answer tells Scan whether to go on. The page is stored before the count is
        // compared: with keep = 3 the answers are true, true, false, and three pages are kept.
        sink.page = [&](const QImage& page) {
            pages << page;
            return pages.size() < keep;
        };
        const int handedOver = device->Scan(settings, sink);
        // The page at which the sink says stop counts as handed over as well.
        EXPECT_EQ(handedOver, pages.size());
        return pages;
    }
};

// About 39.37. QImage holds its resolution in dots per metre, so 100 dpi is stored as 3937.
constexpr double kInchesPerMetre = 1 / 0.0254;

TEST_F(ScanDeviceTest, TheTestDeviceIsFoundWithTheUsualResolutionsWithinItsRangeAndAFeeder) {
    const QList<TScanDeviceInfo> devices = TScanDevice::Devices();
    // ASSERT, because the lines below index the first entry.
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0].name, SaneTestDeviceName());
    EXPECT_TRUE(devices[0].DisplayName().contains(SaneTestDeviceName()));
    const TScanCapabilities caps = OpenTestDevice()->Capabilities();
    // The device offers 1 to 1200 dpi as a range.
    EXPECT_EQ(caps.resolutions, (QList<int>{75, 100, 200, 300, 600}));
    EXPECT_TRUE(caps.hasFeeder);
    EXPECT_FALSE(caps.hasDuplex);
    EXPECT_EQ(caps.pixelType, TPixelType::Grey8);
}

TEST_F(ScanDeviceTest, AnUnknownDeviceIsRefusedWithItsName) {
    // Caught by hand instead of with EXPECT_THROW, so that the message can be read.
    try {
        TScanDevice::Open(QStringLiteral("test:9"));
        FAIL() << "opened";
    } catch (const EScannerError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("test:9"))) << error.what();
    }
}

// Needs no device and so no fixture: the function works on two numbers.
TEST(ResolutionsWithin, KeepsTheUsualStepsInsideTheRange) {
    // Both ends belong to the range: 100 to 300 keeps 100 and 300. A range that lies between two
    // steps, such as 150 to 150, offers nothing, not the nearest step.
    const struct {
        double minimum, maximum;
        QList<int> offered;
    } cases[] = {
        {1, 1200, {75, 100, 200, 300, 600}},
        {100, 300, {100, 200, 300}},
        {150, 150, {}},
        {600, 2400, {600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolutionsWithin(c.minimum, c.maximum), c.offered) << c.minimum << ".." << c.maximum;
}

// Each pixel type comes back as the picture format that holds it, at the resolution asked for on
// both axes, with the frame's size in pixels.
TEST_F(ScanDeviceTest, AFlatbedPageComesInTheModeAndResolutionAskedFor) {
    // RGBX64 has 16 bits for each of the three colours and a fourth, unused channel.
    const struct {
        TPixelType type;
        QImage::Format format;
    } cases[] = {
        {TPixelType::Monochrome, QImage::Format_Mono},
        {TPixelType::Grey8, QImage::Format_Grayscale8},
        {TPixelType::Grey16, QImage::Format_Grayscale16},
        {TPixelType::FullColour, QImage::Format_RGB888},
        {TPixelType::FullColour16, QImage::Format_RGBX64},
    };
    for (const auto& c : cases) {
        TScanSettings settings;
        settings.pixelType = c.type;
        // Only the x resolution is set; the check of dotsPerMeterY below shows that y follows it.
        settings.xResolution = 100;
        const QList<QImage> pages = ScanPages(settings);
        ASSERT_EQ(pages.size(), 1) << int(c.type);
        EXPECT_EQ(pages[0].format(), c.format) << int(c.type);
        // 80 x 100 mm at 100 dpi.
        EXPECT_NEAR(pages[0].width(), 315, 1) << int(c.type);
        // 80 / 25.4 * 100 = 314.96 and 100 / 25.4 * 100 = 393.7; the tolerance of one pixel leaves
        // room for rounding either way.
        EXPECT_NEAR(pages[0].height(), 394, 1) << int(c.type);
        EXPECT_NEAR(pages[0].dotsPerMeterX() / kInchesPerMetre, 100, 0.1);
        EXPECT_NEAR(pages[0].dotsPerMeterY() / kInchesPerMetre, 100, 0.1);
    }
}

TEST_F(ScanDeviceTest, TheColourPatternScannedInGreyHasNoColourAndInColourHas) {
    // Brings the page to RGB32 first, so that grey and colour pages are read alike, then looks at
    // every seventh pixel in both directions. One pixel with unequal parts is enough for colour.
    auto colourful = [](const QImage& page) {
        const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); y += 7)
            for (int x = 0; x < rgb.width(); x += 7) {
                const QRgb p = rgb.pixel(x, y);
                if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                    return true;
            }
        return false;
    };
    TScanSettings settings;
    settings.xResolution = 75;
    settings.pixelType = TPixelType::FullColour;
    // value(0) gives a null image if no page came; its loops do not run, so this expectation fails
    // instead of an index going past the end.
    EXPECT_TRUE(colourful(ScanPages(settings).value(0)));
    settings.pixelType = TPixelType::Grey8;
    EXPECT_FALSE(colourful(ScanPages(settings).value(0)));
}

TEST_F(ScanDeviceTest, TheFeederDeliversPagesUntilTheSinkStopsAndTheFlatbedOne) {
    TScanSettings settings;
    settings.xResolution = 75;
    settings.feeder = true;
    // The sink ends the feeder's scan at three pages; the flatbed below stops after one by itself,
    // though up to 100 would be kept.
    EXPECT_EQ(ScanPages(settings, 3).size(), 3);
    settings.feeder = false;
    EXPECT_EQ(ScanPages(settings).size(), 1);
}

TEST_F(ScanDeviceTest, AnAbortDuringThePageHandsOverNothingAndTheDeviceScansAgain) {
    // One device object serves both scans, since the point is that it still works after the abort.
    auto device = OpenTestDevice();
    TScanSettings settings;
    settings.xResolution = 75;
    settings.feeder = true;
    int pages = 0;
    TScanSink sink;
    // A progress callback that answers false aborts the scan.
    sink.progress = [](double) { return false; };
    // Counts before it compares: 1 < 2 goes on, 2 < 2 stops, hence the two pages of the second
    // scan.
    sink.page = [&](const QImage&) { return ++pages < 2; };
    EXPECT_EQ(device->Scan(settings, sink), 0);
    EXPECT_EQ(pages, 0);
    // Without this the second scan would be aborted as well; an empty callback lets it run.
    sink.progress = {};
    EXPECT_EQ(device->Scan(settings, sink), 2);
}

TEST_F(ScanDeviceTest, TheDeviceReportsTheSettingsItScannedWith) {
    auto device = OpenTestDevice();
    TScanSettings settings;
    settings.xResolution = 200;
    settings.pixelType = TPixelType::FullColour;
    settings.feeder = true;
    TScanSink sink;
    // Stops the feeder after its first page; one page is enough for the settings to have been
    // applied.
    sink.page = [](const QImage&) { return false; };
    device->Scan(settings, sink);
    const TScanSettings now = device->CurrentSettings();
    EXPECT_EQ(now.xResolution.value_or(0), 200);
    // yResolution was never set, so the 200 reported here follows from xResolution. An absent
    // value would show as 0.
    EXPECT_EQ(now.yResolution.value_or(0), 200);
    EXPECT_EQ(now.pixelType, TPixelType::FullColour);
    EXPECT_TRUE(now.feeder);
}

}  // namespace
