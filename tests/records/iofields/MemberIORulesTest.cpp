// The member screen's rules for the fields the international office keeps: the stamping of the hidden
// audit transaction at a save (DISPLAY_CODE "F", the address and SSN bits), the SSN uniqueness check
// with the number as a parameter, the mock SSN, the bad-address flag after an address change, the
// country of a Canadian province and the IO trigger date.
#include "records/fixtures/MemberScreenFixture.h"

#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "records/helper/ORVUMemberHelperForm.h"
#include "records/iofields/MemberIOFieldHelper.h"
#include "records/iofields/MemberIORules.h"

#include <QAction>
#include <QPushButton>

namespace {

using namespace MemberIORules;

// Drives the rules through an opened member screen. The plain TEST cases at the end of the
// namespace call the rule functions directly and need neither screen nor database.
class MemberIORulesScreen : public MemberScreenFixture {
protected:
    // The base set-up comes first because db_, options_ and the login are used right after it. The
    // audited fields and options are in place before the screen opens.
    void SetUp() override {
        MemberScreenFixture::SetUp();
        // FIRST_NAME_MIXED and MEMBER_ID are changed by the transaction test, ZIP by the
        // bad-address test. No address line is added here, although an address change is expected
        // to leave a transaction as well.
        for (const char* field : {"FIRST_NAME_MIXED", "MEMBER_ID", "ZIP"})
            db_->Exec("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME) values ('MEMBER', ?)", {QString::fromLatin1(field)});
        // The home local. The cases below count a member as belonging to it when LOCAL_CODE is
        // "0048" and as foreign with "0077".
        options_[QStringLiteral("LocalNumber")] = QStringLiteral("0048");
        options_[QStringLiteral("AllowDuplicateMemberID")] = QStringLiteral("False");
        LoginAs("clerk1");
        screen = OpenScreen();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use the screen without checking it again.
        ASSERT_NE(screen, nullptr);
    }
    // Loads the member and switches the screen to editing, which the tests need before they type.
    // It returns void because ASSERT_EQ can only be used in such a function.
    void Open(int member) {
        screen->GetMemberRecord(QString::number(member));
        ASSERT_EQ(screen->CurrentMemberTableID(), member);
        screen->bbEdit->click();
    }
    TMemberIOFieldHelper& IO() { return *screen->Helper->IOFields; }

    TMemberForm* screen = nullptr;
};

// Saves one change per case on a member of its own and reads back the one transaction the save
// left. DISPLAY_CODE "F" and the STATUS bits are judged separately: an address change sets its bit
// without "F", an SSN change gives both.
TEST_F(MemberIORulesScreen, TheSaveStampsTheAuditTransactionForTheInternationalOffice) {
    enum class TChange { FirstName, Address, SSN };
    struct TCase {
        const char* name;
        const char* status;
        const char* type;
        const char* local;
        TChange change;
        // Whether DISPLAY_CODE must be "F"; bits below is the exact STATUS expected, 0 when
        // neither address nor SSN changed.
        bool reported;
        int bits;
    };
    // The first row meets all conditions for "F". The next three each break one of them (type,
    // status, local), so a failure points to the condition that was lost.
    const TCase cases[] = {
        {"a name change of an active A member of the home local", "A", "A", "0048", TChange::FirstName, true, 0},
        {"type FP", "A", "FP", "0048", TChange::FirstName, false, 0},
        {"not active", "I", "A", "0048", TChange::FirstName, false, 0},
        {"another local", "A", "A", "0077", TChange::FirstName, false, 0},
        {"an address change", "A", "A", "0048", TChange::Address, false, kAddressChangedStatus},
        {"an SSN change", "A", "A", "0048", TChange::SSN, true, kSSNChangedStatus},
    };
    int member = 30;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new member for every case keeps the row count at one. The first case gets 31, and with
        // it the name CASE31, the card number K-31 and the SSN 555-00-0031, padded to four digits.
        // Distinct SSNs matter because duplicates are switched off in SetUp.
        ++member;
        AddMember(member, QStringLiteral("CASE%1").arg(member), "PAT", QStringLiteral("555-00-%1").arg(member, 4, 10, QChar(u'0')),
                  "1 Case St", "Denver");
        // Status, type, local and card number are written before Open, so the screen loads the
        // member with them already set.
        db_->Exec("update MEMBER set MEMBER_STATUS_CODE = ?, MEMBER_TYPE_CODE = ?, LOCAL_CODE = ?, CARD_NUMBER = ? "
                  "where MEMBER_TABLE_ID = ?",
                  {QString::fromLatin1(c.status), QString::fromLatin1(c.type), QString::fromLatin1(c.local),
                   QStringLiteral("K-%1").arg(member), member});
        Open(member);
        switch (c.change) {
        case TChange::FirstName: Type(screen, "FirstNameEdit", "Patrick"); break;
        case TChange::Address: Type(screen, "Address1Edit", "2 Case St"); break;
        // The SSN goes in through the dataset and not through an edit control, so Edit() has to
        // come first, and UpdateButtonState() is called by hand before Save is clicked.
        case TChange::SSN:
            screen->MemberSDS->Edit();
            screen->MemberSDS->FieldByName("MEMBER_ID")->SetAsString(QStringLiteral("555-11-%1").arg(member, 4, 10, QChar(u'0')));
            screen->UpdateButtonState();
            break;
        }
        TDialogTestScope dialogs;
        screen->SaveButton->click();
        // None of these saves should ask or report anything. An unexpected dialog fails the case
        // with its own text, and the checks below still run.
        for (const TDialogRequest& shown : TDialogTestHook::Shown())
            ADD_FAILURE() << shown.text.toStdString();
        const auto rows = db_->Rows("select DISPLAY_CODE, STATUS, SNAP_CARD_NUMBER, SNAP_FIRST_NAME from MEMBER_TRANSACTION "
                                    "where MEMBER_TABLE_ID = ?",
                                    {member});
        // Fatal, because the lines below index the first row. It also proves that one save leaves
        // one transaction and not one per changed field.
        ASSERT_EQ(rows.size(), 1u);
        // Compares two truths, so a case with reported false asks just that the code is not "F",
        // whatever else it holds.
        EXPECT_EQ(rows[0][0].toString() == QLatin1String("F"), c.reported);
        EXPECT_EQ(rows[0][1].toInt(), c.bits);
        EXPECT_EQ(rows[0][2].toString(), QStringLiteral("K-%1").arg(member)) << "the member's snapshot";
    }
}

