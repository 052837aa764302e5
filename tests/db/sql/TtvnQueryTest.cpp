// The query component of the search forms on a real database: its original SQL and parameters, the
// cancelled open, the one search control at a time and the sort control, the kept filter criteria,
// the reset of its table knowledge while it is designed and the row count by the server.
#include "db/sql/tvnQueryComponent.h"

#include "support/NoBDEFixture.h"
#include "support/SqlTestPrinting.h"

#include "db/sql/SqlParsingService.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <QGuiApplication>
#include <QObject>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kAlias = TestDatabaseName();

class TtvnQueryTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_MEMBER (CODE varchar(5) not null, NAME varchar(30), "
                            "CITY varchar(30), NOTE varchar(30))"));
        Exec(QStringLiteral("create unique index PROBE_MEMBER_CODE on PROBE_MEMBER (CODE)"));
        Exec(QStringLiteral("create index PROBE_MEMBER_NAME_CITY on PROBE_MEMBER (NAME, CITY)"));
        Exec(QStringLiteral("create index PROBE_MEMBER_CITY on PROBE_MEMBER (CITY)"));
        Exec(QStringLiteral("create table PROBE_CITY (CITY varchar(30) not null, REGION varchar(30))"));
        Exec(QStringLiteral("create unique index PROBE_CITY_CITY on PROBE_CITY (CITY)"));
        for (const char* row : {"'A', 'Ann', 'Oslo'", "'B', 'Bob', 'Oslo'", "'C', 'Cid', 'Molde'", "'D', 'Dag', 'Bergen'"})
            Exec(QStringLiteral("insert into PROBE_MEMBER (CODE, NAME, CITY) values (%1)").arg(QLatin1String(row)));
    }

    void Bind(TtvnQuery& query, const QString& sql) {
        query.SetName(QStringLiteral("MemberQuery"));
        query.SetDatabaseName(kAlias);
        query.SetSQLText(sql);
    }

    static QStringList Codes(TtvnQuery& query) {
        QStringList codes;
        for (query.First(); !query.Eof(); query.Next())
            codes << query.FieldByName(QStringLiteral("CODE"))->AsString();
        return codes;
    }

    TDialogTestScope dialogs_;
};

}  // namespace

// A search control as the search components are: it takes the query through RegisterSearch, adds
// its condition with the person's text as a parameter, and when told EndSearch = false puts the
// query back to the statement and parameters it was designed with.
class ProbeSearchControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool EndSearch READ EndSearch WRITE SetEndSearch)

public:
    explicit ProbeSearchControl(TtvnQuery& query) : query_(query) {}

    bool Search(const QString& city) {
        if (!query_.RegisterSearch(this))
            return false;
        TSqlParsingService parser;
        const QString sql = parser.AddCriteria(query_.OriginalSQL.join(QLatin1Char('\n')),
                                               QStringLiteral("CITY = :SEARCH_CITY"), whereAnd);
        query_.SetSQLText(sql);
        query_.ParamByName(QStringLiteral("SEARCH_CITY")).SetAsString(city);
        query_.Open();
        return true;
    }

    bool EndSearch() const { return endSearch_; }
    void SetEndSearch(bool value) {
        endSearch_ = value;
        ++endSearchWrites;
        if (switchOffAgain)
            query_.SetSearchOn(false);
        if (!value) {
            query_.SetSQL(query_.OriginalSQL);
            query_.Params().Assign(query_.OriginalParams);
            query_.Open();
        }
    }

    int endSearchWrites = 0;
    bool switchOffAgain = false;

private:
    TtvnQuery& query_;
    bool endSearch_ = true;
};

