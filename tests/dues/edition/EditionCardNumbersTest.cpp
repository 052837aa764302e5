// Card numbers of the union edition: issued from the member type's generator, kept when permanent,
// checked against other members when typed and again inside the save; social-security numbers checked
// against other members; and the activity a new member entered on the payment side starts with.
#include "db/access/NoBDEDatabase.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "support/SecondAttachment.h"
#include "support/TestDatabaseName.h"
#include "support/dues/EditionModuleFixture.h"

namespace dues::test {
namespace {

// The tests work on members 7 and 8, whose stored cards are C700 and C800 at the start. The card
// generator is added after the base set-up, and its first draw is 1000001.
class EditionCardNumbers : public EditionModuleFixture<> {
protected:
    void SetUp() override {
        EditionModuleFixture::SetUp();
        AddCardGenerator();
    }
    // Asks the table and not the open dataset, so a card that was typed but not saved does not
    // show here.
    QString StoredCard(int member) {
        return Scalar(QStringLiteral("select CARD_NUMBER from MEMBER where MEMBER_TABLE_ID = %1").arg(member)).toString();
    }
    void SetStoredCard(int member, const QString& card) {
        Exec(QStringLiteral("update MEMBER set CARD_NUMBER = '%1' where MEMBER_TABLE_ID = %2").arg(card).arg(member));
    }
    // VerifyEdit comes first because a field can be set only while its dataset is in an edit
    // state. Post ends the edit, but the table gets the card with SaveTransaction.
    void TypeCard(const QString& card) {
        TCustDuesActivityDataForm::VerifyEdit(module->MemberBDS);
        module->MemberBDS.FieldByName("CARD_NUMBER")->SetAsString(card);
        module->MemberBDS.Post();
    }
    // Members 20.. holding the given card numbers.
    void AddHolders(const QStringList& cards) {
        for (const QString& card : cards)
            Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CARD_NUMBER) values (%1, 'HOLDER', '%2')")
                     .arg(nextHolder_++)
                     .arg(card));
    }
    // Runs on across calls within a test, so a second call of AddHolders does not repeat a key:
    // three holders take 20 to 22 and the next one 23.
    int nextHolder_ = 20;
    // A draw logs this line when it starts, so the result is the number of draws since the log was
    // last cleared.
    int Draws() { return int(log.count("Getting new book number")); }
};

// A card is permanent when it is a whole number from 6000000 up, with spaces around it ignored.
// The limit itself counts, 5999999 does not, and a sign, a letter or a fraction rules the card
// out. The 30-digit number is far beyond 64 bits and must still count as permanent instead of
// failing on overflow.
TEST_F(EditionCardNumbers, PermanentCardNumbers) {
    struct Case {
        const char* card;
        bool permanent;
    } cases[] = {{"6000000", true}, {" 6000000 ", true}, {"5999999", false}, {"", false}, {"C700", false},
                 {"-6000001", false}, {"6000000.5", false}, {"123456789012345678901234567890", true}};
    for (const Case& c : cases)
        EXPECT_EQ(TCustORVUDuesActivityDataForm::HasPermanentCardNumber(QString::fromLatin1(c.card)), c.permanent)
            << "'" << c.card << "'";
}

// The cases depend on their order. Both issuing cases draw from one generator, and reverting the
// transaction does not give a number back, so the second gets 1000001 and the third 1000002.
TEST_F(EditionCardNumbers, AChangeOfMemberTypeKeepsAPermanentCardAndReplacesAnyOther) {
    struct Case {
        const char* card;
        const char* oldType;
        bool issued;
        const char* after;
    } cases[] = {{"6000000", "B", false, "6000000"},
                 {"5999999", "B", true, "1000001"},
                 {"6000000", "", true, "1000002"}};  // a new member (no old type) always gets one
    for (const Case& c : cases) {
        // The card is stored before StartFor, so that the member data loaded there already has it.
        SetStoredCard(7, QString::fromLatin1(c.card));
        StartFor(7);
        EXPECT_EQ(edition->SetNewCardNumber(QString::fromLatin1(c.oldType), "A"), c.issued) << c.card;
        EXPECT_EQ(module->MemberBDS.FieldByName("CARD_NUMBER")->AsString(), c.after) << c.card;
        // Reverting and closing drops the issued card, so the next case loads the member again
        // from the table.
        module->RevertTransaction();
        module->CloseFormDatasets();
    }
}

