// The layout check of the member screen, each of its pages and its dialogs (see
// support/screens/ScreenLayoutCheck.h): each row opens the screen through the form registry as the
// main window does, loads a sample member with every page filled, and hands the screen (or the
// dialog it opens) to the check. A new page or dialog of the member screen joins by adding a row to
// kMemberScreens.
#include "records/fixtures/MemberScreenFixture.h"

#include "components/grid/tvnDBGrid.h"
#include "records/deletion/MemberDelete.h"
#include "records/helper/ORVUMemberHelperForm.h"
#include "records/iofields/IOFieldChange.h"
#include "records/iofields/MemberIOFieldHelper.h"
#include "records/dialogs/MPDFieldAuditHistoryDlg.h"
#include "records/dialogs/MemberAuditHistoryDlg.h"
#include "records/dialogs/MemberReportCodeDlg.h"
#include "records/districts/ElectionDivisionForm.h"
#include "records/merge/MergeMember.h"
#include "records/documents/DocumentFileNameDlg.h"
#include "records/documents/tvnAddWebRecordForm.h"
#include "records/documents/tvnDocumentManager.h"
#include "platform/data/DatabaseError.h"
#include "records/newmember/NewMemberEnterForm.h"
#include "records/newmember/NewMemberEntry.h"
#include "records/photos/PhotoDisplayForm.h"
#include "records/photos/tvnImage.h"
#include "records/scanning/DocumentScanPreviewDlg.h"
#include "records/scanning/ScanPageView.h"
#include "support/ModalDialogDriver.h"
#include "support/SaneTestDevice.h"
#include "support/screens/FixtureScreenCase.h"
#include "records/dialogs/HoursWorkedDetailDlg.h"
#include "records/member/MemberHoursPage.h"
#include "records/member/MemberHistoryPage.h"
#include "records/member/MemberJobHistoryPage.h"
#include "records/member/MemberReferralPage.h"
#include "records/referral/AfterDeleteEmploymentDlg.h"
#include "records/referral/AddCheckDlg.h"
#include "records/referral/JREditRegistrationForm.h"
#include "records/referral/ReferralLegendDlg.h"
#include "records/referral/SkillConditionEntryDlg.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The key of the one sample member. SetUp and the stage's helpers bind this constant, but the
// referral and job history rows further down spell 21 out in their SQL, so a new value has to be
// changed there too or those rows would belong to nobody.
constexpr int kSample = 21;

// What a row of the table works on: a member screen fixture whose protected members are made
// public, since the rows are plain functions and lambdas outside the class. The helpers come in
// two kinds. UsePhotos, UseWorkHours and AddSampleDocuments prepare options and rows and are
// called before the screen is opened; OpenOnSample, OnPage, ShowPage and InspectModal open the
// screen and bring up what is to be inspected.
class MemberScreenStage : public MemberScreenFixture {
public:
    using MemberScreenFixture::options_;
    using MemberScreenFixture::LoginAs;
    using MemberScreenFixture::OpenScreen;
    // Lets the free functions and lambdas add their own rows, as db_ itself is not made public.
    void Exec(const QString& sql) { db_->Exec(sql); }