TEST_F(TtvnQueryTest, PublishedPropertiesAndDefaults) {
    TtvnQuery query;
    // Reached by name, as the index combos and property savers reach them.
    EXPECT_TRUE(query.property("SearchAllowed").toBool());
    EXPECT_TRUE(query.property("AutoPostCache").toBool());
    EXPECT_EQ(query.property("QueryType").toInt(), int(qtPrimary));
    EXPECT_FALSE(query.property("DoReset").toBool());
    EXPECT_EQ(query.VisibleRecordTypes(), (TUpdateStatusSet{usUnmodified, usModified, usInserted, usDeleted}));
    EXPECT_TRUE(query.setProperty("Group", QStringLiteral("Members")));
    EXPECT_TRUE(query.setProperty("QueryType", int(qtLookup)));
    EXPECT_TRUE(query.setProperty("VisibleRecordTypes", int(TUpdateStatusSet{usInserted}.Bits())));
    EXPECT_EQ(query.Group(), "Members");
    EXPECT_EQ(query.QueryType(), qtLookup);
    EXPECT_EQ(query.VisibleRecordTypes(), TUpdateStatusSet{usInserted});
    EXPECT_FALSE(query.SearchOn());
    EXPECT_FALSE(query.SortOn());
    EXPECT_FALSE(query.DoNotOpen);

    // A query without a statement has no tables.
    EXPECT_TRUE(query.AllTableNames().isEmpty());
    EXPECT_TRUE(query.MainTableName().isEmpty());
}

TEST_F(TtvnQueryTest, DoNotOpenCancelsTheOpenSilently) {
    TtvnQuery query;
    Bind(query, QStringLiteral("select CODE from PROBE_MEMBER where CITY = :CITY order by CODE"));
    query.ParamByName(QStringLiteral("CITY")).SetAsString(QStringLiteral("Oslo"));
    query.DoNotOpen = true;
    EXPECT_THROW(query.Open(), EAbort);
    EXPECT_FALSE(query.Active());
    EXPECT_TRUE(query.OriginalSQL.isEmpty());
    EXPECT_EQ(query.OriginalParams.Count(), 0);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());

    query.DoNotOpen = false;
    query.Open();
    EXPECT_EQ(Codes(query), (QStringList{"A", "B"}));
    EXPECT_EQ(query.OriginalSQL, query.SQL());
    ASSERT_EQ(query.OriginalParams.Count(), 1);
    EXPECT_EQ(query.OriginalParams[0].AsString(), "Oslo");
}

TEST_F(TtvnQueryTest, TheOriginalStatementIsCapturedOnceWhenLoadedOrFirstOpened) {
    TtvnQuery query;
    query.BeginLoading();
    Bind(query, QStringLiteral("select CODE from PROBE_MEMBER where CITY = :CITY"));
    query.ParamByName(QStringLiteral("CITY")).SetAsString(QStringLiteral("Oslo"));
    // Nothing is read from the database while the form is still setting the properties.
    EXPECT_TRUE(query.MainTableName().isEmpty());
    query.Loaded();
    EXPECT_EQ(query.MainTableName(), "PROBE_MEMBER");
    EXPECT_EQ(query.OriginalSQL, QStringList{"select CODE from PROBE_MEMBER where CITY = :CITY"});
    ASSERT_EQ(query.OriginalParams.Count(), 1);
    EXPECT_EQ(query.OriginalParams[0].Name, "CITY");

    // Later statements and values leave the originals alone until they are saved on purpose.
    query.SetSQLText(QStringLiteral("select CODE from PROBE_MEMBER where CITY = :CITY and NAME = :NAME"));
    query.ParamByName(QStringLiteral("CITY")).SetAsString(QStringLiteral("Molde"));
    query.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Cid"));
    query.Open();
    EXPECT_EQ(Codes(query), QStringList{"C"});
    EXPECT_EQ(query.OriginalSQL, QStringList{"select CODE from PROBE_MEMBER where CITY = :CITY"});
    EXPECT_EQ(query.OriginalParams.Count(), 1);
    EXPECT_EQ(query.OriginalParams[0].AsString(), "Oslo");
    query.SaveOriginalSQL();
    query.SaveOriginalParams();
    EXPECT_EQ(query.OriginalSQL, query.SQL());
    EXPECT_TRUE(query.OriginalParams.IsEqual(query.Params()));

    // A statement without parameters leaves the original parameters empty.
    TtvnQuery plain;
    plain.BeginLoading();
    Bind(plain, QStringLiteral("select CODE from PROBE_MEMBER"));
    plain.Loaded();
    EXPECT_FALSE(plain.OriginalSQL.isEmpty());
    EXPECT_EQ(plain.OriginalParams.Count(), 0);
}

