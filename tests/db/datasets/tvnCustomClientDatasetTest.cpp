/*
 * Checks the client data set that adds insert, update and delete switches, coder operations and a
 * shorthand for ranges to the base behaviour. Most tests open a five-row member table positioned
 * on row 3, set switches or the read-only flag, run one operation and compare rows, state and
 * flags. A user operation is refused by its switch, while the coder variants pass both the switch
 * and the read-only flag and leave them as set. The later tests cover detail fetching, index
 * ranges and the fields of an inner query.
 */
#include "db/datasets/ClientDatasetRows.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/datasets/tvnCustomClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/TypedFields.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The provider is declared before the data set and so is destroyed after it, which keeps the raw
// pointer given to SetProvider valid. The handlers capture this, so a Members object has to stay
// where it was built.
struct Members {
    std::unique_ptr<TMemoryPacketProvider> rows = MemberRows();
    TtvnCustomClientDataset ds;
    std::vector<std::string> events;

    Members() {
        ds.SetName("Members");
        ds.SetProvider(rows.get());
        auto note = [this](const char* name) { return [this, name](TDataSet&) { events.push_back(name); }; };
        ds.BeforeInsert = note("BeforeInsert");
        ds.BeforeEdit = note("BeforeEdit");
        ds.BeforeDelete = note("BeforeDelete");
        ds.Open();
        // Starting on a known record lets later checks name it: a delete must remove ID 3, and a
        // refused operation must still stand on ID 3.
        ds.Locate("ID", 3);
    }
    // Rows, current record and state together: what a refused operation must leave alone.
    QString Snapshot() {
        // State and current ID are read before Rows walks the data set, because the walk moves the
        // cursor. The Locate afterwards puts the cursor back, so taking a snapshot does not
        // disturb the test.
        QString state = QString::number(int(ds.State()));
        QVariant current = ds.FieldByName("ID")->Value();
        QString rows = Rows(ds).join('|');
        ds.Locate("ID", current);
        return rows + "/" + current.toString() + "/" + state + "/" + QString::number(ds.ChangeCount());
    }
};

enum class Switch { Inserts, Updates, Deletes };
enum class Operation { Insert, Edit, Delete };

void TurnOff(TtvnCustomClientDataset& ds, Switch s) {
    switch (s) {
    case Switch::Inserts: ds.SetAllowInserts(false); break;
    case Switch::Updates: ds.SetAllowUpdates(false); break;
    case Switch::Deletes: ds.SetAllowDeletes(false); break;
    }
}

void RunOperation(TtvnCustomClientDataset& ds, Operation op) {
    switch (op) {
    case Operation::Insert: ds.Insert(); break;
    case Operation::Edit: ds.Edit(); break;
    case Operation::Delete: ds.Delete(); break;
    }
}

// True for the three pairs in which the switch governs the operation. The test takes this as its
// expectation: a match must be refused, any other pair must pass.
bool Matches(Switch s, Operation op) {
    return (s == Switch::Inserts && op == Operation::Insert) || (s == Switch::Updates && op == Operation::Edit) ||
           (s == Switch::Deletes && op == Operation::Delete);
}

class SwitchByOperation : public ::testing::TestWithParam<std::tuple<Switch, Operation>> {};

}  // namespace

// Each switch refuses only its own operation: silently (EAbort), before the before-event runs, and
// with rows, current record, state and change log as they were. The other operations pass.
TEST_P(SwitchByOperation, RefusesOnlyItsOwnOperation) {
    auto [sw, op] = GetParam();
    Members m;
    TurnOff(m.ds, sw);
    const QString before = m.Snapshot();
    // Emptied after the snapshot, so the log holds only what the operation itself raises.
    m.events.clear();

    if (Matches(sw, op)) {
        EXPECT_THROW(RunOperation(m.ds, op), EAbort);
        // An empty log shows that the switch is consulted before the before-event, so a handler
        // never runs for a refused operation.
        EXPECT_TRUE(m.events.empty());
        EXPECT_EQ(m.ds.State(), dsBrowse);
        EXPECT_EQ(m.ds.FieldByName("ID")->AsInteger(), 3);
        EXPECT_EQ(m.Snapshot(), before);
    } else {
        EXPECT_NO_THROW(RunOperation(m.ds, op));
        // Insert, edit and delete each raise just one of the three logged events, so a permitted
        // operation leaves one entry.
        EXPECT_EQ(m.events.size(), 1u);
        if (op == Operation::Delete) {
            // Delete acts on the current record: five rows less ID 3 leaves four, and ID 3 can no
            // longer be found.
            EXPECT_EQ(m.ds.RecordCount(), 4);
            EXPECT_FALSE(m.ds.Locate("ID", 3));
        } else {
            EXPECT_EQ(m.ds.State(), op == Operation::Insert ? dsInsert : dsEdit);
        }
    }
    // Each query follows its own switch alone, whether the operation before it was refused or left
    // the data set inserting or editing.
    EXPECT_EQ(m.ds.UserCanInsert(), sw != Switch::Inserts);
    EXPECT_EQ(m.ds.UserCanUpdate(), sw != Switch::Updates);
    EXPECT_EQ(m.ds.UserCanDelete(), sw != Switch::Deletes);
}

