// A standard report of a new office printed to PDF through the built program: Reports › Reports...
// (Ctrl+R) makes the "Reports" job's printer current (on a computer without printers the PDF
// printer, asking nothing yet) and opens the standard reports with the keyboard in their list; the
// member report, its first row, goes to a PDF file named when it prints (the PDF button); the
// registration list, chosen on the Referral tab by typing its name, says that it needs a book (the
// practice data has none). When the program has ended, pdftotext finds each sample member of the
// member report on a line of its own.
#include "ReportRoad.h"

namespace {

const QString kPdfNameTitle = QStringLiteral("^Edit PDF File Name");
const QString kPrinterSetupTitle = QStringLiteral("^Printer Setup");

class StandardReportRoad : public ReportRoad {
protected:
    // Ctrl+R: the standard reports window (a window inside the main window), after the printer
    // setup of the "Reports" job when the job has none yet (its OK takes the printer it proposes).
    // False when a message came instead.
    bool OpenStandardReports(const QString& main) {
        desktop_->Focus(main);
        const QStringList before = desktop_->WindowIds();
        desktop_->Keys({QStringLiteral("ctrl+r")});
        const QString setup = desktop_->WaitForNewWindow(before, 5000);
        if (!setup.isEmpty() && QRegularExpression(kPrinterSetupTitle).match(desktop_->Title(setup)).hasMatch()) {
            desktop_->Focus(setup);
            Shoot(QStringLiteral("reports-printer-setup"));
            desktop_->Keys({QStringLiteral("Return")});
            desktop_->WaitForWindowGone(setup, kScreenSeconds * 1000);
        }
        QThread::msleep(1500);
        Shoot(QStringLiteral("standard-reports"));
        desktop_->Focus(main);
        return AnswerMessages(QStringLiteral("standard-reports"), true) == 0;
    }

    // The PDF button on the chosen report: its file named, the report written, the message that says so.
    bool PrintToPdf(const QString& step, const QString& window, const QString& file) {
        desktop_->Focus(window);
        desktop_->Keys({QStringLiteral("alt+d")});
        // The window of the name is made once and shown again for each report.
        const QString name = Await(step, kPdfNameTitle, kScreenSeconds);
        if (name.isEmpty()) {
            AnswerMessages(step, true);
            return false;
        }
        desktop_->Keys({QStringLiteral("ctrl+a")});
        desktop_->Type(file);
        Shoot(step + QStringLiteral("-named"));
        desktop_->Keys({QStringLiteral("Return")});
        desktop_->WaitForWindowGone(name, kScreenSeconds * 1000);
        // "... has been successfully created." (or why not).
        const QString message = desktop_->WaitForWindow(kMessageTitle.pattern(), kScreenSeconds * 1000);
        if (message.isEmpty()) {
            Fail(step, QStringLiteral("no message after the PDF was written"), desktop_->Picture(step + QStringLiteral("-no-message")));
            return false;
        }
        AnswerMessages(step + QStringLiteral("-written"), false);
        return QFileInfo::exists(file);
    }
};

TEST_F(StandardReportRoad, TheMemberReportToThePdfPrinterAndTheRegistrationListSaysWhatItNeeds) {
    const QString main = StartNewOffice(QStringLiteral("standard-report"));
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(OpenStandardReports(main));
    const QString window = main;

    // The member report is the catalogue's first row.
    const QString members = Home(QStringLiteral("members.pdf"));
    EXPECT_TRUE(PrintToPdf(QStringLiteral("member-report"), window, members)) << "no file " << members.toStdString();

    // The registration list, on the Referral tab, chosen by typing its name in the list. The
    // practice data has no out-of-work book: the list says that it needs one, and writes nothing.
    desktop_->Focus(window);
    desktop_->Keys({QStringLiteral("ctrl+Next")});
    QThread::msleep(500);
    desktop_->Type(QStringLiteral("Registration List - S"));
    QThread::msleep(500);
    Shoot(QStringLiteral("registration-list-chosen"));
    const QString registrations = Home(QStringLiteral("registrations.pdf"));
    desktop_->Keys({QStringLiteral("alt+d")});
    const QString said = desktop_->WaitForWindow(kMessageTitle.pattern(), kScreenSeconds * 1000);
    EXPECT_FALSE(said.isEmpty()) << "the registration list without a book said nothing";
    EXPECT_EQ(AnswerMessages(QStringLiteral("registration-list-needs-a-book"), false), 1);
    EXPECT_FALSE(QFileInfo::exists(registrations));

    EndProgram(QStringLiteral("exit"), main);

    // Every sample member on a line of its own (the report selects them all).
    const QString text = PdfText(members);
    const QMap<int, QString> names = SampleLastNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names)
        EXPECT_EQ(LinesWith(text, name), 1) << name.toStdString() << " in\n" << text.toStdString();
}

}  // namespace