TEST_F(TtvnQueryTest, OneSearchControlAtATimeDrivesTheQuery) {
    TtvnQuery query;
    Bind(query, QStringLiteral("select CODE, NAME, CITY from PROBE_MEMBER order by CODE"));
    query.Open();
    ProbeSearchControl first(query), second(query);

    ASSERT_TRUE(first.Search(QStringLiteral("Oslo")));
    EXPECT_TRUE(query.SearchOn());
    EXPECT_EQ(query.SearchComponent(), &first);
    EXPECT_EQ(Codes(query), (QStringList{"A", "B"}));
    // The person's text is a value, never part of the statement.
    ASSERT_TRUE(first.Search(QStringLiteral("Oslo' or 'x' = 'x")));
    EXPECT_TRUE(Codes(query).isEmpty());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());

    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(second.Search(QStringLiteral("Molde")));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    const TDialogRequest& refusal = TDialogTestHook::Shown().front();
    EXPECT_EQ(refusal.text, "Table is already being searched by another control on this application\r"
                            "Please clear or use the other search");
    EXPECT_EQ(refusal.type, mtError);
    EXPECT_EQ(refusal.buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(query.SearchComponent(), &first);

    // Switching the search off tells the control, which puts the designed statement back.
    query.SetSearchOn(false);
    EXPECT_EQ(first.endSearchWrites, 1);
    EXPECT_FALSE(first.EndSearch());
    EXPECT_FALSE(query.SearchOn());
    EXPECT_EQ(query.SearchComponent(), nullptr);
    EXPECT_EQ(query.SQL(), query.OriginalSQL);
    EXPECT_EQ(Codes(query), (QStringList{"A", "B", "C", "D"}));

    ASSERT_TRUE(second.Search(QStringLiteral("Molde")));
    EXPECT_EQ(Codes(query), QStringList{"C"});
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);
}

TEST_F(TtvnQueryTest, SwitchingTheSearchOffAlwaysEndsIt) {
    TtvnQuery query;
    Bind(query, QStringLiteral("select CODE, CITY from PROBE_MEMBER"));
    query.Open();

    // A control that answers EndSearch by switching the search off itself is told once.
    ProbeSearchControl eager(query);
    eager.switchOffAgain = true;
    ASSERT_TRUE(eager.Search(QStringLiteral("Bergen")));
    query.SetSearchOn(false);
    EXPECT_EQ(eager.endSearchWrites, 1);
    EXPECT_FALSE(query.SearchOn());

    // Switched on directly, without a control, it can be switched off again.
    query.SetSearchOn(true);
    EXPECT_TRUE(query.SearchOn());
    query.SetSearchOn(false);
    EXPECT_FALSE(query.SearchOn());

    // A control that went away is not written to.
    auto gone = std::make_unique<ProbeSearchControl>(query);
    ASSERT_TRUE(query.RegisterSearch(gone.get()));
    gone.reset();
    EXPECT_EQ(query.SearchComponent(), nullptr);
    query.SetSearchOn(false);
    EXPECT_FALSE(query.SearchOn());
    ProbeSearchControl next(query);
    EXPECT_TRUE(next.Search(QStringLiteral("Oslo")));
}

TEST_F(TtvnQueryTest, TheSortControlIsForgottenWhenSortingChanges) {
    TtvnQuery query;
    Bind(query, QStringLiteral("select CODE, NAME from PROBE_MEMBER order by CODE"));
    query.Open();
    QObject sorter;

    // The sort control re-sorts through the parsing service and reopens.
    EXPECT_TRUE(query.RegisterSort(&sorter));
    EXPECT_TRUE(query.SortOn());
    EXPECT_EQ(query.SortObject(), &sorter);
    TSqlParsingService parser;
    query.SetSQLText(parser.AlterSortfield(query.Text(), QStringLiteral("CODE"), orderDescending));
    query.Open();
    EXPECT_EQ(Codes(query), (QStringList{"D", "C", "B", "A"}));

    query.SetSortOn(true);
    EXPECT_EQ(query.SortObject(), &sorter);
    query.SetSortOn(false);
    EXPECT_FALSE(query.SortOn());
    EXPECT_EQ(query.SortObject(), nullptr);
    // Registering again always succeeds; the search is a separate matter.
    EXPECT_TRUE(query.RegisterSort(&sorter));
    EXPECT_FALSE(query.SearchOn());

    query.SetFilterOn(true);
    EXPECT_TRUE(query.FilterOn());
    EXPECT_TRUE(query.SortOn());
    query.SetFilterOn(false);
    EXPECT_FALSE(query.FilterOn());
}

