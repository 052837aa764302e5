// The dispatch board's record commands through its widgets: "Add Temp Phone#" writes the number and
// shows it, and refuses one longer than the column with a word, writing nothing; a registrant found
// by the search brings the board to its book and status; other screens mark the board of their book
// for refresh; a double click on a request shows it on the request screen; the sign date's title
// customizes its display; and the holiday and re-sign checks when the board is shown.
#include "referral/offer/OfferFixture.h"

#include "components/dialogs/CustomizeFieldDlg.h"
#include "framework/controls/RadioGroup.h"
#include "referral/dispatch/RegDisplayDlg.h"
#include "referral/dispatch/RegistOffer.h"
#include "referral/dispatch/TempPhone.h"
#include "referral/requests/Request.h"
#include "framework/registry/Formutil.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTableWidget>

namespace {

// Drives the dispatch board form over the fixture's database and checks what its record commands
// leave behind. SetUp installs a handler that answers the dialogs, and Open stores the station's
// options before it builds, fills and shows the form. The tests then change rows with SQL, call
// the form or send its widgets' signals, and compare three things: the form's current rows and
// flags, the stored values, and the messages that TDialogTestHook has recorded. A test that needs
// other answers installs its own handler after Open.
class BoardRecords : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            TDialogAnswer answer;
            // A dialog that offers Yes is answered from yes_, read through this at the time it
            // comes up; one without Yes gets OK.
            answer.result = request.buttons.testFlag(mbYes) ? (yes_ ? mrYes : mrNo) : mrOk;
            return std::optional<TDialogAnswer>(answer);
        });
    }
    std::unique_ptr<TRegListOfferForm> Open(const char* book = "WIRE", int number = 0, bool availableOnly = false) {
        // The three options go in before the form is made, because it takes its starting state
        // from them: Open("WIRE", 1, true) comes up with the rsAvailable filter.
        Station().Options().SetValue(QStringLiteral("LastDispatchBook"), QString::fromLatin1(book));
        Station().Options().SetValue(QStringLiteral("LastDispatchBookNumber"), QString::number(number));
        Station().Options().SetValue(QStringLiteral("DisplayAvailableOnly"), availableOnly ? QStringLiteral("True") : QStringLiteral("False"));
        auto form = std::make_unique<TRegListOfferForm>(nullptr, &Station());
        form->GetLastFormSetting();
        form->ShowRequestSide(6);
        form->OpenRequestStuff();
        form->UpdateChoiceForm(true);
        form->show();
        // Lets the events queued by show() run, so that tests read widgets that are already laid
        // out.
        QApplication::processEvents();
        return form;
    }
    // Gives the texts in the order shown and leaves out other kinds of dialog, so an input prompt
    // does not count as a message.
    static QStringList Messages() {
        QStringList texts;
        for (const TDialogRequest& shown : TDialogTestHook::Shown())
            if (shown.kind == TDialogKind::Message)
                texts << shown.text;
        return texts;
    }
    TDialogTestScope dialogs_;
    bool yes_ = true;
};

}  // namespace

TEST_F(BoardRecords, ATempPhoneIsWrittenAndShownAndOneTooLongIsRefused) {
    auto form = Open();
    ASSERT_TRUE(form->LocateRegistration(80));
    // The action is found by its object name among the grid's children; renaming it breaks this
    // lookup though the menu still works.
    QAction* add = form->RegGrid->findChild<QAction*>(QStringLiteral("AddTempPhone1"));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(form->RegPopup->actions().contains(add)) << "offered on the registrant list's pop-up";
    const int row = form->RegGrid->currentRow();
    struct Case {
        const char* typed;
        const char* stored;  // what the database and the row hold afterwards
        bool refused;
    };
    // The cases run in order on one member, so a refused entry expects the value of the entry
    // before it. The second is stored without its outer spaces, as 12 characters, and the third
    // must leave exactly that in place.
    const Case cases[] = {
        {"(555) 123-4567", "(555) 123-4567", false},
        {"  555-987-6543  ", "555-987-6543", false},
        {"555-987-6543 ext 12345", "555-987-6543", true},  // 22 characters: the earlier number stays
        {"12345678901234567890", "12345678901234567890", false},  // exactly the column's 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears the messages of the case before, so the count below is this case's own. The
        // handler and the typed text must both be ready before trigger(), which runs the prompt
        // before it returns.
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        TDialogTestHook::PushInput(QString::fromLatin1(c.typed));
        add->trigger();
        const QStringList told = Messages();
        if (c.refused) {
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].contains(QStringLiteral("Temp Phone#")) && told[0].contains(QStringLiteral("20"))) << told[0].toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
        }
        // Registration 80 belongs to member 8. The number has to agree in three places: the table,
        // column 19 of the grid and the row the form holds in memory.
        EXPECT_EQ(Scalar("select TEMP_PHONE from JOB_APPLICANT where MEMBER_TABLE_ID = 8").toString(), QString::fromLatin1(c.stored));
        EXPECT_EQ(form->RegGrid->item(row, 19)->text(), QString::fromLatin1(c.stored));
        EXPECT_EQ(form->CurrentRegistrant()->TempPhone, QString::fromLatin1(c.stored));
    }
    EXPECT_EQ(Scalar("select count(*) from JOB_APPLICANT where TEMP_PHONE is not null").toInt(), 1) << "only the member's own row";
}

