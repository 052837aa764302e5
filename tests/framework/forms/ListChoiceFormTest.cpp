// The list-choice screen over a real committee-like table: deleting needs the word YES in capitals,
// deleting the last row shows the empty panel at once, a read-only edit data set takes away New and
// Delete, and other screens select or open a record by its code.
#include "framework/forms/ListChoiceEntry.h"

#include "support/NoBDEFixture.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Builds the list-choice form over a three-row probe table and checks it through the dialogs it
// raises, the state of its controls and the rows left in the table. SetUp gives the form's list
// two data sets: view_ supplies the rows on display, edit_ fetches one record by its code. Where a
// dialog is expected, its answer is queued in the test hook before the call that raises it, and
// the texts shown are read back afterwards. A test that changes the table by plain SQL must reopen
// view_ and call RefreshList before the form can show the change.
class ListChoiceFormTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_COMMITTEE (CODE varchar(10) not null primary key, NAME varchar(40))"));
        Exec(QStringLiteral("insert into PROBE_COMMITTEE (CODE, NAME) values ('AB1', 'Audit board')"));
        Exec(QStringLiteral("insert into PROBE_COMMITTEE (CODE, NAME) values ('AB2', 'Arbitration')"));
        Exec(QStringLiteral("insert into PROBE_COMMITTEE (CODE, NAME) values ('XY', 'Youth')"));
        view_.SetDatabaseName(TestDatabaseName());
        view_.SetSQLText(QStringLiteral("SELECT CODE, NAME FROM PROBE_COMMITTEE ORDER BY CODE"));
        edit_.SetDatabaseName(TestDatabaseName());
        // CODE is the primary key, so this yields one record or none. The parameter has the same
        // name as the list's IndexField set below.
        edit_.SetSQLText(QStringLiteral("SELECT CODE, NAME FROM PROBE_COMMITTEE WHERE CODE = :CODE"));
        form_ = std::make_unique<TListChoiceEntryForm>();
        TtvnDBListView* list = form_->DBListViewer();
        // This word is built into the texts the user sees, such as "&Edit committee" and "You have
        // not created a committee.", so the expected strings below depend on it.
        list->DataSetDescription = QStringLiteral("committee");
        list->ViewDataSet = &view_;
        list->EditDataSet = &edit_;
        list->IndexField = QStringLiteral("CODE");
        list->DisplayFields = {QStringLiteral("NAME")};
        view_.Open();
        // The list is filled only after the view is open and both data sets and field names are
        // set.
        form_->RefreshList();
    }
    void TearDown() override {
        // The list was given the addresses of view_ and edit_, so the form goes first, while both
        // still exist and before the base fixture cleans up.
        form_.reset();
        NoBDEFixture::TearDown();
    }
    // Asks the table itself, not the list, so a test can tell a deleted record from an item that
    // merely vanished. The result is 0 or 1, CODE being the key.
    int Rows(const QString& code) {
        return Scalar(QStringLiteral("select count(*) from PROBE_COMMITTEE where CODE = '") + code + QStringLiteral("'"))
            .toInt();
    }
    void Select(const QString& code) { ASSERT_TRUE(form_->SetSelection(code)); }

    TDialogTestScope dialogs_;
    TtvnSQLDataSet view_;
    TtvnSQLDataSet edit_;
    std::unique_ptr<TListChoiceEntryForm> form_;
};

