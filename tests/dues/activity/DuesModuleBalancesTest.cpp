// The payment's balances and the save points of the open transaction's cached data sets.
#include "support/dues/DuesModuleFixture.h"

namespace dues::test {
namespace {

// The tests drive the payment module through a new transaction of member 7 and check how received
// money, credit and paid charges combine into the calculated balances, and how nested save points
// undo cached changes. Each fixture test begins with OpenNewTransaction, because Pay writes the
// key of the open payment into the charge it moves. A changed credit choice shows in the balances
// after Recalc, which SetAmount calls itself. SavePoints and RollbackPoints work as a stack over
// the shared data sets: a rollback takes the latest marks and returns to the state at that moment.
class DuesModuleBalances : public DuesModuleFixture {
protected:
    // A new transaction of member 7 in batch 1, details and payment opened.
    void OpenNewTransaction() {
        // The screen is attached first, since a start reports to it while the details open. The
        // ASSERT_TRUE below leaves only this helper, so after a refused start the test body still
        // runs on.
        module->PaymentScreen = &screen;
        module->OpenBatch(1, false);
        ASSERT_TRUE(module->CreateATransaction(7));
    }
    // Pays an unpaid charge the way the pay rules will: it moves from the unpaid to the paid list.
    void Pay(int chargeId) {
        // Edit works on the current row, so the charge must be found first; an id that has already
        // left the unpaid list fails here.
        ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", chargeId));
        // A charge being moved skips the unpaid list's edit tests, as under the pay rule.
        module->MovingCharge = true;
        module->UnpaidChargeBDS.Edit();
        // The flag covers the Edit call alone; the field changes and the post run without it.
        module->MovingCharge = false;
        module->UnpaidChargeBDS.FieldByName("APPLIED")->SetAsString("T");
        module->UnpaidChargeBDS.FieldByName("PAYMENT_TABLE_ID")
            ->SetValue(module->PaymentBDS.FieldByName("PAYMENT_TABLE_ID")->Value());
        module->UnpaidChargeBDS.Post();
    }
    // Nothing is posted here, so the payment stays in edit state. Recalc then works out the
    // calculated fields from the new amount and the present credit choices.
    void SetAmount(const char* amount) {
        module->VerifyEdit(module->PaymentBDS);
        module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money(amount));
        module->Recalc();
    }
    // A variant lets a test tell an empty field from a zero amount.
    QVariant Calc(const char* field) { return module->PaymentBDS.FieldByName(field)->Value(); }
    TMoney CalcMoney(const char* field) { return module->PaymentBDS.FieldByName(field)->AsCurrency(); }
};

TEST(DuesCreditUse, TakesTheSmallerOfCreditAndShortfallOrTheLargerOfDebtAndOverpayment) {
    const auto M = [](const char* t) { return *TMoney::Parse(QString::fromLatin1(t)); };
    struct Case {
        const char *applied, *amount, *credit, *used;
    };
    // With 80 applied and 20 received the shortfall is 60, so all 50 of the credit go; with 70
    // received only 10 are needed, and with 90 none. A debt of 30 works the other way round: an
    // overpayment of 90 covers it in full (-30), one of 10 covers only -10, and without an
    // overpayment nothing is used.
    for (const Case& c : {Case{"80", "20", "50", "50"}, Case{"80", "70", "50", "10"}, Case{"80", "90", "50", "0"},
                          Case{"10", "100", "-30", "-30"}, Case{"10", "20", "-30", "-10"},
                          Case{"10", "5", "-30", "0"}})
        EXPECT_EQ(TCustDuesActivityDataForm::CreditUse(M(c.applied), M(c.amount), M(c.credit)), M(c.used))
            << c.applied << " " << c.amount << " " << c.credit;
}

TEST_F(DuesModuleBalances, CreditOfFiftyWithChargesOfEightyPaid) {
    OpenNewTransaction();
    EXPECT_EQ(module->AvailableCredit, Money("50"));
    EXPECT_EQ(module->AvailableRestricted, Money("10"));
    Pay(101);
    Pay(102);
    EXPECT_EQ(module->PaidChargeBDS.RecordCount(), 2) << "the clones share the store's rows";
    EXPECT_EQ(module->UnpaidChargeBDS.RecordCount(), 0);
    module->CreditChoices.UseCredit = true;
    // 20 received and 50 of credit stand against 80 applied, which leaves -10; BalanceOwed shows
    // the same debt as a positive 10.
    SetAmount("20");
    EXPECT_EQ(CalcMoney("Applied Amount"), Money("80"));
    EXPECT_EQ(CalcMoney("Used Credit"), Money("50"));
    EXPECT_EQ(CalcMoney("TransBalance"), Money("-10"));
    EXPECT_EQ(CalcMoney("New Balance"), Money("-10"));
    EXPECT_EQ(CalcMoney("BalanceOwed"), Money("10"));
    EXPECT_FALSE(screen.RestrictedEnabled) << "no surplus to restrict";

    // Without a credit box ticked no credit is used.
    module->CreditChoices.UseCredit = false;
    // The choice alone changes no field. After the recalculation 20 - 80 gives -60, and the used
    // credit is empty, not zero.
    module->Recalc();
    EXPECT_TRUE(Calc("Used Credit").isNull());
    EXPECT_EQ(CalcMoney("TransBalance"), Money("-60"));
}

TEST_F(DuesModuleBalances, RestrictedCreditFollowsTheRestrictBoxes) {
    OpenNewTransaction();
    Pay(101);
    module->CreditChoices.UseCredit = true;
    // The member starts with 10 of restricted credit, and the surplus leaves it alone until the
    // Restrict box is set; then it becomes 10 + 60 = 70.
    SetAmount("100");
    // 100 received for 40: a surplus of 60, which the restrict box makes restricted credit.
    EXPECT_EQ(CalcMoney("New Restricted Balance"), Money("10"));
    EXPECT_TRUE(screen.RestrictedEnabled);
    module->CreditChoices.Restrict = true;
    module->Recalc();
    EXPECT_EQ(CalcMoney("TransBalance"), Money("60"));
    EXPECT_EQ(CalcMoney("New Restricted Balance"), Money("70"));
    // Using restricted credit for a shortfall takes it from the restricted balance.
    module->CreditChoices.Restrict = false;
    module->CreditChoices.UseRestricted = true;
    // Now 10 received for 40 leaves a shortfall of 30, all of it taken from the restricted
    // balance: 10 - 30 = -20.
    SetAmount("10");
    EXPECT_EQ(CalcMoney("Used Credit"), Money("30"));
    EXPECT_EQ(CalcMoney("New Restricted Balance"), Money("-20"));
}

TEST_F(DuesModuleBalances, APaymentIsAppliedOnlyAboveOneTenthOfACent) {
    OpenNewTransaction();
    Pay(101);
    struct Case {
        const char* charge;
        const char* applied;
    };
    // The limit itself does not count: a paid charge of 0.001 leaves the payment unapplied, while
    // 0.0011 applies it.
    for (const Case& c : {Case{"0.001", "F"}, Case{"0.0011", "T"}, Case{"40", "T"}}) {
        ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
        module->PaidChargeBDS.Edit();
        module->PaidChargeBDS.FieldByName("CHARGE_AMOUNT")->SetAsCurrency(Money(c.charge));
        module->PaidChargeBDS.Post();
        module->VerifyEdit(module->PaymentBDS);
        // The payment's APPLIED value is settled when the payment is posted, so it has to be
        // edited and posted again after each change of the charge.
        module->PaymentBDS.Post();
        EXPECT_EQ(module->PaymentBDS.FieldByName("APPLIED")->AsString(), c.applied) << c.charge;
    }
}

TEST_F(DuesModuleBalances, NestedSavePointsAcrossTheSevenDataSets) {
    OpenNewTransaction();
    TClientDataSet& items = module->AllChargeItemsBDS;
    // EXPECT_TRUE is used because the lambda returns a value, and an ASSERT macro compiles only in
    // a function returning void.
    const auto itemAmount = [&](int charge, int item) {
        EXPECT_TRUE(items.Locate("CHARGE_TABLE_ID;ITEM_NUMBER", QVariantList{charge, item}));
        return items.FieldByName("ITEM_AMOUNT")->AsCurrency();
    };
    const auto setItem = [&](int charge, int item, const char* amount) {
        ASSERT_TRUE(items.Locate("CHARGE_TABLE_ID;ITEM_NUMBER", QVariantList{charge, item}));
        items.Edit();
        items.FieldByName("ITEM_AMOUNT")->SetAsCurrency(Money(amount));
        items.Post();
    };
    // Reads go through the main data set and writes through a clone, so the checks also show that
    // both work on the same rows.
    const auto paidThru = [&] { return module->PaidThruBDS->FieldByName("PAID_THRU_DATE")->AsDate(); };
    const auto setPaidThru = [&](QDate date) {
        module->PaidThruClone1->Edit();
        module->PaidThruClone1->FieldByName("PAID_THRU_DATE")->SetAsDate(date);
        module->PaidThruClone1->Post();
    };

    module->SavePoints();  // the outer operation
    Pay(101);
    setPaidThru(QDate(2024, 1, 31));
    SetAmount("40");
    setItem(101, 1, "30");
    // Posting a pending edit is part of taking the marks.
    module->PaymentBDS.Edit();
    module->PaymentBDS.FieldByName("PAYMENT_NOTE")->SetAsString("outer");
    // These marks hold the outer state: 101 paid, January as the paid-through date, 40 received,
    // item 101/1 at 30 and the posted note.
    module->SavePoints();  // an inner operation (a delete that unpays, say)
    EXPECT_EQ(module->PaymentBDS.State(), dsBrowse);
    EXPECT_EQ(module->SavePointDepth(), 2);
    Pay(102);
    setPaidThru(QDate(2024, 2, 29));
    SetAmount("80");
    setItem(102, 2, "1");
    // An appended row tests the other kind of change: the rollback has to remove it, not just put
    // old values back.
    items.Append();
    items.FieldByName("CHARGE_TABLE_ID")->SetAsInteger(102);
    items.FieldByName("ITEM_NUMBER")->SetAsInteger(3);
    items.Post();
    ASSERT_TRUE(module->UnpaidChargeBDS.IsEmpty());

    // Only the changes made since the second marks go: 102 is unpaid again and item 102/2 returns
    // to 16, while item 101/1 keeps its 30.
    EXPECT_TRUE(module->RollbackPoints().isEmpty());  // the inner one failed
    EXPECT_EQ(Ids(module->PaidChargeBDS, "CHARGE_TABLE_ID"), QStringList{"101"}) << "the outer changes stay";
    EXPECT_EQ(Ids(module->UnpaidChargeBDS, "CHARGE_TABLE_ID"), QStringList{"102"});
    EXPECT_EQ(paidThru(), QDate(2024, 1, 31));
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency(), Money("40"));
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_NOTE")->AsString(), "outer");
    EXPECT_EQ(itemAmount(101, 1), Money("30"));
    EXPECT_EQ(itemAmount(102, 2), Money("16"));
    EXPECT_FALSE(items.Locate("CHARGE_TABLE_ID;ITEM_NUMBER", QVariantList{102, 3}));

