// The arrears road through the widgets: open "Batch Transfer To Inactive" from the main window, tick
// one member exempt, Process, answer the note and batch prompts; the others are inactive with their
// transactions in a closed batch. Also the note prompt's answers and the letters' members.
#include "support/entry/PaymentMainWindowFixture.h"
#include "entry/arrears/ArrearsReports.h"
#include "entry/arrears/BatchInactiveProcessing.h"
#include "entry/arrears/BatchWithdrawalProcessing.h"
#include "entry/arrears/GetMeNoteInfo.h"
#include "entry/payroll/GetMeABatchNameAndPeriodDlg.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/registry/Formutil.h"
#include "records/RecordsLibrary.h"
#include "support/ModalDialogDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Runs the batch transfer of delinquent members to inactive from the main window's menu, with the
// database and the recorded report requests as evidence. The fixture seeds three members, keys 31
// to 33, whose dues are paid up to the middle of 2023, and OpenInactive lists them for the period
// ending 12/31/2023. Tests must call Start before OpenInactive, since the screen is reached
// through a menu item. Prompts are answered by handlers registered before the click that opens
// them, and RecordingReports takes the place of a report viewer by keeping each request.
class RecordingReports : public IArrearsReports {
public:
    // Stores a copy, so a test can look at the request after the call that delivered it has ended.
    void Show(const TArrearsReportRequest& request) override { requests.push_back(request); }
    std::vector<TArrearsReportRequest> requests;
};

class ArrearsRoad : public PaymentMainWindowFixture {
protected:
    // The base SetUp goes first because the inserts below need its database connection.
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('WorkingPeriod', '03/31/2024')");
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '0123')");
        // The payment road's rows hold the first keys.
        for (const char* generator : {"TRANSACTION_BATCH_TABLE_ID", "TRANSACTION_TABLE_ID"})
            db_->Exec(QStringLiteral("set generator %1 to 1000").arg(QString::fromLatin1(generator)));
        // The keys start above 30 so that a test can pick out these members with MEMBER_TABLE_ID >
        // 30.
        int key = 31;
        // The names are in alphabetical order and get the keys 31, 32 and 33. The tests rely on
        // grid rows 0, 1 and 2 showing them in this same order.
        for (const char* name : {"ALBA", "BRUN", "CORR"}) {
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, "
                                     "FIRST_NAME_MIXED, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, CARD_NUMBER, "
                                     "INACTIVE_RECORD) values (?, ?, 'EVA', ?, 'Eva', 'A', 'A', ?, 'F')"),
                      {key, QString::fromLatin1(name), QString::fromLatin1(name), QStringLiteral("C%1").arg(key)});
            // Paid through 2023-06-30 lies before the period date of 2023-12-31 that OpenInactive
            // sets, so all three members count as delinquent.
            db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (?, 'D', "
                      "'2023-06-30')",
                      {key});
            ++key;
        }
    }
    void TearDown() override {
        // The recorder is a local variable of a test and is gone by now, so the pointer to it must
        // not stay installed for the next test.
        InstallArrearsReports(nullptr);
        PaymentMainWindowFixture::TearDown();
    }
    QVariant Value(const QString& sql) { return db_->Scalar(sql); }
    // Opens the screen through its menu item and runs the query. The result is null if the form is
    // not found or has another type, so callers assert on it before they use it.
    TBatchInactiveProcessingDlg* OpenInactive() {
        Item("BatchTransferToInactive1")->trigger();
        Settle();
        auto* screen = qobject_cast<TBatchInactiveProcessingDlg*>(
                TFormUtility::GetForm(QStringLiteral("TBatchInactiveProcessingDlg")));
        if (screen) {
            // The period has to be set before the query button is pressed, because it decides who
            // is listed.
            screen->PTDSpinner->SetPeriodDate(QDate(2023, 12, 31));
            screen->bbQuery->click();
        }
        return screen;
    }
};

TEST_F(ArrearsRoad, ProcessChangesTheMembersNotExemptIntoAClosedBatch) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    TBatchInactiveProcessingDlg* screen = OpenInactive();
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Batch Transfer To Inactive"));
    ASSERT_EQ(screen->DelinquentGrid->rowCount(), 3);
    EXPECT_EQ(screen->MemberCountLabel->text(), QStringLiteral("Member count: 3"));
    screen->DelinquentGrid->item(1, TORVUEXPArrearsProcessingDlg::kExemptColumn)->setCheckState(Qt::Checked);  // BRUN
    // Row 2 is CORR, key 33. The reason chosen here is looked up again in the database after
    // processing.
    qobject_cast<QComboBox*>(screen->DelinquentGrid->cellWidget(2, screen->ReasonColumn()))
            ->setCurrentText(QStringLiteral("Retired"));

    // The batch name prompt comes after the note prompt, during the same click on Process. Its
    // handler is therefore registered inside the note's handler, before No closes the note.
    modal_dialogs::WhenModal<TGetMeANoteDlg>([](TGetMeANoteDlg* note) {
        EXPECT_TRUE(note->Edit1->text().startsWith(QStringLiteral("Dropped from membership ")));
        EXPECT_EQ(note->NoteTypeLookupCombo->currentText(), QStringLiteral("DROP"));
        modal_dialogs::WhenModal<TGetMeABatchNameAndPeriodDlg>([](TGetMeABatchNameAndPeriodDlg* batch) {
            EXPECT_TRUE(batch->BatchNameEdit->text().startsWith(QStringLiteral("Transfer Out to Inactive ")));
            batch->OKButton->click();
        });
        note->NoButton->click();
    });
    screen->bbProcess->click();
    Settle();
    const QStringList messages = TakeMessages();
    ASSERT_TRUE(messages.contains(TORVUEXPArrearsProcessingDlg::kDoneMessage)) << messages.join(" | ").toStdString();
    // The rows are sorted in the inner select because list() joins them in the order they arrive.
    // Each entry is key plus status, so "32A" is the exempt BRUN, still active, between two
    // members now inactive.
    EXPECT_EQ(Value("select list(MEMBER_TABLE_ID || MEMBER_STATUS_CODE) from (select * from MEMBER where "
                    "MEMBER_TABLE_ID > 30 order by MEMBER_TABLE_ID)")
                      .toString(),
              "31I,32A,33I");
    EXPECT_EQ(Value("select INACTIVE_REASON from MEMBER_UNION where MEMBER_TABLE_ID = 33").toString(), "Retired");
    // Two members were changed, so there are two transactions, one for each. The join counts them
    // only if their batch is reconciled and of the transfer type.
    EXPECT_EQ(Value("select count(*) from MEMBER_TRANSACTION T join TRANSACTION_BATCH B on B.TRANSACTION_BATCH_TABLE_ID "
                    "= T.TRANSACTION_BATCH_TABLE_ID where B.RECONCILED = 'T' and B.BATCH_TYPE_CODE = 'TRANSFER OUT'")
                      .toInt(),
              2);
    EXPECT_EQ(Value("select count(*) from MEMBER_NOTE").toInt(), 0) << "No makes no notes";
    // The processed members have left the list.
    EXPECT_EQ(screen->DelinquentGrid->rowCount(), 1);
}

