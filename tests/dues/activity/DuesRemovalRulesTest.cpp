// What removing things from the open transaction does: the payment row takes its paid charges back to
// the unpaid list, a protected charge is removed only when the administrator says so, a saved
// transaction goes only while its charges are the latest of their codes, the save's check-number
// warning points at the screen's own field, and a module destroyed in the middle of an edit just lets
// the edit go.
#include "support/dues/DuesPayFixture.h"
#include "platform/data/DatabaseError.h"

namespace dues::test {
namespace {

// A payment screen that has its own check-number label and counts the focus moves to the box.
class CheckNumberScreen : public FakePaymentScreen {
public:
    // The warning about a missing check number must quote this caption instead of a fixed field
    // name.
    QString CheckNumberCaption() const override { return QStringLiteral("Chk/MO #"); }
    void FocusCheckNumber() override { ++Focused; }
    int Focused = 0;
};

class DuesRemovalRules : public DuesPayFixture {
protected:
    int TransKey() { return module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(); }
    // Reads the table and not the module's cache, so it shows what a save or a deletion really
    // wrote.
    QDate StoredChargeThru(const char* code) {
        return Scalar(QStringLiteral("select CHARGE_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and "
                                     "CHARGE_CODE = '%1'")
                          .arg(QString::fromLatin1(code)))
            .toDate();
    }
    // A saved transaction of member 7 with one new unpaid W charge (the next month of W).
    int SavedTransactionWithAWCharge() {
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns int.
        EXPECT_TRUE(module->CreateATransaction(7));
        module->SimplyMakeACharge("W", 1);
        // Taken while the new transaction is open; the tests use it later to open the transaction
        // again and to count its rows.
        const int key = TransKey();
        module->ValidatePayment(true);
        return key;
    }
};

// Deleting the payment row is all or nothing. With 101 and 102 paid, both go back to the unpaid
// list; with the protected 211 paid, the deletion throws and both the charge and the payment row
// stay.
TEST_F(DuesRemovalRules, DeletingThePaymentRowUnpaysItsChargesUnlessOneIsRequired) {
    AddUnpaid(211, "MO", "2024-01-31", 1, "10", 1);  // may not be unpaid
    struct Case {
        std::vector<int> paid;
        bool deleted;
    };
    for (const Case& c : {Case{{101, 102}, true}, Case{{211}, false}}) {
        Open();
        for (int id : c.paid)
            ASSERT_TRUE(PayId(id));
        if (c.deleted) {
            EXPECT_NO_THROW(module->PaymentBDS.Delete());
            EXPECT_TRUE(module->PaidChargeBDS.IsEmpty());
            // 211 is in the list as well, because it was added before the loop and this case never
            // paid it.
            EXPECT_EQ(Ids(module->UnpaidChargeBDS, "CHARGE_TABLE_ID"), (QStringList{"101", "102", "211"}));
            EXPECT_EQ(Row("D"), "2023-12-31") << "the paid-through date went back with the charges";
            EXPECT_TRUE(module->PaymentBDS.IsEmpty());
            // Saved, the transaction pays nothing.
            const int trans = TransKey();
            // The transaction itself is still open and can be saved after its payment row has
            // gone.
            EXPECT_NO_THROW(module->ValidatePayment(true));
            EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where PAYMENT_TABLE_ID is not null and "
                                           "CHARGE_TABLE_ID in (101, 102)")),
                      0);
            // The coalesce counts a null amount as zero, so the check accepts either no payment
            // row at all or one without money.
            EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1 and "
                                           "coalesce(PAYMENT_AMOUNT, 0) <> 0").arg(trans)),
                      0);
        } else {
            // The error must come before anything has moved: 211 is still the one paid charge and
            // the payment row is still there.
            EXPECT_THROW(module->PaymentBDS.Delete(), EDuesError);
            EXPECT_EQ(Ids(module->PaidChargeBDS, "CHARGE_TABLE_ID"), QStringList{"211"});
            EXPECT_FALSE(module->PaymentBDS.IsEmpty());
        }
        module->ChangesMadeSomeWhere(true);
        module->OpenTransaction(-2);
    }
}

