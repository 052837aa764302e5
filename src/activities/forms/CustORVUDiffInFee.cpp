/*
 * Shows the difference-in-fee edit and, after a load or a save, opens or closes it by whether an
 * editable "DF" charge exists.
 */
#include "activities/forms/CustORVUDiffInFee.h"

#include "dues/activity/CustDuesActivityDataForm.h"

#include <QLabel>
#include <QLineEdit>

TCustORVUDiffInFeeForm::TCustORVUDiffInFeeForm(QWidget* parent, const QString& name) : TCustORVUActivityForm(parent, name) {
    Label2X4->show();
    DiffInFeeEdit->show();
}

void TCustORVUDiffInFeeForm::LoadDefaults() {
    // A new activity starts with the fee open, without looking for a charge.
    DiffInFeeEdit->setReadOnly(false);
    TCustORVUActivityForm::LoadDefaults();
}

void TCustORVUDiffInFeeForm::ShowFeeEditability() {
    DiffInFeeEdit->setReadOnly(!Module().IsThereAnEditableCharge(QStringLiteral("DF")));
}

void TCustORVUDiffInFeeForm::LoadLastData() {
    TCustORVUActivityForm::LoadLastData();
    ShowFeeEditability();
}

void TCustORVUDiffInFeeForm::AfterSave() {
    TCustORVUActivityForm::AfterSave();
    // Asked after the base has saved, so the answer reflects the charges as they then stand.
    ShowFeeEditability();
}
