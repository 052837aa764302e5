/*
 * Replaces the image with a fresh RGB32 one of the template's size; no pixels are copied.
 */
#include "querywriter/controls/BltBitmap.h"

#include <QGuiApplication>
#include <QPalette>

void TBltBitmap::MakeLike(const QImage& aTemplate) {
    QImage made(aTemplate.size(), QImage::Format_RGB32);
    made.fill(QGuiApplication::palette().color(QPalette::WindowText));
    QImage::operator=(made);
}
