// The member screen's buttons whose screens are not in this build: each says so by name when it is
// pressed, and changes nothing. The quick transaction says so while no payment screen is installed.
#include "records/fixtures/MemberScreenFixture.h"

#include "records/features/QuickTransaction.h"
#include "records/outputs/MemberReportViewer.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// Both button tests go through Press, so a button that raises no dialog and one that raises a
// wrong dialog are told apart by the same list of texts.
class MemberNotInThisBuild : public MemberScreenFixture {
protected:
    // Clicks the button while a handler answers each dialog with OK, then returns the dialog texts
    // in the order they were recorded. An empty list means that no dialog came up.
    QStringList Press(QPushButton* button) {
        TDialogTestScope dialogs;
        // The answer has to be in place before click(), because directly connected slots run
        // inside that call.
        TDialogTestHook::SetHandler([](const TDialogRequest&) -> std::optional<TDialogAnswer> { return TDialogAnswer{mrOk, {}}; });
        // click() does nothing on a disabled button, so an empty list alone does not prove that
        // the press was handled.
        button->click();
        QStringList shown;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            shown << request.text;
        return shown;
    }
};

TEST_F(MemberNotInThisBuild, EachButtonNamesWhatIsNotInThisBuild) {
    options_[QStringLiteral("HoursTrackingChargeCode")] = QStringLiteral("HRS");
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->GetMemberRecord("11");
    ASSERT_EQ(screen->CurrentMemberTableID(), 11);
    // A null page leaves the current tab alone: TransButton is pressed while the grievance page,
    // set by the case before it, is still open.
    const struct {
        QPushButton* button;
        QWidget* page;
        const char* shown;
    } cases[] = {
        {screen->GrievanceFormButton, screen->GrievanceSheet,
         "The screen \"Grievance Form\" (TGrievanceForm) is not in this build yet."},
        {screen->NewGrievanceButton, screen->GrievanceSheet,
         "The screen \"New Grievance\" (TGrievanceForm) is not in this build yet."},
        {screen->TransButton, nullptr, "The screen \"Payments\" (TDuesActivityForm) is not in this build yet."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_NE(c.button, nullptr);
        // A widget on a tab that is not current is not visible, so the page is turned first;
        // isVisible() also needs the show() above.
        if (c.page)
            screen->MainPageControl->setCurrentWidget(c.page);
        EXPECT_TRUE(c.button->isVisible());
        EXPECT_TRUE(c.button->isEnabled());
        EXPECT_EQ(Press(c.button), QStringList{QString::fromUtf8(c.shown)});
    }
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 0);
}

// The work hours report is built: the button runs it through the report viewer.
TEST_F(MemberNotInThisBuild, TheWorkHoursReportRunsThroughTheReportViewer) {
    // Stands in for the real viewer and keeps only the report file's name, so nothing is printed
    // or displayed.
    struct TRecordingViewer : IMemberReportViewer {
        QStringList files;
        void Run(const TReportRequest& request) override { files << request.ReportFile; }
    } viewer;
    options_[QStringLiteral("HoursTrackingChargeCode")] = QStringLiteral("HRS");
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->GetMemberRecord("11");
    screen->MainPageControl->setCurrentWidget(screen->HoursTab);
    SetMemberReportViewer(&viewer);
    const QStringList shown = Press(screen->bbWrkHrsRpt);
    // The viewer is a local object registered by its address, so it is taken out again before the
    // test ends.
    SetMemberReportViewer(nullptr);
    EXPECT_EQ(shown, QStringList());
    // The recorded file proves that the press went through, which the empty dialog list cannot do.
    EXPECT_EQ(viewer.files, QStringList{QStringLiteral("MemberHours.mrw")});
}

TEST_F(MemberNotInThisBuild, TheHoursReportNeedsFullReportRights) {
    AddClerk("VIEWER1", 2);
    // Only the reports level is changed here, and before the login; the member level stays at the
    // 2 given to AddClerk.
    db_->Exec("update STAFF set REPORTS_SECURITY_LEVEL = 1 where STAFF_CODE = 'VIEWER1'");
    LoginAs("VIEWER1");
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->GetMemberRecord("11");
    EXPECT_FALSE(screen->bbWrkHrsRpt->isEnabled());
}

// An installed opener is what the button runs, on the member shown, after the pending change is
// saved.
TEST_F(MemberNotInThisBuild, TheTransactionButtonRunsTheInstalledOpenerOnTheMemberShown) {
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->GetMemberRecord("12");
    QList<int> opened;
    QString cityWhenOpened;
    // The lambda holds references to two locals, so it must be removed before they go out of
    // scope. It reads the city from the database at the moment of the call, because a look after
    // the click could not tell whether the save came before the opener.
    SetQuickTransactionOpener([&](int member) {
        opened << member;
        cityWhenOpened = MemberValue(12, "CITY_MIXED");
    });
    screen->bbEdit->click();
    Type(screen, "CityEdit", QStringLiteral("Golden"));
    screen->TransButton->click();
    SetQuickTransactionOpener({});
    // A list with one entry also shows that the opener ran exactly once.
    EXPECT_EQ(opened, QList<int>{12});
    EXPECT_EQ(cityWhenOpened, "Golden") << "the change was saved before the payment screen opened";
}

}  // namespace
