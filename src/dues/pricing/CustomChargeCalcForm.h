#pragma once
// TCustomChargeCalcForm prices one charge of a member over the caller's data sets: it checks the
// member and the charge row, makes sure the member has a paid-through row for the code, undoes the
// previous code and quantity on the charge-through date or count, writes one charge item per
// charge-type item from the calculation components it holds, adds the items up into the charge
// amount, advances the charge-through date or count and writes the period covered, the flags, the
// code and the quantity into the charge row. It needs no window: the "form" is the holder of the
// calculation components that the charge-type items name (CALC_NAME, DATE_VARIABLE_CALC_NAME), which
// the edition layers add from their stored definitions and override through the virtual operations.
#include "dues/DuesExport.h"
#include "db/connection/ProgramDatabaseName.h"
#include "dues/calc/CalcComponents.h"
#include "dues/calc/CalcLookups.h"
#include "dues/calc/CalcOwner.h"
#include "framework/periods/Periods.h"
#include "platform/data/DataSource.h"
#include "platform/data/Money.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <tuple>
#include <memory>

class TClientDataSet;
class TDataSet;
class TField;
class TLiteQuery;

namespace dues {

class OSTRIVO_DUES_EXPORT TCustomChargeCalcForm {
public:
    TCustomChargeCalcForm();
    virtual ~TCustomChargeCalcForm();
    TCustomChargeCalcForm(const TCustomChargeCalcForm&) = delete;
    TCustomChargeCalcForm& operator=(const TCustomChargeCalcForm&) = delete;

    // --- the components of the form
    TCalcOwner& Components() { return components_; }
    TtvnCustomCalc* FindComponent(const QString& name) const { return components_.FindCalc(name); }
    // Adds (or tunes) components from a stored definition document (CalcDefinitions.h).
    void LoadCalcDefinitions(const QByteArray& document);
    void LoadCalcDefinitionsFile(const QString& path);

    TtvnMethodCalc* GeneralMethodCalc;
    TtvnConstantCalc* UserConstantCalc;
    TtvnMethodCalc* GenericChargeItemMethodCalc;
    // During a computation they show the member's data; components name them as lookup sources.
    TDataSource MemberDS;
    TDataSource MEMBER_WORKDS;
    TDataSource MEMBER_PAYMENT_DATEDS;
    TDataSource MEMBER_HISTORYDS;

    // The connection alias the item procedures run on.
    QString DatabaseName = ProgramDatabaseName();
    // Today's date (a test fixes it).
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // The main window's debug log, written with its override set.
    std::function<void(const QString&)> DebugLog;

    // --- pricing
    // 0 when the charge was computed, 1 when it was refused because it would cross a restriction
    // period. The charge data set must be on the charge and, for a quantity other than 0, editing.
    // Member history, history values and paid-through rows may be null where a step does not need
    // them. overrideChargePeriod null: none.
    int ComputeCharge(int inMemberID, const QString& inOldChargeCode, const QString& inChargeCode, int inOldChargeQty,
                      int inChargeQty, bool inDeleting, TClientDataSet* inChargeDataset,
                      TClientDataSet* inChargeItemDataset, TClientDataSet* inChargeTypeDataset,
                      TClientDataSet* inChargeTypeItemDataset, TClientDataSet* inPaidThruDataset,
                      TClientDataSet* inMemberDataset, TClientDataSet* inMemberWorkDataset,
                      TClientDataSet* inMemberHistoryDataset, TClientDataSet* inMemberHistoryValueDataset,
                      TClientDataSet* inMemberHistoryStructureDataset, TClientDataSet* inWorkingFee,
                      TClientDataSet* inMemberUnionDataset, TClientDataSet* inTransactionDataset,
                      const QDate& overrideChargePeriod = QDate());

    // True when the row's MASTER_CHARGE_TABLE_ID is NULL or its own CHARGE_TABLE_ID.
    static bool IsMaster(const TDataSet* chargeDataset);
    static TMoney MakeCurrency(TMoney value);
    // The table-and-field names the named component's tree reads.
    QStringList GetTableFieldListNeeded(const QString& chargeCalcObjectName) const;
    // The lines of `lines` that begin with the table name and a point, joined with ",".
    static QString MakeFieldListForTable(const QStringList& lines, const QString& tableName);

    // --- charge items
    void ComputeNewChargeItems(const QDate& overrideChargePeriod);
    void ComputeDetailCharge(const QDate& overrideChargePeriod);
    // Opens the rows of GET_ALL_CHARGE_ITEM_AMOUNTS (ITEM_NUMBER, ITEM_AMT) for the caller to read.
    TLiteQuery& GetAllChargeItemAmounts(const QString& chargeCode, const QString& memberType,
                                        const QString& systemCouncil, const QString& categoryCode,
                                        const QDate& chargeDate, TMoney gross, double hoursWorked, TMoney payrate,
                                        int mtid, const QString& payrateSource);