TEST_F(EditionCardNumbers, TypedCardNumbersAreCheckedAgainstOtherMembers) {
    // TEMP and IOCORR are given to real holders, so the false results for them below come from the
    // rule for placeholders and not from a lack of matching rows.
    AddHolders({"TEMP", "TEMP", "IOCORR"});
    EXPECT_TRUE(edition->DoesThisCardNumberExist(7, "c800")) << "a card typed in lower case is found taken";
    EXPECT_TRUE(edition->DoesThisCardNumberExist(7, " C800 "));
    EXPECT_FALSE(edition->DoesThisCardNumberExist(8, "c800")) << "the member's own card";
    EXPECT_FALSE(edition->DoesThisCardNumberExist(7, "C999"));
    for (const char* placeholder : {"TEMP", "temp", "IOCORR", "iocorr", "", "  "})
        EXPECT_FALSE(edition->DoesThisCardNumberExist(7, QString::fromLatin1(placeholder))) << placeholder;

    // The member's own row first does not hide another holder.
    AddHolders({"C700"});
    EXPECT_TRUE(edition->DoesThisCardNumberExist(7, "C700"));
}

TEST_F(EditionCardNumbers, TheSecondDrawIsIssuedWhenTheFirstIsTaken) {
    // The details fields read below bear the names of these two parameters, which are in place
    // before the activity is started.
    Exec("insert into ACTIVITY_STRUCTURE (PARAMETER_CODE, PARAMETER_DATATYPE, DESCRIPTION) values "
         "('New_Card_Number', '1', 'New card')");
    Exec("insert into ACTIVITY_STRUCTURE (PARAMETER_CODE, PARAMETER_DATATYPE, DESCRIPTION) values "
         "('Issued_NEW_Card_Number', '5', 'Card issued')");
    // Member 8 holds the number the generator will give first, so the first draw is rejected and
    // the second, 1000002, is issued.
    SetStoredCard(8, "1000001");
    StartFor(7);
    // Cleared after StartFor, so that the counts cover just the call under test.
    log.clear();
    EXPECT_TRUE(edition->SetNewCardNumber("", "A"));
    EXPECT_EQ(module->MemberBDS.FieldByName("CARD_NUMBER")->AsString(), "1000002");
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(log.count("finished Getting new book number"), 2);
    ASSERT_TRUE(module->ActivityDetailsPDS.Active());
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("New_Card_Number")->AsString(), "1000002");
    EXPECT_TRUE(module->ActivityDetailsPDS.FieldByName("Issued_NEW_Card_Number")->AsBoolean());

    ASSERT_TRUE(module->SaveTransaction());
    EXPECT_EQ(StoredCard(7), "1000002");
}

TEST_F(EditionCardNumbers, FiveTakenDrawsLeaveNoCardNumber) {
    // These are the first five numbers of the generator, one for each allowed try, so no draw
    // succeeds. With four holders the fifth draw would be issued.
    AddHolders({"1000001", "1000002", "1000003", "1000004", "1000005"});
    StartFor(7);
    log.clear();
    try {
        edition->SetNewCardNumber("", "A");
        FAIL() << "a taken number was issued";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Problem with card number settings.\rFailure to get a unique card number from the generator after 5 "
                  "tries.\rPlease verify card number generator ranges.\rWe strongly recommend you cancel this activity "
                  "and fix the card number ranges instead of manually adding card numbers.");
    }
    EXPECT_EQ(Draws(), 5);
    EXPECT_TRUE(log.contains("failed to get card after 5 trys"));
    // After the failure the field holds neither the old card nor the last rejected draw, so a
    // taken number cannot slip into a later save.
    EXPECT_TRUE(module->MemberBDS.FieldByName("CARD_NUMBER")->AsString().isEmpty());
    EXPECT_EQ(StoredCard(7), "C700") << "nothing is written before the save";
}

