// The layout check of the automatic check screens (see support/screens/ScreenLayoutCheck.h): the list
// and its setup screen opened from the running program's main window on a definition with long names,
// the creation screen with a prepared batch and the export screen with its checks; beside them the
// lists of history processing and report batches and the history run's period question.
#include "activities/checks/AutoCheckChoice.h"
#include "activities/checks/AutoCheckEdit.h"
#include "activities/checks/AutoCheckScreens.h"
#include "activities/history/AutoHistoryChoice.h"
#include "activities/history/AutoHistoryEdit.h"
#include "activities/reportbatch/AutoReportChoice.h"
#include "activities/reportbatch/AutoReportEdit.h"
#include "framework/controls/tvnDBListView.h"
#include "support/entry/PaymentMainWindowFixture.h"
#include "support/screens/FixtureScreenCase.h"

#include <QApplication>

namespace {

// Acts both as the test fixture and as the stage handed to each screen case. The case functions
// are not members, so what they need from the protected part of the base is made public here.
class AutoCheckScreenStage : public PaymentMainWindowFixture {
public:
    using PaymentMainWindowFixture::OpenScreen;
    TDatabase& Connection() { return Database(); }

protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        // Long names and a long address, mostly in capitals, put the labels, columns and edit
        // fields under strain; short values would let a field that is too narrow pass.
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, ADDRESS_1, CITY, STATE, ZIP, "
                  "INACTIVE_RECORD) values (1, 'M1', 'OKONKWO-WASHINGTON', 'CHRISTOPHER', '12345 NORTHWEST "
                  "EVERGREEN PARKWAY', 'SOUTH SAN FRANCISCO', 'CA', '94080', 'F')");
        // The code is split over two literals and has to join up to exactly the text in kCode, by
        // which the cases find this row. The query selects every member, which here gives the
        // creation screen one check.
        db_->Exec("insert into AUTO_CHECK (AUTO_CHECK_CODE, DESCRIPTION, CHECK_AMOUNT_TYPE, CHECK_AMOUNT, CHECKING_ACCOUNT, "
                  "EXPENSE_ACCOUNT, USE_MEMBER_ADDRESS, CHECK_QUERY, METHOD, FREQUENCY, REMINDER_DAY, NEXT_CHECK_DATE, "
                  "METHOD_EXPORT, FREQUENCY_EXPORT, DAY_EXPORT, NEXT_CHECK_DATE_EXPORT) values ('EXECUTIVE BOARD "
                  "MONTHLY STIPEND', 'Monthly stipend of every executive board member', 'F', 125, 'Operating "
                  "Checking Account', 'Executive Board Stipends', 'T', 'select MEMBER_TABLE_ID from MEMBER', 'R', 'M', "
                  "'15', '2024-07-15', 'A', 'M', 'Last', '2024-07-31')");
        // Unexported and dated 2024-07-15, so that it falls into the July range the export case
        // asks for. Without it that screen would be inspected with an empty grid.
        db_->Exec("insert into MEMBER_CHECK (CHECK_TABLE_ID, MEMBER_TABLE_ID, AUTO_CHECK_CODE, CHECK_DATE, CHECK_AMOUNT, "
                  "EXPORTED, LAST_NAME, FIRST_NAME, ADDRESS_1, CITY, STATE, ZIP) values (1, 1, 'EXECUTIVE BOARD MONTHLY "
                  "STIPEND', '2024-07-15', 125, 'F', 'OKONKWO-WASHINGTON', 'CHRISTOPHER', '12345 NORTHWEST EVERGREEN "
                  "PARKWAY', 'SOUTH SAN FRANCISCO', 'CA', '94080')");
        // The menu items have to be visible and enabled for the cases that open their screens
        // through them, so this is set before Start.
        beforeShow_ = [](TMainForm& main) {
            main.Item(QStringLiteral("AutomaticChecks1"))->setVisible(true);
            main.Item(QStringLiteral("AutomaticChecks1"))->setEnabled(true);
            for (const char* item : {"HistoryProcessing1", "ReportBatches1"}) {
                main.Item(QString::fromLatin1(item))->setVisible(true);
                main.Item(QString::fromLatin1(item))->setEnabled(true);
            }
        };
        db_->Exec("insert into AUTO_MEMBER_HISTORY (AUTO_HISTORY_CODE, DESCRIPTION, CHARGE_CODE, METHOD) values "
                  "('MONTHLY WORK STATUS OF ALL MEMBERS', 'Work status and employer of every active member', 'D', "
                  "'N')");
        // PAUSE_ON_RUN is 'T' because the set-up case expects its box to be checked.
        db_->Exec("insert into AUTO_REPORT (AUTO_REPORT_CODE, DESCRIPTION, BATCH_FILE, PAUSE_ON_RUN, METHOD) values "
                  "('MONTH END REPORTS OF THE TREASURER', 'Month end arrears and payments of the local', "
                  "'month-end.mrb', 'T', 'N')");
        // Comes last, so the program starts with all rows and the menu hook in place. A fatal
        // failure here keeps GoogleTest from running the test body.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
};

