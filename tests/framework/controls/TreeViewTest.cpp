// The data-aware tree on its own: nodes ordered by number (negative and large keys) or text and
// reversed per level, the node texts, the refresh bounds, a build error shown instead of a part of the
// tree, the detail screen's posts updating and adding nodes, a partial rebuild, and a delete whose
// included records cannot all go leaving everything as it was.
#include "framework/controls/tvnDBTreeView.h"

#include "db/datasets/tvnSQLDataset.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

namespace {

// Returns the keys of the direct children only, in the order the tree shows them, so comparing the
// result with a list checks order as well as membership. A null parent stands for the top level,
// which means a failed node lookup passed in here would give the group keys and not an empty list.
QStringList Keys(const QTreeWidgetItem* parent, const TtvnDBTreeView& tree) {
    QStringList keys;
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < count; ++i)
        keys << TtvnDBTreeView::NodeKey(parent ? parent->child(i) : tree.topLevelItem(i));
    return keys;
}

// Two in-memory levels: groups keyed by a number, and their members.
class TreeViewTest : public ::testing::Test {
protected:
    // Builds level 0 from groups_ and level 1 from members_, joined by GROUP_ID. Nothing is read
    // into the tree yet: each test calls a refresh itself, after changing whatever source settings
    // it needs.
    void SetUp() override {
        groups_.FieldDefs().Add(QStringLiteral("GROUP_ID"), TFieldType::ftInteger);
        groups_.FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 20);
        groups_.FieldDefs().Add(QStringLiteral("RATE"), TFieldType::ftFloat);
        groups_.CreateDataSet();
        // The ids are listed in no useful order and picked so that number order and text order
        // differ. As text, 100000 would come before 20 and 3 would come last; as numbers the order
        // is -200000, -5, 3, 20, 100000, 250000.
        const struct {
            int id;
            const char* name;
            double rate;
        } groups[] = {{3, "Three", 1.5},       {-5, "Minus five", -2.25}, {100000, "Hundred thousand", 10},
                      {250000, "Big", 0.5},    {-200000, "Far below", 3}, {20, "Twenty", -100}};
        for (const auto& g : groups)
            groups_.AppendRecord({g.id, QString::fromUtf8(g.name), g.rate});
        members_.FieldDefs().Add(QStringLiteral("GROUP_ID"), TFieldType::ftInteger);
        members_.FieldDefs().Add(QStringLiteral("MEMBER_CODE"), TFieldType::ftString, 10);
        members_.FieldDefs().Add(QStringLiteral("TITLE"), TFieldType::ftString, 20);
        members_.CreateDataSet();
        // The index leads with the group's key and then the member's code, so the rows appended
        // below as B, A, C stand as A, B, C within group 3.
        members_.SetIndexFieldNames(QStringLiteral("GROUP_ID;MEMBER_CODE"));
        members_.AppendRecord({3, QStringLiteral("B"), QStringLiteral("Bee")});
        // A member without a title, for the node texts that have no description to show.
        members_.AppendRecord({3, QStringLiteral("A"), QString()});
        members_.AppendRecord({3, QStringLiteral("C"), QStringLiteral("Sea")});
        // Only groups 3 and 20 have members. Group -5 has none, which the partial rebuild test
        // relies on when it adds one.
        members_.AppendRecord({20, QStringLiteral("Z"), QStringLiteral("Zed")});
        // The order of the Add calls sets the levels: the first source is level 0 and the second
        // is level 1. The pointers are kept so that a test can change a level between two
        // refreshes.
        group_ = tree_.Source.Add();
        group_->ViewDataSet = &groups_;
        group_->IndexField = QStringLiteral("GROUP_ID");
        group_->DescriptionField = QStringLiteral("NAME");
        group_->SortField = QStringLiteral("GROUP_ID");
        member_ = tree_.Source.Add();
        member_->ViewDataSet = &members_;
        member_->IndexField = QStringLiteral("MEMBER_CODE");
        member_->DescriptionField = QStringLiteral("TITLE");
    }
    TDialogTestScope dialogs_;
    // Declared before tree_ and so destroyed after it, which keeps the sources' ViewDataSet
    // pointers valid for as long as the tree exists.
    TClientDataSet groups_, members_;
    TtvnDBTreeView tree_;
    TtvnTreeSource* group_ = nullptr;
    TtvnTreeSource* member_ = nullptr;
};

