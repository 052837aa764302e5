// The scanner settings kept per user, as text: what a stored value reads as, and what the dialog's
// remembered compression means on this system.
#include "records/scanning/MakerScanManager.h"
#include "records/scanning/ScanPreviewSettings.h"
#include "records/scanning/ScannerSettingsStore.h"

#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

namespace {

using namespace records::scanning;

// Works on the settings key itself, so the key is deleted before and after each test: none sees
// values another has stored, and none are left behind.
class ScannerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { TRegistry().DeleteKey(ScannerSettingsKey()); }
    void TearDown() override { TRegistry().DeleteKey(ScannerSettingsKey()); }
    // Creates the key if need be and writes the value as text, which lets a test store what a
    // number field could not hold.
    static void Store(const char* name, const QString& text) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(ScannerSettingsKey(), true));
        registry.WriteString(QString::fromLatin1(name), text);
    }
    // Starts from new TAcquireParams, so nothing carries over between two calls. It uses EXPECT
    // because GoogleTest's ASSERT macros work only in functions that return void.
    static TAcquireParams Loaded() {
        TAcquireParams params;
        EXPECT_TRUE(LoadAcquireParamsFromRegistry(params, ScannerSettingsKey()));
        return params;
    }
};

TEST_F(ScannerSettingsTest, AStoredNumberThatIsNoNumberTakesItsFallbackAndAnEmptyOneLeavesTheScanners) {
    const struct {
        const char* name;
        const char* text;
        // A pointer to member lets one loop check different fields; Loaded().*c.value reads the
        // field that the row names.
        std::optional<double> TAcquireParams::*value;
        std::optional<double> expected;
    } cases[] = {
        {"XResolution", "abc", &TAcquireParams::xResolution, 100},
        {"XResolution", "", &TAcquireParams::xResolution, std::nullopt},
        {"XResolution", "150", &TAcquireParams::xResolution, 150},
        {"YResolution", "x", &TAcquireParams::yResolution, 100},
        {"Brightness", "bright", &TAcquireParams::brightness, 1000},
        {"Contrast", "?", &TAcquireParams::contrast, 1000},
        {"Threshold", "t", &TAcquireParams::threshold, 125},
        {"AcquireFrameLeft", "left", &TAcquireParams::frameLeft, 2},
        {"AcquireFrameTop", "0.5", &TAcquireParams::frameTop, 0.5},
    };
    for (const auto& c : cases) {
        // Clears the row before, so each case reads a key that holds just its own value.
        TRegistry().DeleteKey(ScannerSettingsKey());
        Store(c.name, QString::fromLatin1(c.text));
        EXPECT_EQ(Loaded().*c.value, c.expected) << c.name << "=" << c.text;
    }
    // The whole-number settings have fallbacks of their own: 0 for the pixel type and 2 for the
    // bit depth.
    Store("PixelType", QStringLiteral("grey"));
    EXPECT_EQ(Loaded().pixelType, 0);
    Store("BitDepth", QStringLiteral("deep"));
    EXPECT_EQ(Loaded().bitDepth, 2);
}

TEST_F(ScannerSettingsTest, FlagsReadTrueForOneTrueOrTInAnyCase) {
    // The pairs hold plain character pointers, so texts of different lengths share one type and
    // can stand in one list. "yes" is not among the accepted words and reads as false.
    for (const auto& [text, expected] : {std::pair{"1", true}, std::pair{"TRUE", true}, std::pair{"true", true},
                                         std::pair{"t", true}, std::pair{"0", false}, std::pair{"yes", false}}) {
        Store("FeederEnabled", QString::fromLatin1(text));
        EXPECT_EQ(Loaded().feederEnabled, expected) << text;
    }
}