    // The member screen with the sample member on it, at its own size.
    TMemberForm* OpenOnSample() {
        // The login comes first, so the screen is created with a user already signed in.
        LoginAs("clerk1");
        TMemberForm* screen = OpenScreen();
        // EXPECT rather than ASSERT, because ASSERT can only return from a void function. The
        // failure is recorded here and the null return tells the caller to stop.
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        screen->show();
        // The record is looked up by its key as text, "21". If it is not found, the check below
        // records a failure but the screen is still returned.
        screen->GetMemberRecord(QString::number(kSample));
        EXPECT_TRUE(screen->HasRecords());
        // Lets queued layout and paint events run, so callers meet the screen at its settled
        // geometry.
        QApplication::processEvents();
        return screen;
    }
    // The screen on the sample member showing a page (the basic page for none).
    TMemberForm* OnPage(QWidget* TORVUExpMemberForm::*page) {
        // The page is given as a pointer to a member of the screen's base class, so it can be
        // named before any screen exists. It is applied to the screen only once that is open;
        // nullptr selects TabSheet1. With no screen the sheet is null as well, and both lead to
        // the same early return.
        TMemberForm* screen = OpenOnSample();
        QWidget* sheet = !screen ? nullptr : page ? screen->*page : screen->TabSheet1;
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return nullptr;
        screen->MainPageControl->setCurrentWidget(sheet);
        QApplication::processEvents();
        return screen;
    }
    // When OnPage fails, inspect is not called at all; the failure has already been recorded
    // there.
    void ShowPage(QWidget* TORVUExpMemberForm::*page, const TInspectScreen& inspect) {
        if (TMemberForm* screen = OnPage(page))
            inspect(screen);
    }
    // The office keeps photo IDs, and the sample member's picture is in the photo folder, named by the
    // member's SSN.
    void UsePhotos() {
        // A plain filled picture in portrait shape, 240 by 300, is enough, as the checks concern
        // its place and not its content.
        QImage picture(240, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The file name repeats the SSN that SetUp gives the sample member, digit for digit;
        // change one and the picture is no longer found under the member's number. A failed save
        // leaves this helper before the options are set, so the caller goes on without photo IDs.
        ASSERT_TRUE(picture.save(photos_.filePath(QStringLiteral("567-89-3333.bmp")), "BMP"));
        options_[QStringLiteral("UsePhotoID")] = QStringLiteral("True");
        options_[QStringLiteral("PhotoStorageDirectory")] = photos_.path();
    }
    // The office keeps work hours under the charge code "HRS": the sample member has a month's hours
    // from a payment.
    void UseWorkHours() {
        // The same code must stand in the CHARGE row below, which is what makes that charge count
        // as work hours.
        options_[QStringLiteral("HoursTrackingChargeCode")] = QStringLiteral("HRS");
        // The job class and the employer carry the codes that SetUp already wrote on the member,
        // and the hours row below uses them again.
        db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) "
                  "values ('LINEMAN-2', 'Journeyman lineman, second class', 'F')");
        db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD) "
                  "values ('DENVER-WATER', 'Denver Water Department', 'F')");
        // The figures agree with each other: 168 hours at 39.00 give the gross of 6552.00. The row
        // hangs on transaction 101 and payment 201 from SetUp and takes key 302, since 301 is the
        // dues charge.
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, "
                  "CHARGE_CODE, CHARGE_DATE, PAID_THRU_DATE, APPLIED, HOURS, GROSS, RATE, JOB_CLASS_CODE, EMPLOYER_CODE) "
                  "values (302, ?, 101, 201, 'HRS', '2024-03-02', '2024-02-29', 'T', 168, 6552.00, 39.00, 'LINEMAN-2', "
                  "'DENVER-WATER')",
                  {kSample});
    }
    // The office stores documents centrally, and the sample member has a letter, a form and a link.
    void AddSampleDocuments() {
        // Both options are set before the screen opens, and the folder is the temporary one of
        // this stage, so nothing is stored outside it.
        options_[QStringLiteral("CentralDocs")] = QStringLiteral("True");
        options_[QStringLiteral("DocumentStorageDirectory")] = documents_.path();
        // Each string is a ready pair of quoted SQL literals spliced into the statement. That
        // works because the texts are fixed here and contain no quotes of their own.
        for (const char* type : {"'LETTER', 'Letters to and from the member'", "'FORM', 'Signed forms'"})
            db_->Exec(QStringLiteral("insert into DOCUMENT_TYPE (DOCUMENT_TYPE_CODE, DESCRIPTION) values (%1)")
                          .arg(QString::fromLatin1(type)));
        // The stored folder ends in a slash, and the file name is kept apart from it in FILE_NAME.
        const QString folder = documents_.path() + u'/';
        // The letter has a long file name on purpose to fill its column, and it is tied to payment
        // transaction 101; the link below has no transaction.
        db_->Exec("insert into DOCUMENT (DOCUMENT_TABLE_ID, MEMBER_TABLE_ID, DOCUMENT_PATH, FILE_NAME, DESCRIPTION, "
                  "DOCUMENT_DATE, DOCUMENT_TYPE_CODE, USER_ID, TRANSACTION_TABLE_ID) values (1, ?, ?, "
                  "'Okonkwo-Washington Christopher B Reinstatement letter.pdf', 'Reinstatement after the strike', "
                  "'2024-03-02', 'LETTER', 'CLERK1', 101)",
                  {kSample, folder});
        // For a link, DOCUMENT_PATH holds the whole address and FILE_NAME only a title to show.
        db_->Exec("insert into DOCUMENT (DOCUMENT_TABLE_ID, MEMBER_TABLE_ID, DOCUMENT_PATH, FILE_NAME, DESCRIPTION, "
                  "DOCUMENT_DATE, DOCUMENT_TYPE_CODE, USER_ID) values (2, ?, 'https://example.org/dues-agreement', "
                  "'Dues agreement', 'Signed online', '2024-03-12', 'FORM', 'CLERK1')",
                  {kSample});
    }
    // Writes a small file and returns its path. It goes one level above the storage folder, into
    // documentsRoot_, so that it is a file from elsewhere when it is dropped on the documents
    // page, yet is still removed with the temporary root. The content is just a word, whatever the
    // extension says.
    QString SampleFile(const QString& name) {
        const QString path = documents_.path() + QStringLiteral("/../") + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("statement");
        return QFileInfo(path).absoluteFilePath();
    }
    // A dialog the screen opens modally, inspected from inside its loop and then closed.
    template <class Dialog>
    void InspectModal(const TInspectScreen& inspect, const std::function<void()>& open) {
        // Set from inside the dialog's loop and read after open() returns, so a button that opens
        // nothing, or a dialog of another type, fails the test instead of passing without an
        // inspection.
        bool shown = false;
        // The callback has to be registered before open() is called, because open() does not
        // return while the dialog's loop runs. Closing the dialog at the end is what lets it
        // return. An ASSERT failing within inspect leaves only inspect, so the dialog is still
        // closed.
        modal_dialogs::WhenModal<Dialog>([&](Dialog* dialog) {
            shown = true;
            QApplication::processEvents();
            inspect(dialog);
            dialog->close();
        });
        open();
        EXPECT_TRUE(shown);
    }

