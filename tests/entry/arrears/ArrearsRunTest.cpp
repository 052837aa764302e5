// The arrears run on fixture members: who is listed, what a run writes for the members not exempt,
// and that a run is all or nothing.
#include "entry/arrears/ArrearsRun.h"

#include "shell/factories/RecordFactories.h"
#include "shell/referral/RegistrationServices.h"
#include "support/shell/ShellFixture.h"

#include <algorithm>

namespace {

// Fixed dates keep the expected values independent of the clock. 2024 is a leap year, so 29
// February is the last day of the cut-off month, and the batch period is the end of the month that
// kToday falls in.
const QDate kToday(2024, 3, 15);
const QDate kCutoff(2024, 2, 29);
const QDate kPeriod(2024, 3, 31);

// Gives every test six members seeded in SetUp and a run built on the same station, factories and
// registration services. The tests list members, pass the list with an Input() to Process, and
// then read the tables back with SQL, so they check what was written and not only what the run
// reports.
class ArrearsRunTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // key, name, status, type, paid thru ('D' row; empty: none)
        struct Row {
            int key;
            const char* name;
            const char* status;
            const char* type;
            const char* paidThru;
        };
        // The key lists expected in the tests depend on these rows, so a changed date, status or
        // type shifts them. OTTO is the only BA member. PAGE has the oldest date, so only the
        // status can keep PAGE off the list.
        for (const Row& r : {Row{1, "KANE", "A", "A", "2024-01-31"}, Row{2, "LUND", "A", "A", "2024-02-29"},
                             Row{3, "MORA", "A", "A", "2023-11-30"}, Row{4, "NOLL", "A", "A", nullptr},
                             Row{5, "OTTO", "A", "BA", "2023-10-31"}, Row{6, "PAGE", "I", "A", "2023-01-31"}}) {
            // All six start with INACTIVE_RECORD 'F' and with an employer and a worksite, so the
            // archive and clean-up tests can count changed rows without subtracting any that were
            // there before.
            Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, LAST_NAME_MIXED, FIRST_NAME, "
                                "FIRST_NAME_MIXED, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, CARD_NUMBER, INACTIVE_RECORD, "
                                "EMPLOYER_CODE, WORKSITE_CODE) values (?, ?, ?, 'ANN', 'Ann', ?, ?, ?, 'F', 'ACME', 'W1')"),
                 {r.key, QString::fromLatin1(r.name), QString::fromLatin1(r.name), QString::fromLatin1(r.status),
                  QString::fromLatin1(r.type), QStringLiteral("C%1").arg(r.key)});
            // NOLL gets no 'D' row at all, which is a different case from a row with an old date.
            if (r.paidThru)
                Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) "
                                    "values (?, 'D', ?)"),
                     {r.key, QDate::fromString(QString::fromLatin1(r.paidThru), Qt::ISODate)});
        }
        factories_ = std::make_unique<TRecordFactories>(Station());
        registration_ = std::make_unique<TRegistrationServices>(Station());
    }
    void TearDown() override {
        // Both objects were built from Station(), so they are released, last built first, before
        // the base fixture takes its part down.
        registration_.reset();
        factories_.reset();
        ShellFixture::TearDown();
    }
    TArrearsRun Run(const TArrearsSettings& settings) { return TArrearsRun(Station(), *factories_, *registration_, settings); }
    // The note's text, type and date are filled in whether or not a note is wanted; Make alone
    // decides. A test that expects no notes therefore can't pass merely because the text was
    // empty.
    static TArrearsRunInput Input(bool note = false) {
        TArrearsRunInput input;
        input.BatchName = QStringLiteral("Transfer Out to Inactive Mar 2024");
        input.BatchPeriod = kPeriod;
        input.Today = kToday;
        input.Now = QDateTime(kToday, QTime(10, 30));
        input.LocalNumber = QStringLiteral("0123");
        input.Note.Make = note;
        input.Note.Text = QStringLiteral("Dropped from membership 03/15/2024");
        input.Note.Type = QStringLiteral("DROP");
        input.Note.Date = kToday;
        return input;
    }
    // Keeps the order of the list, so comparing with a literal vector checks the order List
    // returns as well as who is in it. Other tests rely on that order when they pick members by
    // index.
    static std::vector<int> Keys(const std::vector<TArrearsMember>& members) {
        std::vector<int> keys;
        for (const auto& m : members)
            keys.push_back(m.MemberTableID);
        return keys;
    }
    // The tests that use this insert the option before they build the run, so it is in the table
    // whenever the run reads it.
    void SetOption(const char* code, const char* value) {
        Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (?, ?)"),
             {QString::fromLatin1(code), QString::fromLatin1(value)});
    }
    QString Status(int key) {
        return Scalar(QStringLiteral("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = ?"), {key}).toString();
    }

    std::unique_ptr<TRecordFactories> factories_;
    std::unique_ptr<TRegistrationServices> registration_;
};

