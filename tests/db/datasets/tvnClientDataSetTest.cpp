// The client data set paired with a query, against a real database: a master with two levels of
// details applies and cancels as one tree, a failure anywhere leaves every level's changes pending
// and nothing written, the changed-records view, the close question and the move to the last record.
#include "support/NoBDEFixture.h"

#include "db/access/NoBDEErrors.h"
#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnClientDS.h"
#include "db/datasets/tvnClientDataSet.h"
#include "db/datasets/tvnQueryProvider.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <QApplication>
#include <QColor>
#include <QObject>
#include <QWidget>
#include <memory>
#include <set>

// Makes the pointer type known to QVariant, through which Qt reads and writes a property by name.
Q_DECLARE_METATYPE(TDataSource*)

// A data-aware control as the screens publish one: data field, data source and colour.
class ProbeEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString DataField MEMBER DataField)
    Q_PROPERTY(TDataSource* DataSource MEMBER DataSource)
    Q_PROPERTY(QColor Color MEMBER Color)

public:
    using QWidget::QWidget;
    // The MEMBER properties read and write these fields directly, so a test can check a colour
    // here without any painting.
    QString DataField;
    // Not owned. It points to the source of a Level, which has to live for as long as the control
    // is in use.
    TDataSource* DataSource = nullptr;
    QColor Color{Qt::white};
};

namespace {

const QString Alias = TestDatabaseName();

// One level of the tree as a form holds it: the query, its provider and the client data set.
struct Level {
    // Members are destroyed in reverse order: the source goes first, then the data set, the
    // provider and the query, each before the one it was built on.
    std::unique_ptr<TtvnQuery> Query;
    std::unique_ptr<TQueryProvider> Provider;
    std::unique_ptr<TtvnClientDataSet> Data;
    std::unique_ptr<TDataSource> Source;

    // The three components share one form, and the data set is told its provider by name alone, so
    // both strings must agree. Levels on the same form therefore need different names.
    Level(QObject* form, const QString& name, const QString& sql) {
        Query = std::make_unique<TtvnQuery>(form);
        Query->SetName(name + QStringLiteral("Query"));
        Query->SetDatabaseName(Alias);
        Query->SetSQLText(sql);
        Provider = std::make_unique<TQueryProvider>(form, name + QStringLiteral("Provider"));
        Provider->SetDataSet(Query.get());
        Data = std::make_unique<TtvnClientDataSet>(form);
        Data->SetName(name);
        Data->SetProviderName(name + QStringLiteral("Provider"));
        Source = std::make_unique<TDataSource>(Data.get());
    }
    // Closing with changes pending asks whether to save, and no answer may be queued at this
    // point. Dropping the changes first keeps the close silent, even after a test that ended
    // early.
    ~Level() {
        if (Data->Active()) {
            Data->CancelUpdates();
            Data->Close();
        }
    }
    // A test holds its levels by unique_ptr, so one star reaches the Level and the arrow after it
    // the data set: (*master_)->Open(). Two stars, as in **master_, give the data set itself.
    TtvnClientDataSet& operator*() { return *Data; }
    TtvnClientDataSet* operator->() { return Data.get(); }
};

// The three data sets are linked in two ways. Master source and index fields make a detail show
// only the rows of the current row above it, while AddDetailDataSet makes the levels apply and
// cancel as one tree. Both links are needed at each level.
class ClientDataSetTree : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_MASTER (ID integer not null primary key, NAME varchar(20))"));
        Exec(QStringLiteral("create table PROBE_DETAIL (ID integer not null primary key, MASTER_ID integer, "
                            "NAME varchar(20))"));
        Exec(QStringLiteral("create table PROBE_SUB (ID integer not null primary key, DETAIL_ID integer, "
                            "NAME varchar(20))"));
        Exec(QStringLiteral("insert into PROBE_MASTER values (1, 'First')"));
        Exec(QStringLiteral("insert into PROBE_MASTER values (2, 'Second')"));
        Exec(QStringLiteral("insert into PROBE_MASTER values (3, 'Third')"));
        Exec(QStringLiteral("insert into PROBE_MASTER values (4, 'Fourth')"));
        // Only master 1 has a detail, and that detail has the only sub row, so the tests must
        // stand on master 1 and detail 10 to see it.
        Exec(QStringLiteral("insert into PROBE_DETAIL values (10, 1, 'Ten')"));
        Exec(QStringLiteral("insert into PROBE_SUB values (100, 10, 'Hundred')"));