protected:
    // Temporary folders belong to one stage object and disappear with it, so no test sees the
    // files of another.
    QTemporaryDir photos_;
    QTemporaryDir documentsRoot_;
    // Built inside documentsRoot_, so it must stay declared after it: members are initialised in
    // order of declaration and destroyed in reverse, which also removes the inner folder before
    // the outer. QTemporaryDir replaces the XXXXXX with characters of its own.
    QTemporaryDir documents_{documentsRoot_.path() + QStringLiteral("/storage-XXXXXX")};

    void SetUp() override {
        // The base class goes first, as the rows below need what it sets up.
        MemberScreenFixture::SetUp();
        // Messages are answered with their first button (the delete dialog's "Delete was canceled.").
        TDialogTestHook::SetHandler([](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
            // The order of the tests is the order of preference: OK, then Yes, and Cancel for a
            // message that offers neither. A question with Yes and No is therefore answered with
            // Yes. Without an answer from here a message would wait for a user in the middle of a
            // test.
            if (request.buttons & mbOK)
                return TDialogAnswer{mrOk, {}};
            if (request.buttons & mbYes)
                return TDialogAnswer{mrYes, {}};
            return TDialogAnswer{mrCancel, {}};
        });
        // A member as a real roll has them: long names and address, every page with rows.
        AddMember(kSample, "OKONKWO-WASHINGTON", "CHRISTOPHER", "567-89-3333", "15800 E Mississippi Ave Unit 210",
                  "Aurora");
        // AddMember takes only the name, SSN, address and city; this fills the remaining fields of
        // the basic page. The values are long deliberately, such as the e-mail address and a work
        // phone with an extension, because short ones would fit into nearly any field and show
        // little about the layout.
        db_->Exec("update MEMBER set MI = 'B', NAME_SUFFIX_MIXED = 'III', ADDRESS_2_MIXED = 'Attn: Dues Office', "
                  "ZIP = '80017', COUNTRY = 'USA', HOME_E_MAIL = 'christopher.okonkwo-washington@example.org', "
                  "HOME_PHONE = '(720) 555-0188', HOME_MOBILE_PHONE = '(303) 555-0142', "
                  "WORK_PHONE = '(303) 555-0100 x2214', GENDER = 'M', BIRTHDATE = '1971-09-14', "
                  "EMPLOYER_CODE = 'DENVER-WATER', JOB_CLASS_CODE = 'LINEMAN-2', EMPLOYEE_ID = 'E-00482211', "
                  "LOCAL_CODE = '0048', CARD_NUMBER = 'C-2210044', INITIATION_DATE = '1996-04-01', "
                  "SENIORITY_DATE = '1996-04-01', MEMBER_STATUS_CODE = 'ACTIVE', MEMBER_TYPE_CODE = 'JOURNEYMAN', "
                  "CREDIT_BALANCE = 1250.75 where MEMBER_TABLE_ID = ?",
                  {kSample});
        // The rows are spliced in as SQL text rather than bound, which lets one of them hold a
        // bare NULL: the second phone has no comment, so the grid also has an empty cell.
        for (const char* row : {"'Home', '(720) 555-0188', 'Evenings only'", "'Cell', '(303) 555-0142', NULL"})
            db_->Exec(QStringLiteral("insert into MEMBER_PHONE (MEMBER_TABLE_ID, PHONE_TYPE, PHONE_NUMBER, PHONE_COMMENT) "
                                     "values (%1, %2)")
                          .arg(kSample)
                          .arg(QString::fromLatin1(row)));
        // The leading number is the relation's own key; the son has no phone.
        for (const char* row : {"1, 'ADAEZE', 'OKONKWO-WASHINGTON', 'Spouse', '1973-02-02', '(720) 555-0190'",
                                "2, 'MICHAEL', 'OKONKWO-WASHINGTON', 'Son', '2001-07-30', NULL"})
            db_->Exec(QStringLiteral("insert into MEMBER_RELATION (MEMBER_TABLE_ID, MEMBER_RELATION_TABLE_ID, FIRST_NAME, "
                                     "LAST_NAME, RELATIONSHIP_TYPE, BIRTHDATE, PHONE) values (%1, %2)")
                          .arg(kSample)
                          .arg(QString::fromLatin1(row)));
        // These two codes are what the member holds. The report code dialog case adds a third to
        // the office's list, so that the dialog has one the member does not hold.
        for (const char* code : {"STEWARD", "RETIREE-CLUB"})
            db_->Exec("insert into MEMBER_CODE (MEMBER_TABLE_ID, CATEGORY_CODE) values (?, ?)", {kSample, QString::fromLatin1(code)});
        // One district for each of two division types. The district choice case later changes the
        // HOUSE row from HD-42 to HD-07.
        for (const char* row : {"'CO', 'HOUSE', 'HD-42'", "'CO', 'SENATE', 'SD-28'"})
            db_->Exec(QStringLiteral("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, "
                                     "DIVISION_TYPE_CODE, DIVISION_CODE) values (%1, 'USA', %2)")
                          .arg(kSample)
                          .arg(QString::fromLatin1(row)));
        // The two notes are opposites in their flags: 901 is a priority and not hot, 902 is hot
        // and not a priority. Their texts are compared word for word by the notes grid test below,
        // so an edit here needs one there. The row goes in before the member key, so a note text
        // must not contain a marker such as %1, which the second arg() would fill.
        for (const char* row : {"901, '2024-02-01', 'DUES', 'Called about the quarterly strike fund assessment', 'T', 'F'",
                                "902, '2024-03-12', 'GEN', 'Address confirmed with the member at the hall', 'F', 'T'"})
            db_->Exec(QStringLiteral("insert into MEMBER_NOTE (NOTE_TABLE_ID, NOTE_DATE, NOTE_TYPE_CODE, NOTE, PRIORITY, "
                                     "HOT, MEMBER_TABLE_ID, STAFF_CODE) values (%1, %2, 'CLERK1')")
                          .arg(QString::fromLatin1(row))
                          .arg(kSample));
        // The payment history: a batch, a payment of three months and its charge.
        db_->Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
                  "values (1, 'MAR-2024-LOCKBOX', '2024-03-31', 'T')");
        // Transaction 101 is the anchor of the sample history: the payment, the charges, the
        // letter and the audit row all refer to it. Its date is bound as a date and time, 09:00
        // UTC on 2 March 2024, and the payment history test expects the day alone to be shown.
        db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
                  "TRANSACTION_DATE, EFFECTIVE_DATE, ACTIVITY_CODE, DISPLAY_CODE, TRANSACTION_NUMBER, VOIDED, USER_CODE) "
                  "values (101, ?, 1, ?, '2024-03-31', 'P', 'R', '1048822', 'F', 'CLERK1')",
                  {kSample, QDateTime(QDate(2024, 3, 2), QTime(9, 0), Qt::UTC)});
        // The amount has four digits before the point, so the history test can tell whether it is
        // shown with its thousands separator, as 1,290.00.
        db_->Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT) "
                  "values (201, 101, 1290.00, 0)");
        // The charge accounts for the whole payment: a quantity of 3 for 1290.00, the amount of
        // payment 201, paid through 2024-03-31.
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, "
                  "CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED) "
                  "values (301, ?, 101, 201, 'D', '2024-03-02', 3, 1290.00, '2024-03-31', 'T')",
                  {kSample});
        // The paid-through date of charge code D repeats the one on charge 301, so the member's
        // record and the history tell the same story.
        db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (?, 'D', '2024-03-31')",
                  {kSample});
    }
};

using TMemberScreenCase = TFixtureScreenCase<MemberScreenStage>;

// Taking the page as a template argument turns each page into a plain function with the signature
// a table row expects, so a page that needs no preparation is a single line in the table.
template <QWidget* TORVUExpMemberForm::*Page>
void RunPage(MemberScreenStage& stage, const TInspectScreen& inspect) {
    // Page is a constant of the instantiation, so nothing has to be captured.
    stage.ShowPage(Page, inspect);
}