TEST_F(ArrearsRunTest, ListsActiveMembersPaidThroughStrictlyBeforeTheCutoffMonthsEnd) {
    // LUND is paid through the cut-off month itself, NOLL has no basic dues row, PAGE is inactive.
    EXPECT_EQ(Keys(Run(InactiveArrearsSettings()).List(kCutoff)), (std::vector<int>{1, 3, 5}));
    // Any day of the cut-off month means the whole month.
    EXPECT_EQ(Keys(Run(InactiveArrearsSettings()).List(QDate(2024, 2, 1))), (std::vector<int>{1, 3, 5}));
    // KANE is paid through exactly 31 January and drops out here, which pins the comparison as
    // "before" and not "on or before". MORA (November) and OTTO (October) remain.
    EXPECT_EQ(Keys(Run(InactiveArrearsSettings()).List(QDate(2024, 1, 31))), (std::vector<int>{3, 5}));
    // KANE and MORA are behind at this cut-off too, but they are type A; the withdrawal settings
    // list only the BA member.
    EXPECT_EQ(Keys(Run(WithdrawalArrearsSettings()).List(kCutoff)), (std::vector<int>{5}));
}

TEST_F(ArrearsRunTest, TheDefaultCutoffIsTheMonthEndMonthsBehindToday) {
    // Six months back from March 2024 is September 2023, and the result is that month's last day,
    // the 30th, not the 15th. The withdrawal settings go back three months, to 31 December.
    EXPECT_EQ(ArrearsCutoffDate(InactiveArrearsSettings(), kToday), QDate(2023, 9, 30));
    EXPECT_EQ(ArrearsCutoffDate(WithdrawalArrearsSettings(), kToday), QDate(2023, 12, 31));
}

TEST_F(ArrearsRunTest, InactiveRunChangesTheMembersNotExemptInOneClosedBatch) {
    TArrearsRun run = Run(InactiveArrearsSettings());
    auto members = run.List(kCutoff);
    // The list holds keys 1, 3 and 5 in that order, so index 1 is MORA and index 2 is OTTO. KANE
    // keeps the reason that List or Process supplies, which the union rows below show to be "Left
    // the Union".
    members[1].Exempt = true;  // MORA
    members[2].InactiveReason = QStringLiteral("Retired");
    EXPECT_EQ(TArrearsRun::NonExemptKeys(members), (QList<int>{1, 5}));
    const TArrearsRunResult result = run.Process(members, Input(true));
    // Changed counts the members written, not the members passed in: three were listed and one is
    // exempt.
    EXPECT_EQ(result.Changed, 2);
    // Process ends its own transaction, so the caller has nothing left to commit.
    EXPECT_FALSE(Db().InTransaction());

    EXPECT_EQ(Status(1), "I");
    EXPECT_EQ(Status(5), "I");
    EXPECT_EQ(Status(3), "A");
    // RECONCILED 'T' marks the batch as closed, and BATCH_CODE is the name given in the input. The
    // query has no condition because the run may make only one batch.
    EXPECT_EQ(Scalar("select BATCH_TYPE_CODE || '|' || RECONCILED || '|' || BATCH_CODE from TRANSACTION_BATCH").toString(),
              "TRANSFER OUT|T|Transfer Out to Inactive Mar 2024");
    // Every transaction carries the batch period, with its audit row of the status change.
    EXPECT_EQ(Rows("select MEMBER_TABLE_ID, ACTIVITY_CODE, EFFECTIVE_DATE from MEMBER_TRANSACTION order by 1"),
              (std::vector<std::vector<QVariant>>{{1, "T", QDateTime(kPeriod, QTime(0, 0))},
                                                  {5, "T", QDateTime(kPeriod, QTime(0, 0))}}));
    EXPECT_EQ(Count("AUTO_AUDIT where TABLE_NAME = 'MEMBER' and FIELD_NAME = 'MEMBER_STATUS_CODE' and OLD_VALUE = 'A' "
                    "and NEW_VALUE = 'I'"),
              2);
    EXPECT_EQ(Count("MEMBER_NOTE where NOTE_TYPE_CODE = 'DROP'"), 2);
    // The total of two could also come from a wrong pair of members, so the exempt member is
    // checked separately.
    EXPECT_EQ(Count("MEMBER_NOTE where MEMBER_TABLE_ID = 3"), 0);
    // Members without a union row get one with their reason.
    EXPECT_EQ(Rows("select MEMBER_TABLE_ID, INACTIVE_REASON from MEMBER_UNION order by 1"),
              (std::vector<std::vector<QVariant>>{{1, "Left the Union"}, {5, "Retired"}}));
    // Without the archive option the archive flag stays.
    EXPECT_EQ(Count("MEMBER where INACTIVE_RECORD = 'T'"), 0);
}

