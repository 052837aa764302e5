// The batch runner on a fixture database: refusals that start nothing, the run's one transaction
// (committed once at the end, rolled back by any error that ends the run, seen by no other attachment
// before), failing records kept as exception rows, progress, single-record imports and the clean-up
// pass over an import file.
#include "components/importexport/tvnImportExportFiler.h"
#include "components/process/tvnActionController.h"
#include "components/process/tvnProcessCreationController.h"
#include "components/process/tvnProcessExceptionController.h"
#include "components/progress/tvnProgressPanel.h"
#include "db/writing/tvnSQLWriter.h"
#include "integrations/imports/process/tvnProcessController.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "components/prompts/ValidatedPopup.h"
#include "support/ModalDialogDriver.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"
#include "support/TestDatabaseName.h"

#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A run here turns each record into one PROBE_LOG row, so counting that table tells which records
// were kept. Tests replace the action or the handlers around it to fail, abort or watch at a
// chosen point.
class ProcessControllerTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_LOG (PROBE_ID integer not null primary key, NOTE varchar(40))"));
        // The field pointers are kept because the SQL writer takes its values by field, not by
        // name.
        logId_ = log_.AddField<TIntegerField>(QStringLiteral("PROBE_ID"));
        logNote_ = log_.AddField<TStringField>(QStringLiteral("NOTE"));
        logNote_->SetSize(40);
        // The writer reaches the database by its name and not through the controller. Its inserts
        // still belong to the run's transaction, which the rollback test relies on.
        log_.SQLWriter().SetDatabaseName(TestDatabaseName());
        log_.SQLWriter().SetTableName(QStringLiteral("PROBE_LOG"));

        // Exception rows have a column of the same name, and it carries this key for the record
        // that failed.
        records_.AddField<TIntegerField>(QStringLiteral("Member_Table_ID"));
        records_.AddField<TStringField>(QStringLiteral("Last_Name"))->SetSize(20);
        records_.CreateDataSet();

        controller_.Title = QStringLiteral("Probe Run");
        controller_.Options = {poManageTransactions};
        controller_.Database = database_.get();
        controller_.SetDataset(&records_);
        controller_.SetActionController(&actions_);
        // The throw comes before the write, so a record refused here has nothing to undo. Failing
        // after a write is tested with an action of its own.
        actions_.DefaultAction = [this](QObject*) {
            const int key = records_.FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger();
            if (key == failingKey_)
                throw EDatabaseError(QStringLiteral("record %1 refused").arg(key));
            WriteLog(key, records_.FieldByName(QStringLiteral("Last_Name"))->AsString());
        };
    }
    // Keys start at 1 on each call. Calling it again without EmptyDataSet would repeat them, and
    // PROBE_ID is a primary key.
    void Records(int count) {
        for (int i = 1; i <= count; ++i)
            records_.AppendRecord({i, QStringLiteral("Name%1").arg(i)});
    }
    void WriteLog(int key, const QString& note) {
        // Clearing first keeps values of the previous row out of this insert.
        log_.SQLWriter().Clear();
        log_.SQLWriter().SetField(logId_, key);
        log_.SQLWriter().SetField(logNote_, note);
        log_.SQLWriter().Insert();
    }
    // This reads through the fixture's own connection, so it does not prove a commit. Tests that
    // need that proof read through a SecondAttachment.
    int Logged() { return Scalar(QStringLiteral("select count(*) from PROBE_LOG")).toInt(); }
    // With an exception controller a failing record becomes a row and the run goes on; without one
    // the error ends the run. ProcessCode names the PROCESS_INFORMATION row in which the
    // exceptions are stored.
    void UseExceptions() {
        controller_.SetExceptionController(&exceptions_);
        controller_.SetCreationController(&creation_);
        controller_.ProcessCode = QStringLiteral("PROBE");
    }

    TDialogTestScope dialogs_;
    TtvnSQLWriterDataset log_;
    TField* logId_;
    TField* logNote_;
    TClientDataSet records_;
    TtvnProcessController controller_;
    TtvnActionController actions_;
    TtvnProcessExceptionController exceptions_;
    TtvnProcessCreationController creation_;
    // Records() counts from 1, so -1 matches no record and nothing fails by default.
    int failingKey_ = -1;
};

