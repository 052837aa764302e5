/*
 * Checks that an item model shows, fetches and edits rows through a data set. The fixture chains a
 * 100000-row provider, a data set, a data source and the model, and records the model's signals;
 * the last test edits a small members table instead. Calls on the data set should surface as model
 * rows, resets and current-row signals, while calls on the model should move or change the data
 * set. Model rows count from 0 and RecNo from 1, so the two differ by one throughout.
 */
#include "platform/data/MemberTable.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"

#include <gtest/gtest.h>

namespace {

struct ModelOverLargeSource : ::testing::Test {
    // Members are destroyed in reverse order: the model goes before its source, the source before
    // the data set, and the provider last, after the data set that was given its raw pointer.
    std::unique_ptr<TMemoryPacketProvider> provider = MakeLargeProvider(100000);
    TClientDataSet ds;
    TDataSource source{&ds};
    TDataSetModel model;
    std::vector<int> currentRows;
    int resets = 0, inserted = 0;

    void SetUp() override {
        ds.SetProvider(provider.get());
        ds.PacketRecords = 500;
        ds.Open();
        ds.FieldByName("CITY")->SetVisible(false);
        ds.FieldByName("AMOUNT")->SetDisplayLabel("Amount");
        ds.FieldByName("AMOUNT")->SetDisplayFormat("#,##0.00");
        model.SetDataSource(&source);
        // Connected after SetDataSource, so signals sent while attaching are not counted and each
        // test starts from zero resets.
        QObject::connect(&model, &TDataSetModel::CurrentRowChanged, [this](int row) { currentRows.push_back(row); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
    }
};

TEST_F(ModelOverLargeSource, ShowsVisibleFieldsAndFetchesOnDemand) {
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Amount");
    EXPECT_EQ(model.rowCount(), 500);
    EXPECT_EQ(model.data(model.index(123, 2)).toString(), "1.23");
    // The edit role hands out the money value itself, in ticks of 1/10000: 1.23 is 12300 ticks.
    // The display role gives formatted text.
    EXPECT_EQ(model.data(model.index(123, 2), Qt::EditRole).value<TMoney>().Ticks(), 12300);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Name 100000");
    EXPECT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(inserted, 500);
    EXPECT_EQ(ds.RecNo(), 1);  // reading rows did not move the cursor
    // The cursor moving past the held rows fetches, and the model grows with it.
    ds.SetRecNo(1200);
    // 1000 rows were held, so reaching record 1200 takes one more packet of 500. The growth is
    // told as inserted rows, not as a reset.
    EXPECT_EQ(model.rowCount(), 1500);
    EXPECT_EQ(currentRows.back(), 1199);
    EXPECT_EQ(resets, 0);
    ds.Last();
    EXPECT_EQ(model.rowCount(), 100000);
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
}

TEST_F(ModelOverLargeSource, CurrentRowFollowsBothWays) {
    ds.Next();
    EXPECT_EQ(currentRows.back(), 1);
    model.SetCurrentRow(40);
    EXPECT_EQ(ds.RecNo(), 41);
    EXPECT_EQ(model.CurrentRow(), 40);
    ds.SetIndexFieldNames("NAME");  // a new order resets the model, the record stays current
    EXPECT_GE(resets, 1);
    // Sorting locally needs the whole table, so the count jumps from the first 500 rows to 100000.
    EXPECT_EQ(model.rowCount(), 100000);
    // The record has moved to another row in the new order, so it is looked up through CurrentRow
    // instead of row 40.
    EXPECT_EQ(model.data(model.index(model.CurrentRow(), 0)).toString(), "41");
}

// Columns shown or hidden while the controls are off reach the model when they come back on, in
// one reset however many fields changed.
TEST_F(ModelOverLargeSource, LayoutChangedWhileControlsAreOffReachesTheModelOnce) {
    EXPECT_EQ(model.columnCount(), 4);
    ds.DisableControls();
    ds.FieldByName("CITY")->SetVisible(true);
    ds.FieldByName("NAME")->SetVisible(false);
    ds.FieldByName("AMOUNT")->SetVisible(false);
    EXPECT_EQ(resets, 0);
    ds.EnableControls();
    EXPECT_EQ(resets, 1);
    // Four columns, plus CITY, less NAME and AMOUNT, leaves three.
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "CITY");
    // Data alone changing while off leaves the columns as they are.
    ds.DisableControls();
    ds.Next();
    ds.EnableControls();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(currentRows.back(), 1);
}

TEST(DataSetModel, EditsGoThroughEditAndPost) {
    auto ds = MakeMembers();
    TDataSource source(ds.get());
    TDataSetModel model;
    model.SetDataSource(&source);
    EXPECT_TRUE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    // One setData call moves the cursor to the row, edits the field and posts, which is why the
    // state is back to browse with one change logged.
    EXPECT_TRUE(model.setData(model.index(1, 1), "Jones"));
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), "Jones");
    EXPECT_EQ(ds->ChangeCount(), 1);
    EXPECT_FALSE(model.setData(model.index(2, 0), "abc"));
    EXPECT_EQ(model.LastError(), "'abc' is not a valid integer value for field 'ID'");
    EXPECT_EQ(ds->State(), dsBrowse);
    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    // The refused edit left the cursor on model row 2, so this Edit works on that row and its
    // unposted text shows at index (2, 2).
    ds->Edit();
    ds->FieldByName("FIRST_NAME")->SetAsString("Carla");
    EXPECT_GE(changed, 1);
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), "Carla");  // the edit buffer shows
    ds->Cancel();
    ds->SetReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    ds->Close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

}  // namespace
