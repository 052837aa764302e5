// The SQL parser on its own: every kind of Firebird SELECT syntax the program writes parses, comes
// back character for character, and written anew (plain style) parses again to the same text; bad
// statements name the line, column and what was expected.
#include "db/sql/SqlSelectParser.h"

#include "support/SqlTestPrinting.h"

#include <gtest/gtest.h>

namespace {

// These statements are parsed but never run, so tables and columns may be invented. Each must be
// accepted by a parser built with default settings, where a double-quoted text is a string and not
// a name. Backslashes are doubled for C++ only: the ESCAPE clause written '\\' holds a single
// backslash. Odd spacing, comments, the semicolon and the \r\n breaks are deliberate input, since
// the text has to come back exactly.
const char* const kStatements[] = {
    // select lists, aliases, comments, terminator
    "SELECT A, B FROM T",
    "select m.LAST_NAME, m.FIRST_NAME as FN, m.CITY TOWN from MEMBER m where m.MEMBER_ID = :ID",
    "SELECT * FROM MEMBER",
    "SELECT M.*, J.DESCRIPTION FROM MEMBER M, JOB_CLASS_CODE J WHERE J.CODE = M.JOB_CLASS",
    "SELECT A -- the key\n     , B /* second\n column */ FROM T -- trailing",
    "SELECT A FROM T;",
    "/* leading */ SELECT A FROM T",
    // joins of every kind
    "SELECT * FROM MEMBER M INNER JOIN JOB_CLASS_CODE J ON J.CODE = M.JOB_CLASS",
    "SELECT * FROM MEMBER M LEFT OUTER JOIN EMPLOYER E ON E.EMPLOYER_ID = M.EMPLOYER_ID",
    "SELECT * FROM MEMBER M LEFT JOIN EMPLOYER E ON E.EMPLOYER_ID = M.EMPLOYER_ID AND E.ACTIVE = 'Y'",
    "SELECT * FROM A RIGHT JOIN B ON B.X = A.X FULL OUTER JOIN C ON C.Y = B.Y",
    "SELECT * FROM A FULL JOIN B ON B.X = A.X",
    "SELECT * FROM A CROSS JOIN B",
    "SELECT * FROM A NATURAL JOIN B",
    "SELECT * FROM A JOIN B USING (X, Y)",
    "SELECT * FROM A JOIN B JOIN C ON C.X = B.X ON B.Y = A.Y",
    "SELECT * FROM (A JOIN B ON A.X = B.X) LEFT JOIN C ON C.Y = A.Y",
    // derived tables, procedures, CTEs
    "SELECT D.X FROM (SELECT X FROM T WHERE Y > 1) AS D (X)",
    "SELECT D.X FROM (SELECT X FROM T ORDER BY X ROWS 5) D",
    "SELECT R.NEXT_NUMBER FROM GET_REUSE(:CODE, 1) R",
    "WITH RECURSIVE R (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM R WHERE N < 10) "
    "SELECT N FROM R",
    "WITH A AS (SELECT X FROM T), B AS (SELECT X FROM A WHERE X > 0) SELECT * FROM B",
    // unions
    "SELECT A FROM T UNION SELECT A FROM U",
    "SELECT A FROM T UNION ALL SELECT A FROM U UNION DISTINCT SELECT A FROM V ORDER BY 1 DESC",
    "(SELECT A FROM T) UNION (SELECT A FROM U)",
    // subqueries wherever a value goes
    "SELECT M.ID, (SELECT COUNT(*) FROM DUES D WHERE D.MEMBER_ID = M.ID) AS N FROM MEMBER M",
    "SELECT A FROM T WHERE A IN (SELECT A FROM U) AND B NOT IN (1, 2, 3)",
    "SELECT A FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.A = T.A) OR NOT EXISTS (SELECT * FROM V)",
    "SELECT A FROM T WHERE SINGULAR (SELECT * FROM U WHERE U.A = T.A)",
    "SELECT A FROM T WHERE A = ANY (SELECT A FROM U) AND B > ALL (SELECT B FROM U) AND C < SOME (SELECT C FROM U)",
    "SELECT A FROM T WHERE A = ((SELECT MAX(A) FROM U) + 1)",
    "SELECT A FROM T WHERE A IN ((SELECT MIN(A) FROM U), 5)",
    // CASE, aggregates, grouping
    "SELECT CASE STATUS WHEN 'A' THEN 'Active' WHEN 'I' THEN 'Inactive' ELSE 'Other' END FROM MEMBER",
    "SELECT CASE WHEN BALANCE > 0 THEN 'Owes' WHEN BALANCE < 0 THEN 'Credit' END AS STATE FROM MEMBER",
    "SELECT DEPT, COUNT(*), SUM(AMOUNT), COUNT(DISTINCT MEMBER_ID), AVG(ALL AMOUNT) FROM DUES "
    "GROUP BY DEPT HAVING COUNT(*) > 1 AND SUM(AMOUNT) > 0",
    "SELECT LIST(DISTINCT A, ', ') FROM T",
    "SELECT A, ROW_NUMBER() OVER (PARTITION BY B ORDER BY C DESC) FROM T",
    "SELECT A, SUM(X) OVER () FROM T",
    // limits, plan, locks, sorting
    "SELECT FIRST 10 SKIP 20 A FROM T",
    "SELECT FIRST (:N) A FROM T",
    "SELECT FIRST ? SKIP ? DISTINCT A FROM T",
    "SELECT SKIP 5 ALL A FROM T",
    "SELECT A FROM T ORDER BY A ROWS 1 TO 10",
    "SELECT A FROM T ORDER BY A ROWS :N",
    "SELECT A FROM T ORDER BY A OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY",
    "SELECT A FROM T FETCH FIRST ROW ONLY",
    "SELECT A FROM T WHERE A = 1 PLAN (T INDEX (T_IDX))",
    "SELECT * FROM MEMBER M JOIN JOB J ON J.ID = M.JOB_ID PLAN JOIN (M NATURAL, J INDEX (RDB$PRIMARY1))",
    "SELECT A FROM T PLAN SORT (T NATURAL) ORDER BY A",
    "SELECT A FROM T PLAN (T ORDER T_A_IDX INDEX (T_B_IDX, T_C_IDX))",
    "SELECT A FROM T WHERE ID = 1 FOR UPDATE OF A, B WITH LOCK",
    "SELECT A FROM T WITH LOCK",
    "SELECT A FROM T ORDER BY A DESC NULLS LAST, B ASCENDING NULLS FIRST, C DESCENDING, D ASC",
    "SELECT LAST_NAME FROM MEMBER ORDER BY LAST_NAME COLLATE UNICODE_CI",
    // literals and parameters
    "SELECT A FROM T WHERE NAME = 'O''Brien' AND NOTE = 'x\"y' AND CODE = X'1F'",
    "SELECT q'{it's}', _UTF8 'abc', DATE '2024-01-31', TIMESTAMP '2024-01-31 10:00:00' FROM RDB$DATABASE",
    "SELECT 1.5e3, .5, 0x1F, -2, +3, NULL, TRUE, FALSE FROM RDB$DATABASE",
    "SELECT A FROM T WHERE A = ? AND B = :B AND C IS UNKNOWN",
    // operators and predicates
    "SELECT A || ' ' || B, (A + B) * -C / 2 FROM T",
    "SELECT A FROM T WHERE A IS NULL AND B IS NOT NULL AND C IS DISTINCT FROM D AND E IS NOT TRUE",
    "SELECT A FROM T WHERE A BETWEEN 1 AND 10 AND B NOT BETWEEN :LO AND :HI",
    "SELECT A FROM T WHERE A LIKE 'x\\_%' ESCAPE '\\' AND B CONTAINING 'k' AND C NOT CONTAINING 'z'",
    "SELECT A FROM T WHERE A STARTING WITH 'S' AND B NOT STARTING 'T' AND C SIMILAR TO '[0-9]+'",
    "SELECT A FROM T WHERE A <> 1 AND B != 2 AND C ^= 3 AND D ~= 4 AND E !< 5 AND F ^> 6 AND G <= 7",
    "SELECT A FROM T WHERE NOT (A = 1 OR B = 2) AND NOT C = 3",
    // casts and functions
    "SELECT CAST(A AS VARCHAR(10) CHARACTER SET UTF8), CAST(X AS NUMERIC(15, 2)), CAST(:D AS DATE) FROM T",
    "SELECT EXTRACT(YEAR FROM D), SUBSTRING(S FROM 1 FOR 3), TRIM(LEADING '0' FROM S), TRIM(S), "
    "TRIM(BOTH FROM S) FROM T",
    "SELECT POSITION('A' IN S), POSITION('A', S, 2), OVERLAY(S PLACING 'x' FROM 2 FOR 1) FROM T",
    "SELECT DATEADD(1 DAY TO D), DATEADD(-1 MONTH TO D), DATEADD(DAY, 1, D), DATEDIFF(DAY FROM A TO B), "
    "DATEDIFF(MONTH, A, B) FROM T",
    "SELECT COALESCE(A, B, 0), IIF(A > 0, 1, 0), UPPER(LAST_NAME), LOWER(X), LEFT(S, 3), RIGHT(S, 2), "
    "CHAR_LENGTH(S) FROM T",
    "SELECT NEXT VALUE FOR GEN_MEMBER, GEN_ID(GEN_MEMBER, 1) FROM RDB$DATABASE",
    "SELECT CURRENT_DATE, CURRENT_TIMESTAMP, USER, CURRENT_USER, CURRENT_ROLE FROM RDB$DATABASE",
    "SELECT T.RDB$DB_KEY, PKG.FN(1) FROM T",
    // Firebird 3 syntax: NOT as a compared operand, packaged procedures, SUBSTRING ... SIMILAR,
    // array elements, adjacent signs
    "SELECT A FROM T WHERE B = NOT C AND D IS NOT DISTINCT FROM NOT E AND F <> NOT G = H",
    "SELECT P.I, Q.I FROM PKG.ROWS_UP_TO(3) P JOIN PKG.ROWS_UP_TO(P.I) Q ON Q.I = P.I, PKG.NO_ARGS",
    "SELECT SUBSTRING(S SIMILAR '%#\"b#\"%' ESCAPE '#'), SUBSTRING(S || 'x' SIMILAR :P ESCAPE '#') FROM T",
    "SELECT V[1], M[1, 2], V[I + 1] * 2 FROM T WHERE V[2] > 0 ORDER BY V[1]",
    "SELECT 36/- -4/3, - -1, 2 - - -1, +-+1 FROM RDB$DATABASE WHERE A = - -1",
    // layout the program writes: one clause per line
    "SELECT M.MEMBER_ID, M.LAST_NAME\r\nFROM MEMBER M\r\nWHERE M.STATUS = 'A'\r\nORDER BY M.LAST_NAME",
};

}  // namespace

