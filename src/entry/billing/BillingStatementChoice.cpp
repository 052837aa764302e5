/*
 * Names, titles and sizes the billing statement list; its whole behaviour comes from the base
 * class.
 */
#include "entry/billing/BillingStatementChoice.h"

TBillingStatementChoiceForm::TBillingStatementChoiceForm(QWidget* owner) : TCustBillingStatementChoiceForm(owner) {
    setObjectName(QStringLiteral("BillingStatementChoiceForm"));
    setWindowTitle(QStringLiteral("Billing Statements"));
    resize(560, 360);
}
