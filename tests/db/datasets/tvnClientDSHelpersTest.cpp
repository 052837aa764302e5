// The small helpers that the data sets and writers share: comparing field values, date-time text,
// comma lists, dotted names and bits.
#include "db/datasets/tvnClientDS.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

#include <gtest/gtest.h>

namespace {

// One row of the comparison table. The two types and values become fields F1 and F2 of a single
// record, name labels the row in a failure trace, and equal is the answer expected from
// FieldValuesEqual.
struct FieldPairCase {
    const char* name;
    TFieldType type1;
    QVariant value1;
    TFieldType type2;
    QVariant value2;
    bool equal;
};

// One record with two fields F1 and F2 of the given types and values.
std::unique_ptr<TClientDataSet> RecordOf(const FieldPairCase& c) {
    auto ds = std::make_unique<TClientDataSet>();
    // Only text types other than memo get a size, 20 characters, which is ample for the texts in
    // the table. The other types are defined with size 0.
    ds->FieldDefs().Add(QStringLiteral("F1"), c.type1, IsTextType(c.type1) && c.type1 != TFieldType::ftMemo ? 20 : 0);
    ds->FieldDefs().Add(QStringLiteral("F2"), c.type2, IsTextType(c.type2) && c.type2 != TFieldType::ftMemo ? 20 : 0);
    ds->CreateDataSet();
    ds->Append();
    ds->FieldByName(QStringLiteral("F1"))->SetValue(c.value1);
    ds->FieldByName(QStringLiteral("F2"))->SetValue(c.value2);
    ds->Post();
    return ds;
}

// Parse's result is dereferenced unchecked, so the text must be a well-formed amount. Going
// through text keeps a binary float out of the fourth decimal place, on which the 5.2501 case
// depends.
QVariant Money(const char* text) { return QVariant::fromValue(*TMoney::Parse(QString::fromLatin1(text))); }
// UTC has no daylight-saving jumps, so the time given is the time read back on any machine. Parts
// left out are zero: At(2020, 1, 15) is midnight.
QDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

}  // namespace

// Numbers are compared by value across types, so integer 5 equals float 5.0 and money 5.0000,
// while text and memos must match exactly, case included. A date stands for midnight of its day.
// The pairs with a blob or picture are expected to count as equal whatever their bytes, so a
// caller cannot use the function to notice a changed picture.
TEST(FieldValuesEqualTest, ComparesValuesByKind) {
    using enum TFieldType;
    // An invalid QVariant is the table's null. It must stay distinct from 0, yet two nulls match
    // even between an integer and a text field.
    const QVariant null;
    const std::vector<FieldPairCase> cases = {
        {"equal integers", ftInteger, 5, ftInteger, 5, true},
        {"different integers", ftInteger, 5, ftInteger, 6, false},
        {"integer and float", ftInteger, 5, ftFloat, 5.0, true},
        {"integer and money", ftInteger, 5, ftBCD, Money("5.0000"), true},
        {"money and float", ftBCD, Money("5.25"), ftFloat, 5.25, true},
        {"money differs in the fourth place", ftBCD, Money("5.2501"), ftBCD, Money("5.25"), false},
        {"two nulls", ftInteger, null, ftString, null, true},
        {"null and zero", ftInteger, null, ftInteger, 0, false},
        {"null and empty text", ftString, QString(), ftString, null, false},
        {"same text", ftString, QStringLiteral("Smith"), ftString, QStringLiteral("Smith"), true},
        {"text differing in case", ftString, QStringLiteral("Smith"), ftString, QStringLiteral("smith"), false},
        {"date and midnight", ftDate, QDate(2020, 1, 15), ftDateTime, At(2020, 1, 15), true},
        {"date and a later time", ftDate, QDate(2020, 1, 15), ftDateTime, At(2020, 1, 15, 9, 30), false},
        {"equal date-times", ftDateTime, At(2020, 1, 15, 9, 30), ftDateTime, At(2020, 1, 15, 9, 30), true},
        {"memos equal", ftMemo, QStringLiteral("note"), ftMemo, QStringLiteral("note"), true},
        {"memos differing in case", ftMemo, QStringLiteral("note"), ftMemo, QStringLiteral("Note"), false},
        {"two different pictures", ftGraphic, QByteArray("\x89PNG1"), ftGraphic, QByteArray("GIF89"), true},
        {"blob and memo", ftBlob, QByteArray("a"), ftMemo, QStringLiteral("b"), true},
        {"blob and text", ftBlob, QByteArray("a"), ftString, QStringLiteral("b"), true},
    };
    for (const FieldPairCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto ds = RecordOf(c);
        EXPECT_EQ(FieldValuesEqual(ds->FieldByName(QStringLiteral("F1")), ds->FieldByName(QStringLiteral("F2"))), c.equal);
    }
    auto ds = RecordOf(cases.front());
    // A missing field on either side gives false instead of being dereferenced.
    EXPECT_FALSE(FieldValuesEqual(ds->FieldByName(QStringLiteral("F1")), nullptr));
    EXPECT_FALSE(FieldValuesEqual(nullptr, ds->FieldByName(QStringLiteral("F1"))));
}