TEST_F(BoardRecords, TheTempPhoneRuleRefusesWithoutWriting) {
    EXPECT_TRUE(TempPhoneProblem(QStringLiteral("(555) 123-4567")).isEmpty());
    EXPECT_FALSE(TempPhoneProblem(QString(21, u'5')).isEmpty());
    // With 21 characters, one over the limit, SetTempPhone throws even though its caller has not
    // asked TempPhoneProblem first, and the column stays null.
    EXPECT_THROW(SetTempPhone(Db(), 7, QString(21, u'5')), EDatabaseError);
    EXPECT_TRUE(Scalar("select TEMP_PHONE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").isNull());
}

TEST_F(BoardRecords, AFoundRegistrantBringsTheBoardToItsBookAndStatus) {
    Member(12, "Quinn", "Flo", "0046");
    // HOLD makes the member unavailable, so under the rsAvailable filter that the board opens
    // with, his row would be hidden and could not become current.
    Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'HOLD' where MEMBER_TABLE_ID = 12");
    Register(120, 12, "INSIDE", 1, 45100, 1);
    auto form = Open("WIRE", 1, true);
    ASSERT_EQ(form->Filter.RegistrationStatusFilter, rsAvailable);
    form->FindFound(120, QStringLiteral("INSIDE"), 1, false);
    EXPECT_EQ(form->Filter.CurrentApplicantBook, "INSIDE");
    EXPECT_EQ(form->CurrentBookNumber, 1);
    EXPECT_EQ(form->Filter.RegistrationStatusFilter, rsAll) << "a registrant who is not available is shown under all";
    ASSERT_NE(form->CurrentRegistrant(), nullptr);
    EXPECT_EQ(form->CurrentRegistrant()->RegistrationTableID, 120);
    // One of the book shown stays on the board as it is.
    form->FindFound(120, QStringLiteral("INSIDE"), 1, false);
    EXPECT_EQ(form->CurrentRegistrant()->RegistrationTableID, 120);
}

TEST_F(BoardRecords, OtherScreensMarkTheBoardOfTheirBookForRefresh) {
    auto form = Open("WIRE");
    ASSERT_TRUE(form->LocateRegistration(80));
    ASSERT_TRUE(form->LocateRequest(501));
    // Registration 80 is in WIRE number 1. WIRE 2 therefore leaves the board unmarked, "wire" 1
    // marks it because the book is compared without regard to case, and INSIDE 1 marks it when
    // forced.
    struct Case {
        const char* book;
        int number;
        bool force;
        bool marked;
    };
    // The member screen: a registration of the current registrant's book and number, or forced.
    for (const Case& c : {Case{"INSIDE", 1, false, false}, Case{"WIRE", 2, false, false}, Case{"wire", 1, false, true},
                          Case{"INSIDE", 1, true, true}}) {
        SCOPED_TRACE(c.book);
        // The flag stays set until something clears it. Without this line the forced case, which
        // follows a marked one, would pass even if it did nothing.
        form->AppRefreshNeeded = false;
        FlagDispatchBoardRefresh(QString::fromLatin1(c.book), c.number, c.force);
        EXPECT_EQ(form->AppRefreshNeeded, c.marked);
        EXPECT_FALSE(form->ReqRefreshNeeded);
    }
    // The request screen: a request of the current request's book.
    FlagDispatchBoardRequests(QStringLiteral("INSIDE"));
    EXPECT_FALSE(form->ReqRefreshNeeded);
    FlagDispatchBoardRequests(QStringLiteral("WIRE"));
    EXPECT_TRUE(form->ReqRefreshNeeded);
    // The next refresh reads what the other screen wrote.
    Member(13, "Rowe", "Gus", "0046");
    Register(130, 13, "WIRE", 1, 45200, 4);
    // Registration 130 was written straight to the database, so it can be located afterwards only
    // if this call has read the book again. The flag must then be down, or the next call would
    // find a refresh still due.
    form->ApplyDisplayChoices(false, true);
    EXPECT_FALSE(form->AppRefreshNeeded);
    EXPECT_TRUE(form->LocateRegistration(130));
}

