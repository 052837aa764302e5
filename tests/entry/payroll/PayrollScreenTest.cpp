// The payroll-deduction screen driven through its widgets on a real database: the batch it opens
// on (its one batch, the last one used, or the batch dialog after the start timer), a new batch with
// its defaults and the settings of the newest finalized batch, the messages after the report or work
// period changed, rows added for a member, a row without a member, and a fill that fails.
#include "entry/payroll/generate/ORVUPayrollDeductGenPaymentsDlg.h"
#include "entry/payroll/ORVUEXPPayrollDeductionBatchForm.h"
#include "entry/payroll/PayrollDeductionBatchForm.h"
#include "entry/payroll/PayrollDeductionForm.h"
#include "entry/payroll/PayrollGridEditors.h"
#include "entry/payroll/PayrollHotNotes.h"
#include "components/edits/tvnNoticeMemo.h"
#include "db/access/NoBDEDataSets.h"
#include "platform/data/DataSetModel.h"
#include "entry/payroll/tvnWorkingFeeMemberSearchForm.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/edits/DBPictureEdit.h"
#include "support/EditKeys.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "support/ModalDialogDriver.h"
#include "support/entry/PayrollFixture.h"
#include "support/entry/PayrollScreenFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace payroll_test;
using modal_dialogs::WhenModal;

namespace {

// Adds nothing of its own; it gives the suite its name. Open(), the screen, its timer, the chosen
// member and the list of shown messages come from the base fixture.
class PayrollScreen : public PayrollScreenFixture {};

}  // namespace

// One screen is taken through several states without reopening it: the test changes the batches or
// BatchLabelTag, then calls SetBatchQueryParams() to read the batch list again and
// InitializeGrid() to choose the current batch from it.
TEST_F(PayrollScreen, TheScreenOpensOnItsOneBatchOrTheLastUsedOrTheDialog) {
    // One batch: it is current.
    Open();
    // BatchLabelTag holds the key of the current batch, and 0 when there is none. Further down the
    // test also writes it, to play the part of the batch used last.
    EXPECT_EQ(screen->BatchLabelTag, kBatch);
    EXPECT_FALSE(timer->IsActive());
    // The trailing blanks belong to the label's text and are compared here; tests that care for
    // the name alone trim it.
    EXPECT_EQ(screen->lblBatchName->text(), QStringLiteral("ACME FEB 2024        "));
    EXPECT_EQ(screen->WorkPeriodLabel->text(), QStringLiteral("Work Period: Feb 2024        "));
    EXPECT_EQ(screen->ReportPeriodLabel->text(), QStringLiteral("Report Period: Mar 2024        "));
    EXPECT_EQ(screen->PaymentGrid->model()->rowCount(), 1);
    EXPECT_TRUE(screen->bbAddPayment->isEnabled());

    // Several: the last one used, else the dialog on its list once the timer fires.
    Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE, WORK_PERIOD, "
         "REPORT_PERIOD) values (2, 'F', 'BETA', 'OVEXP', '2024-02-29', '2024-03-31')");
    // Batch 3 belongs to CLERK while the screen runs as OVEXP, so it tells the two views apart:
    // three batches for an administrator, two for the user.
    Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE, WORK_PERIOD, "
         "REPORT_PERIOD) values (3, 'F', 'SOMEONE ELSE', 'CLERK', '2024-02-29', '2024-03-31')");
    // An administrator sees every open batch.
    screen->IsAdministrator = true;
    // Changing IsAdministrator alone does not touch the open list; the query has to be run again
    // for the flag to count.
    screen->SetBatchQueryParams();
    EXPECT_EQ(screen->Data.PayrollBatchSDS.RecordCount(), 3);
    screen->IsAdministrator = false;
    screen->BatchLabelTag = 2;
    screen->SetBatchQueryParams();
    screen->InitializeGrid();
    EXPECT_EQ(screen->lblBatchName->text().trimmed(), QStringLiteral("BETA"));
    EXPECT_FALSE(timer->IsActive());
    // Two batches are listed and none is remembered, so there is nothing to choose by: the rows
    // are hidden and the timer is started instead.
    screen->BatchLabelTag = 0;
    screen->InitializeGrid();
    EXPECT_EQ(timer->interval, 500);
    EXPECT_EQ(screen->lblBatchName->text(), QStringLiteral("None Selected    "));
    EXPECT_TRUE(screen->PaymentGrid->isHidden());
    // Set inside the dialog handler and checked afterwards, so the test also fails if the dialog
    // never appears.
    bool listed = false;
    // The handler is put in place before the timer fires, because the dialog runs modally inside
    // Fire() and must be closed from within.
    WhenModal<TPayrollDeductionBatchForm>([&](TPayrollDeductionBatchForm* form) {
        listed = !form->OnDetailsPage();
        EXPECT_EQ(form->BatchGrid->rowCount(), 2) << "another user's batch is not listed";
        form->reject();
    });
    // The test fires the timer itself rather than wait the 500 ms. It has to be inactive
    // afterwards, or the dialog would come up again.
    timer->Fire();
    EXPECT_TRUE(listed);
    EXPECT_FALSE(timer->IsActive());

    // None: the dialog on a new batch.
    Exec("update PAYROLL_BATCH set FINALIZED = 'T'");
    // With every batch finalized the list is empty, so the dialog has nothing to offer and opens
    // on the details page instead.
    screen->SetBatchQueryParams();
    screen->InitializeGrid();
    bool details = false;
    WhenModal<TPayrollDeductionBatchForm>([&](TPayrollDeductionBatchForm* form) {
        details = form->OnDetailsPage();
        form->reject();
    });
    timer->Fire();
    EXPECT_TRUE(details);
    // The three are the fixture's batch and the two inserted above; a fourth would be the rejected
    // new one.
    EXPECT_EQ(Scalar("select count(*) from PAYROLL_BATCH").toInt(), 3) << "a cancelled new batch is not written";
}

