/*
 * Makes the request screen's plain controls and table cells. The factories give each widget a Qt
 * parent, which owns it, and an object name that later code can look it up by. FillCodes stores a
 * row's code as item data behind the text shown, and ComboCode reads that data back, so callers
 * handle codes whatever the list displays.
 */
#pragma once
// The small helpers the request screen's files share to make and fill their plain controls.
#include "referral/requests/RequestGrid.h"
#include "referral/requests/RequestScreenRules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace request_screen {


inline const QString kActive = QStringLiteral("ACTIVE");
inline const QString kNoteDateFormat = QStringLiteral("MM/dd/yyyy hh:mm AP");
// The notes' PRINT_ON_SLIP column, a check box.
inline const QString kPrintOnSlipTitle = QStringLiteral("Print On Slip");
// Must match the title's place in the NotesGrid title list: Date 0, Source 1, Note 2, this one 3.
inline constexpr int kPrintOnSlipColumn = 3;

// The item has no owner until a table takes it through setItem. Clearing the editable flag stops a
// text editor from opening over the check box, which can still be ticked.
inline QTableWidgetItem* CheckCell(bool checked) {
    auto* item = new QTableWidgetItem;
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

inline TRequestGrid* MakeGrid(QWidget* parent, const char* name, const QStringList& titles, bool readOnly = true) {
    auto* grid = new TRequestGrid(titles, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // Without this the table keeps Qt's default triggers, and each cell's own flags decide whether
    // it can be edited.
    if (readOnly)
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

inline QTableWidgetItem* Cell(const QString& text, bool editable = false) {
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

inline QString ComboCode(const QComboBox* combo) { return combo->currentData().toString(); }

inline QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

inline QComboBox* Combo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // Sizes the box by the 18 characters below, not by its longest entry, so long descriptions
    // cannot widen the page.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(18);
    return combo;
}

inline QDateEdit* DateEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    edit->setCalendarPopup(true);
    // Qt shows this text when the date equals the minimum, so 01/01/1900 reads as blank. It is a
    // space because an empty text would switch the feature off.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setMinimumDate(QDate(1900, 1, 1));
    return edit;
}

// Refilling loses the selection and leaves the blank first entry current, so callers select their
// code again afterwards. With descriptions on, code CARP described as Carpenter shows "Carpenter
// (CARP)"; without a description it shows just CARP.
inline void FillCodes(QComboBox* combo, const std::vector<TCodeRow>& rows, bool withDescription) {
    combo->clear();
    combo->addItem(QString(), QString());
    for (const TCodeRow& row : rows)
        combo->addItem(withDescription && !row.Description.isEmpty() ? row.Description + QStringLiteral(" (") + row.Code + u')' : row.Code,
                       row.Code);
}

// The dynamic property naming a plain control's field in the request screen's descriptive field set.
inline const char* const kRequestDataField = "RequestDataField";

}  // namespace request_screen
