/*
 * Edits one calculation at a time: SetCalc loads it into the widgets and Save writes them back, so
 * edits stay in the widgets until then. The kind of calculation, found by dynamic_cast, selects
 * one of three pages: a constant amount, a list of ranges or cases with its lookup, or a notice
 * for preset ones. The details tab serves all kinds. calc_ points at the calculation being shown;
 * the panel does not delete it, so it must outlive its display here or be replaced through
 * SetCalc.
 */
#include "entry/setup/charges/CalcLevelPanel.h"

#include "dues/calc/CalcComponents.h"
#include "dues/calc/CalcLookups.h"
#include "dues/setup/charges/CalcChooser.h"
#include "dues/setup/charges/CalcLevelEdit.h"
#include "dues/setup/charges/ChargeTypeEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace dues;

TCalcLevelPanel::TCalcLevelPanel(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    auto* layout = new QVBoxLayout(this);
    TypeLabel = new QLabel(this);
    TypeLabel->setObjectName(QStringLiteral("TypeLabel"));
    layout->addWidget(TypeLabel);
    Tabs = new QTabWidget(this);
    layout->addWidget(Tabs, 1);

    CalcPages = new QStackedWidget;
    Tabs->addTab(CalcPages, QStringLiteral("Calculation"));
    ConstantPage = new QWidget;
    auto* constant = new QFormLayout(ConstantPage);
    ConstantValueEdit = new QLineEdit(ConstantPage);
    ConstantValueEdit->setObjectName(QStringLiteral("ConstantValue"));
    constant->addRow(QStringLiteral("Charge Amount:"), ConstantValueEdit);
    CalcPages->addWidget(ConstantPage);

    ListPage = new QWidget;
    auto* list = new QVBoxLayout(ListPage);
    ListCaption = new QLabel(ListPage);
    list->addWidget(ListCaption);
    ListGrid = new QTableWidget(ListPage);
    ListGrid->setObjectName(QStringLiteral("ListGrid"));
    ListGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ListGrid->horizontalHeader()->setStretchLastSection(true);
    list->addWidget(ListGrid, 1);
    auto* listButtons = new QHBoxLayout;
    AddEntryButton = new QPushButton(QStringLiteral("Add"), ListPage);
    DeleteEntryButton = new QPushButton(QStringLiteral("Delete"), ListPage);
    listButtons->addWidget(AddEntryButton);
    listButtons->addWidget(DeleteEntryButton);
    listButtons->addStretch();
    list->addLayout(listButtons);
    LookupPanel = new QWidget(ListPage);
    LookupPanel->setObjectName(QStringLiteral("LookupPanel"));
    auto* lookup = new QFormLayout(LookupPanel);
    DataTypeCombo = new QComboBox(LookupPanel);
    // The number travels as item data, and Save reads it from there, so the order of the captions
    // carries no meaning.
    for (const auto& [caption, number] : LookupDataTypeChoices())
        DataTypeCombo->addItem(caption, number);
    LookupTableCombo = new QComboBox(LookupPanel);
    // The blank entry stands for no lookup table. It is also where SetCalc lands when the stored
    // table is not in the list.
    LookupTableCombo->addItem(QString(), QString());
    for (const auto& [caption, name] : LookupTableChoices())
        LookupTableCombo->addItem(caption, name);
    LookupFieldCombo = new QComboBox(LookupPanel);
    // Editable, so a field can be typed in when no list of names is available or the list lacks
    // it.
    LookupFieldCombo->setEditable(true);
    lookup->addRow(QStringLiteral("Data Type:"), DataTypeCombo);
    lookup->addRow(QStringLiteral("Lookup Table:"), LookupTableCombo);
    lookup->addRow(QStringLiteral("Lookup Field:"), LookupFieldCombo);
    list->addWidget(LookupPanel);
    CalcPages->addWidget(ListPage);

    MethodPage = new QWidget;
    auto* method = new QVBoxLayout(MethodPage);
    method->addWidget(new QLabel(QStringLiteral("This calculation is preset and cannot be changed."), MethodPage));
    method->addStretch();
    CalcPages->addWidget(MethodPage);

    auto* details = new QWidget;
    auto* detailForm = new QFormLayout(details);
    UseMinCheck = new QCheckBox(details);
    UseMaxCheck = new QCheckBox(details);
    MinEdit = new QLineEdit(details);
    MaxEdit = new QLineEdit(details);
    RoundOffCombo = new QComboBox(details);
    // The position is stored as the roundoff method, in both directions, so these captions must
    // stay in the order of the method numbers.
    RoundOffCombo->addItems(RoundOffMethodCaptions());
    DecimalsSpin = new QSpinBox(details);
    // QSpinBox clamps to its range, so a stored value outside it would show as the nearest end.
    DecimalsSpin->setRange(0, 255);
    detailForm->addRow(QStringLiteral("Use Minimum:"), UseMinCheck);
    detailForm->addRow(QStringLiteral("Minimum:"), MinEdit);
    detailForm->addRow(QStringLiteral("Use Maximum:"), UseMaxCheck);
    detailForm->addRow(QStringLiteral("Maximum:"), MaxEdit);
    detailForm->addRow(QStringLiteral("Roundoff Method:"), RoundOffCombo);
    detailForm->addRow(QStringLiteral("Decimal places:"), DecimalsSpin);
    Tabs->addTab(details, QStringLiteral("Calc Details"));

    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    layout->addWidget(SaveButton, 0, Qt::AlignRight);

    connect(ListGrid, &QTableWidget::currentCellChanged, this, [this](int row) { emit EntryChanged(row); });
    connect(AddEntryButton, &QPushButton::clicked, this, [this] {
        const int row = ListGrid->rowCount();
        ListGrid->insertRow(row);
        // The cells get their items before the row becomes current, so a receiver of EntryChanged
        // finds a complete row.
        for (int c = 0; c < ListGrid->columnCount(); ++c)
            ListGrid->setItem(row, c, new QTableWidgetItem);
        ListGrid->setCurrentCell(row, 0);
    });
    // currentRow is -1 with nothing selected. Only the grid loses the row; the calculation keeps
    // its entry until Save.
    connect(DeleteEntryButton, &QPushButton::clicked, this, [this] {
        if (ListGrid->currentRow() >= 0)
            ListGrid->removeRow(ListGrid->currentRow());
    });
    // The field list follows the table chosen.
    connect(LookupTableCombo, &QComboBox::currentIndexChanged, this, [this] { FillLookupFields(); });
    // Starts the panel hidden, with no calculation.
    SetCalc(nullptr);
}

