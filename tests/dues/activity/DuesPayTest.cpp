// Paying and unpaying charges of the open transaction: the member's paid-through row by the code's
// kind, the checks before a payment (oldest first, duplicates, the role's right, the SYSDBA override),
// a refusal leaving the cache as it was, and the mass operations.
#include "support/dues/DuesPayFixture.h"

namespace dues::test {
namespace {

class DuesPay : public DuesPayFixture {};

TEST_F(DuesPay, PayingMovesThePaidThroughRowByKindAndUnpayingPutsItBackExactly) {
    struct Case {
        int id;
        const char* code;
        const char* periodEnd;
        int quantity;
        const char *before, *paid;
    };
    // The office steps monthly; the quarterly code steps back by its own quarter, as paying moved it.
    const Case cases[] = {
        {201, "MO", "2024-02-29", 2, "2023-12-31", "2024-02-29"},
        {202, "QT", "2024-03-31", 1, "2023-12-31", "2024-03-31"},
        {203, "CT", nullptr, 3, "#5", "#8"},
        {204, "OT", nullptr, 1, "-", "-"},
    };
    for (const Case& c : cases)
        AddUnpaid(c.id, c.code, c.periodEnd, c.quantity, "10");
    Open();
    for (const Case& c : cases) {
        ASSERT_TRUE(PayId(c.id)) << c.code;
        EXPECT_EQ(Row(c.code), c.paid) << c.code;
        EXPECT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", c.id)) << c.code << " moved to the paid list";
        EXPECT_EQ(module->PaidChargeBDS.FieldByName("PAID_PERIOD")->AsDate(), QDate(2024, 3, 31)) << "the batch period";
        EXPECT_EQ(module->PaidChargeBDS.FieldByName("PAYMENT_TABLE_ID")->Value(),
                  module->PaymentBDS.FieldByName("PAYMENT_TABLE_ID")->Value());
    }
    for (const Case& c : cases) {
        UnpayId(c.id);
        EXPECT_EQ(Row(c.code), c.before) << c.code;
        EXPECT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", c.id)) << c.code;
        EXPECT_TRUE(module->UnpaidChargeBDS.FieldByName("PAID_PERIOD")->IsNull());
    }
}

TEST_F(DuesPay, TheChecksBeforeAPaymentRefuseWithTheirMessages) {
    AddUnpaid(210, "MO", "2024-03-31", 1, "10");          // skips January and February
    AddUnpaid(211, "QT", "2024-03-31", 1, "10", 0x20);    // not payable in this activity
    AddUnpaid(212, "W", "2024-03-31", 1, "10");           // the role may not pay W
    AddUnpaid(213, "MO", "2024-03-31", 3, "10");          // January to March: the oldest first
    Exec("insert into CHARGE_TYPE_ROLE (CHARGE_TYPE_CODE, USER_ROLE, ALLOW_PAYMENT) values ('W', 'DEFAULT', 'F')");
    Exec("insert into CHARGE_TYPE_ROLE (CHARGE_TYPE_CODE, USER_ROLE, ALLOW_PAYMENT) values ('W', 'CASHIER', NULL)");
    Open();
    auto refusal = [&](int id) -> QString {
        try {
            PayId(id);
        } catch (const EDuesError& e) {
            return e.Message();
        }
        return QStringLiteral("paid");
    };
    EXPECT_EQ(refusal(210), "Oldest Charges of this type must be paid first");
    EXPECT_EQ(refusal(211), "This charge cannot be paid in this activity.");
    EXPECT_EQ(refusal(212), "Your current role cannot pay this charge (\"W\")");
    EXPECT_EQ(refusal(213), "paid");
    EXPECT_EQ(Row("MO"), "2024-03-31");

    // The role's own row allows what the default row refuses.
    Exec("update CHARGE_TYPE_ROLE set ALLOW_PAYMENT = 'T' where USER_ROLE = 'CASHIER'");
    module->ChargeTypeSecurityBDS.Close();
    EXPECT_EQ(refusal(212), "paid");

    // The override is SYSDBA's: left on for a cashier it checks as usual.
    module->SysdbaOverrideRules = true;
    EXPECT_EQ(refusal(211), "This charge cannot be paid in this activity.");
    module->CurrentUser = [] { return QStringLiteral("SYSDBA"); };
    EXPECT_EQ(refusal(211), "paid");
}

TEST_F(DuesPay, ARefusalLeavesTheCacheAsItWas) {
    // A discontinuous charge without a paid-through row gets one made before the role's right is
    // asked; the refusal takes it away again with everything else.
    AddUnpaid(220, "DI", "2024-03-31", 1, "10", 0x1000);
    Exec("insert into CHARGE_TYPE_ROLE (CHARGE_TYPE_CODE, USER_ROLE, ALLOW_PAYMENT) values ('DI', 'DEFAULT', 'F')");
    // A discontinuous charge with the duplicate test whose month another paid charge covers.
    AddUnpaid(221, "MO", "2024-01-31", 1, "10", 0x1100);
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "TRANSACTION_NUMBER, ACTIVITY_CODE, STATUS) values (510, 7, 1, '651', 'P', 0)");
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
         "PAID_THRU_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, PAYMENT_TABLE_ID, CONTROL_FLAG) "
         "values (222, 7, 510, 'MO', '2024-01-05', '2024-01-31', 1, 10, 'T', 602, 0)");
    Open();
    const int changes = module->AllChargesCDS->ChangeCount() + module->PaidThruBDS->ChangeCount();
    const int rows = module->PaidThruBDS->RecordCount();
    const QString mo = Row("MO");
    EXPECT_THROW(PayId(220), ECantPayChargeSecurityException);
    EXPECT_THROW(PayId(221), EChargeException);
    EXPECT_EQ(module->AllChargesCDS->ChangeCount() + module->PaidThruBDS->ChangeCount(), changes);
    EXPECT_EQ(module->PaidThruBDS->RecordCount(), rows) << "no paid-through row left behind";
    EXPECT_EQ(Row("DI"), "-");
    EXPECT_EQ(Row("MO"), mo);
    EXPECT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 220));
    EXPECT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 221));
    EXPECT_FALSE(module->MovingCharge);

    // Without the duplicate bit the same charge is paid; a continuous code without a row is refused.
    Exec("delete from CHARGE_TYPE_ROLE");
    module->ChargeTypeSecurityBDS.Close();
    EXPECT_TRUE(PayId(220));
    EXPECT_EQ(Row("DI"), "2024-03-31") << "the row made from the charge";
}

