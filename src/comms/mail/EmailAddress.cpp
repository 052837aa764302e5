#include "comms/mail/EmailAddress.h"

#include "comms/mail/MailTypes.h"
#include "platform/CommaText.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& AddressPattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"re((?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*")@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?|\[(?:(?:(2(5[0-5]|[0-4][0-9])|1[0-9][0-9]|[1-9]?[0-9]))\.){3}(?:(2(5[0-5]|[0-4][0-9])|1[0-9][0-9]|[1-9]?[0-9])|[a-z0-9-]*[a-z0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))re"));
    return pattern;
}

// Comma text as the address properties hold it: entries holding blanks or commas are quoted.
QString JoinCommaText(const QStringList& entries) {
    QStringList out;
    for (const QString& entry : entries) {
        if (entry.contains(u' ') || entry.contains(u',') || entry.contains(u'"'))
            out << u'"' + QString(entry).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        else
            out << entry;
    }
    return out.join(u',');
}

QString BadText(const QString& header, const QString& entry) {
    return QStringLiteral("Bad \"%1\" address: %2").arg(header, entry);
}

}  // namespace

QString ContentTypeText(TContentType type) {
    switch (type) {
    case ctRTF:
        return QStringLiteral("text/rtf");
    case ctHTML:
        return QStringLiteral("text/html");
    case ctText:
        break;
    }
    return QStringLiteral("text/plain");
}

bool HoldsControlBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

bool EmailAddressIsValid(const QString& text) {
    const QString lower = text.toLower();
    if (HoldsControlBreak(lower))
        return false;
    if (!AddressPattern().match(lower).hasMatch())
        return false;
    if (lower.contains(u'"') || lower.contains(u',') || lower.contains(QStringLiteral("..")) || lower.contains(u' '))
        return false;
    const qsizetype lastDot = lower.lastIndexOf(u'.');
    if (lastDot >= 0 && lower.size() - lastDot - 1 < 2)
        return false;
    if (lower.count(u'@') != 1)
        return false;
    const qsizetype at = lower.indexOf(u'@');
    return at == 0 || lower.at(at - 1) != u'.';
}

QString NormaliseAddressList(const QString& value, const QString& header, bool single, int mailMethod,
                             QStringList& badAddresses) {
    if (value.isEmpty() && header == QLatin1String("ReplyTo"))
        return {};
    const bool checked = mailMethod == MailMethods::SmtpServer || mailMethod == MailMethods::Curl ||
                         mailMethod == MailMethods::SmtpServerPerBatch;
    // A line break or NUL would start a header (or, split as a separator, add a recipient) of its own:
    // the whole value is refused under every method.
    if (HoldsControlBreak(value)) {
        QString shown = value;
        shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")).replace(QChar(0), QStringLiteral("\\0"));
        badAddresses << BadText(header, shown);
        return {};
    }
    if (!checked)
        return value;
    QStringList entries = SplitCommaText(value);
    if (value.trimmed().isEmpty())
        entries.clear();
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QString trimmed = entries[i].trimmed();
        if (EmailAddressIsValid(trimmed)) {
            entries[i] = trimmed;
        } else {
            badAddresses << BadText(header, entries[i]);
            entries.removeAt(i);
        }
    }
    if (single) {
        if (entries.isEmpty()) {
            badAddresses << QStringLiteral("Bad \"%1\" address: the address is empty").arg(header);
            return {};
        }
        return entries.first();
    }
    return JoinCommaText(entries);
}

QString AddressPart(const QString& text) {
    const qsizetype open = text.indexOf(u'<');
    const qsizetype close = text.indexOf(u'>', open + 1);
    if (open >= 0 && close > open)
        return text.mid(open + 1, close - open - 1).trimmed();
    return text.trimmed();
}

QStringList SplitAddressList(const QString& text) {
    QString commas = text;
    commas.replace(u';', u',');
    QStringList entries;
    for (const QString& entry : SplitCommaText(commas))
        if (!entry.trimmed().isEmpty())
            entries << entry.trimmed();
    return entries;
}
