/*
 * Exercises the change log of a client dataset: posted edits, inserts and deletes are held as
 * pending changes beside the original values. The first group of tests takes changes back (by row,
 * by save point, step by step or all at once) or accepts them with a merge. The ApplyUpdates tests
 * send the pending changes through a resolver, which records what it writes and throws for rows it
 * is told to reject. A change that was written leaves the log if the run is not aborted, and a
 * rejected one is settled by the reconcile handler. Each test starts from a new MakeMembers table
 * of five rows.
 */
#include "platform/data/MemberTable.h"

#include <gtest/gtest.h>

namespace {

// Flattens the visible rows into one string, so two snapshots are equal when order, ID, LAST_NAME
// and DUES agree; other columns are not compared. It moves the cursor and leaves it on the first
// row, so a caller that needs another row must Locate it again.
QString Dump(TClientDataSet& ds) {
    QStringList rows;
    for (ds.First(); !ds.Eof(); ds.Next())
        rows << ds.FieldByName("ID")->AsString() + ":" + ds.FieldByName("LAST_NAME")->AsString() + ":" +
                    ds.FieldByName("DUES")->AsString();
    ds.First();
    return rows.join(" ");
}

// Leaves the cursor on the edited row, which callers rely on when they read its status next. A
// failed ASSERT_TRUE returns from this helper alone, and the calling test runs on.
void EditLastName(TClientDataSet& ds, int id, const QString& name) {
    ASSERT_TRUE(ds.Locate("ID", id));
    ds.Edit();
    ds.FieldByName("LAST_NAME")->SetAsString(name);
    ds.Post();
}

TEST(ChangeLog, EditKeepsOriginalValuesAndCountsTheRowOnce) {
    auto ds = MakeMembers();
    EXPECT_EQ(ds->ChangeCount(), 0);
    EditLastName(*ds, 2, "Jones");
    EditLastName(*ds, 2, "Jonas");
    // The count is of changed rows, not posts, and the old value stays the one from before the
    // first edit: "jones", not "Jones".
    EXPECT_EQ(ds->ChangeCount(), 1);
    EXPECT_EQ(ds->UpdateStatus(), usModified);
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->OldValue(), QVariant("jones"));
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), "Jonas");
    ASSERT_TRUE(ds->Locate("ID", 1));
    EXPECT_EQ(ds->UpdateStatus(), usUnmodified);
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->OldValue(), QVariant("Smith"));
}

TEST(ChangeLog, InsertAndDelete) {
    auto ds = MakeMembers();
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(6);
    ds->FieldByName("LAST_NAME")->SetAsString("New");
    ds->Post();
    EXPECT_EQ(ds->UpdateStatus(), usInserted);
    EXPECT_TRUE(ds->FieldByName("LAST_NAME")->OldValue().isNull());
    ASSERT_TRUE(ds->Locate("ID", 3));
    ds->Delete();
    // Five rows plus one inserted minus one deleted.
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_FALSE(ds->Locate("ID", 3));
    EXPECT_EQ(ds->ChangeCount(), 2);
    // Deleting the new row leaves nothing to write for it.
    ASSERT_TRUE(ds->Locate("ID", 6));
    ds->Delete();
    EXPECT_EQ(ds->ChangeCount(), 1);
    auto changes = ds->PendingChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].UpdateKind(), ukDelete);
    // A deleted row can no longer be located, but its values stay readable through the pending
    // change, which a resolver needs to find the row on the server.
    EXPECT_EQ(changes[0].OldValue(*ds->FieldByName("LAST_NAME")), QVariant("Brown"));
}

