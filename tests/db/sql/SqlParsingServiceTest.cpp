// The SQL parsing service: what it answers about a statement and how it rewrites it. Expected texts
// are exact: untouched parts of a statement keep their own text, so a rewrite changes only what it
// must.
#include "db/sql/SqlParsingService.h"

#include "support/SqlTestPrinting.h"

#include <gtest/gtest.h>

namespace {

// Checks the service on text alone, without a database: statements go in as literals through Q,
// and the tests compare the rewritten text, the answers or the error messages. Passing a statement
// to a method also loads it, so later calls without one work on that same statement, and many
// tests rely on this. Criteria, sorting and counting are driven by tables of cases that share one
// service, each case loading its own statement.
QString Q(const char* text) { return QString::fromUtf8(text); }

// Runs the call and returns the message of the service error it throws, so that a test can compare
// the exact wording. Exceptions that are not an ESqlParsingServiceError pass through and fail the
// test.
template <class F>
QString ServiceErrorOf(F&& call) {
    try {
        call();
    } catch (const ESqlParsingServiceError& e) {
        return e.Message();
    }
    // Returned when nothing was thrown. It matches no expected message, so a missing error shows
    // up as an ordinary text difference.
    return QStringLiteral("(no error)");
}

}  // namespace

// ---- loading ----

TEST(SqlParsingServiceLoading, DoubleQuotedStringsBecomeSingleQuotedAndSingleQuotedOnesStay) {
    // In the second statement the double quote inside 'x"y' is plain text and must stay, while the
    // apostrophe in "O'Brien" has to be doubled once single quotes surround it.
    TSqlParsingService service;
    EXPECT_EQ(service.FixSql(Q("select * from MEMBER where LAST_NAME = \"SMITH\"")),
              "select * from MEMBER where LAST_NAME = 'SMITH'");
    EXPECT_EQ(service.FixSql(Q("select * from NOTE where TEXT = 'x\"y' and T2 = \"O'Brien\"")),
              "select * from NOTE where TEXT = 'x\"y' and T2 = 'O''Brien'");
    // Unchanged statements come back as written, comments and line breaks included.
    const QString kept = Q("select A, -- key\n  B\nfrom T /* main */\norder by A;");
    EXPECT_EQ(service.FixSql(kept), kept);
}

TEST(SqlParsingServiceLoading, OperationsWithoutAStatementAreRefused) {
    const QString expected =
        Q("Please set the SqlParsingService.SQL property before calling SqlParsingService methods");
    TSqlParsingService service;
    EXPECT_EQ(ServiceErrorOf([&] { service.FixSql(); }), expected);
    EXPECT_EQ(ServiceErrorOf([&] { service.AddCriteria(Q("A = 1"), whereAnd); }), expected);
    // A text of blanks counts as no statement at all, even when it is passed with the call.
    EXPECT_EQ(ServiceErrorOf([&] { service.HasWhereClause(Q("   ")); }), expected);
    QStringList list;
    EXPECT_EQ(ServiceErrorOf([&] { service.FillTableList(&list, false); }), expected);
}

TEST(SqlParsingServiceLoading, ARejectedStatementLeavesNoStatementAndNamesThePosition) {
    TSqlParsingService service;
    // A valid statement is loaded first, so the last check can show that the failed load removed
    // it and did not fall back to it.
    service.SetSql(Q("SELECT A FROM T"));
    try {
        // Ends after AND, where a condition must follow. The quoted name is there on purpose,
        // since turning it into SQL quotes changes the length of the text.
        service.SetSql(Q("SELECT A\nFROM T WHERE N = \"O'Brien\" AND"));
        FAIL() << "no error";
    } catch (const ESqlSyntaxError& e) {
        // Lines and columns count from 1. The second line has 30 characters, so its end is column
        // 31; measured in the converted text, where the apostrophe is doubled, it would be 32.
        EXPECT_EQ(e.Line(), 2);
        EXPECT_EQ(e.Column(), 31);  // the end of the caller's own text
    }
    EXPECT_THROW(service.FixSql(), ESqlParsingServiceError);
}

// ---- questions ----

TEST(SqlParsingServiceQuestions, OutputColumnsResolveTablePrefixesToAliases) {
    TSqlParsingService service;
    service.SetSql(Q("SELECT M.LAST_NAME, M.FIRST_NAME AS FN, UPPER(M.CITY) FROM MEMBER M"));
    // The statement knows the table only as M, so the prefix MEMBER has to be resolved to that
    // alias before the columns are compared.
    EXPECT_TRUE(service.SelectFieldPresent(Q("MEMBER.LAST_NAME")));
    EXPECT_TRUE(service.SelectFieldPresent(Q("LAST_NAME")));
    EXPECT_TRUE(service.SelectFieldPresent(Q("m.last_name")));
    EXPECT_TRUE(service.SelectFieldPresent(Q("FN")));
    // A computed column without an alias is found by its whole expression.
    EXPECT_TRUE(service.SelectFieldPresent(Q("UPPER(M.CITY)")));
    // The column is output under the name FN, and that alias takes the place of its own name in
    // this question.
    EXPECT_FALSE(service.SelectFieldPresent(Q("FIRST_NAME")));
    // CITY occurs only inside UPPER, and being used in an expression does not make it an output
    // column.
    EXPECT_FALSE(service.SelectFieldPresent(Q("MEMBER.CITY")));
    EXPECT_FALSE(service.SelectFieldPresent(Q("J.LAST_NAME")));
    // An empty list asks for nothing, so the answer is true. With several names, every one of them
    // must be present, as the CITY case below shows.
    EXPECT_TRUE(service.SelectFieldsPresent(QStringList{}));
    EXPECT_TRUE(service.SelectFieldsPresent(QStringList{Q("LAST_NAME"), Q("FN")}));
    EXPECT_FALSE(service.SelectFieldsPresent(QStringList{Q("LAST_NAME"), Q("CITY")}));
    // The questions leave the statement as it was.
    EXPECT_EQ(service.FixSql(), "SELECT M.LAST_NAME, M.FIRST_NAME AS FN, UPPER(M.CITY) FROM MEMBER M");
}

