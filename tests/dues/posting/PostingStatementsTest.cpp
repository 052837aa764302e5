// The posting statement set's row writers: rows of one shape share one prepared statement, rows of
// another order or another set of columns get their own, and every value lands in its own column;
// a row names each column once, whatever case it is asked in.
#include "dues/posting/PostingStatements.h"
#include "dues/records/DuesExceptions.h"
#include "support/NoBDEFixture.h"

#include <gtest/gtest.h>

namespace dues::test {
namespace {

class PostingStatements : public NoBDEFixture {};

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
    EXPECT_EQ(row.Values().front().first, "CHARGE_CODE");
    EXPECT_EQ(row.Text("CHARGE_code"), "X");
    EXPECT_TRUE(row.Has("charge_amount"));
    row.Remove("Charge_Amount");
    EXPECT_FALSE(row.Has("CHARGE_AMOUNT"));
    EXPECT_FALSE(row.Value("CHARGE_AMOUNT").isValid());
}

TEST_F(PostingStatements, RowsOfOneShapeShareAStatementAndEachOrderOrColumnSetHasItsOwn) {
    TPostingStatements statements(*database_);
    statements.Insert("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 1}, {"BATCH_CODE", "ONE"}}));
    statements.Insert("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 2}, {"BATCH_CODE", "TWO"}}));
    EXPECT_EQ(statements.PreparedCount(), 1);
    statements.Insert("CHARGE_BATCH", Row({{"BATCH_CODE", "THREE"}, {"CHARGE_BATCH_TABLE_ID", 3}}));
    statements.Insert("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 4}, {"BATCH_CODE", "FOUR"}, {"BATCH_OWNER", "ANN"}}));
    statements.Insert("CHARGE_BATCH", Row({{"BATCH_CODE", "FIVE"}, {"CHARGE_BATCH_TABLE_ID", 5}}));
    EXPECT_EQ(statements.PreparedCount(), 3);

    // The same columns as keys or as values are two updates.
    statements.Update("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 1}, {"BATCH_OWNER", "BOB"}}), {"CHARGE_BATCH_TABLE_ID"});
    statements.Update("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 3}, {"BATCH_OWNER", "CY"}}), {"CHARGE_BATCH_TABLE_ID"});
    EXPECT_EQ(statements.PreparedCount(), 4);
    EXPECT_EQ(statements.Update("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 4}, {"BATCH_OWNER", "ANN"}}), {"BATCH_OWNER"}), 1);
    EXPECT_EQ(statements.PreparedCount(), 5);

    const std::pair<int, const char*> expected[] = {{1, "ONE|BOB"}, {2, "TWO|"}, {3, "THREE|CY"}, {4, "FOUR|ANN"}, {5, "FIVE|"}};
    for (const auto& [key, text] : expected)
        EXPECT_EQ(Scalar(QStringLiteral("select BATCH_CODE || '|' || coalesce(BATCH_OWNER, '') from CHARGE_BATCH "
                                        "where CHARGE_BATCH_TABLE_ID = %1").arg(key)).toString(),
                  QString::fromLatin1(text));
}

TEST_F(PostingStatements, AnUpdateWithoutItsKeyOrWithNothingToSetIsRefusedEachTime) {
    TPostingStatements statements(*database_);
    statements.Insert("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 1}, {"BATCH_CODE", "ONE"}}));
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(statements.Update("CHARGE_BATCH", Row({{"BATCH_OWNER", "BOB"}}), {"CHARGE_BATCH_TABLE_ID"}), EDuesError);
        EXPECT_THROW(statements.Update("CHARGE_BATCH", Row({{"CHARGE_BATCH_TABLE_ID", 1}}), {"CHARGE_BATCH_TABLE_ID"}), EDuesError);
    }
    EXPECT_THROW(statements.Insert("CHARGE_BATCH", Row({{"BATCH_CODE; drop table MEMBER", "X"}})), EDuesError);
    EXPECT_EQ(statements.PreparedCount(), 1);
}

}  // namespace
}  // namespace dues::test
