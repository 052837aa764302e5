#pragma once
// TQuickPayPanel: "Quick Payments", the optional grid above the payment screen's charge grids. It shows
// the quick-pay rows and turns the keys, buttons and typed quantities into the rows' commands; the
// rules are TQuickPayRows'.
#include "entry/EntryExport.h"
#include "entry/payment/DebounceTimer.h"
#include "entry/payment/quickpay/QuickPayRows.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class TCustDuesActivityForm;

class OSTRIVO_ENTRY_EXPORT TQuickPayPanel : public QWidget {
    Q_OBJECT
public:
    TQuickPayPanel(TCustDuesActivityForm& form, QWidget* parent);
    ~TQuickPayPanel() override;

    // The grid columns.
    enum TColumn { colCharge, colPaidThru, colOwedQuantity, colOwedAmount, colToPayQuantity, colPlus, colMinus,
                   colToPayAmount, colClear, colDetail, colCount };
    static constexpr int kQuickPayDelay = 400;

    TQuickPayRows& Rows() { return rows_; }
    // Re-reads the grid from the rows (the current row stays current).
    void RefreshGrid();
    // The rows' cursor follows the grid's current row.
    void FollowGrid();
    // Runs a row command on the current row: nothing unless there is a row and the screen takes
    // changes; what the engine refuses is shown as an error.
    void RunRowCommand(const std::function<void()>& command);
    // The command of a key (the table of I, D, O, C, E, A, P, N); false for any other key.
    bool CommandKey(int key);

    // --- typed pay-now quantities
    void SetQuickPayTimer(std::unique_ptr<IDebounceTimer> timer);
    IDebounceTimer& QuickPayTimer() { return *timer_; }
    void ToPayTimerFired();
    void ToPayEditLeft();

    // --- commands
    void AddChargeClick(bool payNow);
    void ChargeChosen(int index);
    void PayPartClick();
    void ToggleDetail();
    void SetupClick();

    QTableWidget* QuickPayGrid;
    QLineEdit* ToPayEdit;
    QPushButton *PayAllOwedButton, *AddChargeButton, *AddChargeOwedButton, *PlusSB, *MinusSB, *QuickPayClearSB,
        *DetailExpandButton, *QuickPaySetupButton;
    QComboBox* ChargeLookup;
    QWidget* DetailDataInspector;
    QLineEdit *DetailUnitCostEdit, *DetailPaidThruEdit, *DetailGrossEdit, *DetailHoursEdit, *DetailRateEdit;
    QMenu* QuickPayPopupMenu;
    QAction *PayOwedItem, *PayAllOwedItem, *PayPartItem, *IncreaseItem, *DecreaseItem, *ClearItem, *AddNewItem,
        *AddNewOwedItem;

    // The user's list changed through the setup dialog (the screen keeps it per user).
    std::function<void(const QString& fieldList)> ListChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MayChange() const;
    void PlaceToPayEdit();
    void SetButtonStates();
    void PreparePopup();
    void ShowDetailFor();
    void WriteDetailValues();
    TCustDuesActivityForm& form_;
    TQuickPayRows rows_;
    std::unique_ptr<IDebounceTimer> timer_;
    bool payNewCharge_ = true;
    bool refreshing_ = false;
};
