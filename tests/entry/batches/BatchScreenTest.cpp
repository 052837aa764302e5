// The receipt-batch screen over a fresh database: which batches the preferences list (a batch shared
// with the user is his own), the display modes at the limit, the selection after the scroll delay,
// closing and re-opening several batches, finding a batch outside the list, and a move refused when
// another workstation changed the transaction since the list was read.
#include "entry/batches/BatchDelete.h"
#include "entry/batches/BatchNGo.h"
#include "entry/batches/BatchNew.h"
#include "entry/batches/tvnSearchBatch.h"
#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/scaling/DPIUtil.h"

#include <QTimer>
#include "support/ModalDialogDriver.h"
#include "entry/payment/DebounceTimer.h"
#include "platform/data/DatabaseError.h"
#include "support/SecondAttachment.h"
#include "support/dues/DuesModuleFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QSplitter>
#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <algorithm>

namespace entry::test {
namespace {

// A scroll delay that fires only when the test says so.
class ManualTimer : public IDebounceTimer {
public:
    // The delay is ignored, so no real time passes in the tests; a restart while active changes
    // nothing.
    void Start(int) override { active = true; }
    void Stop() override { active = false; }
    bool IsActive() const override { return active; }
    // Does nothing unless the timer was started and has a handler. It does not clear active
    // itself; that is left to a call of Stop.
    void Fire() {
        if (active && OnTimeout)
            OnTimeout();
    }
    bool active = false;
};

// Adds five batches, 10 to 14, to the base fixture's batches 1 and 2. They differ in owner,
// sharing, closed state, period and date, so that each preference drops a different set. Show
// applies preferences and lists again; Listed and Row read the outcome from the grid, Shown from
// the dialogs and Reconciled from the table.
class BatchScreen : public dues::test::DuesModuleFixture {
protected:
    void SetUp() override {
        DuesModuleFixture::SetUp();
        options[QStringLiteral("WorkingPeriod")] = QStringLiteral("03/2024");
        options[QStringLiteral("FirstOpenPeriod")] = QStringLiteral("03/2024");
        // The options are in place before the form is built. March and April 2024 are open, so
        // batch 14 lies in an open period outside the working one, while batch 2, of 02/2024, lies
        // in a closed period.
        options[QStringLiteral("LastOpenPeriod")] = QStringLiteral("04/2024");
        // key, name, owner, closed, period, creation date
        AddBatch(10, "MINE", "CASHIER", "F", "2024-03-31", "2024-03-01");
        AddBatch(11, "SHARED WITH ME", "OTHER", "F", "2024-03-31", "2024-03-05");
        AddBatch(12, "SHARED ELSEWHERE", "OTHER", "F", "2024-03-31", "2024-03-10");
        AddBatch(13, "MINE CLOSED", "CASHIER", "T", "2024-03-31", "2024-03-15");
        AddBatch(14, "MINE APRIL", "CASHIER", "F", "2024-04-30", "2024-03-20");
        // Batch 11 is shared with CASHIER and so counts as his own; batch 12 is shared with THIRD
        // and does not.
        Exec("insert into USER_TRANSACTION_BATCH values (11, 'CASHIER')");
        Exec("insert into USER_TRANSACTION_BATCH values (12, 'THIRD')");
        screen_ = std::make_unique<TCustomBatchNGoForm>();
        auto timer = std::make_unique<ManualTimer>();
        // Ownership passes to the form two lines down, so this plain pointer is good only while
        // that form lives. Once screen_ is reset or replaced, timer_ must not be used.
        timer_ = timer.get();
        screen_->SetScrollDelayTimer(std::move(timer));
        // The permissions stay the same for all tests here; what is listed is varied through the
        // preferences that Show sets.
        record_.MyBatchesOnlyPermission = record_.OpenBatchesOnlyPermission = true;
        record_.UserPeriodPermission = prAny;
        screen_->Preferences = &record_;
        Show(false, false, prAny);
    }
    void TearDown() override {
        // The form goes first, while the database and options it works on still exist.
        screen_.reset();
        DuesModuleFixture::TearDown();
    }
    void AddBatch(int id, const char* name, const char* owner, const char* closed, const char* period, const char* date) {
        // The key fills %1, then one call with five strings fills %2 to %6 together, so a percent
        // sign in a name is not mistaken for a placeholder.
        Exec(QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_OWNER, "
                            "RECONCILED, BATCH_PERIOD, BATCH_DATE) values (%1, '%2', '%3', '%4', '%5', '%6')")
                 .arg(id)
                 .arg(QString::fromLatin1(name), QString::fromLatin1(owner), QString::fromLatin1(closed),
                      QString::fromLatin1(period), QString::fromLatin1(date)));
    }
    // Keys run upwards from firstKey, with transaction numbers 9000 higher: a count of 3 from 700
    // gives keys 700 to 702 and numbers 9700 to 9702. All belong to member 7. Calls within one
    // test need key ranges that do not overlap.
    void AddTransactions(int batch, int count, int firstKey) {
        for (int i = 0; i < count; ++i)
            Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                                "TRANSACTION_BATCH_TABLE_ID, TRANSACTION_NUMBER, ACTIVITY_CODE, STATUS) "
                                "values (%1, 7, %2, %3, 'P', 0)")
                     .arg(firstKey + i)
                     .arg(batch)
                     .arg(9000 + firstKey + i));
    }
    // Sets every preference on each call, so nothing carries over from an earlier one, then lists
    // the batches again. The range of 4 to 10 March is always filled in but counts only when dates
    // is true.
    void Show(bool mine, bool open, TPeriodRestriction period, bool dates = false) {
        record_.MyBatchesOnlyPreference = mine;
        record_.OpenBatchesOnlyPreference = open;
        record_.UserPeriodPreference = period;
        record_.BatchDateRestriction = dates;
        record_.FromBatchDate = QDate(2024, 3, 4);
        record_.TobatchDate = QDate(2024, 3, 10);
        screen_->ResetBatches();
    }
    // The batch key is kept under Qt::UserRole in column 0. The keys are sorted so that
    // comparisons do not depend on the order of the grid.
    QList<int> Listed() {
        QList<int> ids;
        for (int row = 0; row < screen_->BatchGRD->model()->rowCount(); ++row)
            ids << screen_->BatchGRD->model()->index(row, 0).data(Qt::UserRole).toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Gives -1 for a batch that is not listed. Rows can shift whenever the list is read again, so
    // the tests look the row up at each use instead of keeping it.
    int Row(int id) {
        for (int row = 0; row < screen_->BatchGRD->model()->rowCount(); ++row)
            if (screen_->BatchGRD->model()->index(row, 0).data(Qt::UserRole).toInt() == id)
                return row;
        return -1;
    }
    // Joins the texts of all dialogs since the last reset. Comparing with a single text therefore
    // also proves that just one dialog came up, and an empty string that none with a text did.
    QString Shown() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts.join(QStringLiteral(" | "));
    }
    QString Reconciled(int id) {
        return Scalar(QStringLiteral("select RECONCILED from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = %1").arg(id))
            .toString();
    }

    // The form holds the address of this record, so it is declared before screen_ and destroyed
    // after it.
    TPermissionRecord record_;
    // The generic layer: the edition's rules are tested with the edition rules.
    std::unique_ptr<TCustomBatchNGoForm> screen_;
    ManualTimer* timer_ = nullptr;
};

