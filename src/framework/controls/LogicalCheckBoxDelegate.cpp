/*
 * Draws and flips check boxes for the cells that the predicate given at construction picks, and
 * hands the rest to the base delegate. Painting, editor creation and event handling each ask that
 * predicate afresh, so it must give the same answer for a cell throughout. A flip reads the edit
 * role, reverses it and goes through WriteFlip, which a subclass can override.
 */
#include "framework/controls/LogicalCheckBoxDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TLogicalCheckBoxDelegate::TLogicalCheckBoxDelegate(TIsCheckBox isCheckBox, QObject* parent)
    : QStyledItemDelegate(parent), isCheckBox_(std::move(isCheckBox)) {}

bool TLogicalCheckBoxDelegate::IsChecked(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Anything other than the checked text, null and blank included, counts as unchecked; " t "
    // counts as checked.
    return value.toString().trimmed().compare(CheckedValue(), Qt::CaseInsensitive) == 0;
}

void TLogicalCheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    if (!isCheckBox_ || !isCheckBox_(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // With the text gone, the style still paints the cell's background, selection and focus under
    // the box.
    cell.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

    QStyleOptionButton box;
    box.state = QStyle::State_Enabled;
    box.state |= IsChecked(index.data(Qt::EditRole)) ? QStyle::State_On : QStyle::State_Off;
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    // Moves the indicator so that its centre meets the cell's. A 16 by 16 indicator at (0,0) has
    // its centre at (7,7); in a cell whose centre is (129,31) it is drawn at (122,24).
    box.rect = QRect(option.rect.center() - indicator.center() + indicator.topLeft(), indicator.size());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

QWidget* TLogicalCheckBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    if (isCheckBox_ && isCheckBox_(index))
        return nullptr;  // the box flips in place
    return QStyledItemDelegate::createEditor(parent, option, index);
}

bool TLogicalCheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!isCheckBox_ || !isCheckBox_(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (!(model->flags(index) & Qt::ItemIsEditable))
        return false;
    // a grid that lets nobody edit (no edit triggers) keeps its boxes as they are
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        view && view->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    bool flip = false;
    // Only the release flips, so one click makes one change; the press returns false and stays
    // with the view for selecting the cell.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        flip = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        flip = key->key() == Qt::Key_Space || key->key() == Qt::Key_Select;
    }
    if (!flip)
        return false;
    const QVariant value = index.data(Qt::EditRole);
    const bool checked = IsChecked(value);
    // A boolean cell flips its value; a logical text cell ("T" or "F") its text.
    if (value.typeId() == QMetaType::Bool)
        return WriteFlip(model, index, !checked);
    // Blank or unknown text reads as unchecked, so its first flip writes "T".
    return WriteFlip(model, index, checked ? UncheckedValue() : CheckedValue());
}

// The result becomes editorEvent's own, so a write the model refuses leaves the event unhandled.
bool TLogicalCheckBoxDelegate::WriteFlip(QAbstractItemModel* model, const QModelIndex& index, const QVariant& value) {
    return model->setData(index, value, Qt::EditRole);
}
