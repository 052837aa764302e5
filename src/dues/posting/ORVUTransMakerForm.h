#pragma once
// TORVUTransMakerForm: the union edition's rules on the transaction engine: the member columns a run
// reads and writes, the transaction's snapshot, display code and official-receipt flag, the status
// change, activity details and audit rows of each activity code, the paid-through moves of dues and
// working dues, the control flags of dues charges, the dues fund "DF", member rates, batch errors
// and the ready-made ("generic") transactions.
#include "dues/DuesExport.h"
#include "dues/posting/CustomTransMakerForm.h"

namespace dues {

class OSTRIVO_DUES_EXPORT TORVUTransMakerForm : public TCustomTransMakerForm {
public:
    explicit TORVUTransMakerForm(TDatabase& updateDatabase);

    // The STATUS bit of a dues charge that does not continue the member's paid-through months.
    static constexpr int kOutOfOrderDuesStatus = 0x80000;
    static constexpr int kNewMemberDuesControlFlag = 4480;
    static constexpr int kReturnDuesControlFlag = 1277956;
    // The width of BATCH_ERROR.ERRORSTRING.
    static constexpr int kBatchErrorTextMax = 8191;

    // --- edition state
    QDate BasicPaidThruBeforeTransaction;  // null: not read yet
    bool ResetBasicPaidThruVariable = true;
    bool PrintBAReceipts = false;
    QString MemberType;
    QString OldStatusCode, OldCardNumber, NewCardNumber;
    TMoney InitiationAmount;
    QString OldInitDateStr;
    QString SpecialDisplayCode;
    bool OfficialReceipt = false;
    QString ReturnDateStr;
    bool FPOutOfOrder = false;

    // --- overrides
    void SetMemberFieldFlags() override;
    void SetTransactionBatchFields() override;
    bool CreateTransactionBatch(const QString& BatchName, const QString& BatchType) override;
    void MakeTransaction() override;
    void UpdateTransaction() override;
    void PostTransaction() override;
    void UpdateSnapshot() override;
    void UpdateMemberInfo() override;
    void GetMemberPaymentDateInfo() override;
    void UpdateMemberPaymentDateInfo() override;
    void PostMemberPaymentDateInfo() override;
    bool MakeCharge(TClientDataSet* MemberDS, TClientDataSet* MemberWorkDS, int Quantity, TMoney UnitCost,
                    TMoney ChargeAmount, const QDate& ChargePeriod, TClientDataSet* WorkingFeeDS,
                    TClientDataSet* MemberUnionDS, bool AllowZero) override;
    void InsertCharge() override;
    void UpdateCharge() override;
    // Whether the loaded member may pay basic dues; a withdrawn member returns ("A"), a member four
    // or more months behind is reinstated ("R"). ErrorMessage says why not.
    virtual bool BasicDuesPaymentOK(QString& ErrorMessage);

    // --- edition operations
    void AuditStatusChange(const QString& OldStatus, const QString& NewStatus);
    QString GetDefaultActivityCode() const { return QString(); }
    void DeleteUnpaidDuesCharges();
    // False on any error (a rate-change run records it and goes on).
    bool InsertMemberRate(int TargetID, const QDate& TargetDate, TMoney TargetRate);
    void CreateDateChangeAudit(const QDate& NewDate);
    void SetDates(const QDate& NewDate);
    void DoBatchErrorReport();
    // Records an error of the current member in BATCH_ERROR (the transaction key stays NULL when the
    // member has no transaction yet) and counts it. The text is stored whole; one wider than the
    // column raises and records nothing.
    void RecordBatchError(const QString& ErrorString, int& ErrorCount);
    void SetOfficialReceiptOnTransaction();
    bool GetMemberRecordbyCardNumber(const QString& CardNumber, bool InsertNewRecord);
    void InsertMemberRecord();

    // --- generic transactions for the member loaded in the member writer
    void MakeGenericDuesPaymentTransaction(int Quantity);
    void MakeGenericHWithdrawalTransaction() { MakeActivityTransaction(QStringLiteral("H")); }
    void MakeGenericAReturnTransaction() { MakeActivityTransaction(QStringLiteral("A")); }
    void MakeGenericBChangeTransaction() { MakeActivityTransaction(QStringLiteral("B")); }
    void MakeGenericCChangeTransaction() { MakeActivityTransaction(QStringLiteral("C")); }
    void MakeGenericITransferInExistingTransaction(const QString& PreviousStatus) {
        MakeActivityTransaction(QStringLiteral("Q"), &PreviousStatus);
    }
    void MakeGenericITransferInNewTransaction(const QString& PreviousStatus) {
        MakeActivityTransaction(QStringLiteral("Q"), &PreviousStatus);
    }
    void MakeGenericLReturnTransaction() { MakeActivityTransaction(QStringLiteral("L")); }
    void MakeGenericMChangeTransaction() { MakeActivityTransaction(QStringLiteral("M")); }
    void MakeGenericNNewMemberTransaction() { MakeActivityTransaction(QStringLiteral("N")); }
    void MakeGenericRReinstatementTransaction() { MakeActivityTransaction(QStringLiteral("R")); }
    void MakeGenericTTransferOutTransaction(const QString& NewStatus) { MakeActivityTransaction(QStringLiteral("T"), &NewStatus); }
    void MakeGenericWWithdrawalTransaction() { MakeActivityTransaction(QStringLiteral("W")); }
    void MakeGenericZDeceasedTransaction() { MakeActivityTransaction(QStringLiteral("Z")); }
    void MakeGenericNameChangeTransaction() {}

protected:
    // The member type of the dues rules: MemberType when the caller set it, else the member's.
    QString DuesMemberType() const;
    QDate BasePeriod() const;

private:
    // Sets the activity (and the sub-code when one is given), makes the transaction, applies the
    // activity to the member and writes the member when that changed it.
    void MakeActivityTransaction(const QString& activity, const QString* subcode = nullptr);
};

}  // namespace dues
