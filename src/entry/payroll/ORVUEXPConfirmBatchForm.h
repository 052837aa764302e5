#pragma once
// "Finalize Batch Confirmation": what finalizing a payroll-deduction batch will do, shown before it
// runs: the batch, whether hours are recorded without working dues, whether rows without deduction
// or charge are removed, receipts for members not 'A', the employer and bank code to give the
// members, and the counts and totals the finalize step fills in. The finalize step reads the choices.
#include "entry/EntryExport.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDataSet;

class OSTRIVO_ENTRY_EXPORT TORVUEXPConfirmBatchForm : public QDialog {
    Q_OBJECT
public:
    // `batch` is the payroll-deduction batch row (SKIP_RECEIPTS is written through the receipts box).
    TORVUEXPConfirmBatchForm(TDataSet& batch, const QString& alias, QWidget* parent = nullptr);

    QString TargetEmployerCode, TargetEmployerName;
    // The employer search: true with the chosen code and name.
    std::function<bool(QString& code, QString& name)> GetEmpRecord;
    void EmployerButtonClick();

    QLineEdit* BatchNameEdit;
    QCheckBox* cbAlwaysRecordHoursWorked;
    QCheckBox* cbDeleteNonPayments;
    QCheckBox* cbSkipReceipts;
    QCheckBox* cbUpdateEmployer;
    QLineEdit* SetEmployerToEdit;
    QToolButton* EmployerButton;
    QCheckBox* cbUpdateBankCode;
    QLineEdit* BankCodeEdit;
    QCheckBox* cbUnpaidChargesOnlyIfNoDeduction;
    QLabel *CountLabel, *PaymentNoDeductionChargeLabel, *TotalDeductionLabel, *TotalChargeLabel, *CheckAmountLabel;
    QPushButton *OKButton, *CancelButton;

private:
    TDataSet& batch_;
};

class OSTRIVO_ENTRY_EXPORT TConfirmBatchForm : public TORVUEXPConfirmBatchForm {
    Q_OBJECT
public:
    using TORVUEXPConfirmBatchForm::TORVUEXPConfirmBatchForm;
};
