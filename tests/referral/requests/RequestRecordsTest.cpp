// The record rules of job requests: request numbers from the counter option or the generator, two
// workstations drawing numbers at once, the default start date, the current rate and the copy.
#include "referral/requests/RequestRecords.h"
#include "referral/requests/RequestScreenRules.h"
#include "db/access/OneStatement.h"
#include "platform/data/DatabaseError.h"

#include "support/shell/ShellFixture.h"

namespace {

// Runs the numbering, date, rate and copy rules against a test database and then checks with plain
// SQL what they left behind. The fixture builds one records object on the station its base
// provides, and the option helpers write and read the counter that the draws work on. The copy
// tests extend the same fixture with a filled source request. Where two workstations meet, the
// test holds a transaction open on one of them and commits it at a chosen moment, so the conflict
// happens in a fixed order within one thread.
class RequestRecords : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        records_ = std::make_unique<TRequestRecords>(Station());
    }
    void Option(const char* name, const QString& value) {
        // Matching on OPTION_CODE makes a second call for the same option overwrite its value
        // instead of adding another row.
        Exec("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (?, ?) matching (OPTION_CODE)",
             {QString::fromLatin1(name), value});
    }
    QString StoredOption(const char* name) {
        return Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = ?", {QString::fromLatin1(name)}).toString();
    }
    std::unique_ptr<TRequestRecords> records_;
};

TEST_F(RequestRecords, NumbersComeFromTheCounterOrTheGenerator) {
    struct Case {
        const char* what;
        bool generator;
        QString last;         // LastRequestID before; empty: no row
        qint64 generatorAt;   // JOB_REQUEST_ID before
        std::vector<int> numbers;
        QString lastAfter;
    };
    // Only a counter of -1 looks at the existing requests: with 17 stored it gives 18 and then 19,
    // while a counter without a row starts at 1 despite that request. The seeded generator first
    // gives 43, two above the counter's 41, and the counter keeps its 41. The "x" is no number, so
    // that case also shows that a running generator gets by without a usable counter.
    const Case cases[] = {
        {"counter without a row", false, QString(), 0, {1, 2}, "2"},
        {"counter at 0", false, "0", 0, {1}, "1"},
        {"counter at -1 takes the largest number plus one", false, "-1", 0, {18, 19}, "19"},
        {"generator at 0 is seeded from the counter", true, "41", 0, {43, 44}, "41"},
        {"a running generator leaves the counter alone", true, "x", 100, {101, 102}, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so both options go first; otherwise a "True" or a counter
        // from the case before would decide this one.
        Exec("delete from OPTION_VALUE where OPTION_CODE in ('LastRequestID', 'UseRequestIDGenerator')");
        Exec("delete from JOB_REQUEST");
        Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID) values (1, 17)");
        // A gen_id step of 0 only reads the generator, so stepping by target minus current sets it
        // exactly: standing at 44 with 100 wanted, the step is 56.
        Scalar(QStringLiteral("select gen_id(JOB_REQUEST_ID, %1 - gen_id(JOB_REQUEST_ID, 0)) from rdb$database").arg(c.generatorAt));
        if (c.generator)
            Option("UseRequestIDGenerator", "True");
        // Only a null string leaves the row out; an empty but non-null one would be stored as a
        // value.
        if (!c.last.isNull())
            Option("LastRequestID", c.last);
        std::vector<int> numbers;
        for (size_t i = 0; i < c.numbers.size(); ++i)
            numbers.push_back(records_->GetNextRequestID());
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(StoredOption("LastRequestID"), c.lastAfter);
        // A draw made outside a transaction must not leave one open behind it.
        EXPECT_FALSE(Db().InTransaction());
    }
}

TEST_F(RequestRecords, TwoWorkstationsDrawingAtOnceGetDifferentNumbers) {
    Option("LastRequestID", "5");
    TTestWorkstation& other = Workstation(QStringLiteral("CLERK2"));
    TRequestRecords otherRecords(other);
    // The open transaction keeps the first draw uncommitted, so the second workstation runs into
    // it.
    Db().StartTransaction();
    EXPECT_EQ(records_->GetNextRequestID(), 6);
    int waits = 0;
    // Both workstations run in this one thread, so the hook is the only place where the first can
    // commit while the second waits. The commit is made on the first wait only, because the
    // transaction is over after it.
    otherRecords.BeforeRetry = [&](int) {
        if (waits++ == 0)
            Db().Commit();
    };
    // Getting 7 shows that the counter is read afresh after the wait; a draw still going by the
    // old 5 would give 6 again.
    EXPECT_EQ(otherRecords.GetNextRequestID(), 7);
    EXPECT_GE(waits, 1) << "the second workstation waited for the first";
    EXPECT_EQ(StoredOption("LastRequestID"), "7");
}

