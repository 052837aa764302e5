/*
 * Checks how a client data set orders, searches and limits its rows by an index held on the
 * client. The tests build a fresh five-row table with MakeMembers, so edits in one never reach
 * another, then choose an order by index name or by a field list. Searches and ranges work on that
 * current order. Column walks the visible rows and leaves the cursor on the first, so checks of
 * the current record must come before it.
 */
#include "platform/data/MemberTable.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalSort, IndexOrders) {
    struct Case { const char* name; const char* fields; TIndexOptions options; const char* desc; const char* caseIns; QStringList ids; };
    // A descending list narrows ixDescending to the fields it names: in byDuesDesc the two rows
    // with dues 12.50 still come as 1, 5, because ID stays ascending. In byLastCI, "jones" moves
    // from last place to before "Smith".
    const Case cases[] = {
        // Equal keys keep the order rows arrived in; NULL sorts first.
        {"byLast", "LAST_NAME", {}, "", "", {"5", "3", "1", "4", "2"}},
        {"byLastCI", "LAST_NAME", {ixCaseInsensitive}, "", "", {"5", "3", "2", "1", "4"}},
        {"byLastDesc", "LAST_NAME", {ixDescending}, "", "", {"2", "1", "4", "3", "5"}},
        {"byLastFirstDesc", "LAST_NAME;FIRST_NAME", {}, "FIRST_NAME", "LAST_NAME", {"5", "3", "2", "4", "1"}},
        {"byDues", "DUES", {}, "", "", {"3", "2", "1", "5", "4"}},
        {"byDuesDesc", "DUES;ID", {ixDescending}, "DUES", "", {"4", "1", "5", "2", "3"}},
        {"byJoined", "JOINED", {}, "", "", {"3", "4", "1", "2", "5"}},
    };
    for (const Case& c : cases) {
        auto ds = MakeMembers();
        ds->AddIndex(c.name, c.fields, c.options, c.desc, c.caseIns);
        ds->SetIndexName(c.name);
        EXPECT_EQ(Column(*ds, "ID"), c.ids) << c.name;
        EXPECT_EQ(ds->IndexFieldCount(), SplitFieldNames(c.fields).size()) << c.name;
    }
}

TEST(LocalSort, IndexFieldNamesSortsAscendingAndKeepsTheCurrentRecord) {
    auto ds = MakeMembers();
    ASSERT_TRUE(ds->Locate("ID", 2));
    ds->SetIndexFieldNames("LAST_NAME;FIRST_NAME");
    // Reordering moves the record, not the cursor's hold on it: ID 2 is "jones", which sorts last,
    // so RecNo becomes 5.
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
    EXPECT_EQ(ds->RecNo(), 5);
    EXPECT_EQ(Column(*ds, "ID"), (QStringList{"5", "3", "1", "4", "2"}));
    ds->SetIndexFieldNames("");
    EXPECT_EQ(Column(*ds, "ID"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_THROW(ds->SetIndexFieldNames("NOPE"), EDatabaseError);
    EXPECT_THROW(ds->SetIndexName("NOPE"), EDatabaseError);
}

TEST(LocalSort, PostedRowsTakeTheirPlaceInTheOrder) {
    auto ds = MakeMembers();
    ds->SetIndexFieldNames("LAST_NAME");
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(6);
    ds->FieldByName("LAST_NAME")->SetAsString("Carter");
    ds->Post();
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 6);
    EXPECT_EQ(ds->RecNo(), 3);
    ASSERT_TRUE(ds->Locate("ID", 5));
    ds->Edit();
    ds->FieldByName("LAST_NAME")->SetAsString("Zulu");
    ds->Post();
    EXPECT_EQ(ds->RecNo(), 5);  // upper case sorts before lower case
    EXPECT_EQ(Column(*ds, "LAST_NAME"), (QStringList{"Brown", "Carter", "Smith", "Smith", "Zulu", "jones"}));
}

TEST(LocalSort, DeletingTheCurrentIndexReturnsToArrivalOrder) {
    auto ds = MakeMembers();
    ds->AddIndex("idx", "LAST_NAME");
    ds->SetIndexName("idx");
    ds->DeleteIndex("idx");
    EXPECT_EQ(ds->IndexName(), "");
    EXPECT_EQ(Column(*ds, "ID"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_THROW(ds->DeleteIndex("idx"), EDatabaseError);
}

TEST(LocalSort, UniqueIndexRefusesDuplicates) {
    auto ds = MakeMembers();
    // The index is added but never made current, and it still guards every Post.
    ds->AddIndex("pk", "ID", {ixPrimary});
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(3);
    try {
        ds->Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Key violation.");
    }
    // The refused Post leaves the insert pending, so correcting the key and posting again is
    // enough.
    ds->FieldByName("ID")->SetAsInteger(33);
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 6);
}

TEST(KeySearch, FindKeyAndFindNearest) {
    auto ds = MakeMembers();
    EXPECT_THROW(ds->FindKey({"Smith"}), EDatabaseError);  // no index
    ds->SetIndexFieldNames("LAST_NAME;FIRST_NAME");
    EXPECT_TRUE(ds->FindKey({"Smith"}));
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
    EXPECT_TRUE(ds->FindKey({"Smith", "Dora"}));
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 4);
    // A failed search does not move the cursor, hence still ID 4.
    EXPECT_FALSE(ds->FindKey({"Smyth"}));
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 4);
    // "Brown" sorts before "Bz", so the first key at or after it is "Smith".
    ds->FindNearest({"Bz"});
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), "Smith");
    ds->FindNearest({"zzz"});
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);  // beyond the end: the last record
    // Only LAST_NAME is filled in, and GotoKey matches on that part alone.
    ds->SetKey();
    ds->FieldByName("LAST_NAME")->SetAsString("Brown");
    EXPECT_TRUE(ds->GotoKey());
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
}

TEST(Ranges, LimitToLeadingIndexFields) {
    auto ds = MakeMembers();
    ds->SetIndexFieldNames("LAST_NAME;FIRST_NAME");
    // A bound may name fewer fields than the index. The end "Smith" takes in both Smiths whatever
    // their first name, while "Adams" falls before "B" and "jones" after the end.
    ds->SetRange({"B"}, {"Smith"});
    EXPECT_EQ(Column(*ds, "ID"), (QStringList{"3", "1", "4"}));
    // Both bounds now use two fields: Anna sorts before "B", Dora lies between "B" and "E", so
    // only ID 4 remains.
    ds->SetRangeStart();
    ds->FieldByName("LAST_NAME")->SetAsString("Smith");
    ds->FieldByName("FIRST_NAME")->SetAsString("B");
    ds->SetRangeEnd();
    ds->FieldByName("LAST_NAME")->SetAsString("Smith");
    ds->FieldByName("FIRST_NAME")->SetAsString("E");
    ds->ApplyRange();
    EXPECT_EQ(Column(*ds, "ID"), QStringList{"4"});
    EXPECT_TRUE(ds->RangeActive());
    ds->CancelRange();
    EXPECT_EQ(ds->RecordCount(), 5);
}

}  // namespace