TEST_F(TreeViewTest, NumbersSortAsNumbersAndEachLevelKeepsItsOwnOrder) {
    tree_.RefreshData(false);
    EXPECT_EQ(Keys(nullptr, tree_), (QStringList{"-200000", "-5", "3", "20", "100000", "250000"}));
    // The name is stored as "Three", so this lookup in small letters also shows that passing false
    // finds a node regardless of case.
    QTreeWidgetItem* three = tree_.GetNodeByText(QStringLiteral("3\t (three)"), false);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(Keys(three, tree_), (QStringList{"A", "B", "C"}));

    // Sorting by a field that is not the key: the rates run 10, 3, 1.5, 0.5, -2.25, -100 from the
    // top, which gives the keys 100000, -200000, 3, 250000, -5, 20.
    group_->SortField = QStringLiteral("RATE");
    group_->AlphaSortType = astDescending;
    tree_.RefreshData(false);
    EXPECT_EQ(Keys(nullptr, tree_), (QStringList{"100000", "-200000", "3", "250000", "-5", "20"}));
    // The descending order belongs to the group level alone, so the members still run upwards. The
    // node is looked up again because the pointer from before the refresh may no longer be good.
    EXPECT_EQ(Keys(tree_.GetNodeByText(QStringLiteral("3\t (Three)"), false), tree_), (QStringList{"A", "B", "C"}));

    group_->SortField = QStringLiteral("NAME");
    group_->AlphaSortType = astAscending;
    tree_.RefreshData(false);
    EXPECT_EQ(Keys(nullptr, tree_).first(), QStringLiteral("250000"));  // "Big"
}

// A node text is the key, then a tab, a space and the descriptions in parentheses, with " -- "
// between description and additional text. Each part appears only when there is something to put
// in it.
TEST_F(TreeViewTest, NodeTextsShowTheKeyAndWhatThereIsToDescribeIt) {
    member_->AdditionalField = QStringLiteral("GROUP_ID");
    tree_.RefreshData(false);
    QTreeWidgetItem* three = tree_.GetNodeByText(QStringLiteral("3\t (Three)"), false);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(TtvnDBTreeView::NodeLevel(three), 0);
    EXPECT_EQ(three->child(0)->text(0), QStringLiteral("A\t (3)"));  // only the additional text
    EXPECT_EQ(three->child(1)->text(0), QStringLiteral("B\t (Bee -- 3)"));
    EXPECT_EQ(TtvnDBTreeView::NodeLevel(three->child(1)), 1);
    // With no additional field and no title, member A has nothing to describe it, so the tab and
    // the parentheses go too and the bare key is left.
    member_->AdditionalField.clear();
    tree_.RefreshData(false);
    EXPECT_EQ(tree_.GetNodeByText(QStringLiteral("3\t (Three)"), false)->child(0)->text(0), QStringLiteral("A"));
}

