// The page and data-set assistants of the record entry screens: writing a master and its details in
// one transaction (a failing detail leaves nothing written and every cached change in place; a
// caller's transaction is the caller's), which data sets take part in which action, and the page
// actions.
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "components/assistants/tvnDatasetAssistant.h"
#include "components/assistants/tvnPageAssistant.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QTabWidget>
#include <QWidget>

namespace {

// Checks the assistants against a real test database, comparing what the data sets hold in their
// caches with what a separate query reads back. Batch builds an unopened data set on that
// database. The fixture opens a master and two details, hands them to one assistant, and the tests
// then edit, post, apply or cancel through it. Posting moves an edit into the cache, and applying
// writes the cache in a transaction. The page tests attach data sets to widgets and check
// activation, deactivation and what remains when a widget or data set is destroyed.
std::unique_ptr<TtvnBatchSQLDataset> Batch(const QString& sql) {
    auto dataSet = std::make_unique<TtvnBatchSQLDataset>();
    dataSet->SetDatabaseName(TestDatabaseName());
    dataSet->SetSQLText(sql);
    return dataSet;
}

// Holds one member with one row in each detail table. The data sets are built as member
// initialisers, before SetUp, which works because Batch just stores the database name and the SQL.
class DatasetAssistant : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The rows go in before the data sets are opened, so that the open reads them.
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CITY) values (1, 'KANE', 'OSLO')");
        Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_CODE) values (1, '0048')");
        Exec("insert into MEMBER_OTHER (MEMBER_TABLE_ID, PARTY_CODE) values (1, 'D')");
        // The list holds addresses because an initialiser list of the unique_ptrs themselves would
        // have to copy them.
        for (auto* dataSet : {&member, &unionRow, &other})
            (*dataSet)->Open();
        assistant.SetDataset(member.get());
        // The order counts: unionRow becomes detail 0 and other detail 1. Later tests rely on it
        // when they index a third detail or change just the second one.
        assistant.AddDetail(unionRow.get());
        assistant.AddDetail(other.get());
    }
    // Leaves one posted, unapplied change in each of the three caches. The tables still hold OSLO,
    // 0048 and D.
    void ChangeAll() {
        member->Edit();
        member->FieldByName("CITY")->SetAsString("BERGEN");
        member->Post();
        unionRow->Edit();
        unionRow->FieldByName("PRIOR_LOCAL_CODE")->SetAsString("0099");
        unionRow->Post();
        other->Edit();
        other->FieldByName("PARTY_CODE")->SetAsString("R");
        other->Post();
    }
    // Asks the database and not the data set, so it shows what has been written, whatever the
    // cache holds.
    QString City() { return Scalar("select CITY from MEMBER where MEMBER_TABLE_ID = 1").toString(); }

    std::unique_ptr<TtvnBatchSQLDataset> member = Batch("select * from MEMBER where MEMBER_TABLE_ID = 1");
    std::unique_ptr<TtvnBatchSQLDataset> unionRow = Batch("select * from MEMBER_UNION where MEMBER_TABLE_ID = 1");
    std::unique_ptr<TtvnBatchSQLDataset> other = Batch("select * from MEMBER_OTHER where MEMBER_TABLE_ID = 1");
    TtvnDatasetAssistant assistant;
};

TEST_F(DatasetAssistant, MasterAndDetailsAreWrittenTogether) {
    ChangeAll();
    EXPECT_TRUE(assistant.CanApplyUpdates());
    assistant.ApplyUpdates();
    EXPECT_EQ(City(), "BERGEN");
    EXPECT_EQ(Scalar("select PRIOR_LOCAL_CODE from MEMBER_UNION").toString(), "0099");
    EXPECT_EQ(Scalar("select PARTY_CODE from MEMBER_OTHER").toString(), "R");
    EXPECT_FALSE(assistant.CanApplyUpdates()) << "the changes are accepted";
}

