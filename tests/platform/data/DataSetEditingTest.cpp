/*
 * Covers how a dataset behaves for the code that drives it: states and events around editing,
 * cursor movement, persistent, calculated and lookup fields, bookmarks and searching. Edit, Insert
 * and Append open a record, field setters fill it, and Post or Cancel returns the dataset to
 * browsing. A failing Post keeps the record open so that its values can be mended. Handlers are
 * plain callables assigned to the dataset, and they can set fields, choose a retry or stop an
 * operation with Abort.
 */
#include "platform/data/MemberTable.h"
#include "platform/data/DataSource.h"

#include <gtest/gtest.h>

namespace {

TEST(DataSetEditing, PostWithRequiredFieldEmptyRaisesAndStaysInInsert) {
    auto ds = MakeMembers();
    // The error message must use this label in place of the field name.
    ds->FieldByName("ID")->SetDisplayLabel("Member ID");
    ds->Append();
    ds->FieldByName("LAST_NAME")->SetAsString("Nobody");
    try {
        ds->Post();
        // Reached when Post did not throw; without it the test would pass although no error was
        // raised.
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'Member ID' must have a value");
    }
    // The typed values survive the failed Post, so supplying the missing ID is enough for the
    // second one to succeed.
    EXPECT_EQ(ds->State(), dsInsert);
    ds->FieldByName("ID")->SetAsInteger(10);
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 6);
}

TEST(DataSetEditing, EventsRunInOrder) {
    auto ds = MakeMembers();
    QStringList log;
    // Builds a handler that appends its own event name. The log is captured by reference, so all
    // the handlers share one list and their order can be compared as a whole.
    auto note = [&](const char* what) { return [&log, what](TDataSet&) { log << QString::fromLatin1(what); }; };
    ds->BeforeInsert = note("BeforeInsert");
    // Also supplies the required ID, without which the Post below would fail.
    ds->OnNewRecord = [&](TDataSet& d) {
        log << "OnNewRecord";
        d.FieldByName("ID")->SetAsInteger(99);
    };
    ds->AfterInsert = note("AfterInsert");
    ds->BeforeScroll = note("BeforeScroll");
    ds->AfterScroll = note("AfterScroll");
    ds->BeforePost = note("BeforePost");
    ds->AfterPost = note("AfterPost");
    ds->BeforeEdit = note("BeforeEdit");
    ds->AfterEdit = note("AfterEdit");
    ds->BeforeCancel = note("BeforeCancel");
    ds->AfterCancel = note("AfterCancel");
    ds->BeforeDelete = note("BeforeDelete");
    ds->AfterDelete = note("AfterDelete");
    ds->Insert();
    EXPECT_FALSE(ds->Modified());  // values set by OnNewRecord are not a change
    ds->Post();
    ds->Edit();
    ds->Cancel();
    ds->Delete();
    // Insert and Delete change the current row and so raise the scroll events. Posting, editing
    // and cancelling an edit stay on the row and raise none.
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforePost",
                                "AfterPost", "BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeDelete",
                                "BeforeScroll", "AfterDelete", "AfterScroll"}));
}

TEST(DataSetEditing, BeforeEventAbortCancelsSilently) {
    auto ds = MakeMembers();
    // Abort throws EAbort before the row is touched, so the count stays at 5 and the dataset
    // remains in browse state.
    ds->BeforeDelete = [](TDataSet&) { Abort(); };
    EXPECT_THROW(ds->Delete(), EAbort);
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_EQ(ds->State(), dsBrowse);
}

TEST(DataSetEditing, ErrorEventMayRetryOrAbort) {
    auto ds = MakeMembers();
    int calls = 0;
    ds->BeforePost = [](TDataSet&) {};
    // The handler repairs the record and asks for a retry. The second attempt finds ID 50 and
    // succeeds, which is why the handler runs just once.
    ds->OnPostError = [&](TDataSet& d, const EDatabaseError& e, TDataAction& action) {
        ++calls;
        EXPECT_EQ(e.Message(), "Field 'ID' must have a value");
        d.FieldByName("ID")->SetAsInteger(50);
        action = daRetry;
    };
    ds->Append();
    ds->Post();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 50);
    ds->OnPostError = [](TDataSet&, const EDatabaseError&, TDataAction& action) { action = daAbort; };
    ds->Append();
    // With daAbort the caller gets EAbort instead of the original database error, and the new
    // record stays open.
    EXPECT_THROW(ds->Post(), EAbort);
    EXPECT_EQ(ds->State(), dsInsert);
}

