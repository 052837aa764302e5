/*
 * Builds the edit page for one automatic history definition and keeps its controls, the bound
 * record and the grid of tracked fields in step. The constructor makes the controls and connects
 * their signals; FormShow then attaches the record, hooks its posting and calls ShowRecord, which
 * fills the controls and loads the grid for the record's charge code. Changes to the connected
 * combos and the date go straight into the record through WriteField, while grid changes stay in
 * the grid until the record is posted and WriteFields hands them to SaveHistoryFields. The flag
 * showing_ separates the two directions: while it is set, signals caused by filling the controls
 * are not written back.
 */
#include "activities/history/AutoHistoryEdit.h"

#include "activities/definitions/DefinitionFields.h"
#include "components/edits/DBPictureEdit.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/EditDataSetHooks.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the header labels set in the constructor, because cells are addressed by
// these numbers. colCount stays last, so it equals the number of columns, here 7.
enum { colCode, colTable, colField, colDescription, colInteractive, colCalculated, colOrder, colCount };

// The edit is bound to the record through the data source, so Code and Description need no signal
// handler of their own, unlike the combos. The parent owns the returned widget.
TDBPictureEdit* BoundEdit(QWidget* parent, TDataSource& source, const char* name, const char* field) {
    auto* edit = new TDBPictureEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDataSource(&source);
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
}

// The flags leave out Qt::ItemIsEditable, so the cell can be ticked but no text can be typed into
// it. Fields() reads the mark back from the check state.
QTableWidgetItem* Check(bool on) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

}  // namespace

TCustomAutoHistoryEditForm::TCustomAutoHistoryEditForm(QWidget* owner) : TProcessEntryForm(owner) {
    setObjectName(QStringLiteral("CustAutoHistoryEditForm"));
    setWindowTitle(QStringLiteral("Edit History Process"));
    QueryFileFieldName = QStringLiteral("QUERY_FILE");
    CustomQueryFieldName = QStringLiteral("SELECT_QUERY");
    DBText1FieldName = QStringLiteral("AUTO_HISTORY_CODE");
    DBText2FieldName = QStringLiteral("DESCRIPTION");
    // TAutoHistoryRun::Run fails when the member query has no MEMBER_TABLE_ID column, so the query
    // builder is given that table and field as required.
    QueryBuilder.RequiredTables = {QStringLiteral("MEMBER")};
    QueryBuilder.RequiredFields = {QStringLiteral("MEMBER.MEMBER_TABLE_ID")};
    NextReminderDatePicker()->setProperty("DataField", QStringLiteral("NEXT_CHARGE_DATE"));

    auto* fields = new QWidget(BasicSheet());
    fields->setObjectName(QStringLiteral("AutoHistoryFields"));
    auto* form = new QFormLayout(fields);
    CodeEdit = BoundEdit(fields, DetailEditSource(), "CodeEdit", "AUTO_HISTORY_CODE");
    form->addRow(QStringLiteral("Code"), CodeEdit);
    DescriptionEdit = BoundEdit(fields, DetailEditSource(), "DescriptionEdit", "DESCRIPTION");
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    ChargeCodeCombo = new QComboBox(fields);
    ChargeCodeCombo->setObjectName(QStringLiteral("ChargeCodeCombo"));
    form->addRow(QStringLiteral("Charge Code"), ChargeCodeCombo);
    // Index 0 puts the three rows above whatever the inherited sheet already holds.
    if (auto* sheet = qobject_cast<QVBoxLayout*>(BasicSheet()->layout()))
        sheet->insertWidget(0, fields);

    FieldsSheet = new QWidget(this);
    FieldsSheet->setObjectName(QStringLiteral("FieldsSheet"));
    auto* fieldsLayout = new QVBoxLayout(FieldsSheet);
    // The grid starts with no rows; LoadFields and AddFieldClick create them through AddRow, which
    // also adds the matching entry in columns_.
    FieldsGrid = new QTableWidget(0, colCount, FieldsSheet);
    FieldsGrid->setObjectName(QStringLiteral("FieldsGrid"));
    FieldsGrid->setHorizontalHeaderLabels({QStringLiteral("Field Code"), QStringLiteral("Table Name"), QStringLiteral("Field Name"),
                                           QStringLiteral("Description"), QStringLiteral("Interactive"),
                                           QStringLiteral("Calculated"), QStringLiteral("Display Order")});
    FieldsGrid->horizontalHeader()->setStretchLastSection(true);
    fieldsLayout->addWidget(FieldsGrid, 1);
    auto* navigator = new QHBoxLayout;
    AddFieldButton = new QPushButton(QStringLiteral("Add"), FieldsSheet);
    AddFieldButton->setObjectName(QStringLiteral("AddFieldButton"));
    DeleteFieldButton = new QPushButton(QStringLiteral("Delete"), FieldsSheet);
    DeleteFieldButton->setObjectName(QStringLiteral("DeleteFieldButton"));
    navigator->addWidget(AddFieldButton);
    navigator->addWidget(DeleteFieldButton);
    navigator->addStretch();
    fieldsLayout->addLayout(navigator);
    PageControl1()->addTab(FieldsSheet, QStringLiteral("Fields"));

    connect(AddFieldButton, &QPushButton::clicked, this, [this] { AddFieldClick(); });
    connect(DeleteFieldButton, &QPushButton::clicked, this, [this] { DeleteFieldClick(); });
    // Refilling the combo in ShowRecord also fires this signal, several times over. With showing_
    // set, WriteField does nothing and the grid is left alone. When the user picks another code,
    // it is written to the record and the grid is reloaded with that code's stored fields, which
    // replaces the rows shown before.
    connect(ChargeCodeCombo, &QComboBox::currentIndexChanged, this, [this] {
        const QString code = ChargeCodeCombo->currentData().toString();
        WriteField(QStringLiteral("CHARGE_CODE"), code);
        if (!showing_)
            LoadFields(code);
    });
    // The reminder controls are inherited, but their values are stored in this definition's own
    // columns, so the four connections from here on copy changes into the record. The method and
    // the frequency store a code, the day stores the text as displayed.
    connect(ReminderMethodCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("METHOD"), ReminderMethod()); });
    connect(ReminderFrequencyCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("FREQUENCY"), ReminderFrequencyCombo()->currentData()); });
    connect(ReminderDayCombo(), &QComboBox::currentTextChanged, this,
            [this](const QString& text) { WriteField(QStringLiteral("REMINDER_DAY"), text); });
    connect(NextReminderDatePicker(), &QDateEdit::dateChanged, this,
            [this](const QDate& date) { WriteField(QStringLiteral("NEXT_CHARGE_DATE"), date); });
}

