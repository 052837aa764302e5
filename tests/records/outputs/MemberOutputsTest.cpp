// The member screen's outputs against a recording report viewer: the report, its filters, labels and
// parameters for the annual statement, the payment history's range (offered again to the same user),
// the registration detail's date range, the receipt by local, the label's name line and the mail
// address; and through the screen's "Reports" menu, the label button and the referral page.
#include "records/referral/ReferralFixture.h"

#include "records/entry/RecordScreenHost.h"
#include "records/helper/ORVUMemberHelperForm.h"
#include "records/member/MemberOutputsMenu.h"
#include "records/member/MemberReferralPage.h"
#include "records/outputs/MemberOutputs.h"
#include "framework/printing/Qcklabel.h"
#include "support/ModalDialogDriver.h"
#include "support/OpenedUrls.h"

#include <QAction>
#include <QFile>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Keeps each request instead of showing a report. Runs is in calling order, so back() is the
// report just asked for.
class RecordingViewer : public IMemberReportViewer {
public:
    std::vector<TReportRequest> Runs;
    void Run(const TReportRequest& request) override { Runs.push_back(request); }
};

// Plays the office for the screen: it supplies the local number, which a test may change while the
// screen is open, and keeps the last address label instead of printing it.
class RecordingLabels : public TRecordScreenHost {
public:
    QStringList Lines;
    QString JobType, Font;
    int Size = 0;
    QString Local = QStringLiteral("0048");
    QString LocalNumber() override { return Local; }
    void PrintAddressLabel(const QStringList& lines, const QString& jobType, const QString& font, int size) override {
        Lines = lines;
        JobType = jobType;
        Font = font;
        Size = size;
    }
};

