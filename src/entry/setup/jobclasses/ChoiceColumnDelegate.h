#pragma once
// A grid column whose cells are edited in an editable combo of choices read when the editor opens
// (so that choices just entered through "Enter/Edit Lookup Values" are offered); a typed value is kept
// as typed.
#include "entry/EntryExport.h"

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

class OSTRIVO_ENTRY_EXPORT TChoiceColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TChoiceColumnDelegate(std::function<QStringList()> choices, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<QStringList()> choices_;
};
