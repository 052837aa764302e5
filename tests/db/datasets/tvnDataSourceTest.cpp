/*
 * Checks a data source that carries two extra values and a list of saved handlers, and an owned
 * collection that frees its items in a fixed order. Saved handlers run when the source is notified
 * about its own data set, newest first, so nested changes unwind properly. The collection tests
 * use items that log their own destruction.
 */
#include "db/datasets/ClientDatasetRows.h"

#include "db/datasets/tvnCollection.h"
#include "db/datasets/tvnDataSource.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Saves change handlers the way a source would when it borrows them.
struct SavingSource : TtvnDataSource {
    using TtvnDataSource::TtvnDataSource;
    // Wraps the callback in the entry type the source keeps, so the test can fill the list without
    // a real borrower.
    void Save(std::function<void()> writeBack) {
        MasterChangeList().push_back(std::make_unique<TSavedChangeHandler>(TSavedChangeHandler{std::move(writeBack)}));
    }
    size_t Saved() { return MasterChangeList().size(); }
};

}  // namespace

TEST(TtvnDataSource, StoresItsTwoValuesAndBindsLikeAnyDataSource) {
    auto rows = MemberRows();
    TClientDataSet ds;
    ds.SetProvider(rows.get());
    ds.Open();
    TtvnDataSource source;
    EXPECT_EQ(source.DetailDelay, 0);
    EXPECT_TRUE(source.tvnDataSetStr.isEmpty());
    source.tvnDataSetStr = "MemberBDS";
    source.DetailDelay = 250;
    source.SetDataSet(&ds);
    EXPECT_EQ(source.State(), dsBrowse);
    // Binding a data set registers no data link; the list stays empty until something attaches to
    // the source.
    EXPECT_TRUE(source.DataLinks().empty());
    EXPECT_EQ(source.tvnDataSetStr, "MemberBDS");
    EXPECT_EQ(source.DetailDelay, 250);
}

TEST(TtvnDataSource, HearingAboutItsDataSetWritesTheSavedHandlersBackLastFirst) {
    auto rows = MemberRows();
    TClientDataSet ds, other;
    ds.SetProvider(rows.get());
    SavingSource source(&ds);
    std::vector<int> order;
    for (int i = 1; i <= 3; ++i)
        source.Save([&order, i] { order.push_back(i); });

    // Neither another data set nor null concerns this source, so the handlers must stay saved and
    // unrun.
    source.Notification(&other);
    source.Notification(nullptr);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(source.Saved(), 3u);

    source.Notification(&ds);
    // Saved as 1, 2, 3 and run as 3, 2, 1. If two entries had saved the same handler, the oldest
    // value would be the one left in place.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    // The list is emptied, so a handler is not written back twice.
    EXPECT_EQ(source.Saved(), 0u);
}

namespace {

// Writes its name to the log when destroyed. The log is held by reference and must outlive the
// collection, which is why the tests declare it first.
struct LoggedItem : TCollectionItem {
    LoggedItem(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~LoggedItem() override { log_.push_back(name_); }
    QString DisplayName() const override { return QString::fromStdString(name_); }
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace

TEST(TtvnOwnedCollection, FreesItsItemsFromTheLastToTheFirst) {
    std::vector<std::string> freed;
    {
        TtvnOwnedCollection list;
        list.Add<LoggedItem>(freed, "first");
        list.Add<LoggedItem>(freed, "second");
        LoggedItem* third = list.Add<LoggedItem>(freed, "third");
        EXPECT_EQ(list.Count(), 3);
        EXPECT_EQ(third->Index(), 2);
        EXPECT_EQ(third->Collection(), &list);
        EXPECT_EQ(list.ItemAs<LoggedItem>(1)->DisplayName(), "second");
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"third", "second", "first"}));
}

TEST(TtvnOwnedCollection, DeleteTakesTheItemOutBeforeFreeingIt) {
    std::vector<std::string> freed;
    TtvnOwnedCollection list;
    list.Add<LoggedItem>(freed, "a");
    list.Add<LoggedItem>(freed, "b");
    LoggedItem* c = list.Add<LoggedItem>(freed, "c");
    // Frees only "b"; "c" moves down from index 2 to index 1, so an index kept from before a
    // deletion may be out of date.
    list.Delete(1);
    EXPECT_EQ(freed, (std::vector<std::string>{"b"}));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(c->Index(), 1);
    EXPECT_EQ(list.IndexOf(c), 1);
    // Two items remain, so index 5 is out of range and raises.
    EXPECT_THROW(list.Delete(5), std::out_of_range);
}
