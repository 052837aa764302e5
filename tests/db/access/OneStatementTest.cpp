// One value and one change on a connection. Committed rows are read through the fixture's second
// attachment, which sees only what was committed.
#include "support/NoBDEFixture.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"

namespace {

// Gives each test an empty T1 whose primary key makes a repeated ID fail. CommittedRows leaves out
// what the tested connection has written but not committed.
class OneStatementTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table T1 (ID integer not null primary key, NAME varchar(10))"));
    }
    int CommittedRows() { return Scalar(QStringLiteral("select count(*) from T1")).toInt(); }
    const QString insert_ = QStringLiteral("insert into T1 (ID, NAME) values (:ID, :NAME)");
};

}  // namespace

TEST_F(OneStatementTest, SelectOneReadsTheFirstColumnOfTheFirstRowOrNothing) {
    ExecOne(*database_, insert_, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("ONE")}});
    // An empty QVariant is written as NULL, which the second look-up below relies on.
    ExecOne(*database_, insert_, {{QStringLiteral("ID"), 2}, {QStringLiteral("NAME"), QVariant()}});
    // NAME stands first on purpose: only the first column is returned, so with ID in front the
    // checks would get a number.
    const QString byId = QStringLiteral("select NAME, ID from T1 where ID = :ID");
    EXPECT_EQ(SelectOne(*database_, byId, {{QStringLiteral("ID"), 1}}).toString(), QStringLiteral("ONE"));
    EXPECT_FALSE(SelectOne(*database_, byId, {{QStringLiteral("ID"), 2}}).isValid()) << "a NULL reads as no value";
    // A missing row and a NULL give the same invalid value, so a caller cannot tell them apart
    // from the result.
    EXPECT_FALSE(SelectOne(*database_, byId, {{QStringLiteral("ID"), 3}}).isValid()) << "no row";
    EXPECT_EQ(SelectOne(database_->DatabaseName, QStringLiteral("select count(*) from T1")).toInt(), 2);
}

TEST_F(OneStatementTest, ExecOneCommitsAloneAndStaysInsideTheCallersTransaction) {
    EXPECT_EQ(ExecOne(*database_, insert_, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("A")}}), 1);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 1);

    {
        // No transaction is open here, so the scope starts its own, and both statements in the
        // block join it.
        TTransactionScope caller(*database_);
        ExecOne(database_->DatabaseName, insert_, {{QStringLiteral("ID"), 2}, {QStringLiteral("NAME"), QStringLiteral("B")}});
        // The count of 2 includes the row just inserted, which this connection sees before any
        // commit.
        EXPECT_EQ(ExecOne(*database_, QStringLiteral("update T1 set NAME = 'C'")), 2);
        EXPECT_EQ(CommittedRows(), 1) << "the caller's transaction is not committed by the statement";
    }  // left without commit
    EXPECT_EQ(CommittedRows(), 1);
    // The end of the scope has undone the update along with the insert: the name is A again, not
    // C.
    EXPECT_EQ(SelectOne(*database_, QStringLiteral("select NAME from T1")).toString(), QStringLiteral("A"));

    // A failing statement on its own leaves nothing behind.
    EXPECT_THROW(ExecOne(*database_, insert_, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("D")}}),
                 EDatabaseError);
    // The failed statement has to end the transaction it started; left open, it would take in
    // whatever ran next on this connection.
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 1);
}

// The kept form reads the generator as it is now, forgets the last call's values, and is prepared
// again on a connection opened anew.
TEST_F(OneStatementTest, SelectOneKeptSeesOtherWorkstationsAndForgetsTheLastCallsValues) {
    Exec(QStringLiteral("create sequence PROBE_KEPT_GEN"));
    const QString next = QStringLiteral("select gen_id(PROBE_KEPT_GEN, 1) from RDB$DATABASE");
    EXPECT_EQ(SelectOneKept(*database_, next).toInt(), 1);
    Exec(QStringLiteral("alter sequence PROBE_KEPT_GEN restart with 40"));
    // The restart was made outside the kept statement, which still steps on from the new value: 40
    // + 1 is 41.
    EXPECT_EQ(SelectOneKept(*database_, next).toInt(), 41);

    // COALESCE turns a NULL parameter into -1, which makes a forgotten value visible, and the cast
    // gives the parameter a type.
    const QString pick = QStringLiteral("select coalesce(cast(:A as integer), -1) from RDB$DATABASE");
    EXPECT_EQ(SelectOneKept(*database_, pick, {{QStringLiteral("A"), 7}}).toInt(), 7);
    EXPECT_EQ(SelectOneKept(*database_, pick).toInt(), -1) << "a value left out is NULL, not the last call's";

    database_->Close();
    database_->Open();
    // The kept statement was prepared before the reconnect and must be prepared anew. The
    // generator lives in the database, so it goes on from 41 to 42.
    EXPECT_EQ(SelectOneKept(*database_, next).toInt(), 42);
}
