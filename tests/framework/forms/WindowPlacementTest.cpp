// A window of its own opens over the window the person works in, kept on the screen, never in the
// screen's top left corner over the main window's menu bar; a window already placed stays.
#include "framework/forms/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, ANewWindowOpensCentredOverTheActiveWindowAndOnTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(available.left() + 40, available.top() + 40, 700, 500);
    main.show();
    main.activateWindow();
    QApplication::processEvents();

    QWidget form;
    form.resize(300, 200);
    PlaceNewWindow(form);
    const QRect over = QApplication::activeWindow() == &main ? main.frameGeometry() : available;
    EXPECT_LE(std::abs(form.geometry().center().x() - over.center().x()), 2);
    EXPECT_LE(std::abs(form.geometry().center().y() - over.center().y()), 2);
    EXPECT_NE(form.pos(), available.topLeft());

    // Larger than the screen's free part: it starts at the screen's edge, inside it.
    QWidget wide;
    wide.resize(available.width() + 400, 100);
    PlaceNewWindow(wide);
    EXPECT_EQ(wide.pos().x(), available.left());
    EXPECT_GE(wide.pos().y(), available.top());

    // One moved by its own code keeps its place.
    QWidget placed;
    placed.resize(100, 100);
    placed.move(available.left() + 7, available.top() + 9);
    PlaceNewWindow(placed);
    EXPECT_EQ(placed.pos(), QPoint(available.left() + 7, available.top() + 9));
}

}  // namespace