// Three refusals in the order the run meets them: the confirmation, the process's input and the
// run guard. Each raises EAbort, and "began" shows whether BeforeProcess was reached.
TEST_F(ProcessControllerTest, ARefusalEndsTheRunSilentlyBeforeAnyTransaction) {
    Records(2);
    bool began = false;
    // The check inside matters for the guard's refusal: BeforeProcess does run there, and it must
    // run before a transaction is open.
    controller_.BeforeProcess = [&](QObject*) {
        began = true;
        EXPECT_FALSE(database_->InTransaction());
    };
    // The confirmation answered Cancel: nothing at all happens.
    controller_.Options = {poManageTransactions, poAskForConfirmation};
    // The answer is queued before Execute, which shows the dialog and waits for it.
    TDialogTestHook::Push(mrCancel);
    EXPECT_THROW(controller_.Execute(), EAbort);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("You are about to start Probe Run. Continue?"));
    EXPECT_FALSE(began);

    // The person cancels the process's input.
    controller_.Options = {poManageTransactions};
    TtvnUserInputController input;
    QLineEdit answer;
    auto* question = new TtvnUserQuestion(&input);
    question->setObjectName(QStringLiteral("Period"));
    question->Caption = QStringLiteral("Period:");
    question->SetWinControl(&answer);
    question->SetShepherd(&input);
    controller_.SetUserInputController(&input);
    // This has to be arranged before Execute, since the popup is modal and the call does not
    // return until it is closed.
    modal_dialogs::WhenModal<TfrmValidatedPopup>([](TfrmValidatedPopup* popup) { popup->reject(); });
    EXPECT_THROW(controller_.Execute(), EAbort);
    EXPECT_FALSE(began);
    // Detached so that the next run does not ask again, and because the input controller and its
    // edit are locals that end with this test while the controller lives on.
    controller_.SetUserInputController(nullptr);

    // The run guard says no: only BeforeProcess ran.
    controller_.Options = {poManageTransactions};
    UseExceptions();
    auto* guard = new TtvnProcessCreationTest(&creation_);
    guard->setObjectName(QStringLiteral("AlwaysNo"));
    guard->SetShepherd(&creation_);
    guard->TestMessage = QStringLiteral("Not today.");
    // The guard answers through the reference parameter, and setting it to false refuses the run.
    guard->OnTest = [](QString&, bool& passes, TtvnProcessCreationController&) { passes = false; };
    // Dialogs shown from here on are answered with OK, so the run is stopped by the guard and not
    // by a dialog's answer.
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    EXPECT_THROW(controller_.Execute(), EAbort);
    EXPECT_TRUE(began);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(Logged(), 0);
}

// Execute still returns true, with records 1 and 3 logged. Record 2 is kept as a row with code
// 999, its own key and the message of the error.
TEST_F(ProcessControllerTest, AFailingRecordBecomesAnExceptionRowAndTheRunGoesOn) {
    Records(3);
    failingKey_ = 2;
    UseExceptions();
    EXPECT_TRUE(controller_.Execute());
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(Logged(), 2);
    TClientDataSet* rows = exceptions_.Dataset();
    ASSERT_EQ(rows->RecordCount(), 1);
    rows->First();
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Exception_Code"))->AsInteger(), 999);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger(), 2);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Exception_Type"))->AsString(), QStringLiteral("Unexpected error"));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Exception_Details"))->AsString(), QStringLiteral("record 2 refused"));
    // The exception rows are stored with the run, in the same transaction.
    EXPECT_FALSE(Scalar(QStringLiteral("select CURRENT_EXCEPTION_DATASET from PROCESS_INFORMATION where PROCESS_CODE = 'PROBE'")).isNull());
}

// Record 2 writes 21 and then fails on 22, which is taken. Row 21 must vanish as well, while the
// rows of records 1 and 3 stay, so undoing has to work for a single record inside the run's
// transaction.
TEST_F(ProcessControllerTest, ARecordFailingPartWayLeavesNoneOfItsWrites) {
    // Each record writes two rows; record 2's second write is refused by the database (a key taken).
    Exec(QStringLiteral("insert into PROBE_LOG (PROBE_ID, NOTE) values (22, 'already there')"));
    actions_.DefaultAction = [this](QObject*) {
        const int key = records_.FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger();
        WriteLog(key * 10 + 1, QStringLiteral("first"));
        WriteLog(key * 10 + 2, QStringLiteral("second"));
    };
    UseExceptions();
    SecondAttachment other(db_->Path());
    int seenBeforeCommit = -1;
    // AfterProcess runs while the transaction is still open, so the other attachment shows here
    // what has been committed so far.
    controller_.AfterProcess = [&](QObject*) {
        seenBeforeCommit = other.Scalar(QStringLiteral("select count(*) from PROBE_LOG where PROBE_ID <> 22")).toInt();
    };
    // Committed once at the end, or every two records: either way the failed record leaves nothing.
    for (int interval : {0, 2}) {
        SCOPED_TRACE(interval);
        // Both passes use the same keys, so the rows of the first have to go, except the seeded 22
        // that causes the failure. The source records are emptied for the same reason.
        Exec(QStringLiteral("delete from PROBE_LOG where PROBE_ID <> 22"));
        records_.EmptyDataSet();
        Records(3);
        // 0 leaves the one commit at the end; 2 also commits after every second record.
        controller_.CommitInterval = interval;
        EXPECT_TRUE(controller_.Execute());
        EXPECT_FALSE(database_->InTransaction());
        // With an interval of 2, rows may already be visible by now, so the count is fixed only
        // for the single commit.
        if (interval == 0)
            EXPECT_EQ(seenBeforeCommit, 0);
        // Read through the other attachment, so the list holds committed rows. The 22 in it is the
        // seeded row, not record 2's.
        const auto rows = other.Rows(QStringLiteral("select PROBE_ID, NOTE from PROBE_LOG order by PROBE_ID"));
        QStringList ids;
        for (const auto& row : rows)
            ids << row[0].toString();
        EXPECT_EQ(ids.join(u',').toStdString(), "11,12,22,31,32");
        TClientDataSet* exceptions = exceptions_.Dataset();
        ASSERT_EQ(exceptions->RecordCount(), 1);
        exceptions->First();
        EXPECT_EQ(exceptions->FieldByName(QStringLiteral("Exception_Code"))->AsInteger(), 999);
        EXPECT_EQ(exceptions->FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger(), 2);
        // The text comes from the database, so the test asks only that there is one.
        EXPECT_FALSE(exceptions->FieldByName(QStringLiteral("Exception_Details"))->AsString().isEmpty());
    }
}

