/*
 * Finds the picture file named by the current row and shows it in a control or a modal window.
 * ActivateHelper hooks the button and the data set, checks the configuration and brings the
 * display up to date; each scroll then refreshes it again. Both ways of showing go through
 * LoadPicture, which relies on GetFullFilename for the path and for the reason kept in
 * lastProblem_. The display mode decides which of RefreshImage and UpdateDisplayButton does the
 * work, the other returning at once. DataSource, DataField and, for automatic mode, the picture
 * control must be set before activation.
 */
#include "records/photos/tvnImageDisplayHelper.h"

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/photos/PhotoDisplayForm.h"
#include "records/photos/PhotoFileName.h"
#include "records/photos/tvnImage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kMetafileProblem =
    QStringLiteral("Enhanced and Windows metafiles (.emf, .wmf) cannot be shown on this system.");

// The fixed size serves only when Qt reports no primary screen, so the window sizing has a
// rectangle to work with.
QRect AvailableScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 1024, 768);
}
}  // namespace

// --- the generic helper ---------------------------------------------------------------------------

TtvnCustomImageDisplayHelper::TtvnCustomImageDisplayHelper(QObject* owner) : QObject(owner) {}

TtvnCustomImageDisplayHelper::~TtvnCustomImageDisplayHelper() { Unhook(); }

void TtvnCustomImageDisplayHelper::SetDisplayMode(TtvnDisplayMode mode) {
    displayMode_ = mode;
    // Passing the current state again reruns the virtual ActivateHelper for the new mode; an
    // inactive helper merely remembers the mode.
    SetActive(active_);
}

void TtvnCustomImageDisplayHelper::SetActive(bool active) {
    active_ = active;
    ActivateHelper();
}

TDataSet* TtvnCustomImageDisplayHelper::DataSet() const { return DataSource ? DataSource->DataSet() : nullptr; }

void TtvnCustomImageDisplayHelper::ActivateHelper() {
    // Deactivating leaves the hooks in place. The click and scroll handlers test active_
    // themselves, so they stay silent until it is set again.
    if (!active_)
        return;
    // Activation may run many times. Comparing with the button already hooked prevents a second
    // connection, which would open the picture twice for one click.
    if (displayButton_ && hookedButton_ != displayButton_) {
        if (hookedButton_)
            QObject::disconnect(clickConnection_);
        hookedButton_ = displayButton_;
        // Connected after the screen's own handlers, so those run first.
        clickConnection_ = connect(displayButton_, &QAbstractButton::clicked, this, [this] { InternalOnClick(); });
    }
    TDataSet* dataSet = DataSet();
    // The same guard keeps a repeated activation from installing the scroll and open hooks again
    // on the same data set.
    if (dataSet && dataSet != hookedDataSet_) {
        scrollHook_.Install(dataSet->AfterScroll, [this](TDataSet& ds) { SecretInternalAfterScroll(ds); });
        openHook_.Install(dataSet->AfterOpen, [this](TDataSet& ds) { InternalAfterOpen(ds); });
        hookedDataSet_ = dataSet;
    }
}

void TtvnCustomImageDisplayHelper::Unhook() {
    if (hookedButton_)
        QObject::disconnect(clickConnection_);
    hookedButton_ = nullptr;
    scrollHook_.Remove();
    openHook_.Remove();
    hookedDataSet_ = nullptr;
}

void TtvnCustomImageDisplayHelper::InternalOnClick() {
    if (active_)
        ShowModalImage();
}

void TtvnCustomImageDisplayHelper::SecretInternalAfterScroll(TDataSet& dataSet) {
    if (!active_)
        return;
    // InternalAfterScroll comes last so that it sees the new row's picture and button. A scroll
    // loads the file at most once, since RefreshImage loads only in automatic mode and
    // UpdateDisplayButton only in manual mode.
    RefreshImage();
    UpdateDisplayButton();
    if (InternalAfterScroll)
        InternalAfterScroll(dataSet);
}

void TtvnCustomImageDisplayHelper::InternalAfterOpen(TDataSet&) {}

// --- the helper ------------------------------------------------------------------------------------