TEST(SqlParsingServiceQuestions, TablesOfJoinsAndAliasesInFromOrder) {
    const QString sql = Q("SELECT * FROM MEMBER M LEFT JOIN JOB_CLASS_CODE J ON J.CODE = M.JOB_CLASS, EMPLOYER "
                          "JOIN (SELECT MEMBER_ID FROM DUES) D ON D.MEMBER_ID = M.MEMBER_ID "
                          "WHERE EXISTS (SELECT 1 FROM MEMBER_PHONE P WHERE P.MEMBER_ID = M.MEMBER_ID) "
                          "UNION SELECT * FROM JOB_APPLICANT");
    TSqlParsingService service;
    // Filled with an entry beforehand to show that the method appends to the list and does not
    // clear it.
    QStringList names{Q("KEPT")};
    service.FillTableList(sql, &names, false);
    // The derived table D has no table name of its own and is left out here. The list of aliases
    // below does contain it.
    EXPECT_EQ(names, (QStringList{"KEPT", "MEMBER", "JOB_CLASS_CODE", "EMPLOYER"}));
    QStringList aliases;
    // Uses the statement loaded by the call above. EMPLOYER has no alias and is listed under its
    // table name.
    service.FillTableList(&aliases, true);
    EXPECT_EQ(aliases, (QStringList{"M", "J", "EMPLOYER", "D"}));
    // A null list is accepted and must not crash.
    service.FillTableList(nullptr, true);

    // Names are compared without regard to letter case. The second argument chooses between table
    // names and aliases, so M is found only when it is true.
    EXPECT_TRUE(service.TablePresent(Q("member"), false));
    EXPECT_TRUE(service.TablePresent(Q("EMPLOYER"), false));
    EXPECT_FALSE(service.TablePresent(Q("M"), false));
    EXPECT_TRUE(service.TablePresent(Q("m"), true));
    EXPECT_FALSE(service.TablePresent(Q("MEMBER_PHONE"), true));  // only in a subquery
    EXPECT_FALSE(service.TablePresent(Q("JOB_APPLICANT"), true)); // only in the second SELECT
    EXPECT_EQ(service.FixSql(), sql);
}

TEST(SqlParsingServiceQuestions, WhereAndOrderByOfTheStatement) {
    TSqlParsingService service;
    service.SetSql(Q("SELECT A FROM T WHERE A > 1 AND\n  B = 'x' GROUP BY A ORDER BY A DESC, 2"));
    EXPECT_TRUE(service.HasWhereClause());
    EXPECT_TRUE(service.HasOrderByClause());
    // The text comes back as written, line break included and without the WHERE keyword, and it
    // stops before GROUP BY.
    EXPECT_EQ(service.WhereClause(), "A > 1 AND\n  B = 'x'");
    EXPECT_EQ(service.OrderByClause(), "A DESC, 2");

    // Asking about another text loads that text, so the next three checks are about this statement
    // and no longer the one above.
    EXPECT_FALSE(service.HasWhereClause(Q("SELECT A FROM T")));
    EXPECT_FALSE(service.HasOrderByClause());
    EXPECT_TRUE(service.WhereClause().isEmpty());
    EXPECT_TRUE(service.OrderByClause().isEmpty());
    // The ORDER BY of a union sorts the whole statement; the WHERE is the first SELECT's.
    service.SetSql(Q("SELECT A FROM T UNION SELECT A FROM U WHERE A = 2 ORDER BY 1"));
    EXPECT_FALSE(service.HasWhereClause());
    EXPECT_TRUE(service.HasOrderByClause());
}