TEST_F(ScannerSettingsTest, SavedSettingsReadBackAndAskForTheSameScan) {
    TAcquireParams params;
    params.selectedSource = QStringLiteral("test:0");
    // The two resolutions differ, so a mix-up of X and Y in saving, loading or ToScanSettings()
    // would show.
    params.xResolution = 300;
    params.yResolution = 150;
    params.pixelType = 3;
    params.feederEnabled = true;
    params.duplexEnabled = false;
    ASSERT_TRUE(SaveAcquireParamsToRegistry(params, ScannerSettingsKey()));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(ScannerSettingsKey(), false));
    // The stored text is checked as well as the values read back: a format changed alike in saving
    // and loading would pass the round trip but no longer match settings stored earlier. Flags are
    // "1" and "0", and 300 is written without decimals.
    EXPECT_EQ(registry.ReadString(QStringLiteral("FeederEnabled")).toStdString(), "1");
    EXPECT_EQ(registry.ReadString(QStringLiteral("DuplexEnabled")).toStdString(), "0");
    EXPECT_EQ(registry.ReadString(QStringLiteral("XResolution")).toStdString(), "300");
    const scanner::TScanSettings scan = Loaded().ToScanSettings();
    EXPECT_EQ(Loaded().selectedSource.toStdString(), "test:0");
    EXPECT_EQ(scan.xResolution, 300);
    EXPECT_EQ(scan.yResolution, 150);
    // Pixel type 3, as set above, is full colour.
    EXPECT_EQ(scan.pixelType, scanner::TPixelType::FullColour);
    EXPECT_TRUE(scan.feeder);
    EXPECT_FALSE(scan.duplex);
    // Brightness was never set. It has to come through saving and loading without a value, and not
    // as 0 or as the fallback for text that is no number.
    EXPECT_FALSE(scan.brightness.has_value());
}

TEST_F(ScannerSettingsTest, AMissingKeyReadsAsFalseAndChangesNothing) {
    TAcquireParams params;
    // Any value would do here; 42 only has to be still there after the load. Loaded() can't be
    // used, as it expects the load to succeed.
    params.xResolution = 42;
    EXPECT_FALSE(LoadAcquireParamsFromRegistry(params, ScannerSettingsKey()));
    EXPECT_EQ(params.xResolution, 42);
}

// Earlier versions numbered their compressions 0 JPEG, 1 LZW, 2 G4 fax; the last two are written
// losslessly here.
TEST_F(ScannerSettingsTest, AStoredLzwOrG4CompressionReadsAsTheLosslessChoice) {
    // The setting may hold a number or the caption of a choice, and both forms have to lead to the
    // same compression.
    for (const auto& [text, expected] :
         {std::pair{"0", TScanCompression::Jpeg}, std::pair{"1", TScanCompression::Lossless},
          std::pair{"2", TScanCompression::Lossless}, std::pair{"Medium (LZW)", TScanCompression::Lossless},
          std::pair{"Low (G4 FAX)", TScanCompression::Lossless}, std::pair{"High (DCT-JPEG)", TScanCompression::Jpeg}}) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(TScanPreviewSettings::Key(), true));
        registry.WriteString(QStringLiteral("Compression"), QString::fromLatin1(text));
        EXPECT_EQ(TScanPreviewSettings::Load().Compression(), expected) << text;
    }
    // TearDown() names only ScannerSettingsKey(), so this test removes the preview's key itself.
    TRegistry().DeleteKey(TScanPreviewSettings::Key());
}

TEST(MakerScanManager, MaySwitchOnOnlyWhileAllowedAndSaysItIsNotAvailable) {
    TMakerScanSwitches switches;
    try {
        switches.SetScanSnap(true);
        // Reached only if the line above did not throw.
        FAIL() << "switched on";
    } catch (const EMakerScanSwitchError& error) {
        EXPECT_STREQ(error.what(), "AllowScanSnap must be turned on before ScanSnap property can be set.");
    }
    // The refused call must leave the switch off. Switching off needs no permission, as the next
    // line checks.
    EXPECT_FALSE(switches.ScanSnap());
    EXPECT_NO_THROW(switches.SetScanSnap(false));
    switches.SetAllowScanSnap(true);
    switches.SetScanSnap(true);
    EXPECT_TRUE(switches.ScanSnap());
    // Withdrawing the permission also turns off a switch that is already on.
    switches.SetAllowScanSnap(false);
    EXPECT_FALSE(switches.ScanSnap());

    TDialogTestScope dialogs;
    // The answer is queued before the call, because the message is shown and answered before
    // GetMeAScanSnapDocument() returns its empty result.
    TDialogTestHook::Push(mrOk);
    EXPECT_TRUE(GetMeAScanSnapDocument().isEmpty());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains(QStringLiteral("not available on this system")));
}

}  // namespace