TEST(ChangeLog, RevertRecordAndCancelUpdatesRestoreEverything) {
    auto ds = MakeMembers();
    const QString before = Dump(*ds);
    EditLastName(*ds, 1, "Smythe");
    EditLastName(*ds, 4, "Smithers");
    ASSERT_TRUE(ds->Locate("ID", 1));
    EXPECT_TRUE(ds->RevertRecord());
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), "Smith");
    EXPECT_EQ(ds->UpdateStatus(), usUnmodified);
    // RevertRecord touches the current row alone, so the edit of member 4 is still pending.
    EXPECT_EQ(ds->ChangeCount(), 1);
    EXPECT_FALSE(ds->RevertRecord());  // nothing left to revert on this row

    ASSERT_TRUE(ds->Locate("ID", 5));
    ds->Delete();
    ds->Insert();
    ds->FieldByName("ID")->SetAsInteger(9);
    ds->Post();
    // Three kinds of change are pending here: the edit of member 4, the deletion of member 5 and
    // the new member 9. The comparison with the first dump also shows that the deleted row returns
    // to its old place.
    ds->CancelUpdates();
    EXPECT_EQ(ds->ChangeCount(), 0);
    EXPECT_EQ(Dump(*ds), before);
}

TEST(ChangeLog, SavePointUndoesLaterChangesExactly) {
    auto ds = MakeMembers();
    EditLastName(*ds, 1, "Kept");
    const int savePoint = ds->SavePoint();
    const QString atSavePoint = Dump(*ds);

    // This row already had a change before the save point, so the rollback must return it to
    // "Kept" and not to its original "Smith".
    EditLastName(*ds, 1, "Lost");
    ASSERT_TRUE(ds->Locate("ID", 2));
    ds->Edit();
    ds->FieldByName("DUES")->Clear();
    ds->Post();
    ASSERT_TRUE(ds->Locate("ID", 3));
    ds->Delete();
    ds->Insert();
    ds->FieldByName("ID")->SetAsInteger(7);
    ds->FieldByName("LAST_NAME")->SetAsString("Inserted");
    ds->Post();
    ASSERT_TRUE(ds->Locate("ID", 7));
    // Editing a row that was itself inserted after the save point makes the rollback undo two
    // steps on one row.
    ds->Edit();
    ds->FieldByName("LAST_NAME")->SetAsString("Inserted twice");
    ds->Post();
    EXPECT_NE(Dump(*ds), atSavePoint);

    ds->SetSavePoint(savePoint);
    EXPECT_EQ(Dump(*ds), atSavePoint);
    EXPECT_EQ(ds->ChangeCount(), 1);
    ASSERT_TRUE(ds->Locate("ID", 2));
    EXPECT_EQ(ds->FieldByName("DUES")->AsCurrency().Ticks(), 72500);
    EXPECT_EQ(ds->UpdateStatus(), usUnmodified);
    ASSERT_TRUE(ds->Locate("ID", 1));
    EXPECT_EQ(ds->UpdateStatus(), usModified);
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->OldValue(), QVariant("Smith"));
    // The rollback cut the log back to savePoint, so a higher mark now lies beyond its end and is
    // refused.
    EXPECT_THROW(ds->SetSavePoint(savePoint + 1), EDatabaseError);
}

TEST(ChangeLog, SavePointWhileEditingCancelsTheEdit) {
    auto ds = MakeMembers();
    int sp = ds->SavePoint();
    ds->Edit();
    ds->FieldByName("LAST_NAME")->SetAsString("Pending");
    // The edit was never posted, so it is not in the log; returning to the save point must discard
    // it instead of posting it.
    ds->SetSavePoint(sp);
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), "Smith");
}

TEST(ChangeLog, MergeAcceptsChanges) {
    auto ds = MakeMembers();
    EditLastName(*ds, 2, "Jones");
    ASSERT_TRUE(ds->Locate("ID", 3));
    ds->Delete();
    // Merging turns the current values into the originals and empties the log. The deleted row is
    // dropped from storage too, so RowsHeld is 4 and a later CancelUpdates cannot bring it back.
    ds->MergeChangeLog();
    EXPECT_EQ(ds->ChangeCount(), 0);
    EXPECT_EQ(ds->SavePoint(), 0);
    ASSERT_TRUE(ds->Locate("ID", 2));
    EXPECT_EQ(ds->UpdateStatus(), usUnmodified);
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->OldValue(), QVariant("Jones"));
    EXPECT_EQ(ds->RowsHeld(), 4);
    ds->CancelUpdates();
    EXPECT_EQ(ds->RecordCount(), 4);
}

