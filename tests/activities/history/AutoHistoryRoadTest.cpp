// The road of automatic member history through the widgets: "History Processing" from the main
// window's menu, "Create" on a definition, the period question answered with OK: the tracked field is
// recorded for the period and the switches keep the person's choice for the next run.
#include "activities/history/AutoHistoryChoice.h"
#include "activities/history/AutoHistoryEdit.h"
#include "framework/controls/tvnDBListView.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace activities::test {
namespace {

// Fixture for a signed-in clerk with one definition, WORK, and one member. The rows and the
// beforeShow_ hook are in place before a test calls Start, so the window and the list screen
// opened later find them. The base SetUp runs first because the inserts go through its db_.
class AutoHistoryRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("pw"), {});
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('HW', 'Work history', 'M')");
        // STATUS is neither calculated nor interactive, so a run records it whatever the period
        // question says about interactive fields.
        db_->Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, FIELD_ORDER, TABLE_NAME, FIELD_NAME, "
                  "CALC_FIELD, INTERACTIVE) values ('STATUS', 'HW', 1, 'MEMBER', 'MEMBER_STATUS_CODE', 'F', 'F')");
        // One member with one tracked field makes one history row for each period, which is the
        // total the first test counts at its end.
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, MEMBER_STATUS_CODE, INACTIVE_RECORD) values "
                  "(5, 'M5', 'Smith', 'A', 'F')");
        db_->Exec("insert into AUTO_MEMBER_HISTORY (AUTO_HISTORY_CODE, DESCRIPTION, CHARGE_CODE, SELECT_QUERY, METHOD) "
                  "values ('WORK', 'Monthly work', 'HW', 'select MEMBER_TABLE_ID, MEMBER_STATUS_CODE from MEMBER', 'N')");
        // The menu item is forced visible and enabled, so the road does not depend on what the
        // main window would show to a clerk added with an empty list.
        beforeShow_ = [](TMainForm& main) {
            main.Item(QStringLiteral("HistoryProcessing1"))->setVisible(true);
            main.Item(QStringLiteral("HistoryProcessing1"))->setEnabled(true);
        };
    }
};

