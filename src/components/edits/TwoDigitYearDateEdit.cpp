/*
 * Makes a date edit read short years by ExpandTwoDigitYear. With a two-digit year format the
 * correction happens while the base class turns text into a date; with a four-digit one the short
 * year is found in the text and written out when Enter, loss of focus or hiding ends the typing.
 * Those three handlers expand the year before the base class acts, because the base would
 * otherwise settle the text its own way.
 */
#include "components/edits/TwoDigitYearDateEdit.h"

#include "platform/data/FormatSettings.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool ShowsTwoDigitYears(const QString& format) {
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

bool IsFormatLetter(QChar c) { return QStringView(u"dMyhHmszaApPt").contains(c); }

}  // namespace

TTwoDigitYearDateEdit::TTwoDigitYearDateEdit(QWidget* parent) : QDateEdit(parent) {}

// Walks the format and the text in step until the four-digit year is reached. For "M/d/yyyy" and
// "3/5/24", M takes "3", d takes "5" and the year starts at 4, giving {4, 2}; "3/5/0024" gives {4,
// 4}. A literal that differs or a number without digits gives {0, 0}.
std::pair<int, int> TTwoDigitYearDateEdit::ShortYearDigits(const QString& format, const QString& text) {
    const std::pair<int, int> none{0, 0};
    qsizetype j = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // A quoted literal; two quotes stand for one.
            QString literal;
            qsizetype k = i + 1;
            if (k < format.size() && format[k] == u'\'') {
                literal = QStringLiteral("'");
                ++k;
            } else {
                while (k < format.size() && format[k] != u'\'')
                    literal += format[k++];
                ++k;
            }
            i = k;
            if (text.mid(j, literal.size()) != literal)
                return none;
            j += literal.size();
            continue;
        }
        if (!IsFormatLetter(c)) {
            if (j >= text.size() || text[j] != c)
                return none;
            ++i;
            ++j;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        i += run;
        // Day and month names vary in length, so they take whatever letters stand there; numbers
        // stop at their greatest width.
        const bool names = ((c == u'd' || c == u'M') && run >= 3) || !QStringView(u"dMyhHmsz").contains(c);
        qsizetype k = j;
        if (names) {
            while (k < text.size() && text[k].isLetter())
                ++k;
        } else {
            const qsizetype most = c == u'y' ? (run >= 4 ? 4 : 2) : (c == u'z' ? 3 : 2);
            while (k < text.size() && k - j < most && text[k].isDigit())
                ++k;
            if (k == j)
                return none;
        }
        if (c == u'y' && run >= 4) {
            // No year below 100 is a date this program keeps: "24" and "0024" are both a short year.
            const bool shortYear = text.mid(j, k - j).toInt() < 100;
            return shortYear ? std::pair<int, int>{int(j), int(k - j)} : none;
        }
        j = k;
    }
    return none;
}

QDateTime TTwoDigitYearDateEdit::dateTimeFromText(const QString& text) const {
    QDateTime value = QDateEdit::dateTimeFromText(text);
    if (value.isValid() && ShowsTwoDigitYears(displayFormat())) {
        const QDate read = value.date();
        const QDate windowed(ExpandTwoDigitYear(read.year() % 100), read.month(), read.day());
        // 29 February may not exist in the window's year; the base class's reading then stands.
        if (windowed.isValid())
            value.setDate(windowed);
    }
    return value;
}

void TTwoDigitYearDateEdit::ExpandShortYear() {
    QString text = lineEdit()->text();
    const auto [at, length] = ShortYearDigits(displayFormat(), text);
    if (length == 0)
        return;
    const int year = ExpandTwoDigitYear(text.mid(at, length).toInt());
    text.replace(at, length, QString::number(year));
    QDate typed = locale().toDate(text, displayFormat());
    if (!typed.isValid())
        typed = QDateEdit::dateTimeFromText(text).date();
    // The year is compared again because the fallback parser may settle on another date, which
    // must not replace the current one.
    if (typed.isValid() && typed.year() == year)
        setDate(typed);
}

void TTwoDigitYearDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ExpandShortYear();
    QDateEdit::keyPressEvent(event);
}

void TTwoDigitYearDateEdit::focusOutEvent(QFocusEvent* event) {
    ExpandShortYear();
    QDateEdit::focusOutEvent(event);
}

void TTwoDigitYearDateEdit::hideEvent(QHideEvent* event) {
    // Hiding ends the typing too (the dialog closing): the edit would take its last date back.
    ExpandShortYear();
    QDateEdit::hideEvent(event);
}
