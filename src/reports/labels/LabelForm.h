#pragma once
// The label wizard the main window's "Label &Wizard" and the screens' label buttons open: the
// custom wizard's behaviour under its own captions.
#include "reports/ReportsExport.h"
#include "reports/labels/CustOVLabelForm.h"

class OSTRIVO_REPORTS_EXPORT TCustLabelWizardForm : public TCustOVLabelWizardForm {
    Q_OBJECT
public:
    explicit TCustLabelWizardForm(QWidget* owner = nullptr);
};

class OSTRIVO_REPORTS_EXPORT TLabelWizardForm : public TCustLabelWizardForm {
    Q_OBJECT
public:
    explicit TLabelWizardForm(QWidget* owner = nullptr);
};