TEST(SqlParser, EveryStatementParsesAndComesBackUnchanged) {
    // One parser serves the whole table, so anything left over from one statement would show up in
    // the next.
    SqlSelectParser parser;
    for (const char* text : kStatements) {
        SCOPED_TRACE(text);
        const QString sql = QString::fromUtf8(text);
        // Declared outside the macro because ASSERT_NO_THROW runs its argument in a block of its
        // own; a variable declared there would be gone by the next line.
        SqlStatement statement;
        ASSERT_NO_THROW(statement = parser.ParseStatement(sql));
        // The query is dereferenced further down, so an empty statement has to stop the test here.
        ASSERT_FALSE(statement.IsEmpty());
        // With no style given, the text returned is the source itself, including comments, letter
        // case and line breaks.
        EXPECT_EQ(SqlStatementText(statement), sql);

        // Written anew from the tree, the statement reads back to the same tree.
        const QString plain = SqlStatementText(statement, SqlTextStyle::Plain);
        SqlStatement again;
        ASSERT_NO_THROW(again = parser.ParseStatement(plain)) << plain.toStdString();
        // The comparison is with the plain text and not with sql, whose comments and spacing are
        // already gone. Plain style has to be stable: writing, reading and writing again changes
        // nothing.
        EXPECT_EQ(SqlStatementText(again, SqlTextStyle::Plain), plain);
        // Counting union terms and sort keys checks the tree apart from its text. The UNION ALL
        // ... UNION DISTINCT ... ORDER BY 1 DESC entry, for instance, must have 3 terms and 1 sort
        // key both times.
        EXPECT_EQ(again.query->terms.size(), statement.query->terms.size());
        EXPECT_EQ(again.query->orderBy.size(), statement.query->orderBy.size());
    }
}

