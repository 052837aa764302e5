// The run-time input popup on the offscreen platform.
#include "components/prompts/ValidatedPopup.h"

#include "framework/genutil/tvnLibUtils.h"
#include "framework/scaling/DPIUtil.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds popups from controls the caller created and checks both the resulting sizes and what
// becomes of those controls. A control begins as a child of an ordinary form, sits under the popup
// while that exists, and returns to its form, hidden, when the popup is destroyed. A mark left in
// the control's tag outlives the popup, and the next popup reads it to decide whether to scale.
TEST(ValidatedPopup, SizesItselfAroundItsRowsAndNeverBelowTheButtons) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    edit->resize(200, 24);
    TfrmValidatedPopup popup;
    popup.AddQuestion("Batch code", edit);
    EXPECT_EQ(popup.ControlsPanelWidth(), 200 + 2 * 10 + 2);
    EXPECT_EQ(popup.ControlsPanelHeight(), 20 + 26 + 2 * 10);
    EXPECT_GT(popup.LabelsPanelWidth(), 20);
    EXPECT_EQ(ComponentTag(edit), 99);
    popup.show();
    EXPECT_EQ(popup.width(), popup.LabelsPanelWidth() + popup.ControlsPanelWidth() + 4);
    EXPECT_EQ(popup.height(), ScaleToZoom(42) + popup.ControlsPanelHeight() + 4);

    TfrmValidatedPopup narrow;
    auto* box = new QCheckBox("x", &form);
    box->resize(16, 16);
    narrow.AddCheckBox(box);
    narrow.AddText("Short");
    narrow.show();
    EXPECT_GE(narrow.width(), ScaleToZoom(30) + narrow.btnOK->width() + narrow.btnCancel->width());
    EXPECT_EQ(narrow.btnOK->width(), ScaleToZoom(75));
}

TEST(ValidatedPopup, ControlsGoBackHiddenToTheirFormAndAreScaledOnlyOnce) {
    // The zoom is shared by everything that scales, so it is put back below. The checks in between
    // are EXPECTs, which carry on after a failure, so the restore is still reached.
    const int savedZoom = ZoomPixelsPerInch;
    ZoomPixelsPerInch = 120;
    QWidget form;
    auto* edit = new QLineEdit(&form);
    edit->resize(100, 20);
    auto* label = new QLabel("Caller's label", &form);
    {
        auto popup = std::make_unique<TfrmValidatedPopup>();
        popup->SetScaleAddedControls(true);
        popup->AddQuestion("Amount", edit);
        popup->AddLabel(label);
        // At 120 pixels per inch against the usual 96, the width becomes 100 * 120 / 96 = 125.
        EXPECT_EQ(edit->width(), 125);
        EXPECT_EQ(ComponentTag(edit), 100);
        EXPECT_NE(edit->parentWidget(), &form);
        EXPECT_EQ(label->parentWidget(), &form) << "a label is shown as a copy";
    }
    EXPECT_EQ(edit->parentWidget(), &form);
    EXPECT_FALSE(edit->isVisibleTo(&form));
    {
        TfrmValidatedPopup again;
        again.SetScaleAddedControls(true);
        again.AddQuestion("Amount", edit);
        EXPECT_EQ(edit->width(), 125) << "tag 100: already scaled";
    }
    EXPECT_EQ(edit->parentWidget(), &form);
    ZoomPixelsPerInch = savedZoom;

    auto* loose = new QLineEdit;
    {
        TfrmValidatedPopup popup;
        popup.AddQuestion("Loose", loose);
    }
    EXPECT_EQ(loose->parentWidget(), nullptr) << "a control without a form is left without parent, not freed";
    // No parent owns this control, so the test must free it.
    delete loose;
}

}  // namespace
