// The payroll-deduction road through the widgets: log in, open "Prepare Payroll Deduction Payments"
// from the main window, make a new batch in the batch dialog (no payments generated now), insert a
// row for a member found by the member search, see its basic dues and subtotal, and find the row
// saved. The screen is grabbed to a PNG on the way.
#include "support/entry/PaymentMainWindowFixture.h"
#include "components/search/mtph2.h"
#include "entry/payroll/PayrollDeductionBatchForm.h"
#include "entry/payroll/PayrollDeductionForm.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Field.h"
#include "records/RecordsLibrary.h"
#include "support/DuesOwedRows.h"
#include "support/ModalDialogDriver.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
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

}  // namespace
