#pragma once
// The "Contracts" screen: the list of contracts ("&Table") and the detail of one ("&Detail": its basic
// fields and notes, its job classes, its signatory employers). A double click on an employer or a job
// class opens that screen on it. Deleting a contract asks twice, the second time for a typed "YES";
// "Cascade Dates" writes the common expiration dates to the signatories. The rules are
// TContractRules'.
#include "dues/setup/jobclasses/ContractRules.h"
#include "entry/EntryExport.h"
#include "framework/forms/Entry.h"

#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class TFieldHelp;
class TtvnDBLookupDlg;

class OSTRIVO_ENTRY_EXPORT TORVUAdvancedContractForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TORVUAdvancedContractForm(QWidget* owner = nullptr);
    ~TORVUAdvancedContractForm() override;

    static const QString kConfirmCaption;
    static const QString kConfirmPrompt;

    // --- the screen's virtual operations
    // The job classes of the current contract's variant (only while "Job Classes" is the page shown).
    virtual void RefreshContractJobClasses();
    // "ALL", "NONE", or a contract code; afterwards the detail pages are enabled only with contracts listed.
    virtual void SearchContracts(const QString& mode);

    void GetFormRecord(const QString& action, const QStringList& valueList) override;

    // --- commands
    void ShowTable();
    void ShowDetail();
    void NewContract();
    void SaveContract();
    void DeleteContract();
    void CascadeDates();
    // "&Find": the contract search; the contract chosen is shown in the detail view.
    void FindContract();
    void AddNote();
    void AddVariant();
    void DeleteVariant();
    void EmployerDoubleClicked(int row);
    void JobClassDoubleClicked(int row);
    QString CurrentCode() const;
    int ContractCount() const { return int(contracts_.size()); }

    QPushButton *TableButton, *FormButton, *FindButton, *NewButton, *SaveButton, *DeleteButton, *CascadeButton;
    QStackedWidget* Views;
    // The contract search.
    TtvnDBLookupDlg* FindDialog = nullptr;
    // "What is this Field?" on the contract's edits.
    TFieldHelp* FieldHelp = nullptr;
    QTableWidget* ContractGrid;
    QTabWidget* DetailPages;
    QWidget *BasicPage, *VariantPage, *JobClassPage, *EmployerPage;
    QLineEdit *CodeEdit, *DescriptionEdit;
    QDateEdit *StartDateEdit, *EndDateEdit;
    QCheckBox *BondCheck, *InactiveCheck;
    QTableWidget *NoteGrid, *VariantGrid, *JobClassGrid, *EmployerGrid;
    QPushButton *AddNoteButton, *AddVariantButton, *DeleteVariantButton;

    enum VariantColumn { colVariant, colVariantDescription, colExpire, colNotify, colOneExpireDate };

protected:
    void FillDetail();
    void FillJobClasses(const std::vector<TContractJobClass>& classes);
    void FillVariants();
    // A variant's cell edited: the variant is written at once.
    void VariantCellChanged(int row, int column);

    std::unique_ptr<TContractRules> rules_;
    std::vector<TContract> contracts_;
    std::vector<TContractSignatory> signatories_;
    std::vector<TContractJobClass> jobClasses_;
    std::vector<TContractVariant> variants_;
    bool fillingVariants_ = false;
    // The variant whose job classes the edition lists (the current row of the variants; empty: the
    // contract's classes without one).
    QString VariantCode;
    bool inserting_ = false;
};
