// The viewer window itself: its record counter following the current record, its placement kept
// between runs, its closing (hidden, never freed), and printing one report of many.
#include "ViewerFixture.h"

#include "components/grid/tvnDBGrid.h"
#include "querywriter/preview/MrwPreview.h"

#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Each test works on the fixture's `viewer_`. PreviewMembers takes it from stored rows to a
// finished preview, and Counter reads back the label text that the tests compare.
class ViewerWindowTest : public ViewerFixture {
protected:
    // Previews a report over `members` rows; the window is not left showing.
    void PreviewMembers(int members, const std::function<void(TmrwReport&)>& layout = {}) {
        // The rows are stored before the preview runs, because the counter's total comes from
        // them: 12 members read as "of 12".
        Members(members);
        SaveReport(Folder("custom") + QStringLiteral("list.mrw"), layout);
        // A failed ASSERT leaves only this helper, not the calling test, so the caller's own
        // checks still run afterwards.
        ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("list.mrw"), QString(), false, false));
        viewer_->mrwReport1.DisplayParams = false;
        ASSERT_TRUE(viewer_->DisplayOrPrintMarloxReport(true, false, true, true, false, false, false));
    }
    QString Counter() const { return viewer_->RecordCountLabel->text(); }
};

}  // namespace

TEST_F(ViewerWindowTest, TheRecordCounterFollowsTheCurrentRecord) {
    PreviewMembers(12);
    ASSERT_EQ(Counter(), QStringLiteral("1 of 12 record(s)"));
    // The query is moved directly and nothing refreshes the label by hand, so the counter has to
    // follow the data set itself.
    viewer_->Query1.Next();
    EXPECT_EQ(Counter(), QStringLiteral("2 of 12 record(s)"));
    viewer_->Query1.Last();
    EXPECT_EQ(Counter(), QStringLiteral("12 of 12 record(s)"));
    // Choosing a row in the grid scrolls the records too.
    viewer_->PreviewGrid->setCurrentIndex(viewer_->PreviewGrid->model()->index(4, 0));
    // Model rows count from 0 and the counter from 1, so row 4 reads as record 5.
    EXPECT_EQ(Counter(), QStringLiteral("5 of 12 record(s)"));
    viewer_->ShowRecordCount = false;
    // The record moves back to 1 here while the label keeps its old 5.
    viewer_->Query1.First();
    EXPECT_EQ(Counter(), QStringLiteral("5 of 12 record(s)")) << "without the counter the text is left alone";
}

TEST_F(ViewerWindowTest, ThePlacementIsKeptWhenTheWindowHides) {
    viewer_->show();
    viewer_->setGeometry(40, 50, 700, 500);
    viewer_->hide();
    FreeMarlViewer();
    // `viewer_` still points at the freed viewer until this assignment, so nothing may use it
    // between the two calls.
    viewer_ = &InitializeMarlViewer(TestDatabaseName(), &model_, nullptr, false, QString(), QString());
    EXPECT_EQ(viewer_->geometry(), QRect(40, 50, 700, 500));
    EXPECT_FALSE(viewer_->isMaximized());

    // A maximised window comes back maximised, over the normal placement it had.
    viewer_->show();
    viewer_->showMaximized();
    viewer_->hide();
    FreeMarlViewer();
    viewer_ = &InitializeMarlViewer(TestDatabaseName(), &model_, nullptr, false, QString(), QString());
    // The state is tested as a bit, since other window flags may be set with it, and before the
    // new window has been shown.
    EXPECT_TRUE(viewer_->windowState() & Qt::WindowMaximized);
    // Leaving the maximised state brings out the normal size underneath, which must still be 700
    // by 500 and not the screen's size.
    viewer_->showNormal();
    EXPECT_EQ(viewer_->geometry().size(), QSize(700, 500));
}

// This holds only while no placement kept by another test reaches this one.
TEST_F(ViewerWindowTest, ANewStoreLeavesTheWindowAtItsMadeSize) {
    EXPECT_EQ(viewer_->size(), QSize(837, 591));
    EXPECT_FALSE(viewer_->isMaximized());
}

TEST_F(ViewerWindowTest, ClosingOrHidingLetsGoOfTheRecordsAndKeepsTheOneViewer) {
    // PreviewMembers alone leaves the window hidden, so the preview callback shows it and gives
    // close() something to close.
    onShown_ = [this] { viewer_->show(); };
    PreviewMembers(3);
    ASSERT_TRUE(viewer_->isVisible());
    ASSERT_TRUE(viewer_->Query1.Active());
    EXPECT_TRUE(viewer_->close());
    EXPECT_FALSE(viewer_->isVisible());
    EXPECT_FALSE(viewer_->Query1.Active());
    EXPECT_EQ(MarlViewerForm(), viewer_) << "closing does not free the viewer";

    // The report is displayed again without being reopened: closing releases the records but keeps
    // the loaded report.
    ASSERT_TRUE(viewer_->DisplayOrPrintMarloxReport(true, false, true, true, false, false, false));
    ASSERT_TRUE(viewer_->Query1.Active());
    // A plain hide() sends no close event, so the records must be released on this path as well.
    viewer_->hide();
    EXPECT_FALSE(viewer_->Query1.Active());
}

TEST_F(ViewerWindowTest, OneOfManyReportsPrintsWhenItHasRowsAndSaysNothingWhenItHasNone) {
    SaveReport(Folder("custom") + QStringLiteral("dues.mrw"), NameLayout);
    const QString pdf = root_.filePath(QStringLiteral("one.pdf"));
    auto printTo = [&] {
        viewer_->mrwPreview->Printer().setOutputFormat(QPrinter::PdfFormat);
        viewer_->mrwPreview->Printer().setOutputFileName(pdf);
    };
    ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("dues.mrw"), QString(), false, false));
    viewer_->mrwReport1.DisplayParams = false;
    printTo();
    // No members are stored yet, so the print answers false, without a message, a file or a
    // preview.
    EXPECT_FALSE(viewer_->PrintOneOfManyMarloxReports(false));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(pdf)) << "nothing printed for no rows";
    EXPECT_EQ(shown_, 0);

    Members(2);
    printTo();
    // The report opened before the rows existed is printed again, so its query must read them
    // afresh.
    EXPECT_TRUE(viewer_->PrintOneOfManyMarloxReports(false));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    EXPECT_EQ(shown_, 0) << "printed, not previewed";
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Member 1")) && text.contains(QStringLiteral("Member 2"))) << text.toStdString();
}
