// The program's windows carry its own icon, set by the shell's install call that the program's main
// makes (as this test executable's main does).
#include "shell/startup/ProgramIcon.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(ProgramIcon, EveryWindowCarriesTheProgramsOwnIconAtEachSize) {
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 32, 48, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    // The icon drawn is the program's, from its resources, and not blank.
    const QImage drawn = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(drawn, QImage(QStringLiteral(":/ostrivo/icons/ostrivo-32.png")).convertToFormat(QImage::Format_ARGB32));
    EXPECT_NE(drawn.pixel(16, 16), drawn.pixel(1, 1));
    QDialog window;
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
}
