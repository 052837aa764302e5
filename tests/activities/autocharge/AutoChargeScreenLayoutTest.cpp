// The layout check of the automatic charge screens (see support/screens/ScreenLayoutCheck.h): the list
// and its detail screen opened from the running program's main window on a definition with long
// names, the dialog "Create Automatic Charges" on each of its pages and the error grid.
#include "activities/autocharge/AutoChargeChoice.h"
#include "activities/autocharge/AutoChargeEdit.h"
#include "activities/autocharge/AutoChargeQuantityDate.h"
#include "activities/autocharge/ErrorGrid.h"
#include "framework/controls/tvnDBListView.h"
#include "support/entry/PaymentMainWindowFixture.h"
#include "support/screens/FixtureScreenCase.h"

#include <QApplication>

namespace {

using activities::TAutoChargeDialog;

// Republishes OpenScreen as public, because the functions in the case table below are not members
// and could not call it otherwise.
class AutoChargeScreenStage : public PaymentMainWindowFixture {
public:
    using PaymentMainWindowFixture::OpenScreen;

protected:
    void SetUp() override {
        // The base comes first, since it provides the database the inserts go to.
        PaymentMainWindowFixture::SetUp();
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('D', 'Basic dues', 'M')");
        db_->Exec("insert into AUTO_CHARGE (AUTO_CHARGE_CODE, DESCRIPTION, CHARGE_CODE, CHARGE_QUERY, METHOD, FREQUENCY, "
                  "REMINDER_DAY, NEXT_CHARGE_DATE) values ('MONTHLY DUES FOR ALL ACTIVE MEMBERS', "
                  "'Monthly basic dues of every active member, local', 'D', 'select MEMBER.MEMBER_TABLE_ID from MEMBER', "
                  "'A', 'M', 'First', '2024-07-01')");
        // The program is started after the rows are stored, so the screens find them when they
        // open. If the start fails, the messages collected so far are printed with the failure.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
};

// Fills the dialog's data, loads it into the form and hands the visible form to the check. Both
// are locals, so inspect has to be finished with the form when it returns and must not keep the
// pointer.
void ShowDialogPage(const TInspectScreen& inspect, TAutoChargeDialog::TPage page) {
    TAutoChargeQuantityDateForm form;
    TAutoChargeDialog dialog;
    dialog.Description = QStringLiteral("Monthly basic dues of every active member of the local");
    dialog.Page = page;
    // The amount is shown on the page without dates and hidden on the other two.
    dialog.ShowAmount = page == TAutoChargeDialog::pgNonDate;
    dialog.Period = QDate(2024, 7, 31);
    dialog.ChargeDateTime = QDateTime(QDate(2024, 7, 1), QTime(9, 30));
    form.Load(dialog);
    form.show();
    // Lets pending show and layout events run, so that the check measures the final geometry.
    QApplication::processEvents();
    inspect(&form);
}

using TAutoChargeScreenCase = TFixtureScreenCase<AutoChargeScreenStage>;

// A screen is added to the check by adding an entry here; the suite at the end takes its cases
// from this table.
const TAutoChargeScreenCase kAutoChargeScreens[] = {
    {"AutoChargeList",
     [](AutoChargeScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("BatchCharges1", "TAutoChargeChoiceForm"))
             inspect(screen);
     }},
    {"AutoChargeDetail",
     [](AutoChargeScreenStage& stage, const TInspectScreen& inspect) {
         // The cast gives null both when no screen opened and when it is of another class, so one
         // test covers both.
         auto* list = qobject_cast<TAutoChargeChoiceForm*>(stage.OpenScreen("BatchCharges1", "TAutoChargeChoiceForm"));
         if (!list)
             return;
         TtvnDBListView* view = list->DBListViewer();
         // The caption is given by its beginning; the stored code is MONTHLY DUES FOR ALL ACTIVE
         // MEMBERS.
         QTreeWidgetItem* item = view->FindCaption(QStringLiteral("MONTHLY DUES"));
         // A failed ASSERT leaves just this function, which is enough to keep the null item from
         // being used below.
         ASSERT_NE(item, nullptr);
         // The row is made current as well as selected before the detail screen is opened from it.
         view->setCurrentItem(item);
         item->setSelected(true);
         view->OpenDetailForm();
         QApplication::processEvents();
         ASSERT_NE(view->DetailForm(), nullptr);
         inspect(view->DetailForm());
     }},
    {"ChargeDialogContinuous",
     [](AutoChargeScreenStage&, const TInspectScreen& inspect) { ShowDialogPage(inspect, TAutoChargeDialog::pgContinuous); }},
    {"ChargeDialogDisc",
     [](AutoChargeScreenStage&, const TInspectScreen& inspect) { ShowDialogPage(inspect, TAutoChargeDialog::pgDisc); }},
    {"ChargeDialogNonDate",
     [](AutoChargeScreenStage&, const TInspectScreen& inspect) { ShowDialogPage(inspect, TAutoChargeDialog::pgNonDate); }},
    {"ChargeErrorGrid",
     [](AutoChargeScreenStage&, const TInspectScreen& inspect) {
         TErrorForm grid;
         // A long name beside a long message puts both columns of the grid under strain.
         grid.SetErrors({{QStringLiteral("OKONKWO-WASHINGTON, CHRISTOPHER"), QStringLiteral("123-45-6789"),
                          QStringLiteral("Variable quantity selected  but field CHARGE_QUANTITY is not present in query")}});
         grid.show();
         QApplication::processEvents();
         inspect(&grid);
     }},
};

// Joins the stage with the test parameter, so every case gets a freshly set up program.
class AutoChargeScreens : public AutoChargeScreenStage, public ::testing::WithParamInterface<TAutoChargeScreenCase> {};

TEST_P(AutoChargeScreens, FitTheirTextAndRights) { RunFixtureScreenCase<AutoChargeScreenStage>(*this, GetParam()); }

// ScreenCaseName supplies the test names, so a failure can be traced to its table entry.
INSTANTIATE_TEST_SUITE_P(Layout, AutoChargeScreens, ::testing::ValuesIn(kAutoChargeScreens), ScreenCaseName());

}  // namespace
