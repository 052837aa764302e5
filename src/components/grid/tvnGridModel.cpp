#include "components/grid/tvnGridModel.h"

QVariant TtvnGridModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::BackgroundRole) {
        if (!index.isValid())
            return QVariant();
        QColor color = CellColor ? CellColor(index.row(), index.column()) : QColor();
        if (!color.isValid() && RowColor)
            color = RowColor(index.row());
        return color.isValid() ? QVariant(color) : QVariant();
    }
    return TDataSetModel::data(index, role);
}

QVariant TtvnGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && ColumnTitle) {
        QString title = ColumnTitle(section);
        if (!title.isEmpty())
            return title;
    }
    return TDataSetModel::headerData(section, orientation, role);
}
