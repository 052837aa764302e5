// The job slip of a dispatch: the e-mail options as the addresses found preset them, the PDF copy in
// a private folder that is gone once the mail is sent, the subject and message from the local number,
// and the mail itself on the tests' own SMTP server. The report road here prints the slip's facts
// through Qt's printing to the PDF; the program's own road goes through the quick report viewer.
#include "referral/offer/OfferFixture.h"

#include "comms/mail/MailMsg.h"
#include "comms/mail/MailTypes.h"
#include "referral/jobslip/JobSlipForm.h"
#include "referral/jobslip/JobSlipReports.h"
#include "support/LocalSmtpServer.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>

namespace {

// The slip's report as a test prints it: the employment's member, employer, worksite and start date.
class TPrintedSlip : public IJobSlipReports {
public:
    // Keeps a reference to the database, not a copy; of the overridden methods PrintToPdf alone
    // reads it, so it must be usable then.
    explicit TPrintedSlip(TDatabase& db) : db_(db) {}
    // Reports the report as found whatever its name, so the slip goes on to its filters; the
    // second argument is dropped.
    bool Open(const QString& fileName, const QString&) override {
        opened << fileName;
        return true;
    }
    // Logs a filter as one string, field, operator and value, such as "History_ID=12". PrintToPdf
    // cuts the key back out of the last entry, so this form is more than a log: changing it breaks
    // the query below.
    void SetFilter(const QString& field, const QString& value, bool notEqual) override {
        filters << field + (notEqual ? QStringLiteral("<>") : QStringLiteral("=")) + value;
    }
    // A removal is logged as "-" and the field. It has no "=", so a PrintToPdf straight after it
    // would get an empty key.
    void DeleteFilter(const QString& field) override { filters << QStringLiteral("-") + field; }
    void PreviewOrPrint(bool toScreen) override { printed << (toScreen ? QStringLiteral("screen") : QStringLiteral("printer")); }
    bool PrintToPdf(const QString& fileName) override {
        // Takes the part after the first "=" of the newest filter: "History_ID=12" gives "12".
        // Without a filter the key stays empty, and toInt turns that into 0.
        const QString history = filters.isEmpty() ? QString() : filters.back().section(u'=', 1);
        // Called on the spot, so the query is closed and destroyed before the printer starts, and
        // plain strings are what remains.
        const auto rows = [&] {
            TQuery q;
            q.SetDatabaseName(db_.DatabaseName);
            q.SetSQLText(QStringLiteral("select M.FIRST_NAME, M.LAST_NAME, H.EMPLOYER_NAME, H.WORKSITE_CODE, H.START_DATE from "
                                        "EMPLOYMENT_HISTORY H join MEMBER M on M.MEMBER_TABLE_ID = H.MEMBER_TABLE_ID where "
                                        "H.EMPLOYMENT_HISTORY_TABLE_ID = :ID"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(history.toInt());
            q.Open();
            QStringList lines;
            // An unknown key leaves the list empty. The PDF is then written without text and the
            // method can still return true, so a wrong key shows up in the checks of pdfText.
            if (!q.Eof())
                lines << q.Fields()[0]->AsString().trimmed() + u' ' + q.Fields()[1]->AsString().trimmed()
                      << q.Fields()[2]->AsString().trimmed() << q.Fields()[3]->AsString().trimmed()
                      << q.Fields()[4]->AsDateTime().date().toString(QStringLiteral("MM/dd/yyyy"));
            q.Close();
            return lines;
        }();
        // Positions below are device units, not points. At the 1200 dpi Qt gives a high-resolution
        // PDF, the margin of 400 is a third of an inch and the line step of 300 a quarter.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        printer.setDocName(QStringLiteral("Job Slip Printer"));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&printer);
        int y = 400;
        for (const QString& line : rows) {
            painter.drawText(400, y, line);
            y += 300;
        }
        // Ending the painter finishes the document. The file must be complete before its text is
        // read and its existence is returned.
        painter.end();
        pdfs << fileName;
        // The text is taken now because the slip's folder is removed before PrintIndividualJobSlip
        // returns; a test could not read the file afterwards.
        pdfText = QFile::exists(fileName) ? PdfText(fileName) : QString();
        return QFile::exists(fileName);
    }
    // Has pdftotext write to standard output ("-") and waits at most 20 seconds. If the tool
    // cannot be started the result is empty, so the text checks fail and the test does not hang.
    static QString PdfText(const QString& file) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // Four separate logs: `printed` is filled by PreviewOrPrint and `pdfs` by PrintToPdf, so a
    // test can tell a slip put on paper from a copy made for the mail.
    QStringList opened, filters, printed, pdfs;
    QString pdfText;

private:
    TDatabase& db_;
};

// The mail component straight to the tests' server.
class TSmtpSlipMailer : public IJobSlipMailer {
public:
    // Needs the port of a server already started, so the fixture makes the server first.
    explicit TSmtpSlipMailer(int port) : port_(port) {}
    void Send(const QString& to, const QString& cc, const QString& bcc, const QString& subject, const QString& body,
              const QStringList& attachments) override {
        // A new mail object for each call, so no recipient or attachment carries over from an
        // earlier mail.
        TtvnMailMsg mail;
        mail.SetMailMethod(MailMethods::SmtpServer);
        mail.MailHost = QStringLiteral("127.0.0.1");
        mail.Port = port_;
        mail.UseEncryption = false;
        mail.SetFrom(QStringLiteral("dispatch@local46.example.org"));
        mail.SetEmailTo(to);
        // The two copy lists are not passed on: the recipients a test reads at the server come
        // from `to`.
        Q_UNUSED(cc);
        Q_UNUSED(bcc);
        mail.Subject = subject;
        mail.SetMessageBody(body);
        mail.AttachmentFileList = attachments;
        // Looked at before MailIt, while the caller still waits in Send and its folder exists. One
        // attachment found is enough to set the flag, and it is not cleared by later mails.
        for (const QString& file : attachments)
            existedWhenSent = existedWhenSent || QFile::exists(file);
        mail.MailIt();
    }
    bool existedWhenSent = false;

private:
    int port_;
};

// Answers the options dialog and remembers how it was preset.
class TSlipHost : public IJobSlipHost {
public:
    // The copy is taken before `change` runs, so `preset` shows what the form proposed and not
    // what the test then chose. Returning true stands for OK.
    bool SlipOptions(TDispatchSlipChoices& choices) override {
        preset = choices;
        if (change)
            change(choices);
        return true;
    }
    void Tell(const QString& text, TMsgDlgType) override { told << text; }
    TDispatchSlipChoices preset;
    // Left empty, the presets are accepted as they are; set, it edits the choices like a user in
    // the dialog.
    std::function<void(TDispatchSlipChoices&)> change;
    QStringList told;
};

// Adds the slip's two program-wide services, reports and mailer, to the office of OfferFixture,
// and a mail server that lives for one test.
class JobSlip : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        // With the preview off a printed slip is logged as "printer", which the tests below
        // expect.
        Station().Options().SetValue(QStringLiteral("PreviewJobSlip"), QStringLiteral("False"));
        reports_ = std::make_shared<TPrintedSlip>(Db());
        InstallJobSlipReports(reports_);
        server_ = std::make_unique<TLocalSmtpServer>(TSmtpServerOptions{});
        // A fatal failure here leaves SetUp before the mailer is installed; the test body is then
        // skipped, but TearDown still runs and must cope with the null mailer_.
        ASSERT_TRUE(server_->Started()) << server_->Error().toStdString();
        mailer_ = std::make_shared<TSmtpSlipMailer>(server_->Port());
        InstallJobSlipMailer(mailer_);
    }
    void TearDown() override {
        // The installed services outlive a fixture unless they are taken out, and the next test
        // would meet this one's. They go before the server, whose port the mailer holds.
        InstallJobSlipReports(nullptr);
        InstallJobSlipMailer(nullptr);
        server_.reset();
        OfferFixture::TearDown();
    }
    // An accepted offer of request 500 to registrant 70; its employment key.
    int Dispatch() {
        // The keys are those OfferFixture inserts: registration 70 is member 7, Ann Lee, on WIRE,
        // and request 500 is ACME's with two positions. A refused offer is noted as a failure, but
        // the key is returned all the same.
        const TOfferResult result = Offer(70, 500);
        EXPECT_EQ(result.Kind, TOfferResult::Accepted);
        return result.EmpHisID;
    }
    std::shared_ptr<TPrintedSlip> reports_;
    std::shared_ptr<TSmtpSlipMailer> mailer_;
    std::unique_ptr<TLocalSmtpServer> server_;
    TSlipHost slipHost_;
};

TEST_F(JobSlip, AnAcceptedOfferIsPrintedToPdfAndMailedToApplicantAndEmployer) {
    Exec("update MEMBER set HOME_E_MAIL = 'ann@members.example.org' where MEMBER_TABLE_ID = 7");
    Exec("insert into EMPLOYER_CONTACT (EMPLOYER_CONTACT_TABLE_ID, EMPLOYER_CODE, EMAIL) values (3, 'ACME', 'boss@acme.example.com')");
    // Ties the request to contact 3, which is where the employer's address is found. The start
    // date is counted from today, so the date expected in the PDF further down is worked out the
    // same way.
    Exec("update JOB_REQUEST set REPORT_TO_CONTACT_TABLE_ID = '3', START_DATE = ? where JOB_REQUEST_TABLE_ID = 500",
         {QDateTime(QDate::currentDate().addDays(3), QTime(0, 0))});
    const int history = Dispatch();
    TJobSlipForm slip(Station(), slipHost_);
    // The test sets none of the e-mail options, so these are the form's values in a plain setup.
    EXPECT_TRUE(slip.EmailApplicant && slip.EmailContractor && slip.PromptEmailSlipDuringOffer);
    EXPECT_EQ(slip.GetApplicantEmail(7), "ann@members.example.org");
    EXPECT_EQ(slip.GetEmployerEmail(500, history), "boss@acme.example.com");
    slip.PrintIndividualJobSlip(history, 500, QStringLiteral("Offer"), 7);
    EXPECT_TRUE(slipHost_.told.isEmpty()) << slipHost_.told.join(" | ").toStdString();

    EXPECT_EQ(reports_->opened, QStringList{"DispatchSlip.mrw"});
    // The whole list is compared, so this also proves that no second filter was set and none was
    // deleted.
    EXPECT_EQ(reports_->filters, QStringList{QStringLiteral("History_ID=%1").arg(history)});
    EXPECT_TRUE(slipHost_.preset.SendEmail);
    EXPECT_TRUE(slipHost_.preset.IncludeApplicant && slipHost_.preset.IncludeEmployer);
    EXPECT_FALSE(slipHost_.preset.Print) << "mailed, so printing is not preset";
    // The PDF copy does not count as printing: it is logged in `pdfs`, checked below.
    EXPECT_TRUE(reports_->printed.isEmpty());
    // The PDF, as Qt printed it.
    for (const char* part : {"ANN LEE", "Acme Electric", "PLANT 2"})
        EXPECT_TRUE(reports_->pdfText.contains(QString::fromLatin1(part))) << part << ": " << reports_->pdfText.toStdString();
    EXPECT_TRUE(reports_->pdfText.contains(QDate::currentDate().addDays(3).toString("MM/dd/yyyy"))) << reports_->pdfText.toStdString();

    const auto mails = server_->WaitForMails(1);
    // Must be fatal, since mails[0] is read next.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(slip.LastRecipients, "ann@members.example.org, boss@acme.example.com");
    // One mail goes to both addresses, the applicant first, and not one mail each.
    EXPECT_EQ(mails[0].recipients, (QStringList{"ann@members.example.org", "boss@acme.example.com"}));
    // The fixture sets LocalNumber to "0046"; subject and message show 46, without the leading
    // zeros.
    EXPECT_EQ(mails[0].Header("Subject"), "ORVU Local 46");
    EXPECT_TRUE(mails[0].text.contains("Greetings from 46.  Attached is your dispatch slip."));
    EXPECT_TRUE(mails[0].text.contains("DispatchSlip.pdf"));
    EXPECT_EQ(slip.LastAttachmentNames, QStringList{"DispatchSlip.pdf"});
    EXPECT_TRUE(mailer_->existedWhenSent);
    ASSERT_EQ(reports_->pdfs.size(), 1);
    EXPECT_FALSE(reports_->pdfs[0].startsWith(QDir::tempPath() + QStringLiteral("/DispatchSlip"))) << "never a fixed shared name";
    // LastPdfFolder still names the folder after it is gone, which lets the test look for it.
    EXPECT_FALSE(QDir(slip.LastPdfFolder).exists()) << "the private folder goes once the mail is sent";
}

// Neither member 7 nor ACME is given an address here, so both Has flags are false and the choice
// falls to printing.
TEST_F(JobSlip, WithoutAnAddressSendEmailStartsUncheckedAndTheSlipPrints) {
    const int history = Dispatch();
    TJobSlipForm slip(Station(), slipHost_);
    slip.PrintIndividualJobSlip(history, 500, QStringLiteral("Offer"), 7);
    EXPECT_FALSE(slipHost_.preset.SendEmail);
    EXPECT_FALSE(slipHost_.preset.HasApplicant);
    EXPECT_FALSE(slipHost_.preset.HasEmployer);
    EXPECT_TRUE(slipHost_.preset.Print);
    EXPECT_EQ(reports_->printed, QStringList{"printer"});
    EXPECT_TRUE(server_->Mails().empty());
}

// A program with no way to mail (a new office's) presets printing even for a member with an address,
// so OK prints the slip instead of ending in a mail error.
TEST_F(JobSlip, WithoutAMailerSendEmailStartsUncheckedAndOkPrints) {
    // Takes out the mailer SetUp has just installed. The address is still found, so HasApplicant
    // stays true while SendEmail does not: the two are decided apart.
    InstallJobSlipMailer(nullptr);
    Exec("update MEMBER set HOME_E_MAIL = 'ann@members.example.org' where MEMBER_TABLE_ID = 7");
    const int history = Dispatch();
    TJobSlipForm slip(Station(), slipHost_);
    slip.PrintIndividualJobSlip(history, 500, QStringLiteral("Offer"), 7);
    EXPECT_TRUE(slipHost_.preset.HasApplicant);
    EXPECT_FALSE(slipHost_.preset.SendEmail);
    EXPECT_TRUE(slipHost_.preset.Print);
    EXPECT_TRUE(slipHost_.told.isEmpty()) << slipHost_.told.join(" | ").toStdString();
    EXPECT_EQ(reports_->printed, QStringList{"printer"});
}

TEST_F(JobSlip, UncheckingPrintMailsWithoutPrintingAndACustomSubjectWins) {
    Exec("update MEMBER set HOME_E_MAIL = 'ann@members.example.org' where MEMBER_TABLE_ID = 7");
    // The blanks around the subject are there on purpose: the mail must arrive with "Your
    // dispatch", trimmed, in place of the subject built from the local number.
    Station().Options().SetValue(QStringLiteral("DispatchEmailSubject"), QStringLiteral("  Your dispatch  "));
    const int history = Dispatch();
    // Runs inside SlipOptions. Without an attachment no PDF is made at all, so both report logs
    // stay empty while the mail still goes out.
    slipHost_.change = [](TDispatchSlipChoices& c) {
        c.Print = false;
        c.Attach = false;
    };
    TJobSlipForm slip(Station(), slipHost_);
    slip.PrintIndividualJobSlip(history, 500, QStringLiteral("Member"), 7);
    const auto mails = server_->WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Header("Subject"), "Your dispatch");
    EXPECT_EQ(mails[0].recipients, QStringList{"ann@members.example.org"});
    EXPECT_TRUE(reports_->printed.isEmpty());
    EXPECT_TRUE(reports_->pdfs.isEmpty());
}