        master_ = std::make_unique<Level>(&form_, QStringLiteral("Master"),
                                          QStringLiteral("select ID, NAME from PROBE_MASTER order by ID"));
        detail_ = std::make_unique<Level>(&form_, QStringLiteral("Detail"),
                                          QStringLiteral("select ID, MASTER_ID, NAME from PROBE_DETAIL"));
        // All links are set before anything is opened, and the levels then open from the master
        // down, because the rows a detail shows depend on the current row above it.
        sub_ = std::make_unique<Level>(&form_, QStringLiteral("Sub"),
                                       QStringLiteral("select ID, DETAIL_ID, NAME from PROBE_SUB"));
        (*detail_)->SetIndexFieldNames(QStringLiteral("MASTER_ID"));
        (*detail_)->SetMasterFields(QStringLiteral("ID"));
        (*detail_)->SetMasterSource(master_->Source.get());
        (*sub_)->SetIndexFieldNames(QStringLiteral("DETAIL_ID"));
        (*sub_)->SetMasterFields(QStringLiteral("ID"));
        (*sub_)->SetMasterSource(detail_->Source.get());
        (*master_)->AddDetailDataSet(detail_->Data.get());
        (*detail_)->AddDetailDataSet(sub_->Data.get());
        (*master_)->Open();
        (*detail_)->Open();
        (*sub_)->Open();
    }
    void TearDown() override {
        // The deepest level goes first, since each detail refers to the source of the level above.
        // The base class tears down last, after the queries that use its connection are gone.
        sub_.reset();
        detail_.reset();
        master_.reset();
        NoBDEFixture::TearDown();
    }

    // A change on every level: master 1 renamed, a new detail 11 of master 1 with a new sub 101,
    // and sub 100 renamed.
    void ChangeEveryLevel(int newSubId = 101) {
        // Leaves 1, 1 and 2 pending changes on master, detail and sub. Passing 100 as the new sub
        // key makes it collide with the existing row on the server.
        TtvnClientDataSet& master = **master_;
        TtvnClientDataSet& detail = **detail_;
        TtvnClientDataSet& sub = **sub_;
        ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 1));
        master.Edit();
        master.FieldByName(QStringLiteral("NAME"))->SetValue(QStringLiteral("First changed"));
        master.Post();
        // Sub row 100 is visible only while detail 10 is current, so the detail has to be found
        // first.
        ASSERT_TRUE(detail.Locate(QStringLiteral("ID"), 10));
        ASSERT_TRUE(sub.Locate(QStringLiteral("ID"), 100));
        sub.Edit();
        sub.FieldByName(QStringLiteral("NAME"))->SetValue(QStringLiteral("Hundred changed"));
        sub.Post();
        detail.Append();
        detail.FieldByName(QStringLiteral("ID"))->SetValue(11);
        detail.FieldByName(QStringLiteral("NAME"))->SetValue(QStringLiteral("Eleven"));
        detail.Post();
        // Posting a detail tells its master, whose data-set change takes the detail to its first row.
        ASSERT_TRUE(detail.Locate(QStringLiteral("ID"), 11));
        // The new row takes DETAIL_ID from the detail's current row, so it belongs to 11 only
        // because of the Locate just before.
        sub.Append();
        sub.FieldByName(QStringLiteral("ID"))->SetValue(newSubId);
        sub.FieldByName(QStringLiteral("NAME"))->SetValue(QStringLiteral("New sub"));
        sub.Post();
    }

    // What the server holds, read on the fixture's own attachment.
    QVariant MasterName(int id) {
        // Another attachment sees only committed rows. That is how the tests tell a write still
        // inside an open transaction from one that is final.
        return Scalar(QStringLiteral("select NAME from PROBE_MASTER where ID = %1").arg(id));
    }
    QVariant SubName(int id) { return Scalar(QStringLiteral("select NAME from PROBE_SUB where ID = %1").arg(id)); }
    int Rows(const QString& table) {
        return Scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
    }
    // Each count covers the level's own changes only, in the order master, detail, sub.
    std::vector<int> Pending() {
        return {(*master_)->ChangeCount(), (*detail_)->ChangeCount(), (*sub_)->ChangeCount()};
    }

    // Dialogs take their answers from TDialogTestHook's queue and are recorded in Shown, whose
    // count runs on through the whole test.
    TDialogTestScope dialogs_;
    // Declared ahead of the levels, so the form outlives the components that were created on it.
    QObject form_;
    std::unique_ptr<Level> master_, detail_, sub_;
};

