// Rows keep each value exactly as it was stored: its type, NULL apart from empty, every text, byte
// and amount, through fetching, editing, the original values and save points.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacketProvider.h"
#include "platform/data/Field.h"
#include "platform/data/MemberTable.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace {

// One column per case; the provider delivers the values as the driver would.
struct ValueCase {
    const char* name;
    TFieldType type;
    int size;
    QVariant value;
};

std::vector<ValueCase> Cases() {
    QByteArray blob("\0\x01\xff\x7f", 4);
    blob.append(QByteArray(3000, '\xab'));
    return {
        {"NULL_TEXT", TFieldType::ftString, 20, QVariant()},
        {"EMPTY_TEXT", TFieldType::ftString, 20, QVariant(QString(""))},
        {"NULL_QSTRING", TFieldType::ftString, 20, QVariant(QString())},
        {"ASCII", TFieldType::ftString, 40, QVariant(QStringLiteral("Local 1234 office"))},
        {"LATIN1", TFieldType::ftString, 40, QVariant(QString::fromUtf8("Zoë Müller µ ÿ"))},
        {"WIDE", TFieldType::ftString, 40, QVariant(QString::fromUtf8("Łódź – 東京 🎉"))},
        // One wide character where the eight-at-a-time test looks and where its tail loop does.
        {"WIDE_FIRST_EIGHT", TFieldType::ftString, 40, QVariant(QString::fromUtf8("ab\u0100defghijklmno"))},
        {"WIDE_EIGHTH", TFieldType::ftString, 40, QVariant(QString::fromUtf8("abcdefg\uff21"))},
        {"WIDE_SECOND_EIGHT", TFieldType::ftString, 40, QVariant(QString::fromUtf8("abcdefghijk\u4e00mnopq"))},
        {"WIDE_TAIL", TFieldType::ftString, 40, QVariant(QString::fromUtf8("abcdefghij\u0141"))},
        {"LATIN1_EIGHTS", TFieldType::ftString, 40, QVariant(QString(17, QChar(0xff)))},
        {"MEMO", TFieldType::ftMemo, 0, QVariant(QString(5000, QChar(u'm')) + QString::fromUtf8("ŵ"))},
        {"BLOB", TFieldType::ftBlob, 0, QVariant(blob)},
        {"EMPTY_BLOB", TFieldType::ftBlob, 0, QVariant(QByteArray(""))},
        {"INT", TFieldType::ftInteger, 0, QVariant(-2147483647 - 1)},
        {"BIG", TFieldType::ftLargeint, 0, QVariant(qlonglong(9007199254740993LL))},
        {"FLOAT", TFieldType::ftFloat, 0, QVariant(0.1 + 0.2)},
        {"MONEY", TFieldType::ftBCD, 4, QVariant::fromValue(TMoney::FromTicks(922337203685477LL))},
        {"NEG_MONEY", TFieldType::ftCurrency, 4, QVariant::fromValue(TMoney::FromTicks(-1))},
        {"FLAG", TFieldType::ftBoolean, 0, QVariant(false)},
        {"DAY", TFieldType::ftDate, 0, QVariant(QDate(1899, 12, 30))},
        {"CLOCK", TFieldType::ftTime, 0, QVariant(QTime(23, 59, 59, 999))},
        {"MIDNIGHT", TFieldType::ftTime, 0, QVariant(QTime(0, 0))},
        {"STAMP", TFieldType::ftDateTime, 0, QVariant(QDateTime(QDate(2026, 2, 28), QTime(9, 30, 1, 5), Qt::UTC))},
        {"LOCAL_STAMP", TFieldType::ftDateTime, 0, QVariant(QDateTime(QDate(1970, 1, 1), QTime(0, 0)))},
        {"ODD_TYPE", TFieldType::ftString, 20, QVariant(QStringList{"a", "b"})},
    };
}

std::unique_ptr<TClientDataSet> Open(TMemoryPacketProvider& provider, const std::vector<ValueCase>& cases,
                                     int rows) {
    for (const ValueCase& c : cases)
        provider.Defs.Add(c.name, c.type, c.size);
    for (int r = 0; r < rows; ++r) {
        TRowValues row;
        for (const ValueCase& c : cases)
            row << c.value;
        provider.Rows.push_back(row);
    }
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetProvider(&provider);
    ds->Open();
    return ds;
}

