// The edition calculator's own components, formulas and services over a real database: the
// initiation fee split, formula lookups by lookup value and date in both rate tables, the expanded
// edition's formula kinds with the found row's limits, other charges over months, the international
// office's month from the built-in rates, the card surcharge, and the pricing procedures.
#include "support/NoBDEFixture.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "dues/pricing/PricingFixture.h"
#include "dues/records/DuesExceptions.h"
#include "support/DuesOwedRows.h"
#include "support/TestDatabaseName.h"

#include "db/access/NoBDELiteQuery.h"

using namespace dues;
using namespace dues::test;

namespace {

constexpr int kMTID = 7;

class EditionChargeFormulas : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        calc.DatabaseName = TestDatabaseName();
        calc.Today = [] { return QDate(2024, 3, 15); };
        using enum TFieldType;
        member = MakeSet("Member", {{"MEMBER_TABLE_ID", ftInteger}, {"MEMBER_TYPE_CODE", ftString},
                                    {"JOB_CLASS_CODE", ftString}, {"SYSTEM_COUNCIL_ID", ftString}});
        member->AppendRecord({kMTID, "A", "JRN", "SC9"});
        charge = MakeSet("Charge", {{"CHARGE_CODE", ftString}, {"CHARGE_UNIT_COST", ftCurrency},
                                    {"JOB_CLASS_CODE", ftString}, {"GROSS", ftCurrency}, {"HOURS", ftFloat},
                                    {"RATE", ftCurrency}});
        typeItem = MakeSet("TypeItem", {{"CHARGE_CODE", ftString}, {"ITEM_NUMBER", ftSmallint},
                                        {"ACTIVE_CHARGE", ftString}});
        paidThru = MakeSet("PaidThru", {{"CHARGE_CODE", ftString}, {"PAID_AMOUNT_OTHER1", ftCurrency}});
        calc.MemberDataset = member.get();
        calc.MemberDS.SetDataSet(member.get());
        calc.MEMBER_PAYMENT_DATEDS.SetDataSet(paidThru.get());
    }
    void Rate(const char* code, int item, const char* lookup, const char* date, const char* type, const char* constant,
              const char* multiplier = "NULL", const char* limits = "NULL, NULL, NULL, NULL") {
        Exec(QStringLiteral("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
                            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT, MULTIPLIER, MIN_AMT, MAX_AMT, ROUNDOFF_METHOD, "
                            "ROUNDOFF_DECIMAL_PLACES) values ('%1', %2, '%3', '%4', '%5', %6, %7, %8)")
                 .arg(code).arg(item).arg(lookup, date, type, constant, multiplier, limits));
    }
    void Generic(const char* category, const char* lookup, const char* date, const char* constant,
                 const char* multiplier = "NULL") {
        static int key = 0;
        Exec(QStringLiteral("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
                            "FORMULA_CATEGORY_CODE, CONSTANT_AMOUNT, MULTIPLIER) values ('G%1', 0, '%2', '%3', '%4', "
                            "%5, %6)")
                 .arg(++key).arg(lookup, date, category, constant, multiplier));
    }
    // The charge row being priced and its charge-type item.
    void Pricing(const char* code, int item, const char* unitCost = "0", const char* gross = "0",
                 double hours = 0, const char* rate = "0", const char* jobClass = "") {
        charge->EmptyDataSet();
        charge->AppendRecord({code, M(unitCost).ToDouble(), jobClass, M(gross).ToDouble(), hours, M(rate).ToDouble()});
        typeItem->EmptyDataSet();
        typeItem->AppendRecord({code, item, "T"});
        calc.ChargeCode = QString::fromLatin1(code);
        calc.ChargeDataset = charge.get();
        calc.ChargeTypeItemDataset = typeItem.get();
    }
    TMoney Component(const char* name) { return calc.FindComponent(QString::fromLatin1(name))->Value(); }
    QString Refusal(const std::function<void()>& call) {
        try {
            call();
        } catch (const EDuesError& e) {
            return e.Message();
        }
        return QStringLiteral("accepted");
    }

    TChargeCalcForm calc;
    std::unique_ptr<TClientDataSet> member, charge, typeItem, paidThru;
};

}  // namespace

