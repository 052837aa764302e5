/*
 * Turns delimited text into data set records: a file is read whole and cut into lines, a line is
 * split into values, and a value is converted to its field's type before it is stored.
 * ImportDelimitedFile drives this through ReadDelimitedFileLines, ParseDelimitedLine and
 * SetFieldFromImportText, which callers can also use alone. The link between a line and a record
 * is the field's Tag, the 0-based position of its value. A file that is missing or cannot be
 * opened raises an error, while a value that does not convert only leaves its field without one.
 */
#include "components/importexport/DelimitedFile.h"

#include "components/importexport/ImportExportError.h"
#include "components/importexport/Windows1252.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DecimalText.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <limits>

namespace {

// The two ends are tested separately, so the marks need not match: "abc' gives abc. One mark at
// most goes from either end.
QString WithoutEnclosingQuotes(QString value) {
    if (value.isEmpty())
        return value;
    const auto isQuote = [](QChar c) { return c == u'"' || c == u'\''; };
    if (isQuote(value.front()))
        value.remove(0, 1);
    // A value that was a single quote is empty by now, and back() needs at least one character.
    if (!value.isEmpty() && isQuote(value.back()))
        value.chop(1);
    return value;
}

QString AsMoneyText(QString value) {
    const qsizetype comma = value.indexOf(u',');
    if (comma >= 0)
        value.remove(comma, 1);
    const qsizetype dollar = value.indexOf(u'$');
    if (dollar >= 0)
        value.remove(dollar, 1);
    // Compared after the removals, so "$-" reads as 0 just like "-".
    if (value == QLatin1String("-"))
        return QStringLiteral("0");
    return value;
}

// Gives an invalid QVariant when no format fits, which SetFieldFromImportText takes as a refusal.
// A format must match the whole text, so a text with a time is refused for a date-only field,
// while a bare date in a field with a time becomes midnight UTC.
QVariant DateValue(const QString& text, bool withTime) {
    static const char* const kDateTimes[] = {"MM/dd/yyyy HH:mm:ss", "M/d/yyyy H:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                             "yyyy-MM-dd HH:mm:ss"};
    static const char* const kDates[] = {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"};
    for (const char* format : kDates) {
        const QDate date = QDate::fromString(text, QString::fromLatin1(format));
        if (date.isValid())
            return withTime ? QVariant(QDateTime(date, QTime(0, 0), Qt::UTC)) : QVariant(date);
    }
    if (withTime)
        for (const char* format : kDateTimes) {
            QDateTime moment = QDateTime::fromString(text, QString::fromLatin1(format));
            if (moment.isValid())
                return QDateTime(moment.date(), moment.time(), Qt::UTC);
        }
    return QVariant();
}

}  // namespace

bool ParseDelimitedLine(const QString& line, QStringList& list, QChar delimiter, bool trim, bool merge) {
    if (!merge)
        list.clear();
    QString rest = line;
    // The loop below stops at the end of the text, so a trailing delimiter would yield no last
    // value. With the added blank "a,b," gives "a", "b" and " ", the last one empty only after
    // trimming.
    if (!rest.isEmpty() && rest.back() == delimiter)
        rest += u' ';
    int position = 0;
    qsizetype from = 0;
    const bool comma = delimiter == u',';
    while (from < rest.size()) {
        qsizetype end = -1;
        qsizetype next = rest.size();
        if (comma && rest[from] == u'"') {
            // The quote counts as closing only with a comma right behind it. In "A, B",7 the
            // search finds index 5, so the value is cut at 6 and the next one starts at 7. When
            // nothing is found, end stays -1 and the rest of the line is the value.
            const qsizetype close = rest.indexOf(QLatin1String("\","), from + 1);
            if (close >= 0) {
                end = close + 1;
                next = close + 2;
            }
        } else {
            const qsizetype at = rest.indexOf(delimiter, from);
            if (at >= 0) {
                end = at;
                next = at + 1;
            }
        }
        QString value = end >= 0 ? rest.mid(from, end - from) : rest.mid(from);
        if (comma && value.startsWith(u'"')) {
            value.remove(0, 1);
            if (value.endsWith(u'"'))
                value.chop(1);
        }
        if (trim)
            value = value.trimmed();
        // Lengths are compared after quotes and blanks are gone, and an equal length keeps the old
        // value: merging "Jo" and "X" into "Smith" and "" gives "Smith" and "X". Positions past
        // the end of the list are appended.
        if (merge && position < list.size()) {
            if (value.size() > list[position].size())
                list[position] = value;
        } else {
            list << value;
        }
        ++position;
        from = next;
    }
    return true;
}

// The text is converted into a local value first and the field is touched only by SetValue at the
// end, so a failed conversion returns with the field as it was.
bool SetFieldFromImportText(TField& field, const QString& text) {
    const TFieldType type = field.DataType();
    QVariant value;
    if (IsTextType(type)) {
        value = text;
    } else if (IsIntegerType(type)) {
        bool ok = false;
        const qlonglong number = QLocale::c().toLongLong(text, &ok);
        if (!ok)
            return false;
        // The range is checked before the narrowing to int, which would otherwise change the
        // number silently: 40000 is refused for ftSmallint, whose limit is 32767, but fits the
        // other 32-bit types.
        if (type != TFieldType::ftLargeint) {
            const qlonglong low = type == TFieldType::ftSmallint ? std::numeric_limits<qint16>::min()
                                                                 : std::numeric_limits<int>::min();
            const qlonglong high = type == TFieldType::ftSmallint ? std::numeric_limits<qint16>::max()
                                                                  : std::numeric_limits<int>::max();
            if (number < low || number > high)
                return false;
            value = int(number);
        } else {
            value = number;
        }
    } else if (IsBcdType(type)) {
        // Read straight into whole ticks, not through a double, so no binary rounding enters a
        // money value.
        int64_t ticks = 0;
        if (ParseDecimalText(text, 4, ticks) != TDecimalTextResult::Ok)
            return false;
        value = QVariant::fromValue(TMoney::FromTicks(ticks));
    } else if (type == TFieldType::ftFloat) {
        bool ok = false;
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok)
            return false;
        value = number;
    } else if (type == TFieldType::ftDate || type == TFieldType::ftDateTime || type == TFieldType::ftTimeStamp) {
        value = DateValue(text.trimmed(), type != TFieldType::ftDate);
        if (!value.isValid())
            return false;
    } else if (type == TFieldType::ftBoolean) {
        // The case does not matter, but only these words count: "Y" or "1" is refused.
        const QString word = text.trimmed().toUpper();
        if (word == QLatin1String("T") || word == QLatin1String("TRUE"))
            value = true;
        else if (word == QLatin1String("F") || word == QLatin1String("FALSE"))
            value = false;
        else
            return false;
    } else {
        return false;
    }
    try {
        field.SetValue(value);
    } catch (const std::exception&) {
        // A text longer than the field is refused, never cut.
        return false;
    }
    return true;
}

bool ImportDelimitedFile(const QString& fileName, TClientDataSet& dataSet, bool closeFirst, int skipLines,
                         QChar delimiter, bool stripQuotes) {
    // Tested before the data set is touched. A file that exists but cannot be opened is noticed
    // only further down, when the data set may already have been closed and created anew.
    if (!QFileInfo::exists(fileName))
        throw EImportExportError(QStringLiteral("Source file: ") + fileName + QStringLiteral(" not found"));
    // Fields made anew by the reopening keep the positions their predecessors had.
    std::vector<std::pair<QString, int>> tags;
    if (closeFirst && dataSet.Active()) {
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            tags.emplace_back(dataSet.Fields()[i]->FieldName(), dataSet.Fields()[i]->Tag());
        dataSet.Close();
    }
    if (!dataSet.Active()) {
        dataSet.CreateDataSet();
        // The list is empty unless the data set was closed above. Tags are matched by field name,
        // and a name that no longer exists is skipped.
        for (const auto& [name, tag] : tags)
            if (TField* field = dataSet.FindField(name))
                field->SetTag(tag);
    }
    // The log is not switched back on at the end, so it stays off for the caller.
    dataSet.SetLogChanges(false);
    QStringList lines;
    if (!ReadDelimitedFileLines(fileName, lines))
        throw EImportExportError(QStringLiteral(
                "Error opening source file, please check to make sure this file is not already open."));
    // The fields that take a value, with their positions.
    std::vector<std::pair<TField*, int>> positioned;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField* field = dataSet.Fields()[i];
        if (field->Tag() >= 0)
            positioned.emplace_back(field, field->Tag());
    }
    QStringList values;
    int number = 0;
    for (const QString& line : lines) {
        // Lines count from 1: skipLines 1 drops a single heading line, 0 drops none.
        if (++number <= skipLines)
            continue;
        ParseDelimitedLine(line, values, delimiter, false, false);
        dataSet.Append();
        for (const auto& [field, position] : positioned) {
            // A line with fewer values than the fields ask for is no error; the fields beyond its
            // end stay empty.
            if (position >= values.size())
                continue;
            // Blanks go before the quotes, so that the quotes stand at the ends when they are
            // looked for. Blanks inside the quotes are kept.
            QString value = values[position].trimmed();
            if (value.isEmpty())
                continue;
            if (stripQuotes)
                value = WithoutEnclosingQuotes(value);
            if (IsBcdType(field->DataType()))
                value = AsMoneyText(value);
            // The result is ignored on purpose of the contract: a refused value leaves the field
            // empty and the record is still posted.
            if (!value.isEmpty())
                SetFieldFromImportText(*field, value);
        }
        dataSet.Post();
    }
    return true;
}

bool ReadDelimitedFileLines(const QString& fileName, QStringList& lines) {
    lines.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Stateless, because the whole file is decoded in one call: a character cut off at the end is
    // an error, not a remainder held for a next call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A single invalid sequence sends the whole file through the code page, one character per
    // byte, so a text never mixes the two decodings. A lone byte E9 before an ASCII letter, "é" in
    // Windows-1252, is enough.
    if (utf8.hasError()) {
        text.clear();
        text.reserve(bytes.size());
        for (const char byte : bytes)
            text += QChar(Windows1252Char(static_cast<unsigned char>(byte)));
    }
    // A byte order mark left here would become part of the first value of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    lines = text.split(u'\n');
    // The split leaves an empty piece behind the last line end. Only that one goes: "a\n\n" still
    // gives "a" and a blank line, and an empty file gives no lines.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return true;
}

// A text of zeros only becomes empty: "0012" gives "12", "000" gives "".
QString StripLeadingZeros(const QString& text) {
    qsizetype zeros = 0;
    while (zeros < text.size() && text[zeros] == u'0')
        ++zeros;
    return text.mid(zeros);
}