// Batch 2 is closed and belongs to 02/2024, so it shows only when nothing is restricted. For the
// dates, batch 11 of 5 March and batch 12 of 10 March, the last day, are in, while batch 10 of 1
// March is too early. In the combined case 1 and 12 drop out as not his own, 13 as closed and 14
// as April, leaving 10 and 11.
TEST_F(BatchScreen, ThePreferencesAloneAndCombined) {
    struct Case {
        const char* name;
        bool mine, open;
        TPeriodRestriction period;
        bool dates;
        QList<int> listed;
    } cases[] = {
        {"everything", false, false, prAny, false, {1, 2, 10, 11, 12, 13, 14}},
        // own: owned or shared with the user; a batch shared with someone else is not
        {"my batches", true, false, prAny, false, {10, 11, 13, 14}},
        {"open batches", false, true, prAny, false, {1, 10, 11, 12, 14}},
        {"working period", false, false, prWorking, false, {1, 10, 11, 12, 13}},
        {"open periods", false, false, prOpen, false, {1, 10, 11, 12, 13, 14}},
        // the to-date counts to its end
        {"dates", false, false, prAny, true, {11, 12}},
        {"mine, open, working period", true, true, prWorking, false, {10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.mine, c.open, c.period, c.dates);
        EXPECT_EQ(Listed(), c.listed);
    }
}

TEST_F(BatchScreen, DisplayModesAtTheLimitAndOneAbove) {
    AddTransactions(10, 3, 700);
    // Three transactions against a limit of 3 still count as normal: the limit itself is allowed.
    screen_->TransactionDisplayLimit = 3;
    ASSERT_TRUE(screen_->LocateBatch(10));
    EXPECT_EQ(screen_->DisplayTransactions(true), tmNormal);
    EXPECT_EQ(screen_->TransPages->currentWidget(), screen_->GridSheet);
    EXPECT_EQ(screen_->TransactionGrid->model()->rowCount(), 3);
    // The same three are now one above the limit, so the large page replaces the grid and no rows
    // are loaded.
    screen_->TransactionDisplayLimit = 2;
    EXPECT_EQ(screen_->DisplayTransactions(true), tmLarge);
    EXPECT_EQ(screen_->TransPages->currentWidget(), screen_->LargeSheet);
    EXPECT_EQ(screen_->TransactionGrid->model()->rowCount(), 0);
    // Queued before the click, because the question is asked while the click is being handled.
    // After Yes the rows are loaded although the limit is still 2.
    TDialogTestHook::Push(mrYes);  // "This could take some time, continue?"
    screen_->bbDisplay->click();
    EXPECT_EQ(screen_->TransMode, tmNormal);
    EXPECT_EQ(screen_->TransactionGrid->model()->rowCount(), 3);
    ASSERT_TRUE(screen_->LocateBatch(11));
    // Batch 11 has no transactions, which is a mode of its own with a blank page, not an empty
    // grid.
    EXPECT_EQ(screen_->DisplayTransactions(false), tmNone);
    EXPECT_EQ(screen_->TransPages->currentWidget(), screen_->BlankSheet);
}

// The transactions follow the cursor only after the delay; with one batch selected the selection
// follows the cursor, two Ctrl-selected batches stay selected.
TEST_F(BatchScreen, TheSelectionFollowsTheCursorAfterTheDelay) {
    // Batch 10 gets two transactions and batch 11 none, so the row count of the grid tells which
    // batch is being displayed.
    AddTransactions(10, 2, 700);
    screen_->LocateBatch(11);
    screen_->DisplayTransactions(true);
    // Moving the cursor only starts the timer. The grid still shows the zero rows of batch 11
    // until Fire is called.
    screen_->BatchGRD->setCurrentIndex(screen_->BatchGRD->model()->index(Row(10), 0));
    EXPECT_TRUE(timer_->IsActive());
    EXPECT_EQ(screen_->TransactionGrid->model()->rowCount(), 0) << "nothing re-read before the rest";
    timer_->Fire();
    EXPECT_EQ(screen_->TransactionGrid->model()->rowCount(), 2);
    EXPECT_EQ(screen_->SelectedBatchIDs(), QList<int>{10});

    // Imitates a Ctrl-click in two steps: the row of 12 is added to the selection, then the cursor
    // moves there with NoUpdate, which leaves the selection alone. A plain setCurrentIndex on the
    // view could have replaced it.
    screen_->BatchGRD->selectionModel()->select(screen_->BatchGRD->model()->index(Row(12), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    screen_->BatchGRD->selectionModel()->setCurrentIndex(screen_->BatchGRD->model()->index(Row(12), 0), QItemSelectionModel::NoUpdate);
    // With two batches selected, the elapsed delay must not reduce the selection to the batch
    // under the cursor.
    timer_->Fire();
    QList<int> selected = screen_->SelectedBatchIDs();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QList<int>{10, 12}));
}

// Three selected of which one is closed already: the two open ones close; the list keeps them when
// closed batches are shown.
TEST_F(BatchScreen, ClosingThreeSelectedChangesTheTwoOpenOnes) {
    // Making 10 current also selects it; 11 and 13 are then added to it, hence the three counted
    // below.
    screen_->BatchGRD->setCurrentIndex(screen_->BatchGRD->model()->index(Row(10), 0));
    for (int id : {11, 13})
        screen_->BatchGRD->selectionModel()->select(screen_->BatchGRD->model()->index(Row(id), 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(screen_->SelectedBatchIDs().size(), 3);
    // The answer has to be waiting before the click that asks the question.
    TDialogTestHook::Push(mrYes);
    screen_->ReconcileBTN->click();
    // The question counts every selected batch, the one closed already included.
    EXPECT_EQ(Shown(), QStringLiteral("Close 3 selected batches?"));
    for (int id : {10, 11, 13})
        EXPECT_EQ(Reconciled(id), QStringLiteral("T")) << id;
    // Closing writes a date as well as the flag. AddBatch leaves RECONCILE_DATE null, so the null
    // still found on batch 13 shows that it was not closed a second time.
    EXPECT_EQ(Count("select count(*) from TRANSACTION_BATCH where RECONCILED = 'T' and RECONCILE_DATE is not null "
                    "and TRANSACTION_BATCH_TABLE_ID in (10, 11)"),
              2);
    EXPECT_EQ(Count("select count(*) from TRANSACTION_BATCH where RECONCILE_DATE is null and TRANSACTION_BATCH_TABLE_ID = 13"), 1)
        << "the batch closed already is left alone";
}

TEST_F(BatchScreen, ClosingStopsAtTheBatchOfAnUnsavedPayment) {
    TBatchList list(*database_);
    try {
        // The fourth argument names the batch that holds the unsaved payment, here 11. The keys
        // are handled in the order given: 10 is closed, 11 raises the error and 12 is never
        // reached. Putting 11 in the middle lets the checks below tell these three outcomes apart.
        list.SetClosed({10, 11, 12}, true, QDate(2024, 3, 31), 11, QDateTime::currentDateTime());
        ADD_FAILURE() << "the batch with the unsaved payment was closed";
    } catch (const EDatabaseError& e) {
        // The text is compared in full, including its leading space.
        EXPECT_EQ(e.Message(), " Batch SHARED WITH ME cannot be closed.  A payment has been created but not saved in "
                               "this batch.  Please save this payment and try again.");
    }
    EXPECT_EQ(Reconciled(10), "T") << "batches handled before it stay changed";
    EXPECT_EQ(Reconciled(11), "F");
    EXPECT_EQ(Reconciled(12), "F");
}

TEST_F(BatchScreen, ABatchOfAClosedPeriodIsNotReopened) {
    // Batch 2 belongs to 02/2024, before the first open period of 03/2024, and is closed, so the
    // button would have to reopen it.
    screen_->BatchGRD->setCurrentIndex(screen_->BatchGRD->model()->index(Row(2), 0));
    screen_->BatchGRD->selectRow(Row(2));
    EXPECT_FALSE(screen_->ReconcileBTN->isEnabled());
    TDialogTestHook::Push(mrOk);
    // Calls the handler directly, because a click on a disabled button does nothing. The handler
    // refuses by itself, with a message.
    screen_->ReconcileBTNClick();
    EXPECT_EQ(Shown(), "This batch cannot be edited.  The reporting period for this batch (02/2024) has been closed.");
    EXPECT_EQ(Reconciled(2), "T");
    // The batch list keeps the same rule without the screen, so callers that go round the button
    // are refused too. The 0 matches none of the batches, so no unsaved payment plays a part.
    EXPECT_THROW(TBatchList(*database_).SetClosed({2}, false, QDate(2024, 3, 31), 0, QDateTime::currentDateTime()),
                 EDatabaseError);
}

TEST_F(BatchScreen, AFoundBatchOutsideTheListIsRefused) {
    // These preferences list only 10 and 11. Batch 12 exists in the table but not in the list, and
    // that is enough for it to be refused.
    Show(true, true, prWorking);
    EXPECT_THROW(screen_->FindBatchFound(12), EDatabaseError);
    // Called a second time to read the message, which EXPECT_THROW does not give access to.
    try {
        screen_->FindBatchFound(12);
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Unable to find batch");
    }
    EXPECT_NO_THROW(screen_->FindBatchFound(11));
    EXPECT_EQ(screen_->CurrentBatchID(), 11);
}

// Two workstations: the other edits the transaction after this one read the list; the move is refused
// and nothing moves. Read again, the move goes through.
TEST_F(BatchScreen, AMoveOfATransactionChangedElsewhereIsRefused) {
    AddTransactions(10, 1, 700);
    // The other workstation will change this payment and not the MEMBER_TRANSACTION row, so the
    // test also shows that a change to a payment counts as a change to its transaction.
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, APPLIED) values (800, 700, 25, 'F')");
    screen_->LocateBatch(10);
    screen_->DisplayTransactions(true);
    screen_->TransactionGrid->setCurrentIndex(screen_->TransactionGrid->model()->index(0, 0));
    int offered = 0;
    // Takes the place of the user's choice of a target. It notes how many batches were offered and
    // picks 11, or returns -1 if 11 is not among them.
    screen_->ChooseMoveTarget = [&offered](const QList<TBatchRow>& targets) {
        offered = int(targets.size());
        for (const TBatchRow& t : targets)
            if (t.ID == 11)
                return 11;
        return -1;
    };
    {
        // The test's own attachment is closed before the second one opens the same database. The
        // block ends the second one's life before the move is tried.
        db_->CloseAttachment();
        SecondAttachment other(db_->Path());
        other.Rows(QStringLiteral("update PAYMENT set PAYMENT_AMOUNT = 30 where PAYMENT_TABLE_ID = 800"));
    }
    // Answers the message that refuses the move.
    TDialogTestHook::Push(mrOk);
    screen_->MoveTransBtn->click();
    EXPECT_TRUE(Shown().contains("changed at another workstation")) << Shown().toStdString();
    EXPECT_EQ(Count("select TRANSACTION_BATCH_TABLE_ID from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = 700"), 10);
    // Of the seven batches, 10 is the transaction's own, 2 and 13 are closed and 14 belongs to
    // April. The count also shows that the target was chosen first and the move refused after
    // that.
    EXPECT_EQ(offered, 3) << "the open batches of the period other than its own: 1, 11, 12";

    // Clears the refusal from the record, otherwise the check below for no dialog at all would
    // still see it.
    TDialogTestHook::Reset();
    screen_->bbRefreshClick();
    // The row is made current again after the refresh, as the move works on the current
    // transaction.
    screen_->TransactionGrid->setCurrentIndex(screen_->TransactionGrid->model()->index(0, 0));
    screen_->MoveTransBtn->click();
    EXPECT_EQ(Shown(), QString());
    EXPECT_EQ(Count("select TRANSACTION_BATCH_TABLE_ID from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = 700"), 11);
}

}  // namespace
}  // namespace entry::test

