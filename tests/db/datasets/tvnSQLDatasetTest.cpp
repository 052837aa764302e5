// The SQL data sets themselves: table lists, origins, set fields, and the batch apply.
#include "db/datasets/tvnSQLDatasetTestSupport.h"
#include "platform/data/TypedFields.h"

namespace {

using SQLDatasetTest = SQLDatasetFixture;

TEST_F(SQLDatasetTest, OpeningListsTablesOriginsAndKeepsTheOriginalStatement) {
    TtvnSQLDataSet ds;
    OpenOn(ds, "select m.MEMBER_ID, m.LAST_NAME, n.NOTE, 1 + 1 as TWO from PROBE_SQL_MEMBER m "
               "join PROBE_SQL_NOTE n on n.MEMBER_ID = m.MEMBER_ID");
    ASSERT_EQ(ds.TableList().Count(), 2);
    EXPECT_EQ(ds.FieldByName("LAST_NAME")->Origin(), "PROBE_SQL_MEMBER.LAST_NAME");
    EXPECT_EQ(ds.FieldByName("NOTE")->Origin(), "PROBE_SQL_NOTE.NOTE");
    EXPECT_EQ(ds.FieldByName("TWO")->Origin(), "NONE");
    EXPECT_TRUE(ds.FieldByName("MEMBER_ID")->ProviderFlags().Contains(pfInKey));
    EXPECT_EQ(ds.OriginalSQL().join('\n'), ds.SQL().join('\n'));
    EXPECT_THROW(ds.TableList().IndexOf("NOPE"), EDatabaseError);
    EXPECT_EQ(ds.GetSQLRecordCount(), 1);
}

TEST_F(SQLDatasetTest, EditRecordsOriginalKeysOldValuesAndSetFields) {
    TtvnSQLDataSet ds;
    OpenOn(ds, "select MEMBER_ID, LAST_NAME, PHONE from PROBE_SQL_MEMBER order by MEMBER_ID");
    QStringList modified;
    ds.OnFieldModified = [&](TtvnCustomSQLDataset&, const QString& name) { modified << name; };
    ds.Edit();
    EXPECT_EQ(ds.OriginalKeyValues(), QStringList{"MEMBER_ID=1"});
    EXPECT_EQ(ds.OldFieldValues(), (QStringList{"1", "Adams", "111"}));
    ds.FieldByName("PHONE")->SetAsString("1");
    EXPECT_EQ(ds.FieldModifiedList(), QStringList{"PHONE=MODIFIED"});
    EXPECT_EQ(modified, QStringList{"PHONE"});
    ds.Cancel();
}

// What the edit began with is kept without copying each field: it must still read as it was after
// the post replaced the row, after the rows it came from were released, and in the conflict dialog.
TEST_F(SQLDatasetTest, TheRecordAsTheEditBeganOutlivesThePostAndTheRowsItCameFrom) {
    TtvnSQLDataSet ds;
    OpenOn(ds, "select MEMBER_ID, LAST_NAME, PHONE from PROBE_SQL_MEMBER order by MEMBER_ID");
    const int phone = ds.FieldByName("PHONE")->Index();
    ds.Edit();  // PHONE was never read before the edit
    ds.FieldByName("PHONE")->SetAsString("555");
    ds.FieldByName("PHONE")->SetAsString("999");
    EXPECT_EQ(ds.FieldModifiedList(), QStringList{"PHONE=MODIFIED"});
    EXPECT_EQ(ds.OldFieldValue(phone), QVariant("111"));
    ds.Post();
    EXPECT_EQ(Column("PHONE", 1).toString(), "999");
    EXPECT_EQ(ds.FieldByName("PHONE")->AsString(), "999");
    // Asked for the first time only now, and after the fields of the opening are gone.
    EXPECT_EQ(ds.OldFieldValues(), (QStringList{"1", "Adams", "111"}));
    ds.Close();
    EXPECT_EQ(ds.OriginalKeyValues(), QStringList{"MEMBER_ID=1"});
    EXPECT_EQ(ds.OldFieldValue(phone), QVariant("111"));
    EXPECT_EQ(ds.OldFieldValue(99), QVariant());

    // A refused edit (the row changed meanwhile) shows the dialog the texts as the edit began.
    ds.Open();
    ScriptedConflictDialog dialog(raAbort);
    ds.Edit();
    OtherUser("update PROBE_SQL_MEMBER set PHONE = 'theirs' where MEMBER_ID = 1");
    ds.FieldByName("PHONE")->SetAsString("mine");
    EXPECT_THROW(ds.Post(), EDatabaseError);
    ASSERT_EQ(dialog.calls, 1);
    EXPECT_EQ(dialog.seen.OldFieldValues, (QStringList{"1", "Adams", "999"}));
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("PHONE")->AsString(), "999");
    EXPECT_EQ(Column("PHONE", 1).toString(), "theirs");
}

