// The dues-owed services of the edition calculator over the real procedures: months and amount of
// basic dues owed, basic dues split by receiver, death benefits owed, and the dues and fees detail.
#include "support/NoBDEFixture.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "dues/pricing/PricingFixture.h"
#include "support/DuesOwedRows.h"
#include "support/TestDatabaseName.h"

using namespace dues;
using namespace dues::test;

namespace {

constexpr int kMTID = 7;

class DuesOwedServices : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (const char* sql : test_rows::kDuesOwedRates)
            Exec(QString::fromLatin1(sql));
        calc.DatabaseName = TestDatabaseName();
        calc.Today = [] { return QDate(2024, 3, 15); };
    }
    void AddUnpaidCharge(int key, const char* code, int quantity, const char* amount, const char* paidThru = nullptr) {
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
                            "CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE) values (%1, %2, '%3', '2024-01-10', %4, "
                            "%5, %6)")
                 .arg(key)
                 .arg(kMTID)
                 .arg(QString::fromLatin1(code))
                 .arg(quantity)
                 .arg(QString::fromLatin1(amount))
                 .arg(paidThru ? QStringLiteral("'%1'").arg(QString::fromLatin1(paidThru)) : QStringLiteral("NULL")));
    }
    TChargeCalcForm calc;
};

}  // namespace

TEST_F(DuesOwedServices, MonthsOwedRunToTheTargetAndArePricedMonthByMonth) {
    struct Case {
        QDate paidThru;
        bool quarterly;
        const char* local;
        const char* council;
        int months;
        const char* amount;
    };
    const Case cases[] = {
        // Jan 58.00 (15.00 local), Feb and Mar 59.00 (16.00 local).
        {QDate(2023, 12, 31), false, "0123", "", 3, "176.00"},
        // The council's item adds 5.00 a month.
        {QDate(2023, 12, 31), false, "0123", "SC9", 3, "191.00"},
        {QDate(2024, 3, 31), false, "0123", "", 0, "0.00"},  // paid through this month
        {QDate(2024, 3, 1), false, "0123", "", 0, "0.00"},   // a date inside this month
        {QDate(2024, 6, 30), false, "0123", "", 0, "0.00"},  // paid ahead
        // Quarterly: the quarter of today, or of the next month for local 0001.
        {QDate(2023, 12, 31), true, "0123", "", 3, "176.00"},
        {QDate(2023, 12, 31), true, "0001", "", 6, "353.00"},
    };
    for (const Case& c : cases) {
        calc.QuarterlyBasicDues = c.quarterly;
        calc.LocalNumber = QString::fromLatin1(c.local);
        const TChargeOwedRecord owed =
            calc.GetDuesOwedInfo(c.paidThru, "JRN", QString::fromLatin1(c.council), "A", TMoney(), 0, kMTID);
        EXPECT_EQ(owed.QuantityOwed, c.months) << qPrintable(c.paidThru.toString()) << " " << c.local;
        EXPECT_EQ(owed.AmountOwed, M(c.amount)) << qPrintable(c.paidThru.toString()) << " " << c.local;
    }
}

TEST_F(DuesOwedServices, BasicDuesOfChosenMonthsAreSplitByReceiver) {
    const TBasicDuesAmountsRecord two = calc.GetMeBasicDuesOwed(QDate(2023, 12, 31), "JRN", "SC9", "A", TMoney(), 0, 2, kMTID);
    EXPECT_EQ(two.IODuesAmount, M("86.00"));
    EXPECT_EQ(two.LocalDuesAmount, M("31.00"));
    EXPECT_EQ(two.SCDuesAmount, M("10.00"));
    EXPECT_EQ(two.TotalAmount, M("127.00"));
    // Another job class takes the DEFAULT local rate; no council, no council item.
    EXPECT_EQ(calc.GetOneMonthBasicDuesTotal(QDate(2024, 1, 31), "HLP", "", "A", TMoney(), 0, kMTID), M("55.00"));
    for (int months : {0, -2}) {
        const TBasicDuesAmountsRecord none = calc.GetMeBasicDuesOwed(QDate(2023, 12, 31), "JRN", "", "A", TMoney(), 0, months, kMTID);
        EXPECT_EQ(none.TotalAmount, TMoney()) << months;
        EXPECT_EQ(none.IODuesAmount, TMoney()) << months;
    }
}

