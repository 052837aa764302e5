/*
 * Gives the wizard its object name and leaves the rest to its base.
 */
#include "comms/screens/AutoLetterChoiceWizard.h"

TAutoLetterChoiceWizardForm::TAutoLetterChoiceWizardForm(QWidget* owner) : TCustomAutoLetterChoiceWizardForm(owner) {
    setObjectName(QStringLiteral("AutoLetterChoiceWizardForm"));
}