void TCustomAutoHistoryEditForm::FormShow(QObject* sender) {
    // When the form was opened from a list view, it edits that list's data set. With another
    // parent the source keeps the data set it already has. This comes before the hook and the
    // inherited FormShow, so that both find the record in place.
    if (auto* list = qobject_cast<TtvnDBListView*>(parentWidget()))
        DetailEditSource().SetDataSet(list->EditDataSet);
    // A null field means that the record as a whole changed, for instance by moving to another
    // row, so everything is shown again. A change to a single field is ignored here, otherwise the
    // form's own writes would reload the grid and drop unsaved rows.
    DetailEditSource().OnDataChange = [this](TDataSource&, TField* field) {
        if (!field)
            ShowRecord();
    };
    // hooked_ keeps a second showing of the form from registering the handler again, which would
    // save the fields twice for one post. Without a data set nothing is hooked, and a later
    // showing can still do it.
    if (TDataSet* record = DetailEditSource().DataSet(); record && !hooked_) {
        hooked_ = true;
        HookDataSetPosts(*record, this, {}, [this](TDataSet&) { WriteFields(); });
    }
    TProcessEntryForm::FormShow(sender);
    ShowRecord();
}

// Fills the controls from the current record. It returns at once when there is no open data set,
// or when it is already running, since filling the controls can set off further change events.
void TCustomAutoHistoryEditForm::ShowRecord() {
    TDataSet* record = DetailEditSource().DataSet();
    if (!record || !record->Active() || showing_)
        return;
    showing_ = true;
    TField* chargeField = record->FindField(QStringLiteral("CHARGE_CODE"));
    const QString charge = chargeField ? chargeField->AsString().trimmed() : QString();
    ChargeCodeCombo->clear();
    // The blank first entry stands for "no charge code" and is what index 0 selects further down.
    ChargeCodeCombo->addItem(QString(), QString());
    try {
        TLiteQuery codes;
        codes.SetDatabaseName(RunScreenData().Database().DatabaseName);
        codes.SetSQLText(QStringLiteral("select CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE from CHARGE_TYPE order by CHARGE_CODE"));
        codes.Open();
        for (; !codes.Eof(); codes.Next()) {
            const QString code = codes.Fields().Field(0)->AsString();
            // The visible text joins code, description and period type, while the item data holds
            // the bare code. Lookups and writes use the data, so the text can change freely.
            ChargeCodeCombo->addItem(code + QStringLiteral("  ") + codes.Fields().Field(1)->AsString() + QStringLiteral("  (") +
                                         codes.Fields().Field(2)->AsString() + u')',
                                     code);
        }
    } catch (const std::exception& e) {
        // A failed query is reported and the rest of the record is still shown, with whatever
        // entries the combo has by then.
        MessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
    }
    // findData gives -1 for a code that is not in the list; std::max turns that into 0, the blank
    // entry.
    ChargeCodeCombo->setCurrentIndex(std::max(0, ChargeCodeCombo->findData(charge)));
    // Still under showing_, so changes made here to the reminder controls are not written back to
    // the record.
    ShowSchedule(*record, QStringLiteral("NEXT_CHARGE_DATE"));
    showing_ = false;
    // The combo's handler skipped loading while showing_ was set, so the grid is filled here,
    // once, with the record's own code.
    LoadFields(charge);
}

