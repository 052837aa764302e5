#pragma once
// "Create and Edit Standard Charges": flat-rate charges, each a charge type with one item and its
// formula rows by effective date. The grid lists them; the editors show the current one. The rules
// live in TStandardCharges.
#include "dues/setup/charges/StandardCharges.h"
#include "entry/EntryExport.h"
#include "framework/forms/Entry.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TStandardChargeForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TStandardChargeForm(QWidget* owner = nullptr);
    ~TStandardChargeForm() override;

    // The text prompt for a new code; empty when cancelled or refused (the refusal shown).
    QString AskNewChargeCode();
    void InsertCharge();
    bool SaveCharge();
    void DeleteCharge();
    void ChangeCode();
    bool SelectRow(int row);
    bool AllowClose() override;

    const dues::TStandardCharge* Current() const { return current_ >= 0 ? &rows_[current_] : nullptr; }

    QTableWidget* ChargeGrid;
    QLineEdit *ChargeCodeEdit, *DescriptionEdit, *IoCodeEdit, *AmountEdit, *EffectiveDateEdit, *MinimumEdit, *MaximumEdit;
    QComboBox* RoundingCombo;
    QCheckBox *UserInputsCostCheck, *ActiveCheck, *HideCheck, *UseMinCheck, *UseMaxCheck;
    QPushButton *NewButton, *SaveButton, *DeleteButton, *ChangeCodeButton;

private:
    void Reload(const QString& code = {});
    void ShowCurrent();
    void ReadEditors();
    std::unique_ptr<dues::TStandardCharges> charges_;
    QList<dues::TStandardCharge> rows_;
    dues::TStandardChargeLast last_;
    int current_ = -1;
    bool dirty_ = false;
    bool filling_ = false;
};