// The colour legend or the fee summary of the payment history page, shown and inspected.
void InspectHistoryDialog(MemberScreenStage& stage, const TInspectScreen& inspect, bool feeSummary) {
    // The page is opened before the runner is replaced, so an early return here leaves no runner
    // behind.
    TMemberForm* screen = stage.OnPage(&TORVUExpMemberForm::HistorySheet);
    ASSERT_NE(screen, nullptr);
    // The page hands its dialogs to this runner instead of running them modally. The dialog is
    // shown, inspected and hidden in a straight line, so no driver inside a modal loop is needed
    // as in InspectModal.
    TMemberHistoryPage::SetDialogRunner([&](QWidget& dialog) {
        dialog.show();
        QApplication::processEvents();
        inspect(&dialog);
        dialog.hide();
    });
    // Either call reaches the runner above before it returns.
    if (feeSummary)
        screen->HistoryPage->IMHIOPortion1Click(false);
    else
        screen->HistoryPage->LegendBtn->click();
    // The runner is static and holds references to this function's arguments, so it must be taken
    // out before they go out of scope; a later test would otherwise call through dangling
    // references.
    TMemberHistoryPage::SetDialogRunner({});
}

// The sample member's registrations (one dropped for strikes, one active) and their activities, and
// the screen on the referral page.
TMemberForm* OnReferralPage(MemberScreenStage& stage) {
    // Registration 801 is the dropped one: inactive since 2026-02-11 for STRIKES, with a checkmark
    // total of 4. The member key is written as 21 here and must equal kSample.
    stage.Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
               "REGISTRATION_DATE, REGISTRATION_NUMBER, ACTIVE_REGISTRATION, INACTIVE_DATE, INACTIVE_REASON_CODE, CHECKMARK_TOTAL) "
               "values (801, 21, 'INSIDE WIREMAN', 1, '2025-11-03 08:15:00', 1204, 'F', '2026-02-11', 'STRIKES', 4)");
    // Registration 802 is the active one on the same book. It starts again at a total of 0 and is
    // dated 10:02:00, after 801 was dropped at 10:00:01.
    stage.Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
               "REGISTRATION_DATE, REGISTRATION_NUMBER, ACTIVE_REGISTRATION, CHECKMARK_TOTAL) "
               "values (802, 21, 'INSIDE WIREMAN', 1, '2026-02-11 10:02:00', 1377, 'T', 0)");
    // Each row begins with the registration it belongs to. The status change has NULL there, as it
    // concerns the member and not a registration, and is tied to the sample only through
    // MEMBER_TABLE_ID. The strike and the drop it caused are one second apart, so their order by
    // date is definite.
    for (const char* row : {"801, 'REGISTER', '2025-11-03 08:15:00', 'BOOK: INSIDE WIREMAN [1] ', NULL",
                            "801, 'Strike', '2026-02-11 10:00:00', 'Manual entry', 'Refused a call to Pueblo'",
                            "801, 'DROPPED', '2026-02-11 10:00:01', 'EXCEED STRIKE LIMIT', 'Refused a call to Pueblo'",
                            "NULL, 'STATUS CHANGE', '2026-01-15 09:00:00', 'New Status: UNEMPLOYED', NULL",
                            "802, 'REGISTER', '2026-02-11 10:02:00', 'BOOK: INSIDE WIREMAN [1] ', 'ROLLED'"})
        stage.Exec(QStringLiteral("insert into REGISTRATION_ACTIVITY (REGISTRATION_TABLE_ID, REGISTRATION_ACTION_CODE, "
                                  "ACTIVITY_DATE, DESCRIPTION, COMMENT, MEMBER_TABLE_ID) values (%1, 21)")
                       .arg(QString::fromLatin1(row)));
    // The screen is opened last, when all the rows it is to load are in place.
    return stage.OnPage(&TORVUExpMemberForm::ReferralSheet);
}

// The sample member's jobs: one ended, the current one dispatched on a job request.
TMemberForm* OnJobHistoryPage(MemberScreenStage& stage) {
    // LAST_HISTORY_ID names employment row 1002, the current job inserted below; the two numbers
    // have to stay equal.
    stage.Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE, LAST_HISTORY_ID) values (21, 'WORKING', 1002)");
    // Request 77 is filled, 4 of 4 positions, and closed. The current job refers to it as its
    // dispatch.
    stage.Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, EMPLOYER_CODE, POSITIONS_REQUESTED, POSITIONS_FILLED, "
               "REQUEST_STATUS_CODE) values (77, 'DENVER-WATER', 4, 4, 'CLOSED')");
    // The ended job, with a termination date and reason, and with an employer name long enough to
    // try the width of its column.
    stage.Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE, EMPLOYER_NAME, "
               "WORKSITE_CODE, START_DATE, TERMINATION_EFFECTIVE_DATE, TERMINATION_REASON_CODE, BY_NAME_REQUEST, SHORT_CALL, "
               "NO_REHIRE) values (1001, 21, 'MOUNTAIN-LINE', 'Mountain Line Constructors of Colorado', 'I-70 WEST', "
               "'2024-04-15', '2025-10-31', 'LAID OFF', 'F', 'F', 'F')");
    // The current job: the termination columns are left out and stay empty, and the job request
    // and the by-name flag are set, so the two rows differ in what the grid has to show.
    stage.Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE, EMPLOYER_NAME, "
               "WORKSITE_CODE, START_DATE, JOB_REQUEST_TABLE_ID, BY_NAME_REQUEST, SHORT_CALL, NO_REHIRE) values (1002, 21, "
               "'DENVER-WATER', 'Denver Water Department', 'MARSTON', '2026-02-16', 77, 'T', 'F', 'F')");
    // Opened after the inserts, for the same reason as the referral page.
    return stage.OnPage(&TORVUExpMemberForm::JobHistorySheet);
}

