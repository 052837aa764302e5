#pragma once
// The model of TtvnDBGrid: the data set model, with the grid's column titles in the header and the
// rows' change-status colours as their background.
#include "components/ComponentsExport.h"
#include "platform/data/DataSetModel.h"

#include <QColor>
#include <functional>

class OSTRIVO_COMPONENTS_EXPORT TtvnGridModel : public TDataSetModel {
    Q_OBJECT
public:
    explicit TtvnGridModel(QObject* parent = nullptr) : TDataSetModel(parent) {}

    // The title of a column's field (empty: the field's display label).
    std::function<QString(int column)> ColumnTitle;
    // The background of a row (invalid: none).
    std::function<QColor(int row)> RowColor;
    // The background of one cell, before the row's (invalid: the row's).
    std::function<QColor(int row, int column)> CellColor;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
