// The availability list on the dispatch board as a clerk sees it: the rows' colours, the registrant
// pop-up's items, and the bid entry it opens, whose OK refuses one rank twice on a book and then
// writes the bids.
#include "referral/availability/ApplicantBidForm.h"
#include "referral/dispatch/RegistOffer.h"
#include "support/ModalDialogDriver.h"
#include "../processing/ProcessingFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Drives the dispatch board through its grid, pop-up items and bid entry, and checks both what is
// shown and what is stored. SetUp turns web referral and bidding on, answers message boxes
// automatically and writes a sign-in and a bid for Lee and a bid for Moss, leaving Nash without a
// mark. Open then builds the board on the WIRE book, so grid rows 0, 1 and 2 are Lee, Moss and
// Nash. The tests select a row by setting the current cell, because the pop-up and the bid entry
// act on that row.
class BoardAvailability : public ProcessingFixture {
protected:
    void SetUp() override {
        ProcessingFixture::SetUp();
        Station().Options().SetValue(QStringLiteral("UseWebReferral"), QStringLiteral("True"));
        Station().Options().SetValue(QStringLiteral("EnableWebJobBidding"), QStringLiteral("True"));
        // Answers each message box without showing it, with Yes where that button is offered and
        // OK otherwise, and keeps the text so a test can look for a refusal.
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            messages_ << request.text;
            TDialogAnswer answer;
            answer.result = request.buttons.testFlag(mbYes) ? mrYes : mrOk;
            return std::optional<TDialogAnswer>(answer);
        });
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        // Lee signed in and bid; Moss only bid.
        Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, STATUS_CODE) values (?, 7, 0, 'A')",
             {today});
        Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, PRIORITY, STATUS_CODE) "
             "values (?, 7, 500, 1, 'A')",
             {today});
        Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, PRIORITY, STATUS_CODE) "
             "values (?, 8, 501, 1, 'A')",
             {today});
    }
    // The options must be set before GetLastFormSetting, which takes the book from them; the
    // request side and the grid are filled after that.
    std::unique_ptr<TRegListOfferForm> Open() {
        Station().Options().SetValue(QStringLiteral("LastDispatchBook"), QStringLiteral("WIRE"));
        Station().Options().SetValue(QStringLiteral("LastDispatchBookNumber"), QStringLiteral("0"));
        // Nash has no availability row, so he would be missing from the grid if only available
        // applicants were shown.
        Station().Options().SetValue(QStringLiteral("DisplayAvailableOnly"), QStringLiteral("False"));
        auto form = std::make_unique<TRegListOfferForm>(nullptr, &Station());
        form->GetLastFormSetting();
        form->ShowRequestSide(6);
        form->OpenRequestStuff();
        form->UpdateChoiceForm(true);
        form->show();
        // Lets the events queued by show run before a test reads the grid.
        QApplication::processEvents();
        return form;
    }
    QStringList messages_;
};

TEST_F(BoardAvailability, RowsAreColouredAndThePopupOffersWhatTheMarkAllows) {
    auto board = Open();
    ASSERT_EQ(board->RegGrid->rowCount(), 3);
    EXPECT_EQ(board->RegGrid->item(0, 0)->background().color(), QColor(255, 255, 0)) << "Lee signed in: present";
    // Checked in column 3 rather than 0, since the colour applies to more than the first cell.
    EXPECT_EQ(board->RegGrid->item(1, 3)->background().color(), QColor(0, 255, 255)) << "Moss bid on the web";
    // The style is checked because a brush that was never set still reports a colour.
    EXPECT_EQ(board->RegGrid->item(2, 0)->background().style(), Qt::NoBrush) << "Nash is not on the list";

    board->RegGrid->setCurrentCell(0, 0);
    // Prepares the items for the current row, so it has to be called again after each change of
    // row.
    board->PrepareRegPopup();
    EXPECT_FALSE(board->AddAvailableItem->isVisible());
    EXPECT_TRUE(board->RemoveAvailableItem->isVisible());
    // Lee has a web bid as well, but his sign-in makes him present, so the item for web bids stays
    // hidden.
    EXPECT_FALSE(board->ShowWebBidsItem->isVisible());
    EXPECT_TRUE(board->EnterBidsItem->isVisible());
    board->RegGrid->setCurrentCell(1, 0);
    board->PrepareRegPopup();
    EXPECT_TRUE(board->AddAvailableItem->isVisible());
    EXPECT_EQ(board->AddAvailableItem->text(), "Change applicant from \"Web\" to \"Present\"");
    EXPECT_TRUE(board->ShowWebBidsItem->isVisible());
    board->RegGrid->setCurrentCell(2, 0);
    board->PrepareRegPopup();
    EXPECT_EQ(board->AddAvailableItem->text(), "Add to available list");
    EXPECT_FALSE(board->RemoveAvailableItem->isVisible());

    // Runs the action as if it were picked from the menu; the row must be recoloured without
    // reopening the board.
    board->AddAvailableItem->trigger();
    EXPECT_EQ(board->RegGrid->item(2, 0)->background().color(), QColor(255, 255, 0)) << "Nash is present now";
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAILABILITY where MEMBER_TABLE_ID = 9 and JOB_REQUEST_TABLE_ID = 0"), 1);
    board->close();
}

TEST_F(BoardAvailability, EnterEditJobBidsRefusesARankTwiceOnABookThenWritesTheBids) {
    auto board = Open();
    board->RegGrid->setCurrentCell(2, 0);
    // Shows that the callback ran; without it the checks inside could be skipped unnoticed.
    bool driven = false;
    // Registered before the click, because EnterBidsClick does not return until the modal form is
    // closed.
    modal_dialogs::WhenModal<TApplicantBidForm>([&](TApplicantBidForm* form) {
        driven = true;
        EXPECT_EQ(form->TitleLabel->text(), "Applicant Bids For NASH, CY");
        EXPECT_TRUE(form->PhonePanel->isHidden());
        EXPECT_TRUE(form->OwnBooksCheck->isChecked());
        ASSERT_EQ(form->Grid->rowCount(), 2) << "the two open WIRE requests";
        // Column 0 holds the rank. Both rows are on WIRE, so two ranks of 1 collide.
        form->Grid->item(0, 0)->setText(QStringLiteral("1"));
        form->Grid->item(1, 0)->setText(QStringLiteral("1"));
        form->OKButton->click();
        EXPECT_TRUE(form->isVisible()) << "refused";
        EXPECT_TRUE(messages_.join(u'|').contains("The priority of bids entered are not correct."));
        // Ranks 1 and 3 are accepted: they must differ within a book but need not follow on from
        // each other.
        form->Grid->item(1, 0)->setText(QStringLiteral("3"));
        form->NoteEdit->setText(QStringLiteral("prefers days"));
        form->OKButton->click();
    });
    // The pop-up is not prepared in this test, so the item is made visible by hand first.
    board->EnterBidsItem->setVisible(true);
    board->EnterBidsClick();
    ASSERT_TRUE(driven);
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAILABILITY where MEMBER_TABLE_ID = 9"), 2);
    // The 3 is stored as typed and not closed up to 2.
    EXPECT_EQ(Count("select max(PRIORITY) from APPLICANT_AVAILABILITY where MEMBER_TABLE_ID = 9"), 3);
    EXPECT_EQ(Scalar("select STATUS_NOTE from JOB_APPLICANT where MEMBER_TABLE_ID = 9").toString(), "prefers days");
    EXPECT_EQ(board->RegGrid->item(2, 0)->background().color(), QColor(0, 255, 255)) << "a web bidder now";
    board->close();
}

}  // namespace
