// "Error Report" on the payroll-deduction screen: the rows with a basic-dues note printed in the
// "PRDError" layout from the print preview to a PDF, read back with pdftotext.
#include "entry/payroll/PayrollErrorReport.h"

#include "framework/genutil/GenUtilPrinting.h"
#include "support/ModalDialogDriver.h"
#include "platform/data/DataSetModel.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/entry/PayrollScreenFixture.h"

#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

using namespace payroll_test;

namespace {

// Prints the payroll screen's error report to a PDF and checks the text that pdftotext gets out of
// it. A test prepares its rows with SQL, opens the screen and calls PrintedText(), which swaps in
// a PDF printer through the screen's print hooks, clicks the button and drives the preview that
// appears. The tests then look for names, notes and headings in the returned text, and one also
// checks that a grid filter is lifted by the report.
class PayrollErrorReport : public PayrollScreenFixture {
protected:
    void TearDown() override {
        // The hooks are set through a free function and outlive the fixture object, so they are
        // emptied here; otherwise a later print would still get a printer for this test's file.
        SetScreenPrintHooks({});
        PayrollScreenFixture::TearDown();
    }
    // Clicks "Error Report", prints the preview to a PDF and returns its text.
    QString PrintedText() {
        const QString pdf = registry.filePath(QStringLiteral("PRDError.pdf"));
        // Without this, a PDF from an earlier print could be read back as if the current click had
        // made it.
        QFile::remove(pdf);
        TScreenPrintHooks hooks;
        // The path is captured by value, so the hook does not depend on this method's locals once
        // it has returned.
        hooks.MakePrinter = [pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        };
        SetScreenPrintHooks(hooks);
        // Registered before the click, because a modal preview keeps click() from returning until
        // it is closed. The handler prints first and then rejects the dialog, which lets the click
        // finish with the PDF written.
        modal_dialogs::WhenModal<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) {
            EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
            preview->findChild<QPrintPreviewWidget*>()->print();
            preview->reject();
        });
        EXPECT_TRUE(screen->bbErrorReport->isVisible());
        screen->bbErrorReport->click();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // If pdftotext cannot be run, the returned text is empty and the checks for expected
        // headings fail.
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

TEST_F(PayrollErrorReport, OnlyTheNotedRowsArePrintedUnderTheBatchsName) {
    // Row 12 is inserted without a BDERROR, so of the two rows only row 11, given a note next,
    // belongs in the report.
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID, WORK_PERIOD, "
         "BASIC_MONTHS) values (12, 8, 1, '2024-02-29', 0)");
    Exec("update WORKING_FEE set BDERROR = 'Member requires reinstatement' where WORKING_FEE_TABLE_ID = 11");
    Exec("update MEMBER set MEMBER_ID = '123456789' where MEMBER_TABLE_ID = 7");
    Open();
    const QString text = PrintedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Preliminary Error Report for: ACME FEB 2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kane"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("123456789")));
    EXPECT_TRUE(text.contains(QStringLiteral("Member requires reinstatement")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bell"))) << "a row without a note is left out";
    EXPECT_TRUE(text.contains(QStringLiteral("03/15/2024")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
}

// The heading and the subtotal line are still printed when no row qualifies; only the member's row
// is absent.
TEST_F(PayrollErrorReport, ABatchWithoutNotesPrintsNoRows) {
    Open();
    const QString text = PrintedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Preliminary Error Report for: ACME FEB 2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Subtotal")));
    EXPECT_FALSE(text.contains(QStringLiteral("Kane")));
}

// A filter from the grid's title menu hides no noted row from the report; the grid shows every row
// afterwards.
TEST_F(PayrollErrorReport, ARowATitleFilterHidesIsPrintedAllTheSame) {
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID, WORK_PERIOD, "
         "BASIC_MONTHS, BDERROR) values (12, 8, 1, '2024-02-29', 0, 'Member requires reinstatement')");
    Exec("update WORKING_FEE set BDERROR = 'Member requires reinstatement' where WORKING_FEE_TABLE_ID = 11");
    Open();
    TField* name = screen->Data.WorkingFeeSDS.FieldByName(QStringLiteral("MEMBER_NAME"));
    std::unique_ptr<QMenu> menu(screen->MakeTitleMenu(screen->PaymentModel->ColumnOfField(name)));
    ASSERT_NE(menu, nullptr);
    // The answer is queued before the action is triggered, because the filter's input prompt takes
    // it while trigger() is running.
    TDialogTestHook::PushInput(QStringLiteral("Bell"));
    menu->findChild<QAction*>(QStringLiteral("FilterRows"))->trigger();
    // Shows that the filter really hides one of the two rows before printing; without that,
    // finding both names in the report would prove nothing.
    ASSERT_EQ(screen->PaymentModel->rowCount(), 1);

    const QString text = PrintedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Kane"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bell")));
    EXPECT_EQ(screen->PaymentModel->rowCount(), 2);
}

}  // namespace
