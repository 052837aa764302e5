// The strike and registration-edit rules on real registrations: the limit's de- and re-activation,
// "remove all", the roll to the bottom of the book, one transaction for all of a strike's rows (a
// failing activity leaves nothing; a caller's open transaction stays the caller's), a strike that
// another workstation overtook, and the manual edit's activities.
#include "records/referral/ReferralFixture.h"

#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"
#include "support/SecondAttachment.h"

namespace {

// Runs the strike rules without any widgets: the recording host takes the place of the dialog and
// of the questions.
class StrikeRules : public ReferralFixture {
protected:
    RecordingReferralHost host;
    // Sets the dialog's choice and runs the rules on a new rules object. Replies to the questions
    // that follow must already be in host.Answers, otherwise they are answered No.
    bool Strike(int reg, TStrikeAction action, const QString& comment = {}) {
        host.Strike = TStrikeChoice{action, comment};
        return Rules(host).Strike(reg);
    }
};

// Runs four strikes around the limit of 3, two on each side of the boundary, and compares the
// question, the registration, the penalties and the activities.
TEST_F(StrikeRules, TheLimitDecidesDeactivationAndReactivation) {
    struct Case {
        const char* name;
        const char* active;
        int strikes;
        TStrikeAction action;
        const char* question;  // the start of the one question asked
        const char* activeAfter;
        int strikesAfter;
        std::vector<QString> actions;
    };
    // The total after the strike decides. 3 + 1 = 4 is above the limit and drops; 2 + 1 = 3 is
    // exactly the limit and stays active; 4 - 1 = 3 comes back; 5 - 1 = 4 is still above and stays
    // inactive.
    const std::vector<Case> cases = {
        {"fourth strike", "T", 3, TStrikeAction::Add, "Adding a Strike will make", "F", 4, {"Strike", "DROPPED"}},
        {"third strike", "T", 2, TStrikeAction::Add, "This will add a Strike for this applicant on Book INSIDE", "T", 3, {"Strike"}},
        {"remove from 4", "F", 4, TStrikeAction::Remove, "Removing a Strike will make", "T", 3, {"REMOVE Strike", "RE-ACTIVATE"}},
        {"remove from 5", "F", 5, TStrikeAction::Remove, "This will remove a Strike", "F", 4, {"REMOVE Strike"}},
    };
    // Raised before use, so the cases get 601 to 604 in table order; the checks after the loop
    // rely on 601 being the fourth strike and 603 the removal from 4.
    int reg = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registrations pile up on member 11. When 603 is re-activated, 602 is still active
        // and no qualified book exists, so neither stops a re-activation through a strike, unlike
        // one through the editor.
        AddRegistration(++reg, c.active, c.strikes);
        host.Asked.clear();
        // One Yes per case. A second question would get No and would also fail the count of
        // questions below.
        host.Answers = {true};
        EXPECT_TRUE(Strike(reg, c.action, "called"));
        ASSERT_EQ(host.Asked.size(), 1u);
        EXPECT_TRUE(host.Asked[0].startsWith(c.question)) << host.Asked[0].toStdString();
        EXPECT_EQ(RegValue(reg, "ACTIVE_REGISTRATION"), c.activeAfter);
        EXPECT_EQ(Strikes(reg), c.strikesAfter);
        // The total kept on the registration must follow the sum of its penalty rows.
        EXPECT_EQ(RegValue(reg, "CHECKMARK_TOTAL").toInt(), c.strikesAfter);
        const auto rows = Activities(reg);
        // A fatal check, because the loop below indexes both lists by the same position.
        ASSERT_EQ(rows.size(), c.actions.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i][0].toString(), c.actions[i]);
    }
    EXPECT_EQ(RegValue(601, "INACTIVE_REASON_CODE"), "STRIKES");
    EXPECT_EQ(Activities(601)[1][1].toString(), "EXCEED STRIKE LIMIT");
    EXPECT_EQ(RegValue(603, "INACTIVE_REASON_CODE"), "") << "re-activation clears the reason";
    EXPECT_EQ(Activities(603)[1][1].toString(), "STRIKE REMOVED");
}