    EXPECT_TRUE(module->RollbackPoints().isEmpty());  // then the outer one
    EXPECT_EQ(module->SavePointDepth(), 0);
    EXPECT_EQ(Ids(module->UnpaidChargeBDS, "CHARGE_TABLE_ID"), (QStringList{"101", "102"}));
    EXPECT_TRUE(module->PaidChargeBDS.IsEmpty());
    EXPECT_EQ(paidThru(), QDate(2023, 12, 31));
    EXPECT_EQ(itemAmount(101, 1), Money("24"));
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency(), Money("0"));
}

TEST_F(DuesModuleBalances, ASucceedingInnerStepKeepsItsChangesForTheOuterRollback) {
    OpenNewTransaction();
    module->SavePoints();
    {
        // The scope takes marks of its own and gives them up at the closing brace without a
        // rollback, so the depth falls from 2 to 1.
        TDuesSavePointScope inner(*module);
        Pay(101);
    }  // succeeded: its marks go, its change stays
    EXPECT_EQ(module->SavePointDepth(), 1);
    EXPECT_EQ(module->PaidChargeBDS.RecordCount(), 1);
    module->RollbackPoints();
    EXPECT_EQ(module->PaidChargeBDS.RecordCount(), 0) << "the outer mark undoes the inner step too";
}

