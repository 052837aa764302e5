// The tree-choice screen over two real related tables (kinds with their items): the edit menu follows
// the selection and the levels, new records land at the right level under the right parent, a
// read-only level loses New and Delete, and deleting needs the word YES in capitals and deletes the
// records included under the node with it.
#include "framework/forms/TreeChoiceEntry.h"

#include "support/NoBDEFixture.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/tvnDBTreeView.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Runs the tree-choice form over two tables, kinds as roots and their items as children, and
// checks menu states, inserts, deletes and detail screens. SetUp describes each level by a source
// holding a view data set for the nodes, an edit data set for single records and the name of a
// registered form class, then builds the tree. The tests pick nodes by their description and call
// the form's or tree's handlers directly. Results are read from the menu items, the state of the
// edit data sets, the dialog hook and the tables themselves.
class TreeChoiceFormTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_KIND (KIND_ID integer not null primary key, NAME varchar(40))"));
        // KIND_ID is a plain column with no foreign key, so the database would neither refuse nor
        // cascade the deletion of a kind that still has items. Whatever happens to the items in
        // the delete test is the tree's doing.
        Exec(QStringLiteral("create table PROBE_ITEM (ITEM_ID integer not null primary key, KIND_ID integer, "
                            "NAME varchar(40))"));
        Exec(QStringLiteral("insert into PROBE_KIND values (1, 'Dues')"));
        Exec(QStringLiteral("insert into PROBE_KIND values (2, 'Fees')"));
        Exec(QStringLiteral("insert into PROBE_ITEM values (11, 1, 'Monthly')"));
        Exec(QStringLiteral("insert into PROBE_ITEM values (12, 1, 'Yearly')"));
        Exec(QStringLiteral("insert into PROBE_ITEM values (21, 2, 'Initiation')"));
        for (TtvnSQLDataSet* ds : {&kinds_, &kindEdit_, &items_, &itemEdit_})
            ds->SetDatabaseName(TestDatabaseName());
        kinds_.SetSQLText(QStringLiteral("SELECT KIND_ID, NAME FROM PROBE_KIND"));
        kindEdit_.SetSQLText(QStringLiteral("SELECT KIND_ID, NAME FROM PROBE_KIND WHERE KIND_ID = :KIND_ID"));
        items_.SetSQLText(QStringLiteral("SELECT KIND_ID, ITEM_ID, NAME FROM PROBE_ITEM"));
        // Orders the items by parent first and own key second, so rows of one kind lie together:
        // (1,11), (1,12), (2,21).
        items_.SetIndexFieldNames(QStringLiteral("KIND_ID;ITEM_ID"));
        // An item is looked up by its parent's key as well as its own. For Initiation the two
        // parameters are 2 and 21.
        itemEdit_.SetSQLText(QStringLiteral(
            "SELECT ITEM_ID, KIND_ID, NAME FROM PROBE_ITEM WHERE KIND_ID = :KIND_ID AND ITEM_ID = :ITEM_ID"));
        kinds_.Open();
        items_.Open();
        form_ = std::make_unique<TTreeChoiceEntryForm>();
        TtvnDBTreeView* tree = form_->TreeViewVar;
        // The order of adding sets the levels: the first source describes the roots, the second
        // their children.
        TtvnTreeSource* kind = tree->Source.Add();
        kind->DataSetDescription = QStringLiteral("charge type");
        kind->ViewDataSet = &kinds_;
        kind->EditDataSet = &kindEdit_;
        kind->IndexField = QStringLiteral("KIND_ID");
        kind->DescriptionField = QStringLiteral("NAME");
        kind->SortField = QStringLiteral("NAME");
        kind->EditFormType = QStringLiteral("TProbeKindForm");
        TtvnTreeSource* item = tree->Source.Add();
        item->DataSetDescription = QStringLiteral("charge");
        item->ViewDataSet = &items_;
        item->EditDataSet = &itemEdit_;
        item->IndexField = QStringLiteral("ITEM_ID");
        item->DescriptionField = QStringLiteral("NAME");
        item->SortField = QStringLiteral("NAME");
        item->EditFormType = QStringLiteral("TProbeItemForm");
        // Plain widgets stand as detail screens under the names given in EditFormType. The names
        // go into a registry outside the fixture, which is why TearDown takes them out again.
        RegisterFormClass(QStringLiteral("TProbeKindForm"), [] { return new QWidget; });
        RegisterFormClass(QStringLiteral("TProbeItemForm"), [] { return new QWidget; });
        tree->Loaded();
        // Builds the nodes, which needs both views open and both sources described.
        tree->RefreshData(false);
    }
    void TearDown() override {
        // The tree's sources point at the data sets of this fixture, so the form goes while they
        // still exist and before its form classes are unregistered.
        form_.reset();
        UnregisterFormClass(QStringLiteral("TProbeKindForm"));
        UnregisterFormClass(QStringLiteral("TProbeItemForm"));
        NoBDEFixture::TearDown();
    }
    // The node whose description is `name` ("1<tab> (Dues)").
    QTreeWidgetItem* Node(const QString& name) {
        // Walks the whole tree, children included, and returns the first match. The opening " ("
        // is part of the comparison, so a name must match in full: "ly" would not find "11<tab>
        // (Monthly)". The delete tests rely on null for a node that is gone.
        for (QTreeWidgetItemIterator it(form_->TreeViewVar); *it; ++it)
            if ((*it)->text(0).endsWith(QStringLiteral(" (") + name + u')'))
                return *it;
        return nullptr;
    }
    void Select(const QString& text) {
        QTreeWidgetItem* node = Node(text);
        // Stops here with the name in the message instead of making a null item current.
        ASSERT_NE(node, nullptr) << text.toStdString();
        form_->TreeViewVar->setCurrentItem(node);
    }
    int Count(const QString& table) {
        // The text is appended after "from", so a condition may follow the table name, as in
        // "PROBE_ITEM where KIND_ID = 2".
        return Scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }

    TDialogTestScope dialogs_;
    TtvnSQLDataSet kinds_, kindEdit_, items_, itemEdit_;
    std::unique_ptr<TTreeChoiceEntryForm> form_;
};

