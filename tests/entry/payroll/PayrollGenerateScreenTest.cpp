// "Auto-Generate" through the widgets: the wizard opened from the payroll-deduction screen, an import
// file read by a named specification and generated into rows with their amounts, the unmatched line
// in the error file; the wizard's refusals that keep it open, and the choice it remembers.
#include "components/grid/tvnDBNav.h"
#include "entry/payroll/generate/GenPaymentsRules.h"
#include "entry/payroll/generate/ManageImportForm.h"
#include "entry/payroll/generate/ORVUPayrollDeductGenPaymentsDlg.h"
#include "entry/payroll/generate/QeraStarErrorReport.h"
#include "entry/payroll/journal/PayrollJournalAction.h"
#include "entry/payroll/remittance/JsonQeraStar.h"
#include "db/connection/ProgramDatabaseName.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "shell/mainwindow/reports/ReportDispatch.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "support/ModalDialogDriver.h"
#include "support/entry/PayrollScreenFixture.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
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

// Builds on the payroll screen fixture with one extra member, one import specification and a
// scratch folder. The tests share a pattern whose order matters: prepare the rows, open the
// screen, queue the answers to the message boxes in the order they will appear, arm WhenModal,
// then click. The click blocks while the dialog is open, so whatever has to happen inside the
// dialog must be armed beforehand. Shown() then gives the texts of the messages, oldest first, and
// keeps growing through a test.
class PayrollGenerateScreen : public PayrollScreenFixture {
protected:
    // The base runs first because these rows go into the database it prepares. Member 21 holds the
    // number 123-45-6789, which the import tests match with the undashed 123456789 of their files.
    void SetUp() override {
        PayrollScreenFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, LOCAL_CODE, "
             "MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, JOB_CLASS_CODE) values (21, '123-45-6789', 'ZED', 'Zed', 'Al', "
             "'0123', 'A', 'A', 'JRN')");
        // One skipped line takes away the "SSN,Amount" heading of the test files, so a file of
        // three lines counts as two records.
        Exec("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT) values ('ACME REMITTANCE', 1)");
        // Positions count from zero: column 0 of a line is the member number and column 1 the
        // amount.
        Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values ('ACME "
             "REMITTANCE', 0, 'MEMBER_ID')");
        Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values ('ACME "
             "REMITTANCE', 1, 'AMOUNT')");
    }
    // Writes the import file and returns its path. The path is always acme.csv in the scratch
    // folder, so a second call in one test would replace the first file. The QFile closes on
    // return, which puts the text on disk before the wizard reads it.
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
    // The print hooks are set through a free function and outlive the fixture object, so they are
    // cleared here. Left in place, a later test would print to a path in a folder that has been
    // removed.
    void TearDown() override {
        SetScreenPrintHooks({});
        PayrollScreenFixture::TearDown();
    }
    // Turns a PDF into text with the external pdftotext program: "-" sends the result to standard
    // output and "-layout" keeps words of one printed line together. The program must be on the
    // path. If it cannot start, the result is empty and the checks for expected words fail.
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
        // The path is captured by value because the screen calls this after PrintToPdf has
        // returned.
        hooks.MakePrinter = [pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        };
        SetScreenPrintHooks(hooks);
        return pdf;
    }
    // Each test gets its own fixture object and so its own folder, which is deleted with its files
    // when the test ends.
    QTemporaryDir folder;
};