TEST(SqlParser, PlainTextDropsCommentsAndEvensTheSpacing) {
    SqlSelectParser parser;
    const auto statement = parser.ParseStatement(
        QStringLiteral("select  m.A /* x */ ,\n  UPPER ( m.B )\nfrom MEMBER m where m.C=-1 and m.D in(1,2)"));
    // Only layout changes; keywords and names keep their letter case. A binary operator gets a
    // space on both sides while a sign stays on its operand, so "m.C=-1" becomes "m.C = -1". A
    // function name closes up to its parenthesis, but IN keeps a space before its list.
    EXPECT_EQ(SqlStatementText(statement, SqlTextStyle::Plain),
              "select m.A, UPPER(m.B) from MEMBER m where m.C = -1 and m.D in (1, 2)");
}

TEST(SqlParser, TreeHoldsTheClausesAndSources) {
    SqlSelectParser parser;
    const auto statement = parser.ParseStatement(QStringLiteral(
        "SELECT FIRST 5 DISTINCT M.LAST_NAME AS LN, J.DESCRIPTION, COUNT(*) "
        "FROM MEMBER M LEFT JOIN JOB_CLASS_CODE J ON J.CODE = M.JOB_CLASS, EMPLOYER, "
        "(SELECT X FROM T) D "
        "WHERE M.STATUS = 'A' GROUP BY M.LAST_NAME, J.DESCRIPTION HAVING COUNT(*) > 1 "
        "UNION SELECT A, B, C FROM U ORDER BY 1 DESC NULLS LAST, 2"));
    // The reference points into statement, which must outlive it and all the references taken from
    // it below.
    const SqlQuery& q = *statement.query;
    ASSERT_EQ(q.terms.size(), 2u);
    // The union operator is kept on the term it introduces, so it is found on the second term and
    // not on the first.
    EXPECT_EQ(q.terms[1].unionOp, "UNION");
    const SqlSelect& s = *q.FirstSelect();
    EXPECT_TRUE(s.first != nullptr);
    EXPECT_TRUE(s.distinct);
    ASSERT_EQ(s.items.size(), 3u);
    EXPECT_EQ(s.items[0].alias, "LN");
    // An alias wins over the column's own name; without one, as in J.DESCRIPTION, the name is
    // given without its qualifier.
    EXPECT_EQ(s.items[0].ColumnName(), "LN");
    EXPECT_EQ(s.items[1].ColumnName(), "DESCRIPTION");
    EXPECT_EQ(s.items[0].expr->Qualifier(), "M");
    // COUNT(*) makes the third item an aggregate, while a plain column is none even though the
    // select is grouped.
    EXPECT_TRUE(s.items[2].expr->ContainsAggregate());
    EXPECT_FALSE(s.items[0].expr->ContainsAggregate());

    // DataSources flattens joins into the order in which the tables are written. It covers this
    // select alone: T inside the derived table and U in the second union term are not listed.
    const auto sources = s.DataSources();
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_EQ(sources[0]->name, "MEMBER");
    EXPECT_EQ(sources[0]->alias, "M");
    EXPECT_EQ(sources[1]->name, "JOB_CLASS_CODE");
    EXPECT_EQ(sources[1]->alias, "J");
    EXPECT_EQ(sources[2]->name, "EMPLOYER");
    EXPECT_TRUE(sources[2]->alias.isEmpty());
    // A derived table is recognised by its kind; its alias is what the rest of the statement calls
    // it by.
    EXPECT_EQ(sources[3]->kind, SqlTableRefKind::Derived);
    EXPECT_EQ(sources[3]->alias, "D");
    // The FROM list counts comma-separated entries, so MEMBER LEFT JOIN JOB_CLASS_CODE is one
    // entry. That gives 3 here against 4 data sources, with the join type held on the joining
    // node.
    ASSERT_EQ(s.from.size(), 3u);
    EXPECT_EQ(s.from[0]->joinType, "LEFT JOIN");

    // The stored condition starts after the WHERE keyword.
    EXPECT_EQ(SqlExprText(*s.where), "M.STATUS = 'A'");
    EXPECT_EQ(s.groupBy.size(), 2u);
    EXPECT_TRUE(s.having != nullptr);
    // ORDER BY sorts the whole union, so it belongs to the query and not to either select.
    ASSERT_EQ(q.orderBy.size(), 2u);
    EXPECT_TRUE(q.orderBy[0].descending);
    EXPECT_EQ(q.orderBy[0].nulls, "NULLS LAST");
    EXPECT_FALSE(q.orderBy[1].descending);
}

