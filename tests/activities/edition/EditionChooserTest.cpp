// The edition's chooser rules: which activities the FLAGS bits take from a member, the activity a new
// transaction starts with, the quarter-end dues period, the "PBF" permission and the "FP" dues right,
// and the rule-breaking button.
#include "activities/edition/ActivityChoiceForm.h"
#include "support/activities/ActivityScreenFixture.h"

#include "components/controls/tvnRadioGroup.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "platform/data/Field.h"

#include <QToolButton>
#include <utility>

namespace activities::test {
namespace {

// Works on the chooser of this edition. The helpers write member 7's data straight to the
// database, so they belong before Reread() and StartOnMember7(); later changes go through the
// module's data sets.
class EditionChooser : public ActivityScreenFixture {
protected:
    // Reaches the edition's own methods through a checked cast and throws if the screen made
    // another chooser, which fails the test with a clear reason. The reference belongs to the
    // current screen and must not be kept across Fresh().
    TActivityChoiceForm& Leaf() {
        auto* leaf = dynamic_cast<TActivityChoiceForm*>(&Chooser());
        if (!leaf)
            throw std::runtime_error("the payment screen's chooser is not the edition's leaf");
        return *leaf;
    }
    TtvnRadioGroup& Group() { return *Chooser().ActivityChoiceActivityRadioGroup; }
    // The caption must be that of an existing button, since indexOf() gives -1 for any other and
    // the result is used as it is. 0 means enabled, 1 disabled by a rule, 2 denied to the role.
    int StateOf(const QString& caption) { return Group().ItemState(int(Group().Items().indexOf(caption))); }
    // A date is written in quotes, as '2023-12-31', and a null pointer as the bare word NULL, so
    // the member then has no dues date at all.
    void SetDuesPaidThru(const char* date) {
        Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = %1 where MEMBER_TABLE_ID = 7 and "
                            "CHARGE_CODE = 'D'")
                 .arg(date ? QStringLiteral("'%1'").arg(QString::fromLatin1(date)) : QStringLiteral("NULL")));
    }
    void SetMember(const char* status, const char* type) {
        Exec(QStringLiteral("update MEMBER set MEMBER_STATUS_CODE = '%1', MEMBER_TYPE_CODE = '%2' where MEMBER_TABLE_ID = 7")
                 .arg(QString::fromLatin1(status), QString::fromLatin1(type)));
    }
    // A fresh database and screen for the next case of a table.
    void Fresh() {
        // Runs on the same fixture object that the test framework set up, so the framework's final
        // TearDown ends the last round. Whatever a test set on the chooser or the module is gone
        // afterwards and has to be set again.
        TearDown();
        SetUp();
    }
    // Looks the text up by activity code, not by caption; "I" is the code of Initiation.
    QString HelpOfInitiation() { return Chooser().HelpCaption("I"); }
};

// Batch 1 is of March 2024; member 7 owes dues from its 'D' paid-through date on.
struct TFlagCase {
    const char* name;
    // Written to FLAGS of the initiation. Several rules can be combined, as in 2 | 4 | 8 | 16 |
    // 256, which is stored as 286.
    int flags;
    const char* duesPaidThru;  // null: no date
    const char* status;
    const char* type;
    // Chooses CONTROL_FLAG 4 instead of 0 for charge 101, the member's unpaid dues.
    bool undeletableDues;
    bool disabled;
    const char* help;  // null: the row's own help stays
};

