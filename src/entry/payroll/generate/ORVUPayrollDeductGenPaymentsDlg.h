#pragma once
// "Auto Generate Payments": whom a payroll-deduction batch's rows are generated for. Current
// employees or the last finalized batch of a contractor, members with a bank code, a custom member
// selection, an import file (then its options: how members are identified, where excess money goes,
// the default working-dues months of local "0006"), all active members, or the association's
// remittance service. Finish counts what will be generated and asks before it closes; every error
// keeps the dialog open with the message shown. The choices are remembered per user.
//
// The dialog works on its screen's batch row and data sets; the rules live in GenPaymentsRules.
#include "entry/EntryExport.h"
#include "db/access/NoBDE.h"
#include "entry/payroll/generate/GenPaymentsRules.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QWidget;
class TORVUEXPPayrollDeductionForm;
class TcsPropertySaver;

class OSTRIVO_ENTRY_EXPORT TORVUPayrollDeductGenPaymentsDlg : public QDialog {
    Q_OBJECT
    // The remembered choices (the property saver keeps them per user).
    Q_PROPERTY(QString Choice READ Choice WRITE SetChoice)
    Q_PROPERTY(QString IdentifyChoice READ IdentifyChoice WRITE SetIdentifyChoice)
    Q_PROPERTY(QString ExcessChoice READ ExcessChoice WRITE SetExcessChoice)
    Q_PROPERTY(QString Ticks READ Ticks WRITE SetTicks)
    Q_PROPERTY(QString ImportFolder MEMBER ImportFolder)
public:
    explicit TORVUPayrollDeductGenPaymentsDlg(TORVUEXPPayrollDeductionForm& screen, QWidget* parent = nullptr);
    ~TORVUPayrollDeductGenPaymentsDlg() override;

    // Called with the manage-imports screen just before it shows (nothing here).
    virtual void BeforeManageImports(QWidget* form) { (void)form; }

    // The chosen employer of the contractor choices; starts as the batch's.
    QString SelectionEmployercode;
    QString TargetEmployerCode, TargetEmployerName;
    int SkipLineCount = 0;
    // The working-dues months of an imported row (local "0006"), set by the Options page's Finish.
    int DefaultImportWorkingDuesQty = 1;
    // Picks a file for "Browse" (the import file); empty when cancelled. Tests set it.
    std::function<QString(const QString& folder)> ChooseImportFile;
    // The employer search: true with code and name when one was chosen. Unset, the employer search
    // "Employer Search" asks. Tests set it.
    std::function<bool(QString& code, QString& name)> ChooseEmployer;
    QString ImportFolder;
    // The program's query folder (the main window's), where the query builder and "Browse" start and
    // where a query file named without a folder lies.
    QString QueryFolder;
    // Picks a query file for "Browse"; empty when cancelled. Tests set it.
    std::function<QString(const QString& folder)> ChooseQueryFile;
    // The file QueryFileEdit names: as it stands with a folder, else in the query folder.
    QString QueryFilePath() const;
    // Stores a chosen query file in the batch's CUSTOM_QUERY_FILE and QueryFileEdit.
    void StoreQueryFile(const QString& fileName);

    // "Finish"/"Next" of the Intro page and "Finish" of the Options page; false keeps the dialog open.
    bool IntroNextClick();
    bool FinishOptionsClick();
    // Prepares the chosen member list (in AutoGenQuery) or the import file and counts it.
    int CountGenerationTargets();
    // The batch's INCLUDE_... flags.
    bool BatchFlag(const char* column) const;
    void SetupIntroPage();

    QString Choice() const;
    void SetChoice(const QString& name);
    QString IdentifyChoice() const;
    void SetIdentifyChoice(const QString& name);
    QString ExcessChoice() const;
    void SetExcessChoice(const QString& name);
    QString Ticks() const;
    void SetTicks(const QString& ticks);

    // The member list of the member choices.
    TQuery AutoGenQuery;

    QStackedWidget* Pages;
    QWidget *Intro, *Options, *QueryPanel, *ImportFilePanel;
    QRadioButton *rbCurrentEmployees, *rbLastBatch, *rbBankCode, *rbCustomQuery, *rbImport, *rbAllMembers, *rbQeraStar;
    QLineEdit *ContractorCodeEdit, *QueryFileEdit, *ImportFileEdit;
    QPushButton *ContractorButton, *ImportBrowseButton, *ManageImportsButton, *QueryEditButton, *QueryBrowseButton,
            *QueryNewButton;
    QCheckBox *cbActiveOnly, *cbActiveOnlyLastBatch, *cbActiveOnlyBankCode, *cbMatchEmployeeIDAndEmployer;
    QComboBox* BankCodeLookupCombo;
    QPushButton *bbIntroNext, *IntroCancel, *OptionsCancel, *BackButton, *bbFinishOptions, *HelpButton;
    QRadioButton *rbSSN, *rbEmployeeID, *rbCardNumber;
    QWidget* WorkingDuesMonthsLabel;
    QSpinBox* WorkingDuesMonthsSpinner;
    QGroupBox* gbApplyExcess;
    QRadioButton *rbApplyExcessBasic, *rbApplyExcessWorking, *rbApplyExcessNone;
    TcsPropertySaver* PropertySaver;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // Shows the error, marks the control and keeps the dialog open.
    bool Refuse(const QString& message, QWidget* mark = nullptr);
    bool ChooseSpecification();
    // "Edit" and "New": the query builder on the file (empty: a new query); a query the designer saved
    // under another name is stored.
    void OpenQueryBuilder(const QString& fileName);
    bool ApplyNamedSpecification();
    void ShowOptionsPage();
    // The rows of the open member list (its cursor back on the first).
    int CountOpenMemberList();
    TORVUEXPPayrollDeductionForm& screen_;
    bool loaded_ = false;
};

// The screen's wizard (no behaviour of its own).
class OSTRIVO_ENTRY_EXPORT TPayrollDeductGenPaymentsDlg : public TORVUPayrollDeductGenPaymentsDlg {
    Q_OBJECT
public:
    explicit TPayrollDeductGenPaymentsDlg(TORVUEXPPayrollDeductionForm& screen, QWidget* parent = nullptr);
};
