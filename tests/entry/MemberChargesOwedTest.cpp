// What a member owes, read through the member screen of the running program: a member of the home
// local, type "A", five months behind, with death benefits to pay and two other unpaid charges. The
// spinner shows other month counts and writes nothing.
#include "support/entry/PaymentMainWindowFixture.h"

#include "components/search/mtph2.h"
#include "framework/periods/Periods.h"
#include "db/datasets/tvnSQLDataset.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "records/entry/RecordScreenHost.h"
#include "records/member/MemberChargesPanel.h"
#include "records/member/MemberHistoryPage.h"
#include "records/member/MemberForm.h"
#include "support/DuesOwedRows.h"

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QDir>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Runs the whole program on a database with one prepared member and compares what the member
// screen shows with amounts worked out by hand. The fixture writes rates, member, paid-through
// dates and open charges before the program starts; each test then logs in and finds the member
// through the search. From there the tests go three ways: the charges panel with its spinner and
// detail dialog, a history transaction opened on the payment screen, and the detail printed to a
// PDF file. Modal dialogs are driven by timers queued before the click that opens them. Screen
// pictures go to the folder named here, the temporary one unless the environment names another.
QString GrabFolder() { return qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()); }

class MemberChargesOwed : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        for (const char* sql : test_rows::kDuesOwedRates)
            db_->Exec(QString::fromLatin1(sql));
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '0048')");
        // The row carries the metaphone key of the last name, computed with the program's own
        // Metaphone function, so that it agrees with what a search by sound computes for the same
        // name.
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, "
                  "CREDIT_BALANCE, INACTIVE_RECORD, METAPHONE_LAST_NAME, CITY_MIXED, MEMBER_STATUS_CODE, LOCAL_CODE, "
                  "MEMBER_TYPE_CODE, JOB_CLASS_CODE) values (7, 'KANE', 'ANNA', 'Kane', 'Anna', 0, 'F', ?, 'Denver', "
                  "'A', '0048', 'A', 'JRN')",
                  {Metaphone(QStringLiteral("KANE"), 35)});
        db_->Exec("insert into MEMBER_CUSTOM (MEMBER_TABLE_ID) values (7)");
        // Paid through the month five months before this one; three death benefits of five paid.
        paidThru = LastDayOfMonth(QDate::currentDate().addMonths(-5));
        // Both dates are the same, so dues are neither paid nor charged beyond that month. Run on
        // 15 August 2024, paidThru is 31 March 2024, which leaves April to August: five months
        // whatever the day of the run.
        db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
                  "values (7, 'D', ?, ?)",
                  {paidThru, paidThru});
        // Death benefits are tracked by count and not by date: with 3 paid out of 5, numbers 4 and
        // 5 are owed.
        db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT) values (7, 'DB', 3)");
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
                  "CHARGE_AMOUNT, APPLIED) values (501, 7, 'AS', '2024-01-10', 1, 40.00, 'F')");
        // The amount stands for the whole row: quantity 2 at 25.00 adds 25.00 to the total, not
        // 50.00.
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
                  "CHARGE_AMOUNT, APPLIED) values (502, 7, 'F', '2024-02-10', 2, 25.00, 'F')");
    }
    // Queues the answer to the search dialog before the menu item is triggered, because the dialog
    // runs inside trigger(). Returns null when no member screen is open afterwards, so callers
    // assert on the result first.
    TMemberForm* OpenMember() {
        AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
        Item("Members1")->trigger();
        Settle();
        return qobject_cast<TMemberForm*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    }
    // Reads the cells as text, as the person sees them. Each column of the row needs an item,
    // since the item pointer is used unchecked.
    static QStringList Row(QTableWidget* grid, int row) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->item(row, c)->text();
        return cells;
    }
    // Finds a row by the description in column 0 and gives the first match, or -1 when there is
    // none.
    static int RowOf(QTableWidget* grid, const QString& description) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == description)
                return r;
        return -1;
    }
    // Takes the collected messages and joins them into one line, used as the explanation of a
    // failed check.
    QString Messages() { return TakeMessages().join(" | "); }
    // Set in SetUp and compared with the stored date at the end of the spinner test, to show that
    // the date did not move.
    QDate paidThru;
};

}  // namespace

