/*
 * Searches one column of a borrowed grid for the next row whose text begins with what was typed.
 * Both find buttons go through FindFrom, which asks MatchingRow for a row and makes it the grid's
 * current one; Find Next reads that current row back as its starting point. The position therefore
 * lives in the grid, not in the dialog, and the grid must outlive the dialog.
 */
#include "entry/maintenance/DataSurgeryFind.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TDataSurgeryFindDlg::TDataSurgeryFindDlg(QTableWidget* grid, QWidget* parent) : TScaledForm(parent), grid_(grid) {
    setObjectName(QStringLiteral("DataSurgeryFindDlg"));
    setWindowTitle(QStringLiteral("Find"));
    FieldCombo = new QComboBox(this);
    FieldCombo->setObjectName(QStringLiteral("FieldCombo"));
    // A column without a header item still gets an empty entry, so the list index always equals
    // the column number that FindFrom passes on.
    for (int c = 0; c < grid->columnCount(); ++c)
        FieldCombo->addItem(grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString());
    // With no current cell currentColumn() is -1, which becomes column 0.
    FieldCombo->setCurrentIndex(std::max(0, grid->currentColumn()));
    ValueEdit = new QLineEdit(this);
    ValueEdit->setObjectName(QStringLiteral("ValueEdit"));
    FindFirstBtn = new QPushButton(QStringLiteral("Find First"), this);
    FindFirstBtn->setObjectName(QStringLiteral("FindFirstBtn"));
    FindFirstBtn->setDefault(true);
    FindNextBtn = new QPushButton(QStringLiteral("Find Next"), this);
    FindNextBtn->setObjectName(QStringLiteral("FindNextBtn"));
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Field"), FieldCombo);
    fields->addRow(QStringLiteral("Value"), ValueEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {FindFirstBtn, FindNextBtn, CloseBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(FindFirstBtn, &QPushButton::clicked, this, [this] { FindFrom(-1); });
    connect(FindNextBtn, &QPushButton::clicked, this, [this] { FindFrom(grid_->currentRow()); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// A cell without an item never matches, while empty text matches the first row that has one. With
// after = 4 the scan starts at row 5; it does not wrap round to the top.
int TDataSurgeryFindDlg::MatchingRow(const QTableWidget& grid, int column, const QString& text, int after) {
    if (column < 0 || column >= grid.columnCount())
        return -1;
    for (int r = std::max(0, after + 1); r < grid.rowCount(); ++r) {
        const QTableWidgetItem* item = grid.item(r, column);
        if (item && item->text().startsWith(text, Qt::CaseInsensitive))
            return r;
    }
    return -1;
}

bool TDataSurgeryFindDlg::FindFrom(int after) {
    const int column = FieldCombo->currentIndex();
    const int row = MatchingRow(*grid_, column, ValueEdit->text(), after);
    if (row < 0) {
        ShowMessage(QStringLiteral("No more records match \"%1\".").arg(ValueEdit->text()));
        return false;
    }
    grid_->setCurrentCell(row, column);
    grid_->scrollToItem(grid_->item(row, column));
    return true;
}
