#pragma once
// The quick-pay rows of the payment screen: one row per chosen active charge type, with what the member
// owes of it and what the open transaction pays of it now. Window-free: the panel shows the rows and
// hands its keys and typed quantities here; the charges themselves change through the engine.
#include "entry/EntryExport.h"
#include "platform/data/ClientDataSet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TCustDuesActivityDataForm;
struct TProgramCharge;

// One line of the setup dialog's list.
struct OSTRIVO_ENTRY_EXPORT TQuickPaySetupItem {
    QString code;
    QString description;
    bool checked = false;
};

class OSTRIVO_ENTRY_EXPORT TQuickPayRows {
public:
    explicit TQuickPayRows(TCustDuesActivityDataForm& engine);

    // Every active charge type, one row each, never written back.
    TClientDataSet QuickPaidThruBDS;
    // Reads the active charge types anew (the shown list is applied afterwards).
    void Open();
    bool IsOpen() const { return QuickPaidThruBDS.Active(); }

    // --- the user's choice of rows: double-quoted codes separated by commas, in display order
    // With an empty list every row shows, by description; otherwise only the listed codes that are
    // active charge types, in list order. The cursor goes to the first row.
    void ApplyUserList(const QString& fieldList);
    const QString& UserList() const { return userList_; }
    // The codes of the rows shown, in display order.
    QStringList ShownCodes();

    // --- the setup dialog: the rows shown now (checked), then every other active type by description
    std::vector<TQuickPaySetupItem> SetupItems();
    // The list of the checked items in their order.
    static QString FieldListOf(const std::vector<TQuickPaySetupItem>& items);

    // --- the charges that "Add Charge" offers: active types that are not rows shown, by description
    std::vector<TQuickPaySetupItem> EligibleCharges();

    // --- one row (the current one)
    bool LocateCode(const QString& chargeCode);
    // Recomputes the current row from the member's paid-thru row and the transaction's charges.
    void RecalcRow();
    void RecalcAllRows();
    // The pay-now quantity made real: the row's paid charge is unpaid, then its unpaid charge (or that
    // one) is repriced and paid, or deleted for 0; without either a new charge is made and paid.
    void SetPayNowQuantity(int quantity);
    // An owed quantity: an unpaid charge of the quantity is made for the row.
    void SetOwedQuantity(int quantity);

    // --- the commands of the keys and the popup menu (the current row)
    void Increase();
    void Decrease();
    // Only when something is owed.
    void PayOwed();
    void Clear();
    // Pay Owed on every row shown that owes something; then the first row.
    void PayAllOwed();
    // A money ("Z") row that owes something.
    bool CanPayPart();
    bool IsMoneyRow();
    int ToPayQuantity();
    int OwedQuantity();

    // A new row for a charge type chosen by "Add Charge" (payNow) or "Add Charge Owed", with a quantity
    // of one; a code that is not an active type is refused.
    void AddCharge(const QString& chargeCode, bool payNow);

    // Whether a row offers the detail values (the screen's ShowQuickPayDetail).
    std::function<bool(const QString& chargeCode)> ShowDetail;

private:
    QString Code();
    void ApplyFilterAndOrder(bool filtered);
    TCustDuesActivityDataForm& engine_;
    QString userList_;
    bool filtered_ = false;
};

// The codes of a saved list ("\"D\",\"W\"" -> D, W); blanks around items are passed over.
OSTRIVO_ENTRY_EXPORT QStringList QuickPayListCodes(const QString& fieldList);
