/*
 * Runs a scan from device selection to a finished PDF. Opening the form loads the remembered
 * choices, lists the scanners and opens one; a scan then appends each page to pages_, the list
 * that the thumbnails, the preview, the editing buttons and the PDF writer share. A crop rectangle
 * is kept beside its page and cut out only when the PDF is written. The device calls back into the
 * dialog while it scans, and those callbacks process events and return false once aborted_ is set.
 * The PDF lies in a temporary folder whose ownership passes to the caller with the outcome.
 */
#include "records/scanning/DocumentScanPreviewDlg.h"

#include "platform/dialogs/MessageDialogs.h"
#include "platform/scanner/ScanDevice.h"
#include "records/scanning/ScanPageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QTransform>
#include <QVBoxLayout>
#include <cmath>

namespace records::scanning {

namespace {

// The index of a name here is used as a scanner::TPixelType value in both directions, so the order
// must follow that enum.
const char* const kPixelTypes[] = {"Monochrome", "8 bit GrayScale", "16 bit GrayScale",
                                   "Full Color", "16 bit Full Color", "Other"};
constexpr int kGrey8 = int(scanner::TPixelType::Grey8);
constexpr double kMetresPerInch = 0.0254;
constexpr int kThumbnailSize = 96;

double DpiX(const QImage& image) { return image.dotsPerMeterX() * kMetresPerInch; }
double DpiY(const QImage& image) { return image.dotsPerMeterY() * kMetresPerInch; }

// QImage holds resolution as whole dots per metre, so the value is rounded: 300 dpi becomes 11811,
// which reads back as about 299.9994 dpi. Code that compares resolutions has to allow for that.
QImage WithResolution(QImage image, double xDpi, double yDpi) {
    image.setDotsPerMeterX(int(std::lround(xDpi / kMetresPerInch)));
    image.setDotsPerMeterY(int(std::lround(yDpi / kMetresPerInch)));
    return image;
}

// Restores the buttons and the cursor when a scan ends, also by an exception.
class ScanScope {
public:
    explicit ScanScope(std::function<void()> end) : end_(std::move(end)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // The cursor is put back before the callback runs. The callback must not throw, since an
    // exception leaving a destructor ends the program.
    ~ScanScope() {
        QApplication::restoreOverrideCursor();
        end_();
    }

private:
    std::function<void()> end_;
};

// The file is opened and closed for each line, so what was logged remains if a scan breaks off
// later. When the file cannot be opened the line is dropped and the scan goes on.
void AppendToLog(const QString& line) {
    const QString file = TDocumentScanPreviewDlg::ScanLogFileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile log(file);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        log.write((QDateTime::currentDateTime().toString(Qt::ISODate) + u' ' + line + u'\n').toUtf8());
}

}  // namespace

TDocumentScanPreviewDlg::TDocumentScanPreviewDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("TtvnDocumentScanPreviewDlg"));
    setWindowTitle(QStringLiteral("Scan Preview"));
    // Loaded before the controls are built, because BuildControls sets their first state from it.
    remembered_ = TScanPreviewSettings::Load();
    BuildControls();
    resize(900, 640);
}

TDocumentScanPreviewDlg::~TDocumentScanPreviewDlg() = default;

QString TDocumentScanPreviewDlg::ScanLogFileName() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("scanlog.txt"));
}

