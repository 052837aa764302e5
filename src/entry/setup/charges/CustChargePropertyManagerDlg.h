#pragma once
// "Charge Property Manager": every charge type with its flag sets, and the items of the current one
// with the calculation objects they name. The "..." buttons open the flag manager on a set; "Calc
// Names" gives stored names the exact letters of the calculator's objects. Below the items, a panel
// hidden here (the leaf shows it) holds the formula grid: the rate rows of the current item, written
// when another item is chosen or the dialog closes. The rules live in TChargeProperties,
// RepairCalcNames, the formula rows' rules and TChargeTypeEditor::SaveRates.
#include "dues/setup/charges/ChargeProperties.h"
#include "dues/setup/charges/ChargeFormulaRows.h"
#include "dues/setup/charges/ChargeSetupRows.h"
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QStringList>
#include <memory>

class QPushButton;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TCustChargePropertyManagerDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustChargePropertyManagerDlg(QWidget* parent = nullptr);
    ~TCustChargePropertyManagerDlg() override;

    void EditFlags(dues::TChargeFlagSet set);
    void RepairNames();
    void ShowItems();
    const QStringList& CalcNames() const { return calcNames_; }

    // Writes the formula grid's rows for its item; false (the message shown) when refused.
    bool PostFormulas();
    void AddFormula();
    void DeleteFormula();

    QTableWidget *TypeGrid, *ItemGrid;
    QPushButton *PaidThruFlagsButton, *SplitFlagsButton, *CalcNamesButton, *CloseButton;
    QWidget* FormulaPanel;
    QTableWidget* FormulaGrid;
    QPushButton *AddFormulaButton, *DeleteFormulaButton;

protected:
    void done(int result) override;
    // The test's answer in place of the flag manager (none: the manager itself).
    virtual bool AskFlags(int& value, const QString& filter);
    // The leaf's formula grid: shown, with its job-class choice, and filled for the current item.
    void ShowFormulaPanel();

private:
    void ShowTypes();
    bool PostItems();
    void ShowFormulas();
    void AddFormulaRow(const dues::TFormulaCells& cells);
    std::unique_ptr<dues::TChargeProperties> props_;
    QList<dues::TChargeTypeProps> types_;
    QList<dues::TChargeItemProps> items_;
    QStringList calcNames_;
    bool filling_ = false;
    bool itemsChanged_ = false;
    bool formulasShown_ = false;
    bool formulasChanged_ = false;
    QString formulaCode_;
    int formulaItem_ = -1;
    QList<dues::TRateRow> formulaOriginal_;
    QStringList lookupChoices_;
};