TEST_F(DuesPay, PayAllSkipsUncountedChargesAndUnpayAllReturnsEverything) {
    AddUnpaid(230, "QT", "2024-03-31", 1, "10", 0x20);
    Open();
    module->PayAll();
    // 101 and 102 (dues, January and February) are paid; the uncounted charge stays.
    EXPECT_EQ(Ids(module->PaidChargeBDS, "CHARGE_TABLE_ID"), (QStringList{"101", "102"}));
    EXPECT_EQ(Ids(module->UnpaidChargeBDS, "CHARGE_TABLE_ID"), (QStringList{"230"}));
    EXPECT_EQ(Row("D"), "2024-02-29");
    EXPECT_EQ(module->PaymentBDS.FieldByName("Applied Amount")->AsCurrency(), Money("80"));
    module->UnpayAll();
    EXPECT_EQ(module->PaidChargeBDS.RecordCount(), 0);
    EXPECT_EQ(Row("D"), "2023-12-31");
}

TEST_F(DuesPay, AutoApplyPaysWhileThePaymentCoversAndReportsTheShortfall) {
    Open();
    module->AvailableCredit = TMoney();
    module->VerifyEdit(module->PaymentBDS);
    module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money("50"));
    module->PaymentBDS.Post();
    try {
        module->AutoApplyAll();
        FAIL() << "50.00 does not pay two charges of 40.00";
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message(), "Not all charges were paid");
    }
    EXPECT_EQ(Ids(module->PaidChargeBDS, "CHARGE_TABLE_ID"), (QStringList{"101"}));

    module->PaymentBDS.Edit();
    module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->Clear();
    module->PaymentBDS.Post();
    EXPECT_THROW(module->AutoApplyAll(), PayException) << "no amount entered";
}

