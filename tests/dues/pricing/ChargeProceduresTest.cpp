// The item amount procedures on rows built for the purpose, checked against amounts worked out by
// hand, and the calculator pricing an item through them with its data sets read from the database.
#include "support/NoBDEFixture.h"
#include "db/datasets/tvnSQLDataset.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "dues/pricing/PricingFixture.h"
#include "support/TestDatabaseName.h"

using namespace dues;
using namespace dues::test;

namespace {

// Fills the rate, type and paid-through tables that the tests below share and offers ItemAmount,
// which calls the single-item procedure directly. The rates of code D are chosen so that each item
// exercises one rule; item 6 is inactive and item 8 has no rate row, so neither may produce an
// amount.
class ChargeProcedures : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // Rows that look superfluous are there to be passed over: the 99.00 rate of item 5 is
        // dated while that item is read undated, and the member's rate of 30.00 starts in June
        // 2024, after the dates the tests ask for. Changing an amount or date here changes the
        // expected values in several tests.
        const char* rows[] = {
            // D 3: per job class and dated, percent of gross plus a constant; a DEFAULT constant.
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT, MULTIPLIER, ROUNDOFF_METHOD, ROUNDOFF_DECIMAL_PLACES) values ('D', 3, 'JRN', '2023-01-01', 'G', 1.00, 2.5, 'N', 2)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT, MULTIPLIER, ROUNDOFF_METHOD, ROUNDOFF_DECIMAL_PLACES) values ('D', 3, 'JRN', '2024-01-01', 'G', 2.00, 3.0, 'N', 2)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'DEFAULT', '2023-01-01', 'A', 15.00)",
            // D 4: half the hourly rate, held between 3.00 and 12.00.
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT, MULTIPLIER, MIN_AMT, MAX_AMT, ROUNDOFF_METHOD, ROUNDOFF_DECIMAL_PLACES) values ('D', 4, 'DEFAULT', '2020-01-01', 'H', 0, 50, 3.00, 12.00, 'N', 2)",
            // D 5: undated, per hour worked, rounded up at one place; a dated row it must not take.
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT, MULTIPLIER, ROUNDOFF_METHOD, ROUNDOFF_DECIMAL_PLACES) values ('D', 5, 'DEFAULT', '1899-12-30', 'R', 0.50, 0.333, 'U', 1)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 5, 'DEFAULT', '2024-01-01', 'A', 99.00)",
            // D 7: per council, with a DEFAULT; the council's rate has a half cent.
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 7, 'SC9', '2020-01-01', 'A', 4.125)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 7, 'DEFAULT', '2020-01-01', 'A', 1.00)",
            "insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE) values (7, '2023-01-01', 18.50)",
            "insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE) values (7, '2024-06-01', 30.00)",
            "insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JRN', '2024-01-01', 40.1234)",
            "insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PAID_THRU_FLAGS) values ('D', 'M', 0)",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE, DATE_VARIABLE_CALC_NAME, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) values ('D', 3, 'T', 'GenericChargeItemMethodCalc', 'M', 'DuesRangeCalc', 'T', 'T')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) values ('D', 4, 'T', 'T', 'F')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) values ('D', 5, 'T', 'F', 'F')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) values ('D', 6, 'F', 'F', 'F')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) values ('D', 7, 'T', 'T', 'T')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE, DATE_VARIABLE_CALC_NAME, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) values ('D', 8, 'T', 'GenericChargeItemMethodCalc', 'M', 'DuesRangeCalc', 'T', 'T')",
            "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE) values (7, 'D', '2023-11-30', '2023-11-30')",
        };
        for (const char* sql : rows)
            Exec(QString::fromLatin1(sql));
    }
    // The cases fill this struct by position, so the order of the fields is part of every case; a
    // new field belongs at the end, with a default. The defaults mean no unit cost, gross, hours
    // or pay rate, with both the dated and the lookup search switched on.
    struct Args {
        int item;
        QDate target;
        const char* category;
        const char* unitCost = "0";
        const char* gross = "0";
        double hours = 0;
        const char* payrate = "0";
        const char* useDate = "T";
        const char* useLookup = "T";
        const char* source = "";
    };
    // The amount GET_CHARGE_ITEM_AMOUNT returns, or nothing without a row.
    std::optional<TMoney> ItemAmount(const Args& a) {
        TLiteQuery q;
        q.SetDatabaseName(TestDatabaseName());
        q.BCDRounding = false;
        q.SetSQLText("select CHARGE_ITEM_AMOUNT from GET_CHARGE_ITEM_AMOUNT(:A1, :A2, :A3, :A4, :A5, :A6, :A7, :A8, "
                     ":A9, :A10, :A11, :A12, :A13, :A14)");
        // Parameters are set by position and must follow :A1 to :A14 exactly. The 7 is the member
        // whose rates were inserted in SetUp.
        TParams& p = q.Params();
        p[0].SetAsString("D");
        p[1].SetAsInteger(a.item);
        p[2].SetAsDate(a.target);
        p[3].SetAsString("A");
        p[4].SetAsString(a.category);
        p[5].SetAsCurrency(M(a.unitCost));
        p[6].SetAsCurrency(M(a.gross));
        p[7].SetAsFloat(a.hours);
        p[8].SetAsCurrency(M(a.payrate));
        p[9].SetAsString(a.useDate);
        p[10].SetAsString(a.useLookup);
        p[11].SetAsInteger(7);
        p[12].SetAsInteger(1001);
        p[13].SetAsString(a.source);
        q.Open();
        // No row is a different answer from an amount of zero, so it is returned as an empty
        // optional instead of 0.00.
        if (q.Eof())
            return std::nullopt;
        return q.Fields()[0]->AsCurrency();
    }
};

