#pragma once
// The leaf of the batch dialog: death benefits with their default quantity, the choice of how the
// working paid-through date is advanced, and a default quantity per extra charge (its change also
// counts as a changed charge).
#include "entry/EntryExport.h"
#include "entry/payroll/ORVUEXPPayrollDeductionBatchForm.h"

class OSTRIVO_ENTRY_EXPORT TPayrollDeductionBatchForm : public TORVUEXPPayrollDeductionBatchForm {
    Q_OBJECT
public:
    TPayrollDeductionBatchForm(TDatabase& database, TPayrollDeductionData& data, TPayrollBatchRules& rules,
                               QWidget* parent = nullptr);

    // The screen's UsePRDWorkPeriodForWPTD and its option.
    std::function<bool()> GetUseWorkPeriodForWPTD;
    std::function<void(bool)> SetUseWorkPeriodForWPTD;
    // Asks for a whole number (1..100) starting at `value`; false when cancelled. The default asks
    // through the input dialog.
    std::function<bool(int& value)> AskChargeQuantity;

    // "Change default quantity (n)" of charge look-up `number`.
    QString ChargeQuantityCaption(int number) const;
    void ChangeChargeQuantity(int number);
    void WorkPaidThruCalculation();

    QCheckBox* cbIncludeDBs;
    QSpinBox* DBQtySpin;
    QPushButton* WorkPaidThruButton;

    void LoadDetails() override;
};
