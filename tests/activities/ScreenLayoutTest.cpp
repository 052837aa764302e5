// The layout check of the Activity tab (see support/screens/ScreenLayoutCheck.h): the payment screen
// on the activity fixture with the activity chooser, on a new transaction of member 7 showing the
// status's default activity, an activity with required charges, and the no-activity filler.
#include "support/activities/ActivityScreenFixture.h"
#include "support/screens/FixtureScreenCase.h"

#include "components/controls/tvnRadioGroup.h"

#include <QRadioButton>
#include <QTabWidget>

namespace activities::test {
namespace {

// Brings the Activity tab into three different states and hands the form to a layout inspection in
// each. The stage republishes fixture members as public, because the lambdas in the case table
// stand outside the class. A case sets up its data or rights, starts on member 7, may click an
// activity, and then calls ShowActivityTab, which raises the tab and lets pending events run
// before the callback looks at the form.
class ActivityScreenStage : public ActivityScreenFixture {
public:
    using ActivityScreenFixture::AddRequirement;
    using ActivityScreenFixture::Chooser;
    using ActivityScreenFixture::form;
    using ActivityScreenFixture::Messages;

    void ShowActivityTab(const TInspectScreen& inspect) {
        form->DuesActivityPageControl->setCurrentWidget(form->ActivitySheet);
        QApplication::processEvents();
        inspect(form.get());
    }
    void Start() { StartOnMember7(); }
};

using TActivityScreenCase = TFixtureScreenCase<ActivityScreenStage>;

const TActivityScreenCase kActivityScreens[] = {
    {"ActivityTabDefault",
     [](ActivityScreenStage& stage, const TInspectScreen& inspect) {
         stage.Start();
         stage.ShowActivityTab(inspect);
     }},
    {"ActivityTabInitiation",
     [](ActivityScreenStage& stage, const TInspectScreen& inspect) {
         stage.AddRequirement({.activity = "I", .charge = "FE"});
         stage.Start();
         TtvnRadioGroup& group = *stage.Chooser().ActivityChoiceActivityRadioGroup;
         group.Button(2)->click();
         QApplication::processEvents();
         // A refused click would leave another activity on screen. The assertion leaves the lambda
         // before the inspection and prints the screen's messages as the reason.
         ASSERT_EQ(stage.Chooser().CurrentActivityCode, "I") << stage.Messages().toStdString();
         stage.ShowActivityTab(inspect);
     }},
    {"ActivityTabNothingAllowed",
     [](ActivityScreenStage& stage, const TInspectScreen& inspect) {
         // Installed before Start so that the answers are in force while the screen opens: -1 for
         // one caption, 128 (bit 7) for the others.
         stage.Chooser().RoleItemRights = [](const QString& caption) {
             return caption == "Return From Withdrawal" ? -1 : (1 << 7);
         };
         stage.Start();
         stage.ShowActivityTab(inspect);
     }},
};

class ActivityScreens : public ActivityScreenStage, public ::testing::WithParamInterface<TActivityScreenCase> {};

TEST_P(ActivityScreens, FitTheirTextAndRights) { RunFixtureScreenCase<ActivityScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, ActivityScreens, ::testing::ValuesIn(kActivityScreens), ScreenCaseName());

}  // namespace
}  // namespace activities::test