TEST_F(PayrollGenerateScreen, JournalPrintsTheDrawnJournalOfTheBatch) {
    // Gives member 7 a known number, whose last four digits are looked for in the printed text.
    Exec("update MEMBER set MEMBER_ID = '123-45-6789' where MEMBER_TABLE_ID = 7");
    // 70 is the amount expected back as "Total Deductions: $70.00", which also shows that no other
    // row adds to the batch total.
    Exec("update WORKING_FEE set TOTAL_DEDUCTION_AMOUNT = 70 where WORKING_FEE_TABLE_ID = 11");
    Open();
    ASSERT_TRUE(screen->bbReport->isVisible());
    // Must come before the click, since the hook supplies the printer at the moment the journal is
    // printed.
    const QString pdf = PrintToPdf();
    screen->bbReport->click();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Preliminary Journal Report for: ACME FEB 2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("6789"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total Deductions: $70.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 of 1"))) << text.toStdString();
}

// With WORKING_FEE emptied, the button is expected to give exactly one message. The queued mrOk
// answers it.
TEST_F(PayrollGenerateScreen, JournalOfABatchWithoutRowsSaysThereIsNothing) {
    Exec("delete from WORKING_FEE");
    Open();
    TDialogTestHook::Push(mrOk);
    screen->bbReport->click();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("No records to report.")});
}

TEST_F(PayrollGenerateScreen, ExceptionReportsSayTheReportWriterIsNotInThisBuild) {
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme')");
    // Ties the batch to the employer inserted above before the screen is opened and loads it.
    Exec("update PAYROLL_BATCH set EMPLOYER_CODE = 'ACME'");
    Open();
    // Declared outside the callback because the dialog has closed by the time the name is checked.
    QString name;
    WhenModal<TExceptionReportDlg>([&](TExceptionReportDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Exception Reports"));
        dialog->rbPaymentsForNonEmployees->click();
        name = dialog->ReportName();
        // Answers the message that the run button raises. It is queued here, just before that
        // click, while the dialog is already open.
        TDialogTestHook::Push(mrOk);
        dialog->RunReportButton->click();
        // Closes the dialog so that the click on bbException, still waiting below, can return.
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
    // One record has an empty error and the other a text. Both carry the same last name, so the
    // number is what tells them apart in the printed report.
    for (const auto& [ssn, error] : {std::pair{"123456789", ""}, std::pair{"987654321", "No matching Member ID value. "}}) {
        records.Append();
        records.FieldByName(QStringLiteral("ssn"))->SetAsString(QString::fromLatin1(ssn));
        records.FieldByName(QStringLiteral("lname"))->SetAsString(QStringLiteral("Zed"));
        records.FieldByName(QStringLiteral("error"))->SetAsString(QString::fromLatin1(error));
        records.Post();
    }
    const QString pdf = folder.filePath(QStringLiteral("QeraStarError.pdf"));
    {
        // The inner block destroys the writer, and with it completes the PDF, before pdftotext
        // reads the file.
        QPdfWriter writer(pdf);
        TQeraStarErrorReport::Draw(writer, records);
    }
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("987654321"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("No matching Member ID value."))) << text.toStdString();
    // The record with the empty error must be left out: 987654321 is printed, 123456789 is not.
    // The two checks above prove that the PDF could be read, without which this one would say
    // nothing.
    EXPECT_FALSE(text.contains(QStringLiteral("123456789"))) << text.toStdString();
    records.Close();
}

// Follows one file from Browse to the database. After the heading is skipped, "123456789,45.00"
// matches member 21 and becomes a row of 45, while "987654321,10" matches nobody and goes to the
// error file. The three answers are used in order: the count, the rejected line, the offer to look
// at the error file.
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
        // Stands in for the file picker, so that Browse returns the prepared path without opening
        // a system dialog.
        wizard->ChooseImportFile = [&](const QString&) { return file; };
        wizard->ImportBrowseButton->click();
        wizard->bbIntroNext->click();
        // Read inside the callback, while the wizard pointer is still valid. The wizard is
        // expected to have closed itself after generating; if it has not, the reject below ends
        // its modal loop so that the test fails and does not hang.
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
    // The method is written to the batch row itself, here batch 1, and is read back from the
    // database and not from the screen.
    EXPECT_EQ(Scalar("select LAST_AUTOGEN_METHOD from PAYROLL_BATCH where PAYROLL_BATCH_TABLE_ID = 1").toString(),
              QStringLiteral("IMPORT"));
    // The error file lies beside the import file, with "_Error" added to its base name: acme.csv
    // gives acme_Error.csv. The rejected line is kept as it was read.
    EXPECT_TRUE(ReadFile(folder.filePath(QStringLiteral("acme_Error.csv"))).contains(QStringLiteral("987654321,10")));
}

