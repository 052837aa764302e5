/*
 * Marks the heading of the sort column and opens the basic dues cell for editing in the model, and
 * steers Tab in the view. The view remembers column numbers, not field names, so TabStopFix must
 * run again when columns change places; moveCursor reads only that set.
 */
#include "entry/payroll/PayrollGridView.h"

#include "platform/data/Field.h"

#include <QColor>
#include <QHeaderView>

QVariant TPayrollGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::BackgroundRole && SortFieldNames) {
        TField* field = FieldForColumn(section);
        // The whole order is compared, so only a sort by one field is marked: "HOURS" marks its
        // column, "HOURS;GROSS" marks neither.
        if (field && field->FieldName().compare(SortFieldNames(), Qt::CaseInsensitive) == 0)
            return QColor(Qt::cyan);
    }
    return TtvnGridModel::headerData(section, orientation, role);
}

Qt::ItemFlags TPayrollGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = TtvnGridModel::flags(index);
    if (TField* field = FieldForColumn(index.column());
        field && field->FieldName().compare(QLatin1String("CALC_BASIC"), Qt::CaseInsensitive) == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

const QStringList& TPayrollGridView::NoTabStopFields() {
    static const QStringList fields = {QStringLiteral("SubTotal"), QStringLiteral("PAY_COMMENT")};
    return fields;
}

void TPayrollGridView::TabStopFix() {
    noTabStop_.clear();
    auto* grid = qobject_cast<TDataSetModel*>(model());
    if (!grid)
        return;
    for (int column = 0; column < grid->columnCount(); ++column)
        if (TField* field = grid->FieldForColumn(column); field && NoTabStopFields().contains(field->FieldName()))
            noTabStop_.insert(column);
}

QModelIndex TPayrollGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (action != MoveNext && action != MovePrevious)
        return next;
    // Passes over the columns without a tab stop, as far as one that has one.
    const QModelIndex start = currentIndex();
    // The base class steps from the current index, so each skipped cell is made current before
    // trying again. The guard ends the loop when no column has a tab stop.
    for (int guard = 0; next.isValid() && noTabStop_.contains(next.column()) && guard < model()->columnCount(); ++guard) {
        setCurrentIndex(next);
        next = QTableView::moveCursor(action, modifiers);
    }
    // This method only answers where to go, so the starting cell is restored.
    if (currentIndex() != start)
        setCurrentIndex(start);
    return next;
}
