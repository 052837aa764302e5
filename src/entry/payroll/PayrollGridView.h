#pragma once
// The payment grid's view and model: Tab passes over the columns without a tab stop (the subtotal and
// the pay comment), and the title of the column the rows are sorted by is aqua.
#include "entry/EntryExport.h"
#include "components/grid/tvnGridModel.h"

#include <QSet>
#include <QString>
#include <QTableView>
#include <functional>

class OSTRIVO_ENTRY_EXPORT TPayrollGridModel : public TtvnGridModel {
    Q_OBJECT
public:
    using TtvnGridModel::TtvnGridModel;
    // The rows' current index field names (the sort column).
    std::function<QString()> SortFieldNames;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The basic dues' cell opens its expander (the parts are shown, never written) though the
    // column is calculated.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

class OSTRIVO_ENTRY_EXPORT TPayrollGridView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    // The fields whose columns Tab passes over.
    static const QStringList& NoTabStopFields();
    // Reads which columns have no tab stop (after the rows open and after a column move).
    void TabStopFix();
    const QSet<int>& NoTabStopColumns() const { return noTabStop_; }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    QSet<int> noTabStop_;
};