TtvnImageDisplayHelper::TtvnImageDisplayHelper(QObject* owner) : TtvnCustomImageDisplayHelper(owner) {}

const QStringList& TtvnImageDisplayHelper::PictureExtensions() {
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                        QStringLiteral("ico")};
    return extensions;
}

void TtvnImageDisplayHelper::ActivateHelper() {
    // The base class hooks first, so the button and data set are already hooked and Active() is
    // already true when one of the checks below throws.
    TtvnCustomImageDisplayHelper::ActivateHelper();
    if (!Active())
        return;
    if (!DataSource)
        throw EImageDisplayHelperError(QStringLiteral("TtvnImageDisplayHelper must have a datasource"));
    TDataSet* dataSet = DataSet();
    if (!dataSet)
        throw EImageDisplayHelperError(
            QStringLiteral("TtvnImageDisplayHelper must have a dataset connected to the datasource"));
    if (DataField.isEmpty())
        throw EImageDisplayHelperError(QStringLiteral("TtvnImageDisplayHelper must have a datafield"));
    // The field list of a closed data set is only known from its definitions.
    const bool known = dataSet->FindField(DataField) || dataSet->FieldDefs().IndexOf(DataField) >= 0;
    // An unknown name is an error only when the data set can tell its fields. A closed one with
    // neither fields nor definitions passes, because the name cannot be checked yet.
    if (!known && (dataSet->Active() || dataSet->FieldCount() > 0 || dataSet->FieldDefs().Count() > 0))
        throw EImageDisplayHelperError(QStringLiteral("TtvnImageDisplayHelper Datafield is not an actual field name"));
    if (DisplayMode() == dmManual) {
        if (image_)
            image_->hide();
        UpdateDisplayButton();
        return;
    }
    if (!image_)
        throw EImageDisplayHelperError(QStringLiteral("TtvnImageDisplayHelper needs Image for Auto mode."));
    image_->show();
    image_->SetStretch(Stretch);
    image_->SetCenter(Center);
    // Zero leaves that dimension free. A fixed dimension also limits AutoSize: with Height 120 and
    // Width 0, a 300x200 picture gives a 300x120 control.
    if (Height != 0)
        image_->setFixedHeight(Height);
    if (Width != 0)
        image_->setFixedWidth(Width);
    image_->SetAutoSize(AutoSize);
    RefreshImage();
    if (DisplayButton())
        DisplayButton()->hide();
}

QString TtvnImageDisplayHelper::PicturePath(const QString& baseName) const {
    QString folder = Folder;
    // Trailing separators are dropped so that exactly one is added: "photos//" and "photos" both
    // turn "1234" into "photos/1234".
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return folder + u'/' + baseName;
}

