// "Transaction Details" and "Tax Summary" through the widgets in the running program: the totals and
// labels shown, the audit panel only for the checked administrator login, the note edited with
// quotes, the print read back from the PDF, and the tax statement's year and message.
#include "support/entry/PaymentMainWindowFixture.h"
#include "db/login/ServiceAccount.h"
#include "entry/maintenance/TaxSummary.h"
#include "entry/maintenance/TransDetailsReport.h"
#include "entry/maintenance/TransHistoryDetails.h"
#include "platform/settings/SecretSettings.h"
#include "records/RecordsLibrary.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/FactorySecrets.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// The tests build the forms directly instead of going through a menu, but after Start, so that the
// login decides what is shown. The fixture seeds one payment with two charges and one audit row,
// and the tests read totals, note, audit and printout from those rows.
class TransDetailsScreen : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        db_->Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD) values (55, "
                  "'MARCH DUES', '2024-03-31')");
        // Transaction 700 names batch 55, which is where the form gets the text MARCH DUES.
        db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
                  "TRANSACTION_DATE, USER_CODE) values (700, 7, 55, '2024-03-15', 'CLERK1')");
        // The payment amount 1259.5 equals the two items together, 1200 and 59.5, so the seeded
        // payment is fully used and leaves no credit.
        db_->Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, RECEIPT_NUMBER, PAYMENT_AMOUNT, "
                  "CREDIT_AMOUNT) values (800, 700, 'R-4411', 1259.5, 0)");
        // The charges carry payment 800 and no transaction number, so the form can reach them from
        // transaction 700 only by way of the payment.
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_QUANTITY, MEMBER_TABLE_ID, "
                  "PAYMENT_TABLE_ID, CHARGE_DATE) values (901, 'D', '2024-02-29', 2, 7, 800, '2024-03-01')");
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_QUANTITY, MEMBER_TABLE_ID, "
                  "PAYMENT_TABLE_ID, CHARGE_DATE) values (902, 'W-KDQ', '2024-03-31', 1, 7, 800, '2024-03-01')");
        db_->Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, CHARGE_CODE, ITEM_QUANTITY, ITEM_AMOUNT) values "
                  "(901, 1, 'D', 2, 1200)");
        db_->Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, CHARGE_CODE, ITEM_QUANTITY, ITEM_AMOUNT) values "
                  "(902, 1, 'W-KDQ', 1, 59.5)");
        db_->Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) values (700, "
                  "'MEMBER', 'MEMBER_STATUS_CODE', 'I', 'A')");
    }
    // The text keeps pdftotext's layout and line breaks, so callers should look for pieces that
    // print together on one line.
    QString PdfText(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

TEST_F(TransDetailsScreen, AClerkSeesTheTotalsWithoutTheAuditAndPrintsTheDetails) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    TTransHistoryDetailsForm form;
    // The number is set by property name here, while the other tests call SetTransactionTableID;
    // both ways have to load the transaction.
    form.setProperty("TransactionTableID", 700);
    form.show();
    Settle();
    EXPECT_EQ(form.windowTitle(), "Transaction Details");
    EXPECT_EQ(form.BatchEdit->text(), "MARCH DUES");
    EXPECT_EQ(form.ChargeGrid->rowCount(), 2);
    // Charge D, with 1200, lands in the basic total and W-KDQ, with 59.5, in the working total.
    // The subtotal and the grid's footer both show their sum, 1259.50.
    EXPECT_EQ(form.BasicTotalEdit->text(), "$1,200.00");
    EXPECT_EQ(form.WorkTotalEdit->text(), "$59.50") << "W-KDQ counts as working dues";
    EXPECT_EQ(form.SubTotalEdit->text(), "$1,259.50");
    // The label is built from charge 901: quantity 2 in brackets, then the paid-thru date
    // 2024-02-29 shortened to month and year.
    EXPECT_EQ(form.BasicLabel->text(), "(2) 02/24");
    EXPECT_EQ(form.ChargeFooterLabel->text(), "Total  $1,259.50");
    EXPECT_FALSE(form.AuditPanel->isVisible()) << "only the checked administrator sees the audit";
    EXPECT_FALSE(form.ShowAuditInformation1->isVisible());
    // The handler is called directly, past the hidden menu item, to show that the handler itself
    // refuses a clerk and that hiding the item is not the sole guard.
    form.ShowAuditInformation1Click();
    EXPECT_FALSE(form.AuditPanel->isVisible());

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("details.pdf"));
    std::unique_ptr<QPdfWriter> writer;
    // The form prints to whatever device this function returns and gets a bare pointer. The test
    // keeps ownership in writer, which must live until printing is done.
    TTransHistoryDetailsForm::SetPrintDevice([&]() -> QPagedPaintDevice* {
        writer = std::make_unique<QPdfWriter>(pdf);
        return writer.get();
    });
    form.PrintDetails->click();
    // Destroying the writer completes the PDF file, so this has to come before the text is read.
    writer.reset();
    // The device function is static and captures locals of this test by reference. It is cleared
    // so that a later print cannot call into variables that are gone.
    TTransHistoryDetailsForm::SetPrintDevice({});
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Transaction Details")) << text.toStdString();
    EXPECT_TRUE(text.contains("R-4411")) << text.toStdString();
    EXPECT_TRUE(text.contains("W-KDQ")) << text.toStdString();
    EXPECT_TRUE(text.contains("$1,259.50")) << text.toStdString();
    EXPECT_TRUE(text.contains("MARCH DUES")) << text.toStdString();
}

