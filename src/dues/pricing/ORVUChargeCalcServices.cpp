// What other screens ask the edition calculator without computing a charge: other charges over
// several months, the member's unpaid non-dues charges, the international office's and the local's
// basic dues of a month, and small questions about the member.
#include "dues/pricing/ORVUChargeCalcForm.h"

#include "db/access/NoBDELiteQuery.h"
#include "dues/pricing/PricingRows.h"
#include "dues/calc/CalcLookups.h"
#include "dues/records/DuesExceptions.h"
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

namespace dues {

using pricing_rows::PrepareCalcQuery;

namespace {

// Reads the first column of the first row, with no row and a null both giving zero; a SUM over
// nothing yields such a null. The query is left open, so a caller that reuses it must close it
// first.
TMoney FirstMoney(TLiteQuery& q) {
    q.Open();
    if (q.Eof() || q.Fields()[0]->IsNull())
        return TMoney();
    return q.Fields()[0]->AsCurrency();
}

}  // namespace

TMoney TORVUChargeCalcForm::GetMeOtherChargeAmount(const QString& ChargeCode, const QDate& ChargeDate,
                                                   const QString& MemberTypeCode, const QString& SystemCouncil,
                                                   const QString& CategoryCode, TMoney Gross, double Hours, int MTID,
                                                   TMoney Payrate, int Quantity) {
    // A quantity of zero costs nothing and is answered before any query is prepared.
    if (Quantity == 0)
        return TMoney();
    TLiteQuery q;
    PrepareCalcQuery(q, DatabaseName,
            QStringLiteral("Select * from GET_CHARGE_AMOUNT(:CHARGE_CODE, :MEMBER_TYPE_CODE, :SYSTEM_COUNCIL, "
                           ":CATEGORY_CODE, :CHARGE_DATE, :GROSS, :HOURS_WORKED, :PAYRATE, :MTID, :PRS)"));
    // Prices a single month. Only the date changes between calls; gross, hours and pay rate stay
    // as passed. Closing comes first because FirstMoney leaves the previous month's result open,
    // and the indexes follow the placeholders' order in the SQL.
    auto month = [&](const QDate& date) {
        q.Close();
        TParams& p = q.Params();
        p[0].SetAsString(ChargeCode);
        p[1].SetAsString(MemberTypeCode);
        p[2].SetAsString(Council(SystemCouncil));
        p[3].SetAsString(CategoryCode);
        p[4].SetAsDate(date);
        p[5].SetAsCurrency(Gross);
        p[6].SetAsFloat(Hours);
        p[7].SetAsCurrency(Payrate);
        p[8].SetAsInteger(MTID);
        p[9].SetAsString(PayRateSourceLetter);
        return FirstMoney(q);
    };
    const TMoney first = month(ChargeDate);
    if (Quantity == 1)
        return first;
    // Other codes are priced once at the charge date and multiplied, so a rate change between
    // months affects working dues alone.
    if (ChargeCode != QLatin1String("W"))
        return first * int64_t(Quantity);
    // Working dues month by month, backwards from the charge month.
    TMoney total = first;
    QDate date = ChargeDate;
    for (int priced = 1; priced < Quantity; ++priced) {
        // Each step starts from the month before it, not from the charge date. A quantity of 3
        // charged in June adds up June, May and April.
        date = IncPeriod(ptMonthly, -1, true, date);
        total += month(date);
    }
    return total;
}

// A charge counts as owed while it has no payment record. Only D and ASMT are left out, so unpaid
// working dues (W) are part of the sum.
TMoney TORVUChargeCalcForm::GetNonDuesAmountOwed(int MTID) {
    TLiteQuery q;
    PrepareCalcQuery(q, DatabaseName,
            QStringLiteral("Select SUM(C.CHARGE_AMOUNT) from CHARGE C WHERE (C.MEMBER_TABLE_ID = :MEMBER_TABLE_ID) AND "
                           "(C.CHARGE_CODE not in ('D','ASMT')) AND C.PAYMENT_TABLE_ID IS NULL"));
    q.Params()[0].SetAsInteger(MTID);
    return FirstMoney(q);
}

// Computes the dues by loading the date and member type into three shared components and
// evaluating two of them. The caller gets EDuesError for a date that is invalid or not after
// 12/31/1899, for missing components and for failures during evaluation.
TMoney TORVUChargeCalcForm::GetMeBasicIOTotal(const QDate& TargetDate, const QString& MemberType) {
    if (!TargetDate.isValid() || TargetDate <= QDate(1899, 12, 31))
        throw EDuesError(QStringLiteral("Invalid Date for Dues Calculation"));
    auto* pension = dynamic_cast<TtvnCustomLookupCalc*>(FindComponent(QStringLiteral("PensionRangeCalc")));
    auto* perCapita = dynamic_cast<TtvnCustomLookupCalc*>(FindComponent(QStringLiteral("PCRangeCalc")));
    auto* pensionCase = dynamic_cast<TtvnCustomLookupCalc*>(FindComponent(QStringLiteral("PensionCaseCalc")));
    // The lookup values are the shared components' state: they are cleared on every way out.
    struct Clear {
        std::vector<TtvnCustomLookupCalc*> calcs;
        ~Clear() {
            // Entries can be null here, because the guard exists before the components are
            // checked.
            for (TtvnCustomLookupCalc* c : calcs)
                if (c)
                    c->SetLookUpValue(QString());
        }
    } clear{{pension, perCapita, pensionCase}};
    try {
        // Checked inside the try so that this message also gets the common prefix; the date error
        // above is thrown without it.
        if (!pension || !perCapita || !pensionCase)
            throw EDuesError(QStringLiteral("the international office's dues components are missing"));
        // The lookup values are text, so the date goes in as month/day/year without leading zeros:
        // March 5, 2024 becomes 3/5/2024.
        const QString date = TargetDate.toString(QStringLiteral("M/d/yyyy"));
        // The pension range's own value is not added below, but its date is still needed:
        // TORVUEXPChargeCalcForm's PensionMethodCalcGetValue reads it back from this component.
        pension->SetLookUpValue(date);
        perCapita->SetLookUpValue(date);
        pensionCase->SetLookUpValue(MemberType);
        // The sum is evaluated before the guard's destructor runs, so the lookups are still in
        // place while the components compute.
        return pensionCase->Value() + perCapita->Value();
    } catch (const EDuesError& e) {
        throw EDuesError(QStringLiteral("Basic Dues calc error: ") + e.Message());
    } catch (const std::exception& e) {
        throw EDuesError(QStringLiteral("Basic Dues calc error: ") + QString::fromUtf8(e.what()));
    }
}

// The database procedure does the pricing. It takes the hours before the rate, while this method's
// arguments have the pay rate first, so the positions below must follow the SQL.
TMoney TORVUChargeCalcForm::GetMeBasicLUTotal(const QDate& TargetDate, const QString& JobClass, TMoney Gross,
                                              TMoney PayRate, double HoursWorked) {
    TLiteQuery q;
    PrepareCalcQuery(q, DatabaseName,
            QStringLiteral("Select * from GET_BASIC_LU_AMOUNT(:JobClass,:TargetMonth,:Gross,:Hours,:Rate)"));
    TParams& p = q.Params();
    p[0].SetAsString(JobClass);
    p[1].SetAsDate(TargetDate);
    p[2].SetAsCurrency(Gross);
    p[3].SetAsFloat(HoursWorked);
    p[4].SetAsCurrency(PayRate);
    return FirstMoney(q);
}

// Status must be A or W, both locals must match as exact text, and both dates must be valid. A
// period count of 3 from the paid-through date to the target still passes; 4 does not.
bool TORVUChargeCalcForm::OKForBasicDues(const QString& Status, const QString& MemberLocal, const QString& HomeLocal,
                                         const QDate& MemberPaidThru, const QDate& TargetPeriod) {
    if (Status != QLatin1String("A") && Status != QLatin1String("W"))
        return false;
    if (MemberLocal != HomeLocal)
        return false;
    if (!MemberPaidThru.isValid() || !TargetPeriod.isValid())
        return false;
    return PeriodCount(ptMonthly, MemberPaidThru, TargetPeriod) <= 3;
}

// The query is kept between calls and prepared once. It is closed before new parameters are set,
// and the answer is read before the final close.
bool TORVUChargeCalcForm::MemberHasThisCode(int MTID, const QString& ThisCode) {
    TLiteQuery& q = *memberCodeQuery_;
    if (q.SQL().isEmpty())
        PrepareCalcQuery(q, DatabaseName,
                QStringLiteral("Select Member_Table_ID, Category_Code from MEMBER_CODE where Member_Table_ID = :MTID "
                               "and CATEGORY_CODE = :MyCode"));
    q.Close();
    q.Params()[0].SetAsInteger(MTID);
    q.Params()[1].SetAsString(ThisCode);
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    return found;
}

// The union record is asked before the member record, and the first open one that has the column
// wins, even if its value there is empty. The exception is raised only when neither has the
// column.
QString TORVUChargeCalcForm::GetMemberFieldValue(const QString& FieldName) {
    for (TClientDataSet* record : {MemberUnionDataset, MemberDataset})
        if (record && record->Active())
            if (TField* f = record->FindField(FieldName))
                return f->AsString();
    throw EDuesError(QStringLiteral("Charge amount cannot be calculated, required field (") + FieldName +
                        QStringLiteral(") cannot be found"));
}

}  // namespace dues
