#pragma once
// "Add New Pay Rates": a wizard that adds a dated pay rate to many members or job classes at once.
// Page 1 chooses members or job classes, page 2 which of them (all, one job class, one contract),
// page 3 the effective date and how each rate changes; leaving page 3 shows a preview of every row's
// result, and "Finish" makes the change. The rule is TPayRateChange's.
#include "dues/setup/jobclasses/PayRateChange.h"
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <memory>
#include <vector>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TAddPayRateForm : public TScaledForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAddPayRateForm(QWidget* parent = nullptr);
    ~TAddPayRateForm() override;

    static const QString kMustSelect;
    static const QString kNoJobClasses;
    static const QString kNoContracts;

    // Preselects the type (1 members, 2 job classes) and presses "Next" once.
    void Begin(int payRateSource);
    void Next();
    void Back();
    void Finish();
    int Page() const;
    TPayRateRequest Request() const;
    const std::vector<TPayRateResult>& Results() const { return results_; }
    // How many times the change ran, and whether the last run was a preview.
    int Runs = 0;
    bool LastRunWasPreview = true;

    // Screen state: "All", a job class code or a contract code.
    QString Selection = QStringLiteral("All");

    QStackedWidget* Pages;
    QRadioButton *MembersRadio, *JobClassesRadio;
    QGroupBox *MemberChoices, *ClassChoices;
    QRadioButton *AllMembersRadio, *MemberJobClassRadio, *MemberContractRadio, *AllClassesRadio, *ClassContractRadio;
    QDateEdit* EffectiveDateEdit;
    QRadioButton *FlatRadio, *IncreaseRadio, *PercentRadio;
    QLineEdit *FlatEdit, *IncreaseEdit, *PercentEdit;
    QLabel *TypeLabel, *ScopeLabel, *ChangeLabel, *EffectiveLabel;
    QTableWidget* ResultGrid;
    QPushButton *BackButton, *NextButton, *FinishButton, *CancelButton;

private:
    void ShowPage(int page);
    bool LeavePage2();
    bool RunChange(bool preview);
    void FillResults();
    void KindChosen();
    void FillSummary();
    QString ChooseFrom(const QString& caption, const QString& sql, const QString& emptyMessage);

    std::unique_ptr<TPayRateChange> change_;
    std::vector<TPayRateResult> results_;
};
