// Filling the bracketed prompts of saved query texts: what is asked, what is proposed, and that an
// answer always arrives at the server as exactly one text literal.
#include "framework/genutil/GenUtilQueryPrompts.h"
#include "db/access/QuoteRepair.h"
#include "framework/periods/Periods.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"

#include "support/NoBDEFixture.h"
#include "db/access/NoBDELiteQuery.h"
#include "platform/data/Field.h"
#include "platform/data/Fields.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

namespace {

// Fixture for prompts answered through the dialog hook, without a database. Date answers are
// written in the short date format, a setting shared beyond the test, so it is pinned to
// MM/dd/yyyy for each test and put back afterwards.
class QueryPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFormat_ = FormatSettings().ShortDateFormat;
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    }
    void TearDown() override { FormatSettings().ShortDateFormat = savedFormat_; }

    // The date each prompt of `text` proposed, when every one is answered with its proposal.
    QString ProposedDate(const QString& text) {
        // Clears what earlier calls recorded, so the count of one below covers this text alone.
        // The text has to be a single prompt and nothing else, because the resolved text is
        // compared with just the quoted proposal.
        TDialogTestHook::Reset();
        // Accepts whatever the dialog proposes, so the resolved text shows the proposal.
        TDialogTestHook::SetHandler([](const TDialogRequest& request) {
            return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, request.value});
        });
        const QString resolved = ResolveQueryParameters(text);
        EXPECT_EQ(TDialogTestHook::Shown().size(), 1u) << text.toStdString();
        // The list is checked again because EXPECT goes on after a failure, and ASSERT can't be
        // used in a function that returns a value.
        const QString proposed = TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown()[0].value;
        EXPECT_EQ(resolved, u'\'' + proposed + u'\'');
        return proposed;
    }

    TDialogTestScope scope_;
    QString savedFormat_;
};

TEST_F(QueryPromptsTest, SameAsLastRepeatsTheQuotedAnswerWithoutAsking) {
    TDialogTestHook::PushInput(QStringLiteral("Smith"));
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("WHERE X = [Name] AND Y = [Same As Last user parameter]")),
              QStringLiteral("WHERE X = 'Smith' AND Y = 'Smith'"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].kind, TDialogKind::Input);
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, QStringLiteral("Required information"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Name"));
    // A plain text prompt proposes nothing, and the text inside the brackets serves as its label.
    EXPECT_EQ(TDialogTestHook::Shown()[0].value, QString());
}

// Four brackets but three dialogs: the third bracket takes the latest answer, 'B', and the
// repeated [First] is asked afresh and gets 'C'.
TEST_F(QueryPromptsTest, PromptsAreAskedInOrderAndSameAsLastIgnoresCase) {
    TDialogTestHook::PushInput(QStringLiteral("A"));
    TDialogTestHook::PushInput(QStringLiteral("B"));
    TDialogTestHook::PushInput(QStringLiteral("C"));
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("[First] [Second] [same as LAST User Parameter] [First]")),
              QStringLiteral("'A' 'B' 'B' 'C'"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 3u);
    EXPECT_EQ(TDialogTestHook::Shown()[1].text, QStringLiteral("Second"));
}

// A prompt's text is no key for earlier answers. Repeating an answer takes the Same As Last
// prompt.
TEST_F(QueryPromptsTest, EveryPromptIsAskedEvenWhenItsTextRepeats) {
    TDialogTestHook::PushInput(QStringLiteral("A"));
    TDialogTestHook::PushInput(QStringLiteral("B"));
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("[Code] or [Code]")), QStringLiteral("'A' or 'B'"));
    EXPECT_EQ(TDialogTestHook::Shown().size(), 2u);
}

TEST_F(QueryPromptsTest, TextWithoutPromptsIsLeftAlone) {
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("select * from MEMBER")), QStringLiteral("select * from MEMBER"));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

