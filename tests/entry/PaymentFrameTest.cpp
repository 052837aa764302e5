// The payment screen's frame: the History and Notes tabs, the activity chooser's calls, closing with an
// unsaved activity, the payment type edit of a closed batch, the batch button, Print, Letter, the
// e-mail address, the member screen's reconciling and the height after a minimised screen.
#include "support/entry/PaymentScreenFixture.h"

#include "components/grid/tvnDBGrid.h"
#include "entry/payment/PaymentTypeDialog.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "records/entry/RecordScreenHost.h"
#include "records/notes/tvnNotesHelper.h"
#include "support/ModalDialogDriver.h"
#include "support/SqlTestPrinting.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>

namespace entry::test {
namespace {

using Fixture = PaymentScreenFixture;

// A chooser that records what the screen asks of it.
class RecordingChooser : public IActivityChooser {
public:
    // Writes into a list that the caller owns. The screen frees the chooser when it closes, and
    // the test still reads the calls afterwards.
    explicit RecordingChooser(QStringList& calls) : calls_(calls) {}
    void RevertActivity() override { calls_ << "revert"; }
    void ShakeFocus() override { calls_ << "shake"; }
    void LeavingActivityTab() override { calls_ << "leave"; }
    void EnteringActivityTab() override { calls_ << "enter"; }
    // Remembers the state for ActivityLocked() as well as logging it, since the screen and the
    // tests can ask for it later.
    void SetActivityLocked(bool locked) override {
        locked_ = locked;
        calls_ << (locked ? "lock" : "unlock");
    }
    bool ActivityLocked() const override { return locked_; }
    // Unlocks without logging "unlock", so the log shows which of the two ways the lock was
    // released.
    void TransactionOpened() override {
        locked_ = false;
        calls_ << "opened";
    }
    void CloseAndFreeActivityForm() override { calls_ << "free"; }
    // Size changes are not logged: they come from layout, and would disturb the exact call
    // sequences the tests compare.
    void ResizeToPanel(const QSize&) override {}
    void ResizeActivityForm(const QSize&) override {}

private:
    QStringList& calls_;
    bool locked_ = false;
};

// Adds to the payment screen fixture a chooser that logs its calls, a text view of the history
// grid and a short way to write history rows for member 7.
class FrameFixture : public PaymentScreenFixture {
protected:
    // Replaces the factory first and then has the screen create its chooser again, so the
    // recording one takes the place of the one already there. The log is cleared last: what the
    // exchange itself caused is not part of a test.
    void UseRecordingChooser() {
        form->ActivityChooserFactory = [this](TCustDuesActivityForm&, QWidget*, QWidget*) {
            return std::make_unique<RecordingChooser>(calls);
        };
        form->CreateActivityChooser();
        calls.clear();
    }
    // Gives one string per row, the cells joined by "|". A cell without an item counts as empty,
    // so the separators keep their number and a value's place shows its column.
    QStringList HistoryRows() {
        QStringList rows;
        for (int row = 0; row < form->FieldChangeGrid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < form->FieldChangeGrid->columnCount(); ++column) {
                QTableWidgetItem* item = form->FieldChangeGrid->item(row, column);
                cells << (item ? item->text() : QString());
            }
            rows << cells.join(u'|');
        }
        return rows;
    }
    // The arguments go into the SQL text as they are, so a value with a quote in it would break
    // the statement.
    void History(const char* code, const char* date, const char* field, const char* value) {
        Exec(QStringLiteral("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE, "
                            "PARAMETER_STRING) values (7, '%1', '%2', '%3', '%4')")
                 .arg(QString::fromLatin1(code), QString::fromLatin1(date), QString::fromLatin1(field),
                      QString::fromLatin1(value)));
    }

