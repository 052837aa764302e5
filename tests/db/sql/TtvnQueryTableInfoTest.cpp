// The query unit's routines and the search query's table knowledge: the main table of its statement,
// its unique and single-field indexes, index and field names, read from the catalog of a real database.
#include "db/sql/tvnquery.h"

#include "support/NoBDEFixture.h"
#include "support/SqlTestPrinting.h"

#include "platform/data/Field.h"
#include "platform/data/Params.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

// An empty segment is kept only at the end: "A;" gives "A" and "", while ";A" and "A;;B" drop
// theirs. Blanks around a segment stay, and an empty text gives an empty list, not one empty
// entry.
TEST(SplitToStrings, SegmentsBetweenSeparators) {
    struct Case {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"A;B", {"A", "B"}},
        {"A;", {"A", ""}},
        {"A", {"A"}},
        {"", {}},
        {"LAST_NAME;FIRST_NAME;MIDDLE", {"LAST_NAME", "FIRST_NAME", "MIDDLE"}},
        {";A", {"A"}},
        {"A;;B", {"A", "B"}},
        {" A ; B ", {" A ", " B "}},
    };
    for (const Case& c : cases) {
        // The list starts with an entry so that a routine that appended instead of replacing would
        // fail every case, the empty text included.
        QStringList list{QStringLiteral("old")};
        SplitToStrings(QLatin1Char(';'), QString::fromUtf8(c.text), list);
        EXPECT_EQ(list, c.expected) << c.text;
    }
}

namespace {

// Several fields go into one string joined by semicolons, as in "LAST_NAME;FIRST_NAME". A
// non-unique index carries no option.
TIndexDef Index(const char* name, const char* fields, bool unique) {
    TIndexDef def;
    def.Name = QString::fromUtf8(name);
    def.Fields = QString::fromUtf8(fields);
    if (unique)
        def.Options.Include(ixUnique);
    return def;
}

// Table knowledge over readers that record what they were asked.
struct InfoWithFakeCatalog {
    // What the readers return and record lives beside the object under test, so a test can change
    // the statement, alias or permission between calls and then check which reads followed.
    TtvnQueryTableInfo info;
    QString sql;
    QString alias = TestDatabaseName();
    bool stateAllows = true;
    QStringList calls;
    QStringList cursor;

    // The lambdas capture this, so a copied or moved instance would still read and record through
    // the first one. Create it in place, as the tests do.
    InfoWithFakeCatalog() {
        info.SqlText = [this] { return sql; };
        info.DatabaseName = [this] { return alias; };
        info.StateAllowsLoading = [this] { return stateAllows; };
        info.BusyCursor = [this](bool busy) { cursor << (busy ? QStringLiteral("wait") : QStringLiteral("back")); };
        info.ReadIndexes = [this](const QString& a, const QString& table) {
            calls << QStringLiteral("indexes %1 %2").arg(a, table);
            TIndexDefs defs;
            // The order matters. MEMBER_SSN is the second unique index, so its field must win over
            // MEMBER_ID, and the non-unique MEMBER_CITY after it must not displace it.
            for (const TIndexDef& d : {Index("MEMBER_PK", "MEMBER_ID", true), Index("MEMBER_NAME", "LAST_NAME;FIRST_NAME", false),
                                       Index("MEMBER_SSN", "SSN", true), Index("MEMBER_CITY", "CITY", false)})
                defs.Add(d.Name, d.Fields, d.Options);
            return defs;
        };
        info.ReadFieldNames = [this](const QString&, const QString& table) {
            calls << QStringLiteral("fields %1").arg(table);
            return QStringList{QStringLiteral("MEMBER_ID"), QStringLiteral("LAST_NAME")};
        };
    }
};

}  // namespace

TEST(TtvnQueryTableInfo, MainTableAndIndexesOfTheStatement) {
    InfoWithFakeCatalog f;
    f.sql = QStringLiteral("select M.LAST_NAME, J.DESCRIPTION from MEMBER M "
                           "left join JOB_CLASS_CODE J on J.CODE = M.JOB_CLASS where M.STATUS = \"A\"");
    EXPECT_EQ(f.info.AllTableNames(), (QStringList{"MEMBER", "JOB_CLASS_CODE"}));
    EXPECT_EQ(f.info.MainTableName(), "MEMBER");
    // the fields of the unique index listed last; an index on two fields has no indexed field
    EXPECT_EQ(f.info.UniqueFieldNames(), (QStringList{"SSN"}));
    EXPECT_EQ(f.info.IndexedFields(), (QStringList{"MEMBER_ID", "SSN", "CITY"}));
    EXPECT_EQ(f.info.IndexNames(), (QStringList{"MEMBER_PK", "MEMBER_NAME", "MEMBER_SSN", "MEMBER_CITY"}));
    EXPECT_EQ(f.info.TableFieldNames(), (QStringList{"MEMBER_ID", "LAST_NAME"}));
    // All the getters above share one load: each reader ran once, for the main table only, and
    // JOB_CLASS_CODE was never looked up.
    EXPECT_EQ(f.calls, (QStringList{"indexes " + TestDatabaseName() + " MEMBER", "fields MEMBER"}));
    // A single wait/back pair spans both catalog reads; a pair for each reader would give four
    // entries.
    EXPECT_EQ(f.cursor, (QStringList{"wait", "back"}));

    // Kept when the statement changes, until reset.
    f.sql = QStringLiteral("select * from EMPLOYER");
    EXPECT_EQ(f.info.MainTableName(), "MEMBER");
    EXPECT_FALSE(f.info.Resetall());
    EXPECT_EQ(f.info.MainTableName(), "EMPLOYER");
    // The first two entries belong to the MEMBER load. Both readers ran again for EMPLOYER
    // although only the reset and MainTableName were called since.
    EXPECT_EQ(f.calls.mid(2), (QStringList{"indexes " + TestDatabaseName() + " EMPLOYER", "fields EMPLOYER"}));
}

