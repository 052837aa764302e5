/*
 * Builds queries from tables, values and filters, and checks the SQL, the messages and the rows
 * that come back. The usual path is to add a table, which returns its alias, pick a value by
 * field, attach a filter, put answers into Params as Name=answer, and call BuildQuery, which fills
 * SQL. Filter items end with a bar, and a name in square brackets asks for an answer. A build that
 * fails reports through a dialog, so those tests push a button before they call it.
 */
#include "QueryFixture.h"
#include "db/sql/SqlParsingService.h"
#include "platform/dialogs/MessageDialogs.h"

#include <gtest/gtest.h>

namespace {

// The generated condition sits in several pairs of brackets, as in (((Member_1.RATE >= 25))), so
// this peels them off until it meets something else. It returns a reference into the tree, which
// must outlive the result.
const SqlExpr& Unwrapped(const SqlExpr& e) { return e.kind == SqlExprKind::Paren ? Unwrapped(*e.args.at(0)) : e; }

// The WHERE condition of a statement as the project's parser reads it.
const SqlExpr& WhereOf(const SqlStatement& statement) {
    const SqlSelect* select = statement.query->FirstSelect();
    EXPECT_NE(select->where, nullptr);
    return Unwrapped(*select->where);
}

}  // namespace

using AnswersTest = QueryFixture;

// What a person types, or answers at run time, stays one value: it cannot add a condition.
TEST_F(AnswersTest, ATextStaysOneLiteral) {
    struct Case {
        const char* filter;
        const char* param;
    };
    // The same quote-breaking text arrives once typed into the filter and once as the answer to
    // [Name]. The third answer looks like a @FIELD call and must stay plain text too.
    for (const Case& c : {Case{"O'Brien' OR 'a'='a|", ""}, Case{"[Name]|", "Name=O'Brien' OR 'a'='a"},
                          Case{"[Name]|", "Name=@FIELD('1=1 OR 1')"}}) {
        SCOPED_TRACE(c.filter);
        NewDocument();
        const QString m = Add("Member");
        Value(m, "LAST_NAME").AddFilter(1, mpqFilterEqual, QString::fromUtf8(c.filter), false);
        // An empty param marks the case in which the filter itself carries the text and nothing is
        // asked.
        if (*c.param)
            document_->Params << QString::fromUtf8(c.param);
        ASSERT_TRUE(document_->BuildQuery());
        const QString text = document_->SQL.join(u'\n');
        TSqlParsingService parser;
        parser.SetSql(text);
        // The statement is parsed rather than compared as text, so its structure is what counts:
        // an OR that had left the literal would stand at the top of the tree in place of the
        // single = between a column and a literal.
        const SqlExpr& where = WhereOf(parser.QueryBuilder());
        EXPECT_EQ(where.kind, SqlExprKind::Binary) << text.toStdString();
        EXPECT_EQ(where.op, QStringLiteral("="));
        ASSERT_EQ(where.args.size(), 2u);
        EXPECT_TRUE(where.args[0]->IsColumn());
        EXPECT_EQ(where.args[1]->kind, SqlExprKind::Literal) << text.toStdString();
        // Running the statement shows that the database accepts the quoting as well, and that the
        // condition matches no row.
        EXPECT_TRUE(db_->Rows(text).empty()) << "no member has that name";
    }
}

