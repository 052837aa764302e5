#pragma once
// How the look-ups among a data set's fields and field definitions match names.
#include <QString>

// Field names match ignoring case. Texts of different lengths never match that way, which spares
// most comparisons of a look-up. Names are nearly always plain ASCII: those are compared here a
// character at a time, so that a name of the same length but another spelling is told apart at its
// first differing letter; a character outside ASCII hands the whole comparison to Qt's case folding.
inline bool SameFieldName(const QString& a, const QString& b) {
    const qsizetype size = a.size();
    if (size != b.size())
        return false;
    const QChar* left = a.constData();
    const QChar* right = b.constData();
    for (qsizetype i = 0; i < size; ++i) {
        char16_t x = left[i].unicode();
        char16_t y = right[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + (u'a' - u'A'));
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + (u'a' - u'A'));
        if (x != y)
            return false;
    }
    return true;
}