namespace entry::test {
namespace {

// An empty batch goes only on Yes; a batch with transactions only on Yes to the warning, then through
// the delete run, and its row goes when nothing is left of it.
TEST_F(BatchScreen, DeletingABatchAsksAndOnlyYesDeletes) {
    // The cases build on each other: No leaves the batch in place for the Yes that follows. Batch
    // 11 gets transaction 700 in the third case and keeps it, then 701 in the fourth, so the last
    // deletion has two transactions to remove. key goes up with each insert to keep the keys
    // apart.
    struct Case {
        int batch;
        int transactions;
        TModalResult answer;
        bool deleted;
    } cases[] = {{10, 0, mrNo, false}, {10, 0, mrYes, true}, {11, 1, mrNo, false}, {11, 1, mrYes, true}};
    int key = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.batch).arg(c.answer == mrYes ? "Yes" : "No").toStdString());
        TDialogTestHook::Reset();
        if (c.transactions)
            AddTransactions(c.batch, c.transactions, key++);
        screen_->ResetBatches();
        ASSERT_TRUE(screen_->LocateBatch(c.batch));
        screen_->DisplayTransactions(true);
        TDialogTestHook::Push(c.answer);
        bool ran = false;
        // Only Yes on a batch with transactions opens the delete form, so the handler is
        // registered for that case alone.
        if (c.transactions && c.answer == mrYes)
            modal_dialogs::WhenModal<TBatchDeleteForm>([&ran](TBatchDeleteForm* form) {
                ran = true;
                form->OKBtn->click();
                // The form stays open after its run, so it is closed here to end the modal loop
                // and let the outer click return.
                form->CloseBtn->click();
            });
        screen_->DeleteBatchBTN->click();
        // Proves both directions: the delete run took place where it was expected and nowhere
        // else.
        EXPECT_EQ(ran, c.transactions && c.answer == mrYes);
        // Stops the test if nothing was asked, since element 0 is read next. More than one dialog
        // is allowed.
        ASSERT_GE(TDialogTestHook::Shown().size(), 1u);
        EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(
            c.transactions ? "You have chosen to delete a batch that contains transactions." : "Are you sure you want "
                                                                                                 "to delete this Batch?"));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = %1")
                            .arg(c.batch)),
                  c.deleted ? 0 : 1);
        // The table was checked just above; this checks that the grid agrees, -1 meaning the row
        // has gone.
        EXPECT_EQ(Row(c.batch) == -1, c.deleted);
    }
}