TEST_F(AnswersTest, ANumberMustReadAsANumber) {
    for (const char* typed : {"1 OR 1=1|", "[Rate]|"}) {
        SCOPED_TRACE(typed);
        NewDocument();
        TDialogTestScope dialogs;
        // The button must be waiting before BuildQuery, which shows its error in a dialog and
        // would otherwise find no answer there.
        TDialogTestHook::Push(mrOk);
        const QString m = Add("Member");
        Value(m, "RATE").AddFilter(1, mpqFilterEqual, QString::fromUtf8(typed), false);
        // Only the second case asks for Rate; the first brings the same text in the filter itself,
        // and both must end in the same message.
        document_->Params << QStringLiteral("Rate=1 OR 1=1");
        EXPECT_FALSE(document_->BuildQuery());
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown().front().text, QStringLiteral("Error: [1 OR 1=1] is not a number"));
    }
    NewDocument();
    const QString m = Add("Member");
    Value(m, "RATE").AddFilter(1, mpqFilterGE, QStringLiteral("[Rate]|"), false);
    // The blanks around 25 are dropped, and the number goes into the statement without quotes.
    document_->Params << QStringLiteral("Rate= 25 ");
    ASSERT_TRUE(document_->BuildQuery());
    EXPECT_EQ(document_->SQL.last(), QStringLiteral("   WHERE (((Member_1.RATE >= 25)))"));
    EXPECT_EQ(db_->Rows(document_->SQL.join(u'\n')).size(), 2u);
}

TEST_F(AnswersTest, AChosenListIsQuotedItemByItem) {
    const QString m = Add("Member");
    // The answer is found by the whole text between the brackets, so the entry in Params repeats
    // the name with its suffix.
    Value(m, "LAST_NAME").AddFilter(1, mpqFilterEqual, QStringLiteral("[Names\\T//M]|"), false);
    document_->Params << QStringLiteral("Names\\T//M='Smith','O''Brien'");
    ASSERT_TRUE(document_->BuildQuery());
    // With a list as the answer, the equal filter becomes IN. The doubled quote in O''Brien is
    // kept as it came and not doubled again.
    EXPECT_EQ(document_->SQL.last(), QStringLiteral("   WHERE (((Member_1.LAST_NAME IN ('Smith','O''Brien'))))"));
    EXPECT_EQ(db_->Rows(document_->SQL.join(u'\n')).size(), 2u);

    NewDocument();
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    const QString again = Add("Member");
    Value(again, "LAST_NAME").AddFilter(1, mpqFilterEqual, QStringLiteral("[Names\\T//M]|"), false);
    // After the first quoted item comes a bracket instead of a comma or the end, so this is no
    // list of literals and the build is refused.
    document_->Params << QStringLiteral("Names\\T//M='Smith') OR (1=1");
    EXPECT_FALSE(document_->BuildQuery());
}

TEST_F(AnswersTest, ChecksNameWhatIsWrong) {
    struct Case {
        const char* name;
        std::function<void(AnswersTest&)> build;
        const char* message;
    };
    // Each entry builds a document that breaks one rule, together with the exact message expected
    // for it.
    const Case cases[] = {
        {"no values", [](AnswersTest& t) { t.Add("Member"); }, "Error: The query must show one or more values"},
        {"group without aggregate",
         [](AnswersTest& t) { t.Value(t.Add("Member"), "STATUS").Show = mpqShowGroup; },
         "Error: The Show property of [Group] must be used with an aggregate value.\r\rAggregate values include Sum, Min, "
         "Max, Count, Average, and List."},
        {"a table left unjoined",
         [](AnswersTest& t) {
             const QString m = t.Add("Member");
             t.Add("Dues");
             t.Add("Employer");
             // Adding the tables has already joined them; a join that loses its last field pair is
             // gone, which leaves Employer on its own.
             t.Step().Join(1)->RemoveJoinField(0);  // dues to employer
             t.Value(m, "LAST_NAME");
         },
         "Error: The [Employer_1] table is not joined"},
        {"two tables joined to each other only",
         [](AnswersTest& t) {
             const QString m = t.Add("Member");
             const QString d = t.Add("Dues");
             // Having a join is not enough: these two are joined to each other but not to the
             // tables added before them. The message names Member_2, the first of the pair.
             const QString m2 = t.Step().Table(t.Step().AddTable(QStringLiteral("Member"), QString(), false))->TableAlias();
             const QString e = t.Step().Table(t.Step().AddTable(QStringLiteral("Employer"), QString(), false))->TableAlias();
             t.Step().Join(t.Step().AddJoin(m2, mpqJoinInner, e, 0, QString(), false))
                 ->AddField(QStringLiteral("MEMBER_ID"), mpqJoinEqual, QStringLiteral("EMPLOYER_ID"));
             (void)d;
             t.Value(m, "LAST_NAME");
         },
         "Error: The [Member_2] table is not joined"},
        {"a table the model lacks",
         [](AnswersTest& t) {
             t.Value(t.Add("Member"), "LAST_NAME");
             t.Step().Table(0)->SetTableName(QStringLiteral("Gone"));
             t.document_->DisplayParams = false;  // nobody to map it: the check names it
         },
         "Error: The [Gone] table is not in the data model"},
        {"a field the model lacks",
         [](AnswersTest& t) {
             // The expression is swapped after the value was added, so the table is still known
             // and the message can give the field with its alias, Member_1.SURNAME.
             t.Value(t.Add("Member"), "LAST_NAME").Expression = QStringLiteral("SURNAME");
             t.document_->DisplayParams = false;
         },
         "Error: The [Member_1.SURNAME] field is not in the data model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        // The scope is opened inside the loop so that the count of shown dialogs below concerns
        // this case alone.
        TDialogTestScope dialogs;
        TDialogTestHook::Push(mrOk);
        c.build(*this);
        // A marker in SQL makes it visible if a failing build clears or overwrites the statement.
        document_->SQL = QStringList{QStringLiteral("kept")};
        EXPECT_FALSE(document_->BuildQuery());
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown().front().text, QString::fromUtf8(c.message));
        EXPECT_EQ(document_->SQL, QStringList{QStringLiteral("kept")}) << "a failed check leaves the statement";
    }
}

