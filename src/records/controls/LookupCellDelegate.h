#pragma once
// Lookup columns of a record screen's grid: the cell of a registered field is edited in an editable
// combo holding the codes of its code table (read when the cell editor opens, each with its
// description as tip); a typed value is kept as typed. Every other cell, and the painting, stay with
// the grid's own delegate. Columns are matched by field name, so they may be moved or hidden. A
// column whose choices depend on the record shown (an employer's own contracts, say) takes them from
// a function asked each time its cell editor opens.
#include "records/RecordsExport.h"

#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class TtvnDBGrid;

class OSTRIVO_RECORDS_EXPORT TLookupCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Installs itself as the grid's delegate.
    explicit TLookupCellDelegate(TtvnDBGrid* grid);

    void AddLookup(const QString& field, const QString& table, const QString& codeField,
                   const QString& descriptionField = QString());

    struct TChoice {
        QString Code, Description;
    };
    using TChoices = std::function<std::vector<TChoice>()>;
    void AddChoices(const QString& field, TChoices choices);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct TLookup {
        QString Table, CodeField, DescriptionField;
        TChoices Choices;
    };
    const TLookup* LookupOf(const QModelIndex& index) const;
    TtvnDBGrid* grid_;
    QPointer<QAbstractItemDelegate> previous_;
    QHash<QString, TLookup> lookups_;
};
