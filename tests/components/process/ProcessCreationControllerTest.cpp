// The run checks and the run record of batch processes, against a real database.
#include "components/process/tvnProcessCreationController.h"

#include "components/process/DataSetPacket.h"
#include "db/access/NoBDEDatabase.h"
#include "db/datasets/tvnSQLTableList.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDataStream>
#include <gtest/gtest.h>

namespace {

// Batch runs are driven end to end: a test sets up a controller, queues the answers its dialogs
// will get, calls Execute and then reads PROCESS_INFORMATION back through db_. The verdict and the
// stored row are thus checked independently of each other. Answers must be pushed before Execute,
// because the dialog is answered inside that call. The stored-data-set tests use the same table,
// while the packet tests at the end need no database and check the byte form of a data set alone.
class ProcessCreationTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        TableIndexManager().Clear();
        file = db_->Folder() + QStringLiteral("/dues_0324.txt");
        QFile f(file);
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without its
        // input file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("data\r\n");
        f.close();
        // The expected value is the file's local clock reading cut to whole seconds and labelled
        // UTC without conversion: 14:05:09.730 local becomes 14:05:09 UTC. Comparing
        // lastModified() directly would differ by the milliseconds and by the zone offset.
        const QDateTime modified = QFileInfo(file).lastModified();
        fileDate = QDateTime(modified.date(), QTime(modified.time().hour(), modified.time().minute(),
                                                    modified.time().second()), Qt::UTC);
        controller.ProcessCode = QStringLiteral("DUES_IMPORT");
        controller.FileName = file;
    }
    // A row as two earlier runs left it.
    void StoredRuns(const QString& fileName, const QDateTime& fileTime, const QDate& transCurrent,
                    const QDate& transPrevious, const QDate& chargeCurrent, const QDate& chargePrevious) {
        // An invalid QDate becomes a null parameter, so passing {} for a period leaves its column
        // empty; a valid day is stored as midnight UTC.
        auto day = [](const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0), Qt::UTC)) : QVariant(); };
        // The process dates are fixed at 1 March and 1 February 2024, 09:00, so a newly recorded
        // run is easy to tell from the prepared one. The file name goes in upper case because that
        // is how the controller records it.
        db_->Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE, CURRENT_PROCESS_DATE, "
                  "PREVIOUS_PROCESS_DATE, CURRENT_FILE_NAME, CURRENT_FILE_DATE, PREVIOUS_FILE_NAME, "
                  "CURRENT_TRANSACTION_PERIOD, PREVIOUS_TRANSACTION_PERIOD, CURRENT_CHARGE_PERIOD, "
                  "PREVIOUS_CHARGE_PERIOD) values ('DUES_IMPORT', '', ?, ?, ?, ?, 'OLDER.TXT', ?, ?, ?, ?)",
                  {QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC), QDateTime(QDate(2024, 2, 1), QTime(9, 0), Qt::UTC),
                   fileName.toUpper(), QVariant(fileTime), day(transCurrent), day(transPrevious), day(chargeCurrent),
                   day(chargePrevious)});
    }
    // A column name cannot be a bound parameter, so it is put into the SQL text; pass literals
    // only. A null column comes back as an invalid QVariant, which the tests use to ask whether
    // something was recorded.
    QVariant Column(const char* column) {
        return db_->Scalar(QStringLiteral("select %1 from PROCESS_INFORMATION where PROCESS_CODE = 'DUES_IMPORT'")
                               .arg(QString::fromLatin1(column)));
    }
    // Counts the whole table, not just this process code, so a stray row under another code would
    // show up too.
    int Rows() { return db_->Scalar("select count(*) from PROCESS_INFORMATION").toInt(); }

    TDialogTestScope dialogs;
    QString file;
    QDateTime fileDate;
    TtvnProcessCreationController controller;
};

