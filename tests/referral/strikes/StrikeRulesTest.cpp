// Batch strikes against a real database: the limit and the drops, rolls in order, the target, one
// strike a day, a failing write, the removal, and another workstation striking between list and write.
#include "referral/strikes/StrikeRules.h"
#include "shell/factories/WriterTables.h"
#include "support/SecondAttachment.h"
#include "../offer/OfferFixture.h"

#include <gtest/gtest.h>

namespace {

// Answers each question with the value of `yes` and keeps the wording, so a run goes through
// without a dialog. Questions land in `asked` and notices in `told`, in the order they came. Tests
// read the latest with `back()`, which needs at least one entry, so such a check belongs after a
// call that must have spoken.
class TScriptedStrikeHost : public IStrikeHost {
public:
    bool Ask(const QString& text, TMsgDlgType) override {
        asked.push_back(text);
        return yes;
    }
    void Tell(const QString& text, TMsgDlgType) override { told.push_back(text); }
    bool yes = true;
    std::vector<QString> asked, told;
};

// Runs the batch strike rules on the three registrations that OfferFixture leaves on WIRE: 70, 80
// and 90, held by members 7, 8 and 9. `strikeHost_` is declared before `strikes_`, so it is
// destroyed after the rules object it was passed to; keep that order.
class BatchStrikes : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        // The options are set before the rules object is built. Tests that change an option later
        // build a new TStrikeRules after the change, and hooks set on the old object, such as the
        // empty BeforeLockRetry below, do not carry over to it.
        Station().Options().SetValue(QStringLiteral("Max_Number_Rejections"), QStringLiteral("3"));
        Station().Options().SetValue(QStringLiteral("AutoRollRejects"), QStringLiteral("True"));
        strikes_ = std::make_unique<TStrikeRules>(Station(), *services_, strikeHost_);
        strikes_->BeforeLockRetry = [](int) {};
    }
    // Gives a registration `count` old strikes. The key adds both `i` and the running
    // `nextPenalty_`, so after Penalties(70, 3) the keys are 7000, 7002 and 7004, and a following
    // Penalties(80, 2) uses 8003 and 8005. The member is the registration divided by ten, 70
    // giving 7. The 2020 date keeps these rows out of the period used in the removal test.
    void Penalties(int reg, int count) {
        for (int i = 0; i < count; ++i)
            Exec("insert into REGISTRATION_PENALTY (PENALTY_TABLE_ID, REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, PENALTY_TYPE_CODE, "
                 "PENALTY_DATE, PENALTY_VALUE) values (?, ?, ?, 'REJ', '2020-01-01', 1)",
                 {reg * 100 + i + nextPenalty_++, reg, reg / 10});
        // The total is overwritten, not added to, so it agrees with the penalty rows just while
        // this is called once for a registration.
        Exec("update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = ? where REGISTRATION_TABLE_ID = ?", {count, reg});
    }
    // Reads one column as trimmed text, which is why numbers are compared with strings such as
    // "4". A column name cannot be a bound parameter, so it is spliced into the statement, while
    // the key is bound.
    QString Reg(int reg, const char* column) {
        return Scalar(QStringLiteral("select %1 from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = ?").arg(QString::fromLatin1(column)),
                      {reg})
            .toString()
            .trimmed();
    }
    // The plain criteria: a book and a comment, with no book number, target or region set here.
    // Tests change their own copy, so each one shows just what it adds.
    TStrikeCriteria Wire() {
        TStrikeCriteria c;
        c.BookName = QStringLiteral("WIRE");
        c.Comment = QStringLiteral("Strike Issued for non-acceptance of available call");
        return c;
    }
    int Count(const char* sql) { return Scalar(QString::fromLatin1(sql)).toInt(); }

    TScriptedStrikeHost strikeHost_;
    std::unique_ptr<TStrikeRules> strikes_;
    int nextPenalty_ = 0;
};

