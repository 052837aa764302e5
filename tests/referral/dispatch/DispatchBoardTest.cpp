// The dispatch board through its widgets: the book in order, "Show All", a refresh that keeps the
// current registrant at its height, an offer made with Offer and the record-offer dialog's OK, the
// display dialog's close checks, the bid dialog's mark and override, and the phone dialer.
#include "referral/offer/OfferFixture.h"

#include "referral/dispatch/ApplicantBidDlg.h"
#include "referral/dispatch/PhoneDialerDlg.h"
#include "referral/dispatch/RecordOfferForm.h"
#include "referral/dispatch/RegDisplayDlg.h"
#include "referral/dispatch/RegistOffer.h"
#include "referral/jobslip/JobSlipReports.h"
#include "referral/strikes/RejectBatchForm.h"
#include "support/ModalDialogDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

namespace {

// Runs `step` on the modal dialog that the next call opens.
void OnNextModal(std::function<void(QWidget*)> step) {
    // The zero timer is queued before the caller opens its dialog and fires inside that dialog's
    // event loop. The step is captured by value because this function has returned by then. It
    // must also close the dialog, or the call that opened it never comes back.
    QTimer::singleShot(0, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        // Leaves the lambda before step can use a null widget; the test body itself goes on.
        ASSERT_NE(modal, nullptr) << "no modal dialog came up";
        step(modal);
    });
}

// Gives the tests an opened board over the fixture's rows. Each test changes the database first,
// or changes it later and refreshes, then compares the board's lists with what the tables should
// yield.
class Board : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        // Messages are answered OK, questions Yes, unless a test says otherwise.
        TDialogTestHook::SetHandler([](const TDialogRequest& request) {
            TDialogAnswer answer;
            answer.result = request.buttons.testFlag(mbYes) ? mrYes : mrOk;
            return std::optional<TDialogAnswer>(answer);
        });
    }
    // Number 0 stands for all the numbers of the book. The options are stored before the form is
    // made because it starts from them, and "DisplayAvailableOnly" is off so that unavailable
    // registrants are listed from the start.
    std::unique_ptr<TRegListOfferForm> Open(const char* book = "WIRE", int number = 0) {
        Station().Options().SetValue(QStringLiteral("LastDispatchBook"), QString::fromLatin1(book));
        Station().Options().SetValue(QStringLiteral("LastDispatchBookNumber"), QString::number(number));
        Station().Options().SetValue(QStringLiteral("DisplayAvailableOnly"), QStringLiteral("False"));
        auto form = std::make_unique<TRegListOfferForm>(nullptr, &Station());
        form->GetLastFormSetting();
        form->ShowRequestSide(6);
        form->OpenRequestStuff();
        form->UpdateChoiceForm(true);
        form->show();
        QApplication::processEvents();
        return form;
    }
    // Takes the keys of the shown rows in board order, so one comparison covers both which
    // registrants pass the filter and how they are sorted.
    static std::vector<int> Keys(const TRegListOfferForm& form) {
        std::vector<int> keys;
        for (const TRegistrantRow& row : form.ShownRegistrants())
            keys.push_back(row.RegistrationTableID);
        return keys;
    }
};