TEST(TtvnQueryTableInfo, NothingLoadsWithoutStatementAliasOrPermission) {
    InfoWithFakeCatalog f;
    EXPECT_TRUE(f.info.AllTableNames().isEmpty());
    EXPECT_TRUE(f.info.MainTableName().isEmpty());
    EXPECT_TRUE(f.info.UniqueFieldNames().isEmpty());

    f.sql = QStringLiteral("select * from MEMBER");
    // Without an alias the main table is still known, because it comes from the statement's text;
    // only the lists that need the catalog stay empty, and neither reader is called.
    f.alias.clear();
    EXPECT_EQ(f.info.MainTableName(), "MEMBER");
    EXPECT_TRUE(f.info.IndexNames().isEmpty());
    EXPECT_TRUE(f.info.TableFieldNames().isEmpty());
    EXPECT_TRUE(f.calls.isEmpty());

    // While the owner is loading or being designed nothing is read, except by a reset.
    InfoWithFakeCatalog g;
    g.sql = QStringLiteral("select * from MEMBER");
    g.stateAllows = false;
    // Even the table names, which need no database, are withheld while the state forbids loading.
    EXPECT_TRUE(g.info.AllTableNames().isEmpty());
    EXPECT_TRUE(g.info.UniqueFieldNames().isEmpty());
    g.info.Resetall();
    // stateAllows is still false here, so these values can only be there because of the reset.
    EXPECT_EQ(g.info.UniqueFieldNames(), (QStringList{"SSN"}));
    EXPECT_EQ(g.info.MainTableName(), "MEMBER");
}

TEST(TtvnQueryTableInfo, ACatalogErrorStillRestoresTheCursor) {
    InfoWithFakeCatalog f;
    f.sql = QStringLiteral("select * from MEMBER");
    // The replacement fails before anything is returned, after the cursor has gone to "wait". The
    // exception must reach the caller and "back" must still be recorded.
    f.info.ReadIndexes = [](const QString&, const QString&) -> TIndexDefs {
        throw std::runtime_error("lost connection");
    };
    EXPECT_THROW(f.info.RefreshFields(), std::runtime_error);
    EXPECT_EQ(f.cursor, (QStringList{"wait", "back"}));
}

namespace {

class TtvnQueryCatalog : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PS_SEARCHED (CODE varchar(5) not null, NAME varchar(30), "
                            "CITY varchar(30), NOTE varchar(30))"));
        Exec(QStringLiteral("create unique index PS_IX_A on PS_SEARCHED (CODE)"));
        // This is the last unique index and covers two fields, so it supplies both unique field
        // names but no indexed field. PS_IX_C then adds CITY as an indexed field on its own.
        Exec(QStringLiteral("create unique index PS_IX_B on PS_SEARCHED (NAME, CITY)"));
        Exec(QStringLiteral("create index PS_IX_C on PS_SEARCHED (CITY)"));
    }
};

}  // namespace

// Only the statement and the alias are supplied. With no state check or cursor handler set,
// loading must still go ahead, and the :CODE parameter needs no value because the query is not
// run.
TEST_F(TtvnQueryCatalog, DefaultReadersReadTheDatabaseCatalog) {
    TtvnQueryTableInfo info;
    info.SqlText = [] { return QStringLiteral("select S.NAME from PS_SEARCHED S where S.CODE = :CODE"); };
    info.DatabaseName = [] { return TestDatabaseName(); };
    EXPECT_EQ(info.MainTableName(), "PS_SEARCHED");
    EXPECT_EQ(info.IndexNames(), (QStringList{"PS_IX_A", "PS_IX_B", "PS_IX_C"}));
    EXPECT_EQ(info.UniqueFieldNames(), (QStringList{"NAME", "CITY"}));
    EXPECT_EQ(info.IndexedFields(), (QStringList{"CODE", "CITY"}));
    EXPECT_EQ(info.TableFieldNames(), (QStringList{"CODE", "NAME", "CITY", "NOTE"}));
}