// Each row is a case name and a function that brings up one screen or dialog and calls inspect on
// it, more than once if it has several states worth checking. Rows may change options, data and
// screen freely, as GoogleTest creates a new stage for every case. An ASSERT in a row returns from
// its function only, which ends the case before inspect meets a null screen.
const TMemberScreenCase kMemberScreens[] = {
    {"MemberBasic",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // No page named means the basic page.
         TMemberForm* screen = stage.OnPage(nullptr);
         ASSERT_NE(screen, nullptr);
         inspect(screen);
         // And scrolled down to the employment and financial boxes.
         auto* scroll = screen->TabSheet1->findChild<QScrollArea*>();
         // The scroll area is searched for by type, so this stops the case if the page no longer
         // holds one, before it is dereferenced.
         ASSERT_NE(scroll, nullptr);
         // The page is taller than its view, so the first inspection sees only its upper part; the
         // maximum of the bar brings the lower end into view.
         scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
         QApplication::processEvents();
         inspect(screen);
     }},
    {"MemberEditing",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // Edit pressed: the member's fields open for typing.
         TMemberForm* screen = stage.OnPage(nullptr);
         ASSERT_NE(screen, nullptr);
         screen->bbEdit->click();
         QApplication::processEvents();
         // Makes sure that editing really began. Otherwise the read-only screen would be inspected
         // a second time under this name and the case would prove nothing.
         ASSERT_TRUE(screen->UserInEdit);
         inspect(screen);
     }},
    {"MemberInsert",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // Insert pressed: a new member to type in.
         TMemberForm* screen = stage.OnPage(nullptr);
         ASSERT_NE(screen, nullptr);
         screen->InsertButton->click();
         QApplication::processEvents();
         // The same kind of guard as for editing: the dataset has to be in insert state, with
         // empty fields to type in.
         ASSERT_EQ(screen->MemberSDS->State(), dsInsert);
         inspect(screen);
         // Abandons the new member, so the screen is not torn down with a pending insert.
         screen->CancelButton->click();
     }},
    {"MemberLocal", RunPage<&TORVUExpMemberForm::LocalTab>},
    {"MemberNotes", RunPage<&TORVUExpMemberForm::NoteSheet>},
    {"MemberPaymentHistory", RunPage<&TORVUExpMemberForm::HistorySheet>},
    {"PaymentColorLegend",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) { InspectHistoryDialog(stage, inspect, false); }},
    {"IOFeeSummary",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) { InspectHistoryDialog(stage, inspect, true); }},
    {"MemberOrganizing", RunPage<&TORVUExpMemberForm::OrgTab>},
    {"MemberReferral",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         TMemberForm* screen = OnReferralPage(stage);
         ASSERT_NE(screen, nullptr);
         inspect(screen);
     }},
    {"StrikeDialog",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         TMemberForm* screen = OnReferralPage(stage);
         ASSERT_NE(screen, nullptr);
         // Puts the registrations on their last row, so that the strike button does not depend on
         // where loading the page left the cursor.
         screen->ReferralPage->AppRegSDS->Last();
         stage.InspectModal<TAddCheckDlg>(inspect, [&] { screen->ReferralPage->RegStrikeBtn->click(); });
     }},
    {"RegistrationEditor",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         TMemberForm* screen = OnReferralPage(stage);
         ASSERT_NE(screen, nullptr);
         // The editor opens on the registration that is current after the page has loaded.
         stage.InspectModal<TJREditRegistrationForm>(inspect, [&] { screen->ReferralPage->RegEditBtn->click(); });
     }},
    {"MemberJobHistory",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         TMemberForm* screen = OnJobHistoryPage(stage);
         ASSERT_NE(screen, nullptr);
         inspect(screen);
     }},
    {"AdjustAfterDeletion",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         TMemberForm* screen = OnJobHistoryPage(stage);
         ASSERT_NE(screen, nullptr);
         // The last job is made current before the delete button is pressed, so which job is
         // deleted does not depend on the page's first position.
         screen->JobHistoryPage->MemberEmplHistorySDS->Last();
         // A message that comes up on the way to the dialog is answered by the handler from SetUp,
         // which picks OK or Yes before Cancel.
         stage.InspectModal<TAfterDeleteEmploymentDlg>(inspect, [&] { screen->JobHistoryPage->EHDeleteBtn->click(); });
     }},
    {"ApplicantSkills",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // Three skills for the office, of which the member is given one below. The dialog so has
         // both a skill that is held and skills that are not.
         for (const char* skill : {"'CDL-A', 'Commercial driver, class A'", "'WELD-6G', 'Pipe welding, all positions'",
                                   "'CRANE', 'Mobile crane operator'"})
             stage.Exec(QStringLiteral("insert into JOB_SKILL (JOB_SKILL_CODE, JOB_SKILL_DESCRIPTION) values (%1)")
                            .arg(QString::fromLatin1(skill)));
         // CRANE must be one of the codes inserted above. Like them, it is added before the screen
         // opens.
         stage.Exec("insert into APPLICANT_SKILL (MEMBER_TABLE_ID, JOB_SKILL_CODE) values (21, 'CRANE')");
         TMemberForm* screen = OnReferralPage(stage);
         ASSERT_NE(screen, nullptr);
         stage.InspectModal<TSkillConditionEntryDlg>(inspect, [&] { screen->ReferralPage->SkillEditBtn->click(); });
     }},
    {"ReferralColorLegend",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         TMemberForm* screen = OnReferralPage(stage);
         ASSERT_NE(screen, nullptr);
         stage.InspectModal<TReferralLegendDlg>(inspect, [&] { screen->ReferralPage->RegHistLegendBtn->click(); });
     }},
    {"MemberWorkHours",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // The charge code option and the hours row have to exist before ShowPage opens the
         // screen.
         stage.UseWorkHours();
         stage.ShowPage(&TORVUExpMemberForm::HoursTab, inspect);
     }},
    {"MemberHoursRecord",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         stage.UseWorkHours();
         TMemberForm* screen = stage.OnPage(&TORVUExpMemberForm::HoursTab);
         ASSERT_NE(screen, nullptr);
         // Insert opens the detail dialog for a new hours record; it is closed by InspectModal
         // after the check, without being filled in.
         stage.InspectModal<THoursWorkedDetailDlg>(inspect, [&] { screen->HoursPage->HoursInsertButton->click(); });
     }},
    {"MemberGrievances", RunPage<&TORVUExpMemberForm::GrievanceSheet>},
    {"MemberPhotoID",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // Before the screen opens, as it is the options that switch photo IDs on.
         stage.UsePhotos();
         stage.ShowPage(&TORVUExpMemberForm::PhotoIDTabSheet, inspect);
     }},
    {"MemberDocuments",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         stage.AddSampleDocuments();
         stage.ShowPage(&TORVUExpMemberForm::DocumentsSheet, inspect);
     }},
    {"DocumentDetails",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // The document types and the storage folder are needed for the drop as much as the rows
         // in the grid.
         stage.AddSampleDocuments();
         TMemberForm* screen = stage.OnPage(&TORVUExpMemberForm::DocumentsSheet);
         ASSERT_NE(screen, nullptr);
         // Stands in for a file dragged onto the page: a local file URL is what such a drop
         // carries. The file really exists, outside the storage folder. The object lives on this
         // function's stack and so outlasts the modal dialog that uses it.
         QMimeData dropped;
         dropped.setUrls({QUrl::fromLocalFile(stage.SampleFile(QStringLiteral("Grievance statement.docx")))});
         stage.InspectModal<TDocumentFileNameDlg>(inspect, [&] {
             // The dialog is closed and not accepted, and an EAbort that comes out of this is an
             // ordinary way to end the drop. It is caught inside the lambda so that InspectModal
             // can still check that the dialog was shown; let through, it would fail the test.
             try {
                 screen->DocumentManager->DropDocuments(dropped);
             } catch (const EAbort&) {
             }
         });
     }},
    {"AddWebRecord",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         stage.AddSampleDocuments();
         TMemberForm* screen = stage.OnPage(&TORVUExpMemberForm::DocumentsSheet);
         ASSERT_NE(screen, nullptr);
         // With the box checked before the click, the Add button leads to the web record form.
         screen->DocumentManager->WebCheckBox->setChecked(true);
         stage.InspectModal<TtvnAddWebRecordForm>(inspect, [&] { screen->DocumentManager->AddButton->click(); });
     }},
    {"MemberGridView",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         TMemberForm* screen = stage.OpenOnSample();
         ASSERT_NE(screen, nullptr);
         // The click, rather than a direct change of state, runs the same handler a user would
         // start.
         screen->cbGridView->click();
         QApplication::processEvents();
         inspect(screen);
         // A second click switches back from the grid to the record, so the screen is closed in
         // its usual view.
         screen->cbGridView->click();
     }},
    {"MemberDelete",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         TMemberForm* screen = stage.OpenOnSample();
         ASSERT_NE(screen, nullptr);
         // Closing the form without confirming cancels the deletion, and the message that follows
         // is answered by the handler from SetUp.
         stage.InspectModal<TMemberDeleteForm>(inspect, [&] { screen->DeleteButton->click(); });
     }},
    {"MemberPhoto",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         stage.UsePhotos();
         TMemberForm* screen = stage.OpenOnSample();
         ASSERT_NE(screen, nullptr);
         // A click on a disabled button does nothing, so the case would only report that no dialog
         // came up. Checking first gives the cause, with the button's tool tip in the message.
         ASSERT_TRUE(screen->bbPhoto->isEnabled()) << screen->bbPhoto->toolTip().toStdString();
         stage.InspectModal<TPhotoDisplayForm>(inspect, [&] { screen->bbPhoto->click(); });
     }},
    {"MemberReportCodes",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // Written as "update or insert ... matching", so it works whether or not a code is
         // already in the table. One arg() call fills both places of %1: STEWARD gets the
         // description "Member of the STEWARD group". The first two codes are held by the sample
         // member, the third is not.
         for (const char* code : {"STEWARD", "RETIREE-CLUB", "APPRENTICE-COMMITTEE"})
             stage.Exec(QStringLiteral("update or insert into CATEGORY_CODE (CATEGORY_CODE, DESCRIPTION) values ('%1', "
                                       "'Member of the %1 group') matching (CATEGORY_CODE)")
                            .arg(QString::fromLatin1(code)));
         TMemberForm* screen = stage.OpenOnSample();
         ASSERT_NE(screen, nullptr);
         stage.InspectModal<TMemberReportCodeDlg>(inspect, [&] { screen->EditCodesButton->click(); });
     }},
    {"MemberFieldChanges",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // One recorded change, tied to transaction 101. Its new value is the address SetUp gave
         // the member, and the old one is the same without the unit, which gives the dialog two
         // long texts side by side.
         stage.Exec(QStringLiteral("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, "
                                   "NEW_VALUE) values (101, 'MEMBER', 'ADDRESS_1_MIXED', '15800 E Mississippi Ave', "
                                   "'15800 E Mississippi Ave Unit 210')"));
         TMemberForm* screen = stage.OpenOnSample();
         ASSERT_NE(screen, nullptr);
         // The handler is called directly, with no button or menu in between.
         stage.InspectModal<TMemberAuditHistoryDlg>(inspect, [&] { screen->FieldChangesClick(); });
     }},
    {"ChangeMembershipInformation",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         TMemberForm* screen = stage.OpenOnSample();
         ASSERT_NE(screen, nullptr);
         // Triggering the action opens the dialog as choosing it from a menu would.
         stage.InspectModal<TIOFieldChangeDlg>(inspect,
                                               [&] { screen->Helper->IOFields->EditReadOnlyFields1->trigger(); });
     }},
    {"MemberPaidThruHistory",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         TMemberForm* screen = stage.OpenOnSample();
         ASSERT_NE(screen, nullptr);
         // D is the charge code for which SetUp stored a paid-through date; the second text is the
         // caption that goes with it.
         stage.InspectModal<TMPDFieldAuditHistoryDlg>(
             inspect, [&] { screen->PaidThruHistoryClick(QStringLiteral("D"), QStringLiteral("Dues Paid Thru")); });
     }},
    {"ScanPreview",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // Two pages from the test scanner's feeder, the advanced settings shown and an area selected.
         UseSaneTestDevice();
         TMemberForm* screen = stage.OpenOnSample();
         ASSERT_NE(screen, nullptr);
         using records::scanning::TDocumentScanPreviewDlg;
         // The row passes its own inspector here, which first works the dialog into the state to
         // be checked and then calls the real inspect. All of it runs inside the dialog's modal
         // loop.
         stage.InspectModal<TDocumentScanPreviewDlg>(
             [&](QWidget* shown) {
                 // The cast holds because InspectModal calls the inspector only with a dialog of
                 // the type named in its template argument.
                 auto* dialog = static_cast<TDocumentScanPreviewDlg*>(shown);
                 dialog->AdvancedCheck->setChecked(true);
                 // The second entry is the feeder, which can deliver several pages in one scan.
                 dialog->SourceCombo->setCurrentIndex(1);
                 // Connected before the scan is started, because the pages arrive while the click
                 // below is still being handled. Abort is pressed at the second page, which keeps
                 // the number of pages fixed however many the feeder would give. The dialog is
                 // also the context object, so the connection ends with it.
                 QObject::connect(dialog, &TDocumentScanPreviewDlg::PageScanned, dialog, [dialog](int pages) {
                     if (pages >= 2)
                         dialog->AbortButton->click();
                 });
                 dialog->NewScanButton->click();
                 // Read straight after the click, so the count relies on the scan being over when
                 // click() returns. On failure only this lambda is left, and InspectModal still
                 // closes the dialog.
                 ASSERT_EQ(dialog->PageCount(), 2);
                 dialog->ThumbList->setCurrentRow(0);
                 // The selection starts 8 pixels in from the corner and is 120 wide and 150 high,
                 // so it covers x from 8 to 127 and y from 8 to 157. It is set after a page has
                 // been chosen, so there is something beneath it.
                 dialog->PreviewView->SetSelection(QRect(8, 8, 120, 150));
                 QApplication::processEvents();
                 inspect(dialog);
             },
             [&] { records::scanning::ScanDocumentWithPreview(screen, true, false); });
     }},
    {"NewMemberEntry",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // Insert with the new-member entry installed: the dialog, open for a new SSN.
         InstallNewMemberEntry();
         // The entry is installed for the whole program and not for this stage. A destructor takes
         // it out on every way from the function, including an ASSERT that returns early; left in,
         // it would change what the Insert button does in cases such as MemberInsert.
         struct Uninstall {
             ~Uninstall() { SetNewMemberEntry({}); }
         } uninstall;
         TMemberForm* screen = stage.OpenOnSample();
         ASSERT_NE(screen, nullptr);
         // Two inspections of one dialog: as it opens, and again with the existing member box
         // checked, after the events that rearrange it have run.
         stage.InspectModal<TNewMemberEnterForm>(
             [&](QWidget* dialog) {
                 inspect(dialog);
                 auto* form = static_cast<TNewMemberEnterForm*>(dialog);
                 form->ExistingMemberCheck->setChecked(true);
                 QApplication::processEvents();
                 inspect(dialog);
             },
             [&] { screen->InsertButton->click(); });
     }},
    {"PoliticalDivisionEntry",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // The office's division types with the districts of the first.
         stage.Exec(QStringLiteral("insert into POLITICAL_DIVISION_TYPE (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, "
                                   "DESCRIPTION) values ('USA', 'CO', 'HOUSE', 'Colorado House of Representatives')"));
         // The second type gets no districts in this case, only the first does.
         stage.Exec(QStringLiteral("insert into POLITICAL_DIVISION_TYPE (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, "
                                   "DESCRIPTION) values ('USA', 'CO', 'SENATE', 'Colorado State Senate')"));
         // The codes are deliberately out of order here, 42, 07, 18, so the rows do not arrive
         // already sorted. Each code fills both the key and the description.
         for (const char* code : {"HD-42", "HD-07", "HD-18"})
             stage.Exec(QStringLiteral("insert into POLITICAL_DIVISION (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, "
                                       "DIVISION_CODE, DESCRIPTION) values ('USA', 'CO', 'HOUSE', '%1', 'House District %1')")
                            .arg(QString::fromLatin1(code)));
         // This form is opened without the member screen, so the login that OpenOnSample would do
         // has to be done here.
         stage.LoginAs(QStringLiteral("clerk1"));
         auto* screen = stage.OpenScreen<TElectionDivisionForm>();
         ASSERT_NE(screen, nullptr);
         screen->show();
         QApplication::processEvents();
         inspect(screen);
     }},
    {"MemberDistrictChoice",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // Gives the dialog three House districts to choose from, among them both the one the
         // member has and the one set below.
         for (const char* code : {"HD-42", "HD-07", "HD-18"})
             stage.Exec(QStringLiteral("insert into POLITICAL_DIVISION (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, "
                                       "DIVISION_CODE, DESCRIPTION) values ('USA', 'CO', 'HOUSE', '%1', 'House District %1')")
                            .arg(QString::fromLatin1(code)));
         TMemberForm* screen = stage.OpenOnSample();
         ASSERT_NE(screen, nullptr);
         // The member already has a HOUSE row from SetUp, HD-42, so the matching columns find it
         // and it becomes HD-07 instead of a second row being added. The key is taken from the
         // screen, so it is the member shown that is changed.
         stage.Exec(QStringLiteral("update or insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, "
                                   "DIVISION_TYPE_CODE, DIVISION_CODE) values (%1, 'USA', 'CO', 'HOUSE', 'HD-07') "
                                   "matching (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE)")
                        .arg(screen->CurrentMemberTableID()));
         // The row was changed behind the open screen, which has to read it again.
         screen->RefreshButton->click();
         // Goes to the basic page first, since setting a tab that is already current changes
         // nothing and raises no signal. Coming from another page, the switch to LocalTab is
         // certain to be a real one.
         screen->MainPageControl->setCurrentWidget(screen->TabSheet1);
         screen->MainPageControl->setCurrentWidget(screen->LocalTab);
         // Matched as a plain QDialog, as the case needs no more than the base type; any dialog
         // the button opens will do.
         stage.InspectModal<QDialog>(inspect, [&] { screen->DivisionEditButton->click(); });
     }},
    {"MemberMerge",
     [](MemberScreenStage& stage, const TInspectScreen& inspect) {
         // Like the division form, the merge form stands alone and needs its own login.
         stage.LoginAs(QStringLiteral("clerk1"));
         auto* screen = stage.OpenScreen<TMergeMemberForm>();
         ASSERT_NE(screen, nullptr);
         screen->show();
         QApplication::processEvents();
         inspect(screen);
     }},
};

