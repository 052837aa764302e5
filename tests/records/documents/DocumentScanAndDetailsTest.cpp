// The Scan button over the scanner door (a small scanner of the test's own that writes a real PDF),
// and the "Document Details" dialog's checks of the name it is given.
#include "records/scanning/DocumentScanning.h"
#include "records/documents/DocumentsFixture.h"

#include "records/documents/DocumentFileNameDlg.h"
#include "records/documents/DocumentScanSource.h"
#include "support/ModalDialogDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>

using namespace records::documents;

namespace {

// Stands in for a scanner by writing a real two-page PDF into a fresh temporary folder. The result
// owns that folder, so it lives as long as the scan does; a cancelled scan returns nothing and
// creates no folder.
class TPdfScanner : public IDocumentScanSource {
public:
    bool cancel = false;
    QString lastFolder;
    std::optional<TScannedDocument> ScanIntoPdf(QWidget*, const TScanRequest&) override {
        if (cancel)
            return std::nullopt;
        TScannedDocument scan;
        // QTemporaryDir deletes its folder when destroyed. It has to travel with pdfPath, or the
        // file would be gone before the caller could store it.
        scan.folder = std::make_unique<QTemporaryDir>();
        scan.pdfPath = scan.folder->filePath("scan.pdf");
        QPdfWriter writer(scan.pdfPath);
        QPainter painter(&writer);
        painter.drawText(100, 100, "page one");
        writer.newPage();
        painter.drawText(100, 100, "page two");
        // Ending the painter completes the PDF before its path is handed out.
        painter.end();
        scan.pageCount = 2;
        // Only the path is remembered, not the folder object, so a test can ask whether the folder
        // is gone without keeping it alive.
        lastFolder = scan.folder->path();
        return scan;
    }
};

class DocumentScan : public DocumentsFixture {
protected:
    void SetUp() override {
        DocumentsFixture::SetUp();
        options_["ScanningEnabled"] = "True";
        // The fixture keeps its own share of the scanner, so tests can set cancel and read
        // lastFolder after the page has used it.
        scanner_ = std::make_shared<TPdfScanner>();
        SetDocumentScanSource(scanner_);
    }
    void TearDown() override {
        // The records library's own scanner door comes back for the tests that follow.
        records::scanning::InstallDocumentScanning();
        DocumentsFixture::TearDown();
    }
    std::shared_ptr<TPdfScanner> scanner_;
};

TEST_F(DocumentScan, AScanIsNamedStoredAsADocumentAndItsTemporaryFolderGoes) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    // The starting value tells an empty proposal apart from a dialog that never appeared.
    QString startName = "unset";
    modal_dialogs::WhenModal<TDocumentFileNameDlg>([&startName](TDocumentFileNameDlg* dialog) {
        startName = dialog->NameEdit->text();
        const int letters = dialog->TypeCombo->findData("LETTER");
        dialog->TypeCombo->setCurrentIndex(letters);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex. It is sent
        // by hand so that the dialog reacts and builds the name from the member's prefix and the
        // type.
        emit dialog->TypeCombo->activated(letters);
        dialog->OKButton->click();
    });
    screen->DocumentManager->ScanButton->click();
    EXPECT_EQ(startName, "") << "a scan has no source name to propose";
    ASSERT_EQ(Documents("FILE_NAME = 'Smith John L LETTER.pdf' and DOCUMENT_TYPE_CODE = 'LETTER'"), 1)
        << Messages().join("|").toStdString();
    QFile stored(storage_ + "/Smith John L LETTER.pdf");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.read(5).startsWith("%PDF"));
    EXPECT_FALSE(QFileInfo::exists(scanner_->lastFolder)) << "the scan's private folder is gone once stored";
}

