#pragma once
// "Search for a Transaction": the criteria of a member transaction, the batch to search in (the
// caller's or all available ones), the matches and the one chosen. The search itself runs in
// TTransactionSearch; this form holds the controls. The generic layer has the quick field
// ("SSN, Last Name or Card #") and the number fields; the leaf adds the member fields.
#include "entry/EntryExport.h"
#include "entry/search/TransactionSearch.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TCustomSearchTransForm : public QDialog {
    Q_OBJECT
public:
    explicit TCustomSearchTransForm(QWidget* parent = nullptr);

    // --- set by the caller before Initialize
    TTransSearchScope Scope;  // InCallersBatch and OriginalBatchID follow the radio group
    QString OriginalBatchCode;
    QList<int> AvailableBatches;
    TQuickSearchType QuickSearchType = qsNone;

    // Empties the fields, the results and the message; the first radio item names the caller's batch.
    void Initialize();
    void ClearEdits();
    void SearchBtnClick();
    // The chosen row (the grid's current one); -1 without one.
    int ChosenTransactionID() const;
    int ChosenBatchID() const;
    bool ClosedByGoTo() const { return closedByGoTo_; }
    const QList<TFoundTransaction>& Rows() const { return rows_; }

    // --- the layers' operations
    virtual void FocusFirstSearchField();
    virtual void FocusUsedSearchField();
    virtual bool SearchCriteriaMissing() const;
    virtual TQuickSearchType GetQuickSearchType(const TTransSearchCriteria& criteria) const;
    // The criteria the layer's fields give.
    virtual void AddCustomSQL(TTransSearchCriteria& criteria) const;

    // --- controls
    QLineEdit *QuickEdit, *FirstnameEdit, *TransNumEdit, *ReceiptNumEdit, *CheckNoEdit;
    QGroupBox* rgBatchSelect;
    QRadioButton *rbThisBatch, *rbAllBatches;
    QPushButton *SearchBtn, *ClearSearchBitBtn, *OKBitBtn, *BitBtn1, *PriorSearchBtn, *NextSearchBtn;
    QCheckBox *StayOpencbx, *ShowTransCB;
    QLabel* MessagePanel;
    QTableWidget* ResultGrid;

protected:
    void done(int result) override;
    QLineEdit* AddEdit(const char* name, const QString& label, int maxLength, int row = -1);
    TTransSearchCriteria CurrentCriteria() const;
    void LoadCriteria(const TTransSearchCriteria& criteria);
    QWidget* FieldPanel;

private:
    void ShowRows();
    void Choose(int row);
    void RecallSearch(int step);

    QList<TFoundTransaction> rows_;
    QList<TTransSearchCriteria> history_;
    int historyPos_ = -1;
    bool closedByGoTo_ = false;
};