// The grid view lists members by the columns a clerk reads, under their captions: never the key,
// the enciphered numbers or a raw column name.
TEST_F(MemberScreenStage, TheGridViewShowsTheMembersColumnsByTheirCaptions) {
    // Works on the visible field names and the column titles, so it checks the choice of columns
    // and their captions separately.
    TMemberForm* screen = OpenOnSample();
    ASSERT_NE(screen, nullptr);
    screen->cbGridView->click();
    QApplication::processEvents();
    const QStringList shown = screen->MainGrid->VisibleFieldNames();
    // The internal columns: each is named in the failure message if it turns up.
    for (const char* hidden : {"MEMBER_TABLE_ID", "E_MEMBER_ID", "SAFE_MEMBER_ID", "METAPHONE_LAST_NAME"})
        EXPECT_FALSE(shown.contains(QString::fromLatin1(hidden))) << hidden;
    for (const char* wanted : {"LAST_NAME_MIXED", "FIRST_NAME_MIXED", "MEMBER_ID", "CITY_MIXED"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(wanted))) << wanted;
    // An underscore gives away a raw name: a column titled CITY_MIXED would fail, one titled with
    // words passes. This goes through every visible column, not just the four wanted ones.
    for (const QString& field : shown)
        EXPECT_FALSE(screen->MainGrid->ColumnTitle(screen->MainGrid->ColumnOfFieldName(field)).contains(u'_'))
            << field.toStdString();
}

