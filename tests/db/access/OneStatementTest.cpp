// One value and one change on a connection. Committed rows are read through the fixture's second
// attachment, which sees only what was committed.
#include "support/NoBDEFixture.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"

namespace {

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
    ExecOne(*database_, insert_, {{QStringLiteral("ID"), 2}, {QStringLiteral("NAME"), QVariant()}});
    const QString byId = QStringLiteral("select NAME, ID from T1 where ID = :ID");
    EXPECT_EQ(SelectOne(*database_, byId, {{QStringLiteral("ID"), 1}}).toString(), QStringLiteral("ONE"));
    EXPECT_FALSE(SelectOne(*database_, byId, {{QStringLiteral("ID"), 2}}).isValid()) << "a NULL reads as no value";
    EXPECT_FALSE(SelectOne(*database_, byId, {{QStringLiteral("ID"), 3}}).isValid()) << "no row";
    EXPECT_EQ(SelectOne(database_->DatabaseName, QStringLiteral("select count(*) from T1")).toInt(), 2);
}

TEST_F(OneStatementTest, ExecOneCommitsAloneAndStaysInsideTheCallersTransaction) {
    EXPECT_EQ(ExecOne(*database_, insert_, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("A")}}), 1);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 1);

    {
        TTransactionScope caller(*database_);
        ExecOne(database_->DatabaseName, insert_, {{QStringLiteral("ID"), 2}, {QStringLiteral("NAME"), QStringLiteral("B")}});
        EXPECT_EQ(ExecOne(*database_, QStringLiteral("update T1 set NAME = 'C'")), 2);
        EXPECT_EQ(CommittedRows(), 1) << "the caller's transaction is not committed by the statement";
    }  // left without commit
    EXPECT_EQ(CommittedRows(), 1);
    EXPECT_EQ(SelectOne(*database_, QStringLiteral("select NAME from T1")).toString(), QStringLiteral("A"));

    // A failing statement on its own leaves nothing behind.
    EXPECT_THROW(ExecOne(*database_, insert_, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("D")}}),
                 EDatabaseError);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedRows(), 1);
}