TEST_F(EditionChargeFormulas, TheInitiationFeeIsSplitBetweenTheOfficeAndTheLocal) {
    struct Case {
        const char* fee;
        int quantity;
        const char* paidToOffice;
        const char* io;
        const char* lu;
    };
    const Case cases[] = {
        {"50.01", 1, "0", "25.01", "25.00"},     // the odd cent goes to the office
        {"200.00", 1, "50.00", "10.00", "190.00"},  // the office receives at most 60.00
        {"200.00", 1, "60.00", "0.00", "200.00"},
        {"100.00", -1, "30.00", "30.00", "70.00"},  // a refund gives back what reached the office
        {"100.00", -1, "0", "0.00", "100.00"},
        {"-50.01", 1, "0", "0.00", "-50.01"},       // nothing reached the office to give back
    };
    auto* fee = static_cast<TtvnConstantCalc*>(calc.FindComponent("InitiationAmountCalc"));
    for (const Case& c : cases) {
        paidThru->EmptyDataSet();
        paidThru->AppendRecord({"I", M(c.paidToOffice).ToDouble()});
        fee->ConstantValue = M(c.fee);
        calc.ChargeQty = c.quantity;
        EXPECT_EQ(calc.GetIOInitAmount(M(c.paidToOffice), M(c.fee)), M(c.io)) << c.fee << " " << c.paidToOffice;
        EXPECT_EQ(Component("InitiationIOCalc"), M(c.io)) << c.fee << " " << c.paidToOffice;
        EXPECT_EQ(Component("InitiationLUCalc"), M(c.lu)) << c.fee << " " << c.paidToOffice;
    }
    // Only active members pay an initiation fee: the zero charge is to be deleted.
    member->Edit();
    member->FieldByName("MEMBER_TYPE_CODE")->SetAsString("AP");
    member->Post();
    calc.DeleteZeroCharge = false;
    EXPECT_EQ(Component("InitiationIOCalc"), TMoney());
    EXPECT_EQ(Component("InitiationLUCalc"), TMoney());
    EXPECT_TRUE(calc.DeleteZeroCharge);

    // Cents rounded half to even; a negative amount is never odd.
    const std::pair<const char*, bool> odd[] = {{"0.01", true},   {"0.02", false}, {"-0.01", false},
                                                {"0.015", false}, {"0.025", false}, {"50.0149", true}};
    for (const auto& [amount, isOdd] : odd)
        EXPECT_EQ(TORVUChargeCalcForm::IsOddCents(M(amount)), isOdd) << amount;

    EXPECT_FALSE(calc.ChargeAmountIsValid("I", M("9.99")));
    EXPECT_TRUE(calc.ChargeAmountIsValid("I", M("10.00")));
    EXPECT_TRUE(calc.ChargeAmountIsValid("F", M("1.00")));
}

TEST_F(EditionChargeFormulas, ADifferenceInFeeCountsWhatWasPaidOfTheInitiation) {
    paidThru->AppendRecord({"I", 20.0});
    paidThru->AppendRecord({"PI", 5.0});
    paidThru->AppendRecord({"DF", 10.0});
    paidThru->Locate("CHARGE_CODE", "DF");
    static_cast<TtvnConstantCalc*>(calc.FindComponent("InitiationAmountCalc"))->ConstantValue = M("100.00");
    calc.ChargeQty = 1;
    // 35.00 reached the office already: 25.00 more of the 100.00.
    EXPECT_EQ(Component("DiffinFeeIOCalc"), M("25.00"));
    EXPECT_EQ(Component("InitiationIOCalc"), M("50.00"));
    EXPECT_EQ(paidThru->FieldByName("CHARGE_CODE")->AsString(), "DF") << "the paid-through rows stay on the code";
}

