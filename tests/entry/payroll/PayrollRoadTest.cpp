// The payroll-deduction road through the widgets: log in, open "Prepare Payroll Deduction Payments"
// from the main window, make a new batch in the batch dialog (no payments generated now), insert a
// row for a member found by the member search, see its basic dues and subtotal, and find the row
// saved; then finalize a batch with a row into a receipt batch that the open batch screen lists. The
// screens are grabbed to PNGs on the way.
#include "support/entry/PaymentMainWindowFixture.h"
#include "components/search/mtph2.h"
#include "entry/batches/BatchNGo.h"
#include "entry/payroll/ORVUEXPConfirmBatchForm.h"
#include "entry/payroll/PayrollDeductionBatchForm.h"
#include "entry/payroll/PayrollDeductionForm.h"
#include "entry/payroll/generate/ORVUPayrollDeductGenPaymentsDlg.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Field.h"
#include "records/RecordsLibrary.h"
#include "support/DuesOwedRows.h"
#include "support/ModalDialogDriver.h"

#include "shell/mainwindow/ScreenInterfaces.h"

#include <QDir>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

QString GrabFolder() { return qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()); }

class PayrollRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        // The main window answers the record screens' questions (the local number); a test that put
        // its own host in place may have left none.
        InstallRecordsLibrary();
        for (const char* sql : test_rows::kDuesOwedRates)
            db_->Exec(QString::fromLatin1(sql));
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('WorkingPeriod', '03/31/2024')");
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '0123')");
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, "
                  "CREDIT_BALANCE, INACTIVE_RECORD, METAPHONE_LAST_NAME, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, "
                  "CARD_NUMBER, JOB_CLASS_CODE, LOCAL_CODE) values (7, 'KANE', 'ANNA', 'Kane', 'Anna', 0, 'F', ?, 'A', "
                  "'A', '5501', 'JRN', '0123')",
                  {Metaphone(QStringLiteral("KANE"), 35)});
        db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (7, 'D', "
                  "'2024-02-29')");
    }
    QVariant Value(const QString& sql) { return db_->Scalar(sql); }
};

TEST_F(PayrollRoad, ANewBatchTakesARowForAMemberWithItsBasicDues) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    Item("PayrollDeduction1")->trigger();
    Settle();
    auto* screen =
            qobject_cast<TPayrollDeductionForm*>(TFormUtility::GetForm(QStringLiteral("TPayrollDeductionForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Payroll Deduction Form"));
    EXPECT_EQ(screen->lblBatchName->text(), QStringLiteral("None Selected    "));
    // Without a batch the dialog would open by itself in a moment; the test opens it with New.
    EXPECT_TRUE(screen->AutoStartSelectBatchTimer().IsActive());
    screen->AutoStartSelectBatchTimer().Stop();

    modal_dialogs::WhenModal<TPayrollDeductionBatchForm>([](TPayrollDeductionBatchForm* form) {
        EXPECT_TRUE(form->OnDetailsPage());
        form->BatchNameEdit->setText(QStringLiteral("ACME MARCH"));
        emit form->BatchNameEdit->textEdited(QStringLiteral("ACME MARCH"));
        form->OKButton->click();
    });
    TDialogTestHook::Push(mrNo);  // "Do you want to generate payments for this batch now?"
    screen->NewBatchButton->click();
    Settle();
    const QStringList messages = TakeMessages();
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, TORVUEXPPayrollDeductionForm::kGenerateQuestion);
    const int batch = Value("select PAYROLL_BATCH_TABLE_ID from PAYROLL_BATCH where BATCH_CODE = 'ACME MARCH'").toInt();
    ASSERT_NE(batch, 0) << messages.join(" | ").toStdString();
    EXPECT_EQ(Value("select USER_CODE from PAYROLL_BATCH where BATCH_CODE = 'ACME MARCH'").toString(), "CLERK1");
    EXPECT_EQ(screen->lblBatchName->text().trimmed(), QStringLiteral("ACME MARCH"));

    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->bbAddPayment->click();
    Settle();
    ASSERT_EQ(Value(QStringLiteral("select count(*) from WORKING_FEE where PAYROLL_BATCH_TABLE_ID = %1").arg(batch)).toInt(),
              1)
            << TakeMessages().join(" | ").toStdString();
    // One month of basic dues after February: 43.00 to the office and 16.00 to the local.
    TDataSet& rows = screen->Data.WorkingFeeSDS;
    EXPECT_EQ(screen->Amounts.LocalNumber, QStringLiteral("0123"));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("BDERROR"))->AsString(), QString());
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CALC_BASIC"))->AsCurrency(), TMoney::FromUnits(59));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("SubTotal"))->AsCurrency(), TMoney::FromUnits(59));
    EXPECT_EQ(Value("select cast(TOTAL_DEDUCTION_AMOUNT as double precision) from WORKING_FEE").toDouble(), 59.0);
    EXPECT_EQ(Value("select BASIC_MONTHS from WORKING_FEE").toInt(), 1);
    ASSERT_EQ(screen->PaymentGrid->model()->rowCount(), 1);
    const int nameColumn = screen->PaymentModel->ColumnOfField(rows.FieldByName(QStringLiteral("MEMBER_NAME")));
    EXPECT_TRUE(screen->PaymentGrid->model()->index(0, nameColumn).data().toString().startsWith("Kane"));
    screen->grab().save(GrabFolder() + QStringLiteral("/PayrollRoad.png"));

    // A row without a member is not saved: Cancel removes it.
    rows.Append();
    EXPECT_FALSE(screen->SavePaymentRow());
    EXPECT_TRUE(TakeMessages().contains(TORVUEXPPayrollDeductionForm::kNoMemberMessage));
    EXPECT_FALSE(rows.IsEditing());
    EXPECT_EQ(Value("select count(*) from WORKING_FEE").toInt(), 1);
}