TEST_F(BatchScreen, AChangedFirstOpenPeriodIsTakenUp) {
    Show(false, false, prOpen);
    EXPECT_EQ(Listed(), (QList<int>{1, 10, 11, 12, 13, 14}));
    // Unchanged: nothing is said, nothing read again.
    screen_->CheckForFirstOpenPeriodChange(true, false);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    // Closes March by moving the first open period to April, behind the back of the form that is
    // already open.
    options[QStringLiteral("FirstOpenPeriod")] = QStringLiteral("04/2024");
    TDialogTestHook::Push(mrOk);
    screen_->CheckForFirstOpenPeriodChange(true, false);
    EXPECT_EQ(Shown(), "The default period settings have been changed since this form was last opened.  The period "
                       "settings on this form will now be updated accordingly.");
    // The period is held as the last day of its month, so 04/2024 becomes 30 April.
    EXPECT_EQ(screen_->FirstOpenPeriodDate, QDate(2024, 4, 30));
    // The five March batches drop out. Batch 14 stays because the first open period is itself
    // still open.
    EXPECT_EQ(Listed(), QList<int>{14});
}

TEST_F(BatchScreen, OpeningOnARecordNeedsItsKeys) {
    // The record type is matched regardless of case: lower case works here, and upper case below
    // gets as far as reading the key. A key that is not a number raises an error, while an unknown
    // type only shows a message.
    screen_->GetFormRecord(QStringLiteral("receipt"), {QStringLiteral("TRANSACTION_BATCH_TABLE_ID=11")});
    EXPECT_EQ(screen_->CurrentBatchID(), 11);
    EXPECT_THROW(screen_->GetFormRecord(QStringLiteral("RECEIPT"), {QStringLiteral("TRANSACTION_BATCH_TABLE_ID=x")}),
                 EDatabaseError);
    TDialogTestHook::Push(mrOk);
    screen_->GetFormRecord(QStringLiteral("OTHER"), {});
    EXPECT_EQ(Shown(), "Missing correct search field information.");
}

}  // namespace
}  // namespace entry::test

