// The payment screen's commands, read-only rules, lights and balance label over the real module.
#include "support/entry/PaymentScreenFixture.h"

#include <QMouseEvent>
#include <QTabWidget>

namespace entry::test {
namespace {

using Fixture = PaymentScreenFixture;

// Drives the payment screen through its buttons and public methods, then checks the widgets, the
// module's datasets and the rows in the fixture database. A test usually opens a batch, then
// either locks the screen down with StartWithNoTrans or puts a transaction on it with
// StartOnMember7, and reads the dialogs' text back through Messages. The member search and the
// options are answered from fixture fields, so a value such as memberToChoose has to be set before
// the click that uses it. Tests on FixtureOnTheBase do the same with leafEngine turned off.
TEST_F(Fixture, NewStartsATransactionThroughTheMemberSearchAndUnlocksTheScreen) {
    form->OpenBatch(1, false);
    form->StartWithNoTrans();
    EXPECT_TRUE(form->NewTransButton->isEnabled());
    EXPECT_FALSE(form->SaveButton->isEnabled()) << "locked down: no transaction";
    EXPECT_FALSE(form->DuesActivityPageControl->isEnabled());

    // Zero stands for no member picked: the search is counted, but no transaction opens and the
    // tabs stay disabled.
    memberToChoose = 0;  // the search is cancelled
    form->NewTransButton->click();
    EXPECT_EQ(searches, 1);
    EXPECT_FALSE(module->TransactionBDS.Active());
    EXPECT_FALSE(form->DuesActivityPageControl->isEnabled());

    memberToChoose = 7;
    form->NewTransButton->click();
    ASSERT_TRUE(module->TransactionBDS.Active());
    EXPECT_TRUE(form->DuesActivityPageControl->isEnabled());
    EXPECT_EQ(form->DuesActivityPageControl->currentWidget(), form->PaymentSheet);
    EXPECT_TRUE(form->SaveButton->isEnabled());
    EXPECT_TRUE(form->HeaderLabel->text().startsWith("KANE"));
    EXPECT_EQ(UnpaidIds(), QStringList({"101", "102"}));
    // The footer is the sum of the two unpaid charges. Charge 101 is 40.00, so 102 makes up the
    // other 40.00.
    EXPECT_EQ(form->UnpaidFooterLabel->text(), "80.00");
    EXPECT_EQ(form->StatusLabel->text(), "Open");
    EXPECT_EQ(form->StatusLight->palette().color(QPalette::Window), QColor(Qt::green));
}

// The sender argument decides what an empty save does. On the same unchanged transaction the
// button gets a message and false, while nullptr gets silence and true.
TEST_F(Fixture, SaveWithNothingToSaveSpeaksOnlyFromTheButton) {
    StartOnMember7();
    // The message text is compared whole below, so the hook is reset first; the handler then
    // answers OK to the dialog that the save shows.
    TDialogTestHook::Reset();
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    EXPECT_FALSE(form->SaveButtonClick(form->SaveButton)) << "the calling command stops";
    EXPECT_EQ(Messages(), "No changes to save!");

    TDialogTestHook::Reset();
    EXPECT_TRUE(form->SaveButtonClick(nullptr)) << "from another command: silent, and that command goes on";
    EXPECT_EQ(Messages(), "");

    // New saves first without a word, then searches.
    memberToChoose = 8;
    form->NewTransButton->click();
    EXPECT_EQ(Messages(), "");
    // The first search was made by StartOnMember7, the second by this click.
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(module->MemberBDS.FieldByName("MEMBER_TABLE_ID")->AsInteger(), 8);
}

// The handler is called directly, with a batch open but no member chosen yet. It has to answer
// with a message and leave the transaction dataset closed.
TEST_F(Fixture, RepeatBeforeAnyTransactionSaysThereIsNoPriorMember) {
    form->OpenBatch(1, false);
    form->StartWithNoTrans();
    form->PriorMemberBtnClick();
    EXPECT_EQ(Messages(), "No prior member to repeat");
    EXPECT_FALSE(module->TransactionBDS.Active());
}

// value x FormReadOnlyBtn x the rules override -> the screen's state and its buttons.
TEST_F(Fixture, ReadOnlyFollowsTheValueTheRoleButtonAndTheOverride) {
    StartOnMember7();
    struct Case {
        bool value, roleButtonEnabled, override_, readOnly;
    };
    // The eight rows are the full truth table: readOnly is (value or not roleButtonEnabled) and
    // not override_. So false, false, false is read-only because the role button is off, while
    // true, false, true is editable because the override wins.
    const Case cases[] = {
        {false, true, false, false}, {true, true, false, true},  {false, false, false, true}, {true, false, false, true},
        {false, true, true, false},  {true, true, true, false},  {false, false, true, false}, {true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " role button " << c.roleButtonEnabled << " override "
                                        << c.override_);
        // The enabled state of FormReadOnlyBtn is itself an input. It and the override are set
        // before SetFormReadOnly because the checks follow that call with no other refresh
        // between.
        form->FormReadOnlyBtn->setEnabled(c.roleButtonEnabled);
        module->SysdbaOverrideRules = c.override_;
        form->SetFormReadOnly(c.value);
        EXPECT_EQ(form->FormReadOnly(), c.readOnly);
        for (QPushButton* button : {form->SaveButton, form->PayAllButton, form->RevertButton, form->AutoApplyButton,
                                    form->unpaidChargePaySB})
            EXPECT_EQ(button->isEnabled(), !c.readOnly) << button->objectName().toStdString();
        EXPECT_EQ(form->PaymentAmountEdit->isReadOnly(), c.readOnly);
        // A new transaction depends on the batch and not on the read-only state, so this holds in
        // the read-only rows too.
        EXPECT_TRUE(form->NewTransButton->isEnabled()) << "the batch is open";
        // Comparing with the flag tests both directions: the prefix is there with the override and
        // missing without it.
        EXPECT_EQ(form->StatusLabel->text().startsWith("ovrd:"), c.override_);
    }
}

TEST_F(Fixture, TheStatusLightTellsAClosedBatchAndTheOverride) {
    StartOnMember7();
    EXPECT_EQ(form->StatusLabel->text(), "Open");

    // Batch 2 is the fixture's closed batch. StartWithNoTrans then brings the screen to that
    // batch's state with no transaction on it.
    form->OpenBatch(2, false);
    form->StartWithNoTrans();
    EXPECT_TRUE(form->FormClosed);
    EXPECT_EQ(form->StatusLabel->text(), "Closed");
    EXPECT_EQ(form->StatusLight->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_FALSE(form->NewTransButton->isEnabled());
    EXPECT_FALSE(form->FindTransButton->isEnabled());
    EXPECT_FALSE(form->PaymentPopupEnabled);
    // True comes back here even with the button as sender, unlike the empty save on an open batch,
    // which returns false and speaks.
    EXPECT_TRUE(form->SaveButtonClick(form->SaveButton)) << "Save does nothing on a closed batch";
    EXPECT_EQ(Messages(), "");

    // The batch stays closed in the database. FormClosed and the label are read after
    // SetFormReadOnly, which is where the override takes effect on them.
    module->SysdbaOverrideRules = true;
    form->SetFormReadOnly(false);
    EXPECT_FALSE(form->FormClosed);
    EXPECT_EQ(form->StatusLabel->text(), "ovrd:Open");
}

// The insert leaves RECONCILED out, so the 'F' read back has to be filled in by the database. A
// null would read as an empty string and fail the comparison.
TEST_F(Fixture, ABatchWrittenWithoutAReconciledMarkIsOpen) {
    Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD) values (3, 'B3', "
         "'2024-03-31')");
    EXPECT_EQ(Scalar("select RECONCILED from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = 3").toString(), "F")
        << "the batch lists that look for open batches ('F') find it";
    form->OpenBatch(3, false);
    form->StartWithNoTrans();
    EXPECT_FALSE(form->FormClosed);
    EXPECT_TRUE(form->NewTransButton->isEnabled());
    EXPECT_NE(form->StatusLabel->text(), "Closed");
}

// The batch's period is compared with SystemBatchPeriod when WarnIfNotDefault is on, and with
// CurrentPeriod when WarnIfNotCurrent is on. With both flags off a different period raises no
// warning.
TEST_F(Fixture, ThePeriodLightWarnsOfABatchOutsideTheDefaultOrCurrentPeriod) {
    // Batch 1 is March 2024; today is 15 March 2024.
    form->OpenBatch(1, false);
    // The working date goes into SystemBatchPeriod; an empty shown text means that the label is
    // hidden.
    struct Case {
        bool warnDefault, warnCurrent;
        QDate working;
        const char* shown;
    };
    // Row by row: February differs from the batch's March but no flag is on; the same dates with
    // the default flag on give the warning; March matches under both flags; March matches the
    // current period alone.
    const Case cases[] = {{false, false, QDate(2024, 2, 29), ""},
                          {true, false, QDate(2024, 2, 29), "Not Default Period"},
                          {true, true, QDate(2024, 3, 31), ""},
                          {false, true, QDate(2024, 3, 31), ""}};
    for (const Case& c : cases) {
        form->WarnIfNotDefault = c.warnDefault;
        form->WarnIfNotCurrent = c.warnCurrent;
        form->SystemBatchPeriod = c.working;
        form->SetStatus();
        // A Qt widget counts as visible only when its parents are shown too, so this check needs
        // the form itself on screen.
        EXPECT_EQ(form->PeriodLabel->isVisible(), *c.shown != 0) << c.shown;
        if (*c.shown) {
            EXPECT_EQ(form->PeriodLabel->text(), c.shown);
        }
    }
    // The table never made the current period differ. Here it moves to April while the batch stays
    // in March, and the default warning is off so that it cannot be the one shown.
    form->WarnIfNotDefault = false;
    form->WarnIfNotCurrent = true;
    form->CurrentPeriod = QDate(2024, 4, 30);
    form->SetStatus();
    EXPECT_TRUE(form->PeriodLabel->isVisible());
    EXPECT_EQ(form->PeriodLabel->text(), "Not Current Period");
}

// The thresholds are checked twice: on the static BalanceLook, which needs no transaction, and
// then on the label of a live screen.
TEST_F(Fixture, TheBalanceLabelAtItsThresholds) {
    struct Case {
        double balance;
        const char* text;
        QColor font, background;
    };
    // The tolerance is a thousandth, inclusive on both sides: 0.001 is still balanced, 0.0011 is
    // not. Above it the payment is too large, below it too small, so the balance is the amount
    // received less the charges paid.
    const Case cases[] = {{0.001, "(Balanced)", Qt::black, Qt::green},
                          {-0.001, "(Balanced)", Qt::black, Qt::green},
                          {0.0011, "(Overpaid)", Qt::black, Qt::yellow},
                          {-0.0011, "(Insufficient Payment)", Qt::white, Qt::red}};
    for (const Case& c : cases) {
        // TMoney has to keep the fourth decimal. If 0.0011 were rounded to 0.001, the last two
        // rows would come out as balanced.
        const auto look = TCustDuesActivityForm::BalanceLook(TMoney::FromDouble(c.balance));
        EXPECT_EQ(look.text, c.text) << c.balance;
        EXPECT_EQ(look.font, c.font) << c.balance;
        EXPECT_EQ(look.background, c.background) << c.balance;
    }

    // On the screen, as the amount received changes against one paid charge of 40.00.
    StartOnMember7();
    // The pay button works on the selected charge, so the selection is asserted first; without it
    // the amounts below would have no paid charge to stand against.
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    // Against 40.00 these amounts leave balances of 0.00, 15.00 and -0.01. One cent short is
    // already ten times the tolerance.
    for (auto [amount, text] : {std::pair{"40.00", "(Balanced)"}, {"55.00", "(Overpaid)"}, {"39.99", "(Insufficient Payment)"}}) {
        TypeAmount(QString::fromLatin1(amount));
        EXPECT_EQ(form->BalanceLabel->text(), text) << amount << " " << Messages().toStdString();
    }
}

TEST_F(Fixture, ADeniedPaymentTabShowsTheActivityTab) {
    // The disabled button is the denial. It is set before the transaction starts, so the opening
    // itself has to end on the activity tab.
    form->EnablePaymentsBtn->setEnabled(false);
    StartOnMember7();
    EXPECT_TRUE(form->DenyPaymentTab());
    EXPECT_EQ(form->DuesActivityPageControl->currentWidget(), form->ActivitySheet);
    // A later move to the payment tab is turned back as well, this time with a message that gives
    // the reason.
    form->DuesActivityPageControl->setCurrentWidget(form->PaymentSheet);
    EXPECT_EQ(form->DuesActivityPageControl->currentWidget(), form->ActivitySheet);
    EXPECT_EQ(Messages(), "Payments are not allowed on this activity");
}

// These expectations are the generic engine's (its save takes a payment without a payment type, which
// the edition's refuses): they run on the base engine.
class FixtureOnTheBase : public Fixture {
public:
    // The engine is chosen in the constructor because gtest runs SetUp after it; a change made in
    // a test body would come after SetUp.
    FixtureOnTheBase() { leafEngine = false; }
};

// The login name that CurrentUser returns decides, not the database attachment, which is SYSDBA's
// from start to end. Each switch that succeeds adds one audit row.
TEST_F(FixtureOnTheBase, OnlyTheAdministratorsLoginSuspendsTheRulesAndEverySwitchIsAudited) {
    // The transaction is written by SQL because the screen's New button is disabled on a closed
    // batch.
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "TRANSACTION_NUMBER, ACTIVITY_CODE) values (510, 7, 2, '651', 'P')");
    ASSERT_EQ(Scalar("select current_user from rdb$database").toString().trimmed(), "SYSDBA")
        << "the fixture's attachment is the administrator's";
    form->OpenBatch(2, false);
    form->OpenTransActionAndDetails(510);
    ASSERT_TRUE(form->FormClosed) << "a transaction of the closed batch";

