/*
 * Edits the fields of one table in a grid, one row per field. LoadFields fills the grid from the
 * model, the user edits, adds, removes and drags rows, and on closing ValidateFields and
 * SaveFields check the rows and write them back. Hidden columns carry each row's field index, type
 * number and alignment number, and an empty field index marks a row that has no field yet. Code
 * that changes cells blocks the grid's signals and sets IsChanged itself where the change counts
 * as an edit.
 */
#include "querywriter/designer/MpqFieldDialog.h"

#include "platform/data/FieldType.h"
#include "querywriter/controls/MpqGlyphs.h"
#include "querywriter/model/Model.h"
#include "querywriter/schema/SchemaObjects.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SystemFiles.h"
#include "querywriter/vocabulary/TextCompare.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The type list ends with ftGraphic, included by the + 1.
constexpr int kTypeCount = int(TFieldType::ftGraphic) + 1;
// The position in this list is the number kept in the hidden column and cast to TAlignment on
// saving, so the order must match that enum.
const char* const kAlignments[] = {"Left", "Right", "Center"};

// The type and alignment columns are chosen from their lists laid over the cell.
class TListDelegate : public QStyledItemDelegate {
public:
    explicit TListDelegate(TfrmMpqField* form) : QStyledItemDelegate(form), form_(form) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.column() != TfrmMpqField::ColType && index.column() != TfrmMpqField::ColAlign)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("cmbList"));
        // Entries are added in number order, so the list's current index is the type number
        // itself.
        if (index.column() == TfrmMpqField::ColType)
            for (int t = 0; t < kTypeCount; ++t)
                list->addItem(TfrmMpqField::TypeCaption(t));
        else
            for (const char* a : kAlignments)
                list->addItem(QString::fromLatin1(a));
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            // The starting entry comes from the hidden number beside the cell, not from the
            // caption shown in it.
            const int hidden = index.column() == TfrmMpqField::ColType ? TfrmMpqField::ColTypeIndex : TfrmMpqField::ColAlignIndex;
            list->setCurrentIndex(index.sibling(index.row(), hidden).data().toInt());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            if (index.column() == TfrmMpqField::ColType)
                form_->SetRowType(index.row(), list->currentIndex());
            else
                form_->SetRowAlignment(index.row(), list->currentIndex());
            // The row setters block the grid's signals, so itemChanged does not fire and the
            // change must be recorded here.
            form_->IsChanged = true;
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TfrmMpqField* form_;
};

QString Cell(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    // A cell without an item reads as empty text.
    return item ? item->text() : QString();
}
}  // namespace

