// The edition's preparation on the posting fixture: the questions each code asks and checks, the
// answers the run gives the member query itself (never asked), the stand-in paid-through date, the
// extra columns with their labels, order and formats, the latest member rate beside the new one, and
// the review grid's column list kept with the batch.
#include "activities/autoactivity/ORVUAutoActivityPreparation.h"
#include "support/dues/PostingFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace activities::test {

namespace {

// Plays the user for the preparation. It copies the questions as proposed, runs the check on them
// still unanswered, and only then lets Answer fill them in, so Proposed and Problems show the
// state before any reply. It accepts on the first round, even after a complaint.
struct AnsweringHost : IAutoActivityPrepareHost {
    std::function<void(TAutoActivityPrepareQuestions&)> Answer;
    TAutoActivityPrepareQuestions Proposed;
    QStringList Problems;
    QStringList Confirmed;
    bool AskPrepareQuestions(TAutoActivityPrepareQuestions& questions,
                             const std::function<QString(const TAutoActivityPrepareQuestions&)>& check) override {
        Proposed = questions;
        // The check's answer is added even when it is empty, so a round that passes leaves one
        // empty string in Problems.
        Problems << check(questions);
        if (Answer)
            Answer(questions);
        return true;
    }
    bool Confirm(const QString& text) override {
        Confirmed << text;
        return true;
    }
};

// Members 7 and 8 share employer ACME and job class JM, while 9 has others, so a query filtered by
// either answer should return 7 and 8.
class EditionPreparationTest : public dues::test::PostingFixture {
protected:
    void SetUp() override {
        PostingFixture::SetUp();
        Exec("update MEMBER set EMPLOYER_CODE = 'ACME', JOB_CLASS_CODE = 'JM', FIRST_NAME = 'X' where MEMBER_TABLE_ID in (7, 8)");
        Exec("update MEMBER set EMPLOYER_CODE = 'OTHER', JOB_CLASS_CODE = 'AP' where MEMBER_TABLE_ID = 9");
    }
    // The defaults describe a definition with payment; the tests for rates and paid-through dates
    // pass "F" and "N" instead.
    void Define(const char* code, const char* query, const char* includePayment = "T", const char* method = "P") {
        db_->Exec(QStringLiteral("insert into AUTO_ACTIVITY (AUTO_ACTIVITY_CODE, ACTIVITY_CODE, DESCRIPTION, ACTIVITY_QUERY, "
                                 "INCLUDE_PAYMENT, PAYMENT_METHOD) values (?, 'X', 'Edition', ?, ?, ?)"),
                  {QString::fromLatin1(code), QString::fromLatin1(query), QString::fromLatin1(includePayment),
                   QString::fromLatin1(method)});
    }
    // Today and the working period are fixed, so proposed dates do not move with the clock: with
    // March 2024 the period before ends on 29 February, a leap day.
    std::unique_ptr<TORVUAutoActivityPreparation> Make() {
        auto prep = std::make_unique<TORVUAutoActivityPreparation>(*database_, host);
        prep->UserID = QStringLiteral("TESTER");
        prep->SaveDirectory = folder.path();
        prep->Today = [] { return QDate(2024, 3, 15); };
        prep->WorkingPeriod = QDate(2024, 3, 31);
        return prep;
    }
    // Labels come in field order, so comparing the list checks the column order as well as what is
    // hidden.
    static QStringList Visible(TDataSet& rows) {
        QStringList out;
        for (TField* f : rows.Fields())
            if (f->Visible())
                out << f->DisplayLabel();
        return out;
    }
    static QList<int> Members(TDataSet& rows) {
        QList<int> out;
        // Leaves the dataset past its last row, which is why the tests call First() before they
        // read fields.
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
        return out;
    }
    AnsweringHost host;
    QTemporaryDir folder;
};

}  // namespace