TEST_F(Board, ListsTheBookInOrderWithTiesByKeyAndAllNumbersWithShowAll) {
    Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('WIRE', 2)");
    Member(10, "Orr", "Di", "0046");
    Member(11, "Pym", "Ed", "0046");
    // Signed at 44000, before registration 80 at 45000.2, yet 110 comes last under "Show All": the
    // book number is sorted ahead of the sign date.
    Register(110, 10, "WIRE", 2, 44000, 1);
    Register(60, 11, "WIRE", 1, 45000.2, 9);  // the same moment as 80: the smaller key first
    auto form = Open("WIRE", 1);
    EXPECT_EQ(Keys(*form), (std::vector<int>{70, 60, 80, 90}));
    EXPECT_EQ(form->StatusLabel->text(), "WIRE  [1]     Status: All");
    EXPECT_EQ(form->RegGrid->item(0, 0)->text(), "LEE, ANN ");
    EXPECT_EQ(form->RegGrid->horizontalHeaderItem(8)->text(), "Strikes");
    QString strikeBook;
    // Set up before the click, which returns only when the strikes form is closed. If the form
    // never came up, strikeBook would stay empty and the comparison below would fail.
    modal_dialogs::WhenModal<TJRRejectBatchForm>([&](TJRRejectBatchForm* strikes) {
        strikeBook = strikes->BookCombo->currentText();
        strikes->reject();
    });
    form->StrikesBtn->click();
    EXPECT_EQ(strikeBook, "WIRE") << "the batch strikes open on the board's book";

    // Ticking the box alone does not change the list; ApplyDisplayChoices carries the dialog's
    // choices over to the board.
    form->DisplayDlg->ShowAllCB->setChecked(true);
    form->ApplyDisplayChoices(false, false);
    EXPECT_EQ(Keys(*form), (std::vector<int>{70, 60, 80, 90, 110})) << "book 1 in its order, then book 2";
    EXPECT_TRUE(form->StatusLabel->text().startsWith("WIRE  [All Books]"));

    // "Available for Work (Status)" hides an unavailable registrant; clearing it shows him in his place.
    Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'HOLD' where MEMBER_TABLE_ID = 11");
    // Brings the new status from the database to the board. Member 11 owns registration 60, so
    // that key must vanish from the list and later come back between 70 and 80.
    form->RefreshClick();
    form->DisplayDlg->AvailableCB->setChecked(true);
    form->ApplyDisplayChoices(false, false);
    EXPECT_EQ(Keys(*form), (std::vector<int>{70, 80, 90, 110}));
    form->DisplayDlg->AvailableCB->setChecked(false);
    form->ApplyDisplayChoices(false, false);
    EXPECT_EQ(Keys(*form), (std::vector<int>{70, 60, 80, 90, 110}));
    form->close();
}

TEST_F(Board, RefreshKeepsTheRowAtItsHeightWhenRowsAboveAreGone) {
    // Dates from 46000 upwards put these forty rows after 70 and 80 and in the order of their
    // keys, and they make the list long enough to scroll.
    for (int i = 0; i < 40; ++i) {
        Member(200 + i, "Row", "X", "0046");
        Register(2000 + i, 200 + i, "WIRE", 1, 46000 + i, 10 + i);
    }
    auto form = Open("WIRE", 1);
    form->resize(1100, 700);
    // The new size has to be laid out before the scroll bar is set, since setValue is limited to
    // the range the bar has at that moment.
    QApplication::processEvents();
    ASSERT_TRUE(form->LocateRegistration(2030));
    // The bar counts whole rows, so its value is the index of the top row, and this puts the
    // current registrant four rows below the top.
    form->RegGrid->verticalScrollBar()->setValue(form->RegGrid->currentRow() - 4);
    QApplication::processEvents();
    const int heightBefore = form->RegGrid->currentRow() - form->RegGrid->verticalScrollBar()->value();
    // Guards the rest of the test: if the bar could not scroll that far, the height would not be 4
    // and the later comparison would mean nothing.
    ASSERT_EQ(heightBefore, 4);
    // All five rows lie above 2030, so its index drops by five. The scroll value has to drop by
    // five as well for the difference to stay 4.
    Exec("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F' where REGISTRATION_TABLE_ID in (70, 80, 2001, 2002, 2003)");
    form->RefreshClick();
    QApplication::processEvents();
    ASSERT_NE(form->CurrentRegistrant(), nullptr);
    EXPECT_EQ(form->CurrentRegistrant()->RegistrationTableID, 2030);
    EXPECT_EQ(form->RegGrid->currentRow() - form->RegGrid->verticalScrollBar()->value(), 4) << "the same height in the grid";

    // The current registrant gone too: the next one in the book takes his place.
    Exec("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F' where REGISTRATION_TABLE_ID = 2030");
    form->RefreshClick();
    EXPECT_EQ(form->CurrentRegistrant()->RegistrationTableID, 2031);
    form->close();
}

