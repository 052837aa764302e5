// Batch receipts over fixture batches, printed to PDF and read back with pdfinfo and pdftotext: jobs
// of ReceiptsPerBatch receipts (25, 25 and 10 for 60), numbering on the way so that a second run has
// nothing to print, an e-receipt candidate ending the job it interrupts, members without mail skipped
// only with the option and still numbered, a number range beside a non-numeric transaction number,
// reprints marked duplicate without asking, Cancel keeping the numbers given, and the e-receipts sent
// through a recording mailer as PDFs from private folders that go afterwards.
#include "entry/receipts/BatchReceiptRun.h"
#include "entry/receipts/BatchReceiptSelection.h"
#include "entry/receipts/ORVUReceiptBatch.h"
#include "entry/receipts/ReceiptFill.h"

#include "db/access/NoBDESession.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"
#include "platform/http/SmtpTransport.h"
#include "support/LocalSmtpServer.h"
#include "support/SelfSignedCertificate.h"
#include "support/entry/RecordingReceiptMailer.h"
#include "SmtpReceiptMailer.h"

#include <QCheckBox>
#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace entry::test {
namespace {

// Runs a command-line tool and returns what it wrote to standard output, waiting at most 30
// seconds. A tool that cannot be started yields an empty string, so its absence shows up as a
// failed expectation in the calling test.
QString Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes the number from the "Pages:" line of pdfinfo, cutting off the six characters of the label.
// Without such a line the result is -1, which can match no job size.
int PdfPages(const QString& file) {
    for (const QString& line : Tool(QStringLiteral("pdfinfo"), {file}).split(u'\n'))
        if (line.startsWith(u"Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Each test works on batch 40 of a fresh fixture: AddPayments fills it, Rows selects from it, Run
// prints it into PDF files, and Pages and Numbered read back what reached the files and the
// database.
class BatchReceipts : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED, "
             "PRINT_BA_RECEIPTS, BATCH_DATE) values (40, 'RECEIPTS', '2024-03-31', 'F', 'T', '2024-03-01')");
        filler.LoadReceiptOptions(QStringLiteral("0123"));
    }
    // One key serves as member, transaction and payment key and, as text, as the transaction
    // number. AddPayments(5) therefore makes 1000 to 1004, and a test can change member 1002 and
    // expect transaction 1002 in the result.
    void AddPayments(int count, int firstKey = 1000) {
        for (int i = 0; i < count; ++i) {
            const int key = firstKey + i;
            Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_TYPE_CODE) "
                                "values (%1, 'MEMBER%1', 'ANN', 'A')")
                     .arg(key));
            Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                                "TRANSACTION_BATCH_TABLE_ID, TRANSACTION_NUMBER, OFFICIAL_RECEIPT, SNAP_MEMBER_TYPE, STATUS, "
                                "TRANSACTION_DATE) values (%1, %1, 40, '%1', 'T', 'A', 0, '2024-03-10')")
                     .arg(key));
            Exec(QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT) values (%1, %1, 10)")
                     .arg(key));
        }
    }
    TDatabase& Database() { return *Session().FindDatabase(TestDatabaseName()); }
    // An empty batch list is replaced by batch 40, so a test about selecting without a batch has
    // to call TBatchReceiptSelection itself.
    QList<TBatchReceiptRow> Rows(TBatchReceiptCriteria c = {}) {
        if (c.BatchIDs.isEmpty())
            c.BatchIDs = {40};
        return TBatchReceiptSelection(Database()).Transactions(c);
    }
    // The run prints each job into a PDF of its own. The callback captures the fixture and not the
    // run, so returning the run by value leaves it valid. Files are numbered through the whole
    // test: a second run continues after the last file of the first.
    TBatchReceiptRun Run() {
        TBatchReceiptRun run(filler, TestDatabaseName());
        run.JobDevice = [this](const QString&) -> QPagedPaintDevice& {
            files << folder.filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
            // The fixture owns the writers because the run gets just a reference to the device;
            // each must live until the run is done with it.
            writers.push_back(std::make_unique<QPdfWriter>(files.last()));
            return *writers.back();
        };
        return run;
    }
    // Returns the page count of each job in printing order, for comparison with JobSizes. Call it
    // after the run has ended, since it destroys the devices the run was given.
    QList<int> Pages() {
        writers.clear();  // the files are complete once their writers are gone
        QList<int> pages;
        for (const QString& file : files)
            pages << PdfPages(file);
        return pages;
    }
    // Counts over the whole PAYMENT table, whether the receipt was printed, mailed or skipped.
    int Numbered() { return Scalar("select count(*) from PAYMENT where RECEIPT_NUMBER is not null").toInt(); }

    // The order of these members matters. The host exists before the filler built from it, and the
    // writers, declared last, are destroyed first, so the PDFs are closed before the temporary
    // folder is removed.
    TReceiptHost host;
    TReceiptFiller filler{host, TestDatabaseName()};
    QTemporaryDir folder;
    QStringList files;
    std::vector<std::unique_ptr<QPdfWriter>> writers;
};

