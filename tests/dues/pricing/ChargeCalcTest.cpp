/*
 * Prices single charges end to end and compares the charge row, its item rows and the member's
 * paid-through row with amounts worked out by hand. A test describes a charge type and its items,
 * places the member's paid-through row where one is needed, opens a charge and calls Compute,
 * which writes to those same data sets. The calculator and the data sets are shared state within a
 * test, so loops empty the sets or use fresh charge keys between cases. Compute returns 0 for a
 * priced charge and 1 for one refused by the restriction period, while missing or invalid data
 * raises EDuesError.
 */
#include "dues/pricing/PricingFixture.h"

#include "dues/records/DuesFlags.h"
#include "framework/periods/Periods.h"

using namespace dues;
using namespace dues::test;

namespace {

// Monthly dues: the international part by date (DuesRangeCalc) and the local part (5.00).
class MonthlyDues : public PricingFixture {
protected:
    void SetUp() override {
        PricingFixture::SetUp();
        // Both items have the period kind M, like the type itself, so a quantity of 3 means three
        // months for each item. Item 1 changes price with the month; item 2 costs the same in
        // each.
        AddType("D", "M");
        AddTypeItem("D", 1, "DuesRangeCalc", "M", "DuesRangeCalc");
        AddTypeItem("D", 2, "LocalCalc", "M", "DuesRangeCalc");
    }
};

}  // namespace

TEST_F(MonthlyDues, PricesEachPeriodForItsOwnDate) {
    // chargeThru is where the member's row stands before pricing and paidThru where it must stand
    // afterwards. item1 and item2 are totals over the whole quantity, not prices per month.
    struct Case { QDate chargeThru; int qty; const char* item1; const char* item2; QDate paidThru; };
    const Case cases[] = {
        {QDate(2023, 12, 31), 1, "25.00", "5.00", QDate(2024, 1, 31)},
        {QDate(2023, 12, 31), 3, "75.00", "15.00", QDate(2024, 3, 31)},
        {QDate(2023, 12, 31), 12, "300.00", "60.00", QDate(2024, 12, 31)},
        {QDate(2023, 10, 31), 3, "65.00", "15.00", QDate(2024, 1, 31)},  // Nov and Dec at 20.00
    };
    for (const Case& c : cases) {
        // The type and its items stay in place, but rows of the previous case must go: a leftover
        // paid-through row would give the walk another start, and leftover items would upset the
        // count of two.
        paidThru->EmptyDataSet();
        items->EmptyDataSet();
        charges->EmptyDataSet();
        SetPaidThru("D", c.chargeThru);
        NewCharge("D");
        ASSERT_EQ(Compute("D", c.qty), 0);
        const auto written = Items();
        ASSERT_EQ(written.size(), 2u) << c.qty;
        EXPECT_EQ(written.at(1), std::make_pair(c.qty, M(c.item1))) << c.qty;
        EXPECT_EQ(written.at(2), std::make_pair(c.qty, M(c.item2))) << c.qty;
        EXPECT_EQ(ChargeAmount(), M(c.item1) + M(c.item2));
        EXPECT_EQ(ChargePaidThru(), c.paidThru);
        // The charge's own date and the member's charge-through date must move together. From
        // 10/31/2023 with quantity 3 the months are November, December and January, so both end at
        // 1/31/2024, and item 1 is 20 + 20 + 25 = 65.00.
        EXPECT_EQ(ChargeThru("D"), c.paidThru);
        EXPECT_EQ(F(*charges, "CHARGE_QUANTITY")->AsInteger(), c.qty);
    }
}