    // --- the computation's state (what edition formulas read)
    bool OneAndOnlyOneChargeItem = false;
    TMoney TotalChargeItemAmount;
    int TotalChargeItemCount = 0;
    int MemberID = 0;
    QString OldChargeCode, ChargeCode;
    int OldChargeQty = 0, ChargeQty = 0;
    int Iteration = 0;
    int ChargeID = 0;
    bool Deleting = false;
    TClientDataSet* ChargeDataset = nullptr;
    TClientDataSet* ChargeItemDataset = nullptr;
    TClientDataSet* ChargeTypeDataset = nullptr;
    TClientDataSet* ChargeTypeItemDataset = nullptr;
    TClientDataSet* PaidThruDataset = nullptr;
    TClientDataSet* MemberDataset = nullptr;
    TClientDataSet* MemberWorkDataset = nullptr;
    TClientDataSet* MemberHistoryDataset = nullptr;
    TClientDataSet* MemberHistoryValueDataset = nullptr;
    TClientDataSet* MemberHistoryStructureDataset = nullptr;
    TClientDataSet* WorkingFeeDataset = nullptr;
    TClientDataSet* MemberUnionDataset = nullptr;
    TClientDataSet* TransactionDataset = nullptr;
    QChar ChargeDateVariableType = u' ';
    QChar ChargeItemDateVariableType;
    bool DiscontinuousCharge = false;
    bool DeleteZeroCharge = false;
    bool PreserveZeroChargeItem = false;
    bool OverrideDeleteZeroCharge = false;
    bool PartialPayCharge = false;
    bool ActivityCreatedCharge = false;
    bool AutoCharge = false;
    bool PriorityPayment = false;
    bool AllowMultipleCumulativeCharges = false;
    bool UserSetsUnitCost = false;
    QDate EffectiveDate;
    int EffectiveCount = 0;
    // Options "DiscChargeReversalMode" = 1 and "DiscNewChargeSetToCurrent", read when created.
    bool SpecialReversalMode = false;
    bool SpecialDiscNewChargeMode = false;
    bool CheckingForRangeCharge = true;
    bool DebugCharge = true;

    // --- the edition layers' switches
    virtual bool ChargeAmountIsValid(const QString& chargeCode, TMoney amount);
    virtual bool ZeroItemAmounts() { return false; }
    virtual bool IsPartialPayCharge();
    virtual void AddChargeItem(TMoney amount);
    virtual void EnsurePaidThruRecord();
    virtual bool EnforceRestrictionPeriod() { return CheckingForRangeCharge; }
    virtual void AfterChargeFlagsSet() {}
    virtual QString GetChargeCategoryCode();
    virtual QString GetPayRateSource() { return QString(); }
    virtual TMoney GetChargeGross() { return TMoney(); }
    virtual double GetChargeHours() { return 0; }
    virtual TMoney GetChargePayRate() { return TMoney(); }
    virtual TMoney AdjustItemAmount(int quantity, TMoney amount);
    virtual TMoney GetDefaultInitFee(TDataSet* memberDataSet);
    // The code under which a member's paid-through row of a charge code is stored.
    virtual QString GetMPDChargeCode(const QString& chargeCode) { return chargeCode; }
    virtual void LogDebugMessage(const QString& message);

protected:
    // What the computation knows of the charge type it is ranged on.
    struct TChargeTypeInfo {
        QString Code;
        bool Found = false;
        qint32 PaidThruFlags = 0;
        qint32 SplitChargeFlags = 0;
        QString RestrictionPeriod;
        QString FieldCode;
        QString ChargeHistoryFieldCode;
    };
    const TChargeTypeInfo& CurrentChargeType() const { return chargeType_; }
    // The member's paid-through row of the ranged code, positioned on; false when there is none.
    bool LocatePaidThruRow();
    // The current charge-type item (positioned during ComputeDetailCharge).
    TField* ChargeTypeItemField(const QString& name) const;

private:
    void RangeOn(const QString& code);
    void ReadChargeType(const QString& code);
    void RequirePaidThru() const;
    bool RestrictionCheckPasses(const QDate& chargeThru);
    void CheckMemberAndCharge();
    void DeleteOldItems();
    void UndoPreviousCharge();
    // Returns false when the charge row was deleted.
    bool WriteCharge();
    void ConsistencyLog();
    QDate PeriodBeforeCurrent() const;
    bool IsPartialPayNonMaster() const;

    TMoney PeriodWalk(TtvnCustomCalc* c, QChar itemKind, const QDate& overrideChargePeriod);
    TMoney CountWalk(TtvnCustomCalc* c);
    TMoney ChargeThruItem(TtvnCustomCalc* c);
    TMoney TodayItem(TtvnCustomCalc* c);
    TMoney ConstantItem(TtvnCustomCalc* c);
    void SetLookupDate(TtvnCustomCalc* r, const QDate& date, const QString& text);
    // IncPeriod, remembered for the time of one computation: a walk over several items steps over
    // the same periods again.
    QDate StepPeriod(TtvnPeriodType type, int count, const QDate& date);
    bool ReadsMemberHistory(TtvnCustomCalc* c) const;
    void LimitMemberHistory(const QDate& date);
    void RecordHistoryValue(const QDate& date);
    void GenericChargeItemMethodCalcGetValue(TtvnMethodCalc& sender, TMoney& value);
    TMoney ChargeMoney(const QString& field) const;
    void SetChargeMoney(const QString& field, TMoney value);
    void ClearState();

    TCalcOwner components_;
    TChargeTypeInfo chargeType_;
    // The charge type row as last read within one computation, which ranges on the same code more
    // than once; read again in the next computation.
    struct TChargeTypeRead {
        bool Valid = false;
        TChargeTypeInfo Info;
        QChar Kind;
        bool UserInputsCost = false;
    };
    TChargeTypeRead typeRead_;
    QString rangedMPDCode_;
    QChar itemKind_;
    std::unique_ptr<TClientDataSet> historyView_;
    std::unique_ptr<TLiteQuery> genericItemQuery_;
    std::unique_ptr<TLiteQuery> allItemsQuery_;
    std::map<std::tuple<int, int, qint64>, QDate> steps_;
};

}  // namespace dues
