// The number generator against a real database: two attachments drawing from one range, reuse of
// cancelled numbers, used-up, restarted and date-disabled ranges, and the patterns.
#include "support/NoBDEFixture.h"
#include "support/SqlTestPrinting.h"
#include "db/writing/tvnNumberGenerator.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "support/TestDatabaseName.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Gives the tests two connections to one database: database_ from the base fixture, and second_
// standing for another workstation. Both generators share the same tables, so a range closed or a
// number cancelled through one is visible to the other once committed. db_ prepares rows and reads
// the results back past the generator class.
class NumberGeneratorTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // SET TERM changes the statement terminator to ^, because the semicolons inside the
        // procedure bodies would otherwise end each CREATE PROCEDURE early. GEN_ID adds N first
        // and returns the new value, so a generator at 100 asked with N = 2 gives 102. SUSPEND
        // returns that value as a row, which lets the procedure be selected from.
        db_->ExecScript(QStringLiteral(
            "CREATE GENERATOR PROBE_GEN_A;\n"
            "CREATE GENERATOR PROBE_GEN_B;\n"
            "SET TERM ^ ;\n"
            "CREATE PROCEDURE PROBE_NEXT_A (N INTEGER) RETURNS (V INTEGER) AS\n"
            "BEGIN V = GEN_ID(PROBE_GEN_A, :N); SUSPEND; END^\n"
            "CREATE PROCEDURE PROBE_NEXT_B (N INTEGER) RETURNS (V INTEGER) AS\n"
            "BEGIN V = GEN_ID(PROBE_GEN_B, :N); SUSPEND; END^\n"
            "SET TERM ; ^\n"));
        // Opened after the script has run, so the generators and procedures exist when it
        // attaches. It has a database name of its own because it must be a separate connection:
        // two generators on one connection could not conflict with each other.
        second_ = std::make_unique<TDatabase>();
        second_->AliasName = QStringLiteral("OVTEST");
        second_->DatabaseName = TestDatabaseName() + QStringLiteral("_B");
        second_->Open();
    }
    void TearDown() override {
        // Released first, so the second connection is gone before the base class tears down its
        // own.
        second_.reset();
        NoBDEFixture::TearDown();
    }

    // Adds the parent entry that a draw looks up by code. The reuse flag decides whether cancelled
    // numbers are recorded and handed out again; the tests pass it as T, F and also as a
    // lower-case t, which must count as on.
    void Code(const QString& code, const QString& reuse) {
        db_->Exec(QStringLiteral("INSERT INTO GENERATOR_NUM (GENERATOR_CODE, REUSE_DISCARDS) VALUES (?, ?)"),
                  {code, reuse});
    }
    // One row of GENERATOR_RANGE. The defaults make an open-ended range that steps by 1 and has no
    // last value, disable date, restart or pattern; the unset QVariants are stored as NULL. A
    // normal draw does not look at first: it gives the generator's value plus the interval, so a
    // fresh generator at 0 gives 1. The first value matters when a range restarts.
    struct Range {
        int id = 1;
        QString proc = QStringLiteral("PROBE_NEXT_A");
        QString generator = QStringLiteral("PROBE_GEN_A");
        int interval = 1;
        int first = 1;
        QVariant last;
        QVariant disableDate;
        QString restart = QStringLiteral("F");
        QString pattern;
    };
    // Inserts the range as active, so a test that later finds F knows that a draw closed it. An
    // empty pattern is stored as NULL, not as an empty string.
    void AddRange(const QString& code, const Range& r) {
        db_->Exec(QStringLiteral("INSERT INTO GENERATOR_RANGE (GENERATOR_CODE, RANGE_ID, ACTIVE_RANGE, "
                                 "GENERATOR_PROC, GENERATOR_NAME, INTERVAL, FIRST, LAST, DISABLE_DATE, "
                                 "RESTART_AT_BLOCK_END, PATTERN) VALUES (?, ?, 'T', ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {code, r.id, r.proc, r.generator, r.interval, r.first, r.last, r.disableDate, r.restart,
                   r.pattern.isEmpty() ? QVariant() : QVariant(r.pattern)});
    }
    // SET GENERATOR takes no parameters, so the name and value are put into the statement text.
    // The value stands for the last number drawn, not the next one: after setting 100, a range
    // with interval 1 gives 101.
    void SetGenerator(const QString& name, int value) {
        db_->Exec(QStringLiteral("SET GENERATOR %1 TO %2").arg(name).arg(value));
    }
    // Reads the flag from the table, which shows whether a draw closed the range or left it open.
    QString Active(const QString& code, int rangeId) {
        return db_
            ->Scalar(QStringLiteral("SELECT ACTIVE_RANGE FROM GENERATOR_RANGE WHERE GENERATOR_CODE = ? AND RANGE_ID = ?"),
                     {code, rangeId})
            .toString();
    }
    // Runs the work and turns its exception into text, so a test can compare the exact message.
    QString MessageOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            return ExceptionMessage(e);
        }
        // A marker instead of an empty string: work that unexpectedly succeeds then fails the
        // comparison with a readable text.
        return QStringLiteral("<no error>");
    }
    // The target of a batch draw and the source of a batch cancel. The field is a string because a
    // pattern can add leading zeros or text, as in 01001 or B-0501, which an integer field would
    // lose. CreateDataSet has to follow the field definition, since it builds the open, empty set
    // from it.
    static std::unique_ptr<TClientDataSet> NumberList() {
        auto ds = std::make_unique<TClientDataSet>();
        ds->FieldDefs().Add(QStringLiteral("NUMBER"), TFieldType::ftString, 40);
        ds->CreateDataSet();
        return ds;
    }
    // Reads the first field by position, from the first row on, so the order in the result is the
    // order of the rows. The cursor is left at the end of the set.
    static QStringList Numbers(TDataSet& ds) {
        QStringList out;
        ds.First();
        while (!ds.Eof()) {
            out << ds.Fields()[0]->AsString();
            ds.Next();
        }
        return out;
    }

    std::unique_ptr<TDatabase> second_;
};