// Only an exact midnight drops the time: one second later the text already ends in 00:00:01. Month
// and day have no leading zero, while the time has two digits per part on a 24-hour clock.
TEST(DateTimeTextTest, LeavesOutAMidnightTime) {
    const std::vector<std::pair<QDateTime, QString>> cases = {
        {At(2024, 3, 5), QStringLiteral("3/5/2024")},
        {At(2024, 3, 5, 14, 7, 9), QStringLiteral("3/5/2024 14:07:09")},
        {At(2024, 12, 25, 9, 5), QStringLiteral("12/25/2024 09:05:00")},
        {At(2024, 3, 5, 0, 0, 1), QStringLiteral("3/5/2024 00:00:01")},
        {At(2024, 3, 5, 12), QStringLiteral("3/5/2024 12:00:00")},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DateTimeText(value), text) << value.toString(Qt::ISODate).toStdString();
    // DateText drops the time even when it is not midnight, and also takes a plain QDate.
    EXPECT_EQ(DateText(At(2024, 3, 5, 14, 7, 9)), "3/5/2024");
    EXPECT_EQ(DateText(QDate(2019, 11, 30)), "11/30/2019");
}

// Whole entries are matched without regard to case, so part of an entry is not found. Quotes hold
// an entry with a blank together, and a doubled quote inside them stands for one quote.
TEST(IsInCommaListTest, ReadsTheListAsCommaText) {
    struct Case {
        const char* text;
        const char* list;
        bool found;
    };
    const Case cases[] = {
        {"Smith", "smith,Jones", true},
        {"JONES", "smith, jones", true},
        {"Brown", "smith,jones", false},
        {"Smi", "Smith", false},
        {"New York", "\"New York\",Boston", true},
        {"York", "\"New York\",Boston", false},
        {"New", "New York,Boston", true},  // a blank separates like a comma
        {"O\"Neil", "\"O\"\"Neil\"", true},
        {"", "a,,b", true},
        {"", "", false},
        {"a", "a,", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInCommaList(QString::fromUtf8(c.text), QString::fromUtf8(c.list)), c.found)
            << c.text << " in " << c.list;
}

// Without a dot both functions return the whole name, so a caller cannot tell from the result
// alone whether there was a prefix.
TEST(DottedNamesAndBitsTest, SplitAtTheFirstDotAndSetSingleBits) {
    EXPECT_EQ(TextBeforeDot(QStringLiteral("M.LAST_NAME")), "M");
    EXPECT_EQ(TextAfterDot(QStringLiteral("M.LAST_NAME")), "LAST_NAME");
    EXPECT_EQ(TextBeforeDot(QStringLiteral("A.B.C")), "A");
    EXPECT_EQ(TextAfterDot(QStringLiteral("A.B.C")), "B.C");
    EXPECT_EQ(TextBeforeDot(QStringLiteral("LAST_NAME")), "LAST_NAME");
    EXPECT_EQ(TextAfterDot(QStringLiteral("LAST_NAME")), "LAST_NAME");

    // Bits count from 0 at the low end: bit 0 adds 1 and bit 31 adds 0x80000000, together
    // 0x80000001.
    uint32_t value = 0;
    SetBit(value, 0);
    SetBit(value, 31);
    EXPECT_EQ(value, 0x80000001u);
    EXPECT_TRUE(BitIsSet(value, 31));
    EXPECT_TRUE(BitIsSet(value, 0));
    EXPECT_FALSE(BitIsSet(value, 1));
}