TEST_F(TreeChoiceFormTest, TreeHangsEachRowUnderItsParent) {
    TtvnDBTreeView* tree = form_->TreeViewVar;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // A node's text is its key, a tab, a blank and the description in brackets.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("1\t (Dues)"));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("12\t (Yearly)"));
    // Levels count from zero: a kind is at 0, an item at 1.
    EXPECT_EQ(TtvnDBTreeView::NodeLevel(Node(QStringLiteral("Initiation"))), 1);
    form_->show();
    form_->Expand1Click();
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    // The test selected nothing itself; the first root is current once the tree has been shown and
    // expanded.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    form_->FullCollapse1Click();
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
}

TEST_F(TreeChoiceFormTest, EditMenuFollowsTheSelection) {
    form_->show();
    // Qt keeps the selection apart from the current item, and this call clears only the selection.
    // With none, the menu offers a new root and nothing else.
    form_->TreeViewVar->clearSelection();
    form_->EditMenuPopup();
    EXPECT_EQ(form_->NewRoot->text(), QStringLiteral("&New charge type"));
    EXPECT_TRUE(form_->NewRoot->isEnabled());
    EXPECT_FALSE(form_->Edit1->isEnabled());
    EXPECT_FALSE(form_->Delete1->isEnabled());
    EXPECT_FALSE(form_->NewSibling->isVisible());
    EXPECT_FALSE(form_->NewChild->isVisible());

    Select(QStringLiteral("Dues"));
    form_->EditMenuPopup();
    EXPECT_EQ(form_->Edit1->text(), QStringLiteral("&Edit charge type"));
    EXPECT_TRUE(form_->Edit1->isEnabled());
    EXPECT_FALSE(form_->NewSibling->isVisible());  // roots come from the root item
    EXPECT_TRUE(form_->NewChild->isVisible());
    EXPECT_EQ(form_->NewChild->text(), QStringLiteral("New charge"));

    // Monthly is on the last level, so the choices turn round: a sibling can be added, a child
    // cannot.
    Select(QStringLiteral("Monthly"));
    form_->EditMenuPopup();
    EXPECT_EQ(form_->Delete1->text(), QStringLiteral("&Delete charge"));
    EXPECT_TRUE(form_->NewSibling->isVisible());
    EXPECT_EQ(form_->NewSibling->text(), QStringLiteral("New charge"));
    EXPECT_FALSE(form_->NewChild->isVisible());  // the last level has no children
    EXPECT_FALSE(form_->RefreshLevel1->isVisible());
}

