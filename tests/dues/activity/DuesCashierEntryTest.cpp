// What the cashier enters beside the charges, entered through the engine with no screen: a quantity
// under its charge's rules, the amount received as it is typed, a saved payment's type and number, the
// convenience fee, the receipt number and the member's e-mail address.
#include "support/dues/DuesPayFixture.h"

namespace dues::test {
namespace {

class DuesCashierEntry : public DuesPayFixture {
protected:
    void SetUp() override {
        DuesPayFixture::SetUp();
        // With no host there is no screen to ask or tell, so the outcome has to come back through
        // return values, notes and exceptions.
        module->Host = nullptr;
    }
    // Moves the list to the charge and returns the field of that row. The pointer follows the
    // dataset's current row, so read it before the list moves on.
    TField* Unpaid(int id, const char* name) {
        EXPECT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", id)) << id;
        return module->UnpaidChargeBDS.FieldByName(name);
    }
    TField* Payment(const char* name) { return module->PaymentBDS.FieldByName(name); }
};

TEST_F(DuesCashierEntry, AQuantityStandsAsTheChargesRulesAllowAndIsPricedAgain) {
    AddUnpaid(301, "OT", nullptr, 1, "5", 0x100000);       // at least 1
    AddUnpaid(302, "MO", "2024-01-31", -1, "-10");
    AddUnpaid(303, "MO", "2024-02-29", 1, "10");          // the latest; the code's first unpaid charge is negative
    AddUnpaid(305, "DI", "2024-02-29", 1, "10", 0x1000);  // dates may skip: either sign
    Open(false);
    struct Case {
        // kept is the quantity that must stand afterwards, which differs from typed when a rule
        // steps in.
        int charge, typed, kept;
        const char* note;
    };
    // Charge 302 makes the first unpaid MO charge negative. Typing 2 for 303 would mix the signs,
    // so it ends up as -1 with a note, while -3 fits and stands. Charge 305 takes -2 without a
    // note. A typed 0 for 301 is raised to its minimum of 1.
    const Case cases[] = {
        {301, 0, 1, "This charge quantity must be at least 1"},
        {301, 2, 2, ""},
        {303, 2, -1, "Unpaid Charges of the same type must be all negative or all positive"},
        {303, -3, -3, ""},
        {305, -2, -2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "charge " << c.charge << " typed " << c.typed);
        const TQuantityEntry entry = module->EnterChargeQuantity(c.charge, c.typed);
        EXPECT_EQ(entry.Quantity, c.kept);
        EXPECT_EQ(entry.Notes.join(" | "), c.note);
        // The row is posted even when the typed quantity was replaced, so no half-finished edit is
        // left behind.
        EXPECT_FALSE(module->UnpaidChargeBDS.IsEditing()) << "posted";
        EXPECT_EQ(Unpaid(c.charge, "CHARGE_QUANTITY")->AsInteger(), c.kept);
    }

    // The quantity is priced again, and the balances follow.
    const int w = module->AddCharge(QStringLiteral("W"), 1);
    // One W costs 25, so three come to 75.
    module->EnterChargeQuantity(w, 3);
    EXPECT_EQ(Unpaid(w, "CHARGE_AMOUNT")->AsCurrency(), Money("75"));
    // An id that is not among the unpaid charges raises an error and is not passed over silently.
    EXPECT_THROW(module->EnterChargeQuantity(999, 1), EDuesError);
    // Nothing was left untold: the notes returned above carried the messages.
    EXPECT_TRUE(module->UntoldMessages.isEmpty()) << module->UntoldMessages.join(" | ").toStdString();
}

TEST_F(DuesCashierEntry, TheAmountReceivedFollowsTheKeysAndIsPostedWhenTheEntryIsLeft) {
    Open(false);
    module->SetPayment({.AmountReceived = Money("10")});
    // Taken with 10 already received, so typing 45 must move the balance by 35.
    const TMoney before = module->Balances().NewBalance;

    // Typing returns true when the amount changes and leaves the payment row in edit, so that the
    // next key can go on. The same amount again returns false.
    EXPECT_TRUE(module->TypeAmountReceived(Money("45")));
    EXPECT_TRUE(module->PaymentBDS.IsEditing()) << "the entry is not left yet";
    EXPECT_EQ(Payment("PAYMENT_AMOUNT")->AsCurrency(), Money("45"));
    EXPECT_EQ(module->Balances().AmountReceived, Money("45"));
    EXPECT_EQ(module->Balances().NewBalance - before, Money("35")) << "the balances follow each key";
    EXPECT_FALSE(module->TypeAmountReceived(Money("45"))) << "the amount it holds";

    module->EnterAmountReceived(Money("45"));
    EXPECT_EQ(Payment("PAYMENT_AMOUNT")->AsCurrency(), Money("45"));
    // Leaving the entry with the amount already typed must not count it twice, so the difference
    // is still 35.
    EXPECT_EQ(module->Balances().NewBalance - before, Money("35"));

    // The space bar's amount: what the paid charges come to.
    ASSERT_TRUE(PayId(101));
    // Charge 101 is the only paid charge and comes to 40.00, which replaces the 45 typed before.
    EXPECT_EQ(module->ReceiveAppliedAmount(), Money("40"));
    EXPECT_EQ(Payment("PAYMENT_AMOUNT")->AsCurrency(), Money("40"));
    EXPECT_EQ(module->Balances().AppliedAmount, Money("40"));
}

TEST_F(DuesCashierEntry, TheRestrictedMarkIsEnteredWithThePayment) {
    Open(false);
    // The mark is stored as the letter T or F, and SetPayment posts the row itself.
    module->SetPayment({.Restricted = true});
    EXPECT_EQ(Payment("RESTRICTED")->AsString(), "T");
    EXPECT_FALSE(module->PaymentBDS.IsEditing());
    module->SetPayment({.Restricted = false});
    EXPECT_EQ(Payment("RESTRICTED")->AsString(), "F");
}

TEST_F(DuesCashierEntry, ASavedPaymentsTypeAndNumberAreSavedAtOnceOrRefusedWhole) {
    Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION) values ('CK', 'Check')");
    Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION) values ('CA', 'Cash')");
    Exec("update PAYMENT set PAYMENT_TYPE_CODE = 'CA', CHECK_NUMBER = '100' where PAYMENT_TABLE_ID = 600");
    // Reads type and number from the database, so it shows what was really written and not what
    // the dataset holds.
    auto stored = [this] {
        return Scalar("select PAYMENT_TYPE_CODE || '/' || CHECK_NUMBER from PAYMENT where PAYMENT_TABLE_ID = 600")
            .toString();
    };
    module->OpenBatch(1, false);
    module->EditTransaction(1, 500);
    EXPECT_FALSE(module->ChangePaymentTypeAndNumber("CA", "100")) << "nothing to change";

