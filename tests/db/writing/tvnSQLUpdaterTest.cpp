// The write-back engine of the self-writing data set: edits checked against other users' changes,
// inserts and deletes per origin table, and the transaction rule.
#include "db/datasets/ScriptedRandomKeys.h"
#include "db/datasets/tvnSQLDatasetTestSupport.h"

#include "db/datasets/tvnDefaults.h"
#include "support/TestDatabaseName.h"

namespace {

// The order makes member 1 the first record, which is the one the tests edit right after opening.
// The key column has to be selected, because the updates find their row by it.
const char* kMembers = "select MEMBER_ID, LAST_NAME, PHONE, NOTES, STATUS from PROBE_SQL_MEMBER order by MEMBER_ID";

using SQLUpdaterTest = SQLDatasetFixture;

TEST_F(SQLUpdaterTest, ChangeToAnotherFieldIsMergedAndShown) {
    TtvnSQLDataSet ds;
    OpenOn(ds, kMembers);
    // The scripted answer is abort, so a dialog that came up unexpectedly would also make the post
    // fail.
    ScriptedConflictDialog dialog(raAbort);
    ds.Edit();
    // The order matters: Edit has taken the old values already, and Post has yet to compare them
    // with the server. A change made before the data set was opened would not be noticed as one.
    OtherUser("update PROBE_SQL_MEMBER set PHONE = '555' where MEMBER_ID = 1");
    ds.FieldByName("LAST_NAME")->SetAsString("Adamson");
    ds.Post();
    EXPECT_EQ(dialog.calls, 0) << "a change to another field needs no dialog";
    EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Adamson");
    EXPECT_EQ(Column("PHONE", 1).toString(), "555") << "the other user's change stays";
    EXPECT_EQ(ds.FieldByName("PHONE")->AsString(), "555") << "the record shows the server's new value";
    EXPECT_EQ(ds.State(), dsBrowse);
}

// An edit whose values end as they began writes nothing; a row someone else changed meanwhile still
// goes through the full check, which brings the other user's value into the record.
TEST_F(SQLUpdaterTest, AnEditThatChangedNoValueOnlyChecksTheRow) {
    struct Case {
        const char* otherUser;  // run after the edit began, or nullptr
        const char* phoneShown;
    };
    for (Case c : {Case{nullptr, ""}, Case{"update PROBE_SQL_MEMBER set PHONE = '777' where MEMBER_ID = 1", "777"}}) {
        SCOPED_TRACE(c.otherUser ? c.otherUser : "nobody else");
        // Both rounds work on the same row, so it is put back to a known state first. The NULL
        // phone reads as an empty string in the first case.
        OtherUser("update PROBE_SQL_MEMBER set PHONE = NULL, LAST_NAME = 'Adams' where MEMBER_ID = 1");
        TtvnSQLDataSet ds;
        OpenOn(ds, kMembers);
        ScriptedConflictDialog dialog(raAbort);
        ds.Edit();
        if (c.otherUser)
            OtherUser(c.otherUser);
        ds.FieldByName("LAST_NAME")->SetAsString("Changed");
        // The field was assigned twice but ends with its old value. The check therefore has to
        // compare values; a flag that the field was touched would write the row.
        ds.FieldByName("LAST_NAME")->SetAsString("Adams");
        ds.Post();
        EXPECT_EQ(ds.State(), dsBrowse);
        EXPECT_EQ(dialog.calls, 0);
        EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Adams");
        EXPECT_EQ(ds.FieldByName("PHONE")->AsString(), QString::fromLatin1(c.phoneShown));
        EXPECT_FALSE(database_->InTransaction());
    }
}

TEST_F(SQLUpdaterTest, SameFieldChangedByBothAsksTheDialog) {
    struct Case {
        TReconcileAction answer;
        bool raises;
        const char* stored;
    };
    // Abort raises a database error and keeps the other user's value. Merge writes the own value
    // over it. Cancel stores nothing either, but ends with the silent EAbort, which does not count
    // as raised here.
    for (Case c : {Case{raAbort, true, "Other"}, Case{raMerge, false, "Mine"}, Case{raCancel, false, "Other"}}) {
        SCOPED_TRACE(int(c.answer));
        // Each round needs the original name again, because the previous one left Other or Mine in
        // the row.
        OtherUser("update PROBE_SQL_MEMBER set LAST_NAME = 'Adams' where MEMBER_ID = 1");
        TtvnSQLDataSet ds;
        OpenOn(ds, kMembers);
        ScriptedConflictDialog dialog(c.answer);
        ds.Edit();
        OtherUser("update PROBE_SQL_MEMBER set LAST_NAME = 'Other' where MEMBER_ID = 1");
        ds.FieldByName("LAST_NAME")->SetAsString("Mine");
        bool raised = false;
        try {
            ds.Post();
        } catch (const EAbort&) {
            // cancel ends the post silently
        } catch (const EDatabaseError&) {
            raised = true;
        }
        EXPECT_EQ(raised, c.raises);
        ASSERT_EQ(dialog.calls, 1);
        EXPECT_TRUE(dialog.seen.PostError.Contains(peCurrentFieldChange));
        ASSERT_EQ(dialog.seen.BadFields.size(), 1u);
        EXPECT_EQ(dialog.seen.BadFields[0].FieldName, "LAST_NAME");
        // The server's values arrive as name=value pairs and hold just the field in conflict, not
        // the whole row.
        EXPECT_EQ(dialog.seen.ServerFieldValues, QStringList{"LAST_NAME=Other"});
        EXPECT_EQ(Column("LAST_NAME", 1).toString(), c.stored);
        // Whichever way the conflict ended, the engine must have closed the transaction it opened
        // itself.
        EXPECT_FALSE(database_->InTransaction());
    }
}

TEST_F(SQLUpdaterTest, ConcurrencyHandlerOfTheDataSetAnswersInsteadOfTheDialog) {
    TtvnSQLDataSet ds;
    OpenOn(ds, kMembers);
    ScriptedConflictDialog dialog(raAbort);
    TPostErrorSet seen;
    // The handler takes the place of the dialog: it gets the kind of error and the server's values
    // and answers through the action parameter. Merge lets the own 123 replace the 999.
    ds.OnConcurrencyError = [&](TtvnSQLDataSet&, TPostErrorSet errors, const TBadFieldList&, const QStringList& server,
                                TReconcileAction& action) {
        seen = errors;
        EXPECT_EQ(server, QStringList{"PHONE=999"});
        action = raMerge;
    };
    ds.Edit();
    OtherUser("update PROBE_SQL_MEMBER set PHONE = '999' where MEMBER_ID = 1");
    ds.FieldByName("PHONE")->SetAsString("123");
    ds.Post();
    EXPECT_EQ(dialog.calls, 0);
    EXPECT_TRUE(seen.Contains(peCurrentFieldChange));
    EXPECT_EQ(Column("PHONE", 1).toString(), "123");
}

TEST_F(SQLUpdaterTest, MemoTakesPartInTheConflictCheck) {
    // Changed by the other user only: merged, and the record shows the server's text.
    {
        TtvnSQLDataSet ds;
        OpenOn(ds, kMembers);
        ScriptedConflictDialog dialog(raAbort);
        ds.Edit();
        OtherUser("update PROBE_SQL_MEMBER set NOTES = 'server text' where MEMBER_ID = 1");
        // Editing the phone gives the post something to write, while the memo is changed by the
        // other user alone.
        ds.FieldByName("PHONE")->SetAsString("777");
        ds.Post();
        EXPECT_EQ(dialog.calls, 0);
        EXPECT_EQ(ds.FieldByName("NOTES")->AsString(), "server text");
        EXPECT_EQ(Column("NOTES", 1).toString(), "server text");
        EXPECT_EQ(Column("PHONE", 1).toString(), "777");
    }
    // Changed by both: a conflict, never a silent overwrite.
    {
        // Starts from the text that the first block left in the row. The data set is opened anew,
        // so its old values match the server until the other user writes.
        TtvnSQLDataSet ds;
        OpenOn(ds, kMembers);
        ScriptedConflictDialog dialog(raAbort);
        ds.Edit();
        OtherUser("update PROBE_SQL_MEMBER set NOTES = 'theirs' where MEMBER_ID = 1");
        ds.FieldByName("NOTES")->SetAsString("mine");
        EXPECT_THROW(ds.Post(), EDatabaseError);
        EXPECT_EQ(dialog.calls, 1);
        EXPECT_TRUE(dialog.seen.PostError.Contains(peCurrentFieldChange));
        EXPECT_EQ(Column("NOTES", 1).toString(), "theirs");
    }
}

TEST_F(SQLUpdaterTest, EditOfARowDeletedMeanwhileIsReportedNeverRecreated) {
    // Through the message box: OK refreshes the data set, and the row is gone.
    {
        TtvnSQLDataSet ds;
        OpenOn(ds, kMembers);
        ds.Edit();
        OtherUser("delete from PROBE_SQL_MEMBER where MEMBER_ID = 1");
        ds.FieldByName("LAST_NAME")->SetAsString("Ghost");
        // The answer has to be queued before Post, because the message box is shown from inside
        // that call.
        TDialogTestHook::Push(mrOk);
        // OK ends the post with the silent EAbort. The data set is back in browse state
        // afterwards, and the edit is dropped.
        EXPECT_THROW(ds.Post(), EAbort);
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown()[0].text, RecordDeletedMessage());
        EXPECT_EQ(ds.State(), dsBrowse);
        EXPECT_FALSE(ds.Locate("MEMBER_ID", 1));
        EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 1) << "no blank or partial row was inserted";
    }
    // A handler that answers "skip" still gets an error: nothing can be written to a deleted row.
    {
        // Puts member 2 back as a fresh row. Member 1 was deleted in the first block, so this is
        // now the only row and the one the data set opens on.
        OtherUser("delete from PROBE_SQL_MEMBER where MEMBER_ID = 2");
        Exec("insert into PROBE_SQL_MEMBER (MEMBER_ID, LAST_NAME) values (2, 'Brown')");
        TtvnSQLDataSet ds;
        OpenOn(ds, kMembers);
        TPostErrorSet seen;
        ds.OnConcurrencyError = [&](TtvnSQLDataSet&, TPostErrorSet errors, const TBadFieldList&, const QStringList&,
                                    TReconcileAction& action) {
            seen = errors;
            action = raSkip;
        };
        ds.Edit();
        OtherUser("delete from PROBE_SQL_MEMBER where MEMBER_ID = 2");
        ds.FieldByName("LAST_NAME")->SetAsString("Ghost");
        EXPECT_THROW(ds.Post(), EDatabaseError);
        EXPECT_TRUE(seen.Contains(peRecordDeleted));
        // Unlike the message box path, the record stays in edit state, so the user's input is not
        // lost.
        EXPECT_EQ(ds.State(), dsEdit);
        EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 0);
    }
}