// Yes to generating the payments of a new batch opens the wizard on it.
TEST_F(PayrollScreen, YesToGeneratingPaymentsOpensTheWizard) {
    Open();
    WhenModal<TPayrollDeductionBatchForm>([](TPayrollDeductionBatchForm* form) {
        form->BatchNameEdit->setText(QStringLiteral("APRIL"));
        // setText() does not emit textEdited, which Qt keeps for typing by the user, so the signal
        // is raised by hand to pass the name on as typed.
        emit form->BatchNameEdit->textEdited(QStringLiteral("APRIL"));
        form->OKButton->click();
        // The wizard comes up after this dialog has closed, so its handler is set from inside the
        // first one. The modal loop cannot end before this function returns, so the handler is
        // ready in time.
        WhenModal<TPayrollDeductGenPaymentsDlg>([](TPayrollDeductGenPaymentsDlg* wizard) {
            EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Auto Generate Payments"));
            wizard->IntroCancel->click();
        });
    });
    // The answer is queued before the click, since the question is asked and answered while
    // click() is still running.
    TDialogTestHook::Push(mrYes);
    screen->NewBatchButton->click();
    // Comparing the whole list also proves that nothing else was asked or reported on the way.
    EXPECT_EQ(Shown(), (QStringList{TORVUEXPPayrollDeductionForm::kGenerateQuestion}));
}

