#include "shell/mainwindow/ToolbarGlyphs.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

namespace {

// Each glyph is drawn on a 16-unit square; the pixmaps scale it.
using TDraw = std::function<void(QPainter&)>;

void Page(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
    p.drawRoundedRect(QRectF(x, y, w, h), 0.8, 0.8);
}

void Lines(QPainter& p, qreal x1, qreal x2, std::initializer_list<qreal> ys) {
    for (qreal y : ys)
        p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

void Printer(QPainter& p) {
    Page(p, 4.5, 1.5, 7, 4);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1);
    Page(p, 4.5, 9.5, 7, 5);
    Lines(p, 6, 10, {11.5, 13});
}

void Magnifier(QPainter& p) {
    p.drawEllipse(QRectF(1.5, 1.5, 8, 8));
    p.drawLine(QPointF(8.5, 8.5), QPointF(14, 14));
}

void Person(QPainter& p, qreal dx, qreal scale) {
    p.drawEllipse(QRectF(dx + 5.5 * scale, 1.5, 5 * scale, 5 * scale));
    QPainterPath shoulders;
    shoulders.moveTo(dx + 2 * scale, 14.5);
    shoulders.cubicTo(QPointF(dx + 2 * scale, 8), QPointF(dx + 14 * scale, 8), QPointF(dx + 14 * scale, 14.5));
    p.drawPath(shoulders);
}

const std::map<QString, TDraw>& Glyphs() {
    static const std::map<QString, TDraw> glyphs = {
        // Closes the active screen: a window with a cross.
        {QStringLiteral("Close"),
         [](QPainter& p) {
             p.drawRect(QRectF(1.5, 2.5, 13, 11));
             p.drawLine(QPointF(1.5, 5), QPointF(14.5, 5));
             p.drawLine(QPointF(5.5, 7), QPointF(10.5, 12));
             p.drawLine(QPointF(10.5, 7), QPointF(5.5, 12));
         }},
        {QStringLiteral("PrintForm"), Printer},
        // A grid of cells under the printer's paper.
        {QStringLiteral("PrintGrid"),
         [](QPainter& p) {
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             Lines(p, 1.5, 14.5, {5.8, 10.2});
             p.drawLine(QPointF(6, 1.5), QPointF(6, 14.5));
             p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 14.5));
         }},
        {QStringLiteral("Undo"),
         [](QPainter& p) {
             QPainterPath arc;
             arc.moveTo(3, 6);
             arc.cubicTo(QPointF(8, 1), QPointF(16, 4), QPointF(13, 11));
             arc.lineTo(11, 13.5);
             p.drawPath(arc);
             p.drawPolyline(QPolygonF({QPointF(2.5, 1.5), QPointF(3, 6.5), QPointF(7.5, 6)}));
         }},
        {QStringLiteral("Cut"),
         [](QPainter& p) {
             p.drawEllipse(QRectF(1.5, 10, 4, 4));
             p.drawEllipse(QRectF(10.5, 10, 4, 4));
             p.drawLine(QPointF(4.8, 10.5), QPointF(11, 1.5));
             p.drawLine(QPointF(11.2, 10.5), QPointF(5, 1.5));
         }},
        {QStringLiteral("Copy"),
         [](QPainter& p) {
             Page(p, 1.5, 1.5, 8, 10);
             Page(p, 6.5, 4.5, 8, 10);
         }},
        {QStringLiteral("Paste"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12), 1, 1);
             p.drawRect(QRectF(5.5, 1.5, 5, 2.5));
             Lines(p, 5, 11, {7.5, 10, 12.5});
         }},
        {QStringLiteral("Tile"),
         [](QPainter& p) {
             for (qreal x : {1.5, 8.5})
                 for (qreal y : {1.5, 8.5})
                     p.drawRect(QRectF(x, y, 6, 6));
         }},
        {QStringLiteral("Cascade"),
         [](QPainter& p) {
             for (qreal d : {0.0, 3.0, 6.0})
                 p.drawRect(QRectF(1.5 + d, 1.5 + d, 7, 6));
         }},
        // Icons arranged along the bottom.
        {QStringLiteral("Arrange"),
         [](QPainter& p) {
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             for (qreal x : {3.0, 7.0, 11.0})
                 p.drawRect(QRectF(x, 10.5, 2.5, 2.5));
         }},
        {QStringLiteral("Help"),
         [](QPainter& p) {
             p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
             QPainterPath mark;
             mark.moveTo(5.8, 6);
             mark.cubicTo(QPointF(5.8, 3), QPointF(10.5, 3), QPointF(10.2, 6.2));
             mark.cubicTo(QPointF(10, 8), QPointF(8, 8), QPointF(8, 9.8));
             p.drawPath(mark);
             p.drawPoint(QPointF(8, 12));
         }},
        {QStringLiteral("Members"), [](QPainter& p) { Person(p, 0, 1); }},
        // A stack of receipts.
        {QStringLiteral("Batches"),
         [](QPainter& p) {
             Page(p, 1.5, 7.5, 13, 7);
             p.drawLine(QPointF(2.5, 5.5), QPointF(13.5, 5.5));
             p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 3.5));
             p.drawLine(QPointF(4.5, 1.5), QPointF(11.5, 1.5));
         }},
        // A coin with its dollar sign.
        {QStringLiteral("Payments"),
         [](QPainter& p) {
             p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
             QPainterPath s;
             s.moveTo(10.2, 5.6);
             s.cubicTo(QPointF(9.5, 4), QPointF(5.5, 4.2), QPointF(5.8, 6.4));
             s.cubicTo(QPointF(6.2, 8.4), QPointF(10.4, 7.6), QPointF(10.4, 9.8));
             s.cubicTo(QPointF(10.4, 12), QPointF(6.2, 12), QPointF(5.6, 10.4));
             p.drawPath(s);
             p.drawLine(QPointF(8, 3), QPointF(8, 13));
         }},
        {QStringLiteral("Reports"),
         [](QPainter& p) {
             Page(p, 2.5, 1.5, 11, 13);
             Lines(p, 4.5, 11.5, {4.5, 7, 9.5, 12});
         }},
        // A report with a pencil across it.
        {QStringLiteral("CustomReports"),
         [](QPainter& p) {
             Page(p, 1.5, 1.5, 9, 13);
             Lines(p, 3.5, 8.5, {4.5, 7});
             p.drawLine(QPointF(7, 13.5), QPointF(14, 6.5));
             p.drawLine(QPointF(6.5, 14), QPointF(7, 13.5));
         }},
        // A wheel with its teeth.
        {QStringLiteral("Options"),
         [](QPainter& p) {
             p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
             for (int i = 0; i < 8; ++i) {
                 p.save();
                 p.translate(8, 8);
                 p.rotate(45.0 * i);
                 p.drawLine(QPointF(0, -3.5), QPointF(0, -6.5));
                 p.restore();
             }
         }},
        // A person beside three sliders: the user's own settings.
        {QStringLiteral("UserOptions"),
         [](QPainter& p) {
             Person(p, -1, 0.6);
             Lines(p, 10, 15, {3, 8, 13});
             for (const QPointF& knob : {QPointF(13, 3), QPointF(11, 8), QPointF(14, 13)})
                 p.drawEllipse(knob, 1, 1);
         }},
        // An office building.
        {QStringLiteral("Employers"),
         [](QPainter& p) {
             p.drawRect(QRectF(3.5, 1.5, 9, 13));
             for (qreal y : {4.0, 7.0, 10.0})
                 for (qreal x : {5.5, 9.0})
                     p.drawRect(QRectF(x, y, 1.5, 1.2));
             p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
         }},
        // A member sent out: an arrow leaving a box.
        {QStringLiteral("Dispatch"),
         [](QPainter& p) {
             p.drawPolyline(QPolygonF({QPointF(8.5, 2.5), QPointF(1.5, 2.5), QPointF(1.5, 13.5), QPointF(8.5, 13.5)}));
             p.drawLine(QPointF(5, 8), QPointF(14.5, 8));
             p.drawPolyline(QPolygonF({QPointF(11, 4.5), QPointF(14.5, 8), QPointF(11, 11.5)}));
         }},
        {QStringLiteral("ZoomOne"),
         [](QPainter& p) {
             Magnifier(p);
             p.drawLine(QPointF(5.5, 3.5), QPointF(5.5, 7.5));
         }},
        {QStringLiteral("ZoomAll"),
         [](QPainter& p) {
             Magnifier(p);
             p.drawLine(QPointF(3.5, 5.5), QPointF(7.5, 5.5));
             p.drawLine(QPointF(5.5, 3.5), QPointF(5.5, 7.5));
         }},
        // A disk.
        {QStringLiteral("Save"),
         [](QPainter& p) {
             p.drawPolygon(QPolygonF({QPointF(1.5, 1.5), QPointF(12, 1.5), QPointF(14.5, 4), QPointF(14.5, 14.5),
                                      QPointF(1.5, 14.5)}));
             p.drawRect(QRectF(4.5, 1.5, 6, 4));
             p.drawRect(QRectF(4, 9, 8, 5.5));
         }},
    };
    return glyphs;
}

