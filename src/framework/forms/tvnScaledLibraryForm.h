#pragma once
// The base of the library's small dialogs and of the program's scaled forms: a dialog designed at 96
// pixels per inch that scales itself once, on its first show, to the user's zoom.
#include "framework/FrameworkExport.h"

#include <QDialog>

class OSTRIVO_FRAMEWORK_EXPORT TScaledLibraryForm : public QDialog {
    Q_OBJECT
    // The resolution the form's sizes are for; 96 as designed.
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    // A free integer of the form; after its first show the pixels per inch it was scaled to.
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool UseSpecialScaling READ UseSpecialScaling WRITE SetUseSpecialScaling)
public:
    explicit TScaledLibraryForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
    int Tag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }
    // Picks the scaling that also corrects for the application's font size, when that applies.
    bool UseSpecialScaling() const { return useSpecialScaling_; }
    void SetUseSpecialScaling(bool value) { useSpecialScaling_ = value; }
    bool AlreadyScaled() const { return fAlreadyScaled; }

    // True when the application's text size differs from the size the screens were designed with.
    virtual bool SpecialScalingAppliesThisTime() const;

protected:
    // The first show scales the form; later shows leave it as it is.
    virtual void FormShow();
    void showEvent(QShowEvent* event) override;

    bool fAlreadyScaled = false;

private:
    int pixelsPerInch_ = 96;
    int tag_ = 0;
    bool useSpecialScaling_ = false;
};
