// The pay-rate change on a fresh database: the checks and their messages, GET_MTIDS_FOR_UPDATE and
// GET_CLASS_CODES_FOR_UPDATE as tables of members and classes (fixed, increase, percentage; "R" and
// "D" rows; a preview writes nothing; the final run writes only the "S" rows), the result messages.
#include "dues/setup/jobclasses/JobClassRules.h"
#include "dues/setup/jobclasses/PayRateChange.h"

#include "support/NoBDEFixture.h"

#include <map>

namespace {

// Runs pay-rate changes against a small set of members and job classes and compares the returned
// rows with the tables afterwards. SetUp inserts the data first and then builds the change object
// on the same database; the tests fill a request through Request, pass it to Run as a preview
// (true) or a final run (false), and reduce the rows with Summary. The requests use 1 July 2024,
// and the fixture's rates are dated around that day, so the outcome of each row follows from the
// dates and the kind of change. A test that adds or writes rates affects its own later counts.
class PayRateChangeTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into CONTRACT (CONTRACT_CODE) values ('INSIDE')");
        Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, CONTRACT_CODE) values ('JRN', 'Journeyman', 'INSIDE')");
        // APP gets no contract, so a run limited to contract INSIDE leaves out member 3.
        Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('APP', 'Apprentice')");
        Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, CONTRACT_CODE) values ('FOR', 'Foreman', 'INSIDE')");
        // Members: 1 JRN 30.00 (gross 1200), 2 JRN without rate, 3 APP 20.00, 4 FOR with a rate after the date.
        struct Member {
            int key;
            const char* last;
            const char* jobClass;
        };
        for (const Member& m : {Member{1, "ABEL", "JRN"}, Member{2, "BORG", "JRN"}, Member{3, "CRUZ", "APP"}, Member{4, "DALE", "FOR"}})
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MI, JOB_CLASS_CODE) values (?, ?, 'ANN', 'B', ?)"),
                      {m.key, QString::fromLatin1(m.last), QString::fromLatin1(m.jobClass)});
        // Two rates for one member show which one is the base: an increase of 1.25 must give 31.25
        // from the later 30.00, not 29.25 from 28.00, and the gross carried over must be 1200, not
        // 1000.
        Exec("insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE, GROSS) values (1, '2023-01-01', 28.00, 1000)");
        Exec("insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE, GROSS) values (1, '2024-01-01', 30.00, 1200)");
        Exec("insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE, GROSS) values (3, '2024-01-01', 20.00, 800)");
        Exec("insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE, GROSS) values (4, '2024-09-01', 40.00, 0)");
        // Four decimals here, so a result rounded to cents would be noticed.
        Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JRN', '2024-01-01', 31.3333)");
        // Dated exactly on the requested day: the boundary of "on or after", where member 4's
        // September rate lies well past it.
        Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('FOR', '2024-07-01', 45.00)");
        change = std::make_unique<TPayRateChange>(*database_);
    }
    void TearDown() override {
        // The change object was built on the fixture's database, so it goes before the base class
        // takes that down.
        change.reset();
        NoBDEFixture::TearDown();
    }
    // Scope and Selection keep their defaults here; a test that wants one contract or one class
    // sets them on the returned request.
    static TPayRateRequest Request(TPayRateTarget target, TPayRateChangeKind kind, const char* amount, const char* percent = "") {
        TPayRateRequest r;
        r.Target = target;
        r.Kind = kind;
        r.EffectiveDate = QDate(2024, 7, 1);
        r.AmountText = QString::fromLatin1(amount);
        r.PercentText = QString::fromLatin1(percent);
        return r;
    }
    // key -> "code new-rate" of each row
    static std::map<QString, QString> Summary(const std::vector<TPayRateResult>& rows, int decimals) {
        // Comparing the whole map also proves which keys are absent. A row without a new rate
        // gives the bare code, such as "R", and a second row with the same key would replace the
        // first.
        std::map<QString, QString> out;
        for (const auto& row : rows)
            out[row.Key] = row.ResultCode + (row.HasNewRate ? QStringLiteral(" ") + row.NewRate.ToString(decimals) : QString());
        return out;
    }
    int Count(const char* sql) { return Scalar(QString::fromLatin1(sql)).toInt(); }
    std::unique_ptr<TPayRateChange> change;
};