    QStringList calls;
};

TEST_F(FrameFixture, TheHistoryTabShowsTheMembersHistoryOfTheChosenCodeAndReadsItAgainOnChange) {
    History("D", "2024-01-31", "MEMBER_TYPE_CODE", "A");
    History("D", "2024-01-31", "MEMBER_STATUS_CODE", "AC");
    History("D", "2024-02-29", "MEMBER_TYPE_CODE", "B");
    History("D", "2024-02-29", "PAYMENT_TYPE_CODE", "CA");
    // The same date under another charge code, to show that the code chosen in the box filters the
    // rows.
    History("W", "2024-02-29", "DUES_TYPE_CODE", "X");
    StartOnMember7();
    EXPECT_EQ(form->Charge_CodeCBX->currentText(), "D");
    form->DuesActivityPageControl->setCurrentWidget(form->MemberSheet);
    // The records of one date share a row and the newest comes first. B and CA of 29 February
    // become "02/2024|B||CA|": member type in the second column, payment type in the fourth. The
    // dues type between them and the status at the end stay empty.
    EXPECT_EQ(HistoryRows(), QStringList({"02/2024|B||CA|", "01/2024|A|||AC"}));

    // Written elsewhere meanwhile: changing the code reads the history again.
    History("D", "2024-03-31", "MEMBER_TYPE_CODE", "C");
    form->Charge_CodeCBX->setEditText("W");
    EXPECT_EQ(HistoryRows(), QStringList({"02/2024||X||"}));
    form->Charge_CodeCBX->setEditText("D");
    EXPECT_EQ(HistoryRows(), QStringList({"03/2024|C|||", "02/2024|B||CA|", "01/2024|A|||AC"}));

    // The history goes with the transaction.
    form->DeleteTransButton->click();
    ASSERT_FALSE(module->TransactionBDS.Active() && !module->TransactionBDS.IsEmpty()) << NewMessages().toStdString();
    EXPECT_EQ(HistoryRows(), QStringList());
}

TEST_F(FrameFixture, TheNotesTabListsTheMembersNotesAndNewNotesGetTheDefaults) {
    Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_DATE, NOTE_TYPE_CODE, NOTE, PRIORITY, HOT, "
         "STAFF_CODE) values (1, 7, '2024-02-01', 'G', 'Called about dues', 'T', 'F', 'ANN')");
    StartOnMember7();
    form->DuesActivityPageControl->setCurrentWidget(form->NotesSheet);
    // The grid must be bound to the engine's own note data set, since the append further down
    // works on that set directly.
    ASSERT_EQ(form->NotesGrid->DataSet(), &module->NoteBDS);
    TtvnDBGrid& grid = *form->NotesGrid;
    ASSERT_EQ(grid.model()->rowCount(), 1);
    const QStringList shown = grid.VisibleFieldNames();
    // Checks the order as well as the selection of columns; the titles below are read in the same
    // order.
    EXPECT_EQ(shown, QStringList({"NOTE_DATE", "NOTE_TYPE_CODE", "NOTE", "STAFF_CODE", "PRIORITY", "HOT"}));
    QStringList titles;
    for (const QString& name : shown)
        titles << grid.ColumnTitle(grid.ColumnOfFieldName(name));
    EXPECT_EQ(titles, QStringList({"Date", "Type", "Note", "Author", "Priority", "Hot"}));
    EXPECT_EQ(grid.model()->index(0, grid.ColumnOfFieldName("NOTE_TYPE_CODE")).data().toString(), "G");
    EXPECT_EQ(grid.model()->index(0, grid.ColumnOfFieldName("STAFF_CODE")).data().toString(), "ANN");

    ASSERT_TRUE(form->tvnNotesHelper1->Active()) << NewMessages().toStdString();
    module->NoteBDS.Append();
    // The stored note has type G, so the D comes from the helper's defaults and not from the row
    // before.
    EXPECT_EQ(module->NoteBDS.FieldByName("NOTE_TYPE_CODE")->AsString(), "D");
    EXPECT_FALSE(module->NoteBDS.FieldByName("NOTE_DATE")->IsNull());
    // Drops the appended row, so the unfinished note is not left pending in the data set.
    module->NoteBDS.Cancel();
}

