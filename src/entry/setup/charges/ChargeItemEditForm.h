#pragma once
// "Edit Charge Item": one charge-type item's own fields ("Item"), the calculation objects it names
// ("Advanced": the object that prices it, the one that takes the charge date, "Choose"), and its
// calculation levels ("Rate Calculations"): the initial object (a constant, a range or case list, or a
// programmed one, "Change" never offering none) and, under the current list entry, its second
// calculation ("Change", "Add Second Calculation"); leaving either group posts what it holds. The
// objects live in the calculator it is given; "Edit Charges" keeps them as the calculator's document
// when it closes. "Edit Charges" shows one beside its tree for the chosen item and opens one on its
// own for "Edit Charge Item".
#include "dues/calc/CalcDatasets.h"
#include "dues/setup/charges/CalcChooser.h"
#include "dues/setup/charges/ChargeProperties.h"
#include "entry/EntryExport.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCalcLevelPanel;
class TDatabase;

namespace dues {
class TCalcOwner;
class TtvnCustomCalc;
class TtvnCustomCalcListItem;
}  // namespace dues

class OSTRIVO_ENTRY_EXPORT TChargeItemEditForm : public QDialog {
    Q_OBJECT
public:
    // Embedded: a panel inside its parent, without its own "Close".
    TChargeItemEditForm(dues::TCalcOwner& calcForm, TDatabase& database, bool embedded, QWidget* parent = nullptr);
    ~TChargeItemEditForm() override;

    // Asks "Choose Calculation" (a test answers in its place); false when cancelled.
    std::function<bool(bool allowNil, dues::TtvnCustomCalc*& result)> ChooseCalculation;
    // The number source of new objects' names (none: random); the owner may point it at its own.
    const dues::TtvnRandomName* RandomSource;
    dues::TtvnRandomName RandomNumber;

    // Shows the item (none: the pages hidden).
    void SetItem(const dues::TChargeItemProps& item);
    void ClearItem();
    bool HasItem() const { return hasItem_; }
    const dues::TChargeItemProps& Item() const { return item_; }
    const dues::TCalcLevel& FirstLevel() const { return level_; }

    void ChangeCalculation();
    void ChooseDateCalculation();
    void SaveConstant();
    void SaveItemFields();
    void ChangeSecondCalculation();
    void AddSecondCalculation();
    // Writes what both levels' widgets hold into their objects; raises the refusal.
    void SavePending();

    QTabWidget* Pages;  // "Item", "Advanced", "Rate Calculations"
    QLabel *CodeLabel, *ItemNumberLabel;
    QLineEdit* ItemDescriptionEdit;
    QLabel *CalcNameLabel, *DateCalcNameLabel;
    QCheckBox* ItemActiveCheck;
    QComboBox* ItemDateTypeCombo;
    QPushButton *SaveItemButton, *ChooseButton, *ChangeButton;
    QLabel* TypeLabel;
    QWidget* ConstantPage;
    QLineEdit* ConstantValueEdit;
    QPushButton* SaveConstantButton;
    TCalcLevelPanel *InitialLevel, *SecondLevel;
    QPushButton *ChangeSecondButton, *AddSecondButton, *CloseButton;

signals:
    // The item's fields or calculation names were saved.
    void ItemSaved(const dues::TChargeItemProps& item);

protected:
    // Closing writes the levels' pending edits first; a refusal keeps the screen open.
    void done(int result) override;

private:
    // The application-wide focus watch; ended before the widgets go, as their destruction moves focus.
    QMetaObject::Connection focusWatch_;
    void ShowItem();
    void ShowSecondLevel();
    // The list entry under the first level's current row (the level's edits saved first); none
    // without a list or a row.
    dues::TtvnCustomCalcListItem* CurrentEntry();
    dues::TCalcOwner& calcForm_;
    TDatabase& database_;
    bool embedded_;
    std::unique_ptr<dues::TChargeProperties> props_;
    dues::TChargeItemProps item_;
    bool hasItem_ = false;
    dues::TCalcLevel level_;
};
