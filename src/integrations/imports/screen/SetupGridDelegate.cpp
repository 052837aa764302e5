/*
 * Shows and edits the setup grids' cells by column, looking up the field behind a cell and then
 * its settings by upper-case field name. Names for stored codes come from a cached list that
 * painting reuses and an opening drop-down refreshes. Check box flips, drop-downs and plain
 * editors all end in WriteCell, which moves to the cell's row and changes the field without
 * posting.
 */
#include "integrations/imports/screen/SetupGridDelegate.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnGridModel.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QMetaProperty>

namespace {

// An invalid variant stands for no code and matches only another invalid one. Otherwise the texts
// are compared, so a numeric 5 from the field matches a choice stored as "5".
bool SameCode(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a.toString() == b.toString();
}

}  // namespace

// The function given to the base class reads grid_ and logical_, which are initialised after the
// base, so it must not be called before construction is complete.
TSetupGridDelegate::TSetupGridDelegate(TtvnDBGrid* grid)
    : TLogicalCheckBoxDelegate(
          [this](const QModelIndex& index) {
              const TField* field = grid_->ColumnField(index.column());
              return field && logical_.contains(field->FieldName().toUpper());
          },
          grid),
      grid_(grid) {
    grid->setItemDelegate(this);
}

// Returns true whether or not the field took the value; WriteCell has dealt with a refusal itself.
bool TSetupGridDelegate::WriteFlip(QAbstractItemModel*, const QModelIndex& index, const QVariant& value) {
    WriteCell(index, value);
    return true;
}

// The list is not read here but when a cell is first painted or edited. A second call for the same
// field replaces the earlier entry and its cached list.
void TSetupGridDelegate::AddChoices(const QString& fieldName, TChoicesOf choices, bool allowNone) {
    choices_.insert(fieldName.toUpper(), {std::move(choices), allowNone, {}, false});
}

// Captures the list by reference, so it must outlive the delegate; later changes to it appear at
// the next read.
void TSetupGridDelegate::AddChoices(const QString& fieldName, const TSetupChoices& choices) {
    AddChoices(fieldName, [&choices] { return choices; });
}

// The pointer leads into the hash and should not be kept across a call of AddChoices, which may
// move the entries.
TSetupGridDelegate::TColumnChoices* TSetupGridDelegate::ChoicesOf(const QModelIndex& index) const {
    const TField* field = grid_->ColumnField(index.column());
    if (!field)
        return nullptr;
    auto found = choices_.find(field->FieldName().toUpper());
    return found == choices_.end() ? nullptr : &found.value();
}

const TSetupChoices& TSetupGridDelegate::Read(TColumnChoices& column, bool again) const {
    if (again || !column.Read) {
        // A list that cannot be read stays empty; the codes are then shown as stored.
        try {
            column.Shown = column.Choices();
        } catch (const std::exception& e) {
            column.Shown.clear();
            MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        }
        // Set after a failure too, so that the message does not come back with every repaint. The
        // next opening editor tries again.
        column.Read = true;
    }
    return column.Shown;
}

// A code missing from the list falls through to the model's display text, so it stays visible.
QString TSetupGridDelegate::CellText(const QModelIndex& index) const {
    TColumnChoices* column = ChoicesOf(index);
    if (column) {
        const QVariant code = index.data(Qt::EditRole);
        for (const TSetupChoice& choice : Read(*column, false))
            if (SameCode(choice.Code, code))
                return choice.Label;
    }
    return index.data(Qt::DisplayRole).toString();
}

void TSetupGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    TLogicalCheckBoxDelegate::initStyleOption(option, index);
    if (ChoicesOf(index)) {
        // A name, even for a numeric code.
        option->text = CellText(index);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The fixed check comes first, so a fixed column with choices still shows names but gets no
// editor.
QWidget* TSetupGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (const TField* field = grid_->ColumnField(index.column()); field && fixed_.contains(field->FieldName().toUpper()))
        return nullptr;
    TColumnChoices* column = ChoicesOf(index);
    if (!column)
        return TLogicalCheckBoxDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(ChoiceEditorName());
    // The empty line carries an invalid variant, which SameCode matches to a cell without a value.
    if (column->AllowNone)
        combo->addItem(QString(), QVariant());
    for (const TSetupChoice& choice : Read(*column, true))
        combo->addItem(choice.Label, choice.Code);
    return combo;
}

void TSetupGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || combo->objectName() != ChoiceEditorName()) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant code = index.data(Qt::EditRole);
    // Stays -1 for a code that is not listed, and setModelData then writes nothing, so opening and
    // closing the drop-down keeps that code. With an empty line, A and B, a stored B selects 2 and
    // a stored Z selects none.
    int current = -1;
    for (int i = 0; i < combo->count() && current < 0; ++i)
        if (SameCode(combo->itemData(i), code))
            current = i;
    combo->setCurrentIndex(current);
}

void TSetupGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (combo && combo->objectName() == ChoiceEditorName()) {
        if (combo->currentIndex() >= 0)
            WriteCell(index, combo->currentData());
        return;
    }
    // The user property is the one Qt marks as an editor's main value, such as the text of a line
    // edit.
    const QMetaProperty property = editor->metaObject()->userProperty();
    if (property.isValid())
        WriteCell(index, property.read(editor));
}

void TSetupGridDelegate::WriteCell(const QModelIndex& index, const QVariant& value) const {
    TField* field = grid_->ColumnField(index.column());
    TDataSet* ds = field ? field->DataSet() : nullptr;
    if (!ds)
        return;
    const QVariant before = index.data(Qt::EditRole);
    // Text goes through SetText, so that the field converts what was typed; other values go
    // through SetValue. Empty text on a cell without a value counts as unchanged.
    const bool text = value.typeId() == QMetaType::QString;
    // An editor closed without a change leaves the row as it is (not in edit).
    if (text ? (before.isValid() ? before.toString() == value.toString() : value.toString().isEmpty())
             : SameCode(before, value))
        return;
    try {
        // Must come before Edit, because the field writes to the current record and would
        // otherwise change another row.
        grid_->GridModel()->SetCurrentRow(index.row());
        if (!ds->IsEditing())
            ds->Edit();
        if (text)
            field->SetText(value.toString());
        else
            field->SetValue(value);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}
