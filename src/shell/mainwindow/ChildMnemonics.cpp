/*
 * Lets Alt with a letter or digit reach the controls of one MDI child screen ahead of shortcuts
 * elsewhere in the window. The application-wide event filter works in two steps: a
 * ShortcutOverride picks the control whose text carries the key and keeps it in pending_, and the
 * key press that follows activates it. A key press with nothing pending passes on untouched.
 */
#include "shell/mainwindow/ChildMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

namespace {

// Alt must be held alone: Alt+S counts, Ctrl+Alt+S and Alt+Shift+S do not.
bool IsMnemonicKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return held == Qt::AltModifier && ((key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) ||
                                       (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9));
}

bool Matches(const QString& text, const QKeyEvent& key) {
    return !text.isEmpty() && QKeySequence::mnemonic(text) == QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
}

// The tab of `bar` whose text carries the key, or -1.
int TabOf(const QTabBar& bar, const QKeyEvent& key) {
    for (int i = 0; i < bar.count(); ++i)
        if (bar.isTabEnabled(i) && bar.isTabVisible(i) && Matches(bar.tabText(i), key))
            return i;
    return -1;
}

// Hidden or disabled controls own no key, and a label owns one only through an enabled buddy.
bool OwnsKey(const QWidget& widget, const QKeyEvent& key) {
    if (!widget.isVisible() || !widget.isEnabled())
        return false;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return Matches(button->text(), key);
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->buddy() && label->buddy()->isEnabled() && Matches(label->text(), key);
    if (const auto* bar = qobject_cast<const QTabBar*>(&widget))
        return TabOf(*bar, key) >= 0;
    return false;
}

}  // namespace

TChildMnemonics::TChildMnemonics(QMdiArea& area) : QObject(&area), area_(area) { qApp->installEventFilter(this); }

QWidget* TChildMnemonics::Target(QWidget& screen, const QKeyEvent& key) {
    QWidgetList owners;
    for (QWidget* widget : screen.findChildren<QWidget*>())
        if (OwnsKey(*widget, key))
            owners << widget;
    if (owners.isEmpty())
        return nullptr;
    // Several controls with one key take turns, starting after the focused one.
    QWidget* focus = screen.focusWidget();
    const QWidgetList all = screen.findChildren<QWidget*>();
    const qsizetype at = focus ? all.indexOf(focus) : -1;
    // With owners at 3, 8 and 12, focus at 8 gives 12 and focus at 12 goes back to 3; without a
    // focused control the first is taken.
    for (QWidget* owner : owners)
        if (all.indexOf(owner) > at)
            return owner;
    return owners.front();
}

void TChildMnemonics::Activate(QWidget& control, const QKeyEvent& key) {
    if (auto* bar = qobject_cast<QTabBar*>(&control)) {
        bar->setCurrentIndex(TabOf(*bar, key));
        return;
    }
    QWidget* target = &control;
    if (auto* label = qobject_cast<QLabel*>(&control))
        target = label->buddy();
    if (!target)
        return;
    if (target->focusPolicy() != Qt::NoFocus)
        target->setFocus(Qt::ShortcutFocusReason);
    // animateClick() clicks a moment later, so the click is not handled inside this call.
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->animateClick();
}

// An event from inside a child window belongs to that window's screen; one from elsewhere in the
// same top-level window goes to the active screen. Other windows, such as dialogs, get null.
QWidget* TChildMnemonics::ActiveScreen(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != area_.window())
        return nullptr;
    for (QWidget* up = widget; up; up = up->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(up))
            return sub->mdiArea() == &area_ ? sub->widget() : nullptr;
    QMdiSubWindow* active = area_.activeSubWindow();
    return active ? active->widget() : nullptr;
}

bool TChildMnemonics::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        if (!pending_ || !IsMnemonicKey(*key))
            return false;
        QPointer<QWidget> control = pending_;
        // Cleared first, so that a key press handled during Activate does not act on this control
        // again.
        pending_ = nullptr;
        Activate(*control, *key);
        return true;
    }
    // Each override starts anew, so a choice whose key press never came cannot act on a later key.
    pending_ = nullptr;
    if (!IsMnemonicKey(*key))
        return false;
    QWidget* screen = ActiveScreen(watched);
    QWidget* control = screen ? Target(*screen, *key) : nullptr;
    if (!control)
        return false;
    // Taking the override keeps the key from the shortcut map; the key press that follows acts.
    pending_ = control;
    event->accept();
    return true;
}