void TDocumentScanPreviewDlg::BuildControls() {
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* scannerLabel = new QLabel(QStringLiteral("Select scanner"), this);
    ScannerCombo = new QComboBox(this);
    ScannerCombo->setObjectName(QStringLiteral("ScannerCombo"));
    ScannerCombo->setMinimumWidth(300);
    scannerLabel->setBuddy(ScannerCombo);
    AdvancedCheck = new QCheckBox(QStringLiteral("Show Advanced Settings"), this);
    AdvancedCheck->setObjectName(QStringLiteral("AdvancedCheck"));
    top->addWidget(scannerLabel);
    top->addWidget(ScannerCombo, 1);
    top->addWidget(AdvancedCheck);
    outer->addLayout(top);

    AdvancedPanel = new QWidget(this);
    AdvancedPanel->setObjectName(QStringLiteral("AdvancedPanel"));
    auto* grid = new QGridLayout(AdvancedPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    // Takes two grid columns, the caption in the given one and the combo in the next. The check
    // boxes below therefore start at column 2.
    auto addCombo = [&](const QString& caption, const char* name, int row, int column) {
        auto* label = new QLabel(caption, AdvancedPanel);
        auto* combo = new QComboBox(AdvancedPanel);
        combo->setObjectName(QString::fromLatin1(name));
        label->setBuddy(combo);
        grid->addWidget(label, row, column);
        grid->addWidget(combo, row, column + 1);
        return combo;
    };
    ResolutionCombo = addCombo(QStringLiteral("Resolution"), "ResolutionCombo", 0, 0);
    // The doubled ampersand shows as a single one; a lone one would make the next letter a
    // shortcut.
    ColorCombo = addCombo(QStringLiteral("Color / B&&W"), "ColorCombo", 1, 0);
    SourceCombo = addCombo(QStringLiteral("Source"), "SourceCombo", 2, 0);
    // The order matters: index 1 means the feeder wherever this combo is read or set.
    SourceCombo->addItems({QStringLiteral("Flatbed"), QStringLiteral("Document Feeder")});
    CompressionCombo = addCombo(QStringLiteral("Compression Method"), "CompressionCombo", 3, 0);
    // JPEG, or lossless: this system writes no LZW or G4 fax pages.
    CompressionCombo->addItems({QStringLiteral("High (DCT-JPEG)"), QStringLiteral("Lossless (Flate)")});
    auto addCheck = [&](const QString& caption, const char* name, int row) {
        auto* check = new QCheckBox(caption, AdvancedPanel);
        check->setObjectName(QString::fromLatin1(name));
        grid->addWidget(check, row, 2);
        return check;
    };
    DuplexCheck = addCheck(QStringLiteral("Duplex (Scan both sides)"), "DuplexCheck", 0);
    AutoRotateCheck = addCheck(QStringLiteral("Auto Rotate"), "AutoRotateCheck", 1);
    AutoDeskewCheck = addCheck(QStringLiteral("Auto Deskew"), "AutoDeskewCheck", 2);
    ShowScannerDialogCheck = addCheck(QStringLiteral("Show Scanner Dialog"), "ShowScannerDialogCheck", 3);
    LoggingCheck = addCheck(QStringLiteral("Enable Logging"), "LoggingCheck", 4);
    LoggingCheck->setToolTip(QStringLiteral("Save a log file to your data folder as scanlog.txt"));
    CroppingGroup = new QGroupBox(QStringLiteral("Image Cropping"), AdvancedPanel);
    auto* cropping = new QGridLayout(CroppingGroup);
    PreviewCropRadio = new QRadioButton(QStringLiteral("Preview before Crop"), CroppingGroup);
    AutoCropRadio = new QRadioButton(QStringLiteral("Automatically Crop"), CroppingGroup);
    NoCropRadio = new QRadioButton(QStringLiteral("Do Nothing"), CroppingGroup);
    cropping->addWidget(PreviewCropRadio, 0, 0);
    cropping->addWidget(AutoCropRadio, 1, 0);
    cropping->addWidget(NoCropRadio, 2, 0);
    cropping->addWidget(new QLabel(QStringLiteral("Background Color"), CroppingGroup), 0, 1);
    auto* toleranceLabel = new QLabel(QStringLiteral("Tolerance"), CroppingGroup);
    ToleranceSpin = new QSpinBox(CroppingGroup);
    ToleranceSpin->setObjectName(QStringLiteral("ToleranceSpin"));
    ToleranceSpin->setRange(0, 255);
    toleranceLabel->setBuddy(ToleranceSpin);
    cropping->addWidget(toleranceLabel, 1, 1);
    cropping->addWidget(ToleranceSpin, 2, 1);
    // Spans five rows, the height of the five check boxes in the column to its left.
    grid->addWidget(CroppingGroup, 0, 3, 5, 1);
    grid->setColumnStretch(4, 1);
    BlackAndWhiteCheck = new QCheckBox(QStringLiteral("Black and White"), AdvancedPanel);
    BlackAndWhiteCheck->setObjectName(QStringLiteral("BlackAndWhiteCheck"));
    BlackAndWhiteCheck->setFocusPolicy(Qt::NoFocus);
    // Never shown, yet not idle: ApplyColourPermission enables it only when colour is allowed, and
    // Scan reads that enabled state to decide whether the chosen pixel type counts.
    BlackAndWhiteCheck->hide();
    outer->addWidget(AdvancedPanel);

    auto* middle = new QHBoxLayout;
    ThumbList = new QListWidget(this);
    ThumbList->setObjectName(QStringLiteral("ThumbList"));
    ThumbList->setViewMode(QListView::IconMode);
    ThumbList->setFlow(QListView::TopToBottom);
    ThumbList->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    ThumbList->setMovement(QListView::Static);
    ThumbList->setFixedWidth(kThumbnailSize + 40);
    middle->addWidget(ThumbList);
    PreviewView = new TScanPageView(this);
    PreviewView->setObjectName(QStringLiteral("PreviewView"));
    middle->addWidget(PreviewView, 1);
    NotePanel = new QWidget(this);
    NotePanel->setObjectName(QStringLiteral("NotePanel"));
    auto* note = new QVBoxLayout(NotePanel);
    note->addWidget(new QLabel(QStringLiteral("Note:  Document will be cropped"), NotePanel));
    note->addWidget(new QLabel(QStringLiteral("to selection area when saved"), NotePanel));
    ClearSelectionButton = new QPushButton(QStringLiteral("Clear Selection"), NotePanel);
    SelectLetterButton = new QPushButton(QStringLiteral("Select 8.5 x 11"), NotePanel);
    note->addWidget(ClearSelectionButton);
    note->addWidget(SelectLetterButton);
    note->addStretch();
    middle->addWidget(NotePanel);
    outer->addLayout(middle, 1);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->hide();
    outer->addWidget(ProgressBar);

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const QString& caption, const char* name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        return button;
    };
    AbortButton = addButton(QStringLiteral("Abort Scan"), "AbortButton");
    AbortButton->setEnabled(false);
    DeleteButton = addButton(QStringLiteral("Delete Image"), "DeleteButton");
    RotateButton = addButton(QStringLiteral("Rotate"), "RotateButton");
    ResizeButton = addButton(QStringLiteral("Re-size"), "ResizeButton");
    NewScanButton = addButton(QStringLiteral("New Scan"), "NewScanButton");
    buttons->addStretch();
    CancelButton = addButton(QStringLiteral("Cancel"), "CancelButton");
    CancelButton->setToolTip(QStringLiteral("Cancel Scan and return to previous form"));
    FinishButton = addButton(QStringLiteral("Finish"), "FinishButton");
    outer->addLayout(buttons);

    // The remembered choices.
    AdvancedCheck->setChecked(remembered_.showAdvanced);
    // Set directly, because the connection that makes the panel follow the check box is made
    // further down.
    AdvancedPanel->setVisible(remembered_.showAdvanced);
    AutoDeskewCheck->setChecked(remembered_.autoDeskew);
    AutoRotateCheck->setChecked(remembered_.autoRotate);
    DuplexCheck->setChecked(remembered_.duplex);
    BlackAndWhiteCheck->setChecked(remembered_.blackAndWhite);
    // Index 0 is JPEG and index 1 lossless, the same mapping RememberSettings and WritePdf use.
    CompressionCombo->setCurrentIndex(remembered_.Compression() == TScanCompression::Jpeg ? 0 : 1);
    (remembered_.cropping == 1 ? AutoCropRadio : remembered_.cropping == 2 ? NoCropRadio : PreviewCropRadio)->setChecked(true);
    SourceCombo->setCurrentIndex(remembered_.source == 1 ? 1 : 0);

    connect(AdvancedCheck, &QCheckBox::toggled, AdvancedPanel, &QWidget::setVisible);
    // The activated signal comes only from a user's choice, not from setCurrentIndex. Code that
    // selects a scanner itself, as FillScannerList does, has to call SelectScanner too.
    connect(ScannerCombo, &QComboBox::activated, this, [this](int index) { SelectScanner(index); });
    connect(ResolutionCombo, &QComboBox::activated, this, [this](int index) {
        remembered_.resolution = ResolutionCombo->itemData(index).toInt();
        // Filling the list does not get here, so the flag separates a resolution the user picked
        // from one merely preselected. Scan overrides the stored resolution only for the former.
        resolutionChosen_ = true;
    });
    connect(ThumbList, &QListWidget::currentRowChanged, this, [this](int row) { ShowPage(row); });
    // Whatever selection the view reports becomes the crop of the page on show, so each page keeps
    // its own rectangle when the user moves between pages.
    connect(PreviewView, &TScanPageView::SelectionChanged, this, [this](const QRect& selection) {
        if (const int page = CurrentPage(); page >= 0)
            pages_[page].crop = selection;
        UpdateNotePanel();
    });
    connect(AbortButton, &QPushButton::clicked, this, [this] { AbortScanClick(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteImageClick(); });
    connect(RotateButton, &QPushButton::clicked, this, [this] { RotateClick(); });
    connect(ResizeButton, &QPushButton::clicked, this, [this] { ResizeClick(); });
    connect(NewScanButton, &QPushButton::clicked, this, [this] { NewScanClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(FinishButton, &QPushButton::clicked, this, [this] { FinishClick(); });
    connect(ClearSelectionButton, &QPushButton::clicked, this, [this] { ClearSelectionClick(); });
    connect(SelectLetterButton, &QPushButton::clicked, this, [this] { SelectLetterClick(); });
    UpdateNotePanel();
    RecomputeButtons();
}

// Prepares the dialog each time it is shown. The colour names must be in place before
// FillScannerList, because SelectScanner picks one of them by index. An earlier result is dropped,
// but pages already scanned are not cleared here.
void TDocumentScanPreviewDlg::FormShow() {
    TScaledForm::FormShow();
    FillColorList();
    ResultFileName.clear();
    resultFolder_.reset();
    ToleranceSpin->setValue(remembered_.tolerance);
    FillScannerList();
    RecomputeButtons();
    // SelectScanner applies this as well, but it is not reached when no scanner was found, so it
    // is repeated here.
    ApplyColourPermission();
    if (SilentMode && !silentStarted_) {
        // Set before the timer is started, so showing the form again does not begin a second
        // silent scan.
        silentStarted_ = true;
        // Once the dialog's loop runs: scan, write what came, and close with OK.
        QTimer::singleShot(0, this, [this] {
            // Errors are caught inside NewScanClick and FinishClick, so this sequence carries on
            // to the closing step after a failed scan.
            NewScanClick();
            if (!pages_.isEmpty())
                FinishClick();
            // Reached with the dialog still open when no page came or the PDF could not be
            // written. It then closes with an empty ResultFileName, which ScanDocumentWithPreview
            // turns into no outcome.
            if (result() == 0 && isVisible())
                accept();
        });
    }
}

void TDocumentScanPreviewDlg::FormClose() {
    RememberSettings();
    TScaledForm::FormClose();
}

// The scanner name and the resolution are not read here, because they are put into remembered_ at
// the moment they are chosen.
void TDocumentScanPreviewDlg::RememberSettings() {
    remembered_.showAdvanced = AdvancedCheck->isChecked();
    remembered_.autoDeskew = AutoDeskewCheck->isChecked();
    remembered_.autoRotate = AutoRotateCheck->isChecked();
    remembered_.duplex = DuplexCheck->isChecked();
    remembered_.blackAndWhite = BlackAndWhiteCheck->isChecked();
    remembered_.tolerance = ToleranceSpin->value();
    remembered_.SetCompression(CompressionCombo->currentIndex() == 0 ? TScanCompression::Jpeg : TScanCompression::Lossless);
    // The numbers match those BuildControls reads: 1 crops automatically, 2 does nothing, and 0
    // stands for the preview choice, which is also the fallback for other stored values.
    remembered_.cropping = AutoCropRadio->isChecked() ? 1 : NoCropRadio->isChecked() ? 2 : 0;
    remembered_.source = SourceCombo->currentIndex() == 1 ? 1 : 0;
    remembered_.Store();
}

void TDocumentScanPreviewDlg::FillColorList() {
    // Adding the first item to an empty combo selects it, so the earlier index is put back
    // afterwards. On the first showing that is -1, no selection, which ApplyColourPermission later
    // replaces with 8-bit grey.
    const int kept = ColorCombo->currentIndex();
    ColorCombo->clear();
    for (const char* type : kPixelTypes)
        ColorCombo->addItem(QString::fromLatin1(type));
    ColorCombo->setCurrentIndex(kept);
}

void TDocumentScanPreviewDlg::FillScannerList() {
    ScannerCombo->clear();
    QList<scanner::TScanDeviceInfo> devices;
    try {
        devices = scanner::TScanDevice::Devices();
    } catch (const std::exception& error) {
        // The list stays empty after a failure, so the method ends below without opening a device.
        ReportFailure(error);
    }
    for (const scanner::TScanDeviceInfo& device : devices)
        ScannerCombo->addItem(device.DisplayName(), device.name);
    if (devices.isEmpty())
        return;
    LoadAcquireParamsFromRegistry(params_, ScannerSettingsKey());
    // The scanner saved with the acquire parameters comes first, and the one in the dialog's own
    // settings is used only when that is empty.
    const QString stored = params_.selectedSource.isEmpty() ? remembered_.lastScanner : params_.selectedSource;
    // A stored scanner that is no longer listed gives -1, raised to 0, so the first one found is
    // opened instead.
    const int index = std::max(0, ScannerCombo->findData(stored));
    ScannerCombo->setCurrentIndex(index);
    SelectScanner(index);
}

// Opens the scanner at this index and fits the controls to what it can do. On failure device_
// stays empty and the combo shows no choice; a later Scan then stops with the message that a
// scanner must be selected.
void TDocumentScanPreviewDlg::SelectScanner(int index) {
    device_.reset();
    const QString entry = ScannerCombo->itemText(index);
    const QString name = ScannerCombo->itemData(index).toString();
    try {
        // Thrown only to reach the handler below, so a row without a device name ends in the same
        // message as a device that fails to open.
        if (name.isEmpty())
            throw std::runtime_error("no device");
        device_ = scanner::TScanDevice::Open(name);
    } catch (const std::exception&) {
        device_.reset();
        ScannerCombo->setCurrentIndex(-1);
        MessageDlg(QStringLiteral("There is a problem with this scanning device (") + entry + QStringLiteral(") : ") +
                       QStringLiteral("Scanner device named ") + name + QStringLiteral(" was not found") + u'.',
                   mtError, mbOK);
        return;
    }
    remembered_.lastScanner = name;
    const scanner::TScanCapabilities caps = device_->Capabilities();
    // The stored pixel type counts only if it was saved for this very scanner; otherwise the
    // device's own value is taken.
    const int pixelType = params_.selectedSource == name && params_.pixelType ? *params_.pixelType : int(caps.pixelType);
    // Keeps an out-of-range value inside the list of six names: a stored 9 selects index 5,
    // "Other", and a negative one index 0.
    ColorCombo->setCurrentIndex(std::clamp(pixelType, 0, int(std::size(kPixelTypes)) - 1));
    DuplexCheck->setEnabled(caps.hasDuplex);
    SourceCombo->setEnabled(caps.hasFeeder);
    // Without a feeder the combo is forced back to the flatbed, since a disabled combo would
    // otherwise still show the feeder of the scanner chosen before.
    if (!caps.hasFeeder)
        SourceCombo->setCurrentIndex(0);
    else if (params_.selectedSource == name && params_.feederEnabled)
        SourceCombo->setCurrentIndex(*params_.feederEnabled ? 1 : 0);
    FillResolutions(caps.resolutions);
    // Has to follow the colour choice above, which may have selected a colour type that is not
    // permitted.
    ApplyColourPermission();
}

void TDocumentScanPreviewDlg::FillResolutions(const QList<int>& offered) {
    ResolutionCombo->clear();
    // A choice made for the previous scanner does not carry over as an explicit one to the new
    // list.
    resolutionChosen_ = false;
    // A device that names no resolutions gets a fixed set with 100 dpi selected.
    if (offered.isEmpty()) {
        for (int dpi : {75, 100, 200, 300, 600})
            ResolutionCombo->addItem(QString::number(dpi), dpi);
        ResolutionCombo->setCurrentIndex(ResolutionCombo->findData(100));
        return;
    }
    for (int dpi : offered)
        ResolutionCombo->addItem(QString::number(dpi), dpi);
    // Tries the remembered resolution, then 300, then the first entry. With 150, 240 and 600
    // offered and 200 remembered, neither lookup succeeds and 150 is selected.
    int index = ResolutionCombo->findData(remembered_.resolution);
    if (index < 0)
        index = ResolutionCombo->findData(300);
    ResolutionCombo->setCurrentIndex(std::max(0, index));
}

void TDocumentScanPreviewDlg::ApplyColourPermission() {
    BlackAndWhiteCheck->setEnabled(EnableColorScanning);
    if (!EnableColorScanning) {
        BlackAndWhiteCheck->setChecked(true);
        ColorCombo->setCurrentIndex(kGrey8);
    }
    // Gives the list a selection when colour is allowed but no scanner has set one, so its index
    // can be used as a pixel type.
    if (ColorCombo->currentIndex() < 0)
        ColorCombo->setCurrentIndex(kGrey8);
}

void TDocumentScanPreviewDlg::RecomputeButtons() {
    // While a scan runs the page buttons stay off even if pages exist, because the page callback
    // is still appending to pages_.
    const bool any = !pages_.isEmpty() && !scanning_;
    FinishButton->setEnabled(any);
    RotateButton->setEnabled(any);
    ResizeButton->setEnabled(any);
    DeleteButton->setEnabled(any);
}

void TDocumentScanPreviewDlg::UpdateNotePanel() { NotePanel->setVisible(!PreviewView->Selection().isEmpty()); }

int TDocumentScanPreviewDlg::CurrentPage() const {
    const int row = ThumbList->currentRow();
    // The row is checked against pages_ because the two differ for a moment: after a page is
    // removed the list still has its old rows until RefreshThumbnails rebuilds it.
    return row >= 0 && row < pages_.size() ? row : -1;
}

QString TDocumentScanPreviewDlg::SelectedDevice() const { return device_ ? device_->Name() : QString(); }

// Rebuilds the list from pages_ and shows a page again. After the middle of three pages is
// deleted, row 1 is still valid and the page that followed is shown. After the last is deleted,
// row 2 is out of range, CurrentPage gives -1, and the clamp leads to the first page.
void TDocumentScanPreviewDlg::RefreshThumbnails() {
    const int current = CurrentPage();
    {
        // Clearing and refilling would otherwise fire currentRowChanged and call ShowPage on a
        // half-built list. The block ends before the deliberate ShowPage below.
        const QSignalBlocker block(ThumbList);
        ThumbList->clear();
        for (int i = 0; i < pages_.size(); ++i) {
            const QImage thumb = pages_[i].image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::FastTransformation);
            ThumbList->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), QString::number(i + 1)));
        }
    }
    ShowPage(pages_.isEmpty() ? -1 : std::clamp(current, 0, int(pages_.size()) - 1));
}

