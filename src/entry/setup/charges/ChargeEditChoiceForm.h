#pragma once
// "Edit Charges": the charge types and their items as a tree; for the chosen item, which calculation
// object prices it ("Change", never none) and which takes the charge date ("Choose"), and the item's
// calculation levels: the initial object (a constant, a range or case list, or a programmed one) and,
// under the current list entry, its second calculation ("Change", "Add Second Calculation"). The
// objects live in MyCalcForm and are kept as the calculator's document when the screen closes (pending
// edits of both levels saved first), so that every calculator made afterwards has them.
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
    // The item's description, "Active?" and date variable type.
    void SaveItemFields();
    // "New Item" under the selected charge type (or the charge of the selected item); selects it.
    void NewItem();
    void ChangeSecondCalculation();
    void AddSecondCalculation();
    bool AllowClose() override;
    const dues::TCalcLevel& FirstLevel() const { return level_; }

    QTreeWidget* ChargeTree;
    QWidget* ItemPanel;
    QLabel *CalcNameLabel, *DateCalcNameLabel, *TypeLabel;
    QLineEdit* ItemDescriptionEdit;
    QCheckBox* ItemActiveCheck;
    QComboBox* ItemDateTypeCombo;
    QPushButton* SaveItemButton;
    QWidget* ConstantPage;
    QLineEdit* ConstantValueEdit;
    QPushButton *ChangeButton, *ChooseButton, *SaveConstantButton, *EditChargeButton, *NewItemButton;
    TCalcLevelPanel *InitialLevel, *SecondLevel;
    QPushButton *ChangeSecondButton, *AddSecondButton;

private:
    void FillTree();
    void ShowItem();
    void ShowSecondLevel();
    // The list entry under the first level's current row (the level's edits saved first); none
    // without a list or a row.
    dues::TtvnCustomCalcListItem* CurrentEntry();
    std::unique_ptr<dues::TChargeProperties> props_;
    dues::TChargeItemProps item_;
    bool hasItem_ = false;
    dues::TCalcLevel level_;
};