TEST_F(PayRateChangeTest, ChecksStopTheRunWithTheirMessage) {
    struct Case {
        TPayRateTarget target;
        TPayRateChangeKind kind;
        bool dated;
        const char *amount, *percent;
        QString message;
    };
    using T = TPayRateTarget;
    using K = TPayRateChangeKind;
    // Each refused case has one thing missing or unreadable, with the other fields filled where
    // they could mislead: a percentage change with amount "1" still asks for the percent, and
    // "abc" counts as no increase. The last case is valid and expects the empty message.
    for (const Case& c : {Case{T::None, K::FlatAmount, true, "1", "", TPayRateChange::kChooseTarget},
                          Case{T::Members, K::FlatAmount, false, "1", "", TPayRateChange::kNeedDate},
                          Case{T::Members, K::None, true, "1", "1", TPayRateChange::kChooseKind},
                          Case{T::Members, K::FlatAmount, true, "", "", TPayRateChange::kNeedAmount},
                          Case{T::JobClasses, K::FlatIncrease, true, "abc", "", TPayRateChange::kNeedIncrease},
                          Case{T::Members, K::Percentage, true, "1", "", TPayRateChange::kNeedPercent},
                          Case{T::Members, K::Percentage, true, "", "2.5", QString()}}) {
        TPayRateRequest r = Request(c.target, c.kind, c.amount, c.percent);
        if (!c.dated) {
            r.EffectiveDate = QDate();
        }
        EXPECT_EQ(TPayRateChange::Check(r), c.message);
        // The valid case is only checked, not run: a final run would write rates and upset the
        // count below.
        if (!c.message.isEmpty()) {
            EXPECT_THROW(change->Run(r, false), EJobClassRefused);
        }
    }
    // Four is what SetUp inserted: two rates for member 1 and one each for members 3 and 4.
    EXPECT_EQ(Count("select count(*) from MEMBER_RATE"), 4);
}

TEST_F(PayRateChangeTest, MemberRatesByKindAsATable) {
    using K = TPayRateChangeKind;
    struct Case {
        K kind;
        const char *amount, *percent;
        std::map<QString, QString> expected;
    };
    // A flat amount needs no earlier rate, so member 2 succeeds there and gets "R" for the other
    // two kinds. The percentage shows rounding to cents: 30.00 plus 3.333% is 30.9999, giving
    // 31.00, and 20.00 becomes 20.6666, giving 20.67. Member 4 is "D" whatever the kind.
    for (const Case& c : {Case{K::FlatAmount, "33.50", "", {{"1", "S 33.50"}, {"2", "S 33.50"}, {"3", "S 33.50"}, {"4", "D"}}},
                          Case{K::FlatIncrease, "1.25", "", {{"1", "S 31.25"}, {"2", "R"}, {"3", "S 21.25"}, {"4", "D"}}},
                          Case{K::Percentage, "", "3.333", {{"1", "S 31.00"}, {"2", "R"}, {"3", "S 20.67"}, {"4", "D"}}}}) {
        const auto rows = change->Run(Request(TPayRateTarget::Members, c.kind, c.amount, c.percent), true);
        EXPECT_EQ(Summary(rows, 2), c.expected);
    }
    EXPECT_EQ(Count("select count(*) from MEMBER_RATE"), 4);  // previews wrote nothing
}

TEST_F(PayRateChangeTest, TheFinalRunWritesOnlyTheSuccessfulRowsKeepingTheirGross) {
    TPayRateRequest r = Request(TPayRateTarget::Members, TPayRateChangeKind::FlatIncrease, "2.00");
    r.Scope = TPayRateScope::Contract;
    r.Selection = QStringLiteral("INSIDE");
    const auto rows = change->Run(r, false);
    EXPECT_EQ(Summary(rows, 2), (std::map<QString, QString>{{"1", "S 32.00"}, {"2", "R"}, {"4", "D"}}));
    // Rates are read as whole hundredths, so 32.00 compares as the integer 3200 without
    // floating-point error.
    const auto written = db_->Rows(QStringLiteral("select MEMBER_TABLE_ID, cast(RATE * 100 as integer), cast(GROSS as integer) from "
                                                  "MEMBER_RATE where EFFECTIVE_DATE = '2024-07-01'"));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0][0].toInt(), 1);
    EXPECT_EQ(written[0][1].toInt(), 3200);
    EXPECT_EQ(written[0][2].toInt(), 1200);
    // The count takes in both reasons for leaving a rate alone: member 2's "R" and member 4's "D".
    EXPECT_EQ(TPayRateChange::CompletionMessage(rows), TPayRateChange::kComplete + QStringLiteral("2 rate(s) not changed."));
}

