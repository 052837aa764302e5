// The search criteria component on a real database: each kind of criteria line, run against a query
// and compared by the rows it finds; typed values never change the statement; beginning matches find
// every continuation; the sort field and the sort handler; the base statement's WHERE, parameters
// and ORDER BY; the handlers around a search and the refusals.
#include "components/search/tvnSearchCommon.h"

#include "components/search/SearchFixture.h"

#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnClientDataSet.h"
#include "db/datasets/tvnQueryProvider.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

namespace {

// Gives each test an open query on the person table with a search component attached. The expected
// row numbers throughout refer to the seven persons the base fixture provides.
class SQLSearchComponentTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        query_.SetName(QStringLiteral("PersonQuery"));
        query_.SetDatabaseName(TestDatabaseName());
        query_.SetSQLText(kPersonSQL);
        // Keeps the text just set as the base statement. Searches build on OriginalSQL, and the
        // tests compare SQL() with it to see that a search was taken back, so this has to follow
        // SetSQLText.
        query_.SaveOriginalSQL();
        query_.Open();
        search_.SetDataSet(&query_);
    }
    // Drops the result of ApplySQLSearch, because lines that add nothing give false and still
    // leave rows to compare. The ids are sorted, so tests about row order call Ids directly
    // instead.
    QList<int> Run(const QStringList& lines) {
        search_.SetFieldValuesList(lines);
        search_.ApplySQLSearch();
        return Sorted(Ids(query_));
    }
    QString Statement() const { return query_.SQL().join(u'\n'); }

    TtvnQuery query_;
    // Declared after query_, so it is destroyed first, while the data set it points to still
    // exists.
    TtvnSQLSearchComponent search_;
};

// One criteria line, the case setting it runs under and the ids it must find, in ascending order
// because Run sorts them.
struct CriteriaCase {
    const char* line;
    bool caseSensitive;
    QList<int> ids;
};

TEST_F(SQLSearchComponentTest, EachKindOfCriteriaLineFindsTheRowsItDescribes) {
    // Some operators change meaning with the field type. On numbers "+" is at least (ID+6 finds 6
    // and 7), "-" is at most (ID-2 finds 1 and 2) and "!" is not equal (ID!3 leaves out just 3). A
    // line that adds no condition is recognised by all seven rows coming back.
    const CriteriaCase cases[] = {
        {"LAST_NAME+SMI", false, {1, 2, 5, 6, 7}},        // beginning, any case
        {"LAST_NAME>smi", false, {1, 2, 5, 6, 7}},        // ">" on text is a beginning match too
        {"LAST_NAME+Smi", true, {1, 5, 7}},               // case-sensitive beginning
        {"LAST_NAME=O'NEIL", false, {4}},                 // quote inside the value
        {"LAST_NAME=Smi\"th", false, {5}},                // a double quote is part of the value
        {"LAST_NAME+SMI\"", false, {5}},
        {"LAST_NAME!Smith", true, {2, 3, 4, 5, 6}},
        {"LAST_NAME<O", true, {}},
        {"LAST_NAME-O'Neil", true, {4}},                  // "-" on text: up to and including
        {"CITY~SL", false, {1, 5}},                       // containing
        {"CITY|O%", false, {1, 5}},                       // pattern
        {"CITY&Oslo,Molde", true, {1, 5, 6}},             // list
        {"CITY&'Oslo', 'Molde'", true, {1, 5, 6}},        // list of quoted items
        {"CITY=^", true, {3, 4}},                         // empty search: NULL or ''
        {"BIRTHDATE=^", true, {5, 6, 7}},                 // empty search on a date: NULL
        {"CITY^", true, {1, 2, 3, 4, 5, 6, 7}},           // no operator: the line adds nothing
        {"CITY=", true, {1, 2, 3, 4, 5, 6, 7}},           // nothing after the operator
        {"ID>3", true, {4, 5, 6, 7}},
        {"ID-2", true, {1, 2}},
        {"ID!3", true, {1, 2, 4, 5, 6, 7}},
        {"ID+6", true, {6, 7}},
        {"ID<2", true, {1}},
        {"ID~1", true, {1, 2, 3, 4, 5, 6, 7}},            // no "containing" on numbers
        {"BIRTHDATE=01/31/1970", true, {1}},
        {"BIRTHDATE>01/01/1975", true, {2, 4}},
        {"P.ID=2", true, {2}},                            // a qualified name is looked up by its bare name
        {"NOSUCH=1", true, {1, 2, 3, 4, 5, 6, 7}},        // a field the data set lacks adds nothing
        {"LAST_4_PHONE=1234", true, {1}},                 // the home phone ends with it
        {"LAST_4_PHONE=9999", true, {2}},                 // the mobile phone ends with it
        {"HOME_E_MAIL_UPPER+ANNA", false, {2}},           // the work address is searched too
        {"HOME_E_MAIL_UPPER=JOHN@HOME.COM", false, {1}},
    };
    // The cases share one component and one query, so the case setting is set anew for each, and
    // every line also shows that nothing of the previous search remains.
    for (const CriteriaCase& c : cases) {
        SCOPED_TRACE(c.line);
        search_.SetCaseSensitive(c.caseSensitive);
        EXPECT_EQ(Run({QString::fromUtf8(c.line)}), c.ids) << Statement().toStdString();
    }
}

