#pragma once
// The payment history page's commands on the member screen: "History Type:" filters the member's
// transactions, each row is coloured by its state ("Color Legend" explains the colours), "Transaction
// Details" opens a transaction on the payment screen under the activity rights, and the "IO Portion"
// item of the initiation and difference fee edits explains the international office's portions.
// "Receipt" reprints the receipt of the current transaction after "Reprint Receipt?". The
// transaction-details screen, the repair tool and the drawing of a reprinted receipt are not in this
// build yet and say so.
#include "records/RecordsExport.h"

#include <QObject>
#include <QString>
#include <functional>

class QPoint;
class QWidget;

class QAction;
class QButtonGroup;
class QMenu;
class QPushButton;
class QVBoxLayout;
class TORVUExpMemberForm;

class OSTRIVO_RECORDS_EXPORT TMemberHistoryPage : public QObject {
    Q_OBJECT
public:
    // Adds the page's commands to `layout` (the history page's) and binds the grid and the fee edits.
    TMemberHistoryPage(TORVUExpMemberForm& form, QVBoxLayout& layout);

    QButtonGroup* HistoryTypeGroup = nullptr;
    QPushButton* bbReceipt = nullptr;
    QPushButton* LegendBtn = nullptr;
    QPushButton* OpenTransactionBtn = nullptr;
    QPushButton* TransMedicBtn = nullptr;
    QAction* IOPortion1 = nullptr;

    void IMHFilterHistory(int index);
    void IMHLegendBtnClick();
    void IMHOpenTransactionBtnClick();
    // True when the user may not open the current transaction.
    bool IMHNotAllowedToEditThis();
    void IMHOpenTransaction();
    void IMHShowTransDetails();
    void IMHTransMedicBtnClick();
    // "Reprint Receipt?" and, on Yes, the reprint of the current transaction's receipt.
    void bbReceiptClick();
    void IMHbbReceiptClick();
    // The fee summary of the initiation fee (`difference` false) or of the difference in fee.
    void IMHIOPortion1Click(bool difference);
    // Shows the legend's and the fee summary's dialogs; tests replace it to read them.
    static void SetDialogRunner(std::function<void(QWidget& dialog)> runner);

private:
    void ShowFeeMenu(QWidget* edit, const QPoint& at, bool difference);
    TORVUExpMemberForm& form_;
};