TEST_F(DatasetAssistant, AFailingDetailLeavesNothingWrittenAndEveryChangePending) {
    // Makes the update of the last detail fail, while the master and the first detail could be
    // written. SET TERM is needed because the trigger body contains semicolons of its own.
    db_->ExecScript("SET TERM ^ ;\nCREATE EXCEPTION E_NO_PARTY 'no party change'^\n"
                    "CREATE TRIGGER NO_PARTY FOR MEMBER_OTHER BEFORE UPDATE AS BEGIN EXCEPTION E_NO_PARTY; END^\n"
                    "SET TERM ; ^");
    ChangeAll();
    EXPECT_THROW(assistant.ApplyUpdates(), std::exception);
    EXPECT_EQ(City(), "OSLO") << "the master's write was rolled back";
    EXPECT_EQ(Scalar("select PRIOR_LOCAL_CODE from MEMBER_UNION").toString(), "0048");
    // The changes are accepted only when the whole write has succeeded, so after a failure the
    // user can correct the data and save again.
    EXPECT_EQ(member->ChangeCount(), 1) << "written but not accepted: still pending";
    EXPECT_EQ(unionRow->ChangeCount(), 1);
    EXPECT_EQ(other->ChangeCount(), 1);
    EXPECT_EQ(member->FieldByName("CITY")->AsString(), "BERGEN");
    EXPECT_FALSE(database_->InTransaction());
}

TEST_F(DatasetAssistant, InTheCallersTransactionTheCallerDecides) {
    ChangeAll();
    {
        // The scope is left without a commit, and its destructor rolls the writes back at the
        // closing brace.
        TTransactionScope scope(*database_);
        assistant.ApplyUpdates();
        EXPECT_TRUE(database_->InTransaction()) << "neither committed nor rolled back by the assistant";
        EXPECT_EQ(City(), "OSLO") << "not visible before the caller commits";
    }
    EXPECT_EQ(City(), "OSLO") << "the caller rolled back";
}

TEST_F(DatasetAssistant, WhichDataSetsTakePart) {
    auto closed = Batch("select * from MEMBER where MEMBER_TABLE_ID = 1");
    TtvnDatasetAssistant fresh;
    fresh.SetDataset(closed.get());
    EXPECT_TRUE(fresh.CanInsert()) << "insert needs only a master";
    EXPECT_FALSE(fresh.CanPost());
    EXPECT_FALSE(fresh.CanDelete()) << "a closed master";

    // This is why Insert() below reaches the master alone: both details were added with the
    // default actions.
    EXPECT_EQ(DefaultDatasetActions().Contains(daInsert), false);
    assistant.Insert();
    EXPECT_EQ(member->State(), dsInsert);
    EXPECT_EQ(unionRow->State(), dsBrowse) << "a detail at its default actions is not inserted into";
    // Drops the new, unposted row, so the delete checks below start from the one stored member.
    assistant.Cancel();
    EXPECT_EQ(member->State(), dsBrowse);

    // The switch is checked for each data set separately, so refusing deletes on the master does
    // not protect the detail's row.
    member->SetAllowDeletes(false);
    EXPECT_FALSE(TtvnDatasetAssistant::CanPerformOn(member.get(), daDelete));
    assistant.Delete();
    EXPECT_EQ(member->RecordCount(), 1) << "a data set that allows no deletes keeps its row";
    EXPECT_EQ(unionRow->RecordCount(), 0) << "the detail's row is deleted";
}

TEST(PageAssistant, TheExceptedPagesDataSetsAreLeftAloneWherEverTheyAreListed) {
    QWidget basic, local;
    TtvnBatchSQLDataset shared, localOnly;
    TtvnPageAssistant pages;
    pages.AddPage(&basic).DetailDatasets = {&shared};
    pages.AddPage(&local).DetailDatasets = {&shared, &localOnly};
    // Both flags start as true, so a false afterwards can only come from the deactivation. The
    // data sets need not be open for this.
    shared.FetchOnDemand = true;
    localOnly.FetchOnDemand = true;
    pages.DeactivateAllDetailsExcept(&basic);
    EXPECT_TRUE(shared.FetchOnDemand) << "listed on the excepted page too";
    EXPECT_FALSE(localOnly.FetchOnDemand);
    pages.SetDatasets(nullptr, {atDetail}, aaClose);  // a page without an item: nothing happens
}

