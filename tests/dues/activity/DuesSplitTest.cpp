// Split charges: paying part of a charge leaves the remainder on a protected master whose items still
// add up to it; unpaying the parts merges them back until the charge is whole; a refusal leaves the
// cache as it was; a saved split is written once and its parts are listed for the master.
#include "support/dues/DuesPayFixture.h"
#include "dues/records/DuesFlags.h"

namespace dues::test {
namespace {

// Charge 301 starts as one unpaid charge of 100.00 with flags 1024 and two items, 60.00 and 40.00.
// The helpers read the module's cached data sets, so they show the state before a save; the
// database is queried separately, with Scalar and Count.
class DuesSplit : public DuesPayFixture {
protected:
    void SetUp() override {
        DuesPayFixture::SetUp();
        AddSplitCharge301();
    }
    TClientDataSet& Unpaid() { return module->UnpaidChargeBDS; }
    TClientDataSet& Paid() { return module->PaidChargeBDS; }
    // CreateSplitCharge takes no charge id: it splits the current row of the unpaid list, so the
    // cursor has to stand on 301 first. A failed ASSERT here leaves this helper, not the calling
    // test.
    void Split(const char* amount) {
        ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 301));
        module->CreateSplitCharge(Money(amount));
    }
    // The master as "amount/full amount/flags".
    std::string Master() {
        // This also leaves the unpaid cursor on 301, and tests read further fields of the master
        // straight after calling it. The dash stands for a master that is not in the unpaid list.
        if (!Unpaid().Locate("CHARGE_TABLE_ID", 301))
            return "-";
        return QStringLiteral("%1/%2/%3")
            .arg(Unpaid().FieldByName("CHARGE_AMOUNT")->AsCurrency().ToString(),
                 Unpaid().FieldByName("MASTER_CHARGE_AMOUNT")->AsCurrency().ToString())
            .arg(Unpaid().FieldByName("CONTROL_FLAG")->AsInteger())
            .toStdString();
    }
    // A charge's cached items, "number:amount" in item order.
    std::string Items(int chargeId) {
        TClientDataSet scratch;
        // A clone shares the rows but has its own cursor, index and range, so the module's item
        // data set is not moved. The index comes before the range because the range limits its
        // leading field.
        scratch.CloneCursor(module->AllChargeItemsBDS);
        scratch.SetIndexFieldNames("CHARGE_TABLE_ID;ITEM_NUMBER");
        scratch.SetRange({chargeId}, {chargeId});
        QStringList out;
        for (scratch.First(); !scratch.Eof(); scratch.Next())
            out << scratch.FieldByName("ITEM_NUMBER")->AsString() + ':' +
                       scratch.FieldByName("ITEM_AMOUNT")->AsCurrency().ToString();
        return out.join(' ').toStdString();
    }
    // The paid parts of the master, "amount" each, in list order.
    QList<int> PartIds() {
        // Returns charge ids. The walk moves the paid list's own cursor to the end, so a test has
        // to Locate a part again before reading its fields.
        QList<int> out;
        for (Paid().First(); !Paid().Eof(); Paid().Next())
            if (Paid().FieldByName("MASTER_CHARGE_TABLE_ID")->AsInteger() == 301)
                out << Paid().FieldByName("CHARGE_TABLE_ID")->AsInteger();
        return out;
    }
};

