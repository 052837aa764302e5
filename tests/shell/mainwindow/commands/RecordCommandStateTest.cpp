// The Records menu's enabling over the active screen's data set: its state, whether it can be
// modified, its own insert, delete and update switches, and a focused read-only grid; and the facts
// read from a real entry screen with a grid on a client data set.
#include "shell/mainwindow/commands/RecordCommandState.h"

#include "components/grid/tvnDBGrid.h"
#include "db/datasets/tvnCustomClientDataset.h"
#include "framework/forms/Entry.h"
#include "platform/data/DataSource.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Checks the enabling of the record commands in two steps. Compute turns a plain set of facts into
// enabled flags, and the table test feeds it facts built by hand with Inputs. Of gathers the same
// facts from a form and its focused control, and the last test passes its result on to Compute.
// The facts are a snapshot, so Of is called again after each change to the data set or the grid.
// Here the flags that always move together share one expected value.
struct Expected {
    bool navigate, insert, remove, saveCancel;
};

// The defaults describe a writable data set without rights switches, so a case names only what
// differs. The six flags are all bool and go by position, so a swapped pair still compiles and
// silently tests something else.
TRecordCommandInputs Inputs(TDataSetState state, bool canModify = true, bool switches = false, bool inserts = true,
                            bool deletes = true, bool updates = true, bool gridReadOnly = false) {
    TRecordCommandInputs in;
    in.HasDataSet = true;
    in.State = state;
    in.CanModify = canModify;
    // The three Allow values count only when this is true. With it false and all three refused, an
    // editing data set still has every command enabled.
    in.HasRightsSwitches = switches;
    in.AllowInserts = inserts;
    in.AllowDeletes = deletes;
    in.AllowUpdates = updates;
    in.FocusedGridReadOnly = gridReadOnly;
    in.TableName = QStringLiteral("MEMBER");
    // This alone enables refreshing the form; the default facts leave it unset and the command is
    // disabled.
    in.OtherActiveForm = true;
    return in;
}