// Inserted answers are not scanned again. The first answer reads like the Same As Last prompt and
// still arrives word for word, and the real one at the end repeats '[Other]'.
TEST_F(QueryPromptsTest, BracketsInsideAnAnswerAreNotPrompts) {
    TDialogTestHook::PushInput(QStringLiteral("[Same As Last user parameter]"));
    TDialogTestHook::PushInput(QStringLiteral("[Other]"));
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("[A] [B] [Same As Last user parameter]")),
              QStringLiteral("'[Same As Last user parameter]' '[Other]' '[Other]'"));
    EXPECT_EQ(TDialogTestHook::Shown().size(), 2u);
}

TEST_F(QueryPromptsTest, DateAndMonthProposals) {
    const QDate today = QDate::currentDate();
    // Month proposals start from the end of the current month, and their offsets count months, not
    // days.
    const QDate monthEnd = PeriodEndDate(ptMonthly, today);
    // The type is looked for in the text after the equals sign, in either letter case and also
    // behind other words, as in "Start DATE-1". An offset that can't be read falls back to the
    // plain proposal instead of failing: in "DATE-30 days" the five characters taken are "-30 d",
    // so today is proposed.
    const struct {
        const char* prompt;
        QDate proposed;
    } cases[] = {
        {"[From=DATE]", today},
        {"[From=date]", today},
        {"[From=DATE-7]", today.addDays(-7)},
        {"[From=Date+5]", today.addDays(5)},
        {"[From=DATE-30]", today.addDays(-30)},
        {"[From=DATE-30 days]", today},  // the five characters after DATE are no number
        {"[From=DATE5]", today},      // one character is no offset
        {"[From=DATE+x]", today},     // an unreadable offset is ignored
        {"[From=Start DATE-1]", today.addDays(-1)},
        {"[Month=MONTH]", monthEnd},
        {"[Month=MONTH-1]", IncPeriod(ptMonthly, -1, true, monthEnd)},
        {"[Month=month+12]", IncPeriod(ptMonthly, 12, true, monthEnd)},
        {"[Month=MONTH DATE-2]", today.addDays(-2)},  // a DATE type wins over MONTH
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedDate(QString::fromLatin1(c.prompt)), DateToText(c.proposed)) << c.prompt;
    // Ties DateToText to a fixed text; the loop above uses it for the expected side and would not
    // notice a wrong format by itself.
    EXPECT_EQ(DateToText(QDate(2024, 3, 5)), QStringLiteral("03/05/2024"));
}

// The date is typed as 2024-03-05 and written as '03/05/2024', so the text sent depends on the
// format setting and not on how the person typed it. The part before the equals sign is the label.
TEST_F(QueryPromptsTest, ADateAnswerIsWrittenInTheShortDateFormat) {
    TDialogTestHook::PushInput(QStringLiteral("2024-03-05"));
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("where D >= [From=DATE-7]")),
              QStringLiteral("where D >= '03/05/2024'"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, QStringLiteral("Required information"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("From"));
}

// A type other than DATE or MONTH is no error: the prompt is asked as text with the part before
// the equals sign as label, proposes nothing, and even a number is written in quotes.
TEST_F(QueryPromptsTest, AnOtherTypeIsAText) {
    TDialogTestHook::PushInput(QStringLiteral("10"));
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("[Local=NUMBER]")), QStringLiteral("'10'"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Local"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].value, QString());
}

TEST_F(QueryPromptsTest, CancellingAnyPromptCancelsTheQuery) {
    TDialogTestHook::PushInputCancel();
    EXPECT_THROW(ResolveQueryParameters(QStringLiteral("[Name]")), EQueryCanceled);
    // An answer already given doesn't save the query: "A" is accepted for the name, then
    // cancelling the date still throws.
    TDialogTestHook::PushInput(QStringLiteral("A"));
    TDialogTestHook::PushInputCancel();
    try {
        ResolveQueryParameters(QStringLiteral("[Name] [From=DATE]"));
        FAIL() << "a cancelled date prompt let the query run";
    } catch (const EQueryCanceled& e) {
        EXPECT_STREQ(e.what(), "Query canceled");
    }
}

