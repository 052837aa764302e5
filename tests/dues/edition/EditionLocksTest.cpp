// The edition's edit locks with their block messages, the IO items of a charge locked in the
// charge-items window, the deletion rules (reinstatement fees, NSF charges, the administrator's
// protected charges), duplicate basic dues, the control bits of new charges and the engine operations
// the edition payment screen calls.
#include "support/dues/DuesEditionFixture.h"

#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "platform/data/DatabaseError.h"

namespace dues::test {
namespace {

// A person who answers every question with Yes.
class YesHost : public IDuesActivityHost {
public:
    // Records the question before agreeing, so a test can check that a confirmation took place and
    // which one it was.
    bool Confirm(TDuesQuestion question, const QString&) override {
        asked << question;
        return true;
    }
    void Tell(TDuesNote, const QString&) override {}
    bool ShowChargeItems(TClientDataSet&, bool) override { return false; }
    QList<TDuesQuestion> asked;
};

// One row of the table: setup alters transaction 500 or its surroundings in the database, then the
// module must report exactly this lock state and this message.
struct LockCase {
    const char* name;
    // The test splits this text at every semicolon, so no literal inside a statement may contain
    // one.
    const char* setup;  // SQL run before the transaction opens; empty for none
    bool locked;
    const char* message;
};

// The two initiation rows differ only in the DISPLAY_CODE of the later transaction 501: with PAY
// the initiation is locked, with F it stays open. In the last row the 40 of the message is the
// NEW_VALUE its own setup writes to AUTO_AUDIT, while 50.00 comes from the member's data in the
// fixture; changing either amount changes the expected text.
const LockCase kLockCases[] = {
    {"a plain saved payment", "", false, ""},
    {"receipted", "update PAYMENT set RECEIPT_NUMBER = '77' where PAYMENT_TABLE_ID = 600", true,
     "This transaction has been receipted and cannot be changed."},
    {"voided", "update MEMBER_TRANSACTION set STATUS = 8192, VOIDED = 'T' where TRANSACTION_TABLE_ID = 500", true,
     "This transaction has been voided and cannot be changed."},
    {"reversed", "update MEMBER_TRANSACTION set STATUS = 4096 where TRANSACTION_TABLE_ID = 500", true,
     "This transaction has been reversed and cannot be changed."},
    {"a replacement", "update MEMBER_TRANSACTION set STATUS = 16384 where TRANSACTION_TABLE_ID = 500", true,
     "This transaction replaces a reversed transaction and cannot be changed."},
    {"an initiation followed by a reported transaction",
     "update MEMBER_TRANSACTION set ACTIVITY_CODE = 'N', TRANSACTION_DATE = '2024-03-01' where TRANSACTION_TABLE_ID = 500;"
     "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, TRANSACTION_DATE, "
     "ACTIVITY_CODE, DISPLAY_CODE) values (501, 7, 1, '2024-03-10', 'X', 'PAY')",
     true, "Initiation activities cannot be modified."},
    {"an initiation followed by an unreported transaction",
     "update MEMBER_TRANSACTION set ACTIVITY_CODE = 'N', TRANSACTION_DATE = '2024-03-01' where TRANSACTION_TABLE_ID = 500;"
     "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, TRANSACTION_DATE, "
     "ACTIVITY_CODE, DISPLAY_CODE) values (501, 7, 1, '2024-03-10', 'X', 'F')",
     false, ""},
    {"a credit transaction whose audited balance is no longer the member's",
     "update MEMBER_TRANSACTION set ACTIVITY_CODE = 'CN' where TRANSACTION_TABLE_ID = 500;"
     "insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) "
     "values (500, 'MEMBER', 'CREDIT_BALANCE', '10', '40')",
     true, "The value for Credit Balance is now 50.00, but when this transaction was completed it was 40"},
};

// Each table row runs as a test of its own with its own fixture object.
class EditionLocks : public DuesEditionFixture, public ::testing::WithParamInterface<LockCase> {};

TEST_P(EditionLocks, LockWithTheirBlockMessages) {
    const LockCase& c = GetParam();
    // Exec gets one statement at a time. SkipEmptyParts makes an empty setup run nothing instead
    // of an empty statement.
    for (const QString& sql : QString::fromLatin1(c.setup).split(u';', Qt::SkipEmptyParts))
        Exec(sql);
    // Opened only after the SQL has run, so that the module reads the altered rows.
    module->OpenBatch(1, false);
    module->FindTransaction(500);
    EXPECT_EQ(module->ShouldFormBeReadOnly(), c.locked) << c.name;
    EXPECT_EQ(module->BlockMessage, QString::fromLatin1(c.message)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Edition, EditionLocks, ::testing::ValuesIn(kLockCases));

using EditionEditing = DuesEditionFixture;

// Transaction 502 of the same member lies in batch 4, whose period ends on 30 April, while the
// transaction being edited is opened through batch 1.
TEST_F(EditionEditing, AMemberWithATransactionInALaterReportPeriodIsLocked) {
    Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
         "values (4, 'B4', '2024-04-30', 'F')");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "TRANSACTION_DATE, ACTIVITY_CODE) values (502, 7, 4, '2024-04-10', 'X')");
    options[QStringLiteral("LastOpenPeriod")] = QStringLiteral("04/2024");
    // A fixed date keeps the result independent of the day the test runs.
    module->Today = [] { return QDate(2024, 4, 15); };
    module->OpenBatch(1, false);
    module->FindTransaction(500);
    EXPECT_FALSE(module->EditableInLaterPeriod());
    EXPECT_EQ(module->BlockMessage,
              QStringLiteral("This member has a transaction in a future IO report period and cannot be edited."));
    // The right is granted before the exception is switched on. With both in place the transaction
    // already open becomes editable, without another FindTransaction.
    rights << QStringLiteral("$DUES_RULE_EXCEPTION");
    Edition().SetRuleException(true);
    EXPECT_TRUE(module->EditableInLaterPeriod());
}

TEST_F(EditionEditing, IOItemsAreLockedInTheChargeItemsWindow) {
    // The two items of 10 and 20 add up to the charge's 30.
    AddUnpaid(130, "IA", nullptr, 1, "30");
    AddItems(130, "IA", {{3, "10"}, {4, "20"}});
    Open();
    TClientDataSet& items = module->AllChargeItemsBDS;
    // Locate makes the item current before Edit, and Cancel drops the edit so that the next call
    // does not find the dataset still in edit state. A failed ASSERT_TRUE leaves only this lambda,
    // not the test.
    auto edit = [&](int item) {
        ASSERT_TRUE(items.Locate("CHARGE_TABLE_ID;ITEM_NUMBER", QVariantList{130, item}));
        items.Edit();
        items.Cancel();
    };
    // The refusal depends on this flag: the same edit of item 4 throws while it is on and passes
    // once it is off.
    module->EditingChargeItemsInGrid = true;
    EXPECT_NO_THROW(edit(3));  // IO code "8"
    try {
        edit(4);  // IO code "9"
        // Reached only if the edit did not throw; without it a missing lock would pass unnoticed.
        ADD_FAILURE() << "an IO item was edited";
    } catch (const EDuesError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("You can not edit this IO charge item."));
    }
    module->EditingChargeItemsInGrid = false;
    EXPECT_NO_THROW(edit(4));  // the program's own changes are not the grid's
}