// Same type and same value; NULL and a null text stay what they were.
void ExpectSame(const QVariant& actual, const QVariant& expected, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(actual.isValid(), expected.isValid());
    if (!expected.isValid())
        return;
    EXPECT_EQ(actual.metaType(), expected.metaType());
    EXPECT_EQ(actual, expected);
    if (expected.typeId() == QMetaType::QString) {
        EXPECT_EQ(actual.toString().isNull(), expected.toString().isNull());
    }
    if (expected.typeId() == QMetaType::QDateTime) {
        EXPECT_EQ(actual.toDateTime().timeSpec(), expected.toDateTime().timeSpec());
    }
}

TEST(RowValues, EveryKindOfValueComesBackAsItWasFetched) {
    const auto cases = Cases();
    TMemoryPacketProvider provider;
    auto ds = Open(provider, cases, 2);
    for (ds->First(); !ds->Eof(); ds->Next())
        for (const ValueCase& c : cases)
            ExpectSame(ds->FieldByName(c.name)->Value(), c.value, c.name);
    ds->First();
    EXPECT_EQ(ds->FieldByName("MONEY")->AsCurrency().Ticks(), 922337203685477LL);
    EXPECT_EQ(ds->FieldByName("NEG_MONEY")->AsCurrency().Ticks(), -1);
    EXPECT_EQ(ds->FieldByName("BIG")->AsLargeInt(), 9007199254740993LL);
    EXPECT_EQ(ds->FieldByName("INT")->AsLargeInt(), -2147483647LL - 1);
    EXPECT_EQ(ds->FieldByName("NULL_TEXT")->AsInteger(), 0);
    EXPECT_TRUE(ds->FieldByName("NULL_TEXT")->IsNull());
    EXPECT_FALSE(ds->FieldByName("EMPTY_TEXT")->IsNull());
    EXPECT_EQ(ds->FieldByName("DAY")->AsDate(), QDate(1899, 12, 30));
    EXPECT_FALSE(ds->FieldByName("FLAG")->AsBoolean());
}

// Writing one value of a row rebuilds its block: every other value, and the original values the
// change log keeps, must survive exactly; a save point brings them all back.
TEST(RowValues, EditsKeepTheOtherValuesAndTheOriginals) {
    const auto cases = Cases();
    TMemoryPacketProvider provider;
    auto ds = Open(provider, cases, 3);
    const int savePoint = ds->SavePoint();

    struct Write {
        const char* field;
        QVariant value;
    };
    const std::vector<Write> writes = {
        {"ASCII", QVariant(QString(39, QChar(u'x')))},  // a longer text moves the texts after it
        {"WIDE", QVariant(QStringLiteral("short"))},   // wide text becomes one byte a character
        {"LATIN1", QVariant(QString::fromUtf8("€"))},  // and the other way
        {"INT", QVariant(7)},
        {"MONEY", QVariant::fromValue(TMoney::FromTicks(1))},
        {"BLOB", QVariant()},
        {"NULL_TEXT", QVariant(QStringLiteral("now set"))},
    };
    ds->First();
    ds->Next();  // the middle row: its neighbours must not change either
    for (const Write& w : writes) {
        ds->Edit();
        ds->FieldByName(w.field)->SetValue(w.value);
        ds->Post();
    }
    auto valueOf = [&](const char* name) {
        for (const Write& w : writes)
            if (QString::fromLatin1(w.field) == QString::fromLatin1(name))
                return std::optional<QVariant>(w.value);
        return std::optional<QVariant>();
    };
    for (const ValueCase& c : cases) {
        TField* f = ds->FieldByName(c.name);
        std::optional<QVariant> written = valueOf(c.name);
        if (written)
            ExpectSame(f->Value(), ds->FieldByName(c.name)->ConvertValue(*written), c.name);
        else
            ExpectSame(f->Value(), c.value, c.name);
        ExpectSame(f->OldValue(), c.value, c.name);
    }
    ASSERT_EQ(ds->PendingChanges().size(), 1u);
    TChangeRecord change = ds->PendingChanges()[0];
    EXPECT_TRUE(change.IsModified(*ds->FieldByName("ASCII")));
    EXPECT_TRUE(change.IsModified(*ds->FieldByName("BLOB")));
    EXPECT_FALSE(change.IsModified(*ds->FieldByName("MEMO")));
    EXPECT_FALSE(change.IsModified(*ds->FieldByName("STAMP")));

    for (int row : {1, 3}) {
        ds->SetRecNo(row);
        for (const ValueCase& c : cases)
            ExpectSame(ds->FieldByName(c.name)->Value(), c.value, c.name);
    }

    ds->SetSavePoint(savePoint);
    EXPECT_EQ(ds->ChangeCount(), 0);
    for (ds->First(); !ds->Eof(); ds->Next())
        for (const ValueCase& c : cases)
            ExpectSame(ds->FieldByName(c.name)->Value(), c.value, c.name);
}

