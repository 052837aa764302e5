/*
 * Ties a dialog's life to the form registry: creation settles whether the saved placement applies,
 * the first show scales the form and then restores the placement, and closing stores it. The order
 * in FormShow matters, because the border test and the base class's scaling come before the
 * restore. fCancelFormSizing blocks both restoring and storing, while TempCancelFormSizing blocks
 * the restore at one show.
 */
#include "framework/forms/tvnScaledForm.h"

#include "framework/forms/FormHintSetup.h"
#include "framework/registry/Formutil.h"

TScaledForm::TScaledForm(QWidget* parent, Qt::WindowFlags flags) : TScaledLibraryForm(parent, flags) {}

void TScaledForm::RunCreationSteps() {
    Loaded();
    FormCreate(this);
}

void TScaledForm::Loaded() {
    TempCancelFormSizing = ConsumeSkipHeightWidthRequest(this);
    MaximizeMDIChildAsSaved(this, fCancelFormSizing);
    if (IsMDIChildForm(this) && FormUtility() && isVisible() && !showing_)
        hide();
    SetPopupParentToMainForm(this);
}

void TScaledForm::FormCreate(QObject* /*sender*/) {
    ConsumeSkipHeightWidthRequest(this);
    SetPopupParentToMainForm(this);
}

void TScaledForm::FormShow() {
    // While this is set, a Loaded that runs inside FinishCreation does not hide an MDI child that
    // is just being shown.
    showing_ = true;
    FinishCreation();
    showing_ = false;
    TFormUtility* registry = FormUtility();
    if (registry)
        registry->SetFormTag(this);
    if (!HasSizeableBorder(this))
        fCancelFormSizing = true;
    TScaledLibraryForm::FormShow();
    if (!fAlreadySized && !fCancelFormSizing && !TempCancelFormSizing) {
        fAlreadySized = true;
        if (registry)
            registry->SetFormSizeAndPos(this);
    }
    // The request to keep the designed size holds for the first show only.
    TempCancelFormSizing = false;
    const TFormHintSettings hints = EffectiveHintSettings(UseTVNDefaults, {HintType, HintImage, Delay, HideAfter});
    SetupFormControlHints(this, hints.hintType, hints.hintImage, hints.delay, hints.hideAfter);
    TScaledLibraryForm::FormShow();
}

void TScaledForm::FormClose() {
    if (fCancelFormSizing)
        return;
    if (TFormUtility* registry = FormUtility())
        registry->SaveFormSizeandPos(this);
}

void TScaledForm::done(int result) {
    // Visibility is tested before the base call, which hides the dialog. closing_ keeps a done()
    // called from within FormClose from storing a second time.
    if (!closing_ && isVisible()) {
        closing_ = true;
        FormClose();
        closing_ = false;
    }
    TScaledLibraryForm::done(result);
}

int TScaledForm::ShowModal() {
    if (DontShowModal)
        return 0;
    return exec();
}
