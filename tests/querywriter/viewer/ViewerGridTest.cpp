// The record grid's exports: the clipboard as SYLK or CSV (only the chosen rows when choosing is
// allowed), and a new spreadsheet file handed to the desktop.
#include "ViewerFixture.h"

#include "components/grid/tvnDBGrid.h"
#include "support/OpenedUrls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

namespace {

// Each test starts with a report of three members already run into the record grid, then exports
// the grid and reads back what came out. The report has no layout objects, which is why its run
// fills the grid instead of a page preview. The fixture catches the modal showing, so the run
// returns and the grid can be used afterwards. Exports go to the application's clipboard or to
// files whose paths the viewer returns.
class ViewerGridTest : public ViewerFixture {
protected:
    void SetUp() override {
        ViewerFixture::SetUp();
        // The rows must exist before the run, since the grid shows what the query fetched then.
        Members(3);
        SaveReport(Folder("custom") + QStringLiteral("list.mrw"));
        ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("list.mrw"), QString(), false, false));
        // Keeps the run from stopping at the parameter question.
        viewer_->mrwReport1.DisplayParams = false;
        ASSERT_TRUE(viewer_->DisplayOrPrintMarloxReport(true, false, true, true, false, false, false));
    }
    static QString Clipboard() { return QApplication::clipboard()->text(); }
};

}  // namespace

TEST_F(ViewerGridTest, TheRowsReachTheClipboardAsSylkOrCsv) {
    viewer_->CopyGridAsSylk();
    const QString sylk = Clipboard();
    EXPECT_TRUE(sylk.startsWith(QStringLiteral("ID;"))) << sylk.toStdString();
    EXPECT_TRUE(sylk.contains(QStringLiteral("Member 3"))) << sylk.toStdString();
    viewer_->CopyGridAsCsv();
    // Empty parts are dropped so that a final line break does not count as a line. Four lines are
    // the heading plus three members, in Id order because the report sorts by Id.
    const QStringList lines = Clipboard().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << Clipboard().toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Id,Name,Dues"));
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("3,Member 3"))) << lines.at(3).toStdString();
}

TEST_F(ViewerGridTest, OnlyTheSelectedRowsGoWhenSelectingIsAllowed) {
    viewer_->PreviewGrid->selectRow(1);
    viewer_->CopyGridAsCsv();
    EXPECT_EQ(Clipboard().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 4) << "not allowed: every row";
    // Triggering the action toggles its check mark, and with it the grid's selection mode.
    viewer_->AllowSelectionItem->trigger();
    ASSERT_TRUE(viewer_->AllowSelectionItem->isChecked());
    QItemSelectionModel* selection = viewer_->PreviewGrid->selectionModel();
    selection->clearSelection();
    // Rows 0 and 2 leave a gap on purpose: the export must give the heading and members 1 and 3,
    // three lines, and not the range between them.
    selection->select(viewer_->PreviewGrid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(viewer_->PreviewGrid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    viewer_->CopyGridAsCsv();
    const QStringList lines = Clipboard().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << Clipboard().toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("1,"))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("3,"))) << lines.at(2).toStdString();
    EXPECT_EQ(viewer_->PreviewGrid->selectionMode(), QAbstractItemView::ExtendedSelection) << "selecting stays on";
    viewer_->AllowSelectionItem->trigger();
    EXPECT_TRUE(selection->selectedRows().isEmpty()) << "unchecked clears the selection";
}

TEST_F(ViewerGridTest, OpenAsSpreadsheetHandsANewFileToTheDesktop) {
    // Must exist before the exports, because it records the addresses they hand to the desktop.
    TOpenedUrls opened;
    const QString first = viewer_->OpenGridAsSpreadsheet();
    const QString second = viewer_->OpenGridAsSpreadsheet();
    ASSERT_EQ(opened.Urls.size(), 2);
    EXPECT_EQ(opened.Urls.at(0).toLocalFile(), first);
    EXPECT_TRUE(first.endsWith(QStringLiteral(".slk")));
    EXPECT_NE(first, second) << "each export gets a file of its own";
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Member 2"));
    // Closed before removal, as Windows does not delete a file that is still open. The test
    // removes both exports itself.
    file.close();
    QFile::remove(first);
    QFile::remove(second);
}