TEST_F(ArrearsRunTest, WithdrawalTakesEffectTheMonthAfterThePaidThruDate) {
    TArrearsRun run = Run(WithdrawalArrearsSettings());
    // The list goes straight from List to Process, and OTTO is the only member on it, so the
    // queries below that name no member can only find OTTO's rows.
    run.Process(run.List(kCutoff), Input());
    EXPECT_EQ(Status(5), "W");
    // OTTO is paid through 31 October 2023, so the withdrawal takes effect on 30 November, the end
    // of the following month. The inactive run uses the batch period instead, which would give 31
    // March 2024 here.
    EXPECT_EQ(Scalar("select EFFECTIVE_DATE from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 5").toDateTime().date(),
              QDate(2023, 11, 30));
    EXPECT_EQ(Scalar("select ACTIVITY_CODE from MEMBER_TRANSACTION").toString(), "H");
    EXPECT_EQ(Count("MEMBER_UNION"), 0) << "only the inactive run writes a reason";
}

TEST_F(ArrearsRunTest, TheBatchIsMadeForAnEmptyListAndWhenEveryRowIsExempt) {
    TArrearsRun run = Run(InactiveArrearsSettings());
    // An empty list is valid input: it still makes a batch and doesn't throw.
    run.Process({}, Input(true));
    auto members = run.List(kCutoff);
    for (auto& m : members)
        m.Exempt = true;
    run.Process(members, Input(true));
    // One batch comes from each run, although both runs pass the same name and period; the run
    // neither reuses nor refuses a batch name that exists.
    EXPECT_EQ(Count("TRANSACTION_BATCH"), 2);
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 0);
    // Both runs asked for notes, so the zero shows that notes follow the changed members and not
    // the request alone.
    EXPECT_EQ(Count("MEMBER_NOTE"), 0);
    EXPECT_EQ(Count("MEMBER where MEMBER_STATUS_CODE = 'I'"), 1);
}

TEST_F(ArrearsRunTest, LocalOneOneEightSixKeepsTheBatchOpenAndTheArchiveOptionArchives) {
    SetOption("ArchiveDuringBatchInactive", "T");
    TArrearsRun run = Run(InactiveArrearsSettings());
    TArrearsRunInput input = Input();
    // Only the local number differs from the other inactive runs: 0123 leaves the batch with
    // RECONCILED 'T', 1186 with 'F'.
    input.LocalNumber = QStringLiteral("1186");
    run.Process(run.List(kCutoff), input);
    EXPECT_EQ(Scalar("select RECONCILED from TRANSACTION_BATCH").toString(), "F");
    // The three are the listed members KANE, MORA and OTTO. PAGE already had the inactive status
    // but was not on the list, and so is not archived.
    EXPECT_EQ(Count("MEMBER where INACTIVE_RECORD = 'T'"), 3);
}