TEST_F(FrameFixture, TheScreenCallsTheActivityChooserInItsOrder) {
    // Comes before the transaction starts; otherwise the "opened" call would go to the default
    // chooser.
    UseRecordingChooser();
    StartOnMember7();
    // Locked while no transaction was open, told of the new one last: unlocked.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.last(), "opened") << calls.join(',').toStdString();
    EXPECT_FALSE(form->CurrentActivityChoiceForm()->ActivityLocked());

    calls.clear();
    form->DuesActivityPageControl->setCurrentWidget(form->ActivitySheet);
    form->DuesActivityPageControl->setCurrentWidget(form->MemberSheet);
    // Both tab changes ask for the focus to be shaken first, and then announce the entering or the
    // leaving. The order matters, so the whole list is compared.
    EXPECT_EQ(calls, QStringList({"shake", "enter", "shake", "leave"}));

    calls.clear();
    form->RevertButton->click();
    EXPECT_EQ(calls, QStringList({"revert"}));

    // A receipt leaves the transaction read-only: the activity is locked, and the tabs no longer
    // ask the chooser.
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    TypeAmount("40.00");
    // Cleared just before the receipt, so a "lock" found afterwards belongs to it.
    calls.clear();
    form->ReceiptButton->click();
    ASSERT_TRUE(form->FormReadOnly()) << NewMessages().toStdString();
    EXPECT_TRUE(calls.contains("lock")) << calls.join(',').toStdString();
    EXPECT_TRUE(form->CurrentActivityChoiceForm()->ActivityLocked());
    calls.clear();
    form->DuesActivityPageControl->setCurrentWidget(form->ActivitySheet);
    EXPECT_EQ(calls, QStringList());
}

// These expectations are the generic engine's (the edition's payment activity is "X", and its save
// requires a payment type): they run on the base engine.
class FrameFixtureOnTheBase : public FrameFixture {
public:
    // Set in the constructor because the test framework runs it before SetUp, where the fixture
    // builds its engine.
    FrameFixtureOnTheBase() { leafEngine = false; }
};

TEST_F(FrameFixtureOnTheBase, TheDefaultChooserShowsTheActivityAndRevertDropsTheEdits) {
    // Gives code P a description, which the chooser's label and the display panel then show.
    Exec("insert into ACTIVITY_TYPE (ACTIVITY_CODE, DESCRIPTION) values ('P', 'Dues payment')");
    StartOnMember7();
    // The panel's chooser is known by its interface; the cast confirms that, with no factory set
    // by the test, it is the default one.
    auto* chooser = dynamic_cast<TDefaultActivityChooser*>(form->CurrentActivityChoiceForm());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->Label()->text(), "Activity: P Dues payment");
    EXPECT_EQ(form->ActivityDisplayPanel->text(), " Dues payment");
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    EXPECT_EQ(PaidIds(), QStringList({"101"}));
    // Revert takes the payment back out: 101 leaves the paid list and stands with 102 among the
    // unpaid charges again.
    form->RevertButton->click();
    EXPECT_TRUE(PaidIds().isEmpty());
    EXPECT_EQ(UnpaidIds(), QStringList({"101", "102"}));
}