TEST_F(SQLSearchComponentTest, TypedValuesTravelAsParametersAndNeverChangeTheStatement) {
    // Each value holds quotes that would end a quoted literal early if it were pasted into the
    // statement. Four values with five operators give twenty searches.
    const char* hostile[] = {"x' OR '1'='1", "x\" OR \"1\"=\"1", "'); delete from PROBE_PERSON; --", "a'b\"c"};
    for (const char* value : hostile) {
        for (const char* op : {"=", "+", "~", "|", "&"}) {
            SCOPED_TRACE(std::string(op) + value);
            search_.SetCaseSensitive(false);
            // No row has such a name, so an empty result means the whole value was compared as
            // text. Had the OR in the first value become part of the condition, rows would come
            // back.
            EXPECT_EQ(Run({QStringLiteral("LAST_NAME") + QLatin1String(op) + QString::fromUtf8(value)}), QList<int>{});
            EXPECT_FALSE(Statement().contains(QStringLiteral("OR '1'")));
            EXPECT_FALSE(Statement().contains(QStringLiteral("delete"), Qt::CaseInsensitive));
            EXPECT_TRUE(Statement().contains(QStringLiteral(":S1"))) << Statement().toStdString();
        }
    }
    // The phone search builds its own condition over several columns, so it is tried separately,
    // in the mode that matches the end of a number.
    search_.SetPhoneSearchExact(false);
    EXPECT_EQ(Run({QStringLiteral("LAST_4_PHONE=1' OR '1'='1")}), QList<int>{});
    // All seven rows are still there, so the delete text was never carried out.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROBE_PERSON")).toInt(), 7);
}

TEST_F(SQLSearchComponentTest, AValueWithDoubleQuotesIsFoundAsTyped) {
    Exec(QStringLiteral("insert into PROBE_PERSON (ID, LAST_NAME, CITY) values (8, '12\" pipe', '2\"x4\"')"));
    search_.SetCaseSensitive(true);
    EXPECT_EQ(Run({QStringLiteral("LAST_NAME=12\" pipe")}), QList<int>{8});
    EXPECT_EQ(Run({QStringLiteral("LAST_NAME+12\"")}), QList<int>{8});
    EXPECT_EQ(Run({QStringLiteral("LAST_NAME+12")}), QList<int>{8});
    EXPECT_EQ(Run({QStringLiteral("CITY~\"x4\"")}), QList<int>{8});
    // The list is split at the comma, and a quote inside an item stays part of it: the items are
    // 12" pipe, which finds row 8, and Smith, which finds 1 and 7.
    EXPECT_EQ(Run({QStringLiteral("LAST_NAME&12\" pipe,Smith")}), (QList<int>{1, 7, 8}));
}