TEST(SqlParsingServiceQuestions, SortColumnsInSelectListOrderWithHiddenOnesLast) {
    TSqlParsingService service;
    // The sort names its columns in the order CITY, FIRST_NAME, LAST_NAME. The expected lists
    // follow the select list instead and put CITY, which is not output, at the end.
    service.SetSql(Q("SELECT M.LAST_NAME, M.FIRST_NAME AS FN, M.STATE FROM MEMBER M "
                     "ORDER BY M.CITY, M.FIRST_NAME DESC, LAST_NAME"));
    QStringList plain;
    service.FillOrderByFieldList(&plain, false);
    EXPECT_EQ(plain, (QStringList{"LAST_NAME", "FN", "CITY"}));
    QStringList withAliases{Q("KEPT")};
    service.FillOrderByFieldList(&withAliases, true);
    // For these sort columns the second argument makes no difference. The list again keeps what it
    // held.
    EXPECT_EQ(withAliases, (QStringList{"KEPT", "LAST_NAME", "FN", "CITY"}));

    EXPECT_TRUE(service.OrderFieldPresent(Q("FN")));
    // The list above shows this column as FN, but it can also be asked for by its table and column
    // name, in any letter case.
    EXPECT_TRUE(service.OrderFieldPresent(Q("m.first_name")));
    EXPECT_TRUE(service.OrderFieldPresent(Q("CITY")));
    EXPECT_TRUE(service.OrderFieldPresent(Q("M.CITY")));
    // STATE is output but not sorted by, and only sorting counts here.
    EXPECT_FALSE(service.OrderFieldPresent(Q("STATE")));

    // Sorting by position and by alias points at the output column.
    service.SetSql(Q("SELECT A, B + C AS TOTAL FROM T ORDER BY 2, TOTAL, 1"));
    QStringList byPosition;
    service.FillOrderByFieldList(&byPosition, false);
    // Position 2 and the name TOTAL mean the same column. Both sort entries are reported, so the
    // list can hold duplicates.
    EXPECT_EQ(byPosition, (QStringList{"A", "TOTAL", "TOTAL"}));
}

// ---- AddCriteria, ClearWhere ----

struct CriteriaCase {
    const char* sql;
    // An empty or blank expression leaves the statement as it was.
    const char* expression;
    // Has no effect when the statement has no WHERE yet: the first two cases differ only in this
    // value and expect the same text.
    TWhereConjunction conjunction;
    const char* expected;
};

// AND binds tighter than OR, so an OR on either side of an added AND needs parentheses, while
// adding an OR to an AND chain needs none. The new condition must also land before GROUP BY, PLAN,
// UNION or a closing parenthesis.
TEST(SqlParsingServiceCriteria, ConditionsJoinTheWhereOfTheFirstSelect) {
    // Two cases look alike but differ. A condition that is already one parenthesized group gets no
    // second pair, but "(...) OR (...)" is wrapped although it starts and ends with a parenthesis,
    // since those two do not belong together. Where the statement has its clauses on separate
    // lines, a new WHERE gets a line of its own.
    const CriteriaCase cases[] = {
        {"SELECT A FROM T", "B = 1", whereAnd, "SELECT A FROM T WHERE B = 1"},
        {"SELECT A FROM T", "B = 1", whereOr, "SELECT A FROM T WHERE B = 1"},
        {"SELECT A FROM T WHERE B = 2 OR C = 3", "A = 1", whereAnd,
         "SELECT A FROM T WHERE (B = 2 OR C = 3) AND A = 1"},
        {"SELECT A FROM T WHERE B = 2", "C = 3 OR D = 4", whereAnd, "SELECT A FROM T WHERE B = 2 AND (C = 3 OR D = 4)"},
        {"SELECT A FROM T WHERE B = 2 AND C = 3", "D = 4", whereOr, "SELECT A FROM T WHERE B = 2 AND C = 3 OR D = 4"},
        {"SELECT A FROM T WHERE (B = 2 OR C = 3)", "A = 1", whereAnd,
         "SELECT A FROM T WHERE (B = 2 OR C = 3) AND A = 1"},
        {"SELECT A, COUNT(*) FROM T GROUP BY A HAVING COUNT(*) > 1 ORDER BY A", "A > 1", whereAnd,
         "SELECT A, COUNT(*) FROM T WHERE A > 1 GROUP BY A HAVING COUNT(*) > 1 ORDER BY A"},
        {"SELECT A FROM T UNION SELECT A FROM U ORDER BY 1", "A = 1", whereAnd,
         "SELECT A FROM T WHERE A = 1 UNION SELECT A FROM U ORDER BY 1"},
        {"(SELECT A FROM T) UNION (SELECT A FROM U);", "A = 1", whereAnd,
         "(SELECT A FROM T WHERE A = 1) UNION (SELECT A FROM U);"},
        {"SELECT A FROM T WHERE X = 0 PLAN (T NATURAL)", "A = 1", whereAnd,
         "SELECT A FROM T WHERE X = 0 AND A = 1 PLAN (T NATURAL)"},
        {"SELECT M.LAST_NAME\nFROM MEMBER M\nORDER BY M.LAST_NAME", "UPPER(M.LAST_NAME) >= \"SMI\"", whereAnd,
         "SELECT M.LAST_NAME\nFROM MEMBER M\nWHERE UPPER(M.LAST_NAME) >= 'SMI'\nORDER BY M.LAST_NAME"},
        {"WITH D AS (SELECT A FROM U WHERE A > 0) SELECT A FROM D", "A < 9", whereAnd,
         "WITH D AS (SELECT A FROM U WHERE A > 0) SELECT A FROM D WHERE A < 9"},
        {"SELECT A FROM T WHERE A = 1 -- first\n", "B = 'it''s'", whereAnd,
         "SELECT A FROM T WHERE A = 1 AND B = 'it''s' -- first\n"},
        {"SELECT A FROM T WHERE A = 1", "(M.HOME_PHONE LIKE '%1234') OR (M.TEMP_PHONE LIKE '%1234')", whereAnd,
         "SELECT A FROM T WHERE A = 1 AND ((M.HOME_PHONE LIKE '%1234') OR (M.TEMP_PHONE LIKE '%1234'))"},
        {"SELECT A FROM T WHERE A = 1", "", whereAnd, "SELECT A FROM T WHERE A = 1"},
        {"SELECT A FROM T WHERE A = 1", "  ", whereAnd, "SELECT A FROM T WHERE A = 1"},
    };
    TSqlParsingService service;
    for (const CriteriaCase& c : cases) {
        SCOPED_TRACE(c.sql);
        SCOPED_TRACE(c.expression);
        // Each call loads the statement of its case, so nothing carries over from one case to the
        // next.
        EXPECT_EQ(service.AddCriteria(Q(c.sql), Q(c.expression), c.conjunction), Q(c.expected));
    }
}

