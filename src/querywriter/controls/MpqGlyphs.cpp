#include "querywriter/controls/MpqGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

void Triangle(QPainter& p, QPolygon points) {
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawPolygon(points);
}

}  // namespace

QPixmap MpqGlyph(const QString& name) {
    const bool spin = name.startsWith(QStringLiteral("MPQ_CONTROLS_SPIN"));
    QPixmap pixmap(spin ? QSize(9, 5) : QSize(16, 16));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (name == QStringLiteral("MPQ_CONTROLS_SPINUP")) {
        Triangle(p, QPolygon({QPoint(0, 4), QPoint(8, 4), QPoint(4, 0)}));
    } else if (name == QStringLiteral("MPQ_CONTROLS_SPINDOWN")) {
        Triangle(p, QPolygon({QPoint(0, 0), QPoint(8, 0), QPoint(4, 4)}));
    } else if (name == QStringLiteral("MPQ_TOOLBAR_FIRST")) {
        p.fillRect(3, 3, 2, 10, Qt::black);
        Triangle(p, QPolygon({QPoint(12, 3), QPoint(12, 13), QPoint(6, 8)}));
    } else if (name == QStringLiteral("MPQ_TOOLBAR_PREVIOUS")) {
        Triangle(p, QPolygon({QPoint(11, 3), QPoint(11, 13), QPoint(5, 8)}));
    } else if (name == QStringLiteral("MPQ_TOOLBAR_NEXT")) {
        Triangle(p, QPolygon({QPoint(5, 3), QPoint(5, 13), QPoint(11, 8)}));
    } else if (name == QStringLiteral("MPQ_TOOLBAR_LAST")) {
        Triangle(p, QPolygon({QPoint(4, 3), QPoint(4, 13), QPoint(10, 8)}));
        p.fillRect(11, 3, 2, 10, Qt::black);
    } else if (name == QStringLiteral("MPQ_TOOLBAR_OPEN")) {
        p.setPen(Qt::black);
        p.setBrush(QColor(255, 220, 100));
        p.drawRect(1, 5, 13, 9);
        p.drawRect(1, 3, 5, 2);
    } else if (name == QStringLiteral("MPQ_TOOLBAR_SAVE")) {
        p.setPen(Qt::black);
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(1, 1, 13, 13);
        p.fillRect(4, 2, 8, 5, Qt::white);
    } else if (name == QStringLiteral("MPQ_TOOLBAR_PRINT")) {
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 5);
    } else if (name == QStringLiteral("MPQ_TOOLBAR_CANCEL")) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
    } else {
        return QPixmap();
    }
    return pixmap;
}