TEST_F(ArrearsRoad, TheNotePromptRefusesYesWithAnEmptyText) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    QString text = QStringLiteral("kept");
    bool priority = false, hot = false;
    QDate date(2024, 3, 15);
    QString type = QStringLiteral("DROP");
    // Yes with an empty text must leave the prompt open, so the handler still has to press No;
    // otherwise GetMeANote would not return.
    modal_dialogs::WhenModal<TGetMeANoteDlg>([](TGetMeANoteDlg* note) {
        note->Edit1->clear();
        note->YesButton->click();
        EXPECT_TRUE(note->isVisible()) << "an empty text keeps the prompt open";
        note->NoButton->click();
    });
    EXPECT_EQ(GetMeANote("Member note", "prompt", text, false, true, true, priority, hot, date, type), mrNo);
    EXPECT_TRUE(TakeMessages().contains(TGetMeANoteDlg::kRequiredText));
    // No hands the edited fields back just the same: "kept" went in, the edit was cleared, and an
    // empty text comes out.
    EXPECT_EQ(text, QString());
    // Filled again because the first call emptied it. Without this, the check after Cancel could
    // not tell an untouched value from a cleared one.
    text = QStringLiteral("kept");
    modal_dialogs::WhenModal<TGetMeANoteDlg>([](TGetMeANoteDlg* note) { note->CancelButton->click(); });
    EXPECT_EQ(GetMeANote("Member note", "prompt", text, false, true, true, priority, hot, date, type), mrCancel);
    EXPECT_EQ(text, QStringLiteral("kept")) << "Cancel leaves the values";
}

TEST_F(ArrearsRoad, LettersAreForTheListedMembersNotExempt) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    TBatchInactiveProcessingDlg* screen = OpenInactive();
    ASSERT_NE(screen, nullptr);
    // The standard report folder holds no drop or employer letter: their buttons are hidden.
    EXPECT_FALSE(screen->bbLetter->isVisibleTo(screen));
    // isVisibleTo asks whether the button itself is hidden within the screen, so the answer does
    // not depend on the screen being shown.
    EXPECT_FALSE(screen->bbEmployers->isVisibleTo(screen));
    // Without a report viewer the letters say so.
    screen->bbLetter->click();
    EXPECT_TRUE(TakeMessages().join(" ").contains(QStringLiteral("is not in this build yet")));

    RecordingReports reports;
    InstallArrearsReports(&reports);
    screen->DelinquentGrid->item(0, TORVUEXPArrearsProcessingDlg::kExemptColumn)->setCheckState(Qt::Checked);
    // click() works on a hidden button as long as it is enabled, so the letter can be requested
    // although the screen does not offer it.
    screen->bbLetter->click();
    // The click made before the recorder was installed is not in here, and the two members share a
    // single request.
    ASSERT_EQ(reports.requests.size(), 1u) << TakeMessages().join(" | ").toStdString();
    const TArrearsReportRequest& letters = reports.requests.back();
    EXPECT_EQ(letters.ReportFile, QStringLiteral("DropLetter.mrw"));
    EXPECT_TRUE(letters.FilterOnMembers);
    // Row 0, ticked exempt above, is member 31, which leaves 32 and 33.
    EXPECT_EQ(letters.MemberKeys, (QList<int>{32, 33}));
    // The period date 2023-12-31 appears as 12/31/2023, with a strict "less than".
    EXPECT_EQ(letters.Filters, (QStringList{QStringLiteral("MemberType = A"), QStringLiteral("Paid_Thru_Date < 12/31/2023")}));
    screen->bbReport->click();
    ASSERT_EQ(reports.requests.size(), 2u);
    EXPECT_EQ(reports.requests.back().ReportFile, QStringLiteral("BatchTransfer.mrw"));
    // Unlike the letters, the list report is not restricted to the chosen member keys.
    EXPECT_FALSE(reports.requests.back().FilterOnMembers);
}

}  // namespace