TEST_F(Board, OfferAndOkDispatchTheRegistrantAndMoveToTheNext) {
    Exec("update MEMBER set LOCAL_CODE = '0099'");
    auto form = Open("WIRE", 1);
    // The offer joins the current request with the current registrant, so both must be located
    // before the button is clicked.
    ASSERT_TRUE(form->LocateRequest(500));
    ASSERT_TRUE(form->LocateRegistration(70));
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TRecordOfferForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->OutcomeCode(), "ACCEPTED");
        EXPECT_FALSE(dialog->DetailPanel->isHidden());
        EXPECT_EQ(dialog->RateEdit->text(), "41.50");
        dialog->Comment1Edit->setText(QStringLiteral("boots"));
        // OK closes the dialog and lets OfferBtn->click() below return; the offer's results can be
        // read after that.
        dialog->OKBtn->click();
    });
    form->OfferBtn->click();
    EXPECT_EQ(form->LastOffer.Kind, TOfferResult::Accepted);
    // Registration 70 belongs to member 7. The offer has to write both the member's employment row
    // and the request's filled count.
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY where MEMBER_TABLE_ID = 7"), 1);
    EXPECT_EQ(Scalar("select POSITIONS_FILLED from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 500").toInt(), 1);
    ASSERT_NE(form->CurrentRegistrant(), nullptr);
    EXPECT_EQ(form->CurrentRegistrant()->RegistrationTableID, 80) << "the board moves on to the next registrant";
    // Row 0 is still registration 70: the board lists all statuses, so the dispatched registrant
    // keeps his place with a new status while the selection moves to 80.
    EXPECT_EQ(form->RegGrid->item(0, 1)->text(), "WORKING");
    // The request held in memory must carry the new count too, not just the table.
    EXPECT_EQ(form->CurrentRequest()->PositionsFilled, 1);
    EXPECT_TRUE(form->OfferBtn->isEnabled());
    form->close();
}

TEST_F(Board, TheRecordOfferDialogPresetsTheStrikeFromOutcomeAndRequest) {
    TRecordOfferForm dialog;
    TOfferDialogData data;
    // The third value says whether an outcome calls for a strike. The box is ticked when both this
    // and the request's penalty are "T": REFUSED with "T" ticks it, REFUSED with "F" does not, and
    // ACCEPTED does not either way.
    data.Outcomes = {{"ACCEPTED", "Took it", "F"}, {"REFUSED", "No", "T"}};
    data.PresetOutcome = QStringLiteral("ACCEPTED");
    data.RequestRejectionPenalty = QStringLiteral("T");
    dialog.Fill(data);
    EXPECT_EQ(dialog.OutcomeCode(), "ACCEPTED");
    EXPECT_FALSE(dialog.DetailPanel->isHidden());
    EXPECT_FALSE(dialog.ApplyStrikeCB->isChecked());
    dialog.OfferLookupCombo->setCurrentIndex(1);
    // No drop-down list is opened here, so the handler that normally follows its closing is called
    // by hand; it sets the strike box and the detail panel from the chosen outcome.
    dialog.OfferLookupComboCloseUp();
    EXPECT_TRUE(dialog.ApplyStrikeCB->isChecked());
    EXPECT_TRUE(dialog.DetailPanel->isHidden()) << "no start date or rate for a refusal";
    data.RequestRejectionPenalty = QStringLiteral("F");
    // Filling the same dialog again puts the preset outcome back, so the refusal has to be chosen
    // anew before the box is checked.
    dialog.Fill(data);
    dialog.OfferLookupCombo->setCurrentIndex(1);
    dialog.OfferLookupComboCloseUp();
    EXPECT_FALSE(dialog.ApplyStrikeCB->isChecked()) << "a request without strikes clears the box";
    // No outcome with ACCEPT: nothing preset, the details hidden.
    data.PresetOutcome.clear();
    dialog.Fill(data);
    EXPECT_TRUE(dialog.OutcomeCode().isEmpty());
    EXPECT_TRUE(dialog.DetailPanel->isHidden());
}