// The photo ID stands in the middle of its page, also when the page got its size only on showing.
TEST_F(MemberScreenStage, ThePhotoIDStandsInTheMiddleOfItsPage) {
    // The options have to be set before the screen opens, or there would be no picture to place.
    UsePhotos();
    TMemberForm* screen = OpenOnSample();
    ASSERT_NE(screen, nullptr);
    screen->MainPageControl->setCurrentWidget(screen->PhotoIDTabSheet);
    // Lets the page be laid out at its final size before the positions are read.
    QApplication::processEvents();
    // Checked first, because the position of an empty picture would say nothing.
    ASSERT_TRUE(screen->PhotoID->HasPicture());
    // geometry() is measured in the parent's coordinates and rect() in the page's own, so the
    // difference is the distance of the two centres.
    const QPoint offset = screen->PhotoID->geometry().center() - screen->PhotoIDTabSheet->rect().center();
    // The distance is the sum of both directions: an offset of 2 and -2 gives 4 and passes, 3 and
    // 2 gives 5 and fails. The small allowance covers centres rounded to whole pixels.
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
}

// The notes grid shows what each note says, not a placeholder for its text.
TEST_F(MemberScreenStage, TheNotesGridShowsWhatEachNoteSays) {
    TMemberForm* screen = OpenOnSample();
    ASSERT_NE(screen, nullptr);
    screen->MainPageControl->setCurrentWidget(screen->NoteSheet);
    QApplication::processEvents();
    TtvnDBGrid& grid = *screen->NotesGrid;
    // The column is found by its field name, so the test survives a change in the order of the
    // columns.
    const int note = grid.ColumnOfFieldName(QStringLiteral("NOTE"));
    QStringList shown;
    // Reads the display text from the model, which is what the grid paints.
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        shown << grid.model()->index(row, note).data().toString();
    // Sorted so that the result does not depend on the order of the grid: "Address" comes before
    // "Called". Joining the texts also makes a missing or an extra row fail the comparison.
    shown.sort();
    EXPECT_EQ(shown.join(u'|').toStdString(),
              "Address confirmed with the member at the hall|Called about the quarterly strike fund assessment");
}

