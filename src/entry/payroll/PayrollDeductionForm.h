#pragma once
// The payroll-deduction screen the program shows, registered under this class name; the edition
// class carries all behaviour.
#include "entry/EntryExport.h"
#include "entry/payroll/ORVUEXPPayrollDeductionForm.h"

class OSTRIVO_ENTRY_EXPORT TPayrollDeductionForm : public TORVUEXPPayrollDeductionForm {
    Q_OBJECT
public:
    explicit TPayrollDeductionForm(QWidget* parent = nullptr);
};