    // A clerk's Ctrl+F11 does nothing, even on an administrator's attachment.
    form->ToggleRulesOverride();
    EXPECT_FALSE(module->SysdbaOverrideRules);
    EXPECT_EQ(Messages(), "");
    // The refused attempt leaves no audit row, so the list at the end holds just the two real
    // switches.
    EXPECT_EQ(Count("select count(*) from AUDIT_MAIN"), 0);

    // Only the login name changes here. It is accepted in lower case, while the audit rows below
    // carry SYSDBA.
    module->CurrentUser = [] { return QStringLiteral("sysdba"); };
    form->ToggleRulesOverride();
    EXPECT_TRUE(module->SysdbaOverrideRules);
    EXPECT_TRUE(Messages().startsWith("Oh, you've done it now.")) << Messages().toStdString();
    EXPECT_FALSE(form->FormClosed) << "the transaction was reopened without the rules";
    EXPECT_EQ(form->StatusLabel->text(), "ovrd:Open");
    EXPECT_TRUE(form->SaveButton->isEnabled());

    // The same call now turns the rules back on, after a question. FormClosed returns because
    // batch 2 was closed all along.
    form->ToggleRulesOverride();
    EXPECT_FALSE(module->SysdbaOverrideRules);
    EXPECT_TRUE(Messages().endsWith("Restore all rules?"));
    EXPECT_TRUE(form->FormClosed);
    // The inner select puts the rows in key order before list joins them, so the string also
    // proves the sequence: off first, then on.
    EXPECT_EQ(Scalar("select list(USER_ID || ':' || ACTION_CODE, ' ') from (select USER_ID, ACTION_CODE from "
                     "AUDIT_MAIN order by AUDIT_MAIN_TABLE_ID)")
                  .toString(),
              "SYSDBA:RULES OFF SYSDBA:RULES ON");
}

TEST_F(FixtureOnTheBase, TheCheckNumberIsWrittenByTheEnginesSaveAndCannotBeChangedInAClosedBatch) {
    StartOnMember7();
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    TypeAmount("40.00");
    // An apostrophe would end a quoted SQL literal, so finding it in the row shows that the save
    // carries the number through whole.
    form->CheckNoEdit->setText("O'NEIL 12");
    // setText does not emit editingFinished, so the signal that leaving the field would give is
    // sent by hand.
    emit form->CheckNoEdit->editingFinished();
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    form->SaveButton->click();
    EXPECT_EQ(Scalar(QStringLiteral("select CHECK_NUMBER from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)).toString(),
              "O'NEIL 12")
        << Messages().toStdString();

    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "TRANSACTION_NUMBER, ACTIVITY_CODE) values (510, 8, 2, '651', 'P')");
    form->OpenBatch(2, false);
    form->OpenTransActionAndDetails(510);
    EXPECT_FALSE(form->CheckNoEdit->isEnabled());
    EXPECT_TRUE(form->PaymentAmountEdit->isReadOnly());
}

// Two ways back are covered: Revert takes back a payment not saved yet, Delete removes a stored
// transaction together with its effect on the charge.
TEST_F(FixtureOnTheBase, RevertDropsTheEditsAndDeleteRemovesASavedTransaction) {
    StartOnMember7();
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    ASSERT_EQ(PaidIds(), QStringList({"101"}));
    form->RevertButton->click();
    EXPECT_TRUE(PaidIds().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(UnpaidIds(), QStringList({"101", "102"}));

    // Revert has put charge 101 back among the unpaid ones, so it has to be selected and paid
    // again before there is something to save.
    form->SelectUnpaidCharge(101);
    form->unpaidChargePaySB->click();
    TypeAmount("40.00");
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    form->SaveButton->click();
    // The row must be there before the delete, or the count of 0 afterwards would prove nothing.
    ASSERT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans)), 1)
        << Messages().toStdString();
    form->DeleteTransButton->click();  // the engine asks; the fixture answers Yes
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans)), 0)
        << Messages().toStdString();
    // Deleting has to release the charge too; otherwise it would stay marked as applied by a
    // transaction that is gone.
    EXPECT_EQ(Scalar("select APPLIED from CHARGE where CHARGE_TABLE_ID = 101").toString(), "F");
    EXPECT_FALSE(form->DuesActivityPageControl->isEnabled()) << "locked down";
    EXPECT_FALSE(form->DeleteTransButton->isEnabled());
}

