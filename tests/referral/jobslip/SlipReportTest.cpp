// The standard reports through the program's own road: the files shipped with the program land in an
// installation's standard report folder (an office's own copy stays), and the quick report viewer runs
// them on a data model that has not been built yet. The job slip of an accepted offer, read back from
// its PDF, holds the dispatch, the requested skills and conditions and the dispatcher, and leaves out
// the permit and authorisation sections; with the permit option the sections asked for are printed,
// the deductions are written when the deduction authorisation is, and a dispatch without a permit row
// ends the slip with the writer's error. The board's two lists run with its filters.
#include "referral/offer/OfferFixture.h"

#include "app/reports/ViewerJobSlip.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/viewer/MarlViewer.h"
#include "referral/jobslip/JobSlipForm.h"
#include "referral/jobslip/JobSlipReports.h"
#include "shell/startup/StandardReports.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// With -layout, text that stands on one line of the page stays on one line of the result. Checks
// for a label together with its value, such as "Start date: 03/17/2031", rely on that.
QString PdfText(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the attached slip while the mail is being sent (its folder goes afterwards).
class TReadingMailer : public IJobSlipMailer {
public:
    // Adds one text for each attachment, so a mail without any leaves a recipient but no text.
    void Send(const QString& to, const QString&, const QString&, const QString&, const QString&,
              const QStringList& attachments) override {
        recipients << to;
        for (const QString& file : attachments)
            texts << PdfText(file);
    }
    QStringList recipients, texts;
};

// Fixes the dialog's outcome and answers the permit questions from a list, so a test states its
// answers up front.
class SlipAnswers : public IJobSlipHost {
public:
    bool SlipOptions(TDispatchSlipChoices& choices) override {
        // Mailed with the copy attached, not printed.
        choices.SendEmail = true;
        // Overwrites the presets, so each slip takes the mail road, the one on which
        // TReadingMailer can read the PDF.
        choices.IncludeApplicant = true;
        choices.Attach = true;
        choices.Print = false;
        return true;
    }
    // Answers by position: the text is logged first, so the first question makes the size 1 and
    // reads answers[0]. A question past the end of the list gets false.
    bool Confirm(const QString& text) override {
        asked << text;
        return answers.value(asked.size() - 1, false);
    }
    void Tell(const QString& text, TMsgDlgType) override { told << text; }
    // Matched against the size of `asked`, so `asked` has to be emptied whenever a new set of
    // answers is given for another slip.
    QList<bool> answers;
    QStringList asked, told;
};

// Runs the slip through TViewerJobSlipReports and the real viewer, with the shipped reports
// installed in a temporary folder; the mailer and the slip host are the test's own.
class SlipReport : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        // Answers each dialog with OK so that no run waits for a user; the texts can be read
        // afterwards through Messages().
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        ASSERT_TRUE(folders_.isValid());
        // Names a folder that does not exist yet: InstallStandardReports has to create it before
        // it can copy anything.
        standard_ = folders_.filePath(QStringLiteral("Reports/Standard"));
        const QStringList installed = InstallStandardReports(standard_);
        for (const char* slip : {"DispatchSlip.mrw", "RegList.mrw", "Request.mrw"})
            ASSERT_TRUE(std::any_of(installed.begin(), installed.end(),
                                    [slip](const QString& file) { return file.endsWith(QLatin1String(slip)); }))
                    << slip << " from " << ShippedReportsFolder().toStdString();
        model_.SetDatabaseType(mpqInterBase);
        // The viewer is fetched through a function when the reports need it, not built here. The
        // function captures `this`, so the reports must not be used once the fixture is gone.
        reports_ = std::make_shared<TViewerJobSlipReports>(
            [this]() -> TMarlViewerForm& {
                TMarlViewerForm& viewer = InitializeMarlViewer(Db().DatabaseName, &model_, nullptr, false, QString(), QString());
                // Points the viewer at the temporary installation on each fetch, so the reports
                // opened are the copies made above.
                viewer.UpdateDirectoryVars(standard_, folders_.filePath(QStringLiteral("Reports/Custom")), QString(), QString(),
                                           QString());
                return viewer;
            },
            [] { return QStringLiteral("Local Union: 0046"); });
        InstallJobSlipReports(reports_);
        // mailer_ is made by its member initializer and so already exists when SetUp runs.
        InstallJobSlipMailer(mailer_);
        // Set for all tests of the fixture, though the name should appear on the slip with the
        // permit sections alone; the first slip test checks that it is absent.
        Station().Options().SetValue(QStringLiteral("FinancialSecretary"), QStringLiteral("Pat Quill"));
        Exec("update MEMBER set HOME_E_MAIL = 'ann@members.example.org', CARD_NUMBER = 'C-4471' where MEMBER_TABLE_ID = 7");
        // A fixed day gives a fixed text, 03/17/2031. The update comes before any dispatch, so the
        // employment takes its start date from here.
        Exec("update JOB_REQUEST set START_DATE = '2031-03-17', REPORT_TO_LOCATION_CODE = 'GATE 4' where JOB_REQUEST_TABLE_ID = 500");
        // Inserted with CONDUIT first, while the slip is expected to read "CABLE, CONDUIT": the
        // order of insertion must not decide the order printed.
        for (const char* skill : {"CONDUIT", "CABLE"})
            Exec("insert into REQUEST_SKILL (JOB_REQUEST_TABLE_ID, JOB_SKILL_CODE) values (500, ?)", {QString::fromLatin1(skill)});
        Exec("insert into REQUEST_CONDITION (JOB_REQUEST_TABLE_ID, JOB_CONDITION_CODE) values (500, 'HEIGHTS')");
    }
    void TearDown() override {
        InstallJobSlipReports(nullptr);
        InstallJobSlipMailer(nullptr);
        // Freed after the reports that fetch the viewer are taken out, and while model_ and the
        // database, which the viewer was given, still exist.
        FreeMarlViewer();
        OfferFixture::TearDown();
    }
    int Dispatch() {
        const TOfferResult result = Offer(70, 500);
        EXPECT_EQ(result.Kind, TOfferResult::Accepted);
        return result.EmpHisID;
    }
    // The slip of the dispatch as mailed; empty when none was.
    QString MailedSlip(int history) {
        // Makes a new form for each slip, so options set by a test before the call are in force.
        // The text was stored by the mailer during sending; the PDF itself is no longer there.
        TJobSlipForm slip(Station(), answers_);
        slip.PrintIndividualJobSlip(history, 500, QStringLiteral("Offer"), 7);
        return mailer_->texts.isEmpty() ? QString() : mailer_->texts.back();
    }
    // Dialog texts shown so far, added to failure messages so that a report which would not run
    // gives its reason.
    static QStringList Messages() {
        QStringList texts;
        for (const TDialogRequest& shown : TDialogTestHook::Shown())
            texts << shown.text;
        return texts;
    }

    // Declared first and so destroyed last: the dialog hook's scope covers the end of the other
    // members.
    TDialogTestScope dialogs_;
    QTemporaryDir folders_;
    QString standard_;
    // Its address is handed to the viewer, so it has to outlive the FreeMarlViewer call in
    // TearDown.
    TmpqDataModel model_;
    std::shared_ptr<TViewerJobSlipReports> reports_;
    std::shared_ptr<TReadingMailer> mailer_ = std::make_shared<TReadingMailer>();
    SlipAnswers answers_;
};

}  // namespace

