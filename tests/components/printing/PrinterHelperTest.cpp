// The printer helper on the process's current printer: the driver's lists, the device settings it
// writes (and the ones it leaves alone), custom paper sizes and the print-server forms that do not
// exist here.
#include "components/printing/PrinterTestSupport.h"

#include "components/printing/tvnPrinterHelper.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Runs the helper against faked printers and compares what it reports with two places: the device
// mode, where settings are stored, and the QPrinter, which takes over what Qt can apply. The
// helper works on the process's current printer, so a test first picks one with Select and then
// calls it. Its debug messages are gathered in debug_, because some results show only there. The
// last test leaves the fakes and asks the machine's real print system.
class PrinterHelperTest : public PrinterFixture {
protected:
    void SetUp() override {
        // The fixture sets up the printers first. The handler refers to this object, which owns
        // both the helper and the list it fills.
        PrinterFixture::SetUp();
        helper_.OnDebug = [this](const QString& text) { debug_ << text; };
    }
    // The name must match a listed printer exactly, since indexOf gives -1 for anything else.
    void Select(const QString& name) { Printer().SetPrinterIndex(int(Printer().Printers().indexOf(name))); }
    TtvnPrinterHelper helper_;
    QStringList debug_;
};

TEST_F(PrinterHelperTest, ListsCarryTheDriversNumbers) {
    Select("Office Laser");
    EXPECT_EQ(helper_.BinNamesList(), (TStringObjectList{{"Bin 1", 1}, {"Bin 2", 2}, {"Bin 7", 7}}));
    const TStringObjectList papers = helper_.PaperNamesList();
    ASSERT_EQ(papers.size(), 3);
    EXPECT_EQ(papers[1].Object, 5);  // Legal
    // The number beside a resolution is its position, while ResolutionIndex returns the figure
    // 600; for bins and papers the number is the driver's own.
    EXPECT_EQ(helper_.ResolutionsList(), (TStringObjectList{{"300 by 300", 0}, {"600 by 600", 1}}));
    EXPECT_EQ(helper_.ResolutionIndex(), 600);
    EXPECT_TRUE(helper_.GetDuplexSupport());
    EXPECT_EQ(helper_.GetMaxCopies(), 99);

    EXPECT_EQ(helper_.GetBinNameString(), "Bin 7");
    // Written past the helper to get a bin outside the list; the name then falls back to the first
    // bin, and to an empty text for a printer without bins.
    Printer().DeviceMode()->DefaultSource = 15;  // a bin the driver does not list
    EXPECT_EQ(helper_.GetBinNameString(), "Bin 1");
    Select("Label Writer");
    EXPECT_TRUE(helper_.BinNamesList().isEmpty());
    EXPECT_EQ(helper_.GetBinNameString(), "");
    Select("Dot Matrix");
    EXPECT_TRUE(helper_.TractorFeeder());
}

TEST_F(PrinterHelperTest, TooManyPapersAreARangeError) {
    TPrinterCapabilities* laser = source_->Find("Office Laser");
    // With the laser's own three this makes 515 papers. The list is refused as a whole, not cut
    // short.
    for (int i = 0; i < 512; ++i)
        laser->Papers.append({QStringLiteral("Form %1").arg(i), 300 + i, QPageSize(QPageSize::Letter)});
    SetPrinterSource(source_);
    EXPECT_THROW(helper_.PaperNamesList(), ERangeError);
}

TEST_F(PrinterHelperTest, WritesReachThePrinterAndOutOfRangeValuesChangeNothing) {
    Select("Office Laser");
    helper_.SetBinPaperOrientationCopies(kBinAutomatic, 5, kOrientationLandscape, 3);
    // A reference to the live settings, so the checks further down see later writes as well.
    const TDeviceMode& dm = *Printer().DeviceMode();
    EXPECT_EQ(dm.PaperSize, 5);
    EXPECT_EQ(dm.Orientation, kOrientationLandscape);
    EXPECT_EQ(dm.Copies, 3);
    EXPECT_TRUE(Printer().QtPrinter().pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Legal)));
    EXPECT_EQ(Printer().QtPrinter().copyCount(), 3);

    // Copies is the last argument, yet its range error has to come before anything is written:
    // paper 1 would be valid by itself, but the paper stays 5. Both 70000 and -40000 lie outside
    // the signed 16-bit range.
    EXPECT_THROW(helper_.SetBinPaperOrientationCopies(kBinUpper, 1, 1, 70000), ERangeError);
    EXPECT_EQ(dm.Copies, 3);
    EXPECT_EQ(dm.PaperSize, 5);
    EXPECT_THROW(helper_.SetPaperIndex(-40000), ERangeError);
    // The orientation is still landscape here, so the change to portrait is visible.
    helper_.SetOrientation(7);  // anything but 2 is portrait
    EXPECT_EQ(dm.Orientation, kOrientationPortrait);
}

TEST_F(PrinterHelperTest, DuplexTakesOnlyItsThreeValues) {
    Select("Office Laser");
    helper_.SetDuplexMode(kDuplexHorizontal);
    EXPECT_EQ(helper_.DuplexMode(), kDuplexHorizontal);
    // The values just outside the range 1 to 3 are ignored without an exception, unlike a paper
    // number that is out of range.
    for (int other : {0, 4})
        helper_.SetDuplexMode(other);
    EXPECT_EQ(helper_.DuplexMode(), kDuplexHorizontal);
}

