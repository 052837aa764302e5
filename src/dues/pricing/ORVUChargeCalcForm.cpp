/*
 * Works out what a member owes by running stored procedures and plain queries and shaping their
 * rows into records. GetDuesOwedInfo turns a paid-through date into a number of months, and
 * GetMeBasicDuesOwed prices that number through one prepared query kept between calls.
 * GetDuesOwedDetail gathers basic dues, a reinstatement fee, death benefits, open charges and the
 * credit balance into one sorted list, which ShowMeDuesOwedDetail passes to the viewer. The
 * caller's switches (QuarterlyBasicDues, LocalNumber, DoSystemCouncil, PayRateSourceLetter) steer
 * the target date and the query inputs, so they must be set before these methods are called.
 */
#include "dues/pricing/ORVUChargeCalcForm.h"

#include "db/access/NoBDELiteQuery.h"
#include "dues/pricing/PricingRows.h"
#include "framework/periods/Periods.h"
#include "platform/data/Field.h"

#include <algorithm>
#include <tuple>

namespace dues {

using pricing_rows::MoneyOrZero;
using pricing_rows::PrepareCalcQuery;

namespace {

// Compared exactly, so 0 and other negative numbers count as real death-benefit counts and go to
// the procedure.
constexpr int kNoDBCount = -999;

// The inputs of GET_BASIC_DUES and GET_BASIC_DUES_DATA, bound by position.
void BindBasicDues(TLiteQuery& q, const QDate& ptd, const QString& jobClass, const QString& council,
                   const QString& memberType, TMoney gross, double hours, int months, int mtid, const QString& prs) {
    // The indexes follow the order of the placeholders in the SQL, not their names. Both
    // statements that use this helper list the same ten inputs in the same order; moving a
    // placeholder in one of them would shift values into the wrong inputs.
    TParams& p = q.Params();
    p[0].SetAsDate(ptd);
    p[1].SetAsString(jobClass);
    p[2].SetAsString(council);
    p[3].SetAsString(memberType);
    p[4].SetAsCurrency(gross);
    p[5].SetAsFloat(hours);
    // PAYRATE goes in as zero because the callers receive no pay rate; what they pass on instead
    // is the source letter, bound last as PRS.
    p[6].SetAsCurrency(TMoney());
    p[7].SetAsInteger(months);
    p[8].SetAsInteger(mtid);
    p[9].SetAsString(prs);
}

const char* kBasicDuesSql =
    "Select * from GET_BASIC_DUES(:INPUT_MONTH, :INPUT_JOB_CLASS_CODE, :INPUT_SYSTEM_COUNCIL, :INPUT_MEMBER_TYPE, "
    ":GROSS_WAGES, :HOURS_WORKED, :PAYRATE, :MONTHS, :MTID, :PRS)";

}  // namespace

// Only a blank or all-space code is replaced, and only with DoSystemCouncil on. With the switch
// off a blank code reaches the procedure as it is, and a filled one is passed untrimmed.
QString TORVUChargeCalcForm::Council(const QString& systemCouncil) const {
    if (systemCouncil.trimmed().isEmpty() && DoSystemCouncil)
        return QStringLiteral("DEFAULT");
    return systemCouncil;
}

QDate TORVUChargeCalcForm::DefaultTarget() const {
    const QDate today = Today();
    // Monthly billing runs to the end of the current month: on 10 May the target is 31 May.
    if (!QuarterlyBasicDues)
        return LastDayOfMonth(today);
    // Local 0001 bills the quarter of the month after this one.
    const QDate base = LocalNumber == QLatin1String("0001") ? IncPeriod(ptMonthly, 1, true, today) : today;
    // With calendar quarters, 15 March gives 31 March for most locals; for "0001" the base date
    // first moves into April, so the target becomes 30 June.
    return PeriodEndDate(ptQuarterly, base);
}

TMoney TORVUChargeCalcForm::ReinstatementFee(const QString& MemberType, int monthsBehind) {
    // Exactly three months behind is still free and the fourth month triggers the fee. The fee is
    // flat and does not grow with further months.
    if (monthsBehind <= 3)
        return TMoney();
    if (MemberType == QLatin1String("A"))
        return TMoney::FromUnits(30);
    if (MemberType == QLatin1String("BA"))
        return TMoney::FromUnits(3);
    return TMoney();
}

TChargeOwedRecord TORVUChargeCalcForm::GetDuesOwedInfo(const QDate& PTD, const QString& JobClass,
                                                       const QString& SystemCouncil, const QString& MemberType,
                                                       TMoney Gross, double Hours, int MTID,
                                                       const QDate& TargetPaidThru) {
    TChargeOwedRecord owed;
    const QDate target = TargetPaidThru.isValid() ? TargetPaidThru : DefaultTarget();
    // Without a valid paid-through date there is nothing to count from, so the member is reported
    // as owing no months rather than an arbitrary number.
    owed.QuantityOwed = PTD.isValid() ? PeriodCount(ptMonthly, PTD, target) : 0;
    // A member paid up to or beyond the target ends here: a negative count is raised to 0, the
    // amount keeps its initial value and no query runs.
    if (owed.QuantityOwed <= 0) {
        owed.QuantityOwed = 0;
        return owed;
    }
    owed.AmountOwed = GetMeBasicDuesOwed(PTD, JobClass, SystemCouncil, MemberType, Gross, Hours,
                                         owed.QuantityOwed, MTID)
                          .TotalAmount;
    return owed;
}

TBasicDuesAmountsRecord TORVUChargeCalcForm::GetMeBasicDuesOwed(const QDate& PTD, const QString& JobClass,
                                                                const QString& SystemCouncil,
                                                                const QString& MemberType, TMoney Gross, double Hours,
                                                                int QuantityOwed, int MTID) {
    TBasicDuesAmountsRecord amounts;
    // Checked before the query is created, so callers such as GetOneMonthBasicDuesTotal get zero
    // amounts for an invalid date without touching the database.
    if (QuantityOwed <= 0 || !PTD.isValid())
        return amounts;
    // Prepared on first use and then only rebound. DatabaseName is handed over at that moment
    // alone, so it has to be set before the first call.
    if (!basicDuesQuery_) {
        basicDuesQuery_ = std::make_unique<TLiteQuery>();
        PrepareCalcQuery(*basicDuesQuery_, DatabaseName, QString::fromLatin1(kBasicDuesSql));
    }
    TLiteQuery& q = *basicDuesQuery_;
    // An earlier call that threw between Open and the final Close may have left the query open;
    // closing it first lets the new inputs be bound to a fresh run.
    q.Close();
    BindBasicDues(q, PTD, JobClass, Council(SystemCouncil), MemberType, Gross, Hours, QuantityOwed, MTID,
                  PayRateSourceLetter);
    q.Open();
    // One row is read. Without a row the amounts keep their initial values, and the total comes
    // from the procedure's own column rather than from adding the three parts.
    if (!q.Eof()) {
        amounts.LocalDuesAmount = MoneyOrZero(q, QStringLiteral("BASIC_LU_DUES_AMOUNT"));
        amounts.IODuesAmount = MoneyOrZero(q, QStringLiteral("BASIC_IO_DUES_AMOUNT"));
        amounts.SCDuesAmount = MoneyOrZero(q, QStringLiteral("BASIC_SC_DUES_AMOUNT"));
        amounts.TotalAmount = MoneyOrZero(q, QStringLiteral("BASIC_DUES_TOTAL_AMOUNT"));
    }
    q.Close();
    return amounts;
}

TMoney TORVUChargeCalcForm::GetOneMonthBasicDuesTotal(const QDate& PTD, const QString& JobClass,
                                                      const QString& SystemCouncil, const QString& MemberType,
                                                      TMoney Gross, double Hours, int MTID) {
    return GetMeBasicDuesOwed(PTD, JobClass, SystemCouncil, MemberType, Gross, Hours, 1, MTID).TotalAmount;
}

TDBOwedInfo TORVUChargeCalcForm::GetDBsOwedInfo(int PaidCount) {
    TDBOwedInfo info;
    TLiteQuery q;
    PrepareCalcQuery(q, DatabaseName, QStringLiteral("select * from GET_DEATH_BENEFITS_OWED (:PaidCount)"));
    q.Params()[0].SetAsInteger(PaidCount);
    q.Open();
    if (!q.Eof()) {
        info.QuantityOwed = q.FieldByName(QStringLiteral("DBS_OWED_QUANTITY"))->AsInteger();
        info.AmountOwed = MoneyOrZero(q, QStringLiteral("DBS_OWED_AMOUNT"));
        info.CurrentCount = q.FieldByName(QStringLiteral("CURRENT_DB_COUNT"))->AsInteger();
    }
    return info;
}

TMoney TORVUChargeCalcForm::GetDBsChargeAmount(int PaidCount, int Quantity) {
    TLiteQuery q;
    PrepareCalcQuery(q, DatabaseName, QStringLiteral("select * from GET_DBS_CHARGE_AMOUNT ( :PaidCount,  :Quantity)"));
    q.Params()[0].SetAsInteger(PaidCount);
    q.Params()[1].SetAsInteger(Quantity);
    q.Open();
    // This procedure names its result column DBS_OWED_AMOUNT, as GET_DEATH_BENEFITS_OWED does, but
    // here it holds the price of the requested quantity.
    return q.Eof() ? TMoney() : MoneyOrZero(q, QStringLiteral("DBS_OWED_AMOUNT"));
}

std::vector<TDuesOwedDetailRow> TORVUChargeCalcForm::GetDuesOwedDetail(const QDate& PTD, const QString& JobClass,
                                                                       const QString& SystemCouncil,
                                                                       const QString& MemberType, TMoney Gross,
                                                                       double Hours, int MTID, int QuantityOwed,
                                                                       int DBCount, bool DoDBs,
                                                                       TMoney CreditBalance) {
    std::vector<TDuesOwedDetailRow> rows;
    // QuantityOwed is taken as given and not recomputed from PTD. When it is zero only this block
    // is skipped; death benefits, open charges and the credit balance are still listed.
    if (QuantityOwed > 0 && PTD.isValid()) {
        TLiteQuery q;
        // The grouping folds rows of one charge item into a single line: three rows of quantity 1
        // at 10.00 would show as quantity 3 and 30.00.
        PrepareCalcQuery(q, DatabaseName,
                QStringLiteral(
                    "select GBD.CHARGE_CODE, GBD.CHARGE_ITEM_DESCRIPTION, GBD.CHARGE_ITEM_NUMBER, "
                    "SUM(GBD.CHARGE_QUANTITY) as CHARGE_QUANTITY, SUM(GBD.CHARGE_ITEM_AMOUNT) as CHARGE_ITEM_AMOUNT "
                    "from GET_BASIC_DUES_DATA (:INPUT_MONTH, :INPUT_JOB_CLASS_CODE, :INPUT_SYSTEM_COUNCIL, "
                    ":INPUT_MEMBER_TYPE, :GROSS_WAGES, :HOURS_WORKED, :PAYRATE, :MONTHS, :MTID, :PRS) GBD "
                    "group by GBD.CHARGE_CODE, GBD.CHARGE_ITEM_DESCRIPTION, GBD.CHARGE_ITEM_NUMBER "
                    "order by GBD.CHARGE_CODE, GBD.CHARGE_ITEM_NUMBER"));
        BindBasicDues(q, PTD, JobClass, Council(SystemCouncil), MemberType, Gross, Hours, QuantityOwed, MTID,
                      PayRateSourceLetter);
        // The last month covered by the amount, shared by the dues rows below: paid through
        // January with three months owed gives April.
        const QDate period = IncPeriod(ptMonthly, QuantityOwed, true, PTD);
        for (q.Open(); !q.Eof(); q.Next()) {
            TDuesOwedDetailRow row;
            row.Description = q.FieldByName(QStringLiteral("CHARGE_ITEM_DESCRIPTION"))->AsString();
            row.Quantity = q.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger();
            row.Amount = MoneyOrZero(q, QStringLiteral("CHARGE_ITEM_AMOUNT"));
            row.ChargeCode = q.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
            row.MemberTableID = MTID;
            row.Period = period;
            row.ItemNumber = q.FieldByName(QStringLiteral("CHARGE_ITEM_NUMBER"))->AsInteger();
            rows.push_back(row);
        }
        // Lateness is measured up to today, not up to the billing target, so a target lying months
        // ahead raises QuantityOwed without bringing on the fee.
        const TMoney fee = ReinstatementFee(MemberType, PeriodCount(ptMonthly, PTD, Today()));
        // The braces fill TDuesOwedDetailRow by position, so a change to the order of its fields
        // must be repeated in the rows built this way. The empty braces leave the period invalid.
        if (fee != TMoney())
            rows.push_back({QStringLiteral("REINSTATEMENT FEE"), 1, fee, QStringLiteral("R"), MTID, {}, 0});
    }
    if (DoDBs && DBCount != kNoDBCount) {
        const TDBOwedInfo dbs = GetDBsOwedInfo(DBCount);
        // The number in the label is the current count returned by the procedure; the quantity
        // owed goes into its own field.
        if (dbs.QuantityOwed > 0)
            rows.push_back({QStringLiteral("DEATH BENEFITS (%1)").arg(dbs.CurrentCount), dbs.QuantityOwed,
                            dbs.AmountOwed, QStringLiteral("DB"), MTID, {}, 0});
    }
    {
        TLiteQuery q;
        // A null PAYMENT_TABLE_ID marks a charge as still open. The inner join takes the
        // description from CHARGE_TYPE, so a charge whose code has no row there is not listed.
        PrepareCalcQuery(q, DatabaseName,
                QStringLiteral("Select C.MEMBER_TABLE_ID, C.CHARGE_CODE, CT.DESCRIPTION, C.CHARGE_QUANTITY, "
                               "C.CHARGE_AMOUNT, C.PAID_THRU_DATE from CHARGE C JOIN CHARGE_TYPE CT on "
                               "C.CHARGE_CODE = CT.CHARGE_CODE WHERE (C.MEMBER_TABLE_ID = :MEMBER_TABLE_ID) AND "
                               "C.PAYMENT_TABLE_ID IS NULL"));
        q.Params()[0].SetAsInteger(MTID);
        for (q.Open(); !q.Eof(); q.Next()) {
            TDuesOwedDetailRow row;
            row.Description = q.FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
            row.Quantity = q.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger();
            row.Amount = MoneyOrZero(q, QStringLiteral("CHARGE_AMOUNT"));
            row.ChargeCode = q.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
            row.MemberTableID = MTID;
            // The query brings no item number, so a fixed 1 gives the sort below a value to
            // compare.
            row.ItemNumber = 1;
            TField* paidThru = q.FieldByName(QStringLiteral("PAID_THRU_DATE"));
            // 30 December 1899 is day zero of the TDateTime calendar, so an empty date stored as
            // zero or a tiny number reads as a day around then. Dates up to 9 January 1900 leave
            // the period empty; 10 January is the first one accepted.
            if (!paidThru->IsNull() && paidThru->AsDate() > QDate(1899, 12, 30).addDays(10))
                row.Period = paidThru->AsDate();
            rows.push_back(row);
        }
    }
    // The sign is turned so that the row offsets the others: a credit of 25.00 is listed as
    // -25.00, and a negative balance appears as an amount owed.
    if (CreditBalance != TMoney())
        rows.push_back({QStringLiteral("Credit Balance"), 0, -CreditBalance, QStringLiteral("CREDIT/DEBIT"), MTID, {}, 0});
    // An empty period sorts first, as a null does.
    std::stable_sort(rows.begin(), rows.end(), [](const TDuesOwedDetailRow& a, const TDuesOwedDetailRow& b) {
        // Day 0 lies far below the Julian day of any modern date, which is in the millions, so
        // rows without a period lead their group.
        const qint64 pa = a.Period.isValid() ? a.Period.toJulianDay() : 0;
        const qint64 pb = b.Period.isValid() ? b.Period.toJulianDay() : 0;
        // Codes compare as text, so "CREDIT/DEBIT" comes before "DB" and "R" although it was added
        // last. Rows equal in all three keys keep the order in which they were added.
        return std::tie(a.ChargeCode, a.ItemNumber, pa) < std::tie(b.ChargeCode, b.ItemNumber, pb);
    });
    return rows;
}

void TORVUChargeCalcForm::ShowMeDuesOwedDetail(const QDate& PTD, const QString& JobClass,
                                               const QString& SystemCouncil, const QString& MemberType, TMoney Gross,
                                               double Hours, int MTID, int QuantityOwed, int DBCount, bool DoDBs,
                                               const QDate& /*TargetPaidThru: not used by the list*/,
                                               TMoney CreditBalance) {
    const auto rows = GetDuesOwedDetail(PTD, JobClass, SystemCouncil, MemberType, Gross, Hours, MTID, QuantityOwed,
                                        DBCount, DoDBs, CreditBalance);
    // The viewer receives a reference to a local list, so it must copy the rows if it needs them
    // after it returns.
    if (DetailViewer)
        DetailViewer(QStringLiteral("Outstanding Dues and Fees Detail"), QStringLiteral("Dues and Fees Detail"), rows);
}

}  // namespace dues
