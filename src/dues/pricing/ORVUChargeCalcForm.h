#pragma once
// TORVUChargeCalcForm: the edition layer of the charge calculator. It holds the edition's calculation
// components (the international office's per-capita and pension rates, reinstatement fees, the
// initiation fee split, credits of dues paid, the card surcharge, basic local dues) with their
// handlers, prices a charge-type item by its CHARGE_TYPE_ITEM_FORMULA row, and answers what a member
// owes without computing a charge: the months and amount of basic dues owed up to now, basic dues of a
// chosen number of months, other charges over months, death benefits owed and their amount, and the
// list of outstanding dues and fees. Nothing of this writes to the database.
#include "dues/DuesExport.h"
#include "dues/pricing/ChargeOwedRecord.h"
#include "dues/pricing/CustomChargeCalcForm.h"

#include <QDate>
#include <QVariant>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace dues {

// One row of the outstanding dues and fees list.
struct OSTRIVO_DUES_EXPORT TDuesOwedDetailRow {
    QString Description;
    int Quantity = 0;
    TMoney Amount;
    QString ChargeCode;
    int MemberTableID = 0;
    QDate Period;  // shown "mm/yyyy"; none for a charge without a real paid-through date
    int ItemNumber = 0;
};

class OSTRIVO_DUES_EXPORT TORVUChargeCalcForm : public TCustomChargeCalcForm {
public:
    TORVUChargeCalcForm();
    ~TORVUChargeCalcForm() override;

    // The main window's switches and the option the services read (the caller sets them).
    bool QuarterlyBasicDues = false;
    QString LocalNumber;
    bool DoSystemCouncil = false;
    QString PayRateSourceLetter;

    // Shows the outstanding dues and fees list (caption, prompt, rows). Without one installed (a
    // batch caller) ShowMeDuesOwedDetail builds the list and shows nothing.
    using TDuesOwedDetailViewer = std::function<void(const QString& caption, const QString& prompt,
                                                     const std::vector<TDuesOwedDetailRow>& rows)>;
    TDuesOwedDetailViewer DetailViewer;

    // Months of basic dues owed from the paid-through date `PTD` to the target (an invalid target:
    // today's month end, or with quarterly basic dues the end of the quarter) and their amount.
    TChargeOwedRecord GetDuesOwedInfo(const QDate& PTD, const QString& JobClass, const QString& SystemCouncil,
                                      const QString& MemberType, TMoney Gross, double Hours, int MTID,
                                      const QDate& TargetPaidThru = QDate());
    // Basic dues of `QuantityOwed` months after `PTD`; all zero for no months.
    TBasicDuesAmountsRecord GetMeBasicDuesOwed(const QDate& PTD, const QString& JobClass, const QString& SystemCouncil,
                                               const QString& MemberType, TMoney Gross, double Hours,
                                               int QuantityOwed, int MTID);
    // Basic dues of the one month after `PTD`.
    TMoney GetOneMonthBasicDuesTotal(const QDate& PTD, const QString& JobClass, const QString& SystemCouncil,
                                     const QString& MemberType, TMoney Gross, double Hours, int MTID);
    // Death benefits owed by a member who has paid `PaidCount` of them.
    TDBOwedInfo GetDBsOwedInfo(int PaidCount);
    // The amount of `Quantity` death benefits after `PaidCount`.
    TMoney GetDBsChargeAmount(int PaidCount, int Quantity);

    // The outstanding dues and fees of a member, ordered by code, item number and period.
    // DBCount -999: the member has no death-benefit count.
    std::vector<TDuesOwedDetailRow> GetDuesOwedDetail(const QDate& PTD, const QString& JobClass,
                                                      const QString& SystemCouncil, const QString& MemberType,
                                                      TMoney Gross, double Hours, int MTID, int QuantityOwed,
                                                      int DBCount, bool DoDBs, TMoney CreditBalance);
    // The same list handed to the viewer as "Outstanding Dues and Fees Detail".
    void ShowMeDuesOwedDetail(const QDate& PTD, const QString& JobClass, const QString& SystemCouncil,
                              const QString& MemberType, TMoney Gross, double Hours, int MTID, int QuantityOwed,
                              int DBCount, bool DoDBs, const QDate& TargetPaidThru, TMoney CreditBalance);

    // The reinstatement fee of a member of the type behind by `monthsBehind` months: 30.00 for "A",
    // 3.00 for "BA" when more than three months behind, else none.
    static TMoney ReinstatementFee(const QString& MemberType, int monthsBehind);

    // `Quantity` months of a charge other than basic dues. Working dues ("W") are priced month by
    // month backwards from the charge date, so that a rate change inside the span is honoured.
    TMoney GetMeOtherChargeAmount(const QString& ChargeCode, const QDate& ChargeDate, const QString& MemberTypeCode,
                                  const QString& SystemCouncil, const QString& CategoryCode, TMoney Gross, double Hours,
                                  int MTID, TMoney Payrate, int Quantity);
    // The member's unpaid charges other than basic dues and assessments.
    TMoney GetNonDuesAmountOwed(int MTID);
    // The international office's basic dues of one month (per capita and pension) from the
    // components. Raises "Invalid Date for Dues Calculation" and "Basic Dues calc error: …".
    TMoney GetMeBasicIOTotal(const QDate& TargetDate, const QString& MemberType);
    // The local's part of one month of basic dues.
    TMoney GetMeBasicLUTotal(const QDate& TargetDate, const QString& JobClass, TMoney Gross, TMoney PayRate,
                             double HoursWorked);