namespace entry::test {
namespace {

// Find Batch: the search offers the user's own batches (owned or shared) when the list shows only
// his; the one picked becomes the current batch; one outside the list is refused.
TEST_F(BatchScreen, FindBatchSearchesAndPositions) {
    // "SHARED" finds 11 and 12, which is not a single hit, so the search is cancelled and 10 stays
    // current. Limited to his own batches the same word finds only 11, which is then picked. "MINE
    // CLOSED" finds 13 until the search is limited to open batches.
    struct Case {
        bool mine, openOnly;
        const char* typed;
        int rows;     // what the search finds
        int current;  // the current batch afterwards
        const char* message;
    } cases[] = {
        {false, false, "SHARED", 2, 10, ""},
        {false, false, "SHARED WITH ME", 1, 11, ""},
        {true, false, "SHARED", 1, 11, ""},
        {false, false, "MINE CLOSED", 1, 13, ""},
        {false, true, "MINE CLOSED", 0, 10, ""},
    };
    // The search form is made once and keeps the handler it was made with: one handler for all cases.
    const Case* current = nullptr;
    int rows = -1;
    // current is captured by reference, so the one handler sees the case the loop is at when the
    // form is shown.
    screen_->FindBatchDlg->OnShow = [&rows, &current](QObject*, TtvnSearchForm* shown) {
        // Put off until the form is on display, since the clicks below work on a form that is
        // already showing.
        QTimer::singleShot(0, shown, [&rows, &current, shown] {
            auto* form = qobject_cast<TtvnBatchSearchForm*>(shown);
            ASSERT_NE(form, nullptr);
            // The form is reused, so criteria left by the case before must be cleared first.
            form->ClearSearchBitBtn->click();
            form->BatchNameEdit->setText(QString::fromLatin1(current->typed));
            form->SearchBtn->click();
            rows = form->LocalSearchQuery->RecordCount();
            // Accepts only a single hit. With none or several it cancels, so the current batch
            // must stay as it was.
            if (rows == 1)
                form->OKBitBtn->click();
            else
                form->CancelClick();
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.mine ? " mine" : "") + (c.openOnly ? " open" : ""));
        TDialogTestHook::Reset();
        Show(c.mine, false, prAny);
        record_.OpenBatchesOnlyPreference = c.openOnly;  // the search's criterion only; the list keeps 13
        // Each case starts from batch 10, so a cancelled search can be recognised by 10 still
        // being current.
        screen_->LocateBatch(10);
        current = &c;
        // -1 stands for a search that never ran, which the last case's 0 rows could otherwise
        // hide.
        rows = -1;
        screen_->FindBatchBTN->click();
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(Shown(), QString::fromLatin1(c.message));
        EXPECT_EQ(screen_->CurrentBatchID(), c.current);
    }
}

}  // namespace
}  // namespace entry::test