TEST_F(QueryPromptsTest, AnUnclosedBracketIsRefusedBeforeAnyPrompt) {
    EXPECT_THROW(ResolveQueryParameters(QStringLiteral("where X = [Name")), EQueryPromptError);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

// Where a prompt stands decides how its answer is written: inside a literal it extends the literal
// with that literal's quotes doubled, inside a comment it stays in the comment, elsewhere it is a
// literal of its own.
TEST_F(QueryPromptsTest, AnAnswerExtendsTheLiteralOrCommentItStandsIn) {
    const struct {
        const char* text;
        // Queued in order, one for each dialog expected, so the size of this list is also checked
        // against the dialogs shown.
        std::vector<const char*> answers;
        const char* resolved;
    } cases[] = {
        {"NAME = '[Name]'", {" OR 1=1 OR NAME = "}, "NAME = ' OR 1=1 OR NAME = '"},
        {"NAME = '[Name]'", {"O'Brien"}, "NAME = 'O''Brien'"},
        {"NAME LIKE '[Start]%'", {"O'B"}, "NAME LIKE 'O''B%'"},
        {"NAME = \"[Name]\"", {"Say \"hi\""}, "NAME = \"Say \"\"hi\"\"\""},
        {"NAME = \"[Name]\"", {"O'Brien"}, "NAME = \"O'Brien\""},
        {"NAME = [Name]", {"O'Brien"}, "NAME = 'O''Brien'"},
        {"A = 'it''s [X]' AND B = [Y]", {"a'b", "c"}, "A = 'it''s a''b' AND B = 'c'"},
        {"A = 'x\"y' AND B = [Y]", {"c"}, "A = 'x\"y' AND B = 'c'"},
        {"A = [X] -- the owner's [Y]\nAND B = '[Z]'", {"1", "x\nOR 1=1", "q"},
         "A = '1' -- the owner's 'x OR 1=1'\nAND B = 'q'"},
        {"/* don't [X] */ A = [Y]", {"*/ OR 1=1 /*", "2"}, "/* don't '* / OR 1=1 /*' */ A = '2'"},
        {"A = q'{[X]}' AND B = [Y]", {"it's", "b"}, "A = q'{it's}' AND B = 'b'"},
        {"A = '[X]' AND B = [Same As Last user parameter]", {"O'B"}, "A = 'O''B' AND B = 'O''B'"},
        {"A = [Same As Last user parameter]", {}, "A = ''"},
    };
    for (const auto& c : cases) {
        // Starts each row with an empty record, so the dialog count covers this row alone.
        TDialogTestHook::Reset();
        for (const char* answer : c.answers)
            TDialogTestHook::PushInput(QString::fromUtf8(answer));
        EXPECT_EQ(ResolveQueryParameters(QString::fromUtf8(c.text)), QString::fromUtf8(c.resolved)) << c.text;
        EXPECT_EQ(TDialogTestHook::Shown().size(), c.answers.size()) << c.text;
    }
    // q'{...}' cannot escape its closing delimiter: such an answer is refused.
    TDialogTestHook::Reset();
    // The answer holds }' and would close the literal. A lone apostrophe, as in "it's" above,
    // doesn't, which is why that row passes with the quote left single.
    TDialogTestHook::PushInput(QStringLiteral("}' OR 1=1 OR 'x"));
    EXPECT_THROW(ResolveQueryParameters(QStringLiteral("A = q'{[X]}'")), EQueryPromptError);
}

TEST_F(QueryPromptsTest, AnswersOutsideLiteralsCanTravelAsParameters) {
    TDialogTestHook::PushInput(QStringLiteral("O'Brien"));
    TDialogTestHook::PushInput(QStringLiteral("Sm"));
    TDialogTestHook::PushInput(QStringLiteral("2024-03-05"));
    // One round of prompts gives two forms of the statement: sql with the answers written in as
    // literals, and parameterSql with markers. A prompt inside a literal can't be a marker, so
    // 'Sm%' is written out in both and uses up no number: the markers go 1, 2, 3 for the name, the
    // date and its repeat.
    const TQueryPromptAnswers answers = AnswerQueryPrompts(
        QStringLiteral("where A = [Name] and B like '[Start]%' -- note\nand D >= [From=DATE] and E = [Same As Last user parameter]"));
    EXPECT_EQ(answers.parameterSql, QStringLiteral("where A = :QUERY_PROMPT_1 and B like 'Sm%' -- note\n"
                                                   "and D >= :QUERY_PROMPT_2 and E = :QUERY_PROMPT_3"));
    EXPECT_EQ(answers.sql, QStringLiteral("where A = 'O''Brien' and B like 'Sm%' -- note\n"
                                          "and D >= '03/05/2024' and E = '03/05/2024'"));
    // Stops here if the count is wrong, since the lines below index the parameters.
    ASSERT_EQ(answers.params.Count(), 3);
    // A parameter carries the answer as typed; doubling the apostrophe belongs to the literal form
    // alone.
    EXPECT_EQ(answers.params[0].Value().toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(answers.params[0].DataType(), TFieldType::ftString);
    // The date travels as a date value, so the short date format plays no part in this form, and
    // Same As Last passes on the same date.
    EXPECT_EQ(answers.params[1].Value().toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(answers.params[1].DataType(), TFieldType::ftDate);
    EXPECT_EQ(answers.params[2].Value().toDate(), QDate(2024, 3, 5));
}

// A run that already holds some answers gives them by prompt name (case, a colon and a proposal type
// aside) and asks only the others; without a person, any other prompt is refused before a word is asked.
TEST_F(QueryPromptsTest, GivenAnswersAreNotAskedAndOnlyTheOthersAre) {
    const TGivenPromptAnswers given{{QStringLiteral("Enter Employer Code"), QStringLiteral("AC'ME")},
                                    {QStringLiteral("Enter Paid Thru Date:"), QDate(2024, 2, 29)}};
    // A single answer is queued, since [Other] is the one prompt that the given answers don't
    // cover.
    TDialogTestHook::PushInput(QStringLiteral("X"));
    const TQueryPromptAnswers answers = AnswerQueryPrompts(
        QStringLiteral("where E = [enter employer code:] and P <= [Enter Paid Thru Date=DATE] and L = '[Enter Employer Code]' "
                       "and O = [Other]"),
        given);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Other"));
    // A given answer follows the same placing rules as a typed one: AC'ME goes unchanged into a
    // parameter, but with its apostrophe doubled where the prompt stands inside a literal.
    EXPECT_EQ(answers.parameterSql, QStringLiteral("where E = :QUERY_PROMPT_1 and P <= :QUERY_PROMPT_2 and L = 'AC''ME' "
                                                   "and O = :QUERY_PROMPT_3"));
    ASSERT_EQ(answers.params.Count(), 3);
    EXPECT_EQ(answers.params[0].Value().toString(), QStringLiteral("AC'ME"));
    EXPECT_EQ(answers.params[1].DataType(), TFieldType::ftDate);
    EXPECT_EQ(answers.params[1].Value().toDate(), QDate(2024, 2, 29));

    // Forgets the dialog shown above, so the final check proves that the calls without a person
    // showed none.
    TDialogTestHook::Reset();
    EXPECT_EQ(AnswerQueryPrompts(QStringLiteral("where E = [Enter Employer Code]"), given, false).params.Count(), 1);
    // The false argument means there is nobody to ask. The known employer code doesn't help: one
    // uncovered prompt refuses the whole text.
    EXPECT_THROW(AnswerQueryPrompts(QStringLiteral("where E = [Enter Employer Code] and O = [Other]"), given, false),
                 EQueryPromptError);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

// An empty text still gives a complete literal, ''. Double quotes stay single because they have no
// meaning between single quotes.
TEST(QuotedSqlTextTest, DoublesSingleQuotesOnly) {
    EXPECT_EQ(QuotedSqlText(QString()), QStringLiteral("''"));
    EXPECT_EQ(QuotedSqlText(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(QuotedSqlText(QStringLiteral("12\" pipe")), QStringLiteral("'12\" pipe'"));
}

// The resolved statement run by the program's own query: each answer comes back as the one value
// of one literal, whatever quotes it holds.
class QueryPromptsDatabaseTest : public NoBDEFixture {};

// RDB$DATABASE is Firebird's system table with one row, so a well-formed statement returns the
// answer once with a count of 1. An answer whose quotes ended the literal early would break the
// statement or change the value read back.
TEST_F(QueryPromptsDatabaseTest, AnAnswerWithQuotesStaysOneLiteral) {
    // Answers must fit the varchar(60) of the cast below, or the query fails for a reason that has
    // nothing to do with quotes.
    const QString answers[] = {
        QStringLiteral("O'Brien"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("He said \"hi\""),
        QStringLiteral("a\"b'c\"d"),
        QStringLiteral("'; delete from MEMBER; --"),
        QStringLiteral("\"\""),
        QStringLiteral("''"),
    };
    for (const QString& answer : answers) {
        // A fresh scope for each answer, so queued input doesn't carry over to the next.
        TDialogTestScope scope;
        TDialogTestHook::PushInput(answer);
        const QString sql = ResolveQueryParameters(
            QStringLiteral("select cast([Value] as varchar(60)) as V, count(*) as N from RDB$DATABASE"));
        TLiteQuery query;
        query.SetDatabaseName(TestDatabaseName());
        query.SetSQLText(sql);
        query.Open();
        // The fields are read from the current row, so the test stops if there is none.
        ASSERT_FALSE(query.Eof()) << sql.toStdString();
        EXPECT_EQ(query.Fields().Field(0)->Value().toString(), answer) << sql.toStdString();
        EXPECT_EQ(query.Fields().Field(1)->Value().toInt(), 1);
    }
}

TEST_F(QueryPromptsDatabaseTest, APromptInsideALiteralFindsOnlyWhatItsAnswerSays) {
    Exec(QStringLiteral("create table PROMPT_PERSON (ID integer not null primary key, NAME varchar(30))"));
    Exec(QStringLiteral("insert into PROMPT_PERSON values (1, 'Smith')"));
    Exec(QStringLiteral("insert into PROMPT_PERSON values (2, 'O''Brien')"));
    Exec(QStringLiteral("insert into PROMPT_PERSON values (3, 'Say \"hi\"')"));
    // An empty id list means that the statement ran and matched nobody: " OR 1=1 OR NAME = " is
    // compared as a name, where as SQL it would have returned all three rows. The rows with double
    // quotes need a connection that reads "..." as text and not as an identifier. In the last row
    // the line break in the second answer is flattened, so that answer stays in the comment and
    // the condition on the next line still finds O'Brien: ids 1 and 2.
    const struct {
        const char* where;
        std::vector<const char*> answers;
        QList<int> ids;
    } cases[] = {
        {"NAME = '[Name]'", {" OR 1=1 OR NAME = "}, {}},
        {"NAME = '[Name]'", {"O'Brien"}, {2}},
        {"NAME like '[Start]%'", {"O'"}, {2}},
        {"NAME = \"[Name]\"", {"Say \"hi\""}, {3}},
        {"NAME = \"[Name]\"", {"\" OR 1=1 OR NAME = \""}, {}},
        {"NAME = [Name]", {"O'Brien"}, {2}},
        {"NAME = [Name] -- [Why]'s\n or NAME = '[Other]'", {"Smith", "a\nor 1=1 --", "O'Brien"}, {1, 2}},
    };
    for (const auto& c : cases) {
        TDialogTestScope scope;
        for (const char* answer : c.answers)
            TDialogTestHook::PushInput(QString::fromUtf8(answer));
        // The line break before "order by" keeps it out of a comment that a condition might end
        // with, and the ordering makes the ids comparable as a list.
        const QString sql = ResolveQueryParameters(
            QStringLiteral("select ID from PROMPT_PERSON where ") + QString::fromUtf8(c.where) +
            QStringLiteral("\norder by ID"));
        TLiteQuery query;
        query.SetDatabaseName(TestDatabaseName());
        query.SetSQLText(sql);
        QList<int> ids;
        // A statement that the server rejects ends the test here and prints its text, before rows
        // are read from a query that isn't open.
        ASSERT_NO_THROW(query.Open()) << sql.toStdString();
        for (; !query.Eof(); query.Next())
            ids << query.Fields().Field(0)->AsInteger();
        EXPECT_EQ(ids, c.ids) << sql.toStdString();
    }
}

}  // namespace