TEST_F(EditionCardNumbers, NoRangeInTheProgramsLayerNamesItsSequentialCodes) {
    // With the range switched off the generator has nothing to draw from. That is reported at once
    // with the code CNUM, and not as five failed tries.
    Exec("update GENERATOR_RANGE set ACTIVE_RANGE = 'F' where GENERATOR_CODE = 'CNUM'");
    StartFor(7);
    try {
        edition->SetNewCardNumber("", "A");
        FAIL() << "drawn without a range";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "There are no more card numbers available to be issued. Please add card "
                                               "numbers in Tools | Sequential Codes: Code CNUM");
    }
}

TEST_F(EditionCardNumbers, SocialSecurityNumbersOfOtherMembers) {
    Exec("update MEMBER set MEMBER_ID = '123-45-6789' where MEMBER_TABLE_ID = 8");
    edition->SSNsEncrypted = [] { return false; };
    EXPECT_TRUE(edition->DoesThisSSNExist(7, "123-45-6789"));
    EXPECT_FALSE(edition->DoesThisSSNExist(8, "123-45-6789")) << "the member's own number";
    EXPECT_FALSE(edition->DoesThisSSNExist(7, "987-65-4321"));

    // Enciphered, the stored form is compared.
    Exec("update MEMBER set MEMBER_ID = 'XXX-XX-6789', E_MEMBER_ID = 'enc:123-45-6789' where MEMBER_TABLE_ID = 8");
    edition->SSNsEncrypted = [] { return true; };
    // No cipher function is set yet. The check throws, because an answer of false would read as a
    // number nobody else has.
    EXPECT_THROW(edition->DoesThisSSNExist(7, "123-45-6789"), std::exception) << "the program's helper has no key: no guess";
    // A fixed prefix makes the enciphered form predictable: 123-45-6789 becomes enc:123-45-6789,
    // the value stored for member 8.
    edition->EncipherSSN = [](const QString& ssn) { return QStringLiteral("enc:") + ssn; };
    EXPECT_TRUE(edition->DoesThisSSNExist(7, "123-45-6789"));
    EXPECT_FALSE(edition->DoesThisSSNExist(8, "123-45-6789"));
    EXPECT_FALSE(edition->DoesThisSSNExist(7, "XXX-XX-6789"));
}

