/*
 * Tests the query editor's grid directly, without the dialog around it. SetPowerQuery loads a
 * document's step into grid columns, drops and menu actions change columns and step, and SaveQuery
 * writes the grid back into the step. Each column's Index cell ties it to a value of the step, so
 * many checks compare the headers in the grid with the step's list of values. FileSave then
 * carries the design on to a source document or to a file.
 */
#include "../sql/QueryFixture.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/model/Model.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "shell/mainwindow/FileChoice.h"

#include <QAction>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mpq_grid;

class QueryEditorTest : public QueryFixture {
protected:
    // The hook reads answer_ when a message appears, not when it is set up, so a test can switch
    // between Cancel and OK halfway. Loading the editor is left to the tests, because some of them
    // fill the step first.
    void SetUp() override {
        QueryFixture::SetUp();
        TDialogTestHook::SetHandler([this](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{answer_, {}}); });
        member_ = Add("Member");
        editor_.resize(900, 600);
    }
    QTableWidget* Grid() { return editor_.Grid(); }
    QString Cell(int column, int row) { return GridCell(Grid(), column, row); }
    // A point inside a grid column (0: the title column) of the Header row.
    QPoint At(int column) {
        return {Grid()->columnViewportPosition(column) + 3, Grid()->rowViewportPosition(Header) + 3};
    }
    // The row of a table's field in its table window (row 0 is "*").
    int FieldRow(const QString& alias, const char* field) {
        return Step().TableByAlias(alias)->GetFieldAliasIndex(QString::fromLatin1(field)) + 1;
    }
    // Value headers from column 1 on. Empty columns at the end are dropped, but a gap between
    // values stays as an empty string, which is how an inserted blank column shows up.
    QStringList Headers() {
        QStringList headers;
        for (int column = 1; column < Grid()->columnCount(); ++column)
            headers << Cell(column, Header);
        while (!headers.isEmpty() && headers.last().isEmpty())
            headers.removeLast();
        return headers;
    }
    // The step as the text lines that would go to a file, so one comparison covers all that is
    // saved.
    QStringList StepText() {
        document_->SaveFileItems();
        return document_->FileItems;
    }

    TDialogTestScope dialogs_;
    TModalResult answer_ = mrOk;
    TmpqQueryEditor editor_;
    QString member_;
};

TEST_F(QueryEditorTest, LoadingThenSavingLeavesTheStepAsItWas) {
    TmpqQueryValue& last = Value(member_, "LAST_NAME", "Last");
    last.Sort = mpqSortDescending;
    last.Width = 17;
    last.AddFilter(1, mpqFilterBetween, QStringLiteral("A|M|"), false);
    // Slot 2 is left empty on purpose, so the round trip also shows that filters keep their slots
    // and do not close up.
    last.AddFilter(3, mpqFilterEqual, QStringLiteral("[Name]|"), false);
    TmpqQueryValue& born = Value(member_, "BORN", "Born");
    born.DataType = TFieldType::ftDate;
    born.Show = mpqHideMax;
    born.AddFilter(2, mpqFilterLT, QStringLiteral("TODAY|"), true);
    // A value without a table: the expression stands on its own, and the type comes from neither a
    // field nor a filter.
    Step().AddValue(QString(), QStringLiteral("Member_1.RATE * 2"), QStringLiteral("Double"));
    const QStringList before = StepText();
    editor_.SetPowerQuery(document_.get());
    EXPECT_EQ(Headers(), (QStringList{"Last", "Born", "Double"}));
    EXPECT_EQ(Cell(1, mpq_grid::Sort), QStringLiteral("Descending"));
    EXPECT_EQ(Cell(1, FirstFilter), QStringLiteral("BETWEEN \"A\" AND \"M\""));
    // The rows after Pos hold the raw filters, so Pos + 3 is slot 3. F or T gives the flag passed
    // to AddFilter, and the number is the operator: 0 for equal here, 4 for less than in the next
    // check.
    EXPECT_EQ(Cell(1, Pos + 3), QStringLiteral("F0|[Name]|"));
    EXPECT_EQ(Cell(2, Pos + 2), QStringLiteral("T4|TODAY|"));
    EXPECT_FALSE(editor_.IsChanged());
    ASSERT_TRUE(editor_.SaveQuery());
    EXPECT_EQ(StepText(), before);
}

