#pragma once
// The image display helper: shows the picture file that a field of the current row names, from a
// picture folder. In manual mode it keeps a button ("Show " or "No " + caption) up to date and opens
// the picture in a window when the button is clicked; in automatic mode it keeps a picture control
// showing the current row's picture. It adds to the button's click and the data set's scroll and
// open events without taking them away from their earlier handlers.
//
// The file's base name comes from the field's value through PhotoFileBaseName, so a value holding a
// path separator, "." or ".." names no picture. Enhanced and Windows metafiles (.emf, .wmf) cannot
// be shown on this system: such a file counts as no picture, and LastProblem() says why.
#include "records/RecordsExport.h"
#include "platform/data/DataSet.h"
#include "components/hooks/EventHook.h"
#include "records/photos/tvnImage.h"

#include <QAbstractButton>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class TDataSource;

enum TtvnDisplayMode { dmManual, dmAuto };
// Where the picture window opens.
enum TtvnFormPosition { poMainFormCenter, poScreenCenter, poDefaultPosition };

using TOnCalcFileNameEvent = std::function<void(QObject* sender, QString& fileName)>;

// A configuration error found when the helper is activated.
class OSTRIVO_RECORDS_EXPORT EImageDisplayHelperError : public std::runtime_error {
public:
    explicit EImageDisplayHelperError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_RECORDS_EXPORT TtvnCustomImageDisplayHelper : public QObject {
    Q_OBJECT
public:
    explicit TtvnCustomImageDisplayHelper(QObject* owner = nullptr);
    ~TtvnCustomImageDisplayHelper() override;

    TtvnDisplayMode DisplayMode() const { return displayMode_; }
    // Re-applies Active.
    void SetDisplayMode(TtvnDisplayMode mode);
    bool Active() const { return active_; }
    // Setting it (re)applies the configuration.
    void SetActive(bool active);

    QAbstractButton* DisplayButton() const { return displayButton_; }
    void SetDisplayButton(QAbstractButton* button) { displayButton_ = button; }
    TDataSource* DataSource = nullptr;
    QString DataField;
    bool Stretch = false;
    bool Center = false;
    // Fixed size of the picture window's picture; 0 = not fixed.
    int Height = 0;
    int Width = 0;
    QString Caption;
    // Called after each refresh on scroll.
    TDataSetNotifyEvent InternalAfterScroll;
    TOnCalcFileNameEvent OnCalcFileName;
    bool AutoDisplay = true;
    TtvnFormPosition FormPosition = poMainFormCenter;
    bool AdjustCaption = false;

    // The caption, or "Image" when it is empty.
    QString CaptionText() const { return Caption.isEmpty() ? QStringLiteral("Image") : Caption; }

    virtual void ShowModalImage() {}
    virtual void ActivateHelper();
    virtual void UpdateDisplayButton() {}
    virtual void RefreshImage() {}

protected:
    TDataSet* DataSet() const;
    void InternalOnClick();
    void SecretInternalAfterScroll(TDataSet& dataSet);
    void InternalAfterOpen(TDataSet& dataSet);

private:
    void Unhook();

    TtvnDisplayMode displayMode_ = dmManual;
    bool active_ = false;
    QPointer<QAbstractButton> displayButton_;
    QPointer<QAbstractButton> hookedButton_;
    QMetaObject::Connection clickConnection_;
    TDataSet* hookedDataSet_ = nullptr;
    TEventHook<TDataSet&> scrollHook_;
    TEventHook<TDataSet&> openHook_;
};

class OSTRIVO_RECORDS_EXPORT TtvnImageDisplayHelper : public TtvnCustomImageDisplayHelper {
    Q_OBJECT
public:
    explicit TtvnImageDisplayHelper(QObject* owner = nullptr);

    QString Folder;
    // The picture control of automatic mode.
    TtvnImage* Image() const { return image_; }
    void SetImage(TtvnImage* image) { image_ = image; }
    bool AutoSize = false;
    QString DefaultExtension;
    // The picture last loaded (empty when there is none).
    const QImage& Picture() const { return picture_; }

    // The extensions tried after the default one, in this order.
    static const QStringList& PictureExtensions();

    // The full name of the current row's picture file; empty when none exists.
    QString GetFullFilename();
    // Why the current row has no picture that can be shown, when a reason is known (empty otherwise).
    const QString& LastProblem() const { return lastProblem_; }

    void ShowModalImage() override;
    void ActivateHelper() override;
    void UpdateDisplayButton() override;
    void RefreshImage() override;

    // Loads the current row's picture into Picture (empty when there is none or it cannot be read).
    void LoadPicture();

private:
    QString PicturePath(const QString& baseName) const;

    QPointer<TtvnImage> image_;
    QImage picture_;
    QString lastProblem_;
};
