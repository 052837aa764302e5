/*
 * Builds small queries through the fixture and compares the generated SELECT with its expected
 * text, including line breaks and indentation. In the table-driven tests each case gets a new
 * document, fills it through its build function and is passed to Check. Check sets the database
 * type, generates the statement and, for mpqInterBase, also parses it and runs it on the fixture's
 * rows. The remaining tests cover the Access forms of LIKE and dates, and the translation of model
 * names inside expressions.
 */
#include "QueryFixture.h"
#include "db/sql/SqlParsingService.h"
#include "platform/dialogs/MessageDialogs.h"

#include <gtest/gtest.h>

// GoldenCase needs the class name for its build function, while the class needs GoldenCase for
// Check, so one of them is declared ahead. The declaration stays outside the unnamed namespace;
// inside it, it would name a different class.
class GoldenSqlTest;

namespace {

// One query with its expected statement. The build function receives the test object, so it can
// use the fixture's helpers on the current document.
struct GoldenCase {
    const char* name;
    TmpqDatabase database;
    std::function<void(GoldenSqlTest&)> build;
    // One entry per line of the statement, with the leading spaces that right-align the keywords.
    QStringList sql;
    int rows;  // on the fixture's rows (Firebird statements only)
};

}  // namespace

class GoldenSqlTest : public QueryFixture {
public:
    // Public because the build functions call it through a plain GoldenSqlTest reference, which
    // gives no access to protected members. The text is a list in which each value ends with a
    // bar, such as "Smith|Jones|". Conditions with the same position are joined by AND, and
    // different positions by OR.
    void Filter(TmpqQueryValue& v, TmpqFilterOper oper, const char* text, int position = 1) {
        v.AddFilter(position, oper, QString::fromUtf8(text), false);
    }

protected:
    void Check(const GoldenCase& c) {
        SCOPED_TRACE(c.name);
        // The model outlives the documents, so the type set by the previous case is still there
        // and each case has to set its own.
        model_.SetDatabaseType(c.database);
        TDialogTestScope dialogs;
        c.build(*this);
        // If generation fails, the first message shown becomes the failure text. Stopping here
        // keeps an old or empty statement from being compared.
        ASSERT_TRUE(document_->BuildQuery()) << (TDialogTestHook::Shown().empty() ? std::string()
                                                    : TDialogTestHook::Shown().front().text.toStdString());
        EXPECT_EQ(document_->SQL.join(u'\n').toStdString(), c.sql.join(u'\n').toStdString());
        // The other dialects are compared as text only, so their row count of 0 is never read.
        if (c.database != mpqInterBase)
            return;
        const QString text = document_->SQL.join(u'\n');
        // The program's own SQL parser must also accept the generated text and get a non-empty
        // query out of it.
        TSqlParsingService parser;
        EXPECT_NO_THROW(parser.SetSql(text)) << text.toStdString();
        EXPECT_FALSE(parser.QueryBuilder().IsEmpty());
        // Declared outside the assertion because the macro runs its statement in a block of its
        // own, and the rows are counted afterwards.
        std::vector<std::vector<QVariant>> rows;
        ASSERT_NO_THROW(rows = db_->Rows(text)) << text.toStdString();
        EXPECT_EQ(int(rows.size()), c.rows) << text.toStdString();
    }
};