// Replaces the whole grid with the stored fields of the given code. Grid and columns_ are emptied
// together because a row number indexes both. An empty code leaves the grid empty.
void TCustomAutoHistoryEditForm::LoadFields(const QString& chargeCode) {
    FieldsGrid->setRowCount(0);
    columns_.clear();
    loadedCode_ = chargeCode;
    if (chargeCode.isEmpty())
        return;
    try {
        for (const activities::THistoryField& f : activities::LoadHistoryFields(RunScreenData().Database(), chargeCode))
            AddRow(f);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
    }
}

// Appends one row, either from a stored field or blank for AddFieldClick. Order matters: the table
// is selected first, TableChosen then fills the field list from it, and after that the stored
// field name can be found in the list.
void TCustomAutoHistoryEditForm::AddRow(const activities::THistoryField& f) {
    const int row = FieldsGrid->rowCount();
    FieldsGrid->insertRow(row);
    // Must come before TableChosen, which assigns to columns_ at this row's index.
    columns_.emplace_back();
    FieldsGrid->setItem(row, colCode, new QTableWidgetItem(f.FieldCode));
    auto* table = new QComboBox(FieldsGrid);
    table->setObjectName(QStringLiteral("TableCombo"));
    table->addItem(QString());
    table->addItems(activities::HistoryFieldTables());
    FieldsGrid->setCellWidget(row, colTable, table);
    auto* field = new QComboBox(FieldsGrid);
    field->setObjectName(QStringLiteral("FieldCombo"));
    FieldsGrid->setCellWidget(row, colField, field);
    FieldsGrid->setItem(row, colDescription, new QTableWidgetItem(f.Description));
    FieldsGrid->setItem(row, colInteractive, Check(f.Interactive));
    FieldsGrid->setItem(row, colCalculated, Check(f.Calculated));
    FieldsGrid->setItem(row, colOrder, new QTableWidgetItem(QString::number(f.Order)));
    table->setCurrentIndex(std::max(0, table->findText(f.TableName, Qt::MatchFixedString)));
    // The table combo is not connected yet, so selecting the table has not filled the field list;
    // this call does.
    TableChosen(row);
    // Qt selects the first item added to an empty combo. Setting the index from findText undoes
    // that: a new row without a field name gets -1, no selection, instead of the table's first
    // column.
    field->setCurrentIndex(field->findText(f.FieldName, Qt::MatchFixedString));
    // A stored name that is not among the table's columns, for instance because they could not be
    // read, is added with its stored type. Without this the next save would lose it.
    if (field->currentIndex() < 0 && !f.FieldName.isEmpty()) {
        field->addItem(f.FieldName, f.DataType);
        field->setCurrentIndex(field->count() - 1);
    }
    // Looks the row up by its widget at the time of the change. A row number captured here would
    // be wrong after a row above is deleted: the combo of row 3 sits in row 2 once row 1 is gone.
    connect(table, &QComboBox::currentIndexChanged, this, [this, table] {
        for (int r = 0; r < FieldsGrid->rowCount(); ++r)
            if (FieldsGrid->cellWidget(r, colTable) == table)
                TableChosen(r);
    });
}

