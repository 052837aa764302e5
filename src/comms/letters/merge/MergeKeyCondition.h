#pragma once
// The one way a caller's record becomes a condition of a letter's merge query: the letter's SQL is
// the author's text and is read as one SELECT, so the record's key can only join it as text. Integers
// stand as they are; texts become dialect-1 literals in double quotes with every inner double quote
// doubled, so a value holding a quote stays one literal.
#include "comms/CommsExport.h"

#include <QString>
#include <QVariant>

// "column=value"; raises std::invalid_argument for a column that is not a column reference and for a
// text holding control characters.
OSTRIVO_COMMS_EXPORT QString MergeKeyCondition(const QString& column, const QVariant& value);