// Three runs of one controller follow the row through its life: created, left alone by a refusal,
// then shifted from current to previous.
TEST_F(ProcessCreationTest, TheFirstRunMakesTheRowPassesAndIsRecorded) {
    // With no row there is no earlier run to compare with, so all three checks pass although they
    // are switched on.
    controller.StandardTests = {ttFileName, ttTimeStamp, ttTransPeriod};
    controller.TransactionPeriod = QDate(2024, 3, 31);
    EXPECT_TRUE(controller.Execute());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Column("CURRENT_FILE_NAME").toString(), file.toUpper());
    EXPECT_EQ(Column("CURRENT_FILE_DATE").toDateTime(), fileDate);
    EXPECT_EQ(Column("CURRENT_TRANSACTION_PERIOD").toDateTime().date(), QDate(2024, 3, 31));
    EXPECT_TRUE(Column("CURRENT_PROCESS_DATE").isValid());
    // A first run has no predecessor, so the previous date must stay null rather than repeat the
    // current one.
    EXPECT_FALSE(Column("PREVIOUS_PROCESS_DATE").isValid());
    EXPECT_EQ(Column("PROCESS_SUBCODE").toString(), "");

    // The same file again is refused now, and the record stays as it was.
    const QVariant firstRun = Column("CURRENT_PROCESS_DATE");
    // Name, time stamp and period all match the stored run now, yet one answer is enough: the
    // failures are gathered into a single dialog.
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(controller.Execute());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.endsWith("\nYou cannot perform this process."));
    // Equality with the value taken before the call proves that a refused run does not even renew
    // the date.
    EXPECT_EQ(Column("CURRENT_PROCESS_DATE"), firstRun);

    // A later period with another file passes and moves the first run to previous.
    controller.FileName.clear();
    // 30 April is later than the recorded 31 March, and the emptied file name gives the file
    // checks nothing to match. The name is then stored as null, while the old one moves to the
    // previous column.
    controller.TransactionPeriod = QDate(2024, 4, 30);
    EXPECT_TRUE(controller.Execute());
    EXPECT_EQ(Column("PREVIOUS_PROCESS_DATE"), firstRun);
    EXPECT_EQ(Column("PREVIOUS_FILE_NAME").toString(), file.toUpper());
    EXPECT_FALSE(Column("CURRENT_FILE_NAME").isValid());
    // After the third run the row holds 30 April as current and 31 March as previous. March
    // therefore counts as completed, and 31 May, later than both, does not.
    EXPECT_TRUE(controller.WasProcessCompleted("DUES_IMPORT", "", QDate(2024, 3, 31)));
    EXPECT_FALSE(controller.WasProcessCompleted("DUES_IMPORT", "", QDate(2024, 5, 31)));
}