// A calculated field has no place in the row block: the edit keeps its value as the edit began too.
TEST_F(SQLDatasetTest, WithACalculatedFieldTheEditKeepsItsValueAsItBegan) {
    TtvnSQLDataSet ds;
    ds.AddField<TIntegerField>("MEMBER_ID");
    auto* name = ds.AddField<TStringField>("LAST_NAME");
    name->SetSize(30);
    auto* phone = ds.AddField<TStringField>("PHONE");
    phone->SetSize(20);
    auto* tag = ds.AddField<TStringField>("TAG", fkCalculated);
    tag->SetSize(60);
    ds.OnCalcFields = [&](TDataSet&) { tag->SetAsString(name->AsString() + "/" + phone->AsString()); };
    OpenOn(ds, "select MEMBER_ID, LAST_NAME, PHONE from PROBE_SQL_MEMBER order by MEMBER_ID");
    ds.Edit();
    phone->SetAsString("999");
    EXPECT_EQ(tag->AsString(), "Adams/999");
    EXPECT_EQ(ds.OldFieldValue(tag->Index()), QVariant("Adams/111"));
    EXPECT_EQ(ds.OldFieldValue(phone->Index()), QVariant("111"));
    ds.Post();
    EXPECT_EQ(ds.OldFieldValues(), (QStringList{"1", "Adams", "111", "Adams/111"}));
    EXPECT_EQ(Column("PHONE", 1).toString(), "999");
}

// The checked update keeps its prepared statement between posts; once the statements are dropped
// or the fields change, the next post must not run the old one.
TEST_F(SQLDatasetTest, APostAfterTheStatementsOrTheFieldsChangedWritesThroughTheNewOne) {
    TtvnSQLDataSet ds;
    OpenOn(ds, "select MEMBER_ID, LAST_NAME, PHONE from PROBE_SQL_MEMBER order by MEMBER_ID");
    ds.Edit();
    ds.FieldByName("PHONE")->SetAsString("first");
    ds.Post();
    ds.Statements().Clear();
    ds.Edit();
    ds.FieldByName("PHONE")->SetAsString("second");
    ds.Post();
    EXPECT_EQ(Column("PHONE", 1).toString(), "second");
    ds.Close();
    ds.SetSQLText("select PHONE, MEMBER_ID, LAST_NAME from PROBE_SQL_MEMBER order by MEMBER_ID");
    ds.Open();
    ds.Edit();
    ds.FieldByName("PHONE")->SetAsString("third");
    ds.Post();
    EXPECT_EQ(Column("PHONE", 1).toString(), "third");
    EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Adams");
    ds.SetDatabaseName(TestDatabaseName());  // drops the statements
    ds.Edit();
    ds.FieldByName("LAST_NAME")->SetAsString("Avery");
    ds.Post();
    EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Avery");
    EXPECT_EQ(Column("PHONE", 1).toString(), "third");
}

class BatchApplyTest : public SQLDatasetFixture {
protected:
    void SetUp() override {
        SQLDatasetFixture::SetUp();
        OpenOn(ds_, "select MEMBER_ID, LAST_NAME, PHONE from PROBE_SQL_MEMBER order by MEMBER_ID");
    }
    // Two changes: a good edit of member 1 and an insert whose key member 2 holds.
    void TwoChangesOneRejected() {
        ds_.Edit();
        ds_.FieldByName("PHONE")->SetAsString("999");
        ds_.Post();
        ds_.Append();
        ds_.FieldByName("MEMBER_ID")->SetAsInteger(2);
        ds_.FieldByName("LAST_NAME")->SetAsString("Dup");
        ds_.Post();
    }
    TtvnBatchSQLDataset ds_;
};