TEST_F(NumberGeneratorTest, TwoAttachmentsDrawingInTurnNeverGetTheSameNumber) {
    Code(QStringLiteral("GRIEV"), QStringLiteral("F"));
    AddRange(QStringLiteral("GRIEV"), Range{});
    TNumberGenerator a(*database_);
    TNumberGenerator b(*second_);
    QStringList drawn;
    // Single draws and batches from both connections, interleaved.
    for (int i = 0; i < 150; ++i) {
        drawn << a.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false);
        drawn << b.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false);
        // True for i = 0, 25, 50, 75, 100 and 125, so there are six rounds of batches with 3 + 4
        // numbers each. Together with the 300 single draws that makes 342 numbers.
        if (i % 25 == 0) {
            auto listA = NumberList();
            auto listB = NumberList();
            a.GetNextGeneratedNumbers(QStringLiteral("GRIEV"), *listA, 3);
            b.GetNextGeneratedNumbers(QStringLiteral("GRIEV"), *listB, 4);
            drawn << Numbers(*listA) << Numbers(*listB);
        }
    }
    EXPECT_EQ(drawn.size(), 300 + 6 * 7);
    // The set drops duplicates, so equal sizes mean that no number was given twice, whichever
    // connection drew it.
    EXPECT_EQ(QSet<QString>(drawn.begin(), drawn.end()).size(), drawn.size());
    // The first two draws come from different connections and still follow each other: neither
    // connection sets aside a block of numbers for itself.
    EXPECT_EQ(drawn.first(), "1");
    EXPECT_EQ(drawn.at(1), "2");
}

TEST_F(NumberGeneratorTest, ABatchAtAnyIntervalReservesCountTimesIntervalAndYieldsWhatSingleDrawsWould) {
    struct Case {
        int interval;
        int count;
        QVariant last;
        QStringList numbers;
        int generatorAfter;  // of the first range
    };
    // Each case starts with the first generator at 100 and the second at 500. Interval 2 and count
    // 4 move the first one by 8 to 108. For a negative interval the last value is a lower bound:
    // from 100 by -2 with last 95, the range gives 98 and 96, and 94 would be past the end, so 501
    // and 502 follow.
    const Case cases[] = {
        {1, 3, {}, {"101", "102", "103"}, 103},
        {2, 4, {}, {"102", "104", "106", "108"}, 108},
        {10, 3, {}, {"110", "120", "130"}, 130},
        {-1, 3, {}, {"99", "98", "97"}, 97},
        {-5, 2, {}, {"95", "90"}, 90},
        // The first range ends within the batch; the second one (interval 1) gives the rest.
        {2, 5, 106, {"102", "104", "106", "501", "502"}, 106},
        {-2, 4, 95, {"98", "96", "501", "502"}, 96},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("interval %1, count %2").arg(c.interval).arg(c.count).toStdString());
        // Every case gets its own code, so a range closed by one case cannot affect the next. The
        // two generators are shared by all the cases and are therefore set back before each draw.
        const QString code = QStringLiteral("STEP%1").arg(++n);
        Code(code, QStringLiteral("F"));
        Range first;
        first.interval = c.interval;
        first.last = c.last;
        AddRange(code, first);
        Range second;
        second.id = 2;
        second.proc = QStringLiteral("PROBE_NEXT_B");
        second.generator = QStringLiteral("PROBE_GEN_B");
        AddRange(code, second);
        SetGenerator(QStringLiteral("PROBE_GEN_A"), 100);
        SetGenerator(QStringLiteral("PROBE_GEN_B"), 500);
        TNumberGenerator a(*database_);
        auto list = NumberList();
        a.GetNextGeneratedNumbers(code, *list, c.count);
        EXPECT_EQ(Numbers(*list), c.numbers);
        // GEN_ID with step 0 reads the generator without moving it. In the case that ends at 106
        // the value must stay at 106, although five steps of 2 would have led to 110: a batch must
        // not push the generator past the last value.
        EXPECT_EQ(db_->Scalar(QStringLiteral("SELECT GEN_ID(PROBE_GEN_A, 0) FROM RDB$DATABASE")).toInt(),
                  c.generatorAfter);
        // Only a range that is still open can go on. Where the batch ran into the second range,
        // the next step would be past the end, as 106 + 2 = 108 is, so there is no following
        // number to compare.
        if (Active(code, 1) == "T") {
            EXPECT_EQ(a.GetNextNumberReusingCancelled(code, false), QString::number(c.generatorAfter + c.interval))
                << "a single draw goes on where the batch ended";
        }
    }
}