TEST_F(BatchStrikes, WithLimitThreeThreeGoesToFourAndDropsWhileTwoStays) {
    // The limit is 3 and a drop needs more than that. 70 goes from 3 to 4 and is dropped, 80 goes
    // from 2 to 3 and stays, and 90 goes from 0 to 1. That makes three strikes and one drop.
    Penalties(70, 3);
    Penalties(80, 2);
    const TStrikeRunResult r = strikes_->AddStrikes(Wire());
    ASSERT_TRUE(r.Done);
    EXPECT_EQ(r.RejectCount, 3);
    EXPECT_EQ(r.DropCount, 1);
    EXPECT_EQ(Reg(70, "CHECKMARK_TOTAL"), "4");
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "F");
    EXPECT_EQ(Reg(70, "INACTIVE_REASON_CODE"), "REJ");
    EXPECT_EQ(Reg(80, "CHECKMARK_TOTAL"), "3");
    EXPECT_EQ(Reg(80, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Reg(90, "CHECKMARK_TOTAL"), "1");
    // The dropped registration has its strike logged as well, so there are three Strike rows
    // beside the single DROPPED row checked next.
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'Strike' and "
                    "DESCRIPTION starting with 'BATCH STRIKE'"),
              3);
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'DROPPED' and "
                    "DESCRIPTION = 'EXCEED STRIKE LIMIT'"),
              1);
    // Rolled holds the key of the new registration, not of the dropped one: 70 is inactive by now,
    // while this key is active for the same member, 7, on the same book.
    ASSERT_EQ(r.Rolled.size(), 1u);
    EXPECT_EQ(Reg(r.Rolled[0], "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Reg(r.Rolled[0], "MEMBER_TABLE_ID"), "7");
    EXPECT_EQ(Reg(r.Rolled[0], "BOOK_NAME"), "WIRE");
    ASSERT_EQ(r.DropReport.size(), 1u) << "Yes to the report question";
    EXPECT_EQ(r.DropReport[0].RegistrationTableID, 70);
    EXPECT_TRUE(strikeHost_.asked.back().contains("1 registrations were consequently rolled"));
    EXPECT_TRUE(strikeHost_.asked.back().startsWith("3 Strike(s) successfully added to WIRE"));
}

TEST_F(BatchStrikes, TwoDropsAreRolledTheStepApartInTheirOrderAtTheEndOfTheBook) {
    Penalties(70, 3);
    Penalties(80, 3);
    const TStrikeRunResult r = strikes_->AddStrikes(Wire());
    ASSERT_EQ(r.Rolled.size(), 2u);
    // The priority keeps the moment to the millisecond: 0.00001 day is 0.864 s.
    const double first = Scalar("select APPLICANT_PRIORITY_NUMBER from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = ?",
                                {r.Rolled[0]}).toDouble();
    const double second = Scalar("select APPLICANT_PRIORITY_NUMBER from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = ?",
                                 {r.Rolled[1]}).toDouble();
    // The priority counts days, so the difference times 86400 gives seconds. Two values kept to
    // the millisecond can shift the difference by about 0.001 s, and the tolerance of 0.002 leaves
    // room for that.
    EXPECT_NEAR((second - first) * 86400.0, 0.864, 0.002);
    EXPECT_EQ(Reg(r.Rolled[0], "MEMBER_TABLE_ID"), "7") << "the first in the book is rolled first";
    EXPECT_EQ(Reg(r.Rolled[1], "MEMBER_TABLE_ID"), "8");
    // 90 was struck but not dropped, so it keeps its place ahead of both rolls. The positions are
    // compared as numbers because as text "10" would sort before "9".
    EXPECT_LT(Reg(90, "ACTIVE_POSITION_NUMBER").toInt(), Reg(r.Rolled[0], "ACTIVE_POSITION_NUMBER").toInt());
    EXPECT_LT(Reg(r.Rolled[0], "ACTIVE_POSITION_NUMBER").toInt(), Reg(r.Rolled[1], "ACTIVE_POSITION_NUMBER").toInt());
}

TEST_F(BatchStrikes, TheTargetIsStruckHimselfAndThoseBelowHimAreNot) {
    TStrikeCriteria c = Wire();
    c.UpToTarget = true;
    c.TargetSelected = true;
    c.TargetBookNumber = 1;
    // This is the priority of registration 80, the same value the last-dispatched test reads back
    // for it. The target is included in the run, so 70 and 80 are struck and 90, further down the
    // book, keeps its 0.
    c.TargetPriority = 45000.2;
    const TStrikeRunResult r = strikes_->AddStrikes(c);
    EXPECT_EQ(r.Struck, (std::vector<int>{70, 80}));
    EXPECT_EQ(Reg(90, "CHECKMARK_TOTAL"), "0");
}

TEST_F(BatchStrikes, WithOneADayASecondRunReportsEveryoneAlreadyStruck) {
    Station().Options().SetValue(QStringLiteral("MaxOneBatchStrikePerRegPerDay"), QStringLiteral("True"));
    strikes_ = std::make_unique<TStrikeRules>(Station(), *services_, strikeHost_);
    ASSERT_EQ(strikes_->AddStrikes(Wire()).RejectCount, 3);
    // Same criteria, same day: the three struck a moment ago are counted as already struck instead
    // of being struck again, and the penalty rows stay at three.
    const TStrikeRunResult second = strikes_->AddStrikes(Wire());
    EXPECT_EQ(second.RejectCount, 0);
    EXPECT_EQ(second.AlreadyCount, 3);
    EXPECT_TRUE(strikeHost_.told.back().contains("3 applicant(s) were not eligible because they already received a Strike for this day."));
    EXPECT_EQ(Count("select count(*) from REGISTRATION_PENALTY"), 3);
}

TEST_F(BatchStrikes, AFailingWriteLeavesNothingOfTheRun) {
    Penalties(70, 3);
    // The trigger body has semicolons of its own, so the script switches its terminator to ^
    // around it. The trigger refuses just the update that brings 90 to a total of 1, which is its
    // first strike in this run; the updates of 70 and 80 pass.
    db_->ExecScript(
        "SET TERM ^ ;\nCREATE EXCEPTION E_NO_90 'registration 90 refused'^\n"
        "CREATE TRIGGER REFUSE_90 FOR JOB_REFERRAL_REGISTRATION BEFORE UPDATE AS BEGIN "
        "IF (NEW.REGISTRATION_TABLE_ID = 90 AND NEW.CHECKMARK_TOTAL = 1) THEN EXCEPTION E_NO_90; END^\nSET TERM ; ^");
    const TStrikeRunResult r = strikes_->AddStrikes(Wire());
    EXPECT_TRUE(r.Failed);
    EXPECT_TRUE(strikeHost_.told.back().startsWith("Problem updating database, please try again."));
    // The three penalties are those seeded for 70 above, and the three registrations are the ones
    // the fixture began with. Larger counts would mean that part of the run had been kept.
    EXPECT_EQ(Count("select count(*) from REGISTRATION_PENALTY"), 3);
    EXPECT_EQ(Count("select count(*) from JOB_REFERRAL_REGISTRATION"), 3) << "the roll went with the run";
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY"), 0);
}

TEST_F(BatchStrikes, NoAnswerAndAnEmptyListWriteNothing) {
    strikeHost_.yes = false;
    EXPECT_FALSE(strikes_->AddStrikes(Wire()).Done);
    TStrikeCriteria none = Wire();
    none.BookName = QStringLiteral("INSIDE");
    // Set back to yes so that the second run can stop for one reason alone, the empty list, and
    // not because the question was refused.
    strikeHost_.yes = true;
    EXPECT_FALSE(strikes_->AddStrikes(none).Done);
    EXPECT_EQ(strikeHost_.told.back(), "There are no applicants which qualify for a Strike.");
    EXPECT_EQ(Count("select count(*) from REGISTRATION_PENALTY"), 0);
}

TEST_F(BatchStrikes, ChecksStopBeforeAnyWrite) {
    // One row for each check: `change` spoils a valid set of criteria in one respect, and
    // `message` is a part of the text the user must be told.
    struct Case {
        const char* name;
        std::function<void(TStrikeCriteria&)> change;
        const char* message;
    };
    const std::vector<Case> cases{
        {"no book", [](TStrikeCriteria& c) { c.BookName.clear(); }, "Book Name must be entered."},
        {"no target", [](TStrikeCriteria& c) { c.UpToTarget = true; }, "Applicant must be Selected."},
        {"no region", [](TStrikeCriteria& c) { c.OnlyRegion = true; }, "Region must be entered."},
        {"target on a higher book",
         [](TStrikeCriteria& c) {
             // A lower book number is the higher priority. With book 2 selected and the target on
             // book 1, the target stands above the whole range to be struck, so the run is
             // refused.
             c.BookNumber = 2;
             c.UpToTarget = c.TargetSelected = true;
             c.TargetBookNumber = 1;
         },
         "is on a higher priority book (1) than the Book number Selected (2)."},
    };
    for (const Case& k : cases) {
        // Fresh criteria for each case, so that one case's change cannot trip the check meant for
        // the next. The penalties are counted once after the loop, which covers all cases
        // together.
        TStrikeCriteria c = Wire();
        k.change(c);
        EXPECT_FALSE(strikes_->AddStrikes(c).Done) << k.name;
        EXPECT_TRUE(strikeHost_.told.back().contains(QString::fromLatin1(k.message))) << k.name;
    }
    EXPECT_EQ(Count("select count(*) from REGISTRATION_PENALTY"), 0);
}

TEST_F(BatchStrikes, ExemptStatusesAndOtherRegionsAreNotEligible) {
    Exec("insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE, PENALTY_EXEMPT) values ('SICK', 'F', 'T')");
    Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'SICK' where MEMBER_TABLE_ID = 8");
    // The exempt member 8 is put in NORTH too, so the second list shows that matching the region
    // does not bring an exempt applicant back in.
    Exec("update JOB_APPLICANT set REGION_CODE = 'NORTH' where MEMBER_TABLE_ID in (7, 8)");
    TStrikeCriteria c = Wire();
    std::vector<int> keys;
    for (const TStrikeEligibleRow& row : strikes_->EligibleList(c))
        keys.push_back(row.RegistrationTableID);
    EXPECT_EQ(keys, (std::vector<int>{70, 90}));
    // The first list ignored regions because this flag was off. With it on, 90 falls away since
    // member 9 was not moved to NORTH, and 80 stays out through its status.
    c.OnlyRegion = true;
    c.Region = QStringLiteral("NORTH");
    keys.clear();
    for (const TStrikeEligibleRow& row : strikes_->EligibleList(c))
        keys.push_back(row.RegistrationTableID);
    EXPECT_EQ(keys, (std::vector<int>{70}));
}

TEST_F(BatchStrikes, AStrikeGivenElsewhereBetweenListAndWriteIsCountedAndDrops) {
    Penalties(70, 2);
    SecondAttachment other(db_->Path());
    // Runs after the eligible list is read and before the strikes are written. The lambda captures
    // `other` by reference, so the hook may be called just while this test body is running.
    strikes_->AfterEligibleRead = [&] {
        // Adds a penalty row without touching CHECKMARK_TOTAL, which still says 2. Working from
        // that total would give 3, within the limit; counting the rows gives 2 + 1 + 1 = 4, and 70
        // is dropped.
        other.Rows("insert into REGISTRATION_PENALTY (PENALTY_TABLE_ID, REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, PENALTY_TYPE_CODE, "
                   "PENALTY_DATE, PENALTY_VALUE) values (9999, 70, 7, 'REJ', '2020-01-02', 1)");
        other.Rows("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F', INACTIVE_REASON_CODE = 'DAL' "
                   "where REGISTRATION_TABLE_ID = 90");
    };
    const TStrikeRunResult r = strikes_->AddStrikes(Wire());
    ASSERT_TRUE(r.Done);
    EXPECT_EQ(Reg(70, "CHECKMARK_TOTAL"), "4") << "the other workstation's strike counts";
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "F");
    EXPECT_EQ(r.Struck, (std::vector<int>{70, 80})) << "a registration dropped elsewhere meanwhile is passed over";
    EXPECT_EQ(Reg(90, "CHECKMARK_TOTAL"), "0");
}

