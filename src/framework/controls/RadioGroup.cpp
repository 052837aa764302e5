/*
 * Lays out one radio button per item and keeps the chosen index in step with them. Changing the
 * items or columns rebuilds the buttons and restores the choice; OnClick is called only for a
 * click that changes it.
 */
#include "framework/controls/RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), layout_(new QGridLayout(this)) {}

void TRadioGroup::SetItems(const QStringList& items) {
    items_ = items;
    if (itemIndex_ >= items_.size())
        itemIndex_ = -1;
    Rebuild();
}

void TRadioGroup::SetColumns(int columns) {
    columns_ = qMax(1, columns);
    Rebuild();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= items_.size())
        index = -1;
    itemIndex_ = index;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        QSignalBlocker block(buttons_[i]);
        // An auto-exclusive button that is checked refuses to be unchecked, so index -1 could not
        // clear the group without this.
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(int(i) == index);
        buttons_[i]->setAutoExclusive(true);
    }
}

void TRadioGroup::Rebuild() {
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    // Rounds up and fills column by column: five items in two columns give three rows, with items
    // 3 and 4 in the second column.
    const int rows = int((items_.size() + columns_ - 1) / columns_);
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        layout_->addWidget(button, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
        connect(button, &QRadioButton::clicked, this, [this, i] { ButtonClicked(i); });
        buttons_.push_back(button);
    }
    SetItemIndex(itemIndex_);
}

void TRadioGroup::ButtonClicked(int index) {
    if (index == itemIndex_)
        return;
    // The index is stored before OnClick runs, so the handler sees the new choice.
    SetItemIndex(index);
    if (OnClick)
        OnClick(this);
}