// One quarter costs one rate, not three months' worth. Two quarters from 9/30/2023 end on
// 12/31/2023 and 3/31/2024, and each is priced by the date it ends on.
TEST_F(PricingFixture, AQuarterlyChargeCrossesTheYearEnd) {
    AddType("Q", "Q");
    AddTypeItem("Q", 1, "DuesRangeCalc", "Q", "DuesRangeCalc");
    SetPaidThru("Q", QDate(2023, 9, 30));
    NewCharge("Q");
    ASSERT_EQ(Compute("Q", 2), 0);
    EXPECT_EQ(ChargeAmount(), M("45.00"));  // Q4 2023 at 20.00, Q1 2024 at 25.00
    EXPECT_EQ(ChargePaidThru(), QDate(2024, 3, 31));
}

TEST_F(PricingFixture, ARestrictionPeriodRefusesACrossingCharge) {
    AddType("DY", "M", 0, "Y");
    AddTypeItem("DY", 1, "LocalCalc", "M");
    struct Case { QDate chargeThru; int qty; int result; };
    // Two months from 11/30/2023 are December 2023 and January 2024, which lie in different years,
    // so the result is 1. One month stays within 2023, and two months from 12/31/2023 both lie in
    // 2024, so those are priced.
    const Case cases[] = {
        {QDate(2023, 11, 30), 2, 1}, {QDate(2023, 11, 30), 1, 0}, {QDate(2023, 12, 31), 2, 0},
    };
    for (const Case& c : cases) {
        paidThru->EmptyDataSet();
        items->EmptyDataSet();
        charges->EmptyDataSet();
        SetPaidThru("DY", c.chargeThru);
        NewCharge("DY");
        EXPECT_EQ(Compute("DY", c.qty), c.result) << c.chargeThru.toString().toStdString() << " x" << c.qty;
        EXPECT_EQ(Items().empty(), c.result == 1);
        // A refusal leaves the member's date untouched as well as writing no items. An accepted
        // charge moves it by its quantity, for example from 12/31/2023 by two months to 2/29/2024.
        EXPECT_EQ(ChargeThru("DY"), c.result == 1 ? c.chargeThru : IncPeriod(ptMonthly, c.qty, true, c.chargeThru));
    }
    // A caller may switch the check off.
    calc.CheckingForRangeCharge = false;
    paidThru->EmptyDataSet();
    charges->EmptyDataSet();
    SetPaidThru("DY", QDate(2023, 11, 30));
    NewCharge("DY");
    // This is the first case of the table again, which gave 1 while the check was on.
    EXPECT_EQ(Compute("DY", 2), 0);
}

TEST_F(MonthlyDues, AMissingPaidThruRowIsRefusedAndNothingChanges) {
    NewCharge("D");
    try {
        Compute("D", 1);
        // Reached only if Compute did not throw. FAIL ends the test here, so a missing exception
        // cannot pass unnoticed.
        FAIL();
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message(), "No PaidThru record present for member \"7\" for Charge Code \"D\"");
    }
    EXPECT_EQ(paidThru->RecordCount(), 0);
    EXPECT_TRUE(Items().empty());
    // A row without dates is refused as invalid.
    SetPaidThru("D", QDate());
    // The charge opened above is still being edited, so this second call differs from the first
    // only in that a row now exists, with a null date.
    EXPECT_THROW(Compute("D", 1), EDuesError);
}

// No paid-through row is set up, and for this type that is not an error as it is for the monthly
// dues. The row is created at the end of the month before today and then moved one month on by the
// charge, so its paid-through date reads 2/29/2024 and its charge-through date 3/31/2024.
TEST_F(PricingFixture, ADiscontinuousCodeGetsItsPaidThruRowAtThePreviousPeriod) {
    AddType("PI", "M", 0x1000);
    AddTypeItem("PI", 1, "LocalCalc", "M");
    NewCharge("PI");
    ASSERT_EQ(Compute("PI", 1), 0);
    ASSERT_TRUE(paidThru->Locate("CHARGE_CODE", "PI"));
    EXPECT_EQ(F(*paidThru, "PAID_THRU_DATE")->AsDateTime().date(), QDate(2024, 2, 29));  // today is 15 March
    EXPECT_EQ(ChargeThru("PI"), QDate(2024, 3, 31));
    EXPECT_EQ(ChargePaidThru(), QDate(2024, 3, 31));
    EXPECT_TRUE(IsFlagSet(F(*charges, "CONTROL_FLAG")->AsInteger(), ControlFlag::Discontinuous));
}