TEST_F(QueryEditorTest, DroppedFieldsBecomeValuesWhereTheyLand) {
    editor_.SetPowerQuery(document_.get());
    // The "*" row: every field, consecutive columns, unique headers.
    editor_.grdValuesDragDrop(At(1), member_, 0);
    const QStringList all{"Member_id", "Last_name", "First_name", "Status", "Born", "Rate"};
    EXPECT_EQ(Headers(), all);
    EXPECT_TRUE(editor_.IsChanged());
    editor_.grdValuesDragDrop(At(0), member_, FieldRow(member_, "LAST_NAME"));
    EXPECT_EQ(Cell(7, Header), QStringLiteral("Last_name_1")) << "the title column fills the first empty column";
    // The Index cell leads from the column to its value in the step, so both must carry the same
    // header.
    EXPECT_EQ(Step().Value(Cell(7, Index).toInt())->ValueAlias(), QStringLiteral("Last_name_1"));
    // On a filled column: inserted there, the others move right.
    editor_.grdValuesDragDrop(At(2), member_, FieldRow(member_, "RATE"));
    // Last_name stood in column 2 and has moved to 3. The new column is called Rate_1 because Rate
    // is already taken.
    EXPECT_EQ(Headers().mid(0, 3), (QStringList{"Member_id", "Rate_1", "Last_name"}));
    EXPECT_EQ(Cell(2, Table), member_);
    EXPECT_EQ(Cell(2, Field), QStringLiteral("RATE")) << "the field, under the header the step made of it";
    EXPECT_EQ(Cell(2, Show), QStringLiteral("Show"));
    // Six from "*", one dropped on the title column and one inserted.
    EXPECT_EQ(Step().ListValues().size(), 8);
}

TEST_F(QueryEditorTest, WithNoEmptyColumnTheGridGrowsByTen) {
    editor_.SetPowerQuery(document_.get());
    // The title column and two value columns. Two drops fill them, so the third finds no room and
    // the grid goes from 3 to 13 columns.
    Grid()->setColumnCount(3);
    editor_.grdValuesDragDrop(At(1), member_, FieldRow(member_, "MEMBER_ID"));
    editor_.grdValuesDragDrop(At(0), member_, FieldRow(member_, "STATUS"));
    ASSERT_EQ(Headers(), (QStringList{"Member_id", "Status"}));
    editor_.grdValuesDragDrop(At(0), member_, FieldRow(member_, "BORN"));
    EXPECT_EQ(Grid()->columnCount(), 13);
    EXPECT_EQ(Cell(3, Header), QStringLiteral("Born"));
}