// Covers three ways to end without writing: the rules refuse, the user says No, or the dialog is
// cancelled. 610 is inactive, 611 has no strikes, and 612 stands at the limit.
TEST_F(StrikeRules, RefusalsAndDeclinedQuestionsWriteNothing) {
    AddRegistration(610, "F", 2);
    AddRegistration(611, "T", 0);
    AddRegistration(612, "T", 3);
    EXPECT_FALSE(Strike(610, TStrikeAction::Add));
    EXPECT_EQ(host.Told.back(), "Cannot add a Strike to an inactive registration, re-activate the registration first.");
    EXPECT_FALSE(Strike(611, TStrikeAction::Remove));
    EXPECT_EQ(host.Told.back(), "Cannot remove a Strike, Total Strikes is 0.");
    EXPECT_FALSE(Strike(611, TStrikeAction::RemoveAll));
    // The third message shows that removing all strikes from a total of 0 is refused with a word
    // to the user, just as removing one is.
    EXPECT_EQ(host.Told.size(), 3u);
    // No to the de-activation gives up the whole strike; it does not add the strike and leave the
    // registration active.
    host.Answers = {false};
    EXPECT_FALSE(Strike(612, TStrikeAction::Add)) << "No to the de-activation";
    // Calls the rules directly, because the Strike helper would set a choice again and the dialog
    // would no longer count as cancelled.
    host.Strike.reset();
    EXPECT_FALSE(Rules(host).Strike(612)) << "the dialog cancelled";
    // The starting totals are untouched: 2 + 0 + 3 = 5.
    EXPECT_EQ(Strikes(610) + Strikes(611) + Strikes(612), 5);
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0);
    EXPECT_EQ(RegValue(612, "ACTIVE_REGISTRATION"), "T");
}

// Removing all strikes deletes no penalty row: one row of -3 is added against the three rows of 1,
// and the sum becomes 0.
TEST_F(StrikeRules, RemoveAllWithoutACommentSaysHowManyAndTakesThemAll) {
    AddRegistration(620, "T", 3);
    host.Answers = {true};
    EXPECT_TRUE(Strike(620, TStrikeAction::RemoveAll));
    // The fixture's penalties are positive, so the filter on negative values finds just the row
    // written by the removal.
    const auto penalty = db_->Rows("select PENALTY_VALUE, PENALTY_COMMENT, PENALTY_TYPE_CODE from REGISTRATION_PENALTY "
                                   "where REGISTRATION_TABLE_ID = 620 and PENALTY_VALUE < 0");
    ASSERT_EQ(penalty.size(), 1u);
    EXPECT_EQ(penalty[0][0].toInt(), -3);
    EXPECT_EQ(penalty[0][1].toString(), "3 strikes removed");
    EXPECT_EQ(penalty[0][2].toString(), "REJ");
    EXPECT_EQ(RegValue(620, "CHECKMARK_TOTAL").toInt(), 0);
    EXPECT_EQ(Activities(620)[0][2].toString(), "3 strikes removed");
}

