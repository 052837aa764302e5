// Prepared statements: re-execution with new values, descriptions, statement types, procedures and
// cursors.
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "platform/data/Money.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so the tables, generator and procedures
// below are made again each time and no test may count on rows left by another.
class FbStatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SET TERM makes ^ end a statement, so the semicolons inside the procedure bodies do not
        // cut them short, and the last line puts the semicolon back. COUNT_TO suspends once per
        // number and can be selected from: COUNT_TO(3) gives 1, 2, 3. ADD_DUES has no SUSPEND and
        // is run with EXECUTE PROCEDURE.
        db.ExecScript(QStringLiteral(
            "CREATE TABLE PROBE_ROW (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), DUES NUMERIC(9,2));\n"
            "CREATE GENERATOR GEN_MEMBER;\n"
            "SET TERM ^ ;\n"
            "CREATE PROCEDURE ADD_DUES (A NUMERIC(9,2), B NUMERIC(9,2)) RETURNS (TOTAL NUMERIC(9,2), NOTE VARCHAR(10))\n"
            "AS BEGIN TOTAL = A + B; NOTE = 'sum;'; END^\n"
            "CREATE PROCEDURE COUNT_TO (N INTEGER) RETURNS (I INTEGER)\n"
            "AS BEGIN I = 1; WHILE (I <= N) DO BEGIN SUSPEND; I = I + 1; END END^\n"
            "SET TERM ; ^\n"));
    }
    TestDatabase db;
};

TEST_F(FbStatementTest, PreparedOnceRunsManyTimesWithNewValues) {
    FbAttachment& attachment = db.Attachment();
    FbTransaction transaction(attachment);
    FbStatement insert(attachment, transaction, QStringLiteral("INSERT INTO PROBE_ROW (ID, NAME, DUES) VALUES (?, ?, ?)"));
    ASSERT_EQ(insert.ParamCount(), 3);
    EXPECT_EQ(int(insert.Params()[0].fieldType), int(TFieldType::ftInteger));
    EXPECT_EQ(int(insert.Params()[1].fieldType), int(TFieldType::ftString));
    EXPECT_EQ(insert.Params()[1].size, 40);
    EXPECT_EQ(int(insert.Params()[2].fieldType), int(TFieldType::ftBCD));
    EXPECT_EQ(insert.Type(), FbStatementType::Insert);
    // Odd ids pass an empty QVariant, which is stored as NULL; id 2 passes 2 * 1.5 = 3.0. Only row
    // 2 therefore has dues when the rows are read back.
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(insert.Execute(transaction, {id, QStringLiteral("Member %1").arg(id), id % 2 ? QVariant() : QVariant(id * 1.5)}),
                  1);

    FbStatement select(attachment, transaction, QStringLiteral("SELECT NAME, DUES FROM PROBE_ROW WHERE ID = ?"));
    EXPECT_EQ(select.Type(), FbStatementType::Select);
    // The ids are asked for in another order than they were inserted, so a value left bound from
    // the previous run would bring back the wrong name.
    for (int id : {3, 1, 2}) {
        FbCursor cursor = select.OpenCursor(transaction, {id});
        std::vector<QVariant> row;
        ASSERT_TRUE(cursor.Fetch(row));
        EXPECT_EQ(row[0].toString(), QStringLiteral("Member %1").arg(id));
        // A NULL comes back as an invalid QVariant, not as zero.
        EXPECT_EQ(row[1].isValid(), id == 2);
        EXPECT_FALSE(cursor.Fetch(row));
    }

    FbStatement update(attachment, transaction, QStringLiteral("UPDATE PROBE_ROW SET DUES = ? WHERE ID >= ?"));
    EXPECT_EQ(update.Type(), FbStatementType::Update);
    // Ids 2 and 3 match, so two rows change. The text is converted to the NUMERIC column's type.
    EXPECT_EQ(update.Execute(transaction, {QStringLiteral("10.00"), 2}), 2);
    EXPECT_EQ(update.RowsAffected(), 2);
    // Matching no row is a result of 0, not an error.
    EXPECT_EQ(update.Execute(transaction, {QStringLiteral("10.00"), 99}), 0);
    FbStatement remove(attachment, transaction, QStringLiteral("DELETE FROM PROBE_ROW WHERE ID = ?"));
    EXPECT_EQ(remove.Type(), FbStatementType::Delete);
    EXPECT_EQ(remove.Execute(transaction, {1}), 1);
    transaction.Commit();
    // Row 1 is deleted and rows 2 and 3 hold 10.00 each, hence 20. Scalar is not handed this
    // transaction, so the sum is read after the commit.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SUM(DUES) FROM PROBE_ROW")).value<TMoney>(), TMoney::FromUnits(20));
}