// Removing one reinstatement fee changes the whole transaction: the activity goes from R to X, the
// display code is emptied, a status flag records the removal and the other unprotected
// reinstatement charge leaves the unpaid list too.
TEST_F(EditionEditing, DeletingAReinstatementFeeMakesThePayment) {
    AddUnpaid(160, "R-IO", nullptr, 1, "50");
    AddUnpaid(161, "R-LU", nullptr, 1, "25");
    AddUnpaid(162, "R-IO", nullptr, 1, "50", 4);  // protected against deletion
    Open();
    // Makes the transaction a reinstatement first, so that the X found below is the work of the
    // removal.
    SetActivity(QStringLiteral("R"), QStringLiteral("RI"));
    ASSERT_TRUE(module->RemoveChargeByKey(160));
    EXPECT_EQ(module->TransactionBDS.FieldByName("ACTIVITY_CODE")->AsString(), QStringLiteral("X"));
    EXPECT_TRUE(module->TransactionBDS.FieldByName("DISPLAY_CODE")->AsString().isEmpty());
    EXPECT_TRUE(IsFlagSet(FlagValue(module->TransactionBDS.FieldByName("STATUS")), TransStatus::ReinstatementRemoved));
    // Charge 161 was never named in a call; it went together with 160.
    EXPECT_FALSE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 161));
    // Once a payment, a reinstatement fee goes without any check, the base's protection included.
    ASSERT_TRUE(module->RemoveChargeByKey(162));
    EXPECT_FALSE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 162));
}