TEST(StandardReports, MissingShippedFilesAreCopiedAndAnOfficesOwnCopyStays) {
    QTemporaryDir folder;
    const QString standard = folder.filePath(QStringLiteral("Standard"));
    // The folder must exist before the office's own file can be opened for writing in it.
    QDir().mkpath(standard);
    {
        // The inner block closes the file, so its content is on disk before the installation looks
        // at the folder.
        QFile own(QDir(standard).filePath(QStringLiteral("RegList.mrw")));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("the office's own list");
    }
    const QStringList copied = InstallStandardReports(standard);
    EXPECT_TRUE(copied.contains(QStringLiteral("DispatchSlip.mrw")) && copied.contains(QStringLiteral("Request.mrw")))
        << copied.join(u',').toStdString();
    // The result names the files copied, so a file that was already there must be missing from it;
    // the content is compared below as well.
    EXPECT_FALSE(copied.contains(QStringLiteral("RegList.mrw")));
    QFile own(QDir(standard).filePath(QStringLiteral("RegList.mrw")));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("the office's own list"));
    EXPECT_TRUE(InstallStandardReports(standard).isEmpty()) << "nothing is copied twice";
    // Without a folder name nothing is copied and the result is empty.
    EXPECT_TRUE(InstallStandardReports(QString()).isEmpty());
}