// Writing the value a field already has is no change to write back.
TEST(RowValues, WritingTheSameValueIsNoModification) {
    const auto cases = Cases();
    TMemoryPacketProvider provider;
    auto ds = Open(provider, cases, 1);
    ds->Edit();
    ds->FieldByName("LATIN1")->SetValue(cases[4].value);
    ds->FieldByName("MONEY")->SetAsCurrency(TMoney::FromTicks(922337203685477LL));
    ds->Post();
    ASSERT_EQ(ds->PendingChanges().size(), 1u);
    TChangeRecord change = ds->PendingChanges()[0];
    EXPECT_FALSE(change.IsModified(*ds->FieldByName("LATIN1")));
    EXPECT_FALSE(change.IsModified(*ds->FieldByName("MONEY")));
}

// The local order compares texts held one byte a character and texts held wide the way QString
// compares them, case-sensitive or not.
TEST(RowValues, SortingMixesNarrowAndWideTextsInQStringOrder) {
    const QStringList names = {QString::fromUtf8("Émile"), "emile",  QString::fromUtf8("Łukasz"), "Zoe",
                               QString::fromUtf8("zoë"),   "Adam",   QString::fromUtf8("µ"),      QString::fromUtf8("ÿ"),
                               QString::fromUtf8("東"),    "",       "ADAM"};
    for (bool caseInsensitive : {false, true}) {
        SCOPED_TRACE(caseInsensitive ? "case-insensitive" : "case-sensitive");
        TClientDataSet ds;
        ds.FieldDefs().Add("ID", TFieldType::ftInteger);
        ds.FieldDefs().Add("NAME", TFieldType::ftString, 20);
        ds.CreateDataSet();
        for (int i = 0; i < names.size(); ++i)
            ds.AppendRecord({i, names[i]});
        ds.AddIndex("BY_NAME", "NAME", {}, {}, caseInsensitive ? "NAME" : "");
        ds.SetIndexName("BY_NAME");
        QStringList expected = names;
        std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
            return QString::compare(a, b, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) < 0;
        });
        QStringList actual;
        for (ds.First(); !ds.Eof(); ds.Next())
            actual << ds.FieldByName("NAME")->AsString();
        EXPECT_EQ(actual, expected);
        EXPECT_TRUE(ds.FindKey({QString::fromUtf8("Łukasz")}));
        EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 2);
    }
}

// Fetched rows live in blocks that go when the shared rows are cleared; a clone in the middle of an
// edit, and the cursor that edits after the refetch, must hold nothing of the old ones.
TEST(RowValues, EditsOutliveTheSharedRowsBeingFetchedAgain) {
    auto provider = MakeLargeProvider(40);
    TClientDataSet source, clone;
    source.SetProvider(provider.get());
    source.Open();
    clone.CloneCursor(source);
    ASSERT_TRUE(clone.Locate("ID", 3));
    clone.Edit();
    clone.FieldByName("CITY")->SetAsString(QString::fromUtf8("Zürich – edited"));
    ASSERT_TRUE(source.Locate("ID", 7));
    source.Refresh();
    EXPECT_EQ(clone.State(), dsBrowse);
    EXPECT_EQ(Column(clone, "NAME"), Column(source, "NAME"));
    ASSERT_TRUE(clone.Locate("ID", 3));
    EXPECT_EQ(clone.FieldByName("CITY")->AsString(), "City 2");
    clone.Edit();
    clone.FieldByName("CITY")->SetAsString("Bergen");
    source.Refresh();
    ASSERT_TRUE(clone.Locate("ID", 3));
    EXPECT_EQ(clone.FieldByName("CITY")->AsString(), "City 2");
    EXPECT_EQ(clone.FieldByName("AMOUNT")->AsCurrency(), TMoney::FromCents(2));
}

}  // namespace