TEST(DataSetEditing, InsertGoesBeforeCurrentAndAppendToTheEnd) {
    auto ds = MakeMembers();
    ASSERT_TRUE(ds->Locate("ID", 3));
    ds->Insert();
    // A record that is not yet posted has no position.
    EXPECT_EQ(ds->RecNo(), -1);
    ds->FieldByName("ID")->SetAsInteger(30);
    ds->Post();
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(60);
    ds->Post();
    EXPECT_EQ(Column(*ds, "ID"), (QStringList{"1", "2", "30", "3", "4", "5", "60"}));
    ds->Last();
    // Cancelling an insert returns to the row that was current before it, here the last one, and
    // leaves no trace in the count.
    ds->Insert();
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 60);
    EXPECT_EQ(ds->RecordCount(), 7);
}

TEST(DataSetEditing, CheckBrowseModePostsOnlyModifiedRecords) {
    auto ds = MakeMembers();
    ds->Edit();
    // An edit in which no field was set is dropped, not posted, so it adds nothing to the change
    // log.
    ds->CheckBrowseMode();
    EXPECT_EQ(ds->ChangeCount(), 0);
    ds->Edit();
    ds->FieldByName("FIRST_NAME")->SetAsString("Annie");
    ds->Next();  // moving posts the edit
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->ChangeCount(), 1);
}

TEST(DataSetEditing, ReadOnlyDataSetRefusesChanges) {
    auto ds = MakeMembers();
    ds->SetReadOnly(true);
    EXPECT_THROW(ds->Edit(), EDatabaseError);
    EXPECT_THROW(ds->Append(), EDatabaseError);
    EXPECT_THROW(ds->Delete(), EDatabaseError);
}

TEST(DataSetNavigation, BofEofRecNoAndMoveBy) {
    auto ds = MakeMembers();
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(ds->MoveBy(3), 3);
    EXPECT_EQ(ds->RecNo(), 4);
    // MoveBy returns the steps really made: from row 4 of 5 just one is left, and trying to go
    // further sets Eof.
    EXPECT_EQ(ds->MoveBy(5), 1);
    EXPECT_TRUE(ds->Eof());
    ds->Next();
    EXPECT_EQ(ds->RecNo(), 5);
    // The cursor stayed on row 5 at Eof, so going back reaches row 1 after four steps.
    EXPECT_EQ(ds->MoveBy(-10), -4);
    EXPECT_TRUE(ds->Bof());
    ds->SetRecNo(3);
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 5);
    ds->EmptyDataSet();
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_EQ(ds->RecNo(), -1);
    EXPECT_THROW(ds->Delete(), EDatabaseError);
}

TEST(DataSetNavigation, ClosedDataSetRefusesMoves) {
    TClientDataSet ds;
    DefineMemberFields(ds.FieldDefs());
    try {
        // Having field definitions does not open a dataset; it takes Open or CreateDataSet.
        ds.First();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Cannot perform this operation on a closed dataset");
    }
    EXPECT_THROW(ds.Open(), EDatabaseError);  // no provider and never created
    EXPECT_FALSE(ds.Active());
}

TEST(DataSetFields, FieldByNameAndPersistentFields) {
    TClientDataSet ds;
    ds.SetName("People");
    auto* id = ds.AddField<TIntegerField>("ID");
    auto* full = ds.AddField<TStringField>("FULL", fkCalculated);
    full->SetSize(50);
    auto* name = ds.AddField<TStringField>("NAME");
    ds.OnCalcFields = [&](TDataSet&) { full->SetAsString(QString("#%1 %2").arg(id->AsInteger()).arg(name->AsString())); };
    ds.CreateDataSet();
    EXPECT_EQ(ds.FieldCount(), 3);
    // Values are matched to fields by position, so the calculated FULL needs an empty placeholder
    // between ID and NAME.
    ds.AppendRecord({1, QVariant(), "Ann"});
    EXPECT_EQ(full->AsString(), "#1 Ann");
    ds.Edit();
    name->SetAsString("Anna");
    EXPECT_EQ(full->AsString(), "#1 Anna");  // recalculated while editing
    ds.Post();
    try {
        ds.FieldByName("NOPE");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'NOPE' not found");
    }
    // FindField ignores case and returns the very object that AddField created.
    EXPECT_EQ(ds.FindField("name"), name);
    ds.Close();
    EXPECT_EQ(ds.FieldCount(), 3);  // persistent fields survive closing
}

TEST(DataSetFields, PersistentFieldWithoutColumnFailsToOpen) {
    TMemoryPacketProvider provider;
    // The provider delivers a single column, ID, so the field added below has nothing to bind to.
    provider.Defs.Add("ID", TFieldType::ftInteger);
    TClientDataSet ds;
    ds.SetName("Orphans");
    ds.SetProvider(&provider);
    ds.AddField<TStringField>("MISSING");
    try {
        ds.Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        // The dataset's name is put in front of the message, and the failed Open leaves the
        // dataset closed.
        EXPECT_EQ(e.Message(), "Orphans: Field 'MISSING' not found");
    }
    EXPECT_FALSE(ds.Active());
}

