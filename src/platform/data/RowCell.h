#pragma once
// One value of a fetched row as a source that decodes its values itself hands it over: typed, with
// text as bytes that stay where the source keeps them, so that the row's block is written without
// making a QVariant for each value. Valid only for the duration of the call that receives it.
#include "platform/PlatformExport.h"

#include <QVariant>
#include <cstdint>

struct TRowCell {
    enum Kind : quint8 {
        Null,
        Int,       // i: an int
        LargeInt,  // i: a qint64
        Double,    // d
        Bool,      // i: 0 or 1
        Money,     // i: the amount in ten-thousandths (TMoney's ticks)
        Date,      // i: the Julian day of a valid date
        Time,      // i: milliseconds since midnight of a valid time
        DateTime,  // i: the Julian day, n: milliseconds since midnight; a UTC (naive) date-time
        Latin1,    // text: n characters of one byte each (ASCII or Latin-1)
        Value,     // value: anything else, as a QVariant the source keeps
    };
    Kind kind = Null;
    int n = 0;
    union {
        qint64 i = 0;
        double d;
        const char* text;
        const QVariant* value;
    };
};

// The value a cell stands for, as the QVariant the source would have given for it.
OSTRIVO_PLATFORM_EXPORT QVariant RowCellValue(const TRowCell& cell);