TEST_F(PrinterHelperTest, CollationIsWrittenOnlyWhenTheDriverDeclaresIt) {
    Select("Office Laser");
    helper_.SetCollate(true);
    EXPECT_TRUE(helper_.Collate());
    EXPECT_TRUE(Printer().QtPrinter().collateCopies());

    source_->Find("Dot Matrix")->Collate = false;
    // Set again before the printer is selected, so that the selection meets the changed
    // capability.
    SetPrinterSource(source_);
    Select("Dot Matrix");
    EXPECT_FALSE(helper_.SupportCollate());
    // Ignored silently; a caller who needs to know asks SupportCollate.
    helper_.SetCollate(true);
    EXPECT_FALSE(helper_.Collate());
}

TEST_F(PrinterHelperTest, PaperSourceAndPrintQualityAreKeptButReportedAsNotApplied) {
    Select("Office Laser");
    helper_.SetBinIndex(kBinLower);
    helper_.SetPrintQuality(300);
    EXPECT_EQ(helper_.BinIndex(), kBinLower);
    EXPECT_EQ(helper_.PrintQuality(), 300);
    // The value is stored and can be read back, but the printer also records that it had no
    // effect; the 2 is the number of the lower bin.
    EXPECT_TRUE(Printer().NotApplied().contains("paper source 2"));
    EXPECT_TRUE(Printer().NotApplied().contains("print quality 300"));
    // Stops the test here if there is no message, since last must not be called on an empty list.
    ASSERT_FALSE(debug_.isEmpty());
    EXPECT_TRUE(debug_.last().startsWith("Kept in the settings but not applied on this system: "));

    // Returns to the driver's settings, which also empties the list of what was not applied.
    helper_.ResetPrinter();
    EXPECT_EQ(helper_.BinIndex(), kBinAutomatic);
    EXPECT_TRUE(Printer().NotApplied().isEmpty());
}

TEST_F(PrinterHelperTest, CustomFormSizeBecomesTheUserDefinedPaper) {
    Select("Dot Matrix");
    // False comes back although the size is set, as the checks below show.
    EXPECT_FALSE(helper_.SetCustomFormSize("Receipt", 8.5, 3.667));
    const TDeviceMode& dm = *Printer().DeviceMode();
    EXPECT_EQ(dm.PaperSize, kUserDefinedPaper);
    // Inches become tenths of a millimetre by a factor of 254: 8.5 gives 2159, and 3.667 gives
    // 931.4, stored as 931.
    EXPECT_EQ(dm.PaperWidth, 2159);
    EXPECT_EQ(dm.PaperLength, 931);
    EXPECT_TRUE(dm.Fields & dmfPaperWidth);
    const QSizeF size = Printer().QtPrinter().pageLayout().pageSize().size(QPageSize::Millimeter);
    // The tolerance absorbs the conversion between page size units.
    EXPECT_NEAR(size.width(), 215.9, 0.1);
    EXPECT_NEAR(size.height(), 93.1, 0.1);
    EXPECT_TRUE(debug_.contains("Setting custom paper size for Win 9x"));
}

TEST_F(PrinterHelperTest, PrintServerFormsAreNotAvailable) {
    Select("Office Laser");
    // Forms are compared with the printer's papers without regard to case.
    EXPECT_TRUE(helper_.PrnFormExists("legal"));
    EXPECT_FALSE(helper_.PrnFormExists("Receipt"));
    try {
        helper_.PrnAddForm("Receipt", 8.5, 3.667);
        FAIL() << "no exception";
    } catch (const EPrinterError& e) {
        EXPECT_EQ(e.Message(), "Error: This function is not supported on this system");
    }
    EXPECT_EQ(helper_.GetDevModeSettings(Printer().DeviceMode()), "Device Name: Office Laser Source: 7 Papersize: 1");
    // A null device mode is answered with a text and not dereferenced.
    EXPECT_EQ(helper_.GetDevModeSettings(nullptr), "Could not get devmode characteristics, device mode is null.");
}

TEST_F(PrinterHelperTest, NoPrinterAsksToRetryAndThenRaises) {
    SetPrinterSource(std::make_shared<TFakePrinterSource>());
    // Answers the offer to retry. Cancelling has to lead to the exception; only one question may
    // have been asked.
    TDialogTestHook::Push(mrCancel);
    try {
        helper_.PaperIndex();
        FAIL() << "no exception";
    } catch (const EPrinterError& e) {
        EXPECT_EQ(e.Message(), "Printer could not be initialized (TDeviceMode)");
    }
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Problem initializing Printer. ");
    EXPECT_THROW(helper_.PrnAddForm("Receipt", 1, 1), EPrinterError);
    // Looking for a form without a printer just gives false, where adding one raises.
    EXPECT_FALSE(helper_.PrnFormExists("Letter"));
}

TEST(QtPrinterSourceTest, ListsWhatThePrintSystemLists) {
    TQtPrinterSource source;
    EXPECT_EQ(source.PrinterNames(), QPrinterInfo::availablePrinterNames());
    EXPECT_FALSE(source.Capabilities("No Such Printer On This Machine").has_value());
    EXPECT_FALSE(source.IsSystemPrinter("No Such Printer On This Machine"));
    // The printers depend on the machine, and there may be none; so only relations are checked
    // that hold for whatever is listed.
    for (const QString& name : source.PrinterNames()) {
        std::optional<TPrinterCapabilities> caps = source.Capabilities(name);
        // Ends the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(caps.has_value()) << name.toStdString();
        EXPECT_TRUE(caps->Bins.isEmpty());
        for (const TPrinterPaper& paper : caps->Papers)
            EXPECT_GT(paper.Number, 0) << paper.Name.toStdString();
    }
}

}  // namespace