TEST_F(Board, TheDisplayDialogRefusesToCloseWithoutItsRegionOrBook) {
    auto form = Open();
    TRegDisplayDlg& d = *form->DisplayDlg;
    // The checks below depend on the request options being visible; the last step hides them and
    // the very same state is then accepted.
    ASSERT_TRUE(d.RequestOptionsVisible());
    d.ReqOtherRB->setChecked(true);
    d.ReqOtherCombo->setCurrentIndex(0);
    EXPECT_FALSE(d.TryClose());
    // The refusal is read from the latest message, so each TryClose must show its text before it
    // returns false.
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "A different Request Book must be specified");
    d.ReqRegionSelectedRB->setChecked(true);
    EXPECT_FALSE(d.TryClose());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "When specifying a single region, a region must be selected from the list.");
    d.ReqRegionExceptRB->setChecked(true);
    EXPECT_FALSE(d.TryClose());
    EXPECT_EQ(TDialogTestHook::Shown().back().text,
              "When specifying a 'all regions except', a region must be selected from the list.");
    // With the request groups hidden the same state closes.
    d.ShowRequestOptions(false);
    EXPECT_TRUE(d.TryClose());
    form->close();
}

TEST_F(Board, ChoosingARegionUnderOneButtonClearsTheOther) {
    Exec("insert into REGION (REGION_CODE) values ('EAST')");
    Exec("insert into REGION (REGION_CODE) values ('WEST')");
    TRegDisplayDlg d;
    d.SetRegions({"EAST", "WEST"});
    d.AppRegionExceptCombo->setCurrentIndex(2);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the test sends it.
    // The handler then checks the button that belongs to this list.
    emit d.AppRegionExceptCombo->activated(2);
    EXPECT_TRUE(d.AppRegionExceptRB->isChecked());
    d.AppRegionSelectedCombo->setCurrentIndex(1);
    emit d.AppRegionSelectedCombo->activated(1);
    EXPECT_TRUE(d.AppRegionSelectedRB->isChecked());
    EXPECT_TRUE(d.AppRegionExceptCombo->currentText().isEmpty());
    // click() sends the clicked signal as a press would, and the region left under the other
    // button is cleared in answer to it.
    d.AppRegionAllRB->click();
    EXPECT_TRUE(d.AppRegionSelectedCombo->currentText().isEmpty());
}

