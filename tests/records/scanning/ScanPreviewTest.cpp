// The "Scan Preview" dialog driven through its widgets on SANE's test device: pages scanned from
// the feeder, tidied and written as one PDF in a private folder; cancel, silent mode, the colour
// permission and the stored settings.
#include "records/scanning/DocumentScanPreviewDlg.h"

#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "platform/scanner/ScanDevice.h"
#include "records/documents/DocumentScanSource.h"
#include "records/scanning/PdfProbe.h"
#include "records/scanning/ScanPageView.h"
#include "support/ModalDialogDriver.h"
#include "support/SaneTestDevice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace records::scanning;
using namespace pdf_probe;

constexpr double kInchesPerMetre = 1 / 0.0254;
// The test device's page, 80 x 100 mm, at its own 50 dpi.
const QSize kPagePixels(157, 196);

class ScanPreviewTest : public ::testing::Test {
protected:
    TDialogTestScope dialogs_;

    // Each test counts the scan folders of its own temporary folder: processes running beside it make
    // and remove theirs in the shared one.
    QTemporaryDir privateTemp_;
    QByteArray savedTemp_;

    void SetUp() override {
        savedTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(privateTemp_.path()));
        UseSaneTestDevice();
        TRegistry().DeleteKey(ScannerSettingsKey());
        // The test device keeps its last settings for the process; every test scans at 50 dpi
        // unless it stores another resolution.
        StoreScannerSetting("SelectedSource", SaneTestDeviceName());
        StoreScannerSetting("XResolution", QStringLiteral("50"));
        StoreScannerSetting("YResolution", QStringLiteral("50"));
    }
    void TearDown() override {
        TRegistry().DeleteKey(ScannerSettingsKey());
        if (savedTemp_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp_);
    }

    static void StoreScannerSetting(const char* name, const QString& text) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(ScannerSettingsKey(), true));
        registry.WriteString(QString::fromLatin1(name), text);
    }
    static QString StoredScannerSetting(const char* name) {
        TRegistry registry;
        return registry.OpenKey(ScannerSettingsKey(), false) ? registry.ReadString(QString::fromLatin1(name)) : QString();
    }

    // Opens the dialog as the document manager does and drives it once it is modal.
    static std::optional<TScanOutcome> RunDialog(bool allowColour, bool silent,
                                                 const std::function<void(TDocumentScanPreviewDlg*)>& drive,
                                                 const std::function<void(TDocumentScanPreviewDlg&)>& onDialog = {}) {
        if (drive)
            modal_dialogs::WhenModal<TDocumentScanPreviewDlg>(drive);
        return ScanDocumentWithPreview(nullptr, allowColour, silent, onDialog);
    }
    // Scans from the document feeder and presses "Abort Scan" once `count` more pages are in.
    static void ScanFromFeeder(TDocumentScanPreviewDlg* dialog, int count) {
        dialog->SourceCombo->setCurrentIndex(1);
        const int wanted = dialog->PageCount() + count;
        const auto abortAtCount = QObject::connect(dialog, &TDocumentScanPreviewDlg::PageScanned, dialog, [=](int pages) {
            if (pages >= wanted)
                dialog->AbortButton->click();
        });
        dialog->NewScanButton->click();
        QObject::disconnect(abortAtCount);
    }
    static int ScanFoldersLeft() {
        return int(QDir::temp().entryList({QStringLiteral("ostrivo-scan-*")}, QDir::Dirs).size());
    }
};