// Every row gets its own database and screen, and only the initiation carries the flags, so a
// row's result depends on that row alone.
TEST_F(EditionChooser, TheFlagsBitsDisableActivitiesByArrearsUndeletableDuesAndWithdrawal) {
    // Arrears are counted in months up to the batch's March 2024: paid through 2023-12-31 is three
    // behind, 2023-11-30 is four. Bit 4 already disables at three, bit 8 only at four. Paid
    // through 2024-03-31 is enough for bits 2 and 256, while bit 16 needs a later month such as
    // April. The neighbouring rows mark these limits, and the 1980 date must count as no date.
    const TFlagCase cases[] = {
        {"bit 4, three behind", 4, "2023-12-31", "A", "A", false, true, nullptr},
        {"bit 8, three behind", 8, "2023-12-31", "A", "A", false, false, nullptr},
        {"bit 8, four behind", 8, "2023-11-30", "A", "A", false, true, "This member is in arrears and must be up to date."},
        {"bit 2, paid to the batch", 2, "2024-03-31", "A", "A", false, true, nullptr},
        {"bit 256, paid to the batch", 256, "2024-03-31", "A", "A", false, true, nullptr},
        {"bit 16, paid to the batch", 16, "2024-03-31", "A", "A", false, false, nullptr},
        {"bit 16, paid ahead", 16, "2024-04-30", "A", "A", false, true, nullptr},
        {"bits 2 4 8 16 256, no date", 2 | 4 | 8 | 16 | 256, nullptr, "A", "A", false, false, nullptr},
        {"bits 2 4 8 16 256, a date before day 30000", 2 | 4 | 8 | 16 | 256, "1980-01-31", "A", "A", false, false, nullptr},
        {"bit 64, no date", 64, nullptr, "A", "A", false, false, nullptr},
        {"bit 64, three behind", 64, "2023-12-31", "A", "A", false, true, nullptr},
        {"bit 64, three behind, status Z", 64, "2023-12-31", "Z", "A", false, false, nullptr},
        {"bit 128, withdrawn BA without date", 128, nullptr, "W", "BA", false, true,
         "Members who are more than 90 days in arrears cannot be returned from withdrawal.  They must be reinitiated"},
        {"bit 128, withdrawn BA three behind", 128, "2023-12-31", "W", "BA", false, false, nullptr},
        {"bit 128, withdrawn A", 128, nullptr, "W", "A", false, false, nullptr},
        {"bit 32, undeletable dues unpaid", 32, "2023-12-31", "A", "A", true, true,
         "This activity cannot be performed until past undeletable dues charges are paid."},
        {"bit 32, deletable dues unpaid", 32, "2023-12-31", "A", "A", false, false, nullptr},
    };
    // exchange() returns the old value and stores false, so the first row uses the screen that
    // SetUp has just made and every later row starts with Fresh().
    bool first = true;
    for (const TFlagCase& c : cases) {
        // Adds the row's name to each failure message in this round; the assertions themselves
        // look the same for all rows.
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            Fresh();
        Exec(QStringLiteral("update ACTIVITY_TYPE set FLAGS = %1 where ACTIVITY_CODE = 'I'").arg(c.flags));
        SetDuesPaidThru(c.duesPaidThru);
        SetMember(c.status, c.type);
        // Bit value 4 marks a charge as undeletable. The other rows write 0, so bit 32 finds
        // nothing to object to there even though the dues are unpaid.
        Exec(QStringLiteral("update CHARGE set CONTROL_FLAG = %1 where CHARGE_TABLE_ID = 101").arg(c.undeletableDues ? 4 : 0));
        Reread();
        StartOnMember7();
        EXPECT_EQ(StateOf("Initiation"), c.disabled ? 1 : 0);
        // A rule may disable the button without a text of its own. The help stored with the
        // activity must then stay, which is what a null in the table stands for.
        EXPECT_EQ(HelpOfInitiation(), c.help ? QString::fromLatin1(c.help) : QStringLiteral("Help for Initiation"));
        if (c.help) {
            // The same text must also reach the user through the side button, not just the
            // chooser's lookup.
            Group().SideButton(int(Group().Items().indexOf("Initiation")))->click();
            EXPECT_EQ(NewMessages().split(" | ").last(), QString::fromLatin1(c.help));
        }
    }
}