TEST_F(TreeChoiceFormTest, NewRecordsLandUnderTheRightParent) {
    form_->show();
    Select(QStringLiteral("Fees"));
    // The menu item passed in decides the level. From Fees, key 2, a new child goes to the item
    // data set with KIND_ID already filled with 2.
    form_->EditNewRecord(form_->NewChild);
    ASSERT_EQ(itemEdit_.State(), dsInsert);
    EXPECT_EQ(itemEdit_.FieldByName(QStringLiteral("KIND_ID"))->AsString(), QStringLiteral("2"));
    // Leaves insert state without storing a row, so the next EditNewRecord is checked from a fresh
    // start.
    itemEdit_.Cancel();

    Select(QStringLiteral("Monthly"));
    // A sibling takes its parent from the selected node's parent: Monthly hangs under Dues, so
    // KIND_ID is 1.
    form_->EditNewRecord(form_->NewSibling);
    ASSERT_EQ(itemEdit_.State(), dsInsert);
    EXPECT_EQ(itemEdit_.FieldByName(QStringLiteral("KIND_ID"))->AsString(), QStringLiteral("1"));
    itemEdit_.Cancel();

    // Monthly is still selected, but a new root ignores that and inserts into the kinds.
    form_->EditNewRecord(form_->NewRoot);
    EXPECT_EQ(kindEdit_.State(), dsInsert);
    kindEdit_.Cancel();
}

TEST_F(TreeChoiceFormTest, ReadOnlyLevelLosesNewAndDelete) {
    // Only the second level is made read-only; the kinds keep all their rights, which the checks
    // on NewRoot and on Dues depend on.
    itemEdit_.SetReadOnly(true);
    form_->show();
    Select(QStringLiteral("Monthly"));
    form_->UpdateMenuForNode();
    // The record can still be opened on a read-only level; only adding and deleting go.
    EXPECT_TRUE(form_->Edit1->isEnabled());
    EXPECT_FALSE(form_->NewSibling->isEnabled());
    EXPECT_FALSE(form_->Delete1->isEnabled());
    EXPECT_TRUE(form_->NewRoot->isEnabled());
    Select(QStringLiteral("Dues"));
    form_->UpdateMenuForNode();
    // Delete follows the selected node's own level, whereas NewChild follows the level below,
    // where the record would be added.
    EXPECT_TRUE(form_->Delete1->isEnabled());
    EXPECT_FALSE(form_->NewChild->isEnabled());  // the next level is read-only
}

TEST_F(TreeChoiceFormTest, DeleteNeedsUppercaseYesAndTakesTheIncludedRecords) {
    form_->show();
    Select(QStringLiteral("Yearly"));
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("yes"));
    // Answers in the order the dialogs come: OK to the warning, the word, then No to another try.
    // The refusal must leave both the row and its node.
    TDialogTestHook::Push(mrNo);
    EXPECT_FALSE(form_->TreeViewVar->DeleteSelectedNode());
    EXPECT_EQ(Count(QStringLiteral("PROBE_ITEM")), 3);
    EXPECT_NE(Node(QStringLiteral("Yearly")), nullptr);

    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("YES"));
    EXPECT_TRUE(form_->TreeViewVar->DeleteSelectedNode());
    EXPECT_EQ(Count(QStringLiteral("PROBE_ITEM")), 2);
    EXPECT_EQ(Node(QStringLiteral("Yearly")), nullptr);

    // The message says the included records go: the charge type's charges go with it, in one transaction.
    Select(QStringLiteral("Fees"));
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("YES"));
    EXPECT_TRUE(form_->TreeViewVar->DeleteSelectedNode());
    EXPECT_EQ(Count(QStringLiteral("PROBE_KIND")), 1);
    // Fees had one item, 21, which must go with it. Of the three items Yearly went earlier, so one
    // remains: Monthly, under Dues.
    EXPECT_EQ(Count(QStringLiteral("PROBE_ITEM where KIND_ID = 2")), 0);
    EXPECT_EQ(Count(QStringLiteral("PROBE_ITEM")), 1);
    EXPECT_EQ(Node(QStringLiteral("Initiation")), nullptr);
    // The deletion must have finished its transaction, not left it open for the next statement.
    EXPECT_FALSE(database_->InTransaction());
    // Rebuilding from the views does not bring the nodes back.
    form_->TreeViewVar->RefreshData(false);
    EXPECT_EQ(Node(QStringLiteral("Fees")), nullptr);
}

