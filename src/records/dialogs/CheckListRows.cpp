/*
 * Shows a member's codes as a three-column check list and saves the ticks that changed. The data
 * set holds the working state: clicks and keys go to the type-ahead search, the grid is then
 * rebuilt from the data set, and the save compares each row's present flag with its earlier one.
 * Grid row and record number must stay in step, so the grid shows the records in data set order.
 */
#include "records/dialogs/CheckListRows.h"

#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "records/dialogs/TypeAheadSearch.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>

#include <QTableWidget>

void ShowCheckListRows(QTableWidget& grid, TDataSet& list, const TCheckListFields& fields, const QWidget& colours) {
    // The loop below moves the data set, so its position is kept here and put back at the end.
    const int current = list.RecNo();
    grid.setRowCount(0);
    for (list.First(); !list.Eof(); list.Next()) {
        const int row = grid.rowCount();
        grid.insertRow(row);
        const bool present = list.FieldByName(fields.Present)->AsBoolean();
        const QStringList cells{list.FieldByName(fields.Code)->AsString(), list.FieldByName(fields.Description)->AsString(),
                                QString()};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == 2)
                item->setCheckState(present ? Qt::Checked : Qt::Unchecked);
            // A code the member has is cyan across the whole row. Otherwise the tick column takes
            // the base colour and the two text columns the button colour.
            item->setBackground(present       ? QColor(Qt::cyan)
                                : column == 2 ? colours.palette().base().color()
                                              : colours.palette().button().color());
            item->setForeground(Qt::black);
            grid.setItem(row, column, item);
        }
    }
    // Records count from 1 and grid rows from 0: record 3 is grid row 2. Without a current record
    // nothing is selected.
    if (current > 0) {
        list.SetRecNo(current);
        grid.setCurrentCell(current - 1, 0);
    }
}

int WriteCheckListChanges(TDatabase& database, TDataSet& list, const TCheckListFields& fields, const QString& insertSql,
                          const QString& deleteSql, int memberTableID) {
    // Ends a pending edit before the loop leaves that row, so the comparison sees settled values.
    list.CheckBrowseMode();
    TTransactionScope scope(database);
    TQuery insert;
    insert.SetDatabaseName(database.DatabaseName);
    insert.SetSQLText(insertSql);
    TQuery remove;
    remove.SetDatabaseName(database.DatabaseName);
    remove.SetSQLText(deleteSql);
    int written = 0;
    for (list.First(); !list.Eof(); list.Next()) {
        const bool now = list.FieldByName(fields.Present)->AsBoolean();
        // Ticked now but not before runs the insert, the reverse runs the delete, and equal flags
        // are skipped. Two codes added and one taken away return 3.
        if (now == list.FieldByName(fields.WasPresent)->AsBoolean())
            continue;
        TQuery& statement = now ? insert : remove;
        statement.ParamByName(QStringLiteral("MTID")).SetAsInteger(memberTableID);
        statement.ParamByName(QStringLiteral("Code")).SetAsString(list.FieldByName(fields.Code)->AsString());
        statement.ExecSQL();
        ++written;
    }
    scope.Commit();
    return written;
}

QTableWidget* MakeCheckListGrid(QDialog& dialog, const QString& name, const QString& codeTitle, TDataSet& list,
                                TTypeAheadSearch& search, const std::function<void()>& showRows) {
    auto* grid = new QTableWidget(0, 3, &dialog);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({codeTitle, QStringLiteral("Description"), QStringLiteral("Yes/No")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->installEventFilter(&dialog);
    // The record is moved first, so that the space typed into the search acts on the clicked row.
    // The list and the search are held by reference and must outlive the grid; showRows is copied.
    QObject::connect(grid, &QTableWidget::cellClicked, &dialog, [&list, &search, showRows](int row, int column) {
        list.SetRecNo(row + 1);
        if (column == 2)
            search.KeyTyped(u' ');
        showRows();
    });
    return grid;
}

bool CheckListGridKey(QEvent& event, TTypeAheadSearch& search) {
    if (event.type() != QEvent::KeyPress)
        return false;
    auto& key = static_cast<QKeyEvent&>(event);
    // Both Enter keys become a carriage return. Keys whose text is not exactly one character, such
    // as the arrows, return false and stay with the grid.
    const QString text = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter ? QStringLiteral("\r") : key.text();
    return text.size() == 1 && search.KeyTyped(text.at(0));
}