TEST(SqlParsingServiceCriteria, SuccessiveConditionsNeverSplitAnEarlierGroup) {
    TSqlParsingService service;
    service.SetSql(Q("SELECT A FROM T WHERE B = 2 OR C = 3"));
    service.AddCriteria(Q("A = 1"), whereAnd);
    // The OR is appended without parentheses, because the AND before it already binds tighter. The
    // next AND then has to enclose the whole chain, or E = 5 would apply to D = 4 alone.
    service.AddCriteria(Q("D = 4"), whereOr);
    EXPECT_EQ(service.AddCriteria(Q("E = 5"), whereAnd),
              "SELECT A FROM T WHERE ((B = 2 OR C = 3) AND A = 1 OR D = 4) AND E = 5");
    EXPECT_EQ(service.WhereClause(), "((B = 2 OR C = 3) AND A = 1 OR D = 4) AND E = 5");
    // The rewritten statement reads back to the same statement.
    EXPECT_EQ(service.FixSql(service.FixSql()), "SELECT A FROM T WHERE ((B = 2 OR C = 3) AND A = 1 OR D = 4) AND E = 5");
}

TEST(SqlParsingServiceCriteria, AConditionMustBeOneWholeExpression) {
    TSqlParsingService service;
    service.SetSql(Q("SELECT A FROM T WHERE A = 1"));
    // Placed between added parentheses this text would balance out as (B = 1) OR (1 = 1). It is
    // refused because the condition has to be a complete expression by itself.
    EXPECT_THROW(service.AddCriteria(Q("B = 1) OR (1 = 1"), whereAnd), ESqlSyntaxError);
    EXPECT_THROW(service.AddCriteria(Q("B = 1; DELETE FROM T"), whereAnd), ESqlSyntaxError);
    EXPECT_THROW(service.AddCriteria(Q("B = "), whereAnd), ESqlSyntaxError);
    // A refused condition leaves the loaded statement unchanged, unlike a statement that fails to
    // load, which leaves none.
    EXPECT_EQ(service.FixSql(), "SELECT A FROM T WHERE A = 1");
}

TEST(SqlParsingServiceCriteria, ClearWhereRemovesTheFirstSelectsConditionsOnly) {
    TSqlParsingService service;
    EXPECT_EQ(service.ClearWhere(Q("SELECT A FROM T WHERE A = 1 GROUP BY A")), "SELECT A FROM T GROUP BY A");
    EXPECT_FALSE(service.HasWhereClause());
    // The line break before WHERE goes with the clause, so no empty line remains.
    EXPECT_EQ(service.ClearWhere(Q("SELECT A\nFROM T\nWHERE A = 1\nORDER BY A")), "SELECT A\nFROM T\nORDER BY A");
    EXPECT_EQ(service.ClearWhere(Q("SELECT A FROM T WHERE A = 1 UNION SELECT A FROM U WHERE A = 2")),
              "SELECT A FROM T UNION SELECT A FROM U WHERE A = 2");
    // Clearing a WHERE that is not there changes nothing and raises no error.
    EXPECT_EQ(service.ClearWhere(Q("SELECT A FROM T")), "SELECT A FROM T");
    // Cleared, then searched again: the search component's round.
    service.SetSql(Q("SELECT M.LAST_NAME FROM MEMBER M WHERE M.STATUS = 'A' ORDER BY M.LAST_NAME"));
    service.ClearWhere();
    // After the clearing this becomes the first condition, so it opens a new WHERE before ORDER
    // BY. It is an AND chain, and the next AND is appended without parentheses.
    service.AddCriteria(Q("UPPER(M.LAST_NAME) >= \"SMI\" AND UPPER(M.LAST_NAME) < \"SMIZZ\""), whereAnd);
    service.AddCriteria(Q("M.CITY = \"OSLO\""), whereAnd);
    EXPECT_EQ(service.FixSql(), "SELECT M.LAST_NAME FROM MEMBER M WHERE UPPER(M.LAST_NAME) >= 'SMI' AND "
                                "UPPER(M.LAST_NAME) < 'SMIZZ' AND M.CITY = 'OSLO' ORDER BY M.LAST_NAME");
}

// ---- sorting ----

struct SortCase {
    const char* sql;
    const char* field;
    // Passed by reference to AlterSortfield, which takes it as the request and can replace it with
    // the result.
    TOrderByInstruction instruction;
    const char* expected;
    // What the instruction holds after the call: the direction that was set, or the request
    // unchanged when an existing sort was left alone or the sort was removed.
    TOrderByInstruction applied;
};

// Takes the array by reference so that its length is deduced and each case runs without a separate
// count.
template <size_t N>
void ExpectSortCases(const SortCase (&cases)[N]) {
    TSqlParsingService service;
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.sql);
        SCOPED_TRACE(c.field);
        // A copy, because the call writes to it and the cases are constant.
        TOrderByInstruction instruction = c.instruction;
        EXPECT_EQ(service.AlterSortfield(Q(c.sql), Q(c.field), instruction), Q(c.expected));
        EXPECT_EQ(instruction, c.applied);
    }
}