TEST_F(SQLSearchComponentTest, BeginningMatchFindsLowerCaseAndAccentedContinuations) {
    // An upper bound of the typed text followed by Z letters would miss these: 'i' and 'í' sort
    // after 'Z'.
    search_.SetCaseSensitive(true);
    // Row 3 has an accented í where 1, 5 and 7 have a plain i, so "Sm" finds all four and "Smí"
    // finds row 3 alone.
    EXPECT_EQ(Run({QStringLiteral("LAST_NAME+Sm")}), (QList<int>{1, 3, 5, 7}));
    EXPECT_EQ(Run({QString::fromUtf8("LAST_NAME+Smí")}), QList<int>{3});
    EXPECT_EQ(Run({QStringLiteral("FIRST_NAME+l")}), QList<int>{6});
    EXPECT_TRUE(Statement().contains(QStringLiteral("STARTING WITH"), Qt::CaseInsensitive));
    // Not case-sensitive: the column is compared upper-cased.
    search_.SetCaseSensitive(false);
    // Rows 2 and 6 join in now: their names begin with the same letters in another case, which the
    // case-sensitive search above passes over.
    EXPECT_EQ(Run({QStringLiteral("LAST_NAME+sm")}), (QList<int>{1, 2, 3, 5, 6, 7}));
    // The base statement gives the table no alias, so the condition qualifies the column with the
    // table name itself.
    EXPECT_TRUE(Statement().contains(QStringLiteral("UPPER(PROBE_PERSON.LAST_NAME)"), Qt::CaseInsensitive));
}

// Only the typed value is upper-cased, not the column: "smither" is searched as SMITHER and finds
// row 2, whose name is stored in capitals.
TEST_F(SQLSearchComponentTest, AutoCapUpperCasesValuesOfACaseSensitiveSearch) {
    search_.SetCaseSensitive(true);
    search_.SetAutoCap(true);
    EXPECT_EQ(Run({QStringLiteral("LAST_NAME+smither")}), QList<int>{2});
}

TEST_F(SQLSearchComponentTest, PhoneSearchExactAndNamedPhoneColumns) {
    search_.SetPhoneSearchExact(true);
    // An exact search compares the whole number, so the last four digits alone find nothing and
    // 555-1234 finds row 1.
    EXPECT_EQ(Run({QStringLiteral("LAST_4_PHONE=1234")}), QList<int>{});
    EXPECT_EQ(Run({QStringLiteral("LAST_4_PHONE=555-1234")}), QList<int>{1});
    search_.SetPhoneSearchExact(false);
    // Naming columns replaces the default set. 1234 ends a home phone and is no longer found,
    // while 9999 ends the mobile phone of row 2 and still is.
    search_.SetPhoneSearchFieldNames(QStringLiteral("HOME_MOBILE_PHONE"));
    EXPECT_EQ(Run({QStringLiteral("LAST_4_PHONE=1234")}), QList<int>{});
    EXPECT_EQ(Run({QStringLiteral("LAST_4_PHONE=9999")}), QList<int>{2});
}