TEST_F(DuesSplit, PartsComeOffAProtectedMasterAndMergeBackUntilItIsWhole) {
    Open();
    Split("40");
    // 100 - 40 leaves 60.00, the full amount is remembered as 100.00, and 1024 + 2 + 4 gives 1030.
    EXPECT_EQ(Master(), "60.00/100.00/1030") << "bits 2 and 4 protect the master";
    EXPECT_EQ(Unpaid().FieldByName("CHARGE_UNIT_COST")->AsCurrency(), Money("100")) << "a zero unit cost takes the full amount";
    const QList<int> first = PartIds();
    ASSERT_EQ(first.size(), 1);
    ASSERT_TRUE(Paid().Locate("CHARGE_TABLE_ID", first[0]));
    EXPECT_EQ(Paid().FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("40"));
    EXPECT_EQ(Paid().FieldByName("MASTER_CHARGE_AMOUNT")->AsCurrency(), Money("100"));
    EXPECT_EQ(Paid().FieldByName("CONTROL_FLAG")->AsInteger(), 1024) << "the master's flags from before the split";
    EXPECT_EQ(Paid().FieldByName("APPLIED")->AsString(), "T");
    EXPECT_EQ(Items(first[0]), "1:40.00");
    // The part's 40.00 comes out of the item with the same number: item 1 goes from 60 to 20, item
    // 2 stays 40, and 20 + 40 is the remainder of 60.
    EXPECT_EQ(Items(301), "1:20.00 2:40.00") << "the master's items add up to the remainder";
    EXPECT_EQ(TCustDuesActivityDataForm::GetChargeAmount(Paid()), Money("40"));

    Split("30");
    // The second split takes 30 from the remainder, 60 - 30 = 30, while the full amount stays at
    // 100.00 and is not replaced by the 60 that was left.
    EXPECT_EQ(Master(), "30.00/100.00/1030");
    const QList<int> parts = PartIds();
    ASSERT_EQ(parts.size(), 2);
    const int second = parts[0] == first[0] ? parts[1] : parts[0];

    UnpayId(first[0]);
    // 30 + 40 = 70 is still below the full 100, so the full amount and the two protecting bits
    // stay.
    EXPECT_EQ(Master(), "70.00/100.00/1030") << "merged back, not whole yet";
    EXPECT_FALSE(Paid().Locate("CHARGE_TABLE_ID", first[0])) << "the merged part is gone";
    EXPECT_FALSE(Unpaid().Locate("CHARGE_TABLE_ID", first[0]));
    EXPECT_EQ(Items(first[0]), "");

    UnpayId(second);
    // 70 + 30 reaches the full amount. That sets MASTER_CHARGE_AMOUNT back to zero and takes bits
    // 2 and 4 off again, 1030 - 6 = 1024.
    EXPECT_EQ(Master(), "100.00/0.00/1024") << "whole again: unprotected";
    EXPECT_EQ(Items(301), "1:60.00 2:40.00");
    EXPECT_TRUE(PartIds().isEmpty());
    EXPECT_EQ(Unpaid().RecordCount(), 3) << "the master and the fixture's two dues charges";
    EXPECT_EQ(module->SavePointDepth(), 0);
    EXPECT_FALSE(module->ProgrammerEdit);
}

// Merging needs an unpaid master. Here the master's remaining 60 is paid first, so unpaying the
// part turns it into an unpaid charge of its own that keeps its amount, its item and its link to
// 301.
TEST_F(DuesSplit, APartWhoseMasterIsPaidIsUnpaidAsItIs) {
    Open();
    Split("40");
    const int part = PartIds().value(0);
    ASSERT_TRUE(PayId(301));
    UnpayId(part);
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", part));
    EXPECT_EQ(Unpaid().FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("40"));
    EXPECT_EQ(Unpaid().FieldByName("MASTER_CHARGE_TABLE_ID")->AsInteger(), 301);
    EXPECT_EQ(Items(part), "1:40.00");
    ASSERT_TRUE(Paid().Locate("CHARGE_TABLE_ID", 301));
    EXPECT_EQ(Paid().FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("60")) << "the paid master is not touched";
}

