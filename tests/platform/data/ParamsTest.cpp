/*
 * Checks the path from SQL text with named markers to typed parameter values. Parsing replaces
 * each marker with a question mark and records its name; TParams then ties the markers, in order,
 * to one parameter per name. The remaining tests cover lookup by name, how a value and a
 * parameter's type affect each other, and copying between lists.
 */
#include "platform/data/DatabaseError.h"
#include "platform/data/Params.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseSQL, FindsMarkersOutsideLiteralsAndComments) {
    struct Case { const char* sql; const char* parsed; QStringList names; };
    // A colon starts a marker only when a name or a quoted name follows directly, so ": B" and the
    // "::" cast stay as they are. A doubled quote does not end a literal. MarkerNames has one
    // entry per marker, repeats included, which is why the last case lists D twice.
    const Case cases[] = {
        {"select * from MEMBER where ID = :ID", "select * from MEMBER where ID = ?", {"ID"}},
        {"update T set A = :A, B = :B where K = :K", "update T set A = ?, B = ? where K = ?", {"A", "B", "K"}},
        {"where NAME = ':NOT' and X = :X", "where NAME = ':NOT' and X = ?", {"X"}},
        {"where NAME = 'it''s :no' and X = :X", "where NAME = 'it''s :no' and X = ?", {"X"}},
        {"select \"A:B\" from T where C = :C", "select \"A:B\" from T where C = ?", {"C"}},
        {"select 1 -- :COMMENT\nfrom T where A = :A", "select 1 -- :COMMENT\nfrom T where A = ?", {"A"}},
        {"select /* :X, :Y */ 1 from T where A=:A", "select /* :X, :Y */ 1 from T where A=?", {"A"}},
        {"select A::INTEGER from T where B = :B", "select A::INTEGER from T where B = ?", {"B"}},
        {"where A = :\"Odd Name\" and B = :B_2", "where A = ? and B = ?", {"Odd Name", "B_2"}},
        {"where A = : B", "where A = : B", {}},
        {"where FROM_D >= :D and TO_D <= :D", "where FROM_D >= ? and TO_D <= ?", {"D", "D"}},
    };
    for (const Case& c : cases) {
        TParsedStatement p = ParseStatementParameters(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.Sql, QString::fromUtf8(c.parsed)) << c.sql;
        EXPECT_EQ(p.MarkerNames, c.names) << c.sql;
    }
}

TEST(ParseSQL, OneParameterPerNameAndMarkersPointToIt) {
    TParams params;
    params.CreateParam(TFieldType::ftDate, "D");
    // Passing true rebuilds the list in order of first appearance: A takes index 0 and the
    // existing D moves to 1. Names match without regard to case, so :D and :d share index 1.
    QString sql = params.ParseSQL("where A = :A and F >= :D and T <= :d", true);
    EXPECT_EQ(sql, "where A = ? and F >= ? and T <= ?");
    ASSERT_EQ(params.Count(), 2);
    EXPECT_EQ(params[0].Name, "A");
    EXPECT_EQ(params[1].DataType(), TFieldType::ftDate);  // kept from the earlier parameter
    EXPECT_EQ(params.MarkerParams(), (std::vector<int>{0, 1, 1}));

    TParams fixed;
    fixed.CreateParam(TFieldType::ftInteger, "B");
    // Passing false leaves the list alone; the marker for A has no parameter and gets -1.
    fixed.ParseSQL("where A = :A and B = :B", false);
    EXPECT_EQ(fixed.Count(), 1);
    EXPECT_EQ(fixed.MarkerParams(), (std::vector<int>{-1, 0}));
}

TEST(Params, FindByNameAndRaiseWhenMissing) {
    TParams params;
    params.CreateParam(TFieldType::ftString, "LAST_NAME");
    EXPECT_EQ(params.FindParam("last_name"), &params[0]);
    EXPECT_EQ(params.FindParam("NOPE"), nullptr);
    try {
        params.ParamByName("NOPE");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Parameter 'NOPE' not found");
    }
}

TEST(Params, TypedValuesConvertAndUntypedTakeTheValuesType) {
    TParam p("N", TFieldType::ftInteger);
    p.SetValue("42");
    EXPECT_EQ(p.Value(), QVariant(42));
    EXPECT_THROW(p.SetValue("x"), EDatabaseError);
    // With no declared type, the parameter takes its type from the value, and a later SetAsString
    // changes it again from ftBCD to ftString.
    TParam u("U");
    u.SetValue(QVariant::fromValue(TMoney::FromCents(150)));
    EXPECT_EQ(u.DataType(), TFieldType::ftBCD);
    EXPECT_EQ(u.AsString(), "1.5");
    u.SetAsString("abc");
    EXPECT_EQ(u.DataType(), TFieldType::ftString);
    EXPECT_FALSE(u.IsNull());
    u.Clear();
    EXPECT_TRUE(u.IsNull());
    EXPECT_EQ(u.AsInteger(), 0);
    TParam d("D");
    d.SetAsDate(QDate(2024, 1, 31));
    // Changing the type converts the value already held, so the date survives as a date-time.
    d.SetDataType(TFieldType::ftDateTime);
    EXPECT_EQ(d.AsDateTime().date(), QDate(2024, 1, 31));
}