TEST_F(SQLSearchComponentTest, PhoneSearchCoversTheApplicantAndPhoneListTablesOfTheStatement) {
    // Written only (not run): the statement names tables of other parts of the program.
    query_.OriginalSQL = QStringList{QStringLiteral(
        "select M.ID, M.HOME_PHONE from PROBE_PERSON M left join MEMBER_PHONE MP on MP.ID = M.ID "
        "left join JOB_APPLICANT J on J.ID = M.ID")};
    search_.SetFieldValuesList({QStringLiteral("LAST_4_PHONE=1234")});
    EXPECT_TRUE(search_.ApplySQLButDontOpen());
    // Cut off everything before WHERE, since HOME_PHONE also stands in the select list and would
    // satisfy the check without any condition.
    const QString where = Statement().mid(Statement().indexOf(QStringLiteral("WHERE"), 0, Qt::CaseInsensitive));
    for (const char* column : {"HOME_PHONE LIKE :S1", "HOME_MOBILE_PHONE LIKE :S1", "TEMP_PHONE LIKE :S1",
                               "MP.PHONE_NUMBER LIKE :S1"})
        EXPECT_TRUE(where.contains(QLatin1String(column))) << where.toStdString();
    // One parameter serves all the phone columns. The leading percent sign makes it match numbers
    // that end with the typed digits.
    EXPECT_EQ(query_.ParamByName(QStringLiteral("S1")).AsString(), QStringLiteral("%1234"));
    // Named phone columns leave the phone list out.
    search_.SetPhoneSearchFieldNames(QStringLiteral("M.HOME_PHONE;M.WORK_PHONE"));
    EXPECT_TRUE(search_.ApplySQLButDontOpen());
    EXPECT_TRUE(Statement().contains(QStringLiteral("M.WORK_PHONE LIKE :S1")));
    // Naming columns doesn't remove this one: TEMP_PHONE is still searched, while the phone list
    // column is gone.
    EXPECT_TRUE(Statement().contains(QStringLiteral("TEMP_PHONE LIKE :S1")));
    EXPECT_FALSE(Statement().contains(QStringLiteral("PHONE_NUMBER")));
    // A phone column that is not a plain name is refused.
    search_.SetPhoneSearchFieldNames(QStringLiteral("HOME_PHONE) OR (1=1"));
    // A column name can't be bound as a parameter and becomes part of the statement text, so
    // anything other than a plain name has to raise an error before the statement is built.
    EXPECT_THROW(search_.ApplySQLButDontOpen(), EDatabaseError);
}

TEST_F(SQLSearchComponentTest, NumberAndDateValuesThatDoNotConvertRaiseAndTheDataSetIsReopened) {
    // ABC is no number, 1.5 is no whole number and 31 is no month, so each fails while the value
    // is being converted.
    for (const char* line : {"ID=ABC", "ID>1.5", "BIRTHDATE=31/31/1970"}) {
        SCOPED_TRACE(line);
        search_.SetFieldValuesList({QString::fromLatin1(line)});
        EXPECT_THROW(search_.ApplySQLSearch(), EDatabaseError);
        // The error leaves ApplySQLSearch only after the query is open again and its controls are
        // enabled; otherwise a screen bound to it would stay empty or stop updating after a typing
        // mistake.
        EXPECT_TRUE(query_.Active());
        EXPECT_FALSE(query_.ControlsDisabled());
    }
}

TEST_F(SQLSearchComponentTest, ConditionsJoinTheBaseWhereAsAWhole) {
    query_.OriginalSQL = QStringList{QStringLiteral(
        "select ID, LAST_NAME, FIRST_NAME, CITY from PROBE_PERSON where ID = 2 or ID = 5 order by ID")};
    // The old WHERE has to be put in brackets. AND binds tighter than OR, so "ID = 2 or ID = 5 and
    // CITY = ..." would also let row 2 through, although it is in Bergen. Oslo has rows 1 and 5,
    // and only 5 passes both parts.
    EXPECT_EQ(Run({QStringLiteral("CITY=Oslo")}), QList<int>{5});
    // The base condition is kept without the WHERE keyword.
    EXPECT_EQ(search_.OldWhereClause().join(QString()).simplified(), QStringLiteral("ID = 2 or ID = 5"));
    EXPECT_EQ(Run({QStringLiteral("CITY=Oslo"), QStringLiteral("LAST_NAME+Smi")}), QList<int>{5});
    // Every search starts again from the base statement.
    EXPECT_EQ(Run({QStringLiteral("CITY=Bergen")}), QList<int>{2});
    // With the base condition dropped, row 7 is found as well: it is in Bergen but was shut out by
    // the ID test.
    search_.DiscardOldWhereClause = true;
    EXPECT_EQ(Run({QStringLiteral("CITY=Bergen")}), (QList<int>{2, 7}));
}

