/*
 * Sets the design font and resolution once, then rescales the form at each show.
 */
#include "querywriter/dialogs/MrwScaledForm.h"

#include "framework/scaling/DPIUtil.h"

#include <QFont>
#include <QShowEvent>

TMrwScaledForm::TMrwScaledForm(QWidget* parent) : QDialog(parent) {
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(9);
    setFont(font);
    SetFormPixelsPerInch(this, 96);
}

void TMrwScaledForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // need no new scaling.
    if (!event->spontaneous())
        FormShow();
}

void TMrwScaledForm::FormShow() { ScaleFormToZoom(this); }
