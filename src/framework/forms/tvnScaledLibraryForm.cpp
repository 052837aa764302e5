/*
 * Scales a dialog at its first show, through either the zoom or the screen routine; fAlreadyScaled
 * makes later calls of FormShow return at once.
 */
#include "framework/forms/tvnScaledLibraryForm.h"

#include "framework/scaling/DPIUtil.h"

#include <QShowEvent>

TScaledLibraryForm::TScaledLibraryForm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    QFont designFont(QStringLiteral("Segoe UI"));
    designFont.setPointSize(9);
    setFont(designFont);
    resize(635, 337);
}

bool TScaledLibraryForm::SpecialScalingAppliesThisTime() const {
    return AppFontSize != DesignFontSize;
}

void TScaledLibraryForm::FormShow() {
    if (fAlreadyScaled)
        return;
    pixelsPerInch_ = 96;
    fAlreadyScaled = true;
    if (UseSpecialScaling() && SpecialScalingAppliesThisTime())
        ScaleFormToZoom(this);
    else
        ScaleFormForScreen(this);
}

void TScaledLibraryForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as a restore from the minimised state,
    // and are no new show by the program.
    if (!event->spontaneous())
        FormShow();
}