// Each case faces the same stored history: transaction periods 31 March and 31 January, charge
// periods 31 March and 29 February, current before previous.
TEST_F(ProcessCreationTest, StandardChecksAgainstTheLastTwoRuns) {
    const QDate march(2024, 3, 31), feb(2024, 2, 29), april(2024, 4, 30);
    const struct {
        const char* name;
        // A kind listed in tests refuses the run when it fails; the same kind listed in warnings
        // only asks. With allowOverride a refusal also turns into a question, so its dialog type
        // changes from mtError to mtWarning.
        TtvnTestTypes tests, warnings;
        bool allowOverride;
        // A period has to be later than the current one, not merely different from the stored
        // ones: 29 February matches neither 31 March nor 31 January as a transaction period and is
        // still refused. A period whose check is off may have any value.
        QDate trans, charge;
        // The time stamp check is tried with the same name twice: an equal time fails, a time one
        // hour apart passes. A file that was changed since its last run may therefore be processed
        // again.
        bool sameFile, sameTime;
        TModalResult answer;  // mrNone: no dialog expected
        // Rows that expect no dialog carry mtCustom as a filler; it is not compared.
        TMsgDlgType shown;
        bool passes;
    } cases[] = {
        {"file name warns, answered yes", {}, {ttFileName}, false, april, april, true, false, mrYes, mtWarning, true},
        {"file name warns, answered no", {}, {ttFileName}, false, april, april, true, false, mrNo, mtWarning, false},
        {"file name refuses", {ttFileName}, {}, false, april, april, true, false, mrOk, mtError, false},
        {"file name refusal overridden", {ttFileName}, {}, true, april, april, true, false, mrYes, mtWarning, true},
        {"another file passes", {ttFileName}, {}, false, april, april, false, false, mrNone, mtCustom, true},
        {"same transaction period", {ttTransPeriod}, {}, false, march, april, false, false, mrOk, mtError, false},
        {"earlier transaction period", {ttTransPeriod}, {}, false, feb, april, false, false, mrOk, mtError, false},
        {"later transaction period", {ttTransPeriod}, {}, false, april, april, false, false, mrNone, mtCustom, true},
        {"charge period of the run before", {ttChargePeriod}, {}, false, april, feb, false, false, mrOk, mtError, false},
        {"later charge period", {ttChargePeriod}, {}, false, april, april, false, false, mrNone, mtCustom, true},
        {"same file, same time", {ttTimeStamp}, {}, false, april, april, true, true, mrOk, mtError, false},
        {"same file, other time", {ttTimeStamp}, {}, false, april, april, true, false, mrNone, mtCustom, true},
        {"unchecked kinds never fail", {}, {}, false, feb, feb, true, true, mrNone, mtCustom, true},
    };
    for (const auto& c : cases) {
        // Adds the case name to every failure message in this pass of the loop, which the line
        // number alone would not tell apart.
        SCOPED_TRACE(c.name);
        // StoredRuns inserts a row, so the one from the previous case has to go first, or Column
        // would have two rows to choose from.
        db_->Exec("delete from PROCESS_INFORMATION");
        // The dialogs shown are kept across calls of Execute; without the reset the size check
        // below would count those of earlier cases.
        TDialogTestHook::Reset();
        StoredRuns(c.sameFile ? file : QStringLiteral("other.txt"), c.sameTime ? fileDate : fileDate.addSecs(-3600),
                   march, QDate(2024, 1, 31), march, feb);
        // A new controller per case keeps checks, warnings and messages of one case from reaching
        // the next.
        TtvnProcessCreationController run;
        run.ProcessCode = QStringLiteral("DUES_IMPORT");
        run.FileName = file;
        run.StandardTests = c.tests;
        run.StandardWarnings = c.warnings;
        run.AllowOverride = c.allowOverride;
        run.TransactionPeriod = c.trans;
        run.ChargePeriod = c.charge;
        if (c.answer != mrNone)
            TDialogTestHook::Push(c.answer);
        EXPECT_EQ(run.Execute(), c.passes);
        if (c.answer == mrNone) {
            EXPECT_TRUE(TDialogTestHook::Shown().empty());
        } else {
            // ASSERT rather than EXPECT, since the next line reads element 0. A failure here ends
            // the whole test, not only this case.
            ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
            const TDialogRequest& dialog = TDialogTestHook::Shown()[0];
            EXPECT_EQ(dialog.type, c.shown);
            EXPECT_TRUE(dialog.text.startsWith("There is a problem with running this process:\n\n- "));
            EXPECT_TRUE(dialog.text.endsWith(c.shown == mtWarning ? "\nDo you want to continue?"
                                                                  : "\nYou cannot perform this process."));
        }
        // A pass replaces 31 March by the case's own period, a refusal leaves it. In the last case
        // the column even goes back to 29 February, because an unchecked period is recorded as it
        // is.
        EXPECT_EQ(Column("CURRENT_TRANSACTION_PERIOD").toDateTime().date(), c.passes ? c.trans : march)
            << "a run is recorded exactly when it may go on";
    }
}

