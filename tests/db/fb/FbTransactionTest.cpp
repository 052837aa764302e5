// Transactions: what ends them, what each isolation sees, and lock conflicts.
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

// Each test starts with the single row (1, 10), which is why the expected counts begin at 1.
class FbTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.ExecScript(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER);"));
        db.Exec(QStringLiteral("INSERT INTO T (ID, V) VALUES (1, 10)"));
    }
    // Counts through the transaction it is given, so the result is what that transaction's
    // isolation lets it see. COUNT(*) gives one row even for an empty table; should the fetch
    // bring none, row.at(0) throws rather than reading past the end.
    int Count(FbAttachment& attachment, FbTransaction& transaction) {
        FbStatement count(attachment, transaction, QStringLiteral("SELECT COUNT(*) FROM T"));
        FbCursor cursor = count.OpenCursor(transaction);
        std::vector<QVariant> row;
        cursor.Fetch(row);
        return row.at(0).toInt();
    }
    // Leaves the row uncommitted; the caller decides how the transaction ends.
    void Insert(FbAttachment& attachment, FbTransaction& transaction, int id) {
        FbStatement insert(attachment, transaction, QStringLiteral("INSERT INTO T (ID, V) VALUES (?, 0)"));
        insert.Execute(transaction, {id});
    }
    TestDatabase db;
};

TEST_F(FbTransactionTest, DestroyedWhileActiveRollsBackNeverCommits) {
    {
        FbTransaction transaction(db.Attachment());
        Insert(db.Attachment(), transaction, 2);
        EXPECT_TRUE(transaction.IsActive());
    }
    {
        FbTransaction moved(db.Attachment());
        Insert(db.Attachment(), moved, 3);
        FbTransaction target(db.Attachment());
        target = std::move(moved);   // the target's own empty transaction ends; the insert lives on in it
        EXPECT_TRUE(target.IsActive());
    }
    // Rows 2 and 3 are both gone: the first with its own transaction, the second with the target
    // that took it over. Only the fixture's row is left.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

TEST_F(FbTransactionTest, CommitRollbackAndRetainingDoWhatTheySay) {
    FbAttachment& attachment = db.Attachment();
    // A second connection is needed to see what is really committed, since a transaction also sees
    // its own pending changes.
    FbAttachment other = FbAttachment::Opened(db.Path(), TestDatabase::Params());

    FbTransaction transaction(attachment);
    Insert(attachment, transaction, 2);
    transaction.CommitRetaining();
    EXPECT_TRUE(transaction.IsActive());
    FbTransaction look(other);
    EXPECT_EQ(Count(other, look), 2);
    Insert(attachment, transaction, 3);
    // Undoes row 3 only. Row 2 was made permanent by CommitRetaining, so the other connection
    // keeps counting 2.
    transaction.Rollback();
    EXPECT_FALSE(transaction.IsActive());
    EXPECT_THROW(transaction.Commit(), FbError);
    EXPECT_EQ(Count(other, look), 2);

    // An ended transaction object can be started again. Rows 1, 2 and 4 then make the count of 3
    // below.
    transaction.Start(attachment);
    Insert(attachment, transaction, 4);
    transaction.Commit();
    EXPECT_EQ(Count(other, look), 3);   // read committed sees it at once
}

TEST_F(FbTransactionTest, SnapshotKeepsItsViewReadCommittedDoesNot) {
    FbAttachment other = FbAttachment::Opened(db.Path(), TestDatabase::Params());
    FbTransaction snapshot(other, {FbIsolation::Snapshot});
    FbTransaction committed(other, {FbIsolation::ReadCommitted});
    EXPECT_EQ(Count(other, snapshot), 1);
    db.Exec(QStringLiteral("INSERT INTO T (ID, V) VALUES (2, 0)"));
    // The row was committed after the snapshot began, so it stays hidden there, while the read
    // committed transaction on the same connection finds it.
    EXPECT_EQ(Count(other, snapshot), 1);
    EXPECT_EQ(Count(other, committed), 2);
}

TEST_F(FbTransactionTest, ConcurrentUpdateWithoutWaitingIsALockConflict) {
    FbAttachment& attachment = db.Attachment();
    FbAttachment other = FbAttachment::Opened(db.Path(), TestDatabase::Params());
    FbTransaction first(attachment);
    FbStatement update(attachment, first, QStringLiteral("UPDATE T SET V = V + 1 WHERE ID = 1"));
    // Left uncommitted on purpose: the changed row stays locked by this transaction for the rest
    // of the test.
    update.Execute(first);

    // Not waiting is essential here. With waiting on, the update below would block on the first
    // transaction, which this same thread could then never end.
    FbTransaction second(other, {FbIsolation::ReadCommitted, /*waitOnLocks=*/false});
    FbStatement update2(other, second, QStringLiteral("UPDATE T SET V = V + 1 WHERE ID = 1"));
    try {
        update2.Execute(second);
        FAIL() << "two transactions updated one row";
    } catch (const FbError& e) {
        EXPECT_EQ(e.Kind(), FbErrorKind::LockConflict) << e.Message().toStdString();
        // Read committed, record version, no wait: Firebird reports the conflicting update at once.
        EXPECT_TRUE(e.Message().contains(QLatin1String("update conflicts with concurrent update"))) << e.Message().toStdString();
    }
}

TEST_F(FbTransactionTest, CursorsLiveThroughCommitRetainingButNotThroughCommit) {
    for (int id = 2; id <= 4; ++id)
        db.Exec(QStringLiteral("INSERT INTO T (ID, V) VALUES (?, 0)"), {id});
    FbAttachment& attachment = db.Attachment();
    FbTransaction transaction(attachment);
    FbStatement select(attachment, transaction, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    FbCursor cursor = select.OpenCursor(transaction);
    std::vector<QVariant> row;
    ASSERT_TRUE(cursor.Fetch(row));
    transaction.CommitRetaining();
    ASSERT_TRUE(cursor.Fetch(row));
    // The cursor goes on where it stood before the retaining commit: id 1 was fetched then, id 2
    // follows.
    EXPECT_EQ(row[0].toInt(), 2);
    transaction.Commit();
    EXPECT_THROW(cursor.Fetch(row), FbError);   // the server closed it; a clean error, no crash
    // Closing a cursor the server has already closed must not throw.
    cursor.Close();
    transaction.Start(attachment);
    // The prepared statement outlives the commit; only its cursor was lost. It opens again in the
    // restarted transaction and finds the fixture's row and the three added.
    FbCursor again = select.OpenCursor(transaction);
    int n = 0;
    while (again.Fetch(row))
        ++n;
    EXPECT_EQ(n, 4);
}

TEST_F(FbTransactionTest, ReadOnlyTransactionRefusesWrites) {
    // The second value is waitOnLocks. Reading must still work; only the insert is refused.
    FbTransaction transaction(db.Attachment(), {FbIsolation::ReadCommitted, false, /*readOnly=*/true});
    EXPECT_EQ(Count(db.Attachment(), transaction), 1);
    EXPECT_THROW(Insert(db.Attachment(), transaction, 2), FbError);
}

}  // namespace
