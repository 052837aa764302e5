/*
 * Rebuilds the number row of the inherited non-date page into a choice between a fixed and a
 * variable number of charges. Load and Read let the base class handle its own fields first and add
 * only VariableQuantity.
 */
#include "activities/autocharge/AutoChargeQuantityDate.h"

#include <QFormLayout>
#include <QRadioButton>
#include <QSpinBox>

TAutoChargeQuantityDateForm::TAutoChargeQuantityDateForm(QWidget* parent) : TCustomAutoChargeQuantityDateForm(parent) {
    auto* layout = qobject_cast<QFormLayout*>(NonDatePage->layout());
    SameQuantityRadio = new QRadioButton(QStringLiteral("Create same number of charges for each member:"), NonDatePage);
    SameQuantityRadio->setObjectName(QStringLiteral("SameQuantityRadio"));
    SameQuantityRadio->setChecked(true);
    VariableQuantityRadio = new QRadioButton(
        QStringLiteral("Create variable number of charges for each member based on CHARGE_QUANTITY field in query"),
        NonDatePage);
    VariableQuantityRadio->setObjectName(QStringLiteral("VariableQuantityRadio"));
    // The number row becomes the "same number" choice.
    layout->removeRow(NonDateCountSpin);
    // removeRow has deleted the old spin box with its row, so the inherited pointer must get a new
    // one before the base class uses it again.
    NonDateCountSpin = new QSpinBox(NonDatePage);
    NonDateCountSpin->setObjectName(QStringLiteral("NonDateCountSpin"));
    // Zero has to be allowed: it is the number the run proposes when the quantity is variable.
    NonDateCountSpin->setRange(0, 999);
    layout->insertRow(1, SameQuantityRadio, NonDateCountSpin);
    layout->insertRow(2, VariableQuantityRadio);
    connect(SameQuantityRadio, &QRadioButton::toggled, NonDateCountSpin, &QSpinBox::setEnabled);
}

void TAutoChargeQuantityDateForm::Load(const activities::TAutoChargeDialog& dialog) {
    TCustomAutoChargeQuantityDateForm::Load(dialog);
    // Qt does not uncheck the checked button of an exclusive pair, so for a variable quantity it
    // is the next line that moves the choice.
    SameQuantityRadio->setChecked(!dialog.VariableQuantity);
    VariableQuantityRadio->setChecked(dialog.VariableQuantity);
    // toggled is sent only when the state changes, so the spin box is set here as well.
    NonDateCountSpin->setEnabled(!dialog.VariableQuantity);
}

void TAutoChargeQuantityDateForm::Read(activities::TAutoChargeDialog& dialog) const {
    TCustomAutoChargeQuantityDateForm::Read(dialog);
    dialog.VariableQuantity = VariableQuantityRadio->isChecked();
}
