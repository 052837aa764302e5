/*
 * Checks what a control's link hears from a data set through the data source between them. A
 * recording link writes down each notification as text, so a test can compare the exact order
 * after opening, scrolling, editing, posting and closing. The traffic also runs the other way:
 * before a post the link is asked for its pending text. Later tests cover muted notifications, a
 * destroyed data set, and calculated values being ready when a link is told of the opening.
 */
#include "platform/data/MemberTable.h"
#include "platform/data/DataSource.h"

#include <gtest/gtest.h>

namespace {

// A control's link: writes its pending text on UpdateData and records what it hears.
struct EditLink : TDataLink {
    // Notifications in the order they came; flags are written as 1 or 0, and \"*\" stands for a
    // call without a particular field.
    QStringList heard;
    QString pendingText;
    void ActiveChanged() override { heard << QString("active:%1").arg(Active()); }
    void EditingChanged() override { heard << QString("editing:%1").arg(Editing()); }
    void RecordChanged(TField* f) override { heard << "record:" + (f ? f->FieldName() : QString("*")); }
    void DataSetChanged() override { heard << "changed"; }
    void DataSetScrolled(int distance) override { heard << QString("scrolled:%1").arg(distance); }
    // Writes nothing while pendingText is empty, so tests that leave it unset see no extra field
    // change on Post.
    void UpdateData() override {
        if (!pendingText.isEmpty())
            DataSet()->FieldByName("LAST_NAME")->SetAsString(pendingText);
    }
};

TEST(DataSource, LinksHearStateScrollsAndFieldChanges) {
    auto ds = MakeMembers();
    ds->Close();
    TDataSource source(ds.get());
    QStringList states, changes;
    source.OnStateChange = [&](TDataSource& s) { states << QString::number(s.State()); };
    source.OnDataChange = [&](TDataSource&, TField* f) { changes << (f ? f->FieldName() : QString("*")); };
    EditLink link;
    link.SetDataSource(&source);
    // Opened after the link is attached, so the opening itself is the first thing heard.
    ds->Open();
    ds->Next();
    link.pendingText = "Typed";
    EXPECT_TRUE(link.Edit());
    ds->FieldByName("FIRST_NAME")->SetAsString("Bobby");
    ds->Post();  // the control's pending text goes in before the record is written
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), "Typed");
    // The link does not hear the change it wrote itself; the source's event does.
    EXPECT_EQ(link.heard, (QStringList{"active:1", "scrolled:1", "editing:1", "record:*", "record:FIRST_NAME",
                                       "editing:0", "changed"}));
    // State numbers in order: 1 after Open, 2 after Edit, 1 again after Post.
    EXPECT_EQ(states, (QStringList{"1", "2", "1"}));
    EXPECT_EQ(changes, (QStringList{"*", "*", "FIRST_NAME", "LAST_NAME", "*"}));
    source.AutoEdit = false;
    // With AutoEdit off, a link's request to edit is turned down and the data set stays in browse.
    EXPECT_FALSE(link.Edit());
    ds->Close();
    EXPECT_EQ(link.heard.last(), "active:0");
    EXPECT_EQ(source.State(), dsInactive);
}

TEST(DataSource, DisabledControlsHearOneChangeAtTheEnd) {
    auto ds = MakeMembers();
    TDataSource source(ds.get());
    EditLink link;
    link.SetDataSource(&source);
    // Drops whatever attaching to an already open data set recorded, so the later comparison
    // covers just the muted stretch.
    link.heard.clear();
    ds->DisableControls();
    ds->Next();
    ds->Next();
    ds->Edit();
    ds->FieldByName("FIRST_NAME")->SetAsString("X");
    ds->Post();
    EXPECT_TRUE(ds->ControlsDisabled());
    EXPECT_TRUE(link.heard.isEmpty());
    ds->EnableControls();
    EXPECT_EQ(link.heard, QStringList{"changed"});
    source.SetEnabled(false);
    EXPECT_FALSE(link.Active());
    ds->Next();
    // Still the last entry: the Next after disabling the source was not passed on.
    EXPECT_EQ(link.heard.last(), "active:0");
}

TEST(DataSource, DestroyingTheDataSetLeavesLinksInactive) {
    auto ds = MakeMembers();
    TDataSource source(ds.get());
    EditLink link;
    link.SetDataSource(&source);
    // The source and link outlive the data set here, so both must let go of it while it is being
    // destroyed.
    ds.reset();
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.heard.last(), "active:0");
}

}  // namespace

namespace {

// A control bound to a calculated field: what it shows when the data set opens.
struct CalculatedTextLink : TDataLink {
    QString shown;
    // Reads the field from inside the notification, so the calculated value has to exist before
    // links are told that the data set is active.
    void ActiveChanged() override { shown = Active() ? DataSet()->FieldByName("FULL")->AsString() : QString(); }
};

TEST(DataSource, AControlOnACalculatedFieldShowsItsValueAsTheDataSetOpens) {
    TClientDataSet ds;
    auto* id = ds.AddField<TIntegerField>("ID");
    auto* full = ds.AddField<TStringField>("FULL", fkCalculated);
    full->SetSize(50);
    auto* name = ds.AddField<TStringField>("NAME");
    ds.OnCalcFields = [&](TDataSet&) { full->SetAsString(QString("#%1 %2").arg(id->AsInteger()).arg(name->AsString())); };
    ds.CreateDataSet();
    // The null keeps FULL's place between ID and NAME; its value comes from OnCalcFields.
    ds.AppendRecord({1, QVariant(), "Ann"});
    ds.First();
    TDataSource source(&ds);
    CalculatedTextLink link;
    link.SetDataSource(&source);
    // Closing clears the shown text, so the final check can pass only through the notification
    // sent by Open.
    ds.Close();
    ds.Open();
    EXPECT_EQ(link.shown, "#1 Ann");
}

}  // namespace
