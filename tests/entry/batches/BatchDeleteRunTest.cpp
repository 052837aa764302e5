// The batch delete run through the dues engine's face: newest first, a blocked transaction listed
// with its reason, "Stop" pausing the run (No goes on, Yes cancels the rest), and no payment screen
// made for the run.
#include "entry/batches/BatchDelete.h"
#include "entry/payment/CustDuesActivityForm.h"
#include "support/dues/DuesPayFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

namespace entry::test {
namespace {

class BatchDeleteRun : public dues::test::DuesPayFixture {
protected:
    void SetUp() override {
        DuesPayFixture::SetUp();
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
             "values (3, 'B3', '2024-03-31', 'F')");
        module->PaymentScreen = &screen;
    }
    // A saved transaction of member 7 in `batch` with one new unpaid W charge (the next month of W).
    int SavedWCharge(int batch) {
        module->OpenBatch(batch, false);
        EXPECT_TRUE(module->CreateATransaction(7));
        module->SimplyMakeACharge("W", 1);
        const int key = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
        module->ValidatePayment(true);
        return key;
    }
    int InBatch(int batch) {
        return Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_BATCH_TABLE_ID = %1").arg(batch));
    }
    static bool PaymentScreenExists() {
        for (QWidget* widget : QApplication::allWidgets())
            if (qobject_cast<TCustDuesActivityForm*>(widget))
                return true;
        return false;
    }
};

// March then April in the batch: only newest first can delete both (April's charge blocks March's).
TEST_F(BatchDeleteRun, NewestFirstDeletesWhatAnOldestFirstRunCouldNot) {
    SavedWCharge(3);
    SavedWCharge(3);
    module->PaymentScreen = nullptr;
    TBatchDeleteForm form(*module, *database_, 3);
    EXPECT_EQ(form.StatusLabel->text(),
              "This batch contains 2 transactions.  Press proceed to delete as many as possible.");
    bool screenSeen = false;
    form.AfterTransaction = [&](int) { screenSeen = screenSeen || PaymentScreenExists(); };
    form.OKBtn->click();
    EXPECT_FALSE(screenSeen);
    EXPECT_EQ(form.Run().Completed(), 2);
    EXPECT_EQ(form.ExceptionGrid->rowCount(), 0);
    EXPECT_EQ(InBatch(3), 0);
    EXPECT_FALSE(module->BatchAction) << "the engine's batch mode ends with the run";
    EXPECT_EQ(form.StatusLabel->text(),
              "Of 2 transactions, 2 deletions attempted and 2 were successful.  Transactions that could not be "
              "deleted are listed above.");
    EXPECT_TRUE(form.PrintBtn->isEnabled());
    EXPECT_TRUE(form.CloseBtn->isEnabled());
}

// A transaction whose charge a later transaction of another batch follows is listed with the reason;
// the run goes on to the next.
TEST_F(BatchDeleteRun, ABlockedTransactionIsListedWithItsReason) {
    const int march = SavedWCharge(3);
    SavedWCharge(1);
    const int may = SavedWCharge(3);
    module->PaymentScreen = nullptr;
    TBatchDeleteForm form(*module, *database_, 3);
    form.OKBtn->click();
    EXPECT_EQ(form.Run().Attempted(), 2);
    EXPECT_EQ(form.Run().Completed(), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(may)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(march)), 1);
    ASSERT_EQ(form.ExceptionGrid->rowCount(), 1);
    EXPECT_TRUE(form.ExceptionGrid->item(0, 1)->text().startsWith(
        "You are trying to delete a transaction that created charges that are no longer the most recent."))
        << form.ExceptionGrid->item(0, 1)->text().toStdString();
    EXPECT_EQ(form.ExceptionGrid->item(0, 3)->text(), "KANE");
}

// "Stop" asks whether to cancel the rest: No goes on where the run paused, Yes ends it there.
TEST_F(BatchDeleteRun, StopPausesAndTheAnswerDecides) {
    for (const auto& [answer, attempted] : {std::pair{mrNo, 3}, std::pair{mrYes, 1}}) {
        SCOPED_TRACE(answer == mrNo ? "No" : "Yes");
        TDialogTestHook::Reset();
        Exec("delete from MEMBER_TRANSACTION where TRANSACTION_BATCH_TABLE_ID = 3");
        module->PaymentScreen = &screen;
        for (int i = 0; i < 3; ++i)
            SavedWCharge(3);
        ASSERT_EQ(InBatch(3), 3);
        module->PaymentScreen = nullptr;
        TBatchDeleteForm form(*module, *database_, 3);
        form.AfterTransaction = [&form](int processed) {
            if (processed == 1)
                form.cancelBtn->click();
        };
        TDialogTestHook::Push(answer);
        form.OKBtn->click();
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Do you want to Cancel all the rest of the deletions?");
        EXPECT_EQ(form.Run().Attempted(), attempted);
        EXPECT_EQ(InBatch(3), 3 - attempted);
    }
}

}  // namespace
}  // namespace entry::test
