/*
 * Splits a record into its values and tells whether the record continues on the next line.
 * NextDelimitedValue and EndsInsideQualifier both rely on QualifierOpening and ReadQualified, so
 * they agree on where a qualified value closes. An open qualifier is an error to the first and a
 * plain true to the second, so a caller can join lines before splitting them. The helpers count
 * from the start of the remaining text, and their results are added to the position in the line.
 */
#include "components/importexport/DelimitedValues.h"

#include "components/importexport/ImportExportError.h"

namespace {

// Takes in tabs, line breaks and NULs as well as the space, but not the no-break space U+00A0.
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

// Where the qualified value of `rest` opens (the qualifier's index), or -1 when the value is not
// qualified.
qsizetype QualifierOpening(QStringView rest, QChar delimiter, QChar qualifier) {
    if (qualifier.isNull() || rest.startsWith(delimiter))
        return -1;
    qsizetype open = 0;
    // Stops at the delimiter even when that is itself a blank, such as a tab; otherwise the
    // qualifier of the next value would be taken for this one's.
    while (open < rest.size() && IsBlank(rest[open]) && rest[open] != delimiter)
        ++open;
    if (open >= rest.size() || rest[open] != qualifier)
        return -1;
    const qsizetype delimAt = rest.indexOf(delimiter);
    return delimAt < 0 || open < delimAt ? open : -1;
}

// Reads the qualified value opening at `open`; returns the index of its closing qualifier in `rest`,
// or -1 when it is never closed.
qsizetype ReadQualified(QStringView rest, qsizetype open, QChar delimiter, QChar qualifier, QString& text) {
    text.clear();
    qsizetype from = open + 1;
    for (qsizetype q = rest.indexOf(qualifier, from); q >= 0; q = rest.indexOf(qualifier, from)) {
        // The doubled form is tested before the closing one. In "a""b",c the quote at index 2 has
        // another behind it, so a" is taken and reading goes on at 4; the quote at 5 stands before
        // the comma and closes the value a"b.
        if (q + 1 < rest.size() && rest[q + 1] == qualifier) {
            text += rest.mid(from, q + 1 - from);  // a doubled qualifier is one
            from = q + 2;
            continue;
        }
        const QStringView after = rest.mid(q + 1);
        // Trimming would remove a tab delimiter along with the blanks, and the qualifier before it
        // would no longer count as closing.
        const QStringView tested = delimiter == u'\t' ? after : TrimmedView(after);
        if (tested.isEmpty() || tested.startsWith(delimiter)) {
            text += rest.mid(from, q - from);
            return q;
        }
        text += rest.mid(from, q + 1 - from);  // a lone qualifier inside the value stays
        from = q + 1;
    }
    return -1;
}

}  // namespace

qsizetype NextDelimitedValue(QStringView line, qsizetype pos, QChar delimiter, QChar qualifier, QString& value) {
    const qsizetype size = line.size();
    const QStringView rest = line.mid(pos);
    if (const qsizetype open = QualifierOpening(rest, delimiter, qualifier); open >= 0) {
        const qsizetype close = ReadQualified(rest, open, delimiter, qualifier, value);
        if (close < 0)
            throw EImportExportError(QStringLiteral("holds a text qualifier %1 that is never closed").arg(qualifier));
        // Searched from behind the closing qualifier, so delimiters inside the value do not count.
        const qsizetype nextDelim = rest.indexOf(delimiter, close + 1);
        return nextDelim < 0 ? size : pos + nextDelim + 1;
    }
    const qsizetype delimAt = rest.indexOf(delimiter);
    if (delimAt < 0) {
        value = WithoutTrailingBlanks(rest);
        return size;
    }
    value = WithoutTrailingBlanks(rest.left(delimAt));
    return pos + delimAt + 1;
}

QStringList DelimitedValues(QStringView line, qsizetype pos, QChar delimiter, QChar qualifier) {
    QStringList values;
    QString value;
    while (pos < line.size()) {
        pos = NextDelimitedValue(line, pos, delimiter, qualifier, value);
        values << value;
        // The position is already at the end here and the loop would stop, so the empty value
        // behind a last delimiter is added by hand: "a;" gives "a" and "". An empty record gives
        // an empty list.
        if (pos >= line.size() && line.endsWith(delimiter))
            values << QString();
    }
    return values;
}

bool EndsInsideQualifier(QStringView line, QChar delimiter, QChar qualifier) {
    if (qualifier.isNull())
        return false;
    QString value;
    for (qsizetype pos = 0; pos < line.size();) {
        const QStringView rest = line.mid(pos);
        const qsizetype open = QualifierOpening(rest, delimiter, qualifier);
        qsizetype after = -1;
        if (open >= 0) {
            const qsizetype close = ReadQualified(rest, open, delimiter, qualifier, value);
            if (close < 0)
                return true;
            after = rest.indexOf(delimiter, close + 1);
        } else {
            after = rest.indexOf(delimiter);
        }
        // No delimiter follows, so the last value was reached without an open qualifier.
        if (after < 0)
            return false;
        pos += after + 1;
    }
    return false;
}

QString CleanDelimitedValue(const QString& value, QChar delimiter, QChar qualifier, bool& holdsDelimiter) {
    holdsDelimiter = false;
    // Only the case without a qualifier can report a delimiter. With one, the inner qualifiers are
    // doubled, 6" becoming 6"", but the enclosing pair is not added here.
    if (qualifier.isNull()) {
        holdsDelimiter = value.contains(delimiter);
        return value;
    }
    QString text = value;
    if (text.contains(qualifier))
        text.replace(qualifier, QString(2, qualifier));
    return text;
}