TEST_F(EditionChargeFormulas, GenericFormulasAreFoundByLookupValueOrDefaultAndByDate) {
    Generic("BLD", "JRN", "2023-01-01", "15.00", "1.5");
    Generic("BLD", "JRN", "2024-02-01", "16.00", "2.5");
    Generic("BLD", "DEFAULT", "2023-01-01", "12.00");
    struct Case { const char* lookup; QDate date; const char* amount; double multiplier; };
    const Case cases[] = {
        {"JRN", QDate(2024, 1, 31), "15.00", 1.5},
        {"JRN", QDate(2024, 2, 1), "16.00", 2.5},
        {"JRN", QDate(2030, 1, 1), "16.00", 2.5},
        {"JRN", QDate(2022, 12, 31), "0.00", 0},  // before every row
        {"HLP", QDate(2024, 3, 1), "12.00", 0},   // no row of its own
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calc.GetGenericBasicLocalDues(c.lookup, c.date), M(c.amount)) << c.lookup << " " << qPrintable(c.date.toString());
        EXPECT_DOUBLE_EQ(calc.GetGenericFormulaMultiplier("BLD", c.lookup, c.date), c.multiplier) << c.lookup;
    }
    EXPECT_FALSE(calc.FindGenericFormula("BLD", "HLP", QDate(2024, 3, 1), false));
    EXPECT_TRUE(calc.FindGenericFormula("BLD", "HLP", QDate(2024, 3, 1), true));
    EXPECT_FALSE(calc.FindGenericFormula("BLD", "JRN", QDate(2022, 1, 1), true)) << "a row that starts later";
    EXPECT_FALSE(calc.FindFormulaWithDefault("XXX", "JRN", QDate(2024, 3, 1)));

    // The component asks for the member's job class on the date of its range component.
    static_cast<TtvnCustomLookupListCalc*>(calc.FindComponent("GenericBasicLocalDuesRangeCalc"))
        ->SetLookUpValue("1/31/2024");
    EXPECT_EQ(Component("GenericBasicLocalDuesCalc"), M("15.00"));
}

TEST_F(EditionChargeFormulas, ChargeItemFormulasPriceByKindWithTheFoundRowsLimits) {
    Rate("W", 1, "JRN", "2023-01-01", "G", "1.00", "2.5");
    Rate("W", 2, "DEFAULT", "2023-01-01", "R", "0.50", "0.75");
    Rate("W", 3, "DEFAULT", "2023-01-01", "H", "0", "10");
    Rate("W", 4, "DEFAULT", "2023-01-01", "A", "7.00");
    // The rate row's own limits: at most 20.00, rounded up to whole dollars.
    Rate("W", 5, "DEFAULT", "2023-01-01", "G", "0", "15", "NULL, 20.00, 'U', 0");
    Rate("W", 6, "DEFAULT", "2023-01-01", "G", "0", "1.234", "NULL, NULL, 'U', 1");
    Rate("I", 1, "DEFAULT", "2023-01-01", "A", "150.00");
    struct Case { int item; const char* amount; };
    // Gross 180.00, 12 hours, rate 31.25, job class JRN on the charge.
    // Item 3 keeps its four decimals: its row has no rounding.
    const Case cases[] = {{1, "5.50"}, {2, "9.50"}, {3, "3.125"}, {4, "7.00"}, {5, "20.00"}, {6, "2.30"}};
    for (const Case& c : cases) {
        Pricing("W", c.item, "0", "180.00", 12, "31.25", "JRN");
        EXPECT_EQ(calc.GeneralMethodCalc->Value(), M(c.amount)) << c.item;
    }
    // A unit cost the user set wins, except for initiation and difference in fee; no rate row's limits
    // or rounding apply to it.
    Pricing("W", 4, "3.00");
    EXPECT_EQ(calc.GeneralMethodCalc->Value(), M("3.00"));
    Pricing("I", 1, "3.00");
    EXPECT_EQ(calc.GeneralMethodCalc->Value(), M("150.00"));
    EXPECT_EQ(calc.GetDefaultInitFee(member.get()), M("150.00"));

    // Without a charge row, gross and rate come from the member's current rates; hours cannot.
    calc.ChargeDataset = nullptr;
    calc.CurrentPayRateAndGross = [](int, const QString& jobClass, const QDate&) {
        EXPECT_EQ(jobClass, "JRN");
        return TORVUEXPChargeCalcForm::TPayRateAndGross{M("40.00"), M("200.00")};
    };
    EXPECT_EQ(calc.GetCalcFormulaResult("W", 1, "JRN", QDate(2024, 3, 15), member.get()), M("6.00"));
    EXPECT_EQ(calc.GetCalcFormulaResult("W", 3, "JRN", QDate(2024, 3, 15), member.get()), M("4.00"));
    EXPECT_EQ(Refusal([&] { calc.GetCalcFormulaResult("W", 2, "JRN", QDate(2024, 3, 15), member.get()); }),
              "This capability has not been implemented.  Please call Tessaline.");
    // Before the first row, or a code without rows, is 0.
    EXPECT_EQ(calc.GetCalcFormulaResult("W", 4, "JRN", QDate(2022, 12, 31), nullptr), TMoney());
    EXPECT_EQ(calc.GetCalcFormulaResult("Z", 1, "DEFAULT", QDate(2024, 3, 15), nullptr), TMoney());
}

