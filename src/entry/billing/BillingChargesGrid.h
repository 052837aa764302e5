#pragma once
// "Additional Charges to Bill:": the extra charges of a billing definition, one row per charge code,
// edited in place with insert, delete, edit, post and cancel. The code is chosen from the active
// charge types other than the built-in ones and brings its description; an amount left blank (or 0)
// is priced for each member. An amount typed before a code cancels the row with a word.
#include "entry/EntryExport.h"
#include "entry/billing/BillingRun.h"

#include <QWidget>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The charge codes an additional charge may name, with their descriptions, in code order.
OSTRIVO_ENTRY_EXPORT std::vector<std::pair<QString, QString>> BillingAdditionalChargeChoices(TDatabase& database);
// Every active charge type, for the choice of the unpaid charges billed.
OSTRIVO_ENTRY_EXPORT std::vector<std::pair<QString, QString>> BillingActiveChargeTypes(TDatabase& database);

class OSTRIVO_ENTRY_EXPORT TBillingChargesGrid : public QWidget {
    Q_OBJECT
public:
    static const QString kCodeFirst;
    static const QString kCodeRequired;

    explicit TBillingChargesGrid(QWidget* parent = nullptr);

    void SetChoices(std::vector<std::pair<QString, QString>> choices);
    // Shows the stored rows; a pending row is dropped.
    void SetCharges(const std::vector<TBillingAdditionalCharge>& charges);
    // The posted rows.
    const std::vector<TBillingAdditionalCharge>& Charges() const { return charges_; }
    bool Editing() const { return pendingRow_ >= 0; }

    void Insert();
    void Delete();
    void Edit();
    // Posts the pending row; refuses with a message (and keeps the row) when it cannot be kept.
    bool Post();
    void Cancel();

    // The cells of a row, for the screen's own use and its tests.
    QComboBox* CodeCombo(int row) const;
    QLineEdit* AmountEdit(int row) const;

    QTableWidget* Grid;
    QPushButton *InsertButton, *DeleteButton, *EditButton, *PostButton, *CancelButton;

private:
    void ShowRows();
    void AddRow(const TBillingAdditionalCharge& charge);
    void SetRowEditable(int row, bool editable);
    void CodeChosen(int row);
    void AmountTyped(int row);
    void UpdateButtons();

    std::vector<std::pair<QString, QString>> choices_;
    std::vector<TBillingAdditionalCharge> charges_;
    int pendingRow_ = -1;
    bool inserting_ = false;
};
