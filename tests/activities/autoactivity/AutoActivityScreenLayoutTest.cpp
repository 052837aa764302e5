// The layout check of the automatic activity screens (see support/screens/ScreenLayoutCheck.h): the
// list opened from the running program's main window, the batch chooser and the review screen on a
// prepared batch with long names.
#include "activities/autoactivity/AutoActivityChoice.h"
#include "activities/autoactivity/AutoActivityPrepare.h"
#include "activities/autoactivity/SelectAutoActivity.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/ClientDataSet.h"
#include "support/entry/PaymentMainWindowFixture.h"
#include "support/screens/FixtureScreenCase.h"

#include <QApplication>

namespace {

// Puts the definition and one prepared batch with long names in the database, and opens up to the
// case functions below, which are not members, what they need of the fixture: the screens and the
// connection.
class AutoActivityScreenStage : public PaymentMainWindowFixture {
public:
    using PaymentMainWindowFixture::OpenScreen;
    TtvnDatabase& Connection() { return Database(); }

protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        db_->Exec("insert into AUTO_ACTIVITY (AUTO_ACTIVITY_CODE, ACTIVITY_CODE, DESCRIPTION, INCLUDE_PAYMENT) values "
                  "('WITHDRAWALS OF MEMBERS SIX MONTHS', 'H', 'Withdrawals of members six months behind', 'F')");
        // The batch carries the definition's code in full, which is the code the chooser case asks
        // for.
        db_->Exec("insert into AUTO_ACTIVITY_PREPARE (AUTO_ACTIVITY_CODE, SAVE_DATE, BATCH_NAME, INDEX_FIELD_NAMES) values "
                  "('WITHDRAWALS OF MEMBERS SIX MONTHS', '2024-03-15 09:30:00', "
                  "'03/15/2024 AutoActivity WITHDRAWALS OF MEMBERS', '')");
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
};

using TAutoActivityScreenCase = TFixtureScreenCase<AutoActivityScreenStage>;

// Each case brings its own screen up and calls inspect while that screen still exists; the name
// labels the case.
const TAutoActivityScreenCase kAutoActivityScreens[] = {
    {"AutoActivityList",
     [](AutoActivityScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("BatchProcessSetup1", "TAutoActivityChoiceForm"))
             inspect(screen);
     }},
    {"AutoActivityDetail",
     [](AutoActivityScreenStage& stage, const TInspectScreen& inspect) {
         auto* list = qobject_cast<TAutoActivityChoiceForm*>(stage.OpenScreen("BatchProcessSetup1", "TAutoActivityChoiceForm"));
         if (!list)
             return;
         TtvnDBListView* view = list->DBListViewer();
         // The start of the code is enough for the search to find the full caption.
         QTreeWidgetItem* item = view->FindCaption(QStringLiteral("WITHDRAWALS"));
         ASSERT_NE(item, nullptr);
         view->setCurrentItem(item);
         item->setSelected(true);
         view->OpenDetailForm();
         // Runs the pending events so the detail form is laid out before it is looked at.
         QApplication::processEvents();
         ASSERT_NE(view->DetailForm(), nullptr);
         inspect(view->DetailForm());
     }},
    {"AutoActivityBatchChooser",
     [](AutoActivityScreenStage& stage, const TInspectScreen& inspect) {
         // Shown with show(), not exec(), so control comes back here at once and the dialog can be
         // inspected; it lives on the stack and is gone when the case ends.
         TSelectAutoActivityBatchDlg dialog(stage.Connection(), QStringLiteral("WITHDRAWALS OF MEMBERS SIX MONTHS"));
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
    {"AutoActivityReview",
     [](AutoActivityScreenStage&, const TInspectScreen& inspect) {
         // Declared before the form, so it is destroyed after the form that displays it. The rows
         // are built in memory, so this case takes nothing from the stage.
         TClientDataSet rows;
         rows.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
         rows.FieldDefs().Add(QStringLiteral("LAST_NAME"), TFieldType::ftString, 35);
         rows.FieldDefs().Add(QStringLiteral("AMOUNT"), TFieldType::ftCurrency);
         rows.CreateDataSet();
         // One row with a hyphenated name and a four-digit amount gives the columns something wide
         // to hold.
         rows.AppendRecord({41, QStringLiteral("OKONKWO-WASHINGTON"), QVariant::fromValue(*TMoney::Parse(u"1234.50"))});
         TAutoActivityPrepareForm form(rows, QStringLiteral("Withdrawals of members six months behind - 03/15/2024"));
         form.show();
         QApplication::processEvents();
         inspect(&form);
     }},
};

class AutoActivityScreens : public AutoActivityScreenStage,
                            public ::testing::WithParamInterface<TAutoActivityScreenCase> {};

// Runs once per entry of the table; the test object itself serves as the stage, already started by
// SetUp().
TEST_P(AutoActivityScreens, FitTheirTextAndRights) { RunFixtureScreenCase<AutoActivityScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, AutoActivityScreens, ::testing::ValuesIn(kAutoActivityScreens), ScreenCaseName());

}  // namespace