void TCustomAutoHistoryEditForm::TableChosen(int row) {
    auto* table = qobject_cast<QComboBox*>(FieldsGrid->cellWidget(row, colTable));
    auto* field = qobject_cast<QComboBox*>(FieldsGrid->cellWidget(row, colField));
    if (!table || !field)
        return;
    // The old choice belongs to the previous table and is dropped. After refilling, the first
    // column is selected until the user or AddRow chooses another.
    field->clear();
    columns_[std::size_t(row)] = activities::HistoryTableColumns(RunScreenData().Database(), table->currentText());
    // The data type travels as item data, and Fields() takes it from the selected item.
    for (const auto& [name, type] : columns_[std::size_t(row)])
        field->addItem(name, type);
}

// Reads the rows from top to bottom without checking them; SaveHistoryFields does the checks. A
// display order that is not a number becomes 0, and so does the type when no field is selected.
std::vector<activities::THistoryField> TCustomAutoHistoryEditForm::Fields() const {
    std::vector<activities::THistoryField> fields;
    for (int row = 0; row < FieldsGrid->rowCount(); ++row) {
        activities::THistoryField f;
        auto text = [&](int col) { return FieldsGrid->item(row, col) ? FieldsGrid->item(row, col)->text().trimmed() : QString(); };
        f.FieldCode = text(colCode);
        if (auto* table = qobject_cast<QComboBox*>(FieldsGrid->cellWidget(row, colTable)))
            f.TableName = table->currentText();
        if (auto* field = qobject_cast<QComboBox*>(FieldsGrid->cellWidget(row, colField))) {
            f.FieldName = field->currentText();
            f.DataType = field->currentData().toInt();
        }
        f.Description = text(colDescription);
        f.Interactive = FieldsGrid->item(row, colInteractive)->checkState() == Qt::Checked;
        f.Calculated = FieldsGrid->item(row, colCalculated)->checkState() == Qt::Checked;
        f.Order = text(colOrder).toInt();
        fields.push_back(f);
    }
    return fields;
}

void TCustomAutoHistoryEditForm::AddFieldClick() {
    activities::THistoryField f;
    // Proposes the next position: with three rows in the grid the new one gets 4. The user can
    // overwrite it.
    f.Order = FieldsGrid->rowCount() + 1;
    AddRow(f);
    FieldsGrid->setCurrentCell(FieldsGrid->rowCount() - 1, colCode);
}

void TCustomAutoHistoryEditForm::DeleteFieldClick() {
    const int row = FieldsGrid->currentRow();
    // currentRow is -1 when no cell is current, and then there is nothing to delete.
    if (row < 0)
        return;
    FieldsGrid->removeRow(row);
    // Removing the entry at the same index keeps columns_ aligned with the rows that move up. The
    // stored fields change when the record is next posted.
    columns_.erase(columns_.begin() + row);
}

// Runs from the hook set in FormShow. Without a charge code there is no key to store the fields
// under, so nothing is written.
void TCustomAutoHistoryEditForm::WriteFields() {
    const QString code = ChargeCodeCombo->currentData().toString();
    if (code.isEmpty())
        return;
    try {
        activities::SaveHistoryFields(RunScreenData().Database(), code, Fields());
    } catch (const std::exception& e) {
        // Refusals from SaveHistoryFields, such as a Field Code used twice, arrive here as
        // exceptions and are shown to the user.
        MessageDlg(QStringLiteral("The history fields could not be saved: ") + QString::fromStdString(e.what()), mtError, mbOK);
    }
}

void TCustomAutoHistoryEditForm::WriteField(const QString& name, const QVariant& value) {
    // Every handler connected in the constructor to a combo or the date writes through here, so
    // this one test stops ShowRecord from changing the record it is displaying.
    if (!showing_)
        WriteDefinitionField(DetailEditSource().DataSet(), name, value);
}