TEST_F(MonthlyDues, RecomputingUndoesThePreviousQuantityAndCode) {
    SetPaidThru("D", QDate(2023, 12, 31));
    NewCharge("D");
    ASSERT_EQ(Compute("D", 3), 0);
    EXPECT_EQ(ChargeThru("D"), QDate(2024, 3, 31));
    // 3 -> 5 periods: back 3, forward 5; the charge ends two months later and has one set of items.
    ASSERT_EQ(Compute("D", 5, "D", 3), 0);
    EXPECT_EQ(ChargeThru("D"), QDate(2024, 5, 31));
    EXPECT_EQ(ChargePaidThru(), QDate(2024, 5, 31));
    EXPECT_EQ(Items().at(1), std::make_pair(5, M("125.00")));
    EXPECT_EQ(items->RecordCount(), 2);
    // Another code: the old code's row steps back, the new one's forward.
    AddType("W", "M");
    AddTypeItem("W", 1, "LocalCalc", "M");
    SetPaidThru("W", QDate(2024, 1, 31));
    ASSERT_EQ(Compute("W", 2, "D", 5), 0);
    // Five months back from 5/31/2024 returns D to 12/31/2023, the date it had before its first
    // charge. W goes two months on from its own 1/31/2024.
    EXPECT_EQ(ChargeThru("D"), QDate(2023, 12, 31));
    EXPECT_EQ(ChargeThru("W"), QDate(2024, 3, 31));
    EXPECT_EQ(F(*charges, "CHARGE_CODE")->AsString(), "W");
    // The whole map is compared, so a leftover item 2 of code D would fail here too.
    EXPECT_EQ(Items(), (std::map<int, std::pair<int, TMoney>>{{1, {2, M("10.00")}}}));
}

TEST_F(PricingFixture, EachItemKindIsAskedForItsOwnDateOrCount) {
    // A probe notes in asked what it was asked for, a date or, for CountProbe, a count, and
    // returns a fixed price. The list therefore shows how often an item was evaluated as well as
    // for which value.
    Probe("Probe", "4.00");
    Probe("CountProbe", "1.50", true);
    AddType("N1", "");
    AddTypeItem("N1", 1, "Probe", "N");
    AddType("DB", "C");
    AddTypeItem("DB", 1, "CountProbe", "C");
    SetPaidThru("DB", QDate(), QDate(), 10);
    AddType("E1", "M");
    AddTypeItem("E1", 1, "Probe", "E", "DuesRangeCalc");
    SetPaidThru("E1", QDate(2024, 1, 31));
    AddType("T1", "");
    AddTypeItem("T1", 1, "Probe", "T", "DuesRangeCalc");
    AddType("Z1", "Z");
    AddTypeItem("Z1", 1, "Probe", "Z");
    AddType("K1", "");
    AddTypeItem("K1", 1, "Probe", "K");  // a letter of no kind prices nothing

    struct Case { QString code; int qty; QStringList asked; const char* amount; };
    // N1, T1 and Z1 are asked once for today, 3/15/2024, and the price is multiplied by the
    // quantity: 3 x 4.00 = 12.00 for T1. E1 is asked once for the charge-through date before the
    // charge. DB is asked for each count after 10, so 11 and 12 give 2 x 1.50.
    const Case cases[] = {
        {"N1", 2, {"3/15/2024"}, "8.00"},
        {"DB", 2, {"11", "12"}, "3.00"},
        {"E1", 2, {"1/31/2024"}, "8.00"},
        {"T1", 3, {"3/15/2024"}, "12.00"},
        {"Z1", 1, {"3/15/2024"}, "4.00"},
        {"K1", 1, {}, "0"},
    };
    int key = 2000;
    for (const Case& c : cases) {
        asked.clear();
        NewCharge(c.code, 0, ++key);
        ASSERT_EQ(Compute(c.code, c.qty), 0) << c.code.toStdString();
        EXPECT_EQ(asked, c.asked) << c.code.toStdString();
        EXPECT_EQ(ChargeAmount(), M(c.amount)) << c.code.toStdString();
        charges->Post();
    }
    // The count kind moves the count: 10 + 2; the charge counts to 12.
    EXPECT_EQ(ChargeThruCount("DB"), 12);
    // The cursor is on the last charge of the loop, so the DB charge has to be found again before
    // its count is read.
    ASSERT_TRUE(charges->Locate("CHARGE_CODE", "DB"));
    EXPECT_EQ(F(*charges, "CHARGE_COUNT")->AsInteger(), 12);
}