TEST_F(MemberChargesOwed, TheGridShowsDuesFeeBenefitsAndChargesAndTheSpinnerWritesNothing) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << Messages().toStdString();
    TMemberForm* screen = OpenMember();
    ASSERT_NE(screen, nullptr) << Messages().toStdString();
    ASSERT_EQ(screen->CurrentMemberTableID(), 7);
    TMemberChargesPanel* panel = screen->ChargesPanel;
    ASSERT_NE(panel, nullptr);
    QTableWidget* grid = panel->CurrentChargesGrid;

    // Five months at 59.00 (22.00 + 21.00 + 16.00), the fee, benefits 4 and 5 (10.00 and 12.00).
    ASSERT_EQ(grid->rowCount(), 5) << Messages().toStdString();
    // Five months at 59.00 make 295.00.
    EXPECT_EQ(Row(grid, 0), (QStringList{"MONTHLY DUES", "5", "295.00"}));
    EXPECT_EQ(Row(grid, 1), (QStringList{"REINSTATEMENT FEE", "1", "30.00"}));
    EXPECT_EQ(Row(grid, 2), (QStringList{"DEATH BENEFITS (5)", "2", "22.00"}));
    EXPECT_EQ(Row(grid, 3), (QStringList{"ASSESSMENT", "1", "40.00"}));
    EXPECT_EQ(Row(grid, 4), (QStringList{"FINE", "2", "25.00"}));
    EXPECT_EQ(panel->TotalOwedCaption->text(), "Total Owed:");
    // 295.00 + 30.00 + 22.00 + 40.00 + 25.00 = 412.00.
    EXPECT_EQ(panel->TotalOwedLabel->text(), "412.00");

    const QImage picture = screen->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(GrabFolder() + "/ostrivo-member-charges-owed.png"));
    EXPECT_TRUE(panel->grab().toImage().save(GrabFolder() + "/ostrivo-member-current-charges.png"));

    // The dues-and-fees detail lists the months' items, the fee, the benefits and the charges as a grid.
    QStringList detail;
    QString detailMember;
    // The click further down does not return while the dialog is open, so the reading is queued
    // first and runs in the dialog's own event loop. An ASSERT in here leaves just the lambda, not
    // the test.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("DuesOwedDetailGrid"));
        ASSERT_NE(list, nullptr);
        for (int r = 0; r < list->rowCount(); ++r)
            detail << list->item(r, 0)->text() + "=" + list->item(r, 3)->text();
        detailMember = dialog->findChild<QLabel*>(QStringLiteral("ppLabel6"))->text();
        // Ends the dialog's event loop, which lets the click return and the checks below run.
        dialog->close();
    });
    panel->DuesOwedDetailButton->click();
    // The dues row is split into its items, five months each: 22.00 gives 110.00, 21.00 gives
    // 105.00 and 16.00 gives 80.00, together the 295.00 of the panel. All seven lines add up to
    // the same 412.00.
    EXPECT_EQ(detail, (QStringList{"ASSESSMENT=40.00", "IO PER CAPITA=110.00", "IO PENSION=105.00", "LOCAL DUES=80.00",
                                   "DEATH BENEFITS (5)=22.00", "FINE=25.00", "REINSTATEMENT FEE=30.00"}))
        << detail.join(", ").toStdString();
    EXPECT_TRUE(detailMember.startsWith("KANE, ANNA")) << detailMember.toStdString();


    // The spinner follows the dues row; one month fewer, then down to none.
    grid->setCurrentCell(RowOf(grid, "MONTHLY DUES"), 0);
    QSpinBox* spin = panel->ChargeQuantitySpinEdit;
    ASSERT_TRUE(spin->isEnabled());
    EXPECT_EQ(spin->value(), 5);
    spin->stepDown();
    // Four months at 59.00 make 236.00, and the total falls by one month, from 412.00 to 353.00.
    EXPECT_EQ(Row(grid, 0), (QStringList{"MONTHLY DUES", "4", "236.00"}));
    EXPECT_EQ(panel->TotalOwedLabel->text(), "353.00");
    for (int i = 0; i < 4; ++i)
        spin->stepDown();
    EXPECT_EQ(Row(grid, 0), (QStringList{"MONTHLY DUES", "0", "0.00"}));
    spin->stepDown();  // below none: nothing
    EXPECT_EQ(Row(grid, 0), (QStringList{"MONTHLY DUES", "0", "0.00"}));
    // 412.00 less the 295.00 of dues. The reinstatement fee stays in the total even with no month
    // of dues chosen.
    EXPECT_EQ(panel->TotalOwedLabel->text(), "117.00");

    // A benefit more; rows other than dues and benefits take no spinner.
    grid->setCurrentCell(RowOf(grid, "DEATH BENEFITS (5)"), 0);
    spin->stepUp();
    // One benefit beyond the two owed adds 10.00 to the 22.00. The amount depends on which benefit
    // it is, so it is not the count times one price.
    EXPECT_EQ(Row(grid, 2), (QStringList{"DEATH BENEFITS (5)", "3", "32.00"}));
    grid->setCurrentCell(RowOf(grid, "FINE"), 0);
    EXPECT_FALSE(spin->isEnabled());

    // The spinner has changed dues and benefits by now, yet the stored charges, transactions and
    // paid-through date are those that SetUp wrote.
    EXPECT_EQ(db_->Scalar("select count(*) from CHARGE").toInt(), 2);
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_TRANSACTION").toInt(), 0);
    EXPECT_EQ(db_->Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where CHARGE_CODE = 'D'").toDate(), paidThru);
}