TEST_F(ClientDataSetTree, AnyChangedSeesADetailInsertFromEveryLevel) {
    EXPECT_FALSE((*master_)->AnyChanged());
    ASSERT_TRUE((*master_)->Locate(QStringLiteral("ID"), 2));
    (*detail_)->Append();
    (*detail_)->FieldByName(QStringLiteral("ID"))->SetValue(20);
    (*detail_)->Post();
    // The master itself has no change, yet AnyChanged is true on every level: it looks up and down
    // the tree, while ChangeCount stays with one data set.
    EXPECT_EQ((*master_)->ChangeCount(), 0);
    EXPECT_TRUE((*master_)->AnyChanged());
    EXPECT_TRUE((*detail_)->AnyChanged());
    EXPECT_TRUE((*sub_)->AnyChanged());
    // The insert took the master's key.
    EXPECT_EQ((*detail_)->FieldByName(QStringLiteral("MASTER_ID"))->AsInteger(), 2);
}

TEST_F(ClientDataSetTree, ApplyFromTheDeepestLevelWritesTheWholeTreeAndCommits) {
    // The apply is started on the sub level, yet it has to reach the two levels above: all three
    // counts drop to 0.
    ChangeEveryLevel();
    (*sub_)->ApplyAllChanges(-1);

    EXPECT_EQ(Pending(), (std::vector<int>{0, 0, 0}));
    // No transaction was open before the call, so the apply started its own and must also have
    // ended it.
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(MasterName(1).toString(), QStringLiteral("First changed"));
    EXPECT_EQ(Scalar(QStringLiteral("select MASTER_ID from PROBE_DETAIL where ID = 11")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select DETAIL_ID from PROBE_SUB where ID = 101")).toInt(), 11);
    EXPECT_EQ(SubName(100).toString(), QStringLiteral("Hundred changed"));
    EXPECT_FALSE((*master_)->AnyChanged());

    // Deletes go the same way.
    ASSERT_TRUE((*master_)->Locate(QStringLiteral("ID"), 4));
    (*master_)->Delete();
    (*master_)->ApplyAllChanges(-1);
    EXPECT_EQ(Rows(QStringLiteral("PROBE_MASTER")), 3);
}

// The provider keeps its prepared statements from one opening to the next: the same change after a
// reopening writes again, and a query reopened on another table writes to that table.
TEST_F(ClientDataSetTree, AReopenedQueryWritesToItsOwnTable) {
    TtvnClientDataSet& master = **master_;
    for (const QString name : {QStringLiteral("One"), QStringLiteral("Two")}) {
        ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 2));
        master.Edit();
        master.FieldByName(QStringLiteral("NAME"))->SetValue(name);
        master.Post();
        master.ApplyAllChanges(-1);
        EXPECT_EQ(MasterName(2).toString(), name);
        // Nothing is pending after the apply, so this close asks no question and needs no queued
        // answer.
        master.Close();
        master.Open();
    }
    master.Close();
    // PROBE_SUB has the same two columns, so an update prepared for PROBE_MASTER would still fit
    // the new rows. Only the table tells the statements apart, which the last two checks confirm.
    master_->Query->SetSQLText(QStringLiteral("select ID, NAME from PROBE_SUB order by ID"));
    master.Open();
    ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 100));
    master.Edit();
    master.FieldByName(QStringLiteral("NAME"))->SetValue(QStringLiteral("Sub renamed"));
    master.Post();
    master.ApplyAllChanges(-1);
    EXPECT_EQ(SubName(100).toString(), QStringLiteral("Sub renamed"));
    EXPECT_EQ(MasterName(2).toString(), QStringLiteral("Two"));
}