TEST_F(BatchReceipts, SixtyReceiptsMakeJobsOf25And25And10AndASecondRunHasNothingToPrint) {
    AddPayments(60);
    TBatchReceiptRun run = Run();
    // 60 receipts at 25 a job give two full jobs and a last one with the remaining 10.
    run.ReceiptsPerBatch = 25;
    const TBatchReceiptRunResult result = run.Run(Rows(), TReceiptTypeChoice::OfficialOnly);
    EXPECT_EQ(result.JobSizes, (QList<int>{25, 25, 10}));
    EXPECT_EQ(Pages(), (QList<int>{25, 25, 10}));
    EXPECT_EQ(Numbered(), 60);
    // The default criteria leave out payments that have a receipt number, and the run has just
    // numbered all 60.
    EXPECT_TRUE(Rows().isEmpty());
    // The dialog says so.
    TReceiptBatch dialog;
    TBatchRow batch;
    batch.ID = 40;
    batch.Code = QStringLiteral("RECEIPTS");
    dialog.SetBatches({batch}, {40});
    // The hook is shared by the whole test program, so it is reset before and after use. The
    // handler answers each message with OK, which lets the click return without a user.
    TDialogTestHook::Reset();
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    dialog.PrintBtn->click();
    // This has to stop the test when nothing was shown, because back() on an empty list is
    // undefined.
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text.toStdString(), "No Receipts to Print");
    TDialogTestHook::Reset();
}

TEST_F(BatchReceipts, ReprintsAreMarkedDuplicateWithoutAsking) {
    AddPayments(2);
    TBatchReceiptRun first = Run();
    first.Run(Rows(), TReceiptTypeChoice::OfficialOnly);
    TBatchReceiptCriteria reprint;
    // Without this the second selection would be empty, as the first run numbered both payments.
    reprint.IncludePrinted = true;
    TBatchReceiptRun second = Run();
    second.Run(Rows(reprint), TReceiptTypeChoice::OfficialOnly);
    // The filler still holds the last receipt it filled, here the last one of the second run.
    EXPECT_TRUE(filler.CurrentReceipt().ReceiptNum.endsWith(" ***Duplicate***")) << filler.CurrentReceipt().ReceiptNum.toStdString();
    // Called for its side effect: it closes the writers so that pdftotext finds a finished file.
    // The last file is the job of the second run, and "-" sends the text to standard output.
    Pages();
    const QString text = Tool(QStringLiteral("pdftotext"), {files.last(), QStringLiteral("-")});
    EXPECT_TRUE(text.contains("***Duplicate***")) << text.toStdString();
}

