#include "components/importexport/DelimitedValues.h"

namespace {

bool IsBlank(QChar c) { return c.unicode() <= u' '; }

QString WithoutTrailingBlanks(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.left(end).toString();
}

QStringView TrimmedView(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

QString LineBreaksToBlanks(const QString& value) {
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString text = value;
    text.replace(QLatin1String("\r\n"), QLatin1String("  "));
    text.replace(u'\r', QLatin1String("  "));
    text.replace(u'\n', QLatin1String("  "));
    return text;
}

}  // namespace

qsizetype NextDelimitedValue(QStringView line, qsizetype pos, QChar delimiter, QChar qualifier, QString& value) {
    const qsizetype size = line.size();
    const QStringView rest = line.mid(pos);
    const qsizetype delimAt = rest.indexOf(delimiter);
    if (!qualifier.isNull() && !rest.startsWith(delimiter)) {
        qsizetype open = 0;
        while (open < rest.size() && IsBlank(rest[open]))
            ++open;
        if (open < rest.size() && rest[open] == qualifier && (delimAt < 0 || open < delimAt)) {
            QString text;
            qsizetype from = open + 1;
            for (qsizetype q = rest.indexOf(qualifier, from); q >= 0; q = rest.indexOf(qualifier, from)) {
                if (q + 1 < rest.size() && rest[q + 1] == qualifier) {
                    text += rest.mid(from, q + 1 - from);  // a doubled qualifier is one
                    from = q + 2;
                    continue;
                }
                const QStringView after = rest.mid(q + 1);
                const QStringView tested = delimiter == u'\t' ? after : TrimmedView(after);
                if (tested.isEmpty() || tested.startsWith(delimiter)) {
                    text += rest.mid(from, q - from);
                    const qsizetype nextDelim = rest.indexOf(delimiter, q + 1);
                    value = WithoutTrailingBlanks(text);
                    return nextDelim < 0 ? size : pos + nextDelim + 1;
                }
                text += rest.mid(from, q + 1 - from);  // a lone qualifier inside the value stays
                from = q + 1;
            }
            // No closing qualifier: the text up to the delimiter, opening qualifier included.
        }
    }
    if (delimAt < 0) {
        value = WithoutTrailingBlanks(rest);
        return size;
    }
    value = WithoutTrailingBlanks(rest.left(delimAt));
    return pos + delimAt + 1;
}

QString CleanDelimitedValue(const QString& value, QChar delimiter, QChar qualifier, bool& holdsDelimiter) {
    QString text = LineBreaksToBlanks(value);
    holdsDelimiter = false;
    if (qualifier.isNull()) {
        if (delimiter == u'\t')
            text.replace(u'\t', QLatin1String("  "));
        else
            holdsDelimiter = text.contains(delimiter);
        return text;
    }
    if (text.contains(qualifier))
        text.replace(qualifier, QString(2, qualifier));
    return text;
}

QString CleanFixedValue(const QString& value) { return LineBreaksToBlanks(value); }