TEST_F(DuesPay, ADeletedDiscontinuousChargeLeavesTheCodesDatesDerivedFromTheChargesLeft) {
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
         "values (7, 'DI', '2024-01-31', '2024-03-31')");
    AddUnpaid(250, "DI", "2024-02-29", 1, "10", 0x1000);
    AddUnpaid(251, "DI", "2024-03-31", 1, "10", 0x1000);
    Open();
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 251));
    module->UnpaidChargeBDS.Delete();
    ASSERT_TRUE(module->PaidThruBDS->Locate("CHARGE_CODE", "DI"));
    EXPECT_EQ(module->PaidThruBDS->FieldByName("CHARGE_THRU_DATE")->AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(module->PaidThruBDS->FieldByName("PAID_THRU_DATE")->AsDate(), QDate(2024, 1, 31));

    // A period typed for the charge left: the same month changes nothing, another moves both dates.
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 250));
    module->ResetUnpaidFieldAccess();
    const int changes = module->PaidThruBDS->ChangeCount();
    module->UserChangedUnpaidGridPeriod("02/2024");
    EXPECT_EQ(module->PaidThruBDS->ChangeCount(), changes);
    module->UserChangedUnpaidGridPeriod("05/2024");
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("PAID_THRU_DATE")->AsDate(), QDate(2024, 5, 31));
    module->UnpaidChargeBDS.Post();
    ASSERT_TRUE(module->PaidThruBDS->Locate("CHARGE_CODE", "DI"));
    EXPECT_EQ(module->PaidThruBDS->FieldByName("CHARGE_THRU_DATE")->AsDate(), QDate(2024, 5, 31));
}

TEST_F(DuesPay, AmountToReceiveUsesCreditOnlyWhenABoxIsTicked) {
    Open();
    struct Case {
        const char *applied, *credit, *expected;
    };
    module->CreditChoices.UseCredit = true;
    for (const Case& c : {Case{"100", "30", "70"}, Case{"20", "30", "0"}, Case{"-20", "0", "-20"},
                          Case{"-20", "10", "-30"}}) {
        module->AvailableCredit = Money(c.credit);
        module->PaymentBDS.FieldByName("Applied Amount")->SetAsCurrency(Money(c.applied));
        EXPECT_EQ(module->AmountToReceive(), Money(c.expected)) << c.applied << " " << c.credit;
    }
    module->CreditChoices.UseCredit = false;
    EXPECT_EQ(module->AmountToReceive(), Money("-20"));
}

TEST_F(DuesPay, ThePaymentIsWorthWritingWithAnAmountACreditOrAPaidCharge) {
    Open();
    struct Case {
        const char *amount, *credit;
        bool paid, expected;
    };
    for (const Case& c : {Case{"0", "0", false, false}, Case{"0.005", "0", false, false}, Case{"0.01", "0", false, true},
                          Case{"0", "-5", false, true}, Case{"0", "0", true, true}}) {
        if (c.paid && module->PaidChargeBDS.IsEmpty())
            PayId(101);
        module->VerifyEdit(module->PaymentBDS);
        module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money(c.amount));
        module->PaymentBDS.FieldByName("CREDIT_AMOUNT")->SetAsCurrency(Money(c.credit));
        EXPECT_EQ(module->SavePaymentRecord(), c.expected) << c.amount << " " << c.credit << " " << c.paid;
    }
}

}  // namespace
}  // namespace dues::test
