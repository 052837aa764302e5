#pragma once
// What the set-up screen tests share for the field pop-up: a right click released over a control as
// the pop-up's mouse hook sees it, and the text of the last dialog shown.
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

inline void RightRelease(QWidget* screen, QWidget* over, QPoint at = {}) {
    const QPoint global = over->mapToGlobal(at.isNull() ? over->rect().center() : at);
    const QPoint local = screen->window()->mapFromGlobal(global);
    QMouseEvent event(QEvent::MouseButtonRelease, local, local, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(screen->window()->windowHandle(), &event);
}

inline QString LastShown() { return TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text; }