TEST_F(PayrollGenerateScreen, TheWizardStaysOpenOnItsRefusalsAndRemembersTheChoice) {
    Open();
    // One answer for each refusal: first the empty file name, then a name with no file behind it.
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

    // Second opening on the same screen. The import choice is still checked although the first
    // wizard was cancelled, so remembering it does not depend on a finished generation.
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

// Runs the wizard once per choice with its required control left empty. Next must give the refusal
// belonging to that choice and leave the wizard open.
TEST_F(PayrollGenerateScreen, EachChoiceRequiresItsControl) {
    struct TCase {
        // A pointer to member lets the table name a radio button before any wizard exists; it is
        // applied to the wizard of each round inside the callback.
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
            // Empties the query file name so that the custom query case starts without one,
            // whatever the wizard has filled in. For the other choices it makes no difference to
            // the expected refusal.
            wizard->QueryFileEdit->clear();
            wizard->bbIntroNext->click();
            EXPECT_TRUE(wizard->isVisible()) << c.refusal.toStdString();
            wizard->IntroCancel->click();
        });
        screen->bbGeneratePayments->click();
        ASSERT_FALSE(Shown().isEmpty());
        // The messages of earlier rounds are still in the list, so the newest one is compared.
        EXPECT_EQ(Shown().back(), c.refusal);
    }
}

TEST_F(PayrollGenerateScreen, AGenericImportOffersOnlyTheExcessTargetsTheBatchCharges) {
    // Under the name GENERIC, Next leads to the options page after the count is confirmed, and
    // does not generate straight away.
    Exec("update IMPORT_SPECIFICATION set IMPORT_NAME = 'GENERIC' where IMPORT_NAME = 'ACME REMITTANCE'");
    // Working dues off and basic dues on: of the two excess targets checked below, the working one
    // must be disabled and the basic one enabled.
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
        // Forces the disabled choice on to reach the check that Finish makes itself. The batch
        // does not include working dues, so Finish must refuse even when the button state would
        // let the choice through.
        wizard->rbApplyExcessWorking->setEnabled(true);
        wizard->rbApplyExcessWorking->click();
        wizard->bbFinishOptions->click();
        EXPECT_TRUE(wizard->isVisible());
        wizard->OptionsCancel->click();
    });
    screen->bbGeneratePayments->click();
    // Exactly two messages, the count and the refusal; anything further would mean that generation
    // had gone on.
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_EQ(Shown()[1], gen_payments::kWorkingDuesRequired);
}

// The callback does not cancel, as the wizard is expected to close by itself once the count is
// confirmed. Three members are counted; the row check covers two of them, 8 and 21, with one row
// each making 2.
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