TEST_F(EditionCardNumbers, ACardGivenMeanwhileAtAnotherWorkstationIsRefusedBySave) {
    StartFor(7);
    // The check made while typing passes here, so the refusal further down can come only from the
    // check inside the save.
    ASSERT_FALSE(edition->DoesThisCardNumberExist(7, "C900"));
    TypeCard("C900");
    // Another workstation gives the same card to member 8 and saves first.
    SecondAttachment other(db_->Path());
    other.Rows("update MEMBER set CARD_NUMBER = 'C900' where MEMBER_TABLE_ID = 8");

    bool saved = true;
    QString message;
    // A refusal may arrive as a false result or as an exception. Both end with saved being false,
    // but the text is available from the exception alone.
    try {
        saved = module->SaveTransaction();
    } catch (const std::exception& e) {
        saved = false;
        message = QString::fromUtf8(e.what());
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(message.contains("C900 already belongs to another member")) << message.toStdString();
    EXPECT_EQ(StoredCard(7), "C700") << "nothing of the save was kept";
    // The claim belongs to the same transaction as the member row, so a refused save must not
    // leave one behind to block the card.
    EXPECT_EQ(Count("select count(*) from MEMBER_CARD_CLAIM"), 0);

    // A free card is written, with its claim.
    TypeCard("C901");
    ASSERT_TRUE(module->SaveTransaction());
    EXPECT_EQ(StoredCard(7), "C901");
    // This query selects the member's key and not a count, so the expected 7 is the member who
    // holds the claim.
    EXPECT_EQ(Count("select MEMBER_TABLE_ID from MEMBER_CARD_CLAIM where CARD_NUMBER = 'C901'"), 7);
}

TEST_F(EditionCardNumbers, TwoWorkstationsSavingOneCardAtOnceGiveItOnce) {
    // The other workstation's save of member 8 with card C950 is under way: its claim is written,
    // its transaction still open.
    TDatabase other;
    other.AliasName = QStringLiteral("OVTEST");
    other.DatabaseName = TestDatabaseName() + QStringLiteral("_B");
    other.Open();
    // Held by pointer so that the test can end the scope halfway, after the first refused save and
    // before the connection closes.
    auto elsewhere = std::make_unique<TTransactionScope>(other);
    // Matching on CARD_NUMBER makes both savers write the same claim row. The second one runs into
    // the first there, although the uncommitted change to member 8 is invisible to it and an
    // ordinary lookup finds the card free.
    ExecOne(other, QStringLiteral("update or insert into MEMBER_CARD_CLAIM (CARD_NUMBER, MEMBER_TABLE_ID) values "
                                  "('C950', 8) matching (CARD_NUMBER)"));
    ExecOne(other, QStringLiteral("update MEMBER set CARD_NUMBER = 'C950' where MEMBER_TABLE_ID = 8"));

    StartFor(7);
    ASSERT_FALSE(edition->DoesThisCardNumberExist(7, "C950")) << "not yet committed elsewhere";
    TypeCard("C950");
    QString message;
    try {
        EXPECT_FALSE(module->SaveTransaction());
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(message.contains("C950 is being given to another member at another workstation")) << message.toStdString();
    // The commit comes after the first refusal: until then the open claim gives the message about
    // another workstation, and from now on the stored card gives the one about another member.
    elsewhere->Commit();
    elsewhere.reset();
    EXPECT_EQ(StoredCard(7), "C700");
    EXPECT_EQ(StoredCard(8), "C950");

    // Tried again, the card is found taken.
    message.clear();
    // C950 is not typed again: the module still has it after the refused save, and the new attempt
    // checks it against what is now committed.
    try {
        EXPECT_FALSE(module->SaveTransaction());
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(message.contains("C950 already belongs to another member")) << message.toStdString();
    EXPECT_EQ(StoredCard(7), "C700");
    other.Close();
}

TEST_F(EditionCardNumbers, PlaceholderAndUnchangedCardsAreNotClaimed) {
    StartFor(7);
    // Many members may hold TEMP at the same time, while a claim ties a card to one member.
    // Claiming it would block the next member who gets the placeholder.
    TypeCard("TEMP");
    ASSERT_TRUE(module->SaveTransaction());
    EXPECT_EQ(StoredCard(7), "TEMP");
    EXPECT_EQ(Count("select count(*) from MEMBER_CARD_CLAIM"), 0);
}

// The dialog asks for an activity; the module records what it set up.
class ActivityDialog : public FakeNewMemberDialog {
public:
    // The flag is kept by reference because the module owns the dialog and destroys it; the value
    // has to outlive it for the test to read.
    ActivityDialog(Script& script, QString activity, bool& noSSN)
        : FakeNewMemberDialog(script), activity_(std::move(activity)), noSSN_(noSSN) {}
    void SetNoSSNRequired(bool noSSN) override { noSSN_ = noSSN; }
    QString NewRequestedActivity() const override { return activity_; }

private:
    QString activity_;
    bool& noSSN_;
};

// Notes the code and does not call the base method, so the tests see which activities were asked
// for, and in what order, without the work of setting them up.
class RecordingEdition : public TORVUEXPDuesActivityDataForm {
public:
    void SetupActivity(const QString& activityCode, bool) override { SetUp << activityCode; }
    QStringList SetUp;
};

// Keeps the pages in the order they were shown, so a test can look at the last one.
class PageScreen : public FakePaymentScreen {
public:
    void ShowPage(const QString& page) override { Pages << page; }
    QStringList Pages;
};

class EditionNewMember : public EditionModuleFixture<RecordingEdition> {
protected:
    // The lambda copies the activity, since it runs later, when the module asks for a dialog. It
    // reads memberScript and noSSN through this at that time, so a test may still change them
    // after this call.
    void Ask(const QString& activity) {
        module->NewMemberDialogFactory = [this, activity] {
            return std::make_unique<ActivityDialog>(memberScript, activity, noSSN);
        };
    }
    PageScreen pages;
    bool noSSN = false;
};

TEST_F(EditionNewMember, StartsTheActivityChosenInTheDialog) {
    // The chosen activity also decides the page that is shown last: N ends on the activity sheet
    // and X on the payment sheet.
    struct Case {
        const char* activity;
        const char* page;
    } cases[] = {{"N", "ActivitySheet"}, {"X", "PaymentSheet"}};
    int key = 900;
    for (const Case& c : cases) {
        module->PaymentScreen = &pages;
        module->OpenBatch(1, false);
        // The script's key is the one the new member gets. It rises with each case, because the
        // member with the earlier key has already been created.
        memberScript.key = key;
        Ask(QString::fromLatin1(c.activity));
        // Both recorders are emptied so that last() cannot return an entry from the case before.
        pages.Pages.clear();
        edition->SetUp.clear();
        EXPECT_EQ(module->CreateANewMemberWithMemberEnterForm(true, false), key);
        EXPECT_EQ(edition->FNewActivityForNewMember, c.activity);
        // The start sets up the default activity first; the chosen one comes last.
        ASSERT_FALSE(edition->SetUp.isEmpty());
        EXPECT_EQ(edition->SetUp.last(), c.activity);
        ASSERT_FALSE(pages.Pages.isEmpty());
        EXPECT_EQ(pages.Pages.last(), c.page);
        EXPECT_EQ(module->TransactionBDS.FieldByName("MEMBER_TABLE_ID")->AsInteger(), key);
        module->RevertTransaction();
        module->CloseFormDatasets();
        ++key;
    }
}

TEST_F(EditionNewMember, OpensThePaymentScreenWhenItIsNotOpen) {
    module->OpenBatch(1, false);
    Ask("N");
    int opened = 0;
    // PaymentScreen is not set in this test. The callback has to set it, as the module goes on
    // with that screen to start the transaction; the count shows that it is asked for once.
    edition->OpenPaymentScreen = [this, &opened] {
        ++opened;
        module->PaymentScreen = &pages;
    };
    EXPECT_EQ(module->CreateANewMemberWithMemberEnterForm(true, false), 900);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(module->TransactionBDS.FieldByName("MEMBER_TABLE_ID")->AsInteger(), 900);
    ASSERT_FALSE(edition->SetUp.isEmpty());
    EXPECT_EQ(edition->SetUp.last(), "N");
}

TEST_F(EditionNewMember, NoActivityOrNoTransactionAsked) {
    module->PaymentScreen = &pages;
    module->OpenBatch(1, false);
    // XX stands for no activity here: the member is still created and its key returned, but no
    // activity of that code is set up.
    Ask("XX");
    EXPECT_EQ(module->CreateANewMemberWithMemberEnterForm(true, false), 900);
    EXPECT_FALSE(edition->SetUp.contains("XX"));

    module->CloseFormDatasets();
    // Member 900 exists from the first half, so the second needs a key of its own.
    memberScript.key = 901;
    Ask("N");
    // The first argument is what asks for a transaction. With false the N chosen in the dialog is
    // not started, though the member is created.
    EXPECT_EQ(module->CreateANewMemberWithMemberEnterForm(false, false), 901);
    EXPECT_FALSE(edition->SetUp.contains("N")) << "the caller asked for no transaction";
}

TEST_F(EditionNewMember, TheCallersNoSSNRequiredReachesTheDialog) {
    module->OpenBatch(1, false);
    for (bool asked : {true, false}) {
        Ask("XX");
        // The flag starts as the opposite of what is asked, so the check fails if the dialog is
        // not told at all.
        noSSN = !asked;
        memberScript.key = asked ? 900 : 901;
        module->CreateANewMemberWithMemberEnterForm(false, asked);
        EXPECT_EQ(noSSN, asked);
    }
}

}  // namespace
}  // namespace dues::test