TEST(SqlParser, OperatorsGroupByFirebirdPrecedence) {
    SqlSelectParser parser;
    // The expected tree is OR(A = 1, AND(B = 2, NOT(C = 3))): NOT takes in the whole comparison,
    // AND binds tighter than OR. The ASSERT lines guard the nodes that the following lines reach
    // into.
    auto e = parser.ParseExpression(QStringLiteral("A = 1 OR B = 2 AND NOT C = 3"));
    ASSERT_EQ(e->kind, SqlExprKind::Binary);
    EXPECT_EQ(e->op, "OR");
    ASSERT_EQ(e->args[1]->op, "AND");
    EXPECT_EQ(e->args[1]->args[1]->kind, SqlExprKind::Not);

    e = parser.ParseExpression(QStringLiteral("A + B * C"));
    EXPECT_EQ(e->op, "+");
    EXPECT_EQ(SqlExprText(*e->args[1]), "B * C");

    // The first AND belongs to BETWEEN and separates its bounds; only the second joins two
    // conditions. Taking the first as a logical AND would leave BETWEEN without an upper bound.
    e = parser.ParseExpression(QStringLiteral("X BETWEEN 1 AND 2 AND Y = 3"));
    EXPECT_EQ(e->op, "AND");
    EXPECT_EQ(SqlExprText(*e->args[0]), "X BETWEEN 1 AND 2");

    // A NOT inside a predicate becomes part of its operator, so there is no separate Not node
    // around it as there is for "NOT C = 3".
    e = parser.ParseExpression(QStringLiteral("A NOT LIKE 'x%' ESCAPE '!'"));
    EXPECT_EQ(e->kind, SqlExprKind::Predicate);
    EXPECT_EQ(e->op, "NOT LIKE");
}

