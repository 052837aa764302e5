/*
 * Shows a single picture, or edits the picture field of the current row, depending on the photo
 * mode. Paste, load and clear share one path in database mode: put the row into edit, then change
 * the field, which the bound picture control displays. The change is posted by the navigator or
 * when the form closes. The data source is shared by the form, the navigator and the picture
 * control, so it is set through SetPhotoSource.
 */
#include "records/photos/PhotoDisplayForm.h"

#include "components/grid/tvnDBNav.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/photos/DBImage.h"
#include "records/photos/tvnImage.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kPanelMinimumWidth = 408;
constexpr int kButtonGap = 2;

// Puts the row into edit for a change of its picture; false without a row to change.
bool EditPhotoRow(TDataSource* source) {
    TDataSet* dataSet = source ? source->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active())
        return false;
    // Called only when needed, so a row already being edited or inserted keeps its state and its
    // other changes.
    if (!dataSet->IsEditing())
        dataSet->Edit();
    return true;
}
}  // namespace

TPhotoDisplayForm::TPhotoDisplayForm(QWidget* parent) : TScaledForm(parent) {
    setWindowTitle(QStringLiteral("Photo"));
    SetUseSpecialScaling(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The pictures are placed by hand (FitImageToBox), so their container has no layout.
    auto* pictureArea = new QWidget(this);
    pictureArea->setObjectName(QStringLiteral("PictureArea"));
    Image = new TtvnImage(pictureArea);
    Image->setObjectName(QStringLiteral("Image"));
    DBImage = new TDBImage(pictureArea);
    DBImage->setObjectName(QStringLiteral("DBImage"));
    outer->addWidget(pictureArea, 1);

    BottomPanel = new QWidget(this);
    BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    BottomPanel->setMinimumWidth(kPanelMinimumWidth);
    auto* bottom = new QHBoxLayout(BottomPanel);
    bottom->setContentsMargins(2, 2, 2, 2);
    bottom->setSpacing(kButtonGap);
    Navigator = new TtvnDBNavigator(BottomPanel);
    // Just edit, post and cancel: no button here moves to another row.
    Navigator->SetVisibleButtons(TtvnButtonSet{nbEdit, nbPost, nbCancel});
    bottom->addWidget(Navigator);
    bottom->addStretch();
    PasteButton = new QPushButton(QStringLiteral("&Paste"), BottomPanel);
    PasteButton->setToolTip(QStringLiteral("Paste the image in the clipboard into this field"));
    LoadButton = new QPushButton(QStringLiteral("&Load"), BottomPanel);
    LoadButton->setToolTip(QStringLiteral("Load an image from a file"));
    ClearButton = new QPushButton(QStringLiteral("Clear"), BottomPanel);
    ClearButton->setToolTip(QStringLiteral("Clear the image in the field"));
    CloseButton = new QPushButton(QStringLiteral("&Close"), BottomPanel);
    CloseButton->setDefault(true);
    // The buttons join the layout here, after the navigator and the stretch, which pushes them to
    // the right edge.
    ArrangeButtons();
    outer->addWidget(BottomPanel);

    connect(PasteButton, &QPushButton::clicked, this, [this] { PasteButtonClick(); });
    connect(LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { accept(); });
    // Comes last because it shows and hides controls that must all exist by now.
    SetPhotoMode(pmDBImage);
}

// Qt deletes the child controls later, in the base class destructor, so they let go of the data
// source here. The source is not owned and is not deleted.
TPhotoDisplayForm::~TPhotoDisplayForm() {
    Navigator->SetDataSource(nullptr);
    DBImage->SetDataSource(nullptr);
}

QString TPhotoDisplayForm::OpenDialogFilter() {
    return QStringLiteral("All (*.jpg *.jpeg *.bmp *.ico);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                          "Bitmaps (*.bmp);;Icons (*.ico)");
}

// Returns a reference to one chooser shared by all windows; assigning to it replaces the dialog
// for every later load.
std::function<QString(QWidget*)>& TPhotoDisplayForm::PictureFileChooser() {
    static std::function<QString(QWidget*)> chooser = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, OpenDialogTitle(), QString(), OpenDialogFilter());
    };
    return chooser;
}

