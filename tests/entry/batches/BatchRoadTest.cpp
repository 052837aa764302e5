// The batch road through the widgets: log in, open the batch screen from the main window, start a
// new batch, insert a transaction into it on the payment screen, save a payment, see its row on the
// batch screen and close the batch. The screen is grabbed to a PNG on the way.
#include "support/entry/PaymentMainWindowFixture.h"
#include "components/search/mtph2.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "entry/batches/BatchNGo.h"
#include "entry/batches/BatchNew.h"
#include "entry/payment/DuesActivityForm.h"
#include "framework/registry/Formutil.h"
#include "support/EditKeys.h"
#include "support/ModalDialogDriver.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace {

// Drives the program through its own widgets against the fixture's database, checking each stage
// both on the forms and in the tables. SetUp adds the working period and one member, and the
// single test then logs in as CLERK1. Each later step relies on what the one before left behind:
// the batch key read once the dialog has closed is used to count the payments, check the current
// batch and query the final RECONCILED value. Many assertions append the messages the fixture
// collected. The image goes to the folder named in OSTRIVO_SCREEN_GRAB_DIR, or to the system's
// temporary folder when that is unset.
QString GrabFolder() { return qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()); }

class BatchRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('WorkingPeriod', '03/31/2024')");
        // The metaphone column is computed with the program's own function instead of being typed
        // in, so the stored key agrees with what that function yields for KANE.
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CREDIT_BALANCE, INACTIVE_RECORD, "
                  "METAPHONE_LAST_NAME) values (7, 'KANE', 'ANNA', 0, 'F', ?)",
                  {Metaphone(QStringLiteral("KANE"), 35)});
    }
    int Count(const QString& sql) { return db_->Scalar(sql).toInt(); }
};

TEST_F(BatchRoad, ANewBatchTakesAPaymentAndIsClosed) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    Item("Batches1")->trigger();
    Settle();
    auto* batches = qobject_cast<TBatchNGoForm*>(TFormUtility::GetForm(QStringLiteral("TBatchNGoForm")));
    ASSERT_NE(batches, nullptr) << TakeMessages().join(" | ").toStdString();

    // Registered before the click because the dialog is modal: click() returns only once the
    // dialog has closed, too late to fill in the name.
    modal_dialogs::WhenModal<TBatchNewForm>([](TBatchNewForm* dialog) {
        dialog->BatchNameEDT->setText(QStringLiteral("ROAD BATCH"));
        dialog->OKBtn->click();
    });
    batches->NewBatchBTN->click();
    Settle();
    const int batch = Count("select TRANSACTION_BATCH_TABLE_ID from TRANSACTION_BATCH where BATCH_CODE = 'ROAD BATCH'");
    ASSERT_NE(batch, 0) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(db_->Scalar("select BATCH_OWNER from TRANSACTION_BATCH where BATCH_CODE = 'ROAD BATCH'").toString(), "CLERK1");
    EXPECT_EQ(batches->CurrentBatchID(), batch);
    EXPECT_TRUE(batches->NewBatchCreated);

    // The answer to the member search is set up ahead of the Insert click further down, which is
    // what brings the search up.
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    TCustDuesActivityDataForm* engine = TCustDuesActivityDataForm::Instance();
    ASSERT_NE(engine, nullptr);
    // Today is pinned to a day inside the working period of March 2024, so the outcome does not
    // depend on the date of the run.
    engine->Today = [] { return QDate(2024, 3, 15); };
    engine->ChargeCalculator().LoadCalcDefinitions(payment_road::kCalcDefinitions);
    batches->InsertTransBTN->click();
    Settle();
    auto* payment = qobject_cast<TDuesActivityForm*>(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")));
    ASSERT_NE(payment, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(payment->BatchtvnEdit->text(), "ROAD BATCH");
    ASSERT_TRUE(engine->TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();

    payment->ChargeTypeLookup->setFocus();
    TypeKeys(payment->ChargeTypeLookup, QStringLiteral("W"));
    PressKey(payment->ChargeTypeLookup, Qt::Key_Return);
    ASSERT_EQ(payment->UnpaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();
    payment->PayAllButton->click();
    // Typed only when Pay All has not left 25.00 already. setText does not emit editingFinished,
    // so the edit is left explicitly afterwards.
    if (payment->PaymentAmountEdit->text() != "25.00") {
        payment->PaymentAmountEdit->setFocus();
        payment->PaymentAmountEdit->setText(QStringLiteral("25.00"));
        LeaveEdit(payment->PaymentAmountEdit);
    }
    payment->SaveButton->click();
    Settle();
    ASSERT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_BATCH_TABLE_ID = %1").arg(batch)), 1)
        << TakeMessages().join(" | ").toStdString();

    // The batch screen, kept current by the payment screen's save, shows the saved transaction.
    EXPECT_EQ(batches->CurrentBatchID(), batch);
    // An assertion that stops the test, as the next check reads row 0.
    ASSERT_EQ(batches->TransactionGrid->model()->rowCount(), 1);
    EXPECT_TRUE(batches->TransactionGrid->model()->index(0, 1).data().toString().startsWith("KANE"));
    batches->grab().save(GrabFolder() + QStringLiteral("/BatchRoad.png"));

    batches->ReconcileBTN->click();
    Settle();
    EXPECT_EQ(db_->Scalar(QStringLiteral("select RECONCILED from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = %1")
                              .arg(batch))
                  .toString(),
              "T")
        << TakeMessages().join(" | ").toStdString();
}

}  // namespace