TEST(TtvnQueryFilterInfo, CriteriaAreKeptAsCopies) {
    TtvnQuery query;
    TFieldFilterList criteria{
        {QStringLiteral("CITY"), QStringLiteral("City"), ffmExact, QStringLiteral("Oslo"), {}, {}, true, false},
        {QStringLiteral("CODE"), QStringLiteral("Code"), ffmRange, {}, QStringLiteral("A"), QStringLiteral("C"), false, true},
    };
    query.SaveFilterInfo(criteria);
    criteria[0].FilterValue = QStringLiteral("Molde");

    TFieldFilterList restored{{QStringLiteral("NAME"), QStringLiteral("Name"), ffmAnywhere, QStringLiteral("a"), {}, {}, false, false}};
    query.SetFilterInfo(restored);
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_EQ(restored[0].FieldName, "NAME");
    EXPECT_EQ(restored[1].FilterValue, "Oslo");
    EXPECT_TRUE(restored[1].CaseSensitive);
    EXPECT_EQ(restored[2].MatchType, ffmRange);
    EXPECT_EQ(restored[2].MaxValue, "C");
    EXPECT_TRUE(restored[2].NonMatching);

    // Saving again replaces what was kept; restoring twice gives two sets of copies.
    query.SaveFilterInfo({criteria[1]});
    TFieldFilterList again;
    query.SetFilterInfo(again);
    query.SetFilterInfo(again);
    EXPECT_EQ(again, (TFieldFilterList{criteria[1], criteria[1]}));
}

