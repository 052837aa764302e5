// The rewritten statements of the parsing service as Firebird sees them: every count statement runs
// and counts exactly the rows of its statement, and searched and re-sorted statements return the
// rows they should, in the order they should.
#include "db/sql/SqlParsingService.h"

#include "support/SqlTestPrinting.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

// Builds one small Firebird database for the whole suite, lets a TSqlParsingService rewrite
// statements, and runs the results on that server. SetUpTestSuite creates three tables and two
// indexes once, and the tests share them through the static db_ and do not insert or delete rows,
// so the row numbers they expect depend on the data loaded there. Some tests compare a count
// statement with the rows of its source, others compare ordered column values fetched through
// Column. The service holds the last statement it was given, so within a test the order of its
// calls matters.
class SqlRewriteOnFirebird : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Changing a row here changes expected values in
    // several tests, because they name members, cities and sums directly.
    static void SetUpTestSuite() {
        db_ = new TestDatabase();
        db_->Exec(QStringLiteral("create table PS_JOB (CODE varchar(5) not null primary key, DESCRIPTION varchar(30))"));
        db_->Exec(QStringLiteral("create table PS_MEMBER (MEMBER_ID integer not null primary key, "
                                 "LAST_NAME varchar(30), FIRST_NAME varchar(30), CITY varchar(30), "
                                 "STATUS char(1), JOB_CLASS varchar(5))"));
        db_->Exec(QStringLiteral("create table PS_DUES (MEMBER_ID integer, AMOUNT numeric(15, 2))"));
        db_->Exec(QStringLiteral("insert into PS_JOB values ('EL', 'Electrician')"));
        db_->Exec(QStringLiteral("insert into PS_JOB values ('PL', 'Plumber')"));
        db_->Exec(QStringLiteral("insert into PS_JOB values ('CA', 'Carpenter')"));
        // Each string is the value list of one insert. The rows are chosen for their edge cases:
        // two members named Smith, Smithers sharing their prefix, one inactive member (Brown), a
        // name with an apostrophe, and a null JOB_CLASS for member 6, who therefore drops out of
        // an inner join with PS_JOB.
        const char* members[] = {
            "1, 'Smith', 'Ann', 'Oslo', 'A', 'EL'",     "2, 'Smithers', 'Bob', 'Bergen', 'A', 'PL'",
            "3, 'Brown', 'Cid', 'Oslo', 'I', 'EL'",     "4, 'O''Brien', 'Dan', 'Molde', 'A', 'CA'",
            "5, 'Adams', 'Eve', 'Bergen', 'A', 'EL'",   "6, 'Smith', 'Fay', 'Oslo', 'A', null",
        };
        for (const char* m : members)
            db_->Exec(QStringLiteral("insert into PS_MEMBER values (%1)").arg(QLatin1String(m)));
        // Spreads nine amounts from 10 to 18 over members 1 to 4 in turn. Member 1 gets 10, 14 and
        // 18, which sum to 42; members 2, 3 and 4 get two each, with sums 26, 28 and 30. Members 5
        // and 6 have no dues.
        for (int i = 0; i < 9; ++i)
            db_->Exec(QStringLiteral("insert into PS_DUES values (%1, %2)").arg(i % 4 + 1).arg(10 + i));
        // The plans in the index navigation test name both indexes, so these names must stay in
        // step with the statements there.
        db_->Exec(QStringLiteral("create index PS_MEMBER_LAST_NAME on PS_MEMBER (LAST_NAME)"));
        db_->Exec(QStringLiteral("create index PS_MEMBER_CITY on PS_MEMBER (CITY)"));
    }
    static void TearDownTestSuite() {
        // Static members outlive the fixture objects, so the database has to be released here and
        // not in a destructor.
        delete db_;
        db_ = nullptr;
    }

    // Runs the statement and returns one output column as text, in the order the server delivers
    // the rows. Comparing the list therefore checks the sorting too. The column is zero-based and
    // must exist in the row.
    static QStringList Column(const QString& sql, int column = 0) {
        QStringList out;
        for (const auto& row : db_->Rows(sql))
            out << row[size_t(column)].toString();
        return out;
    }

    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite, and shared by
    // the tests in between.
    static TestDatabase* db_;
};