TEST_F(PayrollScreen, ANewBatchTakesItsDefaultsAndTheNewestFinalizedBatchsSettings) {
    // An active charge gets its description in the new batch, and this one has to be active before
    // the screen opens for the check at the end.
    Exec("update CHARGE_TYPE set ACTIVE_CHARGE = 'T' where CHARGE_CODE = 'AS'");
    // The finalized batch carries values that differ from what a new batch gets by itself, so a
    // copied setting can be told from a default: quantity 9 must not come over, two basic months
    // must. The 'F' in CHARGE_2_CODE is a charge code, not a flag.
    Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, EMPLOYER_CODE, INCLUDE_WORKING_DUES, "
         "INCLUDE_BASIC_DUES, BASIC_MONTHS, INCLUDE_DBS, DB_QTY, DEDUCTION_METHOD_CODE, DISPLAY_GROSS, DISPLAY_COMMENT, "
         "CHARGE_1_CODE, CHARGE_2_CODE, CHARGE_1_QTY, CHECK_AMOUNT) values (5, 'T', 'OLD', 'ZETA', 'T', 'T', 2, 'T', 1, "
         "'N', 'T', 'T', 'AS', 'F', 9, 500)");
    Open();
    WhenModal<TPayrollDeductionBatchForm>([](TPayrollDeductionBatchForm* form) {
        EXPECT_TRUE(form->OnDetailsPage());
        form->BatchNameEdit->setText(QStringLiteral("MARCH"));
        emit form->BatchNameEdit->textEdited(QStringLiteral("MARCH"));
        form->OKButton->click();
    });
    TDialogTestHook::Push(mrNo);  // no payments generated now
    screen->NewBatchButton->click();
    EXPECT_EQ(Shown(), QStringList{TORVUEXPPayrollDeductionForm::kGenerateQuestion});
    // The key is drawn when the batch is stored, so it is looked up by name. A missing row gives a
    // null, which toInt() turns into 0.
    const int key = Scalar("select PAYROLL_BATCH_TABLE_ID from PAYROLL_BATCH where BATCH_CODE = 'MARCH'").toInt();
    ASSERT_GT(key, 0);
    EXPECT_EQ(screen->BatchLabelTag, key);
    // Reads a column of the new batch from the database, so the checks see what was stored and not
    // what the screen holds. A column name cannot be a bound parameter, hence the text
    // substitution.
    auto value = [&](const char* column) {
        return Scalar(QStringLiteral("select %1 from PAYROLL_BATCH where PAYROLL_BATCH_TABLE_ID = %2")
                              .arg(QString::fromLatin1(column))
                              .arg(key));
    };
    // Periods are stored as the last day of their month. The work period is the month before the
    // report period: March 2024 gives 29 February.
    EXPECT_EQ(value("REPORT_PERIOD").toDate(), QDate(2024, 3, 31));
    EXPECT_EQ(value("WORK_PERIOD").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(value("USER_CODE").toString(), QStringLiteral("OVEXP"));
    EXPECT_EQ(value("FINALIZED").toString(), QStringLiteral("F"));
    EXPECT_EQ(value("BATCH_DATE").toDate(), QDate(2024, 3, 15));
    // Copied from the finalized batch:
    EXPECT_EQ(value("INCLUDE_WORKING_DUES").toString(), QStringLiteral("T"));
    EXPECT_EQ(value("BASIC_MONTHS").toInt(), 2);
    EXPECT_EQ(value("DB_QTY").toInt(), 1);
    EXPECT_EQ(value("DEDUCTION_METHOD_CODE").toString(), QStringLiteral("N"));
    EXPECT_EQ(value("DISPLAY_GROSS").toString(), QStringLiteral("T"));
    EXPECT_EQ(value("CHARGE_1_CODE").toString(), QStringLiteral("AS"));
    EXPECT_EQ(value("CHARGE_2_CODE").toString(), QStringLiteral("F"));
    // ... but not the display flags it does not copy, the quantities, the employer or the cheque.
    EXPECT_EQ(value("DISPLAY_COMMENT").toString(), QStringLiteral("F"));
    // The old batch has 9 here; 1 is the new batch's own default.
    EXPECT_EQ(value("CHARGE_1_QTY").toInt(), 1);
    EXPECT_TRUE(value("EMPLOYER_CODE").isNull());
    EXPECT_TRUE(value("CHECK_AMOUNT").isNull());
    // The descriptions are read from the screen's data set, which is still on the new batch. Both
    // charge codes were copied, but just the active one is described.
    TDataSet& batch = screen->Data.PayrollBatchSDS;
    EXPECT_EQ(batch.FieldByName(QStringLiteral("C1_DESCRIPTION"))->AsString(), QStringLiteral("ASSESSMENT"));
    EXPECT_TRUE(batch.FieldByName(QStringLiteral("C2_DESCRIPTION"))->AsString().isEmpty())
            << "an inactive charge gets no description";
}