TEST_F(BatchApplyTest, GoodChangesAreStoredInOneTransaction) {
    ds_.Edit();
    ds_.FieldByName("PHONE")->SetAsString("999");
    ds_.Post();
    ds_.Append();
    ds_.FieldByName("MEMBER_ID")->SetAsInteger(7);
    ds_.FieldByName("LAST_NAME")->SetAsString("New");
    ds_.Post();
    ASSERT_TRUE(ds_.Locate("MEMBER_ID", 2));
    ds_.Delete();
    EXPECT_EQ(ds_.ApplyChanges(0, true), 0);
    EXPECT_EQ(ds_.ChangeCount(), 0);
    EXPECT_EQ(Column("PHONE", 1).toString(), "999");
    EXPECT_EQ(Column("LAST_NAME", 7).toString(), "New");
    EXPECT_FALSE(Column("LAST_NAME", 2).isValid());
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(ds_.ApplyChanges(0, true), 0) << "nothing left to apply";
}

TEST_F(BatchApplyTest, OneRejectedChangeOutsideATransactionRaisesAndStoresNothing) {
    TwoChangesOneRejected();
    try {
        ds_.ApplyChanges(0, true);
        FAIL() << "the rejected change must raise";
    } catch (const EtvnDBEngineError& e) {
        EXPECT_EQ(e.Message(), "The attempt to save your data was not successful due to a conflicting ID.  Please "
                               "try to save again.");
        EXPECT_TRUE(IsKeyViolation(e));
    }
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(Column("PHONE", 1).toString(), "111") << "the good change was rolled back with the bad one";
    EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 2);
    EXPECT_EQ(ds_.ChangeCount(), 2) << "the changes stay cached for another try";
    EXPECT_EQ(ds_.ErrorList().size(), 1);

    // The next apply begins with an empty error list.
    ds_.CancelUpdates();
    ds_.Edit();
    ds_.FieldByName("PHONE")->SetAsString("888");
    ds_.Post();
    EXPECT_EQ(ds_.ApplyChanges(0, true), 0);
    EXPECT_TRUE(ds_.ErrorList().isEmpty());
}

TEST_F(BatchApplyTest, WithAnyNumberOfErrorsAllowedTheAcceptedChangesStayWritten) {
    TwoChangesOneRejected();
    try {
        ds_.ApplyChanges(-1, true);
    } catch (const EtvnDBEngineError& e) {
        EXPECT_TRUE(IsKeyViolation(e));
    }
    EXPECT_FALSE(database_->InTransaction());
    // What the data set accepted is in the database; what failed is still pending.
    EXPECT_EQ(Column("PHONE", 1).toString(), "999");
    EXPECT_EQ(ds_.ChangeCount(), 1);
    EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 2);
}

TEST_F(BatchApplyTest, InsideTheCallersTransactionNeitherCommitsNorRollsBack) {
    database_->StartTransaction();
    ds_.Edit();
    ds_.FieldByName("PHONE")->SetAsString("999");
    ds_.Post();
    EXPECT_EQ(ds_.ApplyChanges(0, true), 0);
    EXPECT_TRUE(database_->InTransaction());
    EXPECT_EQ(Column("PHONE", 1).toString(), "111") << "not committed yet";
    database_->Commit();
    EXPECT_EQ(Column("PHONE", 1).toString(), "999");

    // A failing apply leaves the caller's transaction open for the caller to decide.
    database_->StartTransaction();
    TwoChangesOneRejected();
    EXPECT_THROW(ds_.ApplyChanges(0, true), EtvnDBEngineError);
    EXPECT_TRUE(database_->InTransaction());
    database_->Rollback();
    EXPECT_EQ(Column("PHONE", 1).toString(), "999");
}

TEST_F(BatchApplyTest, EditOfARowDeletedMeanwhileFails) {
    ds_.Edit();
    ds_.FieldByName("PHONE")->SetAsString("999");
    ds_.Post();
    OtherUser("delete from PROBE_SQL_MEMBER where MEMBER_ID = 1");
    EXPECT_THROW(ds_.ApplyChanges(0, true), EtvnDBEngineError);
    EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 1);
}

}  // namespace
