// The road of an automatic activity through the widgets: the list opened from the main window's menu,
// "&Prepare" on a definition names a new batch, the review screen shows the prepared rows and their
// total, "Finish" and the batch name create one transaction with its payment per member, and the
// prepared batch is gone; "Leave" keeps a batch that the chooser offers again.
#include "activities/autoactivity/AutoActivityChoice.h"
#include "activities/autoactivity/AutoActivityEdit.h"
#include "components/edits/DBPictureEdit.h"
#include "components/search/mtph2.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "activities/autoactivity/AutoActivityPrepare.h"
#include "activities/autoactivity/SelectAutoActivity.h"
#include "components/prompts/ValidatedPopup.h"
#include "platform/registry/RegistryStore.h"
#include "framework/controls/tvnDBListView.h"
#include "support/ModalDialogDriver.h"
#include "support/entry/PaymentMainWindowFixture.h"

#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QImage>
#include <QSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace activities::test {
namespace {

// Drives the modal dialog of that kind once it is up, however many dialogs come and go first (the
// chooser closes before the review screen opens); gives up after a minute.
template <class Form>
void WhenShown(std::function<void(Form*)> drive) {
    // The timer and the counter live on the heap because this function returns before the dialog
    // exists; the callback frees both once it has found the dialog or given up.
    auto* timer = new QTimer;
    auto* waited = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, drive] {
        auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal dialog is up and when another kind is, so either
        // case waits for the next tick; 6000 ticks of 10 ms make the minute.
        if (!form && ++*waited < 6000)
            return;
        // Stopped before drive runs, since drive may open further dialogs whose event loops would
        // fire the timer again on a counter already freed. deleteLater() is needed because the
        // timer is still inside its own signal here.
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (!form) {
            ADD_FAILURE() << "the dialog never came";
            return;
        }
        drive(form);
    });
    timer->start();
}

// Starts the program with members 71 and 72 and one definition, "PAYMENTS", whose query gives 10
// for each of them, so an untouched batch has two rows and totals 20.00.
class AutoActivityRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        for (int member : {71, 72}) {
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, LAST_NAME, FIRST_NAME, "
                                     "MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, CREDIT_BALANCE, INACTIVE_RECORD) values "
                                     "(%1, 'ID%1', 'C%1', 'LAST%1', 'FIRST', 'A', 'A', 0, 'F')")
                          .arg(member));
            for (const char* table : {"MEMBER_WORK", "MEMBER_UNION", "MEMBER_OTHER"})
                db_->Exec(QStringLiteral("insert into %1 (MEMBER_TABLE_ID) values (%2)").arg(QString::fromLatin1(table)).arg(member));
        }
        // The detail screen test relies on INCLUDE_PAYMENT 'T' for its checked box and on
        // PAYMENT_METHOD 'P' as the value left after a refused change.
        db_->Exec("insert into AUTO_ACTIVITY (AUTO_ACTIVITY_CODE, ACTIVITY_CODE, DESCRIPTION, ACTIVITY_QUERY, METHOD, "
                  "FREQUENCY, REMINDER_DAY, NEXT_ACTIVITY_DATE, INCLUDE_PAYMENT, PAYMENT_METHOD, CHARGE_METHOD) values "
                  "('PAYMENTS', 'X', 'Batch payments', 'select MEMBER_TABLE_ID, LAST_NAME, 10 as AMOUNT from MEMBER where "
                  "MEMBER_TABLE_ID in (71, 72) order by MEMBER_TABLE_ID', 'N', 'M', 'First', NULL, 'T', 'P', 'N')");
        // The sign-in comes after the inserts, so the rows are there when the program starts; a
        // failure here means the test body is skipped.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
    // Opens the list through its menu action and selects the "PAYMENTS" line, on which the list's
    // later commands act. Returns null when the screen or the line is missing, so callers assert
    // on it first.
    TAutoActivityChoiceForm* OpenList() {
        auto* list = qobject_cast<TAutoActivityChoiceForm*>(OpenScreen("BatchProcessSetup1", "TAutoActivityChoiceForm"));
        if (!list)
            return nullptr;
        QTreeWidgetItem* item = list->DBListViewer()->FindCaption(QStringLiteral("PAYMENTS"));
        if (!item)
            return nullptr;
        // The current item and the selection are separate in Qt, and how one follows the other
        // depends on the selection mode, so both are set.
        list->DBListViewer()->setCurrentItem(item);
        item->setSelected(true);
        return list;
    }
    int Count(const QString& sql) { return db_->Scalar(sql).toInt(); }
};