TEST_F(PricingFixture, ACountChargeBackToZeroLeavesNoCount) {
    Probe("CountProbe", "1.50", true);
    AddType("DB", "C");
    AddTypeItem("DB", 1, "CountProbe", "C");
    SetPaidThru("DB", QDate(), QDate(), 2);
    NewCharge("DB");
    ASSERT_EQ(Compute("DB", -2), 0);
    // Going back, the counts are undone from the current one downwards: 2, then 1. The member's
    // count ends at 0, while the charge's own count is left null instead of 0.
    EXPECT_EQ(asked, (QStringList{"2", "1"}));
    EXPECT_EQ(ChargeThruCount("DB"), 0);
    EXPECT_TRUE(F(*charges, "CHARGE_COUNT")->IsNull());
    EXPECT_EQ(ChargeAmount(), M("-3.00"));
}

TEST_F(PricingFixture, AConstantItemTakesTheChargeAmountOrTheUsersCost) {
    auto* fee = calc.Components().Add<TtvnConstantCalc>("FeeCalc");
    fee->ConstantValue = M("1.00");
    auto* share = calc.Components().Add<TtvnOperatorCalc>("HalfFeeCalc");
    share->Operand1 = fee;
    share->Operand2 = calc.Components().Add<TtvnConstantCalc>("HalfCalc");
    static_cast<TtvnConstantCalc*>(share->Operand2)->ConstantValue = M("0.5");
    share->Operator = opMultiply;
    AddType("X1", "");
    AddTypeItem("X1", 1, "HalfFeeCalc", "X", "FeeCalc");
    NewCharge("X1");
    // The amount is an input here and must be set before Compute, which overwrites it with the
    // result. The X item puts it into FeeCalc, the component named last in its type item, and
    // HalfFeeCalc reads it from there.
    F(*charges, "CHARGE_AMOUNT")->SetAsCurrency(M("60.01"));
    ASSERT_EQ(Compute("X1", 1), 0);
    EXPECT_EQ(ChargeAmount(), M("30.01"));  // 60.01 x 0.5 = 30.005: the component rounds it up (0.5001 rule) before the item rounds
    // The constant is the item's own component on a master charge with a user's cost: it keeps the cost.
    AddType("X2", "", 0, {}, "T");
    AddTypeItem("X2", 1, "FeeCalc", "X", "FeeCalc");
    AddTypeItem("X2", 2, "LocalCalc", "N");
    charges->Post();
    NewCharge("X2", 0, 3000);
    F(*charges, "CHARGE_UNIT_COST")->SetAsCurrency(M("12.00"));
    ASSERT_EQ(Compute("X2", 2), 0);
    // The user's 12.00 prices item 1 as 2 x 12.00, although FeeCalc holds another value at that
    // moment.
    EXPECT_EQ(Items(3000).at(1), std::make_pair(2, M("24.00")));
    // The item's own constant gets back what it held before the item (the first charge's amount,
    // which the X item of that charge gave it).
    EXPECT_EQ(fee->ConstantValue, M("60.01"));
    EXPECT_TRUE(IsFlagSet(F(*charges, "CONTROL_FLAG")->AsInteger(), ControlFlag::UnitCostGiven));
}
