// The progress displays on the offscreen platform.
#include "components/progress/PleaseWait.h"
#include "components/progress/tvnProgressForm.h"
#include "components/progress/tvnProgressPanel.h"

#include "framework/scaling/DPIUtil.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The window has two heights, 67 without a comment and 160 with one, and it grows only once. Sizes
// go through ScaleToZoom, so the test holds at any zoom.
TEST(ProgressForm, ShowsThePercentageAndGrowsForItsFirstComment) {
    TfrmProgress form;
    EXPECT_EQ(form.windowTitle(), "Progress...");
    form.SetMax(200);
    form.SetPosition(50);
    // 50 of 200 gives 25%.
    EXPECT_EQ(form.ProgressBar->text(), "25%");
    form.show();
    EXPECT_EQ(form.height(), ScaleToZoom(67));
    // isVisible() is false for any child of a hidden window, so this says something about the
    // label only because show() came first.
    EXPECT_FALSE(form.CommentLabel->isVisible());
    form.SetComment("Reading 10 records");
    EXPECT_EQ(form.height(), ScaleToZoom(160));
    EXPECT_TRUE(form.CommentLabel->isVisible());
    EXPECT_EQ(form.ProgressBar->y(), ScaleToZoom(104));
    form.SetComment(QString());
    EXPECT_EQ(form.CommentLabel->text(), "");
    EXPECT_EQ(form.height(), ScaleToZoom(160)) << "clearing the comment does not shrink the window";
}

// The defaults are read before any setter runs; afterwards 4 of 10 must read 40%.
TEST(ProgressPanel, TitleCommentAndBar) {
    TtvnProgressPanel panel;
    EXPECT_EQ(panel.TitlePanel()->text(), "Progress:");
    EXPECT_EQ(panel.size(), QSize(ScaleToZoom(150), ScaleToZoom(80)));
    EXPECT_EQ(panel.TitleHeight(), ScaleToZoom(25));
    panel.SetCaption("Importing records");
    panel.SetMax(10);
    panel.SetPosition(4);
    panel.SetComment("four");
    panel.SetMargin(8);
    EXPECT_EQ(panel.TitlePanel()->text(), "Importing records");
    EXPECT_EQ(panel.ProgressBar()->text(), "40%");
    EXPECT_EQ(panel.CommentLabel()->text(), "four");
    EXPECT_EQ(panel.Margin(), 8);
}

TEST(PleaseWait, ShowsItsMessageAndPaintsOnShow) {
    TPleaseWaitDlg box;
    EXPECT_EQ(box.windowTitle(), "One Moment Please...");
    EXPECT_EQ(box.WaitMessageLabel->text(), "Please wait while your system is being updated.");
    // The box is not shown yet, so isVisibleTo asks whether the gauge would appear along with it.
    EXPECT_FALSE(box.Gauge1->isVisibleTo(&box));
    bool clicked = false;
    // Connected before show(), because showing the box itself triggers the click.
    QObject::connect(box.BitBtn1, &QPushButton::clicked, [&] { clicked = true; });
    box.show();
    EXPECT_TRUE(clicked);
}

}  // namespace