TEST_F(ArrearsRunTest, AFailureAtTheThirdMemberLeavesNothingBatchIncluded) {
    // The trigger refuses only member 5, the last of the listed keys 1, 3 and 5, so the failure
    // comes when work for the others can already have been done. SET TERM changes the statement
    // terminator to ^ so that the semicolons inside the trigger body don't end the CREATE
    // statement early.
    db_->ExecScript(QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test';\n"
                                   "SET TERM ^ ;\n"
                                   "CREATE TRIGGER TEST_REFUSE FOR MEMBER_TRANSACTION BEFORE INSERT AS\n"
                                   "BEGIN IF (NEW.MEMBER_TABLE_ID = 5) THEN EXCEPTION E_TEST_REFUSED; END^\n"
                                   "SET TERM ; ^\n"));
    TArrearsRun run = Run(InactiveArrearsSettings());
    EXPECT_ANY_THROW(run.Process(run.List(kCutoff), Input(true)));
    // Process must roll back before the exception leaves it; the test does no clean-up of its own
    // between the throw and these checks.
    EXPECT_FALSE(Db().InTransaction());
    for (const char* table : {"TRANSACTION_BATCH", "MEMBER_TRANSACTION", "AUTO_AUDIT", "MEMBER_NOTE", "MEMBER_UNION"})
        EXPECT_EQ(Count(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(Count("MEMBER where MEMBER_STATUS_CODE = 'I'"), 1) << "only PAGE, inactive before";
}

TEST_F(ArrearsRunTest, AMemberChangedByAnotherWorkstationStopsTheWholeRun) {
    TArrearsRun run = Run(InactiveArrearsSettings());
    // The list is read before the other workstation's update, so it still holds MORA as she was
    // with status 'A'. Listing again after the change would hide the conflict this test is about.
    const auto members = run.List(kCutoff);
    TTestWorkstation& other = Workstation(QStringLiteral("CLERK2"));
    other.Database().StartTransaction();
    TQuery change;
    change.SetDatabaseName(other.Database().DatabaseName);
    change.SetSQLText(QStringLiteral("update MEMBER set MEMBER_STATUS_CODE = 'S' where MEMBER_TABLE_ID = 3"));
    change.ExecSQL();
    // The change has to be committed on the other connection; until then the run could not see it.
    other.Database().Commit();
    EXPECT_ANY_THROW(run.Process(members, Input()));
    EXPECT_EQ(Count("TRANSACTION_BATCH"), 0);
    // KANE comes before MORA in the list and was not touched by anyone else, so 'A' here shows
    // that the run doesn't keep the members it could have changed.
    EXPECT_EQ(Status(1), "A");
    // The other clerk's 'S' survives; the run neither overwrites it nor takes it back.
    EXPECT_EQ(Status(3), "S");
}

TEST_F(ArrearsRunTest, TheCleanUpEndsEmploymentAndDropsActiveRegistrations) {
    SetOption("ClearRegEmploymentBatchInactive", "T");
    // KANE: an open employment (registration 70) and two active registrations; MORA: an employment
    // already ended; OTTO: none.
    Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, REGISTRATION_TABLE_ID, "
         "EMPLOYER_CODE, START_DATE) values (40, 1, 70, 'ACME', '2023-05-01')");
    // Employment 39 has no end date either, but it is older than 40 and is not the applicant's
    // LAST_HISTORY_ID. The rows expected below leave it open: the clean-up ends one employment,
    // not every open one.
    Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, REGISTRATION_TABLE_ID, "
         "EMPLOYER_CODE, START_DATE) values (39, 1, 69, 'ACME', '2022-05-01')");
    Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, START_DATE, "
         "TERMINATION_EFFECTIVE_DATE, TERMINATION_REASON_CODE) values (41, 3, '2023-01-01', '2023-06-30', 'LAYOFF')");
    Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE, LAST_HISTORY_ID) values (1, 'WORKING', 40)");
    Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (3, 'WORKING')");
    for (int reg : {80, 81})
        Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
             "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION) values (?, 1, 'BOOK', 1, 'T')",
             {reg});
    // Registration 82 is inactive already. Its reason and number must stay null afterwards, so the
    // drop may touch only active rows.
    Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
         "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION) values (82, 1, 'BOOK', 2, 'F')");
    TArrearsRun run = Run(InactiveArrearsSettings());
    // With the option on, the question put to the user has to say that registrations will go as
    // well.
    EXPECT_TRUE(run.ConfirmationText().contains("unregister them from all out of work books"));
    run.Process(run.List(kCutoff), Input());

    EXPECT_EQ(Rows("select EMPLOYMENT_HISTORY_TABLE_ID, TERMINATION_EFFECTIVE_DATE, TERMINATION_REASON_CODE from "
                   "EMPLOYMENT_HISTORY order by 1"),
              (std::vector<std::vector<QVariant>>{{39, QVariant(), QVariant()},
                                                  {40, QDateTime(kToday, QTime(0, 0)), "OTHER"},
                                                  {41, QDateTime(QDate(2023, 6, 30), QTime(0, 0)), "LAYOFF"}}));
    // OTTO has no employment row but is counted, so employer and worksite are cleared for each
    // changed member and not only where an employment was ended.
    EXPECT_EQ(Count("MEMBER where EMPLOYER_CODE is null and WORKSITE_CODE is null and EXPORT_FLAG = 'T'"), 3);
    // LAST_DROP_ID takes the registration of the employment just ended, 70 for KANE. MORA had
    // nothing to end and gets 0, not null.
    EXPECT_EQ(Rows("select MEMBER_TABLE_ID, REFERRAL_STATUS_CODE, LAST_HISTORY_ID, LAST_DROP_ID from JOB_APPLICANT "
                   "order by 1"),
              (std::vector<std::vector<QVariant>>{{1, "UNEMPLOYED", QVariant(), 70}, {3, "UNEMPLOYED", QVariant(), 0}}));
    EXPECT_EQ(Rows("select REGISTRATION_TABLE_ID, ACTIVE_REGISTRATION, INACTIVE_REASON_CODE, INACTIVE_ID_NUMBER from "
                   "JOB_REFERRAL_REGISTRATION order by 1"),
              (std::vector<std::vector<QVariant>>{
                      {80, "F", "BATCH Inactive", 70}, {81, "F", "BATCH Inactive", 70}, {82, "F", QVariant(), QVariant()}}));
    // One activity row is written for each dropped registration, 80 and 81. The comment is the
    // book name with the priority in brackets, so registration 82 with priority 2 would have shown
    // as BOOK [2].
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'DROPPED' and MEMBER_TABLE_ID = 1 and "
                    "COMMENT = 'BOOK [1]'"),
              2);
}

}  // namespace
