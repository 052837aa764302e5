#pragma once
// How the look-ups among a data set's fields and field definitions match names.
#include <QString>

// Field names match ignoring case. Texts of different lengths never match that way, and two names
// whose first letters are different ASCII letters (or characters) even ignoring case never match
// either: that spares the case-folding comparison for nearly every name a look-up passes over.
inline bool SameFieldName(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    if (a.isEmpty())
        return true;
    const char16_t x = a.front().unicode(), y = b.front().unicode();
    if (x < 0x80 && y < 0x80) {
        auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; };
        if (fold(x) != fold(y))
            return false;
    }
    return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}