TEST(MemberOutputRequests, EachReportGetsItsFiltersLabelsAndParameters) {
    TORVUMemberHelperForm helper;
    // For 14 August 2026 the helper gives the calendar year before: 1 January 2025 up to 1 January
    // 2026.
    const TReportRequest annual = MemberOutputs::AnnualStatement(11, helper.AnnualStatementStartDate(2026, 8, 14),
                                                                helper.AnnualStatementEndDate(2026, 8, 14));
    EXPECT_EQ(annual.ReportFile, "MemFin.mrw");
    ASSERT_NE(annual.Filter("Transaction_Date"), nullptr);
    EXPECT_EQ(annual.Filter("Transaction_Date")->Kind, TReportFilter::TKind::Between);
    EXPECT_EQ(annual.Filter("Transaction_Date")->Value.toDate(), QDate(2025, 1, 1));
    EXPECT_EQ(annual.Filter("Transaction_Date")->UpTo.toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(annual.Filter("MEMBER_TABLE_ID")->Value.toInt(), 11);
    EXPECT_EQ(annual.Label("RangeLabel"), "Includes all transactions between 01/01/2025 and 01/01/2026");

    struct Range {
        const char* name;
        QDate start, end;
        bool hasStart, hasEnd;
    };
    // An open side of the range is passed as a null QDate. The request must then carry no valid
    // parameter for it, rather than some substitute date.
    for (const Range& r : {Range{"both", QDate(2025, 2, 1), QDate(2025, 3, 1), true, true},
                           Range{"only the end", QDate(), QDate(2025, 3, 1), false, true},
                           Range{"none", QDate(), QDate(), false, false}}) {
        // Names the case in a failure message, as the checks are the same lines for all three.
        SCOPED_TRACE(r.name);
        const TReportRequest history = MemberOutputs::PaymentHistory(11, r.start, r.end);
        EXPECT_TRUE(history.Banded);
        EXPECT_EQ(history.Parameter("MTID").toInt(), 11);
        EXPECT_EQ(history.Parameter("StartDate").isValid(), r.hasStart);
        EXPECT_EQ(history.Parameter("EndDate").isValid(), r.hasEnd);
        if (r.hasEnd)
            EXPECT_EQ(history.Parameter("EndDate").toDate(), r.end);
    }

    TReportedRegistration reg;
    reg.RegistrationTableID = 501;
    reg.MemberTableID = 11;
    reg.BookName = "INSIDE";
    reg.BookPriorityNumber = 1;
    reg.RegistrationDate = QDateTime(QDate(2026, 1, 5), QTime(8, 5), Qt::UTC);
    reg.RegistrationNumber = 42;
    reg.Active = "F";
    reg.InactiveDate = QDate(2026, 3, 3);
    TReportRequest detail = MemberOutputs::RegistrationDetail(&reg, 11, "SMITH, JOHN", QDate(2026, 8, 14));
    // A missing filter comes back as a null pointer, so this is asserted before the lines that
    // dereference it.
    ASSERT_NE(detail.Filter("ACTIVITY_DATE", 2), nullptr);
    EXPECT_EQ(detail.Filter("ACTIVITY_DATE", 2)->Value.toDate(), QDate(2026, 1, 5));
    EXPECT_EQ(detail.Filter("ACTIVITY_DATE", 2)->UpTo.toDate(), QDate(2026, 3, 4)) << "the day after it became inactive";
    EXPECT_EQ(detail.Filter("REGISTRATION_TABLE_ID", 2)->Value.toString(), "BLANK");
    // Hour and minute are written without padding, so 08:05 appears as 8:5.
    EXPECT_EQ(detail.Label("Registration_Number Caption"), "Registered on: 1/5/2026 8:5 (#42)");
    EXPECT_EQ(detail.Label("Book_Name Caption"), "Book Name # : INSIDE (1) ");
    // InactiveDate still holds 3 March, but an active registration ignores it: the range ends the
    // day after the date passed in, 14 August becoming 15 August.
    reg.Active = "T";
    detail = MemberOutputs::RegistrationDetail(&reg, 11, "SMITH, JOHN", QDate(2026, 8, 14));
    EXPECT_EQ(detail.Filter("ACTIVITY_DATE", 2)->UpTo.toDate(), QDate(2026, 8, 15)) << "active: to tomorrow";
    EXPECT_THROW(MemberOutputs::RegistrationDetail(nullptr, 11, "SMITH, JOHN", QDate(2026, 8, 14)), std::exception);

    // The local decides the form of the receipt: 0665 gets the banded report, fed by parameters,
    // and 0048 the other one, fed by filters.
    const TReportRequest banded = MemberOutputs::RegistrationReceipt(11, 501, "0665");
    EXPECT_TRUE(banded.Banded);
    EXPECT_EQ(banded.ReportFile, "Registration_Receipt.rtm");
    EXPECT_EQ(banded.Parameter("REGISTRATION_TABLE_ID").toInt(), 501);
    const TReportRequest quick = MemberOutputs::RegistrationReceipt(11, 501, "0048");
    EXPECT_FALSE(quick.Banded);
    EXPECT_EQ(quick.ReportFile, "REGISTRATION_RECEIPT.mrw");
    EXPECT_EQ(quick.Filter("ACTIVE_REGISTRATION")->Value.toString(), "T");
    // This entry has the kind Remove, so finding BOOK_NAME among the filters does not mean that
    // the report is limited to a book.
    EXPECT_EQ(quick.Filter("BOOK_NAME")->Kind, TReportFilter::TKind::Remove);
    EXPECT_EQ(quick.Filter("MEMBER_TABLE_ID")->Value.toInt(), 11);
}

TEST(MemberOutputRequests, TheLabelAndTheMailAddress) {
    TLabelAddress a;
    a.FirstNameMixed = "John";
    a.LastNameMixed = "Smith";
    a.SuffixMixed = "Jr";
    a.Address1Mixed = "12 Main St";
    a.CityMixed = "Denver";
    a.State = "CO";
    a.Zip = "80202";
    EXPECT_EQ(MemberOutputs::LabelLines(a, false).first(), "John Smith Jr") << "no stray period without an initial";
    // The blanks around the initial are trimmed and a period is added; the check before shows that
    // an empty initial yields neither.
    a.MI = " Q ";
    EXPECT_EQ(MemberOutputs::LabelLines(a, false).first(), "John Q. Smith Jr");
    a.FirstName = "JOHN";
    a.LastName = "SMITH";
    a.City = "DENVER";
    // With true the lines come from the unmixed fields. Suffix and street were filled in their
    // mixed form only, hence the trailing blank and the two empty lines; initial, state and zip
    // serve both forms.
    EXPECT_EQ(MemberOutputs::LabelLines(a, true), QStringList({"JOHN Q. SMITH ", "", "", "DENVER CO 80202"}));

    const QUrl mail = MemberOutputs::MailTo("ann+dues&fees@example.org");
    // Plus and ampersand belong to the mailbox name here and are percent-encoded, so that neither
    // is read as URL syntax.
    EXPECT_EQ(mail.toString(QUrl::FullyEncoded), "mailto:ann%2Bdues%26fees@example.org");
    EXPECT_EQ(mail.scheme(), "mailto");
}

// Opens the real member screen with the recording viewer and host in place, so that buttons and
// menu items can be checked by what they request.
class MemberOutputsScreen : public ReferralFixture {
protected:
    void SetUp() override {
        ReferralFixture::SetUp();
        SetMemberReportViewer(&viewer);
        SetRecordScreenHost(&host);
        screen = OpenScreen();
        // Brings Smith, member 11, onto the screen; the outputs tested here are all for the
        // current member.
        ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
    }
    void TearDown() override {
        // The prompt is static and a test's lambda refers to that test's locals, so it must not
        // survive into the next one.
        TMemberOutputsMenu::SetRangePrompt({});
        SetMemberReportViewer(nullptr);
        SetRecordScreenHost(nullptr);
        ReferralFixture::TearDown();
    }
    RecordingViewer viewer;
    RecordingLabels host;
    TMemberForm* screen = nullptr;
    TDialogTestScope dialogs;
};

TEST_F(MemberOutputsScreen, TheReportsMenuFiltersToTheMemberAndOffersTheLastRangeAgain) {
    screen->OutputsMenu->ReportButton->trigger();
    ASSERT_EQ(viewer.Runs.size(), 1u);
    EXPECT_EQ(viewer.Runs[0].ReportFile, "MembInfo.mrw");
    EXPECT_EQ(viewer.Runs[0].Filter("MEMBER_TABLE_ID")->Value.toInt(), 11);
    screen->OutputsMenu->bbHistReport->trigger();
    // The host's 0048 is printed as 48 here, without its leading zeros.
    EXPECT_EQ(viewer.Runs.back().Label("JurisdictionLabel"), "FOR WORK IN THE JURISDICTION OF ORVU LOCAL #48");

    std::vector<std::pair<QDate, QDate>> offered;
    // Takes the place of the range dialog: it notes the dates it was offered, then answers with an
    // open start and 30 June 2025 as the end. Returning true accepts them.
    TMemberOutputsMenu::SetRangePrompt([&offered](QDate& start, QDate& end) {
        offered.push_back({start, end});
        start = QDate();
        end = QDate(2025, 6, 30);
        return true;
    });
    // Triggered twice on purpose: what the first run answered must be what the second is offered,
    // including the empty start.
    screen->OutputsMenu->PrintBtn->trigger();
    screen->OutputsMenu->PrintBtn->trigger();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_FALSE(offered[1].first.isValid());
    EXPECT_EQ(offered[1].second, QDate(2025, 6, 30)) << "the same user's last range";
    EXPECT_EQ(viewer.Runs.back().Parameter("EndDate").toDate(), QDate(2025, 6, 30));
    EXPECT_FALSE(viewer.Runs.back().Parameter("StartDate").isValid());

    screen->LabelButton->click();
    // The trailing blank is the place of the suffix, which this member does not have.
    EXPECT_EQ(host.Lines.first(), "John Smith ");
    EXPECT_EQ(host.Lines.last(), "Denver CO 80202");
    EXPECT_EQ(host.JobType, "Individual Labels");
    EXPECT_EQ(host.Font, "Times");
    EXPECT_EQ(host.Size, 12);

    // Written directly to the database, so the screen does not know the address until the refresh
    // below.
    db_->Exec("update MEMBER set HOME_E_MAIL = 'ann+dues&fees@example.org' where MEMBER_TABLE_ID = 11");
    screen->RefreshButton->click();
    TOpenedUrls opened;
    screen->OutputsMenu->EmailBitBtn->trigger();
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_EQ(opened.Urls[0].toString(QUrl::FullyEncoded), "mailto:ann%2Bdues%26fees@example.org");
}

TEST_F(MemberOutputsScreen, TheReferralPageReportsAndWhatIsNotInThisBuild) {
    AddRegistration(501, "T", 0);
    screen->MainPageControl->setCurrentWidget(screen->ReferralSheet);
    // Changed after the screen was opened: the receipt has to ask the host at the time of the
    // click, and 0665 leads to the banded form.
    host.Local = "0665";
    screen->ReferralPage->RegReportBtn->click();
    ASSERT_EQ(viewer.Runs.size(), 1u);
    EXPECT_TRUE(viewer.Runs[0].Banded);
    screen->ReferralPage->RegCardBtn->click();
    EXPECT_EQ(viewer.Runs.back().JobType, "Registration Card");
    // Here the local keeps its leading zero, unlike in the jurisdiction label of the payment
    // history.
    EXPECT_EQ(viewer.Runs.back().Label("LocalLabel"), "Local 0665");
    screen->ReferralPage->HistReportBtn->click();
    EXPECT_EQ(viewer.Runs.back().ReportFile, "MemberRegDetail.mrw");

    // With no viewer installed, a report must end in a message to the user; the answer for it is
    // queued first.
    SetMemberReportViewer(nullptr);
    TDialogTestHook::Push(mrOk);
    screen->OutputsMenu->PreviewBtn->trigger();
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains("not available on this system"));
    TDialogTestHook::Push(mrOk);
    screen->OutputsMenu->PDFFormFill->trigger();
    // The earlier message is still in the list, so the newest one is read with back().
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains("not in this build yet"));
}

}  // namespace