TEST_F(TransDetailsScreen, TheNoteIsEditedThroughItsMenuQuotesAndAll) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    TTransHistoryDetailsForm form;
    form.SetTransactionTableID(700);
    // The note holds an apostrophe and double quotes, characters that would break an SQL text into
    // which the note was pasted unescaped.
    const QString note = QStringLiteral("O'Neil said \"paid\"");
    // The handler answers each dialog with OK and the same note. It adds the dialog's text to
    // messages_ itself, which is how TakeMessages can find the two notices checked below.
    TDialogTestHook::SetHandler([this, note](const TDialogRequest& request) {
        messages_ << request.text;
        TDialogAnswer answer;
        answer.result = mrOk;
        answer.value = note;
        return std::optional<TDialogAnswer>(answer);
    });
    form.EnterEditPaymentNote1->trigger();
    // The table is read as well as the edit field, since the field alone could show a note that
    // was never stored.
    EXPECT_EQ(db_->Scalar("select PAYMENT_NOTE from PAYMENT where PAYMENT_TABLE_ID = 800").toString(), note);
    EXPECT_EQ(form.NoteEdit->text(), note);
    EXPECT_TRUE(TakeMessages().contains("Payment note was changed"));
    // The second round enters the note that is already stored, so the form has to see that nothing
    // differs and say so.
    form.EnterEditPaymentNote1->trigger();
    EXPECT_TRUE(TakeMessages().contains("No change was made"));
}

TEST_F(TransDetailsScreen, TheCheckedAdministratorSeesTheAudit) {
    // The secrets are put in place before Start because the administrator's password is read from
    // them for this very login.
    UseOfficeSecrets(QStringLiteral("Office-admin-1"));
    ASSERT_TRUE(Start(DatabaseAdminUserName(), TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword"))))
        << TakeMessages().join(" | ").toStdString();
    TTransHistoryDetailsForm form;
    form.SetTransactionTableID(700);
    form.show();
    Settle();
    // The counterpart to the clerk's test: same transaction and same form, and the login alone
    // makes the panel appear.
    EXPECT_TRUE(form.AuditPanel->isVisible());
    EXPECT_EQ(form.AuditGrid->rowCount(), 1);
    EXPECT_EQ(form.AuditGrid->item(0, 0)->text(), "MEMBER_STATUS_CODE");
}

TEST_F(TransDetailsScreen, TheTaxSummaryOffersLastYearAndSaysTheWriterIsNotInThisBuild) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    TTaxSummaryDlg dialog;
    dialog.fMemberTableID = 7;
    EXPECT_EQ(dialog.windowTitle(), "Tax Summary");
    EXPECT_EQ(dialog.YearSpinEdit->value(), QDate::currentDate().year() - 1);
    // This fixture installs no tax statement, so the button can only answer with the message.
    dialog.bbStatement->click();
    EXPECT_EQ(TakeMessages(), QStringList{ReportWriterNotInThisBuildText()});
    // The range is half open: 2023 runs from January 1 up to, but not including, January 1 of
    // 2024. A date with a time on December 31 thus still belongs to the year.
    const TTaxYearRange range = TaxYearRange(2023);
    EXPECT_EQ(range.First, QDate(2023, 1, 1));
    EXPECT_EQ(range.BeforeNext, QDate(2024, 1, 1));
}

}  // namespace
