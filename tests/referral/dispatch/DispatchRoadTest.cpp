// The road of one dispatch as a clerk takes it: log in, Dispatch, the book with three registrants and
// two open requests, "Show All", Offer, OK; then the employment is written, the board stands on the
// next registrant and the request has one more place filled.
#include "referral/dispatch/RecordOfferForm.h"
#include "referral/dispatch/RegDisplayDlg.h"
#include "referral/dispatch/RegistOffer.h"
#include "referral/jobslip/JobSlipReports.h"
#include "records/referral/ReferralHost.h"
#include "support/shell/MainWindowFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The slip's report road, recorded.
class TSlipReports : public IJobSlipReports {
public:
    // Answers true, so the caller goes on to filter and show the slip. File and printer become one
    // entry, as in "DispatchSlip.mrw on Job Slip Printer".
    bool Open(const QString& fileName, const QString& job) override {
        calls << fileName + QStringLiteral(" on ") + job;
        return true;
    }
    void SetFilter(const QString& field, const QString& value, bool) override { calls << field + QStringLiteral(" = ") + value; }
    void DeleteFilter(const QString& field) override { calls << QStringLiteral("no ") + field; }
    void PreviewOrPrint(bool toScreen) override { calls << (toScreen ? QStringLiteral("preview") : QStringLiteral("print")); }
    bool PrintToPdf(const QString&) override { return false; }
    // Entries stand in call order and are compared as a whole list, so a missing, extra or swapped
    // call fails the test.
    QStringList calls;
};

class DispatchRoad : public MainWindowFixture {
protected:
    // The recorder is taken out before the base class tears down, so a later test does not start
    // with the reports of this one.
    void TearDown() override {
        InstallJobSlipReports(nullptr);
        MainWindowFixture::TearDown();
    }
};

