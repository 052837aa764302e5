// Receipts printed to PDF and read back with poppler's tools: the filled record's number and name,
// the tractor-fed receipt form's 7.5 by 3 inch page, the Liberation fonts that stand in for the
// printer fonts, and the test receipt of each receipt job from the main window's printer setup.
#include "components/printing/tvnPrinter.h"
#include "entry/receipts/InchLinePrinter.h"
#include "entry/receipts/ReceiptLayout.h"
#include "entry/receipts/ReceiptPrinterSetup.h"
#include "entry/receipts/TestReceipt.h"
#include "platform/printing/CurrentPrinter.h"
#include "support/entry/NoPrinters.h"
#include "shell/mainwindow/MAIN.h"
#include "support/shell/MainWindowFixture.h"
#include "platform/data/DatabaseError.h"
#include "shell/datamodule/data.h"
#include "shell/datamodule/ORVUData.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs a tool to its end, for at most 30 seconds, and returns its standard output; the exit code
// and error output are not looked at. waitForFinished also fails when the program could not be
// started, so a tool that is not installed yields the same marker text, which then shows up in the
// failing check.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text, each line's runs of spaces made one.
QString PdfText(const QString& file) {
    // The layout option keeps texts of one printed row on one line, and the lone dash sends the
    // result to standard output. Texts side by side end up one space apart, so the tests search
    // for parts of lines and not for whole ones.
    QStringList lines;
    for (const QString& line : RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}).split(u'\n'))
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    return lines.join(u'\n');
}

// Returns the value after "key:" or a null string when the key is not reported. The colon is part
// of the match, so a key does not also match a longer one that begins with it.
QString PdfInfo(const QString& file, const QString& key) {
    for (const QString& line : RunTool(QStringLiteral("pdfinfo"), {file}).split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).simplified();
    return {};
}

// Makes a PDF job with the given settings. The name is set first and the job's record located
// before Edit, because the field values go to the dataset's current record. A failed ASSERT leaves
// this helper alone, so the calling test still goes on.
void StoreJob(TtvnPrinter& printer, const QString& jobType, const std::vector<std::pair<const char*, QVariant>>& values) {
    printer.SetPrinterNameForJob(jobType, kPdfPrinterName);
    TClientDataSet& cds = printer.PrinterCDS();
    ASSERT_TRUE(printer.LocatePrinterRecord(jobType));
    cds.Edit();
    for (const auto& [name, value] : values)
        cds.FieldByName(QString::fromLatin1(name))->SetValue(value);
    cds.Post();
    printer.SaveSetupFile();
}

// TractorFeeder is not set here: the tests take it from the job's settings, and the direct print
// below runs as a sheet with two copies.
TReceiptRec FilledReceipt() {
    TReceiptRec r;
    r.Official = true;
    r.fTopMargin = 0.5;
    r.fLeftMargin = 0.3;
    r.ReceiptNum = QStringLiteral("20417");
    r.FirstName = QStringLiteral("Anna");
    r.Middle = QStringLiteral("J");
    r.LastName = QStringLiteral("Kane");
    r.LocalNumber = QStringLiteral("0100");
    r.Total = QStringLiteral("1,240.00");
    r.IOCount = 1;
    r.IOPay[1] = QStringLiteral("40.00");
    r.IOPayCode[1] = QStringLiteral("1");
    r.TransDate = QDate(2026, 3, 15);
    return r;
}

class ReceiptPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The printer state is shared by the whole process, so it is cleared before the program
        // path is set. The path points into the temporary directory.
        TtvnPrinter::ResetProcessState();
        TtvnPrinter::SetProgramFilePath(dir_.filePath(QStringLiteral("Ostrivo")));
        // With no printers installed as far as the program can tell, the result does not depend on
        // the machine that runs the test.
        SetPrinterSource(std::make_shared<TNoPrinters>());
    }
    void TearDown() override {
        TtvnPrinter::ResetProcessState();
        TtvnPrinter::SetProgramFilePath(QString());
        SetPrinterSource(nullptr);
    }
    std::unique_ptr<TtvnPrinter> MakePrinter() {
        auto printer = std::make_unique<TtvnPrinter>();
        AddMainWindowJobTypes(printer->PrinterList());
        printer->SetDirectoryName(dir_.path());
        // Answers the question for a file name without a dialog, one file per job, such as
        // "Individual Misc Receipts.pdf". The lambda keeps a pointer to the fixture, so the
        // printer must not outlive the test.
        printer->OnChoosePdfFile = [this](const QString& jobType, const QString&) {
            return dir_.filePath(jobType + QStringLiteral(".pdf"));
        };
        return printer;
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

TEST_F(ReceiptPdfTest, AFilledReceiptPrintsItsNumberAndNameOnBothSheetCopies) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path(QStringLiteral("sheet.pdf")));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    RunReceiptReport(printer, [](TInchLinePrinter& report) { PrintReceiptRec(report, FilledReceipt()); });

    const QString text = PdfText(Path(QStringLiteral("sheet.pdf")));
    // The two copies start 3.665 and 7.33 inches down, so both fit on one Letter page of 11
    // inches: two numbers, but one page.
    EXPECT_EQ(text.count(QStringLiteral("Ctl#20417")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Anna J Kane")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1,240.00")));
    EXPECT_EQ(PdfInfo(Path(QStringLiteral("sheet.pdf")), QStringLiteral("Pages")), "1");
    // Searched as part of the list, because an embedded font usually carries a subset prefix
    // before its name.
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {Path(QStringLiteral("sheet.pdf"))});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationMono"))) << fonts.toStdString();
}

TEST_F(ReceiptPdfTest, ATractorJobPrintsOnTheReceiptFormsPage) {
    auto control = MakePrinter();
    const QString job = QStringLiteral("Individual Official Receipts");
    // The record's fields map to the receipt as checked below: Integer1 of 1 means tractor feed,
    // and Top and Left become the margins in place of the 0.5 and 0.3 of the filled receipt.
    StoreJob(*control, job, {{"Integer1", 1}, {"Top", 0.46}, {"Left", 0.25}});
    ASSERT_TRUE(control->SetCurrentPrinter(job, false));
    TReceiptRec receipt = FilledReceipt();
    // Must follow SetCurrentPrinter, which selects the job whose record is read here.
    ApplyReceiptPrinterSettings(receipt, &control->PrinterCDS(), *control);
    EXPECT_TRUE(receipt.TractorFeeder);
    EXPECT_DOUBLE_EQ(receipt.fTopMargin, 0.46);
    EXPECT_DOUBLE_EQ(receipt.fLeftMargin, 0.25);
    // The lowest print quality stays in the job's settings: the print system takes none.
    EXPECT_TRUE(Printer().NotApplied().contains(QStringLiteral("print quality -1"))) << Printer().NotApplied().join(", ").toStdString();
    RunReceiptReport(Printer().JobPrinter(), [&](TInchLinePrinter& report) { PrintReceiptRec(report, receipt); });

    const QString file = Path(job + QStringLiteral(".pdf"));
    // PDF points are 1/72 inch, so 7.5 x 72 = 540 and 3 x 72 = 216.
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Page size")), "540 x 216 pts");
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), "1");
    const QString text = PdfText(file);
    EXPECT_EQ(text.count(QStringLiteral("Ctl#20417")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Anna J Kane"))) << text.toStdString();

    // A receipt split over two receipts prints two forms.
    receipt.IOCount = 4;
    for (int slot = 1; slot <= 4; ++slot) {
        receipt.IOPayCode[size_t(slot)] = QStringList{"1", "5", "3", "9"}[slot - 1];
        receipt.IOPay[size_t(slot)] = QStringLiteral("1%1.00").arg(slot);
    }
    // The job is selected again for a new print run. It writes to the same file name, so the two
    // pages counted below are this run's alone.
    ASSERT_TRUE(control->SetCurrentPrinter(job, false));
    ApplyReceiptPrinterSettings(receipt, &control->PrinterCDS(), *control);
    RunReceiptReport(Printer().JobPrinter(), [&](TInchLinePrinter& report) { PrintReceiptRec(report, receipt); });
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), "2");
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Page size")), "540 x 216 pts");
}