// A value that is the question itself takes the answer in its place; the filter adds no condition.
TEST_F(AnswersTest, AnAskedValueTakesTheAnswerInTheSelectList) {
    const QString m = Add("Member");
    Value(m, "MEMBER_ID");
    // The value belongs to no table, and its expression is the question itself, the same [Note]
    // the filter asks for.
    TmpqQueryValue& asked = *Step().Value(Step().AddValue(QString(), QStringLiteral("[Note]"), QStringLiteral("Note")));
    asked.AddFilter(1, mpqFilterEqual, QStringLiteral("[Note]|"), false);
    document_->Params << QStringLiteral("Note=it's ok");
    ASSERT_TRUE(document_->BuildQuery());
    // The answer it's ok becomes the literal 'it''s ok' in the second column, and no WHERE line
    // follows.
    EXPECT_EQ(document_->SQL, (QStringList{"  SELECT Member_1.MEMBER_ID,", "         'it''s ok'", "    FROM QW_MEMBER Member_1"}))
        << document_->SQL.join(u'\n').toStdString();
    EXPECT_EQ(db_->Rows(document_->SQL.join(u'\n')).size(), 4u);
}

TEST_F(AnswersTest, TheReadableFiltersSayNotEqual) {
    const QString m = Add("Member");
    // Two items under not equal are joined with AND, since a row must differ from both; with OR,
    // nearly every row would pass. @NULL turns into IS NOT NULL rather than a comparison.
    Value(m, "STATUS").AddFilter(1, mpqFilterNotEqual, QStringLiteral("A|@NULL|"), false);
    // A name in braces is not asked for here: the build succeeds without an entry in Params, and
    // the text stays as typed.
    Value(m, "LAST_NAME").AddFilter(1, mpqFilterEqual, QStringLiteral("{Name}|"), false);
    ASSERT_TRUE(document_->BuildQuery());
    EXPECT_EQ(document_->FilterDisplayList,
              (QStringList{"Status IS NOT EQUAL TO 'A' AND Status IS NOT NULL", "Last_name = '{Name}'"}));
    // The user list holds only the filter with the braces; the one with fixed values appears in
    // the full list alone.
    EXPECT_EQ(document_->FilterDisplayUserList, QStringList{"Last_name = '{Name}'"});
}