// The custom member selection: "Browse" names a saved query of the query folder, whose SQL the report
// writer's viewer builds; the wizard adds the member key, counts, confirms and generates its members.
TEST_F(PayrollGenerateScreen, ACustomMemberSelectionGeneratesTheMembersOfItsSavedQuery) {
    TViewerReportWriter writer;
    TReportFolders folders;
    // The trailing slash is needed because file names are appended directly to this folder, as in
    // the SaveToFile call below.
    folders.QueryFilePath = folder.filePath(QStringLiteral("queries")) + u'/';
    QDir(folder.path()).mkpath(QStringLiteral("queries"));
    writer.UpdateFolders(folders);
    // The model must know MEMBER under the alias "Member" before the query below can add a table
    // by that alias.
    writer.DataModel().AddTableWithAlias(ProgramDatabaseName(), QStringLiteral("MEMBER"), QStringLiteral("Member"), false);
    // Registers the address of a local object, so the registration has to be withdrawn before the
    // test returns.
    SetReportWriter(&writer);
    // Its destructor runs on every way out, including the early return of a failed ASSERT. Being
    // declared after the writer, it is destroyed first, so the viewer is freed and the pointer
    // cleared while the writer still exists.
    struct TRestore {
        ~TRestore() {
            FreeMarlViewer();
            SetReportWriter(nullptr);
        }
    } restore;
    {
        // Everyone but BELL, by name; the query returns no member key of its own.
        TmpqPowerQuery query;
        query.DataModel = &writer.DataModel();
        TmpqQuery& step = query.AddQuery();
        // AddTable returns an index, which Table turns into the object. The alias is read back
        // from it and not assumed, since the value added next must refer to the table by that
        // alias.
        const QString alias = step.Table(step.AddTable(QStringLiteral("Member"), QString(), false))->TableAlias();
        step.Value(step.AddValue(alias, QStringLiteral("LAST_NAME"), QStringLiteral("Last_Name")))
                ->AddFilter(1, mpqFilterNotEqual, QStringLiteral("BELL"), false);
        // The file must exist before the wizard opens, because the wizard is given just its name
        // and the folder.
        ASSERT_TRUE(query.SaveToFile(folders.QueryFilePath + QStringLiteral("notbell.mpq")));
    }
    Open();
    TDialogTestHook::Push(mrOk);   // "Edit": the designer is not here
    TDialogTestHook::Push(mrYes);  // 2 payment records
    QString stored;
    WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
        wizard->rbCustomQuery->click();
        EXPECT_TRUE(wizard->QueryPanel->isEnabled());
        wizard->QueryFolder = folders.QueryFilePath;
        // Replaces the file picker and checks that it would have started in the query folder. It
        // returns the bare name, which is what the edit field and the batch are expected to hold.
        wizard->ChooseQueryFile = [&](const QString& start) {
            EXPECT_EQ(start, folders.QueryFilePath);
            return QStringLiteral("notbell.mpq");
        };
        wizard->QueryBrowseButton->click();
        EXPECT_EQ(wizard->QueryFileEdit->text(), QStringLiteral("notbell.mpq"));
        // Read right after Browse, before Next is pressed: the chosen name is already in the
        // batch's dataset by then, not first at generation.
        stored = screen->Data.PayrollBatchSDS.FieldByName(QStringLiteral("CUSTOM_QUERY_FILE"))->AsString();
        wizard->QueryEditButton->click();
        EXPECT_EQ(wizard->QueryFileEdit->text(), QStringLiteral("notbell.mpq")) << "nothing was saved";
        wizard->bbIntroNext->click();
        if (wizard->isVisible())
            wizard->reject();
    });
    screen->bbGeneratePayments->click();
    EXPECT_EQ(stored, QStringLiteral("notbell.mpq"));
    ASSERT_EQ(Shown().size(), 2) << Shown().join(" | ").toStdString();
    // Index 0 is the answer to Edit, so the count comes second. It is 2 where the choice of all
    // members gives 3, as the filter drops BELL.
    EXPECT_EQ(Shown()[1], QStringLiteral("2 payment records will be created.  Continue?")) << Shown()[0].toStdString();
    EXPECT_EQ(Rows(QStringLiteral("MEMBER_TABLE_ID = 21")), 1);
    // Member 8 must have no row while 21 has one, which shows that the filter reached the
    // generation and not just the count.
    EXPECT_EQ(Rows(QStringLiteral("MEMBER_TABLE_ID = 8")), 0);
    EXPECT_EQ(Scalar("select LAST_AUTOGEN_METHOD from PAYROLL_BATCH where PAYROLL_BATCH_TABLE_ID = 1").toString(),
              QStringLiteral("CUSTOM QUERY"));
    EXPECT_EQ(Scalar("select CUSTOM_QUERY_FILE from PAYROLL_BATCH where PAYROLL_BATCH_TABLE_ID = 1").toString(),
              QStringLiteral("notbell.mpq"));

    // A query file that is not there is refused before anything runs.
    TDialogTestHook::Push(mrOk);
    WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
        EXPECT_TRUE(wizard->rbCustomQuery->isChecked()) << "the choice is remembered";
        // Set again because the second click opens the wizard anew. The name typed below has no
        // file in that folder.
        wizard->QueryFolder = folders.QueryFilePath;
        wizard->QueryFileEdit->setText(QStringLiteral("gone.mpq"));
        wizard->bbIntroNext->click();
        EXPECT_TRUE(wizard->isVisible());
        wizard->IntroCancel->click();
    });
    screen->bbGeneratePayments->click();
    EXPECT_EQ(Shown().back(), gen_payments::kQueryFileNotFound);
}