TEST_F(NumberGeneratorTest, TwoAttachmentsDrawingBatchesAtAnIntervalNeverGetTheSameNumber) {
    Code(QStringLiteral("EVEN"), QStringLiteral("F"));
    Range r;
    r.interval = 2;
    AddRange(QStringLiteral("EVEN"), r);
    TNumberGenerator a(*database_);
    TNumberGenerator b(*second_);
    QStringList drawn;
    for (int i = 0; i < 10; ++i) {
        auto listA = NumberList();
        auto listB = NumberList();
        a.GetNextGeneratedNumbers(QStringLiteral("EVEN"), *listA, 3);
        // This draw falls between the two batches. In the first round the first connection takes
        // 2, 4 and 6, this draw takes 8, and the batch below takes 10 to 16. A batch that reserved
        // only its count instead of count times interval would collide here.
        drawn << b.GetNextNumberReusingCancelled(QStringLiteral("EVEN"), false);
        b.GetNextGeneratedNumbers(QStringLiteral("EVEN"), *listB, 4);
        drawn << Numbers(*listA) << Numbers(*listB);
    }
    ASSERT_EQ(drawn.size(), 80);
    EXPECT_EQ(QSet<QString>(drawn.begin(), drawn.end()).size(), drawn.size());
    for (const QString& number : drawn)
        EXPECT_EQ(number.toInt() % 2, 0) << number.toStdString() << " is off the range's step";
    // Ten rounds of 3 + 1 + 4 numbers are 80 draws, and 80 steps of 2 end at 160. A higher value
    // would mean that steps were reserved and never handed out.
    EXPECT_EQ(db_->Scalar(QStringLiteral("SELECT GEN_ID(PROBE_GEN_A, 0) FROM RDB$DATABASE")).toInt(), 160);
}

// With interval 0 the procedure would return 7 again and again. Single and batch draws must refuse
// such a range with the same message, which names the range and the code so that the row can be
// found.
TEST_F(NumberGeneratorTest, ARangeThatDoesNotStepIsRefused) {
    Code(QStringLiteral("FLAT"), QStringLiteral("F"));
    Range r;
    r.interval = 0;
    AddRange(QStringLiteral("FLAT"), r);
    SetGenerator(QStringLiteral("PROBE_GEN_A"), 7);
    TNumberGenerator a(*database_);
    auto list = NumberList();
    const QString refusal = QStringLiteral("Range 1 of generator code FLAT has the interval 0, so every number it "
                                           "gave would be the same.");
    EXPECT_EQ(MessageOf([&] { a.GetNextNumberReusingCancelled(QStringLiteral("FLAT"), false); }), refusal);
    EXPECT_EQ(MessageOf([&] { a.GetNextGeneratedNumbers(QStringLiteral("FLAT"), *list, 3); }), refusal);
    // The refusal comes before anything is put into the list, so the caller does not receive part
    // of a batch.
    EXPECT_EQ(list->RecordCount(), 0);
    EXPECT_EQ(db_->Scalar(QStringLiteral("SELECT GEN_ID(PROBE_GEN_A, 0) FROM RDB$DATABASE")).toInt(), 7);
}