TEST_F(GoldenSqlTest, StatementsOfEachShape) {
    using T = GoldenSqlTest;
    const GoldenCase cases[] = {
        {"one table", mpqInterBase,
         [](T& t) {
             const QString m = t.Add("Member");
             t.Value(m, "LAST_NAME");
             t.Value(m, "FIRST_NAME");
         },
         {"  SELECT Member_1.LAST_NAME,", "         Member_1.FIRST_NAME", "    FROM QW_MEMBER Member_1"}, 4},
        {"a chain on MSSQL", mpqMSSQL,
         [](T& t) {
             // With three tables the first join is put in parentheses and the second is attached
             // to it; a single join gets none. On MSSQL table aliases and headers follow AS, and
             // LAST_NAME, given no header, comes out as Last_name.
             const QString m = t.Add("Member");
             t.Add("Dues");
             const QString e = t.Add("Employer");
             t.Value(m, "LAST_NAME");
             t.Value(e, "NAME", "Employer");
         },
         {"  SELECT Member_1.LAST_NAME AS Last_name,", "         Employer_1.NAME AS Employer",
          "    FROM (QW_MEMBER AS Member_1", "         INNER JOIN QW_DUES AS Dues_1",
          "                 ON Member_1.MEMBER_ID = Dues_1.MEMBER_ID)", "         INNER JOIN QW_EMPLOYER AS Employer_1",
          "                 ON Dues_1.EMPLOYER_ID = Employer_1.EMPLOYER_ID"},
         0},
        {"a chain on Firebird", mpqInterBase,
         [](T& t) {
             // The same query as on MSSQL, but without AS, and the headers are left out of the
             // SELECT. Of the four dues rows one has no employer, so the inner join leaves 3.
             const QString m = t.Add("Member");
             t.Add("Dues");
             const QString e = t.Add("Employer");
             t.Value(m, "LAST_NAME");
             t.Value(e, "NAME", "Employer");
         },
         {"  SELECT Member_1.LAST_NAME,", "         Employer_1.NAME", "    FROM (QW_MEMBER Member_1",
          "         INNER JOIN QW_DUES Dues_1", "                 ON Member_1.MEMBER_ID = Dues_1.MEMBER_ID)",
          "         INNER JOIN QW_EMPLOYER Employer_1", "                 ON Dues_1.EMPLOYER_ID = Employer_1.EMPLOYER_ID"},
         3},
        {"a left join", mpqInterBase,
         [](T& t) {
             const QString m = t.Add("Member");
             const QString d = t.Add("Dues");
             // Join 0 is the one Add created between the two tables. The left join keeps the
             // member without dues: 2 rows for Smith, 1 each for O'Brien and Jones and 1 for Kim
             // make 5, where an inner join gives 4.
             t.Step().Join(0)->JoinType = mpqJoinLeft;
             t.Value(m, "LAST_NAME");
             t.Value(d, "AMOUNT");
         },
         {"  SELECT Member_1.LAST_NAME,", "         Dues_1.AMOUNT", "    FROM QW_MEMBER Member_1",
          "         LEFT OUTER JOIN QW_DUES Dues_1", "                      ON Member_1.MEMBER_ID = Dues_1.MEMBER_ID"},
         5},
        {"a list", mpqInterBase,
         [](T& t) {
             const QString m = t.Add("Member");
             t.Value(m, "STATUS").Show = mpqShowGroup;
             t.Value(m, "FIRST_NAME").Show = mpqShowList;
         },
         {"  SELECT Member_1.STATUS,", "         CAST(LIST(Member_1.FIRST_NAME, ', ') as varchar(8000)) List_of_FIRST_NAME",
          "    FROM QW_MEMBER Member_1", "GROUP BY Member_1.STATUS"},
         3},
        {"group, having, order", mpqInterBase,
         [](T& t) {
             const QString m = t.Add("Member");
             const QString d = t.Add("Dues");
             t.Value(m, "LAST_NAME").Show = mpqShowGroup;
             // The filter is on a summed value, so it goes to HAVING and not to WHERE. The sums
             // are 22.50 for Smith, 20.00 for O'Brien and 5.00 for Jones, so two exceed 15. The
             // sort repeats the SUM expression instead of the header.
             TmpqQueryValue& sum = t.Value(d, "AMOUNT", "Paid");
             sum.Show = mpqShowSum;
             sum.Sort = mpqSortDescending;
             t.Filter(sum, mpqFilterGT, "15|");
         },
         {"  SELECT Member_1.LAST_NAME,", "         SUM(Dues_1.AMOUNT)", "    FROM QW_MEMBER Member_1",
          "         INNER JOIN QW_DUES Dues_1", "                 ON Member_1.MEMBER_ID = Dues_1.MEMBER_ID",
          "GROUP BY Member_1.LAST_NAME", "  HAVING (((SUM(Dues_1.AMOUNT) > 15)))", "ORDER BY SUM(Dues_1.AMOUNT) DESC"},
         2},
        {"a join written in WHERE on Oracle", mpqOracle,
         [](T& t) {
             const QString m = t.Add("Member");
             const QString d = t.Add("Dues");
             // On Oracle the tables are listed with commas and the left join becomes a WHERE
             // condition, with (+) on the Dues side, the one that may have no match. The filter
             // follows it with AND.
             t.Step().Join(0)->JoinType = mpqJoinLeft;
             t.Value(m, "LAST_NAME", "LAST_NAME");
             t.Filter(t.Value(d, "AMOUNT", "AMOUNT"), mpqFilterGE, "10|");
         },
         {"  SELECT Member_1.LAST_NAME Last_name,", "         Dues_1.AMOUNT Amount", "    FROM QW_MEMBER Member_1,",
          "         QW_DUES Dues_1", "   WHERE (Member_1.MEMBER_ID = Dues_1.MEMBER_ID (+) )", "     AND (((Dues_1.AMOUNT >= 10)))"},
         0},
    };
    for (const GoldenCase& c : cases) {
        // Without a new document the tables of earlier cases would remain: the next Member would
        // become Member_2, and joins to the old tables would be added.
        NewDocument();
        Check(c);
    }
}