TEST_F(StrikeRules, AutoRollRejectsRegistersAgainAtTheBottomOfTheBook) {
    options_["AutoRollRejects"] = "T";
    AddRegistration(630, "T", 3);
    // The first Yes accepts the de-activation, the second the new registration at the bottom of
    // the book.
    host.Answers = {true, true};
    EXPECT_TRUE(Strike(630, TStrikeAction::Add));
    ASSERT_EQ(host.Asked.size(), 2u);
    EXPECT_EQ(host.Asked[1], "Register applicant to bottom of book?");
    // Excluding 630 leaves the registrations made by the roll; there must be exactly one.
    const auto rolled = db_->Rows("select ACTIVE_REGISTRATION, BOOK_NAME, BOOK_PRIORITY_NUMBER, ACTIVE_POSITION_NUMBER, "
                                  "REGISTRATION_NUMBER from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 11 and "
                                  "REGISTRATION_TABLE_ID <> 630");
    ASSERT_EQ(rolled.size(), 1u);
    EXPECT_EQ(rolled[0][0].toString(), "T");
    EXPECT_EQ(rolled[0][1].toString(), "INSIDE");
    EXPECT_EQ(rolled[0][3].toInt(), 2) << "below the registration that was dropped";
    // The start of the book's range, 100 to 999. The dropped registration's 42 lies outside that
    // range and is not counted on from.
    EXPECT_EQ(rolled[0][4].toInt(), 100);
    EXPECT_EQ(db_->Scalar("select COMMENT from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'REGISTER'").toString(),
              "ROLLED");
    // The roll adds a new registration; the old one stays dropped and is not moved down the book.
    EXPECT_EQ(RegValue(630, "ACTIVE_REGISTRATION"), "F");
}

TEST_F(StrikeRules, AFailingActivityWriteLeavesNoPenaltyAndNoCount) {
    // The trigger refuses only the DROPPED activity, so the failure comes after the strike's own
    // activity has been accepted, and there is something to roll back. SET TERM changes the
    // terminator because the trigger's body contains semicolons itself.
    db_->ExecScript("SET TERM ^ ;\nCREATE EXCEPTION E_TEST 'activity refused'^\n"
                    "CREATE TRIGGER T_FAIL FOR REGISTRATION_ACTIVITY BEFORE INSERT AS BEGIN "
                    "IF (NEW.REGISTRATION_ACTION_CODE = 'DROPPED') THEN EXCEPTION E_TEST; END^\nSET TERM ; ^\n");
    AddRegistration(640, "T", 3);
    host.Answers = {true};
    EXPECT_THROW(Strike(640, TStrikeAction::Add), std::exception);
    EXPECT_EQ(Strikes(640), 3);
    EXPECT_EQ(RegValue(640, "CHECKMARK_TOTAL").toInt(), 3);
    EXPECT_EQ(RegValue(640, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0) << "the strike's own activity went with the rest";
    // The failure must not leave a transaction open, or later work on the same connection would
    // run inside it.
    EXPECT_FALSE(DataForm()->Database().InTransaction());
}

TEST_F(StrikeRules, InsideACallersTransactionTheStrikeLeavesTheCommitToTheCaller) {
    // 1 + 1 = 2 stays below the limit, so there is one question and no drop; the test is about the
    // transaction alone.
    AddRegistration(650, "T", 1);
    host.Answers = {true};
    TDatabase& db = DataForm()->Database();
    {
        // The inner block ends the caller's transaction before the tables are read again.
        TTransactionScope caller(db);
        EXPECT_TRUE(Strike(650, TStrikeAction::Add));
        EXPECT_TRUE(db.InTransaction()) << "the strike did not commit the caller's transaction";
        // Had the strike committed by itself, this rollback would come too late and the sum below
        // would be 2 instead of 1.
        caller.Rollback();
    }
    EXPECT_EQ(Strikes(650), 1);
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0);
}

// The total can change while the user has the dialog open. The rules must notice this before they
// store a strike worked out from the old total.
TEST_F(StrikeRules, AStrikeOvertakenByAnotherWorkstationWritesNothing) {
    AddRegistration(660, "T", 2);
    SecondAttachment other(db_->Path());
    // Runs inside ChooseStrike, through a second connection to the same database file. It captures
    // the local connection by reference while the host lives longer, so it may only be called
    // during this test's body.
    host.WhileStrikeDialogOpen = [&] {
        other.Scalar("insert into REGISTRATION_PENALTY (PENALTY_TABLE_ID, REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, "
                     "PENALTY_TYPE_CODE, PENALTY_DATE, PENALTY_VALUE) values (99, 660, 11, 'REJ', 'NOW', 1) returning PENALTY_TABLE_ID");
    };
    host.Answers = {true};
    // A try block instead of EXPECT_THROW, because the text of the exception is checked too.
    try {
        Strike(660, TStrikeAction::Add);
        ADD_FAILURE() << "the strike went through on a total no longer true";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("changed at another workstation")) << e.what();
    }
    // 2 from the fixture + 1 from the other connection = 3; a sum of 4 would mean that this strike
    // was written as well.
    EXPECT_EQ(Strikes(660), 3) << "only the other workstation's strike";
    // The other connection inserted only a penalty row, so the registration's stored total stays
    // at the fixture's 2.
    EXPECT_EQ(RegValue(660, "CHECKMARK_TOTAL").toInt(), 2);
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0);
}