TEST_F(EditionChooser, AWithdrawnBAMemberFarBehindIsToldToBeReinitiated) {
    SetMember("W", "BA");
    SetDuesPaidThru(nullptr);
    StartOnMember7();
    // The rule is asked directly, with 128 passed as an argument instead of being stored in FLAGS.
    // The activity has to be located first, because the rule leaves its help text with the current
    // activity, where the last check finds it.
    ASSERT_TRUE(Chooser().LocateActivity("I"));
    EXPECT_TRUE(Chooser().ActivityDisabledForMember(128));
    EXPECT_EQ(HelpOfInitiation(), "Members who are more than 90 days in arrears cannot be returned from withdrawal.  "
                                  "They must be reinitiated");
}

TEST_F(EditionChooser, AHelpTextWrittenByARuleIsGoneAfterTheNextRebuild) {
    Exec("update ACTIVITY_TYPE set FLAGS = 8 where ACTIVITY_CODE = 'I'");
    SetDuesPaidThru("2023-11-30");
    Reread();
    StartOnMember7();
    EXPECT_EQ(HelpOfInitiation(), "This member is in arrears and must be up to date.");
    // The dues are brought up to March 2024 in the open screen, not in the table. The member goes
    // from four months behind to none, and bit 8 no longer applies at the next rebuild.
    Chooser().Charges().SetMemberPaidThru("D", QDate(2024, 3, 31), QDate(2024, 3, 31), true, true, false);
    Chooser().SetupActivityRadioButtons(true, false);
    EXPECT_EQ(StateOf("Initiation"), 0);
    EXPECT_EQ(HelpOfInitiation(), "Help for Initiation") << "nothing of it reaches the database either";
    // Asks the database itself, not the module's data set, so a rule text that had been saved by
    // mistake would show.
    EXPECT_EQ(db_->Scalar("select HELP_CAPTION from ACTIVITY_TYPE where ACTIVITY_CODE = 'I'").toString(), "Help for Initiation");
}

// One row describes the member, the state of activity "R" and the restrictions in force, with the
// code expected as default.
struct TDefaultCase {
    const char* name;
    const char* status;
    const char* type;
    const char* duesPaidThru;
    int reinstatementFlags;  // FLAGS of "R"
    // Goes into the module's NewTransactionBlocked just before the default is asked for.
    bool blocked;
    // Makes the role deny Payment Only, so that "X" is not available as a fallback either.
    bool paymentDenied;
    const char* expected;
};

TEST_F(EditionChooser, TheDefaultActivityFollowsArrearsWithdrawalAndBlockedTransactions) {
    // Four months behind turns the default to R for an active member and to A for a withdrawn BA;
    // three behind, or withdrawn with type A, stays at X. Blocking keeps R but replaces A by X. In
    // the last rows FLAGS 8 disables R at four months behind, so X comes next, and if the role
    // denies X too, the last enabled button decides, which is A.
    const TDefaultCase cases[] = {
        {"active A up to date", "A", "A", "2024-02-29", 0, false, false, "X"},
        {"active A four behind", "A", "A", "2023-11-30", 0, false, false, "R"},
        {"active BA four behind", "A", "BA", "2023-11-30", 0, false, false, "R"},
        {"active A three behind", "A", "A", "2023-12-31", 0, false, false, "X"},
        {"withdrawn BA four behind", "W", "BA", "2023-11-30", 0, false, false, "A"},
        {"withdrawn A four behind", "W", "A", "2023-11-30", 0, false, false, "X"},
        {"blocked, active A four behind keeps R", "A", "A", "2023-11-30", 0, true, false, "R"},
        {"blocked, withdrawn BA four behind", "W", "BA", "2023-11-30", 0, true, false, "X"},
        {"R disabled falls back to X", "A", "A", "2023-11-30", 8, false, false, "X"},
        {"R and X unavailable: the last enabled", "A", "A", "2023-11-30", 8, false, true, "A"},
    };
    bool first = true;
    for (const TDefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            Fresh();
        // Added in every round, since Fresh() starts again without them. A comes after R in the
        // order of the buttons, which makes it the last enabled one when R and X are out.
        AddActivityType(*db_, "R", 4, "Reinstatement", QString(), "TActivityReinstatementForm", "A");
        AddActivityType(*db_, "A", 5, "Withdrawn Reinstatement", QString(), "TActivityPaymentForm", "A");
        // The statuses' defaults are empty: the payment activity "X".
        Exec("update MEMBER_STATUS_CODE set DEFAULT_ACTIVITY_CODE = ''");
        Exec(QStringLiteral("update ACTIVITY_TYPE set FLAGS = %1 where ACTIVITY_CODE = 'R'").arg(c.reinstatementFlags));
        SetDuesPaidThru(c.duesPaidThru);
        SetMember(c.status, c.type);
        Reread();
        // Set after Fresh() because that makes a new chooser. The reference to c stays valid, as
        // the table outlives the loop.
        Chooser().RoleItemRights = [&c](const QString& caption) {
            return c.paymentDenied && caption == "Payment Only" ? (1 << 7) : -1;
        };
        StartOnMember7();
        // Set only after the start, so the block affects the question below and not the opening of
        // the screen, and taken back before the next round tears it down.
        module->NewTransactionBlocked = c.blocked;
        EXPECT_EQ(Leaf().GetDefaultActivity(), QString::fromLatin1(c.expected));
        module->NewTransactionBlocked = false;
    }
}