// The toolbar items by name, and the glyph each shows. The standard and the forms toolbar share
// a picture where their buttons do the same.
const std::map<QString, QString>& ItemGlyphs() {
    static const std::map<QString, QString> items = {
        {QStringLiteral("CloseTBItem"), QStringLiteral("Close")},
        {QStringLiteral("FormsCloseTBItem"), QStringLiteral("Close")},
        {QStringLiteral("PrintFormTBItem"), QStringLiteral("PrintForm")},
        {QStringLiteral("FormsPrintFormTBItem"), QStringLiteral("PrintForm")},
        {QStringLiteral("PrintGridTBItem"), QStringLiteral("PrintGrid")},
        {QStringLiteral("FormsPrintGridTBItem"), QStringLiteral("PrintGrid")},
        {QStringLiteral("UndoTBItem"), QStringLiteral("Undo")},
        {QStringLiteral("CutTBItem"), QStringLiteral("Cut")},
        {QStringLiteral("CopyTBItem"), QStringLiteral("Copy")},
        {QStringLiteral("PasteTBItem"), QStringLiteral("Paste")},
        {QStringLiteral("TileTBItem"), QStringLiteral("Tile")},
        {QStringLiteral("CascadeTBItem"), QStringLiteral("Cascade")},
        {QStringLiteral("ArrangeTBItem"), QStringLiteral("Arrange")},
        {QStringLiteral("HelpTBItem"), QStringLiteral("Help")},
        {QStringLiteral("MemberTBItem"), QStringLiteral("Members")},
        {QStringLiteral("BatchTBItem"), QStringLiteral("Batches")},
        {QStringLiteral("PaymentTBItem"), QStringLiteral("Payments")},
        {QStringLiteral("StdReportsTBItem"), QStringLiteral("Reports")},
        {QStringLiteral("CustReportsTBItem"), QStringLiteral("CustomReports")},
        {QStringLiteral("OptionsTBItem"), QStringLiteral("Options")},
        {QStringLiteral("UserOptionsTBItem"), QStringLiteral("UserOptions")},
        {QStringLiteral("EmployersTBItem"), QStringLiteral("Employers")},
        {QStringLiteral("DispatchTBItem"), QStringLiteral("Dispatch")},
        {QStringLiteral("ZoomApplyOne1"), QStringLiteral("ZoomOne")},
        {QStringLiteral("ZoomApplyAll1"), QStringLiteral("ZoomAll")},
        {QStringLiteral("ZoomSave1"), QStringLiteral("Save")},
    };
    return items;
}

QPixmap Draw(const TDraw& draw, const QColor& ink, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    painter.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    return pixmap;
}

}  // namespace

QIcon ToolbarGlyph(const QString& itemName, const QColor& ink) {
    const auto item = ItemGlyphs().find(itemName);
    if (item == ItemGlyphs().end())
        return QIcon();
    const TDraw& draw = Glyphs().at(item->second);
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addPixmap(Draw(draw, ink, size));
    return icon;
}
