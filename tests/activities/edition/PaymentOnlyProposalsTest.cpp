// The payment-only activity's proposals around a save, driven through the dues engine's face (pay,
// payment, save, new transaction) on a real database: after the save the proposals come from what
// was paid and saved, in the saved transaction and in the member's next one.
#include "activities/charges/ActivityCharges.h"
#include "activities/edition/OvExpActivityPayment.h"
#include "support/activities/EditionFormFixture.h"

#include "dues/activity/DuesPaymentTypes.h"
#include "shell/lookup/LookupDataModule.h"
#include "support/TestDatabaseName.h"

#include <QRegularExpression>

namespace activities::test {
namespace {

struct TProposalCase {
    const char* name;
    std::vector<std::pair<QString, int>> pay;  // code, quantity (0: as proposed)
    QStringList afterSave;    // the saved transaction's proposals
    QDate paidThru;           // the member's stored 'D' paid-through date
    QStringList nextDues;     // the dues the member's next transaction proposes
    int dbCount;              // the member's stored death-benefit count
    QStringList nextDB;       // the death benefits the member's next transaction proposes
};

void PrintTo(const TProposalCase& c, std::ostream* out) { *out << c.name; }

class PaymentOnlyProposals : public PaymentOnlyFixture, public ::testing::WithParamInterface<TProposalCase> {
protected:
    void Pay(const QString& code, int quantity) {
        ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_CODE", code)) << code.toStdString();
        const int key = module->UnpaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->AsInteger();
        if (quantity > 0)
            module->SetChargeQuantity(key, quantity);
        ASSERT_TRUE(module->PayChargeByKey(key)) << Messages().toStdString();
    }
    TMoney PaidTotal() {
        TMoney total;
        TClientDataSet view;
        view.CloneCursor(module->PaidChargeBDS);
        view.SetFilter("APPLIED = 'T'");
        view.SetFiltered(true);
        for (view.First(); !view.Eof(); view.Next())
            total += view.FieldByName("CHARGE_AMOUNT")->AsCurrency();
        return total;
    }
};

TEST_P(PaymentOnlyProposals, AfterASaveComeFromWhatWasPaid) {
    const TProposalCase& c = GetParam();
    TDMLookup lookups(TestDatabaseName());
    module->InitializeDataSets();
    StartOnMember7();
    ASSERT_NE(dynamic_cast<TOVExpActivityPaymentForm*>(Chooser().ActivityForm()), nullptr) << Messages().toStdString();
    ASSERT_EQ(Unpaid(), (QStringList{"D:2", "DB:2"})) << Messages().toStdString();
    for (const auto& [code, quantity] : c.pay)
        Pay(code, quantity);
    module->SetPayment({.PaymentType = QStringLiteral("CHECK"), .AmountReceived = PaidTotal()});
    ASSERT_TRUE(module->SaveTransaction()) << Messages().toStdString();
    EXPECT_EQ(Unpaid(), c.afterSave) << Messages().toStdString();
    EXPECT_EQ(db_->Scalar("select count(*) from CHARGE where MEMBER_TABLE_ID = 7 and APPLIED = 'F'").toInt(), 0)
        << "no proposal is written";
    EXPECT_EQ(db_->Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'")
                  .toDate(),
              c.paidThru);
    EXPECT_EQ(db_->Scalar("select PAID_THRU_COUNT from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'DB'")
                  .toInt(),
              c.dbCount)
        << "the death benefits paid move the stored count";
    // The member's next transaction proposes the dues from the saved dates.
    memberToChoose = 7;
    form->NewTransButton->click();
    ASSERT_NE(dynamic_cast<TOVExpActivityPaymentForm*>(Chooser().ActivityForm()), nullptr) << Messages().toStdString();
    EXPECT_EQ(Unpaid().filter(QRegularExpression("^D:")), c.nextDues) << Messages().toStdString();
    EXPECT_EQ(Unpaid().filter(QRegularExpression("^DB:")), c.nextDB) << "death benefits paid are not proposed again";
}

// Two months behind (January to March) and 2 death benefits of the office's 12 owed.
const TProposalCase kProposalCases[] = {
    // Paid to the target: no dues are proposed again, in the saved transaction or the next.
    {"AllDues", {{"D", 0}}, {"DB:2"}, QDate(2024, 3, 31), {"D:0"}, 10, {"DB:2"}},
    // One month of two: the saved transaction holds its dues; the next proposes the month left.
    {"OneMonthOfTwo", {{"D", 1}}, {"DB:2"}, QDate(2024, 2, 29), {"D:1"}, 10, {"DB:2"}},
    // Death benefits only: the dues come back with the quantity they had; the count reaches the
    // office's, so the next transaction owes none.
    {"DeathBenefitsOnly", {{"DB", 0}}, {"D:2"}, QDate(2024, 1, 31), {"D:2"}, 12, {"DB:0"}},
    // One death benefit of two: the next transaction owes the one left.
    {"OneDeathBenefitOfTwo", {{"DB", 1}}, {"D:2"}, QDate(2024, 1, 31), {"D:2"}, 11, {"DB:1"}},
    {"Both", {{"D", 0}, {"DB", 0}}, {}, QDate(2024, 3, 31), {"D:0"}, 12, {"DB:0"}},
};

INSTANTIATE_TEST_SUITE_P(Saved, PaymentOnlyProposals, ::testing::ValuesIn(kProposalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The entrance and name-change forms set the death-benefit counts outright; no charge stands for
// such a count, so the save writes it as the screen holds it.
class CountsSetOutright : public PaymentOnlyFixture {};

TEST_F(CountsSetOutright, ReachTheDatabaseWithTheActivitysSave) {
    TDMLookup lookups(TestDatabaseName());
    module->InitializeDataSets();
    StartOnMember7();
    ASSERT_NE(dynamic_cast<TOVExpActivityPaymentForm*>(Chooser().ActivityForm()), nullptr) << Messages().toStdString();
    ASSERT_TRUE(module->NormalisesCumulativeCharges());
    TActivityCharges charges(*module);
    charges.SetMemberPaidThruCounts("DB", 4, 5, true, true);
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_CODE", "D"));
    ASSERT_TRUE(module->PayChargeByKey(module->UnpaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->AsInteger()))
        << Messages().toStdString();
    TMoney paid;
    TClientDataSet view;
    view.CloneCursor(module->PaidChargeBDS);
    view.SetFilter("APPLIED = 'T'");
    view.SetFiltered(true);
    for (view.First(); !view.Eof(); view.Next())
        paid += view.FieldByName("CHARGE_AMOUNT")->AsCurrency();
    module->SetPayment({.PaymentType = QStringLiteral("CHECK"), .AmountReceived = paid});
    ASSERT_TRUE(module->SaveTransaction()) << Messages().toStdString();
    // The paid-through count as set; the charge-through count as set, less the two death-benefit
    // proposals that the save leaves out (the stored counts were 10/10).
    EXPECT_EQ(db_->Scalar("select PAID_THRU_COUNT || '/' || CHARGE_THRU_COUNT from MEMBER_PAYMENT_DATE "
                          "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'DB'")
                  .toString(),
              "4/3");
}

}  // namespace
}  // namespace activities::test