// First asks the lookup itself, then the screen's check built on the same rule, with a number
// whose quote would end an SQL literal early if it were put into the statement's text.
TEST_F(MemberIORulesScreen, ADuplicateSSNWithAQuoteIsFoundAndRefused) {
    const QString quoted = QStringLiteral("12'-45-6789");
    db_->Exec("update MEMBER set MEMBER_ID = ? where MEMBER_TABLE_ID = 12", {quoted});
    Open(11);
    TDatabase& database = *screen->MainDatasetAssistant.Connection();
    // Member 12 was given the number above, so a question on behalf of member 11 answers 12, the
    // holder's id.
    EXPECT_EQ(MemberHoldingSSN(database, quoted, 11), 12) << "the quote travels as part of the value";
    // Inside a quoted literal this value would turn the condition into '' or ''='', which is true
    // for every row. As a parameter it is merely a number nobody holds, and 0 means no holder.
    EXPECT_EQ(MemberHoldingSSN(database, QStringLiteral("' or ''='"), 11), 0);

    screen->MemberSDS->Edit();
    screen->MemberSDS->FieldByName("MEMBER_ID")->SetAsString(quoted);
    TDialogTestScope dialogs;
    // The answer is queued before the call, because the message is shown and answered while
    // IMHValidateSSN runs.
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(IO().IMHValidateSSN());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              "The SSN entered already exists in the member database.  Please enter a different value.");
    EXPECT_EQ(screen->MemberSDS->FieldByName("MEMBER_ID")->AsString(), "123-45-6789") << "the old value is back";

    // The option is changed with the screen already open and still takes effect, so the check must
    // look it up when it runs. The same number that was refused above now passes.
    options_[QStringLiteral("AllowDuplicateMemberID")] = QStringLiteral("True");
    screen->MemberSDS->FieldByName("MEMBER_ID")->SetAsString(quoted);
    EXPECT_TRUE(IO().IMHValidateSSN()) << "duplicates allowed";
}

// Calls SSNRefusal directly; the screen serves just to lend its database connection. An empty
// answer means the value is accepted, a text is the reason for the refusal.
TEST_F(MemberIORulesScreen, AnEmptiedSSNIsRefusedWithTheMessageOfTheMemberType) {
    TDatabase* database = nullptr;
    Open(11);
    database = screen->MainDatasetAssistant.Connection();
    // NewValue is left unset, so the input stands for an SSN that was there and has been deleted.
    TSSNCheckInput input;
    input.OldValue = QStringLiteral("123-45-6789");
    input.MemberTypeCode = QStringLiteral("A");
    EXPECT_EQ(SSNRefusal(*database, input), "A valid SSN is a required for \"A\" type members.");
    input.MemberTypeCode = QStringLiteral("BA");
    // Canada changes the wording from SSN to SIN, and type "BA" gets a different sentence from
    // type "A".
    input.Canada = true;
    EXPECT_TRUE(SSNRefusal(*database, input).startsWith("The SIN is a required field.  If no SIN is available"));
    input.NewValue = input.OldValue;
    EXPECT_TRUE(SSNRefusal(*database, input).isEmpty()) << "an unchanged value passes";
}

