#pragma once
// The Alt keys of the screens inside the main window. A screen is an MDI child, so its buttons' and
// labels' Alt keys and the menu bar's titles share one window; where both use a letter, Qt takes the
// key as ambiguous and neither the control nor the menu acts. While a screen is active its own
// controls win, as the focused window's controls do on the desktop; a letter the screen does not use
// still opens its menu.
#include "shell/ShellExport.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMdiArea;
class QWidget;

class OSTRIVO_SHELL_EXPORT TChildMnemonics : public QObject {
public:
    // Watches the keys of the application for the screens of `area`.
    explicit TChildMnemonics(QMdiArea& area);

    // The control of `screen` that the Alt key of `key` belongs to (the first in focus order after the
    // focused one when several share it), or null when none does.
    static QWidget* Target(QWidget& screen, const QKeyEvent& key);
    // What the control's own Alt key does: a button is pressed, a label hands the keyboard to its
    // buddy, a tab is shown.
    static void Activate(QWidget& control, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* ActiveScreen(QObject* watched) const;

    QMdiArea& area_;
    // The control whose key was taken from the menu bar; its key press is the one that acts.
    QPointer<QWidget> pending_;
};
