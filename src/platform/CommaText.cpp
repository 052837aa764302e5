/*
 * Reads the text once from left to right, taking one quoted or plain entry per turn and then the
 * comma behind it.
 */
#include "platform/CommaText.h"

QStringList SplitCommaText(const QString& text) {
    QStringList entries;
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < n && text[p].unicode() <= u' ')
            ++p;
    };
    skipBlanks();
    while (p < n) {
        QString entry;
        if (text[p] == u'"') {
            ++p;
            while (p < n) {
                if (text[p] == u'"') {
                    if (p + 1 < n && text[p + 1] == u'"') {
                        entry += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                entry += text[p++];
            }
        } else {
            qsizetype start = p;
            // A blank ends a plain entry just as a comma does, so "a b" gives two entries.
            while (p < n && text[p].unicode() > u' ' && text[p] != u',')
                ++p;
            entry = text.mid(start, p - start);
        }
        entries.append(entry);
        skipBlanks();
        if (p < n && text[p] == u',') {
            ++p;
            // For "a," the position is now at the end and the loop stops, so the empty last entry
            // is added here.
            if (p >= n)
                entries.append(QString());
            skipBlanks();
        }
    }
    return entries;
}
