#pragma once
// The payroll-deduction screen's answers to finalizing and deleting: message boxes, the finalize
// confirmation form, the lists of changed amounts in the record dialog, and "Delete Payment(s)".
#include "entry/EntryExport.h"
#include "entry/payroll/PayrollFinalize.h"

#include <QDialog>
#include <functional>

class QRadioButton;
class QWidget;
class TDataSet;

// "Delete Payment(s)": one row or all rows of the batch.
class OSTRIVO_ENTRY_EXPORT TDeletePRDConfirmationDlg : public QDialog {
public:
    TDeletePRDConfirmationDlg(bool rowCurrent, QWidget* parent = nullptr);
    QRadioButton* rbSingle;
    QRadioButton* rbAll;
};

class OSTRIVO_ENTRY_EXPORT TPayrollFinalizeDialogs : public IPayrollFinalizeHost {
public:
    TPayrollFinalizeDialogs(QWidget* parent, TDataSet& batch, const QString& alias);

    void ShowError(const QString& message) override;
    void ShowInformation(const QString& message) override;
    void ShowNotes(const QString& caption, const QString& prompt, const std::vector<TPayrollFinalizeNote>& notes) override;
    bool ConfirmMixedSigns(const QString& question) override;
    bool ConfirmFinalize(const TPayrollFinalizeTotals& totals, TPayrollFinalizeOptions& options) override;
    void ShowProgress(int percent) override;
    bool ChooseDeletion(bool rowCurrent, bool& all) override;
    bool ConfirmYesNo(const QString& question) override;

    // The gauge of the screen.
    std::function<void(int)> OnProgress;

private:
    QWidget* parent_;
    TDataSet& batch_;
    QString alias_;
};