TEST_F(EditionChargeFormulas, TheCategoryOfAnItemFollowsItsCode) {
    Pricing("D", 4);
    EXPECT_EQ(calc.GetChargeCategoryCode(), "SC9");
    Pricing("DB", 1);
    calc.EffectiveCount = 201;
    EXPECT_EQ(calc.GetChargeCategoryCode(), "0201");
    Pricing("W", 1, "0", "0", 0, "0", "CAT");
    EXPECT_EQ(calc.GetChargeCategoryCode(), "CAT");
    Pricing("W", 1);
    EXPECT_EQ(calc.GetChargeCategoryCode(), "JRN") << "the member's job class when the charge has none";
}

TEST_F(EditionChargeFormulas, TheBaseLayersItemFormulaIsTheRowInEffectToday) {
    Exec("insert into CHARGE_TYPE_ITEM_FORMULA (CHARGE_CODE, ITEM_NUMBER, EFFECTIVE_DATE, CONSTANT_AMOUNT, USE_MIN, "
         "USE_MAX, MIN_AMT, MAX_AMT, ROUNDOFF_METHOD, ROUNDOFF_DECIMAL_PLACES) values ('F', 1, '2023-01-01', 12.345, "
         "'T', 'F', 15.00, 0, 'N', 2)");
    Exec("insert into CHARGE_TYPE_ITEM_FORMULA (CHARGE_CODE, ITEM_NUMBER, EFFECTIVE_DATE, CONSTANT_AMOUNT) values "
         "('F', 1, '2025-01-01', 99.00)");
    Exec("insert into CHARGE_TYPE_ITEM_FORMULA (CHARGE_CODE, ITEM_NUMBER, EFFECTIVE_DATE, CONSTANT_AMOUNT) values "
         "('L', 1, '2025-01-01', 99.00)");
    TORVUChargeCalcForm base;
    base.DatabaseName = TestDatabaseName();
    base.Today = [] { return QDate(2024, 3, 15); };
    auto price = [&](const char* code) {
        Pricing(code, 1);
        base.ChargeCode = QString::fromLatin1(code);
        base.ChargeDataset = charge.get();
        base.ChargeTypeItemDataset = typeItem.get();
        return base.GeneralMethodCalc->Value();
    };
    EXPECT_EQ(price("F"), M("15.00")) << "the minimum of the row in effect";
    EXPECT_EQ(Refusal([&] { price("L"); }), "No formula record is currently in effect for charge item: L-1");
    EXPECT_EQ(Refusal([&] { price("Q"); }), "No formula record present for charge item: Q-1");
}

