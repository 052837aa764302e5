// The employer reinstatement waiver: the rule on a fresh database (the first of the month stored, a
// duplicate refused, also one written by another workstation between the check and the write) and
// the dialog opened from the main window.
#include "entry/setup/jobclasses/EmployerReinstatementWaiver.h"
#include "entry/setup/jobclasses/ReinstatementWaiver.h"

#include "db/access/OneStatement.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "records/RecordsLibrary.h"
#include "support/ModalDialogDriver.h"
#include "support/NoBDEFixture.h"
#include "support/entry/PaymentMainWindowFixture.h"

#include <QAction>
#include <QPushButton>

namespace {

// The rule is tested by calling Generate directly on a database with one employer, and the dialog
// is tested by driving its buttons from the main window. Both ways end in EMPLOYER_AUTH, where a
// waiver is one row for an employer and the first day of a month. The tests therefore check the
// message or exception first and then the rows, to show that a refusal adds nothing.
class ReinstatementWaiverTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
    }
    int Waivers() { return Scalar("select count(*) from EMPLOYER_AUTH").toInt(); }
};

TEST_F(ReinstatementWaiverTest, TheWaiverIsDatedTheFirstOfTheReportMonth) {
    TReinstatementWaiver waiver(*database_);
    EXPECT_EQ(waiver.Generate(QStringLiteral("ACME"), QDate(2024, 3, 31)),
              QStringLiteral("Reinstatement fees can now be waived for all members working for employer: Acme Electric for the report "
                             "period of March 2024"));
    const auto rows = db_->Rows(QStringLiteral("select EMPLOYER_CODE, AUTH_DATE, AUTH_CODE from EMPLOYER_AUTH"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1].toDate(), QDate(2024, 3, 1));
    // An invalid variant stands for a null column: the waiver is stored without an AUTH_CODE.
    EXPECT_FALSE(rows[0][2].isValid());
}

TEST_F(ReinstatementWaiverTest, ASecondWaiverForTheMonthOrNoEmployerIsRefused) {
    TReinstatementWaiver waiver(*database_);
    waiver.Generate(QStringLiteral("ACME"), QDate(2024, 3, 31));
    // 15 March and 31 March both become 1 March, so a different day in the same month is still a
    // duplicate.
    EXPECT_THROW(waiver.Generate(QStringLiteral("ACME"), QDate(2024, 3, 15)), EWaiverRefused);
    try {
        waiver.Generate(QString(), QDate(2024, 3, 31));
        // Reached only if Generate does not throw. The try block is used instead of EXPECT_THROW
        // because the text of the exception is checked too.
        ADD_FAILURE() << "no employer was accepted";
    } catch (const EWaiverRefused& e) {
        EXPECT_EQ(e.Message(), TReinstatementWaiver::kEmployerRequired);
    }
    // April is a new month and is accepted. The total of 2 also shows that neither refused call
    // left a row.
    waiver.Generate(QStringLiteral("ACME"), QDate(2024, 4, 30));
    EXPECT_EQ(Waivers(), 2);
}

TEST_F(ReinstatementWaiverTest, AWaiverAnotherWorkstationWroteAfterTheCheckIsRefusedAndNothingWritten) {
    // This workstation's transaction is open (its snapshot taken) when the other one writes the waiver.
    TTransactionScope open(*database_);
    // This read must come before the insert. The open transaction then sees no waiver, so the
    // check inside Generate passes and the refusal has to come from the write itself.
    SelectOne(*database_, QStringLiteral("select count(*) from EMPLOYER_AUTH"));
    Exec("insert into EMPLOYER_AUTH (EMPLOYER_CODE, AUTH_DATE) values ('ACME', '2024-03-01')");
    TReinstatementWaiver waiver(*database_);
    EXPECT_THROW(waiver.Generate(QStringLiteral("ACME"), QDate(2024, 3, 31)), EWaiverRefused);
    // The transaction is ended before counting, and the one row left is the other workstation's.
    open.Rollback();
    EXPECT_EQ(Waivers(), 1);
}

// Stores the default period before the program starts, so that the dialog opens on it: the text
// 05/31/2024 must appear in the period spin as 31 May 2024.
class WaiverDialogRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('DefaultPeriod', '05/31/2024')");
    }
};

TEST_F(WaiverDialogRoad, TheMainWindowItemWritesTheWaiverOfTheDefaultPeriod) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    // The expectations inside the handler would be skipped silently if the dialog never opened, so
    // this flag is checked afterwards.
    bool driven = false;
    // Registered before the menu item is triggered, since the modal dialog holds up the trigger
    // until it is closed. The dialog has to survive two refusals and one success, as the three
    // clicks happen in the same instance.
    modal_dialogs::WhenModal<TEmployerReinstateWaiverDlg>([&driven](TEmployerReinstateWaiverDlg* dialog) {
        driven = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Create Reinstatement Waiver for Employer"));
        EXPECT_EQ(dialog->ReportPeriodSpin->PeriodDate(), QDate(2024, 5, 31));
        dialog->bbWaiver->click();  // no employer yet: refused
        dialog->SetEmployer(QStringLiteral("ACME"));
        dialog->bbWaiver->click();
        dialog->bbWaiver->click();  // the same again: refused
        dialog->CloseButton->click();
    });
    Item("WaiveReinstatementFees1")->trigger();
    Settle();
    EXPECT_TRUE(driven);
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(messages.contains(TReinstatementWaiver::kEmployerRequired)) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Reinstatement fees can now be waived for all members working for employer: Acme "
                                                 "Electric for the report period of May 2024")))
            << messages.join(" | ").toStdString();
    // The period date 31 May is stored as 1 May, and the count of 1 shows that the repeated click
    // added no second row.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from EMPLOYER_AUTH where AUTH_DATE = '2024-05-01'")).toInt(), 1);
}

}  // namespace
