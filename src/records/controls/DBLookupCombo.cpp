/*
 * Fills an editable combo from a table or a statement and writes a chosen row's code through the
 * combo's own line edit. Dropping down runs RefreshList before the popup opens, and a pick goes
 * from Chosen through RowCode to TDBLookupEdit::Choose. Leaving the edit after typing runs
 * EditLeft, which reads the list again and passes an unknown value to OnNotInList. The column list
 * selected_ shapes the model and also locates the code, so it has to contain codeField_ for codes
 * to be found.
 */
#include "records/controls/DBLookupCombo.h"

#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/genutil/GenUtilSQL.h"
#include "platform/data/Field.h"
#include "records/controls/ClickGuard.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <utility>

namespace {
// Takes the first tab-separated part of a column entry: "NAME<tab>30<tab>Description" gives
// "NAME".
QString ColumnField(const QString& column) { return column.section(QLatin1Char('\t'), 0, 0).trimmed(); }
}  // namespace

bool TDBLookupEdit::Choose(const QString& value) {
    // The combo has already put the chosen row's text into the edit; what counts is the field.
    if (!Bound())
        return false;
    // Picking the value the field already holds starts no edit; the reload only puts the field's
    // own display back over the row's text.
    if (Field() && Field()->AsString() == value) {
        DataChange();
        return true;
    }
    if (!EnsureEditing()) {
        // The refused row's text already stands in the edit, so the field's value is loaded over
        // it.
        DataChange();
        return false;
    }
    // The order counts: the text and the modified mark are in place before WriteRecord is asked to
    // pass the value on.
    setText(value);
    Link().Modified = true;
    Link().WriteRecord();
    return true;
}

