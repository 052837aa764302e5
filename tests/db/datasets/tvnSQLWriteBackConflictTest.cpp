// Write-backs against another user's committed change, made through a second attachment at the
// moment that hurts most: while the conflict dialog is open, to a memo or a picture, before a delete,
// and under a batch apply. Nothing of the other user's may be overwritten or removed unreported.
#include "support/SqlTestPrinting.h"
#include "db/datasets/tvnSQLDatasetTestSupport.h"

namespace {

// Takes in the memo and the picture so that they are part of the conflict check. The order by key
// puts the cursor on member 1 after an open, which the tests that edit without a Locate rely on.
const char* kMembers =
    "select MEMBER_ID, LAST_NAME, PHONE, NOTES, STATUS, PHOTO from PROBE_SQL_MEMBER order by MEMBER_ID";

// The same bytes the fixture stores for member 1. The three pictures differ from each other, so a
// stored one shows whose write won.
const QByteArray kOldPhoto = QByteArray::fromHex("FFD8FF01");
const QByteArray kTheirPhoto = QByteArray::fromHex("FFD8FF0202");
const QByteArray kMyPhoto = QByteArray::fromHex("FFD8FF0303");

using WriteBackConflictTest = SQLDatasetFixture;

// The value a column is set to by "me" (the data set) or by the other user, per column.
QVariant MineFor(const QString& column) {
    if (column == "PHOTO")
        return kMyPhoto;
    // Differs from the '111' and 'first' that the tests reset to and from the other user's values,
    // so no write can pass unnoticed.
    return column == "NOTES" ? QVariant(QStringLiteral("my notes")) : QVariant(QStringLiteral("333"));
}
QVariant TheirsFor(const QString& column) {
    if (column == "PHOTO")
        return kTheirPhoto;
    return column == "NOTES" ? QVariant(QStringLiteral("their notes")) : QVariant(QStringLiteral("555"));
}

TEST_F(WriteBackConflictTest, ARowChangedWhileTheConflictIsBeingDecidedIsCheckedAgain) {
    TtvnSQLDataSet ds;
    OpenOn(ds, kMembers);
    // The edit must begin before the other user writes: it remembers "Adams", and the later
    // "Other" is then a conflict.
    ds.Edit();
    OtherUser("update PROBE_SQL_MEMBER set LAST_NAME = 'Other' where MEMBER_ID = 1");
    ds.FieldByName("LAST_NAME")->SetAsString("Mine");
    std::vector<QStringList> seen;
    ds.OnConcurrencyError = [&](TtvnSQLDataSet&, TPostErrorSet, const TBadFieldList&, const QStringList& server,
                                TReconcileAction& action) {
        // Keeps what the server held each time the question was asked, which shows whether the row
        // was read again between the two answers.
        seen.push_back(server);
        if (seen.size() == 1) {
            // A third user writes while this one decides to keep "Mine" over "Other".
            OtherUser("update PROBE_SQL_MEMBER set LAST_NAME = 'Third' where MEMBER_ID = 1");
            action = raMerge;
        } else {
            // Ends the second round. The first answer was about "Other", and the row now holds
            // "Third", so it must not be used again.
            action = raAbort;
        }
    };
    EXPECT_THROW(ds.Post(), EDatabaseError);
    // Stops here if the handler ran once, as the next lines read both entries.
    ASSERT_EQ(seen.size(), 2u) << "the answer given about \"Other\" was applied over \"Third\"";
    EXPECT_EQ(seen[0], QStringList{"LAST_NAME=Other"});
    EXPECT_EQ(seen[1], QStringList{"LAST_NAME=Third"});
    EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Third");
    EXPECT_FALSE(database_->InTransaction());

    // Asked again about what the server holds now, the same answer writes.
    seen.clear();
    ds.OnConcurrencyError = [&](TtvnSQLDataSet&, TPostErrorSet, const TBadFieldList&, const QStringList& server,
                                TReconcileAction& action) {
        seen.push_back(server);
        action = raMerge;
    };
    // No new Edit is needed: the refused post left the record in its edit with "Mine" still in it.
    // Nobody writes during this round, so one question is enough.
    ds.Post();
    EXPECT_EQ(seen, std::vector<QStringList>{QStringList{"LAST_NAME=Third"}});
    EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Mine");
}

TEST_F(WriteBackConflictTest, MemosAndPicturesAreCheckedLikeEveryOtherColumn) {
    struct Case {
        const char* mine;    // the column this user changes
        const char* theirs;  // the column the other user changed meanwhile
    };
    // The first two pairs meet in one column and must be reported. The other three touch different
    // columns, with a picture or a memo on one side, and must merge.
    const Case cases[] = {{"PHOTO", "PHOTO"}, {"NOTES", "NOTES"}, {"PHONE", "PHOTO"}, {"PHOTO", "PHONE"},
                          {"PHONE", "NOTES"}};
    for (const Case& c : cases) {
        const QString mine = QString::fromLatin1(c.mine), theirs = QString::fromLatin1(c.theirs);
        SCOPED_TRACE((mine + " against " + theirs).toStdString());
        // An earlier pass leaves its own or the other user's values behind, so the row is put back
        // before the data set reads it.
        OtherUser("update PROBE_SQL_MEMBER set PHONE = '111', NOTES = 'first', PHOTO = ? where MEMBER_ID = 1",
                  {kOldPhoto});
        TtvnSQLDataSet ds;
        OpenOn(ds, kMembers);
        // Abort is the answer if the dialog is shown at all; the count of calls tells a reported
        // conflict from a silent merge.
        ScriptedConflictDialog dialog(raAbort);
        ds.Edit();
        // Comes after Edit, so the data set still believes in the old value when it posts.
        OtherUser(QStringLiteral("update PROBE_SQL_MEMBER set %1 = ? where MEMBER_ID = 1").arg(theirs),
                  {TheirsFor(theirs)});
        ds.FieldByName(mine)->SetValue(MineFor(mine));
        if (mine == theirs) {
            // Both changed the same column: reported, and the other user's value stays.
            EXPECT_THROW(ds.Post(), EDatabaseError);
            ASSERT_EQ(dialog.calls, 1);
            EXPECT_TRUE(dialog.seen.PostError.Contains(peCurrentFieldChange));
            ASSERT_EQ(dialog.seen.BadFields.size(), 1u);
            EXPECT_EQ(dialog.seen.BadFields[0].FieldName, mine);
            EXPECT_EQ(Column(theirs, 1), TheirsFor(theirs));
        } else {
            // Different columns: merged without a word, and the record shows the other user's value.
            ds.Post();
            EXPECT_EQ(dialog.calls, 0);
            EXPECT_EQ(Column(mine, 1), MineFor(mine));
            EXPECT_EQ(Column(theirs, 1), TheirsFor(theirs));
            // The post also brings the other user's column into the open record. With PHONE
            // against PHOTO, the record shows 333 and their picture without a refresh.
            EXPECT_EQ(ds.FieldByName(theirs)->Value(), TheirsFor(theirs));
        }
    }
}

TEST_F(WriteBackConflictTest, DeletingARowThatChangedSinceItWasReadIsReported) {
    for (const char* column : {"PHONE", "NOTES", "PHOTO"}) {
        SCOPED_TRACE(column);
        OtherUser("update PROBE_SQL_MEMBER set PHONE = '111', NOTES = 'first', PHOTO = ? where MEMBER_ID = 1",
                  {kOldPhoto});
        TtvnSQLDataSet ds;
        OpenOn(ds, kMembers);
        // Changed after the open and before the delete. There is no edit here, so the delete
        // itself has to compare the row with what was read.
        OtherUser(QStringLiteral("update PROBE_SQL_MEMBER set %1 = ? where MEMBER_ID = 1").arg(column),
                  {TheirsFor(QString::fromLatin1(column))});
        // Caught by hand and not with EXPECT_THROW because the message is checked as well.
        try {
            ds.Delete();
            ADD_FAILURE() << "a row changed by another user was deleted";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), ChangedRowNotDeletedMessage());
        }
        EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 2);
        EXPECT_TRUE(ds.Locate("MEMBER_ID", 1)) << "the record stays in the data set";
        EXPECT_FALSE(database_->InTransaction());
        // Refreshed, the user sees the change and may delete the row.
        ds.Refresh();
        ASSERT_TRUE(ds.Locate("MEMBER_ID", 1));
        ds.Delete();
        EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 1);
        // The next pass updates and locates member 1, so the row just deleted has to exist again.
        Exec("insert into PROBE_SQL_MEMBER (MEMBER_ID, LAST_NAME) values (1, 'Adams')");
    }
}