TEST_F(ClientDataSetTree, AFailureAtTheDeepestLevelWritesNothingAndKeepsEveryChange) {
    ChangeEveryLevel(100);  // the new sub row reuses the key of the existing one
    try {
        (*master_)->ApplyAllChanges(-1);
        FAIL() << "the key violation was not raised";
    } catch (const EDBEngineError& e) {
        EXPECT_TRUE(IsKeyViolation(e));
        // The message is reworded for the user, but the exception still counts as a key violation,
        // so callers can go on testing for it.
        EXPECT_EQ(e.Message(), QStringLiteral("The attempt to save your data was not successful due to a "
                                              "conflicting ID.  Please try to save again."));
    }
    EXPECT_FALSE(database_->InTransaction());
    // The master and detail changes were valid in themselves. They are missing from the server
    // because the failure on the sub level undoes the whole apply.
    EXPECT_EQ(MasterName(1).toString(), QStringLiteral("First"));
    EXPECT_EQ(Rows(QStringLiteral("PROBE_DETAIL")), 1);
    EXPECT_EQ(SubName(100).toString(), QStringLiteral("Hundred"));
    // The counts are the same as before the attempt, since changes are cleared only when the whole
    // tree has been written.
    EXPECT_EQ(Pending(), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ((*master_)->UpdateStatus(), usModified);

    // The changes are still whole: with the key mended the same tree applies.
    ASSERT_TRUE((*master_)->Locate(QStringLiteral("ID"), 1));
    ASSERT_TRUE((*detail_)->Locate(QStringLiteral("ID"), 11));
    // Two sub rows now carry key 100, one under each detail, so the new one is looked up by name.
    // It then gets the free key 102.
    ASSERT_TRUE((*sub_)->Locate(QStringLiteral("NAME"), QStringLiteral("New sub")));
    (*sub_)->Edit();
    (*sub_)->FieldByName(QStringLiteral("ID"))->SetValue(102);
    (*sub_)->Post();
    (*master_)->ApplyAllChanges(-1);
    EXPECT_EQ(Pending(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(MasterName(1).toString(), QStringLiteral("First changed"));
    EXPECT_EQ(Rows(QStringLiteral("PROBE_SUB")), 2);
}

TEST_F(ClientDataSetTree, InsideACallersTransactionNothingIsCommittedOrRolledBack) {
    ChangeEveryLevel();
    database_->StartTransaction();
    (*master_)->ApplyAllChanges(-1);
    EXPECT_TRUE(database_->InTransaction());
    EXPECT_EQ(MasterName(1).toString(), QStringLiteral("First"));  // not committed yet
    database_->Commit();
    EXPECT_EQ(MasterName(1).toString(), QStringLiteral("First changed"));

    // A failure inside the caller's transaction is raised and the transaction left to the caller.
    ASSERT_TRUE((*master_)->Locate(QStringLiteral("ID"), 2));
    (*master_)->Append();
    (*master_)->FieldByName(QStringLiteral("ID"))->SetValue(3);
    (*master_)->Post();
    // The appended row reuses key 3. The data set accepted the post, so the conflict comes up only
    // when the server receives the insert.
    database_->StartTransaction();
    EXPECT_THROW((*master_)->ApplyAllChanges(-1), EDBEngineError);
    EXPECT_TRUE(database_->InTransaction());
    database_->Rollback();
    // The insert is still pending after the caller's rollback, so it could be corrected and
    // applied again.
    EXPECT_EQ((*master_)->ChangeCount(), 1);
}

TEST_F(ClientDataSetTree, CancelRevertsEveryLevelOnlyWhenConfirmed) {
    ChangeEveryLevel();
    // The queued answer goes to the next dialog. No leaves all three levels untouched, although
    // the question was asked from the middle one.
    TDialogTestHook::Push(mrNo);
    (*detail_)->CancelAllChanges(true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("CHANGES WILL BE LOST\rAll changes made since last update will be lost\r"
                             "Continue with Cancel?"));
    EXPECT_EQ(Pending(), (std::vector<int>{1, 1, 2}));

    // Cancelling from the sub level also reverts the master and detail, as applying from there
    // writes them.
    TDialogTestHook::Push(mrYes);
    (*sub_)->CancelAllChanges(true);
    EXPECT_EQ(Pending(), (std::vector<int>{0, 0, 0}));
    ASSERT_TRUE((*master_)->Locate(QStringLiteral("ID"), 1));
    EXPECT_EQ((*master_)->FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("First"));
    EXPECT_FALSE((*detail_)->Locate(QStringLiteral("ID"), 11));
    ASSERT_TRUE((*detail_)->Locate(QStringLiteral("ID"), 10));
    ASSERT_TRUE((*sub_)->Locate(QStringLiteral("ID"), 100));
    EXPECT_EQ((*sub_)->FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Hundred"));
    EXPECT_EQ((*sub_)->RecordCount(), 1);

    // Without asking nothing is shown.
    ChangeEveryLevel();
    (*master_)->CancelAllChanges(false);
    EXPECT_EQ(Pending(), (std::vector<int>{0, 0, 0}));
    // The two dialogs are those of the confirmed calls; the third cancel added none.
    EXPECT_EQ(TDialogTestHook::Shown().size(), 2u);
}

TEST_F(ClientDataSetTree, ChangedRecordsViewShowsOnlyModifiedInsertedAndDeletedRows) {
    TtvnClientDataSet& master = **master_;
    ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 2));
    master.Edit();
    master.FieldByName(QStringLiteral("NAME"))->SetValue(QStringLiteral("Second changed"));
    master.Post();
    ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 3));
    master.Delete();
    master.Append();
    master.FieldByName(QStringLiteral("ID"))->SetValue(5);
    master.Post();
    // Four rows, less the deleted 3, plus the new 5, makes four again.
    EXPECT_EQ(master.RecordCount(), 4);

    master.ShowChangedRecords();
    EXPECT_TRUE(master.ShowingChanged());
    std::set<int> shown;
    for (master.First(); !master.Eof(); master.Next())
        shown.insert(master.FieldByName(QStringLiteral("ID"))->AsInteger());
    // The view brings the deleted row 3 back into sight next to the modified 2 and the inserted 5,
    // and hides the untouched 1 and 4.
    EXPECT_EQ(shown, (std::set<int>{2, 3, 5}));
    // Here the count is that of the rows shown. The server's table still holds four, as nothing
    // has been applied.
    EXPECT_EQ(master.GetSQLRecordCount(), 3);
    EXPECT_TRUE(master.ReadOnly());
    EXPECT_TRUE((*detail_)->ReadOnly());
    EXPECT_FALSE((*sub_)->ReadOnly());  // only the master's own details
    EXPECT_THROW(master.Edit(), EDatabaseError);

    // A detail cannot show its changed records on its own.
    (*detail_)->ShowChangedRecords();
    EXPECT_FALSE((*detail_)->ShowingChanged());

    master.CancelShowChanged();
    EXPECT_FALSE(master.ShowingChanged());
    EXPECT_FALSE(master.ReadOnly());
    EXPECT_FALSE((*detail_)->ReadOnly());
    EXPECT_EQ(master.RecordCount(), 4);
    EXPECT_EQ(master.GetSQLRecordCount(), 4);  // counted by the server now

    // Applying switches the view off and, once nothing is left, so does a re-synchronisation.
    master.ShowChangedRecords();
    master.ApplyAllChanges(-1);
    EXPECT_FALSE(master.ShowingChanged());
    EXPECT_EQ(master.RecordCount(), 4);
    // The server also ends with four rows: 3 was deleted and 5 inserted.
    EXPECT_EQ(Rows(QStringLiteral("PROBE_MASTER")), 4);
    master.ShowChangedRecords();
    // The view can be switched on with nothing changed; Resync notices that no change is left and
    // turns it off, together with the read-only state.
    master.Resync();
    EXPECT_FALSE(master.ShowingChanged());
    EXPECT_FALSE(master.ReadOnly());
}

