/*
 * Checks a query step by itself, without generating a statement: the aliases and joins that tables
 * receive, the headers and field properties that values receive, how filter rows are reused, and
 * whether a step survives being written as text and read back. Most of it works through the
 * fixture's step over the model; two steps are made by hand to test naming and reading.
 */
#include "QueryFixture.h"

#include <gtest/gtest.h>

using QueryStepTest = QueryFixture;

TEST_F(QueryStepTest, TablesTakeNumberedAliasesAndTheModelsJoins) {
    // The two member tables have no join between them. The dues added later join each of them,
    // which gives the 2 joins below.
    const QString m1 = Add("Member"), m2 = Add("Member");
    EXPECT_EQ(m1, QStringLiteral("Member_1"));
    EXPECT_EQ(m2, QStringLiteral("Member_2"));
    const QString d1 = Add("Dues");
    TmpqQuery& step = Step();
    ASSERT_EQ(step.GetJoinCount(), 2) << "each member table joins the dues";
    EXPECT_EQ(step.Join(0)->LeftTableAlias, m1);
    EXPECT_EQ(step.Join(0)->RightTableAlias, d1);
    ASSERT_EQ(step.Join(0)->GetFieldCount(), 1);
    EXPECT_EQ(step.Join(0)->Field(0)->LeftFieldAlias, QStringLiteral("MEMBER_ID"));
    // Aliases are found regardless of case.
    EXPECT_EQ(step.GetTableAliasIndex(QStringLiteral("member_2")), 1);

    // A table created by database name, without a model, takes the name in mixed case. Its first
    // use has no number and the second gets _1, unlike the model's tables, which start at _1.
    TmpqQuery paradox;
    paradox.CreateTable(QStringLiteral("PARADOX"), QStringLiteral("MEMBER"), QString(), false);
    paradox.CreateTable(QStringLiteral("PARADOX"), QStringLiteral("MEMBER"), QString(), false);
    EXPECT_EQ(paradox.ListTables(), (QStringList{QStringLiteral("Member"), QStringLiteral("Member_1")}));
}

TEST_F(QueryStepTest, ValuesTakeUniqueHeadersAndTheModelFieldsKind) {
    const QString m = Add("Member");
    // Both values use the same field and give no header, so the second needs a suffix to keep the
    // headers unique.
    TmpqQueryValue& first = Value(m, "LAST_NAME");
    TmpqQueryValue& second = Value(m, "LAST_NAME");
    EXPECT_EQ(first.ValueAlias(), QStringLiteral("Last_name"));
    EXPECT_EQ(second.ValueAlias(), QStringLiteral("Last_name_1"));
    EXPECT_EQ(first.DataType, TFieldType::ftString);
    // Taken from the column, which is varchar(30). Positions count from 0, so the second value is
    // at 1.
    EXPECT_EQ(first.Width, 30);
    EXPECT_EQ(second.Position, 1);
    TmpqQueryValue& rate = Value(m, "RATE", "Rate of dues");
    EXPECT_EQ(rate.Alignment, taRightJustify);
    EXPECT_EQ(rate.ValueAlias(), QStringLiteral("Rate of dues"));

    try {
        // A header of spaces is refused, whereas an empty one for a model field is replaced by a
        // generated header.
        Step().AddValue(QString(), QStringLiteral("1 + 1"), QStringLiteral("  "));
        FAIL();
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: The Value Header cannot be blank"));
    }
    try {
        Step().AddValue(m, QStringLiteral("NO_SUCH"), QString());
        FAIL();
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: Field Alias [NO_SUCH] does not exist"));
    }

    // A filter row is reused; a text gets its closing bar.
    EXPECT_EQ(first.AddFilter(2, mpqFilterEqual, QStringLiteral("Smith"), false), 0);
    EXPECT_EQ(first.Filter(0)->Filter(), QStringLiteral("Smith|"));
    // The same position returns the same index 0, and the call replaces both operator and text.
    // "Jo|" already ends with a bar and gets no second one.
    EXPECT_EQ(first.AddFilter(2, mpqFilterLike, QStringLiteral("Jo|"), false), 0);
    EXPECT_EQ(first.Filter(0)->Operator, mpqFilterLike);
    EXPECT_EQ(first.Filter(0)->Filter(), QStringLiteral("Jo|"));
    EXPECT_EQ(first.GetFilterCount(), 1);

    // The references first, second and rate must not be used after this, because their values are
    // removed along with the table.
    EXPECT_TRUE(Step().RemoveTable(m));
    EXPECT_TRUE(Step().ListValues().isEmpty()) << "the table's values go with it";
}

TEST_F(QueryStepTest, AStepRoundTripsThroughComponentText) {
    const QString m = Add("Member"), d = Add("Dues");
    // A filter, a sum, a join and the distinct flag are set so that the text carries more than
    // default settings.
    Value(m, "LAST_NAME").AddFilter(1, mpqFilterStartingWith, QStringLiteral("S|"), false);
    Value(d, "AMOUNT").Show = mpqShowSum;
    Step().IsDistinct = true;
    const QString text = Step().ToText();
    TmpqQuery read;
    // The copy reaches the model through its document, so this is set before reading; the last
    // check needs that link.
    read.Document = document_.get();
    read.ReadFrom(ReadComponentText(text));
    // Writing the copy again and comparing the texts shows any written property that was lost or
    // altered in reading.
    EXPECT_EQ(read.ToText(), text);
    EXPECT_EQ(read.ListValues(), Step().ListValues());
    // Compares pointers: the table read back must refer to the model's own table, not to an equal
    // one.
    EXPECT_EQ(static_cast<TmpqQueryTable*>(read.Table(0))->ModelTable(), model_.TableByAlias(QStringLiteral("Member")));
}
