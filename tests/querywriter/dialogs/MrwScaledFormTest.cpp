/*
 * Checks that a form designed at 96 pixels per inch is resized to the current zoom when it is
 * shown, and that showing it again at an unchanged zoom leaves its size alone.
 */
#include "querywriter/dialogs/MrwScaledForm.h"
#include "framework/scaling/DPIUtil.h"

#include <gtest/gtest.h>

namespace {

// The zoom and scaling mode of one test, put back afterwards.
class ZoomScope {
public:
    ZoomScope(TtvnDPIMode mode, int zoom) : mode_(ScalingMode), zoom_(ZoomPixelsPerInch), font_(AppFontSize) {
        ScalingMode = mode;
        ZoomPixelsPerInch = zoom;
        AppFontSize = DesignFontSize;
    }
    ~ZoomScope() {
        ScalingMode = mode_;
        ZoomPixelsPerInch = zoom_;
        AppFontSize = font_;
    }

private:
    TtvnDPIMode mode_;
    int zoom_, font_;
};

}  // namespace

TEST(MrwScaledForm, FollowsTheZoomEachTimeItIsShown) {
    ZoomScope zoom(dmFull, 120);
    TMrwScaledForm form;
    form.resize(400, 200);
    form.show();
    EXPECT_EQ(form.width(), 500) << "designed at 96, shown at 120";
    form.hide();
    form.show();
    EXPECT_EQ(form.width(), 500) << "already at the zoom: shown again, it keeps its size";
    form.hide();
    ZoomPixelsPerInch = 144;
    // 500 * 144 / 120 = 600, the same as 400 * 144 / 96, so rescaling in two steps ends at the
    // width of a single one.
    form.show();
    EXPECT_EQ(form.width(), 600) << "the zoom changed between two showings";
    EXPECT_EQ(form.font().family(), QStringLiteral("Segoe UI"));
}
