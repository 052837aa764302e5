/*
 * Keeps running figures for the columns of a data set and turns them into printable text. The
 * order of calls matters: Build makes one record per column and clears the requests, Request marks
 * what is wanted, and Allocate then creates the level blocks that Accumulate and Read depend on. A
 * row is added to its level and to the lower-numbered ones down to 1, so group and report totals
 * grow side by side and Reset can empty some levels without disturbing the rest. Averages are not
 * stored; Read derives them from sum and count.
 */
#include "querywriter/templates/ReportTotals.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

// The kind selects which members of a level are filled and read. Types that fall to None get no
// block from Allocate, so even COUNT reads as empty text for them.
TMrwTotalKind TotalKindOf(TFieldType type) {
    switch (type) {
    case TFieldType::ftString: case TFieldType::ftFixedChar: case TFieldType::ftWideString: return TMrwTotalKind::Text;
    case TFieldType::ftSmallint: case TFieldType::ftInteger: return TMrwTotalKind::Integer;
    case TFieldType::ftFloat: return TMrwTotalKind::Float;
    case TFieldType::ftCurrency: case TFieldType::ftBCD: case TFieldType::ftFMTBcd: return TMrwTotalKind::Money;
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime: case TFieldType::ftTimeStamp:
        return TMrwTotalKind::Date;
    default: return TMrwTotalKind::None;
    }
}

void TMrwTotals::Build(const TDataSet& data) {
    const int n = data.FieldCount();
    totals_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        TMrwTotal& t = totals_[size_t(i)];
        const TFieldType type = data.Fields()[i]->DataType();
        // The resize keeps records of an earlier Build, and a block whose type is unchanged stays
        // with its old figures; Reset must clear it before new rows are added.
        if (!t.Levels.empty() && t.DataType != type)
            t.Levels.clear();
        // Requests do not survive a Build, so they have to be made again after it and before
        // Allocate.
        t.WantSum = t.WantMin = t.WantMax = t.WantCount = false;
        t.DataType = type;
        t.Kind = TotalKindOf(type);
    }
}

void TMrwTotals::Request(int column, TMrwParseToken aggregate) {
    // A column without a record is ignored, so a request made before the first Build is lost.
    if (column < 0 || column >= Count())
        return;
    TMrwTotal& t = totals_[size_t(column)];
    switch (aggregate) {
    case mrwTokenSum: t.WantSum = true; break;
    case mrwTokenMin: t.WantMin = true; break;
    case mrwTokenMax: t.WantMax = true; break;
    case mrwTokenCount: t.WantCount = true; break;
    // An average has no flag of its own: asking for it makes Accumulate keep the sum and the row
    // count that Read divides.
    case mrwTokenAverage: t.WantSum = t.WantCount = true; break;
    default: break;
    }
}

void TMrwTotals::Allocate() {
    // A block that already exists is left as it is, figures included; this step only fills gaps.
    for (TMrwTotal& t : totals_)
        if (t.Wanted() && t.Kind != TMrwTotalKind::None && t.Levels.empty())
            t.Levels.resize(kMrwTotalLevels);
}

void TMrwTotals::Reset(int from, int to, bool withReport) {
    // The bounds are clamped to 1..11: Reset(3, 20) clears levels 3 to 11 and leaves 1 and 2
    // running. A column without a block ends its loop at once.
    for (TMrwTotal& t : totals_)
        for (int level = std::max(from, 1); level <= std::min(to, kMrwTotalLevels) && !t.Levels.empty(); ++level)
            if (level > 1 || withReport)
                t.Levels[size_t(level - 1)] = TMrwTotalLevel();
}

void TMrwTotals::Accumulate(const TDataSet& data, int level) {
    for (int column = 0; column < Count() && column < data.FieldCount(); ++column) {
        TMrwTotal& t = totals_[size_t(column)];
        if (t.Levels.empty())
            continue;
        const TField& field = *data.Fields()[column];
        const bool null = field.IsNull();
        // Level 3 adds the row to levels 3, 2 and 1. A level above 11 is treated as 11, and one
        // below 1 adds nothing.
        for (int l = std::min(level, kMrwTotalLevels); l >= 1; --l) {
            TMrwTotalLevel& v = t.Levels[size_t(l - 1)];
            // Counting comes before the null test, so null rows are part of an average's divisor:
            // 10, null and 20 give 30 / 3 = 10.
            if (t.WantCount)
                ++v.Count;
            if (null)
                continue;  // nothing to add; MIN and MAX skip it
            switch (t.Kind) {
            case TMrwTotalKind::Text: {
                const QString text = field.AsString();
                // Without MinSet the initial empty text would sort before every value and remain
                // the minimum.
                if (t.WantMin && (!v.MinSet || text < v.TextMin)) { v.TextMin = text; v.MinSet = true; }
                if (t.WantMax && (!v.MaxSet || text > v.TextMax)) { v.TextMax = text; v.MaxSet = true; }
                break;
            }
            case TMrwTotalKind::Integer: {
                const qint64 n = field.AsLargeInt();
                if (t.WantSum) v.IntSum += n;
                // The flag lets the first value in whatever it is; compared with the initial 0, a
                // column holding 5 and 8 would report 0 as its minimum.
                if (t.WantMin && (!v.MinSet || n < v.IntMin)) { v.IntMin = n; v.MinSet = true; }
                if (t.WantMax && (!v.MaxSet || n > v.IntMax)) { v.IntMax = n; v.MaxSet = true; }
                break;
            }
            case TMrwTotalKind::Float: {
                const double n = field.AsFloat();
                if (t.WantSum) v.FloatSum += n;
                if (t.WantMin && (!v.MinSet || n < v.FloatMin)) { v.FloatMin = n; v.MinSet = true; }
                if (t.WantMax && (!v.MaxSet || n > v.FloatMax)) { v.FloatMax = n; v.MaxSet = true; }
                break;
            }
            case TMrwTotalKind::Money: {
                const TMoney n = field.AsCurrency();
                if (t.WantSum) v.MoneySum += n;
                if (t.WantMin && (!v.MinSet || n < v.MoneyMin)) { v.MoneyMin = n; v.MinSet = true; }
                if (t.WantMax && (!v.MaxSet || n > v.MoneyMax)) { v.MoneyMax = n; v.MaxSet = true; }
                break;
            }
            case TMrwTotalKind::Date: {
                const QDateTime n = field.AsDateTime();
                // Dates have no sum, so Read answers SUM and AVG on them with empty text.
                if (t.WantMin && (!v.MinSet || n < v.DateMin)) { v.DateMin = n; v.MinSet = true; }
                if (t.WantMax && (!v.MaxSet || n > v.DateMax)) { v.DateMax = n; v.MaxSet = true; }
                break;
            }
            case TMrwTotalKind::None: break;
            }
        }
    }
}