    // The type alone would have been acceptable. Since the number does not fit, neither may
    // change: the database still reads CA/100 and the dataset keeps no pending change.
    EXPECT_ANY_THROW(module->ChangePaymentTypeAndNumber("CK", QString(300, u'7'))) << "too long for its field";
    EXPECT_EQ(stored(), "CA/100");
    EXPECT_EQ(module->PaymentBDS.ChangeCount(), 0);

    // The apostrophe has to reach the database as part of the text.
    EXPECT_TRUE(module->ChangePaymentTypeAndNumber("CK", "O'Brien 7"));
    EXPECT_EQ(stored(), "CK/O'Brien 7");
    EXPECT_EQ(module->PaymentBDS.ChangeCount(), 0);

    // The batch was closed meanwhile: refused before anything changes.
    Exec("update TRANSACTION_BATCH set RECONCILED = 'T' where TRANSACTION_BATCH_TABLE_ID = 1");
    // The batch was closed by a direct update, past the module that already had it open, so the
    // refusal depends on looking at the database again.
    EXPECT_ANY_THROW(module->ChangePaymentTypeAndNumber("CA", "200"));
    EXPECT_EQ(stored(), "CK/O'Brien 7");
    // The refused number must not linger in the dataset either.
    EXPECT_EQ(module->PaymentBDS.FieldByName("CHECK_NUMBER")->AsString(), "O'Brien 7");
}

TEST_F(DuesCashierEntry, TheConvenienceFeeIsMadeAnewForTheAmountReceived) {
    Open(false);
    module->SetDoConvenienceFee(true);
    module->SetConvenienceFeeChargeCode("FE");
    module->SetConvenienceFeePercent(Money("3"));
    module->SetConvenienceFeePaymentTypeCode("CC");
    module->SetPayment({.AmountReceived = Money("80")});
    // Counts in both lists, because the fee is made as an unpaid charge and then paid. Each
    // comparison adds 1 or 0.
    auto fees = [this] {
        int count = 0;
        for (TClientDataSet* charges : {&module->UnpaidChargeBDS, &module->PaidChargeBDS})
            for (charges->First(); !charges->Eof(); charges->Next())
                count += charges->FieldByName("CHARGE_CODE")->AsString() == "FE";
        return count;
    };
    // The second round starts with a paid fee already in place. It must replace that fee and again
    // arrive at 2.40, so the percentage is taken from the 80.00 received and the earlier fee does
    // not add to it.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        module->AddConvenienceFee(true);
        EXPECT_EQ(fees(), 1) << "made anew, never twice";
        ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_CODE", "FE"));
        EXPECT_EQ(module->PaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("2.40")) << "3 % of 80.00";
        EXPECT_EQ(Payment("PAYMENT_TYPE_CODE")->AsString(), "CC");
        EXPECT_EQ(module->UnpaidChargeBDS.RecordCount(), 0) << "everything paid first";
    }
}

TEST_F(DuesCashierEntry, TheReceiptNumberAndTheEmailAddressAreCheckedBeforeTheyAreWritten) {
    Open(false);
    module->SetReceiptNumber("R-17");
    EXPECT_EQ(Payment("RECEIPT_NUMBER")->AsString(), "R-17");
    EXPECT_FALSE(module->PaymentBDS.IsEditing());
    // The number is too long for its field, so the earlier one has to stay.
    EXPECT_ANY_THROW(module->SetReceiptNumber(QString(300, u'9')));
    EXPECT_EQ(Payment("RECEIPT_NUMBER")->AsString(), "R-17");

    TField* mail = module->MemberBDS.FieldByName("HOME_E_MAIL");
    // One address without an @, one with a space inside and one of blanks only; each is refused
    // with the same message, and the member's field stays empty.
    for (const char* wrong : {"ann.kane", "ann kane@example.org", "  "}) {
        SCOPED_TRACE(wrong);
        try {
            module->SetMemberEmailAddress(QString::fromLatin1(wrong));
            ADD_FAILURE() << "taken";
        } catch (const EDuesError& e) {
            EXPECT_STREQ(e.what(), "Sorry, this is not a valid email address.");
        }
        EXPECT_TRUE(mail->AsString().isEmpty());
    }
    // Surrounding blanks are cut off before the address is checked and stored, so they do not make
    // it invalid.
    module->SetMemberEmailAddress("  ann.kane@example.org ");
    EXPECT_EQ(mail->AsString(), "ann.kane@example.org");
    EXPECT_FALSE(module->MemberBDS.IsEditing());
}

}  // namespace
}  // namespace dues::test