TEST_F(AutoHistoryRoad, CreateFromTheListRecordsThePeriod) {
    QStringList shown;
    // Messages are answered with OK where that button is offered and with Cancel otherwise, and
    // each text is kept so that the test can tell what was shown.
    TDialogTestHook::SetHandler([&](const TDialogRequest& request) {
        shown << request.text;
        TDialogAnswer answer;
        answer.result = request.buttons.testFlag(mbOK) ? mrOk : mrCancel;
        return std::optional<TDialogAnswer>(answer);
    });
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    auto* list = qobject_cast<TAutoHistoryChoiceForm*>(OpenScreen("HistoryProcessing1", "TAutoHistoryChoiceForm"));
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* item = list->DBListViewer()->FindCaption(QStringLiteral("WORK"));
    ASSERT_NE(item, nullptr);
    // Current and selected are separate states of a Qt tree, so both are set before the Create
    // button is checked.
    list->DBListViewer()->setCurrentItem(item);
    item->setSelected(true);
    ASSERT_TRUE(list->CreateTB()->isEnabled());
    // The handler has to be registered before the click: a modal dialog holds up click() until
    // something closes it, and this handler is what presses its button.
    modal_dialogs::WhenModal<TAutoHistoryPeriodForm>([](TAutoHistoryPeriodForm* form) {
        EXPECT_TRUE(form->KeepExistingCheck->isChecked());
        // The period is named by its first day, but the history row is dated with its last:
        // 2024-02-01 gives 2024-02-29.
        form->PeriodEdit->setText(PeriodToString(ptMonthly, QDate(2024, 2, 1)));
        // The switch is turned away from its proposed state, so the second dialog can show a
        // remembered choice and not just the default.
        form->KeepExistingCheck->setChecked(false);
        form->OKButton->click();
    });
    list->CreateTB()->click();
    Settle();
    EXPECT_EQ(db_->Scalar("select PARAMETER_STRING from MEMBER_HISTORY where MEMBER_TABLE_ID = 5 and HISTORY_DATE = "
                          "'2024-02-29' and FIELD_CODE = 'STATUS'")
                  .toString(),
              QStringLiteral("A"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Creation of history records is complete."))) << shown.join(" | ").toStdString();

    // The next run proposes the last choice; Cancel records nothing more.
    item = list->DBListViewer()->FindCaption(QStringLiteral("WORK"));
    // The item is looked up again instead of reusing the pointer from before the run.
    ASSERT_NE(item, nullptr);
    list->DBListViewer()->setCurrentItem(item);
    item->setSelected(true);
    modal_dialogs::WhenModal<TAutoHistoryPeriodForm>([](TAutoHistoryPeriodForm* form) {
        EXPECT_FALSE(form->KeepExistingCheck->isChecked());
        form->CancelButton->click();
    });
    // Emptied so that the check below covers the cancelled run alone.
    shown.clear();
    list->CreateTB()->click();
    Settle();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_HISTORY").toInt(), 1);
}

TEST_F(AutoHistoryRoad, TheDefinitionScreenEditsTheTrackedFields) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    auto* list = qobject_cast<TAutoHistoryChoiceForm*>(OpenScreen("HistoryProcessing1", "TAutoHistoryChoiceForm"));
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* item = list->DBListViewer()->FindCaption(QStringLiteral("WORK"));
    ASSERT_NE(item, nullptr);
    list->DBListViewer()->setCurrentItem(item);
    item->setSelected(true);
    list->DBListViewer()->OpenDetailForm();
    // Lets pending events run before the detail form is asked for.
    QApplication::processEvents();
    auto* edit = qobject_cast<TAutoHistoryEditForm*>(list->DBListViewer()->DetailForm());
    ASSERT_NE(edit, nullptr) << "the list opens its definition screen";
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit History Process"));
    EXPECT_EQ(edit->ChargeCodeCombo->currentData().toString(), QStringLiteral("HW"));
    // indexOf gives -1 for a page that is not in the tab widget, so 0 or more means the Fields
    // page is there.
    EXPECT_GE(edit->PageControl1()->indexOf(edit->FieldsSheet), 0);
    ASSERT_EQ(edit->FieldsGrid->rowCount(), 1);
    // The new row goes below STATUS, at index 1; its cells are the code, a table combo and a field
    // combo.
    edit->AddFieldClick();
    ASSERT_EQ(edit->FieldsGrid->rowCount(), 2);
    edit->FieldsGrid->item(1, 0)->setText(QStringLiteral("CITY"));
    auto* table = qobject_cast<QComboBox*>(edit->FieldsGrid->cellWidget(1, 1));
    ASSERT_NE(table, nullptr);
    // The table is chosen before the field, because the field combo is expected to offer the
    // columns of that table.
    table->setCurrentText(QStringLiteral("MEMBER"));
    auto* field = qobject_cast<QComboBox*>(edit->FieldsGrid->cellWidget(1, 2));
    ASSERT_NE(field, nullptr);
    ASSERT_GT(field->count(), 10) << "the table's columns";
    field->setCurrentText(QStringLiteral("CITY"));
    edit->WriteFields();
    EXPECT_EQ(db_->Scalar("select list(FIELD_CODE || ':' || TABLE_NAME || '.' || FIELD_NAME, ' ') from (select * from "
                          "MEMBER_HISTORY_STRUCTURE order by FIELD_ORDER)")
                  .toString(),
              QStringLiteral("STATUS:MEMBER.MEMBER_STATUS_CODE CITY:MEMBER.CITY"));
    // The test enters no data type, so a value other than 0 must have been worked out while the
    // field was chosen or written.
    EXPECT_NE(db_->Scalar("select FIELD_DATATYPE from MEMBER_HISTORY_STRUCTURE where FIELD_CODE = 'CITY'").toInt(), 0)
        << "the column's data type";
}

}  // namespace
}  // namespace activities::test