namespace {

QString Number(const QString& format, qint64 n) {
    // Without a pattern the digits come straight from the integer; with one the value passes
    // through double.
    return format.isEmpty() ? QString::number(n) : FormatNumberPattern(format, double(n));
}

QString DateText(const QString& format, const QDateTime& value, TFieldType type) {
    // A given pattern applies whatever the field type; the type matters only for the default texts
    // below.
    if (!format.isEmpty())
        return FormatDateTimePattern(format, value);
    if (type == TFieldType::ftDate)
        return DateToText(value.date());
    if (type == TFieldType::ftTime)
        return TimeToText(value.time());
    return DateTimeToText(value);
}

}  // namespace

QString TMrwTotals::Read(TMrwParseToken aggregate, int column, int level, const QString& format) const {
    if (column < 0 || column >= Count())
        return QString();
    const TMrwTotal& t = totals_[size_t(column)];
    if (t.Levels.empty() || level < 1 || level > kMrwTotalLevels)
        return QString();
    const TMrwTotalLevel& v = t.Levels[size_t(level - 1)];
    // COUNT is answered ahead of the switch because it works alike for every kind that has a
    // block.
    if (aggregate == mrwTokenCount && t.Kind != TMrwTotalKind::None)
        return Number(format, v.Count);
    switch (t.Kind) {
    case TMrwTotalKind::Text:
        // No MinSet test is needed here, as an unset text is already empty.
        if (aggregate == mrwTokenMin) return v.TextMin;
        if (aggregate == mrwTokenMax) return v.TextMax;
        return QString();
    case TMrwTotalKind::Integer:
        // With no rows a sum still prints as zero, while MIN and MAX print nothing.
        if (aggregate == mrwTokenSum) return Number(format, v.IntSum);
        if (aggregate == mrwTokenMin) return v.MinSet ? Number(format, v.IntMin) : QString();
        if (aggregate == mrwTokenMax) return v.MaxSet ? Number(format, v.IntMax) : QString();
        // The cast keeps the fraction: a sum of 7 over 2 rows gives 3.5, not 3. A zero count gives
        // empty text instead of a division.
        if (aggregate == mrwTokenAverage) return v.Count == 0 ? QString() : FormatNumberPattern(format, double(v.IntSum) / v.Count);
        return QString();
    case TMrwTotalKind::Float:
        if (aggregate == mrwTokenSum) return FormatNumberPattern(format, v.FloatSum);
        if (aggregate == mrwTokenMin) return v.MinSet ? FormatNumberPattern(format, v.FloatMin) : QString();
        if (aggregate == mrwTokenMax) return v.MaxSet ? FormatNumberPattern(format, v.FloatMax) : QString();
        if (aggregate == mrwTokenAverage) return v.Count == 0 ? QString() : FormatNumberPattern(format, v.FloatSum / v.Count);
        return QString();
    case TMrwTotalKind::Money:
        if (aggregate == mrwTokenSum) return FormatNumberPattern(format, v.MoneySum);
        if (aggregate == mrwTokenMin) return v.MinSet ? FormatNumberPattern(format, v.MoneyMin) : QString();
        if (aggregate == mrwTokenMax) return v.MaxSet ? FormatNumberPattern(format, v.MoneyMax) : QString();
        if (aggregate == mrwTokenAverage) return v.Count == 0 ? QString() : FormatNumberPattern(format, v.MoneySum / v.Count);
        return QString();
    case TMrwTotalKind::Date:
        if (aggregate == mrwTokenMin) return v.MinSet ? DateText(format, v.DateMin, t.DataType) : QString();
        if (aggregate == mrwTokenMax) return v.MaxSet ? DateText(format, v.DateMax, t.DataType) : QString();
        return QString();
    case TMrwTotalKind::None: break;
    }
    return QString();
}
