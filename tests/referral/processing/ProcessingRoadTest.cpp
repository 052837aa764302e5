// The roads of the list maintenance as a clerk takes them from the main window: "Re-sign Maintenance",
// Retrieve, Process All; "Short-call Maintenance", Retrieve, Drop All. The drops are written, and the
// screens return to their set-up pages.
#include "referral/processing/ReRegProcessingForm.h"
#include "referral/processing/ShortCallProcessingForm.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

// Drives the two processing dialogs through the real main window and then checks the rows they
// wrote. Each test seeds the database with Office(), signs the clerk in, arms a callback for the
// expected modal dialog, and triggers the menu item that opens it. The callback clicks through the
// form while the dialog is up. Once it has closed, the test reads the messages collected on the
// way and queries the registrations. The order matters: the callback must be armed before the
// trigger, and the sign-in messages taken before the run.
class ProcessingRoad : public MainWindowFixture {
protected:
    // Seeds one book with two workers: Lee (member 7, registration 70, position 1) and Moss
    // (member 8, registration 80, position 2). It must run before Start, since it also creates the
    // staff account that the tests sign in with.
    void Office() {
        AddStaff(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"), {{"REFERRAL", 3}});
        db_->Exec("insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('UNEMPLOYED', 'T')");
        db_->Exec("insert into BOOK_NAME (BOOK_NAME, INACTIVE_RECORD) values ('WIREMAN', 'F')");
        db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('WIREMAN', 1)");
        const char* names[] = {"LEE", "MOSS"};
        for (int i = 0; i < 2; ++i) {
            db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LOCAL_CODE) values (?, ?, 'ANN', '0099')",
                      {7 + i, QString::fromLatin1(names[i])});
            // Lee's deadline lies two days back and Moss's twenty days ahead, so a comparison with
            // today finds Lee alone.
            db_->Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE, REREGISTRATION_DEADLINE) values (?, "
                      "'UNEMPLOYED', ?)",
                      {7 + i, QDateTime(QDate::currentDate().addDays(i == 0 ? -2 : 20), QTime(0, 0))});
            db_->Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
                      "ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER, ACTIVE_POSITION_NUMBER) values (?, ?, 'WIREMAN', 1, 'T', ?, ?)",
                      {70 + 10 * i, 7 + i, 45000.0 + i, 1 + i});
        }
    }
};