TEST_F(DuesSplit, ARefusedSplitLeavesTheCacheAsItWas) {
    AddUnpaid(302, "SP", nullptr, 1, "50", 0);  // not a charge paid in parts
    Open();
    struct Case {
        int id;
        const char* amount;
        const char* message;
    };
    // 100.01 is one cent over the amount owed and 0 is not above zero. The third amount, 10 of 50,
    // would fit, so there it is the kind of charge that is refused. Exactly 100 is allowed, as the
    // end of the test shows.
    const Case cases[] = {
        {301, "100.01", "Amount paid must be less than the total amount owed."},
        {301, "0", "The amount paid must be more than zero."},
        {302, "10", "This charge cannot be paid in parts."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", c.id));
        try {
            module->CreateSplitCharge(Money(c.amount));
            ADD_FAILURE() << c.amount << " accepted";
        } catch (const EDuesError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message) << c.amount;
        }
    }
    EXPECT_EQ(Master(), "100.00/0.00/1024");

    // The part is refused when it is paid: everything returns to the marks taken on entry.
    Exec("insert into CHARGE_TYPE_ROLE (CHARGE_TYPE_CODE, USER_ROLE, ALLOW_PAYMENT) values ('SP', 'DEFAULT', 'F')");
    // An open data set keeps the rows it has loaded. Closing it lets the next payment read the
    // role row that was just inserted.
    module->ChargeTypeSecurityBDS.Close();
    // Counted before the attempt, because this refusal comes late: the part is already in the
    // cache when paying it fails, so its row, its items and the master's changes all have to be
    // taken back.
    const int unpaidRows = Unpaid().RecordCount();
    const int itemRows = module->AllChargeItemsBDS.RecordCount();
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 301));
    try {
        module->CreateSplitCharge(Money("40"));
        ADD_FAILURE() << "paid a part the role may not pay";
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message().toStdString(), "Your current role cannot pay this charge (\"SP\")");
    }
    EXPECT_EQ(Master(), "100.00/0.00/1024");
    // A split sets a zero unit cost to the full amount, so reading zero here shows that this side
    // change is undone too. The row is the one Master() located.
    EXPECT_EQ(Unpaid().FieldByName("CHARGE_UNIT_COST")->AsCurrency(), TMoney());
    EXPECT_EQ(Unpaid().RecordCount(), unpaidRows) << "no part left behind";
    EXPECT_EQ(Paid().RecordCount(), 0);
    EXPECT_EQ(module->AllChargeItemsBDS.RecordCount(), itemRows);
    EXPECT_EQ(Items(301), "1:60.00 2:40.00");
    EXPECT_EQ(module->SavePointDepth(), 0);
    EXPECT_FALSE(module->ProgrammerEdit);
    EXPECT_FALSE(module->ChangesMade());

    // The whole amount may be paid as a part: nothing is left on the master.
    Exec("delete from CHARGE_TYPE_ROLE");
    module->ChargeTypeSecurityBDS.Close();
    Split("100");
    // 100 - 100 = 0: the emptied master stays in the unpaid list, protected and with its full
    // amount kept.
    EXPECT_EQ(Master(), "0.00/100.00/1030");
}