// The dialog is gone through twice with one period changed each time, so each message can be tied
// to its own change. The batch has a stored row, which is what makes the change worth announcing.
TEST_F(PayrollScreen, ChangedPeriodsOfABatchWithRowsAreAnnounced) {
    Open();
    WhenModal<TPayrollDeductionBatchForm>([](TPayrollDeductionBatchForm* form) {
        form->ReportPeriodSpin->SetPeriodDate(QDate(2024, 4, 30));
        form->OKButton->click();
    });
    // The announcement is a message box inside the click, so its OK must be waiting beforehand.
    TDialogTestHook::Push(mrOk);
    screen->bbEditBatchDetails->click();
    EXPECT_EQ(Shown(), QStringList{TPayrollBatchRules::kReportPeriodChanged});
    EXPECT_EQ(screen->ReportPeriodLabel->text(), QStringLiteral("Report Period: Apr 2024        "));

    // Empties the record of shown messages; otherwise the second comparison would find the first
    // announcement as well.
    TDialogTestHook::Reset();
    WhenModal<TPayrollDeductionBatchForm>([](TPayrollDeductionBatchForm* form) {
        form->WorkPeriodSpin->SetPeriodDate(QDate(2024, 3, 31));
        form->OKButton->click();
    });
    TDialogTestHook::Push(mrOk);
    screen->bbEditBatchDetails->click();
    EXPECT_EQ(Shown(), QStringList{TPayrollBatchRules::kWorkPeriodChanged});
    EXPECT_EQ(Scalar("select WORK_PERIOD from PAYROLL_BATCH where PAYROLL_BATCH_TABLE_ID = 1").toDate(),
              QDate(2024, 3, 31));
    // The batch has moved to March while its row stays in February: the message tells the user,
    // and the row is left alone.
    EXPECT_EQ(Scalar("select WORK_PERIOD from WORKING_FEE where WORKING_FEE_TABLE_ID = 11").toDate(),
              QDate(2024, 2, 29))
            << "existing rows keep their work period";
}

// The member search is answered by the fixture with chosenMember, which is member 8 until the test
// changes it.
TEST_F(PayrollScreen, InsertNewAddsARowForTheChosenMember) {
    Open();
    screen->bbAddPayment->click();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(" | ").toStdString();
    ASSERT_EQ(Rows("MEMBER_TABLE_ID = 8"), 1);
    // The office and local parts are added in the query. They come to 58, a whole amount that a
    // double holds exactly, so a plain comparison will do.
    EXPECT_EQ(Scalar("select cast(BASIC_IO_DUES + BASIC_LOCAL_DUES as double precision) from WORKING_FEE where "
                     "MEMBER_TABLE_ID = 8")
                      .toDouble(),
              58.0);
    // The batch asks nothing of this member beyond basic dues, so the total equals their sum.
    EXPECT_EQ(Scalar("select cast(TOTAL_DEDUCTION_AMOUNT as double precision) from WORKING_FEE where MEMBER_TABLE_ID = 8")
                      .toDouble(),
              58.0);
    EXPECT_EQ(screen->PaymentGrid->model()->rowCount(), 2);

    // A second row of member 7 gets no basic months, and says why.
    chosenMember = kMember;
    screen->bbAddPayment->click();
    EXPECT_EQ(Scalar("select BASIC_MONTHS from WORKING_FEE where MEMBER_TABLE_ID = 7 and WORKING_FEE_TABLE_ID <> 11")
                      .toInt(),
              0);
    // The reason is stored with the row, so it can still be read after the screen is closed.
    EXPECT_EQ(Scalar("select BDERROR from WORKING_FEE where MEMBER_TABLE_ID = 7 and WORKING_FEE_TABLE_ID <> 11").toString(),
              TPayrollDeductionAmounts::kOneBasicPaymentNote);
}

