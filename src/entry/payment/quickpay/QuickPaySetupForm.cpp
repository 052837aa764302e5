/*
 * Lets the user check, uncheck and drag the charge types and hands the result back as a plain
 * list. The constructor turns each given item into a list line that carries its code as hidden
 * data, and Items reads the lines back in their present order. Nothing is stored here, so the
 * caller has to read Items after the dialog is accepted.
 */
#include "entry/payment/quickpay/QuickPaySetupForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The code travels with its line under this role, so it stays right when lines are dragged.
constexpr int kCodeRole = Qt::UserRole;
}

TQuickPaySetupForm::TQuickPaySetupForm(const std::vector<TQuickPaySetupItem>& items, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QuickPaySetupForm"));
    setWindowTitle(QStringLiteral("QuickPay Setup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Charge"), this));
    ChargeList = new QListWidget(this);
    ChargeList->setObjectName(QStringLiteral("ChargeList"));
    // Items are reordered by dragging them within the list.
    ChargeList->setDragDropMode(QAbstractItemView::InternalMove);
    ChargeList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const TQuickPaySetupItem& item : items) {
        // A charge type without a description shows its code, and Items then returns that code as
        // the description too.
        auto* line = new QListWidgetItem(item.description.isEmpty() ? item.code : item.description, ChargeList);
        line->setData(kCodeRole, item.code);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        line->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(ChargeList, 1);
    UnselectAllButton = new QPushButton(QStringLiteral("Unselect All"), this);
    UnselectAllButton->setObjectName(QStringLiteral("UnselectAllButton"));
    connect(UnselectAllButton, &QPushButton::clicked, this, [this] { UnselectAll(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* row = new QHBoxLayout;
    row->addWidget(UnselectAllButton);
    row->addStretch(1);
    row->addWidget(buttons);
    layout->addLayout(row);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(320, 420);
}

std::vector<TQuickPaySetupItem> TQuickPaySetupForm::Items() const {
    std::vector<TQuickPaySetupItem> items;
    for (int i = 0; i < ChargeList->count(); ++i) {
        const QListWidgetItem* line = ChargeList->item(i);
        items.push_back({line->data(kCodeRole).toString(), line->text(), line->checkState() == Qt::Checked});
    }
    return items;
}

// The target is counted in the list as it stood before the move. In A B C D, moving 0 before 2
// gives B A C D: taking A out shifts C to index 1, hence the minus one. Moving 3 before 1 needs no
// shift and gives A D B C. A source outside the list is ignored.
void TQuickPaySetupForm::MoveItem(int from, int before) {
    if (from < 0 || from >= ChargeList->count() || from == before)
        return;
    QListWidgetItem* line = ChargeList->takeItem(from);
    if (before < 0 || before > ChargeList->count())
        ChargeList->addItem(line);
    else
        ChargeList->insertItem(before > from ? before - 1 : before, line);
}

// Only the check marks change; the order of the lines stays.
void TQuickPaySetupForm::UnselectAll() {
    for (int i = 0; i < ChargeList->count(); ++i)
        ChargeList->item(i)->setCheckState(Qt::Unchecked);
    if (ChargeList->count() > 0)
        ChargeList->setCurrentRow(0);
}
