// The edition's definition codes on the posting fixture: payroll-deduction ("CHECKOFF") rows refused
// or posted by the member's standing, a member in withdrawal returning, and rate changes written as
// member rates.
#include "activities/autoactivity/ORVUAutoActivityCreation.h"
#include "dues/posting/TransMakerForm.h"
#include "platform/data/FormatSettings.h"
#include "support/dues/PostingFixture.h"

#include <gtest/gtest.h>

namespace activities::test {

namespace {

using dues::test::kPostingCalcs;

// A posting test writes a definition, fills `rows` with the members to treat and calls Create,
// then reads the outcome back with SQL. Googletest builds a new fixture object for each test, so
// `rows` starts out empty, but within one test its records stay between calls of Create.
class EditionAutoActivityTest : public dues::test::PostingFixture {
protected:
    // The arguments are pasted into the SQL text, so a code holding a single quote would break the
    // statement. The activity 'X' and the charge code 'D' are fixed; a test that needs others
    // writes its own insert, as the DROP test does.
    void Define(const char* code, const char* includePayment = "T", const char* chargeMethod = "A") {
        Exec(QStringLiteral("insert into AUTO_ACTIVITY (AUTO_ACTIVITY_CODE, ACTIVITY_CODE, DESCRIPTION, INCLUDE_PAYMENT, "
                            "CHARGE_METHOD, CHARGE_CODE) values ('%1', 'X', 'Edition', '%2', '%3', 'D')")
                 .arg(QString::fromLatin1(code), QString::fromLatin1(includePayment), QString::fromLatin1(chargeMethod)));
    }
    // Closes the dataset and clears its field definitions first, so that a second call in the same
    // test starts over instead of adding the same fields again. Each amount must be text that
    // TMoney::Parse accepts, since the result is dereferenced unchecked.
    void Rows(std::initializer_list<std::tuple<int, const char*, const char*>> members) {
        rows.Close();
        rows.FieldDefs().Clear();
        rows.FieldDefs().Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
        rows.FieldDefs().Add(QStringLiteral("MEMBER_STATUS_CODE"), TFieldType::ftString, 35);
        rows.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftCurrency);
        rows.CreateDataSet();
        for (const auto& [member, status, amount] : members)
            rows.AppendRecord({member, QString::fromLatin1(status), QVariant::fromValue(*TMoney::Parse(QString::fromLatin1(amount)))});
    }
    // Runs the creation over whatever `rows` holds at that moment. When `given` is passed it
    // replaces the default answers whole, so `months` then has no effect.
    TAutoActivityResult Create(const char* code, int months = 1, const TAutoActivityAnswers* given = nullptr) {
        TORVUAutoActivityCreation creation(*database_, host);
        creation.StaffCode = QStringLiteral("STAFF1");
        creation.UserCode = QStringLiteral("TESTER");
        creation.Today = [] { return QDate(2024, 3, 15); };
        // The charge calculator inside the engine has its own definitions and its own clock. Both
        // are set here, with the same day as the creation's Today, so that results don't depend on
        // the day the test is run.
        creation.PrepareEngine = [](dues::TTransMakerForm& engine) {
            engine.MyChargeCalcForm->LoadCalcDefinitions(kPostingCalcs);
            engine.MyChargeCalcForm->Today = [] { return QDate(2024, 3, 15); };
        };
        TAutoActivityAnswers answers;
        answers.BatchName = QStringLiteral("PRD1");
        // The members' standing is measured against this period: paid through December 2023 is
        // three months before it and is accepted, paid through November is four and is refused.
        answers.BatchPeriod = QDate(2024, 3, 31);
        answers.ReturnPeriod = QDate(2024, 3, 31);
        answers.TransDate = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        answers.EffectiveDate = QDate(2024, 4, 1);
        answers.ChargeQuantity = months;
        answers.CheckNumber = QStringLiteral("5521");
        return creation.Create(QString::fromLatin1(code), rows, given ? *given : answers);
    }
    // Selects by member alone, with no run or code, so a test that expects a second refusal for
    // the same member has to delete the earlier error rows first.
    QString ErrorOf(int member) {
        return Text(QStringLiteral("select ERROR_MESSAGE from AUTO_ACTIVITY_ERROR where MEMBER_TABLE_ID = %1").arg(member));
    }
    TClientDataSet rows;
    IAutoActivityHost host;
};

// Stands in for the question dialog. It keeps the answers as they were proposed, then runs the
// supplied check on a copy without a batch name and keeps the message it returns.
struct ProposalHost : IAutoActivityHost {
    TAutoActivityAnswers Proposed;
    QString Problem;
    bool AskCreateQuestions(TAutoActivityAnswers& answers,
                            const std::function<QString(const TAutoActivityAnswers&)>& check) override {
        Proposed = answers;
        // The name is emptied on a copy, so the caller's own answers keep the proposed one.
        TAutoActivityAnswers unnamed = answers;
        unnamed.BatchName.clear();
        Problem = check(unnamed);
        return true;
    }
};

}  // namespace

