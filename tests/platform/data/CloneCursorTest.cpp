// Cloned cursors: several cursors over one set of rows and one change log, each with its own
// position, order, range and filter.
#include "platform/data/MemberTable.h"

#include <gtest/gtest.h>

namespace {

void SetLastName(TClientDataSet& ds, int id, const QString& name) {
    ASSERT_TRUE(ds.Locate("ID", id));
    ds.Edit();
    ds.FieldByName("LAST_NAME")->SetAsString(name);
    ds.Post();
}

// Two clones that split the members by a range, as the unpaid and paid lists split one charge store.
struct SplitMembers : ::testing::Test {
    std::unique_ptr<TClientDataSet> all = MakeMembers();
    TClientDataSet smiths, others;

    void SetUp() override {
        smiths.CloneCursor(*all);
        smiths.SetIndexFieldNames("LAST_NAME;ID");
        smiths.SetRange({"Smith"}, {"Smith"});
        others.CloneCursor(*all);
        others.SetIndexFieldNames("ID");
        others.SetRange({3}, {5});
    }
};

TEST_F(SplitMembers, EachCursorKeepsItsOwnOrderRangeAndPosition) {
    EXPECT_TRUE(smiths.IsClone());
    EXPECT_FALSE(all->IsClone());
    EXPECT_EQ(Column(smiths, "ID"), (QStringList{"1", "4"}));
    EXPECT_EQ(Column(others, "ID"), (QStringList{"3", "4", "5"}));
    ASSERT_TRUE(others.Locate("ID", 5));
    smiths.Last();
    all->First();
    EXPECT_EQ(others.FieldByName("ID")->AsInteger(), 5);
    EXPECT_EQ(smiths.FieldByName("ID")->AsInteger(), 4);
    EXPECT_EQ(all->FieldByName("ID")->AsInteger(), 1);
}

TEST_F(SplitMembers, AChangeThroughOneCursorMovesTheRowBetweenTheOthers) {
    // Renaming member 5 through the range it is in moves it into the other clone's range.
    SetLastName(others, 5, "Smith");
    EXPECT_EQ(Column(smiths, "ID"), (QStringList{"1", "4", "5"}));
    EXPECT_EQ(Column(others, "ID"), (QStringList{"3", "4", "5"}));
    ASSERT_TRUE(all->Locate("ID", 5));
    EXPECT_EQ(all->FieldByName("LAST_NAME")->AsString(), "Smith");
    EXPECT_EQ(all->FieldByName("LAST_NAME")->OldValue(), QVariant("Adams"));
    // One change log: every cursor counts the same change.
    EXPECT_EQ(all->ChangeCount(), 1);
    EXPECT_EQ(smiths.ChangeCount(), 1);
    EXPECT_EQ(smiths.UpdateStatus(), usUnmodified);  // on member 1
}

// A post that leaves a clone's order keys as they were keeps its order, yet the clone shows the new
// values, its filter judges them, and a later change of a key still moves the row.
TEST_F(SplitMembers, APostOutsideACloneOrderKeysKeepsItsOrderAndShowsTheValues) {
    others.SetFilter("FIRST_NAME <> 'Zed'");
    others.SetFiltered(true);
    ASSERT_TRUE(all->Locate("ID", 4));
    all->Edit();
    all->FieldByName("FIRST_NAME")->SetAsString("Zed");
    all->FieldByName("LAST_NAME")->SetAsString("SMITH");
    all->FieldByName("LAST_NAME")->SetAsString("Smith");
    all->Post();
    EXPECT_EQ(Column(smiths, "FIRST_NAME"), (QStringList{"Anna", "Zed"}));
    EXPECT_EQ(Column(others, "ID"), (QStringList{"3", "5"}));
    // The clone's order within a tie stays the rows' own order.
    SetLastName(*all, 1, "Smith");
    EXPECT_EQ(Column(smiths, "ID"), (QStringList{"1", "4"}));
    TClientDataSet byName;
    byName.CloneCursor(*all);
    byName.SetIndexFieldNames("LAST_NAME");
    SetLastName(*all, 2, "jones");
    EXPECT_EQ(Column(byName, "ID"), (QStringList{"5", "3", "1", "4", "2"}));
    SetLastName(*all, 2, "Aaron");
    EXPECT_EQ(Column(byName, "ID"), (QStringList{"2", "5", "3", "1", "4"}));
    SetLastName(*all, 4, "Abbot");
    EXPECT_EQ(Column(smiths, "ID"), (QStringList{"1"}));
    EXPECT_EQ(Column(byName, "ID"), (QStringList{"2", "4", "5", "3", "1"}));
}

TEST_F(SplitMembers, InsertsAndDeletesReachEveryCursor) {
    smiths.Append();
    smiths.FieldByName("ID")->SetAsInteger(6);
    smiths.FieldByName("LAST_NAME")->SetAsString("Smith");
    smiths.Post();
    ASSERT_TRUE(others.Locate("ID", 4));
    others.Delete();
    EXPECT_EQ(Column(smiths, "ID"), (QStringList{"1", "6"}));
    EXPECT_EQ(Column(*all, "ID"), (QStringList{"1", "2", "3", "5", "6"}));
    EXPECT_EQ(all->ChangeCount(), 2);
    // Undone from the source, the changes leave every cursor as it was.
    all->CancelUpdates();
    EXPECT_EQ(Column(smiths, "ID"), (QStringList{"1", "4"}));
    EXPECT_EQ(Column(others, "ID"), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(smiths.ChangeCount(), 0);
}

TEST_F(SplitMembers, SavePointsOfTheSharedLogNestAcrossCursors) {
    const int outer = all->SavePoint();
    SetLastName(others, 3, "Outer");
    const int inner = smiths.SavePoint();
    EXPECT_GT(inner, outer);
    SetLastName(smiths, 1, "Inner");
    ASSERT_TRUE(others.Locate("ID", 5));
    others.Delete();

    // The inner mark undoes only what came after it, whichever cursor made it.
    others.SetSavePoint(inner);
    EXPECT_EQ(Column(*all, "LAST_NAME"), (QStringList{"Smith", "jones", "Outer", "Smith", "Adams"}));
    EXPECT_EQ(Column(others, "ID"), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(all->ChangeCount(), 1);

    all->SetSavePoint(outer);
    EXPECT_EQ(Column(*all, "LAST_NAME"), (QStringList{"Smith", "jones", "Brown", "Smith", "Adams"}));
    EXPECT_EQ(smiths.ChangeCount(), 0);
}

TEST_F(SplitMembers, AStatusFilterOnACloneShowsTheChangesOfAll) {
    SetLastName(smiths, 4, "Smith-Lee");
    ASSERT_TRUE(others.Locate("ID", 3));
    others.Delete();
    TClientDataSet changes;
    changes.CloneCursor(*all);
    changes.SetStatusFilter({usModified, usDeleted});
    EXPECT_EQ(Column(changes, "ID"), (QStringList{"3", "4"}));
    all->MergeChangeLog();
    EXPECT_EQ(changes.RecordCount(), 0);
}

TEST_F(SplitMembers, ClosingTheSourceLeavesTheClonesTheirRows) {
    all->Close();
    EXPECT_EQ(Column(others, "ID"), (QStringList{"3", "4", "5"}));
    SetLastName(smiths, 1, "Still");
    EXPECT_EQ(others.ChangeCount(), 1);
    // A closed clone lets go of the rows; the others keep them.
    smiths.Close();
    EXPECT_FALSE(smiths.IsClone());
    EXPECT_EQ(others.ChangeCount(), 1);
    all.reset();
    EXPECT_EQ(others.RecordCount(), 3);
}

TEST_F(SplitMembers, AnEditWhoseRowAnotherCursorRemovedIsCancelledNotWrittenElsewhere) {
    ASSERT_TRUE(others.Locate("ID", 3));
    others.Edit();
    others.FieldByName("LAST_NAME")->SetAsString("Lost");
    ASSERT_TRUE(all->Locate("ID", 3));
    all->Delete();
    EXPECT_EQ(others.State(), dsBrowse);
    EXPECT_EQ(Column(others, "LAST_NAME"), (QStringList{"Smith", "Adams"}));
    // An edit of a row that is still there survives the other cursor's change.
    ASSERT_TRUE(others.Locate("ID", 5));
    others.Edit();
    others.FieldByName("FIRST_NAME")->SetAsString("Eva");
    SetLastName(smiths, 1, "Smyth");
    EXPECT_EQ(others.State(), dsEdit);
    others.Post();
    ASSERT_TRUE(all->Locate("ID", 5));
    EXPECT_EQ(all->FieldByName("FIRST_NAME")->AsString(), "Eva");
}

TEST_F(SplitMembers, EmptyingOneCursorEmptiesThemAll) {
    smiths.EmptyDataSet();
    EXPECT_EQ(others.RecordCount(), 0);
    EXPECT_EQ(all->RecordCount(), 0);
    EXPECT_TRUE(others.Eof());
}

TEST(CloneCursor, TakesTheSourcesFieldsIndexAndFilterUnlessReset) {
    auto all = MakeMembers();
    all->SetIndexFieldNames("LAST_NAME");
    all->SetFilter("DUES IS NOT NULL");
    all->SetFiltered(true);
    TClientDataSet same, fresh;
    same.CloneCursor(*all, false);
    fresh.CloneCursor(*all);
    EXPECT_EQ(Column(same, "ID"), (QStringList{"5", "1", "4", "2"}));
    EXPECT_EQ(Column(fresh, "ID"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(fresh.FieldByName("DUES")->DataType(), TFieldType::ftBCD);
    EXPECT_THROW(all->CloneCursor(*all), EDatabaseError);
}

TEST(CloneCursor, ACloneOfAProviderSetFetchesEverythingAndKeepsItAcrossTheSourcesClose) {
    auto provider = MakeLargeProvider(250);
    TClientDataSet source, clone;
    source.SetProvider(provider.get());
    source.PacketRecords = 50;
    source.Open();
    clone.CloneCursor(source);
    EXPECT_EQ(clone.RecordCount(), 250);
    source.Close();
    EXPECT_EQ(clone.RecordCount(), 250);
    // Reopened, the source reads its own rows again; the clone's are not touched.
    source.Open();
    ASSERT_TRUE(source.Locate("ID", 1));
    source.Edit();
    source.FieldByName("NAME")->SetAsString("Changed");
    source.Post();
    EXPECT_EQ(clone.ChangeCount(), 0);
}

}  // namespace
