/*
 * Checks which rows a filter text, a filter event or both let through. Small tables give the
 * expected IDs for each expression, and larger tests run the same filter on two data sets, one
 * answering from stored cells and one through the fields, and require equal results. The text is
 * given with SetFilter and takes effect with SetFiltered(true), which is also where a bad
 * expression raises. Posting a record judges it anew.
 */
#include "platform/data/FilterExpression.h"
#include "platform/data/MemberTable.h"

#include <gtest/gtest.h>

namespace {

// The IDs follow from the sample members: 1 and 4 are Smith, 2 is stored as \"jones\", and 3 has
// no dues. A trailing star matches a prefix with = unless foNoPartialCompare is set, but inside an
// IN list it is an ordinary character. Comparing with NULL by = works like IS NULL.
TEST(Filter, Expressions) {
    struct Case { const char* filter; TFilterOptions options; QStringList ids; };
    const Case cases[] = {
        {"LAST_NAME = 'Smith'", {}, {"1", "4"}},
        {"LAST_NAME = 'smith'", {}, {}},
        {"LAST_NAME = 'smith'", {foCaseInsensitive}, {"1", "4"}},
        {"LAST_NAME <> 'Smith'", {}, {"2", "3", "5"}},
        {"LAST_NAME = 'S*'", {}, {"1", "4"}},
        {"LAST_NAME = 'S*'", {foNoPartialCompare}, {}},
        {"LAST_NAME = 'j*'", {foCaseInsensitive}, {"2"}},
        {"DUES > 10", {}, {"1", "4", "5"}},
        {"DUES >= 12.5 and DUES <= '12.50'", {}, {"1", "5"}},
        {"DUES < 10 OR DUES IS NULL", {}, {"2", "3"}},
        {"DUES IS NOT NULL AND NOT (LAST_NAME = 'Smith')", {}, {"2", "5"}},
        {"DUES = NULL", {}, {"3"}},
        {"JOINED < '1/1/2020'", {}, {"1", "4"}},
        {"[FIRST_NAME] = \"Eve\"", {}, {"5"}},
        {"ID >= 2 and (ID = 2 or ID = 5)", {}, {"2", "5"}},
        {"ID <> 3", {}, {"1", "2", "4", "5"}},
        {"LAST_NAME in ('Smith','jones')", {}, {"1", "2", "4"}},
        {"LAST_NAME in ('Smith','Jones')", {}, {"1", "4"}},
        {"LAST_NAME IN ('smith')", {foCaseInsensitive}, {"1", "4"}},
        {"LAST_NAME in ('S*')", {}, {}},
        {"ID in (2, 5, -1) and DUES > 10", {}, {"5"}},
        {"NOT (ID in (1,2,3))", {}, {"4", "5"}},
        {"LAST_NAME =('Smith') or LAST_NAME =('jones')", {}, {"1", "2", "4"}},
        {"ID = (5)", {}, {"5"}},
        {"JOINED < '01/01/2020' and JOINED >= \"12/31/1990\"", {}, {"1", "4"}},
        {"LAST_NAME = 'O''Brien'", {}, {}},
    };
    for (const Case& c : cases) {
        // A fresh table for each case, so no options or filter carry over.
        auto ds = MakeMembers();
        ds->SetFilterOptions(c.options);
        ds->SetFilter(QString::fromUtf8(c.filter));
        ds->SetFiltered(true);
        EXPECT_EQ(Column(*ds, "ID"), c.ids) << c.filter;
        // The record count has to agree with the rows listed.
        EXPECT_EQ(ds->RecordCount(), c.ids.size()) << c.filter;
    }
}

// Two data sets over the same rows: one that answers plain filters from its cells, one that goes
// through the fields (an accept-all filter event forces that way).
struct CellsAndFields {
    std::unique_ptr<TClientDataSet> cells, fields;
    // Both sets are built from the same rows, so a difference in results can come only from the
    // route taken.
    explicit CellsAndFields(const std::vector<MemberRow>& rows) : cells(MakeMembers(rows)), fields(MakeMembers(rows)) {
        fields->SetOnFilterRecord([](TDataSet&, bool& accept) { accept = true; });
    }
    // Options and text are in place before filtering is switched on, so the filter starts with the
    // options of the case.
    void Filter(const char* filter, TFilterOptions options) {
        for (TClientDataSet* ds : {cells.get(), fields.get()}) {
            ds->SetFilterOptions(options);
            ds->SetFilter(QString::fromUtf8(filter));
            ds->SetFiltered(true);
        }
    }
};

// Filters of plain tests are answered from the rows' stored cells; through the fields (an accept-all
// filter event forces that way) every filter must pick the same rows, texts beyond Latin-1 and NULLs
// included.
TEST(Filter, RowTestsAgreeWithTheFields) {
    std::vector<MemberRow> rows = SampleMembers();
    // The added members bring a name beyond Latin-1, a NULL name, a name that merely begins with
    // \"Smith\", NULL dues and a name with a Latin-1 umlaut.
    rows.push_back({6, "\u0160imek", "Ida", "1.00", QDate(2022, 2, 2)});
    rows.push_back({7, nullptr, "Jan", "2.00", QDate(2022, 3, 3)});
    rows.push_back({8, "Smithson", "Kim", nullptr, QDate(2022, 4, 4)});
    rows.push_back({9, "M\u00fcller", "Lea", "3.00", QDate(2022, 5, 5)});
    // Several filters are near misses on purpose: another accent, no accent, another case, and
    // texts shorter or longer than a stored name.
    const char* filters[] = {"LAST_NAME = 'M\u00fcller'", "LAST_NAME = 'M\u0171ller'", "LAST_NAME = 'Muller'",
                             "LAST_NAME = 'M\u00dcLLER'", "LAST_NAME <> 'M\u00fcller'",
                             "LAST_NAME = 'Smit'", "LAST_NAME = 'Smithsonian'",
                             "LAST_NAME = 'Smith'", "LAST_NAME <> 'Smith'", "LAST_NAME = 'S*'",
                             "LAST_NAME <> 'S*'", "LAST_NAME = '\u0160imek'", "LAST_NAME = '\u0160*'",
                             "LAST_NAME = 'smith'", "LAST_NAME IS NULL", "LAST_NAME IS NOT NULL",
                             "ID > 3", "ID <= 2 or ID = 7", "ID <> 5 and LAST_NAME = 'S*'",
                             "NOT (ID >= 4)", "DUES > 10 and LAST_NAME = 'Smith*'", "ID = 3 or DUES < 2",
                             "LAST_NAME in ('Smith', '\u0160imek')", "ID in (1, 7) or LAST_NAME IN ('jones')"};
    for (TFilterOptions options : {TFilterOptions{}, TFilterOptions{foCaseInsensitive}}) {
        for (const char* filter : filters) {
            CellsAndFields both(rows);
            both.Filter(filter, options);
            // No expected IDs are listed here: the answer through the fields is the yardstick for
            // the answer from the cells.
            EXPECT_EQ(Column(*both.cells, "ID"), Column(*both.fields, "ID")) << filter;
        }
    }
    // A row edited out of the filter's reach is judged by its new values either way.
    QStringList seen[2];
    // Way 0 answers from the cells, way 1 through the fields. Members 1 and 4 match at first, then
    // member 1 is posted as \"Jones\".
    for (int way = 0; way < 2; ++way) {
        auto ds = MakeMembers(rows);
        if (way == 1)
            ds->SetOnFilterRecord([](TDataSet&, bool& accept) { accept = true; });
        ds->SetFilter("LAST_NAME = 'Smith'");
        ds->SetFiltered(true);
        ds->First();
        ds->Edit();
        ds->FieldByName("LAST_NAME")->SetAsString("Jones");
        ds->Post();
        seen[way] = Column(*ds, "ID");
    }
    EXPECT_EQ(seen[0], seen[1]);
}

// A view of more rows than the filter judges in one pass, in index order and within a range: the
// cells' answers are the fields' answers, row for row and across the passes' seams.
TEST(Filter, ManyRowsAreJudgedAsTheFieldsJudgeThem) {
    // Rows take these names in turn by i % 7, mixing case, NULL, a shared prefix and a letter
    // beyond Latin-1.
    const char* lasts[] = {"Smith", "jones", nullptr, "\u0160imek", "Smithson", "", "SMITH"};
    // Owns the texts that the rows point to, so it has to live as long as rows is used.
    std::vector<std::string> dues;
    std::vector<MemberRow> rows;
    for (int i = 1; i <= 1300; ++i) {
        // Dues run from 0.50 to 39.50 and then repeat.
        dues.push_back(std::to_string(i % 40) + ".50");
        rows.push_back({i, lasts[i % 7], "F", nullptr, QDate(2020, 1, 1).addDays(i % 700)});
    }
    // Pointers are taken in a second loop, once dues has stopped growing. Taken earlier, they
    // could dangle when the vector moved its strings. Indexes 0, 11, 22 and so on, which are IDs
    // 1, 12 and 23, get NULL dues.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].dues = i % 11 == 0 ? nullptr : dues[i].c_str();
    // ID 1023 is a \"jones\" row, since 1023 % 7 is 1, so its filter has a match inside the range
    // used below as well.
    const char* filters[] = {"LAST_NAME = 'Smith'", "LAST_NAME <> 'Smith' and ID > 500", "LAST_NAME = 'S*'",
                             "LAST_NAME IS NULL or ID = 1023", "NOT (LAST_NAME = '')", "ID >= 511 and ID <= 1025",
                             "DUES > 20 and LAST_NAME = 'Smith*'", "JOINED < '6/1/2020' or LAST_NAME IS NOT NULL",
                             "LAST_NAME in ('jones', 'Smith')"};
    // A long IN list: a chain of as many ORs.
    std::string longList = "ID in (1";
    // Adds the odd numbers up to 1299, which makes 650 values in the list.
    for (int id = 3; id <= 1300; id += 2)
        longList += ", " + std::to_string(id);
    longList += ")";
    std::vector<std::string> all(std::begin(filters), std::end(filters));
    all.push_back(longList);
    for (bool ranged : {false, true}) {
        for (TFilterOptions options : {TFilterOptions{}, TFilterOptions{foCaseInsensitive}}) {
            for (const std::string& text : all) {
                const char* filter = text.c_str();
                CellsAndFields both(rows);
                for (TClientDataSet* ds : {both.cells.get(), both.fields.get()}) {
                    // Index and range are set before the filter, so it works on rows that are
                    // already ordered and limited.
                    ds->SetIndexFieldNames("LAST_NAME;ID");
                    // The range relies on an order that tells case apart, with \"Smith\" before
                    // \"jones\". Ignoring case, j comes before s and the range would be empty.
                    if (ranged)
                        ds->SetRange({QStringLiteral("Smith")}, {QStringLiteral("jones")});
                }
                both.Filter(filter, options);
                const QStringList picked = Column(*both.cells, "ID");
                EXPECT_EQ(picked, Column(*both.fields, "ID")) << filter << (ranged ? " in a range" : "");
                // Guards against both ways agreeing merely because neither found a row.
                EXPECT_FALSE(picked.isEmpty()) << filter;
            }
        }
    }
}

TEST(Filter, BadExpressionsRaise) {
    // Covers missing operands and operators, an unknown field, unclosed brackets and quotes,
    // malformed lists, and values that do not fit the field's type, such as an impossible date.
    for (const char* bad : {"LAST_NAME = ", "NOPE = 1", "LAST_NAME 'x'", "(ID = 1", "ID = 'abc'", "LAST_NAME = 'x",
                            "ID in 1", "ID in (1,", "ID in (1 2)", "ID in ()", "ID in ('abc')", "ID = 1, 2",
                            "LAST_NAME =('x'", "LAST_NAME = ()", "JOINED < '31/31/2020'"}) {
        auto ds = MakeMembers();
        // Outside the expectation on purpose: while filtering is off, setting a bad text must not
        // raise.
        ds->SetFilter(QString::fromUtf8(bad));
        EXPECT_THROW(ds->SetFiltered(true), EDatabaseError) << bad;
    }
}

TEST(Filter, QuotedValuesStayOneLiteral) {
    EXPECT_EQ(FilterQuoted(QStringLiteral("A")), QStringLiteral("'A'"));
    // Put between plain quotes, the text would read as LAST_NAME = 'x' or LAST_NAME = 'Smith' and
    // pick members 1 and 4. Kept as one literal, it matches nobody.
    auto ds = MakeMembers();
    // A code holding a quote and the word OR does not widen the filter.
    ds->SetFilter(QStringLiteral("LAST_NAME = ") + FilterQuoted(QStringLiteral("x' or LAST_NAME = 'Smith")));
    ds->SetFiltered(true);
    EXPECT_EQ(ds->RecordCount(), 0);
}

TEST(Filter, EventAndTextWorkTogetherAndChangesRefilter) {
    auto ds = MakeMembers();
    ds->SetOnFilterRecord([](TDataSet& d, bool& accept) { accept = d.FieldByName("ID")->AsInteger() % 2 == 1; });
    ds->SetFilter("DUES IS NOT NULL");
    ds->SetFiltered(true);
    // The event keeps the odd IDs 1, 3 and 5; the text then drops 3, whose dues are NULL. A row
    // has to pass both.
    EXPECT_EQ(Column(*ds, "ID"), (QStringList{"1", "5"}));
    ds->SetFilter("");
    EXPECT_EQ(Column(*ds, "ID"), (QStringList{"1", "3", "5"}));
    // A posted record that no longer passes leaves the view.
    ASSERT_TRUE(ds->Locate("ID", 3));
    ds->Edit();
    // 30 is even, so the event turns the record down once it is posted.
    ds->FieldByName("ID")->SetAsInteger(30);
    ds->Post();
    EXPECT_EQ(Column(*ds, "ID"), (QStringList{"1", "5"}));
    ds->SetFiltered(false);
    // Switching off bypasses the event as well, so the record now numbered 30 is counted again.
    EXPECT_EQ(ds->RecordCount(), 5);
}

TEST(Filter, CalculatedFieldsCanBeFiltered) {
    TClientDataSet ds;
    auto* amount = ds.AddField<TIntegerField>("AMOUNT");
    auto* doubled = ds.AddField<TIntegerField>("DOUBLED", fkCalculated);
    // Runs for each row the filter judges, since DOUBLED has no stored value to compare.
    ds.OnCalcFields = [&](TDataSet&) { doubled->SetAsInteger(amount->AsInteger() * 2); };
    ds.CreateDataSet();
    for (int i = 1; i <= 5; ++i)
        ds.AppendRecord({i});
    ds.SetFilter("DOUBLED > 6");
    ds.SetFiltered(true);
    // The doubled values are 2, 4, 6, 8 and 10; those above 6 belong to amounts 4 and 5.
    EXPECT_EQ(Column(ds, "AMOUNT"), (QStringList{"4", "5"}));
    // The cursor is on the first match, amount 4, with its calculated value in place.
    EXPECT_EQ(doubled->AsInteger(), 8);
}

}  // namespace

namespace {

TEST(Filter, SwitchedOnBeforeOpening) {
    auto provider = MakeLargeProvider(300);
    TClientDataSet ds;
    ds.SetProvider(provider.get());
    ds.PacketRecords = 50;
    ds.SetFilter("CITY = 'City 5'");
    // Switched on while closed, when there are no rows to judge yet; the filter applies from the
    // first packet that Open fetches.
    ds.SetFiltered(true);
    ds.Open();
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 6);
    ds.Next();
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 103);  // fetched on demand, filtered as it came
    // Last brings in the remaining packets, so the count below covers the whole source: IDs 6,
    // 103, 200 and 297.
    ds.Last();
    EXPECT_EQ(ds.RecordCount(), 4);
}

}  // namespace
