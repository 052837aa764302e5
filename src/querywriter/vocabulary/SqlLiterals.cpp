/*
 * Turns names, values and dates into pieces of SQL text by plain string work. A date literal
 * passes through a chain: the typed value is parsed, formatted with the date or the date-time
 * format, and wrapped by a prefix and suffix pattern. Reordering a date reads the order and
 * separator from the shared short date format on each call. The decimal separator comes from the
 * default QLocale unless an override, shared by all callers, is set.
 */
#include "querywriter/vocabulary/SqlLiterals.h"

#include "querywriter/vocabulary/MessageBoxes.h"
#include "platform/data/FormatSettings.h"

#include <QLocale>
#include <QStringList>

QString ApplyQuoteType(const QString& text, TmpqQuoteType quote) {
    switch (quote) {
    case mpqQuoteSingle: {
        // The copy is needed because replace() changes its string in place. O'Neil comes out as
        // 'O''Neil'.
        QString inner = text;
        return u'\'' + inner.replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    case mpqQuoteDouble: {
        QString inner = text;
        return u'"' + inner.replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    case mpqQuoteBracket: return u'[' + text + u']';
    case mpqQuoteNone: break;
    }
    return text;
}

QString QuoteQualifiedName(const QString& name, TmpqDatabase database, TmpqQuoteType quote) {
    switch (database) {
    case mpqSybase: return name;
    case mpqAdvantage: case mpqApollo: case mpqDbase: case mpqDBISAM: case mpqFlashFiler: case mpqParadox:
    case mpqTurboDB:
        return ApplyQuoteType(name, quote);
    default: break;
    }
    // With brackets, dbo.Orders becomes [dbo].[Orders]; the databases in the case above would get
    // [dbo.Orders].
    QStringList parts = name.split(u'.');
    for (QString& part : parts)
        part = ApplyQuoteType(part, quote);
    return parts.join(u'.');
}

QString WrapText(const QString& text, const QString& pattern) {
    // Only the first semicolon divides the pattern, later ones belong to the suffix. The pattern
    // "{d ';'}" around 2024-01-31 gives {d '2024-01-31'}.
    const qsizetype semicolon = pattern.indexOf(u';');
    if (semicolon < 0)
        return pattern + text + pattern;
    return pattern.left(semicolon) + text + pattern.mid(semicolon + 1);
}

QString FormatDateLiteral(const QString& dateFormat, const QString& dateTimeFormat, const QString& pattern,
                          const QString& value) {
    // The trimmed upper-case copy serves the comparison only; the value is wrapped with the case
    // and blanks it was typed with.
    const QString word = value.trimmed().toUpper();
    if (word == u"NOW" || word == u"TODAY" || word == u"TOMORROW" || word == u"YESTERDAY")
        return WrapText(value, pattern);
    // The user's own reading of dates: a two-digit year takes the program's window, four digits stay.
    const std::optional<QDateTime> read = TextToDateTime(value.trimmed());
    if (!read || !read->isValid()) {
        MessageDlgOnTop(QStringLiteral("Error: '%1' is not a valid date").arg(value), mtError, TMsgDlgButtons(mbOK));
        return WrapText(value, pattern);
    }
    // Midnight counts as no time, so a value typed with 00:00 takes the date format.
    const bool hasTime = read->time().isValid() && read->time() != QTime(0, 0);
    return WrapText(FormatDateTimePattern(hasTime ? dateTimeFormat : dateFormat, *read), pattern);
}

int LocaleDateOrder() {
    // The first D, E, Y or M decides: "dd/mm/yyyy" gives 1 and "yyyy-mm-dd" gives 2. A format
    // without these letters counts as month first.
    for (const QChar c : FormatSettings().ShortDateFormat) {
        const QChar u = c.toUpper();
        if (u == u'D') return 1;
        if (u == u'E' || u == u'Y') return 2;
        if (u == u'M') return 0;
    }
    return 0;
}

QChar LocaleDateSeparator() {
    for (const QChar c : FormatSettings().ShortDateFormat)
        if (!c.isLetter())
            return c;
    return u'/';
}

QString ReorderDate(const QString& text, QChar separator, int order) {
    // value() gives an empty string for a missing piece, and pieces after the third are ignored.
    // With a short date format of "dd/mm/yyyy", "31.12.2024" split at "." and order 2 gives
    // 2024/12/31.
    const QStringList pieces = (text + separator).split(separator);
    const QString a = pieces.value(0), b = pieces.value(1), c = pieces.value(2);
    QString month, day, year;
    switch (LocaleDateOrder()) {
    case 1: day = a; month = b; year = c; break;
    case 2: year = a; month = b; day = c; break;
    default: month = a; day = b; year = c; break;
    }
    const QChar sep = LocaleDateSeparator();
    switch (order) {
    case 1: return day + sep + month + sep + year;
    case 2: return year + sep + month + sep + day;
    default: return month + sep + day + sep + year;
    }
}

namespace {
QChar decimalOverride;
}

QChar DecimalSeparator() {
    return decimalOverride.isNull() ? QLocale().decimalPoint().at(0) : decimalOverride;
}

void SetDecimalSeparator(QChar separator) { decimalOverride = separator; }

QString FixDecimalSeparator(const QString& text) {
    if (IsBlank(text))
        return QStringLiteral("0");
    const QChar own = DecimalSeparator();
    if (text.contains(own))
        return text;
    // Only comma and point stand in for each other, and just the first one found is changed: "1.5"
    // becomes "1,5" where the comma is the separator.
    const QChar other = own == u',' ? u'.' : (own == u'.' ? u',' : QChar());
    QString fixed = text;
    const qsizetype at = other.isNull() ? -1 : fixed.indexOf(other);
    if (at >= 0)
        fixed[at] = own;
    return fixed;
}

bool IsBlank(const QString& text) {
    // Only the space character counts as blank, so a tab makes the result false; an empty text is
    // blank.
    for (const QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

QString RepeatChar(QChar c, int count) { return QString(qMax(count, 0), c); }