TEST_F(ReceiptPdfTest, OnlyLocal0048TakesTheSetupsFont) {
    auto control = MakePrinter();
    const QString job = QStringLiteral("Individual Misc Receipts");
    // The spaces around the name are there to be removed: the receipt is expected to hold "Arial"
    // without them. Integer1 is not stored, and the job then counts as not tractor-fed.
    StoreJob(*control, job, {{"Font", 12}, {"Text1", " Arial "}});
    ASSERT_TRUE(control->SetCurrentPrinter(job, false));
    for (const char* local : {"0048", "0100"}) {
        TReceiptRec receipt = FilledReceipt();
        receipt.LocalNumber = QString::fromLatin1(local);
        ApplyReceiptPrinterSettings(receipt, &control->PrinterCDS(), *control);
        const bool office0048 = receipt.LocalNumber == u"0048";
        // Both locals read the same job record. For the other local the override stays empty with
        // size 0, so the job's font must have been ignored.
        EXPECT_EQ(receipt.ReceiptOverrideFontName, office0048 ? "Arial" : "") << local;
        EXPECT_EQ(receipt.ReceiptOverrideFontSize, office0048 ? 12 : 0) << local;
        EXPECT_FALSE(receipt.TractorFeeder);
    }
}

// The program as started: the printer setup's "Test Print" of each receipt job.
class TestReceiptFromPrinterSetupTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // The base class comes first, because the staff record below goes into the database it
        // sets up.
        MainWindowFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        TtvnPrinter::ResetProcessState();
        SetPrinterSource(std::make_shared<TNoPrinters>());
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("pw"), {});
    }
    void TearDown() override {
        // The base class's own clean-up runs before the printer state is cleared.
        MainWindowFixture::TearDown();
        TtvnPrinter::ResetProcessState();
        SetPrinterSource(nullptr);
    }
    QTemporaryDir dir_;
};

TEST_F(TestReceiptFromPrinterSetupTest, EachReceiptJobPrintsItsTestReceipt) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw")));
    // Throws away the messages from the program's start, so that the check after each test print
    // sees that print's messages alone.
    TakeMessages();
    TtvnPrinter& control = *Main().PrinterControl;
    // Closed before the directory changes, so that the settings stored below belong to the
    // temporary directory and not to the one the program started with.
    control.PrinterCDS().Close();
    control.SetDirectoryName(dir_.path());
    control.OnChoosePdfFile = [this](const QString& jobType, const QString&) {
        return dir_.filePath(jobType + QStringLiteral(".pdf"));
    };
    struct TCase {
        QString job;
        bool tractor, official;
    } cases[] = {
        {"Individual Official Receipts", true, true},
        {"Individual Misc Receipts", false, false},
        {"Batch Official Receipts", false, true},
        {"Batch Misc Receipts", true, false},
    };
    // All four jobs are stored before the first one prints. Each print must then find its own
    // record again, and not simply use the one stored last.
    for (const TCase& c : cases)
        StoreJob(control, c.job, {{"Integer1", c.tractor ? 1 : 0}, {"Top", 0.5}, {"Left", 0.25}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.job.toStdString());
        ASSERT_TRUE(control.OnTestPrint);
        // Calls the handler the main window has installed, with the job's name and no objects for
        // the other arguments.
        control.OnTestPrint(c.job, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(TakeMessages().isEmpty());
        const QString file = dir_.filePath(c.job + QStringLiteral(".pdf"));
        const QString text = PdfText(file);
        // One receipt on a form, two on a sheet.
        const int copies = c.tractor ? 1 : 2;
        EXPECT_EQ(text.count(QStringLiteral("Ctl#1234567")), copies) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("FFFFFFFFFFFF M LLLLLLLLLLLLLLLLLLL")), copies) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("A123456")), copies);
        EXPECT_EQ(text.count(QStringLiteral("11/16/1961")), copies);
        // International-office lines only on official receipts; local lines on both.
        EXPECT_EQ(text.count(QStringLiteral("XX")), copies * (c.official ? 9 : 6)) << text.toStdString();
        if (c.official)
            EXPECT_EQ(text.count(QStringLiteral("12 Pmts. (Apr 2000 - Mar 2001)")), copies) << text.toStdString();
        // Compares two truth values, so it also fails when a sheet job comes out in the size of
        // the form.
        EXPECT_EQ(PdfInfo(file, QStringLiteral("Page size")) == "540 x 216 pts", c.tractor);
    }
}