TEST(SqlParser, NotAfterAComparisonNegatesTheRestOfThePredicate) {
    SqlSelectParser parser;
    // As Firebird reads it: 1 = (NOT (2 = 3)).
    auto e = parser.ParseExpression(QStringLiteral("A = NOT B = C AND D"));
    // AND still ends the negated part. The tree is AND(A = NOT(B = C), D), so D stands outside the
    // NOT.
    ASSERT_EQ(e->op, "AND");
    // This reference is valid only until e is assigned again below, which releases the tree it
    // points into.
    const SqlExpr& compared = *e->args[0];
    EXPECT_EQ(compared.op, "=");
    ASSERT_EQ(compared.args[1]->kind, SqlExprKind::Not);
    EXPECT_EQ(SqlExprText(*compared.args[1]->args[0]), "B = C");

    // The two NOTs play different roles: the first is part of the operator's name, the second
    // negates the right operand B.
    e = parser.ParseExpression(QStringLiteral("A IS NOT DISTINCT FROM NOT B"));
    EXPECT_EQ(e->op, "IS NOT DISTINCT FROM");
    EXPECT_EQ(e->args[1]->kind, SqlExprKind::Not);
}

TEST(SqlParser, PackagedProceduresAndArrayElements) {
    SqlSelectParser parser;
    const auto statement =
        parser.ParseStatement(QStringLiteral("SELECT P.V[2], V[1, I] FROM PKG.PROC(1, 'a') P, OTHER_PKG.NO_ARGS"));
    const SqlSelect& s = *statement.query->FirstSelect();
    const auto sources = s.DataSources();
    ASSERT_EQ(sources.size(), 2u);
    // The package and procedure names stay together as one dotted source name, so the package is
    // not mistaken for an alias or a separate source.
    EXPECT_EQ(sources[0]->name, "PKG.PROC");
    EXPECT_EQ(sources[0]->alias, "P");
    EXPECT_EQ(sources[0]->args.size(), 2u);
    // Without parentheses a packaged procedure reads like any other source, and with no alias
    // written its alias stays empty.
    EXPECT_EQ(sources[1]->name, "OTHER_PKG.NO_ARGS");
    EXPECT_TRUE(sources[1]->alias.isEmpty());
    // The subscript is not part of the column name: P.V[2] still answers V with qualifier P, just
    // as P.V would.
    EXPECT_EQ(s.items[0].expr->ColumnName(), "V");
    EXPECT_EQ(s.items[0].expr->Qualifier(), "P");
    // Subscripts are held as the arguments of the expression, one for each dimension, so V[1, I]
    // has two.
    EXPECT_EQ(s.items[1].expr->args.size(), 2u);
    EXPECT_EQ(SqlSelectItemText(s.items[1], SqlTextStyle::Plain), "V[1, I]");
}

