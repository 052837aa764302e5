/*
 * Keeps one set of screen fonts and hands those that Qt has a place for to it by widget class.
 */
#include "framework/scaling/ScreenFonts.h"

#include <QApplication>
#include <QToolTip>

TScreenFonts& ScreenFonts() {
    // Copied on first use; later application font changes do not reach it.
    static TScreenFonts fonts = [] {
        const QFont base = QApplication::font();
        return TScreenFonts{base, base, base, base, base};
    }();
    return fonts;
}

void ApplyScreenFonts() {
    const TScreenFonts& fonts = ScreenFonts();
    QApplication::setFont(fonts.MenuFont, "QMenu");
    QApplication::setFont(fonts.MenuFont, "QMenuBar");
    QApplication::setFont(fonts.MessageFont, "QMessageBox");
    QToolTip::setFont(fonts.HintFont);
}