TEST_F(EditionChooser, AfterASaveTheNextTransactionStartsWithItsDefaultNotThePreviousButtons) {
    StartOnMember7();
    // A save leaves every button disabled; the next transaction asks for its default before its
    // buttons are set up.
    Chooser().SetupActivityRadioButtons(false, false);
    // Confirms the starting point: judged by this leftover state, X would count as unavailable.
    ASSERT_EQ(StateOf("Payment Only"), 1);
    EXPECT_EQ(Leaf().GetDefaultActivity(), "X");
    // The button is enabled again although the test did not set the buttons up itself.
    // GetDefaultActivity() must have judged them anew before choosing.
    EXPECT_EQ(StateOf("Payment Only"), 0);
}

TEST_F(EditionChooser, DuesPaidInTheOpenTransactionNoLongerHoldBackAnActivity) {
    Exec("update ACTIVITY_TYPE set FLAGS = 32 where ACTIVITY_CODE = 'I'");
    Exec("update CHARGE set CONTROL_FLAG = 4 where CHARGE_TABLE_ID = 101");
    Reread();
    StartOnMember7();
    ASSERT_EQ(StateOf("Initiation"), 1) << "the undeletable dues are unpaid";
    // Pays charge 101 within the open transaction; nothing is saved. The rule therefore has to
    // look at the charges still unpaid on the screen, not at those stored as unpaid.
    ASSERT_TRUE(module->PayChargeByKey(101)) << Messages().toStdString();
    Chooser().SetupActivityRadioButtons(true, false);
    EXPECT_EQ(StateOf("Initiation"), 0) << "paid, they are not among the unpaid charges";
}

TEST_F(EditionChooser, TheContractRuleStaysInactiveWhileNothingSetsTheContractBit) {
    // With the office's option switched on, the rule still must not apply, and the default stays
    // the plain payment.
    options.insert("DoContractWarnings", "T");
    StartOnMember7();
    EXPECT_FALSE(Leaf().ContractRuleApplies());
    EXPECT_EQ(Leaf().GetDefaultActivity(), "X");
    // The static accessor must give the very chooser that the payment screen uses, not another
    // object.
    EXPECT_EQ(TActivityChoiceForm::Instance(), &Leaf());
}

TEST_F(EditionChooser, DuesOfAReinstatementGoToTheQuarterEndWhenTheOfficeSaysSo) {
    // February is chosen because its quarter ends in another month. With the usual March batch the
    // batch period and the quarter end would both be 2024-03-31, and the test could not tell them
    // apart.
    Exec("update TRANSACTION_BATCH set BATCH_PERIOD = '2024-02-29' where TRANSACTION_BATCH_TABLE_ID = 1");
    StartOnMember7();
    TCustORVUActivityChoiceForm& c = Leaf();
    // The code is set directly, without changing the activity through the buttons;
    // GetChargePeriod() reads it at the time of the call.
    c.CurrentActivityCode = "R";
    EXPECT_EQ(c.GetChargePeriod("D"), QDate(2024, 2, 29)) << "option off: the batch period";
    // Takes effect on the chooser already open, so the option is looked up at each call and not
    // remembered from the start. February 2024 then gives 2024-03-31, but only for code D under
    // activity R.
    options.insert("ChargeToEndOfPeriod", "T");
    EXPECT_EQ(c.GetChargePeriod("D"), QDate(2024, 3, 31));
    EXPECT_EQ(c.GetChargePeriod("MO"), QDate(2024, 2, 29)) << "other codes keep the batch period";
    c.CurrentActivityCode = "X";
    EXPECT_EQ(c.GetChargePeriod("D"), QDate(2024, 2, 29)) << "other activities keep the batch period";
}