// Hands the same source to all three users, so that the buttons, the picture and the edits concern
// the same row. The pointer is not owned and must stay valid while it is set.
void TPhotoDisplayForm::SetPhotoSource(TDataSource* source) {
    photoSource_ = source;
    Navigator->SetDataSource(source);
    DBImage->SetDataSource(source);
}

// Load and Close remain in both modes, the rest belongs to database mode. The minimum width drops
// to 0 for a plain picture, so that two buttons do not force a wide window.
void TPhotoDisplayForm::SetPhotoMode(TPhotoMode mode) {
    photoMode_ = mode;
    const bool database = mode == pmDBImage;
    Image->setVisible(!database);
    DBImage->setVisible(database);
    Navigator->setVisible(database);
    PasteButton->setVisible(database);
    ClearButton->setVisible(database);
    LoadButton->setVisible(true);
    CloseButton->setVisible(true);
    BottomPanel->setMinimumWidth(database ? kPanelMinimumWidth : 0);
}

void TPhotoDisplayForm::ArrangeButtons() {
    // Lined up from the panel's right edge: Close, Clear, Load, Paste from right to left.
    auto* layout = static_cast<QHBoxLayout*>(BottomPanel->layout());
    // This list runs from left to right, so Close ends up outermost.
    for (QPushButton* button : {PasteButton, LoadButton, ClearButton, CloseButton})
        layout->addWidget(button);
}

// The picture area has no layout, so the size is set here, once the base class has done its part.
// A plain image that already has a width and height keeps its place; one with either at 0 fills
// the area.
void TPhotoDisplayForm::FormShow() {
    TScaledForm::FormShow();
    QWidget* area = Image->parentWidget();
    if (photoMode_ == pmDBImage)
        DBImage->setGeometry(area->rect());
    else if (Image->width() == 0 || Image->height() == 0)
        Image->setGeometry(area->rect());
}

void TPhotoDisplayForm::PasteButtonClick() {
    if (photoMode_ != pmDBImage)
        return;
    // The clipboard is checked before the row goes into edit, so a failed paste leaves the record
    // untouched.
    const QImage picture = QApplication::clipboard()->image();
    if (picture.isNull()) {
        ShowMessage(QStringLiteral("There is no bitmap on the Clipboard"));
        return;
    }
    if (!EditPhotoRow(photoSource_) || !DBImage->Field())
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The clipboard gives a decoded image, not a file, so it is encoded as BMP in memory first. A
    // QBuffer writes straight into `bytes`, which then holds what the field stores.
    picture.save(&buffer, "BMP");
    DBImage->Field()->SetAsBytes(bytes);
}

void TPhotoDisplayForm::LoadButtonClick() {
    const QString file = PictureFileChooser()(this);
    if (file.isEmpty())
        return;
    // In this mode the picture goes only to the control, and no record is touched. Stretch is off
    // and centring on, so it appears at its own size in the middle of the area.
    if (photoMode_ == pmImage) {
        QImageReader reader(file);
        Image->SetPicture(reader.read());
        Image->setGeometry(Image->parentWidget()->rect());
        Image->SetStretch(false);
        Image->SetCenter(true);
        return;
    }
    if (!EditPhotoRow(photoSource_) || !DBImage->Field())
        return;
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Cannot read ") + file + QStringLiteral(": ") + picture.errorString());
    // Stores the file's bytes as they are, so a JPEG stays a JPEG and nothing is encoded again.
    DBImage->Field()->SetAsBytes(picture.readAll());
}

void TPhotoDisplayForm::ClearButtonClick() {
    // The order of the checks matters: the mode is tested before EditPhotoRow, which would
    // otherwise put the row into edit.
    if (photoMode_ != pmDBImage || !EditPhotoRow(photoSource_) || !DBImage->Field())
        return;
    DBImage->Field()->Clear();
}

// Closing keeps a pending change instead of dropping it. An exception from Post leaves this method
// at once, so neither the data set nor the base class goes on to close.
void TPhotoDisplayForm::FormClose() {
    if (photoMode_ == pmDBImage && photoSource_ && photoSource_->DataSet()) {
        TDataSet* dataSet = photoSource_->DataSet();
        // Post comes before Close, while the row is still there to be written.
        if (dataSet->IsEditing())
            dataSet->Post();
        if (AutoClose)
            dataSet->Close();
    }
    TScaledForm::FormClose();
}
