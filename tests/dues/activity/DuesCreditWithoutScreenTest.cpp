// A payment posted and saved by a caller without a screen keeps the member's credit: the stored credit
// balance and the payment's CREDIT_AMOUNT follow the amount received, with and without earlier credit,
// whether the save writes the balance or the database derives it from the payments.
#include "support/dues/DuesPayFixture.h"

namespace dues::test {
namespace {

struct CreditCase {
    const char* name;
    const char* earlier;   // the member's credit, carried by the earlier payment 600
    const char* received;  // for charge 101 of 40.00
    bool useCredit;
    bool normalised;  // the balance is derived from the payments (RECALC_MEMBER_CREDIT_BALANCE)
    const char* balance;
    const char* creditAmount;
};
void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.name; }

class DuesCreditWithoutScreen : public DuesPayFixture, public ::testing::WithParamInterface<CreditCase> {
protected:
    void SetUp() override {
        DuesPayFixture::SetUp();
        module->Host = nullptr;
    }
    struct Modes : TCustDuesActivityDataForm {
        static void Normalise(TCustDuesActivityDataForm& m) { m.*(&Modes::NormalizeCreditBalance) = true; }
    };
    void StartWithCredit(const char* earlier, bool normalised) {
        Exec(QStringLiteral("update MEMBER set CREDIT_BALANCE = %1 where MEMBER_TABLE_ID = 7").arg(QString::fromLatin1(earlier)));
        Exec(QStringLiteral("update PAYMENT set CREDIT_AMOUNT = %1 where PAYMENT_TABLE_ID = 600").arg(QString::fromLatin1(earlier)));
        if (normalised)
            Modes::Normalise(*module);
        Open(false);
        ASSERT_EQ(module->PaymentScreen, nullptr);
    }
    QString StoredBalance() {
        return Scalar("select cast(CREDIT_BALANCE as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7").toString();
    }
    QString StoredCreditAmount(int trans) {
        return Scalar(QStringLiteral("select cast(CREDIT_AMOUNT as varchar(20)) from PAYMENT where TRANSACTION_TABLE_ID = %1")
                          .arg(trans))
            .toString();
    }
    int TransKey() { return module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(); }
};

TEST_P(DuesCreditWithoutScreen, TheSavedPaymentKeepsTheMembersCredit) {
    const CreditCase& c = GetParam();
    StartWithCredit(c.earlier, c.normalised);
    module->UseCredit({.UseCredit = c.useCredit});
    ASSERT_TRUE(module->PayChargeByKey(101));
    module->SetPayment({.AmountReceived = Money(c.received)});
    EXPECT_EQ(module->MemberBDS.FieldByName("CREDIT_BALANCE")->AsCurrency(), Money(c.balance)) << "the cached balance";
    const int trans = TransKey();
    ASSERT_TRUE(module->SaveTransaction());
    EXPECT_EQ(StoredBalance().toStdString(), c.balance);
    EXPECT_EQ(StoredCreditAmount(trans).toStdString(), c.creditAmount);
    EXPECT_TRUE(module->UntoldMessages.isEmpty()) << module->UntoldMessages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    AmountsReceived, DuesCreditWithoutScreen,
    ::testing::Values(
        // 20.00 received for 40.00: the member's credit pays the other 20.00.
        CreditCase{"BelowWithCredit", "50", "20", true, false, "30.00", "-20.00"},
        CreditCase{"EqualWithCredit", "50", "40", false, false, "50.00", "0.00"},
        // 100.00 received for 40.00 with 50.00 earlier credit: 60.00 more credit.
        CreditCase{"AboveWithCredit", "50", "100", false, false, "110.00", "60.00"},
        CreditCase{"EqualWithoutCredit", "0", "40", false, false, "0.00", "0.00"},
        CreditCase{"AboveWithoutCredit", "0", "100", false, false, "60.00", "60.00"},
        CreditCase{"BelowNormalised", "50", "20", true, true, "30.00", "-20.00"},
        CreditCase{"AboveNormalised", "50", "100", false, true, "110.00", "60.00"},
        CreditCase{"AboveWithoutCreditNormalised", "0", "100", false, true, "60.00", "60.00"}),
    [](const ::testing::TestParamInfo<CreditCase>& info) { return std::string(info.param.name); });

// The row posted by itself (a batch caller's own edit of the payment) brings the balances along.
TEST_F(DuesCreditWithoutScreen, PostingThePaymentRowKeepsTheBalances) {
    StartWithCredit("50", false);
    ASSERT_TRUE(module->PayChargeByKey(101));
    TClientDataSet& payment = module->PaymentBDS;
    TCustDuesActivityDataForm::VerifyEdit(payment);
    payment.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money("100"));
    payment.Post();
    EXPECT_EQ(module->MemberBDS.FieldByName("CREDIT_BALANCE")->AsCurrency(), Money("110"));
    EXPECT_EQ(payment.FieldByName("CREDIT_AMOUNT")->AsCurrency(), Money("60"));

    // Unpaid again, the charge's 40.00 goes back to the credit.
    ASSERT_TRUE(module->UnpayChargeByKey(101));
    EXPECT_EQ(module->MemberBDS.FieldByName("CREDIT_BALANCE")->AsCurrency(), Money("150"));
    EXPECT_EQ(payment.FieldByName("CREDIT_AMOUNT")->AsCurrency(), Money("100"));
}

// Too little received and no credit to use: the save is refused with a word and nothing is stored.
TEST_F(DuesCreditWithoutScreen, TooLittleWithoutCreditIsRefusedAndNothingIsStored) {
    StartWithCredit("0", false);
    ASSERT_TRUE(module->PayChargeByKey(101));
    module->SetPayment({.AmountReceived = Money("20")});
    const int trans = TransKey();
    try {
        module->SaveTransaction();
        ADD_FAILURE() << "a negative credit balance was saved";
    } catch (const EDuesError& e) {
        EXPECT_TRUE(e.Message().startsWith("You cannot save a transaction that leaves a negative member credit"))
            << e.Message().toStdString();
    }
    EXPECT_EQ(StoredBalance().toStdString(), "0.00");
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
}

}  // namespace
}  // namespace dues::test