TEST_F(NumberGeneratorTest, ADrawInAnOpenTransactionHoldsTheRangeUntilItEnds) {
    Code(QStringLiteral("BOOK"), QStringLiteral("F"));
    Range r;
    r.last = 3;
    r.restart = QStringLiteral("T");
    AddRange(QStringLiteral("BOOK"), r);
    // The generator already stands at the last value, so the very next draw has to restart the
    // range. That makes the draw write more than the generator: it resets it as well.
    SetGenerator(QStringLiteral("PROBE_GEN_A"), 3);
    TNumberGenerator a(*database_);
    TNumberGenerator b(*second_);
    // Without retries the conflict is reported at once. Both connections run in this one thread,
    // and the commit that would clear the conflict comes further down, so retrying could not
    // succeed.
    b.ConflictRetries = 0;

    // The caller's transaction stays open across the draw. What the draw locked stays locked until
    // the commit below, not merely until the draw returns.
    database_->StartTransaction();
    // The range is used up at 4 and restarts at its first value.
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("BOOK"), false), "1");
    // The other workstation cannot restart the range a second time meanwhile.
    const QString refused = MessageOf([&] { b.GetNextNumberReusingCancelled(QStringLiteral("BOOK"), false); });
    EXPECT_TRUE(refused.contains(QStringLiteral("conflict"))) << refused.toStdString();
    database_->Commit();
    // The restart left the generator at 1, so the other connection goes on with 2. The 3 after it
    // equals the last value and still belongs to the range, which stays active.
    EXPECT_EQ(b.GetNextNumberReusingCancelled(QStringLiteral("BOOK"), false), "2");
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("BOOK"), false), "3");
    EXPECT_EQ(Active(QStringLiteral("BOOK"), 1), "T");
}

TEST_F(NumberGeneratorTest, ACancelledNumberIsHandedOutOnceBeforeNewOnes) {
    Code(QStringLiteral("RCPT"), QStringLiteral("t"));
    AddRange(QStringLiteral("RCPT"), Range{});
    TNumberGenerator a(*database_);
    TNumberGenerator b(*second_);
    for (const char* expected : {"1", "2", "3"})
        EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), expected);
    a.CancelGeneratedNumber(QStringLiteral("RCPT"), QStringLiteral("2"));
    QString time = db_->Scalar(QStringLiteral("SELECT TIME_CANCELLED FROM GENERATOR_REUSE")).toString();
    // The time of cancelling has to read back in this fixed month-first form. An invalid QDateTime
    // means that the text was written in another format.
    EXPECT_TRUE(QDateTime::fromString(time, QStringLiteral("M/d/yyyy hh:mm:ss")).isValid()) << time.toStdString();

    // The number was cancelled on one connection and is taken on the other: cancelled numbers
    // belong to the code, not to the generator object that gave them back. The next draw gives 4,
    // so 2 was offered only once.
    EXPECT_EQ(b.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "2");
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "4");

    // Cancelled from a list, then the batch draw takes one of them and the rest from the range.
    auto cancelled = NumberList();
    cancelled->AppendRecord({QStringLiteral("4")});
    a.CancelGeneratedNumbers(QStringLiteral("RCPT"), *cancelled);
    auto list = NumberList();
    b.GetNextGeneratedNumbers(QStringLiteral("RCPT"), *list, 3);
    // The batch starts with the cancelled 4 and fills up from the range, whose generator stood at
    // 4, with 5 and 6. No rows may remain in GENERATOR_REUSE, because taking a number removes its
    // entry.
    EXPECT_EQ(Numbers(*list), QStringList({"4", "5", "6"}));
    EXPECT_EQ(db_->Scalar(QStringLiteral("SELECT COUNT(*) FROM GENERATOR_REUSE")).toInt(), 0);
}

TEST_F(NumberGeneratorTest, ACancelledNumberBeingTakenElsewhereIsSkipped) {
    Code(QStringLiteral("RCPT"), QStringLiteral("T"));
    AddRange(QStringLiteral("RCPT"), Range{});
    // The generator is well past the cancelled 7, so the results show their source: 7 can only be
    // the reused number, while 11 and up come from the range.
    SetGenerator(QStringLiteral("PROBE_GEN_A"), 10);
    TNumberGenerator a(*database_);
    TNumberGenerator b(*second_);
    a.CancelGeneratedNumber(QStringLiteral("RCPT"), QStringLiteral("7"));
    // Keeps the removal of the cancelled entry uncommitted, so the second connection meets a row
    // that somebody else is in the middle of taking.
    database_->StartTransaction();
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "7");
    // Not yet committed: the other workstation passes the number by and draws a new one.
    EXPECT_EQ(b.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "11");
    database_->Commit();
    // After the commit the 7 is gone for good. Had the skipped entry still been on offer, this
    // draw would give 7 instead of 12.
    EXPECT_EQ(b.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "12");
}