TEST_F(EditionChooser, PBFIsChargedToAAndAPOnlyOncePerCardOutsideActivityA) {
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('PBF', NULL, 20)");
    StartOnMember7();
    TCustORVUActivityChoiceForm& c = Leaf();
    c.CurrentActivityCode = "X";
    // Changes the type in the module's member set only, which is where the permission rule has to
    // read it from.
    auto setType = [this](const char* type) {
        module->MemberBDS.Edit();
        module->MemberBDS.FieldByName("MEMBER_TYPE_CODE")->SetAsString(QString::fromLatin1(type));
        module->MemberBDS.Post();
    };
    setType("AP");
    EXPECT_TRUE(c.PermitThisCharge("PBF")) << "nothing paid under card C700 yet";
    // A PBF charge paid by transaction 500 of member 7 under card C700.
    Exec("update MEMBER_TRANSACTION set SNAP_CARD_NUMBER = 'C700', VOIDED = 'F' where TRANSACTION_TABLE_ID = 500");
    // The charge is applied and linked to payment 600. The next call must find it without a
    // Reread(), so the rule asks the database each time.
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, "
         "APPLIED, PAYMENT_TABLE_ID) values (150, 7, 'PBF', '2024-01-15', 1, 5, 'T', 600)");
    EXPECT_FALSE(c.PermitThisCharge("PBF"));
    EXPECT_FALSE(c.PermitThisCharge("pbf")) << "any case";
    EXPECT_TRUE(c.PermitThisCharge("MO"));
    // Activity A lifts the limit of one per card but not the restriction on the member type: the
    // same code is refused again as soon as the type is BA.
    c.CurrentActivityCode = "A";
    EXPECT_TRUE(c.PermitThisCharge("PBF")) << "activity A may charge it again";
    setType("BA");
    EXPECT_FALSE(c.PermitThisCharge("PBF")) << "only types A and AP";
    // Back to conditions under which card C700 would be refused, so the permission below can only
    // be due to the other card number.
    c.CurrentActivityCode = "X";
    setType("A");
    // A card number that quotes the SQL is only a value.
    module->MemberBDS.Edit();
    // Pasted into the query text, this value would close the literal and add a condition that is
    // true for every row; the earlier payment would be found and PBF refused. Being permitted
    // shows that the whole text is compared as one card number, which nobody paid under.
    module->MemberBDS.FieldByName("CARD_NUMBER")->SetAsString("C700' or '1'='1");
    module->MemberBDS.Post();
    EXPECT_TRUE(c.PermitThisCharge("PBF"));
    // The card number goes back to C700 afterwards, so the voided mark is what separates this case
    // from the refusal above.
    Exec("update MEMBER_TRANSACTION set VOIDED = 'T' where TRANSACTION_TABLE_ID = 500");
    module->MemberBDS.Edit();
    module->MemberBDS.FieldByName("CARD_NUMBER")->SetAsString("C700");
    module->MemberBDS.Post();
    EXPECT_TRUE(c.PermitThisCharge("PBF")) << "a voided transaction paid nothing";
}