TEST_F(FrameFixtureOnTheBase, ClosingWithAnActivityThatCannotBeSavedAsksRetryOrIgnore) {
    // The generator serves as a switch: the trigger refuses inserts while its value is 1. GEN_ID
    // with a step of 0 reads the value without changing it. The terminator is changed to ^ because
    // the trigger's body contains semicolons.
    db_->ExecScript(QStringLiteral("CREATE GENERATOR REFUSE_PAYMENTS;\n"
                                   "SET GENERATOR REFUSE_PAYMENTS TO 1;\n"
                                   "CREATE EXCEPTION NO_PAYMENTS 'payments are refused';\n"
                                   "SET TERM ^ ;\n"
                                   "CREATE TRIGGER PAYMENT_REFUSED FOR PAYMENT BEFORE INSERT AS\n"
                                   "BEGIN IF (GEN_ID(REFUSE_PAYMENTS, 0) = 1) THEN EXCEPTION NO_PAYMENTS; END^\n"
                                   "SET TERM ; ^\n"));
    UseRecordingChooser();
    StartOnMember7();
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    TypeAmount("40.00");
    // Takes the messages so far, so the text compared below starts with the one from closing.
    NewMessages();

    // The answer is queued before close(), which shows the question and waits for it.
    TDialogTestHook::Push(mrRetry);
    // With Retry the close is refused: the screen stays visible, its chooser is still there and
    // "free" was not called.
    EXPECT_FALSE(form->close());
    const QString asked = NewMessages();
    EXPECT_TRUE(asked.startsWith("An error occurred while trying to save your last activity. \nThe error was: \n   "))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains("payments are refused"));
    EXPECT_TRUE(asked.endsWith("Do you want to return to your last activity and try again (Retry) or lose the last "
                               "changes and exit this form (Ignore)"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(form->CurrentActivityChoiceForm(), nullptr);
    EXPECT_FALSE(calls.contains("free"));

    // Ignore: the unsaved activity is lost and the chooser goes with the screen.
    TDialogTestHook::Push(mrIgnore);
    // The trigger still refuses the payment, so the save fails again; this time the answer lets
    // the screen close without it.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(calls.last(), "free");
    EXPECT_EQ(form->CurrentActivityChoiceForm(), nullptr);
    EXPECT_FALSE(module->TransactionBDS.Active());
    EXPECT_EQ(Count("select count(*) from PAYMENT where TRANSACTION_TABLE_ID > 1000"), 0);
    // The screen is freed.
    QPointer<QWidget> screen(form.release());
    // The screen is deleted later through a posted event. No event loop runs here to deliver it,
    // so it is sent by hand; the QPointer turns null when the object is gone. Ownership was
    // released before, so that the fixture does not delete the screen a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

// --- the payment type edit of a closed batch

class PayTypeFixture : public FrameFixture {
protected:
    // Prepares payment 600 of transaction 500 as cash with number 100, closes its batch in the
    // database and then opens both on the screen.
    void SetUp() override {
        FrameFixture::SetUp();
        Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION) values ('CK', 'Check')");
        Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION) values ('CA', 'Cash')");
        // Lists the check number among the audited fields; the last test step looks for the old
        // and new value in the audit table.
        Exec("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME) values ('PAYMENT', 'CHECK_NUMBER')");
        Exec("update PAYMENT set PAYMENT_TYPE_CODE = 'CA', CHECK_NUMBER = '100' where PAYMENT_TABLE_ID = 600");
        // Transaction 500's batch was closed since it was saved.
        Exec("update TRANSACTION_BATCH set RECONCILED = 'T' where TRANSACTION_BATCH_TABLE_ID = 1");
        // Opened after the update, so the screen reads the batch as already closed.
        form->OpenBatch(1, false);
        form->OpenTransActionAndDetails(500);
        // The tests of this fixture rest on a closed batch, so a screen that does not see it as
        // closed fails here at once.
        ASSERT_TRUE(form->FormClosed);
    }
    // Runs the command with the dialog answered.
    void EditTo(const QString& type, const QString& number) {
        // Registers what to do with the dialog before the command opens it. The lambda takes type
        // and number by value, so it holds its own copies when it runs.
        modal_dialogs::WhenModal<TCustEditPayTypeAndNumberDlg>([type, number](TCustEditPayTypeAndNumberDlg* dialog) {
            dialog->NewPaymentTypeLookup->setEditText(type);
            dialog->NewCheckNoEdit->setText(number);
            dialog->accept();
        });
        form->EditPayTypeItem->trigger();
    }
    // Reads the database and not the engine's cached row, so a change that was never saved does
    // not show. An untouched payment gives "CA/100".
    QString Stored() {
        return Scalar("select PAYMENT_TYPE_CODE || '/' || CHECK_NUMBER from PAYMENT where PAYMENT_TABLE_ID = 600").toString();
    }
};