TEST_F(PayrollScreen, ARowWithoutAMemberOrWithAFailedFillIsNotKept) {
    Open();
    TtvnSQLDataSet& rows = screen->Data.WorkingFeeSDS;
    // Append() puts the data set into insert state with no member filled in, which is what
    // SavePaymentRow() has to refuse.
    rows.Append();
    TDialogTestHook::Push(mrRetry);
    // Both answers make SavePaymentRow() return false, so the result alone does not say whether
    // the row is still there. The state does: dsInsert after Retry, dsBrowse after Cancel.
    EXPECT_FALSE(screen->SavePaymentRow());
    EXPECT_EQ(rows.State(), dsInsert) << "Retry keeps the row for a member";
    TDialogTestHook::Push(mrCancel);
    EXPECT_FALSE(screen->SavePaymentRow());
    EXPECT_EQ(rows.State(), dsBrowse);
    // Two entries, because the question came once for Retry and once for Cancel.
    EXPECT_EQ(Shown(), (QStringList{TORVUEXPPayrollDeductionForm::kNoMemberMessage,
                                    TORVUEXPPayrollDeductionForm::kNoMemberMessage}));

    // A member that cannot be read: the error, and no row.
    TDialogTestHook::Reset();
    // No member has this key, so the search succeeds but filling the new row from the member
    // fails.
    chosenMember = 999;
    TDialogTestHook::Push(mrOk);
    screen->bbAddPayment->click();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Problem Creating record")});
    // The half-made row has to be gone from all three places: the data set is out of insert state,
    // the table has its one row, and the grid shows no blank line.
    EXPECT_EQ(rows.State(), dsBrowse);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(screen->PaymentGrid->model()->rowCount(), 1);
}

TEST_F(PayrollScreen, TheScreenReopensOnTheLastBatchUsed) {
    Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE, WORK_PERIOD, "
         "REPORT_PERIOD) values (2, 'F', 'BETA', 'OVEXP', '2024-02-29', '2024-03-31')");
    Open();
    EXPECT_TRUE(timer->IsActive()) << "two batches and none used before";
    // Stopped so that the one dialog in this test is the one opened by the button.
    timer->Stop();
    WhenModal<TPayrollDeductionBatchForm>([](TPayrollDeductionBatchForm* form) {
        form->BatchGrid->setCurrentCell(1, 0);  // BETA, after ACME in name order
        form->SelectButton->click();
    });
    screen->SelectBatchButton->click();
    EXPECT_EQ(screen->BatchLabelTag, 2);
    // The form is closed and then destroyed, so the key found after the second Open() cannot come
    // from the old object; it must have been kept outside it.
    screen->close();
    screen.reset();
    Open();
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(screen->BatchLabelTag, 2);
    EXPECT_EQ(screen->lblBatchName->text().trimmed(), QStringLiteral("BETA"));
}