// Three switches by three operations give nine cases: three refusals and six that pass.
INSTANTIATE_TEST_SUITE_P(Table, SwitchByOperation,
                         ::testing::Combine(::testing::Values(Switch::Inserts, Switch::Updates, Switch::Deletes),
                                            ::testing::Values(Operation::Insert, Operation::Edit, Operation::Delete)));

TEST(CustomClientDataset, SwitchesAreOnAfterConstruction) {
    TtvnCustomClientDataset ds;
    EXPECT_TRUE(ds.AllowInserts());
    EXPECT_TRUE(ds.AllowUpdates());
    EXPECT_TRUE(ds.AllowDeletes());
    EXPECT_FALSE(ds.InCoderInsert);
    EXPECT_FALSE(ds.IsClone());
}

TEST(CustomClientDataset, AppendIsRefusedLikeInsert) {
    Members m;
    m.ds.SetAllowInserts(false);
    // Append has to pass the same switch as Insert; otherwise a new row could still be started at
    // the end of the table.
    EXPECT_THROW(m.ds.Append(), EAbort);
    EXPECT_EQ(m.ds.State(), dsBrowse);
    EXPECT_EQ(m.ds.RecordCount(), 5);
}

TEST(CustomClientDataset, CoderDeleteDeletesAndLeavesTheSwitchOff) {
    Members m;
    m.ds.SetAllowDeletes(false);
    m.ds.SetReadOnly(true);
    // Both obstacles are set, the switch and the read-only flag, and the deletion still goes
    // through. Afterwards both must read as they did before the call.
    m.ds.CoderDelete();
    EXPECT_FALSE(m.ds.Locate("ID", 3));
    EXPECT_EQ(m.ds.RecordCount(), 4);
    EXPECT_FALSE(m.ds.AllowDeletes());
    EXPECT_TRUE(m.ds.ReadOnly());
    // The person still cannot delete.
    EXPECT_THROW(m.ds.Delete(), EDatabaseError);
    m.ds.SetReadOnly(false);
    // With the read-only flag gone the switch alone refuses, now with the silent EAbort. While
    // both were set, the read-only check answered first with EDatabaseError.
    EXPECT_THROW(m.ds.Delete(), EAbort);
    EXPECT_EQ(m.ds.RecordCount(), 4);
}

TEST(CustomClientDataset, CoderEditOnAReadOnlyDataSetEditsAndPosts) {
    Members m;
    m.ds.SetReadOnly(true);
    m.ds.SetAllowUpdates(false);
    EXPECT_THROW(m.ds.Edit(), EDatabaseError);
    m.ds.CoderEdit();
    EXPECT_EQ(m.ds.State(), dsEdit);
    // The flag and the switch are already back while the record is still being edited, so the
    // field assignment and Post below have to work on a data set that reads as read-only.
    EXPECT_TRUE(m.ds.ReadOnly());
    EXPECT_FALSE(m.ds.AllowUpdates());
    m.ds.FieldByName("LAST_NAME")->SetAsString("Black");
    m.ds.Post();
    EXPECT_EQ(m.ds.FieldByName("LAST_NAME")->AsString(), "Black");
    EXPECT_EQ(m.ds.ChangeCount(), 1);
}