TestDatabase* SqlRewriteOnFirebird::db_ = nullptr;

}  // namespace

// Takes the expected number from running the statement itself, so a new statement can be added to
// the list without working out its rows by hand.
TEST_F(SqlRewriteOnFirebird, CountStatementsCountTheRowsOfTheirStatement) {
    // Covers the forms whose row number is not simply that of the joined tables. For example
    // sum(AMOUNT) gives one row from nine, rows 2 to 4 gives three, the union of cities and job
    // descriptions gives six, and the HAVING statement keeps only member 1, since a sum of 30 is
    // not above 30.
    const char* statements[] = {
        "select * from PS_MEMBER",
        "select M.LAST_NAME, J.DESCRIPTION from PS_MEMBER M join PS_JOB J on J.CODE = M.JOB_CLASS "
        "where M.STATUS = 'A' order by M.LAST_NAME",
        "select M.*, J.* from PS_MEMBER M left join PS_JOB J on J.CODE = M.JOB_CLASS",
        "select LAST_NAME, count(*) from PS_MEMBER group by LAST_NAME",
        // Grouped by the places of a star's columns.
        "select * from (select LAST_NAME as C from PS_MEMBER) group by 1",
        "select * from (select LAST_NAME as C, CITY as D from PS_MEMBER) group by 1, 2",
        "select * from PS_JOB group by 1, 2",
        "select M.MEMBER_ID, D.MEMBER_ID, sum(D.AMOUNT) from PS_MEMBER M join PS_DUES D on D.MEMBER_ID = "
        "M.MEMBER_ID group by M.MEMBER_ID, D.MEMBER_ID having sum(D.AMOUNT) > 30",
        "select distinct CITY from PS_MEMBER",
        "select distinct CITY || '-' || STATUS from PS_MEMBER",
        "select sum(AMOUNT) from PS_DUES",
        "select first 2 skip 1 LAST_NAME from PS_MEMBER order by LAST_NAME",
        "select LAST_NAME from PS_MEMBER order by 1 rows 2 to 4",
        "select CITY from PS_MEMBER union select DESCRIPTION from PS_JOB order by 1",
        "select CITY from PS_MEMBER union all select CITY from PS_MEMBER",
        "with A as (select MEMBER_ID from PS_DUES where AMOUNT > 12) select distinct MEMBER_ID from A",
        "select LAST_NAME from PS_MEMBER where MEMBER_ID = 1 with lock",
        "select M.LAST_NAME from PS_MEMBER M where exists (select 1 from PS_DUES D where D.MEMBER_ID = M.MEMBER_ID)",
    };
    TSqlParsingService service;
    for (const char* text : statements) {
        SCOPED_TRACE(text);
        const QString sql = QString::fromUtf8(text);
        const QString count = service.GetCountSQL(sql);
        SCOPED_TRACE(count.toStdString());
        // The rewritten statement must return a single number, while the original is fetched in
        // full and its rows are counted on the client.
        EXPECT_EQ(db_->Scalar(count).toInt(), int(db_->Rows(sql).size()));
    }
}

