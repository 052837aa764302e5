#include "components/lookup/tvnLookupDialog.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnGridModel.h"
#include "db/datasets/tvnDataSource.h"
#include "platform/data/Field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TtvnBooleanCheckDelegate::TtvnBooleanCheckDelegate(TtvnDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

bool TtvnBooleanCheckDelegate::IsBoolean(const QModelIndex& index) const {
    const TField* field = grid_->ColumnField(index.column());
    return field && field->DataType() == TFieldType::ftBoolean;
}

void TtvnBooleanCheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    if (!IsBoolean(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (index.data(Qt::EditRole).toBool() ? QStyle::State_On : QStyle::State_Off);
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    box.rect = QRect(option.rect.center() - indicator.center() + indicator.topLeft(), indicator.size());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

QWidget* TtvnBooleanCheckDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const {
    return nullptr;  // ticks flip in place; the code table's own columns are not edited here
}

bool TtvnBooleanCheckDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!IsBoolean(index) || !(model->flags(index) & Qt::ItemIsEditable))
        return false;
    bool flip = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        flip = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        flip = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    }
    return flip && model->setData(index, !index.data(Qt::EditRole).toBool(), Qt::EditRole);
}

TtvnLookupDialog::TtvnLookupDialog(QWidget* parent, TDataSet* table)
    : QDialog(parent), table_(table), source_(new TtvnDataSource(table)) {
    setObjectName(QStringLiteral("LookupDialog"));
    resize(420, 360);
    grid_ = new TtvnDBGrid(this);
    grid_->setObjectName(QStringLiteral("LookupGrid"));
    grid_->setItemDelegate(new TtvnBooleanCheckDelegate(grid_));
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
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

TtvnLookupDialog::~TtvnLookupDialog() {
    grid_->SetDataSource(nullptr);
    delete source_;
}