// Modal dialogs are driven by a zero timer queued before the click that opens them. The click does
// not return until the dialog is closed, so the timer has to fire in the dialog's own event loop;
// queued after the click it would come too late and the test would hang.
TEST_F(DispatchRoad, ADispatchFromTheMainWindow) {
    AddStaff(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"), {{"REFERRAL", 3}});
    db_->Exec("insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('UNEMPLOYED', 'T')");
    db_->Exec("insert into REQUEST_STATUS (REQUEST_STATUS_CODE, ACTIVE_STATUS) values ('ACTIVE', 'T')");
    db_->Exec("insert into REQUEST_STATUS (REQUEST_STATUS_CODE, ACTIVE_STATUS) values ('CLOSED', 'F')");
    db_->Exec("insert into OFFER_OUTCOME (OFFER_OUTCOME_CODE, OFFER_OUTCOME_DESCRIPTION, APPLY_PENALTY) values ('ACCEPTED', 'Took it', 'F')");
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
    db_->Exec("insert into BOOK_NAME (BOOK_NAME) values ('WIREMAN')");
    db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('WIREMAN', 1)");
    db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('WIREMAN', 2)");
    const char* names[] = {"LEE", "MOSS", "NASH"};
    // The keys run in step: pass 0 gives member 7 with registration 70, pass 1 gives 8 with 80 and
    // pass 2 gives 9 with 90. The priority numbers rise with them, 45000, 45001, 45002, which puts
    // LEE in the first row and MOSS behind him.
    for (int i = 0; i < 3; ++i) {
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LOCAL_CODE) values (?, ?, 'A', '0099')",
                  {7 + i, QString::fromLatin1(names[i])});
        db_->Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (?, 'UNEMPLOYED')", {7 + i});
        // The third stands on book 2: only "Show All" lists him.
        db_->Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                  "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (?, ?, 'WIREMAN', ?, 'T', ?)",
                  {70 + 10 * i, 7 + i, i < 2 ? 1 : 2, 45000.0 + i});
    }
    // Requests 500 and 501, numbered 1001 and 1002. Each asks for three places, so one dispatch
    // fills 1 of 3 and the request can still be read from the grid afterwards.
    for (int i = 0; i < 2; ++i)
        db_->Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, WORKSITE_CODE, BOOK_NAME, "
                  "POSITIONS_REQUESTED, POSITIONS_FILLED, REQUEST_STATUS_CODE, SHORT_CALL, REJECTION_PENALTY) values "
                  "(?, ?, 'ACME', 'PLANT', 'WIREMAN', 3, 0, 'ACTIVE', 'F', 'F')",
                  {500 + i, 1001 + i});
    // The slip prints without the e-mail options.
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('EmailPromptDispatch', 'False')");
    // Held here as well as by the installed reports, because the recorded calls are read after the
    // dispatch. It has to be installed before the offer, which prints the slip.
    auto slips = std::make_shared<TSlipReports>();
    InstallJobSlipReports(slips);
    ASSERT_TRUE(Start(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"))) << TakeMessages().join(" | ").toStdString();
    TakeMessages();

    auto* board = qobject_cast<TRegListOfferForm*>(OpenScreen("Dispatch1", "TRegListOfferForm"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->windowTitle(), "Process Offers");
    EXPECT_EQ(board->ShownRegistrants().size(), 2u) << "book 1 of the last book, WIREMAN";
    EXPECT_EQ(board->ShownRequests().size(), 2u);

    // "Mo&dify ": "Show All" lists the book's every number.
    QTimer::singleShot(0, [] {
        // Runs while the dialog opened by ModifyBtn is the active modal widget. A failed assertion
        // here returns from the lambda only, not from the test.
        auto* dialog = qobject_cast<TRegDisplayDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->ShowAllCB->setChecked(true);
        dialog->CloseBtn->click();
    });
    board->ModifyBtn->click();
    Settle();
    ASSERT_EQ(board->ShownRegistrants().size(), 3u);
    EXPECT_TRUE(board->StatusLabel->text().startsWith("WIREMAN  [All Books]"));

    // Selected after the dialog has changed the list, since the offer goes to the current rows:
    // LEE, member 7, and request 500.
    board->RegGrid->setCurrentCell(0, 0);
    board->RequestGrid->setCurrentCell(0, 0);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TRecordOfferForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->OKBtn->click();
    });
    board->OfferBtn->click();
    Settle();

    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYMENT_HISTORY where MEMBER_TABLE_ID = 7 and JOB_REQUEST_TABLE_ID = 500").toInt(), 1)
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(db_->Scalar("select POSITIONS_FILLED from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 500").toInt(), 1);
    ASSERT_NE(board->CurrentRegistrant(), nullptr);
    EXPECT_EQ(board->CurrentRegistrant()->MemberTableID, 8) << "the board stands on the next registrant";
    // Column 5 holds the filled places. The grid must have been refreshed after the offer, because
    // the request began with 0.
    EXPECT_EQ(board->RequestGrid->item(0, 5)->text(), "1");
    // The job slip of the dispatch, and its reprint from the member screen's referral host.
    const int history = db_->Scalar("select EMPLOYMENT_HISTORY_TABLE_ID from EMPLOYMENT_HISTORY where MEMBER_TABLE_ID = 7").toInt();
    // The filter carries the key of the employment just written, which ties the slip to this
    // dispatch. Opening, filtering and preview must come in this order, with no further call
    // between them.
    const QStringList slip{"DispatchSlip.mrw on Job Slip Printer", QStringLiteral("History_ID = %1").arg(history), "preview"};
    EXPECT_EQ(slips->calls, slip) << TakeMessages().join(" | ").toStdString();
    slips->calls.clear();
    TDialogReferralHost().PrintJobSlip(history, 500, 7);
    EXPECT_EQ(slips->calls, slip);
    const QString png = QDir(home_.path()).filePath(QStringLiteral("dispatch_board.png"));
    EXPECT_TRUE(board->grab().save(png, "PNG"));
    EXPECT_GT(QFileInfo(png).size(), 0);
    board->close();
    Settle();
}

