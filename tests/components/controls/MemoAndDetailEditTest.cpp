// The memo's large editing window edits the same field and hands its text back; the "View Details"
// dialog's Cancel drops the pending change of its data set.
#include "components/controls/tvnDBMemo.h"
#include "components/dialogs/DetailEditForm.h"

#include "db/datasets/tvnDataSource.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "support/ModalDialogDriver.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Opens each editing window over one in-memory record and plays the user through a handler
// registered before the modal call. The two tests cover opposite outcomes: accepted memo text
// reaches the field once the record is posted, while a cancelled dialog puts the record back as it
// was.
class NotesData : public ::testing::Test {
protected:
    void SetUp() override {
        data_.FieldDefs().Add(QStringLiteral("ITEM_QUANTITY"), TFieldType::ftInteger);
        data_.FieldDefs().Add(QStringLiteral("NOTES"), TFieldType::ftMemo);
        data_.CreateDataSet();
        // The quantity of 1 is the value Cancel has to bring back.
        data_.AppendRecord({1, QStringLiteral("first line")});
    }
    TClientDataSet data_;
};

TEST_F(NotesData, TheLargeWindowEditsTheFieldAndHandsItsTextBack) {
    TDataSource source(&data_);
    TtvnDBMemo memo;
    memo.SetDataSource(&source);
    memo.SetDataField(QStringLiteral("NOTES"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("first line"));
    modal_dialogs::WhenModal<QDialog>([](QDialog* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Memo Field"));
        auto* large = window->findChild<TtvnDBMemo*>(QStringLiteral("EditMemo"));
        ASSERT_NE(large, nullptr);
        EXPECT_EQ(large->toPlainText(), QStringLiteral("first line"));
        // Changes the large window's own memo; the calling memo is checked after the window is
        // accepted.
        large->setPlainText(QStringLiteral("first line\nsecond line"));
        window->accept();
    });
    memo.Edit();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("first line\nsecond line"));
    // Accepting leaves the record in edit state, so the new text is still pending until Post.
    EXPECT_EQ(data_.State(), dsEdit);
    data_.Post();
    EXPECT_EQ(data_.FieldByName(QStringLiteral("NOTES"))->AsString(), QStringLiteral("first line\nsecond line"));

    TtvnDBMemo unbound;
    unbound.Edit();  // nothing to edit: no window
    EXPECT_EQ(unbound.EditWindow(), nullptr);
}

TEST_F(NotesData, CancelDropsThePendingChange) {
    TDetailEditForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("View Details"));
    form.DetailSource().SetDataSet(&data_);
    // The change to 7 is made before the dialog opens, so Cancel must undo an edit it did not
    // start itself.
    data_.Edit();
    data_.FieldByName(QStringLiteral("ITEM_QUANTITY"))->SetAsInteger(7);
    modal_dialogs::WhenModal<TDetailEditForm>([](TDetailEditForm* dialog) { dialog->CancelBtn()->click(); });
    EXPECT_EQ(form.exec(), int(QDialog::Rejected));
    EXPECT_EQ(data_.State(), dsBrowse);
    EXPECT_EQ(data_.FieldByName(QStringLiteral("ITEM_QUANTITY"))->AsInteger(), 1);
    // Detaches the form from the fixture's data set before the form is destroyed.
    form.DetailSource().SetDataSet(nullptr);
}

}  // namespace