// Starts each test with an open batch data set and no pending changes. Post and Delete are only
// cached here, so a conflict shows up at ApplyChanges.
class BatchConflictTest : public SQLDatasetFixture {
protected:
    void SetUp() override {
        SQLDatasetFixture::SetUp();
        OpenOn(ds_, kMembers);
    }
    TtvnBatchSQLDataset ds_;
};

TEST_F(BatchConflictTest, AnApplyOverAnotherUsersChangeOfTheSameColumnIsReported) {
    for (const char* column : {"PHONE", "NOTES", "PHOTO"}) {
        const QString name = QString::fromLatin1(column);
        SCOPED_TRACE(column);
        // The pass before ended with its change still cached. Left there, it would be applied
        // along with this one and spoil the count of 1.
        ds_.CancelUpdates();
        OtherUser("update PROBE_SQL_MEMBER set PHONE = '111', NOTES = 'first', PHOTO = ? where MEMBER_ID = 1",
                  {kOldPhoto});
        // Reads the row as just reset, so the edit starts from the old values and not from those
        // of the last pass.
        ds_.Refresh();
        ASSERT_TRUE(ds_.Locate("MEMBER_ID", 1));
        ds_.Edit();
        ds_.FieldByName(name)->SetValue(MineFor(name));
        ds_.Post();
        OtherUser(QStringLiteral("update PROBE_SQL_MEMBER set %1 = ? where MEMBER_ID = 1").arg(name),
                  {TheirsFor(name)});
        QVariant serverValueSeen;
        ds_.OnReconcileError = [&](TClientDataSet& d, const EDatabaseError&, TUpdateKind, TReconcileAction& action) {
            serverValueSeen = d.FieldByName(name)->CurValue();
            // Skip leaves the server's row as it is and keeps the change pending, which the count
            // below relies on.
            action = raSkip;
        };
        // With -1 no number of errors stops the apply, but the caller still gets the exception at
        // the end.
        EXPECT_THROW(ds_.ApplyChanges(-1, true), EtvnDBEngineError);
        EXPECT_EQ(serverValueSeen, TheirsFor(name)) << "the reconcile handler sees the other user's value";
        EXPECT_EQ(Column(name, 1), TheirsFor(name));
        EXPECT_EQ(ds_.ChangeCount(), 1) << "the change stays cached";
        EXPECT_FALSE(database_->InTransaction());
        // The handler refers to variables of this pass, so it is removed before they go out of
        // scope.
        ds_.OnReconcileError = nullptr;
    }
}

