#pragma once
// TORVUChargeCalcForm: the edition layer of the charge calculator. Besides pricing charges it answers
// what a member owes without computing a charge: the months and amount of basic dues owed up to now,
// basic dues of a chosen number of months, death benefits owed and their amount, and the list of
// outstanding dues and fees. Nothing of this writes to the database.
#include "dues/DuesExport.h"
#include "dues/pricing/ChargeOwedRecord.h"
#include "dues/pricing/CustomChargeCalcForm.h"

#include <QDate>
#include <QString>
#include <functional>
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
    TORVUChargeCalcForm() = default;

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

private:
    QString Council(const QString& systemCouncil) const;
    QDate DefaultTarget() const;
};

}  // namespace dues
