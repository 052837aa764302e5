/*
 * Centres an unshown window over the active one, or on the primary screen when no other visible
 * window is active, by moving it without resizing it. A window that was already given a position
 * (WA_Moved) is left there.
 */
#include "framework/forms/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void PlaceNewWindow(QWidget& window) {
    if (!window.isWindow() || window.isVisible() || window.testAttribute(Qt::WA_Moved))
        return;
    QWidget* over = QApplication::activeWindow();
    if (over == &window || (over && !over->isVisible()))
        over = nullptr;
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize own = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint().expandedTo(window.minimumSize());
    // Capping the size keeps each clamp's upper limit below from falling under its lower one. On a
    // screen spanning 0 to 1919, a window 400 wide may start at 1520 at most: 1919 - 400 + 1.
    const QSize size = own.boundedTo(available.size());
    const QPoint centre = over ? over->frameGeometry().center() : available.center();
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(centre);
    // Kept whole on the screen: a window larger than the one below starts at the screen's edge.
    placed.moveLeft(qBound(available.left(), placed.left(), available.right() - size.width() + 1));
    placed.moveTop(qBound(available.top(), placed.top(), available.bottom() - size.height() + 1));
    window.move(placed.topLeft());
}