TEST_F(AutoActivityRoad, ABatchIsPreparedReviewedLeftReopenedAndFinished) {
    TAutoActivityChoiceForm* list = OpenList();
    ASSERT_NE(list, nullptr) << TakeMessages().join(" | ").toStdString();
    ASSERT_TRUE(list->ActivityTB()->isEnabled());

    // The sort the clerk last used for the definition on this workstation.
    {
        // Written before the batch is prepared, as the new batch takes its sort from here;
        // INDEX_FIELD_NAMES is checked for "LAST_NAME" below.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\TVN\\Ostrivo\\Auto_Activity_PAYMENTS"), true));
        registry.WriteString(QStringLiteral("SortColumn"), QStringLiteral("LAST_NAME"));
    }
    // A new batch: named (an empty name keeps the questions open), prepared, reviewed, left for later.
    WhenShown<TfrmValidatedPopup>([](TfrmValidatedPopup* questions) {
        // Each handler is armed just before the click that brings up its dialog, so the nesting
        // follows the order on screen: questions, questions again, review. The first round leaves
        // the name empty and presses OK.
        EXPECT_EQ(questions->windowTitle(), "Auto Activity Preparation for New Batch:");
        auto* name = questions->findChild<QLineEdit*>(QStringLiteral("BatchNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->text().isEmpty());
        // This waits for the same kind of dialog as the one now open. The timer cannot fire until
        // an event loop runs again, and nothing runs one before OK is pressed below.
        WhenShown<TfrmValidatedPopup>([](TfrmValidatedPopup* again) {
            auto* name = again->findChild<QLineEdit*>(QStringLiteral("BatchNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("MARCH PAYMENTS"));
            WhenShown<TAutoActivityPrepareForm>([](TAutoActivityPrepareForm* form) {
                EXPECT_EQ(form->windowTitle(), "Prepare Automatic Activities: Batch payments/MARCH PAYMENTS");
                EXPECT_EQ(form->RowsGrid->model()->rowCount(), 2);
                EXPECT_EQ(form->RowsGrid->model()->columnCount(), 2) << "the member's key is hidden";
                EXPECT_EQ(form->RowsGrid->model()->headerData(1, Qt::Horizontal).toString(), "Amount");
                EXPECT_EQ(form->TotalLabel->text(), "2 members, Total Amount 20.00");
                // The picture goes to the directory named in the environment, or to the temporary
                // directory when that is unset; the directory must exist and be writable for the
                // test to pass.
                const QImage picture = form->grab().toImage();
                EXPECT_TRUE(picture.save(qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()) +
                                         QStringLiteral("/AutoActivityPrepare.png")));
                // The summary counts the rows; the total stays a hidden aggregate.
                form->SummaryButton->click();
                form->LeaveButton->click();
            });
            again->btnOK->click();
        });
        questions->btnOK->click();
    });
    list->ActivityTB()->click();
    Settle();
    // "is distinct from" also counts a null, which "<>" would drop. 'T' marks a batch in use, so a
    // count of 1 means leaving took the mark off.
    ASSERT_EQ(Count("select count(*) from AUTO_ACTIVITY_PREPARE where INDEX_FIELD_NAMES is distinct from 'T'"), 1)
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(db_->Scalar("select BATCH_NAME from AUTO_ACTIVITY_PREPARE").toString(), "MARCH PAYMENTS");
    EXPECT_EQ(db_->Scalar("select INDEX_FIELD_NAMES from AUTO_ACTIVITY_PREPARE").toString(), "LAST_NAME")
        << "the kept sort is the new batch's";
    // One line per visible column, holding field name, width and label with tabs between; the
    // hidden key has no line.
    EXPECT_EQ(db_->Scalar("select SELECTED from AUTO_ACTIVITY_PREPARE").toString(), "LAST_NAME\t12\tLAST_NAME\nAMOUNT\t8\tAmount");
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION"), 0);
    // Kept in a variable because three checks need the same list of messages: the refused empty
    // name, the count to confirm and the summary.
    const QStringList asked = TakeMessages();
    EXPECT_TRUE(asked.contains("Batch name is required.")) << asked.join(" | ").toStdString();
    EXPECT_TRUE(asked.contains("2 member records will be prepared.  Continue?")) << asked.join(" | ").toStdString();
    EXPECT_TRUE(asked.contains("Total Records: 2")) << asked.join(" | ").toStdString();

    // Reopened from the chooser and finished.
    list = OpenList();
    ASSERT_NE(list, nullptr);
    WhenShown<TSelectAutoActivityBatchDlg>([](TSelectAutoActivityBatchDlg* dialog) {
        EXPECT_EQ(dialog->BatchList->count(), 1);
        WhenShown<TAutoActivityPrepareForm>([](TAutoActivityPrepareForm* form) {
            // The creation's questions: the prepared batch's name, the working period and now.
            WhenShown<TfrmValidatedPopup>([](TfrmValidatedPopup* questions) {
                EXPECT_EQ(questions->windowTitle(), "Auto Activity Creation:");
                auto* name = questions->findChild<QLineEdit*>(QStringLiteral("BatchNameEdit"));
                ASSERT_NE(name, nullptr);
                // The name typed during preparation is proposed again and accepted as it stands,
                // so it becomes the BATCH_CODE checked at the end.
                EXPECT_EQ(name->text(), "MARCH PAYMENTS");
                // The editors are only checked for being there, since the proposed time moves with
                // the clock.
                EXPECT_NE(questions->findChild<QDateEdit*>(QStringLiteral("BatchPeriodEdit")), nullptr);
                EXPECT_NE(questions->findChild<QDateTimeEdit*>(QStringLiteral("TransDateEdit")), nullptr);
                questions->btnOK->click();
            });
            form->FinishButton->click();
        });
        dialog->OpenButton->click();
    });
    list->ActivityTB()->click();
    Settle();
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(messages.contains("Process complete. 2 Members were affected")) << messages.join(" | ").toStdString();
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION where ACTIVITY_CODE = 'X' and MEMBER_TABLE_ID in (71, 72)"), 2);
    // The join ties payments to the members through their transactions; a missing payment would
    // give fewer than 2, and a second one for the same transaction more.
    EXPECT_EQ(Count("select count(*) from PAYMENT p join MEMBER_TRANSACTION t on t.TRANSACTION_TABLE_ID = "
                    "p.TRANSACTION_TABLE_ID where t.MEMBER_TABLE_ID in (71, 72) and p.PAYMENT_AMOUNT = 10"),
              2);
    // Finishing uses the batch up, so it cannot be opened and posted a second time.
    EXPECT_EQ(Count("select count(*) from AUTO_ACTIVITY_PREPARE"), 0);
    EXPECT_EQ(db_->Scalar("select BATCH_CODE from TRANSACTION_BATCH where BATCH_CODE = 'MARCH PAYMENTS'").toString(),
              "MARCH PAYMENTS");
}

// The detail screen keeps a definition, but not one whose payment is priced by a charge code it lacks.
TEST_F(AutoActivityRoad, TheDetailScreenRefusesAPaymentMethodWithoutItsChargeCode) {
    TAutoActivityChoiceForm* list = OpenList();
    ASSERT_NE(list, nullptr);
    list->DBListViewer()->OpenDetailForm();
    Settle();
    auto* detail = qobject_cast<TAutoActivityEditForm*>(list->DBListViewer()->DetailForm());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->IncludePaymentCheck->isChecked());
    // Chosen by the stored code, not by the text shown; findData() gives -1 for an unknown code,
    // which would clear the choice instead of failing here.
    detail->PaymentMethodCombo->setCurrentIndex(detail->PaymentMethodCombo->findData(QStringLiteral("C")));
    TDataSet* record = list->DBListViewer()->EditDataSet;
    // The refusal comes as an exception from Post(). Cancel() then drops the pending change, and
    // the database still holds the 'P' of SetUp().
    EXPECT_THROW(record->Post(), std::exception);
    record->Cancel();
    EXPECT_EQ(db_->Scalar("select PAYMENT_METHOD from AUTO_ACTIVITY").toString(), "P");
    detail->ChargeCodeEdit->setText(QStringLiteral("D"));
    detail->PaymentMethodCombo->setCurrentIndex(detail->PaymentMethodCombo->findData(QStringLiteral("C")));
    detail->ChargeQuantitySpin->setValue(2);
    // setText() does not emit textEdited(), so the field is written here too and Post() finds the
    // charge code whatever signal the edit listens to.
    if (record->IsEditing())
        record->FieldByName(QStringLiteral("CHARGE_CODE"))->SetAsString(QStringLiteral("D"));
    record->Post();
    // Joined with ||, the three columns are checked at once: 'C', 'D' and 2 give "CD2". A null in
    // one of them would make the whole result null and fail the check.
    EXPECT_EQ(db_->Scalar("select PAYMENT_METHOD || CHARGE_CODE || CHARGE_QUANTITY from AUTO_ACTIVITY").toString(), "CD2");
}

// The review's navigator inserts a member through "Member Search" (cancelled: no row), "Save" stores the
// batch and keeps both the screen and the batch's in-use mark, and leaving keeps the sort column and
// the finish button's tag on this workstation.
TEST_F(AutoActivityRoad, TheReviewInsertsAMemberFromTheSearchAndSavesWhileOpen) {
    // Member 73 is outside the definition's query, which takes 71 and 72, so it can enter the
    // batch only through the search. Its METAPHONE_LAST_NAME is computed with the program's own
    // function.
    db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, "
              "FIRST_NAME_MIXED, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, CREDIT_BALANCE, INACTIVE_RECORD, METAPHONE_LAST_NAME) "
              "values (73, 'ID73', 'C73', 'ZEBRA', 'ZOE', 'Zebra', 'Zoe', 'A', 'A', 0, 'F', ?)",
              {Metaphone(QStringLiteral("ZEBRA"), 35)});
    for (const char* table : {"MEMBER_WORK", "MEMBER_UNION", "MEMBER_OTHER", "MEMBER_CUSTOM"})
        db_->Exec(QStringLiteral("insert into %1 (MEMBER_TABLE_ID) values (73)").arg(QString::fromLatin1(table)));
    TAutoActivityChoiceForm* list = OpenList();
    ASSERT_NE(list, nullptr) << TakeMessages().join(" | ").toStdString();
    // Filled in by the review handler and checked after it; the starting values match neither
    // expectation, so a handler that never ran fails the test.
    int rowsWhileOpen = -1;
    QString markWhileOpen;
    WhenShown<TfrmValidatedPopup>([&](TfrmValidatedPopup* questions) {
        questions->findChild<QLineEdit*>(QStringLiteral("BatchNameEdit"))->setText(QStringLiteral("APRIL"));
        WhenShown<TAutoActivityPrepareForm>([&](TAutoActivityPrepareForm* form) {
            ASSERT_NE(form->PrepareNavigator, nullptr);
            // Cancelled search: the insert is cancelled.
            AnswerNextSearch(QStringLiteral("NOBODY"), QStringLiteral("NOBODY"));
            form->PrepareNavigator->findChild<QToolButton*>(QStringLiteral("NavInsert"))->click();
            EXPECT_EQ(form->RowsGrid->model()->rowCount(), 2);
            // A chosen member fills the row's namesake columns.
            AnswerNextSearch(QStringLiteral("zebra"), QStringLiteral("ZEBRA"));
            form->PrepareNavigator->findChild<QToolButton*>(QStringLiteral("NavInsert"))->click();
            TDataSet* rows = static_cast<TDataSetModel*>(form->RowsGrid->model())->DataSource()->DataSet();
            // Without the row the field checks would mean nothing, and the screen still has to be
            // left, or its modal loop would keep the test waiting.
            if (!rows->IsEditing()) {
                ADD_FAILURE() << "the chosen member gave no row: " << TakeMessages().join(" | ").toStdString();
                form->LeaveButton->click();
                return;
            }
            EXPECT_EQ(rows->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger(), 73);
            EXPECT_EQ(rows->FieldByName(QStringLiteral("LAST_NAME"))->AsString(), "ZEBRA");
            // The third amount: 10 + 10 + 5.00 is the 25.00 seen after reopening.
            rows->FieldByName(QStringLiteral("AMOUNT"))->SetAsCurrency(*TMoney::Parse(u"5.00"));
            form->SaveButton->click();
            EXPECT_TRUE(form->isVisible()) << "Save keeps the screen open";
            // Read while the review is still open, because leaving replaces the 'T' mark. One row
            // shows that saving does not add a second copy.
            rowsWhileOpen = db_->Scalar("select count(*) from AUTO_ACTIVITY_PREPARE").toInt();
            markWhileOpen = db_->Scalar("select INDEX_FIELD_NAMES from AUTO_ACTIVITY_PREPARE").toString();
            // Set before leaving, since that is when the tag is written to the registry as
            // "FinishTag", read back below.
            form->FinishButton->setProperty("Tag", 2);
            form->LeaveButton->click();
        });
        questions->btnOK->click();
    });
    list->ActivityTB()->click();
    Settle();
    {
        TRegistry kept;
        ASSERT_TRUE(kept.OpenKeyReadOnly(QStringLiteral("Software\\TVN\\Ostrivo\\Auto_Activity_PAYMENTS")));
        EXPECT_EQ(kept.ReadInteger(QStringLiteral("FinishTag")), 2);
    }
    EXPECT_EQ(rowsWhileOpen, 1);
    EXPECT_EQ(markWhileOpen, "T") << "a saved batch still on the screen is not offered elsewhere";
    EXPECT_EQ(Count("select count(*) from AUTO_ACTIVITY_PREPARE where INDEX_FIELD_NAMES is distinct from 'T'"), 1)
        << TakeMessages().join(" | ").toStdString();
    // The inserted member came back with the batch.
    list = OpenList();
    ASSERT_NE(list, nullptr);
    WhenShown<TSelectAutoActivityBatchDlg>([](TSelectAutoActivityBatchDlg* dialog) {
        WhenShown<TAutoActivityPrepareForm>([](TAutoActivityPrepareForm* form) {
            EXPECT_EQ(form->RowsGrid->model()->rowCount(), 3);
            EXPECT_EQ(form->TotalLabel->text(), "3 members, Total Amount 25.00");
            form->LeaveButton->click();
        });
        dialog->OpenButton->click();
    });
    list->ActivityTB()->click();
    Settle();
}

}  // namespace
}  // namespace activities::test