// PS_MEMBER and PS_DUES share MEMBER_ID: a star over their join gives that name twice, which a
// derived table refuses unless the count names each column once or does without the star.
TEST_F(SqlRewriteOnFirebird, AJoinedStarIsCountedWithEachColumnNamedOnce) {
    // Gives nine rows, one for each dues row, and eight columns: six from PS_MEMBER and two from
    // PS_DUES.
    const QString join = QStringLiteral("select * from PS_MEMBER M join PS_DUES D on D.MEMBER_ID = M.MEMBER_ID");
    // Distinct rows and a union compare whole rows: they take the count of output columns the prepared
    // statement reports. Grouping and limits do without it.
    const struct {
        QString sql;
        // The row number is written out here, so a mistake in the test data shows up before the
        // count statement is judged.
        int rows;
        // Tells whether the caller has to supply the number of output columns before the service
        // can build the count.
        bool needsColumnCount;
    } cases[] = {
        {join, 9, false},
        {QStringLiteral("select distinct * from PS_MEMBER M join PS_DUES D on D.MEMBER_ID = M.MEMBER_ID "
                        "where D.AMOUNT < 14"),
         4, true},
        {join + QStringLiteral(" where D.AMOUNT < 12 union ") + join + QStringLiteral(" where D.AMOUNT < 13"), 3, true},
        {QStringLiteral("select * from PS_MEMBER M join PS_DUES D on D.MEMBER_ID = M.MEMBER_ID group by "
                        "M.MEMBER_ID, M.LAST_NAME, M.FIRST_NAME, M.CITY, M.STATUS, M.JOB_CLASS, D.MEMBER_ID, D.AMOUNT "
                        "having count(*) = 1"),
         9, false},
        {QStringLiteral("select first 4 * from PS_MEMBER M join PS_DUES D on D.MEMBER_ID = M.MEMBER_ID order by D.AMOUNT"),
         4, false},
    };
    // The amounts explain the numbers: below 14 lie 10, 11, 12 and 13, so four rows. The union
    // joins {10, 11} with {10, 11, 12} and drops the repeated rows, which leaves three.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        // An assertion and not an expectation, because front() below needs at least one row.
        ASSERT_EQ(int(db_->Rows(c.sql).size()), c.rows);
        TSqlParsingService service;
        service.SetSql(c.sql);
        EXPECT_EQ(service.CountNeedsColumnCount(), c.needsColumnCount);
        // Takes the width of the first row, eight here, in place of the column count a prepared
        // statement would report. The -1 stands for a count the caller does not know.
        const int columns = c.needsColumnCount ? int(db_->Rows(c.sql).front().size()) : -1;
        const QString count = service.GetCountSQL(c.sql, columns);
        SCOPED_TRACE(count.toStdString());
        EXPECT_EQ(db_->Scalar(count).toInt(), c.rows);
    }
    // Distinct rows over the join without the count are refused by the service, never sent as a
    // statement the server refuses.
    EXPECT_THROW(TSqlParsingService().GetCountSQL(cases[1].sql), ESqlParsingServiceError);
    // The indexes point at the DISTINCT and the UNION cases above, the two marked as needing the
    // column count, so the order of the case list matters here.
    EXPECT_THROW(TSqlParsingService().GetCountSQL(cases[2].sql), ESqlParsingServiceError);
}

// Follows one statement through the steps of a search: conditions, an added column, a new sort,
// and then both cleared again. Each step works on the statement the step before it left in the
// service.
TEST_F(SqlRewriteOnFirebird, SearchedAndSortedStatementsRun) {
    TSqlParsingService service;
    service.SetSql(QStringLiteral("select M.LAST_NAME, M.FIRST_NAME from PS_MEMBER M "
                                  "join PS_JOB J on J.CODE = M.JOB_CLASS where M.STATUS = \"A\" order by M.FIRST_NAME"));
    // Of the four active members that have a job, only Smith and Smithers fall in this range. The
    // double-quoted text must reach Firebird in single quotes, since it would otherwise be read as
    // an identifier.
    service.AddCriteria(QStringLiteral("UPPER(M.LAST_NAME) >= \"SMI\" AND UPPER(M.LAST_NAME) < \"SMIZZZ\""), whereAnd);
    // This OR must be put in parentheses when it is joined with AND. Without them, any row with
    // code PL would pass whatever the other conditions say.
    service.AddCriteria(QStringLiteral("J.CODE = \"EL\" OR J.CODE = \"PL\""), whereAnd);
    // The table is given by its own name though the statement calls it M, so the added column must
    // be written with the alias. It becomes the third output column, read below as index 2.
    service.AddFields(QStringLiteral("PS_MEMBER.CITY"));
    // LAST_NAME is not sorted yet, so this adds it in front of FIRST_NAME with DESC. Placed behind
    // FIRST_NAME it would leave Ann before Bob, and Smith would come first.
    TOrderByInstruction instruction = obPromoteAndSwapOrAddDescending;
    service.AlterSortfield(QStringLiteral("LAST_NAME"), instruction);
    EXPECT_EQ(instruction, obDescending);
    const QString sql = service.FixSql();
    SCOPED_TRACE(sql.toStdString());
    EXPECT_EQ(Column(sql), (QStringList{"Smithers", "Smith"}));
    EXPECT_EQ(Column(sql, 2), (QStringList{"Bergen", "Oslo"}));

    // Sorted by a column that is not output, then back to the search's start.
    service.ClearOrderBy();
    service.AlterSortfield(QStringLiteral("M.MEMBER_ID"), orderDescending);
    EXPECT_EQ(Column(service.FixSql(), 1), (QStringList{"Bob", "Ann"}));
    // Removes the statement's own STATUS condition along with the search. That brings Brown back,
    // so five rows remain: all members except number 6, whose null job matches nothing in the
    // join.
    service.ClearWhere();
    EXPECT_EQ(Column(service.FixSql()).size(), 5);
}

