// The query designer's link to the value editor window, driven through a recording stand-in for the
// window: created once on first show at the current cell's page and property, told of every header
// change and current cell, hidden and shown again by the designer's page switches, closed with the
// designer; with no value editor installed nothing of it is offered.
#include "../sql/QueryFixture.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/MpqQueryDialog.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MpqValueEditor.h"

#include <QAction>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct TRecord {
    int made = 0, alive = 0, listModes = 0;
    bool visible = false;
    std::vector<std::pair<int, int>> shows;  // page, property row
    QStringList names;
    std::vector<std::pair<int, int>> cells;  // column, value index
};

class TRecordingValueEditor : public TmpqValueEditorLink {
public:
    explicit TRecordingValueEditor(TRecord& r) : r_(r) { ++r_.made, ++r_.alive; }
    ~TRecordingValueEditor() override { --r_.alive, r_.visible = false; }
    void Show(int page, int row) override { r_.shows.emplace_back(page, row), r_.visible = true; }
    void Hide() override { r_.visible = false; }
    bool IsVisible() const override { return r_.visible; }
    void AddListShowMode() override { ++r_.listModes; }
    void LoadNames(const QStringList& headers) override { r_.names = headers; }
    void LoadCell(int column, int index) override { r_.cells.emplace_back(column, index); }

private:
    TRecord& r_;
};

class ValueEditorLinkTest : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        member_ = Add("Member");
        TmpqQueryEditor::InstallValueEditor(nullptr);
    }
    void TearDown() override {
        InstallMpqValueEditor();
        QueryFixture::TearDown();
    }
    TDialogTestScope dialogs_;
    TRecord record_;
    QString member_;
};

TEST_F(ValueEditorLinkTest, WithoutAValueEditorNothingIsOffered) {
    TfrmMpqQueryDialog window;
    window.SetDocument(document_.get());
    EXPECT_FALSE(window.mnuMain->mnuViewValueEditor->isVisible());
    EXPECT_TRUE(window.mnuMain->cmdEditValue->isHidden());
    EXPECT_FALSE(window.mpqQueryEditor->Grid()->findChild<QAction*>(QStringLiteral("actEditProperties"))->isVisible());
    window.mpqQueryEditor->SetValueEditorStatus(mpqDialogShow);
    EXPECT_EQ(window.mpqQueryEditor->ValueEditorStatus(), mpqDialogClose);
}

TEST_F(ValueEditorLinkTest, TheEditorFollowsTheGridAndTheDesignersPages) {
    TmpqQueryEditor::InstallValueEditor([this](TmpqQueryEditor&) { return std::make_unique<TRecordingValueEditor>(record_); });
    TfrmMpqQueryDialog window;
    window.SetDocument(document_.get());
    window.show();
    TmpqQueryEditor& editor = *window.mpqQueryEditor;
    EXPECT_TRUE(window.mnuMain->mnuViewValueEditor->isVisible());
    editor.grdValuesDragDrop(QPoint(0, 0), member_, 2);
    EXPECT_EQ(record_.made, 0) << "nothing is made before it is asked for";

    // Double-clicking the Table row shows it on the value page at the table property, once made.
    QTableWidget* grid = editor.Grid();
    grid->setCurrentCell(mpq_grid::Table, 1);
    emit grid->cellDoubleClicked(mpq_grid::Table, 1);
    ASSERT_EQ(record_.made, 1);
    EXPECT_EQ(record_.shows.back(), std::make_pair(0, 4));
    EXPECT_EQ(record_.names, QStringList{QStringLiteral("Last_name")});
    EXPECT_EQ(record_.cells.back(), std::make_pair(1, 0));
    // A filter row: the filter page. An empty column: index -1.
    grid->setCurrentCell(mpq_grid::FirstFilter + 2, 1);
    window.mnuMain->mnuViewValueEditor->trigger();
    EXPECT_EQ(record_.shows.back().first, 1);
    grid->setCurrentCell(mpq_grid::Header, 3);
    EXPECT_EQ(record_.cells.back(), std::make_pair(3, -1));
    // A new value refreshes the names.
    editor.grdValuesDragDrop(QPoint(0, 0), member_, 3);
    EXPECT_EQ(record_.names, (QStringList{QStringLiteral("Last_name"), QStringLiteral("First_name")}));
    EXPECT_EQ(record_.made, 1);

    // Leaving Query hides it; returning shows it again; it closes with the window.
    window.tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageSQL);
    EXPECT_EQ(editor.ValueEditorStatus(), mpqDialogHide);
    window.tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageQuery);
    EXPECT_EQ(editor.ValueEditorStatus(), mpqDialogShow);
    // Hidden by the person before a switch: not shown again by it.
    editor.SetValueEditorStatus(mpqDialogHide);
    window.tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageSQL);
    window.tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageQuery);
    EXPECT_EQ(editor.ValueEditorStatus(), mpqDialogHide);
    window.reject();
    EXPECT_EQ(record_.alive, 0);
    EXPECT_EQ(editor.ValueEditorStatus(), mpqDialogClose);
}

}  // namespace