TEST_F(MemberOutputsScreen, TheLabelPrintsThroughTheAddressLabelWithoutAMainWindow) {
    // Without a host there is nobody to take the label, so the screen has to open the label form
    // itself.
    SetRecordScreenHost(nullptr);
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("label.pdf"));
    QPdfWriter writer(pdfPath);
    // The printer is supplied as a function returning the PDF writer, so the label lands in a file
    // that can be read back.
    SetAddressLabelPrinter({[&writer]() -> QPagedPaintDevice* { return &writer; }, {}});
    QString shown;
    // Must be set up before the click, which does not return until the modal form is closed.
    modal_dialogs::WhenModal<TAddressLabelForm>([&shown](TAddressLabelForm* form) {
        shown = form->Memo1()->toPlainText();
        form->EnvelopeButton()->click();
        form->BitBtn1()->click();
    });
    screen->LabelButton->click();
    // The function refers to the local writer, so it is withdrawn before the writer goes out of
    // scope.
    SetAddressLabelPrinter({});
    // The form leaves out the empty second address line but keeps the blank after the name.
    EXPECT_EQ(shown, QStringLiteral("John Smith \n12 Main St\nDenver CO 80202")) << "the blank address line left out";
    // front() is evaluated just when the check fails, that is, when the list has an entry.
    EXPECT_TRUE(TDialogTestHook::Shown().empty()) << TDialogTestHook::Shown().front().text.toStdString();
    ASSERT_GT(QFile(pdfPath).size(), 0);
    QProcess text;
    // The dash sends the extracted text to standard output. The tool must be installed: if it
    // cannot start, waitForFinished returns false and the test stops there.
    text.start(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("John Smith"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Denver CO 80202"))) << printed.toStdString();
}
