// The referral page's road through its widgets: the member found and opened, the referral page shown
// with the member's registration, the fourth strike added through the strike dialog (asked, the
// registration dropped with "STRIKES" after the strike's activity), a strike removed from the inactive
// registration (re-activated), the registration edited through its editor, the legend shown, and the
// screens of the referral subsystem saying they are not in this build yet. The page is grabbed to PNG.
#include "records/referral/ReferralFixture.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnGridModel.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DatabaseError.h"
#include "records/member/MemberJobHistoryPage.h"
#include "records/member/MemberReferralPage.h"
#include "records/referral/AddCheckDlg.h"
#include "components/grid/tvnDBNav.h"
#include "records/referral/JREditRegistrationForm.h"
#include "records/referral/ReferralLegendDlg.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "support/ModalDialogDriver.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Stands in for the open dispatch board: records the marks the member screen sets on it.
class TRegListOfferForm : public QWidget, public IDispatchScreen {
    Q_OBJECT
public:
    // The overrides before MarkRegistrantsChanged do nothing or answer false, as the tests read
    // nothing from the board but its marks.
    void GetLastFormSetting() override {}
    bool RequestPanelVisible() const override { return false; }
    void ShowRequestSide(int) override {}
    bool RequestsOpen() const override { return false; }
    void OpenRequestStuff() override {}
    void UpdateChoiceForm(bool) override {}
    // Adds one text per call, in call order: book INSIDE with number 1 gives "INSIDE 1", and with
    // force set "INSIDE 1 forced". Comparing the whole list therefore checks the number of calls
    // and the flag as well as the book.
    void MarkRegistrantsChanged(const QString& book, int bookNumber, bool force) override {
        marks << QStringLiteral("%1 %2%3").arg(book).arg(bookNumber).arg(force ? QStringLiteral(" forced") : QString());
    }
    QStringList marks;
};

// The environment variable lets a run choose where the picture goes; without it the system's
// temporary folder is used.
QString GrabFolder() { return qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()); }

// Starts its tests with the member's screen on the referral sheet and registration 501 active with
// 3 strikes. That is exactly the limit set in ReferralFixture, so one more strike drops the
// registration.
class MemberReferralRoad : public ReferralFixture {
protected:
    void SetUp() override {
        ReferralFixture::SetUp();
        // The registration is inserted before the screen opens and the member is searched, so that
        // the page finds it when it first reads.
        AddRegistration(501, "T", 3);
        screen = OpenScreen();
        // A failed ASSERT ends SetUp at once and googletest then skips the test body, so the tests
        // can use screen and page without checking them for null.
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
        screen->MainPageControl->setCurrentWidget(screen->ReferralSheet);
        page = screen->ReferralPage;
        ASSERT_NE(page, nullptr);
    }
    // Takes the strike dialog through one pass. The member pointer says which radio button to
    // tick, for example &TAddCheckDlg::RemoveCheckRadio. The confirmation that follows is not
    // answered here: the caller must have pushed its answer beforehand.
    void StrikeThroughTheDialog(QRadioButton* TAddCheckDlg::*action, const QString& comment) {
        // The handler is registered before the click, because the click does not return until the
        // modal dialog has been closed.
        modal_dialogs::WhenModal<TAddCheckDlg>([action, comment](TAddCheckDlg* dialog) {
            (dialog->*action)->setChecked(true);
            dialog->Edit1->setText(comment);
            dialog->OKBtn->click();
        });
        page->RegStrikeBtn->click();
    }
    TDialogTestScope dialogs;
    TMemberForm* screen = nullptr;
    TMemberReferralPage* page = nullptr;
};

