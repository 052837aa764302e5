#pragma once
// The bulk message wizard of this program: its letters live in the program's database.
#include "comms/CommsExport.h"
#include "comms/screens/CusttvnLetterChoiceWizard.h"

class OSTRIVO_COMMS_EXPORT TCustomAutoLetterChoiceWizardForm : public TCustomtvnAutoLetterChoiceWizardForm {
    Q_OBJECT
public:
    explicit TCustomAutoLetterChoiceWizardForm(QWidget* owner = nullptr);
};