TEST_F(EditionChargeFormulas, OtherChargesOverMonthsAndTheUnpaidNonDuesCharges) {
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('W', 'WORKING DUES', 'M')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
         "USE_LOOKUP_VALUE) values ('W', 1, 'WORKING DUES', 'T', 'T', 'F')");
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('X', 'EXTRA', 'M')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
         "USE_LOOKUP_VALUE) values ('X', 1, 'EXTRA', 'T', 'T', 'F')");
    Rate("W", 1, "DEFAULT", "2023-01-01", "A", "10.00");
    Rate("W", 1, "DEFAULT", "2024-03-01", "A", "12.00");
    Rate("X", 1, "DEFAULT", "2023-01-01", "A", "4.00");
    Rate("X", 1, "DEFAULT", "2024-03-01", "A", "6.00");
    auto other = [&](const char* code, int quantity) {
        return calc.GetMeOtherChargeAmount(code, QDate(2024, 3, 15), "A", "", "", TMoney(), 0, kMTID, TMoney(), quantity);
    };
    // March at 12.00, February and January at 10.00: each month at its own rate.
    EXPECT_EQ(other("W", 3), M("32.00"));
    EXPECT_EQ(other("W", 1), M("12.00"));
    EXPECT_EQ(other("X", 3), M("18.00")) << "any other code is one month times the quantity";
    EXPECT_EQ(other("X", 0), TMoney());
    EXPECT_EQ(other("Q", 2), TMoney()) << "a code without a rate";

    for (const char* row : {"(1, 'X', 5.00, NULL)", "(2, 'D', 50.00, NULL)", "(3, 'ASMT', 9.00, NULL)",
                            "(4, 'F', 7.50, NULL)", "(5, 'F', 100.00, 44)"})
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, CHARGE_CODE, CHARGE_AMOUNT, PAYMENT_TABLE_ID, "
                            "MEMBER_TABLE_ID, CHARGE_DATE) values %1")
                 .arg(QString::fromLatin1(row).replace(")", ", 7, '2024-03-01')")));
    EXPECT_EQ(calc.GetNonDuesAmountOwed(kMTID), M("12.50"));
    EXPECT_EQ(calc.GetNonDuesAmountOwed(99), TMoney());
}

TEST_F(EditionChargeFormulas, TheOfficesMonthComesFromTheBuiltInRates) {
    struct Case { QDate date; const char* type; const char* amount; };
    const Case cases[] = {
        {QDate(2024, 3, 15), "A", "43.00"},   // per capita 22.00, pension 21.00
        {QDate(2024, 7, 1), "AP", "44.00"},   // per capita 23.00
        {QDate(2025, 8, 31), "A", "47.00"},   // 24.00 and 23.00
        {QDate(2024, 3, 15), "BA", "22.00"},  // no pension
        {QDate(2011, 6, 30), "A", "27.00"},   // 13.00 and 14.00
    };
    for (const Case& c : cases)
        EXPECT_EQ(calc.GetMeBasicIOTotal(c.date, c.type), M(c.amount)) << qPrintable(c.date.toString()) << c.type;
    EXPECT_EQ(Refusal([&] { calc.GetMeBasicIOTotal(QDate(), "A"); }), "Invalid Date for Dues Calculation");
    // The shared components keep no lookup value afterwards.
    for (const char* name : {"PCRangeCalc", "PensionRangeCalc", "PensionCaseCalc"})
        EXPECT_EQ(static_cast<TtvnCustomLookupCalc*>(calc.FindComponent(name))->LookUpValue(), "") << name;
    EXPECT_EQ(Component("PBFCalc"), M("2.00"));
    EXPECT_EQ(Component("ReinstatementLUCalc"), M("5.00"));
    EXPECT_EQ(Component("WorkingDuesConstCalc"), M("10.00"));
}