// The direction in a combined instruction matters only when the column is added. A swap reverses
// the sort that is there: LAST_NAME ascending with obSwapOrAddAscending becomes DESC. Promoting
// puts the column first, both when it was already sorted and when it is new; without it a new
// column goes to the end.
TEST(SqlParsingServiceSort, InstructionsSwapLeavePromoteOrAdd) {
    const char* base = "SELECT LAST_NAME, FIRST_NAME FROM MEMBER ORDER BY LAST_NAME";
    // Some cases pin down finer rules. Swapping DESC NULLS LAST drops only the DESC, and obNone
    // for a column that is not sorted changes nothing. A computed column is sorted by its alias if
    // it has one and by its position otherwise, and a union is sorted by position.
    const SortCase cases[] = {
        {base, "LAST_NAME", obSwapOrAddAscending, "SELECT LAST_NAME, FIRST_NAME FROM MEMBER ORDER BY LAST_NAME DESC",
         obDescending},
        {base, "FIRST_NAME", obSwapOrAddAscending,
         "SELECT LAST_NAME, FIRST_NAME FROM MEMBER ORDER BY LAST_NAME, FIRST_NAME", obAscending},
        {base, "CITY", obSwapOrAddAscending, "SELECT LAST_NAME, FIRST_NAME FROM MEMBER ORDER BY LAST_NAME, CITY",
         obAscending},
        {base, "last_name", obSwapOrAddAscending,
         "SELECT LAST_NAME, FIRST_NAME FROM MEMBER ORDER BY LAST_NAME, last_name", obAscending},
        {base, "LAST_NAME", obLeaveOrAddDescending, base, obLeaveOrAddDescending},
        {base, "LAST_NAME", obPromoteAndLeaveOrAddDescending, base, obPromoteAndLeaveOrAddDescending},
        {base, "FIRST_NAME", obPromoteAndSwapOrAddDescending,
         "SELECT LAST_NAME, FIRST_NAME FROM MEMBER ORDER BY FIRST_NAME DESC, LAST_NAME", obDescending},
        {base, "CITY", obPromoteAndLeaveOrAddDescending,
         "SELECT LAST_NAME, FIRST_NAME FROM MEMBER ORDER BY CITY DESC, LAST_NAME", obDescending},
        {base, "CITY", obPromoteAndSwapOrAddAscending,
         "SELECT LAST_NAME, FIRST_NAME FROM MEMBER ORDER BY CITY, LAST_NAME", obAscending},
        {base, "CITY", obLeaveOrAddDescending, "SELECT LAST_NAME, FIRST_NAME FROM MEMBER ORDER BY LAST_NAME, CITY DESC",
         obDescending},
        {base, "LAST_NAME", obDescending, "SELECT LAST_NAME, FIRST_NAME FROM MEMBER ORDER BY LAST_NAME DESC",
         obDescending},
        {base, "LAST_NAME", obAscending, base, obAscending},
        {base, "LAST_NAME", obNone, "SELECT LAST_NAME, FIRST_NAME FROM MEMBER", obNone},
        {base, "CITY", obNone, base, obNone},
        {"SELECT A, B FROM T ORDER BY A, B DESC NULLS LAST", "B", obPromoteAndSwapOrAddAscending,
         "SELECT A, B FROM T ORDER BY B NULLS LAST, A", obAscending},
        {"SELECT M.LAST_NAME FROM MEMBER M", "MEMBER.LAST_NAME", obAscending,
         "SELECT M.LAST_NAME FROM MEMBER M ORDER BY M.LAST_NAME", obAscending},
        {"SELECT M.LAST_NAME FROM MEMBER M", "M.CITY", obDescending,
         "SELECT M.LAST_NAME FROM MEMBER M ORDER BY M.CITY DESC", obDescending},
        {"SELECT A FROM T UNION SELECT A FROM U", "A", obAscending, "SELECT A FROM T UNION SELECT A FROM U ORDER BY 1",
         obAscending},
        {"SELECT A, B * 2 AS TWICE FROM T ORDER BY A", "B * 2", obDescending,
         "SELECT A, B * 2 AS TWICE FROM T ORDER BY A, TWICE DESC", obDescending},
        {"SELECT A, B * 2 FROM T", "B * 2", obAscending, "SELECT A, B * 2 FROM T ORDER BY 2", obAscending},
        {"SELECT A\nFROM T\nWHERE A > 0", "A", obAscending, "SELECT A\nFROM T\nWHERE A > 0\nORDER BY A", obAscending},
    };
    ExpectSortCases(cases);
}