TEST_F(TtvnQueryCatalog, FieldOriginNameFallsBackToTheFieldName) {
    TQuery query;
    query.SetDatabaseName(TestDatabaseName());
    query.SetSQLText(QStringLiteral("select S.NAME, S.CITY, 1 + 1 as CALC from PS_SEARCHED S"));
    query.Open();
    EXPECT_EQ(FieldOriginName(QStringLiteral("NAME"), &query), "PS_SEARCHED.NAME");
    // A name the query lacks, like a null query below, gives the name back instead of an error.
    EXPECT_EQ(FieldOriginName(QStringLiteral("MISSING"), &query), "MISSING");
    EXPECT_EQ(FieldOriginName(QStringLiteral("NAME"), nullptr), "NAME");
    // The text "NONE" counts as no origin, just as an empty one does; neither may end up in the
    // returned name.
    query.FieldByName(QStringLiteral("CITY"))->SetOrigin(QStringLiteral("NONE"));
    EXPECT_EQ(FieldOriginName(QStringLiteral("CITY"), &query), "CITY");
    // Cleared explicitly, so the empty case is tested whatever origin the computed column received
    // on opening.
    query.FieldByName(QStringLiteral("CALC"))->SetOrigin(QString());
    EXPECT_EQ(FieldOriginName(QStringLiteral("CALC"), &query), "CALC");
}

TEST_F(TtvnQueryCatalog, RowsAreCountedByTheServerWithTheStatementsParameters) {
    for (const char* row : {"'A', 'Ann', 'Oslo'", "'B', 'Bob', 'Oslo'", "'C', 'Cid', 'Molde'"})
        Exec(QStringLiteral("insert into PS_SEARCHED (CODE, NAME, CITY) values (%1)").arg(QLatin1String(row)));
    TParams params;
    params.CreateParam(TFieldType::ftString, QStringLiteral("CITY")).SetAsString(QStringLiteral("Oslo"));
    EXPECT_EQ(CountSQLRecords(TestDatabaseName(),
                              QStringLiteral("select NAME from PS_SEARCHED where CITY = :CITY order by NAME"), &params),
              2);
    // The parameters may be left out. Three rows hold two different cities, so the count must be
    // taken after distinct is applied.
    EXPECT_EQ(CountSQLRecords(TestDatabaseName(), QStringLiteral("select distinct CITY from PS_SEARCHED")), 2);
}

TEST_F(TtvnQueryCatalog, AStarOverSeveralTablesIsCountedWithoutRepeatedColumnNames) {
    // NOTE is not filled and stays null. Distinct, union and group by treat nulls as equal, so
    // those columns do not keep otherwise identical rows apart.
    for (const char* row : {"'A', 'Ann', 'Oslo'", "'B', 'Bob', 'Oslo'", "'C', 'Cid', 'Molde'"})
        Exec(QStringLiteral("insert into PS_SEARCHED (CODE, NAME, CITY) values (%1)").arg(QLatin1String(row)));
    // Joining on CITY gives 2 x 2 Oslo pairs plus 1 for Molde, 5 in all; joining on CODE gives 3
    // pairs already among them. Hence union gives 5 and union all 8. With A.* and B.CITY the Oslo
    // pairs collapse to one per A row, giving 3. The grouped case pairs 2 Oslo rows with all 3
    // rows, giving 6.
    const struct {
        const char* sql;
        int rows;
    } cases[] = {
        {"select distinct * from PS_SEARCHED A join PS_SEARCHED B on B.CITY = A.CITY", 5},
        {"select distinct A.*, B.CITY from PS_SEARCHED A join PS_SEARCHED B on B.CITY = A.CITY", 3},
        {"select * from PS_SEARCHED A join PS_SEARCHED B on B.CITY = A.CITY union "
         "select * from PS_SEARCHED A join PS_SEARCHED B on B.CODE = A.CODE", 5},
        {"select * from PS_SEARCHED A join PS_SEARCHED B on B.CITY = A.CITY union all "
         "select * from PS_SEARCHED A join PS_SEARCHED B on B.CODE = A.CODE", 8},
        {"select A.*, B.* from PS_SEARCHED A, PS_SEARCHED B where A.CITY = :CITY "
         "group by A.CODE, A.NAME, A.CITY, A.NOTE, B.CODE, B.NAME, B.CITY, B.NOTE", 6},
        {"select distinct * from PS_SEARCHED", 3},
    };
    TParams params;
    // Only the grouped statement names :CITY, yet every case gets this list, so a parameter the
    // statement does not use must be tolerated.
    params.CreateParam(TFieldType::ftString, QStringLiteral("CITY")).SetAsString(QStringLiteral("Oslo"));
    for (const auto& c : cases)
        EXPECT_EQ(CountSQLRecords(TestDatabaseName(), QString::fromUtf8(c.sql), &params), c.rows) << c.sql;
}