// Three pages from the feeder, one deleted, Finish: one PDF of two pages in a private folder, each
// page as large as the scanned area, in the compression and colour chosen (grey whenever colour is
// not allowed). The folder goes with the outcome.
TEST_F(ScanPreviewTest, ThreeFeederPagesLessTheDeletedOneBecomeOneTwoPagePdf) {
    const struct {
        const char* name;
        bool allowColour;
        int pixelType;    // the "Color / B&W" list's position
        int compression;  // the "Compression Method" list's position
        const char* colour;
        const char* encoding;
    } cases[] = {
        {"colour not allowed, JPEG", false, 3, 0, "gray", "jpeg"},
        {"colour allowed, lossless", true, 3, 1, "rgb", "image"},
        {"grey chosen, JPEG", true, 1, 0, "gray", "jpeg"},
    };
    for (const auto& c : cases) {
        const int foldersBefore = ScanFoldersLeft();
        std::optional<TScanOutcome> outcome = RunDialog(c.allowColour, false, [&](TDocumentScanPreviewDlg* dialog) {
            EXPECT_EQ(dialog->SelectedDevice(), SaneTestDeviceName());
            EXPECT_FALSE(dialog->FinishButton->isEnabled());
            EXPECT_TRUE(dialog->SourceCombo->isEnabled());
            EXPECT_EQ(dialog->BlackAndWhiteCheck->isEnabled(), c.allowColour);
            dialog->AdvancedCheck->setChecked(true);
            dialog->ColorCombo->setCurrentIndex(c.pixelType);
            dialog->CompressionCombo->setCurrentIndex(c.compression);
            ScanFromFeeder(dialog, 3);
            ASSERT_EQ(dialog->PageCount(), 3);
            EXPECT_EQ(dialog->ThumbList->count(), 3);
            EXPECT_EQ(dialog->CurrentPage(), 2);
            EXPECT_TRUE(dialog->FinishButton->isEnabled());
            dialog->ThumbList->setCurrentRow(1);
            TDialogTestHook::Push(mrYes);
            dialog->DeleteButton->click();
            ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
            EXPECT_EQ(TDialogTestHook::Shown()[0].text.toStdString(), "Remove selected image?");
            EXPECT_EQ(dialog->PageCount(), 2);
            EXPECT_EQ(dialog->ThumbList->count(), 2);
            dialog->FinishButton->click();
        });
        ASSERT_TRUE(outcome.has_value()) << c.name;
        EXPECT_EQ(outcome->pageCount, 2) << c.name;
        ASSERT_TRUE(outcome->folder);
        EXPECT_TRUE(outcome->pdfPath.startsWith(outcome->folder->path())) << c.name;
        const TPdfFacts facts = ProbePdf(outcome->pdfPath);
        ASSERT_TRUE(facts.readable) << c.name;
        ASSERT_EQ(facts.pageSizes.size(), 2u) << c.name;
        for (const QSize& size : facts.pageSizes)
            EXPECT_EQ(size, QSize(226, 282)) << c.name;  // 157 x 196 pixels at 50 dpi
        ASSERT_EQ(facts.pictures.size(), 2u) << c.name;
        for (const TPdfPicture& picture : facts.pictures) {
            EXPECT_EQ(picture.pixels, kPagePixels) << c.name;
            EXPECT_EQ(picture.colour.toStdString(), c.colour) << c.name;
            EXPECT_EQ(picture.encoding.toStdString(), c.encoding) << c.name;
        }
        const QString pdf = outcome->pdfPath;
        outcome.reset();
        EXPECT_FALSE(QFile::exists(pdf)) << c.name;
        EXPECT_EQ(ScanFoldersLeft(), foldersBefore) << c.name;
        TDialogTestHook::Reset();
    }
}

TEST_F(ScanPreviewTest, CancelAfterScanningReturnsNoFileAndLeavesNoFolder) {
    const int foldersBefore = ScanFoldersLeft();
    const auto outcome = RunDialog(true, false, [](TDocumentScanPreviewDlg* dialog) {
        ScanFromFeeder(dialog, 2);
        EXPECT_EQ(dialog->PageCount(), 2);
        dialog->CancelButton->click();
        EXPECT_TRUE(dialog->ResultFileName.isEmpty());
    });
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(ScanFoldersLeft(), foldersBefore);
}

// Cancel pressed while the feeder still delivers pages stops the scan and returns no file.
TEST_F(ScanPreviewTest, CancelDuringAScanStopsIt) {
    int pagesWhenClosed = 0;
    const auto outcome = RunDialog(true, false, [&](TDocumentScanPreviewDlg* dialog) {
        dialog->SourceCombo->setCurrentIndex(1);
        QObject::connect(dialog, &TDocumentScanPreviewDlg::PageScanned, dialog, [&, dialog](int pages) {
            if (pages == 2)
                dialog->CancelButton->click();
        });
        dialog->NewScanButton->click();
        pagesWhenClosed = dialog->PageCount();
    });
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(pagesWhenClosed, 2);
}

// Silent mode scans at once with the stored settings and closes with OK, asking nothing: with a
// page it hands back a PDF, with none (the scan aborted before the first page was in) no file.
TEST_F(ScanPreviewTest, SilentModeWritesWhatWasScannedAndWithNoPagesNoFile) {
    int closedWith = -1;
    auto watch = [&](TDocumentScanPreviewDlg& dialog) {
        QObject::connect(&dialog, &QDialog::finished, [&](int result) { closedWith = result; });
    };
    std::optional<TScanOutcome> outcome = RunDialog(true, true, nullptr, watch);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->pageCount, 1);
    EXPECT_EQ(ProbePdf(outcome->pdfPath).pageSizes.size(), 1u);
    EXPECT_EQ(closedWith, QDialog::Accepted);

    closedWith = -1;
    outcome = RunDialog(true, true, nullptr, [&](TDocumentScanPreviewDlg& dialog) {
        watch(dialog);
        QObject::connect(&dialog, &TDocumentScanPreviewDlg::ScanProgress, &dialog,
                         [&dialog](double) { dialog.AbortButton->click(); });
    });
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(closedWith, QDialog::Accepted);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

