// What a member owes as the current-charges grid lists it, over a calculator that answers fixed
// amounts and the member's unpaid charges read from a real database: which rows a member gets by
// status, local, type and paid-through date, and the spinner's changes.
#include "support/NoBDEFixture.h"
#include "framework/periods/Periods.h"
#include "records/helper/MemberChargesOwed.h"
#include "support/TestDatabaseName.h"

namespace {

TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

// 50.00 a month of dues, 10.00 a death benefit; two benefits owed of an office count of 5.
class FixedCalc : public IMemberDuesCalc {
public:
    TMemberOwed DuesOwed(const TMemberDuesFacts& m) override {
        const int months = std::max(PeriodCount(ptMonthly, m.PaidThru, QDate::currentDate()), 0);
        return {months, TMoney::FromUnits(50) * months, 0};
    }
    TMoney BasicDuesOf(const TMemberDuesFacts&, int months) override { return TMoney::FromUnits(50) * months; }
    TMemberOwed DeathBenefitsOwed(int) override { return {2, TMoney::FromUnits(20), 5}; }
    TMoney DeathBenefitsAmount(int, int quantity) override { return TMoney::FromUnits(10) * quantity; }
    void ShowDuesOwedDetail(const TMemberDuesFacts&, int, int, bool, TMoney, const QString&) override {}
};

class MemberChargesOwedRows : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION) values ('AS', 'ASSESSMENT')");
        // Two unpaid assessments, one paid, and an unpaid dues charge (counted by the dues row).
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
             "CHARGE_AMOUNT, APPLIED) values (1, 7, 'AS', '2024-01-01', 1, 15.00, 'F')");
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
             "CHARGE_AMOUNT, APPLIED) values (2, 7, 'AS', '2024-02-01', 1, 5.00, 'F')");
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
             "CHARGE_AMOUNT, APPLIED, PAYMENT_TABLE_ID) values (3, 7, 'AS', '2024-02-01', 1, 99.00, 'T', 1)");
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
             "CHARGE_AMOUNT, APPLIED) values (4, 7, 'D', '2024-02-01', 1, 50.00, 'F')");
    }
    static TMemberOwedInput Member(const char* status, const char* local, const char* type, int monthsBehind) {
        TMemberOwedInput in;
        in.Dues.MemberTableID = 7;
        in.Dues.MemberType = QString::fromLatin1(type);
        if (monthsBehind >= 0)
            in.Dues.PaidThru = LastDayOfMonth(QDate::currentDate().addMonths(-monthsBehind));
        in.StatusCode = QString::fromLatin1(status);
        in.LocalCode = QString::fromLatin1(local);
        in.DBCount = 3;
        return in;
    }
    static QStringList Rows(const TMemberChargesOwed& owed) {
        QStringList rows;
        for (const TMemberChargeRow& r : owed.Rows())
            rows << QStringLiteral("%1 %2 %3").arg(r.ChargeCode).arg(r.Quantity).arg(r.Amount.ToString(2));
        return rows;
    }
    FixedCalc calc;
};

}  // namespace

TEST_F(MemberChargesOwedRows, DuesAndTheFeeOnlyForActiveMembersOfTheHomeLocal) {
    struct Case { const char* status; const char* local; const char* type; int behind; bool participant;
                  QStringList rows; bool refused; };
    const Case cases[] = {
        {"A", "0048", "A", 5, false, {"D 5 250.00", "R 1 30.00", "AS 2 20.00"}, false},
        {"A", "0048", "BA", 5, false, {"D 5 250.00", "R 1 3.00", "AS 2 20.00"}, false},
        {"A", "0048", "FP", 5, false, {"D 5 250.00", "AS 2 20.00"}, false},
        {"A", "0048", "A", 3, false, {"D 3 150.00", "AS 2 20.00"}, false},     // three behind: no fee
        {"A", "0099", "A", 5, true, {"DB 2 20.00", "AS 2 20.00"}, false},      // another local
        {"I", "0048", "A", 5, false, {"AS 2 20.00"}, false},                   // not active
        {"A", "0048", "A", -1, false, {"AS 2 20.00"}, true},                   // no paid-through date
        {"A", "0048", "FP", -1, false, {"AS 2 20.00"}, false},
    };
    for (const Case& c : cases) {
        TMemberChargesOwed owed(&calc, "0048", true);
        TMemberOwedInput in = Member(c.status, c.local, c.type, c.behind);
        in.DBParticipant = c.participant;
        const QString refusal = owed.Refresh(in, TestDatabaseName());
        EXPECT_EQ(Rows(owed), c.rows) << c.status << c.local << c.type << c.behind;
        EXPECT_EQ(refusal == TMemberChargesOwed::InvalidPaidThruMessage(), c.refused) << c.type << c.behind;
    }
    // Without death benefits switched on a participant gets no benefit row.
    TMemberChargesOwed off(&calc, "0048", false);
    TMemberOwedInput in = Member("A", "0099", "A", 5);
    in.DBParticipant = true;
    off.Refresh(in, TestDatabaseName());
    EXPECT_EQ(Rows(off), QStringList{"AS 2 20.00"});
}

TEST_F(MemberChargesOwedRows, TheTotalIsTheRowsLessTheCreditAndTheSpinnerMovesIt) {
    TMemberChargesOwed owed(&calc, "0048", true);
    TMemberOwedInput in = Member("A", "0048", "FP", 1);
    in.DBParticipant = true;
    in.CreditBalance = M("20.00");
    owed.Refresh(in, TestDatabaseName());
    ASSERT_EQ(Rows(owed), (QStringList{"D 1 50.00", "DB 2 20.00", "AS 2 20.00"}));
    EXPECT_EQ(owed.TotalOwed(), M("70.00"));
    EXPECT_TRUE(owed.AdjustQuantity(0, -1));  // one month to none: nothing owed for it
    EXPECT_EQ(Rows(owed)[0], "D 0 0.00");
    EXPECT_FALSE(owed.AdjustQuantity(0, -1));  // never below none
    EXPECT_TRUE(owed.AdjustQuantity(1, +1));
    EXPECT_EQ(Rows(owed)[1], "DB 3 30.00");
    EXPECT_FALSE(owed.AdjustQuantity(2, +1));  // other charges keep their quantity
    EXPECT_FALSE(owed.AdjustQuantity(7, +1));
    EXPECT_EQ(owed.TotalOwed(), M("30.00"));
    // A calculator-less build lists the unpaid charges alone.
    TMemberChargesOwed bare(nullptr, "0048", true);
    bare.Refresh(in, TestDatabaseName());
    EXPECT_EQ(Rows(bare), QStringList{"AS 2 20.00"});
    EXPECT_EQ(bare.TotalOwed(), M("0.00"));
}
