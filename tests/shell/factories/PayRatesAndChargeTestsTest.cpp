// A member's current pay rate and gross by the main window's pay-rate settings, and the tests of the
// office's charge set-up.
#include "shell/factories/ChargeTests.h"
#include "shell/factories/PayRates.h"

#include "shell/fixtures/DuesRows.h"

namespace {

// Checks two lookups built on the station, each with its own fixture that writes rows first and
// creates the object afterwards. The pay-rate tests change the station's main-window settings and
// then ask for a rate and gross on a given date. The charge tests ask whether a charge is active
// and whether it rests on a formula. Both objects keep something they have read, an open query in
// one and the formula list in the other, and the tests fix when a later change to the tables
// becomes visible.
class PayRatesTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Exec("insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE, GROSS) values (7, '2024-01-01', 30, 3000)");
        Exec("insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE, GROSS) values (7, '2024-06-01', 32, 3200)");
        Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JW', '2024-01-01', 41.5)");
        // Takes effect after the July 2024 date the table test asks for, so 41.5 is expected there
        // and not 43.
        Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JW', '2025-01-01', 43)");
        rates_ = std::make_unique<TPayRates>(Station());
    }
    void TearDown() override {
        // The member's rate query can still be open at the end of a test, so its owner goes before
        // the base fixture is torn down.
        rates_.reset();
        ShellFixture::TearDown();
    }
    std::unique_ptr<TPayRates> rates_;
};

TEST_F(PayRatesTest, TheSourceAndTheDefaultsDecideWhatIsRead) {
    struct Case {
        int source;
        bool defaultRate, defaultGross, force;
        const char* rate;
        const char* gross;
    };
    // Source 1 reads the rate from the member and source 2 from the job class, in both cases only
    // if the default rate is switched on. Gross comes from the member's row whatever the source,
    // and either the setting or the caller's force is enough to ask for it. What is not asked for
    // comes back as zero.
    const Case cases[] = {
        {1, false, false, false, "0", "0"},     // nothing asked
        {1, true, false, false, "32", "0"},     // the member's own rate
        {2, true, false, false, "41.5", "0"},   // the job class's rate
        {2, true, true, false, "41.5", "3200"}, // the job class's rate, the member's gross
        {0, false, true, false, "0", "3200"},
        {0, false, false, true, "0", "3200"},   // gross wages forced by the caller
        {1, true, false, true, "32", "3200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.source << c.defaultRate << c.defaultGross << c.force);
        // This is a reference to the station's own settings, which last from case to case, so all
        // three are set on each pass.
        TMainFormSettings& main = Station().MainFormSettings();
        main.PayRateSource = c.source;
        main.DefaultPayrateOnNewCharge = c.defaultRate;
        main.DefaultGrossWagesOnNewCharge = c.defaultGross;
        const TRateAndGrossRec result =
            rates_->GetCurrentPayRateAndGross(7, "JW", TDuesRows::Day(2024, 7, 15), c.force);
        EXPECT_EQ(result.MyRate, TDuesRows::Units(c.rate));
        EXPECT_EQ(result.MyGross, TDuesRows::Units(c.gross));
    }
}

TEST_F(PayRatesTest, TheRateIsTheNewestOneEffectiveOnTheDate) {
    Station().MainFormSettings().PayRateSource = 1;
    Station().MainFormSettings().DefaultPayrateOnNewCharge = true;
    EXPECT_EQ(rates_->GetCurrentPayRateAndGross(7, "", TDuesRows::Day(2024, 3, 1), false).MyRate, TDuesRows::Units("30"));
    // A rate counts from its effective date itself: June 1 already gives 32.
    EXPECT_EQ(rates_->GetCurrentPayRateAndGross(7, "", TDuesRows::Day(2024, 6, 1), false).MyRate, TDuesRows::Units("32"));
    EXPECT_EQ(rates_->GetCurrentPayRateAndGross(7, "", TDuesRows::Day(2023, 6, 1), false).MyRate, TMoney())
        << "no rate before the first";
    // The member's query stays open for the same member and date, and follows a new date.
    rates_->OpenMemberRateQuery(7, TDuesRows::Day(2024, 3, 1));
    // Changes the row behind the open query. Reopening for the same member and date must still
    // show 30, because nothing is read again.
    Exec("update MEMBER_RATE set RATE = 99 where EFFECTIVE_DATE = '2024-01-01'");
    rates_->OpenMemberRateQuery(7, TDuesRows::Day(2024, 3, 1));
    EXPECT_EQ(rates_->GetCurrentMemberRateQuery.FieldByName("RATE")->AsCurrency(), TDuesRows::Units("30"));
    // March 2 falls under the same rate row as March 1, so the step from 30 to 99 can come only
    // from a fresh read.
    rates_->OpenMemberRateQuery(7, TDuesRows::Day(2024, 3, 2));
    EXPECT_EQ(rates_->GetCurrentMemberRateQuery.FieldByName("RATE")->AsCurrency(), TDuesRows::Units("99"));
}

// Holds charge types that each miss at most one condition, so a wrong answer points to the
// condition that was overlooked.
class ChargeSetUp : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        TDuesRows rows{*db_};
        rows.ChargeType("D", "M");
        // The third argument makes the item active and the fourth makes it dated. D has one active
        // item and one inactive item, each with its own IO code.
        rows.Item("D", 1, "T", "F", "IO1");
        rows.Item("D", 2, "F", "F", "IO2");
        // The type itself is inactive although its item is active.
        rows.ChargeType("OLD", "M", "F");
        rows.Item("OLD", 1, "T", "F", "IO1");
        // Formula charges: H on a dated item of an active code; R on an undated item; G on an inactive item.
        rows.ChargeType("W", "M");
        rows.Item("W", 1, "T", "T");
        rows.Rate("W", 1, "H", 0, QDate(2024, 1, 1), "DEFAULT", 2);
        rows.ChargeType("R", "M");
        rows.Item("R", 1, "T", "F");
        rows.Rate("R", 1, "R", 0, {}, "DEFAULT", 1);
        rows.ChargeType("G", "M");
        rows.Item("G", 1, "F", "T");
        rows.Rate("G", 1, "G", 0, QDate(2024, 1, 1), "DEFAULT", 1);
        // Created after the rows, because it reads the formula list once and keeps it.
        tests_ = std::make_unique<TChargeTests>(Station());
    }
    void TearDown() override {
        tests_.reset();
        ShellFixture::TearDown();
    }
    std::unique_ptr<TChargeTests> tests_;
};

