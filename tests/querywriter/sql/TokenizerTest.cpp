/*
 * Checks how expression text is split into keyword and value tokens, which error each kind of
 * unbalanced text raises, and when a name is put in quotes for a given quote type or database.
 */
#include "querywriter/sql/Tokenizer.h"
#include "querywriter/vocabulary/WordLists.h"

#include <gtest/gtest.h>

TEST(Tokenizer, WordsSymbolsAndValues) {
    const std::vector<TmpqToken> tokens = Tokenize({QStringLiteral("sum(Member_1.RATE) >= 1.5")});
    // Each token is reduced to a prefix and its text, k: for a keyword or symbol and v: for a name
    // or number, so one comparison covers kind, text and order. Spaces are tokens as well.
    QStringList seen;
    for (const TmpqToken& t : tokens)
        seen << (t.IsKeyword ? QStringLiteral("k:") + Keyword(t.Keyword) : QStringLiteral("v:") + t.Text);
    EXPECT_EQ(seen, (QStringList{"k:SUM", "k:(", "v:Member_1", "k:.", "v:RATE", "k:)", "k: ", "k:>=", "k: ", "v:1.5"}));
    // Start counts from 1: "sum(" takes four characters, so Member_1 starts at 5.
    EXPECT_EQ(tokens[2].Start, 5);
    EXPECT_EQ(tokens[2].Length, 8);
    // The quotes, the brackets and the space between them are tokens too, which puts the two names
    // at 1 and 5. The spaces inside them do not split the name.
    const std::vector<TmpqToken> quoted = Tokenize({QStringLiteral("\"a b\" [x y]")});
    EXPECT_EQ(quoted[1].Text, QStringLiteral("a b"));
    EXPECT_EQ(quoted[5].Text, QStringLiteral("x y"));
}

TEST(Tokenizer, UnbalancedTextIsRefused) {
    const std::pair<const char*, const char*> table[] = {
        {"(a + b", "Error: Insufficient closing parenthesis"}, {"a + b)", "Error: Insufficient opening parenthesis"},
        {"[a", "Error: Insufficient closing brackets"},        {"a]", "Error: Insufficient opening brackets"},
        {"\"a", "Error: Insufficient closing quotes"},
    };
    for (const auto& [text, message] : table) {
        // The catch compares the message, and ADD_FAILURE, unlike FAIL, lets the remaining rows
        // run when one is not refused.
        try {
            Tokenize({QString::fromLatin1(text)});
            ADD_FAILURE() << text;
        } catch (const EmpqError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(message)) << text;
        }
    }
}

TEST(Tokenizer, NamesAreQuotedOnlyWhenTheyNeedIt) {
    struct Case {
        const char* name;
        TmpqQuoteType quote;
        const char* expected;
    };
    // A space, a symbol or a reserved word in either case calls for quotes. A closing quote
    // character inside the name is doubled, so a]b becomes [a]]b]. With mpqQuoteNone the name
    // stays as it is.
    const Case table[] = {
        {"LAST_NAME", mpqQuoteDouble, "LAST_NAME"},      {"Last name", mpqQuoteDouble, "\"Last name\""},
        {"ORDER", mpqQuoteDouble, "\"ORDER\""},          {"select", mpqQuoteBracket, "[select]"},
        {"Dues%", mpqQuoteSingle, "'Dues%'"},            {"a\"b", mpqQuoteDouble, "\"a\"\"b\""},
        {"a]b", mpqQuoteBracket, "[a]]b]"},               {"Rate?", mpqQuoteNone, "Rate?"},
    };
    for (const Case& c : table)
        EXPECT_EQ(QuoteName(QString::fromUtf8(c.name), c.quote), QString::fromUtf8(c.expected)) << c.name;
    // On MSSQL the dot separates owner and table, and only the part that needs it is quoted. On
    // Paradox the dot belongs to the file name, so the whole name is quoted. On Sybase the name
    // stays bare in spite of its space.
    EXPECT_EQ(QuoteTableName(QStringLiteral("dbo.ORDER"), mpqMSSQL, mpqQuoteBracket), QStringLiteral("dbo.[ORDER]"));
    EXPECT_EQ(QuoteTableName(QStringLiteral("my table.db"), mpqParadox, mpqQuoteDouble), QStringLiteral("\"my table.db\""));
    EXPECT_EQ(QuoteTableName(QStringLiteral("a b"), mpqSybase, mpqQuoteDouble), QStringLiteral("a b"));
}