// Any index outside pages_ empties the preview, which is how the last deleted page disappears from
// it.
void TDocumentScanPreviewDlg::ShowPage(int index) {
    if (index < 0 || index >= pages_.size()) {
        PreviewView->SetPage({}, {});
    } else {
        if (ThumbList->currentRow() != index) {
            // Without the block, moving the row would call ShowPage a second time through
            // currentRowChanged.
            const QSignalBlocker block(ThumbList);
            ThumbList->setCurrentRow(index);
        }
        PreviewView->SetPage(pages_[index].image, pages_[index].crop);
    }
    UpdateNotePanel();
}

void TDocumentScanPreviewDlg::ReportFailure(const std::exception& error) {
    // A silent scan has nobody to answer a message box, which would hold up the dialog; the caller
    // sees the failure as a missing outcome.
    if (SilentMode)
        return;
    MessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
}

void TDocumentScanPreviewDlg::NewScanClick() {
    try {
        Scan();
    } catch (const std::exception& error) {
        ReportFailure(error);
    }
}

// Scans into pages_, adding to pages from earlier scans. It runs on the dialog's own thread, so
// the window reacts only when a callback processes events. Errors leave as exceptions for
// NewScanClick to report.
void TDocumentScanPreviewDlg::Scan() {
    remembered_.tolerance = ToleranceSpin->value();
    if (!device_) {
        ScannerCombo->setFocus();
        throw std::runtime_error("Scanner selection required");
    }
    PreviewView->SetSelection({});
    // Cleared for each scan, since an earlier abort leaves the flag set and the first callback
    // would stop the new scan.
    aborted_ = false;
    scanning_ = true;
    AbortButton->setEnabled(true);
    NewScanButton->setEnabled(false);
    ProgressBar->setValue(0);
    ProgressBar->show();
    RecomputeButtons();
    bool succeeded = false;
    // Declared after succeeded, so it is destroyed first and the captured reference is still valid
    // when the callback runs. After an exception the progress bar stays visible, because succeeded
    // is still false.
    ScanScope scope([this, &succeeded] {
        scanning_ = false;
        AbortButton->setEnabled(false);
        NewScanButton->setEnabled(true);
        RecomputeButtons();
        if (succeeded)
            ProgressBar->hide();
    });

    // Starts from the stored parameters; the lines below replace those the dialog controls, and
    // the rest keep their stored values.
    scanner::TScanSettings settings = params_.ToScanSettings();
    // The enabled state is tested too, because a box remembered as ticked stays ticked when the
    // scanner has no duplex unit.
    settings.duplex = DuplexCheck->isEnabled() && DuplexCheck->isChecked();
    settings.feeder = SourceCombo->isEnabled() && SourceCombo->currentIndex() == 1;
    settings.autoDeskew = AutoDeskewCheck->isChecked();
    settings.autoRotate = AutoRotateCheck->isChecked();
    settings.autoBorder = true;
    // Without colour the scan is 8-bit grey whatever the list shows.
    settings.pixelType = scanner::TPixelType(BlackAndWhiteCheck->isEnabled() ? ColorCombo->currentIndex() : kGrey8);
    if (resolutionChosen_ && ResolutionCombo->currentIndex() >= 0) {
        settings.xResolution = ResolutionCombo->currentData().toDouble();
        settings.yResolution = settings.xResolution;
    }
    if (ShowScannerDialogCheck->isChecked() && !SilentMode)
        MessageDlg(QStringLiteral("The scanner's own settings dialog is not available on this system. The scan uses "
                                  "the settings of this dialog and those stored for the scanner."),
                   mtInformation, mbOK);
    // Assigned for every scan, so unticking the box also removes the logger left by the previous
    // one.
    device_->log = LoggingCheck->isChecked() ? std::function<void(const QString&)>(AppendToLog) : nullptr;

    scanner::TScanSink sink;
    sink.progress = [this](double fraction) {
        ProgressBar->setValue(int(std::lround(std::clamp(fraction, 0.0, 1.0) * 100)));
        emit ScanProgress(fraction);
        // Lets a click on Abort Scan be handled while the device call is running; the return value
        // then passes the request on to the device.
        QApplication::processEvents();
        return !aborted_;
    };
    sink.page = [this](const QImage& page) {
        // A page starts without a crop. It is stored as it arrives, so pages received before an
        // abort or an error remain in the dialog.
        pages_.append(Page{page, {}});
        RefreshThumbnails();
        emit PageScanned(int(pages_.size()));
        QApplication::processEvents();
        return !aborted_;
    };
    // Compared after the scan so that the first-to-last order is kept but the preview jumps to the
    // newest page only if one was added.
    const int before = int(pages_.size());
    device_->Scan(settings, sink);
    if (pages_.size() > before)
        ShowPage(int(pages_.size()) - 1);
    succeeded = true;
    // Reached only when the device call did not throw, so a failed scan leaves the stored scanner
    // parameters as they were.
    params_.selectedSource = device_->Name();
    params_.TakeDeviceSettings(device_->CurrentSettings());
    SaveAcquireParamsToRegistry(params_, ScannerSettingsKey());
}

