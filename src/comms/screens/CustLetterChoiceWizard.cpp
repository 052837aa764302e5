/*
 * Gives the inherited letter wizard its own object name and a fixed database name.
 */
#include "comms/screens/CustLetterChoiceWizard.h"

TCustomAutoLetterChoiceWizardForm::TCustomAutoLetterChoiceWizardForm(QWidget* owner)
    : TCustomtvnAutoLetterChoiceWizardForm(owner) {
    setObjectName(QStringLiteral("CustomAutoLetterChoiceWizardForm"));
    DatabaseName = QStringLiteral("Ostrivo32Q");
}
