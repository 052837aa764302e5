#pragma once
// How a column of a result, or an input parameter of a statement, is described.
#include "platform/data/FieldType.h"
#include <QString>

// Firebird's own storage type of a column or parameter (the SQL_* codes without the null bit).
enum class FbSqlType {
    Unknown = 0,
    Text = 452,        // CHAR
    Varying = 448,     // VARCHAR
    Short = 500,       // SMALLINT, or NUMERIC/DECIMAL stored in 16 bits
    Long = 496,        // INTEGER, or NUMERIC/DECIMAL stored in 32 bits
    Int64 = 580,       // BIGINT, or NUMERIC/DECIMAL stored in 64 bits
    Float = 482,
    Double = 480,      // DOUBLE PRECISION; in dialect 1 also NUMERIC(p,s) with p > 9
    DFloat = 530,
    Timestamp = 510,   // TIMESTAMP; in dialect 1 also DATE
    TypeDate = 570,    // DATE of dialect 3
    TypeTime = 560,    // TIME
    Blob = 520,
    Array = 540,
    Quad = 550,
    Boolean = 32764,
    Null = 32766,      // a parameter whose type the statement leaves open (? IS NULL)
};

struct FbColumn {
    QString fieldName;     // the column's own name (empty for an expression)
    QString alias;         // the label the SELECT gives it: what a data set calls the field
    QString relationName;  // the table or view it comes from (empty for an expression)
    QString ownerName;
    TFieldType fieldType = TFieldType::ftUnknown;
    FbSqlType sqlType = FbSqlType::Unknown;
    int size = 0;          // text: characters; exact numerics: decimals; other types: bytes of storage
    int precision = 0;     // exact numerics: decimal digits the storage holds (4, 9 or 18)
    int scale = 0;         // Firebird's scale: -2 for two decimals
    bool nullable = true;
    int blobSubType = 0;   // 1 = text
    int charSetId = 0;     // Firebird's character set id for text columns
};

// An input parameter is described the same way (it has no name in Firebird).
using FbParamInfo = FbColumn;
