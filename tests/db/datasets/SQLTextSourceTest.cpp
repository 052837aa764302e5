// Every kind of the program's data sets gives its statement through the one interface: its own, or
// for a client data set the statement of the query behind its provider. No database is needed: the
// statements are only held, never run.
#include "db/datasets/SQLTextSource.h"

#include "db/datasets/tvnClientDataSet.h"
#include "db/datasets/tvnQueryProvider.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/sql/tvnQueryComponent.h"
#include "platform/data/ClientDataSet.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// Held as two lines, so comparing the whole list also checks that the split into lines survives.
const QStringList Members{QStringLiteral("select ID, NAME"), QStringLiteral("from MEMBER")};

}  // namespace

// Both kinds that hold a statement of their own pass through the same checks, first reading the
// statement, then replacing it through the interface.
TEST(SQLTextSource, EachKindGivesItsStatement) {
    QObject form;
    TtvnQuery query(&form);
    query.SetSQL(Members);
    TtvnSQLDataSet sqlDataSet;
    sqlDataSet.SetSQL(Members);

    struct Case {
        const char* kind;
        TDataSet* dataSet;
        TDataSetType type;
    };
    for (const Case& c : {Case{"query", &query, dstvnQuery}, Case{"SQL data set", &sqlDataSet, dstvnCustomSQLDataset}}) {
        SCOPED_TRACE(c.kind);
        ItvnSQLTextSource* source = SQLTextSourceOf(c.dataSet);
        // The pointer is used on the next line, so a null has to end the test here.
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->SQLDataSetType(), c.type);
        ItvnSQLStatement* statement = SQLStatementOf(c.dataSet);
        ASSERT_NE(statement, nullptr);
        // For these kinds the general lookup and the own-statement lookup meet in the same object;
        // for a client data set they differ.
        EXPECT_EQ(statement, OwnSQLStatementOf(c.dataSet));
        EXPECT_EQ(&statement->StatementDataSet(), c.dataSet);
        EXPECT_EQ(statement->StatementSQL(), Members);

        // One line with one parameter: the new text must show up in the statement, in its
        // parameter list (:ID, so a count of 1) and in the query underneath.
        const QStringList searched{QStringLiteral("select ID, NAME from MEMBER where ID = :ID")};
        statement->SetStatementSQL(searched);
        EXPECT_EQ(statement->StatementSQL(), searched);
        EXPECT_EQ(statement->StatementParams().Count(), 1);
        EXPECT_EQ(statement->StatementQuery().SQL(), searched);
    }
}

TEST(SQLTextSource, AClientDataSetGivesItsQuerysStatementOrNone) {
    QObject form;
    TtvnQuery query(&form);
    query.SetName(QStringLiteral("MemberQuery"));
    query.SetSQL(Members);
    // The client data set knows the provider only by this name, so the two spellings must agree.
    TQueryProvider provider(&form, QStringLiteral("MemberProvider"));
    provider.SetDataSet(&query);

    TtvnClientDataSet client(&form);
    client.SetProviderName(QStringLiteral("MemberProvider"));
    ASSERT_NE(SQLTextSourceOf(&client), nullptr);
    EXPECT_EQ(SQLTextSourceOf(&client)->SQLDataSetType(), dstvnClientDS);
    // The cast turns the query's address into its interface pointer, so that both sides have the
    // same type.
    EXPECT_EQ(SQLStatementOf(&client), static_cast<ItvnSQLStatement*>(&query));
    EXPECT_EQ(OwnSQLStatementOf(&client), nullptr);

    TtvnClientDataSet alone(&form);
    // With no provider of that name the data set still answers as a text source, but there is no
    // statement to give.
    alone.SetProviderName(QStringLiteral("NoSuchProvider"));
    EXPECT_NE(SQLTextSourceOf(&alone), nullptr);
    EXPECT_EQ(SQLStatementOf(&alone), nullptr);
}

TEST(SQLTextSource, OtherDataSetsHaveNone) {
    TClientDataSet plain;
    TQuery bare;
    // The casts give the list one element type, which a braced list in a range-for needs; the null
    // entry checks that all three lookups accept a null data set.
    for (TDataSet* dataSet : {static_cast<TDataSet*>(&plain), static_cast<TDataSet*>(&bare), static_cast<TDataSet*>(nullptr)}) {
        EXPECT_EQ(SQLTextSourceOf(dataSet), nullptr);
        EXPECT_EQ(SQLStatementOf(dataSet), nullptr);
        EXPECT_EQ(OwnSQLStatementOf(dataSet), nullptr);
    }
}