TEST_F(PayrollRoad, ABatchWithARowIsFinalizedIntoAReceiptBatchTheBatchScreenLists) {
    for (const char* option : {"FirstOpenPeriod', '03/31/2024", "LastOpenPeriod', '12/31/2024"})
        db_->Exec(QStringLiteral("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('%1') matching "
                                 "(OPTION_CODE)")
                          .arg(QString::fromLatin1(option)));
    db_->Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE, WORK_PERIOD, "
              "REPORT_PERIOD, INCLUDE_BASIC_DUES, INCLUDE_WORKING_DUES, INCLUDE_DBS, DEDUCTION_METHOD_CODE, "
              "LOCAL_DUES_ADJUSTMENT, SKIP_RECEIPTS, CHARGE_1_QTY, CHARGE_2_QTY, CHARGE_3_QTY, CHARGE_4_QTY, "
              "BASIC_MONTHS) values (1, 'F', 'ACME MARCH', 'CLERK1', '2024-02-29', '2024-03-31', 'T', 'F', 'F', 'A', "
              "'F', 'T', 1, 1, 1, 1, 1)");
    // The keys drawn from here on follow the rows already there.
    db_->Exec("set generator TRANSACTION_BATCH_TABLE_ID to 100");
    // One month of basic dues after February: 43.00 to the office and 16.00 to the local.
    db_->Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID, WORK_PERIOD, "
              "JOB_CLASS_CODE, BASIC_MONTHS, BASIC_IO_DUES, BASIC_LOCAL_DUES, TOTAL_DEDUCTION_AMOUNT, "
              "WORKING_DUES_QTY, DB_QTY) values (11, 7, 1, '2024-02-29', 'JRN', 1, 43, 16, 59, 0, 0)");
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    Item("Batches1")->trigger();
    Settle();
    auto* batches = qobject_cast<TBatchNGoForm*>(TFormUtility::GetForm(QStringLiteral("TBatchNGoForm")));
    ASSERT_NE(batches, nullptr) << TakeMessages().join(" | ").toStdString();
    Item("PayrollDeduction1")->trigger();
    Settle();
    auto* screen =
            qobject_cast<TPayrollDeductionForm*>(TFormUtility::GetForm(QStringLiteral("TPayrollDeductionForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    ASSERT_EQ(screen->PaymentGrid->model()->rowCount(), 1) << TakeMessages().join(" | ").toStdString();
    ASSERT_TRUE(screen->FinalizeBatchButton->isVisible());

    // A double click on the row shows its member on the member screen.
    emit screen->PaymentGrid->doubleClicked(screen->PaymentGrid->model()->index(0, 0));
    Settle();
    auto* member = ScreenInterface<IMemberScreen>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(member, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(member->MemberKey(), 7);

    bool confirmed = false;
    modal_dialogs::WhenModal<TConfirmBatchForm>([&](TConfirmBatchForm* form) {
        EXPECT_EQ(form->CountLabel->text(), QStringLiteral("1"));
        EXPECT_EQ(form->TotalDeductionLabel->text(), QStringLiteral("$59.00"));
        EXPECT_EQ(form->TotalChargeLabel->text(), QStringLiteral("$59.00"));
        confirmed = true;
        form->OKButton->click();
    });
    TDialogTestHook::Push(mrOk);  // the summary
    screen->FinalizeBatchButton->click();
    Settle();
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(confirmed);
    ASSERT_FALSE(TDialogTestHook::Shown().empty()) << messages.join(" | ").toStdString();
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.startsWith(
            QStringLiteral("The batch creation has been completed: \r1 transactions were created.")))
            << TDialogTestHook::Shown().back().text.toStdString();

    const int receipts = Value("select TRANSACTION_BATCH_TABLE_ID from TRANSACTION_BATCH where BATCH_TYPE_CODE = 'PRD'")
                                 .toInt();
    ASSERT_NE(receipts, 0) << messages.join(" | ").toStdString();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_BATCH_TABLE_ID = %1")
                            .arg(receipts))
                      .toInt(),
              1);
    EXPECT_EQ(Value("select cast(PAYMENT_AMOUNT as double precision) from PAYMENT").toDouble(), 59.0);
    EXPECT_EQ(Value("select FINALIZED from PAYROLL_BATCH").toString(), QStringLiteral("T"));
    EXPECT_EQ(screen->PaymentGrid->model()->rowCount(), 0);
    EXPECT_EQ(screen->Timewaster->value(), 100) << "the gauge went to the end";
    EXPECT_TRUE(screen->Timewaster->isHidden());
    screen->grab().save(GrabFolder() + QStringLiteral("/PayrollFinalizeRoad.png"));

    // The open batch screen was resynced: the receipt batch is current, with its transaction.
    EXPECT_EQ(batches->CurrentBatchID(), receipts);
    ASSERT_EQ(batches->TransactionGrid->model()->rowCount(), 1);
    batches->grab().save(GrabFolder() + QStringLiteral("/PayrollFinalizeBatches.png"));
}

