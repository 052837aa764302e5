#pragma once
// "Scan Preview": the user picks a scanner, scans one or more pages (from the feeder, both sides
// where the scanner offers it), looks at and tidies them (rotate, re-size, crop, delete) and
// finishes; all pages then go into one PDF file in a private temporary folder, whose name the
// dialog hands back. Scanning runs on the main thread; each progress step lets the window work, so
// that "Abort Scan" is heard.
#include "records/RecordsExport.h"

#include "framework/forms/tvnScaledForm.h"
#include "records/scanning/ScanPreviewSettings.h"
#include "records/scanning/ScannerSettingsStore.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace scanner {
class TScanDevice;
}

namespace records::scanning {

class TScanPageView;

class OSTRIVO_RECORDS_EXPORT TDocumentScanPreviewDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TDocumentScanPreviewDlg(QWidget* parent = nullptr);
    ~TDocumentScanPreviewDlg() override;

    // The written PDF; empty when nothing was written or the user cancelled.
    QString ResultFileName;
    // Scan at once, write the PDF and close, without asking anything.
    bool SilentMode = false;
    // Colour modes may be chosen; otherwise every scan is 8-bit grey.
    bool EnableColorScanning = true;

    // The private folder that holds ResultFileName; the caller owns it from here on.
    std::unique_ptr<QTemporaryDir> TakeResultFolder() { return std::move(resultFolder_); }

    int PageCount() const { return int(pages_.size()); }
    const QImage& PageAt(int index) const { return pages_[index].image; }
    QRect CropOf(int index) const { return pages_[index].crop; }
    int CurrentPage() const;
    // The pages as they will be written: each cropped to its selection.
    QList<QImage> PagesToWrite() const;
    // The scanner chosen in the list, empty when none.
    QString SelectedDevice() const;
    // The scan log's file, in the user's data folder.
    static QString ScanLogFileName();

    QComboBox* ScannerCombo = nullptr;
    QCheckBox* AdvancedCheck = nullptr;
    QWidget* AdvancedPanel = nullptr;
    QComboBox* ResolutionCombo = nullptr;
    QComboBox* ColorCombo = nullptr;
    QComboBox* SourceCombo = nullptr;
    QCheckBox* DuplexCheck = nullptr;
    QCheckBox* AutoRotateCheck = nullptr;
    QCheckBox* AutoDeskewCheck = nullptr;
    QCheckBox* ShowScannerDialogCheck = nullptr;
    QCheckBox* LoggingCheck = nullptr;
    QComboBox* CompressionCombo = nullptr;
    QGroupBox* CroppingGroup = nullptr;
    QRadioButton* PreviewCropRadio = nullptr;
    QRadioButton* AutoCropRadio = nullptr;
    QRadioButton* NoCropRadio = nullptr;
    QSpinBox* ToleranceSpin = nullptr;
    // Hidden: ticked, and disabled, while colour is not allowed.
    QCheckBox* BlackAndWhiteCheck = nullptr;
    QListWidget* ThumbList = nullptr;
    TScanPageView* PreviewView = nullptr;
    QWidget* NotePanel = nullptr;
    QPushButton* ClearSelectionButton = nullptr;
    QPushButton* SelectLetterButton = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* AbortButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* RotateButton = nullptr;
    QPushButton* ResizeButton = nullptr;
    QPushButton* NewScanButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* FinishButton = nullptr;

    // The buttons' work; each reports its failure to the user.
    void NewScanClick();
    void AbortScanClick();
    void DeleteImageClick();
    void RotateClick();
    void ResizeClick();
    void SelectLetterClick();
    void ClearSelectionClick();
    void FinishClick();
    void CancelClick();
    void ShowPage(int index);
    // Closing the dialog while a scan runs also aborts the scan.
    void done(int result) override;

signals:
    // A page came from the scanner; `pages` is how many the dialog now holds.
    void PageScanned(int pages);
    // A step of the scan of the current page (0 to 1).
    void ScanProgress(double fraction);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    struct Page {
        QImage image;
        QRect crop;
    };
    void BuildControls();
    void FillColorList();
    void FillScannerList();
    void SelectScanner(int index);
    void FillResolutions(const QList<int>& offered);
    void RecomputeButtons();
    void ApplyColourPermission();
    void UpdateNotePanel();
    void RefreshThumbnails();
    void Scan();
    void WritePdf();
    void RememberSettings();
    void ReportFailure(const std::exception& error);

    QList<Page> pages_;
    std::unique_ptr<scanner::TScanDevice> device_;
    TAcquireParams params_;
    TScanPreviewSettings remembered_;
    std::unique_ptr<QTemporaryDir> resultFolder_;
    bool aborted_ = false;
    bool scanning_ = false;
    bool resolutionChosen_ = false;
    bool silentStarted_ = false;
};

// Shows the dialog (modally) and returns the written PDF with its folder, or nothing when the user
// cancelled or nothing was scanned. `onDialog`, when set, sees the dialog before it shows.
struct OSTRIVO_RECORDS_EXPORT TScanOutcome {
    std::unique_ptr<QTemporaryDir> folder;
    QString pdfPath;
    int pageCount = 0;
};
OSTRIVO_RECORDS_EXPORT std::optional<TScanOutcome> ScanDocumentWithPreview(
    QWidget* parent, bool allowColour, bool silent,
    const std::function<void(TDocumentScanPreviewDlg&)>& onDialog = {});

}  // namespace records::scanning
