#pragma once
// "Transaction Details" of one transaction of a member's history: the payment, the charge items it
// paid with their total and the basic, working and other subtotals (or, for an override transaction,
// the corrections made), hours and gross, and for the checked administrator login the audit of what
// it changed. The note menu edits the payment note; Print draws "TransDetails.rtm".
#include "dues/maintenance/TransactionDetails.h"
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;
class QTableWidget;
class TDatabase;

class OSTRIVO_ENTRY_EXPORT TTransHistoryDetailsForm : public TScaledForm {
    Q_OBJECT
    Q_PROPERTY(int TransactionTableID READ TransactionTableID WRITE SetTransactionTableID)
public:
    explicit TTransHistoryDetailsForm(QWidget* parent = nullptr);

    int TransactionTableID() const { return details_.TransactionTableID; }
    // Reads the transaction and fills the window.
    void SetTransactionTableID(int transactionTableID);
    const dues::TTransactionDetails& Details() const { return details_; }

    QLineEdit *DateEdit, *ReceiptEdit, *BatchEdit, *NoteEdit, *CheckEdit, *ActivityEdit, *ActDateEdit, *IOPeriodEdit,
        *AmountPaidEdit, *CreditEdit, *UserEdit, *TypeEdit;
    QGroupBox* ChargesPanel;
    QTableWidget *ChargeGrid, *CorrectionsGrid;
    QLabel *ChargeFooterLabel, *BasicLabel, *WorkLabel;
    QLineEdit *BasicTotalEdit, *WorkTotalEdit, *OtherTotalEdit, *SubTotalEdit, *GrossEdit, *HoursEdit;
    QGroupBox* AuditPanel;
    QTableWidget *AuditGrid, *MemberPaymentGrid;
    QPushButton *PrintDetails, *CloseButton;
    QAction *EnterEditPaymentNote1, *ShowAuditInformation1;
    int AuditPanelHeight = 0;

    void EnterEditPaymentNote1Click();
    void PrintDetailsClick();
    void ShowAuditInformation1Click();

    // The device Print draws on; by default the printer the person picks (null: cancelled).
    static void SetPrintDevice(std::function<QPagedPaintDevice*()> device);

protected:
    void FormShow() override;

private:
    TDatabase& Database();
    void Fill();
    void Guarded(const std::function<void()>& command);

    dues::TTransactionDetails details_;
};
