/*
 * Gives the screen its object name and window title once the base class is built.
 */
#include "entry/payroll/PayrollDeductionForm.h"

TPayrollDeductionForm::TPayrollDeductionForm(QWidget* parent) : TORVUEXPPayrollDeductionForm(parent) {
    setObjectName(QStringLiteral("PayrollDeductionForm"));
    setWindowTitle(QStringLiteral("Payroll Deduction Form"));
}
