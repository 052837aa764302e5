// The road of an automatic charge through the widgets: a due "A" definition at log-in. The scheduler
// asks to run it, Yes shows the dialog "Create Automatic Charges", OK and Yes to the count write the
// charges into a new charge batch, and the definition's next date moves past today. Then the same
// definition from its list screen, reached through the main window's menu.
#include "activities/autocharge/AutoChargeChoice.h"
#include "activities/autocharge/AutoChargeFixture.h"
#include "activities/autocharge/AutoChargeQuantityDate.h"
#include "dues/setup/charges/CalcDocumentStore.h"
#include "framework/controls/tvnDBListView.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace activities::test {
namespace {

class AutoChargeRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("pw"), {});
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY) "
                  "values ('D', 'Dues', 'T', 'M', 1)");
        db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
                  "values ('D', 1, 'T', 'AutoIOCalc', 'M')");
        for (int member : {7, 8}) {
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, "
                                     "INACTIVE_RECORD) values (%1, 'ID%1', 'LAST%1', 'FIRST', 'F')")
                          .arg(member));
            db_->Exec(QStringLiteral("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (%1)").arg(member));
            db_->Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, "
                                     "PAID_THRU_DATE) values (%1, 'D', '2023-11-30', '2023-11-30')")
                          .arg(member));
        }
        db_->Exec("insert into AUTO_CHARGE (AUTO_CHARGE_CODE, DESCRIPTION, CHARGE_CODE, CHARGE_QUERY, METHOD, FREQUENCY, "
                  "REMINDER_DAY, NEXT_CHARGE_DATE) values ('DUES', 'Monthly dues', 'D', ?, 'A', 'M', 'First', "
                  "'2024-01-01')",
                  {QString::fromLatin1(AutoChargeFixture::kDuesQuery)});
        db_->Exec("insert into PROCESS_ROLE (PROCESS_CODE, USER_ROLE) values ('C', 'CLERK1')");
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('ProcessStartup', 'T')");
        // The office's calculation objects, where every calculator of the program reads them.
        beforeShow_ = [this](TMainForm& main) {
            // The edition hides "Processes..."; an office's rights show it.
            main.Item(QStringLiteral("Processes1"))->setVisible(true);
            main.Item(QStringLiteral("Processes1"))->setEnabled(true);
            dues::TChargeCalcForm calc;
            calc.LoadCalcDefinitions(kAutoChargeCalcs);
            dues::TempSaveCustomForm(Database(), dues::ChargeCalcDocumentClass(), calc.Components());
        };
    }
    int Count(const QString& sql) { return db_->Scalar(sql).toInt(); }
};

TEST_F(AutoChargeRoad, ADueDefinitionIsAskedAtLogInAndRunFromTheDialog) {
    bool dialogShown = false;
    auto driveDialog = [&dialogShown](TAutoChargeQuantityDateForm* form) {
        dialogShown = true;
        EXPECT_EQ(form->HeadingLabel->text(), "You are about to charge for Monthly dues");
        EXPECT_EQ(form->Pages->currentWidget(), form->ContinuousPage);
        EXPECT_EQ(form->UpToPeriodEdit->text(), PeriodToString(ptMonthly, QDate(2024, 1, 31)));
        const QImage picture = form->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()) +
                                 QStringLiteral("/AutoChargeQuantityDate.png")));
        form->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    };
    // Yes to the scheduler's question opens the dialog: it is answered once it is up.
    QStringList shown;
    TDialogTestHook::SetHandler([&](const TDialogRequest& request) {
        shown << request.text;
        if (request.text.startsWith(QStringLiteral("Scheduled Process:")))
            modal_dialogs::WhenModal<TAutoChargeQuantityDateForm>(driveDialog);
        TDialogAnswer answer;
        answer.result = request.buttons.testFlag(mbOK) ? mrOk : request.buttons.testFlag(mbYes) ? mrYes : mrCancel;
        answer.value = request.value;
        return std::optional<TDialogAnswer>(answer);
    });
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    ASSERT_EQ(Database().CurrentRole(), "CLERK1");
    EXPECT_TRUE(dialogShown) << shown.join(" | ").toStdString();
    // The question, the count and the completion, in that order.
    const QStringList messages = shown;
    shown.clear();
    qsizetype question = -1;
    for (qsizetype i = 0; i < messages.size() && question < 0; ++i)
        if (messages[i].startsWith("Scheduled Process:\r\rRun charge batch \"Monthly dues\" now?"))
            question = i;
    ASSERT_GE(question, 0) << messages.join(" | ").toStdString();
    ASSERT_GE(messages.size(), question + 3) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[question + 1], "2 members will be affected.  Continue?");
    EXPECT_EQ(messages[question + 2], "Process complete. 2 Members were affected");
    // December and January for each member, in one new batch.
    EXPECT_EQ(Count("select count(*) from CHARGE where CHARGE_CODE = 'D' and CHARGE_QUANTITY = 2 and "
                    "PAID_THRU_DATE = '2024-01-31' and CHARGE_BATCH_TABLE_ID = (select max(CHARGE_BATCH_TABLE_ID) "
                    "from CHARGE_BATCH)"),
              2);
    EXPECT_EQ(Count("select count(*) from CHARGE_BATCH where BATCH_OWNER = 'CLERK1'"), 1);
    EXPECT_EQ(Count("select count(*) from MEMBER_PAYMENT_DATE where CHARGE_THRU_DATE = '2024-01-31'"), 2);
    const QDate next = db_->Scalar("select NEXT_CHARGE_DATE from AUTO_CHARGE").toDate();
    EXPECT_GT(next, QDate::currentDate());
    EXPECT_EQ(next.day(), 1);

    // "Processes..." now finds nothing due, and says so.
    Item("Processes1")->trigger();
    Settle();
    EXPECT_EQ(shown, QStringList{"No scheduled processes to run at this time."});

    // From the list screen: the definition is listed, "Charge" runs it; Cancel in the dialog ends it
    // quietly.
    auto* list = qobject_cast<TAutoChargeChoiceForm*>(OpenScreen("BatchCharges1", "TAutoChargeChoiceForm"));
    ASSERT_NE(list, nullptr);
    list->DBListViewer()->clearSelection();
    EXPECT_FALSE(list->ChargeTB()->isEnabled()) << "nothing selected";
    QTreeWidgetItem* item = list->DBListViewer()->FindCaption(QStringLiteral("DUES"));
    ASSERT_NE(item, nullptr);
    list->DBListViewer()->setCurrentItem(item);
    item->setSelected(true);
    ASSERT_TRUE(list->ChargeTB()->isEnabled());
    modal_dialogs::WhenModal<TAutoChargeQuantityDateForm>(
        [](TAutoChargeQuantityDateForm* form) { form->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click(); });
    shown.clear();
    list->ChargeTB()->click();
    Settle();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    EXPECT_EQ(Count("select count(*) from CHARGE_BATCH"), 1);
}

}  // namespace
}  // namespace activities::test
