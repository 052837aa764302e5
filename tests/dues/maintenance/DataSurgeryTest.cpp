// The data surgery tool's rules: which statements are queries, the session's explicit transaction and
// what closing does with it, the statement history file, the range statement's parameters and checked
// names, and the member tab's category filter.
#include "db/access/NoBDELiteQuery.h"
#include "dues/maintenance/DataSurgeryRules.h"
#include "dues/maintenance/DataSurgerySession.h"
#include "dues/maintenance/ListTableColumns.h"
#include "dues/posting/PostingStatements.h"
#include "dues/records/DuesExceptions.h"
#include "support/NoBDEFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace dues::test {
namespace {

// Checks the tool's rules as plain functions first, then its session and range statement against a
// fixture database. The plain tests classify statements, pick names, filter detail tables and
// write a history file to a temporary folder. In the database tests, table and column names are
// looked up in given lists before they enter the SQL, while values travel as parameters. A session
// holds its transaction open after Submit until it is committed, rolled back or closed without
// changes.
TEST(DataSurgeryRules, AStatementIsAQueryWhenItBeginsWithSelectAfterLineBreaksAndBlanks) {
    // Only blanks, tabs and line breaks are skipped. A leading comment is not, so "-- select"
    // followed by a real select counts as no query.
    const std::pair<const char*, bool> cases[] = {
        {"select * from MEMBER", true}, {"\r\n\r\n   SeLeCt 1 from RDB$DATABASE", true}, {"\t select", true},
        {"update MEMBER set X = 1", false}, {"", false}, {"-- select\nselect 1", false}, {"selec", false},
    };
    for (const auto& [text, query] : cases)
        EXPECT_EQ(IsQueryStatement(QString::fromLatin1(text)), query) << text;
}

// An empty result means the query is not live. Joins, aggregates, distinct, grouping, unions and
// subqueries all give one, as does a table outside the list.
TEST(DataSurgeryRules, AQueryIsLiveOnlyAsAPlainSelectFromOneKnownTable) {
    // The answer uses the list's spelling, so "member" in the text comes back as "MEMBER". The
    // column CHARGE_COUNT must not be taken for the aggregate count.
    const QStringList tables{"CHARGE", "MEMBER"};
    const struct {
        const char* text;
        const char* table;
    } cases[] = {
        {"select * from MEMBER", "MEMBER"},
        {"\r\n  SELECT LAST_NAME, MEMBER_TABLE_ID FROM member where LAST_NAME = 'O''KANE' order by 1", "MEMBER"},
        {"select C.CHARGE_AMOUNT, C.CHARGE_TABLE_ID from CHARGE C where C.CHARGE_CODE = 'D'", "CHARGE"},
        {"select * from CHARGE as C;", "CHARGE"},
        {"select FIRST_NAME, CHARGE_COUNT from MEMBER", "MEMBER"},
        {"select * from MEMBER M join CHARGE C on C.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID", ""},
        {"select * from MEMBER, CHARGE", ""},
        {"select count(*) from MEMBER", ""},
        {"select distinct LAST_NAME from MEMBER", ""},
        {"select CHARGE_CODE, sum(CHARGE_AMOUNT) from CHARGE group by CHARGE_CODE", ""},
        {"select * from MEMBER union select * from MEMBER", ""},
        {"select * from MEMBER where MEMBER_TABLE_ID in (select MEMBER_TABLE_ID from CHARGE)", ""},
        {"select * from GHOST", ""},
        {"update MEMBER set LAST_NAME = 'X'", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LiveQueryTable(QString::fromLatin1(c.text), tables), QString::fromLatin1(c.table)) << c.text;
}

// The names must be sorted, and case is ignored. "member_o" sorts after MEMBER_NOTE and before
// MEMBER_OTHER, giving index 2; "MEMBER_P" passes that one too and gives 3. An empty list gives
// -1.
TEST(DataSurgeryRules, TypeAheadLandsOnTheFirstNameNotBeforeTheText) {
    const QStringList names{"CHARGE", "MEMBER_NOTE", "MEMBER_OTHER", "MEMBER_UNION"};
    EXPECT_EQ(NearestName(names, QStringLiteral("m")), 1);
    EXPECT_EQ(NearestName(names, QStringLiteral("member_o")), 2);
    EXPECT_EQ(NearestName(names, QStringLiteral("MEMBER_P")), 3);
    EXPECT_EQ(NearestName(names, QStringLiteral("A")), 0);
    EXPECT_EQ(NearestName(names, QStringLiteral("Z")), 3) << "past the last name: the last";
    EXPECT_EQ(NearestName({}, QStringLiteral("A")), -1);
}

TEST(DataSurgeryRules, WithOtherTickedEveryTableIsListedAndTheCountsLeaveOutEmptyTables) {
    const QStringList tables{"APPLICANT_NOTE", "CHARGE", "MEMBER_NOTE", "MEMBER_UNION", "ODD_TABLE"};
    // Tables missing from the map count as empty, here APPLICANT_NOTE, MEMBER_NOTE and
    // MEMBER_UNION.
    const QMap<QString, int> counts{{"CHARGE", 3}, {"ODD_TABLE", 1}};
    TDetailCategories c;
    EXPECT_EQ(ListedDetailTables(tables, counts, c), tables);
    c.Referral = c.Dues = false;
    EXPECT_EQ(ListedDetailTables(tables, counts, c), tables) << "Other lists them all";
    // With Other, Referral and Dues all off, APPLICANT_NOTE, CHARGE and ODD_TABLE drop out and two
    // member tables remain. Ticking Dues below brings back CHARGE alone.
    c.Other = false;
    EXPECT_EQ(ListedDetailTables(tables, counts, c), (QStringList{"MEMBER_NOTE", "MEMBER_UNION"}));
    c.Dues = true;
    EXPECT_EQ(ListedDetailTables(tables, counts, c), (QStringList{"CHARGE", "MEMBER_NOTE", "MEMBER_UNION"}));
    c.Other = true;
    c.CountsShown = c.CountsTicked = true;
    EXPECT_EQ(ListedDetailTables(tables, counts, c), (QStringList{"CHARGE", "ODD_TABLE"}))
        << "with Recs ticked a table without rows goes, the always-listed ones too";
    EXPECT_TRUE(ListedDetailTables(tables, {}, c).isEmpty());
}

TEST(DataSurgeryRules, TheHistoryKeepsEverySavedStatementInAnOwnerOnlyFile) {
    QTemporaryDir home;
    // The settings folder does not exist yet in the new temporary directory, so saving has to
    // create it.
    const QString path = home.filePath(QStringLiteral("settings/DSurg.cds"));
    TStatementHistory history(path);
    history.Load();
    // A missing file is no error: the history starts with one unsaved row holding the prompt text,
    // which SaveStatement then refuses to store.
    ASSERT_EQ(history.Rows().size(), 1u);
    EXPECT_EQ(history.Rows()[0].Text, "Write SQL HERE !");
    EXPECT_FALSE(history.SaveStatement(QStringLiteral("Write SQL HERE !")));
    EXPECT_TRUE(history.SaveStatement(QStringLiteral("select * from MEMBER where MEMBER_ID = '123-45-6789'\r\n")));
    EXPECT_TRUE(history.SaveStatement(QStringLiteral("select * from MEMBER where MEMBER_ID = '123-45-6789'\r\n")));
    EXPECT_EQ(history.SavedCount(), 2) << "the same statement saved twice gives two rows";
    EXPECT_EQ(history.Rows().back().Text, "select * from MEMBER where MEMBER_ID = '123-45-6789'") << "the new row, trimmed";
    EXPECT_FALSE(history.Rows().back().Saved);
    history.Save();
    struct stat mode {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &mode), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(mode.st_mode & 0777, 0600u) << "statements may hold member numbers: the owner's only";

    TStatementHistory again(path);
    again.Load();
    EXPECT_EQ(again.SavedCount(), 2);
    // The unsaved row was not written to the file; loading adds a fresh prompt row after the two
    // saved ones.
    EXPECT_EQ(again.Rows().back().Text, "Write SQL HERE !");

    QFile damaged(path);
    // WriteOnly truncates, so the bytes below replace the whole history.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a history");
    damaged.close();
    TStatementHistory empty(path);
    empty.Load();
    EXPECT_EQ(empty.SavedCount(), 0) << "a damaged file gives an empty history";
}

class DataSurgery : public NoBDEFixture {};

TEST_F(DataSurgery, TheRangeTakesItsValuesAsParametersAndItsNamesFromTheTable) {
    Exec("insert into CHARGE_BATCH (CHARGE_BATCH_TABLE_ID, BATCH_CODE) values (1, 'O''NEIL')");
    Exec("insert into CHARGE_BATCH (CHARGE_BATCH_TABLE_ID, BATCH_CODE) values (2, 'SMITH')");
    const QStringList tables{"CHARGE", "CHARGE_BATCH"};
    const QStringList columns{"CHARGE_BATCH_TABLE_ID", "BATCH_CODE", "BATCH_DATE"};
    const TTableRangeStatement one =
            TableRangeStatement(QStringLiteral("charge_batch"), tables, columns, QStringLiteral("BATCH_CODE"), QStringLiteral("O'NEIL"), {});
    // With an empty end value the range becomes an equality on the begin value. The lower-case
    // table name has been replaced by the listed one.
    EXPECT_EQ(one.Sql, "SELECT * FROM CHARGE_BATCH WHERE BATCH_CODE = :RANGE_BEGIN  ORDER BY BATCH_CODE");
    TPostingStatements statements(*database_);
    // The apostrophe in O'NEIL needs no doubling because it is bound as a parameter; only batch 1
    // matches.
    TLiteQuery& q = statements.Open(one.Sql, one.Values);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("CHARGE_BATCH_TABLE_ID"))->AsInteger(), 1);
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.Close();
    const TTableRangeStatement range = TableRangeStatement(QStringLiteral("CHARGE_BATCH"), tables, columns,
                                                           QStringLiteral("CHARGE_BATCH_TABLE_ID"), QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(range.Values.size(), 2u);
    // Without a column the value is ignored and the whole table is selected.
    EXPECT_EQ(TableRangeStatement(QStringLiteral("CHARGE"), tables, columns, {}, QStringLiteral("x"), {}).Sql, "SELECT * FROM CHARGE");
    // Names cannot be bound as parameters, so one that is not in the list raises an error before
    // any SQL is built from it.
    EXPECT_THROW(TableRangeStatement(QStringLiteral("CHARGE_BATCH"), tables, columns, QStringLiteral("1=1 --"), QStringLiteral("x"), {}),
                 EDuesError);
    EXPECT_THROW(TableRangeStatement(QStringLiteral("CHARGE; drop table CHARGE"), tables, columns, {}, {}, {}), EDuesError);
}

TEST_F(DataSurgery, ClosingAfterQueriesRollsBackSilentlyAndAfterChangesAsks) {
    {
        TDataSurgerySession session(*database_);
        TLiteQuery* rows = session.Submit(QStringLiteral("\r\n  \n select count(*) from CHARGE_BATCH"));
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->Fields().Field(0)->AsInteger(), 0);
        EXPECT_TRUE(session.InTransaction());
        // This call is more than a test: when only queries ran, it rolls the transaction back
        // itself and returns false.
        EXPECT_FALSE(session.CloseNeedsQuestion());
        EXPECT_FALSE(session.InTransaction()) << "rolled back without a question";
    }
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "Yes" : "No");
        // Removes the row committed by the Yes pass, which would otherwise be counted in the No
        // pass as well.
        Exec("delete from CHARGE_BATCH");
        TDataSurgerySession session(*database_);
        // The colon inside the quoted text must not be read as the start of a parameter. A
        // statement that is no query returns no rows object.
        EXPECT_EQ(session.Submit(QStringLiteral("insert into CHARGE_BATCH (CHARGE_BATCH_TABLE_ID, BATCH_CODE) values (5, 'X:Y')")),
                  nullptr);
        EXPECT_TRUE(session.ExecFlag());
        ASSERT_TRUE(session.CloseNeedsQuestion());
        keep ? session.Commit() : session.Rollback();
        EXPECT_EQ(Scalar("select count(*) from CHARGE_BATCH").toInt(), keep ? 1 : 0);
    }
    EXPECT_TRUE(TDataSurgerySession::CloseQuestion(QStringLiteral("Data Surgery"))
                        .endsWith("Choose CANCEL to return to the Data Surgery form"));
}

}  // namespace
}  // namespace dues::test