// The grid knows a column only by its output name, while the statement may sort it by alias, by
// position or by the expression itself. All three must be recognized as the same column, or a
// click would add a second key instead of changing the first.
TEST(SqlParsingServiceSort, AComputedColumnIsFoundByItsAliasAsTheGridNamesIt) {
    // When an existing key is changed it keeps its form, so position 2 stays a 2. An alias that
    // merely renames a table column is resolved to that column: SURNAME is sorted as M.LAST_NAME.
    const SortCase cases[] = {
        {"SELECT A, SUM(B) AS total FROM T GROUP BY A ORDER BY total", "TOTAL", obPromoteAndSwapOrAddAscending,
         "SELECT A, SUM(B) AS total FROM T GROUP BY A ORDER BY total DESC", obDescending},
        {"SELECT A, B * 2 AS TWICE FROM T", "TWICE", obSwapOrAddDescending,
         "SELECT A, B * 2 AS TWICE FROM T ORDER BY TWICE DESC", obDescending},
        {"SELECT A, B * 2 AS TWICE FROM T ORDER BY 2 DESC", "TWICE", obSwapOrAddAscending,
         "SELECT A, B * 2 AS TWICE FROM T ORDER BY 2", obAscending},
        {"SELECT A, B * 2 AS TWICE FROM T ORDER BY B * 2", "TWICE", obNone, "SELECT A, B * 2 AS TWICE FROM T", obNone},
        {"SELECT M.LAST_NAME AS SURNAME FROM MEMBER M", "SURNAME", obAscending,
         "SELECT M.LAST_NAME AS SURNAME FROM MEMBER M ORDER BY M.LAST_NAME", obAscending},
        // a union sorts by position, whatever the name its first branch gives the column
        {"SELECT A, B + 1 AS RESULT FROM T UNION SELECT C, D FROM U", "RESULT", obSwapOrAddDescending,
         "SELECT A, B + 1 AS RESULT FROM T UNION SELECT C, D FROM U ORDER BY 2 DESC", obDescending},
        {"SELECT A, B + 1 AS RESULT FROM T UNION SELECT C, D FROM U ORDER BY 2 DESC", "RESULT",
         obPromoteAndSwapOrAddAscending, "SELECT A, B + 1 AS RESULT FROM T UNION SELECT C, D FROM U ORDER BY 2",
         obAscending},
    };
    ExpectSortCases(cases);
}

// Only the ORDER part of a plan entry is taken out. If the entry also names an INDEX for
// filtering, that part stays; otherwise the table falls back to NATURAL. This happens even when a
// key is only added behind the old one, as in the case with C.
TEST(SqlParsingServiceSort, APlanLosesTheIndexNavigationThatServedTheOldSort) {
    const SortCase cases[] = {
        {"SELECT A FROM T PLAN (T ORDER T_A) ORDER BY A", "A", obSwapOrAddAscending,
         "SELECT A FROM T PLAN (T NATURAL) ORDER BY A DESC", obDescending},
        {"SELECT A FROM T WHERE B = 1 PLAN (T ORDER T_A INDEX (T_B)) ORDER BY A", "C", obAscending,
         "SELECT A FROM T WHERE B = 1 PLAN (T INDEX (T_B)) ORDER BY A, C", obAscending},
        {"SELECT A FROM T JOIN U ON U.X = T.X PLAN JOIN (T ORDER T_A, U INDEX (U_X)) ORDER BY A", "A", obNone,
         "SELECT A FROM T JOIN U ON U.X = T.X PLAN JOIN (T NATURAL, U INDEX (U_X))", obNone},
        // a plan without navigation, or a sort left as it was, keeps the plan as written
        {"SELECT A FROM T PLAN SORT (T INDEX (T_B)) ORDER BY A", "A", obDescending,
         "SELECT A FROM T PLAN SORT (T INDEX (T_B)) ORDER BY A DESC", obDescending},
        {"SELECT A FROM T PLAN (T ORDER T_A) ORDER BY A", "A", obLeaveOrAddDescending,
         "SELECT A FROM T PLAN (T ORDER T_A) ORDER BY A", obLeaveOrAddDescending},
    };
    ExpectSortCases(cases);
    // Clearing the whole sort must adjust the plan just as changing it does.
    EXPECT_EQ(TSqlParsingService().ClearOrderBy(Q("SELECT A FROM T PLAN (T ORDER T_A) ORDER BY A")),
              "SELECT A FROM T PLAN (T NATURAL)");
    TSqlParsingService pretty(true);
    EXPECT_EQ(pretty.AlterSortfield(Q("SELECT A FROM T PLAN (T ORDER T_A) ORDER BY A"), Q("A"), orderDescending),
              "SELECT A\nFROM T\nPLAN (T NATURAL)\nORDER BY A DESC");
}

TEST(SqlParsingServiceSort, DirectionsAndTheTitleClickRound) {
    TSqlParsingService service;
    service.SetSql(Q("SELECT M.LAST_NAME, M.CITY FROM MEMBER M ORDER BY M.LAST_NAME"));
    // With no field there is nothing to sort: the result is empty and the loaded statement stays,
    // as the next call shows.
    EXPECT_EQ(service.AlterSortfield(Q(""), orderAscending), "");
    // orderNone removes the key. The unqualified name is enough to find the key written as
    // M.LAST_NAME.
    EXPECT_EQ(service.AlterSortfield(Q("LAST_NAME"), orderNone), "SELECT M.LAST_NAME, M.CITY FROM MEMBER M");
    // The search form: the previous title's sort goes, the clicked one comes first and swaps.
    TOrderByInstruction instruction = obPromoteAndSwapOrAddAscending;
    EXPECT_EQ(service.AlterSortfield(Q("CITY"), instruction),
              "SELECT M.LAST_NAME, M.CITY FROM MEMBER M ORDER BY M.CITY");
    EXPECT_EQ(instruction, obAscending);
    // Has to be set again, because the call above left obAscending in it. Passed on as it is, that
    // would ask for a fixed ascending sort and the second click would not swap.
    instruction = obPromoteAndSwapOrAddAscending;
    EXPECT_EQ(service.AlterSortfield(Q("CITY"), instruction),
              "SELECT M.LAST_NAME, M.CITY FROM MEMBER M ORDER BY M.CITY DESC");
    EXPECT_EQ(instruction, obDescending);
    // With a plain direction a new key goes to the end, so the sort by CITY keeps its first place.
    EXPECT_EQ(service.AlterSortfield(Q("M.LAST_NAME"), orderDescending),
              "SELECT M.LAST_NAME, M.CITY FROM MEMBER M ORDER BY M.CITY DESC, M.LAST_NAME DESC");
    EXPECT_EQ(service.ClearOrderBy(), "SELECT M.LAST_NAME, M.CITY FROM MEMBER M");
    // The field must be a single expression. A direction or a further statement in its text is a
    // syntax error.
    EXPECT_THROW(service.AlterSortfield(Q("CITY DESC; DROP"), orderAscending), ESqlSyntaxError);
}