// --- the registration editor's rules ---------------------------------------------------------------

class RegistrationEditRules : public ReferralFixture {
protected:
    RecordingReferralHost host;
    // Reads the registration as it now stands and returns an edit that changes nothing, with no
    // comment. A test then alters just the fields it is about. The registration must exist, as the
    // row is used without a check.
    TRegistrationEdit Unchanged(int reg) {
        const auto row = TMemberRegistrationRules::ReadRegistration(DataForm()->Database(), reg);
        return TRegistrationEdit{row->Active, row->RegistrationDate, row->RegistrationNumber, QString()};
    }
};

TEST_F(RegistrationEditRules, EachChangeWritesItsActivity) {
    AddRegistration(700, "T", 0);
    TRegistrationEdit edit = Unchanged(700);
    edit.RegistrationDate = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    edit.Comment = "late form";
    EXPECT_TRUE(Rules(host).EditRegistration(700, edit));
    auto rows = Activities(700);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), "REG. DATE CHANGE");
    // The description keeps the date before the edit, since the registration itself now holds the
    // new one.
    EXPECT_EQ(rows[0][1].toString(), "Manual Edit (03/01/26 08:30:00)");
    EXPECT_EQ(rows[0][2].toString(), "late form");
    // The priority number follows the registration date: day 46083 plus 9 of 24 hours, 0.375,
    // gives 46083.375.
    EXPECT_NEAR(RegValue(700, "APPLICANT_PRIORITY_NUMBER").toDouble(), 46083.375, 1e-6) << "03/02/2026 09:00 as a day number";

    edit = Unchanged(700);
    edit.Comment = "called in";
    // False does not mean that nothing was written: the comment is still stored as an activity of
    // its own, checked below as rows[1].
    EXPECT_FALSE(Rules(host).EditRegistration(700, edit)) << "a comment alone is no change";
    // Read again, so that the edit starts from the changed date and does not count as another date
    // change.
    edit = Unchanged(700);
    edit.RegistrationNumber = 77;
    edit.Active = "F";
    EXPECT_TRUE(Rules(host).EditRegistration(700, edit));
    rows = Activities(700);
    // One row from the date change, one from the comment, and two from the edit that changes both
    // the number and the active state.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][0].toString(), "Comment");
    EXPECT_EQ(rows[1][2].toString(), "called in");
    // Sorted before comparing, so the test does not fix which of the two activities of one edit is
    // written first.
    QStringList last{rows[2][0].toString(), rows[3][0].toString()};
    last.sort();
    EXPECT_EQ(last, QStringList({"DROPPED", "REG. # CHANGE"}));
    // A registration switched off in the editor gets a different reason from one dropped for its
    // strikes, which gets STRIKES.
    EXPECT_EQ(RegValue(700, "INACTIVE_REASON_CODE"), "MANUAL");
    EXPECT_EQ(RegValue(700, "REGISTRATION_NUMBER").toInt(), 77);
}

