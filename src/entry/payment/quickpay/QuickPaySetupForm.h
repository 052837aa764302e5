#pragma once
// TQuickPaySetupForm: "QuickPay Setup", the check-box list of the charge types the quick-pay grid shows,
// in the order the user drags them into.
#include "entry/EntryExport.h"
#include "entry/payment/quickpay/QuickPayRows.h"

#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

class OSTRIVO_ENTRY_EXPORT TQuickPaySetupForm : public QDialog {
    Q_OBJECT
public:
    TQuickPaySetupForm(const std::vector<TQuickPaySetupItem>& items, QWidget* parent);
    // The list as it stands, in its order.
    std::vector<TQuickPaySetupItem> Items() const;
    // Moves an item before another (or to the end for -1), as a drop does.
    void MoveItem(int from, int before);
    void UnselectAll();

    QListWidget* ChargeList;
    QPushButton* UnselectAllButton;
};