// The checked update is worked out once per table and kept between posts; it must follow the fields
// when another column is written, when a field stops taking part in updates and when the data set
// is opened again on other columns.
TEST_F(SQLUpdaterTest, RepeatedEditsFollowTheFieldsAsTheyChange) {
    TtvnSQLDataSet ds;
    OpenOn(ds, kMembers);
    ds.Edit();
    ds.FieldByName("LAST_NAME")->SetAsString("First");
    ds.Post();
    // The first post wrote only the name, this one writes only the phone. An update kept from the
    // first and reused unchanged would miss the new column.
    ds.Edit();
    ds.FieldByName("PHONE")->SetAsString("111");
    ds.Post();
    EXPECT_EQ(Column("LAST_NAME", 1).toString(), "First");
    EXPECT_EQ(Column("PHONE", 1).toString(), "111");

    // A field no longer in updates is neither written nor checked.
    TField* phone = ds.FieldByName("PHONE");
    // Leaves out the flag for updates and keeps only the one for the where clause. The 333
    // assigned below then stays in the record and never reaches the table.
    phone->SetProviderFlags(TProviderFlags{pfInWhere});
    ds.Edit();
    ds.FieldByName("LAST_NAME")->SetAsString("Second");
    phone->SetAsString("333");
    ds.Post();
    EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Second");
    EXPECT_EQ(Column("PHONE", 1).toString(), "111") << "the field out of updates wrote nothing";

    // Opened again on other columns: new fields, the same updater.
    ds.Close();
    // The phone is gone, and the name and the notes have changed places. A kept update that still
    // pointed to the old field objects or positions would write the wrong values.
    OpenOn(ds, "select MEMBER_ID, NOTES, LAST_NAME from PROBE_SQL_MEMBER order by MEMBER_ID");
    ds.Edit();
    ds.FieldByName("LAST_NAME")->SetAsString("Third");
    ds.FieldByName("NOTES")->SetAsString("kept");
    ds.Post();
    EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Third");
    EXPECT_EQ(Column("NOTES", 1).toString(), "kept");
    EXPECT_EQ(Column("PHONE", 1).toString(), "111");
}