TEST(DataSetFields, LookupFieldReadsAnotherDataSet) {
    TClientDataSet statuses;
    statuses.FieldDefs().Add("CODE", TFieldType::ftString, 2);
    statuses.FieldDefs().Add("TEXT", TFieldType::ftString, 20);
    statuses.CreateDataSet();
    statuses.AppendRecord({"A", "Active"});
    statuses.AppendRecord({"R", "Retired"});
    TClientDataSet members;
    members.AddField<TIntegerField>("ID");
    members.AddField<TStringField>("STATUS");
    auto* text = members.AddField<TStringField>("STATUS_TEXT", fkLookup);
    // KeyFields names the column in this dataset, while LookupKeyFields and LookupResultField name
    // columns in the other one. Status "R" finds "Retired"; "X" has no match and gives null, not
    // an error.
    text->KeyFields = "STATUS";
    text->LookupDataSet = &statuses;
    text->LookupKeyFields = "CODE";
    text->LookupResultField = "TEXT";
    members.CreateDataSet();
    members.AppendRecord({1, "R"});
    members.AppendRecord({2, "X"});
    members.First();
    EXPECT_EQ(text->AsString(), "Retired");
    members.Next();
    EXPECT_TRUE(text->IsNull());
}

TEST(Bookmarks, SurviveSortingAndFiltering) {
    auto ds = MakeMembers();
    ASSERT_TRUE(ds->Locate("ID", 4));
    TBookmark b = ds->GetBookmark();
    ds->SetIndexFieldNames("FIRST_NAME");
    ds->First();
    ds->SetFilter("ID <> 4");
    ds->SetFiltered(true);
    // The bookmark still counts as valid while the filter hides its row, but going there fails
    // until the filter is off.
    EXPECT_TRUE(ds->BookmarkValid(b));
    EXPECT_THROW(ds->GotoBookmark(b), EDatabaseError);  // hidden by the filter
    ds->SetFiltered(false);
    ds->GotoBookmark(b);
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 4);
    ds->First();
    TBookmark first = ds->GetBookmark();
    // Bookmarks compare by the order now in force: by FIRST_NAME, "Anna" (member 1) comes before
    // "Dora" (member 4).
    EXPECT_LT(ds->CompareBookmarks(first, b), 0);
    EXPECT_GT(ds->CompareBookmarks(b, first), 0);
    ds->Delete();  // deletes "Anna" (first by FIRST_NAME)
    EXPECT_FALSE(ds->BookmarkValid(first));
}

TEST(Locate, OptionsAndMultipleFields) {
    auto ds = MakeMembers();
    // An id of 0 means that no row may be found.
    struct Case { const char* fields; QVariant values; TLocateOptions options; int id; };
    // Without options a text must match in full and in case, so "Jones" misses "jones". Searched
    // values are converted to the field's type: the text "12.5" finds a numeric DUES, a null finds
    // the row without dues, and "x" as an ID finds nothing and does not throw.
    const Case cases[] = {
        {"LAST_NAME", "Jones", {}, 0},
        {"LAST_NAME", "Jones", {loCaseInsensitive}, 2},
        {"LAST_NAME", "Sm", {loPartialKey}, 1},
        {"LAST_NAME", "sm", {loPartialKey}, 0},
        {"LAST_NAME", "sm", {loPartialKey, loCaseInsensitive}, 1},
        {"LAST_NAME;FIRST_NAME", QVariantList{"Smith", "Dora"}, {}, 4},
        {"DUES", "12.5", {}, 1},
        {"DUES", QVariant(), {}, 3},
        {"JOINED", QDate(2018, 6, 30), {}, 4},
        {"ID", "x", {}, 0},
    };
    for (const Case& c : cases) {
        // Every case starts from member 1, so a search that fails can be seen to have left the
        // cursor there.
        ds->First();
        bool found = ds->Locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.id != 0) << c.fields << " " << c.values.toString().toStdString();
        if (c.id != 0)
            EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), c.id) << c.fields;
        else
            EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1) << "a failed Locate does not move";
    }
    // Several result fields come back as a list. Lookup reads without moving the cursor, and a
    // search without a match returns an invalid QVariant.
    EXPECT_EQ(ds->Lookup("FIRST_NAME", "Eve", "LAST_NAME;ID"), QVariant(QVariantList{"Adams", 5}));
    EXPECT_FALSE(ds->Lookup("FIRST_NAME", "Zed", "LAST_NAME").isValid());
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
}

}  // namespace