TEST(ChangeLog, UndoLastChangeStepsBack) {
    auto ds = MakeMembers();
    EditLastName(*ds, 4, "A");
    EditLastName(*ds, 4, "B");
    ASSERT_TRUE(ds->Locate("ID", 1));
    // Undo works post by post, although both edits count as one changed row: "B" goes back to "A",
    // then to "Smith". Passing true also moves the cursor from member 1 to the row that was
    // undone.
    EXPECT_TRUE(ds->UndoLastChange(true));
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 4);
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), "A");
    EXPECT_TRUE(ds->UndoLastChange(false));
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), "Smith");
    EXPECT_FALSE(ds->UndoLastChange(false));
}

TEST(ChangeLog, WithoutLoggingChangesAreFinal) {
    auto ds = MakeMembers();
    ds->SetLogChanges(false);
    EditLastName(*ds, 1, "Final");
    ASSERT_TRUE(ds->Locate("ID", 2));
    ds->Delete();
    EXPECT_EQ(ds->ChangeCount(), 0);
    ds->CancelUpdates();
    EXPECT_EQ(ds->RecordCount(), 4);
    ASSERT_TRUE(ds->Locate("ID", 1));
    EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), "Final");
}

TEST(ChangeLog, StatusFilterShowsChangedRowsOnly) {
    auto ds = MakeMembers();
    EditLastName(*ds, 2, "Jones");
    ASSERT_TRUE(ds->Locate("ID", 5));
    ds->Delete();
    // Including usDeleted brings the deleted row 5 back into view. The empty set restores the
    // normal view, which hides it and shows four rows.
    ds->SetStatusFilter({usModified, usInserted, usDeleted});
    EXPECT_EQ(Column(*ds, "ID"), (QStringList{"2", "5"}));
    ds->SetStatusFilter({});
    EXPECT_EQ(ds->RecordCount(), 4);
}

// Records what it is asked to write; fails the rows whose LAST_NAME is "FAIL".
struct RecordingResolver : TUpdateResolver {
    QStringList written;
    int begun = 0;
    bool endAborted = false;
    // Starts at -1 so that a missing EndApply call cannot pass for a run with zero errors.
    int endErrors = -1;
    void BeginApply(TClientDataSet&) override { ++begun; }
    void ResolveChange(TChangeRecord& change) override {
        TDataSet& ds = change.DataSet();
        TField* id = ds.FieldByName("ID");
        TField* last = ds.FieldByName("LAST_NAME");
        // Indexed by the update kind, so the order of the words must follow the enum: modify,
        // insert, delete.
        static const char* kinds[] = {"modify", "insert", "delete"};
        // An inserted row has no old values, so its ID comes from the new ones. Other kinds use
        // the old ID, the one the server still knows.
        QString line = QString::fromLatin1(kinds[change.UpdateKind()]) + " " +
                       (change.UpdateKind() == ukInsert ? change.NewValue(*id) : change.OldValue(*id)).toString();
        if (change.UpdateKind() != ukDelete && change.NewValue(*last).toString() == "FAIL") {
            // Must be set before the throw, so that the reconcile handler can read the server's
            // value through CurValue.
            change.SetCurValue(*last, "ServerName");
            throw EDatabaseError("rejected " + line);
        }
        if (change.UpdateKind() == ukModify)
            line += QString(" last:%1 dues:%2").arg(change.IsModified(*last)).arg(change.IsModified(*ds.FieldByName("DUES")));
        if (change.UpdateKind() == ukInsert)
            change.SetNewValue(*ds.FieldByName("DUES"), "1.00");  // a value the server assigned
        written << line;
    }
    void EndApply(TClientDataSet&, int errors, bool aborted) override {
        endErrors = errors;
        endAborted = aborted;
    }
};