TEST_F(DatasetAssistant, APageWhoseDataSetFailsToOpenStillOpensTheOthersAndSaysWhy) {
    QWidget page;
    // Listed before notes, so the failure happens first and the test shows that the page carries
    // on. The exception reaches the caller after the remaining data set has been opened.
    auto broken = Batch("select * from NO_SUCH_TABLE");
    auto notes = Batch("select * from MEMBER_NOTE");
    TtvnPageAssistant pages;
    pages.AddPage(&page).DetailDatasets = {broken.get(), notes.get()};
    EXPECT_THROW(pages.ActivatePage(&page), std::exception);
    EXPECT_TRUE(notes->Active()) << "the failure stopped nothing else";
}

TEST_F(DatasetAssistant, PostAndCancelUpdatesReachTheMasterAndBothDetails) {
    // Cancel drops the pending edits of all three.
    member->Edit();
    member->FieldByName("CITY")->SetAsString("OSLO-X");
    other->Edit();
    other->FieldByName("PARTY_CODE")->SetAsString("X");
    EXPECT_TRUE(assistant.CanCancel());
    assistant.Cancel();
    EXPECT_EQ(member->State(), dsBrowse);
    EXPECT_EQ(other->State(), dsBrowse);
    EXPECT_EQ(other->FieldByName("PARTY_CODE")->AsString(), "D");
    // Cancel discards edits that were not yet posted, so nothing has entered either cache.
    EXPECT_EQ(member->ChangeCount() + other->ChangeCount(), 0);

    member->Edit();
    member->FieldByName("CITY")->SetAsString("BERGEN");
    unionRow->Edit();
    unionRow->FieldByName("PRIOR_LOCAL_CODE")->SetAsString("0099");
    other->Edit();
    other->FieldByName("PARTY_CODE")->SetAsString("R");
    EXPECT_TRUE(assistant.CanPost());
    assistant.Post();
    for (auto* dataSet : {member.get(), unionRow.get(), other.get()}) {
        EXPECT_EQ(dataSet->State(), dsBrowse) << dataSet->Name().toStdString();
        EXPECT_EQ(dataSet->ChangeCount(), 1);
    }
    EXPECT_EQ(City(), "OSLO") << "posting writes nothing";
    EXPECT_TRUE(assistant.CanCancelUpdates());
    // Unlike Cancel above, this throws away changes already posted to the cache and brings back
    // the values read from the database.
    assistant.CancelUpdates();
    EXPECT_EQ(member->FieldByName("CITY")->AsString(), "OSLO");
    EXPECT_EQ(unionRow->FieldByName("PRIOR_LOCAL_CODE")->AsString(), "0048");
    EXPECT_EQ(other->FieldByName("PARTY_CODE")->AsString(), "D");
    EXPECT_FALSE(assistant.CanApplyUpdates());
}

TEST_F(DatasetAssistant, ALaterDetailsChangeStillEnablesSaving) {
    // The master and the first detail stay unchanged, so CanApplyUpdates must look through all
    // details and not stop at the first one without changes.
    other->Edit();
    other->FieldByName("PARTY_CODE")->SetAsString("R");
    other->Post();
    EXPECT_TRUE(assistant.CanApplyUpdates()) << "the first detail has no change, the second has";
    assistant.ApplyUpdates();
    EXPECT_EQ(Scalar("select PARTY_CODE from MEMBER_OTHER").toString(), "R");
}

TEST_F(DatasetAssistant, InsertRespectsTheDataSetsSwitch) {
    // A second assistant over the same data sets, because the fixture's one added its details
    // without daInsert. Here the detail gets a new row although the master refuses one.
    TtvnDatasetAssistant inserting;
    inserting.SetDataset(member.get());
    inserting.AddDetail(unionRow.get(), DefaultDatasetActions() | daInsert);
    member->SetAllowInserts(false);
    EXPECT_FALSE(TtvnDatasetAssistant::CanPerformOn(member.get(), daInsert));
    inserting.Insert();
    EXPECT_EQ(member->State(), dsBrowse) << "a data set that allows no inserts gets no new row";
    EXPECT_EQ(unionRow->State(), dsInsert);
}

