#pragma once
// "Edit Payment Charges": the tree of the five charge categories and their charges, the edit page
// of one charge (its codes, description and flags, the advanced options) with its rates, either in
// the rate grid or as one amount. The rules live in TChargeTypeEditor and TChargeRateRules; the
// screen shows their rows and asks the person their questions.
#include "dues/setup/charges/ChargeRateRules.h"
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "entry/EntryExport.h"
#include "framework/forms/Entry.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDatabase;

class OSTRIVO_ENTRY_EXPORT TORVUEXPChargeEditForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TORVUEXPChargeEditForm(QWidget* owner = nullptr);
    ~TORVUEXPChargeEditForm() override;

    // --- the layers' operations
    virtual void ChargeItemHook() {}
    virtual void PrepareCouncilLookup();
    virtual bool HideJobClassColumn() { return false; }
    virtual bool IsCouncilItem(const QString& chargeCode, int itemNumber) {
        return dues::TChargeRateRules::IsCouncilItem(chargeCode, itemNumber);
    }

    // --- commands (the buttons call these)
    void FillTree();
    bool SelectCharge(const QString& chargeCode, int itemNumber);
    bool SelectCategory(int sortGroup);
    void AddCustomCharge();
    void DeleteCharge();
    // False when a check or the database refused; the charge stays in edit.
    bool SaveCharge();
    void CancelCharge();
    void AddRateRow();
    void DeleteRateRow();
    void ToggleAdvancedOptions();
    void ConfigureRateDisplay();
    bool AllowClose() override;

    bool Editing() const { return editing_; }
    const dues::TChargeRow& CurrentCharge() const { return current_; }
    const dues::TRateDisplay& RateDisplay() const { return display_; }

    QTreeWidget* ChargeTree;
    QPushButton *AddChargeButton, *DeleteButton, *SaveButton, *CancelButton, *AdvancedButton, *AddRateButton, *DeleteRateButton;
    QCheckBox* HideInactiveCheck;
    QStackedWidget* Pages;
    QWidget *InfoPage, *EditPage;
    QLabel* InfoLabel;
    QLineEdit *IoCodeEdit, *ChargeCodeEdit, *DescriptionEdit, *ChargeAmountEdit, *MinimumEdit, *MaximumEdit;
    QCheckBox *ActiveCheck, *UserInputsCostCheck, *ShowDetailCheck, *UseEffectiveDatesCheck, *UseJobClassesCheck;
    QRadioButton *ConstantRateRadio, *UseFormulasRadio;
    QGroupBox *AdvancedGroup, *SingleRatePanel, *DetailGroup;
    QWidget* SortPanel;
    QComboBox *SortCombo, *RoundoffCombo;
    QSpinBox* PlacesSpin;
    QTableWidget* RateGrid;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTreeWidgetItem* CategoryNode(int sortGroup) const;
    void ShowCharge(const dues::TChargeRow& row, bool isNew);
    void ShowCategory(int sortGroup);
    void ReadEditors();
    void SetEditing(bool on);
    void ShowRates();
    QList<dues::TRateRow> RatesShown();
    void Protect(QLineEdit* edit, bool readOnly);
    // A rate cell with its editor: a choice list, the count spin or plain text.
    void SetRateCell(int r, int c, const dues::TRateRow& row);
    QString RateCellText(int r, int c) const;
    void MarkRefused(QWidget* editor);
    void ResetEditorColours();
    bool AskOk(const QString& question);

    TDatabase& database_;
    std::unique_ptr<dues::TChargeTypeEditor> editor_;
    QList<dues::TChargeRow> charges_;
    dues::TChargeRow current_;
    QList<dues::TRateRow> readRates_;  // as the database holds them
    QList<dues::TRateRow> editRates_;  // with the edits so far
    dues::TRateDisplay display_;
    dues::TLastRate lastRate_;
    QList<std::pair<QString, QString>> jobClasses_, councils_;
    int category_ = dues::ccLocalCharges;
    bool seesAllCodes_ = false;
    bool editing_ = false;
    bool showing_ = false;
    bool shownOnce_ = false;
};
