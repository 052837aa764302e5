// The posting statement set's row writers: rows of one shape share one prepared statement, rows of
// another order or another set of columns get their own, and every value lands in its own column;
// a row names each column once, whatever case it is asked in.
#include "dues/posting/PostingStatements.h"
#include "db/access/NoBDELiteQuery.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/Field.h"
#include "support/NoBDEFixture.h"

#include <gtest/gtest.h>

namespace dues::test {
namespace {

// Adds nothing to NoBDEFixture; it only gives the database tests their suite name. Each of them
// builds its own TPostingStatements over the fixture's database_, so the prepared counts start
// afresh in each test.
class PostingStatements : public NoBDEFixture {};

// Goes through Set in the order of the braces, so that order becomes the row's column order, which
// the shape tests depend on. A name given twice would overwrite its first entry instead of adding
// one.
TPostingRow Row(std::initializer_list<std::pair<const char*, QVariant>> values) {
    TPostingRow row;
    for (const auto& [column, value] : values)
        row.Set(QString::fromLatin1(column), value);
    return row;
}

TEST(PostingRow, AColumnIsOneEntryWhateverTheCaseItIsNamedIn) {
    TPostingRow row;
    row.Set("charge_code", "D");
    row.Set("CHARGE_AMOUNT", 1);
    row.Set("Charge_Code", "X");
    ASSERT_EQ(row.Values().size(), 2u);
    // The entry was first set in lower case and reads back in upper case. It also keeps its front
    // place after the third Set replaced its value.
    EXPECT_EQ(row.Values().front().first, "CHARGE_CODE");
    EXPECT_EQ(row.Text("CHARGE_code"), "X");
    EXPECT_TRUE(row.Has("charge_amount"));
    row.Remove("Charge_Amount");
    EXPECT_FALSE(row.Has("CHARGE_AMOUNT"));
    // Asking for a column that is gone gives an invalid QVariant and does not throw.
    EXPECT_FALSE(row.Value("CHARGE_AMOUNT").isValid());
}

TEST_F(PostingStatements, RowsOfOneShapeShareAStatementAndEachOrderOrColumnSetHasItsOwn) {
    TPostingStatements statements(*database_);
    statements.Insert("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 1}, {"BATCH_CODE", "ONE"}}));
    statements.Insert("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 2}, {"BATCH_CODE", "TWO"}}));
    // Both rows name the same two columns in the same order, so the second insert reuses the first
    // one's statement.
    EXPECT_EQ(statements.PreparedCount(), 1);
    statements.Insert("CHARGE_BATCH", Row({{"BATCH_CODE", "THREE"}, {"CHARGE_BATCH_TABLE_ID", 3}}));
    statements.Insert("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 4}, {"BATCH_CODE", "FOUR"}, {"BATCH_OWNER", "ANN"}}));
    // This repeats the reversed shape of row THREE after a different shape came between, so it
    // must find the earlier statement again: three shapes from five inserts.
    statements.Insert("CHARGE_BATCH", Row({{"BATCH_CODE", "FIVE"}, {"CHARGE_BATCH_TABLE_ID", 5}}));
    EXPECT_EQ(statements.PreparedCount(), 3);

    // The same columns as keys or as values are two updates.
    statements.Update("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 1}, {"BATCH_OWNER", "BOB"}}), {"CHARGE_BATCH_TABLE_ID"});
    // Same key and same set column as the update before it, so the count rises by one for the
    // pair, from 3 to 4.
    statements.Update("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 3}, {"BATCH_OWNER", "CY"}}), {"CHARGE_BATCH_TABLE_ID"});
    EXPECT_EQ(statements.PreparedCount(), 4);
    // Here BATCH_OWNER is the key and the table id is the value set. Only row 4 belongs to ANN, so
    // one row is touched and it keeps its id 4.
    EXPECT_EQ(statements.Update("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 4}, {"BATCH_OWNER", "ANN"}}), {"BATCH_OWNER"}), 1);
    EXPECT_EQ(statements.PreparedCount(), 5);

    // Rows 3 and 5 were written code first. Values bound in the order of the first shape would put
    // the code into the key column and show up here.
    const std::pair<int, const char*> expected[] = {{1, "ONE|BOB"}, {2, "TWO|"}, {3, "THREE|CY"}, {4, "FOUR|ANN"}, {5, "FIVE|"}};
    for (const auto& [key, text] : expected)
        EXPECT_EQ(Scalar(QStringLiteral("select BATCH_CODE || '|' || coalesce(BATCH_OWNER, '') from CHARGE_BATCH "
                                        "where CHARGE_BATCH_TABLE_ID = %1").arg(key)).toString(),
                  QString::fromLatin1(text));
}

// Each refusal is tried twice, so a shape that was refused once must not pass on the second call
// as one already known.
TEST_F(PostingStatements, AnUpdateWithoutItsKeyOrWithNothingToSetIsRefusedEachTime) {
    TPostingStatements statements(*database_);
    statements.Insert("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 1}, {"BATCH_CODE", "ONE"}}));
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(statements.Update("CHARGE_BATCH", Row({{"BATCH_OWNER", "BOB"}}), {"CHARGE_BATCH_TABLE_ID"}), EDuesError);
        // The row holds nothing but its key, which would leave the update's set list empty.
        EXPECT_THROW(statements.Update("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 1}}), {"CHARGE_BATCH_TABLE_ID"}), EDuesError);
    }
    // A column name becomes part of the statement text, where no parameter can stand for it, so a
    // name that is not a plain identifier has to be refused.
    EXPECT_THROW(statements.Insert("CHARGE_BATCH", Row({{"BATCH_CODE; drop table MEMBER", "X"}})), EDuesError);
    // The one statement is the valid insert; the five refused calls added none.
    EXPECT_EQ(statements.PreparedCount(), 1);
}

TEST_F(PostingStatements, RowsAreReadStraightFromTheCursorWithTheTypesOfTheQuerysFields) {
    TPostingStatements statements(*database_);
    // The key doubles as the month, giving 2024-01-28, 2024-02-28 and 2024-03-28; BATCH_OWNER is
    // left out so that it reads as null.
    for (int key : {1, 2, 3})
        statements.Insert("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", key},
                                               {"BATCH_CODE", QStringLiteral("B%1").arg(key)},
                                               {"BATCH_PERIOD", QDate(2024, key, 28)}}));
    const QString sql = QStringLiteral("select CHARGE_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, BATCH_OWNER from CHARGE_BATCH "
                                       "where CHARGE_BATCH_TABLE_ID >= :FROM order by CHARGE_BATCH_TABLE_ID");
    QStringList seen;
    // The return value counts the rows handed to the reader: keys 2 and 3, hence 2. Row values are
    // indexed by their place in the select list.
    EXPECT_EQ(statements.ReadRows(sql, {{"FROM", 2}},
                                  [&](const TRowValues& row) {
                                      seen << QStringLiteral("%1 %2 %3 %4")
                                                  .arg(row[0].toInt())
                                                  .arg(row[1].toString(), row[2].toDate().toString(Qt::ISODate))
                                                  .arg(row[3].isValid() ? QStringLiteral("owner") : QStringLiteral("null"));
                                      return true;
                                  }),
              2);
    EXPECT_EQ(seen, QStringList({"2 B2 2024-02-28 null", "3 B3 2024-03-28 null"}));

    // The reader stops where it is told to; the same statement then opens as a data set and agrees.
    int taken = 0;
    // The row on which the reader says stop is counted too: taken becomes 1 and reading goes on,
    // then 2 and it ends, so 2 of the 3 rows are reported.
    EXPECT_EQ(statements.ReadRows(sql, {{"FROM", 1}}, [&](const TRowValues&) { return ++taken < 2; }), 2);
    TLiteQuery& q = statements.Open(sql, {{"FROM", 1}});
    const TFieldDefs& defs = statements.ColumnDefs(sql);
    // An assertion, because the loop below uses one count to index both lists.
    ASSERT_EQ(defs.Count(), q.FieldCount());
    for (int i = 0; i < defs.Count(); ++i) {
        EXPECT_EQ(defs[i].Name, q.Fields().Field(i)->FieldName());
        EXPECT_EQ(defs[i].DataType, q.Fields().Field(i)->DataType());
        EXPECT_EQ(defs[i].Size, q.Fields().Field(i)->Size());
    }
    QVariantList first;
    // Returning false on the first row leaves the values of key 1 in first, copied out so that
    // they outlast the callback.
    statements.ReadRows(sql, {{"FROM", 1}}, [&](const TRowValues& row) {
        first = row;
        return false;
    });
    TLiteQuery& again = statements.Open(sql, {{"FROM", 1}});
    for (int i = 0; i < again.FieldCount(); ++i)
        EXPECT_EQ(first[i], again.Fields().Field(i)->Value()) << i;
    again.Close();
    // One insert shape and one select text; ReadRows, Open and ColumnDefs all share the select's
    // statement.
    EXPECT_EQ(statements.PreparedCount(), 2);
}

}  // namespace
}  // namespace dues::test
