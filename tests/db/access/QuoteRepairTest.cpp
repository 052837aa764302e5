/*
 * Checks two text routines for SQL without a database: one turns double-quoted literals into
 * single-quoted ones, the other finds the table that a select reads from. Both tests run through a
 * table of cases and print the statement when one fails.
 */
#include "db/access/QuoteRepair.h"

#include <gtest/gtest.h>

TEST(QuoteRepair, RewritesOnlyTheProgramsDoubleQuotedLiterals) {
    struct Case { const char* sql; bool problem; const char* repaired; };
    const Case cases[] = {
        {"select * from T where C = \"X\"", true, "select * from T where C = 'X'"},
        {"select * from T where C = 'X'", false, "select * from T where C = 'X'"},
        {"select * from T where C = '12\"'", false, "select * from T where C = '12\"'"},
        {"select * from T where C = \"O'Brien\"", true, "select * from T where C = 'O''Brien'"},
        {"select * from T -- a \"comment\"\nwhere 1 = 1", false, "select * from T -- a \"comment\"\nwhere 1 = 1"},
        {"select 'a''b', \"c\" from T", true, "select 'a''b', 'c' from T"},
    };
    for (const Case& c : cases) {
        QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(HasQuoteProblem(sql), c.problem) << c.sql;
        // The repair also runs on statements without a problem and must return them unchanged,
        // comments and quotes inside literals included.
        EXPECT_EQ(FixQuoteProblem(sql), QString::fromUtf8(c.repaired)) << c.sql;
    }
}

TEST(QuoteRepair, FindsTheTableOfASingleTableSelect) {
    struct Case { const char* sql; const char* table; };
    // An empty table name means that no single table was found, as with joins, derived tables,
    // procedures and updates. A subselect in the column list does not count, and the name keeps
    // the case it was written in.
    const Case cases[] = {
        {"select * from MEMBER", "MEMBER"},
        {"select m.* from MEMBER m where m.ID = :ID order by 1", "MEMBER"},
        {"SELECT ID FROM member AS m", "member"},
        {"select * from MEMBER m join EMPLOYER e on e.ID = m.EMPLOYER_ID", ""},
        {"select * from MEMBER, EMPLOYER", ""},
        {"select * from (select * from MEMBER)", ""},
        {"select * from NOTE_COUNT(5)", ""},
        {"select (select count(*) from X) from MEMBER", "MEMBER"},
        {"update MEMBER set A = 1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableNameFromSQL(QString::fromUtf8(c.sql)), QString::fromUtf8(c.table)) << c.sql;
}