TEST_F(BatchConflictTest, AMergeAnswerWritesTheUsersChangeOverTheServersRow) {
    for (const char* column : {"PHONE", "NOTES", "PHOTO"}) {
        const QString name = QString::fromLatin1(column);
        SCOPED_TRACE(column);
        ds_.CancelUpdates();
        // LAST_NAME is reset as well, because in this test the other user changes it along with
        // the tested column.
        OtherUser("update PROBE_SQL_MEMBER set PHONE = '111', NOTES = 'first', PHOTO = ?, LAST_NAME = 'Adams' "
                  "where MEMBER_ID = 1",
                  {kOldPhoto});
        ds_.Refresh();
        ASSERT_TRUE(ds_.Locate("MEMBER_ID", 1));
        ds_.Edit();
        ds_.FieldByName(name)->SetValue(MineFor(name));
        ds_.Post();
        OtherUser(QStringLiteral("update PROBE_SQL_MEMBER set %1 = ?, LAST_NAME = 'Other' where MEMBER_ID = 1")
                      .arg(name),
                  {TheirsFor(name)});
        int asked = 0;
        ds_.OnReconcileError = [&](TClientDataSet&, const EDatabaseError&, TUpdateKind, TReconcileAction& action) {
            ++asked;
            action = raMerge;
        };
        // Not a single error is allowed, and the apply still succeeds: a conflict answered with
        // merge does not count as one. For PHONE the row goes from 111 to their 555 and then to
        // 333.
        EXPECT_EQ(ds_.ApplyChanges(0, true), 0);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Column(name, 1), MineFor(name)) << "the user's change is posted";
        EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Other") << "the other user's other column stays";
        EXPECT_EQ(ds_.ChangeCount(), 0);
        EXPECT_FALSE(database_->InTransaction());
        ds_.OnReconcileError = nullptr;
    }
}

