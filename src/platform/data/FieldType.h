#pragma once
// The column and field types that data sets, parameters and the driver speak.
//
// Values travel as QVariant; an invalid (default-constructed) QVariant is SQL NULL. Each type has one
// value representation, so code that reads a field never guesses:
//   ftString, ftFixedChar, ftWideString, ftMemo  -> QString
//   ftSmallint, ftInteger, ftAutoInc             -> int
//   ftLargeint                                   -> qint64
//   ftBoolean                                    -> bool
//   ftFloat                                      -> double
//   ftCurrency, ftBCD, ftFMTBcd                  -> TMoney (fixed point, four decimals)
//   ftDate                                       -> QDate
//   ftTime                                       -> QTime
//   ftDateTime, ftTimeStamp                      -> QDateTime, naive: always Qt::UTC, never converted
//   ftBlob, ftGraphic                            -> QByteArray
#include "platform/PlatformExport.h"

#include <QMetaType>
#include <QString>

enum class TFieldType {
    ftUnknown,
    ftString,
    ftFixedChar,
    ftWideString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftAutoInc,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftFMTBcd,
    ftDate,
    ftTime,
    ftDateTime,
    ftTimeStamp,
    ftMemo,
    ftBlob,
    ftGraphic,
};

// The name used in messages and saved parameter lists ("ftString", ...).
OSTRIVO_PLATFORM_EXPORT QString FieldTypeName(TFieldType type);

// The QMetaType id of the value representation listed above (QMetaType::UnknownType for ftUnknown).
OSTRIVO_PLATFORM_EXPORT int FieldTypeMetaTypeId(TFieldType type);

// Converts any value to the representation of `type`; an invalid variant stays invalid (NULL), and
// so does blank text for a type that is not text. Throws std::invalid_argument when the value cannot
// be read as that type, std::out_of_range when it is outside the type's range (the message then
// gives the range, "-32768 to 32767").
class QVariant;
OSTRIVO_PLATFORM_EXPORT QVariant ConvertToFieldType(const QVariant& value, TFieldType type);

// Orders two values already in the representation of `type`: NULL before any value; text compared
// by code point, or ignoring case when asked. Returns <0, 0, >0.
OSTRIVO_PLATFORM_EXPORT int CompareFieldValues(const QVariant& a, const QVariant& b, TFieldType type, bool caseInsensitive = false);

inline bool IsTextType(TFieldType t) {
    return t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftWideString ||
           t == TFieldType::ftMemo;
}
inline bool IsIntegerType(TFieldType t) {
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftAutoInc ||
           t == TFieldType::ftLargeint;
}
inline bool IsBcdType(TFieldType t) {
    return t == TFieldType::ftCurrency || t == TFieldType::ftBCD || t == TFieldType::ftFMTBcd;
}
inline bool IsDateTimeType(TFieldType t) {
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime ||
           t == TFieldType::ftTimeStamp;
}
inline bool IsBlobType(TFieldType t) {
    return t == TFieldType::ftMemo || t == TFieldType::ftBlob || t == TFieldType::ftGraphic;
}
