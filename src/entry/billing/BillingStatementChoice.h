#pragma once
// "Billing Statements": the list of the billing definitions as the program shows it.
#include "entry/EntryExport.h"
#include "entry/billing/CustBillingStatementChoice.h"

class OSTRIVO_ENTRY_EXPORT TBillingStatementChoiceForm : public TCustBillingStatementChoiceForm {
    Q_OBJECT
public:
    explicit TBillingStatementChoiceForm(QWidget* owner = nullptr);
};