TEST_F(BatchStrikes, RemovalRestoresWithinTheLimitButNeverAManualDropOrBesideARoll) {
    Penalties(70, 3);
    Penalties(80, 3);
    // A second of margin here and at the end of the period keeps the strikes of this run inside
    // it.
    const QDateTime start = NowStamp().addSecs(-1);
    // The first run drops 70 and 80 and rolls them.
    Station().Options().SetValue(QStringLiteral("AutoRollRejects"), QStringLiteral("False"));
    strikes_ = std::make_unique<TStrikeRules>(Station(), *services_, strikeHost_);
    ASSERT_EQ(strikes_->AddStrikes(Wire()).DropCount, 2);
    // 80 rolled by hand meanwhile; 90 dropped by a manual strike.
    const int roll = services_->CreateNewReg(QStringLiteral("WIRE"), 1, 8, QStringLiteral("ROLLED"), NowStamp(), true, 0, 0,
                                             QString(), QDateTime(), 0);
    // The reason is STRIKES, while a batch drop writes REJ. After the removal 90 has a total of 0,
    // well within the limit, yet it stays inactive because the batch did not drop it.
    Exec("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F', INACTIVE_REASON_CODE = 'STRIKES' where "
         "REGISTRATION_TABLE_ID = 90");
    const TStrikeRemovalResult r = strikes_->RemoveStrikes(start, NowStamp().addSecs(1), QStringLiteral("sorry"));
    ASSERT_TRUE(r.Done);
    // All three strikes of the run are reversed: 70 and 80 go from 4 to 3 and 90 from 1 to 0. At 3
    // both 70 and 80 are within the limit again, but 80 has an active roll beside it, so one is
    // re-activated and one is kept back.
    EXPECT_EQ(r.Removed, 3);
    EXPECT_EQ(r.Reactivated, 1);
    EXPECT_EQ(r.KeptBesideRoll, 1);
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Reg(70, "INACTIVE_REASON_CODE"), "");
    EXPECT_EQ(Reg(70, "CHECKMARK_TOTAL"), "3");
    EXPECT_EQ(Reg(80, "ACTIVE_REGISTRATION"), "F") << "the roll stands";
    EXPECT_EQ(Reg(roll, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Reg(90, "ACTIVE_REGISTRATION"), "F") << "a manual drop stays";
    EXPECT_EQ(Reg(90, "CHECKMARK_TOTAL"), "0");
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'RE-ACTIVATE'"), 1);
    // A removal deletes nothing: it adds a row of value -1 with the given comment for each strike
    // taken back.
    EXPECT_EQ(Count("select count(*) from REGISTRATION_PENALTY where PENALTY_VALUE = -1 and PENALTY_COMMENT = 'sorry'"), 3);
    EXPECT_TRUE(strikeHost_.told.back().startsWith("Strikes were removed for 3 applicants, and 1 applicant registrations were re-activated."));
    // A second removal over the same period has only... the same positive rows, now reversed; an empty period says so.
    const TStrikeRemovalResult none = strikes_->RemoveStrikes(NowStamp().addDays(-9), NowStamp().addDays(-8), QString());
    EXPECT_FALSE(none.Done);
    EXPECT_EQ(strikeHost_.told.back(), "No Strikes were issued during this time period.");
}