TEST_F(EditionChooser, TheDuesChargeOfAnFPMemberMaySkipDates) {
    // Gives the payment activity a requirement for code D, so there is a row to locate when the
    // rights on the dues charge are worked out.
    AddRequirement({.activity = "X", .charge = "D", .method = 0});
    StartOnMember7();
    TCustORVUActivityChoiceForm& c = Leaf();
    ASSERT_NE(c.Charges().Requirements, nullptr);
    // The requirement set is placed on the dues row before any rights are asked for, and both
    // calls below work from that position.
    ASSERT_TRUE(c.Charges().Requirements->Locate("CHARGE_CODE", "D"));
    TClientDataSet& unpaid = module->UnpaidChargeBDS;
    module->SetProgrammerEdit(true);
    // Puts the member on a type, has the rights of one unpaid charge worked out and returns bit
    // 4096 alone, so other bits set on the way do not disturb the comparison.
    auto flagAfterRights = [&](const char* type, const char* code) {
        module->MemberBDS.Edit();
        module->MemberBDS.FieldByName("MEMBER_TYPE_CODE")->SetAsString(QString::fromLatin1(type));
        module->MemberBDS.Post();
        EXPECT_TRUE(unpaid.Locate("CHARGE_CODE", QString::fromLatin1(code)));
        unpaid.Edit();
        // The flag is cleared before each run. Otherwise the 4096 set for type FP would still be
        // there when type A is tried, and the second check would fail for the wrong reason.
        unpaid.FieldByName("CONTROL_FLAG")->SetAsInteger(0);
        unpaid.Post();
        c.Charges().SetUserRightsOnCharge(unpaid, true);
        return unpaid.FieldByName("CONTROL_FLAG")->AsInteger() & 4096;
    };
    EXPECT_EQ(flagAfterRights("FP", "D"), 4096);
    EXPECT_EQ(flagAfterRights("A", "D"), 0);
}

TEST_F(EditionChooser, BreakingTheRulesNeedsTheRuleExceptionRightAndNeverGivesADeniedActivity) {
    // Sets up two different refusals: Initiation is disabled by an arrears rule, state 1, and
    // Return From Withdrawal by the role, state 2. Only the first may be broken.
    Exec("update ACTIVITY_TYPE set FLAGS = 4 where ACTIVITY_CODE = 'I'");
    Reread();
    Chooser().RoleItemRights = [](const QString& caption) { return caption == "Return From Withdrawal" ? (1 << 7) : -1; };
    StartOnMember7();
    ASSERT_EQ(StateOf("Initiation"), 1);
    // The edition's module has the right check and the exception state; the cast pointer does not
    // own it.
    auto* edition = dynamic_cast<TCustORVUDuesActivityDataForm*>(module.get());
    ASSERT_NE(edition, nullptr);
    const QString audits = "select count(*) from AUDIT_MAIN";
    // Taken as a starting value, so the checks below count only the audit rows this button adds.
    const int before = db_->Scalar(audits).toInt();
    edition->RoleHasOptionRight = [](const QString&) { return false; };
    // Without the right, everything must stay as it was: button state, exception state and audit
    // count. The message names the missing right.
    Leaf().BreakRulesBtnClick();
    EXPECT_EQ(StateOf("Initiation"), 1) << "refused without the right";
    EXPECT_FALSE(edition->RuleException());
    EXPECT_TRUE(NewMessages().contains("$DUES_RULE_EXCEPTION"));
    EXPECT_EQ(db_->Scalar(audits).toInt(), before);

    // Grants exactly this one right and refuses all others, so asking for a different name would
    // fail here.
    edition->RoleHasOptionRight = [](const QString& right) { return right == "$DUES_RULE_EXCEPTION"; };
    Leaf().BreakRulesBtnClick();
    EXPECT_EQ(StateOf("Initiation"), 0);
    EXPECT_EQ(StateOf("Return From Withdrawal"), 2) << "an activity the role is denied stays denied";
    EXPECT_TRUE(edition->RuleException());
    // A successful exception leaves exactly one audit row; the refused attempt before it left
    // none.
    EXPECT_EQ(db_->Scalar(audits).toInt(), before + 1);
    EXPECT_TRUE(Chooser().BreakRulesBtn->isHidden());
}

}  // namespace
}  // namespace activities::test