TEST_F(NumberGeneratorTest, ACodeThatDoesNotReuseRecordsNothing) {
    Code(QStringLiteral("IMPORT"), QStringLiteral("F"));
    AddRange(QStringLiteral("IMPORT"), Range{});
    TNumberGenerator a(*database_);
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("IMPORT"), false), "1");
    // Cancelling is accepted without an error but leaves no entry, so 1 is not given again and the
    // next draw moves on to 2.
    a.CancelGeneratedNumber(QStringLiteral("IMPORT"), QStringLiteral("1"));
    EXPECT_EQ(db_->Scalar(QStringLiteral("SELECT COUNT(*) FROM GENERATOR_REUSE")).toInt(), 0);
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("IMPORT"), false), "2");
}

TEST_F(NumberGeneratorTest, AUsedUpRangeIsClosedAndTheNextRangeGivesTheNumber) {
    Code(QStringLiteral("GRIEV"), QStringLiteral("F"));
    Range first;
    first.last = 100;
    AddRange(QStringLiteral("GRIEV"), first);
    Range second;
    second.id = 2;
    second.proc = QStringLiteral("PROBE_NEXT_B");
    second.generator = QStringLiteral("PROBE_GEN_B");
    second.pattern = QStringLiteral("00000");
    AddRange(QStringLiteral("GRIEV"), second);
    // One step before the end of the first range: 100 is its last valid number, and the draw after
    // that would reach 101.
    SetGenerator(QStringLiteral("PROBE_GEN_A"), 99);
    SetGenerator(QStringLiteral("PROBE_GEN_B"), 1000);
    TNumberGenerator a(*database_);

    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false), "100");
    // This single call does two things: it finds the first range used up and closes it, then draws
    // 1001 from the second range. The pattern of the second range applies, which pads the number
    // to 01001.
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false), "01001");
    EXPECT_EQ(Active(QStringLiteral("GRIEV"), 1), "F");
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false), "01002");
}

// The draws' statements stay prepared on the connection: they still read what another workstation
// changed since the last draw, and a connection closed and opened again prepares them anew.
TEST_F(NumberGeneratorTest, KeptDrawStatementsSeeOtherWorkstationsChangesAndOutliveAReconnect) {
    Code(QStringLiteral("GRIEV"), QStringLiteral("T"));
    AddRange(QStringLiteral("GRIEV"), Range{});
    Range second;
    second.id = 2;
    second.proc = QStringLiteral("PROBE_NEXT_B");
    second.generator = QStringLiteral("PROBE_GEN_B");
    second.pattern = QStringLiteral("00000");
    AddRange(QStringLiteral("GRIEV"), second);
    SetGenerator(QStringLiteral("PROBE_GEN_B"), 1000);
    TNumberGenerator a(*database_);
    TNumberGenerator b(*second_);
    // The first draw prepares the statements. The following draws run the kept ones, so they would
    // show it if old results were kept along with them.
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false), "1");

    // Another workstation closes the first range and cancels a number between two draws here.
    db_->Exec(QStringLiteral("UPDATE GENERATOR_RANGE SET ACTIVE_RANGE = 'F' WHERE RANGE_ID = 1"));
    b.CancelGeneratedNumber(QStringLiteral("GRIEV"), QStringLiteral("77"));
    // Cancelled numbers go before any range, so 77 comes first. Only the next draw looks at the
    // ranges, finds the first one closed and takes 1001 from the second.
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false), "77");
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false), "01001");

    // Closing the connection ends its prepared statements, while the generator object lives on.
    // The draw after reopening must not run a statement of the old connection. The number goes on
    // at 1002 because the count is kept in the database, not in the object.
    database_->Close();
    database_->Open();
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false), "01002");
    EXPECT_EQ(b.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false), "01003");
}

TEST_F(NumberGeneratorTest, ABatchRunsOnIntoTheNextRange) {
    Code(QStringLiteral("BOOK"), QStringLiteral("F"));
    Range first;
    first.last = 100;
    AddRange(QStringLiteral("BOOK"), first);
    Range second;
    second.id = 2;
    second.proc = QStringLiteral("PROBE_NEXT_B");
    second.generator = QStringLiteral("PROBE_GEN_B");
    second.pattern = QStringLiteral("'B-'0000");
    AddRange(QStringLiteral("BOOK"), second);
    // Three numbers are left up to the last value of 100, so a batch of five takes 98, 99 and 100
    // here and two more from the second range. Each number gets the pattern of the range it came
    // from, so the first three are plain and 501 becomes B-0501.
    SetGenerator(QStringLiteral("PROBE_GEN_A"), 97);
    SetGenerator(QStringLiteral("PROBE_GEN_B"), 500);
    TNumberGenerator a(*database_);
    auto list = NumberList();
    a.GetNextGeneratedNumbers(QStringLiteral("BOOK"), *list, 5);
    EXPECT_EQ(Numbers(*list), QStringList({"98", "99", "100", "B-0501", "B-0502"}));
    EXPECT_EQ(Active(QStringLiteral("BOOK"), 1), "F");
    // The generator stops at 100 and the other at 502: each range was moved only by the numbers it
    // gave.
    EXPECT_EQ(db_->Scalar(QStringLiteral("SELECT GEN_ID(PROBE_GEN_A, 0) FROM RDB$DATABASE")).toInt(), 100);
    EXPECT_EQ(db_->Scalar(QStringLiteral("SELECT GEN_ID(PROBE_GEN_B, 0) FROM RDB$DATABASE")).toInt(), 502);
}