void TDocumentScanPreviewDlg::AbortScanClick() { aborted_ = true; }

void TDocumentScanPreviewDlg::done(int result) {
    // Closing the dialog by any button comes through here, so a scan still running is told to stop
    // at its next callback.
    aborted_ = true;
    TScaledForm::done(result);
}

void TDocumentScanPreviewDlg::DeleteImageClick() {
    const int page = CurrentPage();
    if (page < 0) {
        MessageDlg(QStringLiteral("No image selected"), mtInformation, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Remove selected image?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    pages_.removeAt(page);
    RefreshThumbnails();
    RecomputeButtons();
}

void TDocumentScanPreviewDlg::RotateClick() {
    const int page = CurrentPage();
    // Does nothing without a current page, though the button is normally disabled then.
    if (page < 0)
        return;
    const QImage& image = pages_[page].image;
    // A quarter turn swaps the two resolutions with the two sides.
    pages_[page].image = WithResolution(image.transformed(QTransform().rotate(90)), DpiY(image), DpiX(image));
    // The old rectangle was measured on the page before the turn and would cut out the wrong area.
    pages_[page].crop = {};
    RefreshThumbnails();
}

void TDocumentScanPreviewDlg::ResizeClick() {
    const int page = CurrentPage();
    if (page < 0)
        return;
    QString percent = QStringLiteral("100");
    if (!InputQuery(QStringLiteral("Re-size"), QStringLiteral("New size in percent of the present size (10 to 400):"), percent))
        return;
    bool ok = false;
    const int value = percent.trimmed().toInt(&ok);
    // The ok flag catches text that is no whole number, such as "50%" or "12.5", which toInt turns
    // into 0.
    if (!ok || value < 10 || value > 400) {
        MessageDlg(QStringLiteral("Please enter a whole number from 10 to 400."), mtError, mbOK);
        return;
    }
    // The page keeps its size on paper: its resolution changes with its pixels.
    const QImage& image = pages_[page].image;
    const double factor = value / 100.0;
    // At least one pixel is kept on each side, because a scaled size of zero would give a null
    // image.
    const QSize size(std::max(1, int(std::lround(image.width() * factor))), std::max(1, int(std::lround(image.height() * factor))));
    // The resolution is scaled by the real pixel ratio, not the percentage, so rounding is allowed
    // for. A page 2550 pixels wide at 300 dpi, reduced to 50, becomes 1275 pixels at 150 dpi,
    // still 8.5 inches.
    pages_[page].image = WithResolution(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                        DpiX(image) * size.width() / image.width(), DpiY(image) * size.height() / image.height());
    pages_[page].crop = {};
    RefreshThumbnails();
}

void TDocumentScanPreviewDlg::SelectLetterClick() {
    const int page = CurrentPage();
    if (page < 0)
        return;
    // Only the view is changed here; the page's crop follows through the SelectionChanged
    // connection.
    PreviewView->SetSelection(LetterAreaOf(pages_[page].image));
}

void TDocumentScanPreviewDlg::ClearSelectionClick() { PreviewView->SetSelection({}); }

// The crops are applied to copies, so pages_ keeps the full images and the user can still change a
// selection if writing fails.
QList<QImage> TDocumentScanPreviewDlg::PagesToWrite() const {
    QList<QImage> written;
    for (const Page& page : pages_)
        written << (page.crop.isEmpty() ? page.image : page.image.copy(page.crop));
    return written;
}

void TDocumentScanPreviewDlg::FinishClick() {
    try {
        WritePdf();
    } catch (const std::exception& error) {
        ReportFailure(error);
        // The dialog stays open with its pages, so the user can try again.
        return;
    }
    RecomputeButtons();
    accept();
}

// Writes the pages to a new PDF and publishes the result only at the end. If anything throws,
// ResultFileName and resultFolder_ keep their earlier values, and the local folder object removes
// its directory.
void TDocumentScanPreviewDlg::WritePdf() {
    if (pages_.isEmpty())
        throw std::runtime_error("There is no scanned page to write");
    const TScanCompression compression =
        CompressionCombo->currentIndex() == 0 ? TScanCompression::Jpeg : TScanCompression::Lossless;
    // A folder of its own for each scan: no other user or scan shares the file.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ostrivo-scan-XXXXXX"));
    if (!folder->isValid())
        throw std::runtime_error("No temporary folder could be made for the scan: " + folder->errorString().toStdString());
    const QString path = folder->filePath(QStringLiteral("Scan.pdf"));
    QList<QImage> written = PagesToWrite();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        WriteScanPdf(path, written, compression);
    } catch (...) {
        // The override cursor is a stack, so it has to be popped on the error path as well before
        // the exception goes on.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    ResultFileName = path;
    // The folder object must live as long as the file is needed, since QTemporaryDir deletes the
    // directory when it is destroyed.
    resultFolder_ = std::move(folder);
}

void TDocumentScanPreviewDlg::CancelClick() {
    // Dropping the name as well as the folder keeps a cancelled dialog from reporting a file that
    // is gone.
    ResultFileName.clear();
    resultFolder_.reset();
    reject();
}

// Shows the dialog and returns the PDF with its page count, or nothing when it was cancelled or no
// file was written. The onDialog callback runs before the dialog is shown, after the two flags are
// set, so it may still change them.
std::optional<TScanOutcome> ScanDocumentWithPreview(QWidget* parent, bool allowColour, bool silent,
                                                    const std::function<void(TDocumentScanPreviewDlg&)>& onDialog) {
    TDocumentScanPreviewDlg dialog(parent);
    dialog.SilentMode = silent;
    dialog.EnableColorScanning = allowColour;
    if (onDialog)
        onDialog(dialog);
    const int result = dialog.ShowModal();
    // In silent mode the dialog's result is ignored and the file name alone decides.
    if ((result != QDialog::Accepted && !silent) || dialog.ResultFileName.isEmpty())
        return std::nullopt;
    TScanOutcome outcome;
    outcome.pdfPath = dialog.ResultFileName;
    outcome.pageCount = dialog.PageCount();
    // The folder moves into the outcome because the dialog is destroyed on return; the PDF then
    // lasts as long as the outcome holds the folder.
    outcome.folder = dialog.TakeResultFolder();
    return outcome;
}

}  // namespace records::scanning