TEST_F(TreeChoiceFormTest, DoubleClickFindsTheRecordOrSaysSo) {
    form_->show();
    Select(QStringLiteral("Initiation"));
    // The Edit button does the same work as a double-click: it finds the selected node's record
    // and shows the level's detail screen.
    form_->EditTBClick();
    ASSERT_TRUE(itemEdit_.Active());
    EXPECT_EQ(itemEdit_.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Initiation"));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    ASSERT_NE(form_->TreeViewVar->DetailForm(), nullptr);
    EXPECT_TRUE(form_->TreeViewVar->DetailForm()->isVisible());

    // A second double-click on the same level leaves one detail screen.
    Select(QStringLiteral("Monthly"));
    form_->TreeViewVar->OnDblClick();
    EXPECT_EQ(itemEdit_.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Monthly"));
    int detailScreens = 0;
    // Detail screens are children of the tree yet windows of their own. The isWindow test leaves
    // out the tree's inner widgets, such as its viewport and scroll bars.
    for (QObject* child : form_->TreeViewVar->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && w->isWindow())
            ++detailScreens;
    EXPECT_EQ(detailScreens, 1);

    // The rows go behind the tree's back, so the Fees node still stands while its record does not.
    // Opening it must end in one message.
    Exec(QStringLiteral("delete from PROBE_ITEM where KIND_ID = 2"));
    Exec(QStringLiteral("delete from PROBE_KIND where KIND_ID = 2"));
    kindEdit_.Close();
    Select(QStringLiteral("Fees"));
    TDialogTestHook::Push(mrOk);
    form_->TreeViewVar->OnDblClick();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Record could not be found."));
}

TEST_F(TreeChoiceFormTest, RoleWithoutEditRightLeavesDoubleClicksWithoutEffect) {
    QObject owner;
    TtvnDatabase application(&owner);
    application.SecurityType = stCustom;
    int formRights = 0;
    // Counts the calls and changes no rights; the rights under test come from the menu hook below.
    application.OnCustomSetDataControls = [&](QWidget*, bool) { ++formRights; };
    // Plays the role's restrictions by disabling two menu items by object name. The form must
    // derive AllowEdit and AllowDelete from them, while AllowInsert stays, as no New item is
    // touched.
    application.OnCustomResetMenu = [](QObject* menu) {
        for (QAction* item : static_cast<QMenu*>(menu)->actions())
            if (item->objectName() == QStringLiteral("Edit1") || item->objectName() == QStringLiteral("Delete1"))
                item->setEnabled(false);
    };
    form_->show();
    EXPECT_EQ(formRights, 2);  // once by the entry form's first show, once by the tree screen's
    EXPECT_FALSE(form_->AllowEdit);
    EXPECT_FALSE(form_->AllowDelete);
    EXPECT_TRUE(form_->AllowInsert);
    EXPECT_TRUE(form_->EditTB()->isEnabled());
    // The handler is empty, so it cannot be called here as in the other tests. The tree's own
    // signal is emitted instead, and no record may open.
    EXPECT_FALSE(form_->TreeViewVar->OnDblClick);
    Select(QStringLiteral("Initiation"));
    emit form_->TreeViewVar->itemDoubleClicked(Node(QStringLiteral("Initiation")), 0);
    EXPECT_FALSE(itemEdit_.Active());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

}  // namespace

// The button still exists and can be reached through ReportTB, but takes no room. QToolBar
// represents each widget added to it by an action, and it is that action's visibility that decides
// whether a place is kept, so the test looks beyond the button's own state.
TEST_F(TreeChoiceFormTest, TheReportsButtonIsNotInTheToolbar) {
    form_->show();
    QToolButton* reports = form_->ReportTB();
    ASSERT_NE(reports, nullptr);
    EXPECT_FALSE(reports->isVisible());
    // Nothing of it takes a place among the toolbar's buttons.
    auto* toolbar = qobject_cast<QToolBar*>(reports->parentWidget());
    // Asserted because the loop below uses the toolbar; it also shows that the button is still
    // parented to one.
    ASSERT_NE(toolbar, nullptr);
    for (QAction* action : toolbar->actions()) {
        if (toolbar->widgetForAction(action) == reports) {
            EXPECT_FALSE(action->isVisible());
        }
    }
}