// The typed setters keep a value already of their type as it is, and convert every other: each case
// gives what ConvertToFieldType gives.
TEST(Params, TypedSettersKeepOrConvertAsTheConversionWould) {
    // The same kind of value in three time specs, to show that storing changes the spec but not
    // the clock reading.
    const QDateTime utc(QDate(2026, 1, 31), QTime(9, 30), Qt::UTC);
    const QDateTime local(QDate(2026, 7, 1), QTime(0, 30), Qt::LocalTime);
    const QDateTime offset(QDate(2026, 7, 1), QTime(23, 30), Qt::OffsetFromUTC, -5 * 3600);
    const struct {
        TFieldType type;
        QVariant value;
    } cases[] = {
        {TFieldType::ftString, QStringLiteral("  ")},
        {TFieldType::ftString, QString()},
        {TFieldType::ftString, 12},
        {TFieldType::ftInteger, 7},
        {TFieldType::ftInteger, QStringLiteral(" ")},
        {TFieldType::ftInteger, qlonglong(8)},
        {TFieldType::ftLargeint, qlonglong(1) << 40},
        {TFieldType::ftLargeint, 9},
        {TFieldType::ftCurrency, QVariant::fromValue(TMoney::FromCents(-150))},
        {TFieldType::ftBCD, QStringLiteral("2.5")},
        {TFieldType::ftDateTime, utc},
        {TFieldType::ftDateTime, local},
        {TFieldType::ftDateTime, offset},
        {TFieldType::ftDateTime, QDate(2026, 2, 28)},
    };
    for (const auto& c : cases) {
        TParam p("P", c.type);
        p.SetValue(c.value);
        const QVariant expected = ConvertToFieldType(c.value, c.type);
        const std::string where = FieldTypeName(c.type).toStdString() + " " + c.value.toString().toStdString();
        // QVariant equality can hold across numeric types, so the types are compared first; a
        // mismatch ends the test before the values are unwrapped.
        ASSERT_EQ(p.Value().metaType(), expected.metaType()) << where;
        if (expected.metaType() == QMetaType::fromType<TMoney>())
            EXPECT_EQ(p.Value().value<TMoney>(), expected.value<TMoney>()) << where;
        else
            EXPECT_EQ(p.Value(), expected) << where;
        // The result is marked UTC without shifting the time: 23:30 at five hours behind UTC stays
        // 23:30 and does not become 04:30.
        if (expected.metaType() == QMetaType::fromType<QDateTime>()) {
            EXPECT_EQ(p.Value().toDateTime().timeSpec(), Qt::UTC) << where;
            EXPECT_EQ(p.Value().toDateTime().time(), c.value.toDateTime().time()) << where;  // the wall clock
        }
        // A null QString equals an empty one, so the comparison above cannot tell them apart.
        if (expected.metaType() == QMetaType::fromType<QString>())
            EXPECT_EQ(p.Value().toString().isNull(), expected.toString().isNull()) << where;
    }
}

TEST(Params, AssignCopiesAndAssignValuesMatchesByName) {
    TParams a;
    a.CreateParam(TFieldType::ftInteger, "ID").SetValue(7);
    a.CreateParam(TFieldType::ftString, "NAME").SetValue("Ann");
    TParams b(a);
    // The copy holds its own values: setting 8 here leaves 7 in the source list.
    b.ParamByName("ID").SetValue(8);
    EXPECT_EQ(a.ParamByName("ID").AsInteger(), 7);
    EXPECT_FALSE(a.IsEqual(b));
    TParams c;
    c.CreateParam(TFieldType::ftUnknown, "name", ptInput);
    c.CreateParam(TFieldType::ftInteger, "OTHER");
    // Values go to parameters of the same name in any case. The target keeps its own spelling,
    // "name", and OTHER, which has no match, stays null.
    c.AssignValues(a);
    EXPECT_EQ(c.ParamByName("NAME").AsString(), "Ann");
    EXPECT_EQ(c[0].Name, "name");
    EXPECT_TRUE(c.ParamByName("OTHER").IsNull());
}

}  // namespace
