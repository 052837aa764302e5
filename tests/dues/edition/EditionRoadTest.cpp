// A payment through the program's engine (the edition's second layer): saved in the payment activity
// "X" with keys from the generators, and in the normalised modes, where the member's credit balance
// and paid-through rows are the database upkeep's, not what the workstation held.
#include "support/dues/DuesEditionFixture.h"

#include "support/SecondAttachment.h"

namespace dues::test {
namespace {

using EditionRoad = DuesEditionFixture;

TEST_F(EditionRoad, DuesAndAFeeAreSavedInThePaymentActivityWithGeneratedKeys) {
    AddUnpaid(120, "FE", nullptr, 1, "10");
    Open();
    EXPECT_EQ(module->DefaultActivityCode(), QStringLiteral("X"));
    ASSERT_TRUE(PayId(101));
    ASSERT_TRUE(PayId(120));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("50")});
    ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    const int trans = Count("select max(TRANSACTION_TABLE_ID) from MEMBER_TRANSACTION");
    EXPECT_GT(trans, 1000) << "the transaction's key is the generator's";
    EXPECT_EQ(trans, Count("select gen_id(TRANSACTION_TABLE_ID, 0) from rdb$database"));
    const int payment = Count(QStringLiteral("select PAYMENT_TABLE_ID from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans));
    EXPECT_GT(payment, 2000) << "the payment's key is the generator's";
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(ACTIVITY_CODE, 'X') from MEMBER_TRANSACTION where "
                                    "TRANSACTION_TABLE_ID = %1").arg(trans)).toString(),
              QStringLiteral("X"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where PAYMENT_TABLE_ID = %1 and CHARGE_TABLE_ID in (101, 120)")
                        .arg(payment)),
              2);
}

TEST_F(EditionRoad, TheStoredCreditAndPaidThroughComeFromTheUpkeep) {
    Open();
    ASSERT_TRUE(PayId(101));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("45")});
    // What this workstation holds is not what is stored: the upkeep derives both from the rows written.
    TClientDataSet& paidThru = *module->PaidThruBDS;
    ASSERT_TRUE(paidThru.Locate("CHARGE_CODE", QStringLiteral("D")));
    paidThru.Edit();
    paidThru.FieldByName("PAID_THRU_DATE")->SetAsDate(QDate(2030, 12, 31));
    paidThru.Post();
    // Meanwhile another workstation saved a payment of the member that left 7.00 of credit.
    SecondAttachment other(db_->Path());
    other.Rows("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
               "ACTIVITY_CODE) values (900, 7, 1, 'X')");
    other.Rows("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT, APPLIED) "
               "values (900, 900, 7, 7, 'T')");
    ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    EXPECT_EQ(Scalar("select cast(cast(CREDIT_BALANCE as numeric(9,2)) as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7").toString(),
              Scalar("select cast(cast(sum(P.CREDIT_AMOUNT) as numeric(9,2)) as varchar(20)) from PAYMENT P join MEMBER_TRANSACTION T on "
                     "T.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID where T.MEMBER_TABLE_ID = 7")
                  .toString());
    EXPECT_EQ(Scalar("select cast(cast(CREDIT_BALANCE as numeric(9,2)) as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7").toString(),
              QStringLiteral("12.00"))
        << "5.00 left by this payment and 7.00 by the other workstation's";
    EXPECT_EQ(StoredRow(7, "D"), QStringLiteral("31-JAN-2024/")) << "the paid-through row derived from the stored charges";
}

TEST_F(EditionRoad, ThePaymentShowsItsComputedCredit) {
    Open();
    ASSERT_TRUE(PayId(101));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("50")});
    EXPECT_EQ(module->PaymentBDS.FieldByName("Calc_Credit")->AsCurrency(), Money("10")) << "50.00 received, 40.00 paid";
    ASSERT_TRUE(PayId(102));
    module->Recalc();
    EXPECT_EQ(module->PaymentBDS.FieldByName("Calc_Credit")->AsCurrency(), Money("-30"));
}

}  // namespace
}  // namespace dues::test
