#pragma once
// "Edit Charges": the charge types and their items as a tree; for the chosen item, which calculation
// object prices it ("Change", never none) and which takes the charge date ("Choose"), with the
// object's kind and, for a constant, its amount. The objects live in MyCalcForm and are kept as the
// calculator's document when the screen closes, so that every calculator made afterwards has them.
#include "dues/pricing/ChargeCalcForm.h"
#include "dues/setup/charges/CalcChooser.h"
#include "dues/setup/charges/ChargeProperties.h"
#include "entry/EntryExport.h"
#include "framework/forms/Entry.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

class OSTRIVO_ENTRY_EXPORT TChargeEditChoiceForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TChargeEditChoiceForm(QWidget* owner = nullptr);
    ~TChargeEditChoiceForm() override;

    dues::TChargeCalcForm MyCalcForm;
    // Asks "Choose Calculation" (a test answers in its place); false when cancelled.
    std::function<bool(bool allowNil, dues::TtvnCustomCalc*& result)> ChooseCalculation;

    bool SelectItem(const QString& chargeCode, int itemNumber);
    void ChangeCalculation();
    void ChooseDateCalculation();
    void SaveConstant();
    bool AllowClose() override;
    const dues::TCalcLevel& FirstLevel() const { return level_; }

    QTreeWidget* ChargeTree;
    QWidget* ItemPanel;
    QLabel *CalcNameLabel, *DateCalcNameLabel, *TypeLabel;
    QWidget* ConstantPage;
    QLineEdit* ConstantValueEdit;
    QPushButton *ChangeButton, *ChooseButton, *SaveConstantButton;

private:
    void FillTree();
    void ShowItem();
    std::unique_ptr<dues::TChargeProperties> props_;
    dues::TChargeItemProps item_;
    bool hasItem_ = false;
    dues::TCalcLevel level_;
};