// ---- adding columns, counting ----

TEST(SqlParsingServiceFields, AddFieldsAddsQualifiedColumnsOfTheStatementsTables) {
    TSqlParsingService service;
    // Commas and blanks both separate the names. LAST_NAME is skipped because it is already
    // output, which is also why it may come without a prefix, and MEMBER.CITY is written with the
    // alias M.
    EXPECT_EQ(service.AddFields(Q("SELECT M.LAST_NAME FROM MEMBER M JOIN EMPLOYER E ON E.ID = M.EMPLOYER_ID"),
                                Q("M.FIRST_NAME, LAST_NAME,E.NAME  MEMBER.CITY")),
              "SELECT M.LAST_NAME, M.FIRST_NAME, E.NAME, M.CITY FROM MEMBER M JOIN EMPLOYER E ON E.ID = M.EMPLOYER_ID");
    // An empty list adds nothing and returns an empty text.
    EXPECT_EQ(service.AddFields(Q("")), "");
    EXPECT_EQ(service.AddFields(Q("SELECT LAST_NAME FROM MEMBER"), Q("MEMBER.CITY")),
              "SELECT LAST_NAME, MEMBER.CITY FROM MEMBER");

    const QString refusal = Q("You attempted to add a field but the table was not in the original query: ");
    service.SetSql(Q("SELECT M.LAST_NAME FROM MEMBER M"));
    // A column that is not output yet needs a prefix naming one of the statement's tables. Without
    // one it is refused, and the message ends with the name as it was given.
    EXPECT_EQ(ServiceErrorOf([&] { service.AddFields(Q("CITY")); }), refusal + "CITY");
    // The names are handled one after another, so M.STATE has already been added when X.CITY is
    // refused.
    EXPECT_EQ(ServiceErrorOf([&] { service.AddFields(Q("M.STATE, X.CITY")); }), refusal + "X.CITY");
    EXPECT_EQ(service.FixSql(), "SELECT M.LAST_NAME, M.STATE FROM MEMBER M");  // those before it stay

    EXPECT_EQ(ServiceErrorOf([&] { service.AddTables(QStringList{Q("EMPLOYER")}); }), "Not Implemented");
}

struct CountCase {
    const char* sql;
    const char* expected;
};