TEST(CustomClientDataset, CoderInsertHoldsInCoderInsertWhileItRuns) {
    Members m;
    m.ds.SetAllowInserts(false);
    m.ds.SetReadOnly(true);
    std::vector<bool> seen;
    // Replaces the logging handler from Members. Both handlers record the flag, since code in
    // either may depend on knowing who started the insert.
    m.ds.BeforeInsert = [&](TDataSet&) { seen.push_back(m.ds.InCoderInsert); };
    m.ds.OnNewRecord = [&](TDataSet& ds) {
        seen.push_back(m.ds.InCoderInsert);
        // ID needs a value before the row can be posted, and 9 is not among the existing rows.
        ds.FieldByName("ID")->SetAsInteger(9);
    };
    m.ds.CoderInsert();
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    // The flag covers only the call itself. It drops when CoderInsert returns, although the data
    // set stays in dsInsert until the Post below.
    EXPECT_FALSE(m.ds.InCoderInsert);
    EXPECT_EQ(m.ds.State(), dsInsert);
    EXPECT_FALSE(m.ds.AllowInserts());
    EXPECT_TRUE(m.ds.ReadOnly());
    m.ds.FieldByName("LAST_NAME")->SetAsString("New");
    m.ds.Post();
    EXPECT_TRUE(m.ds.Locate("ID", 9));
    EXPECT_EQ(m.ds.RecordCount(), 6);
}

TEST(CustomClientDataset, CoderInsertRecordKeepsBothSwitches) {
    Members m;
    m.ds.SetAllowInserts(false);
    m.ds.SetAllowUpdates(false);
    m.ds.SetReadOnly(true);
    // Unlike CoderInsert, this call also posts, so the state afterwards is dsBrowse. The values go
    // to the fields in order: 10 to ID, "Young" to LAST_NAME.
    m.ds.CoderInsertRecord({10, "Young", "Fay", "D", 4});
    EXPECT_FALSE(m.ds.AllowInserts());
    EXPECT_FALSE(m.ds.AllowUpdates());
    EXPECT_TRUE(m.ds.ReadOnly());
    EXPECT_EQ(m.ds.State(), dsBrowse);
    ASSERT_TRUE(m.ds.Locate("ID", 10));
    EXPECT_EQ(m.ds.FieldByName("LAST_NAME")->AsString(), "Young");

    // The same check from the opposite setting. It shows that the earlier values are put back, not
    // that the switches are simply turned off and the read-only flag turned on.
    m.ds.SetAllowInserts(true);
    m.ds.SetAllowUpdates(true);
    m.ds.SetReadOnly(false);
    // The list may be shorter than the field list; here just the first two fields are given
    // values.
    m.ds.CoderInsertRecord({11, "Zed"});
    EXPECT_TRUE(m.ds.AllowInserts());
    EXPECT_TRUE(m.ds.AllowUpdates());
    EXPECT_FALSE(m.ds.ReadOnly());
}

