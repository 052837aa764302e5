// "Auto-Generate" through the widgets: the wizard opened from the payroll-deduction screen, an import
// file read by a named specification and generated into rows with their amounts, the unmatched line
// in the error file; the wizard's refusals that keep it open, and the choice it remembers.
#include "entry/payroll/generate/GenPaymentsRules.h"
#include "entry/payroll/generate/ORVUPayrollDeductGenPaymentsDlg.h"
#include "entry/payroll/generate/QeraStarErrorReport.h"
#include "entry/payroll/journal/PayrollJournalAction.h"
#include "entry/payroll/remittance/JsonQeraStar.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "support/ModalDialogDriver.h"
#include "support/entry/PayrollScreenFixture.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace payroll_test {
namespace {

using modal_dialogs::WhenModal;

class PayrollGenerateScreen : public PayrollScreenFixture {
protected:
    void SetUp() override {
        PayrollScreenFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, LOCAL_CODE, "
             "MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, JOB_CLASS_CODE) values (21, '123-45-6789', 'ZED', 'Zed', 'Al', "
             "'0123', 'A', 'A', 'JRN')");
        Exec("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT) values ('ACME REMITTANCE', 1)");
        Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values ('ACME "
             "REMITTANCE', 0, 'MEMBER_ID')");
        Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values ('ACME "
             "REMITTANCE', 1, 'AMOUNT')");
    }
    QString File(const QByteArray& text) {
        const QString path = folder.filePath(QStringLiteral("acme.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    QString ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
    }
    void TearDown() override {
        SetScreenPrintHooks({});
        PayrollScreenFixture::TearDown();
    }
    static QString PdfText(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    // The screen's printer writes this PDF.
    QString PrintToPdf() {
        const QString pdf = folder.filePath(QStringLiteral("journal.pdf"));
        TScreenPrintHooks hooks;
        hooks.MakePrinter = [pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        };
        SetScreenPrintHooks(hooks);
        return pdf;
    }
    QTemporaryDir folder;
};

TEST_F(PayrollGenerateScreen, JournalPrintsTheDrawnJournalOfTheBatch) {
    Exec("update MEMBER set MEMBER_ID = '123-45-6789' where MEMBER_TABLE_ID = 7");
    Exec("update WORKING_FEE set TOTAL_DEDUCTION_AMOUNT = 70 where WORKING_FEE_TABLE_ID = 11");
    Open();
    ASSERT_TRUE(screen->bbReport->isVisible());
    const QString pdf = PrintToPdf();
    screen->bbReport->click();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Preliminary Journal Report for: ACME FEB 2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("6789"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total Deductions: $70.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 of 1"))) << text.toStdString();
}

TEST_F(PayrollGenerateScreen, JournalOfABatchWithoutRowsSaysThereIsNothing) {
    Exec("delete from WORKING_FEE");
    Open();
    TDialogTestHook::Push(mrOk);
    screen->bbReport->click();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("No records to report.")});
}

TEST_F(PayrollGenerateScreen, ExceptionReportsSayTheReportWriterIsNotInThisBuild) {
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme')");
    Exec("update PAYROLL_BATCH set EMPLOYER_CODE = 'ACME'");
    Open();
    QString name;
    WhenModal<TExceptionReportDlg>([&](TExceptionReportDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Exception Reports"));
        dialog->rbPaymentsForNonEmployees->click();
        name = dialog->ReportName();
        TDialogTestHook::Push(mrOk);
        dialog->RunReportButton->click();
        dialog->reject();
    });
    screen->bbException->click();
    EXPECT_EQ(name, QStringLiteral("Imported_Not_Listed_With_Employer.mrw"));
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown()[0].contains(QStringLiteral("Imported_Not_Listed_With_Employer.mrw")));
}

TEST_F(PayrollGenerateScreen, TheServicesRecordsInErrorPrintWithTheirErrors) {
    TClientDataSet records;
    DefineQeraStarColumns(records);
    for (const auto& [ssn, error] : {std::pair{"123456789", ""}, std::pair{"987654321", "No matching Member ID value. "}}) {
        records.Append();
        records.FieldByName(QStringLiteral("ssn"))->SetAsString(QString::fromLatin1(ssn));
        records.FieldByName(QStringLiteral("lname"))->SetAsString(QStringLiteral("Zed"));
        records.FieldByName(QStringLiteral("error"))->SetAsString(QString::fromLatin1(error));
        records.Post();
    }
    const QString pdf = folder.filePath(QStringLiteral("QeraStarError.pdf"));
    {
        QPdfWriter writer(pdf);
        TQeraStarErrorReport::Draw(writer, records);
    }
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("987654321"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("No matching Member ID value."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("123456789"))) << text.toStdString();
    records.Close();
}

TEST_F(PayrollGenerateScreen, AnImportFileByANamedSpecificationBecomesRowsWithTheirAmounts) {
    Open();
    ASSERT_TRUE(screen->bbGeneratePayments->isVisible());
    const QString file = File("SSN,Amount\n123456789,45.00\n987654321,10\n");
    TDialogTestHook::Push(mrYes);  // 2 records were found
    TDialogTestHook::Push(mrYes);  // 1 rejected: continue
    TDialogTestHook::Push(mrNo);   // not generated: review the error file? No
    bool closed = false;
    WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
        wizard->rbImport->click();
        EXPECT_EQ(wizard->bbIntroNext->text(), QStringLiteral("Next"));
        wizard->ChooseImportFile = [&](const QString&) { return file; };
        wizard->ImportBrowseButton->click();
        wizard->bbIntroNext->click();
        closed = !wizard->isVisible();
        if (!closed)
            wizard->reject();
    });
    screen->bbGeneratePayments->click();
    EXPECT_TRUE(closed);
    ASSERT_GE(Shown().size(), 3);
    EXPECT_EQ(Shown()[0], QStringLiteral("2 records were found in the import file.  Continue?"));
    EXPECT_TRUE(Shown()[2].startsWith(QStringLiteral("1 record(s) could not be generated.  ")));
    EXPECT_EQ(Rows(QStringLiteral("MEMBER_TABLE_ID = 21 and TOTAL_DEDUCTION_AMOUNT = 45")), 1);
    EXPECT_EQ(Scalar("select LAST_AUTOGEN_METHOD from PAYROLL_BATCH where PAYROLL_BATCH_TABLE_ID = 1").toString(),
              QStringLiteral("IMPORT"));
    EXPECT_TRUE(ReadFile(folder.filePath(QStringLiteral("acme_Error.csv"))).contains(QStringLiteral("987654321,10")));
}