// Each added row breaks one condition of the search, so that member 7 alone should be found: right
// name, row in this batch, row not posted.
TEST_F(PayrollScreen, SearchOffersTheMembersWithAnOpenRowOfTheBatch) {
    // The lookup dialog has to know this form class before the search button is clicked, since the
    // handler below expects exactly that type.
    RegisterWorkingFeeMemberSearchForm();
    // Every stored member is made active, so that a missing hit cannot be put down to an inactive
    // record.
    Exec("update MEMBER set INACTIVE_RECORD = 'F'");
    // KANE twins: one whose row of the batch is posted, one with a row of another batch.
    for (int member : {9, 10})
        Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, INACTIVE_RECORD) values (%1, "
                            "'KANE', 'TWIN', 'F')")
                     .arg(member));
    Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE) values (2, 'F', 'BETA', "
         "'CLERK')");
    // Member 9 is in the right batch, but the filled PAYMENT_TABLE_ID marks the row as posted.
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID, PAYMENT_TABLE_ID) "
         "values (21, 9, 1, 500)");
    // Member 10 has an open row, but in batch 2.
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID) values (22, 10, 2)");
    // Member 8 has an open row in the right batch under another last name, so it is the name typed
    // in the search that keeps it out.
    AddStoredRow(23, 0, 8);
    Open();
    // Batch 1 now has rows 11, 21 and 23. The grid leaves out the posted row 21.
    ASSERT_EQ(screen->PaymentGrid->model()->rowCount(), 2);
    QList<int> found;
    screen->WorkingFeeSearchLookupDlg->OnShow = [&](QObject*, TtvnSearchForm* form) {
        // OnShow runs while the form is still being shown, so the typing is put off until its
        // event loop turns. The form is captured by value because it is a parameter of a function
        // that has returned by then; the locals taken by reference live on, as the click below
        // blocks until the form closes.
        QTimer::singleShot(0, form, [&, form] {
            auto* search = qobject_cast<TtvnWorkingFeeMemberSearchForm*>(form);
            ASSERT_NE(search, nullptr);
            TypeKeys(search->LastNameEdit, QStringLiteral("KANE"));
            LeaveEdit(search->LastNameEdit);
            search->SearchBtnClick();
            TDataSet& rows = *search->LocalQueryDataSource->DataSet();
            for (rows.First(); !rows.Eof(); rows.Next())
                found << rows.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
            // The loop has left the rows at their end, so the member is located again before it is
            // chosen. If it is not there the form is cancelled, which lets the click return and
            // the checks below report the failure.
            if (rows.Locate(QStringLiteral("MEMBER_TABLE_ID"), kMember))
                search->GoToClick();
            else
                search->CancelClick();
        });
    };
    screen->bbSearch->click();
    EXPECT_EQ(found, QList<int>{kMember});
    // Choosing a member moves the batch's rows to that member's row; no row is added.
    EXPECT_EQ(screen->Data.WorkingFeeSDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger(), kMember);
}