TfrmMpqField::TfrmMpqField(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMpqField"));
    setWindowTitle(QStringLiteral("Edit Fields"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(640, 360);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& hint, const QString& glyph) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setIcon(QIcon(MpqGlyph(glyph)));
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    cmdAddField = button("cmdAddField", QStringLiteral("Add Field"), QStringLiteral("MPQ_TOOLBAR_ADD_VALUE"));
    cmdRemoveField = button("cmdRemoveField", QStringLiteral("Remove Field"), QStringLiteral("MPQ_TOOLBAR_REMOVE_VALUE"));
    cmdHelp = button("cmdHelp", QStringLiteral("Help"), QStringLiteral("MPQ_TOOLBAR_HELP"));
    cmdRenameTable = button("cmdRenameTable", QStringLiteral("Rename Table"), QStringLiteral("MPQ_TOOLBAR_RENAME_TABLE"));
    bar->addStretch(1);
    layout->addLayout(bar);
    grdFields = new QTableWidget(0, ColumnCount, this);
    grdFields->setObjectName(QStringLiteral("grdFields"));
    grdFields->setHorizontalHeaderLabels({QString(), QStringLiteral("Field Alias"), QStringLiteral("Field Name"),
                                          QStringLiteral("Type"), QStringLiteral("Size"), QStringLiteral("Alignment"),
                                          QStringLiteral("Format"), QStringLiteral("Field Index"), QStringLiteral("Type Index"),
                                          QStringLiteral("Align Index")});
    grdFields->verticalHeader()->hide();
    grdFields->setColumnWidth(0, 12);
    // These columns hold the state that SaveFields reads back; they are hidden, not removed.
    for (int c : {ColFieldIndex, ColTypeIndex, ColAlignIndex})
        grdFields->setColumnHidden(c, true);
    grdFields->setItemDelegate(new TListDelegate(this));
    grdFields->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(grdFields, 1);
    // Mouse events over the cells go to the viewport, not to the grid, so row dragging has to be
    // watched there.
    grdFields->viewport()->installEventFilter(this);
    // Catches text typed into a cell; the changes made by code are kept out with signal blockers.
    connect(grdFields, &QTableWidget::itemChanged, this, [this] { IsChanged = true; });
    connect(cmdAddField, &QToolButton::clicked, this, [this] { AddField(); });
    connect(cmdRemoveField, &QToolButton::clicked, this, [this] { RemoveField(); });
    connect(cmdHelp, &QToolButton::clicked, this,
            [] { MessageDlgOnTop(HelpNotAvailableText(), mtInformation, TMsgDlgButtons(mbOK)); });
    connect(cmdRenameTable, &QToolButton::clicked, this, [this] {
        if (OnRenameTable)
            OnRenameTable();
        // The alias is read again after the handler, which may have changed it.
        setWindowTitle(QStringLiteral("Edit Fields: ") + TableAlias());
    });
}

QString TfrmMpqField::TypeCaption(int typeIndex) {
    // An index outside the list is clamped, so -1 gives the caption of type 0. The first two
    // characters of the type name are dropped.
    return FieldTypeName(TFieldType(std::clamp(typeIndex, 0, kTypeCount - 1))).mid(2);
}

QString TfrmMpqField::TableAlias() const {
    TmpqTable* table = DataModel ? DataModel->Table(TableIndex) : nullptr;
    // Without a model or a table the alias is empty, so titles and messages can still be built.
    return table ? table->TableAlias() : QString();
}

// Puts new items in every cell of an existing row; the grid owns them. The type and alignment
// cells start empty and are filled by the two setters, which keep caption and number in step.
// Callers block the grid's signals, so filling does not count as an edit.
void TfrmMpqField::FillRow(int row, const QString& alias, const QString& name, int typeIndex, const QString& size,
                           int alignIndex, const QString& format, const QString& fieldIndex) {
    const QString cells[] = {QString(), alias, name, QString(), size, QString(), format, fieldIndex, QString(), QString()};
    for (int c = 0; c < ColumnCount; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c == 0 || c >= ColFieldIndex)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColTypeIndex || c == ColAlignIndex || c == 0)
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        grdFields->setItem(row, c, item);
    }
    // The setters write into existing items, so they must follow the loop.
    SetRowType(row, typeIndex);
    SetRowAlignment(row, alignIndex);
}

// Caption and hidden number must change together. The caption is clamped but the number is stored
// as given, so a type beyond the list keeps its number through a save.
void TfrmMpqField::SetRowType(int row, int typeIndex) {
    const QSignalBlocker quiet(grdFields);
    grdFields->item(row, ColType)->setText(TypeCaption(typeIndex));
    grdFields->item(row, ColTypeIndex)->setText(QString::number(typeIndex));
}

void TfrmMpqField::SetRowAlignment(int row, int alignIndex) {
    const QSignalBlocker quiet(grdFields);
    // Here the clamped number is also what gets stored: 7 becomes 2, Center.
    alignIndex = std::clamp(alignIndex, 0, 2);
    grdFields->item(row, ColAlign)->setText(QString::fromLatin1(kAlignments[alignIndex]));
    grdFields->item(row, ColAlignIndex)->setText(QString::number(alignIndex));
}

void TfrmMpqField::LoadFields() {
    const QSignalBlocker quiet(grdFields);
    // Emptied before the table is looked up, so a missing table leaves an empty grid and not the
    // previous table's rows.
    grdFields->setRowCount(0);
    TmpqTable* table = DataModel ? DataModel->Table(TableIndex) : nullptr;
    if (!table)
        return;
    setWindowTitle(QStringLiteral("Edit Fields: ") + table->TableAlias());
    std::vector<int> order;
    for (int i = 0; i < table->GetFieldCount(); ++i)
        if (TmpqField* f = table->FieldAt(i); f && !f->IsDeleted)
            order.push_back(i);
    // Rows follow Position while the hidden column keeps the model index: fields 0, 1, 2 with
    // positions 2, 0, 1 appear as 1, 2, 0. Fields with equal positions stay in model order.
    std::stable_sort(order.begin(), order.end(),
                     [table](int a, int b) { return table->FieldAt(a)->Position < table->FieldAt(b)->Position; });
    grdFields->setRowCount(int(order.size()));
    for (int row = 0; row < int(order.size()); ++row) {
        TmpqField* f = table->FieldAt(order[size_t(row)]);
        FillRow(row, f->FieldAlias(), f->FieldName(), int(f->DataType), QString::number(f->DataSize), int(f->Alignment),
                f->Format, QString::number(order[size_t(row)]));
    }
    if (grdFields->rowCount() > 0)
        grdFields->setCurrentCell(0, ColAlias);
    IsChanged = false;
}

