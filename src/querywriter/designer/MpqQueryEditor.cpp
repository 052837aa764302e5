/*
 * Edits the first query of a document as a grid with one column per value, below a joins editor
 * that shows its tables. LoadQuery copies the step's values into the grid, edits work mostly on
 * the grid's cells, and SaveQuery writes the cells back, so the document lags behind the grid
 * until then. Visible rows hold display text, while hidden rows hold the numbers and raw filters
 * that SaveQuery reads. FileSave, FileNew and FileOpen build on these two and share the file name,
 * the save method and the changed flags. An optional value editor, made by an installed factory,
 * follows the current column.
 */
#include "querywriter/designer/MpqQueryEditor.h"

#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/designer/MpqSmallDialogs.h"
#include "querywriter/model/Model.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "shell/mainwindow/FileChoice.h"

#include <QDir>
#include <QFileInfo>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace mpq_grid;

namespace {
// Column 0 holds the row titles, so 31 columns leave room for 30 values.
constexpr int kInitialColumns = 31;
constexpr int kMinimumValueColumns = 30;

// The titles are picked by offset from the row constants, so both arrays must keep the order of
// the grid's rows. Filter titles count from one: the row FirstFilter + 1 reads " Filter 2". Rows
// after Pos hold the raw filters and get an empty title.
QString RowTitle(int row) {
    static const char* titles[] = {" Header", " Table", " Field", " Show", " Sort"};
    if (row < FirstFilter)
        return QString::fromLatin1(titles[row]);
    if (row < Index)
        return QStringLiteral(" Filter %1").arg(row - FirstFilter + 1);
    static const char* hidden[] = {" Index", " Show", " Sort", " Align", " Type", " Format", " Width", " Pos"};
    if (row <= Pos)
        return QString::fromLatin1(hidden[row - Index]);
    return QString();
}
}  // namespace

// Builds the joins editor above the grid and wires both to this editor. The joins editor reports
// deleted and renamed tables through callbacks, so that the grid columns that name those tables
// can follow.
TmpqQueryEditor::TmpqQueryEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mpqQueryEditor"));
    resize(625, 353);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("mpqHorzSplit"));
    split->setHandleWidth(6);
    mpqJoins = new TmpqJoinsEditor(split);
    mpqJoins->OnDeleteTable = [this](TmpqTableForm& form) { TableDeleted(form.Caption()); };
    // A double click acts as a drop at (0, 0). In a grid that is not scrolled sideways this point
    // lies in the title column, for which grdValuesDragDrop looks up the first empty column.
    // Without a current row there is no field to add.
    mpqJoins->OnDblClickField = [this](TmpqTableList& list) {
        if (auto* form = qobject_cast<TmpqTableForm*>(list.parentWidget()); form && list.currentRow() >= 0)
            grdValuesDragDrop(QPoint(0, 0), form->Caption(), list.currentRow());
    };
    mpqJoins->OnRenameTable = [this](const QString& oldAlias, const QString& newAlias) { TableRenamed(oldAlias, newAlias); };
    grdValues = new QTableWidget(RowCount, kInitialColumns, split);
    grdValues->setObjectName(QStringLiteral("grdValues"));
    grdValues->horizontalHeader()->hide();
    grdValues->verticalHeader()->hide();
    grdValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdValues->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* insert = new QAction(QStringLiteral("&Insert Value"), grdValues);
    insert->setObjectName(QStringLiteral("actInsertValue"));
    insert->setShortcut(Qt::Key_Insert);
    // With the widget context the Insert and Delete keys work only while the grid itself has the
    // focus, so pressing them in the joins editor does not touch the values.
    insert->setShortcutContext(Qt::WidgetShortcut);
    connect(insert, &QAction::triggered, this, [this] { InsertValue(); });
    auto* remove = new QAction(QStringLiteral("&Remove Value"), grdValues);
    remove->setObjectName(QStringLiteral("actRemoveValue"));
    remove->setShortcut(Qt::Key_Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, [this] { DeleteValue(); });
    grdValues->addAction(insert);
    grdValues->addAction(remove);
    auto* properties = new QAction(QStringLiteral("Edit Properties"), grdValues);
    properties->setObjectName(QStringLiteral("actEditProperties"));
    // This is read once, here: the factory must be installed before the editor is constructed for
    // the menu entry to show.
    properties->setVisible(HasValueEditor());
    connect(properties, &QAction::triggered, this, [this] { SetValueEditorStatus(mpqDialogShow); });
    grdValues->addAction(properties);
    connect(grdValues, &QTableWidget::cellDoubleClicked, this, [this] { SetValueEditorStatus(mpqDialogShow); });
    // The value editor follows the current cell only while it is visible, and only for the rows a
    // user can see. Rows from Index on are hidden storage.
    connect(grdValues, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (valueEditor_ && valueEditor_->IsVisible() && row >= 0 && row < Index)
            LoadValueEditorCell();
    });
    grdValues->setColumnWidth(0, 80);
    // Rows from Index on are hidden but must exist, because LoadQuery and SaveQuery keep each
    // value's index, enum numbers and raw filters in them.
    for (int row = 0; row < RowCount; ++row) {
        grdValues->setRowHeight(row, 17);
        SetGridCell(grdValues, 0, row, RowTitle(row));
        if (row >= Index)
            grdValues->setRowHidden(row, true);
    }
    split->addWidget(mpqJoins);
    split->addWidget(grdValues);
    split->setSizes({176, 177});
    layout->addWidget(split);
}

