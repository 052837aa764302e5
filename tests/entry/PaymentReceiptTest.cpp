// Receipt numbers of the payment screen: drawn from the receipt generator code inside the save, never
// the same for two workstations, gone with a save that fails, and the reprint warning.
#include "support/entry/PaymentScreenFixture.h"

#include "db/access/NoBDEDatabase.h"
#include "db/writing/tvnNumberGenerator.h"
#include "support/TestDatabaseName.h"

namespace entry::test {
namespace {

// The receipts' expectations are the generic engine's (its save takes a payment without a payment
// type): they run on the base engine.
class ReceiptFixture : public PaymentScreenFixture {
protected:
    ReceiptFixture() { leafEngine = false; }
    void SetUp() override {
        PaymentScreenFixture::SetUp();
        // Receipt numbers come from the database's own numbering ("R", drawn from R_GEN1).
        options.insert(QStringLiteral("ReceiptGeneratorCode"), QStringLiteral("R"));
        form->InitializeReceipts();
        // The other workstation.
        other = std::make_unique<TDatabase>();
        other->AliasName = QStringLiteral("OVTEST");
        other->DatabaseName = TestDatabaseName() + QStringLiteral("_B");
        other->Open();
    }
    void TearDown() override {
        other.reset();
        PaymentScreenFixture::TearDown();
    }
    // Member 7 pays one dues charge with 40.00 in the open transaction.
    void PayCharge(int chargeId) {
        ASSERT_TRUE(form->SelectUnpaidCharge(chargeId)) << chargeId;
        form->unpaidChargePaySB->click();
        TypeAmount("40.00");
    }
    int TransId() { return module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(); }
    QString CachedNumber() { return module->PaymentBDS.FieldByName("RECEIPT_NUMBER")->AsString(); }
    QString StoredNumber(int trans) {
        return Scalar(QStringLiteral("select coalesce(RECEIPT_NUMBER, '<none>') from PAYMENT where TRANSACTION_TABLE_ID = %1")
                          .arg(trans))
            .toString();
    }