TEST_F(ChargeSetUp, AChargeIsActiveByAnActiveItemOfTheIOCodeOrNumber) {
    struct Case {
        const char* code;
        const char* io;
        int item;
        bool active;
    };
    // The IO code or the item number alone is enough to find an item. With an empty code and
    // number 0 nothing matches, even though D has an active item. OLD fails on its inactive type
    // despite a matching active item, and an unknown code is simply not active.
    const Case cases[] = {
        {"D", "IO1", 0, true},  {"D", "", 1, true},     {"D", "IO2", 0, false}, {"D", "", 2, false},
        {"D", "", 0, false},    {"OLD", "IO1", 1, false}, {"NONE", "IO1", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << "/" << c.io << "/" << c.item);
        EXPECT_EQ(tests_->ChargeIsActive(c.code, c.io, c.item), c.active);
    }
}

TEST_F(ChargeSetUp, OnlyDatedFormulasOfHourlyRateOrGrossMakeAChargeFormulaBased) {
    EXPECT_TRUE(tests_->FormulasExist());
    EXPECT_TRUE(tests_->ChargeDependsOnFormula("W"));
    EXPECT_FALSE(tests_->ChargeDependsOnFormula("R")) << "an undated item";
    EXPECT_FALSE(tests_->ChargeDependsOnFormula("G")) << "an inactive item";
    EXPECT_FALSE(tests_->ChargeDependsOnFormula("D"));
    Exec("delete from CALC_FORMULA");
    EXPECT_TRUE(tests_->FormulasExist()) << "the list is read once";
    // A new object reads the emptied table, while the older one goes on answering from its list.
    TChargeTests fresh(Station());
    EXPECT_FALSE(fresh.FormulasExist());
}

}  // namespace