TDBLookupCombo::TDBLookupCombo(const QString& table, const QString& codeField, const QString& descriptionField,
                               QWidget* parent)
    : QComboBox(parent), table_(table), codeField_(codeField), model_(new QStandardItemModel(this)),
      edit_(new TDBLookupEdit(this)) {
    // The number is the column's width in characters, used by RefreshList when it sizes the grid.
    selected_ << codeField + QStringLiteral("\t10\tCode");
    if (!descriptionField.isEmpty())
        selected_ << descriptionField + QStringLiteral("\t30\tDescription");
    setEditable(true);
    setLineEdit(edit_);
    // No completion: a typed code must stay as typed, not grow into a longer one from the list.
    setCompleter(nullptr);
    // Otherwise pressing Return would add the typed text to the list as a new item.
    setInsertPolicy(QComboBox::NoInsert);
    setModel(model_);
    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("LookupGrid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->setShowGrid(false);
    setView(grid);
    connect(this, &QComboBox::activated, this, ShowingErrors([this] { Chosen(currentIndex()); }));
    // Only what the person typed is checked against the list, once, when the edit is left.
    connect(edit_, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(edit_, &QLineEdit::editingFinished, this, ShowingErrors([this] { EditLeft(); }));
}

TDBLookupCombo::~TDBLookupCombo() = default;

TDataSet* TDBLookupCombo::LookupTable() const { return lookup_.get(); }

void TDBLookupCombo::SetColumns(const QStringList& columns) {
    selected_ = columns;
    // A filled lookup_ means the list was read before; columns set while the screen is being built
    // therefore cost no query.
    if (lookup_)
        RefreshList();
}

void TDBLookupCombo::SetListStatement(const QString& sql) {
    listStatement_ = sql;
    if (lookup_)
        RefreshList();
}

void TDBLookupCombo::SetListOrder(const QString& orderBy) {
    listOrder_ = orderBy;
    if (lookup_)
        RefreshList();
}

bool TDBLookupCombo::InList(const QString& value) const {
    for (int row = 0; row < model_->rowCount(); ++row)
        if (RowCode(row).compare(value, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TDBLookupCombo::EditLeft() {
    // editingFinished can arrive more than once, on Return and again on losing the focus, perhaps
    // to a dialog opened by OnNotInList. Clearing the flag first lets one round of typing cause
    // one check.
    const bool typed = std::exchange(typed_, false);
    if (!OnNotInList || !typed || edit_->isReadOnly())
        return;
    const QString value = edit_->text().trimmed();
    if (value.isEmpty())
        return;
    // Read afresh: another workstation may have added the value since the list dropped down.
    RefreshList();
    if (InList(value))
        return;
    // If this throws, the read below is skipped and the ShowingErrors wrapper around the call
    // deals with the exception.
    OnNotInList(value);
    RefreshList();
}

// The code's column is found by name, ignoring case, since SetColumns may put it anywhere. With no
// such column the result is empty for each row.
QString TDBLookupCombo::RowCode(int row) const {
    for (int column = 0; column < selected_.size(); ++column)
        if (ColumnField(selected_[column]).compare(codeField_, Qt::CaseInsensitive) == 0)
            return model_->index(row, column).data().toString();
    return QString();
}

void TDBLookupCombo::showPopup() {
    // The table is read on every drop-down, so values another workstation added show up.
    bool read = false;
    // The wrapper does not let a failure out, so the flag set after RefreshList is what tells
    // whether the popup may open.
    ShowingErrors([this, &read] {
        RefreshList();
        read = true;
    })();
    if (read)
        QComboBox::showPopup();
}

void TDBLookupCombo::RefreshList() {
    // Clearing and refilling the model disturbs the edit, so its text and modified flag are saved
    // here and restored at the end.
    const QString shown = edit_->text();
    const bool wasModified = edit_->isModified();
    std::unique_ptr<TtvnSQLDataSet> table;
    if (listStatement_.isEmpty()) {
        // listOrder_ applies to the table read only; a list statement has to bring its own
        // ordering.
        table = BuildSelectStatement(ProgramDatabaseName(), table_, QStringLiteral("*"),
                                     listOrder_.isEmpty() ? codeField_ : listOrder_, QString());
    } else {
        table = std::make_unique<TtvnSQLDataSet>();
        table->SetDatabaseName(ProgramDatabaseName());
        table->SetSQLText(listStatement_);
    }
    // Opened before anything is cleared: if the query fails, the old rows, the old lookup_ and the
    // signals are untouched.
    table->Open();
    // Keeps the combo from reporting the index and text changes of the refill as if they were
    // choices.
    blockSignals(true);
    model_->clear();
    model_->setColumnCount(static_cast<int>(selected_.size()));
    int codeColumn = 0;
    auto* grid = qobject_cast<QTableView*>(view());
    for (int column = 0; column < selected_.size(); ++column) {
        const QStringList parts = selected_[column].split(QLatin1Char('\t'));
        // The title is the third part, or the field name when there is none: "CODE<tab>10" is
        // headed CODE.
        model_->setHeaderData(column, Qt::Horizontal, parts.value(2, parts.value(0)));
        if (ColumnField(selected_[column]).compare(codeField_, Qt::CaseInsensitive) == 0)
            codeColumn = column;
    }
    for (table->First(); !table->Eof(); table->Next()) {
        QList<QStandardItem*> row;
        for (const QString& column : selected_) {
            // A column the result does not have gives blank cells, which keeps the following
            // columns in their places.
            const TField* field = table->FindField(ColumnField(column));
            row << new QStandardItem(field ? field->AsString() : QString());
        }
        model_->appendRow(row);
    }
    // The edit shows the code, whichever column comes first in the drop-down.
    setModelColumn(codeColumn);
    if (grid) {
        // Widths count digits of the grid's font, with a minimum of 4: an entry of 10 is ten
        // digits wide, a missing or unreadable width four.
        const int characterWidth = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        for (int column = 0; column < selected_.size(); ++column)
            grid->setColumnWidth(column, characterWidth * qMax(4, selected_[column].section(QLatin1Char('\t'), 1, 1).toInt()));
    }
    // The previous data set is destroyed here, so a pointer obtained earlier from LookupTable must
    // not be used after a refresh.
    lookup_ = std::move(table);
    // Filling the list must not show its first code in place of the field's value.
    setCurrentIndex(-1);
    edit_->setText(shown);
    // Has to follow setText, which clears the modified flag.
    edit_->setModified(wasModified);
    blockSignals(false);
}

void TDBLookupCombo::Chosen(int row) {
    if (row < 0)
        return;
    // When the value is not taken, the edit's text is selected, ready to be typed over.
    if (!edit_->Choose(RowCode(row)))
        edit_->selectAll();
}
