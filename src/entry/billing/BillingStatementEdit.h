#pragma once
// "Prepare Billing statements": picks or creates a billing definition, sets who is billed (a preset,
// or for the database administrator a stored SELECT) and what, then builds the statements and asks
// for the letters and labels through the report viewer. The work rows of the last run are removed
// when the screen closes. The rules live in TBillingRun.
#include "entry/EntryExport.h"
#include "entry/billing/BillingRun.h"
#include "framework/forms/tvnScaledForm.h"

#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TtvnDBPeriodSpin;

class OSTRIVO_ENTRY_EXPORT TBillingStatementEditForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TBillingStatementEditForm(QWidget* parent = nullptr);
    ~TBillingStatementEditForm() override;

    static const QString kLabelsFirst;

    void NewDefinition();
    void LoadDefinition(const QString& code);
    void PrintLetters();
    void PrintLabels();
    TBillingRun& Run() { return *run_; }
    const TBillingResult& LastResult() const { return last_; }

    QComboBox *CodeCombo, *PresetCombo, *SortCombo;
    QSpinBox* PresetMonthsSpin;
    QCheckBox *SqlMethodCheck, *BasicDuesCheck, *ReinstatementCheck, *WorkingDuesCheck, *UnpaidCheck,
            *CreateAllCheck, *PreviewCheck, *EmailCheck;
    TtvnDBPeriodSpin *BasicDuesSpin, *ReinstatementSpin, *WorkingDuesSpin;
    QPlainTextEdit *SqlMemo, *LetterTextMemo;
    QLineEdit* LetterTitleEdit;
    QPushButton *NewButton, *LettersButton, *LabelsButton, *CloseButton;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillCodes();
    void ShowDefinition();
    void ReadDefinition();
    QMap<QString, QString> LetterLabels();
    void EmailLetters();

    std::unique_ptr<TBillingRun> run_;
    TBillingDefinition definition_;
    TBillingResult last_;
    bool isAdministrator_ = false;
};