// The joins editor keeps a flag of its own, so a change in either half counts as a change of the
// design.
bool TmpqQueryEditor::IsChanged() const { return changed_ || mpqJoins->IsChanged; }

// Both flags are set together. Clearing just one would leave IsChanged true after a save.
void TmpqQueryEditor::SetChanged(bool changed) {
    changed_ = changed;
    mpqJoins->IsChanged = changed;
}

// Removes the columns whose Table cell names the deleted table, ignoring case. It goes from right
// to left so that a deletion does not shift the columns still to be checked. Columns with an empty
// Table cell, which hold free expressions, stay.
void TmpqQueryEditor::TableDeleted(const QString& alias) {
    for (int column = grdValues->columnCount() - 1; column >= 1; --column)
        if (GridCell(grdValues, column, Table).compare(alias, Qt::CaseInsensitive) == 0)
            GridDeleteColumn(grdValues, column);
    KeepMinimumColumns();
    LoadValueEditorNames();
    changed_ = true;
}

namespace {
// Decides where a word in an expression ends. A dot is no part of a word, so in "C.Name" the alias
// "C" is a word by itself.
bool IsIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
}  // namespace

// Copies the expression while replacing whole words equal to the old alias, with exact case.
// Renaming C to Cust turns C.Name || 'C' into Cust.Name || 'C': the first C is a word, the last
// one is inside a literal. A longer word such as CC is left alone.
QString TmpqQueryEditor::RenameAliasInExpression(const QString& expression, const QString& oldAlias,
                                                 const QString& newAlias) {
    if (oldAlias.isEmpty())
        return expression;
    QString result;
    QChar quote;
    int i = 0;
    while (i < expression.size()) {
        const QChar c = expression.at(i);
        // Inside a literal characters are copied as they are up to the closing quote. A doubled
        // quote closes the literal and opens it again at once, so its text stays protected.
        if (!quote.isNull()) {
            result += c;
            if (c == quote)
                quote = QChar();
            ++i;
            continue;
        }
        // A text literal keeps its words; a double-quoted name is still a name.
        if (c == QLatin1Char('\'')) {
            quote = c;
            result += c;
            ++i;
            continue;
        }
        if (IsIdentifierChar(c)) {
            // The whole run of identifier characters is taken before comparing, otherwise an alias
            // that is the start of a longer name would be replaced too.
            int end = i;
            while (end < expression.size() && IsIdentifierChar(expression.at(end)))
                ++end;
            const QString word = expression.mid(i, end - i);
            result += word == oldAlias ? newAlias : word;
            i = end;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

// A column with a table needs only its Table cell changed, since its Field cell has no alias in
// front. A column without a table holds an expression, and the alias is replaced inside its text.
// The step's values get the new cell texts when SaveQuery runs.
void TmpqQueryEditor::TableRenamed(const QString& oldAlias, const QString& newAlias) {
    for (int column = grdValues->columnCount() - 1; column >= 1; --column) {
        if (GridCell(grdValues, column, Field).isEmpty())
            continue;
        const QString table = GridCell(grdValues, column, Table);
        if (table.isEmpty())
            SetGridCell(grdValues, column, Field, RenameAliasInExpression(GridCell(grdValues, column, Field), oldAlias, newAlias));
        else if (table.compare(oldAlias, Qt::CaseInsensitive) == 0)
            SetGridCell(grdValues, column, Table, newAlias);
    }
    LoadValueEditorNames();
    changed_ = true;
}

// The editor works on the document's first query only. Callers must expect null, both without a
// document and with a document that has no query yet.
TmpqQuery* TmpqQueryEditor::Step() const {
    return document_ && document_->GetQueryCount() ? document_->Query(0) : nullptr;
}

void TmpqQueryEditor::SetPowerQuery(TmpqPowerQuery* document) {
    document_ = document;
    LoadQuery();
}

// Rebuilds the grid from the document, dropping whatever the cells held. Edits not yet passed
// through SaveQuery are lost, so FileOpen asks to save before it gets here.
void TmpqQueryEditor::LoadQuery() {
    GridClearFrom(grdValues, 1, 0);
    TmpqQuery* step = Step();
    mpqJoins->DataModel = document_ ? document_->DataModel : nullptr;
    mpqJoins->SetSchema(step);
    if (step) {
        const std::vector<TmpqQueryValue*> values = step->OrderedValues();
        // One column more than the number of values is needed, because column 0 holds the titles.
        // The grid only grows here, it never shrinks.
        if (int(values.size()) + 1 > grdValues->columnCount())
            grdValues->setColumnCount(int(values.size()) + 1);
        int column = 1;
        for (TmpqQueryValue* value : values) {
            // Columns follow the display order, which may differ from the order in the step. The
            // index is therefore stored in the column, and SaveQuery and DeleteColumn find the
            // value by it.
            const int index = step->GetValueAliasIndex(value->ValueAlias());
            SetGridCell(grdValues, column, Header, value->ValueAlias());
            SetGridCell(grdValues, column, Table, value->TableAlias);
            SetGridCell(grdValues, column, Field, value->Expression);
            // The visible cell gets a text and the hidden ShowNo cell the number. SaveQuery reads
            // the number, so code that changes one must change the other; the same holds for Sort
            // and SortNo.
            SetGridCell(grdValues, column, Show, ShowText(value->Show));
            SetGridCell(grdValues, column, mpq_grid::Sort, SortText(value->Sort, false));
            SetGridCell(grdValues, column, Index, QString::number(index));
            SetGridCell(grdValues, column, ShowNo, QString::number(int(value->Show)));
            SetGridCell(grdValues, column, SortNo, QString::number(int(value->Sort)));
            SetGridCell(grdValues, column, Align, QString::number(int(value->Alignment)));
            SetGridCell(grdValues, column, Type, QString::number(int(value->DataType)));
            SetGridCell(grdValues, column, mpq_grid::Format, value->Format);
            SetGridCell(grdValues, column, Width, QString::number(value->Width));
            SetGridCell(grdValues, column, Pos, QString::number(value->Position));
            mpqJoins->SetFieldStatus(value->TableAlias, value->Expression, true);
            for (int f = 0; f < value->GetFilterCount(); ++f) {
                TmpqQueryFilter* filter = value->Filter(f);
                // The position picks the filter's row. One outside 1 to FilterCount would land in
                // a row that belongs to something else.
                if (!filter || filter->IsDeleted || filter->Position < 1 || filter->Position > FilterCount)
                    continue;
                // The raw form is T or F for truncating dates, the operator's number, a bar and
                // the filter text. A truncating filter with operator number 2 and the text "5|10|"
                // becomes "T2|5|10|". SaveQuery takes this form apart again.
                const QString raw = QString(filter->TruncateDates ? QChar('T') : QChar('F')) +
                                    QString::number(int(filter->Operator)) + QLatin1Char('|') + filter->Filter();
                SetGridCell(grdValues, column, Pos + filter->Position, raw);
                // The visible row shows the same filter in words. The leading T or F is cut off
                // first, because ShowFilter expects the operator number at the start.
                SetGridCell(grdValues, column, Sort + filter->Position, ShowFilter(raw.mid(1), value->DataType));
            }
            ++column;
        }
    }
    // Filling the cells is no edit, so the design counts as unchanged after loading.
    SetChanged(false);
}

// An empty Header marks a free column. The result is -1 when no column is free, which makes
// grdValuesDragDrop append new ones.
int TmpqQueryEditor::FirstEmptyColumn() const {
    for (int column = 1; column < grdValues->columnCount(); ++column)
        if (GridCell(grdValues, column, Header).isEmpty())
            return column;
    return -1;
}

// Adds one field, or all fields of a table, as values at the drop point. Each value is created in
// the step at once, and its column gets the index of that new value. An unknown table alias ends
// the call with no change.
void TmpqQueryEditor::grdValuesDragDrop(const QPoint& at, const QString& tableAlias, int fieldRow) {
    TmpqQuery* step = Step();
    TmpqTable* table = step ? step->TableByAlias(tableAlias) : nullptr;
    if (!table)
        return;
    int target = grdValues->columnAt(at.x());
    if (target == 0)
        target = FirstEmptyColumn();
    // A drop beside the columns or below the rows, or a grid with no free column, adds ten columns
    // and starts at the first of them. With 31 columns the target becomes 31 and the grid grows to
    // 41.
    if (target < 0 || grdValues->rowAt(at.y()) < 0) {
        target = grdValues->columnCount();
        grdValues->setColumnCount(grdValues->columnCount() + 10);
        for (int column = target; column < grdValues->columnCount(); ++column)
            for (int row = 0; row < RowCount; ++row)
                SetGridCell(grdValues, column, row, QString());
    }
    grdValues->setCurrentCell(0, target);

    QStringList fields;
    // Row 0 of a table's list stands for all its fields, so the field rows count from one and row
    // 3 is FieldAt(2).
    if (fieldRow == 0) {
        for (int i = 0; i < table->GetFieldCount(); ++i)
            if (TmpqField* field = table->FieldAt(i); field && !field->IsDeleted)
                fields << field->FieldAlias();
    } else if (fieldRow >= 1 && fieldRow <= table->GetFieldCount()) {
        fields << table->FieldAt(fieldRow - 1)->FieldAlias();
    }
    for (const QString& field : fields) {
        int index = -1;
        try {
            index = step->AddValue(tableAlias, field, field);
        } catch (const EmpqError& e) {
            MessageDlgOnTop(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
            return;
        }
        if (index < 0)
            continue;
        TmpqQueryValue* value = step->Value(index);
        // An occupied target is pushed right rather than overwritten. Two fields dropped on a used
        // column 4, with column 5 in use as well, end up in columns 4 and 5, and the old two move
        // to 6 and 7.
        if (target >= grdValues->columnCount() || !GridCell(grdValues, target, Header).isEmpty())
            GridInsertColumn(grdValues, target, false);
        // The header is the alias the value reports, not the field name that was passed in.
        SetGridCell(grdValues, target, Header, value->ValueAlias());
        SetGridCell(grdValues, target, Table, tableAlias);
        SetGridCell(grdValues, target, Field, field);
        SetGridCell(grdValues, target, Show, ShowText(mpqShow));
        SetGridCell(grdValues, target, mpq_grid::Sort, QString());
        SetGridCell(grdValues, target, Index, QString::number(index));
        SetGridCell(grdValues, target, ShowNo, QStringLiteral("0"));
        SetGridCell(grdValues, target, SortNo, QStringLiteral("0"));
        SetGridCell(grdValues, target, Type, QString::number(int(value->DataType)));
        SetGridCell(grdValues, target, mpq_grid::Format, value->Format);
        SetGridCell(grdValues, target, Width, QString::number(value->Width));
        SetGridCell(grdValues, target, Align, QString::number(int(value->Alignment)));
        SetGridCell(grdValues, target, Pos, QString::number(value->Position));
        // The field is marked in the joins editor as used. DeleteColumn takes the mark away again.
        mpqJoins->SetFieldStatus(tableAlias, field, true);
        ++target;
    }
    LoadValueEditorNames();
    changed_ = true;
}

// Column 0 is never the place for a value, so the insertion starts at column 1 even when the title
// column, or no cell at all, is current.
void TmpqQueryEditor::InsertValue() {
    GridInsertColumn(grdValues, qMax(grdValues->currentColumn(), 1), false);
    changed_ = true;
}

// Removes a value from the grid and marks it deleted in the step. An Index of "-2" belongs to a
// value that is not in the step yet, and an empty one to an unused column, so for these only the
// column goes. The cells must be read before the column is deleted.
void TmpqQueryEditor::DeleteColumn(int column) {
    const QString index = GridCell(grdValues, column, Index);
    TmpqQuery* step = Step();
    if (!index.isEmpty() && index != QStringLiteral("-2")) {
        // The field stays marked while another column shows it.
        const QString field = GridCell(grdValues, column, Field);
        bool shownElsewhere = false;
        for (int other = 1; other < grdValues->columnCount() && !shownElsewhere; ++other)
            shownElsewhere = other != column && GridCell(grdValues, other, Field).compare(field, Qt::CaseInsensitive) == 0;
        if (!shownElsewhere)
            mpqJoins->SetFieldStatus(GridCell(grdValues, column, Table), field, false);
    }
    // The value is only marked, not taken out of the step, so the numbers in the other columns'
    // Index cells keep pointing to their own values.
    if (step && !index.isEmpty() && index != QStringLiteral("-2"))
        if (TmpqQueryValue* value = step->Value(index.toInt()))
            value->IsDeleted = true;
    GridDeleteColumn(grdValues, column);
    KeepMinimumColumns();
    LoadValueEditorNames();
    changed_ = true;
}

void TmpqQueryEditor::DeleteValue() {
    const int column = grdValues->currentColumn();
    if (column >= 1)
        DeleteColumn(column);
}

// Deletions shrink the grid, and this refills it to 31 columns, titles included. From 29 columns
// it adds columns 29 and 30 with empty cells; with 31 or more it does nothing.
void TmpqQueryEditor::KeepMinimumColumns() {
    const int old = grdValues->columnCount();
    if (old < kMinimumValueColumns + 1) {
        grdValues->setColumnCount(kMinimumValueColumns + 1);
        for (int column = old; column < grdValues->columnCount(); ++column)
            for (int row = 0; row < RowCount; ++row)
                SetGridCell(grdValues, column, row, QString());
    }
}

// Finds another used column with the same header, ignoring case, or returns -1. Columns with an
// empty Index do not count, otherwise all unused columns would be duplicates of each other.
int TmpqQueryEditor::DuplicateHeaderColumn(int column) const {
    const QString header = GridCell(grdValues, column, Header);
    for (int other = 1; other < grdValues->columnCount(); ++other)
        if (other != column && !GridCell(grdValues, other, Index).isEmpty() &&
            GridCell(grdValues, other, Header).compare(header, Qt::CaseInsensitive) == 0)
            return other;
    return -1;
}

// Writes the grid into the step in three passes: duplicate headers are settled, positions and new
// values are assigned, then all cells are copied into the values. It returns false without a step,
// on Cancel, or when the model raises an error, and FileSave then stores nothing. It leaves the
// changed flags to FileSave.
bool TmpqQueryEditor::SaveQuery() {
    TmpqQuery* step = Step();
    if (!step)
        return false;
    for (int column = 1; column < grdValues->columnCount(); ++column) {
        if (GridCell(grdValues, column, Index).isEmpty() || DuplicateHeaderColumn(column) < 0)
            continue;
        const QString text = QStringLiteral("Error: The [") + GridCell(grdValues, column, Header) +
                             QStringLiteral("] Header is duplicated. Delete this value?\n\n"
                                            "OK -- Delete duplicate value and continue save.\n"
                                            "Cancel -- Do not save. Return to editing.");
        if (MessageDlgOnTop(text, mtError, TMsgDlgButtons(mbOK) | mbCancel) != mrOk)
            return false;
        DeleteColumn(column);
        // The next column has moved into the place of the deleted one, so the same number must be
        // looked at again.
        --column;
    }
    try {
        int position = 0;
        for (int column = 1; column < grdValues->columnCount(); ++column) {
            const QString index = GridCell(grdValues, column, Index);
            if (index.isEmpty())
                continue;
            // Positions count used columns only, from zero: values in columns 1, 3 and 4 get 0, 1
            // and 2. Moving a column in the grid thus changes the value's order on the next save.
            SetGridCell(grdValues, column, Pos, QString::number(position++));
            // New values have to be created before the next pass, which finds its value through
            // the Index cell. The real index replaces the "-2", so a second save does not add the
            // value again.
            if (index == QStringLiteral("-2")) {
                const int added =
                    step->AddValue(QString(), GridCell(grdValues, column, Field), GridCell(grdValues, column, Header));
                SetGridCell(grdValues, column, Header, step->Value(added)->ValueAlias());
                SetGridCell(grdValues, column, Index, QString::number(added));
            }
        }
        for (int column = 1; column < grdValues->columnCount(); ++column) {
            const QString index = GridCell(grdValues, column, Index);
            if (index.isEmpty())
                continue;
            TmpqQueryValue* value = step->Value(index.toInt());
            if (!value)
                continue;
            value->SetValueAlias(GridCell(grdValues, column, Header));
            value->TableAlias = GridCell(grdValues, column, Table);
            value->Expression = GridCell(grdValues, column, Field);
            value->Show = TmpqShow(GridCell(grdValues, column, ShowNo).toInt());
            value->Sort = TmpqSort(GridCell(grdValues, column, SortNo).toInt());
            value->DataType = TFieldType(GridCell(grdValues, column, Type).toInt());
            value->Format = GridCell(grdValues, column, mpq_grid::Format);
            value->Width = quint16(GridCell(grdValues, column, Width).toUInt());
            value->Alignment = TAlignment(GridCell(grdValues, column, Align).toInt());
            value->Position = GridCell(grdValues, column, Pos).toInt();
            // The filters are rebuilt from the raw rows, so a filter whose cell was emptied in the
            // grid disappears from the value.
            value->DeleteFilters();
            for (int row = FirstRawFilter; row < RowCount; ++row) {
                const QString raw = GridCell(grdValues, column, row);
                if (raw.trimmed().isEmpty())
                    continue;
                // For "T2|5|10|" the bar is at 2: the operator is the text from 1 to the bar, "2",
                // and the filter text is "5|10|". The leading T makes the last argument true. The
                // row's distance from Pos gives back the filter's position.
                const int bar = raw.indexOf(QLatin1Char('|'));
                const auto oper = TmpqFilterOper(raw.mid(1, bar - 1).toInt());
                value->AddFilter(row - Pos, oper, raw.mid(bar + 1), raw.startsWith(QLatin1Char('T')));
            }
        }
    } catch (const EmpqError& e) {
        MessageDlgOnTop(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    return true;
}

// Asks whether the joins editor was hidden on purpose. A visibility test would also say no while
// the whole window is not shown yet.
bool TmpqQueryEditor::ShowJoins() const { return !mpqJoins->isHidden(); }

void TmpqQueryEditor::SetShowJoins(bool show) { mpqJoins->setVisible(show); }

namespace {
// Kept inside a function so that the factory exists at its first use, even if another file
// installs one during static initialization.
TmpqValueEditorFactory& ValueEditorFactory() {
    static TmpqValueEditorFactory factory;
    return factory;
}
}  // namespace

void TmpqQueryEditor::InstallValueEditor(TmpqValueEditorFactory factory) { ValueEditorFactory() = std::move(factory); }

bool TmpqQueryEditor::HasValueEditor() { return bool(ValueEditorFactory()); }

// Close means that no value editor exists, hide that one exists but is not on screen.
TmpqDialogStatus TmpqQueryEditor::ValueEditorStatus() const {
    if (!valueEditor_)
        return mpqDialogClose;
    return valueEditor_->IsVisible() ? mpqDialogShow : mpqDialogHide;
}

// Close drops the value editor, so the next show builds a new one, while hide keeps it for later.
// Show creates it on demand and does nothing when no factory is installed or the factory returns
// none.
void TmpqQueryEditor::SetValueEditorStatus(TmpqDialogStatus status) {
    if (status == mpqDialogClose) {
        valueEditor_.reset();
        return;
    }
    if (status == mpqDialogHide) {
        if (valueEditor_)
            valueEditor_->Hide();
        return;
    }
    if (!valueEditor_) {
        if (!HasValueEditor())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        valueEditor_ = ValueEditorFactory()(*this);
        QApplication::restoreOverrideCursor();
        if (!valueEditor_)
            return;
        // "List" needs the program's own server of version 2.0 or later.
        if (document_ && document_->DataQuery && document_->EngineVersion() >= 200)
            valueEditor_->AddListShowMode();
        LoadValueEditorNames();
    }
    const int row = qMax(0, grdValues->currentRow());
    // One entry for each grid row above the filters, in row order. With the Sort row current, row
    // 4, the call is Show(0, 9); with any filter row it is Show(1, 0). Having no current row
    // counts as the Header row.
    static const int propertyRows[] = {3, 4, 5, 8, 9};
    valueEditor_->Show(row < FirstFilter ? 0 : 1, row < FirstFilter ? propertyRows[row] : 0);
}

// Passes the current column with its value's index. An unused column gives -1, and a value not yet
// in the step keeps its -2, so the value editor can tell the two apart.
void TmpqQueryEditor::LoadValueEditorCell() {
    if (!valueEditor_)
        return;
    const int column = qMax(1, grdValues->currentColumn());
    const QString index = GridCell(grdValues, column, Index);
    valueEditor_->LoadCell(column, index.trimmed().isEmpty() ? -1 : index.toInt());
}

// Called after columns are added, removed or renamed, so that the value editor's list of names
// matches the headers. The current cell is loaded again afterwards, since the column under it may
// have changed.
void TmpqQueryEditor::LoadValueEditorNames() {
    if (!valueEditor_)
        return;
    QStringList headers;
    for (int column = 1; column < grdValues->columnCount(); ++column)
        if (const QString header = GridCell(grdValues, column, Header); !header.trimmed().isEmpty())
            headers << header;
    valueEditor_->LoadNames(headers);
    LoadValueEditorCell();
}

namespace {
// Matches a folder of exactly this name anywhere in the path, in any case. The slashes on both
// sides keep out names such as StandardOld.
bool UnderStandardFolder(const QString& fileName) {
    const QString upper = QDir::fromNativeSeparators(fileName).toUpper();
    return upper.contains(QStringLiteral("/STANDARD/"));
}
}  // namespace

QString TmpqQueryEditor::DefaultFolder() const {
    return document_ && document_->DataModel ? document_->DataModel->DefaultFolder : QString();
}

// The model may give two extensions separated by a semicolon, the first for queries and the second
// for reports. From "mpq;mrw" a query takes "mpq" and a report "mrw". A single extension serves
// both, and a blank setting falls back to that pair.
QString TmpqQueryEditor::DefaultExtension() const {
    QString list = document_ && document_->DataModel ? document_->DataModel->DefaultExtension : QString();
    if (list.trimmed().isEmpty())
        list = QStringLiteral("mpq;mrw");
    const qsizetype cut = list.indexOf(QLatin1Char(';'));
    const bool report = document_ && document_->IsReport;
    if (cut < 0)
        return list.trimmed();
    return (report ? list.mid(cut + 1) : list.left(cut)).trimmed();
}

void TmpqQueryEditor::UpdateCaption() {
    if (OnUpdateCaption)
        OnUpdateCaption(this);
}

// Asks for a file and writes the document to it; a cancelled choice or a failed write returns
// false. A name typed without a dot gets the default extension, so "Sales" becomes "Sales.mpq" for
// a query with the standard setting. A document must be set.
bool TmpqQueryEditor::SaveToChosenFile(const QString& proposed) {
    const QString extension = DefaultExtension();
    const bool report = document_->IsReport;
    QString filter = (report ? QStringLiteral("Report") : QStringLiteral("Query")) + QStringLiteral(" (*.") + extension +
                     QStringLiteral(")");
    if (!report)
        filter += QStringLiteral(";;Convert To Report (*.mrw)");
    filter += QStringLiteral(";;All Files (*)");
    QString folder = DefaultFolder();
    QString name = proposed;
    // A proposal with a path opens the dialog in that folder, a bare name in the default folder.
    // FileSave relies on this when it strips the path from a file of the standard folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        const QFileInfo info(QDir::fromNativeSeparators(name));
        folder = info.absolutePath();
        name = info.fileName();
    }
    QString chosen = ChooseSaveFile(this, QStringLiteral("Save As"), folder, name, filter);
    if (chosen.isEmpty())
        return false;
    // The file written is the one the design keeps as its name.
    if (!QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        chosen += QLatin1Char('.') + extension;
    if (!document_->SaveToFile(chosen))
        return false;
    // The name changes only after the write succeeded, so a failure leaves the design tied to its
    // former file.
    FileName = chosen;
    return true;
}

// True means that the caller may go on, not that something was stored: it is also returned when
// saving is disabled, nothing changed or the user answered No. False means cancelled or failed,
// and FileNew and FileOpen then stop. After a No the changed flags stay set.
bool TmpqQueryEditor::FileSave(bool saveAs, bool confirm) {
    if (!EnableSave)
        return true;
    // The grid goes into the document before anything else, as each way of saving below stores or
    // copies the document.
    if (!SaveQuery())
        return false;
    const bool standardRule = document_->FixStandardNames;
    QString proposed = FileName;
    if (saveAs && standardRule && UnderStandardFolder(FileName))
        proposed = QFileInfo(QDir::fromNativeSeparators(FileName)).fileName();
    // A caller that stores the query itself answers the save (a failure is no save).
    auto handOver = [this](bool asked) {
        // The lowest bit of Tag tells whether this was a Save As, and the other bits are kept: 6
        // becomes 7 when asked and stays 6 otherwise.
        Tag = asked ? (Tag | 1) : (Tag & ~1);
        // The caller's query must hold the finished design before the handler runs. Nothing is
        // copied when both are the same object.
        if (SourceQuery && SourceQuery != document_)
            SourceQuery->Assign(*document_);
        TmpqPowerQuery* owner = SourceQuery ? SourceQuery : document_;
        const bool saved = document_->OnSaveQuery(this, asked);
        // The handler may have stored the query under another name, which the design then takes
        // over. An empty name leaves the old one.
        if (saved && !owner->FileName.isEmpty())
            FileName = owner->FileName;
        UpdateCaption();
        SetChanged(!saved);
        return saved;
    };
    // Save As skips the test for changes and the questions. Without a handler it goes on to the
    // file dialog at the end.
    if (saveAs) {
        if (document_->OnSaveQuery)
            return handOver(true);
    } else {
        if (!IsChanged())
            return true;
        if (document_->OnSaveQuery) {
            if (confirm) {
                const QString name = FileName.isEmpty() ? QStringLiteral("Untitled") : FileName;
                const TModalResult answer = MessageDlgOnTop(QStringLiteral("Save changes to ") + name + QStringLiteral("?"),
                                                            mtConfirmation, TMsgDlgButtons(mbYes) | mbNo | mbCancel);
                if (answer == mrNo)
                    return true;
                // Cancel, or closing the box without an answer, must keep the caller from throwing
                // the design away.
                if (answer != mrYes)
                    return false;
            }
            return handOver(false);
        }
        // The user picks once between form and file, and the flag is cleared after a definite
        // choice. FileOpen sets it again when a file is opened while the form is the save method.
        if (askSaveMethod_) {
            TfrmMpqSave method(this);
            method.exec();
            switch (method.Status) {
            case TfrmMpqSave::StatusForm:
                SaveMethod = mpqSaveForm;
                // A design saved to the form belongs to no file, so the name of the file it came
                // from is dropped.
                FileName.clear();
                break;
            case TfrmMpqSave::StatusFile:
                SaveMethod = mpqSaveFile;
                break;
            case TfrmMpqSave::StatusNoSave:
                return true;
            default:
                return false;
            }
            askSaveMethod_ = false;
        } else if (confirm || standardRule) {
            const QString name = SaveMethod == mpqSaveForm ? QStringLiteral("Form")
                                 : FileName.isEmpty()      ? QStringLiteral("Untitled")
                                                           : FileName;
            const TModalResult answer = MessageDlgOnTop(QStringLiteral("Save changes to ") + name + QStringLiteral("?"),
                                                        mtConfirmation, TMsgDlgButtons(mbYes) | mbNo | mbCancel);
            if (answer == mrNo)
                return true;
            if (answer != mrYes)
                return false;
            // A file of the standard folder is never overwritten in place.
            if (UnderStandardFolder(FileName)) {
                // Turning the save into a Save As sends it to the file dialog below, whatever the
                // save method is.
                saveAs = true;
                if (standardRule)
                    proposed = QFileInfo(QDir::fromNativeSeparators(FileName)).fileName();
            }
        }
    }
    bool saved = true;
    // There are three targets: the caller's query for the form method, the known file, or a file
    // chosen now. Save As always takes the last.
    if (!saveAs && SaveMethod == mpqSaveForm) {
        if (SourceQuery && SourceQuery != document_)
            SourceQuery->Assign(*document_);
    } else if (!saveAs && !FileName.isEmpty()) {
        saved = document_->SaveToFile(FileName);
    } else {
        saved = SaveToChosenFile(proposed);
        // A cancelled dialog leaves the changed flags as they were, so the edits still count as
        // unsaved.
        if (!saved) {
            UpdateCaption();
            return false;
        }
    }
    UpdateCaption();
    // A failed write marks the design as changed, so that a later close or open asks again.
    SetChanged(!saved);
    return saved;
}

// Empties the first query and the grid, after offering to save when confirm is set. With clear the
// file names go too. FileOpen passes false for both, as it has already asked and sets the names
// itself after loading.
bool TmpqQueryEditor::FileNew(bool confirm, bool clear) {
    SetValueEditorStatus(mpqDialogClose);
    if (confirm && !FileSave(false, true))
        return false;
    // The joins editor lets go of the step before its tables are cleared, and gets it back once it
    // is empty. Otherwise it would go on showing tables that are gone.
    mpqJoins->SetSchema(nullptr);
    GridClearFrom(grdValues, 1, 0);
    if (document_) {
        TmpqQuery& step = document_->GetQueryCount() ? *document_->Query(0) : document_->AddQuery();
        step.ClearTables();
        step.ClearJoins();
        step.ClearValues();
        document_->SQL.clear();
        document_->UserSQL = false;
        mpqJoins->SetSchema(&step);
    }
    mpqJoins->update();
    if (clear) {
        FileName.clear();
        if (document_)
            document_->FileName.clear();
        UpdateCaption();
    }
    SetChanged(false);
    return true;
}

// Replaces the design with one from the caller's open handler or from a chosen file. The offer to
// save comes first, and a Cancel there ends the call with the design untouched.
bool TmpqQueryEditor::FileOpen() {
    if (!document_ || !FileSave(false, true))
        return false;
    SetValueEditorStatus(mpqDialogClose);
    // The handler puts the opened query into SourceQuery, and the working document then copies it.
    // Without a SourceQuery there is nowhere to read from, so the file dialog is used.
    if (document_->OnOpenQuery && SourceQuery) {
        document_->OnOpenQuery(this);
        document_->Assign(*SourceQuery);
        if (!SourceQuery->FileName.isEmpty())
            FileName = SourceQuery->FileName;
    } else {
        const QString extension = DefaultExtension();
        const QString filter = (document_->IsReport ? QStringLiteral("Report") : QStringLiteral("Query")) +
                               QStringLiteral(" (*.") + extension + QStringLiteral(");;All Files (*)");
        const QString chosen = ChooseOpenFile(this, QStringLiteral("Open"), DefaultFolder(), filter);
        // This test comes before FileNew, so a cancelled dialog or a name that is no file does not
        // empty the current design.
        if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
            return false;
        FileNew(false, false);
        if (!document_->LoadFromFile(chosen))
            return false;
        FileName = chosen;
        document_->FileName = chosen;
        // The opened design came from a file, while saves would go to the form, so the next save
        // asks which of the two is meant.
        if (SaveMethod == mpqSaveForm)
            askSaveMethod_ = true;
    }
    LoadQuery();
    SetChanged(false);
    UpdateCaption();
    return true;
}

// Takes a filter without its leading T or F. "2|5|10|" splits into 2, 5, 10 and an empty piece, so
// the items are 5 and 10 and the operator is number 2. Items are appended to the list, which the
// caller should pass empty. A blank filter or a null list gives mpqFilterEqual.
TmpqFilterOper TmpqQueryEditor::ParseFilter(const QString& filter, QStringList* items) {
    if (!items || filter.trimmed().isEmpty())
        return mpqFilterEqual;
    const QStringList pieces = filter.split(QLatin1Char('|'));
    // The last piece is followed by no "|": it is no item.
    for (int i = 1; i + 1 < pieces.size(); ++i)
        items->append(pieces.at(i));
    return TmpqFilterOper(pieces.first().toInt());
}

// Turns a raw filter into the text of the visible filter row. The result is for display only, as
// SaveQuery reads the raw row instead.
QString TmpqQueryEditor::ShowFilter(const QString& filter, TFieldType type) const {
    if (filter.trimmed().isEmpty())
        return QString();
    QStringList items;
    const TmpqFilterOper oper = ParseFilter(filter, &items);
    // Between needs both its bounds, and a negated test must hold for each item: not A or not B
    // would be true for nearly every row. The other operators match when one item does.
    const bool byAnd = oper == mpqFilterBetween || oper == mpqFilterNotEqual || oper == mpqFilterNotBetween ||
                       oper == mpqFilterNotStartingWith || oper == mpqFilterNotContaining ||
                       oper == mpqFilterNotLike || oper == mpqFilterNotSimilarTo;
    const bool quoted = IsQuotedFieldType(type);
    static const QStringList special = {QStringLiteral("BLANK"), QStringLiteral("TODAY"), QStringLiteral("TOMORROW"),
                                        QStringLiteral("YESTERDAY"), QStringLiteral("SPACE")};
    QStringList shown;
    for (const QString& item : items) {
        // The special words, in any case, and bracketed items are not literal text and stay
        // without quotes. For a quoted type the items Paris, today and [City] show as "Paris" OR
        // today OR [City].
        const bool plain = special.contains(item.toUpper()) || item.startsWith(QLatin1Char('[')) ||
                           item.endsWith(QLatin1Char(']'));
        shown << (quoted && !plain ? QLatin1Char('"') + item + QLatin1Char('"') : item);
    }
    // The operator's wording depends on the engine version, with 0 standing in when there is no
    // document.
    const int version = document_ ? document_->EngineVersion() : 0;
    return FilterOperText(oper, version) + QLatin1Char(' ') +
           shown.join(byAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}
