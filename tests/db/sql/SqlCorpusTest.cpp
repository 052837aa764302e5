// A corpus of SELECTs the program writes or meets: the program's own statements and hand-written ones
// covering the syntax the parser reads. Each is parsed, regenerated, rewritten, prepared by Firebird and
// run: a rewrite that keeps the rows (an always-true criterion) returns the same rows, and the count
// statement counts them.
#include "support/NoBDEFixture.h"

#include "db/sql/SqlParsingService.h"

namespace {

// Entries are executed exactly as written with no values bound, so each must be valid Firebird SQL
// without parameters and use tables the fixture's database has. Adjacent string literals join into
// one statement until a comma. In "-- and another\nwhere ..." the line break closes the comment;
// lose it and the WHERE clause is swallowed.
const char* const kCorpus[] = {
    // The program's own statements.
    "SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') from rdb$database",
    "Select * From Option_Value order by Option_Code",
    "Select * from GENERATOR_NUM Where Generator_Code = 'X'",
    "Select (Select CURRENT_CONNECTION from RDB$Database) CurrentConnection from RDB$Database",
    "Select Count(*) from RDB$Relation_Fields where RDB$RELATION_NAME = 'MEMBER'",
    "Select RDB$FIELD_NAME FROM RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'MEMBER' order by RDB$FIELD_POSITION",
    "select * from rdb$generators where rdb$generator_name = 'NONE_SUCH'",
    "Select SubObject_Name, Flags From TVN_ROLE_DATA Where upper(Role_name) = 'ADM'",
    "select S.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS C join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
    "where C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' order by S.RDB$FIELD_POSITION",
    // Hand-written: joins, derived tables, CTEs, unions, subqueries, CASE, aggregates, limits, comments.
    "select r.RDB$RELATION_NAME, f.RDB$FIELD_NAME from RDB$RELATIONS r left outer join RDB$RELATION_FIELDS f "
    "on f.RDB$RELATION_NAME = r.RDB$RELATION_NAME where r.RDB$SYSTEM_FLAG = 1",
    "select r.RDB$RELATION_NAME from RDB$RELATIONS r inner join RDB$RELATION_FIELDS f on f.RDB$RELATION_NAME = r.RDB$RELATION_NAME "
    "group by r.RDB$RELATION_NAME having count(*) > 3",
    "select d.N from (select RDB$RELATION_ID as N from RDB$RELATIONS) d where d.N < 20",
    "with recursive C (N) as (select 1 from RDB$DATABASE union all select N + 1 from C where N < 30) select N from C",
    "select RDB$RELATION_NAME from RDB$RELATIONS where RDB$RELATION_ID < 5 union "
    "select RDB$FIELD_NAME from RDB$FIELDS where RDB$FIELD_NAME starting with 'RDB$D'",
    "select first 5 skip 2 RDB$RELATION_NAME from RDB$RELATIONS order by RDB$RELATION_NAME",
    "select RDB$RELATION_NAME from RDB$RELATIONS order by 1 rows 3 to 7",
    "select case when RDB$SYSTEM_FLAG = 1 then 'system' else 'user' end as KIND, count(*) from RDB$RELATIONS group by 1",
    "select RDB$RELATION_NAME /* a comment */ from RDB$RELATIONS -- and another\nwhere RDB$RELATION_NAME containing 'FIELD'",
    "select 'O''Brien' as NAME, '12\"' as SIZE_TEXT from RDB$DATABASE",
    "select RDB$RELATION_NAME from RDB$RELATIONS r where exists (select 1 from RDB$RELATION_FIELDS f "
    "where f.RDB$RELATION_NAME = r.RDB$RELATION_NAME and f.RDB$FIELD_NAME like 'RDB$%')",
    "select RDB$RELATION_NAME from RDB$RELATIONS where RDB$RELATION_ID in (1, 2, 3) or RDB$RELATION_ID between 10 and 12",
    "select cast(RDB$RELATION_ID as varchar(10)) || '-' || trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$VIEW_BLR is null",
    "select distinct RDB$SYSTEM_FLAG from RDB$RELATIONS",
    "select M.MEMBER_ID, M.LAST_NAME from MEMBER M where M.LAST_NAME is not null order by M.LAST_NAME desc nulls last",
};

class SqlCorpus : public NoBDEFixture {
protected:
    // A database error becomes a recorded failure plus -1, which no real result can equal, so the
    // remaining forms of the statement are still tried. If the original and a rewrite both fail,
    // -1 equals -1, but the failures are already on record.
    int64_t RowCount(const QString& sql) {
        try {
            return Rows(sql);
        } catch (const std::exception& e) {
            ADD_FAILURE() << sql.toStdString() << "\n" << e.what();
            return -1;
        }
    }
    // Parsed, regenerated, widened by an always-true criterion and counted: each form returns the
    // statement's own rows.
    void CheckStatement(const QString& sql) {
        SCOPED_TRACE(sql.toStdString());
        TSqlParsingService service;
        // A parse error returns from this method only, so the caller's loop goes on to the next
        // statement.
        ASSERT_NO_THROW(service.SetSql(sql));
        // The original text sets the baseline that each rewritten form below is measured against.
        const int64_t rows = RowCount(sql);

        const QString regenerated = service.FixSql(sql);
        EXPECT_EQ(RowCount(regenerated), rows) << regenerated.toStdString();

        // The criterion holds for each row, so a changed count means the rewrite damaged the
        // statement. A fresh service is used here and for the count, so nothing carries over from
        // the earlier calls.
        const QString widened = TSqlParsingService().AddCriteria(sql, QStringLiteral("1 = 1"), whereAnd);
        EXPECT_EQ(RowCount(widened), rows) << widened.toStdString();

        // What is counted is the rows the statement returns, limits and grouping included: the
        // recursive query gives 30, and "Select Count(*) ..." gives 1, whatever number that row
        // holds.
        const QString counting = TSqlParsingService().GetCountSQL(sql);
        EXPECT_EQ(db_->Scalar(counting).toLongLong(), rows) << counting.toStdString();
    }
    int64_t Rows(const QString& sql) {
        return int64_t(db_->Rows(sql).size());
    }
};

}  // namespace