// What the creation asks of each code, and what it proposes.
TEST_F(EditionAutoActivityTest, TheCreationQuestionsOfEachCode) {
    // With no prepared name, as for RUN, the batch name is built from today's date and the code;
    // the other rows keep the prepared name. "Rate Change" asks no base questions, and there an
    // empty batch name is no problem.
    struct TCase {
        const char* code;
        const char* prepared;
        const char* caption;
        bool base, returns;
        const char* effectiveLabel;
        const char* batchName;
        const char* problem;  // with the batch name emptied
    } cases[] = {
        {"RUN", "", "Auto Activity Creation:", true, false, "", "03/15/2024 AutoActivity RUN", "Batch name is required."},
        {"Checkoff ACME", "MARCH ACME", "Auto Activity Creation:", true, true, "", "MARCH ACME", "Batch name is required."},
        {"Rate Change", "Rate Change for : JM", "Create rate changes", false, false, "Effective date of New Rates:",
         "Rate Change for : JM", ""},
        {"DROP", "DROPS", "Auto Activity Creation:", true, false, "Effective date of suspension:", "DROPS",
         "Batch name is required."},
    };
    for (const TCase& c : cases) {
        ProposalHost proposals;
        TORVUAutoActivityCreation creation(*database_, proposals);
        creation.Today = [] { return QDate(2024, 3, 15); };
        creation.Now = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); };
        // A month other than that of Today, so the expected 29 February shows that the batch and
        // return periods come from the working period and not from the clock.
        creation.WorkingPeriod = QDate(2024, 2, 29);
        TAutoActivityAnswers answers;
        ASSERT_TRUE(creation.AskQuestions(QString::fromLatin1(c.code), QString::fromLatin1(c.prepared), 2, answers));
        const TAutoActivityAnswers& p = proposals.Proposed;
        EXPECT_EQ(p.Caption, c.caption) << c.code;
        EXPECT_EQ(p.AskBase, c.base) << c.code;
        EXPECT_EQ(p.AskReturn, c.returns) << c.code;
        EXPECT_EQ(p.EffectiveDateLabel, c.effectiveLabel) << c.code;
        EXPECT_EQ(p.BatchName, c.batchName) << c.code;
        EXPECT_EQ(p.BatchPeriod, QDate(2024, 2, 29)) << c.code;
        EXPECT_EQ(p.TransDate, QDateTime(QDate(2024, 3, 15), QTime(10, 30))) << c.code;
        EXPECT_EQ(p.ChargeQuantity, 2) << c.code;
        if (c.returns) {
            EXPECT_TRUE(p.SkipBAReceipts);
            EXPECT_EQ(p.ReturnPeriod, QDate(2024, 2, 29));
        }
        // The effective date is compared only where it is asked for; its proposal is Today, while
        // the transaction date above takes day and time from Now.
        if (p.AskEffectiveDate)
            EXPECT_EQ(p.EffectiveDate, QDate(2024, 3, 15)) << c.code;
        EXPECT_EQ(proposals.Problem, c.problem) << c.code;
    }
}