// Abort() raises the silent EAbort after the write. Unlike an error, it neither undoes the record
// nor adds an exception row, and the run goes on to record 2.
TEST_F(ProcessControllerTest, ARecordThatStopsItselfKeepsWhatItWrote) {
    Records(2);
    actions_.DefaultAction = [this](QObject*) {
        const int key = records_.FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger();
        WriteLog(key, QStringLiteral("kept"));
        if (key == 1)
            Abort();
    };
    UseExceptions();
    EXPECT_TRUE(controller_.Execute());
    EXPECT_EQ(Logged(), 2);
    EXPECT_EQ(exceptions_.Dataset()->RecordCount(), 0);
}

TEST_F(ProcessControllerTest, AnErrorThatEndsTheRunRollsEverythingBack) {
    struct Case {
        const char* what;
        bool withExceptions;
        bool failInAfterProcess;
    } cases[] = {
        {"a record fails without an exception controller", false, false},
        {"AfterProcess fails after the loop", true, true},
    };
    // The order of the cases matters: UseExceptions() is not undone between them, so the case
    // without an exception controller has to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records_.EmptyDataSet();
        Records(3);
        // In the second case all three records succeed and the error comes from AfterProcess, so
        // complete work is rolled back too.
        failingKey_ = c.failInAfterProcess ? -1 : 2;
        if (c.withExceptions)
            UseExceptions();
        controller_.AfterProcess = [&](QObject*) {
            if (c.failInAfterProcess)
                throw EDatabaseError(QStringLiteral("after the loop"));
        };
        try {
            controller_.Execute();
            ADD_FAILURE() << "the run did not fail";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.failInAfterProcess ? QStringLiteral("after the loop") : QStringLiteral("record 2 refused"));
        }
        EXPECT_FALSE(database_->InTransaction());
        EXPECT_EQ(Logged(), 0);
        // The exception data set is stored within the run's transaction, so a failed run leaves
        // none behind.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROCESS_INFORMATION where CURRENT_EXCEPTION_DATASET is not null")).toInt(), 0);
    }
}

// Record 100 is written in AfterProcess, after the other attachment has counted 0. It belongs to
// the same commit, so the final count is 3 + 1 = 4.
TEST_F(ProcessControllerTest, AnotherWorkstationSeesNothingBeforeTheOneCommit) {
    Records(3);
    UseExceptions();
    SecondAttachment other(db_->Path());
    int seenInAfterProcess = -1;
    controller_.AfterProcess = [&](QObject*) {
        seenInAfterProcess = other.Scalar(QStringLiteral("select count(*) from PROBE_LOG")).toInt();
        WriteLog(100, QStringLiteral("after"));
    };
    EXPECT_TRUE(controller_.Execute());
    EXPECT_EQ(seenInAfterProcess, 0);
    EXPECT_EQ(other.Scalar(QStringLiteral("select count(*) from PROBE_LOG")).toInt(), 4);
    EXPECT_FALSE(other.Scalar(QStringLiteral("select CURRENT_EXCEPTION_DATASET from PROCESS_INFORMATION where PROCESS_CODE = 'PROBE'")).isNull());
    // A second run keeps the time stamp of the first.
    const QDateTime first = controller_.Timestamp();
    // Without records and without AfterProcess the second run inserts nothing. Otherwise it would
    // meet the keys 1 to 3 and 100 again.
    records_.EmptyDataSet();
    controller_.AfterProcess = nullptr;
    EXPECT_TRUE(controller_.Execute());
    EXPECT_EQ(controller_.Timestamp(), first);
}