TEST_F(SQLSearchComponentTest, ValuesOfTheBaseStatementsOwnParametersSurvive) {
    query_.Close();
    query_.SetSQLText(QStringLiteral("select ID, LAST_NAME, CITY from PROBE_PERSON where ID > :MINID order by ID"));
    query_.SaveOriginalSQL();
    // The parameter comes from the statement text, so its value can be set only after SetSQLText,
    // and it must be set before Open.
    query_.ParamByName(QStringLiteral("MINID")).SetAsInteger(4);
    query_.Open();
    // Oslo has rows 1 and 5, and only 5 is above 4. The second search rewrites the statement
    // again, so the value has to survive more than one rewrite.
    EXPECT_EQ(Run({QStringLiteral("CITY=Oslo")}), QList<int>{5});
    EXPECT_EQ(Run({QStringLiteral("LAST_NAME+s"), QStringLiteral("CITY=Molde")}), QList<int>{6});
    EXPECT_EQ(query_.ParamByName(QStringLiteral("MINID")).AsInteger(), 4);
}

TEST_F(SQLSearchComponentTest, OrderByFieldSortsByItsOriginAndTheNameFieldAfterIt) {
    query_.Close();
    query_.SetSQLText(QStringLiteral("select P.ID, P.LAST_NAME, P.FIRST_NAME, P.CITY from PROBE_PERSON P order by P.ID"));
    query_.SaveOriginalSQL();
    query_.Open();
    search_.SetOrderByFieldName(QStringLiteral("LAST_NAME"));
    search_.SetFieldValuesList({});
    // No criteria lines are set, yet the result is true: a sort field alone is reason enough to
    // rewrite the statement.
    EXPECT_TRUE(search_.ApplySQLSearch());
    // Ids is used unsorted here because the order is what is tested. Rows 7 and 1 are both Smith,
    // so their order comes from the first name, which is added as a second sort key.
    EXPECT_EQ(Ids(query_), (QList<int>{4, 2, 5, 7, 1, 3, 6})) << Statement().toStdString();
    // Conditions on an aliased table use the alias.
    search_.SetCaseSensitive(true);
    search_.SetFieldValuesList({QStringLiteral("LAST_NAME=Smith")});
    EXPECT_TRUE(search_.ApplySQLSearch());
    EXPECT_EQ(Ids(query_), (QList<int>{7, 1}));
    // DEFAULT drops the ORDER BY.
    search_.SetOrderByFieldName(QStringLiteral("DEFAULT"));
    search_.SetFieldValuesList({});
    EXPECT_TRUE(search_.ApplySQLSearch());
    EXPECT_FALSE(Statement().contains(QStringLiteral("order by"), Qt::CaseInsensitive));
}

// Looking for empty values resets the chosen sort field on the component itself, so it doesn't
// carry over to the next search.
TEST_F(SQLSearchComponentTest, EmptyValueSearchClearsTheSortField) {
    search_.SetOrderByFieldName(QStringLiteral("LAST_NAME"));
    EXPECT_EQ(Run({QStringLiteral("CITY=^")}), (QList<int>{3, 4}));
    EXPECT_TRUE(search_.OrderByFieldName().isEmpty());
}

