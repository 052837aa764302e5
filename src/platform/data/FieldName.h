#pragma once
// How the look-ups among a data set's fields and field definitions match names.
#include <QString>

// Field names match ignoring case. Texts of different lengths never match that way, which spares
// most comparisons of a look-up.
inline bool SameFieldName(const QString& a, const QString& b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}
