/*
 * Edits a cell through an editable combo: the choices are fetched as the editor is created, the
 * cell's text is put in, and the text standing there at the end is written back.
 */
#include "entry/setup/jobclasses/ChoiceColumnDelegate.h"

#include <QComboBox>

TChoiceColumnDelegate::TChoiceColumnDelegate(std::function<QStringList()> choices, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)) {}

QWidget* TChoiceColumnDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("ChoiceEditor"));
    combo->setEditable(true);
    // The blank entry lets the user empty the cell from the list.
    combo->addItem(QString());
    combo->addItems(choices_ ? choices_() : QStringList());
    return combo;
}

void TChoiceColumnDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // An editable combo takes text that is not among its entries, so an older value outside the
    // choices survives opening the editor.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentText(index.data(Qt::EditRole).toString());
}

void TChoiceColumnDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
}