// No standard check is switched on here, so the verdict comes from the two custom tests alone.
TEST_F(ProcessCreationTest, CustomTestsWarnOrStopAfterTheStandardOnes) {
    StoredRuns(QStringLiteral("other.txt"), fileDate, {}, {}, {}, {});
    auto* soft = new TtvnProcessCreationTest(&controller);
    soft->SetName("Soft");
    // The soft test is created first but has the higher index. Seeing "hard" before "soft" in the
    // recorded order shows that the index decides, not the order of creation.
    soft->SetIndex(20);
    soft->SetShepherd(&controller);
    // CanContinue makes a failure a question the user may answer with yes. The hard test leaves it
    // unset, and its failure stops the run.
    soft->CanContinue = true;
    soft->TestMessage = "The batch is not balanced.";
    // Both handlers hold a reference to this local list, so the controller must not run them after
    // the test body has ended.
    QStringList order;
    soft->OnTest = [&](QString&, bool& passes, TtvnProcessCreationController&) {
        order << "soft";
        passes = false;
    };
    auto* hard = new TtvnProcessCreationTest(&controller);
    hard->SetName("Hard");
    hard->SetIndex(10);
    hard->SetShepherd(&controller);
    hard->TestMessage = "No employer chosen.";
    hard->OnTest = [&](QString&, bool& passes, TtvnProcessCreationController&) {
        order << "hard";
        // The list has one entry when this is reached in the first Execute, so the test fails. The
        // soft test adds the second, and in the second Execute the size is 3 and the test passes.
        passes = order.size() > 2;
    };
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(controller.Execute());
    EXPECT_EQ(order, QStringList({"hard", "soft"}));
    // Failures that stop the run are counted along with those that only warn. The message lists
    // them in the order they ran, and one hard failure is enough to make the closing line a
    // refusal.
    EXPECT_EQ(controller.WarningCount, 2);
    EXPECT_EQ(controller.UserMessage, "There is a problem with running this process:\n\n- No employer chosen.\n- The "
                                      "batch is not balanced.\n\nYou cannot perform this process.");

    TDialogTestHook::Push(mrYes);
    EXPECT_TRUE(controller.Execute()) << "only the soft test fails now";
    // Two dialogs have been shown by now, one for each Execute; back() is the one from the second
    // call.
    EXPECT_EQ(TDialogTestHook::Shown().back().type, mtWarning);
}

// Two kinds of error take different ways out: one thrown by a check is shown in a dialog and
// Execute returns false, while a process table that cannot be opened makes Execute throw.
TEST_F(ProcessCreationTest, AnErrorInsideTheChecksIsShownAndStopsTheRun) {
    StoredRuns(QStringLiteral("other.txt"), fileDate, {}, {}, {}, {});
    const QVariant before = Column("CURRENT_PROCESS_DATE");
    auto* broken = new TtvnProcessCreationTest(&controller);
    broken->SetName("Broken");
    broken->SetShepherd(&controller);
    broken->OnTest = [](QString&, bool&, TtvnProcessCreationController&) { throw std::runtime_error("no such batch"); };
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(controller.Execute());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    // The dialog carries the bare exception text, without the heading and closing line that wrap
    // ordinary check failures.
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "no such batch");
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtError);
    EXPECT_EQ(Column("CURRENT_PROCESS_DATE"), before) << "nothing was recorded";

    TtvnProcessCreationController nowhere;
    TDatabase unknown;
    unknown.DatabaseName = "Nowhere";
    nowhere.Database = &unknown;
    try {
        nowhere.Execute();
        // FAIL records the failure and returns from the test; it throws nothing, so the catch
        // below cannot swallow it.
        FAIL() << "a process table that cannot open";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().startsWith("Problem with Process Information Table: ")) << e.Message().toStdString();
    }
}

