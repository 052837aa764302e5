/*
 * Checks what the answers to a query's questions do to the statement built from it. A filter holds
 * its question in square brackets; CollectParams gathers the questions and passes them to
 * AskParams, and BuildQuery then writes the SQL, which most cases run on the fixture's database. A
 * question answered with "Show All" drops its bound or its whole filter for that run only, and the
 * document keeps the filter.
 */
#include "../DateFormatScope.h"
#include "../sql/QueryFixture.h"
#include "db/sql/SqlParsingService.h"
#include "platform/dialogs/MessageDialogs.h"

#include <gtest/gtest.h>

namespace {

// Answers the questions by name; "*" ticks "Show All".
struct Answers {
    // Keyed by the question's name without its brackets.
    std::map<QString, QString> byName;
    bool operator()(TmpqPowerQuery&, std::vector<TtvnParamStructure>& rows) const {
        for (TtvnParamStructure& row : rows) {
            const auto it = byName.find(row.ParamName);
            // A question with no entry keeps the default it was gathered with.
            if (it == byName.end())
                continue;
            row.ShowAll = it->second == u"*";
            // "Show All" and a value exclude each other, so the value is emptied when the flag is
            // set.
            row.ParamValue = row.ShowAll ? QString() : it->second;
        }
        // True lets CollectParams go on; the gathering test below returns false to cancel.
        return true;
    }
};

}  // namespace

class ShowAllTest : public QueryFixture {
protected:
    // The LAST_NAMEs the document's statement selects after the answers.
    QStringList Run(const Answers& answers) {
        // AskParams has to be in place before CollectParams calls it, and the answers have to be
        // collected before the statement is built from them.
        document_->AskParams = answers;
        EXPECT_TRUE(document_->CollectParams());
        EXPECT_TRUE(document_->BuildQuery());
        QStringList names;
        // Reads the first column, so a test has to add LAST_NAME before other values. A row
        // without a last name reads as an empty string and sorts first.
        for (const auto& row : db_->Rows(document_->SQL.join(u'\n')))
            names << row.at(0).toString();
        names.sort();
        return names;
    }
    // A member, so that the format holds for the whole test and the answers are read as
    // month/day/year.
    DateFormatScope us_{QStringLiteral("M/d/yyyy")};
};

TEST_F(ShowAllTest, ABetweenKeepsTheBoundThatWasAnswered) {
    const QString m = Add("Member");
    Value(m, "LAST_NAME");
    TmpqQueryValue& born = Value(m, "BORN");
    born.DataType = TFieldType::ftDate;
    // Each bound is a question of its own, ended by a bar, so either can be answered or left open
    // without the other.
    born.AddFilter(1, mpqFilterBetween, QStringLiteral("[Earliest]|[Latest]|"), false);
    struct Case {
        const char* from;
        const char* to;
        QStringList names;
    };
    // O'Brien falls within 1975 to 1990, Smith before it, and the nameless member in 2055. Jones
    // appears in neither half-open case, although each date would meet one of them, so that row
    // has no birth date and returns only when the filter is dropped altogether.
    const Case cases[] = {
        {"1/1/1975", "1/1/2060", {QString(), QStringLiteral("O'Brien")}},
        {"*", "1/1/1990", {QStringLiteral("O'Brien"), QStringLiteral("Smith")}},
        // The 2055 birth date lies beyond any stand-in upper bound.
        {"1/1/1975", "*", {QString(), QStringLiteral("O'Brien")}},
        {"*", "*", {QString(), QStringLiteral("Jones"), QStringLiteral("O'Brien"), QStringLiteral("Smith")}},
    };
    // The same document is run four times, so a "Show All" that changed the filter itself would
    // spoil the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        EXPECT_EQ(Run(Answers{{{QStringLiteral("Earliest"), QString::fromUtf8(c.from)}, {QStringLiteral("Latest"), QString::fromUtf8(c.to)}}}),
                  c.names);
    }
    // The run never changed the document: its filter is still there to save.
    EXPECT_FALSE(born.Filter(0)->IsDeleted);
    EXPECT_EQ(born.Filter(0)->Filter(), QStringLiteral("[Earliest]|[Latest]|"));
}