TEST_F(NumberGeneratorTest, ARestartingRangeGivesItsFirstValueAndResetsItsGenerator) {
    Code(QStringLiteral("TRANS"), QStringLiteral("F"));
    Range r;
    r.first = 10;
    r.last = 100;
    r.restart = QStringLiteral("T");
    AddRange(QStringLiteral("TRANS"), r);
    // The next step would give 101, which is past the last value of 100, so the range restarts and
    // gives its first value, 10.
    SetGenerator(QStringLiteral("PROBE_GEN_A"), 100);
    TNumberGenerator a(*database_);
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("TRANS"), false), "10");
    // The reset has to be stored in the generator. If it stayed past 100, the next draw would
    // restart again and give 10 a second time instead of 11.
    EXPECT_EQ(db_->Scalar(QStringLiteral("SELECT GEN_ID(PROBE_GEN_A, 0) FROM RDB$DATABASE")).toInt(), 10);
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("TRANS"), false), "11");
    EXPECT_EQ(Active(QStringLiteral("TRANS"), 1), "T");
}

TEST_F(NumberGeneratorTest, ARangeDisabledFromTodayGivesNoNumber) {
    Code(QStringLiteral("GRIEV"), QStringLiteral("F"));
    Range first;
    // A disable date of today already counts: the range is closed on that day, not on the day
    // after. The draw marks it inactive and goes on to the second range, which gives 701.
    first.disableDate = QDate::currentDate();
    AddRange(QStringLiteral("GRIEV"), first);
    Range second;
    second.id = 2;
    second.proc = QStringLiteral("PROBE_NEXT_B");
    second.generator = QStringLiteral("PROBE_GEN_B");
    AddRange(QStringLiteral("GRIEV"), second);
    SetGenerator(QStringLiteral("PROBE_GEN_B"), 700);
    TNumberGenerator a(*database_);
    EXPECT_EQ(a.GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false), "701");
    EXPECT_EQ(Active(QStringLiteral("GRIEV"), 1), "F");
}