TEST_F(TreeViewTest, RefreshBoundsAndLevelsDownTo) {
    // A tree without any source has no level to build; a refresh must accept that and leave it
    // empty.
    TtvnDBTreeView empty;
    EXPECT_NO_THROW(empty.RefreshData(true));
    EXPECT_EQ(empty.topLevelItemCount(), 0);

    // The level is included in the build: 0 reads the six groups and stops before their members.
    tree_.RefreshDataToLevel(0, false);
    EXPECT_EQ(tree_.topLevelItemCount(), 6);
    EXPECT_EQ(tree_.GetNodeByText(QStringLiteral("3\t (Three)"), false)->childCount(), 0);
    // -1 is the lowest level accepted and means no level at all, so it empties the tree. With two
    // sources the accepted range is -1 to 1, and the next two calls step just outside it at either
    // end.
    tree_.RefreshDataToLevel(-1, false);
    EXPECT_EQ(tree_.topLevelItemCount(), 0);
    EXPECT_THROW(tree_.RefreshDataToLevel(2, false), std::out_of_range);
    EXPECT_THROW(tree_.RefreshDataToLevel(-2, false), std::out_of_range);
    // A rebuild has to start at a real level, so -1 is refused here although RefreshDataToLevel
    // takes it.
    EXPECT_THROW(tree_.RefreshDataFromLevel(-1, 0), std::out_of_range);

    // Rebuilding from level 1 keeps the groups and reads the members again.
    tree_.RefreshData(false);
    // Group -5 had no members before, so a node under it can only come from reading the members
    // again.
    members_.AppendRecord({-5, QStringLiteral("N"), QStringLiteral("New")});
    // The second argument may be 2 here, while RefreshDataToLevel refuses 2 for the same two
    // sources; the two calls do not share an upper bound.
    tree_.RefreshDataFromLevel(1, 2);
    EXPECT_EQ(tree_.topLevelItemCount(), 6);
    EXPECT_EQ(Keys(tree_.GetNodeByText(QStringLiteral("-5\t (Minus five)"), false), tree_), (QStringList{"N"}));
    // The old member nodes must go before the new ones are read. Otherwise group 3 would list A,
    // B, C twice.
    EXPECT_EQ(Keys(tree_.GetNodeByText(QStringLiteral("3\t (Three)"), false), tree_), (QStringList{"A", "B", "C"}));
}

TEST_F(TreeViewTest, ABuildErrorIsShownAndNoPartOfTheTreeStays) {
    // The fault sits in level 1 only. The group level is still valid, which is what makes the
    // empty tree at the end meaningful: the groups must not stay behind without their members.
    member_->SortField = QStringLiteral("NO_SUCH_FIELD");
    // The answer has to be queued before the refresh, because the message box is shown and
    // answered inside that call.
    TDialogTestHook::Push(mrOk);
    tree_.RefreshData(false);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtError);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains(QStringLiteral("NO_SUCH_FIELD")));
    EXPECT_EQ(tree_.topLevelItemCount(), 0);
}

// SetUp gives neither level an EditFormType, so a double click has no screen to open. It must then
// do nothing at all, without even a message.
TEST_F(TreeViewTest, ALevelWithoutADetailScreenIgnoresADoubleClick) {
    tree_.RefreshData(false);
    tree_.setCurrentItem(tree_.topLevelItem(0));
    tree_.NewDblClick();
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(tree_.DetailForm(), nullptr);
}

