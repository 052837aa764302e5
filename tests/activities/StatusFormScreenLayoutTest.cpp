// The layout check of the member status activity forms (see support/screens/ScreenLayoutCheck.h):
// each form on the Activity tab of the payment screen for member 7, on each of its pages.
#include "support/activities/StatusFormFixture.h"
#include "support/screens/FixtureScreenCase.h"

#include <QTabWidget>

namespace activities::test {
namespace {

// Opens a member status activity on the payment screen and has each visible page of its form
// inspected. A table entry names the caption to choose, and ShowForm does the rest: it starts on
// member 7, chooses the activity, raises the tab and walks the pages. Data a case changes must be
// written before ShowForm, since that call starts the transaction.
class StatusFormStage : public StatusFormFixture {
public:
    using StatusFormFixture::Chooser;
    using StatusFormFixture::Exec;
    using StatusFormFixture::form;
    using StatusFormFixture::Messages;

    // The activity chosen on the Activity tab, then each page of its form inspected.
    void ShowForm(const char* caption, const TInspectScreen& inspect) {
        StartOnMember7();
        Choose(QString::fromLatin1(caption));
        form->DuesActivityPageControl->setCurrentWidget(form->ActivitySheet);
        QApplication::processEvents();
        TCustomActivityForm* activity = Chooser().ActivityForm();
        // Stops here with the screen's messages if the choice produced no form, because the loop
        // below dereferences the pointer.
        ASSERT_NE(activity, nullptr) << Messages().toStdString();
        for (int page = 0; page < activity->ActivityPageControl->count(); ++page) {
            // count() includes hidden tabs, so the loop meets them too. They are passed over
            // because a user cannot reach them.
            if (!activity->ActivityPageControl->isTabVisible(page))
                continue;
            activity->ActivityPageControl->setCurrentIndex(page);
            // The page change is processed first, so the inspection sees the new page laid out.
            QApplication::processEvents();
            inspect(form.get());
        }
    }
};

using TStatusFormCase = TFixtureScreenCase<StatusFormStage>;

const TStatusFormCase kStatusForms[] = {
    {"Withdrawal", [](StatusFormStage& s, const TInspectScreen& inspect) { s.ShowForm("Withdrawal", inspect); }},
    {"TransferIn",
     [](StatusFormStage& s, const TInspectScreen& inspect) {
         // Gives member 7 status 'I' and local '0012' for this case, ahead of the start inside
         // ShowForm.
         s.Exec("update MEMBER set MEMBER_STATUS_CODE = 'I', LOCAL_CODE = '0012' where MEMBER_TABLE_ID = 7");
         s.ShowForm("Transfer In", inspect);
     }},
    {"TransferOut", [](StatusFormStage& s, const TInspectScreen& inspect) { s.ShowForm("Transfer Out", inspect); }},
    {"Deceased", [](StatusFormStage& s, const TInspectScreen& inspect) { s.ShowForm("Deceased", inspect); }},
    {"DifferenceInFee", [](StatusFormStage& s, const TInspectScreen& inspect) { s.ShowForm("Difference in Fee", inspect); }},
    {"NameChange", [](StatusFormStage& s, const TInspectScreen& inspect) { s.ShowForm("Name Change", inspect); }},
    {"Reinstatement", [](StatusFormStage& s, const TInspectScreen& inspect) { s.ShowForm("Reinstatement", inspect); }},
};

class StatusFormScreens : public StatusFormStage, public ::testing::WithParamInterface<TStatusFormCase> {};

TEST_P(StatusFormScreens, FitTheirTextAndRights) { RunFixtureScreenCase<StatusFormStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, StatusFormScreens, ::testing::ValuesIn(kStatusForms), ScreenCaseName());

}  // namespace
}  // namespace activities::test