TEST_F(PayTypeFixture, TheEditIsOfferedOnlyWhenTheCallerAllowsItAndGoesThroughTheEnginesSave) {
    // Nobody allowed it: the item is not offered and does nothing.
    EXPECT_FALSE(form->EditPayTypeItem->isVisible());
    // Triggering the hidden action directly shows that it does nothing by itself, and does not
    // merely lack a visible entry.
    form->EditPayTypeItem->trigger();
    EXPECT_EQ(NewMessages(), "");
    form->SetAlwaysAllowPayTypeEdit(true);
    EXPECT_TRUE(form->EditPayTypeItem->isVisible());

    // The same values: nothing to write.
    EditTo("CA", "100");
    EXPECT_EQ(NewMessages(), "No changes made.");

    // The engine saves nothing into a closed batch: refused, and the cached payment is as stored.
    EditTo("CK", "O'Brien 7");
    EXPECT_TRUE(NewMessages().contains("closed"));
    // Three places are compared after the refusal: the stored row, the cached row and the number
    // of pending changes. A change left pending could be written by a later save.
    EXPECT_EQ(Stored(), "CA/100");
    EXPECT_EQ(module->PaymentBDS.FieldByName("CHECK_NUMBER")->AsString(), "100");
    EXPECT_EQ(module->PaymentBDS.ChangeCount(), 0);

    // A caller that lets the engine write into closed batches: one save, the quote kept, audited.
    module->SaveToClosedBatches = true;
    EditTo("CK", "O'Brien 7");
    EXPECT_EQ(NewMessages(), "");
    EXPECT_EQ(Stored(), "CK/O'Brien 7");
    // The quote in the number has to survive both the payment's save and the audit entry, which
    // holds the old and the new value.
    EXPECT_EQ(Scalar("select OLD_VALUE || '>' || NEW_VALUE from AUTO_AUDIT where TRANSACTION_TABLE_ID = 500 and "
                     "TABLE_NAME = 'PAYMENT' and FIELD_NAME = 'CHECK_NUMBER'")
                  .toString(),
              "100>O'Brien 7");
    // The existing payment was changed in place; no second one was added beside it.
    EXPECT_EQ(Count("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = 500"), 1);
}

// --- batch, print, letter, e-mail, member screen, window state

TEST_F(FrameFixtureOnTheBase, TheBatchButtonSavesThePendingTransactionAndOpensTheChosenBatch) {
    // A second open batch for the person to choose, so that the switch shows in the batch field
    // and the title.
    Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
         "values (3, 'B3', '2024-03-31', 'F')");
    StartOnMember7();
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    TypeAmount("40.00");
    // Taken before the batch is changed, because the payment is looked up by this key afterwards.
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    // The script answers the batch dialog with batch 3 and counts how often it was shown.
    batchScript.choose = 3;
    form->BatchEditAction->trigger();
    // The payment was still unsaved when the command started, so finding it in the table shows
    // that the command saved it.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 1)
        << NewMessages().toStdString();
    EXPECT_EQ(batchScript.shown, 1);
    EXPECT_EQ(form->BatchtvnEdit->text(), "B3");
    EXPECT_EQ(form->windowTitle(), "Enter Payments and Activities for Batch B3");
}

TEST_F(FrameFixture, PrintAsksForTheScreenPrinterAndPrintsTheShownTab) {
    QTemporaryDir folder;
    const QString file = folder.filePath("screen.pdf");
    TScreenPrintHooks hooks = ScreenPrintHooks();
    TScreenPrintHooks saved = hooks;
    // Sends the print to a PDF file, so its existence and size tell whether anything was printed.
    hooks.MakePrinter = [file] {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        return printer;
    };
    SetScreenPrintHooks(hooks);
    QStringList jobs;
    bool choose = false;
    // Stands in for the printer dialog: it logs the job and returns the present value of choose,
    // which is false for the first click and true for the second.
    form->SelectPrinterJob = [&](const QString& job) {
        jobs << job;
        return choose;
    };
    StartOnMember7();
    form->PrintButton->click();
    EXPECT_FALSE(QFileInfo::exists(file)) << "cancelled: nothing printed";
    choose = true;
    form->PrintButton->click();
    // Put back before the checks, so other tests do not print into this test's folder.
    SetScreenPrintHooks(saved);
    EXPECT_EQ(jobs, QStringList({"Screen Prints", "Screen Prints"}));
    // A size above 0 shows that pages were written, not just that a file was opened.
    EXPECT_GT(QFileInfo(file).size(), 0) << NewMessages().toStdString();
    EXPECT_FALSE(form->PrintButton->isVisible()) << "hidden in this layer";
}