TEST_F(Board, TheBidDialogMarksTheFirstOpenBidAndOverrides) {
    // Member 7 bids for 501, 500 and 502 in that priority, all for today, the day that LoadBids is
    // asked for. With 501 closed, the first open bid is 500.
    Exec("update JOB_REQUEST set REQUEST_STATUS_CODE = 'CLOSED' where JOB_REQUEST_TABLE_ID = 501");
    Request(502, 1003, "WIRE", 2, 0);
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, PRIORITY) values (?, 7, 501, 1)",
         {today});
    Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, PRIORITY) values (?, 7, 500, 2)",
         {today});
    Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, PRIORITY) values (?, 7, 502, 3)",
         {today});
    TApplicantBidDlg dialog;
    dialog.LoadBids(Db(), 7, QDate::currentDate());
    ASSERT_EQ(dialog.Bids.size(), 3u);
    ASSERT_TRUE(dialog.MarkFirstOpenBid());
    EXPECT_EQ(dialog.ChosenRequestTableID(), 500) << "the closed first choice is passed over";
    EXPECT_EQ(dialog.BidStatusLabel->text(), "First job available: Acme Electric (1001)");
    // The colours follow each row's state: the closed request is yellow on black, the marked bid
    // has a cyan background.
    EXPECT_EQ(dialog.BidGrid->item(0, 0)->background().color(), QColor(Qt::black));
    EXPECT_EQ(dialog.BidGrid->item(0, 0)->foreground().color(), QColor(Qt::yellow));
    EXPECT_EQ(dialog.BidGrid->item(1, 0)->background().color(), QColor(Qt::cyan));
    EXPECT_FALSE(dialog.OverrideSelect(0)) << "a closed request cannot be chosen";
    // The argument is a position in Bids, not a key: 0 is the closed request 501 and 2 is request
    // 502.
    ASSERT_TRUE(dialog.OverrideSelect(2));
    EXPECT_EQ(dialog.ChosenRequestTableID(), 502);
    // Bid 500 was marked before the override, so a count of 1 proves that its mark was taken away
    // when 502 got one.
    int marked = 0;
    for (const TBidRow& bid : dialog.Bids)
        marked += bid.Accept ? 1 : 0;
    EXPECT_EQ(marked, 1) << "exactly one row stays chosen";
    EXPECT_EQ(dialog.BidStatusLabel->text(), "Job Bid Override: Acme Electric (1003)");

    // "Override": any open request of the board.
    dialog.SetOpenRequests(LoadOpenRequests(Db()));
    dialog.OverrideClick();
    EXPECT_TRUE(dialog.BidGrid->isHidden());
    EXPECT_FALSE(dialog.OKBtn->isHidden());
    dialog.OpenRequestGrid->setCurrentCell(1, 0);
    // The answer now comes from the open-request grid and no longer from the bids. Grid row 1 is
    // matched with element 1 of a second load, so the grid must keep the loaded order.
    EXPECT_EQ(dialog.ChosenRequestTableID(), LoadOpenRequests(Db())[1].JobRequestTableID);

    TApplicantBidDlg empty;
    empty.OverrideClick();
    EXPECT_TRUE(empty.OKBtn->isHidden());
    EXPECT_EQ(empty.BidStatusLabel->text(), "No open requests");
}

TEST_F(Board, TheDialerFormatsNumbersAndSaysDiallingIsNotAvailable) {
    // The digits decide, not the punctuation. Ten give "+1 (555) 123-4567" and seven give "+1
    // 123-4567", so "(555) 1234" loses its brackets. Eleven digits starting with 1, or a count
    // such as eight, leave the text as typed.
    const std::pair<const char*, const char*> cases[] = {{"555.123.4567", "+1 (555) 123-4567"},
                                                         {"123 4567", "+1 123-4567"},
                                                         {"1-555-123-4567", "1-555-123-4567"},
                                                         {"(555) 1234", "+1 555-1234"},
                                                         {"555 12345", "555 12345"}};
    for (const auto& [number, dialled] : cases)
        EXPECT_EQ(FormatPhoneNumber(QString::fromLatin1(number), true), dialled) << number;
    // With false as the second argument the text comes back untouched, even where ten digits could
    // be formatted.
    EXPECT_EQ(FormatPhoneNumber("555.123.4567", false), "555.123.4567");

    // Dial returns the chosen number and closes; a double click dials and stays open; Cancel gives none.
    OnNextModal([](QWidget* modal) {
        auto* dialer = qobject_cast<TPhoneDialerDlg*>(modal);
        ASSERT_NE(dialer, nullptr);
        ASSERT_EQ(dialer->Grid->rowCount(), 1) << "only the numbers given";
        EXPECT_EQ(dialer->Grid->item(0, 0)->text(), "Mobile Phone");
        emit dialer->Grid->cellDoubleClicked(0, 0);
        EXPECT_TRUE(dialer->isVisible());
        dialer->DialBtn->click();
    });
    // The number is returned as it was passed in, without the "+1" form.
    EXPECT_EQ(ShowPhoneDialer("", "555 123 4567", "", false, false, ptNone, true, ""), "555 123 4567");
    int unavailable = 0;
    for (const TDialogRequest& shown : TDialogTestHook::Shown())
        unavailable += shown.text == "Dialling is not available on this system." ? 1 : 0;
    // One message comes from the double click and one from the Dial button; both try to dial.
    EXPECT_EQ(unavailable, 2);
    OnNextModal([](QWidget* modal) { qobject_cast<TPhoneDialerDlg*>(modal)->CancelBtn->click(); });
    EXPECT_EQ(ShowPhoneDialer("5551234", "", "", false, false, ptNone, true, ""), "");

    // The board's Call without any number refuses before the dialer.
    Exec("update MEMBER set HOME_PHONE = null where MEMBER_TABLE_ID = 7");
    auto form = Open("WIRE", 1);
    form->LocateRegistration(70);
    form->CallButtonClick();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "No valid phone numbers.");
    form->close();
}