// A country and state tree over real tables, edited through SQL data sets.
class TreeViewEditTest : public NoBDEFixture {
protected:
    // The base class goes first because the statements below need its database. The tables are
    // then created and filled from parent to child, as the foreign keys demand.
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_COUNTRY (COUNTRY_CODE varchar(3) not null primary key, NAME varchar(30))"));
        // The reference has no cascade, so a country can be deleted only after its states are
        // gone.
        Exec(QStringLiteral("create table PROBE_STATE (COUNTRY_CODE varchar(3) not null references PROBE_COUNTRY, "
                            "STATE_CODE varchar(3) not null, NAME varchar(30), primary key (COUNTRY_CODE, STATE_CODE))"));
        // No level of the tree shows cities. A city row can therefore block the delete of a state
        // without the tree having a node for it.
        Exec(QStringLiteral("create table PROBE_CITY (COUNTRY_CODE varchar(3) not null, STATE_CODE varchar(3) not null, "
                            "foreign key (COUNTRY_CODE, STATE_CODE) references PROBE_STATE)"));
        Exec(QStringLiteral("insert into PROBE_COUNTRY values ('US', 'United States')"));
        Exec(QStringLiteral("insert into PROBE_COUNTRY values ('CA', 'Canada')"));
        Exec(QStringLiteral("insert into PROBE_STATE values ('US', 'OH', 'Ohio')"));
        Exec(QStringLiteral("insert into PROBE_STATE values ('US', 'TX', 'Texas')"));
        Exec(QStringLiteral("insert into PROBE_STATE values ('CA', 'ON', 'Ontario')"));
        // Only Texas is held by a city. Ohio can be deleted, so a failing delete of the United
        // States has something to undo.
        Exec(QStringLiteral("insert into PROBE_CITY values ('US', 'TX')"));
        for (TtvnSQLDataSet* ds : {&countries_, &countryEdit_, &states_, &stateEdit_})
            ds->SetDatabaseName(TestDatabaseName());
        countries_.SetSQLText(QStringLiteral("select COUNTRY_CODE, NAME from PROBE_COUNTRY"));
        // An edit data set reads a single record by its full key, unlike the view data set, which
        // reads the whole level. The test never fills in the parameters itself; the expected
        // "Texas" later shows that they were set from the selected node.
        countryEdit_.SetSQLText(QStringLiteral("select COUNTRY_CODE, NAME from PROBE_COUNTRY where COUNTRY_CODE = :C"));
        states_.SetSQLText(QStringLiteral("select COUNTRY_CODE, STATE_CODE, NAME from PROBE_STATE"));
        states_.SetIndexFieldNames(QStringLiteral("COUNTRY_CODE;STATE_CODE"));
        stateEdit_.SetSQLText(QStringLiteral(
            "select COUNTRY_CODE, STATE_CODE, NAME from PROBE_STATE where COUNTRY_CODE = :C and STATE_CODE = :S"));
        // Only the two view data sets are opened here. The edit data sets stay closed until a test
        // opens a detail or adds a record.
        countries_.Open();
        states_.Open();
        TtvnTreeSource* country = tree_.Source.Add();
        country->DataSetDescription = QStringLiteral("Country");
        country->ViewDataSet = &countries_;
        country->EditDataSet = &countryEdit_;
        country->IndexField = QStringLiteral("COUNTRY_CODE");
        country->DescriptionField = QStringLiteral("NAME");
        TtvnTreeSource* state = tree_.Source.Add();
        state->DataSetDescription = QStringLiteral("State");
        state->ViewDataSet = &states_;
        state->EditDataSet = &stateEdit_;
        state->IndexField = QStringLiteral("STATE_CODE");
        state->DescriptionField = QStringLiteral("NAME");
        // Must match the name registered on the next line. The country level gets no form, so only
        // states have a detail screen.
        state->EditFormType = QStringLiteral("TProbeStateForm");
        // An empty widget is enough for a screen, since the tests edit and post stateEdit_
        // directly and never use any controls on the form.
        RegisterFormClass(QStringLiteral("TProbeStateForm"), [] { return new QWidget; });
        // Called once both levels have their data sets and before the first refresh. TreeViewTest,
        // which has no edit data sets, goes without it.
        tree_.Loaded();
        tree_.RefreshData(false);
    }
    void TearDown() override {
        // The registration is made by name outside the fixture, so it is taken back here and the
        // next SetUp can make it afresh.
        UnregisterFormClass(QStringLiteral("TProbeStateForm"));
        NoBDEFixture::TearDown();
    }
    // Takes everything that follows "from", so a caller may add a where clause to the table name.
    int Count(const QString& from) { return Scalar(QStringLiteral("select count(*) from ") + from).toInt(); }

    TDialogTestScope dialogs_;
    TtvnSQLDataSet countries_, countryEdit_, states_, stateEdit_;
    TtvnDBTreeView tree_;
};