TEST_F(DuesOwedServices, DeathBenefitsOwedRunToTheOfficeCount) {
    struct Case { int paid; int quantity; const char* amount; };
    const Case cases[] = {{3, 2, "22.00"}, {0, 5, "52.00"}, {5, 0, "0.00"}, {7, 0, "0.00"}};
    for (const Case& c : cases) {
        const TDBOwedInfo owed = calc.GetDBsOwedInfo(c.paid);
        EXPECT_EQ(owed.QuantityOwed, c.quantity) << c.paid;
        EXPECT_EQ(owed.AmountOwed, M(c.amount)) << c.paid;
        EXPECT_EQ(owed.CurrentCount, 5);
    }
    EXPECT_EQ(calc.GetDBsChargeAmount(3, 1), M("10.00"));
    EXPECT_EQ(calc.GetDBsChargeAmount(4, 3), M("32.00"));
    EXPECT_EQ(calc.GetDBsChargeAmount(4, 0), TMoney());
    // Without the option the office has no benefits to pay.
    Exec("delete from OPTION_VALUE");
    EXPECT_EQ(calc.GetDBsOwedInfo(0).QuantityOwed, 0);
    EXPECT_EQ(calc.GetDBsOwedInfo(0).AmountOwed, TMoney());
}

TEST_F(DuesOwedServices, TheDetailListsDuesFeesBenefitsChargesAndCredit) {
    AddUnpaidCharge(1, "AS", 1, "40.00");
    AddUnpaidCharge(2, "F", 2, "25.00", "2024-02-29");
    std::vector<TDuesOwedDetailRow> shown;
    QString caption;
    calc.DetailViewer = [&](const QString& c, const QString&, const std::vector<TDuesOwedDetailRow>& rows) {
        caption = c;
        shown = rows;
    };
    // Paid through November: four months behind today's month.
    calc.ShowMeDuesOwedDetail(QDate(2023, 11, 30), "JRN", "", "A", TMoney(), 0, kMTID, 4, 3, true, QDate(),
                              M("20.00"));
    EXPECT_EQ(caption, "Outstanding Dues and Fees Detail");
    struct Row { const char* code; const char* description; int quantity; const char* amount; int item; };
    const Row expected[] = {
        {"AS", "ASSESSMENT", 1, "40.00", 1},
        {"CREDIT/DEBIT", "Credit Balance", 0, "-20.00", 0},
        {"D", "IO PER CAPITA", 4, "88.00", 1},
        {"D", "IO PENSION", 4, "84.00", 2},
        {"D", "LOCAL DUES", 4, "62.00", 3},
        {"DB", "DEATH BENEFITS (5)", 2, "22.00", 0},
        {"F", "FINE", 2, "25.00", 1},
        {"R", "REINSTATEMENT FEE", 1, "30.00", 0},
    };
    ASSERT_EQ(shown.size(), std::size(expected));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].ChargeCode, expected[i].code) << i;
        EXPECT_EQ(shown[i].Description, expected[i].description) << i;
        EXPECT_EQ(shown[i].Quantity, expected[i].quantity) << i;
        EXPECT_EQ(shown[i].Amount, M(expected[i].amount)) << i;
        EXPECT_EQ(shown[i].ItemNumber, expected[i].item) << i;
    }
    EXPECT_EQ(shown[2].Period, QDate(2024, 3, 31));
    EXPECT_EQ(shown[6].Period, QDate(2024, 2, 29));
    EXPECT_FALSE(shown[0].Period.isValid());
}

TEST_F(DuesOwedServices, TheReinstatementFeeAndBenefitsOfTheDetailFollowTypeMonthsAndCount) {
    struct Case {
        QDate paidThru;
        int months;
        const char* type;
        int dbCount;
        bool doDBs;
        std::optional<const char*> fee;
        bool benefits;
    };
    const Case cases[] = {
        {QDate(2023, 11, 30), 4, "A", 3, true, "30.00", true},
        {QDate(2023, 11, 30), 4, "BA", -999, true, "3.00", false},  // no count: no benefits
        {QDate(2023, 11, 30), 4, "FP", 3, false, std::nullopt, false},
        {QDate(2023, 12, 31), 3, "A", 3, true, std::nullopt, true},   // three behind: no fee
        {QDate(2023, 11, 30), 0, "A", 3, true, std::nullopt, true},   // no dues asked: no fee
    };
    for (const Case& c : cases) {
        const auto rows = calc.GetDuesOwedDetail(c.paidThru, "JRN", "", QString::fromLatin1(c.type), TMoney(), 0, kMTID,
                                                 c.months, c.dbCount, c.doDBs, TMoney());
        const auto find = [&](const char* code) {
            return std::find_if(rows.begin(), rows.end(), [&](const TDuesOwedDetailRow& r) { return r.ChargeCode == code; });
        };
        if (c.fee) {
            ASSERT_NE(find("R"), rows.end()) << c.type;
            EXPECT_EQ(find("R")->Amount, M(*c.fee)) << c.type;
        } else {
            EXPECT_EQ(find("R"), rows.end()) << c.type << " " << c.months;
        }
        EXPECT_EQ(find("DB") != rows.end(), c.benefits) << c.type << " " << c.dbCount;
        EXPECT_EQ(find("CREDIT/DEBIT"), rows.end());
    }
}