namespace entry::test {
namespace {

// New Batch proposes the name by DefaultBatchNameCode, made unique within the working period, and the
// new batch becomes the default batch (stored, drawn aqua).
TEST_F(BatchScreen, NewBatchProposesAUniqueNameAndBecomesTheDefault) {
    options[QStringLiteral("DefaultBatchNameCode")] = QStringLiteral("X");
    options[QStringLiteral("ForceUniqueBatchName")] = QStringLiteral("True");
    // X is taken, and so is X_1, although that batch is closed, so X_2 is the first free name.
    // Both belong to OTHER and are not listed under the preferences used below, so the name cannot
    // be made unique by looking at the list alone.
    AddBatch(20, "X", "OTHER", "F", "2024-03-31", "2024-03-02");
    AddBatch(21, "X_1", "OTHER", "T", "2024-03-31", "2024-03-03");
    // Built anew once the name options are set. This form gets no ManualTimer, and timer_ pointed
    // into the old form, so the rest of the test leaves it alone.
    screen_ = std::make_unique<TCustomBatchNGoForm>();
    screen_->Preferences = &record_;
    Show(true, true, prWorking);
    int stored = 0;
    // Catches the key that would be stored as the default, to be compared with the key of the new
    // row.
    screen_->StoreDefaultBatch = [&stored](int id) { stored = id; };
    QString proposed;
    modal_dialogs::WhenModal<TBatchNewForm>([&proposed](TBatchNewForm* dialog) {
        proposed = dialog->BatchNameEDT->text();
        // The box comes up ticked, so accepting the dialog unchanged is what makes the batch the
        // default.
        EXPECT_TRUE(dialog->cbBatchDefault->isChecked());
        dialog->OKBtn->click();
    });
    screen_->NewBatchBTN->click();
    EXPECT_EQ(proposed, "X_2");
    const int id = Count("select TRANSACTION_BATCH_TABLE_ID from TRANSACTION_BATCH where BATCH_CODE = 'X_2'");
    ASSERT_NE(id, 0);
    EXPECT_EQ(stored, id);
    EXPECT_EQ(screen_->CurrentBatchID(), id);
    EXPECT_EQ(screen_->BatchGRD->model()->index(Row(id), 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
    EXPECT_EQ(Scalar(QStringLiteral("select BATCH_OWNER || '/' || RECONCILED from TRANSACTION_BATCH where "
                                    "TRANSACTION_BATCH_TABLE_ID = %1").arg(id)).toString(),
              "CASHIER/F");
}

// Batch details count and add up the batch's transactions and payments, voided ones left out, with the
// hours and gross of the working fees its payments paid.
TEST_F(BatchScreen, BatchDetailsLeaveOutVoidedTransactions) {
    // Makes transactions 800 to 803; the next statement voids 803, which leaves the three that are
    // counted.
    AddTransactions(10, 4, 800);
    Exec("update MEMBER_TRANSACTION set STATUS = 8192 where TRANSACTION_TABLE_ID = 803");
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT, APPLIED) "
         "values (900, 800, 1150.25, 0, 'T')");
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT, APPLIED) "
         "values (901, 801, 20, 5.5, 'F')");
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT, APPLIED) "
         "values (903, 803, 100, 7, 'T')");  // voided
    // Fees 1 and 2 hang on payment 900 of a live transaction, fee 3 on payment 903 of the voided
    // one. A working fee reaches the batch only through its payment, so voiding the transaction
    // must drop the fee as well.
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, PAYMENT_TABLE_ID, GROSS, HOURS) values (1, 900, 1000, 1200.25)");
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, PAYMENT_TABLE_ID, GROSS, HOURS) values (2, 900, 234.5, 12.5)");
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, PAYMENT_TABLE_ID, GROSS, HOURS) values (3, 903, 99, 9)");
    screen_->ResetBatches();
    ASSERT_TRUE(screen_->LocateBatch(10));
    screen_->DisplayTransactions(true);
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    screen_->BatchDetailsBTN->click();
    // Hours are 1200.25 + 12.5 = 1212.75, shown with one decimal as 1,212.8; gross is 1000 + 234.5
    // = 1,234.50. Payments are 1150.25 + 20 = 1,170.25 and credit is 5.50. Had the voided payment
    // counted, these last two would read 1,270.25 and 12.50.
    EXPECT_EQ(Shown(), QStringLiteral("Details for Batch: \"MINE\"\n\nTransactions:  3\n\nPayments:  2\n\n"
                                      "Hours:  1,212.8\nGross:  $1,234.50\n\nUnapplied Payments:  1\n"
                                      "Applied Payments:  1\n\nTotal Payment Amount:  $1,170.25\nCredit (Short):  $5.50"));

    // An empty batch shows zeros.
    ASSERT_TRUE(screen_->LocateBatch(11));
    screen_->DisplayTransactions(true);
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    screen_->BatchDetailsBTN->click();
    EXPECT_TRUE(Shown().contains("Transactions:  0\n\nPayments:  0\n\nHours:  0.0\nGross:  $0.00")) << Shown().toStdString();

    // No batch listed: nothing to show.
    Exec("delete from USER_TRANSACTION_BATCH");
    Exec("delete from TRANSACTION_BATCH");
    screen_->ResetBatches();
    screen_->DisplayTransactions(true);
    EXPECT_FALSE(screen_->BatchDetailsBTN->isEnabled());
    // The handler is called directly as the button is disabled; with no current batch it raises an
    // error by itself.
    EXPECT_THROW(screen_->BatchDetailsBTNClick(), EDatabaseError);
}