TEST(SqlParser, AdjacentSignsNeverJoinIntoACommentOpener) {
    // Two minus signs in a row would open a comment. Written as "36 / --4 / 3", the first case
    // would keep only "36 /" when read again, hence the space between the signs. A plus beside a
    // minus carries no such risk, so "+-+1" stays closed up, while the minus in "A-1" is a binary
    // operator and is spaced on both sides.
    const struct {
        const char* expression;
        const char* plain;
    } cases[] = {
        {"36/- -4/3", "36 / - -4 / 3"},
        {"A = - -1", "A = - -1"},
        {"2 - - -1", "2 - - -1"},
        {"(- - -X)", "(- - -X)"},
        {"-(-1)", "- (-1)"},
        {"A-1", "A - 1"},
        {"+-+1", "+-+1"},
    };
    SqlSelectParser parser;
    for (const auto& c : cases) {
        auto e = parser.ParseExpression(QString::fromUtf8(c.expression));
        // The key of an expression has the same even spacing as plain style, so it can be compared
        // with the expected text and parsed again.
        const QString plain = SqlExprKey(*e);
        EXPECT_EQ(plain, QString::fromUtf8(c.plain)) << c.expression;
        // Read again, the text keeps every operand: a comment would swallow the rest of the line.
        SqlExprPtr again;
        EXPECT_NO_THROW(again = parser.ParseExpression(plain)) << c.expression;
        // If the second parse threw, again is still null. The failure is already recorded, and the
        // check keeps the loop from dereferencing a null pointer.
        if (again) {
            EXPECT_EQ(SqlExprKey(*again), plain);
        }
    }
}

TEST(SqlParser, BlankTextGivesNoStatement) {
    SqlSelectParser parser;
    // Text holding only spaces and comments is not an error: a statement comes back empty and an
    // expression comes back null. Callers therefore have to test the result before using it, as
    // exceptions are raised only for text that starts something and gets it wrong.
    EXPECT_TRUE(parser.ParseStatement(QStringLiteral("  -- nothing\n /* here */ ")).IsEmpty());
    EXPECT_EQ(parser.ParseExpression(QStringLiteral("   ")), nullptr);
}