TEST_F(EditionChargeFormulas, TheCardSurchargeIsAShareOfThePaidCharges) {
    calc.PaidChargeAmounts = [] { return std::vector<TMoney>{M("100.00"), M("50.00")}; };
    EXPECT_EQ(Component("VISACalc"), M("4.50"));
    calc.PaidChargeAmounts = nullptr;
    EXPECT_EQ(Component("VISACalc"), TMoney());
}

TEST_F(EditionChargeFormulas, MemberQuestions) {
    struct Case { const char* status; const char* local; QDate paidThru; bool ok; };
    const Case cases[] = {
        {"A", "0123", QDate(2023, 12, 31), true},   // three months behind March
        {"W", "0123", QDate(2023, 11, 30), false},  // four
        {"I", "0123", QDate(2024, 3, 31), false},
        {"A", "0999", QDate(2024, 3, 31), false},   // another local
    };
    for (const Case& c : cases)
        EXPECT_EQ(calc.OKForBasicDues(c.status, c.local, "0123", c.paidThru, QDate(2024, 3, 31)), c.ok) << c.status << c.local;

    Exec("insert into CATEGORY_CODE (CATEGORY_CODE, DESCRIPTION) values ('VET', 'VETERAN')");
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME) values (7, 'KANE')");
    Exec("insert into MEMBER_CODE (MEMBER_TABLE_ID, CATEGORY_CODE) values (7, 'VET')");
    EXPECT_TRUE(calc.MemberHasThisCode(kMTID, "VET"));
    EXPECT_FALSE(calc.MemberHasThisCode(kMTID, "ABC"));

    EXPECT_EQ(calc.GetMemberFieldValue("JOB_CLASS_CODE"), "JRN");
    EXPECT_EQ(Refusal([&] { calc.GetMemberFieldValue("NO_SUCH_FIELD"); }),
              "Charge amount cannot be calculated, required field (NO_SUCH_FIELD) cannot be found");
}

TEST_F(EditionChargeFormulas, TheProceduresSplitPriceAndCountAsTheOfficeKeepsItsRates) {
    for (const char* sql : test_rows::kDuesOwedRates)
        Exec(QString::fromLatin1(sql));
    // The local rate changes in February; the council's item goes to the council only with one.
    auto basic = [&](const char* council) {
        TLiteQuery q;
        q.SetDatabaseName(TestDatabaseName());
        q.SetSQLText(QStringLiteral("select * from GET_BASIC_DUES('2023-12-31', 'JRN', :C, 'A', 0, 0, 0, 3, 7, '')"));
        q.Params()[0].SetAsString(QString::fromLatin1(council));
        q.Open();
        std::vector<TMoney> split;
        for (const char* name : {"BASIC_IO_DUES_AMOUNT", "BASIC_LU_DUES_AMOUNT", "BASIC_SC_DUES_AMOUNT",
                                 "BASIC_DUES_TOTAL_AMOUNT"})
            split.push_back(q.FieldByName(name)->AsCurrency());
        return split;
    };
    EXPECT_EQ(basic("SC9"), (std::vector<TMoney>{M("129.00"), M("47.00"), M("15.00"), M("191.00")}));
    EXPECT_EQ(basic(""), (std::vector<TMoney>{M("129.00"), M("47.00"), TMoney(), M("176.00")}));
    EXPECT_EQ(calc.GetMeBasicLUTotal(QDate(2024, 2, 29), "JRN", TMoney(), TMoney(), 0), M("16.00"));
    EXPECT_EQ(calc.GetMeBasicLUTotal(QDate(2024, 1, 31), "JRN", TMoney(), TMoney(), 0), M("15.00"));

    // Seven benefits after five paid: the 6th and 7th, each at its own four-digit lookup value.
    Exec("update OPTION_VALUE set OPTION_VALUE = '7' where OPTION_CODE = 'DeathBenefitCount'");
    Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
         "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('DB', 1, '0007', '2000-01-01', 'A', 15.00)");
    const TDBOwedInfo owed = calc.GetDBsOwedInfo(5);
    EXPECT_EQ(owed.QuantityOwed, 2);
    EXPECT_EQ(owed.AmountOwed, M("25.00"));
    EXPECT_EQ(owed.CurrentCount, 7);
    EXPECT_EQ(calc.GetDBsChargeAmount(4, 1), M("12.00")) << "the fifth";
    // A member without a count gets no row at all.
    TLiteQuery none;
    none.SetDatabaseName(TestDatabaseName());
    none.SetSQLText(QStringLiteral("select * from GET_DEATH_BENEFITS_OWED(-999)"));
    none.Open();
    EXPECT_TRUE(none.Eof());
    EXPECT_EQ(calc.GetDBsOwedInfo(-999).QuantityOwed, 0);
}

