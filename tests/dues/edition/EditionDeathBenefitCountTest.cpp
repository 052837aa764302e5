// A death-benefit charge for a member without a death-benefit count: the count is asked for once and
// the charge computed again; still none, and the cashier is told to enter it on the member form.
#include "support/dues/DuesEditionFixture.h"

namespace dues::test {
namespace {

// Adding a DB charge needs a count row for the member in MEMBER_PAYMENT_DATE, and the tests start
// without one. The engine's callback for the missing count plays the cashier: it either inserts
// the row and returns true, or returns false and leaves the table as it was. Each case then
// follows AddCharge to its end, a priced unpaid charge or an error with no charge left behind.
class EditionDBCount : public DuesEditionFixture {
protected:
    void SetUp() override {
        DuesEditionFixture::SetUp();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values ('DB', 'C', 3, 'T')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('DB', 1, 'T', 'FeeCalc', 'C')");
    }
};

TEST_F(EditionDBCount, TheMissingCountIsAskedForOnceAndTheChargeComputedAgain) {
    struct Case {
        const char* name;
        bool given;
    };
    for (const Case c : {Case{"the count given", true}, Case{"no count given", false}}) {
        SCOPED_TRACE(c.name);
        // The first case inserts a count for member 7; left in place, it would keep the second
        // case from being asked at all.
        Exec("delete from MEMBER_PAYMENT_DATE where CHARGE_CODE = 'DB'");
        int asked = 0;
        Edition().CreateValidDBCountForMember = [&](int member) {
            ++asked;
            EXPECT_EQ(member, 7);
            // The row must be in the table before true is returned, since the charge is computed
            // again from what is stored.
            if (c.given)
                Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT, CHARGE_THRU_COUNT) "
                     "values (7, 'DB', 3, 3)");
            return c.given;
        };
        Open();
        if (c.given) {
            const int key = module->AddCharge(QStringLiteral("DB"));
            ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", key));
            EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("10"));
        } else {
            try {
                module->AddCharge(QStringLiteral("DB"));
                ADD_FAILURE() << "charged";
            } catch (const EDuesError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Please enter this member's past DB Count on the member form before "
                                                      "charging Death Benefit charges."));
            }
            // The refusal must also leave no half-made DB row in the unpaid list.
            EXPECT_FALSE(module->UnpaidChargeBDS.Locate("CHARGE_CODE", QStringLiteral("DB")));
        }
        // One call in both cases: a refused count is not asked for a second time.
        EXPECT_EQ(asked, 1);
        // Drops the open transaction so that the next case opens the member afresh.
        module->RevertTransaction();
    }
}

}  // namespace
}  // namespace dues::test