TEST(RecordCommandState, EnablingFollowsTheDataSetStateAndItsRights) {
    struct Case {
        const char* name;
        TRecordCommandInputs in;
        Expected expected;
    };
    TRecordCommandInputs none;
    // A state and a right must both agree. Browsing has nothing to save, so save and cancel are
    // off; with updates refused they stay off even while editing, though insert and delete remain.
    // A data set that cannot be modified and a read-only grid each leave navigation alone.
    const std::vector<Case> cases = {
        {"no data set: nothing", none, {false, false, false, false}},
        {"browsing", Inputs(dsBrowse), {true, true, true, false}},
        {"editing", Inputs(dsEdit), {true, true, true, true}},
        {"inserting", Inputs(dsInsert), {true, true, true, true}},
        {"inactive data set still navigates", Inputs(dsInactive), {true, true, true, false}},
        {"read-only data set: navigation only", Inputs(dsEdit, false), {true, false, false, false}},
        {"read-only grid: navigation only", Inputs(dsEdit, true, false, true, true, true, true), {true, false, false, false}},
        {"switches refuse inserts", Inputs(dsEdit, true, true, false, true, true), {true, false, true, true}},
        {"switches refuse deletes", Inputs(dsBrowse, true, true, true, false, true), {true, true, false, false}},
        {"switches refuse updates", Inputs(dsEdit, true, true, true, true, false), {true, true, true, false}},
        {"switches without the client data set do not count", Inputs(dsEdit, true, false, false, false, false),
         {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRecordCommandState s = TRecordCommandState::Compute(c.in);
        EXPECT_EQ(s.NextEnabled, c.expected.navigate);
        EXPECT_EQ(s.PreviousEnabled, c.expected.navigate);
        EXPECT_EQ(s.FirstEnabled, c.expected.navigate);
        EXPECT_EQ(s.LastEnabled, c.expected.navigate);
        // Refreshing the table counts as navigation: it stays available on a read-only data set.
        EXPECT_EQ(s.RefreshTableEnabled, c.expected.navigate);
        EXPECT_EQ(s.InsertEnabled, c.expected.insert);
        EXPECT_EQ(s.DeleteEnabled, c.expected.remove);
        EXPECT_EQ(s.SaveEnabled, c.expected.saveCancel);
        EXPECT_EQ(s.CancelEnabled, c.expected.saveCancel);
    }
}

TEST(RecordCommandState, CaptionsNameTheTableAndRefreshFormNeedsAnotherForm) {
    TRecordCommandState s = TRecordCommandState::Compute(Inputs(dsBrowse));
    EXPECT_EQ(s.Caption(QStringLiteral("&Next")), QStringLiteral("&Next MEMBER"));
    EXPECT_TRUE(s.RefreshFormEnabled);
    TRecordCommandInputs none;
    s = TRecordCommandState::Compute(none);
    // The caption is the command, a space and the table name, so without a table the space stays
    // at the end.
    EXPECT_EQ(s.Caption(QStringLiteral("&Delete")), QStringLiteral("&Delete "));
    EXPECT_FALSE(s.RefreshFormEnabled);
}

// An entry screen with a grid and an edit box on the same client data set.
struct TEntryScreen {
    // The form is declared before the grid and the edit box because their initializers use it as
    // parent, and members are built in the order of declaration. As its children, both are deleted
    // by the form.
    TEntryForm form;
    TtvnCustomClientDataset members;
    TDataSource source;
    TtvnDBGrid* grid = new TtvnDBGrid(&form);
    QLineEdit* plain = new QLineEdit(&form);

    TEntryScreen() {
        // With no other table name given, this name is what the menu captions show.
        members.SetName(QStringLiteral("MemberCDS"));
        members.FieldDefs().Add(QStringLiteral("MEMBER_ID"), TFieldType::ftString, 11);
        members.FieldDefs().Add(QStringLiteral("LAST_NAME"), TFieldType::ftString, 30);
        members.CreateDataSet();
        members.AppendRecord({QStringLiteral("100-01"), QStringLiteral("Okafor")});
        members.AppendRecord({QStringLiteral("100-02"), QStringLiteral("Lindqvist")});
        source.SetDataSet(&members);
        // The form is told of the source and the grid is bound to it; the edit box gets no source,
        // which the last test relies on.
        form.AddDataSource(&source);
        grid->SetDataSource(&source);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(grid);
        layout->addWidget(plain);
    }
};

TEST(RecordCommandState, TheFactsComeFromTheFocusedControlOfAnEntryScreen) {
    TEntryScreen screen;
    // The screen is never shown and so has no real focus; the control that counts as focused is
    // passed in instead.
    TRecordCommandInputs in = TRecordCommandInputs::Of(&screen.form, screen.grid, nullptr);
    EXPECT_EQ(in.Source, &screen.source);
    EXPECT_TRUE(in.HasDataSet);
    EXPECT_TRUE(in.HasRightsSwitches);
    EXPECT_EQ(in.TableName, QStringLiteral("MemberCDS"));
    TRecordCommandState s = TRecordCommandState::Compute(in);
    EXPECT_TRUE(s.InsertEnabled);
    EXPECT_TRUE(s.DeleteEnabled);
    // Appending the records left the data set browsing, so there is nothing to save yet.
    EXPECT_FALSE(s.SaveEnabled);

    screen.members.Edit();
    // This data set has rights switches, so the refusal counts at once, even in the middle of an
    // edit.
    screen.members.SetAllowDeletes(false);
    s = TRecordCommandState::Compute(TRecordCommandInputs::Of(&screen.form, screen.grid, nullptr));
    EXPECT_TRUE(s.SaveEnabled);
    EXPECT_FALSE(s.DeleteEnabled) << "the data set's own switch";
    // Ends the edit but leaves deletes refused, so the checks below say nothing about deleting.
    screen.members.Cancel();

    screen.grid->SetReadOnly(true);
    s = TRecordCommandState::Compute(TRecordCommandInputs::Of(&screen.form, screen.grid, nullptr));
    EXPECT_TRUE(s.NextEnabled) << "a read-only grid keeps navigation";
    EXPECT_FALSE(s.InsertEnabled);
    EXPECT_FALSE(s.SaveEnabled);

    // A control without a data source, or a form that is not an entry screen, offers no records.
    EXPECT_FALSE(TRecordCommandInputs::Of(&screen.form, screen.plain, nullptr).HasDataSet);
    QWidget other;
    // The grid does have a source here, so it is the form that rules it out: both the form and the
    // control must qualify.
    EXPECT_FALSE(TRecordCommandInputs::Of(&other, screen.grid, nullptr).HasDataSet);
}

}  // namespace