// A sort over a union applies to the merged rows, so cities and job descriptions come back mixed
// in one descending list.
TEST_F(SqlRewriteOnFirebird, AUnionIsSortedByPosition) {
    TSqlParsingService service;
    const QString sql = service.AlterSortfield(
        QStringLiteral("select CITY from PS_MEMBER where STATUS = 'A' union select DESCRIPTION from PS_JOB"),
        QStringLiteral("CITY"), orderDescending);
    EXPECT_EQ(Column(sql), (QStringList{"Plumber", "Oslo", "Molde", "Electrician", "Carpenter", "Bergen"}));
    // The condition goes into the first SELECT only. Bergen and Molde disappear, while the three
    // job descriptions from the second SELECT stay, and the sort set before is kept.
    EXPECT_EQ(Column(service.AddCriteria(QStringLiteral("CITY = 'Oslo'"), whereAnd)),
              (QStringList{"Plumber", "Oslo", "Electrician", "Carpenter"}));
}

TEST_F(SqlRewriteOnFirebird, ATitleClickOnAComputedColumnTogglesItsDirection) {
    // The grid names the column by its alias, as Firebird reports it.
    TSqlParsingService service;
    service.SetSql(QStringLiteral("select M.LAST_NAME, sum(D.AMOUNT) as total from PS_MEMBER M "
                                  "join PS_DUES D on D.MEMBER_ID = M.MEMBER_ID group by M.LAST_NAME order by total"));
    // Ordered by the sums of dues, 26, 28, 30 and 42, and not by name.
    const QStringList ascending{"Smithers", "Brown", "O'Brien", "Smith"};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // The statement starts out ascending, so the first click must turn it round. Each pass works
    // on the statement the last one left, which is why the expected order alternates.
    for (const QStringList& expected : {descending, ascending, descending}) {
        // Set anew on each pass, because AlterSortfield overwrites it with the direction it
        // applied.
        TOrderByInstruction instruction = obPromoteAndSwapOrAddAscending;
        const QString sql = service.AlterSortfield(QStringLiteral("TOTAL"), instruction);
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(Column(sql), expected);
        EXPECT_EQ(instruction, expected == descending ? obDescending : obAscending);
    }

    // A union: by position, which Firebird accepts where a name would be refused.
    service.SetSql(QStringLiteral("select LAST_NAME, MEMBER_ID * 10 as RESULT from PS_MEMBER where STATUS = 'I' "
                                  "union select DESCRIPTION, char_length(DESCRIPTION) from PS_JOB"));
    // Brown has 3 * 10 = 30, and the descriptions have lengths 11, 9 and 7. Descending therefore
    // starts with Brown, and the second call finds the sort by position and swaps it.
    TOrderByInstruction instruction = obPromoteAndSwapOrAddDescending;
    EXPECT_EQ(Column(service.AlterSortfield(QStringLiteral("RESULT"), instruction)),
              (QStringList{"Brown", "Electrician", "Carpenter", "Plumber"}));
    instruction = obPromoteAndSwapOrAddDescending;
    EXPECT_EQ(Column(service.AlterSortfield(QStringLiteral("RESULT"), instruction)),
              (QStringList{"Plumber", "Carpenter", "Electrician", "Brown"}));
}

