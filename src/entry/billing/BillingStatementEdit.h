#pragma once
// "Prepare Billing statements": a wizard of five pages moved through by Next and Back. Information
// picks or creates a billing definition; Members to be Billed sets who is billed (a preset, a query
// file, or for the database administrator a stored SELECT); Billing Charges what is billed, with the
// additional charges; Letter Options what the letter says and shows; Output builds the statements and
// asks for the letters and labels through the report viewer. The definition's edits are kept when the
// wizard closes and dropped by Cancel; the work rows of the last run are removed either way. The
// rules live in TBillingRun.
#include "entry/EntryExport.h"
#include "entry/billing/BillingRun.h"
#include "framework/forms/tvnScaledForm.h"

#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TBillingChargesGrid;
class TtvnDBPeriodSpin;

class OSTRIVO_ENTRY_EXPORT TBillingStatementEditForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TBillingStatementEditForm(QWidget* parent = nullptr);
    ~TBillingStatementEditForm() override;

    static const QString kLabelsFirst;
    static const QString kMonthsInArrears;

    enum TPage { ListingPage, BasicPage, BillingChargesPage, LetterOptionsPage, OutputPage };
    TPage CurrentPage() const;
    // The code of the definition the wizard works on; empty before one is chosen.
    QString CurrentCode() const { return definition_.Code; }

    // From the list of definitions: goes on with the definition of `code` from its members' page,
    // or starts on Information ready to create a new one (the new-definition defaults shown).
    void EditDefinition(const QString& code);
    void StartNewDefinition();

    void PrintLetters();
    void PrintLabels();
    TBillingRun& Run() { return *run_; }
    const TBillingResult& LastResult() const { return last_; }

    QStackedWidget* Pages;
    QWidget *ListingSheet, *BasicSheet, *BillingChargesSheet, *LetterOptionsSheet, *OutputSheet;
    QLabel* HeaderPanel;
    QPushButton *bbBack, *bbNext, *PrintButton, *bbClose, *CancelButton;
    // Information
    QRadioButton *NewTemplateRadio, *ExistingTemplateRadio;
    QListWidget* CodeList;
    QPushButton *FirstButton, *PriorButton, *NextRecordButton, *LastButton, *DeleteButton, *RefreshButton;
    // Members to be Billed
    QRadioButton *PresetMethodRadio, *QueryMethodRadio, *SqlMethodRadio;
    QRadioButton *AllActiveRadio, *ExactlyRadio, *OrMoreRadio;
    QSpinBox *ExactlyMonthsSpin, *OrMoreMonthsSpin;
    QLineEdit* QueryFileEdit;
    QPushButton *BrowseQueryButton, *NewQueryButton, *EditQueryButton;
    QPlainTextEdit* SqlMemo;
    // Billing Charges
    QCheckBox *BasicDuesCheck, *ReinstatementCheck, *WorkingDuesCheck, *DeathBenefitCheck, *UnpaidCheck,
            *SelectUnpaidCheck, *ShowWorkPtdCheck;
    TtvnDBPeriodSpin *BasicDuesSpin, *ReinstatementSpin, *WorkingDuesSpin;
    QListWidget* UnpaidCodesList;
    TBillingChargesGrid* ChargesGrid;
    // Letter Options
    QLineEdit* LetterTitleEdit;
    QPlainTextEdit* LetterTextMemo;
    QDateEdit* BillingDateEdit;
    QCheckBox *FinancialSecretaryCheck, *CreateAllCheck, *CopeCheck;
    QComboBox* NameFormatCombo;
    // Output
    QComboBox* SortCombo;
    QCheckBox *PreviewCheck, *EmailCheck;
    QPushButton *LettersButton, *LabelsButton;

signals:
    // A definition was created, deleted or stored.
    void DefinitionsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildListingSheet();
    void BuildBasicSheet();
    void BuildBillingChargesSheet();
    void BuildLetterOptionsSheet();
    void BuildOutputSheet();
    void ShowPage(TPage page);
    void Next();
    void Back();
    void GoToPrinting();
    bool LeaveListing();
    bool CreateDefinition();
    void UseDefinition(const QString& code);
    void FillCodes(const QString& select = QString());
    void DeleteChosenDefinition();
    void UpdateMethodControls();
    void UpdatePeriodControls();
    void UpdateChargeControls();
    void ShowDefinition();
    void ReadDefinition();
    void KeepDefinition();
    QMap<QString, QString> LetterLabels();
    void EmailLetters();

    std::unique_ptr<TBillingRun> run_;
    TBillingDefinition definition_;
    TBillingResult last_;
    bool isAdministrator_ = false;
    bool cancelled_ = false;
    QDate workingPeriod_;
};