TEST_F(NumberGeneratorTest, FailuresNameTheirCause) {
    TNumberGenerator a(*database_);
    auto list = NumberList();
    EXPECT_EQ(MessageOf([&] { a.GetNextNumberReusingCancelled(QStringLiteral("NOPE"), false); }),
              "Generator code NOPE not found");

    // The code exists but has no ranges, which is a different error from an unknown code. The
    // messages of the single and the batch draw differ in one character, a space against an
    // underscore, and both are compared exactly.
    Code(QStringLiteral("EMPTY"), QStringLiteral("F"));
    EXPECT_EQ(MessageOf([&] { a.GetNextNumberReusingCancelled(QStringLiteral("EMPTY"), false); }),
              "No Ranges are active for Generator Code EMPTY");
    EXPECT_EQ(MessageOf([&] { a.GetNextGeneratedNumbers(QStringLiteral("EMPTY"), *list, 2); }),
              "No Ranges are active for Generator_Code EMPTY");

    // The only range used up: nothing left for either draw.
    Code(QStringLiteral("FULL"), QStringLiteral("F"));
    Range full;
    full.last = 5;
    AddRange(QStringLiteral("FULL"), full);
    // The generator stands at the last value, so the next step is past the end and there is no
    // second range to go on with. The batch draw has to be tried first, because the single draw
    // below closes the range.
    SetGenerator(QStringLiteral("PROBE_GEN_A"), 5);
    EXPECT_EQ(MessageOf([&] { a.GetNextGeneratedNumbers(QStringLiteral("FULL"), *list, 2); }),
              "No Ranges are active for Generator_Code FULL");
    EXPECT_EQ(list->RecordCount(), 0);
    // The batch is one transaction: its failure leaves the range as it was.
    EXPECT_EQ(Active(QStringLiteral("FULL"), 1), "T");
    EXPECT_EQ(MessageOf([&] { a.GetNextNumberReusingCancelled(QStringLiteral("FULL"), false); }),
              "No Ranges are active for Generator Code FULL");
    // Unlike the batch, the single draw keeps the closing of the used-up range even though it ends
    // in an error.
    EXPECT_EQ(Active(QStringLiteral("FULL"), 1), "F");

    Code(QStringLiteral("NOPROC"), QStringLiteral("F"));
    Range noProc;
    // A range without a procedure has nothing to draw with and gets a message of its own, distinct
    // from a procedure that is named but not found.
    noProc.proc = QString();
    AddRange(QStringLiteral("NOPROC"), noProc);
    EXPECT_EQ(MessageOf([&] { a.GetNextNumberReusingCancelled(QStringLiteral("NOPROC"), false); }),
              "Generator Stored procedure is missing");

    // A procedure name from the table reaches the statement only when it is one of the database's.
    Code(QStringLiteral("BADPROC"), QStringLiteral("F"));
    Range badProc;
    badProc.proc = QStringLiteral("PROBE_NEXT_A(1) UNION SELECT 1");
    AddRange(QStringLiteral("BADPROC"), badProc);
    EXPECT_NE(MessageOf([&] { a.GetNextNumberReusingCancelled(QStringLiteral("BADPROC"), false); }), "<no error>");
    Code(QStringLiteral("NOSUCH"), QStringLiteral("F"));
    Range noSuch;
    noSuch.proc = QStringLiteral("PROBE_NOT_THERE");
    AddRange(QStringLiteral("NOSUCH"), noSuch);
    EXPECT_EQ(MessageOf([&] { a.GetNextNumberReusingCancelled(QStringLiteral("NOSUCH"), false); }),
              "Generator Stored procedure PROBE_NOT_THERE not found");
    // Five of the six codes were inserted and NOPE was not. The count shows that the failed draws
    // neither removed a code nor created the missing one.
    EXPECT_EQ(db_->Scalar(QStringLiteral("SELECT COUNT(*) FROM GENERATOR_NUM WHERE GENERATOR_CODE IN "
                                         "('EMPTY', 'FULL', 'NOPROC', 'BADPROC', 'NOSUCH', 'NOPE')")).toInt(), 5);
}

TEST_F(NumberGeneratorTest, ThePlainRoutinesNeedTheApplicationConnection) {
    // The plain functions take no connection and work on the global AppDB. The messages below
    // depend on it being null, so the test stops here if something has set it.
    ASSERT_EQ(AppDB, nullptr);
    QString number;
    EXPECT_EQ(MessageOf([&] { GetNextNumberReusingCancelled(QStringLiteral("GRIEV"), false, number); }),
              "Must assign AppDB vbl in tvnNumberGenerator unit");
    auto list = NumberList();
    EXPECT_EQ(MessageOf([&] { GetNextGeneratedNumbers(QStringLiteral("GRIEV"), *list, 1); }),
              "Must assign AppDB vbl in tvnNumberGenerator unit");
}