// The payment history shows the day of a payment and its amount in money, each in its column.
TEST_F(MemberScreenStage, ThePaymentHistoryShowsTheDayAndTheAmountWhole) {
    TMemberForm* screen = OpenOnSample();
    ASSERT_NE(screen, nullptr);
    screen->MainPageControl->setCurrentWidget(screen->HistorySheet);
    QApplication::processEvents();
    TtvnDBGrid& grid = *screen->TransHistoryGrid;
    // One payment means one row. It is an ASSERT because the cells of row 0 are read below.
    ASSERT_EQ(grid.model()->rowCount(), 1);
    QStyleOptionViewItem option;
    // Takes the font and style from the grid, so the size hint is computed for the text as the
    // grid would draw it.
    option.initFrom(&grid);
    // Each pair is a field and the exact text expected for it: the date without its time, and the
    // stored 1290.00 with a thousands separator.
    for (const auto& [field, text] : {std::pair{"TRANSACTION_DATE", "03/02/2024"}, std::pair{"PAYMENT_AMOUNT", "1,290.00"}}) {
        const int column = grid.ColumnOfFieldName(QString::fromLatin1(field));
        const QModelIndex cell = grid.model()->index(0, column);
        EXPECT_EQ(cell.data().toString().toStdString(), text) << field;
        // The width the delegate asks for must not exceed the column, or the text would be cut
        // short. The test above it would not notice that, since it reads the full text from the
        // model.
        EXPECT_LE(grid.itemDelegate()->sizeHint(option, cell).width(), grid.columnWidth(column)) << field;
    }
}

// A class of its own for the table's cases, so that the TEST_F tests above stay outside the
// parameters and run once each.
class MemberScreens : public MemberScreenStage, public ::testing::WithParamInterface<TMemberScreenCase> {};

// The test object is itself the stage handed to the row, so each row works on the fixture that
// GoogleTest has just set up for it.
TEST_P(MemberScreens, FitTheirTextAndRights) { RunFixtureScreenCase<MemberScreenStage>(*this, GetParam()); }

// ValuesIn makes one test of each row, so a new row needs no other registration. The last argument
// supplies the test names, which GoogleTest requires to be unique and free of spaces and
// punctuation; keep that in mind when naming a row.
INSTANTIATE_TEST_SUITE_P(Layout, MemberScreens, ::testing::ValuesIn(kMemberScreens), ScreenCaseName());

}  // namespace