// The outcome depends on the user, on whether a screen is there, and on the answer. A cashier is
// refused with an error and no question, SYSDBA is asked when there is a screen, and without one
// the removal is aborted silently.
TEST_F(DuesRemovalRules, AProtectedChargeIsRemovedOnlyWhenTheAdministratorSaysSo) {
    AddUnpaid(212, "OT", nullptr, 1, "10", 4);  // may not be deleted
    const QString question = "Removal of this charge is normally prevented. Do you want to continue anyway?";
    struct Case {
        const char* user;
        bool withScreen;
        TModalResult answer;  // mrNone: nobody is asked
        bool removed;
    };
    for (const Case& c : {Case{"CASHIER", true, mrNone, false}, Case{"SYSDBA", true, mrNo, false},
                          Case{"SYSDBA", true, mrYes, true}, Case{"SYSDBA", false, mrNone, false}}) {
        // Clears the dialogs of the previous case, so the count further down covers this case
        // alone.
        TDialogTestHook::Reset();
        const QString user = QString::fromLatin1(c.user);
        // The name is captured by value, because the module keeps the callback after this pass of
        // the loop has ended.
        module->CurrentUser = [user] { return user; };
        // Without a screen the module runs as for a batch caller: nobody around it to ask.
        module->Host = c.withScreen ? &host : nullptr;
        Open(c.withScreen);
        ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 212));
        // The answer must be queued before the deletion that asks for it. Cases that expect no
        // question queue nothing.
        if (c.answer != mrNone)
            TDialogTestHook::Push(c.answer);
        const std::string label = std::string(c.user) + (c.withScreen ? " with screen" : " without screen");
        if (c.removed) {
            EXPECT_NO_THROW(module->UnpaidChargeBDS.Delete()) << label;
            EXPECT_TRUE(module->OverrideDelete);
        } else if (user == "CASHIER") {
            EXPECT_THROW(module->UnpaidChargeBDS.Delete(), EDuesError) << label;
        } else {
            // EAbort and not EDuesError: answering No, or having nobody to ask, ends the deletion
            // without an error message.
            EXPECT_THROW(module->UnpaidChargeBDS.Delete(), EAbort) << label;
        }
        EXPECT_EQ(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 212), !c.removed) << label;
        const auto& shown = TDialogTestHook::Shown();
        // Checks both directions: exactly one question where an answer was queued, and none in the
        // other cases.
        ASSERT_EQ(shown.size(), c.answer != mrNone ? 1u : 0u) << label;
        if (!shown.empty()) {
            EXPECT_EQ(shown[0].text, question);
        }
        module->ChangesMadeSomeWhere(true);
        module->OpenTransaction(-2);
        // Puts the module back to no screen and the fixture's host, since a case may have taken
        // the host away.
        module->PaymentScreen = nullptr;
        module->Host = &host;
    }
}