TEST_F(EditionPreparationTest, APayrollDeductionBatchAsksTheEmployerAndGivesItToTheQuery) {
    // The bracketed text in the query is a question; the employer given among the preparation's
    // own questions fills it, and ACME leaves members 7 and 8.
    Define("Checkoff ACME",
           "select MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_ID, MEMBER_STATUS_CODE, 17.5 as AMOUNT from MEMBER "
           "where EMPLOYER_CODE = [Enter Employer Code] order by MEMBER_TABLE_ID");
    auto prep = Make();
    TPreparedBatch batch;
    TClientDataSet rows;
    // Proposed: an empty batch name, employer and check number, one month; empty answers keep the
    // questions open, the batch name first.
    host.Answer = [](TAutoActivityPrepareQuestions& q) {
        // Typed in lower case; the batch keeps it as "MARCH ACME".
        q.BatchName = QStringLiteral("march acme");
        q.EmployerCode = QStringLiteral("ACME");
        q.CheckNumber = QStringLiteral("5521");
        q.Months = 2;
    };
    ASSERT_TRUE(prep->PrepareNewBatch(QStringLiteral("Checkoff ACME"), batch, rows));
    EXPECT_EQ(host.Proposed.Caption, "Auto Activity Preparation for New Batch:");
    EXPECT_TRUE(host.Proposed.AskEmployer && host.Proposed.AskCheckNumber && host.Proposed.AskMonths);
    EXPECT_FALSE(host.Proposed.AskPaidThru);
    EXPECT_EQ(host.Proposed.Months, 1);
    EXPECT_EQ(host.Problems, QStringList{"Batch name is required."});
    TAutoActivityPrepareQuestions named = host.Proposed;
    // Once a name is there, the check goes on to the next empty answer, the employer.
    named.BatchName = QStringLiteral("X");
    EXPECT_EQ(prep->CheckPrepareAnswers(named), "Employer name is required.");

    EXPECT_EQ(batch.BatchName, "MARCH ACME");
    EXPECT_EQ(batch.CheckNumber, "5521");
    EXPECT_EQ(batch.ChargeQuantity, 2);
    EXPECT_EQ(Members(rows), (QList<int>{7, 8}));
    EXPECT_EQ(host.Confirmed, QStringList{"2 member records will be prepared.  Continue?"});
    // The computed amount stays beside the editable one, which comes before the last column.
    rows.First();
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency().ToString(2), "17.50");
    EXPECT_EQ(Visible(rows), (QStringList{"LAST", "FIRST", "SSN", "Charge Amt", "Actual Amount"}));
    // AMOUNT is second to last, yet "Actual Amount" ends the visible list above, so the last field
    // is a hidden one.
    EXPECT_EQ(rows.Fields()[rows.FieldCount() - 2]->FieldName(), "AMOUNT");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("ADJUST_RATE"))->DisplayLabel(), "Adjust Rate?");
    // AMOUNT and ADJUST_RATE are open for editing, while the computed CHARGE_AMOUNT stays
    // read-only, so the figure to compare with is kept.
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("AMOUNT"))->ReadOnly());
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("ADJUST_RATE"))->ReadOnly());
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->ReadOnly());
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("LAST_NAME"))->ReadOnly());
    EXPECT_EQ(rows.FieldByName(QStringLiteral("LAST_NAME"))->DisplayWidth(), 12);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("AMOUNT"))->DisplayWidth(), 8);
    EXPECT_EQ(prep->PrepareCaption(QStringLiteral("Edition"), batch), "Payroll Deduction Batch: MARCH ACME (Check No. 5521)");

    // The review grid's columns are kept with the batch and lay the reopened rows out again.
    const QDateTime saved = prep->Save(batch, rows);
    EXPECT_EQ(Text("select SELECTED from AUTO_ACTIVITY_PREPARE"),
              "LAST_NAME\t12\tLAST\nFIRST_NAME\t12\tFIRST\nMEMBER_ID\t12\tSSN\nCHARGE_AMOUNT\t8\tCharge Amt\n"
              "AMOUNT\t8\tActual Amount");
    TPreparedBatch reopened{QStringLiteral("Checkoff ACME"), saved};
    // A fresh dataset, so the labels, order and read-only flags checked here can come only from
    // what Open() restores.
    TClientDataSet again;
    ASSERT_TRUE(prep->Open(reopened, again));
    EXPECT_EQ(Visible(again), (QStringList{"LAST", "FIRST", "SSN", "Charge Amt", "Actual Amount"}));
    EXPECT_FALSE(again.FieldByName(QStringLiteral("AMOUNT"))->ReadOnly());
    EXPECT_TRUE(again.FieldByName(QStringLiteral("LAST_NAME"))->ReadOnly());
    ASSERT_EQ(reopened.Aggregates.size(), 1u);
    // The total is kept as a hidden aggregate, so the reopened batch carries its "Sum(Amount)"
    // without listing it in the summary.
    EXPECT_EQ(reopened.Aggregates[0].Name, "Total Amount");
    EXPECT_EQ(reopened.Aggregates[0].Expression, "Sum(Amount)");
    EXPECT_FALSE(reopened.Aggregates[0].Visible);
}