// Crosses the limit and comes back: 3 + 1 = 4 is above 3, so the registration is dropped; 4 - 1 =
// 3 is within it, so the registration is active again.
TEST_F(MemberReferralRoad, TheFourthStrikeDropsTheRegistrationAndRemovingOneBringsItBack) {
    ASSERT_TRUE(page->AppRegSDS->Active());
    ASSERT_EQ(page->AppRegSDS->RecordCount(), 1);
    EXPECT_EQ(page->RegGrid->GridModel()->data(page->RegGrid->GridModel()->index(0, 0), Qt::BackgroundRole).value<QColor>(),
              QColor(0, 255, 255))
        << "an active registration is aqua";

    // Filled while the dialog is open and checked after the click. It must hold the total before
    // the new strike, which is 3.
    QString shownTotal;
    modal_dialogs::WhenModal<TAddCheckDlg>([&shownTotal](TAddCheckDlg* dialog) {
        shownTotal = dialog->CheckCountLabel->text();
        dialog->AddCheckRadio->setChecked(true);
        dialog->Edit1->setText("refused the call");
        dialog->OKBtn->click();
    });
    // Answers the question about exceeding the limit. It is queued in advance because the click
    // below runs through both the strike dialog and that question.
    TDialogTestHook::Push(mrYes);
    page->RegStrikeBtn->click();
    EXPECT_EQ(shownTotal, "Applicant currently has 3 Strike(s)");
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.startsWith("Adding a Strike will make this applicant's total greater"));
    EXPECT_EQ(RegValue(501, "ACTIVE_REGISTRATION"), "F");
    EXPECT_EQ(RegValue(501, "INACTIVE_REASON_CODE"), "STRIKES");
    EXPECT_EQ(RegValue(501, "CHECKMARK_TOTAL").toInt(), 4);
    auto rows = Activities(501);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toString(), "Strike");
    EXPECT_EQ(rows[0][2].toString(), "refused the call");
    EXPECT_EQ(rows[1][0].toString(), "DROPPED");
    // The checks above read the tables; from here the page's own datasets and grid must show the
    // new state without the test refreshing them.
    EXPECT_EQ(page->RegistrationActivitySDS->RecordCount(), 2) << "the page re-read the activities";
    EXPECT_EQ(page->AppRegSDS->FieldByName("ACTIVE_REGISTRATION")->AsString(), "F");
    EXPECT_EQ(page->RegGrid->GridModel()->data(page->RegGrid->GridModel()->index(0, 0), Qt::BackgroundRole).value<QColor>(),
              TMemberReferralPage::RegistrationColor("F"));
    // The picture is for looking at; no assertion depends on it.
    screen->grab().save(QDir(GrabFolder()).filePath(QStringLiteral("member-referral-page.png")));

    TDialogTestHook::Push(mrYes);
    StrikeThroughTheDialog(&TAddCheckDlg::RemoveCheckRadio, "appeal granted");
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.startsWith("Removing a Strike will make"));
    EXPECT_EQ(RegValue(501, "ACTIVE_REGISTRATION"), "T");
    // The sum of the penalty rows: 3 from the fixture, 1 added, 1 taken off.
    EXPECT_EQ(Strikes(501), 3);
    rows = Activities(501, true);  // within a second of the strike: in the order written
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2][0].toString(), "REMOVE Strike");
    EXPECT_EQ(rows[3][0].toString(), "RE-ACTIVATE");
}

// A strike that drops the registration changes the book the board may be showing: the open board is
// marked for the registration's book and number, and nothing happens when no board is open.
TEST_F(MemberReferralRoad, AStrikeMarksTheOpenDispatchBoardForItsBook) {
    // The first half runs with no board in existence and must still drop the registration. It also
    // leaves 501 with 4 strikes, which the second half needs for a re-activation.
    TDialogTestHook::Push(mrYes);
    StrikeThroughTheDialog(&TAddCheckDlg::AddCheckRadio, "no board open");
    ASSERT_EQ(RegValue(501, "ACTIVE_REGISTRATION"), "F");

    // Created only now, so the drop above cannot have left a mark on it.
    TRegListOfferForm board;
    board.setWindowFlag(Qt::Window);
    TDialogTestHook::Push(mrYes);
    StrikeThroughTheDialog(&TAddCheckDlg::RemoveCheckRadio, "appeal granted");
    ASSERT_EQ(RegValue(501, "ACTIVE_REGISTRATION"), "T");
    // List equality asks for exactly one mark, and the missing " forced" shows that the
    // re-activation passed force as false.
    EXPECT_EQ(board.marks, QStringList{QStringLiteral("INSIDE 1")});
}

TEST_F(MemberReferralRoad, RemoveAllAndTheEditorThroughTheirDialogs) {
    TDialogTestHook::Push(mrYes);
    // With an empty comment the activity gets a text made from the count, "3 strikes removed",
    // checked below.
    StrikeThroughTheDialog(&TAddCheckDlg::RemoveAllCheckRadio, QString());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "This will remove all a Strike for this applicant on Book INSIDE.  Are you sure?");
    EXPECT_EQ(Strikes(501), 0);
    EXPECT_EQ(Activities(501)[0][2].toString(), "3 strikes removed");

    // Copied out of the editor while it is open, since the dialog is not available to the test
    // after the click.
    bool activeEnabled = false;
    modal_dialogs::WhenModal<TJREditRegistrationForm>([&activeEnabled](TJREditRegistrationForm* editor) {
        activeEnabled = editor->DBCheckBox1->isEnabled();
        // Moves the date from the fixture's 03/01/2026 08:30 to the next day. The comment travels
        // with that change, so the edit adds one activity and not a second one for the comment.
        editor->RegDateEdit->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));
        editor->Edit1->setText("late form");
        editor->OKBtn->click();
    });
    page->RegEditBtn->click();
    EXPECT_TRUE(activeEnabled);
    const auto rows = Activities(501);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0].toString(), "REG. DATE CHANGE");

    // The expectations run while the legend is open; accept() then closes it so that the click
    // below can return. The legend must open on the tab that belongs to the button pressed.
    modal_dialogs::WhenModal<TReferralLegendDlg>([](TReferralLegendDlg* legend) {
        EXPECT_EQ(legend->windowTitle(), "Color Legend");
        EXPECT_EQ(legend->Notebook1->currentWidget()->objectName(), "Registration History Grid");
        legend->accept();
    });
    page->RegHistLegendBtn->click();
}