// The same edit is tried twice, before and after the member has a qualification for the book and
// number. It can be reused because the refused attempt changed nothing.
TEST_F(RegistrationEditRules, ReactivationNeedsAQualifiedBook) {
    AddRegistration(710, "F", 0);
    TRegistrationEdit edit = Unchanged(710);
    edit.Active = "T";
    edit.Comment = "back";
    EXPECT_FALSE(Rules(host).EditRegistration(710, edit));
    ASSERT_EQ(host.Told.size(), 1u);
    EXPECT_EQ(host.Told[0], "Registration for INSIDE (1) cannot be reactivated, because there is no qualified book record "
                            "for the book. ");
    EXPECT_EQ(RegValue(710, "ACTIVE_REGISTRATION"), "F");
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0);

    db_->Exec("insert into QUALIFIED_BOOKS (MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER) values (11, 'INSIDE', 1)");
    EXPECT_TRUE(Rules(host).EditRegistration(710, edit));
    EXPECT_EQ(RegValue(710, "ACTIVE_REGISTRATION"), "T");
    // The editor's action code is RE-ACTIVATED, while a removed strike writes RE-ACTIVATE; queries
    // by code must tell the two apart.
    EXPECT_EQ(Activities(710)[0][0].toString(), "RE-ACTIVATED");
}

TEST_F(RegistrationEditRules, TheEditorMayReactivateOnlyWithoutAnotherActiveRegistration) {
    AddRegistration(720, "F", 0);
    EXPECT_TRUE(Rules(host).MayReactivateInEditor(720));
    AddRegistration(721, "T", 0);
    EXPECT_FALSE(Rules(host).MayReactivateInEditor(720));
    // 721 is itself the member's active registration, and it does not count against itself.
    EXPECT_TRUE(Rules(host).MayReactivateInEditor(721));
    // With the option set, 721 no longer stands in the way of 720.
    options_["AllowMultipleActiveRegistrations"] = "T";
    EXPECT_TRUE(Rules(host).MayReactivateInEditor(720));
}

// Follows adding a registration from a member with no obstacles, through a status that raises a
// question and notes that raise a message, to an active registration that refuses it.
TEST_F(RegistrationEditRules, AddMakesTheApplicantAsksAboutItsStatusAndWarnsOfNotes) {
    EXPECT_TRUE(Rules(host).AddRegistration(11));
    EXPECT_EQ(db_->Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 11").toString(), "UNEMPLOYED");
    // The status UNEMPLOYED leads straight to the host's registration, without a question.
    EXPECT_TRUE(host.Asked.empty());
    EXPECT_EQ(host.Registrations, 1);

    db_->Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'WORKING' where MEMBER_TABLE_ID = 11");
    db_->Exec("insert into APPLICANT_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_DATE, APPLICANT_NOTE, SHOW_AT_REGISTRATION) "
              "values (1, 11, '2026-01-01', 'old note', 'T')");
    db_->Exec("insert into APPLICANT_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_DATE, APPLICANT_NOTE, SHOW_AT_REGISTRATION) "
              "values (2, 11, '2026-02-01', 'new note', 'T')");
    host.Answers = {true};
    EXPECT_TRUE(Rules(host).AddRegistration(11));
    EXPECT_EQ(host.Asked.back(), "Applicant status is WORKING,  Continue anyway?");
    // The newer note comes first although it was inserted second under a higher id: February
    // stands before January, with \r between the lines.
    EXPECT_EQ(host.Told.back(), "Note(s) for Applicant: SMITH, JOHN \r\rnew note\rold note");

    AddRegistration(730, "T", 0);
    // No answers are left, so false alone could also come from a question answered No; the message
    // below shows which rule refused.
    EXPECT_FALSE(Rules(host).AddRegistration(11));
    EXPECT_EQ(host.Told.back(), "Applicant is already registered to an Out-Of-Work book.  Only one active registration per "
                                "member is allowed.");
    // One from each of the two successful calls; the refused one never reached the host's
    // registration.
    EXPECT_EQ(host.Registrations, 2);
    // Re-registering needs a registration to start from: member 12 has none, while member 11 has
    // 730.
    EXPECT_FALSE(Rules(host).Reregister(12));
    EXPECT_EQ(host.Told.back(), "Applicant is not currently registered to any books.");
    EXPECT_TRUE(Rules(host).Reregister(11));
}

}  // namespace

