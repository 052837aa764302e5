// The page and data-set assistants of the record entry screens: writing a master and its details in
// one transaction (a failing detail leaves nothing written and every cached change in place; a
// caller's transaction is the caller's), which data sets take part in which action, and the page
// actions.
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "records/assistants/tvnDatasetAssistant.h"
#include "records/assistants/tvnPageAssistant.h"
#include "support/NoBDEFixture.h"

#include <QWidget>

namespace {

// Returns the data set still closed. SetUp opens its three, while WhichDataSetsTakePart relies on
// one that stays closed and the last test on one whose query cannot be opened.
std::unique_ptr<TtvnBatchSQLDataset> Batch(const QString& sql) {
    auto dataSet = std::make_unique<TtvnBatchSQLDataset>();
    dataSet->SetDatabaseName(QStringLiteral("Ostrivo32Q"));
    dataSet->SetSQLText(sql);
    return dataSet;
}

// Sets up one member with one row in each of two detail tables and opens a data set on each. The
// assistant gets plain pointers, so the data sets stay owned by the fixture.
class DatasetAssistant : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CITY) values (1, 'KANE', 'OSLO')");
        Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_CODE) values (1, '0048')");
        Exec("insert into MEMBER_OTHER (MEMBER_TABLE_ID, PARTY_CODE) values (1, 'D')");
        for (auto* dataSet : {&member, &unionRow, &other})
            (*dataSet)->Open();
        assistant.SetDataset(member.get());
        assistant.AddDetail(unionRow.get());
        assistant.AddDetail(other.get());
    }
    // Leaves one posted change in each data set. Post only changes the cached rows: the tables
    // keep OSLO, 0048 and D until ApplyUpdates writes them.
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
    // Reads the table rather than the data set, and sees committed values only. That is why it
    // still gives OSLO while a caller's transaction holds the unsaved BERGEN.
    QString City() { return Scalar("select CITY from MEMBER where MEMBER_TABLE_ID = 1").toString(); }

    std::unique_ptr<TtvnBatchSQLDataset> member = Batch("select * from MEMBER where MEMBER_TABLE_ID = 1");
    std::unique_ptr<TtvnBatchSQLDataset> unionRow = Batch("select * from MEMBER_UNION where MEMBER_TABLE_ID = 1");
    std::unique_ptr<TtvnBatchSQLDataset> other = Batch("select * from MEMBER_OTHER where MEMBER_TABLE_ID = 1");
    // Declared after the data sets it points to, so it is destroyed before them.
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
    // SET TERM moves the statement end to ^ so that the semicolon inside the trigger body does not
    // cut the trigger short. The trigger refuses updates of MEMBER_OTHER only, so the changes to
    // the master and the other detail are valid by themselves and can be missing only through a
    // rollback.
    db_->ExecScript("SET TERM ^ ;\nCREATE EXCEPTION E_NO_PARTY 'no party change'^\n"
                    "CREATE TRIGGER NO_PARTY FOR MEMBER_OTHER BEFORE UPDATE AS BEGIN EXCEPTION E_NO_PARTY; END^\n"
                    "SET TERM ; ^");
    ChangeAll();
    EXPECT_THROW(assistant.ApplyUpdates(), std::exception);
    EXPECT_EQ(City(), "OSLO") << "the master's write was rolled back";
    EXPECT_EQ(Scalar("select PRIOR_LOCAL_CODE from MEMBER_UNION").toString(), "0048");
    // If the master's change were accepted as soon as it was written, the rollback would leave
    // BERGEN on the screen, OSLO in the table and nothing pending to apply again.
    EXPECT_EQ(member->ChangeCount(), 1) << "written but not accepted: still pending";
    EXPECT_EQ(unionRow->ChangeCount(), 1);
    EXPECT_EQ(other->ChangeCount(), 1);
    EXPECT_EQ(member->FieldByName("CITY")->AsString(), "BERGEN");
    EXPECT_FALSE(database_->InTransaction());
}

TEST_F(DatasetAssistant, InTheCallersTransactionTheCallerDecides) {
    ChangeAll();
    {
        // The scope ends with the inner block and is never committed, so leaving the block rolls
        // the work back. The check after the block then sees OSLO for good and not just for the
        // moment.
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
    // Given to the assistant without being opened: inserting is still offered, while posting and
    // deleting are not.
    fresh.SetDataset(closed.get());
    EXPECT_TRUE(fresh.CanInsert()) << "insert needs only a master";
    EXPECT_FALSE(fresh.CanPost());
    EXPECT_FALSE(fresh.CanDelete()) << "a closed master";

    // This default is the reason the detail stays in browse state below, since AddDetail in SetUp
    // names no actions of its own.
    EXPECT_EQ(DefaultDatasetActions().Contains(daInsert), false);
    assistant.Insert();
    EXPECT_EQ(member->State(), dsInsert);
    EXPECT_EQ(unionRow->State(), dsBrowse) << "a detail at its default actions is not inserted into";
    assistant.Cancel();
    EXPECT_EQ(member->State(), dsBrowse);

    // Only the master is barred. Delete must pass over it and still go on to the details, so the
    // master keeps its 1 row while the union row's count drops to 0.
    member->SetAllowDeletes(false);
    EXPECT_FALSE(TtvnDatasetAssistant::CanPerformOn(member.get(), daDelete));
    assistant.Delete();
    EXPECT_EQ(member->RecordCount(), 1) << "a data set that allows no deletes keeps its row";
    EXPECT_EQ(unionRow->RecordCount(), 0) << "the detail's row is deleted";
}

// Needs no database: the data sets are never opened, and only their FetchOnDemand flags are looked
// at.
TEST(PageAssistant, TheExceptedPagesDataSetsAreLeftAloneWherEverTheyAreListed) {
    QWidget basic, local;
    TtvnBatchSQLDataset shared, localOnly;
    TtvnPageAssistant pages;
    pages.AddPage(&basic).DetailDatasets = {&shared};
    pages.AddPage(&local).DetailDatasets = {&shared, &localOnly};
    // Both flags start as true so that switching one off can be seen. The data set shared by both
    // pages must keep its flag although the local page, which is being deactivated, lists it too.
    shared.FetchOnDemand = true;
    localOnly.FetchOnDemand = true;
    pages.DeactivateAllDetailsExcept(&basic);
    EXPECT_TRUE(shared.FetchOnDemand) << "listed on the excepted page too";
    EXPECT_FALSE(localOnly.FetchOnDemand);
    // There is no check after this call; the test passes if the null page is tolerated.
    pages.SetDatasets(nullptr, {atDetail}, aaClose);  // a page without an item: nothing happens
}

TEST_F(DatasetAssistant, APageWhoseDataSetFailsToOpenStillOpensTheOthersAndSaysWhy) {
    QWidget page;
    // The table does not exist, so opening this one raises an error. It is listed first on the
    // page, so the notes data set can be active afterwards only if the page carried on past the
    // failure.
    auto broken = Batch("select * from NO_SUCH_TABLE");
    auto notes = Batch("select * from MEMBER_NOTE");
    TtvnPageAssistant pages;
    pages.AddPage(&page).DetailDatasets = {broken.get(), notes.get()};
    // The error still reaches the caller, but only after the remaining data sets have had their
    // turn.
    EXPECT_THROW(pages.ActivatePage(&page), std::exception);
    EXPECT_TRUE(notes->Active()) << "the failure stopped nothing else";
}

}  // namespace