TEST_F(ShowAllTest, AnEqualQuestionShownAllDropsItsFilter) {
    const QString m = Add("Member");
    Value(m, "LAST_NAME").AddFilter(1, mpqFilterEqual, QStringLiteral("[Surname]|"), false);
    EXPECT_EQ(Run(Answers{{{QStringLiteral("Surname"), QStringLiteral("Smith")}}}), QStringList{QStringLiteral("Smith")});
    // With its only filter dropped the query returns all four members, the nameless one included.
    EXPECT_EQ(Run(Answers{{{QStringLiteral("Surname"), QStringLiteral("*")}}}).size(), 4);
    EXPECT_EQ(document_->Query(0)->Value(0)->GetFilterCount(), 1);
    EXPECT_FALSE(document_->Query(0)->Value(0)->Filter(0)->IsDeleted);
}

TEST_F(ShowAllTest, QuestionsAreGatheredWithKindMarksAndDefaults) {
    const QString m = Add("Member");
    // The default follows the closing bracket, either after an equals sign, as here, or directly,
    // as with @TODAY below. The latter arrives at the prompt already turned into a date.
    Value(m, "LAST_NAME").AddFilter(1, mpqFilterEqual, QStringLiteral("[Name] = Smith|"), false);
    Value(m, "RATE").AddFilter(1, mpqFilterGE, QStringLiteral("[Rate]|"), false);
    TmpqQueryValue& born = Value(m, "BORN");
    born.DataType = TFieldType::ftDate;
    born.AddFilter(1, mpqFilterLE, QStringLiteral("[Born]@TODAY|"), false);
    std::vector<TtvnParamStructure> asked;
    // Copies the rows so that they can be checked after the call, then cancels.
    document_->AskParams = [&](TmpqPowerQuery&, std::vector<TtvnParamStructure>& rows) {
        asked = rows;
        return false;
    };
    EXPECT_FALSE(document_->CollectParams()) << "cancelled";
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].ParamName, QStringLiteral("Name"));
    EXPECT_TRUE(asked[0].HideShowAll) << "LAST_NAME holds the question's name: no \"Show All\"";
    EXPECT_EQ(asked[0].ControlType, QStringLiteral("T"));
    EXPECT_EQ(asked[0].ParamValue, QStringLiteral("Smith"));
    EXPECT_EQ(asked[1].ControlType, QStringLiteral("I"));
    EXPECT_EQ(asked[2].ControlType, QStringLiteral("D"));
    EXPECT_EQ(asked[2].ParamValue, DateToText(QDate::currentDate()));
}

// What a person answers stays one value: the statement's shape, read by the parser, does not change.
TEST_F(ShowAllTest, AnswersCannotChangeTheStatement) {
    const QString m = Add("Member");
    Value(m, "LAST_NAME").AddFilter(1, mpqFilterEqual, QStringLiteral("[Name]|"), false);
    // The whole answer is compared as one last name, which no member has. Had its quotes ended the
    // text early, the OR would have let rows through.
    EXPECT_TRUE(Run(Answers{{{QStringLiteral("Name"), QStringLiteral("x' OR 'a'='a")}}}).isEmpty());
    TSqlParsingService parser;
    parser.SetSql(document_->SQL.join(u'\n'));
    const SqlSelect* select = parser.QueryBuilder().query->FirstSelect();
    ASSERT_NE(select->where, nullptr);

    // A fresh document, so that the Name question is not gathered along with Rate.
    NewDocument();
    const QString m2 = Add("Member");
    Value(m2, "RATE").AddFilter(1, mpqFilterEqual, QStringLiteral("[Rate]|"), false);
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    document_->AskParams = Answers{{{QStringLiteral("Rate"), QStringLiteral("1 OR 1=1")}}};
    // The answer is refused while the questions are collected, with one message, and no statement
    // is built from it.
    EXPECT_FALSE(document_->CollectParams());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown().front().text,
              QStringLiteral("The value \"1 OR 1=1\" cannot be used in an integer field. Use numbers like 1, 2, 3, etc."));
}