// A calculator of an edition whose gross comes from the charge row: here a fixed 1,000.00.
class GrossChargeCalc : public TChargeCalcForm {
public:
    // The calculator asks for the gross through this virtual method, so a fixed value here makes
    // percentage items predictable without a gross column in the charge set.
    TMoney GetChargeGross() override { return M("1000.00"); }
};

}  // namespace

TEST_F(ChargeProcedures, TheItemAmountFollowsItsRateRow) {
    struct Case { Args args; std::optional<const char*> amount; };
    // The multiplier is a percentage for types G and H but a plain factor for R. Item 4 takes 50
    // as half: 20.00 gives 10.00, and 18.50 gives 9.25. Item 5 takes 0.333 per hour: 10 hours give
    // 3.33, plus 0.50 is 3.83, rounded up to 3.90. The limits of item 4 apply to the computed
    // amount, so half of 2.00 becomes 3.00.
    const Case cases[] = {
        {{3, QDate(2023, 6, 30), "JRN", "0", "1000"}, "26.00"},   // 1000 x 2.5% + 1
        {{3, QDate(2024, 3, 31), "JRN", "0", "1000"}, "32.00"},   // the 2024 rate: 3% + 2
        {{3, QDate(2024, 3, 31), "APP", "0", "1000"}, "15.00"},   // no APP rate: DEFAULT
        {{3, QDate(2024, 3, 31), "JRN", "0", "1000", 0, "0", "T", "F"}, "15.00"},  // no lookup: DEFAULT
        {{3, QDate(2022, 12, 31), "JRN", "0", "1000"}, std::nullopt},  // nothing in effect yet
        {{3, QDate(2022, 12, 31), "JRN", "7.50", "1000"}, "7.50"},     // then the unit cost
        {{4, QDate(2024, 3, 31), "JRN", "0", "0", 0, "20.00", "T", "F"}, "10.00"},
        {{4, QDate(2024, 3, 31), "JRN", "0", "0", 0, "0", "T", "F", "M"}, "9.25"},  // member's rate 18.50
        {{4, QDate(2024, 3, 31), "JRN", "0", "0", 0, "0", "T", "F", "J"}, "12.00"}, // 20.06 held to the maximum
        {{4, QDate(2024, 3, 31), "JRN", "0", "0", 0, "2.00", "T", "F"}, "3.00"},    // 1.00 held to the minimum
        {{5, QDate(2024, 3, 31), "", "0", "0", 10, "0", "F", "F"}, "3.90"},         // 3.83 up at one place
    };
    for (const Case& c : cases) {
        const auto amount = ItemAmount(c.args);
        // This must be an ASSERT: it ends the test on a mismatch, so that below, where amount has
        // a value, c.amount is known to have one as well and may be dereferenced.
        ASSERT_EQ(amount.has_value(), c.amount.has_value()) << c.args.item << " " << c.args.target.toString().toStdString();
        if (amount) {
            EXPECT_EQ(*amount, M(*c.amount)) << c.args.item << " " << c.args.target.toString().toStdString();
        }
    }
}