// A new office's database holds only the codes its first start adds: the board lists the registrants
// and the open request through them, opens on the office's own book (not on a name the database does
// not have), and an offer accepted as Record Offer proposes it fills the request and puts the member
// to work.
TEST_F(DispatchRoad, ANewOfficesDatabaseDispatchesWithTheCodesOfItsFirstStart) {
    // Takes the place of the status and outcome codes that the first test inserts by hand. It
    // comes first, as the applicants and the request below use 'UNEMPLOYED' and 'ACTIVE'.
    db_->Exec("execute procedure ADD_DEFAULT_DATA_ALL");
    AddStaff(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"), {{"REFERRAL", 3}});
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
    db_->Exec("insert into BOOK_NAME (BOOK_NAME, INACTIVE_RECORD) values ('INSIDE', 'F')");
    db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('INSIDE', 1)");
    for (int i = 0; i < 2; ++i) {
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LOCAL_CODE) values (?, ?, 'A', '0099')",
                  {7 + i, i == 0 ? QStringLiteral("LEE") : QStringLiteral("MOSS")});
        db_->Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (?, 'UNEMPLOYED')", {7 + i});
        db_->Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                  "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (?, ?, 'INSIDE', 1, 'T', ?)",
                  {70 + 10 * i, 7 + i, 45000.0 + i});
    }
    // One place requested and none filled: the accepted offer makes it 1 of 1, and the request is
    // expected to be closed by it. In the first test, with three places, two would remain.
    db_->Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, WORKSITE_CODE, BOOK_NAME, "
              "POSITIONS_REQUESTED, POSITIONS_FILLED, REQUEST_STATUS_CODE, SHORT_CALL, REJECTION_PENALTY) values "
              "(500, 1001, 'ACME', 'PLANT', 'INSIDE', 1, 0, 'ACTIVE', 'F', 'F')");
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('EmailPromptDispatch', 'False')");
    auto slips = std::make_shared<TSlipReports>();
    InstallJobSlipReports(slips);
    ASSERT_TRUE(Start(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"))) << TakeMessages().join(" | ").toStdString();
    TakeMessages();

    auto* board = qobject_cast<TRegListOfferForm*>(OpenScreen("Dispatch1", "TRegListOfferForm"));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->StatusLabel->text().startsWith("INSIDE")) << board->StatusLabel->text().toStdString();
    ASSERT_EQ(board->ShownRegistrants().size(), 2u) << TakeMessages().join(" | ").toStdString();
    ASSERT_EQ(board->ShownRequests().size(), 1u);

    board->RegGrid->setCurrentCell(0, 0);
    board->RequestGrid->setCurrentCell(0, 0);
    QString proposed;
    // The string is captured by reference, which works because the click on OfferBtn returns only
    // after the dialog has closed; proposed is filled by then and still in scope.
    QTimer::singleShot(0, [&proposed] {
        auto* dialog = qobject_cast<TRecordOfferForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->OutcomeCode();
        dialog->OKBtn->click();
    });
    board->OfferBtn->click();
    Settle();
    EXPECT_EQ(proposed, "ACCEPTED");
    EXPECT_EQ(db_->Scalar("select OFFER_OUTCOME_CODE from OFFER_HISTORY where MEMBER_TABLE_ID = 7").toString(), "ACCEPTED")
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYMENT_HISTORY where MEMBER_TABLE_ID = 7 and JOB_REQUEST_TABLE_ID = 500").toInt(), 1);
    EXPECT_EQ(db_->Scalar("select REQUEST_STATUS_CODE from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 500").toString(), "CLOSED");
    EXPECT_EQ(db_->Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toString(), "WORKING");
    board->close();
    Settle();
}