TEST_F(DuesSplit, ASavedSplitIsWrittenOnceAndListedForTheMaster) {
    Open();
    Split("40");
    const int part = PartIds().value(0);
    ASSERT_NE(part, 0);
    module->VerifyEdit(module->PaymentBDS);
    module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money("40"));
    module->PaymentBDS.FieldByName("RECEIPT_NUMBER")->SetAsString("R-17");
    module->PaymentBDS.Post();
    module->ValidatePayment(true);
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    const int payment = module->PaymentBDS.FieldByName("PAYMENT_TABLE_ID")->AsInteger();

    // Reads the database, not the cache, as id:amount:full amount:flags:applied:payment for each
    // SP charge. coalesce matters because joining a null with || gives null, and list() would then
    // drop the whole row. The ordered subquery fixes the order of the entries.
    auto stored = [&] {
        return Scalar("select list(CHARGE_TABLE_ID || ':' || CHARGE_AMOUNT || ':' || coalesce(MASTER_CHARGE_AMOUNT, 0) || "
                      "':' || CONTROL_FLAG || ':' || APPLIED || ':' || coalesce(PAYMENT_TABLE_ID, 0), ' ') from "
                      "(select * from CHARGE where CHARGE_CODE = 'SP' order by CHARGE_TABLE_ID)")
            .toString()
            .toStdString();
    };
    // The expected text names the part before the master, which holds only if the part's new key
    // is below 301.
    ASSERT_LT(part, 301) << "listed in key order";
    const std::string expected =
        QStringLiteral("%1:40.00:100.00:1024:T:%2 301:60.00:100.00:1030:F:0").arg(part).arg(payment).toStdString();
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE_ITEM where CHARGE_TABLE_ID = %1").arg(part)), 1);
    EXPECT_EQ(Scalar("select list(ITEM_AMOUNT, ' ') from (select * from CHARGE_ITEM where CHARGE_TABLE_ID = 301 "
                     "order by ITEM_NUMBER)")
                  .toString()
                  .toStdString(),
              "20.00 40.00");
    // Saving again writes nothing more.
    module->ValidatePayment(true);
    // The second save must find no changes: neither another part row nor a second 40 taken off the
    // master.
    EXPECT_EQ(stored(), expected);

    // Reopened: the part is paid, and the master's list shows it with the receipt.
    module->EditTransaction(1, trans);
    EXPECT_EQ(PartIds(), QList<int>{part});
    module->OpenPastPartialCharges(301);
    TDataSet& past = module->PastPartialChargeBDS;
    ASSERT_EQ(past.RecordCount(), 1);
    EXPECT_EQ(past.FieldByName("RECEIPT_NUMBER")->AsString(), "R-17");
    EXPECT_EQ(past.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("40"));
    EXPECT_EQ(past.FieldByName("CHARGE_AMOUNT")->DisplayLabel(), "Amount Paid");

    // Unpaid in the cache, the part is no longer listed, though the database still holds it.
    UnpayId(part);
    EXPECT_EQ(Master(), "100.00/0.00/1024");
    module->OpenPastPartialCharges(301);
    EXPECT_EQ(past.RecordCount(), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where CHARGE_TABLE_ID = %1").arg(part)), 1);
    module->ValidatePayment(true);
    // The merge reaches the database with this save, which deletes the part and its item and
    // restores the master's stored row.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where CHARGE_TABLE_ID = %1").arg(part)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE_ITEM where CHARGE_TABLE_ID = %1").arg(part)), 0);
    EXPECT_EQ(stored(), "301:100.00:0.00:1024:F:0");
}

TEST_F(DuesSplit, ASplitOfAChargeAnotherWorkstationPaidMeanwhileWritesNothing) {
    Open();
    Split("40");
    module->VerifyEdit(module->PaymentBDS);
    module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money("40"));
    module->PaymentBDS.Post();
    // The fixture's own attachment is the other workstation.
    Exec("update CHARGE set APPLIED = 'T', PAYMENT_TABLE_ID = 999 where CHARGE_TABLE_ID = 301");
    TDialogTestHook::Push(mrYes);
    EXPECT_THROW(module->ValidatePayment(true), EAbort);
    EXPECT_EQ(Count("select count(*) from CHARGE where MASTER_CHARGE_TABLE_ID = 301"), 0) << "no part written";
    // The cache held 60.00, 100.00 and 1030 for the master. The stored row keeps its values from
    // before the split, so the master is not reduced without its part being written.
    EXPECT_EQ(Scalar("select CHARGE_AMOUNT || ' ' || coalesce(MASTER_CHARGE_AMOUNT, 0) || ' ' || CONTROL_FLAG from CHARGE "
                     "where CHARGE_TABLE_ID = 301")
                  .toString()
                  .toStdString(),
              "100.00 0.00 1024");
    EXPECT_EQ(Count("select count(*) from CHARGE_ITEM where CHARGE_TABLE_ID <> 301 and CHARGE_CODE = 'SP'"), 0);
}