// An INSERT of values counts its one row without asking the server; an INSERT from a SELECT (however
// it is written) still counts what it inserted, and a "select" inside a literal or a comment does not
// make a values insert count differently.
TEST_F(FbStatementTest, InsertCountsItsRowsWhetherOfValuesOrFromASelect) {
    FbAttachment& attachment = db.Attachment();
    FbTransaction transaction(attachment);
    // The order of the cases matters, because they share one transaction and see each other's
    // rows. The fourth copies the ids below 3, which are the 1 and 2 of the first two cases, to
    // 101 and 102.
    struct Case {
        const char* sql;
        int64_t rows;
    } cases[] = {
        {"INSERT INTO PROBE_ROW (ID, NAME) VALUES (1, 'select me')", 1},
        {"insert into PROBE_ROW (ID, NAME) /* select */ values (2, 'x') -- select", 1},
        {"INSERT INTO PROBE_ROW (ID) SELECT I + 10 FROM COUNT_TO(3)", 3},
        {"insert into PROBE_ROW (ID)\n  select ID + 100 from PROBE_ROW where ID < 3", 2},
        {"INSERT INTO PROBE_ROW (ID) SELECT ID FROM PROBE_ROW WHERE ID < 0", 0},
        {"INSERT INTO PROBE_ROW (ID, NAME) VALUES (3, (SELECT MAX(NAME) FROM PROBE_ROW))", 1},
    };
    for (const Case& c : cases) {
        FbStatement insert(attachment, transaction, QString::fromLatin1(c.sql));
        EXPECT_EQ(insert.Execute(transaction), c.rows) << c.sql;
        // The count stays readable after the call that returned it.
        EXPECT_EQ(insert.RowsAffected(), c.rows) << c.sql;
    }
    FbStatement again(attachment, transaction, QStringLiteral("INSERT INTO PROBE_ROW (ID) VALUES (?)"));
    for (int id = 200; id < 203; ++id)
        EXPECT_EQ(again.Execute(transaction, {id}), 1);
    // The failed insert does not end the transaction; the commit below still keeps the rows that
    // went in before it.
    EXPECT_THROW(again.Execute(transaction, {200}), FbError);  // a duplicate key inserts nothing
    transaction.Commit();
    // The cases leave 1 + 1 + 3 + 2 + 0 + 1 = 8 rows, and ids 200 to 202 add three.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM PROBE_ROW")).toInt(), 11);
}

TEST_F(FbStatementTest, ColumnsCarryNameLabelAndOriginTable) {
    FbAttachment& attachment = db.Attachment();
    FbTransaction transaction(attachment);
    FbStatement select(attachment, transaction,
                       QStringLiteral("SELECT M.ID AS MEMBER_ID, M.NAME, 1 + 1 AS TWO FROM PROBE_ROW M"));
    const auto& columns = select.Columns();
    ASSERT_EQ(columns.size(), 3u);
    // fieldName is the column's name in the table, while alias is the label of the result. Without
    // AS, as for NAME, the label is the column's own name.
    EXPECT_EQ(columns[0].fieldName, QStringLiteral("ID"));
    EXPECT_EQ(columns[0].alias, QStringLiteral("MEMBER_ID"));
    EXPECT_EQ(columns[0].relationName, QStringLiteral("PROBE_ROW"));
    EXPECT_EQ(columns[0].ownerName, QStringLiteral("SYSDBA"));
    EXPECT_FALSE(columns[0].nullable);
    EXPECT_EQ(columns[1].alias, QStringLiteral("NAME"));
    EXPECT_EQ(columns[2].alias, QStringLiteral("TWO"));
    // A computed column comes from no table, so its relation name is empty.
    EXPECT_TRUE(columns[2].relationName.isEmpty());
    // The plan names the table by its alias M. With no condition and no order, the server reads it
    // in storage order.
    EXPECT_EQ(select.GetPlan(), QStringLiteral("PLAN (M NATURAL)"));
}