    // --- generic formulas (CALC_FORMULA rows by category, lookup value and effective date)
    TMoney GetGenericBasicLocalDues(const QString& LookupValue, const QDate& TargetDate);
    virtual TMoney GetGenericFormulaResult(const QString& FormulaCategory, const QString& LookupValue,
                                           const QDate& TargetDate);
    virtual double GetGenericFormulaMultiplier(const QString& FormulaCategory, const QString& LookupValue,
                                               const QDate& TargetDate);
    bool FindGenericFormula(const QString& FormulaCategory, const QString& LookupValue, const QDate& TargetDate,
                            bool LookForDefault);
    // Positions the rate table on the formula in effect for the lookup value, or for "DEFAULT".
    virtual bool FindFormulaWithDefault(const QString& FormulaCategory, const QString& LookupValue,
                                        const QDate& TargetDate);
    // The rate table, read once ("Select * from Calc_Formula") and searched in memory.
    TClientDataSet& CalcFormulaDataset();

    // --- the initiation fee split
    // The international office's part of one unit of an initiation fee of `NewChargeAmount`, when
    // `AlreadyPaidIO` has reached it already (it receives at most 60.00).
    TMoney GetIOInitAmount(TMoney AlreadyPaidIO, TMoney NewChargeAmount);
    // An odd number of cents (a negative amount never is).
    static bool IsOddCents(TMoney amount);

    // True for an active or working member of the home local at most three months behind.
    bool OKForBasicDues(const QString& Status, const QString& MemberLocal, const QString& HomeLocal,
                        const QDate& MemberPaidThru, const QDate& TargetPeriod);
    bool MemberHasThisCode(int MTID, const QString& ThisCode);
    // The field of the member-union record when it has one, else of the member record.
    QString GetMemberFieldValue(const QString& FieldName);

    // The charges paid by the open transaction (the card surcharge is a share of them), handed over
    // by the dues engine's face; none when no transaction is open.
    std::function<std::vector<TMoney>()> PaidChargeAmounts;

    // "I" below 10.00 is refused; everything else as the base decides.
    bool ChargeAmountIsValid(const QString& chargeCode, TMoney amount) override;
    virtual double GetVisaSurchargeRate() { return 0.03; }
    virtual QString GetGenericBasicLocalDuesLookupValue();

protected:
    // The handler of GeneralMethodCalc (the EXP layer replaces it).
    virtual void GeneralMethodCalcGetValue(TtvnMethodCalc& sender, TMoney& value);
    // The CHARGE_TYPE_ITEM_FORMULA rows, read once.
    TClientDataSet& ItemFormulaDataset();
    // Restricts `table` to the rows matching `key` (field, value pairs), positions it on the nearest
    // row at or after `date` and steps back one row when that row starts after it; false when no row
    // matches.
    static bool PositionOnDate(TClientDataSet& table, const std::vector<std::pair<QString, QVariant>>& key,
                               const QDate& date);

private:
    bool SearchGenericFormula(const QString& FormulaCategory, const QString& LookupValue, const QDate& TargetDate,
                              bool LookForDefault);
    QString Council(const QString& systemCouncil) const;
    QDate DefaultTarget() const;
    void AddEditionComponents();
    void GetIOFeeValue(TtvnMethodCalc& sender, TMoney& value);
    void GetLUFeeValue(TtvnMethodCalc& sender, TMoney& value);
    // Nothing (and DeleteZeroCharge set) for a member who is neither "A" nor "BA".
    std::optional<TMoney> InitiationIOPart(TtvnMethodCalc& sender);
    TMoney GetInitiationPaidAmount(TtvnMethodCalc& sender);
    TMoney InitiationFee() const;
    void CreditLocalDuesMethodCalcGetValue(TtvnMethodCalc& sender, TMoney& value);
    TMoney GetLastDuesPaidCredit(const QString& chargeCode, int itemNumber);
    void VISACalcGetValue(TtvnMethodCalc& sender, TMoney& value);
    void GenericBasicLocalDuesCalcGetValue(TtvnMethodCalc& sender, TMoney& value);

    std::unique_ptr<TClientDataSet> calcFormula_;
    std::unique_ptr<TClientDataSet> itemFormula_;
    std::unique_ptr<TLiteQuery> paidDuesQuery_;
    // Basic dues are asked for member after member (the dues-owed lists): prepared once.
    std::unique_ptr<TLiteQuery> basicDuesQuery_;
    std::unique_ptr<TLiteQuery> memberCodeQuery_;
};

}  // namespace dues