// Every coder operation puts the switches and the read-only flag back when the operation raises,
// and the data set is left browsing the rows it had.
TEST(CustomClientDataset, CoderOperationsRestoreTheSwitchesWhenTheOperationRaises) {
    // One way of failing: failOn prepares the data set so that run raises. The cases fail at
    // different moments, from the before-event through the new record to the post.
    struct Case {
        const char* name;
        std::function<void(Members&)> failOn;
        std::function<void(TtvnCustomClientDataset&)> run;
    };
    auto fail = [](TDataSet&) { DatabaseError("refused by the handler"); };
    const std::vector<Case> cases = {
        {"CoderEdit", [&](Members& m) { m.ds.BeforeEdit = fail; }, [](auto& ds) { ds.CoderEdit(); }},
        {"CoderInsert", [&](Members& m) { m.ds.OnNewRecord = fail; }, [](auto& ds) { ds.CoderInsert(); }},
        {"CoderDelete", [&](Members& m) { m.ds.BeforeDelete = fail; }, [](auto& ds) { ds.CoderDelete(); }},
        {"CoderInsertRecord", [&](Members& m) { m.ds.BeforePost = fail; },
         [](auto& ds) { ds.CoderInsertRecord({12, "Never"}); }},
        // A required field without a value: the post inside the insert-record operation raises.
        {"CoderInsertRecord without key", [](Members&) {}, [](auto& ds) { ds.CoderInsertRecord({QVariant(), "NoKey"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so a failing handler from one case cannot affect the next.
        Members m;
        m.ds.SetAllowInserts(false);
        m.ds.SetAllowUpdates(false);
        m.ds.SetAllowDeletes(false);
        m.ds.SetReadOnly(true);
        const QString before = m.Snapshot();
        c.failOn(m);
        EXPECT_THROW(c.run(m.ds), EDatabaseError);
        EXPECT_FALSE(m.ds.AllowInserts());
        EXPECT_FALSE(m.ds.AllowUpdates());
        EXPECT_FALSE(m.ds.AllowDeletes());
        EXPECT_TRUE(m.ds.ReadOnly());
        EXPECT_FALSE(m.ds.InCoderInsert);
        EXPECT_EQ(m.ds.State(), dsBrowse);
        // The snapshot includes the change count, so a half-made insert must leave neither a row
        // nor a log entry.
        EXPECT_EQ(m.Snapshot(), before);
    }
}

TEST(CustomClientDataset, ADetailDataSetFetchesEveryRowAtOpen) {
    auto masterRows = MemberRows();
    TtvnCustomClientDataset master;
    master.SetProvider(masterRows.get());
    master.Open();
    TDataSource source(&master);

    Members detail;
    detail.ds.Close();
    // Without a master the packet size is respected: opening fetches the first two of the five
    // rows.
    detail.ds.PacketRecords = 2;
    detail.ds.Open();
    EXPECT_EQ(detail.ds.PacketRecords, 2);
    EXPECT_EQ(detail.ds.RowsHeld(), 2);

    detail.ds.Close();
    detail.ds.SetMasterSource(&source);
    detail.ds.Open();
    // Opening with a master source overwrites the packet size of 2 with 0, and all five rows are
    // held at once. A caller who later removes the master has to set the size again.
    EXPECT_EQ(detail.ds.PacketRecords, 0);
    EXPECT_EQ(detail.ds.RowsHeld(), 5);
}

TEST(CustomClientDataset, ApplyRangeMakesTheEndEqualTheStart) {
    Members m;
    m.ds.SetIndexFieldNames("CODE;SUB");

    // From here until the range is applied, field assignments fill the start key of the range and
    // do not change the current record.
    m.ds.SetRangeStart();
    m.ds.FieldByName("CODE")->SetAsString("A");
    m.ds.tvnApplyRange();
    EXPECT_EQ(m.ds.State(), dsBrowse);
    // Only CODE was given, so every row with CODE "A" is inside, whatever its SUB.
    EXPECT_EQ(Rows(m.ds), (QStringList{"1 Smith Anna", "2 jones Bob", "4 Smith Dora"}));

    // With a key count, exactly that many index fields limit the range.
    m.ds.SetRangeStart();
    m.ds.FieldByName("CODE")->SetAsString("A");
    m.ds.FieldByName("SUB")->SetAsInteger(1);
    m.ds.KeyFieldCount = 2;
    m.ds.tvnApplyRange();
    // With two key fields the range runs from A/1 to A/1, which drops row 2 from the previous
    // result.
    EXPECT_EQ(Rows(m.ds), (QStringList{"1 Smith Anna", "4 Smith Dora"}));
    m.ds.KeyFieldCount = 1;
    m.ds.SetRangeStart();
    m.ds.FieldByName("CODE")->SetAsString("B");
    m.ds.FieldByName("SUB")->SetAsInteger(7);
    m.ds.tvnApplyRange();
    // With a count of 1 the SUB value 7 plays no part, and CODE "B" alone selects the row.
    EXPECT_EQ(Rows(m.ds), (QStringList{"3 Brown Carl"}));
    m.ds.KeyFieldCount = -1;

    m.ds.SetRangeStart();
    m.ds.FieldByName("CODE")->SetAsString("Z");
    m.ds.tvnApplyRange();
    // A key that matches nothing gives an empty data set, not an error.
    EXPECT_TRUE(m.ds.IsEmpty());

    m.ds.CancelRange();
    EXPECT_EQ(m.ds.RecordCount(), 5);
}

TEST(CustomClientDataset, ApplyRangeNeedsAnIndex) {
    Members m;
    // No index fields have been chosen here, so there is no key to build a range on and the call
    // raises.
    EXPECT_THROW(m.ds.tvnApplyRange(), EDatabaseError);
}

namespace {

// The using declaration makes the method public in this struct, so the test can call it directly.
struct QueryOwner : TtvnCustomClientDataset {
    using TtvnCustomClientDataset::SetQueryDefaultFields;
};

}  // namespace

TEST(CustomClientDataset, QueryDefaultFieldsTrueForgetsTheQuerysFields) {
    QueryOwner owner;
    TLiteQuery query;
    query.FieldDefs().Add("ID", TFieldType::ftInteger);
    query.FieldDefs().Updated = true;
    query.AddField<TIntegerField>("ID");

    owner.SetQueryDefaultFields(query, false);
    EXPECT_EQ(query.FieldCount(), 1);
    EXPECT_EQ(query.FieldDefs().Count(), 1);

    // True drops the field objects and the definitions and clears Updated, so the definitions no
    // longer count as current. The call with false above left all of them alone.
    owner.SetQueryDefaultFields(query, true);
    EXPECT_EQ(query.FieldCount(), 0);
    EXPECT_EQ(query.FieldDefs().Count(), 0);
    EXPECT_FALSE(query.FieldDefs().Updated);
}