TEST_F(ChargeProcedures, AllItemAmountsComeByItemInCents) {
    GrossChargeCalc calc;
    struct Case { const char* council; std::vector<std::pair<int, const char*>> rows; };
    // Only item 7 depends on the council, so the other amounts must be equal in both cases. An
    // empty council falls back to the DEFAULT rate of 1.00. Items 6 and 8 are absent from the rows
    // instead of appearing with zero.
    const Case cases[] = {
        {"", {{3, "32.00"}, {4, "10.00"}, {5, "3.90"}, {7, "1.00"}}},
        {"SC9", {{3, "32.00"}, {4, "10.00"}, {5, "3.90"}, {7, "4.12"}}},  // 4.125 to the even cent
    };
    for (const Case& c : cases) {
        // The query is returned by reference and belongs to the calculator's side, so each case
        // reads its rows to the end before the next call. The gross is passed in here and does not
        // come from GetChargeGross.
        TLiteQuery& q = calc.GetAllChargeItemAmounts("D", "A", c.council, "JRN", QDate(2024, 3, 31), M("1000"), 10,
                                                     M("20.00"), 7, "");
        std::vector<std::pair<int, const char*>> expected = c.rows;
        size_t i = 0;
        for (; !q.Eof(); q.Next(), ++i) {
            // Stops before expected is read past its end if the procedure returns more rows than
            // planned. Too few rows are caught by the comparison of i after the loop.
            ASSERT_LT(i, expected.size());
            EXPECT_EQ(q.FieldByName("ITEM_NUMBER")->AsInteger(), expected[i].first);
            EXPECT_EQ(q.FieldByName("ITEM_AMT")->AsCurrency(), M(expected[i].second)) << expected[i].first;
        }
        EXPECT_EQ(i, expected.size()) << c.council;
    }
}

TEST_F(ChargeProcedures, TheCalculatorPricesThroughTheProcedureWithRowsFromTheDatabase) {
    TQuery types, typeItems;
    // Only items 3 and 8 are loaded because they are the ones whose rows name a calculation
    // component; the others were inserted without one and serve the direct calls of the
    // procedures.
    for (auto [q, sql] : {std::pair{&types, "select * from CHARGE_TYPE"},
                          std::pair{&typeItems, "select * from CHARGE_TYPE_ITEM where ITEM_NUMBER in (3, 8)"}}) {
        q->SetDatabaseName(TestDatabaseName());
        q->SetSQLText(sql);
        q->Open();
    }
    // This set keeps its edits in memory until ApplyChanges, so Compute moves the date in the set
    // first and the table follows later.
    TtvnBatchSQLDataset paidThru;
    paidThru.SetName("PaidThruSDS");
    paidThru.SetDatabaseName(TestDatabaseName());
    paidThru.SetSQLText("select * from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7");
    paidThru.Open();
    using enum TFieldType;
    auto member = MakeSet("Member", {{"MEMBER_TABLE_ID", ftInteger}, {"MEMBER_TYPE_CODE", ftString}, {"JOB_CLASS_CODE", ftString}});
    // The job class JRN selects the rate rows of item 3, so the amounts below depend on it.
    member->AppendRecord({7, "A", "JRN"});
    auto charges = MakeSet("Charges", {{"CHARGE_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString},
                                       {"CHARGE_QUANTITY", ftSmallint}, {"CHARGE_UNIT_COST", ftCurrency},
                                       {"CHARGE_AMOUNT", ftCurrency}, {"PAID_THRU_DATE", ftDateTime},
                                       {"CHARGE_SUBCODE", ftString}, {"CHARGE_COUNT", ftSmallint}, {"CONTROL_FLAG", ftInteger}});
    auto items = MakeSet("Items", {{"CHARGE_TABLE_ID", ftInteger}, {"ITEM_NUMBER", ftSmallint}, {"ITEM_QUANTITY", ftSmallint},
                                   {"ITEM_AMOUNT", ftCurrency}, {"MEMBER_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}});
    GrossChargeCalc calc;
    // The type item rows refer to components by name, DuesRangeCalc among them, so the definitions
    // have to be loaded before the charge is computed.
    calc.LoadCalcDefinitions(kFixtureCalcs);
    // Append leaves the charge set in an editing state, which ComputeCharge insists on. No Post
    // may come between this and the call.
    charges->Append();
    charges->FieldByName("CHARGE_TABLE_ID")->SetAsInteger(1001);
    charges->FieldByName("CHARGE_CODE")->SetAsString("D");
    ASSERT_EQ(calc.ComputeCharge(7, {}, "D", 0, 3, false, charges.get(), items.get(), &types, &typeItems, &paidThru,
                                 member.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              0);
    // December 2023 at the 2023 rate, January and February at the 2024 rate; item 8 has no rate and
    // no unit cost, so the procedure gives no row and the item is not written.
    EXPECT_EQ(items->RecordCount(), 1);
    // The walk starts after 11/30/2023, so December costs 1000 x 2.5% + 1 = 26.00, and January and
    // February cost 1000 x 3% + 2 = 32.00 each: 90.00 together.
    EXPECT_EQ(charges->FieldByName("CHARGE_AMOUNT")->AsCurrency(), M("90.00"));
    EXPECT_EQ(charges->FieldByName("PAID_THRU_DATE")->AsDateTime().date(), QDate(2024, 2, 29));
    // The moved charge-through date goes back to the database through the data set.
    EXPECT_EQ(paidThru.ApplyChanges(0, false), 0);
    // The date is read with a separate query, so it proves what the table holds and not just what
    // the data set shows.
    EXPECT_EQ(Scalar("select CHARGE_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7").toDateTime().date(),
              QDate(2024, 2, 29));
}