const char* const kCode = "EXECUTIVE BOARD MONTHLY STIPEND";

using TAutoCheckScreenCase = TFixtureScreenCase<AutoCheckScreenStage>;

// Each entry names a case and gives a function that brings its screen into the state worth
// checking and then passes it to inspect. The call has to be made inside the function, because
// some of the forms are local variables and are gone when it returns.
const TAutoCheckScreenCase kAutoCheckScreens[] = {
    {"AutoCheckList",
     [](AutoCheckScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("AutomaticChecks1", "TAutoCheckChoiceForm"))
             inspect(screen);
     }},
    {"AutoCheckSetup",
     [](AutoCheckScreenStage& stage, const TInspectScreen& inspect) {
         auto* list = qobject_cast<TAutoCheckChoiceForm*>(stage.OpenScreen("AutomaticChecks1", "TAutoCheckChoiceForm"));
         if (!list)
             return;
         TtvnDBListView* view = list->DBListViewer();
         QTreeWidgetItem* item = view->FindCaption(QString::fromLatin1(kCode));
         // A failed ASSERT leaves only this function, which is allowed because it returns nothing;
         // the null item is then not used below.
         ASSERT_NE(item, nullptr);
         // Current and selected are set separately, as in Qt one does not stand for the other in
         // every selection mode.
         view->setCurrentItem(item);
         item->setSelected(true);
         view->OpenDetailForm();
         // Lets pending show and layout events run, so that the sizes inspected are the final
         // ones.
         QApplication::processEvents();
         ASSERT_NE(view->DetailForm(), nullptr);
         auto* setup = qobject_cast<TAutoCheckEditForm*>(view->DetailForm());
         ASSERT_NE(setup, nullptr);
         // isVisibleTo asks whether the panel would show once its form does, so the answer does
         // not depend on the form being on screen already.
         EXPECT_TRUE(setup->ExportFrequencyPanel->isVisibleTo(setup));
         inspect(setup);
     }},
    {"AutoCheckCreate",
     [](AutoCheckScreenStage& stage, const TInspectScreen& inspect) {
         // Built directly on the stage's database instead of through the list, which avoids
         // running it as a modal dialog that would block the inspection.
         TAutoCheckCreateForm form(stage.Connection());
         form.SetDefinition(QString::fromLatin1(kCode), QDate(2024, 7, 15));
         form.show();
         // Prepared before the inspection so that the grid has a row whose long texts can be
         // measured.
         form.PrepareClick();
         QApplication::processEvents();
         inspect(&form);
     }},
    {"AutoCheckExport",
     [](AutoCheckScreenStage& stage, const TInspectScreen& inspect) {
         TAutoCheckExportForm form(stage.Connection());
         form.SetOneType(QString::fromLatin1(kCode));
         form.SetDates(QDate(2024, 7, 1), QDate(2024, 7, 31));
         // Loads the checks for the type and dates set just before, so it has to follow both
         // calls.
         form.PrepareMemberCheckDataset();
         form.show();
         QApplication::processEvents();
         inspect(&form);
     }},
    {"HistoryProcessingList",
     [](AutoCheckScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("HistoryProcessing1", "TAutoHistoryChoiceForm"))
             inspect(screen);
     }},
    {"HistoryProcessingSetup",
     [](AutoCheckScreenStage& stage, const TInspectScreen& inspect) {
         auto* list = qobject_cast<TAutoHistoryChoiceForm*>(stage.OpenScreen("HistoryProcessing1", "TAutoHistoryChoiceForm"));
         if (!list)
             return;
         TtvnDBListView* view = list->DBListViewer();
         QTreeWidgetItem* item = view->FindCaption(QStringLiteral("MONTHLY WORK STATUS OF ALL MEMBERS"));
         ASSERT_NE(item, nullptr);
         view->setCurrentItem(item);
         item->setSelected(true);
         view->OpenDetailForm();
         QApplication::processEvents();
         auto* setup = qobject_cast<TAutoHistoryEditForm*>(view->DetailForm());
         ASSERT_NE(setup, nullptr);
         // Pressed before the inspection, so that the screen is measured in the state this button
         // leaves it in.
         setup->AddFieldClick();
         inspect(setup);
     }},
    {"HistoryPeriodQuestion",
     [](AutoCheckScreenStage&, const TInspectScreen& inspect) {
         // Needs nothing from the stage: the form gets its content from the question loaded into
         // it, here the period starting 2024-07-01.
         TAutoHistoryPeriodForm form;
         activities::TAutoHistoryQuestion question;
         question.Period = QDate(2024, 7, 1);
         form.Load(question);
         form.show();
         QApplication::processEvents();
         inspect(&form);
     }},
    {"ReportBatchList",
     [](AutoCheckScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("ReportBatches1", "TAutoReportChoiceForm"))
             inspect(screen);
     }},
    {"ReportBatchSetup",
     [](AutoCheckScreenStage& stage, const TInspectScreen& inspect) {
         auto* list = qobject_cast<TAutoReportChoiceForm*>(stage.OpenScreen("ReportBatches1", "TAutoReportChoiceForm"));
         if (!list)
             return;
         TtvnDBListView* view = list->DBListViewer();
         QTreeWidgetItem* item = view->FindCaption(QStringLiteral("MONTH END REPORTS OF THE TREASURER"));
         ASSERT_NE(item, nullptr);
         view->setCurrentItem(item);
         item->setSelected(true);
         view->OpenDetailForm();
         QApplication::processEvents();
         auto* setup = qobject_cast<TAutoReportEditForm*>(view->DetailForm());
         ASSERT_NE(setup, nullptr);
         EXPECT_TRUE(setup->PauseOnRunCheck->isChecked());
         // A file chosen in another folder keeps only its name.
         setup->ChooseBatchFile = [](const QString&) { return QStringLiteral("/home/clerk/elsewhere/quarter.mrb"); };
         setup->BrowseClick();
         // Read from the dataset being edited and not from the edit field, because this is the
         // value that would be stored: the folder part is gone and quarter.mrb is left.
         EXPECT_EQ(list->DBListViewer()->EditDataSet->FieldByName(QStringLiteral("BATCH_FILE"))->AsString(),
                   QStringLiteral("quarter.mrb"));
         inspect(setup);
     }},
};

// Joins the stage with the parameter, so the test object itself can be passed on as the stage.
class AutoCheckScreens : public AutoCheckScreenStage, public ::testing::WithParamInterface<TAutoCheckScreenCase> {};

// One body serves the whole table. GoogleTest builds a new fixture for each parameter, so each
// screen starts from a newly run SetUp and not from what an earlier case left behind.
TEST_P(AutoCheckScreens, FitTheirTextAndRights) { RunFixtureScreenCase<AutoCheckScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, AutoCheckScreens, ::testing::ValuesIn(kAutoCheckScreens), ScreenCaseName());

}  // namespace