void TfrmMpqField::AddField() {
    // The new row goes below the current one. With no current row, currentRow() is -1 and the row
    // lands at 0.
    const int row = grdFields->currentRow() + 1;
    {
        const QSignalBlocker quiet(grdFields);
        grdFields->insertRow(row);
        // The empty field index makes SaveFields create the field; until then the model knows
        // nothing of it.
        FillRow(row, QString(), QString(), int(TFieldType::ftString), QStringLiteral("25"), 0, QString(), QString());
    }
    grdFields->setCurrentCell(row, ColAlias);
    IsChanged = true;
}

void TfrmMpqField::RemoveField() {
    const int row = grdFields->currentRow();
    if (row < 0)
        return;
    // Counts grid rows, so rows not saved yet also count towards the one that must remain.
    if (grdFields->rowCount() <= 1) {
        MessageDlgOnTop(QStringLiteral("The table must have at least one field"), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    const QString fieldIndex = Cell(grdFields, row, ColFieldIndex);
    // A row without a field index exists only in the grid and is removed without a question.
    if (!fieldIndex.isEmpty()) {
        if (MessageDlgOnTop(QStringLiteral("Remove [") + Cell(grdFields, row, ColAlias) + QStringLiteral("] from the [") +
                                TableAlias() + QStringLiteral("] table?"),
                            mtConfirmation, mbYesNo) != mrYes)
            return;
        // Removed in the model at once: answering No on closing keeps it removed.
        TmpqTable* table = DataModel ? DataModel->Table(TableIndex) : nullptr;
        // The field is marked, not erased, so the indexes held by the other rows still point at
        // their own fields.
        if (TmpqField* field = table ? table->FieldAt(fieldIndex.toInt()) : nullptr)
            field->IsDeleted = true;
        // Walks backwards because taking an item shifts the later ones down. Entry 0 is skipped:
        // SaveFields puts the "*" entry there. takeItem hands the item over, hence the delete.
        if (TableList)
            for (int i = TableList->count() - 1; i >= 1; --i)
                if (SameText(TableList->item(i)->text(), Cell(grdFields, row, ColAlias)))
                    delete TableList->takeItem(i);
        if (OnFieldsSaved)
            OnFieldsSaved();
    }
    grdFields->removeRow(row);
    IsChanged = true;
}

// Checks the rows from the top and stops at the first problem, showing one message. It is not
// purely a check: a blank size is filled in as 25.
bool TfrmMpqField::ValidateFields() {
    auto fail = [](const QString& text) {
        MessageDlgOnTop(text, mtError, TMsgDlgButtons(mbOK));
        return false;
    };
    for (int row = 0; row < grdFields->rowCount(); ++row) {
        const QString alias = Cell(grdFields, row, ColAlias).trimmed();
        QString size = Cell(grdFields, row, ColSize).trimmed();
        if (size.isEmpty()) {
            const QSignalBlocker quiet(grdFields);
            grdFields->item(row, ColSize)->setText(QStringLiteral("25"));
            size = QStringLiteral("25");
        }
        bool number = false;
        const int value = size.toInt(&number);
        // The size is stored as quint16, so larger numbers would wrap: 70000 would become 4464.
        if (!number || value < 0 || value > 65535)
            return fail(QStringLiteral("Error: The [") + alias + QStringLiteral("] field contains an invalid size."));
        // Only string fields need a size; the other types may have 0.
        if (Cell(grdFields, row, ColTypeIndex).toInt() == int(TFieldType::ftString) && value == 0)
            return fail(QStringLiteral("Error: The [") + alias + QStringLiteral("] field cannot have a size of 0."));
        if (alias.isEmpty())
            return fail(QStringLiteral("Error: Row ") + QString::number(row + 1) + QStringLiteral(" contains a blank field alias."));
        if (Cell(grdFields, row, ColName).trimmed().isEmpty())
            return fail(QStringLiteral("Error: Row ") + QString::number(row + 1) + QStringLiteral(" contains a blank field name."));
        // Aliases are compared after trimming, so "ID" and " ID" count as the same. Each row is
        // tested against all others, but not against itself.
        for (int other = 0; other < grdFields->rowCount(); ++other)
            if (other != row && SameText(Cell(grdFields, other, ColAlias).trimmed(), alias))
                return fail(QStringLiteral("Error: The [") + alias + QStringLiteral("] field alias is not unique."));
    }
    return true;
}

// Writes the rows to the model one after another and stops with false at the first that fails. It
// does not check sizes or blanks itself, so ValidateFields has to run first, as reject does.
bool TfrmMpqField::SaveFields() {
    TmpqTable* table = DataModel ? DataModel->Table(TableIndex) : nullptr;
    if (!table)
        return false;
    for (int row = 0; row < grdFields->rowCount(); ++row) {
        try {
            QString fieldIndex = Cell(grdFields, row, ColFieldIndex);
            if (fieldIndex.isEmpty()) {
                // Created under a placeholder name; the steps below give it its real alias, name,
                // type and size.
                const int made = table->CreateField(QStringLiteral("tmp"), QStringLiteral("tmp"), TFieldType::ftString, 25);
                if (made < 0)
                    return false;
                fieldIndex = QString::number(made);
                const QSignalBlocker quiet(grdFields);
                // Storing the new index in the row means that another save after a failure updates
                // this field and does not create a second one.
                grdFields->item(row, ColFieldIndex)->setText(fieldIndex);
            }
            // A refused rename stops the save with its message; the dialog stays open with the rows.
            if (!DataModel->RenameField(TableIndex, fieldIndex.toInt(), Cell(grdFields, row, ColAlias).trimmed()))
                return false;
            TmpqField* field = table->FieldAt(fieldIndex.toInt());
            field->SetFieldName(Cell(grdFields, row, ColName).trimmed());
            field->DataType = TFieldType(Cell(grdFields, row, ColTypeIndex).toInt());
            field->DataSize = quint16(Cell(grdFields, row, ColSize).toInt());
            field->Alignment = TAlignment(Cell(grdFields, row, ColAlignIndex).toInt());
            field->Format = Cell(grdFields, row, ColFormat);
            // The grid order becomes the field order, which LoadFields sorts by next time.
            field->Position = quint16(row);
        } catch (const std::exception& e) {
            MessageDlgOnTop(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
            return false;
        }
    }
    // The list is rebuilt in grid order behind "*", so grid row 0 becomes entry 1.
    if (TableList) {
        TableList->clear();
        TableList->addItem(QStringLiteral("*"));
        for (int row = 0; row < grdFields->rowCount(); ++row)
            TableList->addItem(Cell(grdFields, row, ColAlias).trimmed());
    }
    if (OnFieldsSaved)
        OnFieldsSaved();
    IsChanged = false;
    return true;
}

// Moves a row so that it ends up at index to, counted after its removal: in A B C D, moving 0 to 2
// gives B C A D. Equal or out-of-range indexes do nothing.
void TfrmMpqField::MoveRow(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= grdFields->rowCount() || to >= grdFields->rowCount())
        return;
    const QSignalBlocker quiet(grdFields);
    QList<QTableWidgetItem*> items;
    // The items are detached first, because removeRow would delete those still in the row.
    for (int c = 0; c < ColumnCount; ++c)
        items << grdFields->takeItem(from, c);
    grdFields->removeRow(from);
    grdFields->insertRow(to);
    for (int c = 0; c < ColumnCount; ++c)
        grdFields->setItem(to, c, items[c]);
    grdFields->setCurrentCell(to, ColAlias);
    // The blocker silenced itemChanged, so the move is recorded by hand.
    IsChanged = true;
}

// Turns a press in the narrow first column and a release over another row into a row move. DragRow
// holds the start row between the two events, or -1 when no drag is under way.
bool TfrmMpqField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grdFields->viewport())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex at = grdFields->indexAt(mouse->position().toPoint());
        // A press with another button, in another column or off the rows cancels any remembered
        // start.
        DragRow = mouse->button() == Qt::LeftButton && at.isValid() && at.column() == 0 ? at.row() : -1;
    } else if (event->type() == QEvent::MouseButtonRelease && DragRow >= 0) {
        // Below the last row rowAt gives -1, and the drag ends without a move.
        const int to = grdFields->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        const int from = DragRow;
        DragRow = -1;
        if (to >= 0 && to != from) {
            MoveRow(from, to);
            // The release is consumed, so the grid does not also handle it as the end of a click.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmMpqField::reject() {
    // With nothing changed the window closes without checks or a question.
    if (!IsChanged) {
        QDialog::reject();
        return;
    }
    // An invalid row keeps the window open before the question is asked.
    if (!ValidateFields())
        return;
    const TModalResult answer = MessageDlgOnTop(QStringLiteral("Save changes to the [") + TableAlias() + QStringLiteral("] table?"),
                                                mtConfirmation, TMsgDlgButtons(mbYes) | mbNo | mbCancel);
    if (answer == mrYes) {
        // A failed save leaves the window open with its rows, so the user can correct them and
        // close again.
        if (SaveFields())
            QDialog::reject();
    } else if (answer == mrNo) {
        QDialog::reject();
    }
}
