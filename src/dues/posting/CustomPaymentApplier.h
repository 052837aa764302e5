#pragma once
// TCustomPaymentApplier: the payment applier. For each selected member it takes the member's
// unapplied payments, oldest transaction first, and pays the member's unpaid charges with them in
// charge-priority order under the rule flags; the payments' credit, the member's credit and
// restricted balances with their audit rows, the paid-through dates and the member history follow.
//
// A class without a window: the "Apply Payments" dialog binds to it, and a program sets the mode,
// TargetBatchID, BatchPeriod and ChargePeriod and calls Run() itself.
//
// The run owns its transaction on the update connection: work the caller has pending there is
// refused, never committed. It commits every CommitEvery members and at the end; each member is one
// save point, so a member that fails leaves none of its rows while the members before it are
// committed, and the error passes on. Every statement that runs per member or per charge is prepared
// once per applier; dates and list entries travel as parameters.
//
// A charge is paid only while the database still holds it unpaid, and a payment's credit, like the
// member's balances, is written only over the value read: a charge that another workstation paid
// meanwhile is refused as "Already Paid", and a credit changed meanwhile stops the run for that member.
#include "dues/DuesExport.h"
#include "dues/posting/PaymentApplierHost.h"
#include "dues/posting/PaymentApplierRows.h"
#include "dues/posting/PostingStatements.h"

#include <functional>
#include <memory>

class TDatabase;

namespace dues {

class TTransMakerForm;

class OSTRIVO_DUES_EXPORT TCustomPaymentApplier {
public:
    explicit TCustomPaymentApplier(TDatabase& updateDatabase);
    virtual ~TCustomPaymentApplier();
    TCustomPaymentApplier(const TCustomPaymentApplier&) = delete;
    TCustomPaymentApplier& operator=(const TCustomPaymentApplier&) = delete;

    TDatabase& Database() const { return statements_.Database(); }
    TPostingStatements& Statements() { return statements_; }

    // --- rules and selections (an empty list filters nothing)
    TApplierRules Rules;
    QStringList PayableChargeList;
    QStringList PayablePaymentChargeList;
    QStringList PaymentEmployerList;
    QStringList PaymentEmployerOfficeList;
    QStringList MemberStatusList;
    TPeriodMode PeriodMode = pmBatchPeriod;
    QString OneChargeCode;  // "One charge code only"
    TRestrictionFilter ChargeRestriction = TRestrictionFilter::All;
    TRestrictionFilter PaymentRestriction = TRestrictionFilter::All;
    // The new payment batch's batch type, payment source, payment type and activity code.
    QString BatchType, PaymentSource, PaymentType, ActivityCode;

    // --- the run's target
    TApplyMode Mode = TApplyMode::OneBatch;
    QString TargetBatchID;  // the batch key as text (mode One Batch)
    int TargetMemberID = 0;  // mode One Member
    QDate BatchPeriod, ChargePeriod;

    // --- services the caller installs
    IPaymentApplierHost* Host = nullptr;  // none: ask nothing, show nothing
    std::function<void(const QString&)> DebugLog;
    // For the new payment batch: the option lookup, the working period, the signed-in staff code.
    std::function<QString(const QString& name)> OptionValue;
    QDate WorkingPeriod;
    QString StaffCode;
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    int CommitEvery = 500;

    // --- run state
    TApplierCounters Counters;
    TMoney TotalChargesPaid;
    QString Reason;  // why the last charge was refused (also written to the debug log)
    std::unique_ptr<TTransMakerForm> MyTransmakerForm;
    const std::vector<TApplierPayment>& PaidList() const { return paidList_; }
    const std::vector<TApplierCharge>& ChargeList() const { return chargeList_; }

    // The whole run; false when the host answered No (nothing written: a new payment batch and its
    // transaction numbers are made only once the run is confirmed). Raises "Missing or illegal
    // batch id" for a batch key that is not a number, before anything is written.
    bool Run();

    // --- virtual operations
    virtual void AfterPaymentApplied(const TApplierPayment&) {}
    virtual void AfterChargePaid(const TApplierCharge&, const TApplierPayment&) {}
    virtual void PrepareRun(int ModeValue, int BatchID);
    virtual void BeforePrepareChargeList() {}
    virtual void BeforePreparePaymentList() {}
    virtual void FinishRun();
    // A last say before a charge is paid in full.
    virtual bool ChargeQualifies(int MemberTableID, QString& Reason, TMoney Available, TMoney RestrictedAvailable,
                                 TMoney CreditBalance, TMoney Restricted);
    virtual void UpdatePaidThruDate(const TApplierCharge& charge, const TApplierPayment& payment);
    virtual void ApplyMemberPayments(int MemberTableID);
    // Records a balance change of the current payment's transaction in AUTO_AUDIT (inserted when the
    // row does not exist yet; never for the placeholder payment).
    virtual void WriteCreditAudit(const QString& TableName, const QString& FieldName, const QString& NewValue,
                                  const QString& OldValue);

    // The charge codes the charge list is limited to (empty: every code).
    virtual QStringList ChargeCodesConsidered() const { return {}; }

    // Money tolerances: zero and comparisons; credit left and the paid-in-part rule.
    static constexpr TMoney kZero = TMoney::FromTicks(1);
    static constexpr TMoney kCredit = TMoney::FromTicks(10);
    // A payment's APPLIED for the credit it has left: "F" while at least 0.001 is left, else "T".
    static QString AppliedFlag(TMoney credit) { return credit >= kCredit ? QStringLiteral("F") : QStringLiteral("T"); }

protected:
    // The member keys the mode selects, read to the end before the first member is worked.
    std::vector<int> ReadMembers(int batchID);
    void ReadMemberLists(int memberTableID);
    void ApplyPayments(int memberTableID);
    void PayCharges(TApplierPayment& payment, TMoney creditBalance, TMoney restricted);
    void PayInFull(TApplierCharge& charge, TApplierPayment& payment, TMoney& available, TMoney& restrictedAvailable,
                   TMoney creditBalance, TMoney restricted);
    void PayInPart(TApplierCharge& charge, TApplierPayment& payment, TMoney& available, TMoney& restrictedAvailable);
    void WriteHistory(const TApplierCharge& charge, const TApplierPayment& payment);
    // True (the charge marked paid and refused) when the charge's update found it paid already.
    bool PaidElsewhere(int rowsUpdated, TApplierCharge& charge);
    // The history rows, the paid-through date and the edition's step of a charge just paid.
    void ChargePaid(const TApplierCharge& charge, const TApplierPayment& payment);
    void WritePayment(TApplierPayment& payment);
    void DeleteUnusedZeroPayments();
    void Log(const QString& text) const;
    void Refuse(const TApplierCharge& charge, const QString& reason);
    // The SQL and values of the payment and charge lists for this run.
    QString paymentSQL_, chargeSQL_;
    TPostingValues paymentValues_, chargeValues_;

    std::vector<TApplierPayment> paidList_;
    std::vector<TApplierCharge> chargeList_;
    const TApplierPayment* currentPayment_ = nullptr;
    TMoney memberCredit_, memberRestricted_;  // the member record as read

private:
    void SetUpPaymentBatch(int memberCount);

    TPostingStatements statements_;
    int memberCount_ = 0;
};

}  // namespace dues