TEST_F(ClientDataSetTree, ClosingWithChangesAsksWhetherToSave) {
    struct Case {
        TModalResult Answer;
        bool StaysOpen;
        QString NameOnServer;
    };
    // The order matters because the cases share one server row. Cancel and No must leave its name
    // as it was, so the answer that writes comes last.
    const Case cases[] = {
        {mrCancel, true, QStringLiteral("First")},
        {mrNo, false, QStringLiteral("First")},
        {mrYes, false, QStringLiteral("Answered yes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answer);
        TtvnClientDataSet& master = **master_;
        // The No answer leaves the data set closed, so the next case has to open it again.
        if (!master.Active())
            master.Open();
        ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 1));
        master.Edit();
        master.FieldByName(QStringLiteral("NAME"))
            ->SetValue(c.Answer == mrYes ? QStringLiteral("Answered yes") : QStringLiteral("Dropped"));
        master.Post();
        TDialogTestHook::Push(c.Answer);
        // A cancelled close raises EAbort, which stops the caller without a message of its own and
        // leaves the data set open.
        if (c.StaysOpen)
            EXPECT_THROW(master.Close(), EAbort);
        else
            master.Close();
        EXPECT_EQ(master.Active(), c.StaysOpen);
        EXPECT_EQ(MasterName(1).toString(), c.NameOnServer);
        // Drops the change that the refused close kept, so the next case starts from the server's
        // values.
        if (c.StaysOpen)
            master.CancelUpdates();
    }
}