TEST_F(DatasetAssistant, ItemsForgetADataSetThatIsDestroyed) {
    auto passing = Batch("select * from MEMBER_NOTE");
    passing->SetName("NoteBDS");
    assistant.AddDetail(passing.get());
    // Index 2, after the two details added in SetUp. The item keeps its place when its data set is
    // destroyed; its pointer becomes null and its name falls back to the class name.
    EXPECT_EQ(assistant.DetailDatasets()[2].DisplayName(), "NoteBDS");
    passing.reset();
    EXPECT_EQ(assistant.DetailDatasets()[2].Dataset(), nullptr);
    EXPECT_EQ(assistant.DetailDatasets()[2].DisplayName(), "TtvnActiveDatasetListItem");
    member.reset();
    EXPECT_EQ(assistant.Dataset(), nullptr);
    EXPECT_FALSE(assistant.CanInsert());
    assistant.ApplyUpdates();  // without a master nothing happens
}

TEST_F(DatasetAssistant, ActivatingAPageRereadsItsDetailsUnlessTheyHoldChanges) {
    QWidget page;
    auto notes = Batch("select * from MEMBER_NOTE where MEMBER_TABLE_ID = 1");
    TtvnPageAssistant pages;
    pages.AddPage(&page).DetailDatasets = {notes.get(), other.get()};
    pages.ActivatePage(&page);
    EXPECT_TRUE(notes->Active());
    // The table is still empty, so a count of 1 later proves a second read.
    EXPECT_EQ(notes->RecordCount(), 0);
    other->Edit();
    other->FieldByName("PARTY_CODE")->SetAsString("R");
    other->Post();
    // Another attachment writes meanwhile.
    Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE) values (1, 1, 'seen')");
    Exec("update MEMBER_OTHER set PARTY_CODE = 'G' where MEMBER_TABLE_ID = 1");

    // Deactivating closes nothing. It clears FetchOnDemand, and the next activation sets it again.
    pages.DeactivateDetailDatasets(&page);
    EXPECT_TRUE(notes->Active()) << "a deactivated client data set keeps its rows on screen";
    EXPECT_FALSE(notes->FetchOnDemand);
    pages.ActivatePage(&page);
    EXPECT_TRUE(notes->FetchOnDemand);
    EXPECT_EQ(notes->RecordCount(), 1) << "re-read on activation";
    // The table now holds G while the cache holds the posted R. Re-reading would lose that edit,
    // so a data set with changes is skipped.
    EXPECT_EQ(other->FieldByName("PARTY_CODE")->AsString(), "R") << "unapplied changes are not read over";
}

TEST(PageAssistant, ADestroyedPageTakesItsItemAndADestroyedPageControlAllOfThem) {
    auto control = std::make_unique<QTabWidget>();
    auto* first = new QWidget;
    auto* second = new QWidget;
    second->setObjectName("NoteSheet");
    control->addTab(first, "a");
    control->addTab(second, "b");
    TtvnPageAssistant pages;
    pages.SetPageControl(control.get());
    pages.AddPage(first);
    pages.AddPage(second);
    EXPECT_EQ(pages.PageItemByName("NoteSheet")->DisplayName(), "NoteSheet");
    // The assistant does not own the pages. It has to notice the deletion and drop the item, which
    // leaves the second page at index 0.
    delete first;
    ASSERT_EQ(pages.Pages().size(), 1u);
    EXPECT_EQ(pages.Pages()[0]->Page, second);
    // Destroys the tab control and with it the remaining page, its child, so both the control
    // pointer and the last item must go.
    control.reset();
    EXPECT_EQ(pages.PageControl(), nullptr);
    EXPECT_TRUE(pages.Pages().empty());
}

}  // namespace