TEST_F(MemberChargesOwed, ATransactionOfTheHistoryOpensOnThePaymentScreen) {
    // Written before the program starts, so the row is there when the member screen first reads
    // its history.
    db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
              "TRANSACTION_DATE, EFFECTIVE_DATE, ACTIVITY_CODE, TRANSACTION_NUMBER, VOIDED) "
              "values (900, 7, 1, '2024-03-05 09:00:00', '2024-03-31', 'P', '900', 'F')");
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << Messages().toStdString();
    TMemberForm* screen = OpenMember();
    ASSERT_NE(screen, nullptr) << Messages().toStdString();
    screen->MainPageControl->setCurrentWidget(screen->HistorySheet);
    ASSERT_TRUE(screen->MemberTransSDS->Active());
    // The button opens the history's current row, so this check makes sure that the row is the
    // inserted one.
    ASSERT_EQ(screen->MemberTransSDS->FieldByName("TRANSACTION_TABLE_ID")->AsInteger(), 900);
    screen->HistoryPage->OpenTransactionBtn->click();
    Settle();
    auto* payments = qobject_cast<TDuesActivityForm*>(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")));
    ASSERT_NE(payments, nullptr) << Messages().toStdString();
    // The payment screen has its own data set; finding 900 there shows that the key was carried
    // over from the member screen.
    TtvnBatchSQLDataset& trans = payments->Engine().TransactionBDS;
    ASSERT_TRUE(trans.Active() && !trans.IsEmpty()) << Messages().toStdString();
    EXPECT_EQ(trans.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(), 900);
    EXPECT_EQ(trans.FieldByName("TRANSACTION_BATCH_TABLE_ID")->AsInteger(), 1);
}

namespace {

// The printer choice of the record screens, answered here: records the job and gives `chosen`.
class PrinterChoiceHost : public TRecordScreenHost {
public:
    // Keeps a reference to the wrapped host, which has to outlive this object.
    explicit PrinterChoiceHost(TRecordScreenHost& base) : base_(base) {}
    // Logs the job name even when the answer is no, so the test can tell "asked and declined" from
    // "never asked".
    bool SelectPrinterJob(const QString& jobType) override {
        jobs << jobType;
        return chosen;
    }
    // These questions go on to the program's real host, so replacing the host changes nothing but
    // the printer choice.
    QString LocalNumber() override { return base_.LocalNumber(); }
    bool DeathBenefitEnabled() override { return base_.DeathBenefitEnabled(); }
    bool DoSystemCouncil() override { return base_.DoSystemCouncil(); }
    int PayRateSource() override { return base_.PayRateSource(); }
    bool EncryptedSSN() override { return base_.EncryptedSSN(); }
    bool IsCanada() override { return base_.IsCanada(); }
    QStringList jobs;
    bool chosen = true;

private:
    TRecordScreenHost& base_;
};

}  // namespace