TEST_F(SlipReport, TheShippedSlipHoldsTheDispatchAndLeavesTheSectionsOut) {
    const int history = Dispatch();
    const QString text = MailedSlip(history);
    EXPECT_TRUE(answers_.told.isEmpty()) << answers_.told.join(" | ").toStdString();
    ASSERT_FALSE(text.isEmpty()) << Messages().join(" | ").toStdString();
    // Texts from several tables: 1001 is the request's number, not its key 500, GATE 4 and C-4471
    // come from the updates in SetUp, and the skills are joined into one line.
    for (const char* part : {"DISPATCH SLIP", "Local Union: 0046", "ANN LEE", "C-4471", "Acme Electric", "PLANT 2", "GATE 4",
                             "JW", "1001", "CABLE, CONDUIT", "HEIGHTS", "CLERK1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << " in:\n" << text.toStdString();
    // Dates as the report's formats give them, without the time the column holds.
    EXPECT_TRUE(text.contains(QStringLiteral("Start date: 03/17/2031"))) << text.toStdString();
    // The space after the year is part of the text looked for, so a date with something run on to
    // it would not match.
    EXPECT_TRUE(text.contains(QStringLiteral("Dispatched: ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")) +
                              QStringLiteral(" "))) << text.toStdString();
    // "AUTHORIZATION" is part of all three section headings, so one check rules them all out.
    for (const char* part : {"WORK PERMIT", "AUTHORIZATION", "Pat Quill"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(part))) << part << " in:\n" << text.toStdString();
    EXPECT_TRUE(answers_.asked.isEmpty()) << "no permit questions without the option";
}

TEST_F(SlipReport, WithThePermitOptionTheSectionsAskedForArePrinted) {
    Station().Options().SetValue(QStringLiteral("HandleDispatchPermitDetails"), QStringLiteral("True"));
    struct Case {
        bool a, b, c;
        const char* deductions;  // DUES_DEDUCTION, PEF_DEDUCTION afterwards
    };
    // Both deduction flags follow the first answer alone: {true, false, false} ends as "TT", while
    // {false, true, true} stays "FF".
    const Case cases[] = {{false, false, false, "FF"}, {true, false, false, "TT"}, {false, true, true, "FF"}, {true, true, true, "TT"}};
    // One dispatch serves the four cases; just the permit row and the answers change.
    const int history = Dispatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << c.b << c.c);
        // The row is made again with both flags 'F'. Otherwise the "TT" of the second case would
        // still stand in the third, which expects "FF".
        Exec("delete from WORK_PERMIT");
        Exec("insert into WORK_PERMIT (EMPLOYMENT_HISTORY_TABLE_ID, PERMIT_ID, DUES_DEDUCTION, PEF_DEDUCTION) values (?, 'P-77', 'F', 'F')",
             {history});
        // Confirm picks its answer by the size of this list, so without clearing it the second
        // round would start at index 3 and get false throughout.
        answers_.asked.clear();
        answers_.answers = {c.a, c.b, c.c};
        const QString text = MailedSlip(history);
        ASSERT_FALSE(text.isEmpty()) << answers_.told.join(" | ").toStdString() << Messages().join(" | ").toStdString();
        // All three questions come in this order in each case; a no to one does not skip the next.
        EXPECT_EQ(answers_.asked, (QStringList{"Print Deduction Authorization?", "Print Referral Deduction Authoriztion?",
                                               "Print Authorization for Representation?"}));
        // The permit itself is printed even when the three answers are no; they govern only the
        // authorization sections checked below.
        EXPECT_TRUE(text.contains(QStringLiteral("WORK PERMIT")) && text.contains(QStringLiteral("P-77"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Pat Quill"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("DUES DEDUCTION AUTHORIZATION")), c.a) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("REFERRAL DEDUCTION AUTHORIZATION")), c.b) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("AUTHORIZATION FOR REPRESENTATION")), c.c) << text.toStdString();
        // Joins the two one-letter flags into one text, 'T' and 'T' to "TT", to compare both at
        // once after the slip has run.
        EXPECT_EQ(Scalar("select DUES_DEDUCTION || PEF_DEDUCTION from WORK_PERMIT where EMPLOYMENT_HISTORY_TABLE_ID = ?", {history})
                      .toString(),
                  QString::fromLatin1(c.deductions));
    }
}

TEST_F(SlipReport, WithThePermitOptionADispatchWithoutAPermitEndsTheSlip) {
    Station().Options().SetValue(QStringLiteral("HandleDispatchPermitDetails"), QStringLiteral("True"));
    const int history = Dispatch();
    // Answers are ready for all three questions, so the empty `asked` below shows that the slip
    // ended before the first and not that it was refused.
    answers_.answers = {true, true, true};
    EXPECT_TRUE(MailedSlip(history).isEmpty());
    EXPECT_EQ(answers_.told, QStringList{"SQLWriter: Record not found"});
    EXPECT_TRUE(answers_.asked.isEmpty());
    // Nothing was sent at all, not even a mail without the attachment.
    EXPECT_TRUE(mailer_->recipients.isEmpty());
}

TEST_F(SlipReport, TheBoardsListsRunWithItsFilters) {
    // Puts Lee and Nash in NORTH and leaves Moss without a region, which gives both region filters
    // below someone to find.
    Exec("update JOB_APPLICANT set REGION_CODE = 'NORTH' where MEMBER_TABLE_ID in (7, 9)");
    // Registration 90 is Nash, who is in NORTH too. He passes the region filter, so his absence
    // from the list can be put down to the inactive registration.
    Exec("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F' where REGISTRATION_TABLE_ID = 90");
    Exec("update JOB_REQUEST set REGION_CODE = 'SOUTH' where JOB_REQUEST_TABLE_ID = 501");
    // Closes request 500 and gives it a number of its own, 1003, to look for; 501, numbered 1002,
    // stays open.
    Exec("update JOB_REQUEST set REQUEST_STATUS_CODE = 'CLOSED', JOB_REQUEST_ID = 1003 where JOB_REQUEST_TABLE_ID = 500");
    const QString pdf = folders_.filePath(QStringLiteral("list.pdf"));
    IJobSlipReports& board = *reports_;

    // The order matters: open the report, set its filters, then print. The same PDF path is used
    // for the three lists, so the text is read after each print.
    ASSERT_TRUE(board.Open(QStringLiteral("RegList.mrw"), QStringLiteral("Reports"))) << Messages().join(" | ").toStdString();
    board.SetFilter(QStringLiteral("Book_Name"), QStringLiteral("WIRE"));
    board.SetFilter(QStringLiteral("Region_code"), QStringLiteral("NORTH"));
    ASSERT_TRUE(board.PrintToPdf(pdf)) << Messages().join(" | ").toStdString();
    QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("OUT OF WORK LIST")) && text.contains(QStringLiteral("Local Union: 0046")));
    EXPECT_TRUE(text.contains(QStringLiteral("LEE, ANN"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("MOSS"))) << "another region";
    EXPECT_FALSE(text.contains(QStringLiteral("NASH"))) << "no longer registered";

    // No region chosen: the registrants without one.
    ASSERT_TRUE(board.Open(QStringLiteral("RegList.mrw"), QStringLiteral("Reports")));
    board.SetFilter(QStringLiteral("Book_Name"), QStringLiteral("WIRE"));
    // A marker and not a region's name. Moss alone of the three has no region, so he is listed and
    // Lee, in NORTH, is not.
    board.SetFilter(QStringLiteral("Region_code"), QStringLiteral("@blank_or_null"));
    ASSERT_TRUE(board.PrintToPdf(pdf)) << Messages().join(" | ").toStdString();
    text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("MOSS, BEN")) && !text.contains(QStringLiteral("LEE"))) << text.toStdString();

    // Only the book is set after this Open. The request in SOUTH is still listed, so the region
    // filter of the list before is no longer in force.
    ASSERT_TRUE(board.Open(QStringLiteral("Request.mrw"), QStringLiteral("Reports")));
    board.SetFilter(QStringLiteral("book_name"), QStringLiteral("WIRE"));
    ASSERT_TRUE(board.PrintToPdf(pdf)) << Messages().join(" | ").toStdString();
    text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("OPEN JOB REQUESTS")));
    EXPECT_TRUE(text.contains(QStringLiteral("1002")) && text.contains(QStringLiteral("SOUTH"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1003"))) << "a closed request is not open";
}
