// The initiation: its date against today and the batch period (and the local that initiates on the
// first of the month), the card number the chosen type issues (as from "AP" under activity "P", kept
// by a pre-initiated member), the type kept for the next initiation, NM to A/BA leaving the 'I' row
// alone, and two workstations that cannot give one card number to two members.
#include "support/activities/StatusFormFixture.h"

#include "activities/forms/ActivityInitiation.h"
#include "components/edits/DBPictureEdit.h"
#include "entry/payment/DuesActivityForm.h"
#include "platform/data/DatabaseError.h"
#include "records/controls/DBControls.h"
#include "support/SecondAttachment.h"

namespace activities::test {
namespace {

// Drives the initiation form on member 7. Options, today's date and the member's row have to be
// set before Start, because the form works out its date and card number while it loads.
class InitiationForm : public StatusFormFixture {
protected:
    void SetUp() override {
        StatusFormFixture::SetUp();
        AddCardGenerator();
        // Options the module stores land in the same map the tests fill, so a test can read back
        // what was kept.
        module->StoreOptionValue = [this](const QString& name, const QString& value) { options.insert(name, value); };
    }
    // Stores the status first, then opens the transaction and chooses the activity, so the form
    // loads with that status in place. By default this is a member of status "W" in an ordinary
    // initiation.
    void Start(const char* status = "W", const char* activity = "Initiation") {
        Exec(QStringLiteral("update MEMBER set MEMBER_STATUS_CODE = '%1' where MEMBER_TABLE_ID = 7").arg(QString::fromLatin1(status)));
        // An open dataset would keep the member types read earlier, so it is closed before the
        // transaction starts.
        if (module->MemberTypeSDS.Active())
            module->MemberTypeSDS.Close();
        StartOnMember7();
        Choose(QString::fromLatin1(activity));
    }
    TActivityInitiationForm& Form() { return FormAs<TActivityInitiationForm>(); }
    // Chooses a member type in the form's list as the clerk does.
    void ChooseType(const QString& type) {
        TDBComboBox& list = *Form().MEmber_Type_Lookup;
        // The drop-down handler runs first, as it does for a clerk, so that the list is ready
        // before the type is looked up in it.
        Form().MEmber_Type_LookupDropDown();
        const int index = list.findText(type);
        // A missing type ends only this helper, not the test that called it, so later failures in
        // the same test may follow from this one.
        ASSERT_GE(index, 0) << type.toStdString();
        list.setCurrentIndex(index);
        // Changing the index in code does not emit activated, which Qt sends only for a user's
        // choice, so it is emitted here to set off the form's handling.
        emit list.activated(index);
    }
    QDate InitiationDate() { return module->MemberBDS.FieldByName("INITIATION_DATE")->AsDate(); }
};

TEST_F(InitiationForm, TheInitiationDateIsTodayButNeverAfterTheBatchPeriod) {
    // The batch period ends on 31 March 2024. 15 March is before it and stays; 10 April is after
    // it and is cut back to 31 March; for local 0018, 15 March becomes 1 March.
    const struct {
        const char* name;
        QDate today;
        const char* local;
        QDate expected;
    } cases[] = {
        {"before the batch period's end", QDate(2024, 3, 15), "0048", QDate(2024, 3, 15)},
        {"after it", QDate(2024, 4, 10), "0048", QDate(2024, 3, 31)},
        {"the local that initiates on the first", QDate(2024, 3, 15), "0018", QDate(2024, 3, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The day is copied into the function, which stays in the module after this pass of the
        // loop.
        module->Today = [day = c.today] { return day; };
        options.insert("LocalNumber", c.local);
        // The office's local and the member's local are given the same code, so the member belongs
        // to the office that initiates.
        Exec(QStringLiteral("update MEMBER set LOCAL_CODE = '%1' where MEMBER_TABLE_ID = 7").arg(QString::fromLatin1(c.local)));
        Start();
        EXPECT_EQ(InitiationDate(), c.expected) << Messages().toStdString();
        EXPECT_EQ(module->TransactionBDS.FieldByName("EFFECTIVE_DATE")->AsDate(), c.expected);
        EXPECT_TRUE(MemberText("MEMBER_TYPE_CODE").isEmpty()) << "the clerk chooses the type";
        // Both the dues and the initiation charge are paid through the end of the initiation's
        // month: 15 March and 1 March alike give 31 March.
        EXPECT_EQ(Chooser().Charges().GetPaidThruDate("D"), LastDayOfMonth(c.expected));
        EXPECT_EQ(Chooser().Charges().GetPaidThruDate("I"), LastDayOfMonth(c.expected));
        TearDown();
        SetUp();
    }
}

TEST_F(InitiationForm, TypeFPMovesTheFirstOfMonthInitiationToThePreviousMonth) {
    module->Today = [] { return QDate(2024, 3, 15); };
    options.insert("LocalNumber", "0018");
    Exec("update MEMBER set LOCAL_CODE = '0018' where MEMBER_TABLE_ID = 7");
    Start();
    ChooseType("FP");
    // The local's rule first turns 15 March into 1 March, and type FP then takes it back one month
    // to 1 February. The form's own date has to follow the member's.
    EXPECT_EQ(InitiationDate(), QDate(2024, 2, 1));
    EXPECT_EQ(Form().ActivityDate, QDate(2024, 2, 1));
}

TEST_F(InitiationForm, ChoosingTheTypeIssuesTheCardAsTheActivityHasIt) {
    // The last two cases start from the same card, 7000001, and differ only in the activity, so
    // the activity alone decides whether the card is kept.
    const struct {
        const char* name;
        const char* activity;
        const char* card;
        const char* expected;
    } cases[] = {
        {"a new applicant gets the type's next number", "Initiation", "", "1000001"},
        {"a replaced number is replaced", "Initiation", "C700", "1000001"},
        // Under activity "P" the change counts as one from "AP": a permanent card stays.
        {"under P a permanent card stays", "Initiation P", "7000001", "7000001"},
        {"without P a permanent card is replaced", "Initiation", "7000001", "1000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Added on each pass, because the fixture is rebuilt between cases, and read again so that
        // the chooser knows the new activity.
        AddActivityType(*db_, "P", 40, "Initiation P", QString(), "TActivityInitiationForm", "A");
        Reread();
        Exec(QStringLiteral("update MEMBER set CARD_NUMBER = '%1' where MEMBER_TABLE_ID = 7").arg(QString::fromLatin1(c.card)));
        // With no type stored, choosing "A" is a real change and sets off the card handling.
        Exec("update MEMBER set MEMBER_TYPE_CODE = NULL where MEMBER_TABLE_ID = 7");
        Start("W", c.activity);
        ChooseType("A");
        EXPECT_EQ(MemberText("CARD_NUMBER"), c.expected) << Messages().toStdString();
        EXPECT_EQ(MemberText("MEMBER_TYPE_CODE"), "A");
        TearDown();
        SetUp();
    }
}

TEST_F(InitiationForm, APreInitiatedMemberKeepsTheCardItWasGiven) {
    options.insert("IssueCardNumbersOnPreInit", "T");
    Exec("update MEMBER set CARD_NUMBER = '1234' where MEMBER_TABLE_ID = 7");
    Start("IP");
    // The number is still the given one although the generator could have issued 1000001; the form
    // also remembers it as the card issued earlier.
    EXPECT_EQ(MemberText("CARD_NUMBER"), "1234");
    EXPECT_EQ(Form().FOldIssuedCardNumber, "1234");
    TearDown();
    SetUp();
    options.insert("IssueCardNumbersOnPreInit", "T");
    Exec("update MEMBER set CARD_NUMBER = NULL where MEMBER_TABLE_ID = 7");
    // No type is chosen here, so the number checked next can only come from loading the form.
    Start("IP");
    EXPECT_EQ(MemberText("CARD_NUMBER"), "1000001") << "one without a card gets it at once";
}

TEST_F(InitiationForm, TheTypeSavedIsProposedToTheNextInitiation) {
    Start();
    ChooseType("BA");
    // Called directly, so the test shows what this step stores without going through a whole save.
    Form().AfterSave();
    EXPECT_EQ(options.value("DefaultNewMemberType"), "BA");
}

TEST_F(InitiationForm, ValidationListsTheMissingItems) {
    Start();
    try {
        Form().ValidateActivity();
        // Reached only if validation did not throw; without it a form that accepts the missing
        // type would pass unnoticed.
        FAIL() << "an initiation without a type passed";
    } catch (const std::exception& e) {
        // The whole text is compared, so the message must name the type and nothing else; the
        // choice made below is then enough for validation to pass.
        EXPECT_EQ(ExceptionMessage(e), "Please fill in the following:\rMember Type\r\n");
    }
    ChooseType("A");
    EXPECT_TRUE(Form().ValidateActivity()) << Messages().toStdString();
}

TEST_F(InitiationForm, NMToABANeverTouchesTheInitiationRow) {
    // The 'I' charge type and the paid row must exist beforehand, or there would be nothing that
    // the change could wrongly move.
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values ('I', 'M', 5, 'T')");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
         "values (7, 'I', '2019-06-30', '2019-06-30')");
    Exec("update MEMBER set MEMBER_TYPE_CODE = 'FP', INITIATION_DATE = '2019-06-10' where MEMBER_TABLE_ID = 7");
    Start("A", "NM to A/BA");
    auto& nm = FormAs<TActivityNMtoABForm>();
    ChooseType("BA");
    // An initiation would have moved this date to the end of its own month; here it stays at June
    // 2019 while the change itself takes the batch period, 31 March 2024.
    EXPECT_EQ(Chooser().Charges().GetPaidThruDate("I"), QDate(2019, 6, 30)) << Messages().toStdString();
    EXPECT_EQ(nm.ActivityDate, QDate(2024, 3, 31));
    EXPECT_EQ(module->TransactionBDS.FieldByName("EFFECTIVE_DATE")->AsDate(), QDate(2024, 3, 31));
    EXPECT_TRUE(nm.LastNameEdit->isHidden());
}

TEST_F(InitiationForm, TwoWorkstationsNeverGiveOneCardToTwoMembers) {
    // Makes sure member 8 exists whether or not the fixture already has one, as the other
    // workstation needs a second member to give the number to.
    Exec("update or insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, INACTIVE_RECORD) values (8, 'OTHER', "
         "'ONE', 'F') matching (MEMBER_TABLE_ID)");
    Start();
    ChooseType("A");
    const QString drawn = MemberText("CARD_NUMBER");
    ASSERT_EQ(drawn, "1000001") << Messages().toStdString();
    // A separate connection to the same database file stands for the other workstation, so it sees
    // only what the database holds and not this module's unsaved changes.
    SecondAttachment other(db_->Path());
    // The other workstation's initiation draws from the same generator meanwhile: the next number.
    EXPECT_EQ(other.Scalar("select V from NEXT_CARD_NUMBER(1)").toString(), "1000002");
    // And one who types this workstation's number by hand and saves first makes this save refuse it.
    other.Scalar("update MEMBER set CARD_NUMBER = '1000001' where MEMBER_TABLE_ID = 8 returning MEMBER_TABLE_ID");
    // The result is judged by the stored row and the messages below, as this save is meant to be
    // refused.
    Save();
    // The member's stored card is still the one from before the initiation, so the refused save
    // left it unchanged.
    EXPECT_EQ(Stored("select CARD_NUMBER from MEMBER where MEMBER_TABLE_ID = 7"), "C700");
    // The message has to name the number in dispute, so the clerk can tell which card is already
    // taken.
    EXPECT_TRUE(Messages().contains("1000001")) << Messages().toStdString();
}

}  // namespace
}  // namespace activities::test
