// The two-list chooser: moving entries one way and the other, the order they arrive in, the buttons'
// enabling and reordering of the chosen list.
#include "components/dialogs/GetDualStringLists.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Drives a real TDualStringListDlg through its buttons and handlers and checks the order,
// selection and enabling that each step leaves. The fixture shows the dialog, fills the source
// list with five entries out of order and calls SetButtons before a test begins. Tests then pick
// entries by text with Select, move them, and compare both lists with ones built by L. A test that
// changes the focus or the current row itself calls SetButtons again before reading the buttons.
QStringList L(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* i : items)
        list << QString::fromLatin1(i);
    return list;
}

// Clears the old selection first, so only the named entries end up selected. A text that is not in
// the list is passed over in silence.
void Select(QListWidget* list, const QStringList& texts) {
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        if (texts.contains(list->item(i)->text()))
            list->item(i)->setSelected(true);
}

class DualStringListDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt gives the keyboard focus to a widget in the active window, so the dialog is shown and
        // activated before the ordering test calls setFocus.
        dlg.show();
        dlg.activateWindow();
        for (const char* t : {"D", "B", "A", "C", "E"})
            dlg.SrcList->addItem(QString::fromLatin1(t));
        // The entries went straight into the list and not through a button, so the enabling is
        // brought up to date here; the test of the All buttons reads it with no further call.
        dlg.SetButtons();
    }
    TDualStringListDlg dlg;
};

TEST_F(DualStringListDlgTest, StartsWithTheDesignedCaptionsAndAnAlphabeticalSourceList) {
    EXPECT_EQ(dlg.windowTitle(), "Choices Dialog");
    EXPECT_EQ(dlg.SrcItems(), L({"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    EXPECT_EQ(dlg.DefaultButton->toolTip(), "Restore default fields and widths for grid");
}

TEST_F(DualStringListDlgTest, IncludeMovesSelectedEntriesLastFirstAndSelectsAtTheNotedIndex) {
    Select(dlg.SrcList, L({"B", "D"}));
    dlg.IncludeBtn->click();
    EXPECT_EQ(dlg.DstItems(), L({"D", "B"}));
    EXPECT_EQ(dlg.SrcItems(), L({"A", "C", "E"}));
    // The first selected index was 1: "C" is selected now.
    ASSERT_EQ(dlg.SrcList->selectedItems().size(), 1);
    EXPECT_EQ(dlg.SrcList->selectedItems()[0]->text(), "C");

    // Moving back falls into alphabetical order; an index past the end selects the last entry.
    Select(dlg.DstList, L({"B"}));
    dlg.ExcludeBtn->click();
    EXPECT_EQ(dlg.SrcItems(), L({"A", "B", "C", "E"}));
    EXPECT_EQ(dlg.DstItems(), L({"D"}));
    // The ASSERT ends the test when nothing is selected, since element 0 of an empty list must not
    // be read. B left index 1 of D, B, and with one entry remaining the choice falls to D at 0.
    ASSERT_EQ(dlg.DstList->selectedItems().size(), 1);
    EXPECT_EQ(dlg.DstList->selectedItems()[0]->text(), "D");
}

TEST_F(DualStringListDlgTest, AllButtonsMoveEverythingInOrderAndEnableByContents) {
    // Empty chosen list: nothing to exclude or order.
    EXPECT_TRUE(dlg.IncludeBtn->isEnabled());
    EXPECT_TRUE(dlg.IncAllBtn->isEnabled());
    EXPECT_FALSE(dlg.ExcludeBtn->isEnabled());
    EXPECT_FALSE(dlg.ExAllBtn->isEnabled());
    EXPECT_FALSE(dlg.UpBtn->isEnabled());
    EXPECT_FALSE(dlg.DownBtn->isEnabled());

    // Moving everything keeps A to E in order, unlike Include, which delivered B and D as D, B.
    dlg.IncAllBtn->click();
    EXPECT_EQ(dlg.DstItems(), L({"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(dlg.SrcItems().isEmpty());
    EXPECT_FALSE(dlg.IncludeBtn->isEnabled());
    EXPECT_FALSE(dlg.IncAllBtn->isEnabled());
    EXPECT_TRUE(dlg.ExcludeBtn->isEnabled());
    EXPECT_TRUE(dlg.ExAllBtn->isEnabled());

    dlg.ExAllBtn->click();
    EXPECT_EQ(dlg.SrcItems(), L({"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(dlg.DstItems().isEmpty());
    EXPECT_FALSE(dlg.ExAllBtn->isEnabled());
}

TEST_F(DualStringListDlgTest, UpAndDownReorderTheCurrentChosenEntryWhileTheListHasTheFocus) {
    dlg.IncAllBtn->click();
    dlg.DstList->setFocus();
    dlg.DstList->setCurrentRow(0);
    dlg.SetButtons();
    EXPECT_FALSE(dlg.UpBtn->isEnabled());
    EXPECT_TRUE(dlg.DownBtn->isEnabled());
    // The handler is called directly; click() would do nothing on a disabled button.
    dlg.DownBtnClick();
    EXPECT_EQ(dlg.DstItems(), L({"B", "A", "C", "D", "E"}));
    EXPECT_EQ(dlg.DstList->currentRow(), 1);
    // No SetButtons call comes between, so the move itself has to refresh the enabling: row 1 now
    // has an entry above it.
    EXPECT_TRUE(dlg.UpBtn->isEnabled());

    dlg.DstList->setCurrentRow(4);
    dlg.SetButtons();
    EXPECT_FALSE(dlg.DownBtn->isEnabled());
    dlg.UpBtnClick();
    EXPECT_EQ(dlg.DstItems(), L({"B", "A", "C", "E", "D"}));

    // A drop on an entry moves the current entry there.
    dlg.DstList->setCurrentRow(4);
    // Row 4 holds D, which goes to row 0 while the other four shift down by one.
    dlg.DropOnEntry(0);
    EXPECT_EQ(dlg.DstItems(), L({"D", "B", "A", "C", "E"}));

    // Without the focus there is no ordering.
    dlg.SrcList->setFocus();
    dlg.SetButtons();
    EXPECT_FALSE(dlg.UpBtn->isEnabled());
    EXPECT_FALSE(dlg.DownBtn->isEnabled());
}

TEST_F(DualStringListDlgTest, EntriesKeepTheirObjectsWhenTheyMove) {
    // Item 0 is A because the list is sorted, so the entry marked here is the one selected next.
    // Rebuilding an entry from its text would lose the 42.
    dlg.SrcList->item(0)->setData(Qt::UserRole, 42);
    Select(dlg.SrcList, L({"A"}));
    dlg.IncludeBtnClick();
    ASSERT_EQ(dlg.DstList->count(), 1);
    EXPECT_EQ(dlg.DstList->item(0)->data(Qt::UserRole).toInt(), 42);
}

}  // namespace
