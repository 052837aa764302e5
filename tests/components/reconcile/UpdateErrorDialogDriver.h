#pragma once
// Driving the two update-error dialogs as a person would: waiting for the modal dialog, reading the
// grid, clicking items and typing into a cell.
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include "support/ModalDialogDriver.h"
#include <functional>
#include <gtest/gtest.h>

namespace update_error_dialogs {

using modal_dialogs::WhenModal;

inline QStringList Titles(const QTableWidget* grid) {
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c)
        titles << (grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString());
    return titles;
}

// The grid's rows, each as its cells' texts.
inline std::vector<QStringList> Rows(const QTableWidget* grid) {
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows.push_back(cells);
    }
    return rows;
}

inline int RowOf(const QTableWidget* grid, const QString& fieldName) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->text() == fieldName)
            return r;
    return -1;
}

inline void Key(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

// Selects the cell and types `text` followed by Enter, as far as the grid lets anyone type there.
// Returns false when typing opened no editor.
inline bool TypeIntoCell(QTableWidget* grid, int row, int column, const QString& text) {
    grid->setCurrentCell(row, column);
    if (text.isEmpty())
        return false;
    Key(grid, 0, text.left(1));
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : grid->viewport()->findChildren<QLineEdit*>())
        if (candidate->isVisible())
            editor = candidate;
    if (!editor)
        return false;
    for (QChar c : text.mid(1))
        Key(editor, 0, QString(c));
    Key(editor, Qt::Key_Return);
    // The grid commits the editor's text on its next turn of the event loop.
    QCoreApplication::processEvents();
    return true;
}

}  // namespace update_error_dialogs