// One filter on one column of the members: the statement's WHERE line.
TEST_F(GoldenSqlTest, FilterConditions) {
    using T = GoldenSqlTest;
    // Makes a build function that selects MEMBER_ID and the filtered field. It captures by value
    // because it runs long after this call has returned; the captured pointers are to string
    // literals, which stay valid.
    const auto on = [](const char* field, TmpqFilterOper oper, const char* text) {
        return [=](T& t) {
            const QString m = t.Add("Member");
            t.Value(m, "MEMBER_ID");
            t.Filter(t.Value(m, field), oper, text);
        };
    };
    // Builds the four expected lines from the condition alone. The second column is the part after
    // the dot in its first word: "Member_1.RATE = 10 OR ..." gives "Member_1.RATE" and then
    // "RATE". A condition must therefore begin with the filtered field.
    const auto where = [](const char* condition) {
        return QStringList{"  SELECT Member_1.MEMBER_ID,", QStringLiteral("         Member_1.") + QString::fromUtf8(condition).section(u' ', 0, 0).section(u'.', 1, 1),
                           "    FROM QW_MEMBER Member_1", QStringLiteral("   WHERE (((") + QString::fromUtf8(condition) + QStringLiteral(")))")};
    };
    const GoldenCase cases[] = {
        {"IN list", mpqInterBase, on("LAST_NAME", mpqFilterEqual, "Smith|Jones|"),
         where("Member_1.LAST_NAME IN('Smith', 'Jones')"), 2},
        {"OR of numbers", mpqInterBase, on("RATE", mpqFilterEqual, "10|20|"), where("Member_1.RATE = 10 OR Member_1.RATE = 20"), 2},
        {"NOT BETWEEN", mpqInterBase, on("RATE", mpqFilterNotBetween, "15|35|"), where("Member_1.RATE NOT BETWEEN 15 AND 35"), 2},
        {"IS DISTINCT FROM and NOT NULL", mpqInterBase, on("STATUS", mpqFilterNotEqual, "A|@NULL|"),
         where("Member_1.STATUS IS DISTINCT FROM 'A' AND Member_1.STATUS IS NOT NULL"), 1},
        {"BLANK on text", mpqInterBase, on("LAST_NAME", mpqFilterEqual, "BLANK|"),
         where("Member_1.LAST_NAME IS NULL OR Member_1.LAST_NAME = '' "), 1},
        {"BLANK on a date", mpqInterBase, on("BORN", mpqFilterEqual, "blank|"), where("Member_1.BORN IS NULL"), 1},
        {"Like", mpqInterBase, on("LAST_NAME", mpqFilterLike, "mit|"), where("Member_1.LAST_NAME LIKE '%mit%'"), 1},
        {"Like with its own wildcard", mpqInterBase, on("LAST_NAME", mpqFilterLike, "J%|"), where("Member_1.LAST_NAME LIKE 'J%'"), 1},
        {"custom", mpqInterBase, on("LAST_NAME", mpqFilterCustom, "Member_1.RATE > 25|"),
         {"  SELECT Member_1.MEMBER_ID,", "         Member_1.LAST_NAME", "    FROM QW_MEMBER Member_1",
          "   WHERE (((Member_1.RATE > 25)))"},
         2},
        {"a date of 2055", mpqInterBase, on("BORN", mpqFilterEqual, "12/31/2055|"), where("Member_1.BORN = \"2055-12-31\""), 1},
        {"a quote in a text", mpqInterBase, on("LAST_NAME", mpqFilterEqual, "O'Brien|"), where("Member_1.LAST_NAME = 'O''Brien'"), 1},
        {"two rows", mpqInterBase,
         [](T& t) {
             const QString m = t.Add("Member");
             t.Filter(t.Value(m, "LAST_NAME"), mpqFilterStartingWith, "S|", 1);
             // Position 1 needs a name starting with S and a rate of 10, which is Smith. Position
             // 2 needs only a rate of 30, which is Jones. Together that gives 2 rows.
             TmpqQueryValue& rate = t.Value(m, "RATE");
             t.Filter(rate, mpqFilterEqual, "10|", 1);
             rate.AddFilter(2, mpqFilterEqual, QStringLiteral("30|"), false);
         },
         {"  SELECT Member_1.LAST_NAME,", "         Member_1.RATE", "    FROM QW_MEMBER Member_1",
          "   WHERE (((Member_1.LAST_NAME STARTING WITH 'S')", "     AND (Member_1.RATE = 10))", "      OR ((Member_1.RATE = 30)))"},
         2},
    };
    for (const GoldenCase& c : cases) {
        NewDocument();
        Check(c);
    }
}

