/*
 * Translates between the text stored for a filter operand and the parts the filter dialog shows,
 * in both directions. The Read functions classify a text by its "@" words and strip the notation,
 * and the Compose functions put the notation back. They keep no state, and an empty input to a
 * Compose function gives an empty result.
 */
#include "querywriter/dialogs/FilterOperand.h"

namespace {

// The quoted text that starts at the first single quote, with doubled quotes read as one: a name
// holding a quote survives the trip through "@FIELD('...')".
QString FirstQuoted(const QString& text) {
    const qsizetype open = text.indexOf(u'\'');
    if (open < 0)
        return QString();
    QString out;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text.at(i) == u'\'') {
            // Two quotes in a row stand for one and the scan goes on, while a single one ends the
            // name: "@FIELD('O''BRIEN')" gives O'BRIEN.
            if (i + 1 < text.size() && text.at(i + 1) == u'\'') {
                out += u'\'';
                ++i;
                continue;
            }
            break;
        }
        out += text.at(i);
    }
    return out;
}

}  // namespace

TFilterOperandKind ReadFilterOperand(const QString& filterValue, QString& shown) {
    if (filterValue.isEmpty()) {
        shown.clear();
        return fokQuestion;
    }
    const QString upper = filterValue.toUpper();
    // The named forms must be tested before the bare "@" below, which would otherwise take them
    // for special words.
    if (upper.contains(u"@FIELD")) {
        shown = FirstQuoted(filterValue);
        return fokField;
    }
    if (upper.contains(u"@LITERAL")) {
        const qsizetype paren = filterValue.indexOf(u'(');
        // The text runs from the first quote after the bracket to the last quote of all, because
        // ComposeLiteralOperand does not double inner quotes. So "@LITERAL('Qty > 'x'')" gives
        // back Qty > 'x'.
        const qsizetype open = filterValue.indexOf(u'\'', paren < 0 ? 0 : paren);
        const qsizetype close = filterValue.lastIndexOf(u'\'');
        shown = open >= 0 && close > open ? filterValue.mid(open + 1, close - open - 1) : QString();
        return fokLiteral;
    }
    if (upper.contains(u'@')) {
        shown = upper;
        return fokSpecial;
    }
    shown = filterValue;
    return fokValue;
}

QString ComposeFieldOperand(const QString& name) {
    if (name.isEmpty())
        return QString();
    QString quoted = name;
    quoted.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("@FIELD('") + quoted + QStringLiteral("')");
}

QString ComposeLiteralOperand(const QString& text) {
    return text.isEmpty() ? QString() : QStringLiteral("@LITERAL('") + text + QStringLiteral("')");
}

TRelativeDefault ReadRelativeDefault(const QString& paramValue) {
    TRelativeDefault out;
    const qsizetype at = paramValue.indexOf(u'@');
    if (at < 0)
        return out;
    out.Period = paramValue.toUpper().contains(u"THISPERIOD");
    // Two underscores split the text. In "@MONTHEND_MINUS_3" they are at 9 and 15, giving the word
    // "@MONTHEND", the sign "_MINUS" and the number 3. "@TODAY" has none, so all of it is the
    // word.
    const qsizetype u = paramValue.indexOf(u'_', at);
    const qsizetype v = u < 0 ? -1 : paramValue.indexOf(u'_', u + 1);
    out.Word = paramValue.mid(at, u < 0 ? -1 : u - at).trimmed().toUpper();
    if (u >= 0 && v > u) {
        out.Sign = paramValue.mid(u, v - u).trimmed().toUpper();
        bool ok = false;
        const int number = paramValue.mid(v + 1).trimmed().toInt(&ok);
        out.Number = ok ? number : 0;
    }
    return out;
}

QString ComposeRelativeDefault(const QString& word, const QString& sign, int number) {
    if (word.isEmpty())
        return QString();
    if (sign.isEmpty())
        return word;
    return word + sign + u'_' + QString::number(number);
}