TEST_F(BatchReceipts, AnEReceiptBetweenPrintedOnesEndsTheJobAndPrintingResumesInANewOne) {
    AddPayments(5);
    // With the e-mail option ticked, this member type and address turn the third of five payments
    // into an e-receipt. 1000 and 1001 make the first job, 1003 and 1004 the second. No mailer is
    // set in this test, yet the transaction is still listed and left out of the printed pages.
    Exec("update MEMBER set MEMBER_TYPE_CODE = 'BA', HOME_E_MAIL = 'pat@example.org' where MEMBER_TABLE_ID = 1002");
    TBatchReceiptRun run = Run();
    run.EMailTicked = true;
    const TBatchReceiptRunResult result = run.Run(Rows(), TReceiptTypeChoice::OfficialOnly);
    EXPECT_EQ(result.JobSizes, (QList<int>{2, 2}));
    EXPECT_EQ(result.EReceiptTransactions, QList<int>{1002});
    EXPECT_EQ(Numbered(), 5);  // the e-receipt is numbered like the others
    EXPECT_EQ(Pages(), (QList<int>{2, 2}));
}

TEST_F(BatchReceipts, NoMailSkipsOnlyWithTheOptionAndTheSkippedPaymentIsStillNumbered) {
    AddPayments(3);
    Exec("update MEMBER set NO_MAIL = 'T' where MEMBER_TABLE_ID = 1001");
    for (bool check : {false, true}) {
        // Takes back the numbers of the previous pass; otherwise Rows() would find nothing to
        // print the second time.
        Exec("update PAYMENT set RECEIPT_NUMBER = null");
        TBatchReceiptRun run = Run();
        run.CheckForSkipReceiptPrinting = check;
        const TBatchReceiptRunResult result = run.Run(Rows(), TReceiptTypeChoice::OfficialOnly);
        EXPECT_EQ(result.SkipCount, check ? 1 : 0);
        // A skipped receipt does not end the job, unlike an e-receipt: 1000 and 1002 stay together
        // in one job of two.
        EXPECT_EQ(result.JobSizes, QList<int>{check ? 2 : 3});
        EXPECT_EQ(Numbered(), 3);
    }
}

TEST_F(BatchReceipts, ARangeComparesOnlyNumericTransactionNumbers) {
    AddPayments(6);
    // This number cannot be converted, so the range has to pass over it instead of failing on it.
    Exec("update MEMBER_TRANSACTION set TRANSACTION_NUMBER = 'A-17' where TRANSACTION_TABLE_ID = 1005");
    TBatchReceiptCriteria c;
    // Both ends belong to the range: 1001 to 1003 selects three of the payments and leaves out
    // 1000 and 1004.
    c.UseRange = true;
    c.From = 1001;
    c.To = 1003;
    QList<int> ids;
    for (const TBatchReceiptRow& row : Rows(c))
        ids << row.TransactionID;
    EXPECT_EQ(ids, (QList<int>{1001, 1002, 1003}));
    // No batch is refused.
    TBatchReceiptCriteria none;
    // Goes straight to the selection because Rows() would fill in batch 40.
    EXPECT_THROW(TBatchReceiptSelection(Database()).Transactions(none), EDatabaseError);
}

TEST_F(BatchReceipts, ReceiptsPerBatchBelowOneCountsAsOneAndCancelKeepsTheNumbersGiven) {
    QList<TBatchReceiptRow> rows(3);
    // Zero and negative sizes are planned like 1, so three rows become three jobs.
    for (int perJob : {0, -5, 1})
        EXPECT_EQ(TBatchReceiptSelection::PlanJobs(rows, perJob, nullptr, nullptr).Jobs.size(), 3) << perJob;
    AddPayments(6);
    TBatchReceiptRun run = Run();
    int asked = 0;
    // Answers no three times and yes at the fourth question. Three numbers in the database
    // therefore show that the run asks once before each receipt. The job open at that moment is
    // not reported in JobSizes, although its receipts keep their numbers.
    run.CancelRequested = [&asked] { return ++asked > 3; };
    const TBatchReceiptRunResult result = run.Run(Rows(), TReceiptTypeChoice::OfficialOnly);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_TRUE(result.JobSizes.isEmpty());
    EXPECT_EQ(Numbered(), 3);
}

