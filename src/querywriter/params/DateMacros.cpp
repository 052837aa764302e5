/*
 * Turns text that holds a date macro into the date it stands for, written as short date text. The
 * macro table is searched in its own order, the index found picks the base date, and a signed
 * count directly after the name moves that date by days or periods. Text without a macro passes
 * through unchanged. An invalid date, or a standard exception raised while working it out, reaches
 * the caller as EmpqError.
 */
#include "querywriter/params/DateMacros.h"

#include "framework/periods/Periods.h"
#include "platform/data/FormatSettings.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <array>
#include <stdexcept>

namespace {

enum class Shift { Days, Periods };

struct Macro {
    const char* name;
    Shift shift;
};

// An entry's index is the `which` of BaseDate, so adding or moving an entry means changing that
// switch too. If a text holds two of these names, the one listed earlier here wins, wherever it
// stands in the text.
constexpr std::array<Macro, 8> kMacros{{{"@TODAY", Shift::Days},
                                        {"@MONTHEND", Shift::Days},
                                        {"@MONTHBEGIN", Shift::Days},
                                        {"@YEAREND", Shift::Days},
                                        {"@YEARBEGIN", Shift::Days},
                                        {"@QUARTEREND", Shift::Days},
                                        {"@QUARTERBEGIN", Shift::Days},
                                        {"@THISPERIOD", Shift::Periods}}};

QDate BaseDate(int which, const QDate& today, const QString& periodLetter) {
    switch (which) {
    case 0: return today;
    case 1: return PeriodEndDate(ptMonthly, today);
    case 2: return PeriodStartDate(ptMonthly, today);
    case 3: return PeriodEndDate(ptYearly, today);
    case 4: return PeriodStartDate(ptYearly, today);
    case 5: return PeriodEndDate(ptQuarterly, today);
    case 6: return PeriodStartDate(ptQuarterly, today);
    default: return PeriodEndDate(PeriodTypeFromString(periodLetter), today);
    }
}

// The signed count after the macro ("_PLUS_7": 7); a count that cannot be read is 0.
int ShiftCount(const QString& rest) {
    const QString upper = rest.toUpper();
    int sign = 0;
    qsizetype at = -1;
    if (upper.startsWith(u"_PLUS")) {
        sign = 1;
        // Skips the word and its separator: in "_PLUS_7" the digits start at index 6.
        at = 6;
    } else if (upper.startsWith(u"_MINUS")) {
        sign = -1;
        at = 7;
    }
    // "_PLUS" alone has five characters, so there is nothing at index 6 to read.
    if (sign == 0 || at > rest.size())
        return 0;
    qsizetype end = at;
    while (end < rest.size() && rest.at(end).isDigit())
        ++end;
    bool ok = false;
    const int n = rest.mid(at, end - at).toInt(&ok);
    // Having no digits and exceeding the int range both clear `ok`, and the date then stays
    // unmoved.
    return ok ? sign * n : 0;
}

}  // namespace

QString ExpandDateMacro(const QString& text, const QString& periodLetter) {
    return ExpandDateMacro(text, periodLetter, QDate::currentDate());
}

QString ExpandDateMacro(const QString& text, const QString& periodLetter, const QDate& today) {
    if (!text.contains(u'@'))
        return text;
    for (int i = 0; i < int(kMacros.size()); ++i) {
        const QString name = QString::fromLatin1(kMacros[size_t(i)].name);
        // The name may stand anywhere, but the result is the date alone: text before the macro or
        // after its count is dropped.
        const qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        try {
            QDate date = BaseDate(i, today, periodLetter);
            const int count = ShiftCount(text.mid(at + name.size()));
            if (count != 0) {
                if (kMacros[size_t(i)].shift == Shift::Periods)
                    date = IncPeriod(PeriodTypeFromString(periodLetter), count, true, date);
                else
                    date = date.addDays(count);
            }
            // Thrown only to reach the handler below, so that an invalid date and a failing period
            // call give the same error.
            if (!date.isValid())
                throw std::runtime_error("no date");
            return DateToText(date);
        } catch (const std::exception&) {
            throw EmpqError(QStringLiteral("Error: The date macro [") + text + QStringLiteral("] cannot be read."));
        }
    }
    return text;
}
