// The operations that adapt a loaded report in memory before it runs.
#include "ViewerFixture.h"

#include "querywriter/sql/PowerQuery.h"

#include <gtest/gtest.h>

namespace {

// Each test loads the same small report through the viewer, changes the loaded copy with one of
// the viewer's calls, and then reads the query step or the report objects to see what changed. The
// two lookups fetch the first query step and one of its values straight from mrwReport1, so they
// show its state at that moment. Filters turns a value's live filters into short texts that can be
// compared as a list. Most expectations concern the state in memory; one test also builds the SQL
// and runs it against the database.
class ViewerAdjustmentsTest : public ViewerFixture {
protected:
    // The base SetUp must run first: it makes the viewer, the data model and the folders that
    // saving and opening the report need.
    void SetUp() override {
        ViewerFixture::SetUp();
        SaveReport(Folder("custom") + QStringLiteral("adjust.mrw"), [](TmrwReport& report) {
            report.AddSection(mpqDetail, mpqHeader, 40, QString());
            // The two label names differ only in case, so a look-up that ignores case matches both
            // and a test can tell which one it takes.
            report.AddLabel(QStringLiteral("Title"), QStringLiteral("first"), 0, 0, 20, 100);
            report.AddLabel(QStringLiteral("TITLE"), QStringLiteral("second"), 0, 20, 20, 100);
            report.AddMemo(QStringLiteral("Note"), {QStringLiteral("old")}, 120, 0, 20, 100);
        });
        // The bare file name is enough because the fixture has given the viewer the custom folder
        // to search.
        ASSERT_TRUE(viewer_->OpenMarloxReport(QStringLiteral("adjust.mrw"), QString(), false, false));
    }
    TmpqQuery& Step() { return *viewer_->mrwReport1.Query(0); }
    // The alias is looked up anew on each call, so the result stays right after values have been
    // added or have swapped places.
    TmpqQueryValue& Value(const char* alias) { return *Step().Value(Step().GetValueAliasIndex(QString::fromLatin1(alias))); }
    // The live filters of a value as "row:operator:text".
    QStringList Filters(const char* alias) {
        // A deleted filter keeps its slot and is only marked, so the loop runs over all slots and
        // leaves the marked ones out. The operator is printed as the number of the stored
        // operator, not of the one passed to the viewer.
        QStringList list;
        TmpqQueryValue& value = Value(alias);
        for (int i = 0; i < value.GetFilterCount(); ++i)
            if (!value.Filter(i)->IsDeleted)
                list << QStringLiteral("%1:%2:%3").arg(value.Filter(i)->Position).arg(int(value.Filter(i)->Operator)).arg(value.Filter(i)->Filter());
        return list;
    }
};

}  // namespace