TEST(SqlParser, QuotedNamesInDialectThreeAndStringsInDialectOne) {
    // In this mode double quotes enclose names. The tree holds the names without quotes and with
    // their letter case kept, while the statement text still shows the quotes.
    SqlSelectParser dialect3(SqlQuoteMode::DoubleQuoteIsIdentifier);
    const QString text = QStringLiteral("SELECT \"Last Name\" FROM \"Member\" \"m\" WHERE \"m\".\"Id\" = 1");
    const auto statement = dialect3.ParseStatement(text);
    EXPECT_EQ(SqlStatementText(statement), text);
    const SqlSelect& s = *statement.query->FirstSelect();
    EXPECT_EQ(s.items[0].expr->ColumnName(), "Last Name");
    EXPECT_EQ(s.DataSources()[0]->name, "Member");
    EXPECT_EQ(s.DataSources()[0]->alias, "m");

    // The default mode reads the same quotes as string delimiters, so "SMITH" is a value to
    // compare with and not a column.
    SqlSelectParser dialect1;
    auto e = dialect1.ParseExpression(QStringLiteral("LAST_NAME = \"SMITH\""));
    EXPECT_EQ(e->args[1]->kind, SqlExprKind::Literal);
}

// Line and column count from 1. The expected text is a fragment and need not be the whole wording.
struct ErrorCase {
    const char* text;
    int line;
    int column;
    const char* expected;
};

TEST(SqlParser, ErrorsNameLineColumnAndWhatWasExpected) {
    // An error stands at the first character that does not fit: in "SELECT A, FROM T" that is the
    // F in column 11. If the text just ends, it stands one past the last character, so the 13
    // characters of "SELECT A FROM" give column 14. An unclosed string or comment is reported
    // where it opens. A \r\n pair counts as one line break. In the GARBAGE MORE case the first
    // word is taken as the alias of T, so only MORE, in column 25, is wrong.
    const ErrorCase cases[] = {
        {"SELECT A, FROM T", 1, 11, "an expression"},
        {"SELECT A FROM", 1, 14, "a table name"},
        {"SELECT A B C FROM T", 1, 12, "FROM"},
        {"SELECT A\nFROM T\nWHERE A = ", 3, 11, "an expression"},
        {"SELECT A FROM T WHERE A = 'open", 1, 27, "closing quote"},
        {"SELECT A FROM T /* never closed", 1, 17, "*/"},
        {"SELECT A FROM T JOIN U", 1, 23, "ON or USING"},
        {"SELECT A FROM T ORDER BY", 1, 25, "an expression"},
        {"SELECT A FROM T WHERE A IS 5", 1, 28, "NULL, TRUE, FALSE, UNKNOWN or DISTINCT FROM"},
        {"SELECT CAST(A AS) FROM T", 1, 17, "a data type"},
        {"SELECT A FROM T WHERE (A = 1", 1, 29, "')'"},
        {"SELECT A FROM T UNION", 1, 22, "SELECT"},
        {"SELECT A FROM T GARBAGE MORE", 1, 25, "the end of the statement"},
        {"SELECT A FROM T WHERE A = #", 1, 27, "a word, a number"},
        {"SELECT A FROM T\r\n  WHERE A NOT = 1", 2, 15, "BETWEEN, LIKE"},
        {"SELECT CASE A END FROM T", 1, 15, "WHEN"},
        {"UPDATE T SET A = 1", 1, 1, "SELECT"},
        {"SELECT X'1' FROM T", 1, 8, "an even number of hexadecimal digits"},
        {"SELECT A FROM T WHERE B = x'ABC'", 1, 27, "an even number of hexadecimal digits"},
        {"SELECT SUBSTRING(S SIMILAR P) FROM T", 1, 29, "ESCAPE"},
        {"SELECT V[1 FROM T", 1, 12, "']'"},
    };
    SqlSelectParser parser;
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parser.ParseStatement(QString::fromUtf8(c.text));
            // Reached only when the parser accepts the bad text. It records the failure without
            // leaving the loop, so the other cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ESqlSyntaxError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Column(), c.column) << e.what();
            EXPECT_TRUE(e.Expected().contains(QString::fromUtf8(c.expected))) << e.what();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("line %1, column %2").arg(c.line).arg(c.column)));
        }
    }
}