TEST_F(BatchConflictTest, AMergeAnswerToAChangedRowsDeleteDeletesIt) {
    ASSERT_TRUE(ds_.Locate("MEMBER_ID", 1));
    ds_.Delete();
    OtherUser("update PROBE_SQL_MEMBER set NOTES = 'their notes' where MEMBER_ID = 1");
    ds_.OnReconcileError = [&](TClientDataSet&, const EDatabaseError&, TUpdateKind, TReconcileAction& action) {
        action = raMerge;
    };
    EXPECT_EQ(ds_.ApplyChanges(0, true), 0);
    // For a delete, merge means that the row goes although the other user changed it. Member 2 is
    // left.
    EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 1);
}

TEST_F(BatchConflictTest, AChangeToAnotherColumnIsMergedNotReported) {
    ASSERT_TRUE(ds_.Locate("MEMBER_ID", 1));
    ds_.Edit();
    ds_.FieldByName("PHONE")->SetAsString("999");
    ds_.FieldByName("NOTES")->SetAsString("my notes");
    ds_.Post();
    OtherUser("update PROBE_SQL_MEMBER set LAST_NAME = 'Other', PHOTO = ? where MEMBER_ID = 1", {kTheirPhoto});
    // No handler is set and no error is allowed, so a report would fail here. The two users'
    // columns do not overlap: PHONE and NOTES against LAST_NAME and PHOTO.
    EXPECT_EQ(ds_.ApplyChanges(0, true), 0);
    EXPECT_EQ(Column("PHONE", 1).toString(), "999");
    EXPECT_EQ(Column("NOTES", 1).toString(), "my notes");
    EXPECT_EQ(Column("LAST_NAME", 1).toString(), "Other");
    EXPECT_EQ(Column("PHOTO", 1).toByteArray(), kTheirPhoto);
}

TEST_F(BatchConflictTest, DeletingARowThatChangedSinceItWasReadIsReported) {
    ASSERT_TRUE(ds_.Locate("MEMBER_ID", 1));
    ds_.Delete();
    ASSERT_TRUE(ds_.Locate("MEMBER_ID", 2));
    // Member 2 is unchanged, so its delete alone would succeed. It is there to show that one
    // refused change takes the other back with it when no errors are allowed.
    ds_.Delete();
    OtherUser("update PROBE_SQL_MEMBER set NOTES = 'their notes' where MEMBER_ID = 1");
    EXPECT_THROW(ds_.ApplyChanges(0, true), EtvnDBEngineError);
    EXPECT_EQ(Rows("PROBE_SQL_MEMBER"), 2) << "neither delete is stored";
    EXPECT_EQ(Column("NOTES", 1).toString(), "their notes");
}

}  // namespace