// A receipted payment reprinted through the data module: the job's printer, the receipt number with
// its duplicate mark, the member; a payment without a number is refused.
TEST_F(TestReceiptFromPrinterSetupTest, TheDataModuleReprintsAReceiptedPayment) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw")));
    TakeMessages();
    TtvnPrinter& control = *Main().PrinterControl;
    control.PrinterCDS().Close();
    control.SetDirectoryName(dir_.path());
    control.OnChoosePdfFile = [this](const QString& jobType, const QString&) {
        return dir_.filePath(jobType + QStringLiteral(".pdf"));
    };
    // Integer1 of 0 makes this a sheet job, which is why each text is expected twice below.
    StoreJob(control, QStringLiteral("Individual Official Receipts"), {{"Integer1", 0}, {"Top", 0.5}, {"Left", 0.25}});
    // The last name is stored in capitals and in mixed case. The receipt is expected to show the
    // mixed one, "Anna Kane".
    db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, CARD_NUMBER) values "
              "(7, 'KANE', 'Kane', 'Anna', 'C4471')");
    db_->Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD) values (1, 'B1', "
              "'2024-04-30')");
    // Two transactions that differ in their number alone. Both are marked as official receipts,
    // which leads the reprint to the job stored above.
    for (int id : {70, 71})
        db_->Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                                 "TRANSACTION_BATCH_TABLE_ID, OFFICIAL_RECEIPT, TRANSACTION_DATE) values (%1, 7, 1, 'T', "
                                 "'2024-05-01')")
                      .arg(id));
    db_->Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, RECEIPT_NUMBER) values "
              "(700, 70, 44.00, '5123')");
    // The receipt number is left out and so stays null: this is the payment that was never
    // receipted.
    db_->Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT) values (710, 71, 10.00)");
    // A pointer cast gives null when the data form is of another type, and the next line reports
    // that instead of letting the call below fail.
    auto* data = dynamic_cast<TORVUDataForm*>(DataForm());
    ASSERT_NE(data, nullptr);
    data->RePrintReceipt(70, nullptr);
    const QString text = PdfText(dir_.filePath(QStringLiteral("Individual Official Receipts.pdf")));
    EXPECT_EQ(text.count(QStringLiteral("Ctl#5123 ***Duplicate***")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Anna Kane")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("C4471")), 2);
    try {
        data->RePrintReceipt(71, nullptr);
        // Reached when no exception came. FAIL records the failure and returns from the test; it
        // throws nothing by default that the handler below could take for the expected refusal.
        FAIL() << "a payment without a number was reprinted";
    } catch (const std::exception& e) {
        EXPECT_EQ(ExceptionMessage(e), "This payment has not been previously receipted.  Only previously printed receipts "
                                       "may be reprinted.");
    }
}

}  // namespace