TEST_F(DocumentScan, CancellingAddsNothingAndLeavesNoScanBehind) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    // Two ways of cancelling are covered: first in the details dialog, when a scan already exists
    // and its folder must go, then in the scanner itself, which yields no scan at all.
    modal_dialogs::WhenModal<TDocumentFileNameDlg>([](TDocumentFileNameDlg* dialog) { dialog->CancelButton->click(); });
    screen->DocumentManager->ScanButton->click();
    EXPECT_EQ(Documents(), 0);
    EXPECT_FALSE(QFileInfo::exists(scanner_->lastFolder));
    EXPECT_TRUE(QDir(storage_).isEmpty());
    scanner_->cancel = true;
    screen->DocumentManager->ScanButton->click();
    EXPECT_EQ(Documents(), 0);
    // Cancelling is the user's choice, so neither way may bring up a message.
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST_F(DocumentScan, SilentModeStoresUnderItsOwnNameWithoutAsking) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    documents.SilentMode = true;
    documents.SilentModeFileName = "Intake";
    // The silent name is already taken, so the scan must become Intake_1.pdf. No dialog handler is
    // registered, because none should open.
    QFile(storage_ + "/Intake.pdf").open(QIODevice::WriteOnly);
    documents.ScanButton->click();
    EXPECT_EQ(Documents("FILE_NAME = 'Intake_1.pdf'"), 1) << Messages().join("|").toStdString();
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_FALSE(QFileInfo::exists(scanner_->lastFolder));
}

TEST_F(DocumentScan, ScanningThatCannotRunSaysWhy) {
    // Each row breaks one condition of a working setup, in this order: no scanner, scanning
    // switched off, no central storage, and scanning through the manager program. The message must
    // name that one cause.
    struct TCase {
        const char* enabled;
        bool scanner;
        const char* central;
        const char* scanSnap;
        const char* message;
    } cases[] = {
        {"True", false, "True", "False", "Document scanning is not available on this system."},
        {"False", true, "True", "False", "Document Scanning is not enabled.  Please call support."},
        {"True", true, "False", "False",
         "Document Scanning requires centralized document storage.  Please call support to configure this option."},
        {"True", true, "True", "True", "Scanning through the scanner's own manager program is not available on this system."},
    };
    for (const TCase& c : cases) {
        options_["ScanningEnabled"] = c.enabled;
        options_["CentralDocs"] = c.central;
        options_["AllowScanSnap"] = c.scanSnap;
        options_["ScanSnap"] = c.scanSnap;
        SetDocumentScanSource(c.scanner ? scanner_ : nullptr);
        TMemberForm* screen = OpenDocuments();
        ASSERT_NE(screen, nullptr);
        // Messages from the previous case are cleared so that exactly one is counted here. The
        // answer is queued after the reset, not before it.
        TDialogTestHook::Reset();
        TDialogTestHook::Push(mrOk);
        screen->DocumentManager->ScanButton->click();
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u) << c.message;
        EXPECT_EQ(Messages().first(), c.message);
        EXPECT_EQ(Documents(), 0);
        screen->close();
    }
}

TEST(DocumentDetails, TheNameIsCheckedCleanedAndMadeUnique) {
    TDialogTestScope dialogs;
    QTemporaryDir folder;
    // With the extension added, the typed name "report" meets this file and is refused as not
    // unique.
    QFile(folder.filePath("report.pdf")).open(QIODevice::WriteOnly);
    TDocumentFileNameDlg dialog;
    dialog.DocExtension = ".pdf";
    dialog.DocumentStoragePath = folder.path() + "/";
    dialog.DirectoryPresent = true;
    struct TCase {
        QString typed;
        bool accepted;
        QString message;
        QString shown;
    } cases[] = {
        {QString(61, u'n'), false, "File Name is limited to 60 characters.", QString(61, u'n')},
        {"   ", false, "File Name is required.", "   "},
        {"report", false, "File Name is not unique, please try again.", "report"},
        {"a/b:c", true, "", "abc"},
        {QString(60, u'n'), true, "", QString(60, u'n')},
    };
    for (const TCase& c : cases) {
        TDialogTestHook::Reset();
        if (!c.message.isEmpty())
            TDialogTestHook::Push(mrOk);
        // One dialog serves all cases, so its result is set back first. Otherwise the acceptance
        // of "a/b:c" could pass for that of the next name.
        dialog.setResult(QDialog::Rejected);
        // A line edit cuts text set beyond its maximum length. At 100 the 61 letters arrive whole,
        // so it is the check behind OK that refuses them.
        dialog.NameEdit->setMaxLength(100);
        dialog.NameEdit->setText(c.typed);
        dialog.OKButtonClick();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed.toStdString();
        EXPECT_EQ(dialog.NameEdit->text(), c.shown);
        EXPECT_EQ(TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().front().text, c.message);
    }
    EXPECT_EQ(dialog.NameEdit->maxLength(), 100);
    // The length given includes the extension: 64 less the four characters of ".pdf" leaves 60 to
    // type.
    dialog.SetFileNameLength(64);
    EXPECT_EQ(dialog.NameEdit->maxLength(), 60) << "the edit takes the length less four";
}

} // namespace
