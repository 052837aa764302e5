#pragma once
// Shows logical columns ("T" or "F") and boolean columns of a grid as check boxes: a click or the space
// bar on an editable cell flips the value. Other columns are drawn and edited as usual.
#include "framework/FrameworkExport.h"

#include <QStyledItemDelegate>
#include <functional>

class OSTRIVO_FRAMEWORK_EXPORT TLogicalCheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using TIsCheckBox = std::function<bool(const QModelIndex& index)>;
    TLogicalCheckBoxDelegate(TIsCheckBox isCheckBox, QObject* parent = nullptr);

    // The values of a checked and an unchecked logical text box (a boolean box holds true or false).
    static QString CheckedValue() { return QStringLiteral("T"); }
    static QString UncheckedValue() { return QStringLiteral("F"); }
    static bool IsChecked(const QVariant& value);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    // Stores a flipped box's new value (the model's own edit, posted at once, unless a grid keeps
    // its edits in the record until the row is posted).
    virtual bool WriteFlip(QAbstractItemModel* model, const QModelIndex& index, const QVariant& value);

private:
    TIsCheckBox isCheckBox_;
};