TEST_F(DuesModuleBalances, ARollbackSkipsAClosedDataSetAndRestoresTheOthers) {
    OpenNewTransaction();
    module->SavePoints();
    Pay(101);
    SetAmount("40");
    // Closed after the marks were taken, so the rollback meets a mark whose data set is no longer
    // open.
    module->PaidThruBDS->Close();
    EXPECT_TRUE(module->RollbackPoints().isEmpty());
    EXPECT_EQ(module->UnpaidChargeBDS.RecordCount(), 2);
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency(), Money("0"));
    EXPECT_TRUE(module->RollbackPoints().isEmpty()) << "no marks left: nothing to do";
}

TEST_F(DuesModuleBalances, AFailingRuleWhileTakingMarksLeavesNoMarks) {
    OpenNewTransaction();
    // The latest dues charge: only that one may be edited.
    module->UnpaidChargeBDS.Last();
    module->UnpaidChargeBDS.Edit();
    module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->SetAsCurrency(Money("1"));
    // SavePoints posts pending edits, so this handler makes it fail halfway. Marks already taken
    // must not stay, or the next rollback would use marks of a step that never began.
    module->UnpaidChargeBDS.BeforePost = [](TDataSet&) { throw std::runtime_error("refused"); };
    EXPECT_THROW(module->SavePoints(), std::runtime_error);
    EXPECT_EQ(module->SavePointDepth(), 0);
    // The handler goes before the edit is cancelled, so that neither a refusing handler nor a
    // pending edit is left behind.
    module->UnpaidChargeBDS.BeforePost = nullptr;
    module->UnpaidChargeBDS.Cancel();
}

}  // namespace
}  // namespace dues::test