// W is charged through 29 February at the start, so the two saved transactions extend it to 31
// March and then 30 April. Deleting March first would leave a gap before April, so it has to be
// refused.
TEST_F(DuesRemovalRules, ASavedTransactionGoesOnlyWhileItsChargesAreTheLatestOfTheirCodes) {
    module->PaymentScreen = &screen;
    module->OpenBatch(1, false);
    // The order of these two calls matters: each makes the month that follows the latest W charge.
    const int march = SavedTransactionWithAWCharge();
    const int april = SavedTransactionWithAWCharge();
    ASSERT_EQ(StoredChargeThru("W"), QDate(2024, 4, 30));

    module->EditTransaction(1, march);
    try {
        module->DeleteTrans(false);
        // Reached only if the deletion went through. ADD_FAILURE records the failure and lets the
        // checks below run too.
        ADD_FAILURE() << "the March charge is no longer the latest W charge";
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message().toStdString(),
                  "You are trying to delete a transaction that created charges that are no longer the most recent.\r"
                  "If you want to delete this transaction and all its charges, you must delete the additional "
                  "charges created later first.");
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(march)), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where TRANSACTION_TABLE_ID = %1").arg(march)), 1);
    EXPECT_EQ(StoredChargeThru("W"), QDate(2024, 4, 30)) << "nothing was written";

    // Latest first, each deletion takes its month off the code's charged-through date.
    for (const auto& [key, chargeThru] : {std::pair{april, QDate(2024, 3, 31)}, std::pair{march, QDate(2024, 2, 29)}}) {
        // DeleteTrans works on the open transaction, so each one is opened first. April goes back
        // to 31 March, and then March goes back to 29 February.
        module->EditTransaction(1, key);
        ASSERT_TRUE(module->DeleteTrans(false)) << key;
        EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where TRANSACTION_TABLE_ID = %1").arg(key)), 0);
        EXPECT_EQ(StoredChargeThru("W"), chargeThru) << key;
    }
}

TEST_F(DuesRemovalRules, TheCheckNumberWarningNamesTheScreensFieldAndGoesThere) {
    Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION, REQUIRES_NUMBER, ALLOWED_FOR_MANUAL) "
         "values ('CK', 'Check', 'T', 'T')");
    // A local object that the module only points to, so the pointer is cleared at the end of the
    // test, before the screen goes out of scope.
    CheckNumberScreen checkScreen;
    module->PaymentScreen = &checkScreen;
    module->OpenBatch(1, false);
    ASSERT_TRUE(module->CreateATransaction(7));
    // The payment must be in edit state before its fields are set. The type CK requires a number,
    // and none is entered.
    module->VerifyEdit(module->PaymentBDS);
    module->PaymentBDS.FieldByName("PAYMENT_TYPE_CODE")->SetAsString("CK");
    module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money("40"));
    module->PaymentBDS.Post();
    ASSERT_TRUE(PayId(101));
    TDialogTestHook::Push(mrOk);
    // Once the warning has been acknowledged the save is given up with EAbort, and the focus has
    // moved to the check-number box exactly once.
    EXPECT_THROW(module->ValidatePayment(true), EAbort);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text.toStdString(),
              "The payment type \"Check\" requires a value in the Chk/MO # field.");
    EXPECT_EQ(checkScreen.Focused, 1);
    module->ChangesMadeSomeWhere(true);
    module->PaymentScreen = nullptr;
}

TEST_F(DuesRemovalRules, AModuleDestroyedWhileAnEditIsPendingLetsTheEditGo) {
    struct Case {
        const char* pending;
        // Run once the transaction is open; it leaves the unpaid list in the middle of an edit or
        // an insert.
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"an unpaid charge without a code", [this] {
             ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 102));
             module->UnpaidChargeBDS.Edit();
             module->UnpaidChargeBDS.FieldByName("CHARGE_CODE")->Clear();
         }},
        {"a new unpaid charge", [this] { module->UnpaidChargeBDS.Insert(); }},
    };
    for (const Case& c : cases) {
        // Each case ends by destroying its module, so the next one needs a new module with its
        // callbacks set again. They are in place before InitializeGlobals runs.
        module = std::make_unique<TCustDuesActivityDataForm>();
        module->CurrentUser = [] { return QStringLiteral("CASHIER"); };
        module->Today = [] { return QDate(2024, 3, 15); };
        module->OptionValue = [this](const QString& name) { return options.value(name); };
        module->InitializeGlobals();
        Open(false);
        c.leave();
        EXPECT_NO_THROW(module.reset()) << c.pending;
    }
    // Had the edit of charge 102 been posted and saved, it would show here as a charge with a null
    // code.
    EXPECT_EQ(Count("select count(*) from CHARGE where CHARGE_CODE is null"), 0) << "nothing was written";
}

}  // namespace
}  // namespace dues::test