// The custom test serves as a hook into the middle of Execute: it runs after the controller has
// read the row and before it writes its own run.
TEST_F(ProcessCreationTest, ARunRecordedByAnotherWorkstationMeanwhileIsNoSuccess) {
    StoredRuns(QStringLiteral("other.txt"), fileDate, {}, {}, {}, {});
    controller.StandardTests = {ttFileName};
    // The other workstation records its run of the same process while this one checks.
    auto* meanwhile = new TtvnProcessCreationTest(&controller);
    meanwhile->SetName("Meanwhile");
    meanwhile->SetShepherd(&controller);
    meanwhile->OnTest = [this](QString&, bool&, TtvnProcessCreationController&) {
        // The file name written here is the controller's own. The file name check still does not
        // report it in this run, because it worked with the row as read before, where the name was
        // OTHER.TXT.
        db_->Exec("update PROCESS_INFORMATION set CURRENT_PROCESS_DATE = ?, CURRENT_FILE_NAME = ? "
                  "where PROCESS_CODE = 'DUES_IMPORT'",
                  {QDateTime(QDate(2024, 3, 2), QTime(10, 0), Qt::UTC), file.toUpper()});
    };
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(controller.Execute());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith("Another workstation recorded a run of this process"));
    EXPECT_EQ(Column("CURRENT_PROCESS_DATE").toDateTime(), QDateTime(QDate(2024, 3, 2), QTime(10, 0), Qt::UTC))
        << "the other run's record stands";
    // The abandoned write must not leave its transaction open, or later work on the same
    // connection would become part of it.
    EXPECT_FALSE(database_->InTransaction());

    // Read afresh, the other run's file is now seen and refused.
    meanwhile->TestDisabled = true;
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(controller.Execute());
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains("A file with this name has already been processed."));
}

std::unique_ptr<TClientDataSet> Exceptions(int rows);

TEST_F(ProcessCreationTest, AFailedWriteAfterTheFileWasStoredIsReported) {
    // The trigger makes every insert and update of the table fail, while reading still works. SET
    // TERM changes the script's terminator to ^, so that the semicolons inside the trigger body do
    // not end the statement early.
    db_->ExecScript("CREATE EXCEPTION E_PROBE_BLOCKED 'process rows are blocked';\n"
                    "SET TERM ^ ;\n"
                    "CREATE TRIGGER PROBE_BLOCK_PROCESS FOR PROCESS_INFORMATION BEFORE INSERT OR UPDATE AS\n"
                    "BEGIN EXCEPTION E_PROBE_BLOCKED; END^\n"
                    "SET TERM ; ^");
    TtvnProcessCreationController store;
    store.ProcessCode = "DUES_IMPORT";
    // File mode splits a save into two steps, the file and then the row, which is what lets the
    // second fail after the first has succeeded.
    store.DatasetStorageMode = dsmFile;
    store.SetDatasetStorageFolder(db_->Folder());
    try {
        // The temporary unique_ptr lives until the end of this statement, so the raw pointer is
        // valid during the call and must not be used after it.
        store.SaveExceptionDataset(Exceptions(1).get());
        FAIL() << "the refused row write was swallowed";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("blocked")) << e.what();
    }
    // The file written before the refused row stays on disk; the failure is reported but the file
    // is not taken back.
    EXPECT_TRUE(QFile::exists(db_->Folder() + "/DUES_IMPORT_Current_Exception_Dataset.cds"));
    EXPECT_FALSE(database_->InTransaction());
}

// The number of rows serves as the mark of a data set: after saving two rows and then three, the
// count alone tells which one was loaded. Rows are numbered from 1, so the last of two reads
// "problem 2".
std::unique_ptr<TClientDataSet> Exceptions(int rows) {
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add("Member_Table_ID", TFieldType::ftInteger);
    ds->FieldDefs().Add("Exception_Details", TFieldType::ftString, 254);
    ds->CreateDataSet();
    for (int i = 1; i <= rows; ++i)
        ds->AppendRecord({i, QStringLiteral("problem %1").arg(i)});
    return ds;
}