TEST_F(QueryEditorTest, GridOnlyColumnsBecomeValuesOnSaveAndLeaveNoneWhenDeleted) {
    editor_.SetPowerQuery(document_.get());
    editor_.grdValuesDragDrop(At(1), member_, FieldRow(member_, "RATE"));
    // A column typed into the grid that is not a value yet.
    SetGridCell(Grid(), 2, Header, QStringLiteral("Twice"));
    SetGridCell(Grid(), 2, Field, QStringLiteral("Member_1.RATE * 2"));
    // An index of -2 marks a column that exists only in the grid. Saving makes a value of it and
    // replaces the -2 with the value's real index.
    SetGridCell(Grid(), 2, Index, QStringLiteral("-2"));
    SetGridCell(Grid(), 3, Header, QStringLiteral("Thrice"));
    SetGridCell(Grid(), 3, Field, QStringLiteral("Member_1.RATE * 3"));
    SetGridCell(Grid(), 3, Index, QStringLiteral("-2"));
    Grid()->setCurrentCell(Header, 3);
    editor_.DeleteValue();
    EXPECT_EQ(Step().ListValues(), QStringList{"Rate"}) << "deleting a grid-only column touches no value";
    // 31 is the title column plus thirty value columns.
    EXPECT_EQ(Grid()->columnCount(), 31) << "at least thirty value columns stay";
    ASSERT_TRUE(editor_.SaveQuery());
    EXPECT_EQ(Step().ListValues(), (QStringList{"Rate", "Twice"}));
    EXPECT_EQ(Cell(2, Index).toInt(), Step().GetValueAliasIndex(QStringLiteral("Twice")));
    EXPECT_EQ(Step().Value(Cell(2, Index).toInt())->Expression, QStringLiteral("Member_1.RATE * 2"));
    // Positions count from 0, while grid column 0 holds the titles, so column 2 has position 1.
    EXPECT_EQ(Step().Value(Cell(2, Index).toInt())->Position, 1);
    // Removing a real value marks it deleted.
    Grid()->setCurrentCell(Header, 1);
    editor_.DeleteValue();
    EXPECT_EQ(Step().ListValues(), QStringList{"Twice"});
}

TEST_F(QueryEditorTest, HeadersDifferingOnlyInCaseAskBeforeSaving) {
    editor_.SetPowerQuery(document_.get());
    editor_.grdValuesDragDrop(At(1), member_, FieldRow(member_, "LAST_NAME"));
    editor_.grdValuesDragDrop(At(0), member_, FieldRow(member_, "FIRST_NAME"));
    SetGridCell(Grid(), 2, Header, QStringLiteral("last_name"));
    // A second change to the same column. If Cancel let part of the grid through, the step's Show
    // setting would reveal it below.
    SetGridCell(Grid(), 2, ShowNo, QString::number(int(mpqHide)));
    answer_ = mrCancel;
    EXPECT_FALSE(editor_.SaveQuery());
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.startsWith(QStringLiteral("Error: The [Last_name] Header is duplicated. Delete this value?")));
    EXPECT_EQ(Headers(), (QStringList{"Last_name", "last_name"})) << "Cancel leaves the grid";
    EXPECT_EQ(Step().Value(1)->Show, mpqShow) << "and saves nothing";
    answer_ = mrOk;
    EXPECT_TRUE(editor_.SaveQuery());
    // The first of the two columns is the one examined, so "Last_name" goes and the "last_name"
    // typed over First_name stays.
    EXPECT_EQ(Headers(), QStringList{"last_name"}) << "OK deletes the column examined and goes on";
    EXPECT_EQ(Step().ListValues(), QStringList{"last_name"});
}