// DROP transfers out to inactive: a hot note "Dropped <date>" by the staff member on each, and his old
// charges stay.
TEST_F(EditionAutoActivityTest, ADropNotesEachMemberAndKeepsHisOldCharges) {
    // Written directly and not through Define, because this definition needs the activity 'T-I'
    // and has no charge code. The transaction checked below carries only 'T'.
    Exec("insert into AUTO_ACTIVITY (AUTO_ACTIVITY_CODE, ACTIVITY_CODE, DESCRIPTION, INCLUDE_PAYMENT, CHARGE_METHOD) "
         "values ('DROP', 'T-I', 'Drops', 'F', 'N')");
    // An unapplied charge from before the drop, there to prove that the run doesn't delete it.
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_AMOUNT, APPLIED) "
         "values (1, 7, 'D', '2024-01-01', 17.5, 'F')");
    Rows({{7, "A", "0"}});
    TAutoActivityAnswers answers;
    answers.BatchName = QStringLiteral("DROPS");
    answers.BatchPeriod = QDate(2024, 3, 31);
    answers.TransDate = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    // Five days after the transaction date, so the date in the note can only match if it is taken
    // from the effective date.
    answers.EffectiveDate = QDate(2024, 3, 20);
    const TAutoActivityResult result = Create("DROP", 1, &answers);
    EXPECT_EQ(result.Done, 1) << Text("select list(ERROR_MESSAGE) from AUTO_ACTIVITY_ERROR").toStdString();
    // In SQL, joining with a null gives null, so a single unset column would empty the whole text
    // and fail the comparison.
    EXPECT_EQ(Text("select NOTE || '|' || HOT || '|' || PRIORITY || '|' || STAFF_CODE from MEMBER_NOTE where "
                   "MEMBER_TABLE_ID = 7"),
              QStringLiteral("Dropped ") + DateToText(QDate(2024, 3, 20)) + QStringLiteral("|T|T|STAFF1"));
    EXPECT_EQ(Text("select ACTIVITY_CODE from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 7"), "T");
    EXPECT_EQ(Count("select count(*) from CHARGE where CHARGE_TABLE_ID = 1"), 1);
}

