/*
 * The constructors set only names and a title; the derived object name replaces the one its base
 * set.
 */
#include "reports/labels/LabelForm.h"

TCustLabelWizardForm::TCustLabelWizardForm(QWidget* owner) : TCustOVLabelWizardForm(owner) {
    setObjectName(QStringLiteral("CustLabelWizardForm"));
}

TLabelWizardForm::TLabelWizardForm(QWidget* owner) : TCustLabelWizardForm(owner) {
    setObjectName(QStringLiteral("LabelWizardForm"));
    setWindowTitle(QStringLiteral("Label Wizard"));
}