// The board's reports as the viewer would get them.
class TRecordedReports : public IJobSlipReports {
public:
    // Returns true so that the caller goes on to set filters and print; each step is logged in
    // words, and the tests compare the whole sequence, order included.
    bool Open(const QString& fileName, const QString& job) override {
        calls << fileName + QStringLiteral(" on ") + job;
        return true;
    }
    void SetFilter(const QString& field, const QString& value, bool notEqual) override {
        calls << field + (notEqual ? QStringLiteral(" <> ") : QStringLiteral(" = ")) + value;
    }
    void DeleteFilter(const QString& field) override { calls << QStringLiteral("no ") + field; }
    void PreviewOrPrint(bool toScreen) override { calls << (toScreen ? QStringLiteral("preview") : QStringLiteral("print")); }
    bool PrintToPdf(const QString&) override { return false; }
    QStringList calls;
};

TEST_F(Board, TheReportsTakeTheBoardsFiltersAndAllBooksDropsTheNumber) {
    // The test shares ownership with the installed object, so it can read and clear the log
    // between reports.
    auto reports = std::make_shared<TRecordedReports>();
    InstallJobSlipReports(reports);
    auto form = Open("WIRE", 0);
    form->ReportClick();
    EXPECT_EQ(reports->calls, (QStringList{"RegList.mrw on Reports", "Book_Name = WIRE", "no Book_Priority_Number", "preview"}));

    reports->calls.clear();
    // With "Show All" off the board goes from all numbers to number 1, and the report then sets
    // the number as a filter where it dropped it before.
    form->DisplayDlg->ShowAllCB->setChecked(false);
    form->DisplayDlg->AvailableCB->setChecked(true);
    // The button is chosen without a region, so the target is empty and the report asks for
    // "@blank_or_null" in place of an empty value.
    form->DisplayDlg->AppRegionSelectedRB->setChecked(true);
    form->ApplyDisplayChoices(false, false);
    form->ReportClick();
    EXPECT_EQ(reports->calls, (QStringList{"RegList.mrw on Reports", "Book_Name = WIRE", "Book_Priority_Number = 1",
                                           "Available = T", "Region_code = @blank_or_null", "preview"}));

    reports->calls.clear();
    // Set on the filter itself, past the display dialog. rfMatch gives the report the board's
    // book, and "ALLBUT" turns the region test into " <> ".
    form->Filter.RequestFilterMode = rfMatch;
    form->Filter.ReqRegionShow = QStringLiteral("ALLBUT");
    form->Filter.ReqTargetRegion = QStringLiteral("EAST");
    form->RequestReportClick();
    EXPECT_EQ(reports->calls, (QStringList{"Request.mrw on Reports", "book_name = WIRE", "Region_code <> EAST", "preview"}));
    // The installed reports belong to no single form, so the recorder is taken out here to keep
    // later tests from writing to it.
    InstallJobSlipReports(nullptr);
    form->close();
}

}  // namespace
