#include "comms/mail/MailHeaderText.h"

#include "comms/mail/MailTypes.h"

#include <QByteArrayList>

namespace MailHeaderText {

namespace {

// The line lengths of RFC 5322: the one to keep to, and the one never to pass (both without CR LF).
constexpr qsizetype kLineLength = 78;
constexpr qsizetype kLineLimit = 998;
// UTF-8 octets per encoded word: 39 octets are 52 base64 characters, a 64-character word that fits a
// line beside the longest field name written here.
constexpr qsizetype kWordOctets = 39;
// Characters of one RFC 2231 value segment: with its attribute in front ("filename*12*=UTF-8''") a
// segment keeps to a line.
constexpr qsizetype kSegmentLength = 50;

bool IsPrintableAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

// True when every blank-separated word fits a line of its own, so that folding keeps to the limit.
bool WordsFit(const QString& text, qsizetype room) {
    for (const QString& word : text.split(u' '))
        if (word.size() > room)
            return false;
    return true;
}

// The text as UTF-8 "B" encoded words separated by blanks, each whole characters only.
QByteArray EncodedWords(const QString& text) {
    QByteArrayList words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QByteArray octets = text.mid(i, length).toUtf8();
        i += length - 1;
        if (chunk.size() + octets.size() > kWordOctets) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += octets;
    }
    if (!chunk.isEmpty() || words.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    return words.join(' ');
}

QByteArray Quoted(const QString& text) {
    QByteArray out = "\"";
    for (const char c : text.toLatin1()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

bool IsAttributeChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArray("!#$&+-.^_`|~").contains(c);
}

}  // namespace

QString WithoutControls(const QString& text) {
    QString clean = text;
    for (QChar& c : clean)
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    return clean;
}

QByteArray Unstructured(const QString& text) {
    const QString clean = WithoutControls(text);
    // An ASCII text that could be read as an encoded word is encoded itself, so it reads as written.
    if (IsPrintableAscii(clean) && WordsFit(clean, kLineLength - 1) && !clean.contains(QLatin1String("=?")))
        return clean.toLatin1();
    return EncodedWords(clean);
}

QByteArray Mailbox(const QString& name, const QString& address) {
    const QByteArray bare = WithoutControls(address).trimmed().remove(u' ').toUtf8();
    const QString shown = WithoutControls(name).simplified();
    if (shown.isEmpty())
        return bare;
    const QByteArray phrase = IsPrintableAscii(shown) && WordsFit(shown, kLineLength - 2) && !shown.contains(QLatin1String("=?"))
                                  ? Quoted(shown)
                                  : EncodedWords(shown);
    return phrase + " <" + bare + '>';
}

QByteArray AddressList(const QStringList& addresses) {
    QByteArrayList out;
    for (const QString& address : addresses)
        out << Mailbox(QString(), address);
    return out.join(", ");
}

QByteArray Parameter(const QByteArray& attribute, const QString& value) {
    const QString clean = WithoutControls(value);
    if (IsPrintableAscii(clean) && clean.size() <= kSegmentLength)
        return "; " + attribute + '=' + Quoted(clean);
    QByteArrayList segments;
    if (IsPrintableAscii(clean)) {
        // A long ASCII value goes in quoted pieces (RFC 2231 continuations).
        for (qsizetype i = 0; i < clean.size(); i += kSegmentLength)
            segments << Quoted(clean.mid(i, kSegmentLength));
        QByteArray out;
        for (qsizetype n = 0; n < segments.size(); ++n)
            out += "; " + attribute + '*' + QByteArray::number(n) + '=' + segments.at(n);
        return out;
    }
    // Anything else is UTF-8 in percent escapes, a segment never splitting an escape.
    QByteArray segment;
    for (const char c : clean.toUtf8()) {
        const QByteArray piece = IsAttributeChar(c) ? QByteArray(1, c) : '%' + QByteArray(1, c).toHex().toUpper();
        if (segment.size() + piece.size() > kSegmentLength) {
            segments << segment;
            segment.clear();
        }
        segment += piece;
    }
    segments << segment;
    if (segments.size() == 1)
        return "; " + attribute + "*=UTF-8''" + segments.front();
    QByteArray out;
    for (qsizetype n = 0; n < segments.size(); ++n)
        out += "; " + attribute + '*' + QByteArray::number(n) + "*=" + (n == 0 ? "UTF-8''" : "") + segments.at(n);
    return out;
}

QByteArray Field(const QByteArray& name, const QByteArray& value) {
    QByteArray out;
    QByteArray line = name + ':';
    bool hasContent = false;
    for (const QByteArray& word : value.split(' ')) {
        // A fold goes before a blank, and never leaves a line of blanks alone.
        if (hasContent && !word.isEmpty() && line.size() + 1 + word.size() > kLineLength) {
            out += line + "\r\n";
            line.clear();
        }
        line += ' ' + word;
        hasContent = hasContent || !word.isEmpty();
        if (line.size() > kLineLimit)
            throw EtvnMailException(QStringLiteral("The header \"%1\" of the mail holds a word longer than a line may be; "
                                                   "the mail was not sent.")
                                        .arg(QString::fromLatin1(name)));
    }
    return out + line + "\r\n";
}

}  // namespace MailHeaderText
