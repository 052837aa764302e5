// The receipt road of the edition screen through its widgets: a payment saved, then Receipt prints it
// on the official receipts' job (here the PDF printer) with its one number; Receipt again asks first
// and prints the duplicate. No test waits on a dialog: messages are answered by the test hook and the
// printer writes straight to a file.
#include "support/entry/PaymentScreenFixture.h"

#include "components/printing/tvnPrinter.h"
#include "platform/printing/CurrentPrinter.h"
#include "support/entry/NoPrinters.h"
#include "shell/mainwindow/MAIN.h"

#include <QProcess>
#include <QTemporaryDir>

namespace entry::test {
namespace {

QString PdfText(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QStringLiteral("<pdftotext did not finish>");
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

class EditionReceiptRoad : public PaymentScreenFixture {
protected:
    EditionReceiptRoad() { editionReceipts = true; }
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        TtvnPrinter::ResetProcessState();
        TtvnPrinter::SetProgramFilePath(dir_.filePath(QStringLiteral("Ostrivo")));
        SetPrinterSource(std::make_shared<TNoPrinters>());
        options.insert(QStringLiteral("ReceiptGeneratorCode"), QStringLiteral("R"));
        PaymentScreenFixture::SetUp();
        printer_ = std::make_unique<TtvnPrinter>();
        AddMainWindowJobTypes(printer_->PrinterList());
        printer_->SetDirectoryName(dir_.path());
        printer_->OnChoosePdfFile = [this](const QString& jobType, const QString&) {
            ++printed_;
            jobs_ << jobType;
            return dir_.filePath(jobType + QStringLiteral(".pdf"));
        };
        for (const QString job : {QStringLiteral("Individual Official Receipts"), QStringLiteral("Individual Misc Receipts")}) {
            printer_->SetPrinterNameForJob(job, kPdfPrinterName);
            TClientDataSet& setup = printer_->PrinterCDS();
            ASSERT_TRUE(printer_->LocatePrinterRecord(job));
            setup.Edit();
            setup.FieldByName("Integer1")->SetValue(0);
            setup.FieldByName("Top")->SetValue(0.5);
            setup.FieldByName("Left")->SetValue(0.25);
            setup.Post();
        }
        printer_->SaveSetupFile();
        form->ReceiptPrinterControl = [this] { return printer_.get(); };
        // The screen chooses the job's printer through the printer control, as the program does.
        form->SelectPrinterJob = nullptr;
        form->InitializeReceipts();
    }
    void TearDown() override {
        PaymentScreenFixture::TearDown();
        printer_.reset();
        TtvnPrinter::ResetProcessState();
        TtvnPrinter::SetProgramFilePath(QString());
        SetPrinterSource(nullptr);
    }
    QString StoredNumber() {
        return Scalar("select coalesce(max(RECEIPT_NUMBER), '<none>') from PAYMENT where TRANSACTION_TABLE_ID >= 1000")
            .toString();
    }
    // The receipt the job printed last.
    QString Printed() { return jobs_.isEmpty() ? QString() : PdfText(dir_.filePath(jobs_.last() + QStringLiteral(".pdf"))); }

    QTemporaryDir dir_;
    std::unique_ptr<TtvnPrinter> printer_;
    QStringList jobs_;
    int printed_ = 0;
};

TEST_F(EditionReceiptRoad, SaveThenReceiptPrintsOneNumberAndAgainMarksTheDuplicate) {
    PayDues101InCash();
    form->SaveButton->click();
    ASSERT_EQ(StoredNumber(), "<none>") << NewMessages().toStdString();

    ASSERT_TRUE(form->ReceiptButton->isEnabled()) << NewMessages().toStdString();
    form->ReceiptButton->click();
    const QString number = StoredNumber();
    ASSERT_NE(number, "<none>") << NewMessages().toStdString();
    // An official receipt's job: the transaction says which.
    const bool official = module->TransactionBDS.FieldByName("OFFICIAL_RECEIPT")->AsString() == "T";
    EXPECT_EQ(jobs_, QStringList{official ? "Individual Official Receipts" : "Individual Misc Receipts"});
    ASSERT_EQ(printed_, 1) << NewMessages().toStdString();
    const QString first = Printed();
    EXPECT_TRUE(first.contains(QStringLiteral("Ctl#") + number)) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Duplicate"))) << first.toStdString();
    NewMessages();

    // Receipt again: the reprint is asked first (answered Yes), the number stays, the copy says so.
    if (!form->ReceiptButton->isEnabled())
        form->ReceiptButton->setEnabled(true);
    form->ReceiptButton->click();
    EXPECT_FALSE(NewMessages().isEmpty()) << "the reprint was not asked";
    EXPECT_EQ(StoredNumber(), number);
    ASSERT_EQ(printed_, 2);
    const QString again = Printed();
    EXPECT_TRUE(again.contains(QStringLiteral("Ctl#") + number + QStringLiteral(" ***Duplicate***"))) << again.toStdString();
}

}  // namespace
}  // namespace entry::test