namespace {

class QualifiedBooks : public ReferralFixture {
protected:
    // Together with the fixture's INSIDE 1 there are five books. OLD belongs to an inactive name,
    // TREE has a null flag, which counts as active, and TREE 0 is there to be left out of the
    // offer.
    void SetUp() override {
        ReferralFixture::SetUp();
        db_->Exec("insert into BOOK_NAME (BOOK_NAME, INACTIVE_RECORD) values ('INSIDE', 'F')");
        db_->Exec("insert into BOOK_NAME (BOOK_NAME, INACTIVE_RECORD) values ('OLD', 'T')");
        db_->Exec("insert into BOOK_NAME (BOOK_NAME, INACTIVE_RECORD) values ('TREE', NULL)");
        db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('INSIDE', 2)");
        db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('OLD', 1)");
        db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('TREE', 0)");
        db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('TREE', 1)");
    }
    RecordingReferralHost host;
};

// A host that chooses the book offered at `index`.
class BookHost : public RecordingReferralHost {
public:
    // An index into the list just offered, not a book's number; 0 takes the first.
    int Index = 0;
    std::vector<QString> Offered;
    bool ChooseQualifiedBook(const std::vector<TBookChoice>& books, int& chosen) override {
        for (const TBookChoice& b : books)
            Offered.push_back(b.CalcName());
        chosen = Index;
        return true;
    }
};

// Walks the offer down to nothing. INSIDE [1] is taken first, which also removes INSIDE [2]; then
// TREE [1] is taken, and the third call finds no book and returns false.
TEST_F(QualifiedBooks, OnlyActiveBooksNotYetQualifiedAreOfferedAndAddedUntilNoneIsLeft) {
    BookHost books;
    auto rules = Rules(books);
    EXPECT_TRUE(rules.AddQualifiedBook(11));
    EXPECT_EQ(books.Offered, std::vector<QString>({"INSIDE [1]", "INSIDE [2]", "TREE [1]"}));
    // The text is placed after "from", so a where clause can be given along with the table's name.
    EXPECT_EQ(Count("QUALIFIED_BOOKS where MEMBER_TABLE_ID = 11 and BOOK_NAME = 'INSIDE' and BOOK_PRIORITY_NUMBER = 1"), 1);
    // The host appends to the list on each call, so it is emptied to see the second offer by
    // itself.
    books.Offered.clear();
    EXPECT_TRUE(rules.AddQualifiedBook(11));
    EXPECT_EQ(books.Offered, std::vector<QString>({"TREE [1]"})) << "one book number per book name";
    EXPECT_FALSE(rules.AddQualifiedBook(11));
    EXPECT_EQ(books.Told.back(), "No more Books available to be added.");
}

// The registration protects only the qualification for its own book: INSIDE is refused while TREE
// can be deleted, although both belong to the same member.
TEST_F(QualifiedBooks, AQualificationUnderAnActiveRegistrationIsKept) {
    db_->Exec("insert into QUALIFIED_BOOKS (MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER) values (11, 'INSIDE', 1)");
    db_->Exec("insert into QUALIFIED_BOOKS (MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER) values (11, 'TREE', 1)");
    AddRegistration(800, "T", 0);
    EXPECT_FALSE(Rules(host).DeleteQualifiedBook(11, "INSIDE", 1));
    EXPECT_EQ(host.Told.back(), "The registration you are deleting is active, and should be de-activated before deleting the "
                                "qualification.");
    // Goes through with no answers queued, so this deletion does not depend on a Yes from the
    // host.
    EXPECT_TRUE(Rules(host).DeleteQualifiedBook(11, "TREE", 1)) << "no registration on that book";
    EXPECT_EQ(Count("QUALIFIED_BOOKS"), 1);
}

}  // namespace