TEST_F(ViewerAdjustmentsTest, FiltersAreWrittenFromTheirValues) {
    // With explicitRow set, filterNum is the row itself, so the case with number 2 expects a text
    // that begins with "2:". Each value that is kept ends in a bar: two dates give
    // "01/01/2024|12/31/2024|", while a list of nothing but empty values still gives a single "|".
    struct Case {
        const char* name;
        qint16 filterNum;
        TOldMarlOperator op;
        QStringList values;
        const char* filterString;
        bool explicitRow;
        QStringList expected;
    };
    const Case cases[] = {
        {"between two dates", 1, mrwIsBetween, {QStringLiteral("01/01/2024"), QStringLiteral("12/31/2024")}, "", true,
         {QStringLiteral("1:1:01/01/2024|12/31/2024|")}},
        {"a quote stored as given", 1, mrwIsEqual, {QStringLiteral("O'Brien")}, "", true, {QStringLiteral("1:0:O'Brien|")}},
        {"empty values skipped", 2, mrwIsNotEqual, {QString(), QStringLiteral("A"), QString()}, "", true, {QStringLiteral("2:8:A|")}},
        {"only empty values", 1, mrwIsLike, {QString(), QString()}, "", true, {QStringLiteral("1:10:|")}},
        {"the filter string wins", 1, mrwFilterStartingWith, {QStringLiteral("X")}, "M|N|", true, {QStringLiteral("1:6:M|N|")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the filter of the case before would still be live and could turn up in the
        // list compared below.
        viewer_->DeleteAllFiltersInReport();
        EXPECT_TRUE(viewer_->SetMarloxFilter(QStringLiteral("Name"), c.filterNum, c.op, c.values,
                                             QString::fromLatin1(c.filterString), c.explicitRow));
        EXPECT_EQ(Filters("Name"), c.expected);
    }
}

// Storing the quote unchanged is only half of the rule: it has to be escaped when the SQL is
// built. Running the built text proves that, since a bare quote would end the literal early.
TEST_F(ViewerAdjustmentsTest, AFilterOnAQuotedNameFindsItsRow) {
    Exec(QStringLiteral("insert into VW_MEMBER values (1, 'O''Brien', 5)"));
    Exec(QStringLiteral("insert into VW_MEMBER values (2, 'Smith', 7)"));
    // The alias is given in lower case and still finds the value called Name.
    ASSERT_TRUE(viewer_->SetMarloxFilter(QStringLiteral("name"), 1, mrwIsEqual, QStringLiteral("O'Brien"), QString(), true));
    ASSERT_TRUE(viewer_->mrwReport1.BuildQuery());
    // BuildQuery leaves its text in SQL as separate lines, so they are joined before the database
    // gets them. Column 0 is Id and column 1 is Name.
    const auto rows = db_->Rows(viewer_->mrwReport1.SQL.join(u'\n'));
    ASSERT_EQ(rows.size(), 1u) << viewer_->mrwReport1.SQL.join(u'\n').toStdString();
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("O'Brien"));
}

TEST_F(ViewerAdjustmentsTest, FilterRowsWithoutExplicitNumberingAndReusedSlots) {
    // One live filter on row 1 is the starting point; the calls below rewrite, delete and revive
    // this one slot, and the count stays at 1 throughout.
    Value("Name").AddFilter(1, mpqFilterEqual, QStringLiteral("A|"), false);
    // Fewer filters than the number asked: row 1 is written, not row 3.
    viewer_->SetMarloxFilter(QStringLiteral("Name"), 3, mrwIsGT, QStringLiteral("B"), QString(), false);
    EXPECT_EQ(Filters("Name"), QStringList{QStringLiteral("1:2:B|")});
    EXPECT_EQ(Value("Name").GetFilterCount(), 1);
    // The result is false here although the live filter goes, so the list is checked separately.
    EXPECT_FALSE(viewer_->DeleteMarloxFilter(QStringLiteral("Name")));
    EXPECT_TRUE(Filters("Name").isEmpty());
    // The number is now an explicit row and no live filter holds row 1, so the marked slot is
    // taken instead of a second one being added.
    viewer_->SetMarloxFilter(QStringLiteral("Name"), 1, mrwIsEqual, QStringLiteral("C"), QString(), true);
    EXPECT_EQ(Value("Name").GetFilterCount(), 1) << "the deleted slot is reused";
    EXPECT_EQ(Filters("Name"), QStringList{QStringLiteral("1:0:C|")});
    // Enough filters: the one at that index is revived and rewritten, keeping its row.
    viewer_->DeleteMarloxFilter(QStringLiteral("Name"));
    viewer_->SetMarloxFilter(QStringLiteral("Name"), 1, mrwIsLT, QStringLiteral("D"), QString(), false);
    EXPECT_EQ(Filters("Name"), QStringList{QStringLiteral("1:4:D|")});
    // A row number of 21 raises an error rather than being stored.
    EXPECT_ANY_THROW(viewer_->SetMarloxFilter(QStringLiteral("Name"), 21, mrwIsEqual, QStringLiteral("E"), QString(), true));
}

TEST_F(ViewerAdjustmentsTest, ValuesChangeByAlias) {
    // Both places are read before the change, because Value returns the live object and its
    // Position would already be the new one.
    const int idPlace = Value("Id").Position, namePlace = Value("Name").Position;
    EXPECT_TRUE(viewer_->SetMarloxFieldPosition(QStringLiteral("Id"), qint16(namePlace)));
    EXPECT_EQ(Value("Id").Position, namePlace);
    EXPECT_EQ(Value("Name").Position, idPlace) << "the two swap";
    // 9 is free, so there is nothing to swap with and Id keeps the place it has just been given.
    EXPECT_TRUE(viewer_->SetMarloxFieldPosition(QStringLiteral("Dues"), 9));
    EXPECT_EQ(Value("Dues").Position, 9);
    EXPECT_EQ(Value("Id").Position, namePlace) << "no value held 9: only the moved one changes";

    // Aliases match without regard to case here too: NAME sorts the value Name.
    EXPECT_TRUE(viewer_->SetMarloxSort(QStringLiteral("NAME"), mpqSortDescending));
    EXPECT_EQ(Value("Name").Sort, mpqSortDescending);
    EXPECT_TRUE(viewer_->SetMarloxFieldFormat(QStringLiteral("Dues"), QStringLiteral("#,##0.00")));
    EXPECT_EQ(Value("Dues").Format, QStringLiteral("#,##0.00"));

    const int count = Step().GetValueCount();
    // The last argument asks for the field only if the alias is missing. Name exists, so nothing
    // is added, yet the result is still true; only the count shows the skip.
    EXPECT_TRUE(viewer_->AddMarloxField(QString(), QStringLiteral("x"), QStringLiteral("Name"), true));
    EXPECT_EQ(Step().GetValueCount(), count) << "skipped: already present";
    // With true as the last argument an existing value is left alone and the result is false. With
    // false it is overwritten, and its table alias is emptied because the new expression no longer
    // belongs to a table column.
    EXPECT_FALSE(viewer_->SetMarloxExpression(QStringLiteral("Name"), QStringLiteral("'x'"), true));
    EXPECT_EQ(Value("Name").Expression, QStringLiteral("NAME"));
    EXPECT_TRUE(viewer_->SetMarloxExpression(QStringLiteral("Name"), QStringLiteral("'x'"), false));
    EXPECT_EQ(Value("Name").Expression, QStringLiteral("'x'"));
    EXPECT_TRUE(Value("Name").TableAlias.isEmpty());
    // The same true on an unknown alias creates the value, so the flag means "only when missing".
    EXPECT_TRUE(viewer_->SetMarloxExpression(QStringLiteral("Twice"), QStringLiteral("2 * 1"), true));
    EXPECT_EQ(Value("Twice").Expression, QStringLiteral("2 * 1"));
    EXPECT_FALSE(viewer_->AddMarloxField(QStringLiteral("NoSuchTable"), QStringLiteral("ID"), QStringLiteral("Other"), false));
    // A field needs the alias of a table in the step; the unknown name above is refused with
    // false, without an exception. The same column may appear twice as long as the alias differs.
    const QString alias = Step().Table(0)->TableAlias();
    EXPECT_TRUE(viewer_->AddMarloxField(alias, QStringLiteral("DUES"), QStringLiteral("Dues again"), false));
    EXPECT_EQ(Value("Dues again").Expression, QStringLiteral("DUES"));
}

TEST_F(ViewerAdjustmentsTest, AMissingAliasOrNumberIsNamed) {
    // Returns the text of an EmpqError, or an empty string when the call raises none. Any other
    // exception type passes through and fails the test.
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const EmpqError& e) {
            return QString::fromStdString(e.what());
        }
        return QString();
    };
    EXPECT_EQ(message([this] { viewer_->SetMarloxSort(QStringLiteral("Nope"), mpqSortAscending); }),
              QStringLiteral("Error: Value Alias [Nope] does not exist"));
    EXPECT_EQ(message([this] { viewer_->SetMarloxFilter(QStringLiteral("Nope"), 1, mrwIsEqual, QStringLiteral("a"), QString(), true); }),
              QStringLiteral("Error: Value Alias [Nope] does not exist"));
    // An unknown alias is a normal case for this call, which adds the value, so its look-up must
    // not raise.
    EXPECT_TRUE(message([this] { viewer_->SetMarloxExpression(QStringLiteral("Nope2"), QStringLiteral("1"), true); }).isEmpty())
        << "the expression look-up is quiet";
    // If ShowError stayed off after the quiet look-up, later calls with a wrong alias would no
    // longer be reported.
    EXPECT_TRUE(Step().ShowError) << "error reporting is on again";
    EXPECT_EQ(message([this] { viewer_->SetMarloxAddedJoinCondition(QStringLiteral("1=1"), 0, 3); }),
              QStringLiteral("Error: Join number 3 does not exist"));
    // The table number comes before the query number: 5, 0 is refused for its table and 0, 2 for
    // its query. Both count from zero, so 0, 0 below reaches the first table of the first step.
    EXPECT_EQ(message([this] { viewer_->SetMarloxStoredProcParams(QStringLiteral("1"), 5, 0); }),
              QStringLiteral("Error: Table number 5 does not exist"));
    EXPECT_EQ(message([this] { viewer_->SetMarloxStoredProcParams(QStringLiteral("1"), 0, 2); }),
              QStringLiteral("Error: Query number 2 does not exist"));
    viewer_->SetMarloxStoredProcParams(QStringLiteral("2024"), 0, 0);
    EXPECT_EQ(Step().Table(0)->ParameterList, QStringLiteral("2024"));
}

