// The clause parser: cutting a SELECT into its six clauses by keyword and putting it back together.
// It works on text alone, so its quirks (upper-cased literals, first occurrence of a keyword only)
// are part of what screens rely on.
#include "db/sql/tvnsqlparse.h"

#include "support/SqlTestPrinting.h"

#include <gtest/gtest.h>

namespace {

QStringList Lines(std::initializer_list<const char*> lines) {
    QStringList out;
    for (const char* l : lines)
        out << QString::fromUtf8(l);
    return out;
}

}  // namespace

TEST(SqlClauseParser, SplitsIntoClausesAndReassembles) {
    TtvnSQLParser parser;
    parser.SetSQL(Lines({"select m.LAST_NAME, m.CITY", "from MEMBER m", "where m.STATUS = 'a'",
                         "group by m.LAST_NAME, m.CITY", "order by m.LAST_NAME"}));
    parser.Parse();
    EXPECT_EQ(parser.ColumnList().Lines(), Lines({" M.LAST_NAME, M.CITY"}));
    EXPECT_EQ(parser.TableList().Lines(), Lines({" MEMBER M"}));
    EXPECT_EQ(parser.WhereClause().Lines(), Lines({" M.STATUS = 'A'"}));
    EXPECT_EQ(parser.GroupBy().Lines(), Lines({" M.LAST_NAME, M.CITY"}));
    EXPECT_EQ(parser.OrderBy().Lines(), Lines({" M.LAST_NAME"}));
    EXPECT_TRUE(parser.Having().IsEmpty());

    // A screen adds a condition line and reassembles.
    parser.WhereClause().Add(QStringLiteral(" AND M.CITY = 'OSLO'"));
    EXPECT_EQ(parser.Assemble(),
              Lines({"SELECT", " M.LAST_NAME, M.CITY", "FROM", " MEMBER M", "WHERE", " M.STATUS = 'A'",
                     " AND M.CITY = 'OSLO'", "GROUP BY", " M.LAST_NAME, M.CITY", "ORDER BY", " M.LAST_NAME"}));
}

TEST(SqlClauseParser, OnlyTheFirstOccurrenceOfAKeywordCounts) {
    TtvnSQLParser parser;
    // FROM first appears inside FROM_DATE, followed by an underscore: no FROM clause, and the select
    // list runs on to WHERE.
    parser.SetSQL(Lines({"SELECT FROM_DATE, A", "FROM T", "WHERE X = 1"}));
    parser.Parse();
    EXPECT_EQ(parser.ColumnList().Lines(), Lines({" FROM_DATE, A", "FROM T"}));
    EXPECT_TRUE(parser.TableList().IsEmpty());
    EXPECT_EQ(parser.WhereClause().Lines(), Lines({" X = 1"}));

    // A keyword ending the text has nothing after it and does not count.
    parser.SetSQL(Lines({"SELECT A FROM T ORDER BY"}));
    parser.Parse();
    EXPECT_TRUE(parser.OrderBy().IsEmpty());
    EXPECT_EQ(parser.TableList().Lines(), Lines({" T ORDER BY"}));
}

TEST(SqlClauseParser, AKeywordFollowedByALineBreakTakesTheFollowingLines) {
    TtvnSQLParser parser;
    parser.SetSQL(Lines({"SELECT A", "FROM T", "WHERE", "X = 1", "AND Y = 2"}));
    parser.Parse();
    EXPECT_EQ(parser.WhereClause().Lines(), Lines({"", "X = 1", "AND Y = 2"}));
    EXPECT_EQ(parser.ColumnList().Lines(), Lines({" A"}));

    parser.SetSQL(Lines({"SELECT A FROM T WHERE;"}));
    parser.Parse();
    EXPECT_EQ(parser.WhereClause().Lines(), Lines({";"}));
}

TEST(SqlClauseParser, LiteralsComeBackUpperCased) {
    TtvnSQLParser parser;
    parser.SetSQL(Lines({"select a from t where name = 'Smith'"}));
    parser.Parse();
    EXPECT_EQ(parser.Assemble(), Lines({"SELECT", " A ", "FROM", " T ", "WHERE", " NAME = 'SMITH'"}));
}

TEST(SqlClauseParser, AssemblingSelectAndFromGivesFourLines) {
    TtvnSQLParser parser;
    parser.ColumnList().Add(QStringLiteral("A, B"));
    parser.TableList().Add(QStringLiteral("T"));
    EXPECT_EQ(parser.Assemble(), Lines({"SELECT", "A, B", "FROM", "T"}));
}

TEST(SqlClauseParser, SettingAClauseDropsBlankLinesAndAssembles) {
    TtvnSQLParser parser;
    parser.SetSQL(Lines({"SELECT A", "FROM T"}));
    parser.Parse();
    parser.SetWhereClause(Lines({"", "A = 1", "  \t", "AND B = 2"}));
    EXPECT_EQ(parser.WhereClause().Lines(), Lines({"A = 1", "AND B = 2"}));
    EXPECT_EQ(parser.SQL(), Lines({"SELECT", " A", "FROM", " T", "WHERE", "A = 1", "AND B = 2"}));

    // HAVING is assembled after ORDER BY, in the clause order of the component.
    parser.SetHaving(Lines({"COUNT(*) > 1"}));
    parser.SetOrderBy(Lines({"1"}));
    EXPECT_EQ(parser.SQL(), Lines({"SELECT", " A", "FROM", " T", "WHERE", "A = 1", "AND B = 2", "ORDER BY", "1",
                                   "HAVING", "COUNT(*) > 1"}));

    TSQLClause clause(TSQLToken::groupbyclause);
    EXPECT_EQ(clause.Token(), "GROUP BY");
    EXPECT_TRUE(clause.IsEmpty());
    clause.SetText(QStringLiteral("A,\r\n\r\n   \nB\n"));
    EXPECT_EQ(clause.Lines(), Lines({"A,", "B"}));
    EXPECT_EQ(SQLTokenKeyword(TSQLToken::terminator), ";");
}

TEST(SqlClauseParser, EventsSurroundParsingAndAssembling) {
    TtvnSQLParser parser;
    QStringList seen;
    parser.OnBeforeParse = [&](TtvnSQLParser* p) { seen << QStringLiteral("before parse %1").arg(p->ColumnList().Count()); };
    parser.OnAfterParse = [&](TtvnSQLParser* p) { seen << QStringLiteral("after parse %1").arg(p->ColumnList().Count()); };
    parser.OnBeforeAssemble = [&](TtvnSQLParser* p) { seen << QStringLiteral("before assemble %1").arg(p->SQL().size()); };
    parser.OnAfterAssemble = [&](TtvnSQLParser* p) { seen << QStringLiteral("after assemble %1").arg(p->SQL().size()); };
    parser.SetSQL(Lines({"SELECT A FROM T"}));
    parser.Parse();
    parser.Assemble();
    EXPECT_EQ(seen, Lines({"before parse 0", "after parse 1", "before assemble 1", "after assemble 4"}));
}