TEST_F(GoldenSqlTest, LikeAndDatesByDialect) {
    const QString m = Add("Member");
    Value(m, "MEMBER_ID", "MEMBER_ID");
    Filter(Value(m, "LAST_NAME", "LAST_NAME"), mpqFilterLike, "mit|");
    Filter(Value(m, "BORN", "BORN"), mpqFilterEqual, "2/3/2024|");
    // The type is changed after the filters were added, and the statement still comes out in
    // Access form: the dialect is applied when the query is built, not when a filter is entered.
    model_.SetDatabaseType(mpqAccess);
    ASSERT_TRUE(document_->BuildQuery());
    // Skips the three column lines and the FROM line, so only the WHERE part is compared.
    EXPECT_EQ(document_->SQL.mid(4), (QStringList{"   WHERE (((Member_1.LAST_NAME LIKE '*mit*')",
                                                  "     AND (Member_1.BORN = #02/03/2024#)))"}))
        << document_->SQL.join(u'\n').toStdString();
}

TEST_F(GoldenSqlTest, ExpressionsTakeTheDatabasesNames) {
    TmpqTable* member = model_.TableByAlias(QStringLiteral("Member"));
    // Table 0 is Member, the first one the fixture adds. After the rename the model's name and the
    // database column differ, so the statement shows which of the two was written.
    ASSERT_TRUE(model_.RenameField(0, member->GetFieldAliasIndex(QStringLiteral("RATE")), QStringLiteral("DuesRate")));
    const QString m = Add("Member");
    // An empty table alias makes the value a free expression that names its table itself.
    Step().AddValue(QString(), QStringLiteral("Member_1.DuesRate * 2"), QStringLiteral("Twice"));
    Step().AddValue(QString(), QStringLiteral("(Member_1.DuesRate + 1)"), QStringLiteral("Next"));
    // A plain field is translated in both places, so SELECT and ORDER BY name the column RATE.
    Value(m, "DuesRate").Sort = mpqSortAscending;
    ASSERT_TRUE(document_->BuildQuery());
    EXPECT_EQ(document_->SQL, (QStringList{"  SELECT Member_1.RATE * 2,", "         (Member_1.DuesRate + 1),",
                                           "         Member_1.RATE", "    FROM QW_MEMBER Member_1",
                                           "ORDER BY Member_1.RATE ASC"}))
        << document_->SQL.join(u'\n').toStdString();
    // Caught by hand because the message text is compared as well as the type. FAIL ends the test
    // if nothing is thrown.
    try {
        document_->TranslateExpression(QStringLiteral("SUM(Member_1.DuesRate"));
        FAIL();
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: Insufficient closing parenthesis"));
    }
}
