/*
 * Builds the rows of what a member owes and keeps their total in step. Refresh starts from the
 * credit, adds the calculated dues, fee and death benefits, then reads the other unpaid charges
 * from the database. AdjustQuantity later reprices one row from the member values that Refresh
 * kept, so Refresh has to run first. The calculator is passed in as a plain pointer and must
 * outlive the object.
 */
#include "records/helper/MemberChargesOwed.h"

#include "db/access/NoBDELiteQuery.h"
#include "framework/periods/Periods.h"
#include "platform/data/Field.h"


namespace {

// A function-local static exists from its first use, so a factory can be installed even during
// static initialisation elsewhere.
TMemberDuesCalcFactory& Factory() {
    static TMemberDuesCalcFactory factory;
    return factory;
}

// A date number below 1000 (before late 1902) is no real paid-through date.
bool IsRealDate(const QDate& date) { return date.isValid() && date >= QDate(1899, 12, 30).addDays(1000); }

TMoney ReinstatementFee(const QString& type) {
    if (type == QLatin1String("A"))
        return TMoney::FromUnits(30);
    if (type == QLatin1String("BA"))
        return TMoney::FromUnits(3);
    return TMoney();
}

}  // namespace

void SetMemberDuesCalcFactory(TMemberDuesCalcFactory factory) { Factory() = std::move(factory); }

// The test is needed because calling an empty std::function throws.
std::unique_ptr<IMemberDuesCalc> MakeMemberDuesCalc() { return Factory() ? Factory()() : nullptr; }

TMemberChargesOwed::TMemberChargesOwed(IMemberDuesCalc* calc, QString homeLocal, bool deathBenefitEnabled)
    : calc_(calc), homeLocal_(std::move(homeLocal)), deathBenefitEnabled_(deathBenefitEnabled) {}

const QString& TMemberChargesOwed::InvalidPaidThruMessage() {
    static const QString text =
        QStringLiteral("This member has an invalid paid-thru-date.   Please correct this before continuing.");
    return text;
}

bool TMemberChargesOwed::QuantityEditable(const QString& chargeCode) {
    return chargeCode == QLatin1String("D") || chargeCode == QLatin1String("DB");
}

void TMemberChargesOwed::Append(TMemberChargeRow row) {
    // The amount is added before the row is moved away; total_ stays minus the credit plus the
    // rows' amounts.
    total_ += row.Amount;
    rows_.push_back(std::move(row));
}

QString TMemberChargesOwed::Refresh(const TMemberOwedInput& member, const QString& databaseName) {
    member_ = member;
    rows_.clear();
    // A credit of 20 with rows of 50 and 5 ends at 35; with no rows the total is -20.
    total_ = -member.CreditBalance;
    QString refusal;
    const TMemberDuesFacts& dues = member.Dues;
    const bool isReinstatable = dues.MemberType == QLatin1String("A") || dues.MemberType == QLatin1String("BA");
    if (member.StatusCode == QLatin1String("A") && member.LocalCode == homeLocal_) {
        if (IsRealDate(dues.PaidThru)) {
            if (calc_) {
                const TMemberOwed owed = calc_->DuesOwed(dues);
                Append({QStringLiteral("D"), QStringLiteral("MONTHLY DUES"), dues.MemberTableID, owed.Amount,
                        owed.Quantity});
                // A count of 3 adds no fee, a count of 4 does.
                if (isReinstatable && PeriodCount(ptMonthly, dues.PaidThru, QDate::currentDate()) > 3)
                    Append({QStringLiteral("R"), QStringLiteral("REINSTATEMENT FEE"), dues.MemberTableID,
                            ReinstatementFee(dues.MemberType), 1});
            }
        } else if (isReinstatable) {
            // The refusal does not end the call: death benefits and unpaid charges are still
            // listed.
            refusal = InvalidPaidThruMessage();
        }
    }
    // This stands outside the status and local test, so an inactive participant gets the row too.
    if (calc_ && deathBenefitEnabled_ && member.DBParticipant) {
        const TMemberOwed dbs = calc_->DeathBenefitsOwed(member.DBCount);
        Append({QStringLiteral("DB"), QStringLiteral("DEATH BENEFITS (%1)").arg(dbs.CurrentCount), dues.MemberTableID,
                dbs.Amount, dbs.Quantity});
    }
    // The member's unpaid charges, per code; dues and death benefits are counted above.
    TLiteQuery q;
    q.SetDatabaseName(databaseName);
    q.BCDRounding = false;
    // Two unpaid charges of 10 and 15 under one code become one row of 25. A null APPLIED counts
    // as not applied.
    q.SetSQLText(QStringLiteral(
        "select C.CHARGE_CODE, MAX(CT.DESCRIPTION) as DESCRIPTION, SUM(C.CHARGE_AMOUNT) as CHARGE_AMOUNT, "
        "SUM(C.CHARGE_QUANTITY) as CHARGE_QUANTITY from CHARGE C left join CHARGE_TYPE CT on "
        "CT.CHARGE_CODE = C.CHARGE_CODE where C.MEMBER_TABLE_ID = :MEMBER_TABLE_ID and "
        "C.PAYMENT_TABLE_ID is null and coalesce(C.APPLIED, 'F') <> 'T' and C.CHARGE_CODE not in ('D', 'DB') "
        "group by C.CHARGE_CODE order by C.CHARGE_CODE"));
    q.Params()[0].SetAsInteger(dues.MemberTableID);
    for (q.Open(); !q.Eof(); q.Next()) {
        TField* amount = q.FieldByName(QStringLiteral("CHARGE_AMOUNT"));
        // SUM is null when all amounts of a code are null; that row shows zero.
        Append({q.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString(),
                q.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), dues.MemberTableID,
                amount->IsNull() ? TMoney() : amount->AsCurrency(),
                q.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger()});
    }
    return refusal;
}

bool TMemberChargesOwed::AdjustQuantity(int index, int step) {
    if (index < 0 || index >= int(rows_.size()))
        return false;
    TMemberChargeRow& row = rows_[size_t(index)];
    const int quantity = row.Quantity + step;
    if (!QuantityEditable(row.ChargeCode) || quantity < 0)
        return false;
    TMoney amount;
    // Going from 1 to 0 is allowed and gives a zero amount without asking the calculator.
    if (quantity > 0 && calc_) {
        if (row.ChargeCode == QLatin1String("DB"))
            amount = calc_->DeathBenefitsAmount(member_.DBCount, quantity);
        else
            amount = calc_->BasicDuesOf(member_.Dues, quantity);
    }
    // The total moves by the difference, so this must come before the old amount is overwritten:
    // 40 to 60 adds 20.
    total_ += amount - row.Amount;
    row.Amount = amount;
    row.Quantity = quantity;
    return true;
}