TEST_F(JobSlip, ABandedTemplateFoundIsNamedAsNotUsable) {
    // Lives to the end of the test, so the folder is there when the form looks for templates.
    QTemporaryDir custom;
    // An empty file will do, as its name alone is what matters here; the temporary QFile closes it
    // at the end of the statement.
    QFile(custom.filePath(QStringLiteral("DispatchSlip.rtm"))).open(QIODevice::WriteOnly);
    // Set before the form is made, because CustomRBJobSlipExists is read straight after its
    // construction.
    Station().Options().SetValue(QStringLiteral("CustomReportDirectory"), custom.path());
    Station().Options().SetValue(QStringLiteral("EmailPromptDispatch"), QStringLiteral("False"));
    const int history = Dispatch();
    TJobSlipForm slip(Station(), slipHost_);
    EXPECT_TRUE(slip.CustomRBJobSlipExists);
    slip.PrintIndividualJobSlip(history, 500, QStringLiteral("Offer"), 7);
    ASSERT_EQ(slipHost_.told.size(), 1);
    EXPECT_TRUE(slipHost_.told[0].contains("DispatchSlip.rtm cannot be used on this system"));
    // The message does not stop the slip: the standard report is opened and printed in the
    // template's place.
    EXPECT_EQ(reports_->opened, QStringList{"DispatchSlip.mrw"});
    EXPECT_EQ(reports_->printed, QStringList{"printer"});
}

}  // namespace
