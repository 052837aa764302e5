/*
 * Turns one typed cell into the QVariant of the matching Qt type, reading the union member that
 * the cell's kind names, so kind and member must have been set together.
 */
#include "platform/data/RowCell.h"

#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

QVariant RowCellValue(const TRowCell& cell) {
    switch (cell.kind) {
    case TRowCell::Null: return QVariant();
    case TRowCell::Int: return QVariant(int(cell.i));
    case TRowCell::LargeInt: return QVariant(qlonglong(cell.i));
    case TRowCell::Double: return QVariant(cell.d);
    case TRowCell::Bool: return QVariant(cell.i != 0);
    case TRowCell::Money: return QVariant::fromValue(TMoney::FromTicks(cell.i));
    case TRowCell::Date: return QVariant(QDate::fromJulianDay(cell.i));
    case TRowCell::Time: return QVariant(QTime::fromMSecsSinceStartOfDay(int(cell.i)));
    case TRowCell::DateTime:
        return QVariant(QDateTime(QDate::fromJulianDay(cell.i), QTime::fromMSecsSinceStartOfDay(cell.n), Qt::UTC));
    case TRowCell::Latin1: return QVariant(QString::fromLatin1(cell.text, cell.n));
    case TRowCell::Value: return *cell.value;
    }
    // Reached just when `kind` holds a number outside the enumeration, as the cases above cover
    // the named kinds.
    return QVariant();
}