// Two e-receipt members among printed ones, the mailer installed.
class BatchEReceipts : public BatchReceipts {
protected:
    // Of payments 1000 to 1005, 1002 and 1004 become e-receipts. That leaves 1000 and 1001, then
    // 1003, then 1005 to print, which is where the job sizes 2, 1 and 1 in these tests come from.
    void SetUp() override {
        BatchReceipts::SetUp();
        AddPayments(6);
        Exec("update MEMBER set MEMBER_TYPE_CODE = 'BA', HOME_E_MAIL = 'pat@example.org', FIRST_NAME = 'PAT' "
             "where MEMBER_TABLE_ID = 1002");
        Exec("update MEMBER set MEMBER_TYPE_CODE = 'SR', HOME_E_MAIL = 'sam@example.org', FIRST_NAME = 'SAM' "
             "where MEMBER_TABLE_ID = 1004");
        // Gives the receipt of 1002 a paid charge to show; 1004 is mailed without one.
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
             "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE) values (1, 1002, 1002, 1002, 'D', "
             "'2024-03-10', 1, 10, '2024-03-31')");
    }
    // Builds on Run(), so printed jobs still go to PDF files. The mailer is borrowed from the
    // fixture, and a test may put another in its place before starting the run.
    TBatchReceiptRun MailingRun() {
        TBatchReceiptRun run = Run();
        run.EMailTicked = true;
        run.Mailer = &mailer;
        // The local number and street address appear in the text of the mailed PDF, and the last
        // value becomes the sender.
        run.EReceipt = {QStringLiteral("0123"), QStringLiteral("12 Harbour Road Oslo"), QStringLiteral("555-0148"),
                        QStringLiteral("office@local-0123.example.org")};
        return run;
    }
    RecordingMailer mailer;
};

TEST_F(BatchEReceipts, EachEReceiptEndsTheJobIsMailedAsAPdfAndPrintingResumesInANewJob) {
    TBatchReceiptRun run = MailingRun();
    const TBatchReceiptRunResult result = run.Run(Rows(), TReceiptTypeChoice::OfficialOnly);
    EXPECT_EQ(result.JobSizes, (QList<int>{2, 1, 1}));
    EXPECT_EQ(Pages(), (QList<int>{2, 1, 1}));
    EXPECT_EQ(result.EReceiptTransactions, (QList<int>{1002, 1004}));
    EXPECT_EQ(result.EReceiptsSent, 2);
    EXPECT_EQ(result.EReceiptsFailed, 0);
    EXPECT_EQ(Numbered(), 6);
    ASSERT_EQ(mailer.sent.size(), 2u);
    EXPECT_EQ(mailer.sent[0].to, "pat@example.org");
    EXPECT_EQ(mailer.sent[1].to, "sam@example.org");
    // Read back from the database so that the number in the PDF is compared with the one stored.
    // It is trimmed because the column may return padding.
    const QString number =
        Scalar("select RECEIPT_NUMBER from PAYMENT where TRANSACTION_TABLE_ID = 1002").toString().trimmed();
    ASSERT_FALSE(number.isEmpty());
    for (const TSentMail& mail : mailer.sent) {
        EXPECT_EQ(mail.from, "office@local-0123.example.org");
        EXPECT_EQ(mail.subject, "Dues Payment Receipt");
        EXPECT_EQ(mail.body, "A payment receipt is attached.");
        EXPECT_EQ(mail.attachmentName, "BA_Receipt.pdf");
        // Only its owner could open the folder, and it is gone.
        EXPECT_EQ(mail.folderPermissions & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                  QFile::Permissions());
        EXPECT_FALSE(QDir(mail.folder).exists()) << mail.folder.toStdString();
    }
    // Each e-receipt gets its own folder, so two attachments with the same file name cannot meet.
    EXPECT_NE(mailer.sent[0].folder, mailer.sent[1].folder);
    const QString& text = mailer.sent[0].attachmentText;
    EXPECT_TRUE(text.contains(QStringLiteral("Receipt #: ") + number)) << text.toStdString();
    EXPECT_TRUE(text.contains("Local 0123")) << text.toStdString();
    EXPECT_TRUE(text.contains("12 Harbour Road Oslo")) << text.toStdString();
    EXPECT_TRUE(text.contains("PAT MEMBER1002")) << text.toStdString();
    EXPECT_TRUE(text.contains("10.00")) << text.toStdString();
}