TEST_F(SQLSearchComponentTest, SortHandlerDecidesTheSortKeysAndTheirDirections) {
    QStringList seen;
    search_.OnSetOrderBy = [&](QObject* sender, TDataSet& ds, QStringList& orderBy) {
        EXPECT_EQ(sender, &search_);
        EXPECT_EQ(&ds, &query_);
        // The handler receives the sort keys of the base statement, here the single key ID, and
        // whatever it leaves in the list becomes the new ORDER BY.
        seen = orderBy;
        orderBy = QStringList{QStringLiteral("CITY DESC"), QStringLiteral("LAST_NAME asc")};
    };
    search_.SetFieldValuesList({QStringLiteral("ID>0")});
    EXPECT_TRUE(search_.ApplySQLSearch());
    EXPECT_EQ(seen, QStringList{QStringLiteral("ID")});
    // City descending gives Oslo (5, 1), Molde (6), Bergen (2, 7) and then the rows without a city
    // (4, 3). Within each city the last name ascends.
    EXPECT_EQ(Ids(query_), (QList<int>{5, 1, 6, 2, 7, 4, 3})) << Statement().toStdString();
}

// Neither line yields a condition, one for an unknown field and the other for want of an operator.
// False tells the caller that the statement is the unchanged base statement.
TEST_F(SQLSearchComponentTest, NothingToRewriteGivesFalseAndTheBaseStatement) {
    search_.SetFieldValuesList({QStringLiteral("NOSUCH=1"), QStringLiteral("CITY^")});
    EXPECT_FALSE(search_.ApplySQLSearch());
    EXPECT_EQ(query_.SQL(), query_.OriginalSQL);
    search_.SetFieldValuesList({});
    EXPECT_FALSE(search_.ApplySQLButDontOpen());
    EXPECT_EQ(query_.SQL(), query_.OriginalSQL);
}

TEST_F(SQLSearchComponentTest, ApplyWithoutOpeningAndClearingTheSearch) {
    search_.SetFieldValuesList({QStringLiteral("CITY=Oslo")});
    EXPECT_TRUE(search_.ApplySQLButDontOpen());
    // The query was open before the call and is left closed with the new statement in place;
    // opening it is up to the caller.
    EXPECT_FALSE(query_.Active());
    query_.Open();
    EXPECT_EQ(Sorted(Ids(query_)), (QList<int>{1, 5}));
    // Clearing puts back the base statement and also reopens the query, so all seven rows return
    // without another call.
    search_.ClearSQLSearch();
    EXPECT_TRUE(query_.Active());
    EXPECT_EQ(query_.SQL(), query_.OriginalSQL);
    EXPECT_EQ(Ids(query_).size(), 7);
}

TEST_F(SQLSearchComponentTest, BeforeSearchMayStopTheAfterSearchHandler) {
    int after = 0;
    search_.OnAfterSearch = [&](QObject*, TDataSet&) { ++after; };
    bool stop = false;
    // Called once the conditions and their parameters are in place, so the handler sees the
    // finished statement. runSQL is left alone in the first search, which then goes ahead.
    search_.OnBeforeSearch = [&](QObject*, TDataSet&, QStringList& sql, TParams& params, bool& runSQL) {
        EXPECT_TRUE(sql.join(u' ').contains(QStringLiteral(":S1")));
        EXPECT_EQ(params.ParamByName(QStringLiteral("S1")).AsString(), QStringLiteral("Oslo"));
        if (stop)
            runSQL = false;
    };
    search_.SetFieldValuesList({QStringLiteral("CITY=Oslo")});
    EXPECT_TRUE(search_.ApplySQLSearch());
    EXPECT_EQ(after, 1);
    stop = true;
    // Setting runSQL to false makes the search return false and skips the after-search handler, so
    // the count stays at 1, but the query still ends up open.
    EXPECT_FALSE(search_.ApplySQLSearch());
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(query_.Active());
}