TEST_F(FrameFixtureOnTheBase, LetterSavesFirstThenHandsTheTransactionToTheLetters) {
    StartOnMember7();
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    TypeAmount("40.00");
    NewMessages();
    // No letter function is set yet: the payment is saved all the same, and then comes the message
    // that letters are not available.
    form->LetterBtn->click();
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 1);
    EXPECT_EQ(NewMessages(), "Form letters are not available: the letters part of the program is not installed.");

    QStringList asked;
    // With the function set, the same button passes on a letter group and a selection that names
    // the transaction by its key.
    form->ChooseAndMergeLetter = [&asked](const QString& group, const QString& selection) { asked << group << selection; };
    form->LetterBtn->click();
    EXPECT_EQ(asked, QStringList({"D", QStringLiteral("Member_Transaction.Transaction_Table_ID=%1").arg(trans)}));
}

TEST_F(FrameFixtureOnTheBase, TheEmailAddressIsAskedUntilValidAndWrittenByTheSave) {
    StartOnMember7();
    // Written straight to the database after the member was loaded. The prompt below still shows
    // no first name, so it does not come from this update.
    Exec("update MEMBER set FIRST_NAME = 'ANN', MI = 'Q' where MEMBER_TABLE_ID = 7");
    EXPECT_EQ(form->EmailPopupCaption(), "Email Address: None on file");

    // Cancelled: the silent abort.
    TDialogTestHook::PushInputCancel();
    form->ChangeEmailItem->trigger();
    // The prompt is the only message: cancelling adds neither an error nor a confirmation.
    EXPECT_EQ(NewMessages(), "Please enter a valid Email Address for KANE,  ");

    struct TCase {
        const char* typed;
        const char* stored;
        const char* message;
    };
    // One address without an @ sign, one with a space and one that is accepted. The first two
    // leave the stored address empty.
    for (const TCase& c : {TCase{"ann.kane", "", "Sorry, this is not a valid email address."},
                           TCase{"ann kane@example.org", "", "Sorry, this is not a valid email address."},
                           TCase{"ann.kane@example.org", "ann.kane@example.org", ""}}) {
        // Queued before the command, which asks for the address while it runs.
        TDialogTestHook::PushInput(QString::fromLatin1(c.typed));
        form->ChangeEmailItem->trigger();
        const QString shown = NewMessages();
        // Messages are joined with " | " and the first is the prompt, so section 1 onward leaves
        // what followed it, an empty string for the accepted address.
        EXPECT_EQ(shown.section(" | ", 1), QString::fromLatin1(c.message)) << c.typed;
        EXPECT_EQ(Scalar("select coalesce(HOME_E_MAIL, '') from MEMBER where MEMBER_TABLE_ID = 7").toString(),
                  QString::fromLatin1(c.stored))
            << c.typed;
    }
    EXPECT_EQ(form->EmailPopupCaption(), "Email Address: ann.kane@example.org");
    EXPECT_FALSE(form->EReceiptButton->isVisible()) << "hidden in this layer";

    // E-Receipt with a valid address asks nothing and receipts for e-mail.
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    TypeAmount("40.00");
    QList<bool> printed;
    // Replaces the printing of the receipt and keeps the flag that tells e-mail from paper.
    form->PrintReceipt = [&printed](TCustDuesActivityForm&, bool doEmail) { printed << doEmail; };
    NewMessages();
    // click() works on a hidden button as long as it is enabled, so the handler can be tried
    // although the button is not shown.
    form->EReceiptButton->click();
    EXPECT_EQ(NewMessages(), "");
    EXPECT_EQ(printed, QList<bool>({true}));
    EXPECT_TRUE(form->FormReadOnly());
}

class RecordingHost : public TRecordScreenHost {
public:
    // Logs the class of the calling screen, the two flags as 0 or 1 and the member key:
    // "TDuesActivityForm 0 0 -1" means neither saving nor editing, with -1 passed as the key.
    void KeepMemberAndDuesReconciled(QWidget* form, bool saving, bool editing, int memberTableID) override {
        calls << QStringLiteral("%1 %2 %3 %4")
                     .arg(QString::fromLatin1(form->metaObject()->className()))
                     .arg(saving)
                     .arg(editing)
                     .arg(memberTableID);
    }
    QStringList calls;
};