bool TCalcLevelPanel::IsRange() const { return dynamic_cast<TtvnRangeCalc*>(calc_) != nullptr; }

// Accepts null, which hides the panel; the widgets then keep their old contents, but Save does
// nothing without a calculation. calc_ is set first because IsRange and FillList read it.
void TCalcLevelPanel::SetCalc(TtvnCustomCalc* calc) {
    calc_ = calc;
    const TCalcLevel level = FirstCalcLevel(calc);
    TypeLabel->setText(level.TypeLabel);
    setVisible(calc != nullptr);
    if (!calc)
        return;
    if (auto* constant = dynamic_cast<TtvnConstantCalc*>(calc)) {
        ConstantValueEdit->setText(constant->ConstantValue.ToString(2));
        CalcPages->setCurrentWidget(ConstantPage);
    } else if (auto* listCalc = dynamic_cast<TtvnCustomLookupListCalc*>(calc)) {
        ListCaption->setText(IsRange() ? QStringLiteral("Ranges") : QStringLiteral("Case Values"));
        // The object name follows the kind of list, so a lookup by name finds the grid as "Ranges"
        // or "CaseValues", depending on what is shown.
        ListGrid->setObjectName(IsRange() ? QStringLiteral("Ranges") : QStringLiteral("CaseValues"));
        const TCalcLookupSetting setting = LookupOf(*listCalc);
        // findData gives -1 for a value that is not offered; max turns that into the first entry
        // instead of an empty combo.
        DataTypeCombo->setCurrentIndex(std::max(0, DataTypeCombo->findData(setting.DataType)));
        LookupTableCombo->setCurrentIndex(std::max(0, LookupTableCombo->findData(setting.Table)));
        // Called directly because the combo signals only a change of index: two calculations with
        // the same table would otherwise leave the list unfilled. The field text is set
        // afterwards, since filling restores the text of the calculation shown before.
        FillLookupFields();
        LookupFieldCombo->setCurrentText(setting.Field);
        FillList();
        CalcPages->setCurrentWidget(ListPage);
    } else {
        CalcPages->setCurrentWidget(MethodPage);
    }
    LookupPanel->setVisible(level.ShowLookupPanel);
    const TCalcDetails details = DetailsOf(*calc);
    UseMinCheck->setChecked(details.UseMin);
    UseMaxCheck->setChecked(details.UseMax);
    MinEdit->setText(details.Min);
    MaxEdit->setText(details.Max);
    RoundOffCombo->setCurrentIndex(details.RoundOffMethod);
    DecimalsSpin->setValue(details.DecimalPlaces);
}