TEST_F(EditionEditing, TheAdministratorRemovesAProtectedInitiationFeeButNotProtectedDues) {
    AddUnpaid(170, "I", nullptr, 1, "100", 4);
    // Charge 102 gets the same control flag as charge 170, so the different outcomes below come
    // from the kind of charge and not from the flag.
    Exec("update CHARGE set CONTROL_FLAG = 4 where CHARGE_TABLE_ID = 102");
    module->CurrentUser = [] { return QStringLiteral("SYSDBA"); };
    // The name alone is not enough for the override; the rights answer has to agree with it.
    userAdministrator = true;
    Open();
    EXPECT_THROW(module->RemoveChargeByKey(170), EAbort);  // nobody to confirm: the fee stays
    EXPECT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 170));
    YesHost yes;
    // The module holds only the address of this local object, so Host is set back to null before
    // the test body ends and the object is gone.
    module->Host = &yes;
    ASSERT_TRUE(module->RemoveChargeByKey(170));
    EXPECT_FALSE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 170));
    // Stops the test on an empty list, before asked[0] would read past its end.
    ASSERT_EQ(yes.asked.size(), 1);
    EXPECT_EQ(yes.asked[0], TDuesQuestion::RemoveProtectedCharge);
    try {
        // The host that says Yes is still attached, so this refusal is not for want of a
        // confirmation.
        module->RemoveChargeByKey(102);
        ADD_FAILURE() << "protected dues removed";
    } catch (const EDuesError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("This charge cannot be deleted.  It is required")));
    }
    EXPECT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 102));
    module->Host = nullptr;
}

// The name stays SYSDBA throughout while the rights answer goes from no to yes to not supplied,
// and the override follows the rights each time.
TEST_F(EditionEditing, TheSecondLayerAsksTheRightsLayerNotTheName) {
    module->CurrentUser = [] { return QStringLiteral("SYSDBA"); };
    Open();
    EXPECT_FALSE(module->SysdbaMayOverride());
    // Takes effect on the open module at the next call; nothing has to be opened again.
    userAdministrator = true;
    EXPECT_TRUE(module->SysdbaMayOverride());
    // Without the test's answer the application connection's rights decide; this plain connection has
    // none, whatever the user's name.
    Edition().UserMayAdministerUsers = {};
    EXPECT_FALSE(module->SysdbaMayOverride());
}

// The same charge is tried twice: refused with a message for the ordinary user, then removed for
// SYSDBA with a checked login and a confirmation.
TEST_F(EditionEditing, AnNSFChargePassesOnlyTheCheckedAdministrator) {
    AddUnpaid(180, "OT", nullptr, 1, "25", 0x40000000);
    Open();
    try {
        module->RemoveChargeByKey(180);
        ADD_FAILURE() << "an NSF charge was removed";
    } catch (const EDuesError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("This charge cannot be deleted.  It was created by an NSF activity and must be paid"));
    }
    module->CurrentUser = [] { return QStringLiteral("SYSDBA"); };
    // This case goes by the checked login; userAdministrator, which the protected initiation fee
    // needed, is not set here.
    loginChecked = true;
    YesHost yes;
    module->Host = &yes;
    ASSERT_TRUE(module->RemoveChargeByKey(180));
    // On an empty list value(0) gives a default question instead of reading out of range.
    EXPECT_EQ(yes.asked.value(0), TDuesQuestion::DeleteNSFCharge);
    module->Host = nullptr;
}