TEST_F(SQLSearchComponentTest, SearchesASelfWritingSQLDataSet) {
    TtvnSQLDataSet ds;
    ds.SetDatabaseName(TestDatabaseName());
    ds.SetSQLText(QStringLiteral("select P.ID, P.LAST_NAME, P.CITY from PROBE_PERSON P order by P.ID"));
    ds.Open();
    // A component of its own, declared after the data set so that it is destroyed before it.
    TtvnSQLSearchComponent search;
    search.SetDataSet(&ds);
    // The kind is worked out from the class of the data set when it is assigned; nothing here sets
    // it.
    EXPECT_EQ(search.DataSetType(), dstvnCustomSQLDataset);
    search.SetCaseSensitive(false);
    search.SetFieldValuesList({QStringLiteral("LAST_NAME+smith"), QStringLiteral("CITY=bergen")});
    EXPECT_TRUE(search.ApplySQLSearch());
    EXPECT_EQ(Sorted(Ids(ds)), (QList<int>{2, 7}));
    // This data set never had SaveOriginalSQL called by the test, and clearing still brings back
    // all its rows.
    search.ClearSQLSearch();
    EXPECT_EQ(Ids(ds).size(), 7);
}

TEST_F(SQLSearchComponentTest, SearchesAClientDataSetThroughItsQuery) {
    // Declared first so that it outlives the provider and the client created below. It also owns
    // the query, which is therefore never deleted by hand.
    QObject form;
    auto* query = new TtvnQuery(&form);
    query->SetDatabaseName(TestDatabaseName());
    query->SetSQLText(QStringLiteral("select ID, LAST_NAME, CITY from PROBE_PERSON order by ID"));
    query->SaveOriginalSQL();
    TQueryProvider provider(&form, QStringLiteral("PersonProvider"));
    provider.SetDataSet(query);
    TtvnClientDataSet client(&form);
    // The client is tied to the provider by name only, so this must match the name given to the
    // provider above.
    client.SetProviderName(QStringLiteral("PersonProvider"));
    client.Open();
    TtvnSQLSearchComponent search;
    search.SetDataSet(&client);
    EXPECT_EQ(search.DataSetType(), dstvnClientDS);
    search.SetFieldValuesList({QStringLiteral("CITY=Oslo")});
    EXPECT_TRUE(search.ApplySQLSearch());
    EXPECT_TRUE(client.Active());
    EXPECT_EQ(Sorted(Ids(client)), (QList<int>{1, 5}));
    // The condition ends up in the statement of the query behind the provider, while the rows are
    // read from the client.
    EXPECT_TRUE(query->SQL().join(u' ').contains(QStringLiteral(":S1")));
    search.ClearSQLSearch();
    EXPECT_EQ(Ids(client).size(), 7);
    client.Close();
}

TEST_F(SQLSearchComponentTest, RefusesDataSetsOfOtherKinds) {
    TClientDataSet plain;
    TtvnSQLSearchComponent search;
    // Caught by hand instead of with EXPECT_THROW because the message text is checked too.
    try {
        search.SetDataSet(&plain);
        FAIL() << "no refusal";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("tvnSearch must use a tvnDataSet"));
    }
    // A refused data set must not stay assigned. Null is refused in the same way, and searching
    // without a data set raises an error instead of returning false.
    EXPECT_EQ(search.DataSet(), nullptr);
    EXPECT_THROW(search.SetDataSet(nullptr), EDatabaseError);
    EXPECT_THROW(search.ApplySQLSearch(), EDatabaseError);
}

TEST(CriteriaLineTest, TakesALineApartAtItsFirstOperatorCharacter) {
    // The first operator character is "=", so the "-" and the quote after it stay in the value.
    // Spaces around the name and the value are trimmed.
    auto c = ParseCriteriaLine(QStringLiteral(" M.LAST_NAME = O'Neil-Smith "));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->FieldName, QStringLiteral("M.LAST_NAME"));
    EXPECT_EQ(c->Operator, u'=');
    EXPECT_EQ(c->Value, QStringLiteral("O'Neil-Smith"));
    // An empty line, a line without an operator and a line with nothing after the operator all
    // give no result, which is why such lines add no condition to a search.
    EXPECT_FALSE(ParseCriteriaLine(QString()));
    EXPECT_FALSE(ParseCriteriaLine(QStringLiteral("CITY^")));
    EXPECT_FALSE(ParseCriteriaLine(QStringLiteral("CITY=")));
}

}  // namespace