// The scan takes its resolution from the stored settings: one that is not a number scans at 100
// dpi, an empty one leaves the scanner's own, and the page's paper size follows. The scanner's
// settings are stored again after the scan.
TEST_F(ScanPreviewTest, AStoredResolutionThatIsNoNumberScansAt100) {
    const struct {
        const char* stored;
        int dpi;
    } cases[] = {{"abc", 100}, {"", 0}, {"200", 200}};
    for (auto c : cases) {
        if (c.dpi == 0)
            c.dpi = qRound(scanner::TScanDevice::Open(SaneTestDeviceName())->CurrentSettings().xResolution.value_or(0));
        TRegistry().DeleteKey(ScannerSettingsKey());
        StoreScannerSetting("SelectedSource", SaneTestDeviceName());
        StoreScannerSetting("XResolution", QString::fromLatin1(c.stored));
        StoreScannerSetting("YResolution", QString::fromLatin1(c.stored));
        QSize pagePoints;
        const auto outcome = RunDialog(true, false, [&](TDocumentScanPreviewDlg* dialog) {
            dialog->NewScanButton->click();
            ASSERT_EQ(dialog->PageCount(), 1) << c.stored;
            const QImage& page = dialog->PageAt(0);
            EXPECT_NEAR(page.dotsPerMeterX() / kInchesPerMetre, c.dpi, 0.5) << c.stored;
            EXPECT_NEAR(page.dotsPerMeterY() / kInchesPerMetre, c.dpi, 0.5) << c.stored;
            EXPECT_NEAR(page.width(), 80 / 25.4 * c.dpi, 1) << c.stored;
            pagePoints = QSize(qRound(page.width() * 72.0 / c.dpi), qRound(page.height() * 72.0 / c.dpi));
            dialog->FinishButton->click();
        });
        ASSERT_TRUE(outcome.has_value()) << c.stored;
        const TPdfFacts facts = ProbePdf(outcome->pdfPath);
        ASSERT_EQ(facts.pageSizes.size(), 1u);
        EXPECT_EQ(facts.pageSizes[0], pagePoints) << c.stored;
        EXPECT_EQ(StoredScannerSetting("XResolution"), QString::number(c.dpi)) << c.stored;
    }
}

// Choosing a resolution in the list scans at it.
TEST_F(ScanPreviewTest, AChosenResolutionIsTheOneScannedAt) {
    const auto outcome = RunDialog(true, false, [](TDocumentScanPreviewDlg* dialog) {
        ASSERT_EQ(dialog->ResolutionCombo->count(), 5);
        EXPECT_EQ(dialog->ResolutionCombo->currentText().toStdString(), "300");
        const int index = dialog->ResolutionCombo->findData(75);
        dialog->ResolutionCombo->setCurrentIndex(index);
        emit dialog->ResolutionCombo->activated(index);
        dialog->NewScanButton->click();
        ASSERT_EQ(dialog->PageCount(), 1);
        EXPECT_NEAR(dialog->PageAt(0).dotsPerMeterX() / kInchesPerMetre, 75, 0.5);
        dialog->CancelButton->click();
    });
    EXPECT_FALSE(outcome.has_value());
}

