#pragma once
// "Search for Transaction", the advanced search opened by the main window's "Transaction Search":
// payments by date ranges, check number and amounts, with the charges the current payment paid and
// the totals under the list. The search runs in TAdvancedTransSearch.
#include "entry/EntryExport.h"
#include "entry/search/AdvancedTransSearch.h"
#include "framework/forms/tvnScaledForm.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TAdvancedSearchTransDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TAdvancedSearchTransDlg(QWidget* parent = nullptr);

    void RefreshClick();
    const QList<TAdvancedTransRow>& Rows() const { return rows_; }

    QCheckBox *cbFilterBatchDate, *cbFilterTransDate;
    QDateEdit *BatchDateFrom, *BatchDateTo, *TransDateFrom, *TransDateTo;
    QLineEdit *CHeckNumberEdit, *ChargeAmountEdit, *PaymentAmountEdit, *CreditAmountEdit;
    QPushButton* RefreshBtn;
    QTableWidget *TransGrid, *FooterGrid, *ChargeGrid;

private:
    void ShowCharges();

    QList<TAdvancedTransRow> rows_;
};
