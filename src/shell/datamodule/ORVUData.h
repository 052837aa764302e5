#pragma once
// The union edition's layer of the global data module: receipt reprints and balances, the dues
// repairs, documents linked to membership activities, the organising choices of job classes, the
// worksite dialog, a member's missing DB count, and the hidden audit's batch type and activity.
#include "shell/ShellExport.h"
#include "shell/datamodule/CustData.h"
#include "platform/data/Money.h"

#include <QStringList>
#include <memory>

class QComboBox;
class TDocumentLink;
class TDuesRepairs;
class TReceiptServices;

class OSTRIVO_SHELL_EXPORT TORVUDataForm : public TCustDataForm {
    Q_OBJECT
public:
    explicit TORVUDataForm(QWidget* parent = nullptr);
    ~TORVUDataForm() override;

    // The hidden audit of member changes: batch type "MEM", activity "CN".
    void SetupHiddenAudit() override;

    virtual QString GetReceiptJobType();
    virtual void RePrintReceipt(int TTID, void* MyChargeCalcForm);
    virtual void ClearPriorInitPaid(int MTID);
    virtual void FixPaidThruChargeThruForMember(int MemberTableID);
    virtual void GetBalanceValues(int PTID, int TTID, TMoney PaymentCreditAmount, TMoney CurrentMemberCreditBalance,
                                  TMoney& PriorBalance, TMoney& NewBalance);
    void GetPriorAndNewBalanceFromPaymentRecord(int PTID, TMoney PaymentCreditAmount, TMoney& PriorBalance,
                                                TMoney& NewBalance);
    // Asks for the member's missing DB count and records it under an audit transaction; 0 when cancelled.
    int CreateValidDBCountForMember(int MTID);
    bool GetDocumentTransTableID(int MTID, int& TransTableID, bool OpenPeriodOnly);
    QStringList GetOrganizedItemsForJobClass(const QString& JobClass);
    void SetOrgPanelControls(QWidget* OrgPanel, QComboBox* OrgCombo);
    bool EditWorksiteDetails(const QString& InEmployerCode, const QString& InEmployerName, QString& Worksite, bool New);

    TReceiptServices& Receipts();

protected:
    // The override written under the DB-count audit transaction (the edition's record factory).
    virtual void OverrideDBCount(int TTID, int MTID, int count) = 0;

private:
    std::unique_ptr<TReceiptServices> receipts_;
    std::unique_ptr<TDuesRepairs> repairs_;
    std::unique_ptr<TDocumentLink> documents_;
};