TEST_F(ClientDataSetTree, MovingToTheLastOfManyRecordsAsksFirst) {
    TtvnClientDataSet& master = **master_;
    // Four rows are within a limit of 1000: no question (an unanswered one would raise).
    master.SetScrollRecordLimit(1000);
    master.Last();
    EXPECT_EQ(master.FieldByName(QStringLiteral("ID"))->AsInteger(), 4);

    // Four rows are more than 2, so Last asks first. No leaves the current row on 2, and only Yes
    // moves it to 4.
    master.SetScrollRecordLimit(2);
    ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 2));
    TDialogTestHook::Push(mrNo);
    master.Last();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, QStringLiteral("Warning"));
    // The default button is No, so confirming without choosing does not start the move.
    EXPECT_EQ(TDialogTestHook::Shown()[0].defaultResult, mrNo);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains(QStringLiteral("move to the end of 4 records")));
    EXPECT_EQ(master.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);

    TDialogTestHook::Push(mrYes);
    master.Last();
    EXPECT_EQ(master.FieldByName(QStringLiteral("ID"))->AsInteger(), 4);
}

TEST_F(ClientDataSetTree, QueryDoNotOpenCancelsTheOpenSilently) {
    TtvnClientDataSet& master = **master_;
    master.Close();
    // The flag is set on the query, yet it stops the client data set that opens through it. EAbort
    // makes the refusal silent, and no dialog answer is queued here.
    master_->Query->DoNotOpen = true;
    EXPECT_THROW(master.Open(), EAbort);
    EXPECT_FALSE(master.Active());
    EXPECT_EQ(master.TVNQuery(), master_->Query.get());
}