// The plan walks PS_MEMBER_LAST_NAME to deliver rows in name order. Once the sort changes or goes,
// that part of the plan no longer fits the statement, so the rewrite has to take it out before
// Firebird sees it.
TEST_F(SqlRewriteOnFirebird, ResortedAndCountedStatementsWithAnIndexNavigationPlanRun) {
    const QString navigated = QStringLiteral(
        "select LAST_NAME from PS_MEMBER plan (PS_MEMBER order PS_MEMBER_LAST_NAME) order by LAST_NAME");
    // Shows first that the server accepts the plan as written, so a later failure can only come
    // from the rewrite.
    ASSERT_EQ(Column(navigated), (QStringList{"Adams", "Brown", "O'Brien", "Smith", "Smith", "Smithers"}));
    TSqlParsingService service;
    EXPECT_EQ(Column(service.AlterSortfield(navigated, QStringLiteral("LAST_NAME"), orderDescending)),
              (QStringList{"Smithers", "Smith", "Smith", "O'Brien", "Brown", "Adams"}));
    EXPECT_EQ(Column(service.ClearOrderBy(navigated)).size(), 6);
    EXPECT_EQ(db_->Scalar(service.GetCountSQL(navigated)).toInt(), 6);

    const QString filtered = QStringLiteral(
        "select LAST_NAME, FIRST_NAME from PS_MEMBER where CITY = 'Oslo' "
        "plan (PS_MEMBER order PS_MEMBER_LAST_NAME index (PS_MEMBER_CITY)) order by LAST_NAME");
    ASSERT_EQ(Column(filtered).size(), 3);
    // The new key comes after LAST_NAME: Brown's Cid first, then the two Smiths by first name
    // descending, Fay before Ann.
    EXPECT_EQ(Column(service.AlterSortfield(filtered, QStringLiteral("FIRST_NAME"), orderDescending), 1),
              (QStringList{"Cid", "Fay", "Ann"}));
    // Three members live in Oslo, but two of them are named Smith, so the distinct count is 2.
    EXPECT_EQ(db_->Scalar(service.GetCountSQL(
                              QStringLiteral("select distinct LAST_NAME from PS_MEMBER where CITY = 'Oslo' "
                                             "plan (PS_MEMBER order PS_MEMBER_LAST_NAME index (PS_MEMBER_CITY)) "
                                             "order by LAST_NAME")))
                  .toInt(),
              2);
}

TEST_F(SqlRewriteOnFirebird, RewrittenTextKeepsAdjacentSignsApart) {
    // The pretty writer puts each clause on a line of its own; a sign pair written as "--" would
    // turn the rest of the line into a comment.
    TSqlParsingService pretty(true);
    const QString sql = pretty.AddCriteria(
        QStringLiteral("select 36/- -4/3 as V, 1 as W from RDB$DATABASE where 1 = - -1"), QStringLiteral("2 = - -2"),
        whereAnd);
    SCOPED_TRACE(sql.toStdString());
    const auto rows = db_->Rows(sql);
    ASSERT_EQ(rows.size(), 1u);
    // The two signs cancel out, and division runs from left to right: 36 / 4 / 3 is 3. Grouping it
    // as 36 / (4 / 3) would give another number, so this also checks that the rewrite keeps the
    // order of operations.
    EXPECT_EQ(rows[0][0].toDouble(), 3.0);
    EXPECT_EQ(rows[0][1].toInt(), 1);
}