// One dialog scope covers both halves, so the count of one at the end shows that the second
// member's number was made silently.
TEST_F(MemberIORulesScreen, TheMockSSNIsRefusedForTypeAAndMadeForOthers) {
    db_->Exec("update MEMBER set MEMBER_TYPE_CODE = 'A' where MEMBER_TABLE_ID = 11");
    db_->Exec("update MEMBER set MEMBER_TYPE_CODE = 'BA' where MEMBER_TABLE_ID = 12");
    Open(11);
    ASSERT_NE(IO().GenerateMockSSN1, nullptr);
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    IO().GenerateMockSSN1->trigger();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "'Mock' SSN not allowed for 'A' members.");
    EXPECT_EQ(screen->MemberSDS->FieldByName("MEMBER_ID")->AsString(), "123-45-6789");

    // Reverting ends the edit of member 11 before member 12 is loaded into the same screen.
    screen->RevertButton->click();
    Open(12);
    IO().GenerateMockSSN1->trigger();
    // The number is in the dataset's field as soon as the action has run; nothing has been saved
    // at this point.
    EXPECT_EQ(screen->MemberSDS->FieldByName("MEMBER_ID")->AsString(), "999-99-0000");
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u) << "no message for a number made";
}

// The flag lives in MEMBER_OTHER while the ZIP is typed on the screen, so each case sets the flag
// before opening, saves, and reads it back from the database.
TEST_F(MemberIORulesScreen, AnAddressChangeSetsOrKeepsTheBadAddressFlag) {
    struct TCase {
        const char* name;
        const char* flag;
        const char* zip;
        TModalResult answer;  // mrNone: no question
        const char* flagAfter;
    };
    // An emptied ZIP ends flagged without a question, from "T" as from "F". A new ZIP on a flagged
    // address leaves the decision to the user: mrYes gives "F", mrNo leaves "T".
    const TCase cases[] = {
        {"emptying a flagged ZIP asks nothing and keeps the flag", "T", "", mrNone, "T"},
        {"emptying the ZIP of an unflagged address flags it", "F", "", mrNone, "T"},
        {"a new ZIP of a flagged address may unflag it", "T", "80301", mrYes, "F"},
        {"or not", "T", "80301", mrNo, "T"},
    };
    int member = 40;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ++member;
        AddMember(member, QStringLiteral("ZIP%1").arg(member), "KIM", QStringLiteral("555-22-%1").arg(member, 4, 10, QChar(u'0')),
                  "3 Zip Rd", "Denver");
        db_->Exec("update MEMBER_OTHER set BAD_ADDRESS = ? where MEMBER_TABLE_ID = ?", {QString::fromLatin1(c.flag), member});
        Open(member);
        Type(screen, "ZipEdit", QString::fromLatin1(c.zip));
        TDialogTestScope dialogs;
        // An answer is queued just for the cases that expect the question, and the count below
        // then checks that it was asked once or not at all.
        if (c.answer != mrNone)
            TDialogTestHook::Push(c.answer);
        screen->SaveButton->click();
        const auto& shown = TDialogTestHook::Shown();
        ASSERT_EQ(shown.size(), c.answer == mrNone ? 0u : 1u);
        if (!shown.empty())
            EXPECT_EQ(shown[0].text, "Uncheck Bad Address?");
        EXPECT_EQ(db_->Scalar("select BAD_ADDRESS from MEMBER_OTHER where MEMBER_TABLE_ID = ?", {member}).toString(),
                  QString::fromLatin1(c.flagAfter));
    }
}

// Both options are needed here: one makes the save offer the clearing, the other spares the
// "Eligible" row from it.
TEST_F(MemberIORulesScreen, AnAddressChangeMayClearThePoliticalDivisionsButTheEligibleOne) {
    options_[QStringLiteral("ResetPoliticalDivisions")] = QStringLiteral("True");
    options_[QStringLiteral("ExemptEligible")] = QStringLiteral("True");
    for (const char* type : {"HOUSE", "SENATE", "Eligible"})
        db_->Exec("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE) "
                  "values (11, 'US', 'CO', ?, 'X')",
                  {QString::fromLatin1(type)});
    // A row of another member, to show that the delete is limited to the member being saved.
    db_->Exec("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE) values (12, 'US', "
              "'CO', 'HOUSE')");
    Open(11);
    Type(screen, "CityEdit", "Golden");
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrYes);
    screen->SaveButton->click();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Would you like to clear this member's political division information?");
    // Three rows were inserted for member 11; HOUSE and SENATE go, and the next check shows that
    // the remaining one is "Eligible".
    EXPECT_EQ(Count("MEMBER_DIVISION where MEMBER_TABLE_ID = 11"), 1);
    EXPECT_EQ(Count("MEMBER_DIVISION where MEMBER_TABLE_ID = 11 and DIVISION_TYPE_CODE = 'Eligible'"), 1);
    EXPECT_EQ(Count("MEMBER_DIVISION where MEMBER_TABLE_ID = 12"), 1) << "another member's rows stay";
    EXPECT_EQ(MemberValue(11, "CITY_MIXED"), "Golden");
}