TEST_F(PayrollScreen, TheGridsJobClassAndWorkingDuesEditorsRepriceTheRowAndMoveItsWorkPeriod) {
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('JRN', 'Journeyman')");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('HLP', 'Helper')");
    // The batch shows the job class (and the option the working-dues quantity).
    Exec("update PAYROLL_BATCH set DISPLAY_JOB_CLASS = 'T', INCLUDE_WORKING_DUES = 'T'");
    Open();
    screen->DisplayWorkingDuesQty = true;
    // The rows are opened again after the option is set, because the quantity column looked up
    // further down has to be in the model.
    screen->OpenPaymentRows(true);
    screen->Amounts.JobClassChangeOption = 2;
    TDataSetModel& model = *screen->PaymentModel;
    TDataSet& rows = screen->Data.WorkingFeeSDS;
    TPayrollGridDelegate& editors = *screen->PaymentGridEditors;

    // Columns are found through their field, as the batch's display flags decide which ones exist
    // and a fixed number would shift.
    const QModelIndex jobClass = model.index(0, model.ColumnOfField(rows.FieldByName(QStringLiteral("JOB_CLASS_CODE"))));
    // The test calls the delegate in the order a view does: create the editor, load it from the
    // model, change it, write it back. The editor is owned here and is deleted before the viewport
    // that is its parent.
    std::unique_ptr<QWidget> editor(editors.createEditor(screen->PaymentGrid->viewport(), {}, jobClass));
    auto* classes = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(classes, nullptr);
    editors.setEditorData(classes, jobClass);
    EXPECT_EQ(classes->currentData().toString(), QStringLiteral("JRN"));
    // The entries carry the job class code as their data, so the choice does not depend on the
    // description or the order.
    classes->setCurrentIndex(classes->findData(QStringLiteral("HLP")));
    TDialogTestHook::Push(mrYes);
    // Writing back saves the row and asks about the member record. Yes carries the new class to
    // MEMBER as well as to the row.
    editors.setModelData(classes, &model, jobClass);
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Update classification on member record?")});
    EXPECT_EQ(Scalar("select JOB_CLASS_CODE from MEMBER where MEMBER_TABLE_ID = 7").toString(), QStringLiteral("HLP"));
    EXPECT_EQ(Scalar("select JOB_CLASS_CODE from WORKING_FEE where WORKING_FEE_TABLE_ID = 11").toString(),
              QStringLiteral("HLP"));
    EXPECT_EQ(Scalar("select cast(BASIC_LOCAL_DUES as double precision) from WORKING_FEE where WORKING_FEE_TABLE_ID = 11")
                      .toDouble(),
              12.0)
            << "re-priced for the new class";

    const QModelIndex quantity = model.index(0, model.ColumnOfField(rows.FieldByName(QStringLiteral("WORKING_DUES_QTY"))));
    // The new editor is created first and then the old one is deleted, so the combo box pointer
    // must not be used from here on.
    editor.reset(editors.createEditor(screen->PaymentGrid->viewport(), {}, quantity));
    auto* spinner = qobject_cast<TWorkDuesQtySpinner*>(editor.get());
    ASSERT_NE(spinner, nullptr);
    editors.setEditorData(spinner, quantity);
    // Each step moves the row's work period on by a month while it adds one to the quantity: from
    // 29 February to 31 March, then 30 April, always the month's last day.
    spinner->stepBy(1);
    spinner->stepBy(1);
    // The period has changed in the data set before the editor is written back; the queries after
    // setModelData() show it stored.
    EXPECT_EQ(rows.FieldByName(QStringLiteral("WORK_PERIOD"))->AsDate(), QDate(2024, 4, 30));
    editors.setModelData(spinner, &model, quantity);
    EXPECT_EQ(Scalar("select WORK_PERIOD from WORKING_FEE where WORKING_FEE_TABLE_ID = 11").toDate(), QDate(2024, 4, 30));
    EXPECT_EQ(Scalar("select WORKING_DUES_QTY from WORKING_FEE where WORKING_FEE_TABLE_ID = 11").toInt(), 2);
}

TEST_F(PayrollScreen, TheMonthsSpinnerRefusesASecondBasicPayment) {
    // A second row for the member of row 11, whose basic dues are already in that row.
    AddStoredRow(12, 0);
    Open();
    TDataSetModel& model = *screen->PaymentModel;
    TDataSet& rows = screen->Data.WorkingFeeSDS;
    ASSERT_TRUE(rows.Locate(QStringLiteral("WORKING_FEE_TABLE_ID"), 12));
    // Locate() has made row 12 current, so the model's current row is the one to edit; its
    // position in the grid need not be known.
    const QModelIndex months =
            model.index(model.CurrentRow(), model.ColumnOfField(rows.FieldByName(QStringLiteral("BASIC_MONTHS"))));
    std::unique_ptr<QWidget> editor(
            screen->PaymentGridEditors->createEditor(screen->PaymentGrid->viewport(), {}, months));
    auto* spinner = qobject_cast<TBasicMonthsSpinner*>(editor.get());
    ASSERT_NE(spinner, nullptr);
    screen->PaymentGridEditors->setEditorData(spinner, months);
    TDialogTestHook::Push(mrOk);
    // The refusal appears inside stepBy(), which then puts the value back, so the spinner never
    // keeps the 1.
    spinner->stepBy(1);
    EXPECT_EQ(spinner->value(), 0);
    EXPECT_EQ(Shown(), QStringList{TPayrollDeductionAmounts::kOneBasicPaymentError});
    // Writing the editor back after the refusal must store the 0, not the month that was tried.
    screen->PaymentGridEditors->setModelData(spinner, &model, months);
    EXPECT_EQ(Scalar("select BASIC_MONTHS from WORKING_FEE where WORKING_FEE_TABLE_ID = 12").toInt(), 0);
}