// The same run through the mail component to a local SMTP server: each e-receipt arrives over
// STARTTLS with its login, addressed to its member, with the PDF attached, while the printed receipts
// go on in new jobs.
class BatchEReceiptsOverSmtp : public BatchEReceipts {
protected:
    // The order is fixed: the server needs the certificate, and the mailer needs the port, which
    // is known once the server has started. If an ASSERT fails here, GoogleTest skips the test
    // body but still runs TearDown, where resetting an empty server pointer does nothing.
    void SetUp() override {
        BatchEReceipts::SetUp();
        ASSERT_TRUE(certificate.Made()) << certificate.Error().toStdString();
        TSmtpServerOptions options;
        options.certificate = &certificate;
        options.user = QStringLiteral("office");
        options.password = QStringLiteral("Batch-Receipts-7731");
        server = std::make_unique<TLocalSmtpServer>(options);
        ASSERT_TRUE(server->Started()) << server->Error().toStdString();
        // Lets the client accept the self-signed certificate. The setting is a default of the
        // transport class and outlives this test, so TearDown clears it.
        TSmtpTransport::SetDefaultCertificateAuthorities(certificate.CertificateFile());
        smtp = std::make_unique<SmtpReceiptMailer>(server->Port(), options.user, options.password);
    }
    void TearDown() override {
        TSmtpTransport::SetDefaultCertificateAuthorities({});
        server.reset();
        BatchEReceipts::TearDown();
    }
    // Declared before the server, which is given a pointer to it, so that it is destroyed after
    // the server.
    TSelfSignedCertificate certificate;
    std::unique_ptr<TLocalSmtpServer> server;
    std::unique_ptr<SmtpReceiptMailer> smtp;
};

TEST_F(BatchEReceiptsOverSmtp, EachEReceiptReachesTheServerAsAPdfBetweenThePrintedJobs) {
    TBatchReceiptRun run = MailingRun();
    // Replaces the recording mailer that MailingRun() put in.
    run.Mailer = smtp.get();
    const TBatchReceiptRunResult result = run.Run(Rows(), TReceiptTypeChoice::OfficialOnly);
    EXPECT_EQ(result.EReceiptsSent, 2);
    EXPECT_EQ(result.EReceiptsFailed, 0);
    EXPECT_EQ(result.JobSizes, (QList<int>{2, 1, 1}));
    EXPECT_EQ(Pages(), (QList<int>{2, 1, 1}));
    const auto mails = server->WaitForMails(2);
    ASSERT_EQ(mails.size(), 2u);
    QStringList recipients;
    for (const TStoredMail& mail : mails) {
        recipients << mail.recipients;
        EXPECT_TRUE(mail.tls);
        EXPECT_TRUE(mail.authenticated);
        EXPECT_EQ(mail.mailFrom, "office@local-0123.example.org");
        EXPECT_EQ(mail.Header("Subject"), "Dues Payment Receipt");
        EXPECT_TRUE(mail.text.contains("A payment receipt is attached."));
        // Finds the attachment by its name. The blank line after that ends the headers of the
        // part, and the next "--=_" starts the following boundary; base64 contains neither "-" nor
        // "_", so the search cannot stop inside the data.
        const qsizetype part = mail.text.indexOf("name=\"BA_Receipt.pdf\"");
        ASSERT_GE(part, 0);
        const qsizetype start = mail.text.indexOf("\r\n\r\n", part);
        const qsizetype end = mail.text.indexOf("--=_", start);
        ASSERT_GT(start, 0);
        // simplified() turns the line breaks into single spaces, and these are then removed,
        // leaving one unbroken base64 string to decode.
        const QByteArray pdf = QByteArray::fromBase64(mail.text.mid(start, end - start).simplified().replace(' ', ""));
        EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    }
    // Sorted so that the test does not depend on the order in which the mails arrive.
    recipients.sort();
    EXPECT_EQ(recipients, (QStringList{"pat@example.org", "sam@example.org"}));
    EXPECT_EQ(Numbered(), 6);
}