TEST_F(BatchStrikes, TheLastDispatchedOfTheDayIsTheDefaultTarget) {
    // Before anyone is dispatched the key is 0, which stands for no target.
    EXPECT_EQ(strikes_->LastDispatched(QStringLiteral("WIRE")).RegistrationTableID, 0);
    host_.outcome = QStringLiteral("ACCEPTED");
    ASSERT_EQ(Offer(80, 500).Kind, TOfferResult::Accepted);
    const TLastDispatched last = strikes_->LastDispatched(QStringLiteral("WIRE"));
    EXPECT_EQ(last.RegistrationTableID, 80);
    EXPECT_EQ(last.FullName, "Ben Moss");
    EXPECT_EQ(last.BookNumber, 1);
    EXPECT_DOUBLE_EQ(last.ApplicantPriority, 45000.2);
    EXPECT_EQ(last.Details, "Req 1001 Acme Electric");
}

}  // namespace

namespace {

TEST_F(BatchStrikes, RolledRowsWaitingAsTmpBecomeActiveAtTheEndOfTheirBookInTheirOrder) {
    // The row with the lower key gets the later priority, so taking the rows by key would give the
    // wrong order. Both priorities are also below the 45000.2 of registration 80, so keeping them
    // would put the rolled rows ahead of it.
    Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
         "ACTIVE_REGISTRATION, INACTIVE_REASON_CODE, APPLICANT_PRIORITY_NUMBER) values (201, 8, 'WIRE', 1, 'F', 'TMP', 40000.2)");
    Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
         "ACTIVE_REGISTRATION, INACTIVE_REASON_CODE, APPLICANT_PRIORITY_NUMBER) values (202, 7, 'WIRE', 1, 'F', 'TMP', 40000.1)");
    // Reading COUNTER does the work itself: the rows have changed once this select has run, and
    // the value is how many were handled. The checks below must therefore follow it, and a second
    // read finds 0.
    EXPECT_EQ(Scalar("select COUNTER from REORDER_ROLLED_REG").toInt(), 2);
    EXPECT_EQ(Reg(202, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Reg(202, "INACTIVE_REASON_CODE"), "");
    EXPECT_EQ(Reg(202, "ACTIVE_POSITION_NUMBER"), "4") << "after the three standing on the book";
    EXPECT_EQ(Reg(201, "ACTIVE_POSITION_NUMBER"), "5") << "in the order the rolled rows had";
    EXPECT_GT(Scalar("select APPLICANT_PRIORITY_NUMBER from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 201").toDouble(),
              Scalar("select APPLICANT_PRIORITY_NUMBER from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 202").toDouble());
    EXPECT_EQ(Scalar("select COUNTER from REORDER_ROLLED_REG").toInt(), 0) << "nothing left for a second run";
}

}  // namespace
