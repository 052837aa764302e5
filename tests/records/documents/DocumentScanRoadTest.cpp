// The road a clerk takes to scan a letter onto a member: the member screen's Documents page, Scan,
// three pages from SANE's test device's feeder, one deleted, Finish, and "Document Details" taking
// the proposed name. One DOCUMENT row and one two-page PDF in the central storage come of it, and the
// scan's private folder is gone.
#include "records/documents/DocumentsFixture.h"

#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "records/documents/DocumentFileNameDlg.h"
#include "records/scanning/DocumentScanPreviewDlg.h"
#include "records/scanning/PdfProbe.h"
#include "records/scanning/ScannerSettingsStore.h"
#include "support/ModalDialogDriver.h"
#include "support/SaneTestDevice.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace records::scanning;

namespace {

class DocumentScanRoad : public DocumentsFixture {
protected:
    // The scan folders are counted in a temporary folder of this test's own.
    QTemporaryDir privateTemp_;
    QByteArray savedTemp_;

    void SetUp() override {
        savedTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(privateTemp_.path()));
        DocumentsFixture::SetUp();
        options_["ScanningEnabled"] = "True";
        UseSaneTestDevice();
        TRegistry registry;
        registry.DeleteKey(ScannerSettingsKey());
        ASSERT_TRUE(registry.OpenKey(ScannerSettingsKey(), true));
        registry.WriteString(QStringLiteral("SelectedSource"), SaneTestDeviceName());
        registry.WriteString(QStringLiteral("XResolution"), QStringLiteral("50"));
        registry.WriteString(QStringLiteral("YResolution"), QStringLiteral("50"));
    }
    void TearDown() override {
        TRegistry().DeleteKey(ScannerSettingsKey());
        DocumentsFixture::TearDown();
        if (savedTemp_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp_);
    }
    int ScanFolders() const {
        return int(QDir(privateTemp_.path()).entryList({QStringLiteral("ostrivo-scan-*")}, QDir::Dirs).size());
    }
};

TEST_F(DocumentScanRoad, ThreeFeederPagesLessOneBecomeOneTwoPageDocumentOfTheMember) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);

    modal_dialogs::WhenModal<TDocumentScanPreviewDlg>([this](TDocumentScanPreviewDlg* dialog) {
        EXPECT_EQ(dialog->SelectedDevice(), SaneTestDeviceName());
        dialog->SourceCombo->setCurrentIndex(1);  // the document feeder
        const auto abortAtThree = QObject::connect(dialog, &TDocumentScanPreviewDlg::PageScanned, dialog, [dialog](int pages) {
            if (pages >= 3)
                dialog->AbortButton->click();
        });
        dialog->NewScanButton->click();
        QObject::disconnect(abortAtThree);
        ASSERT_EQ(dialog->PageCount(), 3);
        dialog->ThumbList->setCurrentRow(1);
        TDialogTestHook::Push(mrYes);
        dialog->DeleteButton->click();
        ASSERT_EQ(dialog->PageCount(), 2);
        const QImage picture = dialog->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(dir_.filePath(QStringLiteral("scan-preview-road.png"))));
        // "Document Details" follows once the pages are written.
        modal_dialogs::WhenModal<TDocumentFileNameDlg>([this](TDocumentFileNameDlg* details) {
            EXPECT_EQ(ScanFolders(), 1) << "the scan waits in its private folder while it is named";
            // The name is taken as proposed: the member's prefix and the type chosen.
            const int letters = details->TypeCombo->findData(QStringLiteral("LETTER"));
            details->TypeCombo->setCurrentIndex(letters);
            emit details->TypeCombo->activated(letters);
            details->OKButton->click();
        });
        dialog->FinishButton->click();
    });
    screen->DocumentManager->ScanButton->click();

    ASSERT_EQ(Documents("FILE_NAME = 'Smith John L LETTER.pdf' and DOCUMENT_TYPE_CODE = 'LETTER'"), 1) << Messages().join("|").toStdString();
    EXPECT_EQ(Documents(), 1);
    const QString stored = storage_ + QStringLiteral("/Smith John L LETTER.pdf");
    const pdf_probe::TPdfFacts facts = pdf_probe::ProbePdf(stored);
    ASSERT_TRUE(facts.readable);
    EXPECT_EQ(facts.pageSizes.size(), 2u) << "three pages scanned, one deleted";
    EXPECT_EQ(facts.pictures.size(), 2u);
    EXPECT_EQ(ScanFolders(), 0) << "the scan's private folder is gone once the document is stored";
}

}  // namespace