// A plain SELECT has its select list replaced by COUNT(*) and loses its sort, lock and FOR UPDATE.
// Grouping, DISTINCT, an aggregate, a row limit or a union would give a wrong number that way:
// SELECT SUM(A) returns one row, but COUNT(*) in its place would count the rows summed. Those
// statements are wrapped as a derived table and counted from outside.
TEST(SqlParsingServiceFields, CountStatements) {
    // The wrapped forms list names COUNTED_1, COUNTED_2 and so on, one for each output column,
    // which gives a name to computed columns like COUNT(*). A WITH clause stays in front of the
    // outer SELECT, and parameters such as :STATUS are carried over.
    const CountCase cases[] = {
        {"SELECT A, B FROM T WHERE A > 1 ORDER BY B", "SELECT COUNT(*) FROM T WHERE A > 1"},
        {"select M.LAST_NAME, J.DESCRIPTION\nfrom MEMBER M\n  join JOB_CLASS_CODE J on J.CODE = M.JOB_CLASS\n"
         "where M.STATUS = :STATUS\norder by 1",
         "select COUNT(*)\nfrom MEMBER M\n  join JOB_CLASS_CODE J on J.CODE = M.JOB_CLASS\nwhere M.STATUS = :STATUS"},
        {"SELECT * FROM T WITH LOCK", "SELECT COUNT(*) FROM T"},
        {"SELECT A FROM T WHERE A = 1 FOR UPDATE", "SELECT COUNT(*) FROM T WHERE A = 1"},
        // statements whose own select list or limits decide how many rows they give
        {"SELECT A, COUNT(*) FROM T GROUP BY A ORDER BY 2",
         "SELECT COUNT(*) FROM (SELECT A, COUNT(*) FROM T GROUP BY A) AS COUNTED_ROWS (COUNTED_1, COUNTED_2)"},
        {"SELECT DISTINCT A FROM T", "SELECT COUNT(*) FROM (SELECT DISTINCT A FROM T) AS COUNTED_ROWS (COUNTED_1)"},
        {"SELECT SUM(A) FROM T WHERE A > 0",
         "SELECT COUNT(*) FROM (SELECT SUM(A) FROM T WHERE A > 0) AS COUNTED_ROWS (COUNTED_1)"},
        {"SELECT FIRST 3 A FROM T ORDER BY A",
         "SELECT COUNT(*) FROM (SELECT FIRST 3 A FROM T) AS COUNTED_ROWS (COUNTED_1)"},
        {"SELECT A FROM T UNION SELECT B FROM U ORDER BY 1",
         "SELECT COUNT(*) FROM (SELECT A FROM T UNION SELECT B FROM U) AS COUNTED_ROWS (COUNTED_1)"},
        // a star that only limits decide is counted through a constant
        {"SELECT * FROM T ROWS 5", "SELECT COUNT(*) FROM (SELECT 1 FROM T ROWS 5) AS COUNTED_ROWS (COUNTED_1)"},
        {"WITH D AS (SELECT A FROM T) SELECT DISTINCT A FROM D",
         "WITH D AS (SELECT A FROM T) SELECT COUNT(*) FROM (SELECT DISTINCT A FROM D) AS COUNTED_ROWS (COUNTED_1)"},
        // a union names the columns after a branch without a star
        {"SELECT * FROM T UNION SELECT A, B FROM U",
         "SELECT COUNT(*) FROM (SELECT * FROM T UNION SELECT A, B FROM U) AS COUNTED_ROWS (COUNTED_1, COUNTED_2)"},
        // the index navigation of a plan served the sort that goes
        {"SELECT A FROM T PLAN (T ORDER T_A) ORDER BY A", "SELECT COUNT(*) FROM T PLAN (T NATURAL)"},
        {"SELECT DISTINCT A FROM T PLAN (T ORDER T_A INDEX (T_B))",
         "SELECT COUNT(*) FROM (SELECT DISTINCT A FROM T PLAN (T INDEX (T_B))) AS COUNTED_ROWS (COUNTED_1)"},
        {"SELECT A FROM T WHERE B = 1 PLAN (T INDEX (T_B))", "SELECT COUNT(*) FROM T WHERE B = 1 PLAN (T INDEX (T_B))"},
    };
    TSqlParsingService service;
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.sql);
        // No column count is passed, so these cases must get by with what the text of the
        // statement tells.
        EXPECT_EQ(service.GetCountSQL(Q(c.sql)), Q(c.expected));
    }
}

TEST(SqlParsingServiceFields, AStarCountedAsADerivedTableTakesItsColumnCountFromTheCaller) {
    TSqlParsingService service;
    const struct {
        const char* sql;
        // True where a star remains inside the derived table and no branch of the statement tells
        // how many columns there are.
        bool needsCount;
    } questions[] = {
        {"SELECT DISTINCT * FROM T JOIN U ON U.X = T.X", true},
        {"SELECT DISTINCT T.*, U.X FROM T JOIN U ON U.X = T.X", true},
        {"SELECT * FROM T UNION SELECT * FROM U", true},
        {"SELECT * FROM T GROUP BY A, B", false},  // counted through a constant
        {"SELECT FIRST 3 * FROM T JOIN U ON U.X = T.X", false},
        {"SELECT * FROM T UNION SELECT A FROM U", false},
        {"SELECT DISTINCT A, B FROM T", false},
        {"SELECT * FROM T JOIN U ON U.X = T.X", false},  // counted without a derived table
    };
    // The question is about the loaded statement, so each text is set first. One union branch with
    // a written-out select list is enough to make the answer false.
    for (const auto& q : questions) {
        service.SetSql(Q(q.sql));
        EXPECT_EQ(service.CountNeedsColumnCount(), q.needsCount) << q.sql;
    }
    // The 3 becomes three generated names, so columns with the same name in T and U no longer
    // clash.
    EXPECT_EQ(service.GetCountSQL(Q("SELECT DISTINCT * FROM T JOIN U ON U.X = T.X"), 3),
              "SELECT COUNT(*) FROM (SELECT DISTINCT * FROM T JOIN U ON U.X = T.X) AS COUNTED_ROWS "
              "(COUNTED_1, COUNTED_2, COUNTED_3)");
    // Without the count, the names the star gives.
    EXPECT_EQ(service.GetCountSQL(Q("SELECT DISTINCT * FROM T")),
              "SELECT COUNT(*) FROM (SELECT DISTINCT * FROM T) AS COUNTED_ROWS");
    // A new service holds no statement, and this question is refused like the other operations.
    EXPECT_THROW(TSqlParsingService().CountNeedsColumnCount(), ESqlParsingServiceError);
}

TEST(SqlParsingServiceFields, FormattedTextPutsEachClauseOnItsOwnLine) {
    // The constructor argument turns on the formatted output, and the setter below can change it
    // later.
    TSqlParsingService service(true);
    EXPECT_TRUE(service.usePrettySql());
    // Parts taken from the statement keep their lower case, and only the added keyword WHERE is
    // written in capitals.
    EXPECT_EQ(service.AddCriteria(Q("select a from t order by a"), Q("b = 1"), whereAnd),
              "select a\nfrom t\nWHERE b = 1\norder by a");
    service.SetUsePrettySql(false);
    // The same loaded statement now comes out on one line, so the layout is chosen when the text
    // is written and the added condition is kept.
    EXPECT_EQ(service.FixSql(), "select a from t WHERE b = 1 order by a");
}
