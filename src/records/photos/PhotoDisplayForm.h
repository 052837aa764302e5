#pragma once
// The "Photo" window: shows one picture (pmImage), or edits the picture field of a record
// (pmDBImage) with paste, load and clear. Setting PhotoMode arranges the controls; a new window is
// in pmDBImage mode.
#include "records/RecordsExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QString>
#include <functional>

class QPushButton;
class QWidget;
class TDBImage;
class TDataSource;
class TtvnDBNavigator;
class TtvnImage;

enum TPhotoMode { pmDBImage, pmImage };

class OSTRIVO_RECORDS_EXPORT TPhotoDisplayForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TPhotoDisplayForm(QWidget* parent = nullptr);
    ~TPhotoDisplayForm() override;

    TPhotoMode PhotoMode() const { return photoMode_; }
    void SetPhotoMode(TPhotoMode mode);
    // Closing also closes the photo data set.
    bool AutoClose = false;
    // The record whose picture field the database mode edits; the field is DBImage's.
    TDataSource* PhotoSource() const { return photoSource_; }
    void SetPhotoSource(TDataSource* source);

    TtvnImage* Image = nullptr;
    TDBImage* DBImage = nullptr;
    TtvnDBNavigator* Navigator = nullptr;
    QWidget* BottomPanel = nullptr;
    QPushButton* PasteButton = nullptr;
    QPushButton* LoadButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // The picture dialog's title and filter. Enhanced and Windows metafiles are left out: this system
    // cannot show them.
    static QString OpenDialogTitle() { return QStringLiteral("Load photo from file"); }
    static QString OpenDialogFilter();
    // Asks for a picture file; tests replace it. Empty: cancelled.
    static std::function<QString(QWidget* parent)>& PictureFileChooser();

    void PasteButtonClick();
    void LoadButtonClick();
    void ClearButtonClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void ArrangeButtons();
    TPhotoMode photoMode_ = pmDBImage;
    TDataSource* photoSource_ = nullptr;
};
