// The engine's hook for undoing a reversed activity: the screen hands it the open chooser's undoing
// only while a Reversal or NSF runs, and only when a chooser that keeps such steps is open.
#include "support/entry/PaymentScreenFixture.h"

#include "dues/edition/CustORVUDuesActivityData.h"
#include "entry/payment/ActivityChooser.h"

namespace entry::test {
namespace {

class UndoingChooser : public IActivityChooser {
public:
    UndoingChooser(bool undoes, int& undone) : undoes_(undoes), undone_(undone) {}
    void RevertActivity() override {}
    void ShakeFocus() override {}
    void LeavingActivityTab() override {}
    void EnteringActivityTab() override {}
    void SetActivityLocked(bool) override {}
    bool ActivityLocked() const override { return false; }
    void TransactionOpened() override {}
    void CloseAndFreeActivityForm() override {}
    void ResizeToPanel(const QSize&) override {}
    void ResizeActivityForm(const QSize&) override {}
    bool UndoesReversedActivities() const override { return undoes_; }
    void UndoReversedActivity() override { ++undone_; }

private:
    bool undoes_;
    int& undone_;
};

class UndoReversedActivity : public PaymentScreenFixture {
protected:
    void UseChooser(bool undoes) {
        form->ActivityChooserFactory = [this, undoes](TCustDuesActivityForm&, QWidget*, QWidget*) {
            return std::make_unique<UndoingChooser>(undoes, undone);
        };
        form->CreateActivityChooser();
    }
    TCustORVUDuesActivityDataForm& Edition() { return *dynamic_cast<TCustORVUDuesActivityDataForm*>(module.get()); }
    int undone = 0;
};

TEST_F(UndoReversedActivity, TheHookIsTheOpenChoosersUndoingOnlyWhenItKeepsSuchSteps) {
    UseChooser(true);
    std::function<void()> hook = form->UndoReversedActivityHook();
    ASSERT_TRUE(hook);
    hook();
    EXPECT_EQ(undone, 1);

    UseChooser(false);
    EXPECT_FALSE(form->UndoReversedActivityHook()) << "a chooser without such steps: the engine skips them";
}

TEST_F(UndoReversedActivity, AReversalLeavesTheEngineWithoutTheHookAfterwards) {
    UseChooser(true);
    // A transaction of the open batch: the engine refuses to reverse it (its period is open).
    form->OpenBatch(1, false);
    form->OpenTransActionAndDetails(500);
    // The refusal (or the silent end) passes on; the hook goes either way.
    EXPECT_ANY_THROW(form->ReversalBtnClick());
    EXPECT_FALSE(Edition().UndoReversedActivity);
    EXPECT_EQ(undone, 0);
}

}  // namespace
}  // namespace entry::test
