#pragma once
// "Manage Charge Amounts": the basic local dues amounts ("BLD" rows of the rate table) by job class
// or "DEFAULT" and effective date. The rules live in TBasicLocalDuesAmounts; edits are posted row by
// row, and pending ones when the dialog closes (a refused row keeps it open).
#include "dues/setup/charges/StandardCharges.h"
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <memory>

class QPushButton;
class QTabWidget;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TORVUManageChargeAmountsDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TORVUManageChargeAmountsDlg(QWidget* parent = nullptr);
    ~TORVUManageChargeAmountsDlg() override;

    void AddRow();
    void DeleteRow();
    // Saves every changed row; false when one was refused (it stays current).
    bool PostEdits();
    void Reload();

    QTabWidget* Pages;
    QTableWidget* AmountsGrid;
    QPushButton *AddButton, *DeleteButton, *CloseButton;

protected:
    void done(int result) override;

private:
    void SetRow(int r, const dues::TBasicLocalDuesRow& row);
    std::unique_ptr<dues::TBasicLocalDuesAmounts> amounts_;
    QList<dues::TBasicLocalDuesRow> rows_;
    QList<bool> changed_;
    QList<std::pair<QString, QString>> classes_;
    bool filling_ = false;
};