TEST(GeneratedNumberFormat, PatternsFillDigitsTextAndDate) {
    // A fixed day with a one-digit month, so that the month must come out padded as 03.
    const QDate day(2024, 3, 5);
    struct Case {
        const char* pattern;
        qint64 number;
        bool useDate;
        const char* expected;
    };
    // The zeros set a minimum width: 42 becomes 00042, but 123456 is not cut to five digits. With
    // useDate off, the letters yy stay in the result as they are. The pattern with yyyymm shows
    // that mm means the month here, giving 202403.
    const Case cases[] = {
        {"", 42, true, "42"},
        {"00000", 42, false, "00042"},
        {"00000", 123456, false, "123456"},
        {"yy'-'00000", 42, true, "24-00042"},
        {"yy'-'00000", 42, false, "yy-00042"},
        {"yyyymm\"/\"000", 7, true, "202403/007"},
        {"'GR'0000", 42, true, "GR0042"},
        // N is a date letter: the quoted text must survive the date step.
        {"'INV-'0000", 42, true, "INV-0042"},
        {"#,##0", 1234567, false, "1,234,567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeneratedNumberOn(QString::fromLatin1(c.pattern), c.number, c.useDate, day), c.expected)
            << c.pattern;
    const QString today = QDate::currentDate().toString(QStringLiteral("yy"));
    // The variant without a day argument uses the current date, so the expected year is worked out
    // at run time.
    EXPECT_EQ(FormatGeneratedNumber(QStringLiteral("yy'-'000"), 5, true), today + QStringLiteral("-005"));
}

}  // namespace

// Setting the next number of a generator while another workstation draws from it.
TEST_F(NumberGeneratorTest, SettingTheNextNumberNeverHandsOutANumberDrawnSinceItWasRead) {
    Code(QStringLiteral("RCPT"), QStringLiteral("F"));
    AddRange(QStringLiteral("RCPT"), Range{});
    SetGenerator(QStringLiteral("PROBE_GEN_A"), 1000);
    TNumberGenerator admin(*database_);
    TNumberGenerator clerk(*second_);
    // The name is given in lower case on purpose and must still find PROBE_GEN_A. The value is the
    // last number drawn, and it is handed back to SetNextNumber so that draws made since can be
    // noticed.
    const qint64 read = admin.CurrentValue(QStringLiteral("probe_gen_a"));
    ASSERT_EQ(read, 1000);
    // Between reading and writing, the other workstation draws 1001.
    EXPECT_EQ(clerk.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "1001");
    try {
        // The caller believes 1000 was the last number, while the generator is at 1001 by now.
        // Setting the next number to 1001 would repeat it, so the call must throw.
        admin.SetNextNumber(QStringLiteral("PROBE_GEN_A"), read, 1001);
        FAIL() << "1001 would have been handed out twice";
    } catch (const ENumberTakenMeanwhile& e) {
        // The exception carries the last number really drawn, so a caller can ask for a higher one
        // without reading the generator again.
        EXPECT_EQ(e.LastDrawn, 1001);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("greater than 1001"))) << e.Message().toStdString();
    }
    // The refused setting left the generator alone, so the draws simply go on.
    EXPECT_EQ(clerk.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "1002");
    // A next number past the numbers drawn meanwhile is taken.
    admin.SetNextNumber(QStringLiteral("PROBE_GEN_A"), read, 1500);
    // Accepted although the value read is out of date, because 1500 lies above the 1002 drawn
    // last. The argument is the number to be handed out next, so the draw gives 1500 itself and
    // not 1501.
    EXPECT_EQ(clerk.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "1500");
    // With nothing drawn since the read, the administrator may move the numbers anywhere.
    const qint64 now = admin.CurrentValue(QStringLiteral("PROBE_GEN_A"));
    // Here the value read still matches the generator, so going back from 1500 to 42 is allowed.
    // The same step with an outdated value would be refused.
    admin.SetNextNumber(QStringLiteral("PROBE_GEN_A"), now, 42);
    EXPECT_EQ(clerk.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "42");
    // The name has to be that of an existing generator. Anything else ends in a database error,
    // whether it is not a plain name or just unknown.
    EXPECT_THROW(admin.SetNextNumber(QStringLiteral("PROBE_GEN_A; drop table MEMBER"), 0, 1), EDatabaseError);
    EXPECT_THROW(admin.SetNextNumber(QStringLiteral("NO_SUCH_GEN"), 0, 1), EDatabaseError);
}

TEST_F(NumberGeneratorTest, SettingTheNextNumberWaitsForADrawAndADrawWaitsForTheSetting) {
    Code(QStringLiteral("RCPT"), QStringLiteral("F"));
    AddRange(QStringLiteral("RCPT"), Range{});
    SetGenerator(QStringLiteral("PROBE_GEN_A"), 10);
    TNumberGenerator admin(*database_);
    TNumberGenerator clerk(*second_);
    // Both sides give up at the first conflict, since the transaction they would wait for is ended
    // later in this same thread.
    admin.ConflictRetries = 0;
    clerk.ConflictRetries = 0;

    // A draw in an open transaction holds its range: the setting cannot slip in before it ends.
    second_->StartTransaction();
    EXPECT_EQ(clerk.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "11");
    const QString refused = MessageOf([&] { admin.SetNextNumber(QStringLiteral("PROBE_GEN_A"), 10, 11); });
    EXPECT_TRUE(refused.contains(QStringLiteral("conflict"))) << refused.toStdString();
    second_->Commit();
    // With the draw committed, the lock is gone but 11 has been given out. The same call now fails
    // for another reason: the value read, 10, is out of date and 11 is no longer above the last
    // number.
    EXPECT_THROW(admin.SetNextNumber(QStringLiteral("PROBE_GEN_A"), 10, 11), ENumberTakenMeanwhile);

    // The setting inside the administrator's open transaction holds the ranges until it ends.
    database_->StartTransaction();
    // The value 11 matches the generator, so the jump to 100 is accepted. It runs in the caller's
    // transaction and holds the range until the commit.
    admin.SetNextNumber(QStringLiteral("PROBE_GEN_A"), 11, 100);
    const QString waited = MessageOf([&] { clerk.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false); });
    EXPECT_TRUE(waited.contains(QStringLiteral("conflict"))) << waited.toStdString();
    database_->Commit();
    // The clerk's refused draw used up no number, so the first draw after the commit gives exactly
    // the 100 that was set.
    EXPECT_EQ(clerk.GetNextNumberReusingCancelled(QStringLiteral("RCPT"), false), "100");
}