TEST_F(RequestRecords, TheStartDateIsTheNextWorkingDay) {
    Exec("insert into DEFAULT_HOLIDAY (HOLIDAY_DATE) values ('2026-12-28')");  // a Monday
    struct Case {
        QDate today;
        const char* local;
        QDate start;
    };
    // From Friday the 25th the search passes Saturday the 26th, Sunday the 27th and the holiday on
    // Monday the 28th, and stops at Tuesday the 29th.
    const Case cases[] = {
        {QDate(2026, 12, 25), "123", QDate(2026, 12, 29)},  // Friday: past the weekend and the holiday
        {QDate(2026, 12, 23), "123", QDate(2026, 12, 24)},  // Wednesday: tomorrow
        {QDate(2026, 12, 23), "1186", QDate(2026, 12, 23)},  // this local starts today
        {QDate(2026, 12, 26), "1186", QDate(2026, 12, 29)},  // unless today is no working day
    };
    for (const Case& c : cases)
        EXPECT_EQ(records_->NextWorkingDay(c.today, QString::fromLatin1(c.local)), c.start)
            << c.today.toString(Qt::ISODate).toStdString() << " " << c.local;
}

TEST_F(RequestRecords, TheRateIsTheOneEffectiveNowOrZero) {
    const QDate today = QDate::currentDate();
    // Dates are set relative to today so the outcome does not depend on the day of the run. Of
    // JW's three rates, the one from 3 days ago wins over the year-old one, and the one 30 days
    // ahead does not count yet. The first entry spells out std::tuple to give the list its element
    // type.
    for (const auto& [code, from, rate] : {std::tuple{"JW", today.addYears(-1), 30.5}, {"JW", today.addDays(-3), 32.25},
                                           {"JW", today.addDays(30), 40.0}, {"AP", today.addDays(30), 20.0}})
        Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values (?, ?, ?)", {QString::fromLatin1(code), from, rate});
    EXPECT_DOUBLE_EQ(records_->CurrentRate("JW"), 32.25);
    EXPECT_DOUBLE_EQ(records_->CurrentRate("AP"), 0.0) << "only a future rate";
    EXPECT_DOUBLE_EQ(records_->CurrentRate("NONE"), 0.0);
}

// Gives the source request a row in each detail table, so a test can tell what a copy takes along
// from what it leaves behind.
class RequestCopy : public RequestRecords {
protected:
    void SetUp() override {
        RequestRecords::SetUp();
        // The counter equals the source's own number, so the copy must draw 10.
        Option("LastRequestID", "9");
        // Status, filled positions and named member all differ from what a copy must show, so a
        // value carried over by mistake is noticed.
        Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, REQUEST_STATUS_CODE, "
             "POSITIONS_REQUESTED, POSITIONS_FILLED, MEMBER_TABLE_ID, BOOK_NAME) values (5, 9, 'ACME', 'CLOSED', 3, 3, 77, 'INSIDE')");
        Exec("insert into REQUEST_SKILL (JOB_REQUEST_TABLE_ID, JOB_SKILL_CODE, SKILL_LEVEL) values (5, 'E', 2)");
        Exec("insert into REQUEST_SKILL (JOB_REQUEST_TABLE_ID, JOB_SKILL_CODE) values (5, 'L')");
        Exec("insert into REQUEST_CONDITION (JOB_REQUEST_TABLE_ID, JOB_CONDITION_CODE) values (5, 'NIGHT')");
        Exec("insert into REQUEST_APPLICANT (JOB_REQUEST_TABLE_ID, MEMBER_TABLE_ID) values (5, 77)");
        Exec("insert into REQUEST_NOTE (REQUEST_NOTE_TABLE_ID, JOB_REQUEST_TABLE_ID, REQUEST_NOTE) values (1, 5, 'gate 3')");
    }
};

