// The road of a batch strike as a clerk takes it: log in, Batch "Strikes", the book, OK, Yes to the
// question and to the drop report; then the strikes, the drop and the roll are written, the report is
// printed, and the screen stays open with the book cleared for the next run.
#include "platform/printing/CurrentPrinter.h"
#include "referral/codes/WebBidTimeDlg.h"
#include "referral/strikes/RejectBatchForm.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"
#include "shell/datamodule/OVEXPdata.h"
#include "shell/datamodule/data.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

namespace {

// Each test puts its staff member and its rows in the database before Start logs in, so the main
// window and its options come up with them in place.
class StrikesRoad : public MainWindowFixture {};

TEST_F(StrikesRoad, ABatchStrikeFromTheMainWindowStrikesDropsRollsAndPrintsTheDrops) {
    AddStaff(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"), {{"REFERRAL", 3}});
    db_->Exec("insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('UNEMPLOYED', 'T')");
    db_->Exec("insert into BOOK_NAME (BOOK_NAME) values ('WIREMAN')");
    db_->Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('WIREMAN', 1)");
    // A limit of 2 is enough to have one drop and one survivor: Lee goes from 2 to 3 and is
    // dropped, Moss from 0 to 1 and stays.
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('Max_Number_Rejections', '2')");
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('AutoRollRejects', 'True')");
    const char* names[] = {"LEE", "MOSS"};
    for (int i = 0; i < 2; ++i) {
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, LOCAL_CODE) "
                  "values (?, ?, 'ANN', ?, 'Ann', '0099')",
                  {7 + i, QString::fromLatin1(names[i]), QString::fromLatin1(names[i]).left(1) + QString::fromLatin1(names[i]).mid(1).toLower()});
        db_->Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (?, 'UNEMPLOYED')", {7 + i});
        // The loop index sets everything: Lee is member 7 with registration 70, priority 45000,
        // position 1 and total 2; Moss is member 8 with registration 80, priority 45001, position
        // 2 and total 0.
        db_->Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
                  "ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER, ACTIVE_POSITION_NUMBER, REGISTRATION_DATE, CHECKMARK_TOTAL) "
                  "values (?, ?, 'WIREMAN', 1, 'T', ?, ?, '2026-11-02', ?)",
                  {70 + 10 * i, 7 + i, 45000.0 + i, 1 + i, 2 - 2 * i});
    }
    // Lee stands at the limit already.
    for (int i = 0; i < 2; ++i)
        db_->Exec("insert into REGISTRATION_PENALTY (PENALTY_TABLE_ID, REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, PENALTY_TYPE_CODE, "
                  "PENALTY_DATE, PENALTY_VALUE) values (?, 70, 7, 'REJ', '2026-12-01', 1)",
                  {900 + i});
    ASSERT_TRUE(Start(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"))) << TakeMessages().join(" | ").toStdString();
    // Drops whatever was said during login, so that the messages taken after the run belong to the
    // run.
    TakeMessages();

    const QString pdf = QDir(home_.path()).filePath(QStringLiteral("drops.pdf"));
    // The report is printed while the strike screen is still open, so the output must be turned to
    // the file before the menu item is triggered.
    Printer().SelectPdfOutput();
    Printer().QtPrinter().setOutputFileName(pdf);
    const QString png = QDir(home_.path()).filePath(QStringLiteral("batch_strikes.png"));
    bool driven = false;
    // Registered before the trigger, because the modal screen holds up the triggering call until
    // it is closed. The handler works the screen from inside that wait and must close it at its
    // end.
    modal_dialogs::WhenModal<TRejectBatchForm>([&](TRejectBatchForm* form) {
        driven = true;
        EXPECT_EQ(form->windowTitle(), "Issue Strike's");
        EXPECT_EQ(form->BookLabel->text(), "Book Name:");
        EXPECT_FALSE(form->CloseButton->isHidden()) << "opened from the main menu: Close, not Cancel";
        EXPECT_TRUE(form->CancelButton->isHidden());
        const int index = form->BookCombo->findText(QStringLiteral("WIREMAN"));
        form->BookCombo->setCurrentIndex(index);
        // Setting the index in code does not emit `activated`, which Qt keeps for a choice made by
        // the user, so the test emits it to have the form react as it would to a clerk.
        emit form->BookCombo->activated(index);
        EXPECT_EQ(form->TargetLabel->text(), "None Selected");
        form->OKButton->click();
        EXPECT_TRUE(form->isVisible()) << "the Add page leaves the screen open";
        EXPECT_EQ(form->BookCombo->currentText(), "") << "cleared for the next run";
        EXPECT_TRUE(form->grab().save(png, "PNG"));
        form->CloseButton->click();
    });
    Item("BatchCheckmarks1")->trigger();
    Settle();
    // The printer is shared, so it is put back before the first ASSERT that follows; a failing
    // ASSERT leaves the test at once and would skip this.
    Printer().QtPrinter().setOutputFileName(QString());
    Printer().SelectDefaultPrinter();
    // Without this, a screen that never opened would go unnoticed here, since the expectations
    // inside the handler would not have run.
    ASSERT_TRUE(driven);
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(messages.join(u'|').contains("This will add a Strike for all eligible, registered applicants on WIREMAN."))
        << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.join(u'|').contains("2 Strike(s) successfully added to WIREMAN"));

    // One new strike each for Lee and Moss; the two seeded rows of 2026-12-01 fall outside the
    // condition.
    EXPECT_EQ(db_->Scalar("select count(*) from REGISTRATION_PENALTY where PENALTY_DATE > '2026-12-02'").toInt(), 2);
    EXPECT_EQ(db_->Scalar("select ACTIVE_REGISTRATION from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 70").toString(), "F");
    EXPECT_EQ(db_->Scalar("select CHECKMARK_TOTAL from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 80").toInt(), 1);
    // Registration 70 was just seen to be inactive, so the one active registration of member 7 is
    // the new, rolled one.
    EXPECT_EQ(db_->Scalar("select count(*) from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and ACTIVE_REGISTRATION = 'T'")
                  .toInt(),
              1)
        << "Lee is rolled to the end of the book";
    EXPECT_GT(QFileInfo(png).size(), 0);
    ASSERT_GT(QFileInfo(pdf).size(), 0) << "the drop report was printed";
    QProcess text;
    // Needs pdftotext on the machine; if it cannot be started, waitForFinished returns false and
    // the test fails here. The "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(report.contains("Strike Rejection Report")) << report.toStdString();
    EXPECT_TRUE(report.contains("The following members have been rolled to the bottom of the book:"));
    EXPECT_TRUE(report.contains("Lee, Ann"));
    // The registration date 2026-11-02, printed without leading zeros. Moss was struck but not
    // dropped, so that name must be missing from the report.
    EXPECT_TRUE(report.contains("11/2/26"));
    EXPECT_FALSE(report.contains("Moss"));
}