// The contractor of the contractor choices comes from the employer search.
TEST_F(PayrollGenerateScreen, TheEmployerSearchSetsTheContractorOfTheMemberList) {
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme')");
    // Member 21 is the one member this test gives to ACME, which makes the expected count 1.
    Exec("update MEMBER set EMPLOYER_CODE = 'ACME' where MEMBER_TABLE_ID = 21");
    Open();
    TDialogTestHook::Push(mrNo);  // 1 payment record: No
    WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
        // Replaces the search dialog: the code and the name come back through the references, and
        // true says that an employer was chosen.
        wizard->ChooseEmployer = [](QString& code, QString& name) {
            code = QStringLiteral("ACME");
            name = QStringLiteral("Acme");
            return true;
        };
        wizard->rbCurrentEmployees->click();
        wizard->ContractorButton->click();
        // The field shows the employer's name, while the code, which selects the members, is kept
        // in the two members checked next.
        EXPECT_EQ(wizard->ContractorCodeEdit->text(), QStringLiteral("Acme"));
        EXPECT_EQ(wizard->SelectionEmployercode, QStringLiteral("ACME"));
        EXPECT_EQ(wizard->TargetEmployerCode, QStringLiteral("ACME"));
        wizard->bbIntroNext->click();
        EXPECT_TRUE(wizard->isVisible()) << "No keeps the wizard open";
        wizard->IntroCancel->click();
    });
    screen->bbGeneratePayments->click();
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_EQ(Shown()[0], QStringLiteral("1 payment records will be created.  Continue?"));
}