TEST_F(PayRateChangeTest, ARateAnotherWorkstationAddedAfterThePreviewIsADateConflictAtFinish) {
    const TPayRateRequest r = Request(TPayRateTarget::Members, TPayRateChangeKind::FlatAmount, "35.00");
    EXPECT_EQ(Summary(change->Run(r, true), 2).at(QStringLiteral("3")), QStringLiteral("S 35.00"));
    // Lands between preview and final run, on the very day requested, so the final run must look
    // at the table again instead of relying on the preview's "S".
    Exec("insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE, GROSS) values (3, '2024-07-01', 22.00, 800)");
    const auto rows = change->Run(r, false);
    EXPECT_EQ(Summary(rows, 2).at(QStringLiteral("3")), QStringLiteral("D"));
    // Still the 22.00 inserted above; the 35.00 of the request did not replace it.
    EXPECT_EQ(Scalar("select cast(RATE * 100 as integer) from MEMBER_RATE where MEMBER_TABLE_ID = 3 and EFFECTIVE_DATE = "
                     "'2024-07-01'")
                      .toInt(),
              2200);
    EXPECT_EQ(Count("select count(*) from MEMBER_RATE where EFFECTIVE_DATE = '2024-07-01'"), 3);  // members 1, 2 and the other's
}

TEST_F(PayRateChangeTest, JobClassRatesKeepFourDecimals) {
    TPayRateRequest r = Request(TPayRateTarget::JobClasses, TPayRateChangeKind::Percentage, "", "10");
    // 31.3333 raised by 10% is 34.46663, kept as 34.4666. APP has no rate to start from, and FOR
    // already has one on the requested day.
    EXPECT_EQ(Summary(change->Run(r, true), 4),
              (std::map<QString, QString>{{"APP", "R"}, {"FOR", "D"}, {"JRN", "S 34.4666"}}));
    r.Scope = TPayRateScope::JobClass;
    r.Selection = QStringLiteral("JRN");
    // The same request object serves both runs. Had the preview stored JRN's rate, this run would
    // meet a date conflict and not write.
    const auto rows = change->Run(r, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, QStringLiteral("Journeyman"));
    EXPECT_EQ(Scalar("select cast(RATE * 10000 as integer) from JOB_CLASS_RATE where JOB_CLASS_CODE = 'JRN' and "
                     "EFFECTIVE_DATE = '2024-07-01'")
                      .toInt(),
              344666);
    // With no row left unchanged, the message ends without the "not changed" sentence.
    EXPECT_EQ(TPayRateChange::CompletionMessage(rows), TPayRateChange::kComplete);
}

TEST_F(PayRateChangeTest, AnUnknownChangeTypeRaisesInTheDatabaseAndWritesNothing) {
    // Selects from the procedure directly, without going through Check or Run, so the refusal has
    // to come from the database itself.
    EXPECT_THROW(db_->Rows(QStringLiteral("select * from GET_MTIDS_FOR_UPDATE('ALL', 'ALL', '2024-07-01', '', 1, 0, 'F')")),
                 std::exception);
    EXPECT_EQ(Count("select count(*) from MEMBER_RATE"), 4);
}

TEST_F(PayRateChangeTest, ResultMessagesNameTheRow) {
    // An increase is used because a flat amount would succeed for member 2 and never produce the
    // message about a missing rate.
    const auto rows = change->Run(Request(TPayRateTarget::Members, TPayRateChangeKind::FlatIncrease, "1"), true);
    std::map<QString, QString> messages;
    for (const auto& row : rows)
        messages[row.Key] = row.Message;
    EXPECT_EQ(messages[QStringLiteral("1")], QStringLiteral("New Pay Rate ok."));
    EXPECT_EQ(messages[QStringLiteral("2")],
              QStringLiteral("Cannot create new rate for BORG, ANN B. No existing pay rate for new rate calculation."));
    EXPECT_EQ(messages[QStringLiteral("4")], QStringLiteral("Date conflict for DALE, ANN B. A pay rate exists for this member with an "
                                                            "effective date on or after the date specified."));
}

}  // namespace