TEST_F(QueryEditorTest, FiltersAreShownByTheirOperatorAndType) {
    editor_.SetPowerQuery(document_.get());
    // A raw filter is an operator number followed by operands, each closed by a bar. Text is
    // quoted, while numbers, BLANK in either case and the date operands are not. Operator 0 joins
    // its operands with OR, 13 with AND. In "0|Lee|tail" the last part has no closing bar and is
    // dropped, leaving = "Lee".
    struct Case {
        const char* raw;
        TFieldType type;
        const char* shown;
    } cases[] = {
        {"0|Smith|Jones|", TFieldType::ftString, "= \"Smith\" OR \"Jones\""},
        {"1|A|M|", TFieldType::ftString, "BETWEEN \"A\" AND \"M\""},
        {"1|1|9|", TFieldType::ftInteger, "BETWEEN 1 AND 9"},
        {"0|BLANK|blank|x|", TFieldType::ftString, "= BLANK OR blank OR \"x\""},
        {"4|today|[Day]|Day]|", TFieldType::ftDate, "< today OR [Day] OR Day]"},
        {"13|ab|cd|", TFieldType::ftString, "NOT CONTAINING \"ab\" AND \"cd\""},
        {"0|Lee|tail", TFieldType::ftString, "= \"Lee\""},
        {"", TFieldType::ftString, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(editor_.ShowFilter(QString::fromUtf8(c.raw), c.type), QString::fromUtf8(c.shown));
    }
    QStringList items;
    EXPECT_EQ(TmpqQueryEditor::ParseFilter(QStringLiteral("7|a|b|"), &items), mpqFilterContaining);
    EXPECT_EQ(items, (QStringList{"a", "b"}));
}

TEST_F(QueryEditorTest, TheGridsMenuInsertsAndRemovesValues) {
    editor_.SetPowerQuery(document_.get());
    editor_.grdValuesDragDrop(At(1), member_, FieldRow(member_, "LAST_NAME"));
    editor_.grdValuesDragDrop(At(0), member_, FieldRow(member_, "RATE"));
    QStringList items;
    // The order of the visible items also matters further down, where insert and remove are
    // triggered as actions 0 and 1.
    for (QAction* action : Grid()->actions())
        if (action->isVisible())
            items << action->text();
    // "Edit Properties" opens the installed value editor.
    EXPECT_EQ(items, (QStringList{"&Insert Value", "&Remove Value", "Edit Properties"}));
    Grid()->setCurrentCell(Header, 1);
    Grid()->actions().at(0)->trigger();
    // The blank column goes in at the current one and pushes the others right, so Last_name is now
    // in column 2, where the removal aims.
    EXPECT_EQ(Headers(), (QStringList{"", "Last_name", "Rate"}));
    Grid()->setCurrentCell(Header, 2);
    Grid()->actions().at(1)->trigger();
    EXPECT_EQ(Headers(), (QStringList{"", "Rate"}));
    EXPECT_EQ(Step().ListValues(), QStringList{"Rate"});
}

TEST_F(QueryEditorTest, SavingFollowsTheSaveMethod) {
    editor_.SetPowerQuery(document_.get());
    TmpqPowerQuery source;
    // Receives the design under the form method. It starts without queries, so a count of 0 or 1
    // shows whether a save reached it.
    editor_.SourceQuery = &source;
    editor_.grdValuesDragDrop(At(1), member_, FieldRow(member_, "RATE"));
    // Without EnableSave a save answers true at once and writes nothing.
    editor_.EnableSave = false;
    EXPECT_TRUE(editor_.FileSave());
    EXPECT_EQ(source.GetQueryCount(), 0);
    EXPECT_TRUE(editor_.IsChanged());
    editor_.EnableSave = true;
    editor_.SaveMethod = mpqSaveForm;
    EXPECT_TRUE(editor_.FileSave());
    ASSERT_EQ(source.GetQueryCount(), 1);
    EXPECT_EQ(source.Query(0)->ListValues(), QStringList{"Rate"});
    EXPECT_FALSE(editor_.IsChanged());
    // The file method without a file name asks where: Cancel saves nothing, a name is kept. A plain
    // save of an unchanged design needs nothing and asks nothing.
    editor_.SaveMethod = mpqSaveFile;
    QTemporaryDir dir;
    QString answer;
    TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest&) { return answer; });
    // The save just before cleared the changed mark, so this one returns true without a file
    // choice.
    EXPECT_TRUE(editor_.FileSave());
    EXPECT_TRUE(TFileChoiceTestHook::Requests().empty());
    editor_.SetChanged(true);
    // The hook still answers with an empty name, which counts as Cancel: the save reports false
    // and FileName stays empty.
    EXPECT_FALSE(editor_.FileSave());
    EXPECT_EQ(editor_.FileName, QString());
    answer = dir.filePath(QStringLiteral("Rates"));
    EXPECT_TRUE(editor_.FileSave());
    // The chosen name had no extension, and .mpq was added to it.
    EXPECT_EQ(editor_.FileName, dir.filePath(QStringLiteral("Rates.mpq")));
    EXPECT_TRUE(QFile::exists(editor_.FileName));
    EXPECT_EQ(TFileChoiceTestHook::Requests().back().Title, QStringLiteral("Save As"));
    // The handler refers to the local variable answer, so it is removed before that variable goes
    // out of scope.
    TFileChoiceTestHook::Reset();
}
