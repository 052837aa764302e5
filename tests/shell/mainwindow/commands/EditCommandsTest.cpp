// The Edit menu's commands on a line edit and on a grid of a client data set: what is enabled, and
// copy, cut and paste acting on the whole text (the grid's current cell through its editor).
#include "shell/mainwindow/commands/EditCommands.h"

#include "components/grid/tvnDBGrid.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Calls the edit commands directly on widgets, with no main window around them. EditCommandStateOf
// gives a snapshot of what is enabled, so it is asked again after each change to the text, the
// clipboard or the read-only switch. The clipboard belongs to the whole application, so both tests
// clear it before they first expect paste to be disabled.
TEST(EditCommands, ALineEditCopiesCutsAndPastes) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    new QVBoxLayout(&form);
    form.layout()->addWidget(edit);
    form.show();
    QApplication::clipboard()->clear();

    TEditCommandState state = EditCommandStateOf(edit);
    EXPECT_FALSE(state.CopyEnabled) << "an empty box has nothing to copy";
    EXPECT_FALSE(state.PasteEnabled) << "nothing on the clipboard";

    edit->setText(QStringLiteral("Lindqvist"));
    edit->selectAll();
    EditCopy(edit);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Lindqvist"));
    state = EditCommandStateOf(edit);
    EXPECT_TRUE(state.CopyEnabled);
    EXPECT_TRUE(state.CutEnabled);
    EXPECT_TRUE(state.PasteEnabled);

    // The text is still selected from selectAll, as copying leaves the selection alone. The cut
    // also puts Lindqvist on the clipboard, so the next step replaces it with a different name
    // before pasting.
    EditCut(edit);
    EXPECT_EQ(edit->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("Okafor"));
    EditPaste(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("Okafor"));
    EXPECT_TRUE(EditCommandStateOf(edit).UndoEnabled);
    // Undo takes back the paste only: the box goes from Okafor to empty, not back to Lindqvist.
    EditUndo(edit);
    EXPECT_EQ(edit->text(), QString());

    // setText drops the selection, so the copy command enabled below depends on the box having
    // text and not on a selection.
    edit->setText(QStringLiteral("read only"));
    edit->setReadOnly(true);
    state = EditCommandStateOf(edit);
    EXPECT_TRUE(state.CopyEnabled);
    EXPECT_FALSE(state.CutEnabled);
    EXPECT_FALSE(state.PasteEnabled);

    // Without a control the commands do nothing.
    EXPECT_FALSE(EditCommandStateOf(nullptr).CopyEnabled);
    EditCopy(nullptr);
    EditPaste(nullptr);
}

TEST(EditCommands, AGridActsOnTheWholeTextOfItsCurrentCell) {
    TClientDataSet members;
    members.FieldDefs().Add(QStringLiteral("MEMBER_ID"), TFieldType::ftString, 11);
    members.FieldDefs().Add(QStringLiteral("LAST_NAME"), TFieldType::ftString, 30);
    members.CreateDataSet();
    members.AppendRecord({QStringLiteral("100-01"), QStringLiteral("Okafor")});
    members.AppendRecord({QStringLiteral("100-02"), QStringLiteral("Lindqvist")});
    TDataSource source(&members);
    QWidget form;
    auto* grid = new TtvnDBGrid(&form);
    grid->SetDataSource(&source);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(grid);
    form.resize(500, 300);
    form.show();
    QApplication::processEvents();
    // Row 1, column 1 is the last name of the second record, Lindqvist. The commands act on this
    // current cell, so it must be set before the first state is read.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QApplication::clipboard()->clear();

    EXPECT_EQ(EditTargetOf(grid->viewport()), grid) << "the grid's viewport is the grid";
    TEditCommandState state = EditCommandStateOf(grid);
    EXPECT_TRUE(state.CopyEnabled);
    EXPECT_TRUE(state.CutEnabled);
    EXPECT_FALSE(state.PasteEnabled);

    // Browsing, copy begins editing first and takes the whole cell.
    EditCopy(grid);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Lindqvist"));

    QApplication::clipboard()->setText(QStringLiteral("Lindgren"));
    EXPECT_TRUE(EditCommandStateOf(grid).PasteEnabled);
    EditPaste(grid);
    grid->setCurrentIndex(grid->model()->index(0, 1));  // leaving the cell posts its editor's text
    QApplication::processEvents();
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("Lindgren"));
    // Back in browse state, the pasted name has been posted to the record and is not waiting in an
    // open edit.
    EXPECT_EQ(members.State(), dsBrowse);

    // The current cell is now row 0, column 1, so Okafor is cut although nothing was selected or
    // being edited.
    EditCut(grid);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Okafor"));
    // Moving to another row posts the emptied cell; until then the change lives only in the
    // editor.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QApplication::processEvents();
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QString()) << "the cut emptied the cell";

    // A read-only grid still copies its cell but neither cuts nor pastes.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->SetReadOnly(true);
    state = EditCommandStateOf(grid);
    EXPECT_TRUE(state.CopyEnabled);
    EXPECT_FALSE(state.CutEnabled);
    EXPECT_FALSE(state.PasteEnabled);
    EditCopy(grid);
    // The clipboard still held Okafor from the cut, so 100-01 can only have come from this copy.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("100-01"));
}

}  // namespace
