// The payment screen's side of the engine's hand-over to the activity chooser: the screen's
// operations reach the real screen.
#include "support/entry/PaymentScreenFixture.h"

namespace entry::test {
namespace {

class ActivityHandOver : public PaymentScreenFixture {};

TEST_F(ActivityHandOver, TheScreensCallbacksReachTheScreen) {
    StartOnMember7();
    const TActivityChoiceHandOver h = module->ActivityChoiceHandOver();
    ASSERT_TRUE(h.RefreshBatchNGoProcedure && h.SwitchToPaymentTabProcedure && h.SaveActivityProcedure &&
                h.SetDuesFormReadOnlyProcedure);
    h.SetDuesFormReadOnlyProcedure(true);
    EXPECT_TRUE(form->FormReadOnly());
    h.SetDuesFormReadOnlyProcedure(false);
    EXPECT_FALSE(form->FormReadOnly());
    h.SwitchToPaymentTabProcedure();
    // A moved charge has the paid grid drawn again; the switch answers its previous value.
    EXPECT_FALSE(h.SetMovingChargeFunction(true));
    EXPECT_TRUE(h.SetMovingChargeFunction(false));
}

}  // namespace
}  // namespace entry::test