TEST_F(SQLUpdaterTest, InsertAndDeleteWriteAtOnceAndReturnServerValues) {
    TtvnSQLDataSet ds;
    OpenOn(ds, kMembers);
    ds.Append();
    ds.FieldByName("MEMBER_ID")->SetAsInteger(10);
    ds.FieldByName("LAST_NAME")->SetAsString("Clark");
    // The status was not assigned, so the server fills in its default. The engine has to read the
    // row back after the insert, or the record would show an empty status.
    ds.Post();
    EXPECT_EQ(Column("LAST_NAME", 10).toString(), "Clark");
    EXPECT_EQ(ds.FieldByName("STATUS")->AsString(), "NEW") << "the column default comes back into the record";
    // The inserted record is still the current one, so this deletes member 10 and leaves the two
    // rows from the start.
    ds.Delete();
    EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 2);
    // Deleting a row someone else deleted already writes nothing and succeeds.
    ASSERT_TRUE(ds.Locate("MEMBER_ID", 2));
    OtherUser("delete from PROBE_SQL_MEMBER where MEMBER_ID = 2");
    EXPECT_NO_THROW(ds.Delete());
    EXPECT_FALSE(ds.Locate("MEMBER_ID", 2));
}

TEST_F(SQLUpdaterTest, InsideTheCallersTransactionNeitherCommitsNorRollsBack) {
    TtvnSQLDataSet ds;
    OpenOn(ds, kMembers);
    // Notes the mode and the transaction flag of each event. The comparisons below then check both
    // the values and that each event came exactly once.
    std::vector<std::pair<int, bool>> started, committing;
    ds.AfterTransStarted = [&](TtvnSQLDataSet&, TtvnSQLTransactionMode mode, bool inTransaction) {
        started.emplace_back(int(mode), inTransaction);
    };
    ds.BeforeTransCommitted = [&](TtvnSQLDataSet&, TtvnSQLTransactionMode mode, bool inTransaction) {
        committing.emplace_back(int(mode), inTransaction);
    };
    database_->StartTransaction();
    ds.Append();
    ds.FieldByName("MEMBER_ID")->SetAsInteger(11);
    ds.FieldByName("LAST_NAME")->SetAsString("Davis");
    ds.Post();
    EXPECT_TRUE(database_->InTransaction());
    EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 2) << "not committed: others do not see it yet";
    // The test ends the transaction itself. The count is still two afterwards, which shows that
    // the engine had not committed the insert on its own.
    database_->Rollback();
    EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 2);
    EXPECT_EQ(started, (std::vector<std::pair<int, bool>>{{tmInsert, true}}));
    EXPECT_EQ(committing, (std::vector<std::pair<int, bool>>{{tmInsert, true}}));

    // Outside any transaction the engine's own is committed, and the events say so.
    ds.Locate("MEMBER_ID", 1);
    ds.Edit();
    ds.FieldByName("PHONE")->SetAsString("101");
    ds.Post();
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(Column("PHONE", 1).toString(), "101");
    // The flag tells whether the caller already had a transaction open. It is false here although
    // the engine ran the write in one of its own.
    EXPECT_EQ(started.back(), (std::pair<int, bool>{tmEdit, false}));
}