// "Manage Custom Imports", for the database administrator: the specifications and the positions of
// the current one, edited through their navigators and written at once.
TEST_F(PayrollGenerateScreen, TheAdministratorKeepsTheImportSpecificationsInManageImports) {
    // Both codes are made active, so that the absence of D from the list below cannot be put down
    // to an inactive charge.
    Exec("update CHARGE_TYPE set ACTIVE_CHARGE = 'T' where CHARGE_CODE in ('D', 'UA')");
    Open();
    // Lower case on purpose, to show that the comparison with the administrator's name ignores
    // case. It is set after Open, once the screen exists, and before the wizard is opened.
    screen->UserCode = QStringLiteral("sysdba");
    bool managed = false;
    WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
        wizard->rbImport->click();
        ASSERT_TRUE(wizard->ManageImportsButton->isVisible()) << "SYSDBA, in any case";
        // Armed inside the wizard's own callback because the form is a second modal dialog on top
        // of it. It must be in place before the button below is clicked.
        WhenModal<TManageImportForm>([&](TManageImportForm* form) {
            managed = true;
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Manage Imports"));
            EXPECT_TRUE(form->ChargeCodes().contains(QStringLiteral("UA")));
            EXPECT_FALSE(form->ChargeCodes().contains(QStringLiteral("D"))) << "the deposit code is not offered";
            TDataSet& specs = form->SpecificationSDS;
            TDataSet& positions = form->DetailSDS;
            ASSERT_TRUE(specs.Active() && positions.Active());
            EXPECT_EQ(specs.FieldByName(QStringLiteral("IMPORT_NAME"))->AsString(), QStringLiteral("ACME REMITTANCE"));
            EXPECT_EQ(positions.RecordCount(), 2) << "the positions of the current specification";
            EXPECT_EQ(specs.FieldByName(QStringLiteral("SKIP_LINE_COUNT"))->DisplayLabel(), QStringLiteral("Skip Line Count"));

            // A new position of the current specification takes its name.
            form->DetailNavigator->BtnClick(nbInsert);
            // The insert must leave the dataset in insert state with the specification's name
            // already filled in, before anything is posted. That name ties the new position to the
            // current specification.
            EXPECT_EQ(positions.State(), dsInsert);
            EXPECT_EQ(positions.FieldByName(QStringLiteral("IMPORT_NAME"))->AsString(), QStringLiteral("ACME REMITTANCE"));
            // Positions 0 and 1 are taken by the fixture, so 2 is the next free one.
            positions.FieldByName(QStringLiteral("FIELD_POSITION"))->SetAsInteger(2);
            positions.FieldByName(QStringLiteral("TARGET_FIELD_NAME"))->SetAsString(QStringLiteral("GROSS_WAGES"));
            EXPECT_EQ(positions.FieldByName(QStringLiteral("IMPORT_NAME"))->AsString(), QStringLiteral("ACME REMITTANCE"))
                    << "before post";
            // Qt does not support exceptions passing through its event loop. A failed post is
            // therefore reported here as a test failure, and Cancel takes the dataset out of
            // insert state so that the remaining steps can run.
            try {
                form->DetailNavigator->BtnClick(nbPost);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                positions.Cancel();
            }
            // A new specification, with no positions yet.
            form->SpecificationNavigator->BtnClick(nbInsert);
            specs.FieldByName(QStringLiteral("IMPORT_NAME"))->SetAsString(QStringLiteral("BETA"));
            specs.FieldByName(QStringLiteral("DELIMITOR"))->SetAsString(QStringLiteral(";"));
            form->SpecificationNavigator->BtnClick(nbPost);
            // The positions follow the current specification: after BETA is posted the list is
            // empty, although ACME REMITTANCE now has three.
            EXPECT_EQ(positions.RecordCount(), 0);
            form->CloseButton->click();
        });
        wizard->ManageImportsButton->click();
        wizard->IntroCancel->click();
    });
    screen->bbGeneratePayments->click();
    EXPECT_TRUE(managed);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(" | ").toStdString();
    // Read from the database after the form was closed with its Close button and the wizard
    // cancelled, so the posts alone must have stored the changes.
    EXPECT_EQ(Scalar("select TARGET_FIELD_NAME from IMPORT_SPECIFICATION_DETAIL where IMPORT_NAME = 'ACME REMITTANCE' "
                     "and FIELD_POSITION = 2")
                      .toString(),
              QStringLiteral("GROSS_WAGES"));
    EXPECT_EQ(Scalar("select DELIMITOR from IMPORT_SPECIFICATION where IMPORT_NAME = 'BETA'").toString(),
              QStringLiteral(";"));

    // Anyone else: the button is not there, and pressing it anyway opens nothing.
    screen->UserCode = QStringLiteral("OVEXP");
    WhenModal<TPayrollDeductGenPaymentsDlg>([&](TPayrollDeductGenPaymentsDlg* wizard) {
        EXPECT_FALSE(wizard->ManageImportsButton->isVisible());
        managed = false;
        // Queued before the click. Should the form open after all, its modal loop would run this,
        // note the fact and close the form, so that the test fails and does not hang.
        QTimer::singleShot(0, [&] {
            if (auto* form = qobject_cast<TManageImportForm*>(QApplication::activeModalWidget())) {
                managed = true;
                form->reject();
            }
        });
        wizard->ManageImportsButton->click();
        // When no form opens, the queued check is still waiting. It is run here, while the wizard
        // itself is the active modal widget, so the cast gives null and managed stays false.
        QApplication::processEvents();
        wizard->IntroCancel->click();
    });
    screen->bbGeneratePayments->click();
    EXPECT_FALSE(managed);
}

}  // namespace
}  // namespace payroll_test
