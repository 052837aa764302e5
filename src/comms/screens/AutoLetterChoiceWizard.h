#pragma once
// The bulk message wizard the main window's "Merge Documents", "Bulk Email", "Bulk Text" and "Bulk
// Push Notifications" open by this class name.
#include "comms/CommsExport.h"
#include "comms/screens/CustLetterChoiceWizard.h"

class OSTRIVO_COMMS_EXPORT TAutoLetterChoiceWizardForm : public TCustomAutoLetterChoiceWizardForm {
    Q_OBJECT
public:
    explicit TAutoLetterChoiceWizardForm(QWidget* owner = nullptr);
};