// Tries the default extension first, then PictureExtensions() in order, and returns the first file
// that exists. A closed or empty data set, an unknown field or a refused name gives an empty
// string with no reason recorded.
QString TtvnImageDisplayHelper::GetFullFilename() {
    lastProblem_.clear();
    TDataSet* dataSet = DataSet();
    TField* field = dataSet && dataSet->Active() ? dataSet->FindField(DataField) : nullptr;
    if (!field || dataSet->IsEmpty())
        return QString();
    QString name = field->AsString();
    // The handler may replace the name, so it runs before PhotoFileBaseName and its result must
    // pass the same check as a field value.
    if (OnCalcFileName)
        OnCalcFileName(this, name);
    QString baseName;
    if (!PhotoFileBaseName(name, baseName))
        return QString();
    const QString path = PicturePath(baseName);
    if (!DefaultExtension.isEmpty()) {
        const QString candidate = path + u'.' + DefaultExtension;
        const QString extension = DefaultExtension.toLower();
        // A metafile is passed over even as the default extension, so a displayable file with the
        // same base name can still be found.
        if (QFileInfo::exists(candidate) && extension != QLatin1String("emf") && extension != QLatin1String("wmf"))
            return candidate;
    }
    for (const QString& extension : PictureExtensions()) {
        const QString candidate = path + u'.' + extension;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // Reached only when no displayable file was found: "1234.emf" beside "1234.jpg" yields the jpg
    // and no problem text.
    for (const char* metafile : {"emf", "wmf"})
        if (QFileInfo::exists(path + u'.' + QLatin1String(metafile)))
            lastProblem_ = kMetafileProblem;
    return QString();
}

void TtvnImageDisplayHelper::LoadPicture() {
    // Cleared first so that a row without a file never keeps the previous row's picture. A file
    // that cannot be decoded also leaves it null, but with lastProblem_ empty.
    picture_ = QImage();
    const QString file = GetFullFilename();
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    picture_ = reader.read();
}

void TtvnImageDisplayHelper::RefreshImage() {
    if (DisplayMode() != dmAuto || !image_)
        return;
    LoadPicture();
    image_->SetPicture(picture_);
}

void TtvnImageDisplayHelper::UpdateDisplayButton() {
    QAbstractButton* button = DisplayButton();
    if (DisplayMode() != dmManual || !button || !DataSet())
        return;
    button->setVisible(true);
    QString caption = QStringLiteral("Show ") + CaptionText();
    bool enabled = true;
    // Without AutoDisplay no file is read here, and the button stays enabled whether or not a
    // picture exists. With it, the caption "Photo" gives "Show Photo", or "No Photo" on a disabled
    // button; the text changes only under AdjustCaption.
    if (AutoDisplay) {
        LoadPicture();
        if (picture_.isNull() || picture_.width() == 0 || picture_.height() == 0) {
            caption = QStringLiteral("No ") + CaptionText();
            enabled = false;
        }
    }
    if (AdjustCaption)
        button->setText(caption);
    button->setEnabled(enabled);
    button->setToolTip(lastProblem_);
}

void TtvnImageDisplayHelper::ShowModalImage() {
    // Loaded again at the click, because with AutoDisplay off nothing has read the file for this
    // row. A missing picture without a known reason still opens the window, empty.
    LoadPicture();
    if (picture_.isNull() && !lastProblem_.isEmpty()) {
        MessageDlg(lastProblem_, mtInformation, TMsgDlgButtons(mbOK));
        return;
    }
    TPhotoDisplayForm form(QApplication::activeWindow());
    form.SetPhotoMode(pmImage);
    form.setWindowTitle(CaptionText());
    TtvnImage* image = form.Image;
    image->SetPicture(picture_);
    image->SetStretch(Stretch);
    image->SetCenter(Center);
    const QRect screen = AvailableScreen();
    const int panelHeight = form.BottomPanel->sizeHint().height();
    if (AutoSize || (Height == 0 && Width == 0)) {
        image->SetAutoSize(false);
        form.resize(screen.size());
        const QSize box(screen.width(), qMax(1, screen.height() - panelHeight));
        FitImageToBox(box.width(), box.height(), image);
        // A picture that leaves room in both directions shrinks the window around itself. With a
        // 1920x1000 box and a 40 high panel, an 800x600 picture gives an 800x640 window, and the
        // control moves back to the origin. A picture filling either direction keeps the
        // full-screen size.
        if (image->height() + panelHeight < box.height() + panelHeight && image->width() < box.width()) {
            form.resize(image->width(), image->height() + panelHeight);
            image->setGeometry(0, 0, image->width(), image->height());
            form.move(screen.center() - form.rect().center());
        }
    } else {
        // Height and Width measure the picture, so the panel's height is added before limiting to
        // the screen: 400 with a 40 high panel asks for 440.
        form.resize(qMin(Width, screen.width()), qMin(Height + panelHeight, screen.height()));
    }
    if (FormPosition == poScreenCenter || FormPosition == poMainFormCenter) {
        // The form is not shown yet, so the active window is still the one the user came from.
        // Without one, the screen's centre is used; poDefaultPosition keeps the position left by
        // the sizing above.
        QWidget* anchor = FormPosition == poMainFormCenter ? QApplication::activeWindow() : nullptr;
        const QPoint centre = anchor ? anchor->geometry().center() : screen.center();
        form.move(centre - form.rect().center());
    }
    form.ShowModal();
}
