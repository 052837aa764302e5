/*
 * Runs the grid helpers on a small text table and compares the whole table afterwards, then covers
 * a combo laid over a cell, the export of selected rows and the facts read from data sets. Grid
 * builds a new table for each use, and Rows flattens one into strings, so a single comparison
 * catches both wrong cells and a wrong shape. The data set test at the end stands apart and needs
 * no grid.
 */
#include "querywriter/vocabulary/GridRoutines.h"
#include "support/OpenedUrls.h"

#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// A grid of rows "a", "b", "c" with two columns ("a1", "a2", ...).
std::unique_ptr<QTableWidget> Grid() {
    auto grid = std::make_unique<QTableWidget>(3, 2);
    // SetGridCell and GridCell take the column before the row, the reverse of Qt's own item(row,
    // column).
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            SetGridCell(grid.get(), column, row, QString(QChar(u'a' + row)) + QString::number(column + 1));
    return grid;
}

// Sizes are read from the grid as it stands, so added or removed rows and columns show up. An
// empty cell leaves nothing beside its comma: "b1," is a row whose second cell is blank.
QStringList Rows(QTableWidget* grid) {
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->columnCount(); ++column)
            cells << GridCell(grid, column, row);
        rows << cells.join(u',');
    }
    return rows;
}

}  // namespace

TEST(GridRoutines, RowsAndColumnsMoveAsTheDesignerMovesThem) {
    struct Case {
        const char* name;
        std::function<void(QTableWidget*)> act;
        QStringList expected;
    };
    // An inserted row takes its first cell from the row it pushes down: before row 1 that gives
    // "b1,", after row 1 it gives "c1,". An inserted column stays blank. Clearing from column 1,
    // row 1 empties that column downwards and leaves "a2" above. The target of a row move is the
    // final position, so 0 to 2 puts "a" last.
    const Case table[] = {
        {"insert before the current row", [](QTableWidget* g) { g->setCurrentCell(1, 0); GridInsertRow(g, false); },
         {"a1,a2", "b1,", "b1,b2", "c1,c2"}},
        {"insert after it", [](QTableWidget* g) { g->setCurrentCell(1, 0); GridInsertRow(g, true); },
         {"a1,a2", "b1,b2", "c1,", "c1,c2"}},
        {"delete the current row", [](QTableWidget* g) { g->setCurrentCell(0, 0); GridDeleteRow(g); }, {"b1,b2", "c1,c2"}},
        {"insert a column", [](QTableWidget* g) { GridInsertColumn(g, 1, false); }, {"a1,,a2", "b1,,b2", "c1,,c2"}},
        {"delete a column", [](QTableWidget* g) { GridDeleteColumn(g, 0); }, {"a2", "b2", "c2"}},
        {"clear from a cell on", [](QTableWidget* g) { GridClearFrom(g, 1, 1); }, {"a1,a2", "b1,", "c1,"}},
        {"move a row down", [](QTableWidget* g) { GridMoveRow(g, 0, 2); }, {"b1,b2", "c1,c2", "a1,a2"}},
        {"move a row up", [](QTableWidget* g) { GridMoveRow(g, 2, 0); }, {"c1,c2", "a1,a2", "b1,b2"}},
        {"nothing for no grid", [](QTableWidget*) { GridInsertRow(nullptr, true); GridDeleteRow(nullptr); },
         {"a1,a2", "b1,b2", "c1,c2"}},
    };
    for (const Case& c : table) {
        auto grid = Grid();
        c.act(grid.get());
        EXPECT_EQ(Rows(grid.get()), c.expected) << c.name;
    }
}

TEST(GridRoutines, ACellsComboShowsItsText) {
    auto grid = Grid();
    QComboBox combo;
    combo.addItems({QStringLiteral("a2"), QStringLiteral("b2")});
    GridEditOn(grid.get());
    // The combo picks the entry equal to the cell's text and is made two pixels wider than the
    // given rectangle, 50 becoming 52. The grid must end without edit triggers, so that its own
    // cell editor does not open under the combo.
    GridPlaceCombo(grid.get(), 1, 1, &combo, QRect(10, 20, 50, 18));
    EXPECT_EQ(combo.currentText(), QStringLiteral("b2"));
    EXPECT_EQ(combo.geometry(), QRect(10, 20, 52, 18));
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(GridRoutines, TheSelectedRowsGoToASpreadsheet) {
    // This must exist before the export, which opens the written file and would otherwise not be
    // recorded here.
    TOpenedUrls opened;
    auto grid = Grid();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::MultiSelection);
    grid->selectRow(1);
    const QString file = ExportGridToSylk(grid.get());
    ASSERT_TRUE(file.endsWith(QStringLiteral(".slk")));
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_EQ(opened.Urls.front().toLocalFile(), file);
    QFile sylk(file);
    ASSERT_TRUE(sylk.open(QIODevice::ReadOnly));
    // Rows are numbered by their place in the export, not in the grid: the selected grid row 1 is
    // written as Y1. Lines end in CR LF.
    EXPECT_EQ(sylk.readAll(), QByteArray("ID;POstrivo\r\nC;Y1;X1;K\"b1\"\r\nC;Y1;X2;K\"b2\"\r\nE\r\n"));
    sylk.remove();
}

#include "db/access/NoBDEDataSets.h"
#include "platform/data/ClientDataSet.h"
#include "querywriter/vocabulary/DataSetNames.h"

TEST(DataSetNames, QueriesNameTheirStatementAndConnection) {
    TQuery query;
    TClientDataSet memory;
    EXPECT_FALSE(HasDatabaseName(&query));
    // A memory data set counts as having its database name although the name reads as empty below;
    // only a query without one answers false.
    EXPECT_TRUE(HasDatabaseName(&memory));
    query.SetDatabaseName(QStringLiteral("Ostrivo32Q"));
    query.SetSQLText(QStringLiteral("select 1 from RDB$DATABASE"));
    EXPECT_EQ(DataSetDatabaseName(&query), QStringLiteral("Ostrivo32Q"));
    EXPECT_EQ(DataSetDatabaseName(&memory), QString());
    // This is an ASSERT because the pointer is used next. Data sets without a statement give null,
    // so callers have to check.
    ASSERT_NE(DataSetSQL(&query), nullptr);
    EXPECT_EQ(DataSetSQL(&query)->join(u' '), QStringLiteral("select 1 from RDB$DATABASE"));
    EXPECT_EQ(DataSetSQL(&memory), nullptr);
}
