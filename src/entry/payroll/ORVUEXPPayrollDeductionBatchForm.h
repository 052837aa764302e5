#pragma once
// "Manage Payroll Deduction Batches": the list of open batches with New, Edit Details and Select, and
// the details of the screen's current batch row (contractor, name, periods, check amount, the dues
// and extra charges collected, the deduction method, the grid's display options). The controls write
// into the batch row as the person changes them; the screen posts or cancels the row afterwards. OK
// asks whether existing rows must be re-priced when a charge setting changed, and refuses a closed
// report period and missing required fields.
#include "entry/EntryExport.h"
#include "entry/payroll/PayrollBatchRules.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TDatabase;
class TPayrollDeductionData;
class TtvnDBPeriodSpin;

class OSTRIVO_ENTRY_EXPORT TORVUEXPPayrollDeductionBatchForm : public QDialog {
    Q_OBJECT
public:
    TORVUEXPPayrollDeductionBatchForm(TDatabase& database, TPayrollDeductionData& data, TPayrollBatchRules& rules,
                                      QWidget* parent = nullptr);
    ~TORVUEXPPayrollDeductionBatchForm() override;

    static const QString kPeriodWarning;
    static const QString kHelpText;

    // --- virtual operations
    virtual void RequiredBatchFieldsCheck();
    // True makes the screen skip the dialog (counted as cancelled).
    virtual bool DoBeforeShowBatchForm();
    virtual void SaveOriginalChargeValues();
    virtual bool ChargeCodeChanged(const QString& origChargeValue, const QString& currentChargeValue, int codeNumber);

    bool AnyChargeCodeChanged();
    bool IncludeWorkingDuesChanged() const { return rules_.IncludeWorkingDuesChanged(); }
    bool IncludeBasicDuesChanged() const { return rules_.IncludeBasicDuesChanged(); }
    bool IncludeDBsChanged() const { return rules_.IncludeDBsChanged(); }
    // Runs the employer search and applies the choice; false when it was cancelled.
    bool GetEmployer();
    // Colours the report period and shows or hides the warning.
    void SetupPeriodWarning(bool noWorries);

    // The employer search: true with the chosen code and name. The default runs "Employer Search".
    std::function<bool(QString& code, QString& name)> GetEmpRecord;
    // The screen's display options that are no batch columns.
    std::function<void(bool)> OnDisplayPriorityNotes, OnDisplayWorkPaidThru, OnDisplayCreditBalance;

    QString TargetEmployerCode, TargetEmployerName;
    bool RecalcNeeded = false;
    const TBatchChangeMarks& Marks() const { return rules_.Marks(); }

    // Pages (their tabs are hidden).
    void ShowManageBatches();
    void ShowBatchDetails();
    bool OnDetailsPage() const;
    // Fills the details from the batch row.
    virtual void LoadDetails();

    // Button handlers.
    void NewBatchClick();
    void EditDetailsClick();
    void SelectClick();
    void OKClick();
    void HelpClick();
    void ClearCharge(int number);

    QStackedWidget* Pages;
    QTableWidget* BatchGrid;
    QPushButton *NewBatchButton, *EditDetailsButton, *SelectButton;
    QLineEdit* BatchNameEdit;
    QLineEdit* ContractorEdit;
    QToolButton* ContractorButton;
    TtvnDBPeriodSpin* WorkPeriodSpin;
    TtvnDBPeriodSpin* ReportPeriodSpin;
    QLabel* PeriodWarningLabel;
    QLineEdit* CheckAmountEdit;
    QCheckBox* cbSkipReceipts;
    QCheckBox* cbIncludeWorkingDues;
    QCheckBox* cbIncludeBasicDues;
    QSpinBox* BasicMonthsSpin;
    std::array<QComboBox*, 4> ChargeLookups{};
    std::array<QToolButton*, 4> ChargeClearButtons{};
    QComboBox* DeductionMethodCombo;
    QLabel* SpecialOptionLabel;
    QPushButton* HelpButton;
    QCheckBox *cbDisplayGross, *cbDisplayHours, *cbDisplayJobClass, *cbDisplayPayRate, *cbDisplayWorkPeriod,
            *cbDisplayEmployeeID, *cbDisplayComment;
    QCheckBox *cbDisplayPriorityNotes, *cbDisplayWorkPaidThru, *cbDisplayCreditBalance;
    QPushButton *OKButton, *CancelButton;
    class QGroupBox* DuesGroup;

protected:
    void EditBatch();
    void SetField(const QString& name, const QVariant& value);
    void SetFlag(const QString& name, bool on) { SetField(name, on ? QStringLiteral("T") : QStringLiteral("F")); }
    void SetSpecialOptionLabel();
    void FillBatchGrid();
    bool loading_ = false;

    TDatabase& database_;
    TPayrollDeductionData& data_;
    TPayrollBatchRules& rules_;
};