TEST_F(SqlCorpus, EveryStatementParsesRegeneratesAndKeepsItsRowsWhenRewritten) {
    for (const char* text : kCorpus)
        CheckStatement(QString::fromUtf8(text));
}

// Syntax of Firebird 3 that the parser once refused: a packaged procedure as a data source, NOT as a
// compared operand, SUBSTRING ... SIMILAR and elements of an array column.
TEST_F(SqlCorpus, Firebird3SyntaxParsesAndRuns) {
    // V is never filled in, so each of its elements reads as null in all three rows.
    Exec(QStringLiteral("create table ARRAY_PROBE (ID integer not null primary key, V integer [3], FLAG boolean)"));
    // The header has to exist before the body, and the body repeats its signature. ROWS_UP_TO(3)
    // returns the rows 1, 2, 3, one for each suspend.
    Exec(QStringLiteral("create package PROBE_PKG as begin procedure ROWS_UP_TO (N integer) returns (I integer); end"));
    Exec(QStringLiteral("create package body PROBE_PKG as begin procedure ROWS_UP_TO (N integer) returns (I integer) "
                        "as begin I = 1; while (I <= N) do begin suspend; I = I + 1; end end end"));
    // FLAG ends up true, false and null for IDs 1, 2 and 3. "not false" then picks only ID 1, and
    // "is not distinct from not true" only ID 2, because null is distinct from false.
    Exec(QStringLiteral("insert into ARRAY_PROBE (ID, FLAG) values (1, true)"));
    Exec(QStringLiteral("insert into ARRAY_PROBE (ID, FLAG) values (2, false)"));
    Exec(QStringLiteral("insert into ARRAY_PROBE (ID) values (3)"));
    const struct {
        const char* sql;
        int rows;
    } cases[] = {
        {"select ID from ARRAY_PROBE where FLAG = not false", 1},
        {"select ID from ARRAY_PROBE where FLAG is not distinct from not true", 1},
        {"select P.I, Q.I from PROBE_PKG.ROWS_UP_TO(3) P join PROBE_PKG.ROWS_UP_TO(2) Q on Q.I = P.I", 2},
        {"select distinct I from PROBE_PKG.ROWS_UP_TO(4)", 4},
        {"select substring('abc' similar 'a#\"b#\"c' escape '#') from RDB$DATABASE", 1},
        {"select ID, V[1], V[2] + V[3] from ARRAY_PROBE where V[1] is null order by V[1], ID", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowCount(QString::fromUtf8(c.sql)), c.rows) << c.sql;
        CheckStatement(QString::fromUtf8(c.sql));
    }
}
