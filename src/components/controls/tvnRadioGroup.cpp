/*
 * Builds a radio button, a side button and a number label for each item and keeps these lists,
 * unavailable_ and itemIndex_ in step. A new item list runs through UpdateButtons, which creates
 * or deletes parts, lays them out and sets their enabled state. Mouse clicks and numbers typed
 * with Alt both end in ButtonClicked, the typed ones arriving through a hook on the application's
 * messages that lasts from constructor to destructor. Setting the index in code does not call
 * OnClick.
 */
#include "components/controls/tvnRadioGroup.h"

#include "components/hooks/tvnSafeHookEvents.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {
constexpr int kSideButtonSize = 15;
}

TtvnRadioGroup::TtvnRadioGroup(QWidget* parent) : QGroupBox(parent) {
    TApplicationEvents& application = ApplicationEvents();
    OnIntMessage = [this, &application](QObject* receiver, QEvent* event, bool& handled) {
        // Taken first: choosing an item runs the screen's click handler, which may free the group.
        const TMessageEvent prior = EventHookMaster().PriorHook(this, &application, &application.OnMessage);
        if (AltNumberMessage(receiver, event))
            handled = true;
        if (prior)
            prior(receiver, event, handled);
    };
    EventHookMaster().HookProc(this, &application, &application.OnMessage, OnIntMessage);
}

// Unhooked at once: while the group's parts are freed, messages still flow.
TtvnRadioGroup::~TtvnRadioGroup() {
    TApplicationEvents& application = ApplicationEvents();
    EventHookMaster().UnhookProc(this, &application, &application.OnMessage);
}

void TtvnRadioGroup::SetItems(const QStringList& items) {
    items_ = items;
    // Availability stays with the position, not the text: new positions start available and
    // surplus ones are dropped.
    while (unavailable_.size() < items_.size())
        unavailable_ << 0;
    unavailable_ = unavailable_.mid(0, items_.size());
    // With index 4 chosen, cutting the list to three items chooses 2; an empty list gives -1.
    if (itemIndex_ >= items_.size())
        itemIndex_ = int(items_.size()) - 1;
    UpdateButtons();
}

bool TtvnRadioGroup::ItemUnavailable(int index) const { return ItemState(index) != 0; }

void TtvnRadioGroup::SetItemUnavailable(int index, bool unavailable) { SetItemState(index, unavailable ? 1 : 0); }

int TtvnRadioGroup::ItemState(int index) const {
    return index >= 0 && index < unavailable_.size() ? unavailable_[index] : 0;
}

void TtvnRadioGroup::SetItemState(int index, int state) {
    // States set before SetItems are dropped, as there are no positions to hold them yet.
    if (index < 0 || index >= unavailable_.size())
        return;
    unavailable_[index] = state;
    ApplyAvailability();
}

void TtvnRadioGroup::SetColumns(int columns) {
    // At least one column, since ArrangeButtons divides by it.
    columns_ = std::clamp(columns, 1, 14);
    ArrangeButtons();
}

void TtvnRadioGroup::SetItemIndex(int index) {
    // The limit is the number of buttons, so set the items first; before that any index becomes
    // -1.
    index = std::clamp(index, -1, int(buttons_.size()) - 1);
    if (index == itemIndex_)
        return;
    updating_ = true;
    if (itemIndex_ >= 0 && itemIndex_ < int(buttons_.size())) {
        // Qt will not uncheck the checked button of an exclusive set, so exclusiveness is lifted
        // for the moment.
        buttons_[size_t(itemIndex_)]->setAutoExclusive(false);
        buttons_[size_t(itemIndex_)]->setChecked(false);
        buttons_[size_t(itemIndex_)]->setAutoExclusive(true);
    }
    itemIndex_ = index;
    if (index >= 0)
        buttons_[size_t(index)]->setChecked(true);
    updating_ = false;
}

// While set, ButtonClicked neither takes the index nor calls OnClick; side buttons keep working.
void TtvnRadioGroup::DisableClicks(bool disable) { clicksDisabled_ = disable; }

void TtvnRadioGroup::SetButtonCount(int count) {
    while (int(buttons_.size()) < count) {
        const int i = int(buttons_.size());
        auto* button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(i));
        connect(button, &QRadioButton::clicked, this, [this, i] { ButtonClicked(i); });
        auto* side = new QToolButton(this);
        side->setObjectName(QStringLiteral("SideButton%1").arg(i));
        side->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
        side->setFixedSize(kSideButtonSize, kSideButtonSize);
        side->setFocusPolicy(Qt::NoFocus);
        connect(side, &QToolButton::clicked, this, [this, i] { SideButtonClicked(i); });
        auto* label = new QLabel(QString::number(i + 1), button);
        label->setParent(this);
        label->setObjectName(QStringLiteral("ShortCutLabel%1").arg(i));
        QFont underlined = label->font();
        underlined.setUnderline(true);
        label->setFont(underlined);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedWidth(12);
        label->setBuddy(button);
        buttons_.push_back(button);
        sideButtons_.push_back(side);
        labels_.push_back(label);
    }
    // Parts go from the end only, so the index captured by each remaining button's handler stays
    // right.
    while (int(buttons_.size()) > count) {
        delete buttons_.back();
        delete sideButtons_.back();
        delete labels_.back();
        buttons_.pop_back();
        sideButtons_.pop_back();
        labels_.pop_back();
    }
}