// The splitter cannot hide either part: at least 100 pixels of batches and 50 of transactions stay.
TEST_F(BatchScreen, TheSplitterKeepsBothParts) {
    screen_->resize(900, 700);
    screen_->show();
    // The splitter's sizes mean something only once the window has been shown and laid out.
    QApplication::processEvents();
    QSplitter* splitter = screen_->BatchSplitter;
    ASSERT_EQ(splitter->count(), 2);
    const int total = splitter->sizes()[0] + splitter->sizes()[1];
    // Asks for a lower part of no height at all. The splitter must hold it at its minimum, and the
    // same is then tried from the other end. ScaleToZoom turns the pixel figures into those of the
    // current zoom.
    splitter->setSizes({total, 0});
    EXPECT_GE(splitter->widget(1)->height(), ScaleToZoom(50));
    splitter->setSizes({0, total});
    EXPECT_GE(splitter->widget(0)->height(), ScaleToZoom(100));
}

// "Add Person" makes a member through the payment engine's new-member dialog, offered for open batches.
TEST_F(BatchScreen, AddPersonGoesThroughTheNewMemberDialog) {
    // Batch 13 is closed and 10 is open; otherwise both belong to CASHIER and to the same period,
    // so the closed state is what switches the button.
    ASSERT_TRUE(screen_->LocateBatch(13));
    screen_->DisplayTransactions(true);
    EXPECT_FALSE(screen_->NewMemberBtn->isEnabled()) << "a closed batch takes no one";
    ASSERT_TRUE(screen_->LocateBatch(10));
    screen_->DisplayTransactions(true);
    ASSERT_TRUE(screen_->NewMemberBtn->isEnabled());
    screen_->NewMemberBtn->click();
    // Two separate checks: the dialog was asked for, and exactly one member came out of it in the
    // table.
    EXPECT_TRUE(memberScript.shown);
    EXPECT_EQ(Count("select count(*) from MEMBER where LAST_NAME = 'NEWMAN'"), 1) << Shown().toStdString();
}

}  // namespace
}  // namespace entry::test
