#include "shell/mainwindow/commands/EditCommands.h"

#include "platform/data/DataSetModel.h"
#include "platform/data/Field.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

enum class TEditOp { Copy, Cut, Paste };

QLineEdit* LineEditOf(QWidget* control) {
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->findChild<QLineEdit*>();
    return nullptr;
}

bool ClipboardHasText() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

// The field behind the grid's current cell, when the grid shows a data set.
TField* CurrentField(QAbstractItemView* grid) {
    auto* model = qobject_cast<TDataSetModel*>(grid->model());
    const QModelIndex index = grid->currentIndex();
    if (!model || !index.isValid())
        return nullptr;
    return model->FieldForColumn(index.column());
}

bool GridCellWritable(QAbstractItemView* grid) {
    const QModelIndex index = grid->currentIndex();
    if (!index.isValid() || grid->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    if (!(grid->model()->flags(index) & Qt::ItemIsEditable))
        return false;
    TField* field = CurrentField(grid);
    return !field || !field->ReadOnly();
}

QLineEdit* ShownCellEditor(QAbstractItemView* grid) {
    for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// The cell editor, after editing began (as the key F2 would begin it) when it had not.
QLineEdit* OpenCellEditor(QAbstractItemView* grid) {
    const QModelIndex index = grid->currentIndex();
    if (!index.isValid())
        return nullptr;
    if (QLineEdit* editor = ShownCellEditor(grid))
        return editor;
    if (GridCellWritable(grid))
        grid->edit(index);
    return ShownCellEditor(grid);
}

void GridCommand(QAbstractItemView* grid, TEditOp op) {
    if (QLineEdit* editor = OpenCellEditor(grid)) {
        editor->selectAll();
        switch (op) {
        case TEditOp::Copy: editor->copy(); break;
        case TEditOp::Cut: editor->cut(); break;
        case TEditOp::Paste: editor->paste(); break;
        }
        return;
    }
    // A cell that cannot be edited can still be copied.
    if (op == TEditOp::Copy && grid->currentIndex().isValid())
        QApplication::clipboard()->setText(grid->currentIndex().data(Qt::DisplayRole).toString());
}

void Command(QWidget* control, TEditOp op) {
    if (!control)
        return;
    try {
        if (auto* grid = qobject_cast<QAbstractItemView*>(control)) {
            GridCommand(grid, op);
        } else if (QLineEdit* line = LineEditOf(control)) {
            if (op == TEditOp::Copy)
                line->copy();
            else if (op == TEditOp::Cut)
                line->cut();
            else
                line->paste();
        } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
            if (op == TEditOp::Copy)
                text->copy();
            else if (op == TEditOp::Cut)
                text->cut();
            else
                text->paste();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
            if (op == TEditOp::Copy)
                plain->copy();
            else if (op == TEditOp::Cut)
                plain->cut();
            else
                plain->paste();
        }
    } catch (...) {
        // A clipboard command never reports errors.
    }
}

}  // namespace

QWidget* EditTargetOf(QWidget* focused) {
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(w))
            return w;
        if (w->isWindow())
            break;
    }
    if (LineEditOf(focused) || qobject_cast<QTextEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused))
        return focused;
    return nullptr;
}

TEditCommandState EditCommandStateOf(QWidget* control) {
    TEditCommandState state;
    if (!control)
        return state;
    if (auto* grid = qobject_cast<QAbstractItemView*>(control)) {
        const QModelIndex index = grid->currentIndex();
        const bool hasValue = index.isValid() && !index.data(Qt::DisplayRole).toString().isEmpty();
        const bool writable = GridCellWritable(grid);
        state.CopyEnabled = hasValue;
        state.CutEnabled = hasValue && writable;
        state.PasteEnabled = writable && ClipboardHasText();
        return state;
    }
    bool hasText = false, writable = false;
    if (QLineEdit* line = LineEditOf(control)) {
        hasText = !line->text().isEmpty();
        writable = !line->isReadOnly() && line->isEnabled();
        state.UndoEnabled = line->isUndoAvailable();
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        hasText = !text->document()->isEmpty();
        writable = !text->isReadOnly();
        state.UndoEnabled = text->document()->isUndoAvailable();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        hasText = !plain->document()->isEmpty();
        writable = !plain->isReadOnly();
        state.UndoEnabled = plain->document()->isUndoAvailable();
    } else {
        return state;
    }
    state.CopyEnabled = hasText;
    state.CutEnabled = hasText && writable;
    state.PasteEnabled = writable && ClipboardHasText();
    return state;
}

void EditCopy(QWidget* control) { Command(control, TEditOp::Copy); }
void EditCut(QWidget* control) { Command(control, TEditOp::Cut); }
void EditPaste(QWidget* control) { Command(control, TEditOp::Paste); }

void EditUndo(QWidget* control) {
    if (QLineEdit* line = LineEditOf(control))
        line->undo();
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        text->undo();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->undo();
}