TEST_F(PayrollGenerateScreen, TheWizardStaysOpenOnItsRefusalsAndRemembersTheChoice) {
    Open();
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
        wizard->rbImport->click();
        wizard->bbIntroNext->click();  // no file
        EXPECT_TRUE(wizard->isVisible());
        wizard->ImportFileEdit->setText(folder.filePath(QStringLiteral("absent.csv")));
        wizard->bbIntroNext->click();
        EXPECT_TRUE(wizard->isVisible());
        wizard->IntroCancel->click();
    });
    screen->bbGeneratePayments->click();
    EXPECT_EQ(Shown(), (QStringList{gen_payments::kImportFileRequired, gen_payments::kImportFileNotFound}));

    QString caption;
    WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
        EXPECT_TRUE(wizard->rbImport->isChecked());
        caption = wizard->bbIntroNext->text();
        EXPECT_FALSE(wizard->ManageImportsButton->isVisible()) << "only the database administrator keeps imports";
        wizard->IntroCancel->click();
    });
    screen->bbGeneratePayments->click();
    EXPECT_EQ(caption, QStringLiteral("Next"));
}

TEST_F(PayrollGenerateScreen, EachChoiceRequiresItsControl) {
    struct TCase {
        QRadioButton* TPayrollDeductGenPaymentsDlg::*choice;
        QString refusal;
    } cases[] = {{&TPayrollDeductGenPaymentsDlg::rbCurrentEmployees, gen_payments::kContractorRequired},
                 {&TPayrollDeductGenPaymentsDlg::rbLastBatch, gen_payments::kContractorRequired},
                 {&TPayrollDeductGenPaymentsDlg::rbBankCode, gen_payments::kBankCodeRequired},
                 {&TPayrollDeductGenPaymentsDlg::rbCustomQuery, gen_payments::kQueryFileRequired},
                 {&TPayrollDeductGenPaymentsDlg::rbImport, gen_payments::kImportFileRequired}};
    Open();
    for (const TCase& c : cases) {
        TDialogTestHook::Push(mrOk);
        WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
            (wizard->*c.choice)->click();
            wizard->QueryFileEdit->clear();
            wizard->bbIntroNext->click();
            EXPECT_TRUE(wizard->isVisible()) << c.refusal.toStdString();
            wizard->IntroCancel->click();
        });
        screen->bbGeneratePayments->click();
        ASSERT_FALSE(Shown().isEmpty());
        EXPECT_EQ(Shown().back(), c.refusal);
    }
}

TEST_F(PayrollGenerateScreen, AGenericImportOffersOnlyTheExcessTargetsTheBatchCharges) {
    Exec("update IMPORT_SPECIFICATION set IMPORT_NAME = 'GENERIC' where IMPORT_NAME = 'ACME REMITTANCE'");
    Exec("update PAYROLL_BATCH set INCLUDE_WORKING_DUES = 'F', INCLUDE_BASIC_DUES = 'T'");
    const QString file = File("SSN,Amount\n123456789,45.00\n");
    Open();
    TDialogTestHook::Push(mrYes);  // 1 record found
    TDialogTestHook::Push(mrOk);   // the refusal on Finish
    WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
        wizard->rbImport->click();
        wizard->ImportFileEdit->setText(file);
        wizard->bbIntroNext->click();
        EXPECT_EQ(wizard->Pages->currentWidget(), wizard->Options);
        EXPECT_FALSE(wizard->rbApplyExcessWorking->isEnabled());
        EXPECT_TRUE(wizard->rbApplyExcessBasic->isEnabled());
        wizard->rbApplyExcessWorking->setEnabled(true);
        wizard->rbApplyExcessWorking->click();
        wizard->bbFinishOptions->click();
        EXPECT_TRUE(wizard->isVisible());
        wizard->OptionsCancel->click();
    });
    screen->bbGeneratePayments->click();
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_EQ(Shown()[1], gen_payments::kWorkingDuesRequired);
}

TEST_F(PayrollGenerateScreen, AllActiveMembersAreCountedConfirmedAndGenerated) {
    Open();
    TDialogTestHook::Push(mrYes);
    WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
        wizard->rbAllMembers->click();
        wizard->bbIntroNext->click();
    });
    screen->bbGeneratePayments->click();
    ASSERT_FALSE(Shown().isEmpty());
    EXPECT_EQ(Shown()[0], QStringLiteral("3 payment records will be created.  Continue?"));
    EXPECT_EQ(Rows(QStringLiteral("MEMBER_TABLE_ID in (8, 21)")), 2);
    EXPECT_EQ(Scalar("select LAST_AUTOGEN_METHOD from PAYROLL_BATCH where PAYROLL_BATCH_TABLE_ID = 1").toString(),
              QStringLiteral("ALL MEMBERS"));
}

}  // namespace
}  // namespace payroll_test