// The handler notes the panel's text whenever it differs from the last one noted, so the list
// holds what was on display while records were being processed.
TEST_F(ProcessControllerTest, ProgressIsShownAtTheFirstRecordEveryIntervalAndAtTheEnd) {
    Records(25);
    TtvnProgressPanel panel;
    controller_.SetProgressPanel(&panel);
    controller_.Options = {poManageTransactions, poShowProgress, poShowCompletion};
    // With 25 records and an interval of 10, the text changes after records 1, 10, 20 and 25.
    controller_.ProgressDisplayInterval = 10;
    QStringList comments;
    actions_.DefaultAction = [&](QObject*) {
        if (comments.isEmpty() || comments.last() != panel.Comment())
            comments << panel.Comment();
        actions_.ActionCount++;
    };
    // Answers the completion message, which would otherwise wait for a person.
    TDialogTestHook::Push(mrOk);
    EXPECT_TRUE(controller_.Execute());
    auto line = [](int n, int actions) {
        return QStringLiteral("Processing %1 of 25 records\r\n\r\nActions: %2").arg(n).arg(actions);
    };
    EXPECT_EQ(comments, QStringList({QStringLiteral("Counting records"), line(1, 1), line(10, 10), line(20, 20)}));
    // The last text appears after the final record, when no handler call is left to note it, so it
    // is read from the panel.
    EXPECT_EQ(panel.Comment(), line(25, 25));
    EXPECT_EQ(panel.Caption(), QStringLiteral("Probe Run: Process is Complete"));
    EXPECT_EQ(panel.Position(), 25);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("The Probe Run process is complete."));
}

// The file is read one record at a time into the controller's data set. Each action finds exactly
// one record there, and none is left at the end, so the number done is asked of the controller.
TEST_F(ProcessControllerTest, SingleRecordModeHoldsOnlyTheRecordInHand) {
    const QString file = db_->Folder() + QStringLiteral("/names.csv");
    {
        // The inner block closes the file, and so flushes it, before the import opens it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1,Adams\r\n2,Baker\r\n3,Clark\r\n");
    }
    TtvnImportExportFiler filer;
    filer.FileFormat = iefDelimited;
    filer.FileName = file;
    filer.SetDataset(&records_);
    TtvnImportController import;
    import.SetImportExportFiler(&filer);
    import.SingleRecordMode = true;
    controller_.SetImportController(&import);
    QStringList seen;
    actions_.DefaultAction = [&](QObject*) {
        EXPECT_EQ(records_.RecordCount(), 1);
        seen << records_.FieldByName(QStringLiteral("Last_Name"))->AsString();
    };
    EXPECT_TRUE(controller_.Execute());
    EXPECT_EQ(seen, QStringList({QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Clark")}));
    EXPECT_EQ(records_.RecordCount(), 0);
    EXPECT_EQ(controller_.RecordsDone(), 3);
}

// The source mixes CRLF and bare LF, holds a comment and an empty line, and has no line end after
// the last record. The copy must have three lines, each ending in CRLF.
TEST_F(ProcessControllerTest, TheCleanUpPassWritesACleanedCopyWithoutEmptyLines) {
    const QString file = db_->Folder() + QStringLiteral("/data.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1,Adams\r\n# comment\r\n\r\n2,Baker\n3,Clark");
    }
    TtvnImportExportFiler filer;
    filer.FileFormat = iefDelimited;
    filer.FileName = file;
    filer.SetDataset(&records_);
    TtvnImportController import;
    import.SetImportExportFiler(&filer);
    import.OnCleanRecord = [](const QString& line) { return line.startsWith(u'#') ? QString() : line.toUpper(); };
    controller_.SetImportController(&import);
    // With no action set, the run only imports, so the three records stay in the data set for the
    // count below.
    actions_.DefaultAction = nullptr;
    EXPECT_TRUE(controller_.Execute());
    // The suffix goes after the whole name, extension included, and the filer now points to the
    // copy, so the records are read from the cleaned lines.
    EXPECT_EQ(filer.FileName, db_->Folder() + QStringLiteral("/data.txtCleaned.txt"));
    QFile cleaned(filer.FileName);
    ASSERT_TRUE(cleaned.open(QIODevice::ReadOnly));
    EXPECT_EQ(cleaned.readAll(), QByteArray("1,ADAMS\r\n2,BAKER\r\n3,CLARK\r\n"));
    EXPECT_EQ(records_.RecordCount(), 3);

    // An import controller without a filer has nothing to read and must raise an error instead of
    // returning quietly.
    TtvnImportController none;
    EXPECT_THROW(none.Execute(), EDatabaseError);
}

}  // namespace
