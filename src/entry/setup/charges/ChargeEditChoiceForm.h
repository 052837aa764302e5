#pragma once
// "Edit Charges": the charge types and their items as a tree. A charge type is added ("New Charge
// Type") and edited ("Edit Charge Type", or a double click) on "Edit Charge Type", and with its item
// roster on "Edit Charge"; "New Item" adds an item under it. The chosen item is shown on an "Edit
// Charge Item" beside the tree ("Edit Charge Item", or a double click, opens one on its own). The
// calculation objects live in MyCalcForm and are kept as the calculator's document when the screen
// closes (pending edits of both levels saved first), so that every calculator made afterwards has them.
#include "dues/pricing/ChargeCalcForm.h"
#include "dues/setup/charges/CalcChooser.h"
#include "dues/setup/charges/ChargeProperties.h"
#include "dues/calc/CalcLookups.h"
#include "entry/EntryExport.h"
#include "framework/forms/Entry.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;
class TCalcLevelPanel;
class TChargeItemEditForm;

class OSTRIVO_ENTRY_EXPORT TChargeEditChoiceForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TChargeEditChoiceForm(QWidget* owner = nullptr);
    ~TChargeEditChoiceForm() override;

    dues::TChargeCalcForm MyCalcForm;
    // Asks "Choose Calculation" (a test answers in its place); false when cancelled.
    std::function<bool(bool allowNil, dues::TtvnCustomCalc*& result)> ChooseCalculation;
    // The number source of new objects' names (a test fixes it; none: random).
    dues::TtvnRandomName RandomNumber;

    bool SelectItem(const QString& chargeCode, int itemNumber);
    void ChangeCalculation();
    void ChooseDateCalculation();
    void SaveConstant();
    // "Edit Charge" on the selected charge type (or the charge of the selected item).
    void EditCharge();
    // "New Charge Type": "Edit Charge Type" on a new one; the type saved is selected.
    void NewChargeType();
    // "Edit Charge Type" on the selected charge type (or the charge of the selected item).
    void EditChargeType();
    // "Edit Charge Item" on its own for the selected item; the item beside the tree shows it after.
    void EditChargeItem();
    // The item's description, "Active?" and date variable type.
    void SaveItemFields();
    // "New Item" under the selected charge type (or the charge of the selected item); selects it.
    void NewItem();
    void ChangeSecondCalculation();
    void AddSecondCalculation();
    bool AllowClose() override;
    const dues::TCalcLevel& FirstLevel() const;
    // The code of the selected charge type (or of the selected item's); empty without a selection.
    QString SelectedChargeCode() const;

    QTreeWidget* ChargeTree;
    TChargeItemEditForm* ItemEditor;
    QWidget* ItemPanel;
    QLabel *CalcNameLabel, *DateCalcNameLabel, *TypeLabel;
    QLineEdit* ItemDescriptionEdit;
    QCheckBox* ItemActiveCheck;
    QComboBox* ItemDateTypeCombo;
    QPushButton* SaveItemButton;
    QWidget* ConstantPage;
    QLineEdit* ConstantValueEdit;
    QPushButton *ChangeButton, *ChooseButton, *SaveConstantButton, *EditChargeButton, *NewItemButton;
    QPushButton *NewChargeTypeButton, *EditChargeTypeButton, *EditItemButton;
    TCalcLevelPanel *InitialLevel, *SecondLevel;
    QPushButton *ChangeSecondButton, *AddSecondButton;

private:
    void FillTree();
    void ShowItem();
    bool SelectChargeType(const QString& chargeCode);
    std::unique_ptr<dues::TChargeProperties> props_;
};