TEST(SqlParser, ErrorPositionsCanPointIntoTheCallersOwnText) {
    // The caller rewrote "O'Brien" (one character longer) before parsing; the error names where the
    // fault stands in the caller's text.
    const QString original = QStringLiteral("SELECT A FROM T WHERE N = \"O'Brien\" AND AND");
    // The conversion fills this with the link from positions in the converted text back to the
    // original.
    std::vector<int> offsets;
    const QString converted = SqlDoubleQuotesToSingle(original, &offsets);
    SqlSelectParser parser;
    // The mapping has to be set before parsing, because the position is read from the exception
    // that the parse throws.
    parser.MapPositionsTo(original, offsets);
    try {
        parser.ParseStatement(converted);
        FAIL() << "no error";
    } catch (const ESqlSyntaxError& e) {
        // indexOf counts from 0 and finds the first AND at 36. The second AND starts 4 characters
        // later, and 1 more turns the index into a column: 41. In the converted text, where the
        // apostrophe is doubled, the same word stands in column 42.
        EXPECT_EQ(e.Column(), original.indexOf(QStringLiteral("AND AND")) + 5);
    }
}

TEST(SqlTokenizer, StringsCommentsAndParametersAreSingleTokens) {
    // The input leaves out spaces on purpose. "<>>=" must split into "<>" and ">=", a string in
    // q'[...]' must end before the x of x'0A', and the minus in 1.5e-3 belongs to the number.
    const auto tokens = SqlTokenizer::Tokenize(
        QStringLiteral("a.b||'it''s' -- c\n/*d*/:P1 ? q'[x]'x'0A'<>>=1.5e-3"));
    QStringList texts;
    for (const SqlToken& t : tokens)
        if (t.kind != SqlTokenKind::EndOfText)
            texts << t.text;
    // Comments leave no token behind. The extra parentheses keep the macro from splitting the
    // braced list at its commas.
    EXPECT_EQ(texts, (QStringList{"a", ".", "b", "||", "'it''s'", ":P1", "?", "q'[x]'", "x'0A'", "<>", ">=",
                                  "1.5e-3"}));
    // A token's text keeps the quotes as written; StringValue removes them and turns a doubled
    // apostrophe into one.
    EXPECT_EQ(tokens[4].StringValue(), "it's");
    EXPECT_EQ(tokens[5].kind, SqlTokenKind::Parameter);
    EXPECT_EQ(tokens[5].line, 2);
    EXPECT_EQ(tokens[5].column, 6);
}

TEST(SqlTokenizer, DoubleQuotedStringsBecomeSingleQuoted) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only double quotes that delimit a string are changed; those inside single-quoted strings,
    // q'{...}' strings and comments stay. Within a converted string an apostrophe is doubled and a
    // doubled double quote becomes one, so "O'Brien" turns into 'O''Brien'. A string that is never
    // closed is left as it is, which leaves the parser to report it.
    const Case cases[] = {
        {"WHERE LAST_NAME = \"SMITH\"", "WHERE LAST_NAME = 'SMITH'"},
        {"WHERE NOTE = 'x\"y'", "WHERE NOTE = 'x\"y'"},
        {"WHERE N = \"O'Brien\"", "WHERE N = 'O''Brien'"},
        {"WHERE N = \"say \"\"hi\"\"\"", "WHERE N = 'say \"hi\"'"},
        {"WHERE N = 'a' -- \"comment\"\n", "WHERE N = 'a' -- \"comment\"\n"},
        {"/* \"x\" */ \"y\"", "/* \"x\" */ 'y'"},
        {"q'{\"q\"}' \"d\"", "q'{\"q\"}' 'd'"},
        {"WHERE D = \"01/31/2024\" AND E = \"\"", "WHERE D = '01/31/2024' AND E = ''"},
        {"WHERE N = \"open", "WHERE N = \"open"},
    };
    // The offsets argument is optional and is needed only when errors have to be mapped back.
    for (const Case& c : cases)
        EXPECT_EQ(SqlDoubleQuotesToSingle(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