    std::unique_ptr<TDatabase> other;
};

TEST_F(ReceiptFixture, TwoWorkstationsReceiptingAtOnceNeverGetTheSameNumber) {
    TNumberGenerator elsewhere(*other);
    elsewhere.ConflictRetries = 0;
    elsewhere.CancelGeneratedNumber(QStringLiteral("R"), QStringLiteral("5"));

    // The other workstation takes the cancelled number and has not committed yet: this screen passes it
    // by and draws a new one.
    StartOnMember7();
    PayCharge(101);
    const int first = TransId();
    other->StartTransaction();
    EXPECT_EQ(elsewhere.GetNextNumberReusingCancelled(QStringLiteral("R"), false), "5");
    form->ReceiptButton->click();
    EXPECT_EQ(StoredNumber(first), "1") << NewMessages().toStdString();
    EXPECT_EQ(CachedNumber(), "1");
    other->Commit();

    // The other workstation is drawing from the range right now: this screen's receipt is refused
    // while the range is held, and nothing of it stays.
    form->PriorMemberBtn->click();
    PayCharge(102);
    const int second = TransId();
    other->StartTransaction();
    EXPECT_EQ(elsewhere.GetNextNumberReusingCancelled(QStringLiteral("R"), false), "2");
    NewMessages();
    form->ReceiptButton->click();
    EXPECT_TRUE(NewMessages().contains(QStringLiteral("conflict"), Qt::CaseInsensitive)) << NewMessages().toStdString();
    EXPECT_EQ(StoredNumber(second), "<none>");
    EXPECT_EQ(CachedNumber(), "");
    EXPECT_FALSE(form->FormReadOnly());
    EXPECT_FALSE(module->BatchAction);
    other->Commit();

    // Once the other workstation is done, the same receipt gets the next number.
    NewMessages();
    form->ReceiptButton->click();
    EXPECT_EQ(StoredNumber(second), "3") << NewMessages().toStdString();
    EXPECT_TRUE(form->FormReadOnly());
    EXPECT_EQ(Count("select count(*) from PAYMENT where RECEIPT_NUMBER in ('1', '2', '3', '5')"), 2);
    EXPECT_EQ(Count("select count(*) from GENERATOR_REUSE"), 0);
}

TEST_F(ReceiptFixture, ASaveThatFailsKeepsNoReceiptNumberAndGivesTheTakenNumberBack) {
    TNumberGenerator(*other).CancelGeneratedNumber(QStringLiteral("R"), QStringLiteral("5"));
    // The database refuses receipt numbers while the switch generator is 1.
    db_->ExecScript(QStringLiteral("CREATE GENERATOR REFUSE_RECEIPTS;\n"
                                   "SET GENERATOR REFUSE_RECEIPTS TO 1;\n"
                                   "CREATE EXCEPTION NO_RECEIPTS 'receipts are refused';\n"
                                   "SET TERM ^ ;\n"
                                   "CREATE TRIGGER PAYMENT_NO_RECEIPTS FOR PAYMENT BEFORE UPDATE AS\n"
                                   "BEGIN IF (NEW.RECEIPT_NUMBER IS NOT NULL AND GEN_ID(REFUSE_RECEIPTS, 0) = 1) THEN\n"
                                   "EXCEPTION NO_RECEIPTS; END^\n"
                                   "SET TERM ; ^\n"));
    StartOnMember7();
    PayCharge(101);
    const int trans = TransId();
    form->ReceiptButton->click();
    EXPECT_TRUE(NewMessages().contains(QStringLiteral("receipts are refused"))) << NewMessages().toStdString();
    EXPECT_EQ(StoredNumber(trans), "<none>") << "the transaction itself was saved first";
    EXPECT_EQ(CachedNumber(), "");
    EXPECT_EQ(Count("select count(*) from GENERATOR_REUSE where CANCELLED_VALUE = '5'"), 1)
        << "the draw went back with the save";

    Exec("set generator REFUSE_RECEIPTS to 0");
    NewMessages();
    form->ReceiptButton->click();
    EXPECT_EQ(StoredNumber(trans), "5") << NewMessages().toStdString();
}

TEST_F(ReceiptFixture, AReprintAsksFirstAndKeepsItsNumber) {
    StartOnMember7();
    PayCharge(101);
    const int trans = TransId();
    form->ReceiptButton->click();
    ASSERT_EQ(StoredNumber(trans), "1") << NewMessages().toStdString();

    int printed = 0;
    form->PrintReceipt = [&printed](TCustDuesActivityForm&, bool doEmail) {
        EXPECT_FALSE(doEmail);
        ++printed;
    };
    NewMessages();
    TDialogTestHook::Push(mrCancel);
    form->ReceiptButton->click();
    EXPECT_EQ(NewMessages(), "This receipt has already been printed. Continue?");
    EXPECT_EQ(printed, 0) << "Cancel ends the receipt silently";
    EXPECT_FALSE(module->BatchAction);

    NewMessages();
    TDialogTestHook::Push(mrOk);
    form->ReceiptButton->click();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(StoredNumber(trans), "1") << "a reprint draws no new number";
    EXPECT_EQ(Scalar("SELECT GEN_ID(R_GEN1, 0) FROM RDB$DATABASE").toInt(), 1);
}

TEST_F(ReceiptFixture, WithoutAGeneratorCodeTheReceiptSavesWithoutANumber) {
    options.insert(QStringLiteral("ReceiptGeneratorCode"), QString());
    form->InitializeReceipts();
    StartOnMember7();
    PayCharge(101);
    const int trans = TransId();
    form->ReceiptButton->click();
    EXPECT_EQ(StoredNumber(trans), "<none>") << NewMessages().toStdString();
    EXPECT_TRUE(form->FormReadOnly());
}

}  // namespace
}  // namespace entry::test