TEST_F(EditionPreparationTest, ARateChangeAsksTheJobClassAndShowsTheLatestRate) {
    Define("Rate Change",
           "select MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_ID, CARD_NUMBER from MEMBER where JOB_CLASS_CODE = "
           "[Enter Job Class Code] order by MEMBER_TABLE_ID",
           "F", "N");
    // Two rates for member 7: the one from 2024-01-01, 22.50, must win over the 20 of the year
    // before. Member 8 has none, yet must keep its row.
    Exec("insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE) values (7, '2023-01-01', 20)");
    Exec("insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE) values (7, '2024-01-01', 22.5)");
    auto prep = Make();
    TPreparedBatch batch;
    TClientDataSet rows;
    host.Answer = [](TAutoActivityPrepareQuestions& q) { q.JobClassCode = QStringLiteral("JM"); };
    ASSERT_TRUE(prep->PrepareNewBatch(QStringLiteral("Rate Change"), batch, rows));
    EXPECT_EQ(host.Proposed.Caption, "Select Classification");
    EXPECT_FALSE(host.Proposed.AskBatchName);
    EXPECT_TRUE(host.Proposed.AskJobClass);
    // One empty string means the check ran and found nothing wrong; an empty list would mean it
    // never ran.
    EXPECT_EQ(host.Problems, QStringList{""}) << "no batch name is asked, so none is required";
    // With no name asked, the batch is named from the definition's code and the job class
    // answered.
    EXPECT_EQ(batch.BatchName, "Rate Change for : JM");
    EXPECT_EQ(prep->PrepareCaption(QStringLiteral("Edition"), batch), "Rate Change for : JM");
    EXPECT_EQ(Members(rows), (QList<int>{7, 8}));
    rows.First();
    EXPECT_EQ(rows.FieldByName(QStringLiteral("LAST EFFECTIVE DATE"))->AsDate(), QDate(2024, 1, 1));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("LAST RATE"))->AsCurrency().ToString(2), "22.50");
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("NEW RATE"))->IsNull());
    rows.Next();
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("LAST RATE"))->IsNull()) << "member 8 has no rate";
    EXPECT_EQ(Visible(rows), (QStringList{"SSN", "LAST EFFECTIVE DATE", "LAST RATE", "NEW RATE"}));
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("NEW RATE"))->ReadOnly());
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("LAST RATE"))->ReadOnly());
    // CARD_NUMBER gets its label although it is not among the visible columns.
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CARD_NUMBER"))->DisplayLabel(), "CARD #");
}