TEST_F(ViewerAdjustmentsTest, LabelsAndMemosChangeByName) {
    EXPECT_TRUE(viewer_->EditReportLabel(QStringLiteral("title"), QStringLiteral("changed")));
    // Objects are indexed in the order they were added and the section is not among them, so 0 and
    // 1 are the two labels and the casts hold.
    EXPECT_EQ(static_cast<TmpqLabel*>(viewer_->mrwReport1.Object(0))->Caption, QStringLiteral("changed"));
    EXPECT_EQ(static_cast<TmpqLabel*>(viewer_->mrwReport1.Object(1))->Caption, QStringLiteral("second")) << "only the first";
    EXPECT_FALSE(viewer_->EditReportLabel(QStringLiteral("Note"), QStringLiteral("x"))) << "a memo is no label";
    // A single string is split at its line breaks into the memo's lines; the call below passes a
    // list instead.
    EXPECT_TRUE(viewer_->EditReportMemo(QStringLiteral("NOTE"), QStringLiteral("one\r\ntwo")));
    EXPECT_EQ(viewer_->mrwReport1.MemoByName(QStringLiteral("Note"))->Memo, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_FALSE(viewer_->EditReportMemo(QStringLiteral("Missing"), QStringList{QStringLiteral("x")}));
    // The report holds no image object, so the result is false.
    EXPECT_FALSE(viewer_->EditReportImage(QStringLiteral("Logo"), root_.filePath(QStringLiteral("none.png"))));
}