TEST_F(SQLUpdaterTest, FailedWriteRollsBackAndLeavesTheRecordUnposted) {
    TtvnSQLDataSet ds;
    OpenOn(ds, kMembers);
    ds.Append();
    ds.FieldByName("MEMBER_ID")->SetAsInteger(1);  // taken
    ds.FieldByName("LAST_NAME")->SetAsString("Twin");
    try {
        ds.Post();
        FAIL() << "a duplicate key must not post";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("conflicting ID")) << e.Message().toStdString();
    }
    // The record stays in insert state with its values, so the key can be corrected and the same
    // record posted again, as the rest of the test does.
    EXPECT_EQ(ds.State(), dsInsert);
    EXPECT_FALSE(database_->InTransaction());
    // An error event that answers "retry" after fixing the cause gets the row written, not a
    // rolled-back write reported as done.
    int calls = 0;
    ds.OnPostError = [&](TDataSet& d, const EDatabaseError&, TDataAction& action) {
        ++calls;
        d.FieldByName("MEMBER_ID")->SetAsInteger(12);
        action = daRetry;
    };
    // Member 2 exists as well, so the first attempt fails. The handler changes the key to 12 and
    // asks for a retry, which then succeeds; that is why it is called only once. The table ends
    // with members 1, 2 and 12.
    ds.FieldByName("MEMBER_ID")->SetAsInteger(2);
    ds.Post();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Column("LAST_NAME", 12).toString(), "Twin");
    EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 3);
}