TEST_F(RequestCopy, ACopyIsANewOpenRequestWithTheSkillsAndConditions) {
    // The result is the new row's table key, not its request number; the queries below depend on
    // it.
    const int key = records_->CopyRequestRecord(5);
    ASSERT_GT(key, 0);
    ASSERT_NE(key, 5);
    const auto row = Rows("select JOB_REQUEST_ID, EMPLOYER_CODE, REQUEST_STATUS_CODE, POSITIONS_REQUESTED, POSITIONS_FILLED, "
                          "MEMBER_TABLE_ID, BOOK_NAME from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?",
                          {key});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toInt(), 10);
    EXPECT_EQ(row[0][1].toString(), "ACME");
    EXPECT_EQ(row[0][2].toString(), "ACTIVE");
    EXPECT_EQ(row[0][3].toInt(), 3);
    EXPECT_EQ(row[0][4].toInt(), 0);
    EXPECT_FALSE(row[0][5].isValid()) << "nobody named on the copy";
    EXPECT_EQ(row[0][6].toString(), "INSIDE");
    EXPECT_EQ(Count(QStringLiteral("REQUEST_SKILL where JOB_REQUEST_TABLE_ID = %1").arg(key)), 2);
    EXPECT_EQ(Scalar("select SKILL_LEVEL from REQUEST_SKILL where JOB_REQUEST_TABLE_ID = ? and JOB_SKILL_CODE = 'E'", {key}).toInt(), 2);
    EXPECT_EQ(Count(QStringLiteral("REQUEST_CONDITION where JOB_REQUEST_TABLE_ID = %1").arg(key)), 1);
    EXPECT_EQ(Count(QStringLiteral("REQUEST_APPLICANT where JOB_REQUEST_TABLE_ID = %1").arg(key)), 0);
    EXPECT_EQ(Count(QStringLiteral("REQUEST_NOTE where JOB_REQUEST_TABLE_ID = %1").arg(key)), 0);
    EXPECT_EQ(records_->CopyRequestRecord(4242), 0) << "an unknown source";
    // The source and one copy make 2, so the attempt with the unknown key added no row.
    EXPECT_EQ(Count("JOB_REQUEST"), 2);
}

TEST_F(RequestCopy, ACopyWhoseFixUpFailsLeavesNoCopy) {
    // The trigger refuses updates only, so the copy's insert goes through and the failure comes
    // once rows have been written. SET TERM lets the trigger body contain semicolons without
    // ending the statement.
    db_->ExecScript(QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test';\n"
                                   "SET TERM ^ ;\n"
                                   "CREATE TRIGGER TEST_REFUSE FOR JOB_REQUEST BEFORE UPDATE AS\n"
                                   "BEGIN EXCEPTION E_TEST_REFUSED; END^\n"
                                   "SET TERM ; ^\n"));
    EXPECT_THROW(records_->CopyRequestRecord(5), std::exception);
    EXPECT_EQ(Count("JOB_REQUEST"), 1);
    // These two are the source's own skills; a copy left half made would raise the count.
    EXPECT_EQ(Count("REQUEST_SKILL"), 2);
    EXPECT_EQ(StoredOption("LastRequestID"), "9") << "the number drawn for it is not kept";
    EXPECT_FALSE(Db().InTransaction());
}

// A request is deleted only when no dispatch to it is committed or being written at another
// workstation: the dispatch changes the request's row, which the delete takes first.
TEST_F(RequestRecords, ADispatchBeingWrittenElsewhereKeepsTheRequestFromBeingDeleted) {
    Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, REQUEST_STATUS_CODE, POSITIONS_FILLED) values (900, 12, "
         "'ACTIVE', 0)");
    IRequestHost host;
    TRequestScreenRules rules(Station(), host);
    TTestWorkstation& other = Workstation(QStringLiteral("CLERK2"));
    TDatabase& otherDb = other.Database();
    otherDb.StartTransaction();
    ExecOne(otherDb, QStringLiteral("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID) "
                                    "values (1, 7, 900)"));
    // This uncommitted change holds the request's row, which is what the delete collides with; the
    // new history row alone is not yet visible to the other workstation.
    ExecOne(otherDb, QStringLiteral("update JOB_REQUEST set POSITIONS_FILLED = 1 where JOB_REQUEST_TABLE_ID = 900"));
    // Returns an empty text if the delete goes through, so an accepted delete fails both checks
    // below.
    const auto refusal = [&]() -> QString {
        try {
            rules.DeleteRequest(900);
        } catch (const std::exception& e) {
            return ExceptionMessage(e);
        }
        return QString();
    };
    EXPECT_EQ(refusal(), "The request is being changed at another workstation. Please try again.");
    otherDb.Commit();
    // After the commit the row is free and the dispatch is visible, so the same call is now
    // refused for a different reason.
    EXPECT_TRUE(refusal().startsWith("This request cannot be deleted because dispatches have been processed for it."));
    EXPECT_EQ(Scalar("select count(*) from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 900").toInt(), 1);
    EXPECT_FALSE(Db().InTransaction());
}

}  // namespace
