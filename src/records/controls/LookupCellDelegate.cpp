/*
 * Gives chosen grid columns a combo box as cell editor and leaves the other columns to the
 * delegate the grid had before. Lookups are registered by field name, and createEditor finds the
 * one for a cell through the grid's column. The editor's object name then tells setEditorData and
 * setModelData whether the combo is theirs or belongs to the previous delegate. Drawing, size and
 * geometry go to the previous delegate wherever there is one.
 */
#include "records/controls/LookupCellDelegate.h"

#include "components/grid/tvnDBGrid.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/genutil/GenUtilSQL.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/ClickGuard.h"

#include <QComboBox>

namespace {
// Marks the combos made here; the previous delegate may use a QComboBox of its own, so the
// widget's type alone would not tell them apart.
const QString kEditorName = QStringLiteral("LookupCellEditor");
}

TLookupCellDelegate::TLookupCellDelegate(TtvnDBGrid* grid)
    : QStyledItemDelegate(grid), grid_(grid), previous_(grid->itemDelegate()) {
    // previous_ is read in the initializer list, before this call replaces it; the other way round
    // the delegate would forward to itself.
    grid->setItemDelegate(this);
}

void TLookupCellDelegate::AddLookup(const QString& field, const QString& table, const QString& codeField,
                                    const QString& descriptionField) {
    // Names are stored in upper case and looked up the same way, so case does not matter. The
    // empty last member makes createEditor read the table.
    lookups_.insert(field.toUpper(), {table, codeField, descriptionField, {}});
}

void TLookupCellDelegate::AddChoices(const QString& field, TChoices choices) {
    // With a choices callback the table and field names stay empty, as createEditor does not look
    // at them.
    lookups_.insert(field.toUpper(), {QString(), QString(), QString(), std::move(choices)});
}

const TLookupCellDelegate::TLookup* TLookupCellDelegate::LookupOf(const QModelIndex& index) const {
    const TField* field = grid_->ColumnField(index.column());
    if (!field)
        return nullptr;
    auto found = lookups_.constFind(field->FieldName().toUpper());
    // The pointer leads into lookups_ itself, so use it at once and do not keep it past a later
    // AddLookup or AddChoices.
    return found == lookups_.constEnd() ? nullptr : &found.value();
}

void TLookupCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Cells with a lookup are drawn this way too, so they look like the rest of the grid until
    // they are edited.
    if (previous_)
        previous_->paint(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

QSize TLookupCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return previous_ ? previous_->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
}

QWidget* TLookupCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    const TLookup* lookup = LookupOf(index);
    // A column without a registered lookup gets its usual editor.
    if (!lookup)
        return previous_ ? previous_->createEditor(parent, option, index)
                         : QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(kEditorName);
    combo->setEditable(true);
    // No completion: a typed code stays as typed instead of growing into a longer one of the list.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A table that cannot be read leaves the list empty (and says why); the value can still be typed.
    ShowingErrors([&] {
        // The closure runs before createEditor returns, so capturing locals by reference is sound.
        // Codes added before a failure remain in the list.
        if (lookup->Choices) {
            // The callback is asked each time an editor opens, so the choices may change between
            // edits.
            for (const TChoice& choice : lookup->Choices()) {
                combo->addItem(choice.Code);
                // The description goes into a tool tip and not into the item's text, because that
                // text is what setModelData writes to the cell.
                if (!choice.Description.isEmpty())
                    combo->setItemData(combo->count() - 1, choice.Description, Qt::ToolTipRole);
            }
            return;
        }
        // Also read anew for each editor, in code order.
        std::unique_ptr<TtvnSQLDataSet> table =
            BuildSelectStatement(ProgramDatabaseName(), lookup->Table, QStringLiteral("*"), lookup->CodeField, QString());
        table->Open();
        for (table->First(); !table->Eof(); table->Next()) {
            combo->addItem(table->FieldByName(lookup->CodeField)->AsString());
            if (!lookup->DescriptionField.isEmpty())
                combo->setItemData(combo->count() - 1, table->FieldByName(lookup->DescriptionField)->AsString(),
                                   Qt::ToolTipRole);
        }
    })();
    return combo;
}

void TLookupCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && editor->objectName() == kEditorName) {
        const QString value = index.data(Qt::EditRole).toString();
        // The index comes first because changing it overwrites the edit's text. For a value "AB"
        // that is not in the list, findText gives -1, which empties the edit, and the next line
        // puts "AB" back.
        combo->setCurrentIndex(combo->findText(value));
        combo->setEditText(value);
        return;
    }
    if (previous_)
        previous_->setEditorData(editor, index);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void TLookupCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && editor->objectName() == kEditorName) {
        // An unchanged text is not written, so opening and closing the editor does not touch the
        // record.
        if (combo->currentText() == index.data(Qt::EditRole).toString())
            return;
        // A refused value (too long for its field, say) is named to the person; the cell keeps its value.
        if (!model->setData(index, combo->currentText(), Qt::EditRole))
            if (auto* dataModel = qobject_cast<TDataSetModel*>(model); dataModel && !dataModel->LastError().isEmpty())
                ShowMessage(dataModel->LastError());
        return;
    }
    if (previous_)
        previous_->setModelData(editor, model, index);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void TLookupCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
    // There is no test of the editor's name here: the lookup combo is placed by the same rules as
    // the grid's other editors.
    if (previous_)
        previous_->updateEditorGeometry(editor, option, index);
    else
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}