TEST_F(ProcessingRoad, ReSignMaintenanceRetrievesTheLapsedAndProcessAllDropsThem) {
    Office();
    ASSERT_TRUE(Start(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"))) << TakeMessages().join(" | ").toStdString();
    TakeMessages();
    const QString png = QDir(home_.path()).filePath(QStringLiteral("rereg_processing.png"));
    // Set inside the callback. If the dialog never opens, none of the expectations in there run,
    // and this flag is what makes the test fail instead of passing empty.
    bool driven = false;
    modal_dialogs::WhenModal<TReRegProcessingForm>([&](TReRegProcessingForm* form) {
        driven = true;
        EXPECT_EQ(form->windowTitle(), "Process Applicants with Delinquent Re-Registrations");
        EXPECT_TRUE(form->ReportButton->isHidden());
        EXPECT_EQ(form->OneBookRadio->text(), "Only one Book Name:");
        form->OneBookRadio->setChecked(true);
        form->BookCombo->setCurrentText(QStringLiteral("WIREMAN"));
        form->RetrieveButton->click();
        EXPECT_EQ(form->Pages->currentWidget(), form->ListPage);
        EXPECT_EQ(form->HeaderLabel->text(), "Comparison Date: " + QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
        // One row, since Moss still has time left. The cells below are read through item(), which
        // returns null for a missing row, hence the assertion.
        ASSERT_EQ(form->Grid->rowCount(), 1);
        EXPECT_EQ(form->Grid->item(0, 0)->text(), "LEE, ANN");
        EXPECT_EQ(form->Grid->item(0, 4)->text(), "0099");
        EXPECT_TRUE(form->grab().save(png, "PNG"));
        form->RemoveAllButton->click();
        EXPECT_EQ(form->Pages->currentWidget(), form->SetupPage) << "back to the set-up page after the run";
        form->CloseButton->click();
    });
    Item("ResignMaintenance1")->trigger();
    Settle();
    ASSERT_TRUE(driven) << TakeMessages().join(" | ").toStdString();
    // Holds what was said during the run alone, because the sign-in messages were taken before the
    // dialog was armed.
    const QString messages = TakeMessages().join(u'|');
    EXPECT_TRUE(messages.contains("This will drop registrations for all non-exempt applicants.  Continue?")) << messages.toStdString();
    EXPECT_TRUE(messages.contains("Registration(s) for 1 applicants with delinquent re-registrations have been dropped."));
    EXPECT_EQ(db_->Scalar("select INACTIVE_REASON_CODE from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 70").toString(),
              "MISSED RE-SIGN");
    EXPECT_EQ(db_->Scalar("select ACTIVE_REGISTRATION from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 80").toString(), "T");
    // Moss began at position 2. With Lee dropped ahead of him he moves up to 1, which shows the
    // recomputation as well as the drop.
    EXPECT_EQ(db_->Scalar("select ACTIVE_POSITION_NUMBER from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 80").toInt(), 1)
        << "closing after a drop recomputed the book";
    EXPECT_GT(QFileInfo(png).size(), 0);
}

TEST_F(ProcessingRoad, ShortCallMaintenanceDropsTheWorkersPastTheLimit) {
    Office();
    // A limit of 5 days, with weekends and holidays counted, so the result does not depend on the
    // weekday the test runs.
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('Max_Shortcall_Days', '5')");
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('Exclude_Shortcall_Weekends', 'False')");
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('Exclude_ShortCall_Holidays', 'False')");
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE) values ('ACME')");
    // The start is nine days back and both end days count, giving 10 days worked against a limit
    // of 5. DAYS_WORKED is not written here, so Moss can be listed only if the form works it out.
    db_->Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, REGISTRATION_TABLE_ID, EMPLOYER_CODE, "
              "START_DATE, SHORT_CALL) values (300, 8, 80, 'ACME', ?, 'T')",
              {QDateTime(QDate::currentDate().addDays(-9), QTime(0, 0))});
    // Ties the short call to Moss's registration from the other side too; the history row already
    // names registration 80.
    db_->Exec("update JOB_REFERRAL_REGISTRATION set EMPLOYMENT_HISTORY_TABLE_ID = 300 where REGISTRATION_TABLE_ID = 80");
    ASSERT_TRUE(Start(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"))) << TakeMessages().join(" | ").toStdString();
    TakeMessages();
    bool driven = false;
    modal_dialogs::WhenModal<TShortCallProcessingForm>([&](TShortCallProcessingForm* form) {
        driven = true;
        EXPECT_EQ(form->windowTitle(), "Process Short-Call Applicants");
        EXPECT_EQ(form->MaximumLabel->text(), "5 Days");
        form->RetrieveButton->click();
        EXPECT_EQ(form->TargetLabel->text(), "Target: All Books");
        ASSERT_EQ(form->Grid->rowCount(), 1) << "the books were recomputed first: Moss has worked 10 days";
        EXPECT_EQ(form->Grid->item(0, 0)->text(), "MOSS, ANN");
        form->DropAllButton->click();
        EXPECT_EQ(form->Pages->currentWidget(), form->SetupPage);
        form->CloseButton->click();
    });
    Item("ShortCallMaintenance1")->trigger();
    Settle();
    ASSERT_TRUE(driven) << TakeMessages().join(" | ").toStdString();
    const QString messages = TakeMessages().join(u'|');
    EXPECT_TRUE(messages.contains("Registration(s) for 1 applicants have been de-activated.")) << messages.toStdString();
    EXPECT_EQ(db_->Scalar("select INACTIVE_REASON_CODE from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 80").toString(),
              "EXCEED SHORTCALL");
    // Lee has no short call, so his registration stays active even though his re-sign deadline has
    // passed.
    EXPECT_EQ(db_->Scalar("select ACTIVE_REGISTRATION from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 70").toString(), "T");
}

}  // namespace
