/*
 * Declares a form that takes its behaviour from TCustFormStackForm and adds only a constructor.
 */
#pragma once
// The main window's "FormStack" screen.
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/formstack/CustFormStack.h"

class OSTRIVO_INTEGRATIONS_EXPORT TFormStackForm : public TCustFormStackForm {
    Q_OBJECT
public:
    explicit TFormStackForm(QWidget* parent = nullptr);
};