TEST_F(DuesSplit, APartInAVoidedOrReversedTransactionIsNotListed) {
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "TRANSACTION_NUMBER, ACTIVITY_CODE, TRANSACTION_DATE, STATUS) values (510, 7, 1, '651', 'P', '2024-01-05', 0)");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "TRANSACTION_NUMBER, ACTIVITY_CODE, TRANSACTION_DATE, STATUS) values (511, 7, 1, '652', 'P', '2024-01-06', 4096)");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "TRANSACTION_NUMBER, ACTIVITY_CODE, TRANSACTION_DATE, STATUS) values (512, 7, 1, '653', 'P', '2024-01-07', 8192)");
    // Adds one part of 301 per transaction, with ids derived from it: transaction 510 gives charge
    // 810 and payment 1510, 511 gives 811 and 1511, 512 gives 812 and 1512.
    for (int trans : {510, 511, 512})
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, CHARGE_CODE, "
                            "CHARGE_DATE, CHARGE_AMOUNT, APPLIED, PAYMENT_TABLE_ID, MASTER_CHARGE_TABLE_ID, CONTROL_FLAG) "
                            "values (%1, 7, %2, 'SP', '2024-01-05', 5, 'T', %3, 301, 1024)")
                 .arg(trans + 300).arg(trans).arg(trans + 1000));
    Exec("insert into CHARGE_ADJUSTMENT (CHARGE_ADJUSTMENT_TABLE_ID, MASTER_CHARGE_TABLE_ID, ADJUST_DATE, ADJUST_AMOUNT, "
         "ADJUSTED_BY) values (1, 301, '2024-02-01', -5, 'CASHIER')");
    Open();
    module->OpenPastPartialCharges(301);
    // Only 810 is left: its transaction has status 0, while 4096 and 8192 keep 811 and 812 out.
    EXPECT_EQ(Ids(module->PastPartialChargeBDS, "CHARGE_TABLE_ID"), QStringList{"810"});
    module->OpenAdjustMasterCharges(301);
    EXPECT_EQ(Ids(module->AdjustMasterChargeBDS, "ADJUST_AMOUNT"), QStringList{"-5"});
    EXPECT_EQ(module->AdjustMasterChargeBDS.FieldByName("ADJUSTED_BY")->DisplayLabel().toStdString(), "Adjusted By");
    module->OpenAdjustMasterCharges(302);
    EXPECT_EQ(module->AdjustMasterChargeBDS.RecordCount(), 0);
}

// A part's item without a counterpart among the master's items would leave the master's items apart
// from its remainder: the split or the merge is refused and the cache is left at its save points.
TEST_F(DuesSplit, APartItemWithoutACounterpartInTheMasterIsRefused) {
    // Charge 303's one item is its item 2; the part is priced into item 1.
    AddUnpaid(303, "SP", nullptr, 1, "100", 1024);
    // The item total equals the charge, 100, so the numbering alone causes the refusal: the part's
    // 40 goes into item 1, and the master has no item 1 to take it from.
    Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, CHARGE_CODE) "
         "values (303, 2, 100, 7, 'SP')");
    Open();
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 303));
    EXPECT_THROW(module->CreateSplitCharge(Money("40")), EDuesError);
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 303));
    EXPECT_EQ(Unpaid().FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("100"));
    EXPECT_EQ(Unpaid().FieldByName("CONTROL_FLAG")->AsInteger(), 1024);
    EXPECT_EQ(Items(303), "2:100.00");
    EXPECT_EQ(Paid().RecordCount(), 0) << "no part was kept";
    EXPECT_EQ(module->SavePointDepth(), 0);

    // A part made while the master had its item 1, which then went: the merge is refused.
    EXPECT_EQ(Items(301), "1:60.00 2:40.00");
    Split("40");
    const int part = PartIds().value(0);
    ASSERT_GT(part, 0);
    ASSERT_TRUE(module->AllChargeItemsBDS.Locate("CHARGE_TABLE_ID;ITEM_NUMBER", QVariantList{301, 1}));
    // Removes the master's item 1, by now 20.00, and leaves 2:40.00. The part's 1:40.00 then has
    // no item to be added back to.
    module->AllChargeItemsBDS.Delete();
    ASSERT_TRUE(Paid().Locate("CHARGE_TABLE_ID", part));
    EXPECT_THROW(module->MergeSplitCharge(part, true), EDuesError);
    EXPECT_EQ(Master(), "60.00/100.00/1030") << "the master keeps its remainder";
    // The save point restores the state on entry to the merge, so the item the test deleted
    // beforehand stays deleted.
    EXPECT_EQ(Items(301), "2:40.00");
    EXPECT_EQ(Items(part), "1:40.00");
    EXPECT_TRUE(Paid().Locate("CHARGE_TABLE_ID", part)) << "the part stays paid";
    EXPECT_EQ(module->SavePointDepth(), 0);
}

}  // namespace
}  // namespace dues::test
