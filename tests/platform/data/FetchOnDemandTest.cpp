/*
 * Checks when a data set asks its provider for more rows. The fixture opens 1000 rows in packets
 * of 100, and RowsHeld shows how far fetching has gone after cursor moves, searches, sorting and
 * filtering. Fetching goes in whole packets, so the rows held are a multiple of 100 until the
 * source runs out. Further tests cover integer searches over mixed cells, and what Refresh does
 * with pending changes.
 */
#include "platform/data/MemberTable.h"

#include <gtest/gtest.h>

namespace {

struct Fetching : ::testing::Test {
    std::unique_ptr<TMemoryPacketProvider> provider = MakeLargeProvider(1000);
    TClientDataSet ds;
    void SetUp() override {
        ds.SetProvider(provider.get());
        ds.PacketRecords = 100;
        ds.Open();
    }
};

TEST_F(Fetching, RowsArriveAsTheCursorMovesPastThem) {
    // Opening fetches one packet and no more.
    EXPECT_EQ(ds.RowsHeld(), 100);
    EXPECT_EQ(provider->FetchCalls, 1);
    EXPECT_TRUE(ds.MoreRowsAvailable());
    // From record 1, moving by 99 lands on record 100, the last one held, so nothing is fetched
    // yet; the next step does it.
    EXPECT_EQ(ds.MoveBy(99), 99);
    EXPECT_EQ(ds.RowsHeld(), 100);
    ds.Next();
    EXPECT_EQ(ds.RowsHeld(), 200);
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 101);
    ds.SetRecNo(450);
    // Record 450 lies in the fifth packet, so three packets are added to the 200 rows held.
    EXPECT_EQ(ds.RowsHeld(), 500);
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 450);
    ds.Last();
    EXPECT_EQ(ds.RowsHeld(), 1000);
    EXPECT_EQ(ds.RecordCount(), 1000);
    EXPECT_FALSE(ds.MoreRowsAvailable());
    // Once the source is exhausted, asking again yields zero rows and no error.
    EXPECT_EQ(ds.GetNextPacket(), 0);
}

TEST_F(Fetching, WithoutFetchOnDemandOnlyExplicitPackets) {
    ds.FetchOnDemand = false;
    ds.MoveBy(500);
    // The move stops at the last held record and reports Eof, although the provider has 900 rows
    // more.
    EXPECT_EQ(ds.RecNo(), 100);
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.GetNextPacket(), 100);
    EXPECT_EQ(ds.RecordCount(), 200);
}

TEST_F(Fetching, SearchesAndIndexesReachRowsNotYetFetched) {
    EXPECT_TRUE(ds.Locate("ID", 750));
    EXPECT_EQ(ds.RowsHeld(), 800);
    // Names count down as IDs go up: 1001 - 990 = 11.
    EXPECT_EQ(ds.Lookup("ID", 990, "NAME"), QVariant("Name 11"));
    ds.SetIndexFieldNames("NAME");  // a local order needs every row
    EXPECT_EQ(ds.RowsHeld(), 1000);
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 750);  // Lookup did not move; the order change kept it
    ds.First();
    // In text order \"Name 1\" comes ahead of \"Name 10\" and \"Name 1000\", being their prefix.
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "Name 1");
}

// Locate by an integer key takes the first row in the view's order; NULL keys never match, and a key
// held as text is judged by the full comparison.
TEST(LocateByInteger, FirstInViewOrderWhateverTheCellsHold) {
    TMemoryPacketProvider provider;
    provider.Defs.Add("ID", TFieldType::ftInteger);
    provider.Defs.Add("NAME", TFieldType::ftString, 20);
    // The third row holds its ID as text in an integer field, ahead of the row holding a real 7.
    // With packets of two, neither is held when the search starts.
    provider.Rows = {TRowValues{5, QStringLiteral("e")}, TRowValues{QVariant(), QStringLiteral("null")},
                     TRowValues{QStringLiteral("7"), QStringLiteral("text seven")},
                     TRowValues{7, QStringLiteral("seven")}, TRowValues{9, QStringLiteral("nine")}};
    TClientDataSet ds;
    ds.SetProvider(&provider);
    ds.PacketRecords = 2;
    ds.Open();
    EXPECT_TRUE(ds.Locate("ID", 7));
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "text seven");
    EXPECT_TRUE(ds.Locate("ID", 9));
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "nine");
    EXPECT_FALSE(ds.Locate("ID", 8));
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "nine");  // a failed search stays put
    ds.SetIndexFieldNames("NAME");
    // By name, \"seven\" sorts before \"text seven\", so the same key now finds the other row.
    EXPECT_TRUE(ds.Locate("ID", 7));
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "seven");
    // Searching for a null value does find the row whose ID is NULL, which the integer searches
    // pass over.
    EXPECT_TRUE(ds.Locate("ID", QVariant()));
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "null");
}

TEST_F(Fetching, FilteredDataSetFetchesUntilAMatch) {
    ds.SetFilter("CITY = 'City 5'");
    ds.SetFiltered(true);
    // The count covers matches among the rows held, so it can grow as more are fetched.
    EXPECT_EQ(ds.RecordCount(), 1);  // of the first hundred rows only id 6 matches
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 6);
    ds.Next();
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 103);
    ds.Next();
    ds.Next();
    // Matches lie 97 apart: 6, 103, 200, 297. Two steps from 103 reach 297, in the third packet.
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 297);
}

TEST_F(Fetching, RefreshAndReopenReadTheSourceAgain) {
    ds.SetRecNo(50);
    // Row index 49 is ID 50 and cell 1 is its NAME, so the current record changes at the source
    // behind the data set's back.
    provider->Rows[49][1] = QStringLiteral("Changed");
    ds.Refresh();
    EXPECT_EQ(ds.RecNo(), 50);
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "Changed");
    ds.Edit();
    ds.FieldByName("NAME")->SetAsString("Local");
    ds.Post();
    EXPECT_THROW(ds.Refresh(), EDatabaseError);  // pending changes would be lost
    ds.Close();
    ds.Open();
    // Closing discards the posted but unsent change, and reopening starts over with one packet.
    EXPECT_EQ(ds.RowsHeld(), 100);
    EXPECT_EQ(ds.ChangeCount(), 0);
}

}  // namespace

namespace {

TEST(InMemoryRefresh, KeepsPendingChangesAndTheCurrentRecord) {
    auto ds = MakeMembers();
    ASSERT_TRUE(ds->Locate("ID", 4));
    ds->Edit();
    ds->FieldByName("LAST_NAME")->SetAsString("Changed");
    ds->Post();
    // Refresh with a posted change pending neither throws nor drops it here, in contrast to the
    // provider-fed set above.
    ds->Refresh();
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), "Changed");
    EXPECT_EQ(ds->ChangeCount(), 1);
}

}  // namespace
