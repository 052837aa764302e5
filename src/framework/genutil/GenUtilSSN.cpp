/*
 * Formats members' numbers and cuts them down to masked forms, working purely on character
 * positions. The masks take their digits from the right end of the text, so a text already masked
 * comes out of the same mask unchanged. The only state is one set of shell hooks, which picks the
 * Canadian form of the report mask and answers for the right to see full numbers.
 */
#include "framework/genutil/GenUtilSSN.h"

namespace {

QString DigitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QString PadLeft(const QString& text, int length, QChar fill = u'0') {
    return text.size() >= length ? text : QString(length - text.size(), fill) + text;
}

// The static is built on first use, so the hooks can be set or asked even while other static
// objects are still starting up.
TSSNShellHooks& Hooks() {
    static TSSNShellHooks hooks;
    return hooks;
}

}  // namespace

QString FormatSSNText(const QString& text, bool isSIN, bool padShort, bool keepSpacedSIN, bool digitsOnly,
                      int minLength) {
    if (!isSIN && text.contains(u'-')) {
        if (text.size() == 10)
            return QStringLiteral("0") + text;
        if (text.size() == 9)
            return QStringLiteral("00") + text;
        return text;
    }
    if (isSIN && keepSpacedSIN && text.contains(u' '))
        return text;

    QString number = (digitsOnly ? DigitsOf(text) : text).trimmed();
    const int n = int(number.size());
    if (n != 9) {
        // A refused text goes back as it came, untrimmed. With minLength 7 and padShort, 1234567
        // is padded to 001234567 and ends as 001-23-4567, while 123456 comes back as it is.
        if (n > 9 || !padShort || n < minLength)
            return text;
        number = PadLeft(number, 9);
    }
    if (isSIN)
        return number.left(3) + u' ' + number.mid(3, 3) + u' ' + number.mid(6);
    return number.left(3) + u'-' + number.mid(3, 2) + u'-' + number.mid(5);
}

bool HasFormattedSSNLength(const QString& text) {
    return text.trimmed().size() == kFormattedSSNLength;
}

QString MaskSSNText(const QString& text, bool canadian) {
    if (!canadian)
        return QStringLiteral("000-00-") + PadLeft(text.right(4), 4);
    // A full SIN must still carry its blanks, because the last five characters include one: 123
    // 456 789 leaves "6 789" and gives 000 006 789.
    QString tail = text;
    if (tail.size() < 5) {
        tail = PadLeft(tail, 3);
        // The last digits of a short text stand where they stand in "ddd ddd ddd".
        tail = tail.size() == 3 ? QStringLiteral("0 ") + tail : tail.left(1) + u' ' + tail.right(3);
    }
    return QStringLiteral("000 00") + tail.right(5);
}

QString MaskSINText(const QString& text, QChar fill) {
    const QString three(3, fill);
    return three + u'-' + three + u'-' + PadLeft(text.right(3), 3);
}

QString MaskedMemberID(const QString& text, bool canadian, bool last3SIN) {
    return canadian && last3SIN ? MaskSINText(text, u'0') : MaskSSNText(text, canadian);
}

QString MaskSSNForReport(const QString& text) {
    const QString digits = DigitsOf(text);
    if (digits.isEmpty())
        return QString();
    const QString last4 = PadLeft(digits.right(4), 4);
    if (SSNLocalIsCanada())
        return QStringLiteral("000 00") + last4.left(1) + u' ' + last4.right(3);
    return QStringLiteral("000-00-") + last4;
}

void SetSSNShellHooks(TSSNShellHooks hooks) {
    Hooks() = std::move(hooks);
}

bool SSNLocalIsCanada() {
    // Calling an empty std::function throws, so the hook is tested before it is called.
    return Hooks().IsCanada && Hooks().IsCanada();
}

bool SSNUserIsFullSSNAuthorized() {
    return Hooks().FullSSNAuthorized && Hooks().FullSSNAuthorized();
}