// The drops after a regular call, through the board: with "Drop after regular call" the dispatched
// registration leaves its book ("DAL"), and with "Drop all after regular call" as well the member's
// other registrations leave theirs ("LONG CALL"). "Drop all" alone extends a drop that is not made:
// the registrations stay.
TEST_F(DispatchRoad, ARegularCallDropsTheRegistrationsTheOptionsName) {
    db_->Exec("execute procedure ADD_DEFAULT_DATA_ALL");
    AddStaff(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"), {{"REFERRAL", 3}});
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
    for (const char* book : {"INSIDE", "OUTSIDE"}) {
        db_->Exec("insert into BOOK_NAME (BOOK_NAME, INACTIVE_RECORD, FLAGS) values (?, 'F', 0)", {QString::fromLatin1(book)});
        db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values (?, 1)", {QString::fromLatin1(book)});
    }
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('EmailPromptDispatch', 'False')");
    // No slip reports are installed in this test, so the printing of the slip is turned off.
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('PrintJobSlip', 'False')");
    struct Case {
        const char* name;
        const char* dropAfter;
        const char* dropAll;
        const char* dispatched;  // active mark and reason of the dispatched registration
        const char* other;       // the same of the member's registration on the other book
    };
    // The last two columns are the mark and the reason joined by a blank, with a dash for no
    // reason: "F DAL" is dropped by the dispatch, "T -" still active. Both options off is not
    // among the cases.
    const Case cases[] = {
        {"drop after and drop all", "True", "True", "F DAL", "F LONG CALL"},
        {"drop after only", "True", "False", "F DAL", "T -"},
        {"drop all only", "False", "True", "T -", "T -"},
    };
    // Raised by one at the end of a pass, and the other keys are built from it: member 7 has
    // registrations 70 and 71 and request 507, member 8 has 80 and 81 and request 508. The
    // database lives through the three passes, so the keys must not meet.
    int member = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The update-or-insert replaces the value of the pass before; a plain insert would add a
        // second row for the same option.
        for (const auto& [option, value] : {std::pair{"DropAfterRegularCall", c.dropAfter}, std::pair{"DropAllAfterRegularCall", c.dropAll}})
            db_->Exec("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (?, ?) matching (OPTION_CODE)",
                      {QString::fromLatin1(option), QString::fromLatin1(value)});
        // Clears what earlier passes left active. After the second one registration 81 still
        // carries 'T'; the count of one registrant below relies on leftovers being out of the way.
        db_->Exec("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F'");
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LOCAL_CODE) values (?, 'LEE', 'A', '0099')", {member});
        db_->Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (?, 'UNEMPLOYED')", {member});
        db_->Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
                  "ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (?, ?, 'INSIDE', 1, 'T', 45000)",
                  {10 * member, member});
        db_->Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
                  "ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (?, ?, 'OUTSIDE', 1, 'T', 45000)",
                  {10 * member + 1, member});
        // SHORT_CALL 'F' makes it a regular call, which the two options are about. The request is
        // on INSIDE, so registration 10 * member is the dispatched one and 10 * member + 1 the
        // other.
        db_->Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, WORKSITE_CODE, BOOK_NAME, "
                  "POSITIONS_REQUESTED, POSITIONS_FILLED, REQUEST_STATUS_CODE, SHORT_CALL, REJECTION_PENALTY) values "
                  "(?, ?, 'ACME', 'PLANT', 'INSIDE', 1, 0, 'ACTIVE', 'F', 'F')",
                  {500 + member, 1000 + member});
        // The program is started anew in each pass, after the options are written, so that it runs
        // with this pass's values however early it reads them.
        ASSERT_TRUE(Start(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"))) << TakeMessages().join(" | ").toStdString();
        TakeMessages();
        auto* board = qobject_cast<TRegListOfferForm*>(OpenScreen("Dispatch1", "TRegListOfferForm"));
        ASSERT_NE(board, nullptr);
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TRegDisplayDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            const int index = dialog->BookNameCombo->findText("INSIDE");
            ASSERT_GE(index, 0);
            dialog->BookNameCombo->setCurrentIndex(index);
            // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the
            // signal is sent by hand to run what a clerk's choice would run.
            emit dialog->BookNameCombo->activated(index);
            dialog->CloseBtn->click();
        });
        board->ModifyBtn->click();
        Settle();
        // The one row is this pass's member. The board must stand on INSIDE with nobody left over,
        // or row 0 might be someone else.
        ASSERT_EQ(board->ShownRegistrants().size(), 1u) << board->StatusLabel->text().toStdString();
        board->RegGrid->setCurrentCell(0, 0);
        board->RequestGrid->setCurrentCell(0, 0);
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TRecordOfferForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->OKBtn->click();
        });
        board->OfferBtn->click();
        Settle();
        // Without an employment the states below would say nothing about the drops, so the test
        // stops here, the remaining passes included.
        ASSERT_EQ(db_->Scalar("select count(*) from EMPLOYMENT_HISTORY where MEMBER_TABLE_ID = ?", {member}).toInt(), 1)
            << TakeMessages().join(" | ").toStdString();
        // In SQL a null joined to a string gives null, so coalesce puts a dash for a missing
        // reason; otherwise an active registration would come back as an empty string instead of
        // "T -".
        auto state = [&](int registration) {
            return db_->Scalar("select ACTIVE_REGISTRATION || ' ' || coalesce(INACTIVE_REASON_CODE, '-') from "
                               "JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = ?",
                               {registration})
                .toString();
        };
        EXPECT_EQ(state(10 * member), c.dispatched);
        EXPECT_EQ(state(10 * member + 1), c.other);
        board->close();
        Settle();
        Stop();
        ++member;
    }
}

}  // namespace