TEST_F(ClientDataSetTree, NewRecordsTakeARandomKeyAndUpdateOnPostAppliesAtOnce) {
    TtvnClientDataSet& master = **master_;
    master.SetAutoIntKey(true);
    master.SetUpdateOnPost(true);
    // The fixed source is in place only around Append, because the key is drawn when the record is
    // created, not when it is posted. Clearing it afterwards keeps 777 out of later draws.
    SetRandomKeySource([] { return 777; });
    master.Append();
    SetRandomKeySource({});
    EXPECT_EQ(master.FieldByName(QStringLiteral("ID"))->AsInteger(), 777);
    master.FieldByName(QStringLiteral("NAME"))->SetValue(QStringLiteral("Random"));
    master.Post();
    // Posting has already written the record, so nothing is pending although ApplyAllChanges was
    // never called.
    EXPECT_EQ(master.ChangeCount(), 0);
    EXPECT_EQ(MasterName(777).toString(), QStringLiteral("Random"));
}

TEST_F(ClientDataSetTree, ClosingWithChangesWhileAnErrorIsHandledRefusesAndSaysSo) {
    TtvnClientDataSet& master = **master_;
    ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 1));
    master.Edit();
    master.FieldByName(QStringLiteral("NAME"))->SetValue(QStringLiteral("Pending"));
    master.Post();
    TDialogTestHook::Push(mrOk);
    try {
        // The close must happen inside the handler, while an exception is being handled. In that
        // state the data set does not ask whether to save, but shows an error and refuses to
        // close.
        throw EDatabaseError(QStringLiteral("something failed"));
    } catch (const EDatabaseError&) {
        EXPECT_THROW(master.Close(), EAbort);
    }
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Internal Error - Changes have been lost"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtError);
    // The refused close leaves the data set open with its change still pending.
    EXPECT_TRUE(master.Active());
    EXPECT_EQ(master.ChangeCount(), 1);
}

TEST_F(ClientDataSetTree, ControlsOfTheActiveFormTakeTheColourOfTheRecordsState) {
    TtvnClientDataSet& master = **master_;
    QWidget form;
    // Both edits are children of the form, which deletes them at the end of the test, before
    // TearDown frees the sources they point to.
    auto* bound = new ProbeEdit(&form);
    bound->DataField = QStringLiteral("NAME");
    bound->DataSource = master_->Source.get();
    auto* other = new ProbeEdit(&form);
    other->DataField = QStringLiteral("NAME");
    other->DataSource = detail_->Source.get();
    form.show();
    QApplication::setActiveWindow(&form);
    // The colours are meant for the active form's controls, so without an active window the checks
    // would fail for reasons outside the data set.
    if (QApplication::activeWindow() != &form)
        GTEST_SKIP() << "the platform gives no active window";

    ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 2));
    master.Edit();
    master.FieldByName(QStringLiteral("NAME"))->SetValue(QStringLiteral("Second changed"));
    master.Post();
    // A modified record colours its controls cyan and an inserted one green. The other edit names
    // the same field but uses the detail's source, so it must stay white: the source decides, not
    // the field name.
    EXPECT_EQ(bound->Color, QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(other->Color, QColor(Qt::white));

    master.Append();
    master.FieldByName(QStringLiteral("ID"))->SetValue(9);
    master.Post();
    EXPECT_EQ(bound->Color, QColor(0x00, 0xFF, 0x00));

    // An unchanged record gives the former colour back.
    ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(bound->Color, QColor(Qt::white));

    // Row 2 is still modified, but with hsModify taken out of the style such a record no longer
    // changes the colour.
    master.HighlightStyle.Exclude(hsModify);
    ASSERT_TRUE(master.Locate(QStringLiteral("ID"), 2));
    EXPECT_EQ(bound->Color, QColor(Qt::white));
}

}  // namespace

#include "tvnClientDataSetTest.moc"
