/*
 * Runs one case and checks each screen it hands over, passing no rights, so only the layout is
 * judged; the count of screens numbers the PNG names and shows at the end whether there was any
 * screen.
 */
#include "support/screens/FixtureScreenCase.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

void InspectFixtureScreens(const char* name, const std::function<void(const TInspectScreen& inspect)>& run) {
    int inspected = 0;
    run([&](QWidget* screen) {
        ++inspected;
        QApplication::processEvents();
        const QStringList faults = ScreenLayoutFaults(screen, {});
        EXPECT_TRUE(faults.isEmpty()) << name << " at " << screen->width() << "x" << screen->height() << ":\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
        SaveScreenPng(screen, QString::fromLatin1(name) + (inspected > 1 ? QString::number(inspected) : QString()));
    });
    EXPECT_GT(inspected, 0) << name << " never came to be inspected";
}