// The country follows the typed state at once, without a save: "ON" gives CANADA, and "CO" empties
// the field again instead of leaving the old country.
TEST_F(MemberIORulesScreen, AChosenCanadianProvinceSetsTheCountryAndAStateClearsIt) {
    Open(11);
    Type(screen, "StateEdit", "ON");
    EXPECT_EQ(screen->MemberSDS->FieldByName("COUNTRY")->AsString(), "CANADA");
    Type(screen, "StateEdit", "CO");
    EXPECT_TRUE(screen->MemberSDS->FieldByName("COUNTRY")->AsString().isEmpty());
}

TEST_F(MemberIORulesScreen, TheMemberShowsTheIOTriggerDateOfItsPension) {
    db_->Exec("update MEMBER_OTHER set PENSION_EFFECTIVE_DATE = '2024-06-15' where MEMBER_TABLE_ID = 11");
    Open(11);
    // Five months before 15 June 2024 is 15 January 2024. The date is computed for display in the
    // dataset and has no column to be saved to.
    EXPECT_EQ(screen->MemberOtherBDS->FieldByName("IO_Trigger_Date")->AsDate(), QDate(2024, 1, 15));
    Type(screen, "Address1Edit", "9 Pension Way");
    screen->SaveButton->click();
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "9 Pension Way") << "the calculated field is not written";
}

TEST(MemberIORules, CanadianProvincesAndTerritories) {
    // Older and newer codes both count, NF beside NL and PQ beside QC, and the lower-case "yt"
    // shows that case does not matter.
    for (const char* code : {"AB", "BC", "MB", "NB", "NF", "NL", "NT", "NU", "NS", "ON", "PE", "PQ", "QC", "SK", "yt"})
        EXPECT_TRUE(IsCanadianProvince(QString::fromLatin1(code))) << code;
    // "ONT" begins with a valid code but must fail, so the whole text is compared and not its
    // first two letters.
    for (const char* code : {"CO", "NY", "", "ONT"})
        EXPECT_FALSE(IsCanadianProvince(QString::fromLatin1(code))) << code;
    EXPECT_EQ(CountryForState(QStringLiteral("qc")), "CANADA");
    EXPECT_TRUE(CountryForState(QStringLiteral("WA")).isEmpty());
}

TEST(MemberIORules, TheIOTriggerDateIsFiveMonthsBeforeThePensionWithoutARequest) {
    // A null value that still has the date type, as an empty date column would give.
    const QVariant none(QMetaType::fromType<QDate>());
    struct TCase {
        QVariant requested, effective;
        QDate trigger;
    };
    // A real request date suppresses the trigger, and so does a missing pension date. 1899-12-31
    // counts as no date: as the pension date it gives no trigger, as the request it does not
    // suppress one. In the last row five months before 31 July would be 31 February, which becomes
    // the 29th in the leap year 2024.
    const TCase cases[] = {
        {none, QDate(2024, 6, 15), QDate(2024, 1, 15)},
        {QDate(2024, 2, 1), QDate(2024, 6, 15), QDate()},
        {none, none, QDate()},
        {none, QDate(1899, 12, 31), QDate()},
        {QDate(1899, 12, 31), QDate(2024, 7, 31), QDate(2024, 2, 29)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IOTriggerDate(c.requested, c.effective), c.trigger) << c.effective.toDate().toString(Qt::ISODate).toStdString();
}

// The routine's answer is a single text that carries either a code or a number. "amember" and
// "ERROR" become messages, an empty answer becomes the support message, and the number passes
// through unchanged. The flag chooses between SIN and SSN in the wording.
TEST(MemberIORules, TheMockNumberRoutinesAnswers) {
    EXPECT_EQ(MockSSNOutcome("amember", true, "Ostrivo").Message, "'Mock' SIN not allowed for 'A' members.");
    EXPECT_TRUE(MockSSNOutcome("ERROR", false, "Ostrivo").Message.startsWith("All available 'mock' SSNs have been used in "
                                                                             "your Ostrivo Member database."));
    EXPECT_EQ(MockSSNOutcome("", false, "Ostrivo").Message, "Could not generate mock SSN. Please contact support.");
    EXPECT_EQ(MockSSNOutcome("999-99-0001", false, "Ostrivo").Number, "999-99-0001");
}

}  // namespace
