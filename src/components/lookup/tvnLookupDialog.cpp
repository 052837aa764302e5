/*
 * Builds the tick dialog over a table that stays the caller's: a data source made here joins the
 * table to the grid. OK and Cancel just end the dialog with accept or reject; nothing here undoes
 * a tick, and the two user buttons get no caption or action here.
 */
#include "components/lookup/tvnLookupDialog.h"

#include "components/grid/tvnDBGrid.h"
#include "db/datasets/tvnDataSource.h"
#include "framework/controls/LogicalCheckBoxDelegate.h"
#include "platform/data/Field.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QStyledItemDelegate* MakeLookupCheckDelegate(TtvnDBGrid* grid) {
    return new TLogicalCheckBoxDelegate(
        [grid](const QModelIndex& index) {
            // Decided by the field's type, not its name, so any boolean column gets the check box;
            // a column without a field gets none.
            const TField* field = grid->ColumnField(index.column());
            return field && field->DataType() == TFieldType::ftBoolean;
        },
        grid);
}

TtvnLookupDialog::TtvnLookupDialog(QWidget* parent, TDataSet* table)
    : QDialog(parent), table_(table), source_(new TtvnDataSource(table)) {
    setObjectName(QStringLiteral("LookupDialog"));
    resize(420, 360);
    grid_ = new TtvnDBGrid(this);
    grid_->setObjectName(QStringLiteral("LookupGrid"));
    grid_->setItemDelegate(MakeLookupCheckDelegate(grid_));
    grid_->SetDataSource(source_);
    grid_->Loaded();
    userButton1_ = new QPushButton(this);
    userButton1_->setObjectName(QStringLiteral("UserButton1"));
    userButton2_ = new QPushButton(this);
    userButton2_->setObjectName(QStringLiteral("UserButton2"));
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(userButton1_);
    buttons->addWidget(userButton2_);
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    // QDialog also sends Esc to reject, so that key counts as Cancel.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

TtvnLookupDialog::~TtvnLookupDialog() {
    // The grid is a child widget and is destroyed after this body, so it must drop source_ before
    // the delete.
    grid_->SetDataSource(nullptr);
    delete source_;
}