TEST_F(TtvnQueryTest, TableKnowledgeComesFromTheQuerysAliasAndResetsOnlyWhileDesigning) {
    TtvnQuery query;
    Bind(query, QStringLiteral("select M.CODE, C.REGION from PROBE_MEMBER M join PROBE_CITY C on C.CITY = M.CITY"));
    EXPECT_EQ(query.AllTableNames(), (QStringList{"PROBE_MEMBER", "PROBE_CITY"}));
    EXPECT_EQ(query.MainTableName(), "PROBE_MEMBER");
    EXPECT_EQ(query.property("UniqueFieldNames").toStringList(), QStringList{"CODE"});
    // In the catalog's order; the index on two fields gives no indexed field.
    EXPECT_EQ(query.IndexedFields(), (QStringList{"CITY", "CODE"}));
    EXPECT_EQ(query.IndexNames(), (QStringList{"PROBE_MEMBER_CITY", "PROBE_MEMBER_CODE", "PROBE_MEMBER_NAME_CITY"}));
    EXPECT_EQ(query.TableFieldNames(), (QStringList{"CODE", "NAME", "CITY", "NOTE"}));

    // The lists stay when the statement changes; the reset works only while the query is being designed.
    query.SetSQLText(QStringLiteral("select CITY, REGION from PROBE_CITY"));
    query.setProperty("DoReset", true);
    EXPECT_EQ(query.MainTableName(), "PROBE_MEMBER");
    query.SetDesigning(true);
    query.setProperty("DoReset", true);
    EXPECT_FALSE(query.property("DoReset").toBool());
    EXPECT_EQ(query.MainTableName(), "PROBE_CITY");
    EXPECT_EQ(query.UniqueFieldNames(), QStringList{"CITY"});
    EXPECT_EQ(query.TableFieldNames(), (QStringList{"CITY", "REGION"}));

    // While designing nothing loads by itself; a list the form set is kept as it stands.
    TtvnQuery designed;
    designed.SetDesigning(true);
    Bind(designed, QStringLiteral("select * from PROBE_MEMBER"));
    EXPECT_TRUE(designed.AllTableNames().isEmpty());
    EXPECT_TRUE(designed.IndexNames().isEmpty());
    designed.SetUniqueFieldNames({QStringLiteral("NAME"), QStringLiteral("CITY")});
    designed.SetDesigning(false);
    EXPECT_EQ(designed.UniqueFieldNames(), (QStringList{"NAME", "CITY"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TtvnQueryTest, RowsAreCountedByTheServerWithTheQuerysParameters) {
    TtvnQuery query;
    Bind(query, QStringLiteral("select CODE from PROBE_MEMBER where CITY = :CITY order by CODE"));
    query.ParamByName(QStringLiteral("CITY")).SetAsString(QStringLiteral("Oslo"));
    EXPECT_EQ(query.GetSQLRecordCount(), 2);
    EXPECT_FALSE(query.Active());
    query.ParamByName(QStringLiteral("CITY")).SetAsString(QStringLiteral("Nowhere"));
    EXPECT_EQ(query.GetSQLRecordCount(), 0);

    Bind(query, QStringLiteral("select distinct CITY from PROBE_MEMBER"));
    EXPECT_EQ(query.GetSQLRecordCount(), 3);

    // A failing count reaches the caller with the cursor put back.
    Bind(query, QStringLiteral("select CODE from PROBE_MISSING"));
    EXPECT_ANY_THROW(query.GetSQLRecordCount());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A star over a join of tables that share a column name (CITY) gives that name twice; counted as a
// derived table, each column must still be named once.
TEST_F(TtvnQueryTest, AJoinedStarIsCountedUnderDistinctUnionAndGroupBy) {
    for (const char* row : {"'Oslo', 'East'", "'Molde', 'West'", "'Bergen', 'West'"})
        Exec(QStringLiteral("insert into PROBE_CITY (CITY, REGION) values (%1)").arg(QLatin1String(row)));
    Exec(QStringLiteral("insert into PROBE_MEMBER (CODE, NAME, CITY) values ('E', 'Ann', 'Oslo')"));
    const QString join = QStringLiteral("select * from PROBE_MEMBER M join PROBE_CITY C on C.CITY = M.CITY");
    const struct {
        QString sql;
        int rows;
    } cases[] = {
        {join, 5},
        {QStringLiteral("select distinct * from PROBE_MEMBER M join PROBE_CITY C on C.CITY = M.CITY "
                        "where C.REGION = 'West'"),
         2},
        {join + QStringLiteral(" union ") + join, 5},
        {join + QStringLiteral(" where M.CODE > 'B' union all ") + join, 8},
        {QStringLiteral("select * from PROBE_MEMBER M join PROBE_CITY C on C.CITY = M.CITY "
                        "group by M.CODE, M.NAME, M.CITY, M.NOTE, C.CITY, C.REGION"),
         5},
    };
    TtvnQuery query;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        Bind(query, c.sql);
        EXPECT_EQ(query.GetSQLRecordCount(), c.rows);
    }
    for (const char* sql : {"select distinct M.*, C.* from PROBE_MEMBER M join PROBE_CITY C on C.CITY = M.CITY where C.REGION = :REGION",
                            "select distinct * from PROBE_MEMBER M join PROBE_CITY C on C.CITY = M.CITY where C.REGION = :REGION order by M.CODE",
                            "select first 5 * from PROBE_MEMBER M join PROBE_CITY C on C.CITY = M.CITY where C.REGION = :REGION",
                            "select * from PROBE_MEMBER M join PROBE_CITY C on C.CITY = M.CITY where C.REGION = :REGION union select * from PROBE_MEMBER M join PROBE_CITY C on C.CITY = M.CITY where C.REGION = :REGION"}) {
        SCOPED_TRACE(sql);
        Bind(query, QString::fromLatin1(sql));
        query.ParamByName(QStringLiteral("REGION")).SetAsString(QStringLiteral("West"));
        EXPECT_EQ(query.GetSQLRecordCount(), 2);
    }
}

#include "TtvnQueryTest.moc"