TEST_F(ProcessCreationTest, StoredDataSetsMoveFromCurrentToPrevious) {
    for (TtvnDatasetStorageMode mode : {dsmField, dsmFile}) {
        SCOPED_TRACE(mode == dsmField ? "in the row" : "in files");
        db_->Exec("delete from PROCESS_INFORMATION");
        TtvnProcessCreationController store;
        store.ProcessCode = "DUES_IMPORT";
        store.DatasetStorageMode = mode;
        // The setter trims the blanks around the folder and the getter returns it with a closing
        // slash, so file names can be appended directly.
        store.SetDatasetStorageFolder(QStringLiteral("  ") + db_->Folder() + QStringLiteral("  "));
        EXPECT_EQ(store.DatasetStorageFolder(), db_->Folder() + u'/');
        TClientDataSet loaded;
        EXPECT_FALSE(store.GetCurrentExceptionDataset(loaded)) << "nothing stored yet";

        store.SaveExceptionDataset(Exceptions(2).get());
        // The second save moves the two-row set to previous and makes the three-row set current.
        store.SaveExceptionDataset(Exceptions(3).get());
        ASSERT_TRUE(store.GetCurrentExceptionDataset(loaded));
        EXPECT_EQ(loaded.RecordCount(), 3);
        // Loaded rows count as the stored state, not as pending insertions.
        EXPECT_EQ(loaded.ChangeCount(), 0);
        // The same object is loaded again; the two rows replace the three instead of being added
        // to them.
        ASSERT_TRUE(store.GetPreviousExceptionDataset(loaded));
        EXPECT_EQ(loaded.RecordCount(), 2);
        loaded.Last();
        EXPECT_EQ(loaded.FieldByName("Exception_Details")->AsString(), "problem 2");
        if (mode == dsmFile) {
            EXPECT_TRUE(QFile::exists(db_->Folder() + "/DUES_IMPORT_Current_Exception_Dataset.cds"));
            EXPECT_TRUE(QFile::exists(db_->Folder() + "/DUES_IMPORT_Previous_Exception_Dataset.cds"));
            // In file mode the data goes to the files only, and the row's data set column remains
            // null.
            EXPECT_FALSE(Column("CURRENT_EXCEPTION_DATASET").isValid());
            store.SaveSourceDataset(Exceptions(1).get());
            EXPECT_TRUE(store.GetCurrentSourceDataset(loaded));
            // After a single save there is a current source data set but nothing yet to move to
            // previous.
            EXPECT_FALSE(store.GetPreviousSourceDataset(loaded));
        } else {
            EXPECT_TRUE(Column("PREVIOUS_EXCEPTION_DATASET").isValid());
            // In row mode this save raises no error, but the data cannot be fetched afterwards. A
            // caller that needs source data sets has to use file mode.
            store.SaveSourceDataset(Exceptions(1).get());
            EXPECT_FALSE(store.GetCurrentSourceDataset(loaded)) << "source data sets are kept in files only";
        }
    }
}

