#pragma once
// Shows QString and QVariant values as text in the SQL tests' failure messages.
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QVariant& value, std::ostream* os) {
    if (!value.isValid())
        *os << "NULL";
    else if (value.typeId() == QMetaType::QByteArray)
        *os << "0x" << value.toByteArray().toHex().toStdString();
    else
        *os << value.typeName() << ' ' << '"' << value.toString().toStdString() << '"';
}