TEST_F(EditionAutoActivityTest, PayrollDeductionRowsFollowTheMembersStanding) {
    Define("Payroll Checkoff ACME");
    // Member 7: active, paid through December, three months before the batch period: posted. Member 8:
    // active, paid through November (four months): needs reinstatement.
    Exec("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2023-11-30', PAID_THRU_DATE = '2023-11-30' "
         "where MEMBER_TABLE_ID = 8 and CHARGE_CODE = 'D'");
    Rows({{7, "A", "17.50"}, {8, "A", "17.50"}});
    TAutoActivityResult result = Create("Payroll Checkoff ACME");
    // Done counts the posted member only; the refused one is found in AUTO_ACTIVITY_ERROR.
    EXPECT_EQ(result.Done, 1);
    // Takes the text after the last " / ", so whatever is written ahead of the reason doesn't
    // matter to the test.
    EXPECT_EQ(ErrorOf(8).section(QStringLiteral(" / "), -1), "Cannot make basic dues payment, requires reinstatement");
    EXPECT_EQ(Text("select ACTIVITY_CODE from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 7"), "X");
    EXPECT_EQ(Text("select BATCH_TYPE_CODE from TRANSACTION_BATCH"), "PRD");
    // "Skip BA Receipts?" (checked unless unchecked) and the prepared batch's check number.
    EXPECT_EQ(Text("select PRINT_BA_RECEIPTS || CHECK_NUMBER from TRANSACTION_BATCH"), "F5521");
    EXPECT_EQ(Count("select count(*) from CHARGE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'"), 1);

    // Dues charged past what is paid, and a status neither "A" nor "W", are refused too.
    Exec("delete from AUTO_ACTIVITY_ERROR");
    // Moves the charged-through date alone, which sets it apart from the paid-through date.
    Exec("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2024-02-29' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    // Puts member 8 back to December on both dates. The reinstatement refusal of the first run no
    // longer applies, which leaves the status as the reason to refuse him.
    Exec("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2023-12-31', PAID_THRU_DATE = '2023-12-31' "
         "where MEMBER_TABLE_ID = 8 and CHARGE_CODE = 'D'");
    // The "S" is set in the dataset only and MEMBER isn't updated, so the refusal follows the
    // status in the row.
    Rows({{7, "A", "17.50"}, {8, "S", "17.50"}});
    result = Create("Payroll Checkoff ACME");
    EXPECT_EQ(result.Done, 0);
    EXPECT_EQ(ErrorOf(7).section(QStringLiteral(" / "), -1),
              "Cannot make Dues charge, existing unpaid dues charge exists, or paid thru date <> charge thru date.");
    EXPECT_EQ(ErrorOf(8).section(QStringLiteral(" / "), -1), "Cannot make basic dues payment, invalid status");
}

TEST_F(EditionAutoActivityTest, AMemberInWithdrawalReturnsUnlessPaidThroughTheReturnDate) {
    // "checkoff" in any case counts.
    Define("checkoff march");
    Rows({{9, "W", "17.50"}});
    TAutoActivityResult result = Create("checkoff march");
    EXPECT_EQ(result.Done, 1) << Text("select list(ERROR_MESSAGE) from AUTO_ACTIVITY_ERROR").toStdString();
    // The return is recorded under 'A', not under the definition's own activity 'X'.
    EXPECT_EQ(Text("select ACTIVITY_CODE from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 9"), "A");
    EXPECT_EQ(Text("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 9"), "A");

    // The edge case: 31 March is exactly the ReturnPeriod that Create answers with, and an equal
    // date is already refused.
    Exec("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2024-03-31', PAID_THRU_DATE = '2024-03-31' "
         "where MEMBER_TABLE_ID = 9 and CHARGE_CODE = 'D'");
    // The first run made the member active, so his record is set back to withdrawal. The dataset
    // still says "W" and is used again as it is.
    Exec("update MEMBER set MEMBER_STATUS_CODE = 'W' where MEMBER_TABLE_ID = 9");
    result = Create("checkoff march");
    EXPECT_EQ(result.Done, 0);
    EXPECT_EQ(ErrorOf(9).section(QStringLiteral(" / "), -1),
              "Cannot make return from withdrawal, existing paid thru date is greater than or equal to return date");
}

TEST_F(EditionAutoActivityTest, RateChangesWriteMemberRatesAndSkipRatesUpToACent) {
    Define("Rate Change", "F", "N");
    // Built by hand because a rate change reads "NEW RATE", a field that Rows doesn't define.
    rows.FieldDefs().Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
    rows.FieldDefs().Add(QStringLiteral("NEW RATE"), TFieldType::ftCurrency);
    rows.CreateDataSet();
    // One cent is the highest rate that is still skipped. The row is passed over without counting
    // as an error.
    rows.AppendRecord({7, QVariant::fromValue(*TMoney::Parse(u"0.01"))});
    rows.AppendRecord({8, QVariant::fromValue(*TMoney::Parse(u"24.75"))});
    const TAutoActivityResult result = Create("Rate Change");
    EXPECT_EQ(result.Errors, 0);
    // The list covers the whole table, so a rate written for member 7 would show up too. 24.75 is
    // compared as 2475, and the expected date is turned into text by the database as well, so both
    // sides have the same format.
    EXPECT_EQ(Text("select list(MEMBER_TABLE_ID || ':' || cast(RATE * 100 as integer) || ':' || EFFECTIVE_DATE) from "
                   "MEMBER_RATE"),
              Text("select '8:2475:' || cast('2024-04-01' as date) from RDB$DATABASE"));
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION"), 0);
    EXPECT_EQ(Count("select count(*) from TRANSACTION_BATCH"), 0) << "a rate change makes no batch";

    // A code that differs from "Rate Change" only in case is an ordinary definition.
    Exec("delete from AUTO_ACTIVITY");
    Define("rate change", "F", "N");
    // The same two records run again, and now the one-cent row counts as well: as an ordinary
    // definition the code posts a transaction for both members.
    EXPECT_EQ(Create("rate change").Done, 2);
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION"), 2);
}

}  // namespace activities::test