TEST(DataSetPacket, EveryKindOfValueComesBack) {
    TClientDataSet out;
    auto& d = out.FieldDefs();
    d.Add("S", TFieldType::ftString, 10);
    d.Add("I", TFieldType::ftInteger);
    d.Add("B", TFieldType::ftBoolean);
    d.Add("F", TFieldType::ftFloat);
    d.Add("M", TFieldType::ftBCD, 4);
    d.Add("D", TFieldType::ftDate);
    d.Add("T", TFieldType::ftTime);
    d.Add("DT", TFieldType::ftDateTime);
    d.Add("BL", TFieldType::ftBlob);
    out.CreateDataSet();
    // The values sit at awkward spots: a euro sign outside Latin-1, a leap day, and a blob
    // starting with a zero byte. The explicit length 2 keeps that blob from being cut to nothing
    // at its first byte.
    const QVariantList row{"é€", 7, true, 0.25, QVariant::fromValue(TMoney::FromTicks(12345)), QDate(2020, 2, 29),
                           QTime(13, 14, 15), QDateTime(QDate(2021, 1, 2), QTime(3, 4, 5), Qt::UTC), QByteArray("\0\1", 2)};
    out.AppendRecord(row);
    // A list of nine default QVariants, one per field, gives a row of nulls, so that null is
    // tested for each field type.
    out.AppendRecord(QVariantList(row.size()));
    TClientDataSet in;
    LoadDataSetPacket(SaveDataSetPacket(out), in);
    ASSERT_EQ(in.RecordCount(), 2);
    in.First();
    out.First();
    // Both sides are read through fields, so a conversion made by AppendRecord itself does not
    // count as a difference. The printed index starts at 0; 4 is the field "M".
    for (int i = 0; i < row.size(); ++i)
        EXPECT_EQ(in.Fields()[i]->Value(), out.Fields()[i]->Value()) << i;
    in.Next();
    for (TField* f : in.Fields())
        EXPECT_TRUE(f->IsNull()) << f->FieldName().toStdString();
    // Bytes that do not begin like a packet are refused with an exception.
    EXPECT_THROW(LoadDataSetPacket("PK\3\4 not ours", in), EDatabaseError);
}

// The sort order and the aggregates travel with the rows; a packet written before they did still reads.
TEST(DataSetPacket, SortAndAggregatesComeBackAndAnOlderPacketStillReads) {
    TClientDataSet out;
    out.FieldDefs().Add("NAME", TFieldType::ftString, 10);
    out.FieldDefs().Add("AMOUNT", TFieldType::ftCurrency);
    out.CreateDataSet();
    // SMITH is appended before JONES, so finding JONES first after loading shows that the sort
    // order really applies and not just that its name was copied.
    out.AppendRecord({"SMITH", QVariant::fromValue(TMoney::FromTicks(10000))});
    out.AppendRecord({"JONES", QVariant::fromValue(TMoney::FromTicks(20000))});
    out.SetIndexFieldNames("NAME");
    const std::vector<TDataSetPacketAggregate> aggregates{{"Total Amount", "Sum(Amount)", false}};
    TClientDataSet in;
    std::vector<TDataSetPacketAggregate> back;
    LoadDataSetPacket(SaveDataSetPacket(out, aggregates), in, &back);
    EXPECT_EQ(in.IndexFieldNames(), "NAME");
    EXPECT_EQ(back, aggregates);
    in.First();
    EXPECT_EQ(in.FieldByName("NAME")->AsString(), "JONES");

    // The leading text is added as raw bytes, outside the stream, because QDataStream would write
    // a length in front of a QByteArray.
    QByteArray old("OSTRIVO-DATASET");
    {
        QByteArray rest;
        QDataStream w(&rest, QIODevice::WriteOnly);
        // A fixed stream version keeps the bytes the same under later Qt releases.
        w.setVersion(QDataStream::Qt_6_0);
        // The casts fix the width of each number, two bytes for quint16 and four for quint32 and
        // qint32. Another width would shift everything that follows. The content is one string
        // field, NAME, and one row holding OLD.
        w << quint16(1) << quint32(1) << QString("NAME") << QString("ftString") << qint32(10) << false << quint32(1)
          << false << QString("OLD");
        old += rest;
    }
    // The list is filled first, and the target still has the index from the previous load. Finding
    // both empty afterwards proves that loading clears old settings when the packet brings none.
    back = aggregates;
    LoadDataSetPacket(old, in, &back);
    EXPECT_EQ(in.RecordCount(), 1);
    EXPECT_EQ(in.FieldByName("NAME")->AsString(), "OLD");
    EXPECT_TRUE(in.IndexFieldNames().isEmpty());
    EXPECT_TRUE(back.empty());
}

}  // namespace
