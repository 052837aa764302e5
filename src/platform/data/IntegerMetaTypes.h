#pragma once
// Which values a QVariant holds as a whole number: every integer kind from 8 to 64 bits, signed or
// not (a bool is not one of them; the callers that count it as 0 or 1 say so).
#include <QMetaType>

constexpr bool IsIntegerMetaType(int typeId) {
    switch (typeId) {
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The unsigned kinds that may hold more than a signed 64-bit integer can.
constexpr bool IsWideUnsignedMetaType(int typeId) {
    return typeId == QMetaType::ULong || typeId == QMetaType::ULongLong;
}
