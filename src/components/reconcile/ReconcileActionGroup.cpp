/*
 * Keeps each button's id in the button group equal to its position in items_, so that the checked
 * id serves directly as an index.
 */
#include "components/reconcile/ReconcileActionGroup.h"


#include <QHeaderView>
#include <QTableWidget>

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TReconcileActionGroup::TReconcileActionGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)), layout_(new QVBoxLayout(this)) {
    layout_->addStretch();
    connect(buttons_, &QButtonGroup::buttonClicked, this, [this] { emit Clicked(); });
}

void TReconcileActionGroup::AddItem(const QString& text, TReconcileAction action) {
    auto* button = new QRadioButton(text, this);
    // Count() must be read before the push_back; the same number places the button ahead of the
    // trailing stretch.
    buttons_->addButton(button, Count());
    layout_->insertWidget(Count(), button);
    items_.push_back({button, action});
}

int TReconcileActionGroup::ItemIndex() const { return buttons_->checkedId(); }

// An index out of range is ignored, and Clicked is not emitted.
void TReconcileActionGroup::SetItemIndex(int index) {
    if (index >= 0 && index < Count())
        items_[size_t(index)].button->setChecked(true);
}

TReconcileAction TReconcileActionGroup::SelectedAction() const {
    int index = ItemIndex();
    return index < 0 ? raAbort : items_[size_t(index)].action;
}