TEST_F(BoardRecords, ADoubleClickOnARequestShowsItOnTheRequestScreen) {
    auto form = Open("WIRE");
    // The request screen already open on this workstation (the program's own has the data module).
    auto screen = std::make_unique<TRequestForm>(nullptr, &Station());
    screen->show();
    // The board has to reach the very form made here; if the lookup gave another one, the checks
    // on screen below would look at the wrong request.
    ASSERT_EQ(TFormUtility::GetForm(QStringLiteral("TRequestForm")), screen.get());
    ASSERT_TRUE(form->LocateRequest(501));
    // The signal is sent directly, with column 0 here and column 3 below: the request follows from
    // the row, whichever cell was hit.
    emit form->RequestGrid->cellDoubleClicked(form->RequestGrid->currentRow(), 0);
    QApplication::processEvents();
    EXPECT_EQ(screen->Request().TableID, 501) << Messages().join(" | ").toStdString();
    ASSERT_TRUE(form->LocateRequest(500));
    emit form->RequestGrid->cellDoubleClicked(form->RequestGrid->currentRow(), 3);
    EXPECT_EQ(screen->Request().TableID, 500);
}

TEST_F(BoardRecords, TooFewHolidaysOrReSignPeriodsAreWarnedWhenShown) {
    Station().Options().SetValue(QStringLiteral("ReregMethod"), QStringLiteral("1"));
    auto form = Open("WIRE");
    yes_ = false;
    struct Case {
        bool bidding;
        int holidays, periods;
        bool holidayWarning, periodWarning;
    };
    // The limit for both checks lies between 2 and 3: two future holidays or two periods warn,
    // three do not. In the last case bidding is off, and even no future holiday at all brings no
    // warning.
    const Case cases[] = {{true, 2, 3, true, false}, {true, 3, 2, false, true}, {false, 0, 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bidding << c.holidays << c.periods);
        Exec("delete from DEFAULT_HOLIDAY");
        Exec("delete from RE_SIGN_PERIOD_INFO");
        for (int i = 0; i < c.holidays; ++i)
            Exec("insert into DEFAULT_HOLIDAY (HOLIDAY_DATE) values (?)", {QDate::currentDate().addDays(10 + i)});
        // With two future holidays the table now holds three rows, and the message must still say
        // 2.
        Exec("insert into DEFAULT_HOLIDAY (HOLIDAY_DATE) values (?)", {QDate::currentDate().addDays(-10)});  // past: not counted
        for (int i = 0; i < c.periods; ++i)
            Exec("insert into RE_SIGN_PERIOD_INFO (OPEN_DATE, CLOSE_DATE) values (?, ?)",
                 {QDate::currentDate().addDays(30 * (i + 1)), QDate::currentDate().addDays(30 * (i + 1) + 7)});
        form->Rules().Settings.EnableWebJobBidding = c.bidding;
        TDialogTestHook::Reset();
        // Answers No wherever it is offered, so a warning that asks a question is declined and the
        // check ends there.
        TDialogTestHook::SetHandler([](const TDialogRequest& request) {
            return std::optional<TDialogAnswer>(TDialogAnswer{request.buttons.testFlag(mbNo) ? mrNo : mrOk, {}});
        });
        form->ShowChecks();
        const QString told = Messages().join(" | ");
        EXPECT_EQ(told.contains(QStringLiteral("Warning: you have %1 future holidays").arg(c.holidays)), c.holidayWarning)
            << told.toStdString();
        EXPECT_EQ(told.contains(QStringLiteral("2 or less re-sign periods")), c.periodWarning) << told.toStdString();
    }
}

TEST_F(BoardRecords, TheSignDateTitleCustomizesTheSignDatesDisplay) {
    // Day and month differ, so "05/06/2030" below proves that the month comes first.
    Exec("update JOB_REFERRAL_REGISTRATION set REGISTRATION_DATE = '2030-05-06' where REGISTRATION_TABLE_ID = 70");
    auto form = Open("WIRE");
    ASSERT_TRUE(form->LocateRegistration(70));
    const int row = form->RegGrid->currentRow();
    // Queued before the title is clicked, because that call does not return until the dialog
    // closes; the dialog's own event loop runs this step. A failed ASSERT in here leaves the
    // lambda, not the test.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<TCustomFieldDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the customize-field dialog came up";
        EXPECT_EQ(dialog->DateTimeGroup->ItemIndex(), 1) << "preset from the column's date and time";
        // Index 0 is the date without the time, which gives "MM/dd/yyyy", and alignment index 2 is
        // right; both are checked on the column after OK.
        dialog->DateTimeGroup->SetItemIndex(0);
        dialog->AlignmentGroup->SetItemIndex(2);
        dialog->OKButton->click();
    });
    emit form->RegGrid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(form->SignDateFormat, "MM/dd/yyyy");
    ASSERT_TRUE(form->LocateRegistration(70));
    EXPECT_EQ(form->RegGrid->item(row, 2)->text(), "05/06/2030");
    EXPECT_TRUE(Qt::Alignment(form->RegGrid->item(row, 2)->textAlignment()) & Qt::AlignRight);
}
