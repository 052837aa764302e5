// The transaction scope every write runs in: its own transaction is committed only by Commit() and
// rolled back however else the scope ends; a joined transaction stays the caller's. Row counts are
// read through the fixture's second attachment, which sees only what was committed.
#include "support/NoBDEFixture.h"

#include "db/access/TransactionScope.h"
#include "support/TestDatabaseName.h"

#include "db/access/NoBDEErrors.h"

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

// Inside the caller's transaction a scope in save-point mode takes back only its own writes, and its
// committed writes stay the caller's to keep or drop; on its own it is a transaction scope.
TEST_F(TransactionScopeTest, SavePointScopeUndoesOnlyItsOwnWritesInTheCallersTransaction) {
    {
        TTransactionScope caller(*database_);
        Insert(1);
        {
            TTransactionScope failed(*database_, TTransactionScope::Mode::SavePoint);
            Insert(2);
        }  // left without Commit
        {
            TTransactionScope kept(*database_, TTransactionScope::Mode::SavePoint);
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
        TTransactionScope alone(*database_, TTransactionScope::Mode::SavePoint);
        Insert(4);
        alone.Commit();
    }
    {
        TTransactionScope dropped(*database_, TTransactionScope::Mode::SavePoint);
        Insert(5);
    }
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 3);
}

// A save-point scope that a failure leaves takes back its own writes only, and nested ones unwind in
// order: the caller's work before and after stays in its open transaction.
TEST_F(TransactionScopeTest, SavePointModeUndoesOnlyItsOwnWorkOnAnException) {
    TTransactionScope caller(*database_);
    Insert(1);
    EXPECT_THROW(
        {
            TTransactionScope outer(*database_, TTransactionScope::Mode::SavePoint);
            EXPECT_FALSE(outer.OwnsTransaction());
            Insert(2);
            {
                TTransactionScope inner(*database_, TTransactionScope::Mode::SavePoint);
                Insert(3);
                inner.Commit();
            }
            Insert(2);  // a key violation: the outer work fails, the inner one with it
        },
        EDatabaseError);
    ASSERT_TRUE(database_->InTransaction()) << "the caller's transaction stays open";
    Insert(4);
    caller.Commit();
    EXPECT_EQ(CommittedRows(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from T1 where ID in (1, 4)")).toInt(), 2);
}

// A maintenance run commits each finished step as it goes: a later failure takes back only the work
// since the last restart.
TEST_F(TransactionScopeTest, RestartKeepsEarlierWorkCommittedWhenALaterStepFails) {
    EXPECT_THROW(
        {
            TTransactionScope run(*database_, TTransactionScope::Mode::MustOwn);
            Insert(1);
            run.Restart();
            EXPECT_TRUE(database_->InTransaction());
            EXPECT_EQ(CommittedRows(), 1);
            Insert(2);
            run.Restart();
            Insert(3);
            Insert(2);  // the third step fails
            run.Commit();
        },
        EDatabaseError);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 2);

    // After a rollback the run goes on afresh.
    TTransactionScope run(*database_);
    Insert(5);
    run.Rollback();
    run.Restart();
    Insert(6);
    run.Commit();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from T1 where ID in (5, 6)")).toInt(), 1);
}

TEST_F(TransactionScopeTest, OnlyAnOwnTransactionRestarts) {
    database_->StartTransaction();
    for (const TTransactionScope::Mode mode : {TTransactionScope::Mode::Join, TTransactionScope::Mode::SavePoint}) {
        TTransactionScope joined(*database_, mode);
        Insert(mode == TTransactionScope::Mode::Join ? 1 : 2);
        EXPECT_THROW(joined.Restart(), std::logic_error);
        joined.Commit();
    }
    EXPECT_EQ(CommittedRows(), 0) << "a refused restart commits nothing of the caller's";
    database_->Commit();
    EXPECT_EQ(CommittedRows(), 2);
}

TEST_F(TransactionScopeTest, MustOwnRefusesToJoinAnOpenTransaction) {
    database_->StartTransaction();
    Insert(1);
    try {
        TTransactionScope scope(*database_, TTransactionScope::Mode::MustOwn);
        ADD_FAILURE() << "the scope joined the caller's transaction";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), EDBEngineError::TransactionInProgressCode);
    }
    ASSERT_TRUE(database_->InTransaction()) << "the refusal leaves the caller's work alone";
    database_->Commit();
    EXPECT_EQ(CommittedRows(), 1);

    TTransactionScope own(*database_, TTransactionScope::Mode::MustOwn);
    EXPECT_TRUE(own.OwnsTransaction());
    Insert(2);
    own.Commit();
    EXPECT_EQ(CommittedRows(), 2);
}

// Taking over makes the pending work the scope's: its commit keeps it, its end without commit drops it.
TEST_F(TransactionScopeTest, TakeOverEndsThePendingTransactionAsItsOwn) {
    database_->StartTransaction();
    Insert(1);
    {
        TTransactionScope pending(*database_, TTransactionScope::Mode::TakeOver);
        EXPECT_TRUE(pending.OwnsTransaction());
        pending.Commit();
    }
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 1);

    database_->StartTransaction();
    Insert(2);
    EXPECT_THROW(
        {
            TTransactionScope pending(*database_, TTransactionScope::Mode::TakeOver);
            throw std::runtime_error("the closing step failed");
        },
        std::runtime_error);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 1);
}