TEST_F(FixtureOnTheBase, ReceiptSavesAndLeavesTheTransactionReadOnlyAndRepeatStartsTheNextForTheSameMember) {
    StartOnMember7();
    // With nothing paid the button only reports, and the transaction stays editable.
    form->ReceiptButton->click();
    EXPECT_EQ(Messages(), "No payments or paid charges to receipt");
    EXPECT_FALSE(form->FormReadOnly());

    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    TypeAmount("40.00");
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    // Save is not pressed before this, so the PAYMENT row counted next can only come from the
    // receipt command.
    form->ReceiptButton->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 1)
        << Messages().toStdString();
    EXPECT_TRUE(form->FormReadOnly());
    EXPECT_FALSE(form->SaveButton->isEnabled());
    EXPECT_FALSE(module->BatchAction) << "reset after the receipt";

    ASSERT_TRUE(form->PriorMemberBtn->isEnabled());
    // The next transaction needs a key of its own, and the read-only state that the receipt left
    // must not carry over to it.
    form->PriorMemberBtn->click();
    EXPECT_NE(module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(), trans);
    EXPECT_EQ(module->MemberBDS.FieldByName("MEMBER_TABLE_ID")->AsInteger(), 7);
    EXPECT_FALSE(form->FormReadOnly()) << "the new transaction is editable";
    // The one search counted is the one made by StartOnMember7.
    EXPECT_EQ(searches, 1) << "Repeat does not search";
}