// The detail list prints as the "Current Member Charges" report: its rows under the title and the
// member, on the printer of the job "Screen Prints"; with no printer chosen nothing is printed.
TEST_F(MemberChargesOwed, TheDuesAndFeesDetailPrintsAsTheCurrentMemberChargesReport) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << Messages().toStdString();
    TMemberForm* screen = OpenMember();
    ASSERT_NE(screen, nullptr) << Messages().toStdString();
    TRecordScreenHost& mainHost = RecordScreenHost();
    PrinterChoiceHost host(mainHost);
    // A copy of the present hooks, put back after the loop: the replacement captures local
    // variables by reference.
    TScreenPrintHooks kept = ScreenPrintHooks();
    TScreenPrintHooks hooks = kept;
    QTemporaryDir folder;
    int prints = 0;
    // Counts the printers made and numbers the files with the count, so the first real print is
    // charges1.pdf. A declined choice must not get as far as this.
    hooks.MakePrinter = [&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder.filePath(QStringLiteral("charges%1.pdf").arg(++prints)));
        return printer;
    };
    SetScreenPrintHooks(hooks);
    // Declined first, accepted second. If the declined turn printed as well, prints would be 2 at
    // the end.
    for (bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        host.chosen = chosen;
        SetRecordScreenHost(&host);
        bool clicked = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto* print = dialog->findChild<QPushButton*>(QStringLiteral("PrintButton"));
            ASSERT_NE(print, nullptr);
            print->click();
            // Set after the click and checked after the dialog has closed; it stays false if the
            // dialog or its button was not found.
            clicked = true;
            dialog->close();
        });
        screen->ChargesPanel->DuesOwedDetailButton->click();
        // The wrapper is in place just for the click, and the program's own host returns before
        // the next turn.
        SetRecordScreenHost(&mainHost);
        EXPECT_TRUE(clicked);
    }
    SetScreenPrintHooks(kept);
    EXPECT_EQ(host.jobs, (QStringList{"Screen Prints", "Screen Prints"}));
    ASSERT_EQ(prints, 1) << "nothing is printed without a printer";
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), folder.filePath(QStringLiteral("charges1.pdf")),
                                             QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    QStringList printed;
    // The layout option pads columns with runs of spaces; simplified() reduces each run to one
    // space, and blank lines are dropped, so the comparison does not depend on column widths.
    for (QString line : QString::fromUtf8(text.readAllStandardOutput()).split(u'\n'))
        if (!(line = line.simplified()).isEmpty())
            printed << line;
    ASSERT_GE(printed.size(), 3) << printed.join("\n").toStdString();
    EXPECT_EQ(printed[0], "Current Member Charges");
    EXPECT_TRUE(printed[1].startsWith("KANE, ANNA")) << printed[1].toStdString();
    // Some rows are given in two pieces, description and then quantity with amount, so whatever is
    // printed between the two does not matter. The amounts are those of the detail grid.
    const QStringList expected = {"AS ASSESSMENT 1 40.00", "D IO PER CAPITA", "5 110.00", "D IO PENSION", "5 105.00",
                                  "D LOCAL DUES", "5 80.00", "DB DEATH BENEFITS (5) 2 22.00", "F FINE", "2 25.00",
                                  "R REINSTATEMENT FEE 1 30.00", "Total Owed 412.00"};
    const QString all = printed.join(u'\n');
    for (const QString& piece : expected)
        EXPECT_TRUE(all.contains(piece)) << piece.toStdString() << " in\n" << all.toStdString();
}
