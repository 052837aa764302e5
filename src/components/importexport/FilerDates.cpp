/*
 * Reads dates by a format that is examined once: the constructor works out the places of month,
 * day and year, and Read applies them to a text. With a separator these places pick the split
 * parts; without one the offsets of the letters in the format cut fixed columns. A month or day
 * that cannot be read becomes 0, which no valid date has, so it ends as no date.
 */
#include "components/importexport/FilerDates.h"

#include "platform/data/FormatSettings.h"

namespace {

// The position of `a` against `b` in the format: 2 when `a` comes first, else 3.
int SecondOrThird(const QString& format, const char* a, const char* b) {
    const qsizetype pa = format.indexOf(QLatin1String(a)), pb = format.indexOf(QLatin1String(b));
    if (pa < 0)
        return pb < 0 ? 2 : 3;
    return pb < 0 || pa < pb ? 2 : 3;
}

// Zero digits mark a part that could not be read; otherwise the count tells a short year from a
// full one.
struct Part {
    int value = 0;
    int digits = 0;
};

Part ReadPart(QStringView text) {
    Part part;
    const QStringView t = text.trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok && v >= 0) {
        part.value = v;
        part.digits = int(t.size());
    }
    return part;
}

}  // namespace

TFilerDateReader::TFilerDateReader(const QString& dateFormat, QChar separator)
    : format_(dateFormat.toUpper()), separator_(separator) {
    // The places are 1, 2 and 3, so once one part is first the other two add up to 5. "MM/DD/YYYY"
    // gives day 2 and year 3. A format that starts with neither MM nor DD is taken as year first.
    if (format_.startsWith(QLatin1String("MM"))) {
        month_ = 1;
        day_ = SecondOrThird(format_, "DD", "YY");
        year_ = 5 - day_;
    } else if (format_.startsWith(QLatin1String("DD"))) {
        day_ = 1;
        month_ = SecondOrThird(format_, "MM", "YY");
        year_ = 5 - month_;
    } else {
        year_ = 1;
        month_ = SecondOrThird(format_, "MM", "DD");
        day_ = 5 - month_;
    }
}

std::optional<QDate> TFilerDateReader::Read(const QString& rawText) const {
    const QString text = rawText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    Part month, day, year;
    if (!separator_.isNull()) {
        const qsizetype first = text.indexOf(separator_);
        const qsizetype second = first < 0 ? -1 : text.indexOf(separator_, first + 1);
        if (first < 0 || second < 0)
            return std::nullopt;
        // The third part takes what follows the second separator, so "03/07/2024 10:15" leaves
        // "2024 10:15", which is no number, and the text reads as nothing.
        const QStringView parts[3] = {QStringView(text).left(first),
                                      QStringView(text).mid(first + 1, second - first - 1),
                                      QStringView(text).mid(second + 1, 99)};
        month = ReadPart(parts[month_ - 1]);
        day = ReadPart(parts[day_ - 1]);
        year = ReadPart(parts[year_ - 1]);
    } else {
        // With "YYYYMMDD", "20240307" is cut at 4 for "03", at 6 for "07" and at 0 for "2024".
        auto cut = [&](const char* token) {
            const qsizetype at = format_.indexOf(QLatin1String(token));
            return at < 0 ? Part() : ReadPart(QStringView(text).mid(at, qsizetype(qstrlen(token))));
        };
        month = cut("MM");
        day = cut("DD");
        year = format_.contains(QLatin1String("YYYY")) ? cut("YYYY") : cut("YY");
    }
    // Must come before the expansion, which would turn the 0 of an unreadable year into a real
    // one.
    if (year.digits == 0)
        return std::nullopt;
    // The length decides, not the value: "24" is expanded, "0024" stays the year 24.
    const int fullYear = year.digits <= 2 ? ExpandTwoDigitYear(year.value, currentYear_) : year.value;
    const QDate date(fullYear, month.value, day.value);
    if (!date.isValid())
        return std::nullopt;
    return date;
}