// Blocked is a state apart from closed: batch 1 is open, yet the screen is read-only because the
// member's paid-through date has moved since transaction 500.
TEST_F(Fixture, ATransactionThatALaterOneAffectedIsBlockedAndSaysWhy) {
    // Transaction 500 paid dues through December; a later payment moved them to January.
    Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-01-31' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    form->OpenBatch(1, false);
    form->OpenTransActionAndDetails(500);
    EXPECT_EQ(form->StatusLabel->text(), "Blocked");
    EXPECT_EQ(form->StatusLight->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_TRUE(form->StatusLabel->toolTip().startsWith("A later transaction has affected"));
    EXPECT_TRUE(form->FormBlocked);
    EXPECT_FALSE(form->PaymentPopupEnabled);
    EXPECT_TRUE(form->FormReadOnly());
    EXPECT_FALSE(form->SaveButton->isEnabled());

    TDialogTestHook::Reset();
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    // The label is clicked by sending it a left-button release. The message that follows names
    // charge code D, the one whose date was changed above.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->StatusLabel, &click);
    EXPECT_TRUE(Messages().startsWith("The paid charge with code D")) << Messages().toStdString();
}

// The value returned is the key of the batch, 1 here, and it comes from the transaction: with
// batch 1 open but no transaction the answer is -1.
TEST_F(Fixture, CurrentTransIDIsTheOpenTransactionsBatch) {
    form->OpenBatch(1, false);
    EXPECT_EQ(form->CurrentTransID(), -1);
    StartOnMember7();
    EXPECT_EQ(form->CurrentTransID(), 1);
    form->OpenTransActionAndDetails(-2);
    EXPECT_EQ(form->CurrentTransID(), -1);
}

// What other screens ask of the payment screen: the user's last batch, the engine's option settings
// read again, and the receipt-batch screen kept on the transaction found (its failure passed over).
TEST_F(FixtureOnTheBase, OtherScreensReachTheLastBatchTheEnginesOptionsAndTheBatchScreen) {
    // The option has to be set before SearchTransAndGo, which opens the batch it names.
    options["LastBatchID"] = "1";
    form->SearchTransAndGo();
    ASSERT_TRUE(module->BatchSDS.Active());
    EXPECT_EQ(module->BatchSDS.FieldByName("TRANSACTION_BATCH_TABLE_ID")->AsInteger(), 1);
    EXPECT_TRUE(module->BatchOpen);

    StartOnMember7();
    form->PayAllButton->click();
    TypeAmount("80.00");
    form->SaveButton->click();
    // Pay All takes both charges, 40.00 and 40.00, so 80.00 balances and the save has nothing to
    // say.
    ASSERT_EQ(Messages(), "");
    const int saved = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    QStringList refreshed;
    // The hook notes the batch and transaction keys before it throws, so the test sees both that
    // it was called and that its failure went no further.
    TCustDuesActivityForm::RefreshBatchScreen = [&](int batch, int trans) {
        refreshed << QStringLiteral("%1/%2").arg(batch).arg(trans);
        throw std::runtime_error("the batch screen is busy");
    };
    // This replaces the search window: the transaction found is the one just saved.
    form->ChooseTransaction = [saved](TCustDuesActivityForm&) { return saved; };
    TDialogTestHook::Reset();
    form->FindTransButton->click();
    // The hook is static and holds a reference to the local list, so it is cleared here; left in
    // place it would outlive the list and reach later tests.
    TCustDuesActivityForm::RefreshBatchScreen = {};
    EXPECT_EQ(refreshed, QStringList({QStringLiteral("1/%1").arg(saved)}));
    EXPECT_EQ(Messages(), "") << "the batch screen's trouble is not the clerk's";
    EXPECT_EQ(module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(), saved);

    const bool allowShort = module->AllowShort;
    // The option is set to the opposite of the value in force, 'F' if AllowShort is true, so the
    // check passes only when the option is really read again.
    options["AllowShortBalances"] = allowShort ? "F" : "T";
    TCustDuesActivityForm::ReinitializeDuesActivityGlobals();
    EXPECT_EQ(module->AllowShort, !allowShort) << "the option changed is read again";
}

}  // namespace
}  // namespace entry::test