TEST(ApplyUpdates, WritesEachChangeAndMergesTheWrittenOnes) {
    auto ds = MakeMembers();
    RecordingResolver resolver;
    ds->SetResolver(&resolver);
    EditLastName(*ds, 2, "Jones");
    ASSERT_TRUE(ds->Locate("ID", 3));
    ds->Delete();
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(8);
    ds->Post();
    EXPECT_EQ(ds->ApplyUpdates(0), 0);
    EXPECT_EQ(resolver.written, (QStringList{"modify 2 last:1 dues:0", "delete 3", "insert 8"}));
    EXPECT_EQ(ds->ChangeCount(), 0);
    ASSERT_TRUE(ds->Locate("ID", 8));
    // The value the resolver assigned, "1.00", is merged into the row and reads back as "1".
    EXPECT_EQ(ds->FieldByName("DUES")->AsString(), "1");
    EXPECT_EQ(ds->UpdateStatus(), usUnmodified);
    EXPECT_EQ(ds->ApplyUpdates(0), 0);  // nothing left
    // The second call had no changes to send, so it did not begin a run at all.
    EXPECT_EQ(resolver.begun, 1);
}

TEST(ApplyUpdates, TooManyErrorsAcceptNothing) {
    auto ds = MakeMembers();
    RecordingResolver resolver;
    ds->SetResolver(&resolver);
    EditLastName(*ds, 1, "Fine");
    EditLastName(*ds, 2, "FAIL");
    EditLastName(*ds, 4, "Also fine");
    // With a limit of 0 the first failure aborts the run: member 1 was written, member 2 failed
    // and member 4 was never tried.
    EXPECT_EQ(ds->ApplyUpdates(0), 1);
    EXPECT_TRUE(resolver.endAborted);
    EXPECT_EQ(resolver.written, QStringList{"modify 1 last:1 dues:0"});
    EXPECT_EQ(ds->ChangeCount(), 3);  // the written change is not accepted either

    resolver.written.clear();
    // A limit of -1 lets the run go on past failures, so members 1 and 4 are merged.
    EXPECT_EQ(ds->ApplyUpdates(-1), 1);
    EXPECT_FALSE(resolver.endAborted);
    EXPECT_EQ(resolver.endErrors, 1);
    EXPECT_EQ(ds->ChangeCount(), 1);  // only the failed change stays
    ASSERT_TRUE(ds->Locate("ID", 2));
    EXPECT_EQ(ds->UpdateStatus(), usModified);
}

TEST(ApplyUpdates, ReconcileHandlerSeesValuesAndDecides) {
    // Per action: the errors ApplyUpdates returns, the changes still pending afterwards, and the
    // last name the row then shows.
    struct Case { TReconcileAction action; int errors; int changesLeft; const char* lastName; };
    const Case cases[] = {
        {raSkip, 1, 1, "FAIL"},
        {raCancel, 1, 0, "jones"},
        // Merge writes the change again over the server's values; a resolver that still refuses it
        // leaves it cached and counted, never settled unwritten.
        {raMerge, 1, 1, "FAIL"},
        {raRefresh, 1, 0, "ServerName"},
        {raCorrect, 0, 0, "Corrected"},
    };
    for (const Case& c : cases) {
        auto ds = MakeMembers();
        RecordingResolver resolver;
        ds->SetResolver(&resolver);
        EditLastName(*ds, 2, "FAIL");
        QString seen;
        ds->OnReconcileError = [&](TClientDataSet& d, const EDatabaseError& e, TUpdateKind kind, TReconcileAction& action) {
            TField* last = d.FieldByName("LAST_NAME");
            // Keeps what the first call saw, as a retried change that fails again can bring the
            // handler back with other values.
            if (seen.isEmpty())
                seen = QString("%1|%2|%3|%4|%5").arg(e.Message(), last->OldValue().toString(), last->NewValue().toString(),
                                                 last->CurValue().toString()).arg(kind);
            action = c.action;
            if (c.action == raCorrect)
                last->SetNewValue("Corrected");
        };
        // Only raCorrect ends without an error, because "Corrected" is a value the resolver
        // accepts when the change is written again.
        EXPECT_EQ(ds->ApplyUpdates(-1), c.errors) << c.action;
        EXPECT_EQ(seen, "rejected modify 2|jones|FAIL|ServerName|0") << c.action;
        EXPECT_EQ(ds->ChangeCount(), c.changesLeft) << c.action;
        ASSERT_TRUE(ds->Locate("ID", 2));
        EXPECT_EQ(ds->FieldByName("LAST_NAME")->AsString(), QString::fromLatin1(c.lastName)) << c.action;
    }
}

}  // namespace