TEST_F(FrameFixture, NewRepeatAndFindKeepTheMemberScreenOnTheSameMember) {
    RecordingHost host;
    SetRecordScreenHost(&host);
    form->OpenBatch(1, false);
    form->StartWithNoTrans();
    memberToChoose = 0;
    // With 0 as the chosen member no transaction is started and the host hears nothing.
    form->NewTransButton->click();
    EXPECT_TRUE(host.calls.isEmpty()) << "no member chosen";
    memberToChoose = 7;
    form->NewTransButton->click();
    EXPECT_EQ(host.calls, QStringList({"TDuesActivityForm 0 0 -1"}));
    form->PriorMemberBtn->click();
    form->ChooseTransaction = [](TCustDuesActivityForm&) { return 500; };
    form->FindTransButton->click();
    // -1 stands for no transaction chosen.
    form->ChooseTransaction = [](TCustDuesActivityForm&) { return -1; };
    form->FindTransButton->click();
    // One call each for the new transaction, the prior member and the found transaction 500; the
    // search that ended without a choice adds none.
    EXPECT_EQ(host.calls.size(), 3) << host.calls.join(", ").toStdString();

    // Coming back to the screen reconciles too.
    host.calls.clear();
    QWidget other;
    // A second window takes the activation away, so that activating the form again is a real
    // change.
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    form->activateWindow();
    QApplication::processEvents();
    // The host is a local object and is taken out before the ASSERT, which could end the test
    // early.
    SetRecordScreenHost(nullptr);
    ASSERT_TRUE(form->isActiveWindow()) << "the platform does not activate windows";
    EXPECT_EQ(host.calls, QStringList({"TDuesActivityForm 0 0 -1"}));
}

TEST_F(FrameFixture, CtrlDeleteAndCtrlInsertAreSwallowedOnGridsThatDoNotTakeThem) {
    StartOnMember7();
    // Sends a ShortcutOverride event and reports whether the grid took it. A new key event starts
    // out as accepted, so it is set to ignored first; otherwise the result would be true for a
    // grid that does nothing.
    const auto swallowed = [](QWidget* grid, Qt::Key key) {
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::ControlModifier);
        override.ignore();
        QApplication::sendEvent(grid, &override);
        return override.isAccepted();
    };
    struct TCase {
        QWidget* grid;
        Qt::Key key;
        bool swallowed;
    };
    for (const TCase& c : {TCase{form->UnpaidChargeGrid, Qt::Key_Delete, true},
                           TCase{form->PaidChargeGrid, Qt::Key_Insert, true},
                           TCase{form->FieldChangeGrid, Qt::Key_Delete, true},
                           TCase{form->NotesGrid, Qt::Key_Delete, false},
                           TCase{form->NotesGrid, Qt::Key_Insert, false}})
        EXPECT_EQ(swallowed(c.grid, c.key), c.swallowed) << c.grid->objectName().toStdString() << " " << c.key;
    // The answer for the notes grid follows its data set: with deletes forbidden Ctrl+Delete is
    // swallowed, while Ctrl+Insert still passes.
    module->NoteBDS.SetAllowDeletes(false);
    EXPECT_TRUE(swallowed(form->NotesGrid, Qt::Key_Delete));
    EXPECT_FALSE(swallowed(form->NotesGrid, Qt::Key_Insert));
    // Other keys pass.
    QKeyEvent plain(QEvent::ShortcutOverride, Qt::Key_Delete, Qt::NoModifier);
    // Ignored first for the same reason as in the lambda above.
    plain.ignore();
    QApplication::sendEvent(form->UnpaidChargeGrid, &plain);
    EXPECT_FALSE(plain.isAccepted());
}

TEST_F(FrameFixture, AMinimisedScreenGetsItsHeightBack) {
    form->resize(900, 700);
    form->setWindowState(Qt::WindowMinimized);
    // This resize happens while the screen is minimised, so 120 must not become the remembered
    // height.
    form->resize(900, 120);
    form->setWindowState(Qt::WindowNoState);
    // The height from before minimising returns, 700 and not 120.
    EXPECT_EQ(form->height(), 700);
}

}  // namespace
}  // namespace entry::test