// Requires calc_ to be a lookup list, as the static_cast below does not check it; both callers
// have tested this.
void TCalcLevelPanel::FillList() {
    const bool range = IsRange();
    const QStringList headers = range ? QStringList{QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Amount"),
                                                    QStringLiteral("Second Calculation")}
                                      : QStringList{QStringLiteral("Value"), QStringLiteral("Amount"), QStringLiteral("Second Calculation")};
    // Keeps EntryChanged from being emitted for the passing states of the grid while it is
    // rebuilt.
    const QSignalBlocker quiet(ListGrid);
    // clear also removes the header items, so the headers are set again after it.
    ListGrid->clear();
    ListGrid->setColumnCount(int(headers.size()));
    ListGrid->setHorizontalHeaderLabels(headers);
    const QList<TCalcListRow> rows = ListRows(*static_cast<TtvnCustomLookupListCalc*>(calc_));
    ListGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // A case has a single value, held in From, so its rows leave out To and have three cells
        // against four for a range. Save reads the cells back by the same positions.
        QStringList cells = range ? QStringList{rows[r].From, rows[r].To, rows[r].Amount, rows[r].CalcName}
                                  : QStringList{rows[r].From, rows[r].Amount, rows[r].CalcName};
        for (int c = 0; c < cells.size(); ++c)
            ListGrid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    ListGrid->resizeColumnsToContents();
}

// Clearing the combo also wipes its edit text, so the text is saved first and put back at the end,
// even when the new table has no field of that name.
void TCalcLevelPanel::FillLookupFields() {
    const QString kept = LookupFieldCombo->currentText();
    LookupFieldCombo->clear();
    const QString source = LookupTableCombo->currentData().toString();
    // FieldNamesOf may be unset, and the blank table has no fields; in both cases the list stays
    // empty.
    if (FieldNamesOf && !source.isEmpty())
        LookupFieldCombo->addItems(FieldNamesOf(source));
    LookupFieldCombo->setCurrentText(kept);
}

// Gives -1 when the list page is not the one shown, even if the grid still has a current row from
// an earlier calculation, and also when no row is current.
int TCalcLevelPanel::CurrentEntry() const {
    return CalcPages->currentWidget() == ListPage ? ListGrid->currentRow() : -1;
}

// Throws when the input is refused and leaves the widgets as typed, so the caller has to catch and
// report. Without a calculation it does nothing.
void TCalcLevelPanel::Save() {
    if (!calc_)
        return;
    TCalcDetails details{UseMinCheck->isChecked(), UseMaxCheck->isChecked(), MinEdit->text(), MaxEdit->text(),
                         RoundOffCombo->currentIndex(), DecimalsSpin->value()};
    if (auto* constant = dynamic_cast<TtvnConstantCalc*>(calc_)) {
        // Parsed before anything is written, so a bad amount leaves both the details and the old
        // value untouched. The new amount is stored last, so it is not changed either if
        // WriteDetails throws.
        const std::optional<TMoney> amount = TMoney::Parse(ConstantValueEdit->text().trimmed());
        if (!amount)
            throw EChargeSetupError(QStringLiteral("\"") + ConstantValueEdit->text() + QStringLiteral("\" is not an amount."));
        WriteDetails(*calc_, details);
        constant->ConstantValue = *amount;
        return;
    }
    if (auto* listCalc = dynamic_cast<TtvnCustomLookupListCalc*>(calc_)) {
        const bool range = IsRange();
        // A cell without an item reads as empty text instead of dereferencing null.
        auto cell = [this](int r, int c) { return ListGrid->item(r, c) ? ListGrid->item(r, c)->text() : QString(); };
        QList<TCalcListRow> rows;
        // The reverse of FillList: for a case, column 0 goes to From, To stays empty, and the
        // amount and second calculation come from columns 1 and 2.
        for (int r = 0; r < ListGrid->rowCount(); ++r)
            rows << (range ? TCalcListRow{cell(r, 0), cell(r, 1), cell(r, 2), cell(r, 3)}
                           : TCalcListRow{cell(r, 0), QString(), cell(r, 1), cell(r, 2)});
        const TCalcLookupSetting setting{DataTypeCombo->currentData().toInt(), LookupTableCombo->currentData().toString(),
                                         LookupFieldCombo->currentText()};
        // The lookup first: the entries' values are checked against its field.
        const TCalcLookupSetting before = LookupOf(*listCalc);
        const TCalcDetails detailsBefore = DetailsOf(*calc_);
        WriteLookup(*listCalc, setting);
        // The entries are written last because the catch restores only the lookup and the details:
        // when WriteDetails fails, the entries have not been touched yet. WriteLookup stands
        // outside, so if it throws, none of the later writes has happened.
        try {
            WriteDetails(*calc_, details);
            WriteListRows(*listCalc, rows);
        } catch (...) {
            WriteLookup(*listCalc, before);
            WriteDetails(*calc_, detailsBefore);
            throw;
        }
        // Remembered before the grid is refilled from the calculation. If the list came back
        // shorter, the last row is taken: row 4 with three rows left becomes min(4, 2) = 2. An
        // empty list gives -1, no current cell. FillList's signal block has ended by then, so
        // EntryChanged can fire for the new position.
        const int row = ListGrid->currentRow();
        FillList();
        ListGrid->setCurrentCell(std::min(row, ListGrid->rowCount() - 1), 0);
        return;
    }
    // Reached for preset calculations, where only the details can be edited.
    WriteDetails(*calc_, details);
}
