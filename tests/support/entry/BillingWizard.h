#pragma once
// Driving "Prepare Billing statements" as a clerk does: a new template made on its first page.
#include "entry/billing/BillingStatementEdit.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QPushButton>
#include <QRadioButton>

namespace billing_wizard {

// "Create A New Billing Template" and Next, answering the code prompt; the wizard is then on
// "Members to be Billed".
inline void CreateTemplate(TBillingStatementEditForm* form, const QString& code) {
    form->NewTemplateRadio->setChecked(true);
    TDialogTestHook::PushInput(code);
    form->bbNext->click();
}

}  // namespace billing_wizard