TEST_F(EditionEditing, ADuplicateDuesChargeIsConfirmedOtherCodesRefused) {
    AddUnpaid(120, "OT", nullptr, 1, "10");
    Open();
    // RaiseDuplicateChargeError takes no key and judges the current unpaid charge, so the Locate
    // before each change of charge decides what is tested.
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
    EXPECT_THROW(module->RaiseDuplicateChargeError(), EAbort);  // the batch default: not paid
    YesHost yes;
    module->Host = &yes;
    EXPECT_NO_THROW(module->RaiseDuplicateChargeError());
    EXPECT_EQ(yes.asked.value(0), TDuesQuestion::PossibleDuplicateCharge);
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 120));
    // The host would still say Yes, yet code OT is refused, and with EChargeException rather than
    // the EAbort of an unconfirmed dues charge.
    EXPECT_THROW(module->RaiseDuplicateChargeError(), EChargeException);
    module->Host = nullptr;
}

TEST_F(EditionEditing, NewChargesGetTheEditionsControlBits) {
    // Changed in the table before Open, so that the member is opened with this type already.
    Exec("update MEMBER set MEMBER_TYPE_CODE = 'FP' where MEMBER_TABLE_ID = 7");
    Open();
    // AddCharge returns the key of the new charge. Each new row is located by it, so the test does
    // not rely on where the dataset stands afterwards.
    const int work = module->AddCharge(QStringLiteral("W"));
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", work));
    EXPECT_TRUE(IsFlagSet(FlagValue(module->UnpaidChargeBDS.FieldByName("CONTROL_FLAG")), ControlFlag::Discontinuous));
    const int dues = module->AddCharge(QStringLiteral("D"));
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", dues));
    // The mask 0x1180 covers three bits: 0x1000, 0x100 and 0x80.
    EXPECT_TRUE(IsFlagSet(FlagValue(module->UnpaidChargeBDS.FieldByName("CONTROL_FLAG")), TFlagMask{0x1180}));
    const int other = module->AddCharge(QStringLiteral("FE"));
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", other));
    // A plain AND equal to zero shows that none of the three bits is set, while other control bits
    // may be.
    EXPECT_EQ(FlagValue(module->UnpaidChargeBDS.FieldByName("CONTROL_FLAG")) & 0x1180, 0);
}

TEST_F(EditionEditing, TheOperationsOfTheEditionPaymentScreenWorkWithoutIt) {
    Open();
    Edition().SetCashOnlyFilter(true);
    // The filter is compared as text, spaces included, so a rewording fails here even if it
    // selects the same payment types.
    EXPECT_EQ(module->PaymentTypeClone2.Filter(), QStringLiteral("Payment_type_code in ('C','MO')"));
    Edition().SetCashOnlyFilter(false);
    // Switching off restores the filter for manual payments; it does not leave the list
    // unfiltered.
    EXPECT_EQ(module->PaymentTypeClone2.Filter(), QStringLiteral("(ALLOWED_FOR_MANUAL  = 'T')"));
    EXPECT_TRUE(Edition().MemberAllowedTransactions());
    // Only the lowest bit is checked, so other status bits may vary.
    EXPECT_EQ(Edition().CompliantStatus() & 1, 1);
    // The false answer before the flag is set shows that the true one after it comes from
    // SpecialChangeMade alone.
    EXPECT_FALSE(module->ChangesMadeSomeWhere(false));
    Edition().SpecialChangeMade = true;
    EXPECT_TRUE(module->ChangesMadeSomeWhere(false));
}

}  // namespace
}  // namespace dues::test
