// On a computer without any printer the PDF printer stands in: the print setup opens on it (the main
// window's "Default" offsets read its settings, as they read a real printer's), and a job set up for
// it, such as a screen print, is written to the PDF file the person names when the job prints (never
// when its printer is chosen).
#include "components/printing/PrinterTestSupport.h"

#include "components/utilities/FormPrinting.h"
#include "platform/data/DatabaseError.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class PdfPrinterTest : public PrinterFixture {
protected:
    void SetUp() override {
        PrinterFixture::SetUp();
        SetPrinterSource(std::make_shared<TFakePrinterSource>());  // no printer at all
        printer_ = MakePrinter();
        // As the main window does: the "Default" offsets depend on the printer's tractor feed.
        printer_->OnDefaultAdjust = [this](const QString&, TField*, TField*, TtvnPrinterListItem*, TClientDataSet*) {
            tractorFeed_ = printer_->PrinterHelper().TractorFeeder();
        };
        printer_->OnChoosePdfFile = [this](const QString& jobType, const QString& proposed) {
            proposals_ << jobType + u'|' + proposed;
            return chosenFile_;
        };
    }
    // Presses OK in the setup dialog, noting the printers it offers and the one it shows.
    std::unique_ptr<TModalDriver> AcceptSetup() {
        return std::make_unique<TModalDriver>([this](QDialog* dialog) {
            auto* combo = dialog->findChild<QComboBox*>("PrinterCombo");
            for (int i = 0; i < combo->count(); ++i)
                offered_ << combo->itemText(i);
            shown_ = combo->currentText();
            dialog->findChild<QPushButton*>("OKButton")->click();
        });
    }

    std::unique_ptr<TtvnPrinter> printer_;
    std::optional<bool> tractorFeed_;
    QStringList proposals_;
    QString chosenFile_;
    QStringList offered_;
    QString shown_;
};

TEST_F(PdfPrinterTest, PrintSetupOpensOnThePdfPrinterAndKeepsIt) {
    auto driver = AcceptSetup();
    printer_->ShowSetupDialog(QStringLiteral("Reports"), false);

    EXPECT_EQ(driver->Count(), 1);
    EXPECT_TRUE(TDialogTestHook::Shown().empty()) << TDialogTestHook::Shown().front().text.toStdString();
    EXPECT_EQ(offered_, QStringList{kPdfPrinterName});
    EXPECT_EQ(shown_, kPdfPrinterName);
    EXPECT_EQ(tractorFeed_, std::optional<bool>(false));
    EXPECT_EQ(MakePrinter()->GetPrinterNameForJob(QStringLiteral("Reports")), kPdfPrinterName);
}

TEST_F(PdfPrinterTest, AScreenPrintIsWrittenToTheFileThePersonNames) {
    chosenFile_ = Path(QStringLiteral("members screen.pdf"));
    auto driver = AcceptSetup();

    // The job has no setup yet: the setup dialog comes first; the file name is not asked for yet.
    ASSERT_TRUE(printer_->SetCurrentPrinter(QStringLiteral("Screen Prints"), false));

    EXPECT_EQ(driver->Count(), 1);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_TRUE(Printer().PdfOutput());
    EXPECT_TRUE(proposals_.isEmpty()) << "asked for a file before the job printed";

    // The screen print asks for it as it prints.
    QWidget screen;
    screen.resize(400, 300);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(new QLabel(QStringLiteral("Member: SMITH, JOHN"), &screen));
    PrintFormWithReportPrinter(&screen, false);
    ASSERT_EQ(proposals_.size(), 1);
    EXPECT_TRUE(proposals_[0].startsWith(QStringLiteral("Screen Prints|"))) << proposals_[0].toStdString();
    EXPECT_TRUE(proposals_[0].endsWith(QStringLiteral("/Screen Prints.pdf"))) << proposals_[0].toStdString();
    EXPECT_EQ(Printer().QtPrinter().outputFileName(), chosenFile_);
    QFile pdf(chosenFile_);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    pdf.close();

    // The next screen print goes to the PDF printer at once and, as it prints, proposes the file
    // named last.
    chosenFile_ = Path(QStringLiteral("second.pdf"));
    ASSERT_TRUE(printer_->SetCurrentPrinter(QStringLiteral("Screen Prints"), true));
    EXPECT_EQ(driver->Count(), 1);
    EXPECT_EQ(proposals_.size(), 1);
    Printer().JobPrinter();
    ASSERT_EQ(proposals_.size(), 2);
    EXPECT_EQ(proposals_[1], QStringLiteral("Screen Prints|") + Path(QStringLiteral("members screen.pdf")));
    EXPECT_EQ(Printer().QtPrinter().outputFileName(), chosenFile_);
}

TEST_F(PdfPrinterTest, WithoutPrintersTheDefaultPrinterIsThePdfPrinter) {
    // A job set up on a printer that has gone, and the "Always Use" default printer.
    StoreRecord(*printer_, QStringLiteral("Reports"), QStringLiteral("Gone Printer"), {{"Orientation", 2}});
    chosenFile_ = Path(QStringLiteral("report.pdf"));
    TModalDriver unexpected([](QDialog* d) {
        ADD_FAILURE() << "no dialog expected: " << d->windowTitle().toStdString();
        d->reject();
    });
    for (bool alwaysDefault : {false, true}) {
        SCOPED_TRACE(alwaysDefault);
        printer_->AlwaysUseDefaultPrinter = alwaysDefault;
        Printer().SelectNone();
        EXPECT_TRUE(printer_->SetCurrentPrinter(QStringLiteral("Reports"), false));
        EXPECT_TRUE(Printer().PdfOutput());
        EXPECT_EQ(Printer().JobPrinter().outputFileName(), chosenFile_);
        EXPECT_EQ(Printer().DeviceMode()->Orientation, kOrientationLandscape);
    }
    EXPECT_EQ(unexpected.Count(), 0);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST_F(PdfPrinterTest, DecliningToNameTheFileEndsTheJobQuietly) {
    StoreRecord(*printer_, QStringLiteral("Screen Prints"), kPdfPrinterName, {{"Orientation", 2}});
    chosenFile_.clear();
    TModalDriver unexpected([](QDialog* d) {
        ADD_FAILURE() << "no dialog expected: " << d->windowTitle().toStdString();
        d->reject();
    });
    EXPECT_TRUE(printer_->SetCurrentPrinter(QStringLiteral("Screen Prints"), false));
    EXPECT_TRUE(proposals_.isEmpty());
    EXPECT_THROW(Printer().JobPrinter(), EAbort);
    EXPECT_EQ(proposals_.size(), 1);
    EXPECT_EQ(unexpected.Count(), 0);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

}  // namespace
