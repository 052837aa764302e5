#pragma once
// The integer types among the catalogue's column type codes (RDB$FIELDS.RDB$FIELD_TYPE). A column of
// one of them with a negative scale holds an exact decimal (NUMERIC / DECIMAL) rather than an integer.
#include <QString>

enum class TCatalogIntegerType { None, SmallInt, Integer, BigInt };

constexpr TCatalogIntegerType CatalogIntegerType(int fieldType) {
    switch (fieldType) {
    case 7: return TCatalogIntegerType::SmallInt;
    case 8: return TCatalogIntegerType::Integer;
    case 16: return TCatalogIntegerType::BigInt;
    default: return TCatalogIntegerType::None;
    }
}

constexpr bool IsCatalogInteger(int fieldType) { return CatalogIntegerType(fieldType) != TCatalogIntegerType::None; }

// The type's name in a statement ("SMALLINT", "INTEGER", "BIGINT"); empty for None.
inline QString CatalogIntegerTypeName(TCatalogIntegerType type) {
    switch (type) {
    case TCatalogIntegerType::SmallInt: return QStringLiteral("SMALLINT");
    case TCatalogIntegerType::Integer: return QStringLiteral("INTEGER");
    case TCatalogIntegerType::BigInt: return QStringLiteral("BIGINT");
    case TCatalogIntegerType::None: break;
    }
    return {};
}
