#pragma once
// TCustomAutoChargeRun: the run of one automatic charge definition, without a window. It reads the
// definition and its charge type, asks for the period, quantity and date (the host's dialog), counts
// the members the definition's query selects and asks to go on, then charges them into one new charge
// batch: each member's charges are priced by the dues engine's charge calculator and written, with
// their items, the member's charge-through date and the history rows, by statements prepared once per
// run. Members are written in groups of 100, each group one transaction on the update connection; each
// member is a save point of it, so that a member whose charges do not all succeed leaves none of them
// and becomes an error row while the run goes on. Every cancellation is the silent abort (EAbort).
//
// The member's paid-through row of the charge code is locked and read again inside the group's
// transaction before the member is priced, so that a charge made meanwhile at another workstation is
// charged on from, never again.
#include "activities/ActivitiesExport.h"
#include "activities/autocharge/AutoChargeHost.h"
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDatabase;

namespace dues {
class TChargeCalcForm;
class TPostingStatements;
}  // namespace dues

namespace activities {

enum TChargeMethod { cmContToPeriod, cmContFromPeriod, cmDiscontFromPeriod, cmFromCount, cmToCount, cmNonDate };
enum TChargeQuantityMethod { cqmTogether, cqmSeparate };

// What one run did.
struct OSTRIVO_ACTIVITIES_EXPORT TAutoChargeResult {
    int ChargeBatchTableID = 0;
    int MembersRead = 0;
    int ChargesWritten = 0;
    std::vector<TAutoChargeError> Errors;
};

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoChargeRun {
public:
    // Runs on `database` (the application's update connection); asks and shows through `host`.
    TCustomAutoChargeRun(TDatabase& database, IAutoChargeHost& host);
    virtual ~TCustomAutoChargeRun();
    TCustomAutoChargeRun(const TCustomAutoChargeRun&) = delete;
    TCustomAutoChargeRun& operator=(const TCustomAutoChargeRun&) = delete;

    // The calculator the run prices with (a test loads its calculation objects).
    dues::TChargeCalcForm& Calculator() { return *calculator_; }
    // Who owns the batch (the current user id).
    QString BatchOwner;
    // Today's date for the default period and the next date (a test fixes it).
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // Members per written group.
    int GroupSize = 100;

    // Runs the definition of that code. "Record missing" when there is none; EAbort when cancelled.
    TAutoChargeResult Run(const QString& autoChargeCode);

    // --- run state (the descendants' hooks read and change it)
    TChargeMethod ChargeMethod = cmContToPeriod;
    TChargeQuantityMethod ChargeQuantityMethod = cqmTogether;
    int Quantity = 0;
    bool AlterChargeFlag = true;
    bool UseHistory = false;
    bool CreateHistory = true;
    // The definition row (AUTO_CHARGE) being run, and the current member query row.
    TClientDataSet Definition;
    TClientDataSet MemberRow;

protected:
    // --- the virtual operations of the run, in slot order
    virtual TMoney GetMemberGross(int memberTableID, const QDate& targetDate);
    virtual QString GetMemberEmployerCode(int memberTableID);
    virtual void PrepareQuantityDialog(TAutoChargeDialog& dialog);
    virtual void AfterQuantityDialog(const TAutoChargeDialog& dialog);
    virtual QString GetChargeQuery();
    virtual void AfterRun() {}
    virtual void BeforeMemberCharges() {}
    virtual void BeforeComputeCharge(dues::TChargeCalcForm&) {}
    // OK in the dialog, before anything else is read or asked (the edition stores its choice here).
    virtual void DialogAccepted(const TAutoChargeDialog&) {}

    IAutoChargeHost& Host() { return host_; }
    TDatabase& Database() { return database_; }
    // The member row's value of a column of the member query (invalid when it has none).
    QVariant MemberQueryValue(const QString& column) const;
    bool MemberQueryHas(const QString& column) const;
    // The member's own row (MEMBER), read again when his charges are made.
    const TClientDataSet& MemberRecord() const { return member_; }
    // Stores a column of the definition being run at once.
    void StoreDefinitionValue(const QString& column, const QString& value);

private:
    struct TRunSettings;
    void ReadDefinition(const QString& code);
    void ReadChargeType(TRunSettings& run);
    QString CheckedMemberSQL(TRunSettings& run);
    void Prepare(TRunSettings& run);
    int CountMembers(TRunSettings& run);
    void CreateBatch(TRunSettings& run);
    void ChargeMember(TRunSettings& run, int memberTableID);
    void MakeCharge(TRunSettings& run, int memberTableID, int n, const QDate& start, const QDate& end);
    void WriteCharge(TRunSettings& run, int memberTableID);
    void MoveNextDate();
    void ReadInto(const QString& sql, const QVariant& key, TClientDataSet& into, bool keepColumns);

    TDatabase& database_;
    IAutoChargeHost& host_;
    std::unique_ptr<dues::TChargeCalcForm> calculator_;
    std::unique_ptr<dues::TPostingStatements> statements_;
    TClientDataSet chargeType_, chargeTypeItems_, historyStructure_;
    TClientDataSet member_, memberUnion_, paidThru_, charge_, chargeItems_;
    TAutoChargeResult result_;
    TParams promptAnswers_;
};

}  // namespace activities