// The queued mrOk closes each message box. Checking the screen's name in the text shows that the
// button leads to its own screen and not just to some message.
TEST_F(MemberReferralRoad, TheReferralScreensSayTheyAreNotInThisBuildYet) {
    TDialogTestHook::Push(mrOk);
    page->RegReregBtn->click();
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains("Re-Register Applicants")) << TDialogTestHook::Shown().back().text.toStdString();
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains("not in this build yet"));
    TDialogTestHook::Push(mrOk);
    page->ReferralStatusBtn->click();
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains("Change Status"));
    EXPECT_EQ(db_->Scalar("select count(*) from JOB_APPLICANT where MEMBER_TABLE_ID = 11").toInt(), 1)
        << "the applicant row is made before the status dialog";
}

}  // namespace

namespace {

// Without full referral rights the pages' writing commands are closed; the reports stay open.
TEST_F(ReferralFixture, ViewOnlyReferralRightsCloseTheWritingCommands) {
    // The level is lowered before the screen is opened. This is why the test uses ReferralFixture
    // directly: MemberReferralRoad would already have opened the screen in SetUp.
    db_->Exec("update STAFF set REFERRAL_SECURITY_LEVEL = 1 where STAFF_CODE = 'CLERK1'");
    AddRegistration(501, "T", 3);
    TMemberForm* screen = OpenScreen();
    ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
    screen->MainPageControl->setCurrentWidget(screen->ReferralSheet);
    TMemberReferralPage* page = screen->ReferralPage;
    EXPECT_FALSE(page->Writable());
    for (QPushButton* button : {page->RegAddBtn, page->RegEditBtn, page->RegStrikeBtn, page->SkillEditBtn})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(page->RegHistLegendBtn->isEnabled());
    EXPECT_FALSE(screen->JobHistoryPage->EHDeleteBtn->isEnabled());
    // Calls the handler itself, because click() on a disabled button does nothing. The command
    // must refuse on its own, not merely through its button's state.
    EXPECT_THROW(page->IMHRegNavigatorButtonStrikeClick(), EAbort) << "the silent abort";
    EXPECT_EQ(Strikes(501), 3);
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0);
}

}  // namespace

namespace {

// Only the note's text is typed in; the member, date, staff code and both show flags must be
// filled in by the time the row is stored.
TEST_F(MemberReferralRoad, AnApplicantNoteIsEnteredDatedSignedAndShownNowhereUntilTicked) {
    ASSERT_TRUE(page->ApplicantNoteSDS->Active());
    EXPECT_EQ(page->ApplicantNoteSDS->RecordCount(), 0);
    page->ApplicantNoteNavigator->BtnClick(nbInsert);
    TtvnGridModel* model = page->ApplicantNoteGrid->GridModel();
    // The column is looked up by field name so that the test does not depend on the grid's column
    // order; the check below stops before a negative column is used.
    const int noteColumn = page->ApplicantNoteGrid->ColumnOfFieldName(QStringLiteral("APPLICANT_NOTE"));
    ASSERT_GE(noteColumn, 0);
    EXPECT_TRUE(model->setData(model->index(0, noteColumn), QStringLiteral("Needs a crane ticket"), Qt::EditRole));
    page->ApplicantNoteNavigator->BtnClick(nbPost);
    const auto rows = db_->Rows("select MEMBER_TABLE_ID, NOTE_DATE, STAFF_CODE, APPLICANT_NOTE, SHOW_AT_REGISTRATION, "
                                "SHOW_AT_DISPATCH from APPLICANT_NOTE");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toInt(), 11);
    EXPECT_EQ(rows[0][1].toDate(), QDate::currentDate());
    // The fixture logs in as "clerk1"; upper-casing makes the check independent of the case in
    // which the code is stored.
    EXPECT_EQ(rows[0][2].toString().toUpper(), QStringLiteral("CLERK1"));
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("Needs a crane ticket"));
    EXPECT_EQ(rows[0][4].toString(), QStringLiteral("F"));
    EXPECT_EQ(rows[0][5].toString(), QStringLiteral("F"));

    // Without full referral rights the notes are only read.
    page->SetWritable(false);
    EXPECT_FALSE(page->ApplicantNoteNavigator->isEnabled());
    // The dataset itself must refuse the insert, not only the disabled navigator. The type of the
    // exception is left open.
    EXPECT_ANY_THROW(page->ApplicantNoteSDS->Insert());
}

}  // namespace

#include "MemberReferralRoadTest.moc"