// From the main window: a new batch, Yes to generating its payments, the wizard's "All Active
// Members of Local", and a row for the member generated into the batch.
TEST_F(PayrollRoad, ANewBatchIsGeneratedFromTheWizard) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    Item("PayrollDeduction1")->trigger();
    Settle();
    auto* screen =
            qobject_cast<TPayrollDeductionForm*>(TFormUtility::GetForm(QStringLiteral("TPayrollDeductionForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    screen->AutoStartSelectBatchTimer().Stop();
    bool wizardShown = false;
    modal_dialogs::WhenModal<TPayrollDeductionBatchForm>([&](TPayrollDeductionBatchForm* form) {
        form->BatchNameEdit->setText(QStringLiteral("ACME APRIL"));
        emit form->BatchNameEdit->textEdited(QStringLiteral("ACME APRIL"));
        form->OKButton->click();
        modal_dialogs::WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
            wizardShown = true;
            wizard->rbAllMembers->click();
            wizard->bbIntroNext->click();
        });
    });
    TDialogTestHook::Push(mrYes);  // "Do you want to generate payments for this batch now?"
    TDialogTestHook::Push(mrYes);  // "1 payment records will be created.  Continue?"
    screen->NewBatchButton->click();
    Settle();
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(wizardShown);
    const int batch = Value("select PAYROLL_BATCH_TABLE_ID from PAYROLL_BATCH where BATCH_CODE = 'ACME APRIL'").toInt();
    ASSERT_NE(batch, 0) << messages.join(" | ").toStdString();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from WORKING_FEE where MEMBER_TABLE_ID = 7 and "
                                   "PAYROLL_BATCH_TABLE_ID = %1")
                            .arg(batch))
                      .toInt(),
              1)
            << messages.join(" | ").toStdString();
    EXPECT_EQ(Value("select LAST_AUTOGEN_METHOD from PAYROLL_BATCH where BATCH_CODE = 'ACME APRIL'").toString(),
              QStringLiteral("ALL MEMBERS"));
    EXPECT_EQ(screen->PaymentGrid->model()->rowCount(), 1);
}

}  // namespace