TEST_F(StrikesRoad, TheMainWindowSetsTheRecomputationsShortCallExclusionsFromTheOptions) {
    AddStaff(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"), {{"REFERRAL", 3}});
    // Just the weekend option is stored. The holiday setting has no row from this test, so its "T"
    // shows what applies when nothing is stored, while the stored 'False' arrives as "F".
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('Exclude_Shortcall_Weekends', 'False')");
    ASSERT_TRUE(Start(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"))) << TakeMessages().join(" | ").toStdString();
    // The cast gives null if the data form is of another type, and the ASSERT then stops the test
    // before the pointer is used.
    auto* data = dynamic_cast<TOVEXPDataform*>(DataForm());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Registration.ExcludeWeekends, "F");
    EXPECT_EQ(data->Registration.ExcludeHolidays, "T") << "the catalogue's default";
}

TEST_F(StrikesRoad, WebBidScheduleOpensTheBidTimesFromTheReferralMenu) {
    AddStaff(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"), {{"REFERRAL", 3}});
    ASSERT_TRUE(Start(QStringLiteral("CLERK"), QStringLiteral("heron-Ledger-7"))) << TakeMessages().join(" | ").toStdString();
    TakeMessages();
    bool shown = false;
    modal_dialogs::WhenModal<TWebBidTimeDlg>([&](TWebBidTimeDlg* dialog) {
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), "Web Bid Time");
        // OK is pressed without entering a time, so the 8:00:00 found afterwards is what the
        // dialog itself offered and saved.
        dialog->OKBtn->click();
    });
    Item("WebBidSchedule1")->trigger();
    Settle();
    EXPECT_TRUE(shown) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(db_->Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'WebBidDefaultCloseTime'").toString(), "8:00:00");
}

}  // namespace