TEST_F(TreeViewEditTest, TheDetailScreensPostsUpdateAndAddNodes) {
    QTreeWidgetItem* texas = tree_.GetNodeByText(QStringLiteral("TX\t (Texas)"), false);
    ASSERT_NE(texas, nullptr);
    tree_.setCurrentItem(texas);
    // Opens the detail screen for the current node, which is why the node is made current first.
    tree_.NewDblClick();
    ASSERT_NE(tree_.DetailForm(), nullptr);
    ASSERT_EQ(stateEdit_.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Texas"));
    stateEdit_.Edit();
    stateEdit_.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Lone Star"));
    stateEdit_.Post();
    // The same node pointer is read again: the post changes the text of the existing node and does
    // not replace it.
    EXPECT_EQ(texas->text(0), QStringLiteral("TX\t (Lone Star)"));
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PROBE_STATE where STATE_CODE = 'TX'")).toString(),
              QStringLiteral("Lone Star"));

    // A new state under Canada: its parent's key is filled in, and the node appears under Canada.
    QTreeWidgetItem* canada = tree_.GetNodeByText(QStringLiteral("CA\t (Canada)"), false);
    tree_.setCurrentItem(canada);
    // Starts a new record of level 1 under Canada and leaves stateEdit_ in insert mode. The test
    // fills in only the state's own fields.
    tree_.AddNewDetail(1, canada);
    ASSERT_EQ(stateEdit_.State(), dsInsert);
    EXPECT_EQ(stateEdit_.FieldByName(QStringLiteral("COUNTRY_CODE"))->AsString(), QStringLiteral("CA"));
    stateEdit_.FieldByName(QStringLiteral("STATE_CODE"))->SetAsString(QStringLiteral("QC"));
    stateEdit_.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Quebec"));
    stateEdit_.Post();
    // The new node takes its place in key order, after ON, and becomes the current one.
    EXPECT_EQ(Keys(canada, tree_), (QStringList{"ON", "QC"}));
    EXPECT_EQ(tree_.currentItem()->text(0), QStringLiteral("QC\t (Quebec)"));
    EXPECT_EQ(Count(QStringLiteral("PROBE_STATE where COUNTRY_CODE = 'CA'")), 2);

    // A post of a data set that no level edits is named in the error.
    tree_.setObjectName(QStringLiteral("CountryTree"));
    // From here on no level edits stateEdit_, yet its posts still reach the tree, which looks for
    // the level by data set and reports that it found none.
    tree_.Source[1]->EditDataSet = nullptr;
    stateEdit_.Edit();
    stateEdit_.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Quebec!"));
    try {
        stateEdit_.Post();
        // Reached only if the post raises nothing, so a missing error cannot pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Datasource not found in tvnDBTree named CountryTree"));
    }
}

TEST_F(TreeViewEditTest, ADeleteThatCannotTakeEveryIncludedRecordLeavesEverything) {
    tree_.setCurrentItem(tree_.GetNodeByText(QStringLiteral("US\t (United States)"), false));
    // The answers are used in the order they are queued: the confirmation, the typed YES, then the
    // error box. All three count as shown, which is why the size below is 3.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("YES"));
    TDialogTestHook::Push(mrOk);  // the error
    EXPECT_FALSE(tree_.DeleteSelectedNode());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 3u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("This Country and included records will be deleted. Continue?"));
    EXPECT_EQ(TDialogTestHook::Shown()[2].type, mtError);
    // Both states are still there although Ohio alone could have been deleted, so the records are
    // deleted as one unit and restored when Texas fails.
    EXPECT_EQ(Count(QStringLiteral("PROBE_STATE where COUNTRY_CODE = 'US'")), 2);  // Ohio came back
    EXPECT_EQ(Count(QStringLiteral("PROBE_COUNTRY")), 2);
    // A failed delete must also end its transaction, or later work on this connection would fall
    // into it.
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_NE(tree_.GetNodeByText(QStringLiteral("OH\t (Ohio)"), false), nullptr);

    // Without the city that holds Texas, the whole country goes.
    Exec(QStringLiteral("delete from PROBE_CITY"));
    // Clears what the first attempt left behind. This time no answer is queued for an error box,
    // since none should appear.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("YES"));
    // The node is not selected again: after the failed delete the United States must still be the
    // current node.
    EXPECT_TRUE(tree_.DeleteSelectedNode());
    // Ontario is the one state left of three.
    EXPECT_EQ(Count(QStringLiteral("PROBE_STATE")), 1);
    EXPECT_EQ(Count(QStringLiteral("PROBE_COUNTRY")), 1);
    EXPECT_EQ(tree_.topLevelItemCount(), 1);
}

}  // namespace
