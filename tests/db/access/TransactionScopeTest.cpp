// The transaction scope every write runs in: its own transaction is committed only by Commit() and
// rolled back however else the scope ends; a joined transaction stays the caller's. Row counts are
// read through the fixture's second attachment, which sees only what was committed.
#include "support/NoBDEFixture.h"

#include "db/access/SavePointScope.h"
#include "db/access/TransactionScope.h"
#include "support/TestDatabaseName.h"

#include <stdexcept>

namespace {

class TransactionScopeTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table T1 (ID integer not null primary key)"));
    }
    void Insert(int id) {
        TLiteQuery insert;
        insert.SetDatabaseName(TestDatabaseName());
        insert.SetSQLText(QStringLiteral("insert into T1 (ID) values (:ID)"));
        insert.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        insert.ExecSQL();
    }
    int CommittedRows() { return Scalar(QStringLiteral("select count(*) from T1")).toInt(); }
};

}  // namespace

TEST_F(TransactionScopeTest, OwnTransactionKeepsTheWritesOnlyWhenCommitted) {
    {
        TTransactionScope scope(*database_);
        EXPECT_TRUE(scope.OwnsTransaction());
        EXPECT_TRUE(database_->InTransaction());
        Insert(1);
        Insert(2);
        EXPECT_EQ(CommittedRows(), 0);
        scope.Commit();
        EXPECT_FALSE(database_->InTransaction());
        scope.Commit();  // a second commit has nothing left to do
    }
    EXPECT_EQ(CommittedRows(), 2);
}

TEST_F(TransactionScopeTest, OwnTransactionEndingWithoutCommitLeavesNothing) {
    EXPECT_THROW(
        {
            TTransactionScope scope(*database_);
            Insert(1);
            throw std::runtime_error("the rule failed half-way");
        },
        std::runtime_error);
    EXPECT_FALSE(database_->InTransaction());

    auto earlyReturn = [&] {
        TTransactionScope scope(*database_);
        Insert(2);
        return;  // the rule decided not to go on
    };
    earlyReturn();
    EXPECT_FALSE(database_->InTransaction());

    // A failing statement inside the scope: the rows written before it go too.
    EXPECT_THROW(
        {
            TTransactionScope scope(*database_);
            Insert(3);
            Insert(3);
            scope.Commit();
        },
        EDatabaseError);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 0);
}

TEST_F(TransactionScopeTest, ExplicitRollbackDiscardsTheWritesAndEndsTheScope) {
    TTransactionScope scope(*database_);
    Insert(1);
    scope.Rollback();
    EXPECT_FALSE(database_->InTransaction());
    Insert(2);       // runs on its own now, committed at once
    scope.Commit();  // the scope is over: nothing to commit
    EXPECT_EQ(CommittedRows(), 1);
}

TEST_F(TransactionScopeTest, JoinedScopeLeavesTheCallersTransactionToTheCaller) {
    database_->StartTransaction();
    Insert(1);
    {
        TTransactionScope scope(*database_);
        EXPECT_FALSE(scope.OwnsTransaction());
        Insert(2);
        scope.Commit();
        EXPECT_TRUE(database_->InTransaction());
    }
    EXPECT_THROW(
        {
            TTransactionScope scope(*database_);
            Insert(3);
            throw std::runtime_error("a nested rule failed");
        },
        std::runtime_error);
    // Neither the joined commit nor the joined failure ended the caller's work.
    ASSERT_TRUE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 0);
    database_->Rollback();
    EXPECT_EQ(CommittedRows(), 0);

    database_->StartTransaction();
    {
        TTransactionScope scope(*database_);
        Insert(4);
        scope.Rollback();  // joined: the caller decides
    }
    database_->Commit();
    EXPECT_EQ(CommittedRows(), 1);
}

// Inside the caller's transaction a save point scope takes back only its own writes, and its
// committed writes stay the caller's to keep or drop; on its own it is a transaction scope.
TEST_F(TransactionScopeTest, SavePointScopeUndoesOnlyItsOwnWritesInTheCallersTransaction) {
    {
        TTransactionScope caller(*database_);
        Insert(1);
        {
            TSavePointScope failed(*database_);
            Insert(2);
        }  // left without Commit
        {
            TSavePointScope kept(*database_);
            Insert(3);
            kept.Commit();
        }
        EXPECT_TRUE(database_->InTransaction()) << "the caller's transaction goes on";
        EXPECT_EQ(CommittedRows(), 0);
        caller.Commit();
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from T1 where ID in (1, 3)")).toInt(), 2);
    EXPECT_EQ(CommittedRows(), 2);

    {
        TSavePointScope alone(*database_);
        Insert(4);
        alone.Commit();
    }
    {
        TSavePointScope dropped(*database_);
        Insert(5);
    }
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 3);
}