TEST_F(SQLUpdaterTest, JoinedSelectWritesEachOriginTable) {
    TtvnSQLDataSet ds;
    // Both tables have a MEMBER_ID, so the one of the note gets an alias. Both keys are selected,
    // since each origin table needs its own key to find the row to update.
    OpenOn(ds, "select m.MEMBER_ID, m.LAST_NAME, n.MEMBER_ID as NOTE_MEMBER_ID, n.NOTE from PROBE_SQL_MEMBER m "
               "left join PROBE_SQL_NOTE n on n.MEMBER_ID = m.MEMBER_ID order by m.MEMBER_ID");
    // The tables are worked out from the origins of the selected fields and listed in the order in
    // which they first appear.
    ASSERT_EQ(ds.TableList().Count(), 2);
    EXPECT_EQ(ds.TableList().Items(0)->TableName, "PROBE_SQL_MEMBER");
    EXPECT_EQ(ds.TableList().Items(1)->TableName, "PROBE_SQL_NOTE");
    ds.Edit();
    ds.FieldByName("LAST_NAME")->SetAsString("Adamson");
    ds.FieldByName("NOTE")->SetAsString("changed note");
    ds.Post();
    EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Adamson");
    EXPECT_EQ(Column("NOTE", 1, "PROBE_SQL_NOTE").toString(), "changed note");

    // The second member has no note row: with InsertOnJoinUpdate the edit inserts it.
    ds.TableList().Items(1)->InsertOnJoinUpdate = true;
    ASSERT_TRUE(ds.Locate("MEMBER_ID", 2));
    ds.Edit();
    ds.FieldByName("NOTE")->SetAsString("new note");
    ds.Post();
    // The join left the note's key empty for this member, and the test sets only the text. Finding
    // the note under member 2 shows that the key was filled in from the member's side.
    EXPECT_EQ(Column("NOTE", 2, "PROBE_SQL_NOTE").toString(), "new note");
    EXPECT_EQ(Column("LAST_NAME", 2).toString(), "Brown");
}

TEST_F(SQLUpdaterTest, KeysTakenAtInsertUnderTheApplicationDefaults) {
    AppDefaults().Active = true;
    AppDefaults().GeneratorSettings.RandomGenerator = gsPositiveGenerator;
    // The defaults are global, so other tests would see the change. A destructor puts them back
    // even if a failed check leaves the test early.
    struct Restore {
        ~Restore() {
            AppDefaults().Active = false;
            AppDefaults().GeneratorSettings.RandomGenerator = gsRandomGenerator;
        }
    } restore;
    Exec("insert into PROBE_SQL_MEMBER (MEMBER_ID, LAST_NAME) values (3, 'Taken')");
    TtvnSQLDataSet ds;
    // Added before the data set is opened, so the key setting is in place when Append asks for a
    // new key.
    ds.TableList().Add("PROBE_SQL_MEMBER")->SetRandomIntegerKey(true);
    OpenOn(ds, kMembers);
    SetGenerator(TestDatabaseName(), "MEMBER_ID", 1, true);  // the next step reaches 2, then 3: both taken
    ds.Append();
    // The generator goes from 1 to 2, which is Brown, then to 3, which was inserted above, and
    // stops at 4. The key is already in the record after Append, before anything is posted.
    EXPECT_EQ(ds.FieldByName("MEMBER_ID")->AsInteger(), 4) << "the ascending generator, walking past used keys";
    ds.FieldByName("LAST_NAME")->SetAsString("Evans");
    ds.Post();
    EXPECT_EQ(Column("LAST_NAME", 4).toString(), "Evans");
}

TEST_F(SQLUpdaterTest, RandomKeyDrawnOnAKeyViolationGoesBackIntoTheRecord) {
    TtvnSQLDataSet ds;
    ds.TableList().Add("PROBE_SQL_MEMBER")->SetRandomIntegerKey(true);
    OpenOn(ds, kMembers);
    // The first key is used by Append and the second is ready for the retry, which makes the
    // collision repeatable.
    ScriptedRandomKeys keys({500, 600});
    ds.Append();
    ASSERT_EQ(ds.FieldByName("MEMBER_ID")->AsInteger(), 500);
    // Takes 500 after the record received it and before it is posted, so the insert runs into a
    // key violation.
    OtherUser("insert into PROBE_SQL_MEMBER (MEMBER_ID, LAST_NAME) values (500, 'Quick')");
    ds.FieldByName("LAST_NAME")->SetAsString("Slow");
    ds.Post();
    // The post drew 600 and succeeded without an error. The record must show the new key, because
    // a later edit or delete would otherwise reach the other user's row 500.
    EXPECT_EQ(ds.FieldByName("MEMBER_ID")->AsInteger(), 600);
    EXPECT_EQ(Column("LAST_NAME", 600).toString(), "Slow");
    EXPECT_EQ(Column("LAST_NAME", 500).toString(), "Quick");
}

}  // namespace
