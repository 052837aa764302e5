/*
 * Checks the column name, then writes the value as a bare integer or a quoted text, with the
 * checks done before anything is joined.
 */
#include "comms/letters/merge/MergeKeyCondition.h"

#include "db/access/SqlIdentifier.h"

#include <stdexcept>

QString MergeKeyCondition(const QString& column, const QVariant& value) {
    const QString name = column.trimmed();
    if (!IsSqlColumnReference(name))
        throw std::invalid_argument("The merge condition needs a column name.");
    // Types outside this list, such as a double, go on as quoted text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return name + u'=' + QString::number(value.toLongLong());
    default: break;
    }
    const QString text = value.toString();
    for (const QChar c : text)
        if (c.unicode() < 0x20)
            throw std::invalid_argument("The merge condition's value holds a control character.");
    QString literal = text;
    // For column NAME the value 5" pipe gives NAME="5"" pipe".
    literal.replace(u'"', QStringLiteral("\"\""));
    return name + QStringLiteral("=\"") + literal + u'"';
}