// "Display Priority Notes" shows the strip under the grid: the current row's member's priority notes
// only, read again as the rows move; the choice is kept when the screen closes.
TEST_F(PayrollScreen, ThePriorityNotesStripFollowsTheCurrentRowsMemberWhileShown) {
    // The notes are crossed on purpose: the first has priority but is not hot, the second is hot
    // but has no priority. The strip must go by PRIORITY, whatever its widget names suggest.
    Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE, PRIORITY, HOT, STAFF_CODE) values "
         "(901, 7, 'Owes a fine', 'T', 'F', 'JD')");
    Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE, PRIORITY, HOT) values "
         "(902, 7, 'Called on Monday', 'F', 'T')");
    // Member 8 has no notes, which gives a row on which the strip has to become empty.
    AddStoredRow(12, 0, 8);
    Open();
    // This reference ends with the screen; after the reopening below the panel is fetched from the
    // new screen.
    TPayrollHotNotesPanel& strip = *screen->HotNoticePanel;
    EXPECT_FALSE(strip.isVisible()) << "hidden by default";
    TDataSet& rows = screen->Data.WorkingFeeSDS;

    // Starts as true so that the check for an unticked box fails if the dialog handler never ran.
    bool wasTicked = true;
    WhenModal<TPayrollDeductionBatchForm>([&](TPayrollDeductionBatchForm* form) {
        // Read before the click, which flips the box.
        wasTicked = form->cbDisplayPriorityNotes->isChecked();
        form->cbDisplayPriorityNotes->click();
        form->OKButton->click();
    });
    screen->bbEditBatchDetails->click();
    EXPECT_FALSE(wasTicked);
    ASSERT_TRUE(strip.isVisible());
    // Moves to the member's row and returns the text straight away, so the strip has to refresh as
    // part of the move. Asking for 7, 8 and 7 again shows that it is both emptied and filled anew.
    auto shownFor = [&](int member) {
        EXPECT_TRUE(rows.Locate(QStringLiteral("MEMBER_TABLE_ID"), member));
        return strip.HotNoticeMemo->toPlainText();
    };
    // The staff code of the note is added in brackets after its text.
    EXPECT_EQ(shownFor(7), QStringLiteral("Owes a fine (JD)")) << "priority notes only, signed";
    EXPECT_EQ(shownFor(8), QString());
    EXPECT_EQ(shownFor(7), QStringLiteral("Owes a fine (JD)"));
    EXPECT_EQ(strip.HotNoticeMemo->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(strip.HotNoticeMemo->font().bold());

    // Kept for the next time the screen opens, ticked in the batch dialog as it is.
    screen->close();
    screen.reset();
    Open();
    EXPECT_TRUE(screen->HotNoticePanel->isVisible());
    WhenModal<TPayrollDeductionBatchForm>([&](TPayrollDeductionBatchForm* form) {
        // The flag is still false from the first dialog, so it turns true only if this handler
        // runs and finds the box ticked.
        wasTicked = form->cbDisplayPriorityNotes->isChecked();
        form->cbDisplayPriorityNotes->click();
        form->OKButton->click();
    });
    screen->bbEditBatchDetails->click();
    EXPECT_TRUE(wasTicked);
    EXPECT_FALSE(screen->HotNoticePanel->isVisible());
    EXPECT_FALSE(screen->HotNoticePanel->MemberNoteBDS().Active()) << "hidden, its notes are closed";
}