// Rotate, re-size and a cropping rectangle change what is written; the note panel shows while a
// rectangle is selected.
TEST_F(ScanPreviewTest, ThePageToolsChangeTheWrittenPages) {
    const auto outcome = RunDialog(true, false, [](TDocumentScanPreviewDlg* dialog) {
        ScanFromFeeder(dialog, 3);
        ASSERT_EQ(dialog->PageCount(), 3);
        dialog->ThumbList->setCurrentRow(0);
        dialog->RotateButton->click();
        EXPECT_EQ(dialog->PageAt(0).size(), kPagePixels.transposed());
        dialog->ThumbList->setCurrentRow(1);
        TDialogTestHook::PushInput(QStringLiteral("50"));
        dialog->ResizeButton->click();
        EXPECT_NEAR(dialog->PageAt(1).width(), kPagePixels.width() / 2, 1);
        dialog->ThumbList->setCurrentRow(2);
        EXPECT_TRUE(dialog->NotePanel->isHidden());
        dialog->PreviewView->SetSelection(QRect(10, 20, 50, 60));
        EXPECT_FALSE(dialog->NotePanel->isHidden());
        dialog->ClearSelectionButton->click();
        EXPECT_TRUE(dialog->NotePanel->isHidden());
        dialog->SelectLetterButton->click();
        // The whole page: it is smaller than a letter page.
        EXPECT_EQ(dialog->CropOf(2), QRect(QPoint(0, 0), kPagePixels));
        dialog->PreviewView->SetSelection(QRect(10, 20, 50, 60));
        // Deleting needs a yes.
        TDialogTestHook::Push(mrNo);
        dialog->DeleteButton->click();
        EXPECT_EQ(dialog->PageCount(), 3);
        dialog->FinishButton->click();
    });
    ASSERT_TRUE(outcome.has_value());
    const TPdfFacts facts = ProbePdf(outcome->pdfPath);
    ASSERT_EQ(facts.pictures.size(), 3u);
    EXPECT_EQ(facts.pictures[0].pixels, kPagePixels.transposed());
    EXPECT_EQ(facts.pageSizes[0], QSize(282, 226));
    // Half the pixels, the same paper.
    EXPECT_NEAR(facts.pictures[1].pixels.width(), kPagePixels.width() / 2, 1);
    EXPECT_NEAR(facts.pageSizes[1].width(), 226, 1);
    EXPECT_EQ(facts.pictures[2].pixels, QSize(50, 60));
    EXPECT_EQ(facts.pageSizes[2], QSize(72, 86));
}

// "Show Scanner Dialog" says the device's own dialog is not available here, then scans.
TEST_F(ScanPreviewTest, TheScannersOwnDialogIsNotAvailableAndTheScanGoesOn) {
    const auto outcome = RunDialog(true, false, [](TDocumentScanPreviewDlg* dialog) {
        dialog->ShowScannerDialogCheck->setChecked(true);
        TDialogTestHook::Push(mrOk);
        dialog->NewScanButton->click();
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains(QStringLiteral("not available on this system")));
        EXPECT_EQ(dialog->PageCount(), 1);
        dialog->CancelButton->click();
    });
    EXPECT_FALSE(outcome.has_value());
}

// The dialog's choices come back the next time, the logging goes to the user's data folder, and a
// stored scanner that is gone gives way to the first one.
TEST_F(ScanPreviewTest, ChoicesAreRememberedPerUser) {
    StoreScannerSetting("SelectedSource", QStringLiteral("test:9"));
    QFile::remove(TDocumentScanPreviewDlg::ScanLogFileName());
    RunDialog(true, false, [](TDocumentScanPreviewDlg* dialog) {
        EXPECT_EQ(dialog->SelectedDevice(), SaneTestDeviceName());
        dialog->AdvancedCheck->setChecked(true);
        dialog->CompressionCombo->setCurrentIndex(1);
        dialog->AutoDeskewCheck->setChecked(true);
        dialog->LoggingCheck->setChecked(true);
        dialog->NewScanButton->click();
        dialog->CancelButton->click();
    });
    EXPECT_TRUE(QFileInfo(TDocumentScanPreviewDlg::ScanLogFileName()).size() > 0);
    EXPECT_TRUE(TDocumentScanPreviewDlg::ScanLogFileName().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    RunDialog(true, false, [](TDocumentScanPreviewDlg* dialog) {
        EXPECT_TRUE(dialog->AdvancedCheck->isChecked());
        EXPECT_FALSE(dialog->AdvancedPanel->isHidden());
        EXPECT_EQ(dialog->CompressionCombo->currentIndex(), 1);
        EXPECT_TRUE(dialog->AutoDeskewCheck->isChecked());
        dialog->CancelButton->click();
    });
    QFile::remove(TDocumentScanPreviewDlg::ScanLogFileName());
}

// The document manager's scan door leads to this dialog.
TEST_F(ScanPreviewTest, TheDocumentManagerScansThroughTheDialog) {
    records::documents::IDocumentScanSource* source = records::documents::DocumentScanSource();
    ASSERT_NE(source, nullptr);
    std::optional<records::documents::TScannedDocument> document = source->ScanIntoPdf(nullptr, {true});
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->pageCount, 1);
    const QString pdf = document->pdfPath;
    EXPECT_TRUE(QFile::exists(pdf));
    document.reset();
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