TEST_F(FbStatementTest, ProceduresAndReturningHandBackTheirValues) {
    FbAttachment& attachment = db.Attachment();
    FbTransaction transaction(attachment);

    FbStatement execute(attachment, transaction, QStringLiteral("EXECUTE PROCEDURE ADD_DUES(?, ?)"));
    EXPECT_EQ(execute.Type(), FbStatementType::ExecProcedure);
    ASSERT_EQ(execute.Columns().size(), 2u);
    EXPECT_EQ(execute.Columns()[0].alias, QStringLiteral("TOTAL"));
    auto values = execute.ExecuteReturning(transaction, {QStringLiteral("1.25"), 2});
    // 1.25 given as text plus the integer 2 makes 3.25, or 325 cents.
    EXPECT_EQ(values[0].value<TMoney>(), TMoney::FromCents(325));
    // The semicolon in the literal also shows that the script was not split inside the procedure
    // body.
    EXPECT_EQ(values[1].toString(), QStringLiteral("sum;"));
    // The same through a cursor: exactly one row.
    FbCursor cursor = execute.OpenCursor(transaction, {1, 1});
    std::vector<QVariant> row;
    ASSERT_TRUE(cursor.Fetch(row));
    EXPECT_EQ(row[0].value<TMoney>(), TMoney::FromUnits(2));
    EXPECT_FALSE(cursor.Fetch(row));

    FbStatement selectable(attachment, transaction, QStringLiteral("SELECT I FROM COUNT_TO(?)"));
    FbCursor counting = selectable.OpenCursor(transaction, {4});
    int n = 0;
    // n is both the row count and the next expected value. The check after the loop is needed
    // because a cursor that gave too few rows would pass the loop unnoticed.
    while (counting.Fetch(row))
        EXPECT_EQ(row[0].toInt(), ++n);
    EXPECT_EQ(n, 4);

    FbStatement returning(attachment, transaction,
                          QStringLiteral("INSERT INTO PROBE_ROW (ID, NAME) VALUES (GEN_ID(GEN_MEMBER, 1), ?) RETURNING ID"));
    // A new generator stands at 0, so the first GEN_ID gives 1. The statement is prepared once,
    // yet the generator is stepped at each execution, which gives 2 for the next row.
    EXPECT_EQ(returning.ExecuteReturning(transaction, {QStringLiteral("A")})[0].toInt(), 1);
    EXPECT_EQ(returning.ExecuteReturning(transaction, {QStringLiteral("B")})[0].toInt(), 2);
}

TEST_F(FbStatementTest, ReopeningACursorRetiresTheOldOne) {
    db.Exec(QStringLiteral("INSERT INTO PROBE_ROW (ID) SELECT I FROM COUNT_TO(5)"));
    FbAttachment& attachment = db.Attachment();
    FbTransaction transaction(attachment);
    FbStatement select(attachment, transaction, QStringLiteral("SELECT ID FROM PROBE_ROW WHERE ID >= ? ORDER BY ID"));
    FbCursor first = select.OpenCursor(transaction, {1});
    std::vector<QVariant> row;
    ASSERT_TRUE(first.Fetch(row));
    // A statement has one open cursor at a time. The older one then reports its end with false
    // instead of throwing, and does not take rows from the new one.
    FbCursor second = select.OpenCursor(transaction, {4});
    EXPECT_FALSE(first.IsOpen());
    EXPECT_FALSE(first.Fetch(row));
    ASSERT_TRUE(second.Fetch(row));
    EXPECT_EQ(row[0].toInt(), 4);
    ASSERT_TRUE(second.Fetch(row));
    EXPECT_EQ(row[0].toInt(), 5);
    EXPECT_FALSE(second.Fetch(row));
    // Fetching past the last row closes the cursor without a call to Close.
    EXPECT_FALSE(second.IsOpen());
}

TEST_F(FbStatementTest, MistakesAreReportedNotGuessed) {
    FbAttachment& attachment = db.Attachment();
    FbTransaction transaction(attachment);
    try {
        // The constructor prepares the SQL, so the error comes from here, before anything is
        // executed. Should it not throw, FAIL leaves the test at once.
        FbStatement bad(attachment, transaction, QStringLiteral("SELEC ID FROM PROBE_ROW"));
        FAIL() << "prepared nonsense";
    } catch (const FbError& e) {
        EXPECT_EQ(e.SqlCode(), -104);
        EXPECT_TRUE(e.Message().contains(QLatin1String("Token unknown"))) << e.Message().toStdString();
        EXPECT_EQ(e.Kind(), FbErrorKind::Other);
    }
    try {
        FbStatement bad(attachment, transaction, QStringLiteral("SELECT NOPE FROM PROBE_ROW"));
        FAIL() << "prepared an unknown column";
    } catch (const FbError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("NOPE"))) << e.Message().toStdString();
    }
    FbStatement insert(attachment, transaction, QStringLiteral("INSERT INTO PROBE_ROW (ID, NAME) VALUES (?, ?)"));
    EXPECT_THROW(insert.Execute(transaction, {1}), FbError);   // one value for two parameters
    // A default-constructed statement holds no SQL, so there is nothing to run.
    FbStatement unprepared;
    EXPECT_THROW(unprepared.Execute(transaction), FbError);
    // The insert was prepared under a transaction that is still active. What counts is the one
    // passed to Execute, and that one has ended.
    FbTransaction ended(attachment);
    ended.Commit();
    EXPECT_THROW(insert.Execute(ended, {1, QStringLiteral("x")}), FbError);
}

}  // namespace