TEST_F(ListChoiceFormTest, DeleteNeedsUppercaseYes) {
    form_->show();
    Select(QStringLiteral("AB2"));

    // "yes" in small letters is refused; declining to try again keeps the row.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("yes"));
    // Three answers for three dialogs in turn: OK to the warning, the typed word, then No to the
    // offer of another try.
    TDialogTestHook::Push(mrNo);
    EXPECT_FALSE(form_->DBListViewer()->DeleteSelectedNode());
    EXPECT_EQ(Rows(QStringLiteral("AB2")), 1);
    EXPECT_EQ(form_->DBListViewer()->topLevelItemCount(), 3);
    const auto& shown = TDialogTestHook::Shown();
    // An assertion rather than an expectation, because the lines below index entries 0 to 2.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("This committee and included records will be deleted. Continue?"));
    EXPECT_EQ(shown[1].caption, QStringLiteral("Delete Confirmation"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Enter YES (uppercase) to confirm:"));
    EXPECT_TRUE(shown[2].text.startsWith(QStringLiteral("The record was not deleted because the YES confirmation")));

    // Cancel at the first question asks nothing more.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrCancel);
    EXPECT_FALSE(form_->DBListViewer()->DeleteSelectedNode());
    // The record was cleared above, so the count covers this attempt alone: the warning came up,
    // the word was never asked for.
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(Rows(QStringLiteral("AB2")), 1);

    // A wrong word, then asked again, then YES deletes the row and its item.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("Yes"));
    TDialogTestHook::Push(mrYes);
    TDialogTestHook::PushInput(QStringLiteral("YES"));
    // The second round goes straight back to the word: after Yes to the retry, "YES" is the next
    // answer taken, with no second OK to the warning.
    EXPECT_TRUE(form_->DBListViewer()->DeleteSelectedNode());
    EXPECT_EQ(Rows(QStringLiteral("AB2")), 0);
    EXPECT_EQ(Rows(QStringLiteral("AB1")), 1);
    EXPECT_EQ(form_->DBListViewer()->topLevelItemCount(), 2);
    EXPECT_FALSE(form_->SetSelection(QStringLiteral("AB2")));
}

TEST_F(ListChoiceFormTest, DeletingTheLastItemShowsTheEmptyPanel) {
    // Leaves XY as the single row, so that deleting it empties the list.
    Exec(QStringLiteral("delete from PROBE_COMMITTEE where CODE <> 'XY'"));
    view_.Close();
    view_.Open();
    form_->RefreshList();
    form_->show();
    EXPECT_FALSE(form_->NoItemsPanel()->isVisible());
    Select(QStringLiteral("XY"));
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("YES"));
    EXPECT_TRUE(form_->DBListViewer()->DeleteSelectedNode());
    // No RefreshList call stands between the delete and this check; the form has to swap the list
    // for the panel by itself.
    EXPECT_TRUE(form_->NoItemsPanel()->isVisible());
    EXPECT_FALSE(form_->DBListViewer()->isVisible());
    EXPECT_EQ(form_->NoItemsLabel()->text(), QStringLiteral("You have not created a committee."));
    EXPECT_EQ(Rows(QStringLiteral("XY")), 0);
}

TEST_F(ListChoiceFormTest, ReadOnlyEditDataSetTakesAwayNewAndDelete) {
    // Set before the form is first shown; the rights are checked after that.
    edit_.SetReadOnly(true);
    form_->show();
    // Read-only takes away inserting and deleting, yet a record can still be opened, so the Edit
    // right, button and menu item stay.
    EXPECT_TRUE(form_->AllowEdit);
    EXPECT_FALSE(form_->AllowInsert);
    EXPECT_FALSE(form_->AllowDelete);
    EXPECT_TRUE(form_->EditTB()->isEnabled());
    Select(QStringLiteral("XY"));
    // Brings the menu's texts and enabled states up to date for the selected item, without opening
    // a menu by hand.
    form_->EditMenuPopup();
    EXPECT_EQ(form_->MenuItem(QStringLiteral("Edit1"))->text(), QStringLiteral("&Edit committee"));
    EXPECT_TRUE(form_->MenuItem(QStringLiteral("Edit1"))->isEnabled());
    EXPECT_FALSE(form_->MenuItem(QStringLiteral("New1"))->isEnabled());
    EXPECT_FALSE(form_->MenuItem(QStringLiteral("Delete1"))->isEnabled());
    EXPECT_EQ(form_->InfoLabel()->text(),
              QStringLiteral("(To create a new committee, right-click or click Edit. "
                             "To edit or use an item, double-click on it.)"));
}

TEST_F(ListChoiceFormTest, OtherScreensSelectOrOpenByCode) {
    form_->show();
    EXPECT_FALSE(form_->SetSelection(QStringLiteral("ab1")));  // exact, letter case included

    // A search accepts the beginning of a code. "AB" fits AB1 and AB2, and the first in list
    // order, AB1, is selected. Unlike open, it leaves the edit data set closed.
    form_->GetFormRecord(QStringLiteral("search"), {QStringLiteral("CODE=AB")});
    ASSERT_NE(form_->DBListViewer()->Selected(), nullptr);
    EXPECT_EQ(form_->DBListViewer()->Selected()->text(0), QStringLiteral("AB1"));
    EXPECT_FALSE(edit_.Active());

    // The command word is matched whatever its letter case, unlike the codes in SetSelection.
    form_->GetFormRecord(QStringLiteral("oPeN"), {QStringLiteral("CODE=XY")});
    EXPECT_EQ(form_->DBListViewer()->Selected()->text(0), QStringLiteral("XY"));
    ASSERT_TRUE(edit_.Active());
    EXPECT_EQ(edit_.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Youth"));

    TDialogTestHook::Push(mrOk);
    // A field name without "=value" cannot be searched for, so even a valid command ends in one
    // message.
    form_->GetFormRecord(QStringLiteral("OPEN"), {QStringLiteral("CODE")});
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Missing correct search field information."));
}

TEST_F(ListChoiceFormTest, DeclinedFirstRecordOfferIsNotRepeated) {
    Exec(QStringLiteral("delete from PROBE_COMMITTEE"));
    view_.Close();
    view_.Open();
    form_->RefreshList();
    TDialogTestHook::Push(mrNo);
    form_->show();
    // The showing and two further activations together may raise the offer only once; a single No
    // is queued for it.
    form_->FormActivate(form_.get());
    form_->FormActivate(form_.get());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("There are no committee items. Would you like to set up a new one?"));
    // The offer is marked as made and no longer in progress, and the empty panel remains as the
    // way to see that nothing is there.
    EXPECT_TRUE(form_->AutoShowDone);
    EXPECT_FALSE(form_->AutoShowOn);
    EXPECT_TRUE(form_->NoItemsPanel()->isVisible());
}

}  // namespace