// "Withdrawal", "Inactive" and "FP Inactive" ask a period; DROP asks none and takes the period before
// the working one. Either gives the query the period's end, and the stand-in date becomes the
// member's paid-through date.
TEST_F(EditionPreparationTest, PaidThroughSelectionsGiveThePeriodEndAndTheStandInDateIsTheMembers) {
    const char* query =
        "select m.MEMBER_TABLE_ID, m.LAST_NAME, m.FIRST_NAME, m.MEMBER_ID, m.MEMBER_TYPE_CODE, m.MEMBER_STATUS_CODE, "
        "m.JOB_CLASS_CODE, Member_payment_date.PAID_THRU_DATE, Member_payment_date.CHARGE_THRU_DATE from MEMBER m join "
        "MEMBER_PAYMENT_DATE Member_payment_date on Member_payment_date.MEMBER_TABLE_ID = m.MEMBER_TABLE_ID and "
        "Member_payment_date.CHARGE_CODE = 'D' where Member_payment_date.PAID_THRU_DATE <= [Enter Paid Thru Date] and "
        "Member_payment_date.CHARGE_THRU_DATE = '01/01/1900' order by m.MEMBER_TABLE_ID";
    Define("Withdrawal", query, "F", "N");
    Define("DROP", query, "F", "N");
    // 7 and 8 paid through December, 9 through January; 8's charges run past what is paid.
    Exec("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2024-02-29' where MEMBER_TABLE_ID = 8 and CHARGE_CODE = 'D'");
    // A period ending 29 February admits both 7 (December) and 9 (January); 31 December shuts 9
    // out. Member 8 is in none of the lists, as its charges run to February but its payments stop
    // in December.
    struct TCase {
        const char* code;
        QDate answered;  // the period typed (invalid: the proposal)
        QList<int> members;
    } cases[] = {
        {"Withdrawal", QDate(), {7, 9}},          // proposed: February, the period before March
        {"Withdrawal", QDate(2023, 12, 31), {7}},  // answered: December
        {"DROP", QDate(), {7, 9}},
    };
    // The preparation is new each round, while the host is shared; Proposed is overwritten on each
    // call, so the checks see this round's questions.
    for (const TCase& c : cases) {
        auto prep = Make();
        TPreparedBatch batch;
        TClientDataSet rows;
        host.Answer = [&c](TAutoActivityPrepareQuestions& q) {
            q.BatchName = QStringLiteral("B");
            // An invalid date means the user leaves the proposed period alone.
            if (c.answered.isValid())
                q.PaidThruPeriod = c.answered;
        };
        ASSERT_TRUE(prep->PrepareNewBatch(QString::fromLatin1(c.code), batch, rows)) << c.code;
        EXPECT_EQ(Members(rows), c.members) << c.code;
        // Wrapped in QByteArray to compare the text; two plain char pointers would be compared by
        // address.
        EXPECT_EQ(host.Proposed.AskPaidThru, QByteArray(c.code) == "Withdrawal") << c.code;
        if (host.Proposed.AskPaidThru)
            EXPECT_EQ(host.Proposed.PaidThruPeriod, QDate(2024, 2, 29));
        // These batches have nothing to type in, unlike the payroll and rate ones, so no column
        // may be editable.
        for (TField* f : rows.Fields())
            EXPECT_TRUE(f->ReadOnly()) << c.code << " " << f->FieldName().toStdString();
        if (QByteArray(c.code) == "DROP") {
            EXPECT_EQ(Visible(rows), (QStringList{"LAST", "FIRST", "SSN", "TYPE", "STATUS", "JOB CLASS", "PAID THRU"}));
            rows.First();
            // The first row is member 7, paid through December; the date shows as month and year.
            EXPECT_EQ(rows.FieldByName(QStringLiteral("PAID_THRU_DATE"))->DisplayText(), "12/2023");
            // The caption is built from the batch name, not from the description passed in.
            EXPECT_EQ(prep->PrepareCaption(QStringLiteral("Drop"), batch), "Transfer Out to Inactive Batch: B");
        }
    }
}

}  // namespace activities::test