TEST_F(EditionChargeFormulas, ACreditOfDuesPaidIsTheLatestPaidMonthCappedByTheInitiation) {
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, STATUS) values (1, 0)");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, STATUS) values (2, 8192)");  // voided
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID) values (10, 1)");
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID) values (20, 2)");
    // Local dues (item 3) paid in January and February; the voided March payment does not count.
    struct Paid { int charge; const char* date; int payment; const char* amount; int flag; };
    const Paid paid[] = {{1, "2024-01-31", 10, "15.00", 0}, {2, "2024-02-29", 10, "16.00", 0},
                         {3, "2024-03-31", 20, "17.00", 0}, {4, "2024-04-30", 10, "18.00", 67108864}};
    for (const Paid& p : paid) {
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
                            "PAYMENT_TABLE_ID, CONTROL_FLAG) values (%1, 7, 'D', '%2', %3, %4)")
                 .arg(p.charge).arg(QString::fromLatin1(p.date)).arg(p.payment).arg(p.flag));
        Exec(QStringLiteral("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                            "CHARGE_CODE, PAYMENT_TABLE_ID) values (%1, 3, %2, 7, 'D', %3)")
                 .arg(p.charge).arg(QString::fromLatin1(p.amount)).arg(p.payment));
    }
    auto credit = [&](const char* initiationCost) {
        charge->EmptyDataSet();
        if (initiationCost)
            charge->AppendRecord({"I", M(initiationCost).ToDouble(), "", 0.0, 0.0, 0.0});
        calc.ChargeDataset = charge.get();
        return Component("CreditLocalDuesMethodCalc");
    };
    EXPECT_EQ(credit("100.00"), M("-16.00"));
    EXPECT_EQ(credit("10.00"), M("-10.00")) << "never more than the initiation costs";
    EXPECT_EQ(credit(nullptr), TMoney()) << "no initiation charge in the transaction";
    // Only a full member who was active before the transaction gets it.
    member->Close();
    member->FieldDefs().Add("OldMemberTypeCode", TFieldType::ftString, 35);
    member->FieldDefs().Add("OldmemberSTatusCode", TFieldType::ftString, 35);
    member->CreateDataSet();
    member->AppendRecord({kMTID, "A", "JRN", "SC9", "FP", "A"});
    calc.MemberDS.SetDataSet(member.get());
    charge->EmptyDataSet();
    charge->AppendRecord({"I", 100.0, "", 0.0, 0.0, 0.0});
    EXPECT_EQ(Component("CreditDuesPaidCalc"), M("-16.00"));
    member->Edit();
    member->FieldByName("OldmemberSTatusCode")->SetAsString("I");
    member->Post();
    EXPECT_EQ(Component("CreditDuesPaidCalc"), TMoney());
}