// A refused send or a bad address counts as failed with its reason; the folder still goes and the run
// goes on.
TEST_F(BatchEReceipts, AFailedEReceiptIsCountedWithItsReasonAndTheRunGoesOn) {
    struct Case {
        const char* name;
        const char* address;
        const char* failWith;
        const char* reason;
        // How many mails the mailer gets to see: a refused send passes through it twice, while a
        // bad address is turned down before the mailer is called.
        size_t handedToMailer;
    };
    for (const Case& c : {Case{"refused", "pat@example.org", "550 mailbox unavailable", "550 mailbox unavailable", 2},
                          Case{"bad address", "pat at example", "", "is not valid", 0}}) {
        SCOPED_TRACE(c.name);
        // Makes all six payments selectable again for the second case.
        Exec("update PAYMENT set RECEIPT_NUMBER = null");
        Exec(QStringLiteral("update MEMBER set HOME_E_MAIL = '%1' where MEMBER_TABLE_ID in (1002, 1004)").arg(c.address));
        mailer.sent.clear();
        mailer.failWith = QString::fromLatin1(c.failWith);
        TBatchReceiptRun run = MailingRun();
        const TBatchReceiptRunResult result = run.Run(Rows(), TReceiptTypeChoice::OfficialOnly);
        EXPECT_EQ(result.JobSizes, (QList<int>{2, 1, 1}));
        EXPECT_EQ(result.EReceiptsSent, 0);
        EXPECT_EQ(result.EReceiptsFailed, 2);
        ASSERT_EQ(result.EReceiptFailures.size(), 2);
        // The reason names the member and the transaction, so the office can tell which receipt
        // did not go out.
        EXPECT_TRUE(result.EReceiptFailures[0].contains("PAT MEMBER1002 (transaction 1002)")) << result.EReceiptFailures[0].toStdString();
        EXPECT_TRUE(result.EReceiptFailures[0].contains(QString::fromLatin1(c.reason)))
            << result.EReceiptFailures[0].toStdString();
        EXPECT_EQ(mailer.sent.size(), c.handedToMailer);
        for (const TSentMail& mail : mailer.sent)
            EXPECT_FALSE(QDir(mail.folder).exists());
        // A failed e-receipt keeps its number: four printed and two failed make six.
        EXPECT_EQ(Numbered(), 6);
    }
}

TEST_F(BatchEReceipts, WithoutASenderNothingIsNumberedPrintedOrSent) {
    TBatchReceiptRun run = MailingRun();
    // A sender of blanks counts as missing. The run checks this before it numbers the first
    // receipt or opens a job, so the exception leaves nothing to undo.
    run.EReceipt.EMailFrom = QStringLiteral("  ");
    EXPECT_THROW(run.Run(Rows(), TReceiptTypeChoice::OfficialOnly), EDatabaseError);
    EXPECT_EQ(Numbered(), 0);
    EXPECT_TRUE(files.isEmpty());
    EXPECT_TRUE(mailer.sent.empty());
    // Unticked, the same run prints everything and needs no sender.
    run.EMailTicked = false;
    // The run that threw can be started again. With no e-receipt to interrupt it, all six receipts
    // fit into one job.
    EXPECT_EQ(run.Run(Rows(), TReceiptTypeChoice::OfficialOnly).JobSizes, QList<int>{6});
}

// The check box stays visible either way; only the note depends on the mailer. isVisibleTo() is
// used because the dialog is never shown, and isVisible() would be false for all its children.
TEST_F(BatchEReceipts, TheDialogsNoteThatMailIsUnavailableShowsOnlyWithoutAMailer) {
    auto installed = std::make_shared<RecordingMailer>();
    for (bool withMailer : {true, false}) {
        InstallReceiptMailer(withMailer ? installed : nullptr);
        TReceiptBatch dialog;
        EXPECT_TRUE(dialog.EMailCB->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.EMailNote->isVisibleTo(&dialog), !withMailer) << withMailer;
    }
    // The installed mailer is shared by the program, so none is left behind for later tests.
    InstallReceiptMailer(nullptr);
}

}  // namespace
}  // namespace entry::test
