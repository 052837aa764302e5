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

#include <gtest/gtest.h>

namespace {

class QueryPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFormat_ = FormatSettings().ShortDateFormat;
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    }
    void TearDown() override { FormatSettings().ShortDateFormat = savedFormat_; }

    // The date each prompt of `text` proposed, when every one is answered with its proposal.
    QString ProposedDate(const QString& text) {
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest& request) {
            return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, request.value});
        });
        const QString resolved = ResolveQueryParameters(text);
        EXPECT_EQ(TDialogTestHook::Shown().size(), 1u) << text.toStdString();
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
    EXPECT_EQ(TDialogTestHook::Shown()[0].value, QString());
}

TEST_F(QueryPromptsTest, PromptsAreAskedInOrderAndSameAsLastIgnoresCase) {
    TDialogTestHook::PushInput(QStringLiteral("A"));
    TDialogTestHook::PushInput(QStringLiteral("B"));
    TDialogTestHook::PushInput(QStringLiteral("C"));
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("[First] [Second] [same as LAST User Parameter] [First]")),
              QStringLiteral("'A' 'B' 'B' 'C'"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 3u);
    EXPECT_EQ(TDialogTestHook::Shown()[1].text, QStringLiteral("Second"));
}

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

TEST_F(QueryPromptsTest, BracketsInsideAnAnswerAreNotPrompts) {
    TDialogTestHook::PushInput(QStringLiteral("[Same As Last user parameter]"));
    TDialogTestHook::PushInput(QStringLiteral("[Other]"));
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("[A] [B] [Same As Last user parameter]")),
              QStringLiteral("'[Same As Last user parameter]' '[Other]' '[Other]'"));
    EXPECT_EQ(TDialogTestHook::Shown().size(), 2u);
}

TEST_F(QueryPromptsTest, DateAndMonthProposals) {
    const QDate today = QDate::currentDate();
    const QDate monthEnd = PeriodEndDate(ptMonthly, today);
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
    EXPECT_EQ(DateToText(QDate(2024, 3, 5)), QStringLiteral("03/05/2024"));
}

TEST_F(QueryPromptsTest, ADateAnswerIsWrittenInTheShortDateFormat) {
    TDialogTestHook::PushInput(QStringLiteral("2024-03-05"));
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("where D >= [From=DATE-7]")),
              QStringLiteral("where D >= '03/05/2024'"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, QStringLiteral("Required information"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("From"));
}

TEST_F(QueryPromptsTest, AnOtherTypeIsAText) {
    TDialogTestHook::PushInput(QStringLiteral("10"));
    EXPECT_EQ(ResolveQueryParameters(QStringLiteral("[Local=NUMBER]")), QStringLiteral("'10'"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Local"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].value, QString());
}

TEST_F(QueryPromptsTest, CancellingAnyPromptCancelsTheQuery) {
    TDialogTestHook::PushInputCancel();
    EXPECT_THROW(ResolveQueryParameters(QStringLiteral("[Name]")), EQueryCanceled);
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

TEST(QuotedSqlTextTest, DoublesSingleQuotesOnly) {
    EXPECT_EQ(QuotedSqlText(QString()), QStringLiteral("''"));
    EXPECT_EQ(QuotedSqlText(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(QuotedSqlText(QStringLiteral("12\" pipe")), QStringLiteral("'12\" pipe'"));
}

// The resolved statement run by the program's own query: each answer comes back as the one value
// of one literal, whatever quotes it holds.
class QueryPromptsDatabaseTest : public NoBDEFixture {};

TEST_F(QueryPromptsDatabaseTest, AnAnswerWithQuotesStaysOneLiteral) {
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
        TDialogTestScope scope;
        TDialogTestHook::PushInput(answer);
        const QString sql = ResolveQueryParameters(
            QStringLiteral("select cast([Value] as varchar(60)) as V, count(*) as N from RDB$DATABASE"));
        TLiteQuery query;
        query.SetDatabaseName(QStringLiteral("Ostrivo32Q"));
        query.SetSQLText(sql);
        query.Open();
        ASSERT_FALSE(query.Eof()) << sql.toStdString();
        EXPECT_EQ(query.Fields().Field(0)->Value().toString(), answer) << sql.toStdString();
        EXPECT_EQ(query.Fields().Field(1)->Value().toInt(), 1);
    }
}

}  // namespace
