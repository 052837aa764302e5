// The edition chooser's moves of a reinstatement's dues rights onto the member's earlier unpaid dues
// (ChargeCodeAdded, RemoveRightsOnExistingcharge), and the buttons it enables again after they were
// all disabled (ReEnableSomeActivityButtons).
#include "activities/edition/ActivityChoiceForm.h"
#include "support/activities/ActivityScreenFixture.h"

#include "components/controls/tvnRadioGroup.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "platform/data/Field.h"

#include <QRadioButton>
#include <utility>

namespace activities::test {
namespace {

// The rights of the reinstatement's 'D' requirement: must be paid (32768) and undeletable (4).
constexpr int kDuesRights = 32768 | 4;

// Member 7 with unpaid dues 101 and 102 (stored, of no open transaction); activity "R" (a
// reinstatement on the payment form) requires 'D' with those rights, made by no preload; activity
// "CN" (contract) is offered to everyone.
class EditionDuesRights : public ActivityScreenFixture {
protected:
    // The rows go in once the base fixture has opened the database and before a test calls
    // StartOnMember7, so the chooser finds both types when it loads. The requirement's control
    // flag 4 and its must-be-paid 'T' together make the expected 32768 | 4 = 32772.
    void SetUp() override {
        ActivityScreenFixture::SetUp();
        AddActivityType(*db_, "R", 4, "Reinstatement", QString(), "TActivityPaymentForm", "A");
        AddActivityType(*db_, "CN", 5, "Contract", QString(), "TActivityPaymentForm", "A");
        AddRequirement({.activity = "R", .charge = "D", .preload = "F", .mustBePaid = "T", .controlFlag = 4});
    }
    // Throws instead of using ASSERT_NE, because the fatal gtest assertions return without a value
    // and so work only in void functions. The exception still fails the running test.
    TCustORVUActivityChoiceForm& Edition() {
        auto* edition = dynamic_cast<TCustORVUActivityChoiceForm*>(&Chooser());
        if (!edition)
            throw std::runtime_error("the payment screen's chooser is not the edition's");
        return *edition;
    }
    TtvnRadioGroup& Group() { return *Chooser().ActivityChoiceActivityRadioGroup; }
    // The caption must match the button text exactly: indexOf gives -1 for an unknown caption, and
    // that goes straight on to ItemState.
    int StateOf(const QString& caption) { return Group().ItemState(int(Group().Items().indexOf(caption))); }
    // Goes through the real button, so the chooser's own click handling runs. Qt ignores click()
    // on a disabled button, which is why the tests check CurrentActivityCode afterwards.
    void Choose(const QString& caption) {
        Group().Button(int(Group().Items().indexOf(caption)))->click();
        QApplication::processEvents();
    }
    // Searches in a cloned cursor so that the unpaid data set keeps its own current row. A result
    // of -1 means the charge is not there, as distinct from 0, a charge without rights.
    int FlagOf(int charge) {
        TClientDataSet view;
        view.CloneCursor(module->UnpaidChargeBDS);
        return view.Locate("CHARGE_TABLE_ID", charge) ? view.FieldByName("CONTROL_FLAG")->AsInteger() : -1;
    }
    // gtest runs SetUp and TearDown once per TEST_F, so a test that loops over cases has to
    // rebuild the database and screen itself. Any change made by the previous case is gone
    // afterwards, including flags written to charges.
    void Fresh() {
        TearDown();
        SetUp();
    }
};

TEST_F(EditionDuesRights, AReinstatementWithNothingToChargeGivesItsDuesRightsToTheEarliestUnpaidDues) {
    // Each later row changes one condition of the first: the charge code, then the activity. Both
    // must match before charge 101 receives 32772.
    const struct {
        const char* name;
        const char* activity;
        const char* code;
        int expected101;
    } cases[] = {
        {"reinstatement dues", "R", "D", kDuesRights},
        {"reinstatement, another code", "R", "MO", 0},
        {"another activity", "X", "D", 0},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // exchange returns the old value, so the first case uses the fixture gtest has just set up
        // and the later ones start from a fresh one.
        if (!std::exchange(first, false))
            Fresh();
        StartOnMember7();
        Choose("Reinstatement");
        ASSERT_EQ(Chooser().CurrentActivityCode, "R") << Messages().toStdString();
        // With the flag still 0 here, a later 32772 can only come from the ChargeCodeAdded call
        // below.
        ASSERT_EQ(FlagOf(101), 0);
        // The code is overwritten after the choice, so the "X" case keeps the reinstatement's
        // screen and differs only in the code the chooser holds.
        Edition().CurrentActivityCode = QString::fromLatin1(c.activity);
        Edition().ChargeCodeAdded(QString::fromLatin1(c.code));
        EXPECT_EQ(FlagOf(101), c.expected101);
        EXPECT_EQ(FlagOf(102), 0) << "only the earliest";
        EXPECT_FALSE(module->UnpaidChargeBDS.IsEditing());
        EXPECT_FALSE(module->ProgrammerEdit) << "the mode is put back";
    }
}

TEST_F(EditionDuesRights, AReinstatementWhoseDuesAreChargedToTheBatchMarksTheStoredDues) {
    // The dues are charged through March, the batch period the requirement targets: nothing to make.
    Exec("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2024-03-31' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    Exec("update ACTIVITY_REQUIREMENT set PRELOAD = 'T', PAID_THRU_METHOD = 3 where ACTIVITY_CODE = 'R'");
    // The tables were changed by direct SQL, so they are read again before the member is started.
    Reread();
    StartOnMember7();
    // Counted after the member is loaded and before the choice, so a difference could come only
    // from choosing the activity.
    const int before = module->UnpaidChargeBDS.RecordCount();
    Choose("Reinstatement");
    ASSERT_EQ(Chooser().CurrentActivityCode, "R") << Messages().toStdString();
    EXPECT_EQ(module->UnpaidChargeBDS.RecordCount(), before) << "no dues charge made";
    // ChargeCodeAdded is not called by the test here; choosing the activity has to move the rights
    // by itself.
    EXPECT_EQ(FlagOf(101), kDuesRights) << Messages().toStdString();
    EXPECT_EQ(FlagOf(102), 0);
}

TEST_F(EditionDuesRights, DroppingTheReinstatementTakesTheRightsOffTheEarliestDuesOfAnotherTransaction) {
    const struct {
        const char* name;
        bool firstIsTheOpenTransactions;
        int expected101, expected102;
    } cases[] = {
        {"the earliest is stored", false, 0, kDuesRights},
        {"the earliest is the open transaction's", true, kDuesRights, 0},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            Fresh();
        // Both charges start with the full 32772, so the one that drops to 0 shows which row was
        // picked.
        Exec(QStringLiteral("update CHARGE set CONTROL_FLAG = %1 where CHARGE_TABLE_ID in (101, 102)").arg(kDuesRights));
        StartOnMember7();
        Choose("Reinstatement");
        ASSERT_EQ(Chooser().CurrentActivityCode, "R") << Messages().toStdString();
        if (c.firstIsTheOpenTransactions) {
            // Programmer edit is on only around this preparation. It is off again before the call
            // under test, so the last check of the loop concerns what that call leaves behind.
            module->SetProgrammerEdit(true);
            ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
            module->UnpaidChargeBDS.Edit();
            // With the open transaction's id, 101 no longer counts as dues of another transaction.
            // The search must pass over it and clear 102, the next earliest.
            module->UnpaidChargeBDS.FieldByName("TRANSACTION_TABLE_ID")
                ->SetValue(module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->Value());
            module->UnpaidChargeBDS.Post();
            module->SetProgrammerEdit(false);
        }
        Edition().RemoveRightsOnExistingcharge(QStringLiteral("D"));
        EXPECT_EQ(FlagOf(101), c.expected101);
        EXPECT_EQ(FlagOf(102), c.expected102);
        EXPECT_FALSE(module->UnpaidChargeBDS.IsEditing()) << "posted";
        EXPECT_FALSE(module->ProgrammerEdit);
    }
}

TEST_F(EditionDuesRights, AfterEveryButtonWasDisabledThePaymentAndContractActivitiesComeBack) {
    const struct {
        const char* name;
        bool ruleException;
        const char* transactionActivity;  // the button chosen before
        bool paymentDenied;
        int payment, contract, initiation;  // states after: 0 enabled, 1 disabled, 2 denied
    } cases[] = {
        {"no exception", false, "Payment Only", false, 0, 0, 1},
        {"no exception, payment denied to the role", false, "Payment Only", true, 2, 0, 1},
        {"exception, a payment transaction", true, "Payment Only", false, 0, 0, 1},
        {"exception, an initiation", true, "Initiation", false, 1, 0, 1},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            Fresh();
        // Set before the member is started, so it already applies when the buttons are first set
        // up. In the denied case "Payment Only" must end at 2, not at 0, after the re-enabling.
        Chooser().RoleItemRights = [&c](const QString& caption) {
            return c.paymentDenied && caption == "Payment Only" ? (1 << 7) : -1;
        };
        StartOnMember7();
        Choose(QString::fromLatin1(c.transactionActivity));
        auto* edition = dynamic_cast<TCustORVUDuesActivityDataForm*>(module.get());
        ASSERT_NE(edition, nullptr);
        if (c.ruleException) {
            // The role check is answered with true before the exception is switched on, and the
            // assertion below confirms that the exception took hold.
            edition->RoleHasOptionRight = [](const QString&) { return true; };
            edition->SetRuleException(true);
            ASSERT_TRUE(edition->RuleException());
        }
        Chooser().SetupActivityRadioButtons(false, false);
        // Shows that the disabling worked, so the 0 expected for this button afterwards is the
        // work of ReEnableSomeActivityButtons.
        ASSERT_EQ(StateOf("Contract"), 1);
        Edition().ReEnableSomeActivityButtons();
        EXPECT_EQ(StateOf("Payment Only"), c.payment);
        EXPECT_EQ(StateOf("Contract"), c.contract);
        // Stays 1 in all four cases: the call brings back chosen activities, not the whole group.
        EXPECT_EQ(StateOf("Initiation"), c.initiation);
    }
}

}  // namespace
}  // namespace activities::test