void TtvnRadioGroup::UpdateButtons() {
    SetButtonCount(int(items_.size()));
    updating_ = true;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setText(items_[qsizetype(i)]);
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(int(i) == itemIndex_);
        buttons_[i]->setAutoExclusive(true);
    }
    updating_ = false;
    ArrangeButtons();
    ApplyAvailability();
    update();
}

void TtvnRadioGroup::ArrangeButtons() {
    if (buttons_.empty())
        return;
    const int count = int(buttons_.size());
    // Items fill column by column. Seven items in 3 columns need (7 + 2) / 3 = 3 rows, so index 4
    // stands in column 1, row 1; at width 345 a column is 100 wide and that one starts at 143.
    const int rows = (count + columns_ - 1) / columns_;
    const int textHeight = fontMetrics().height();
    const int buttonWidth = std::max((width() - 45) / columns_, 1);
    const int available = height() - textHeight - 5;
    const int buttonHeight = std::max(available / rows, 1);
    // Pixels the rows cannot share are split above and below: at height 121 and text height 15,
    // 101 pixels make three rows of 33, and half of the remaining 2 puts the first top at 17.
    const int firstTop = (available % rows) / 2 + textHeight + 1;
    for (int i = 0; i < count; ++i) {
        int left = (i / rows) * buttonWidth + 43;
        if (layoutDirection() == Qt::RightToLeft)
            left = width() - left - buttonWidth;
        const int top = (i % rows) * buttonHeight + firstTop;
        QRadioButton* button = buttons_[size_t(i)];
        button->setGeometry(left, top, buttonWidth, buttonHeight);
        button->show();
        QToolButton* side = sideButtons_[size_t(i)];
        side->move(8, top + buttonHeight / 2 - side->height() / 2);
        side->setVisible(ShowBitBtns);
        QLabel* label = labels_[size_t(i)];
        // Two-digit numbers take the room up to the button (a chooser has more than nine items).
        label->setFixedSize(std::clamp(label->fontMetrics().horizontalAdvance(label->text()) + 1, 12, 16),
                            fontMetrics().height());
        // Starting at 27 and at most 16 wide, the label ends no later than 43, where the first
        // column begins.
        label->move(27, top + buttonHeight / 2 - label->height() / 2);
        label->setVisible(ShowShortCutLabels);
    }
}

void TtvnRadioGroup::ApplyAvailability() {
    const bool enabled = isEnabled();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const bool available = !ItemUnavailable(int(i));
        buttons_[i]->setEnabled(enabled && available);
        labels_[i]->setEnabled(enabled && available);
        // The side button is enabled just for unavailable items. In a disabled group Qt already
        // disables it, so its own state is left.
        if (enabled)
            sideButtons_[i]->setEnabled(!available);
    }
}

void TtvnRadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    // ApplyAvailability disables each radio button itself in a disabled group, so enabling the
    // group must run it again.
    if (event->type() == QEvent::EnabledChange)
        ApplyAvailability();
    if (event->type() == QEvent::FontChange)
        ArrangeButtons();
}

void TtvnRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TtvnRadioGroup::ButtonClicked(int index) {
    if (updating_ || clicksDisabled_)
        return;
    // Stored before the call so that the handler reads the new choice. Nothing follows the call,
    // since the handler may free the group.
    itemIndex_ = index;
    if (OnClick)
        OnClick(this);
}

void TtvnRadioGroup::SideButtonClicked(int index) {
    if (updating_)
        return;
    btnItemIndex_ = index;
    if (OnButtonClick)
        OnButtonClick(this);
}

void TtvnRadioGroup::ResetKeys() {
    altKeyDown_ = false;
    keyBuffer_.clear();
}

void TtvnRadioGroup::ChooseTypedItem() {
    bool ok = false;
    const int number = keyBuffer_.toInt(&ok);
    // Reset before the click, whose handler may free the group.
    ResetKeys();
    // Typed numbers start at 1, so "12" picks the button at index 11; no digits, 0 or too large a
    // number picks nothing.
    if (!ok || number < 1 || number > int(buttons_.size()))
        return;
    QRadioButton* button = buttons_[size_t(number - 1)];
    if (button->isEnabled() && button->isVisible() && !button->isChecked())
        button->click();
}

bool TtvnRadioGroup::AltNumberMessage(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // Only keys typed in this group's window, while the group shows its numbers.
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != window() || !isVisible() || !ShowShortCutLabels)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Holding Alt repeats its key press, which would empty the buffer between digits.
    if (key->isAutoRepeat() && key->key() == Qt::Key_Alt)
        return false;
    if (type == QEvent::KeyPress) {
        if (key->key() == Qt::Key_Alt) {
            altKeyDown_ = true;
            keyBuffer_.clear();
            return false;
        }
        if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) {
            // An Alt release that went to another window leaves altKeyDown_ set, so the modifier
            // is checked too. A digit without Alt drops the number typed so far.
            if (altKeyDown_ && (key->modifiers() & Qt::AltModifier)) {
                keyBuffer_ += QChar(u'0' + (key->key() - Qt::Key_0));
                return true;  // the digit is the group's
            }
            ResetKeys();
        }
        return false;
    }
    // Releasing Alt ends the number: Alt, 1, 2, release chooses the twelfth item. The release
    // itself is not marked as handled.
    if (key->key() == Qt::Key_Alt && altKeyDown_) {
        ChooseTypedItem();
        return false;
    }
    return false;
}
