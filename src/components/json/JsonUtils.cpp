/*
 * Turns JSON texts into Qt values and back, and reads members as typed values for data fields.
 * Parsing goes through StrToJsonValue, which cuts the text at a NUL, tidies empty arrays and
 * checks escapes before the Qt parser sees it; the object and array versions add a check of the
 * kind. The typed readers turn a member into plain text and read that, so 5 and "5" give the same
 * result. What they cannot read gives an invalid QVariant, or false for a Boolean. Answers are
 * built as text, and a small scanner reads their result back.
 */
#include "components/json/JsonUtils.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/Money.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A bare value (number, text, Boolean, null) is parsed as the only element of an array, since the
// document parser takes objects and arrays only.
std::optional<QJsonValue> ParseJson(const QByteArray& utf8) {
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error == QJsonParseError::NoError) {
        if (doc.isObject())
            return QJsonValue(doc.object());
        return QJsonValue(doc.array());
    }
    doc = QJsonDocument::fromJson("[" + utf8 + "]", &error);
    // The count guards the wrapping: the text 1,2 becomes [1,2] with two elements and an empty
    // text becomes [] with none, and both are refused.
    if (error.error == QJsonParseError::NoError && doc.array().size() == 1)
        return doc.array().at(0);
    return std::nullopt;
}

// Matches a whole text made of one empty array, with no limit on the blanks, whereas
// TidyEmptyArrays stops at ten.
bool IsBlankEmptyArray(const QString& text) {
    static const QRegularExpression empty(QStringLiteral("^\\s*\\[\\s*\\]\\s*$"));
    return empty.match(text).hasMatch();
}

// Takes off one outer pair of quotes and leaves escapes inside undecoded. The length test keeps a
// lone quote from counting as both ends.
QString StripQuotes(const QString& text) {
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return text;
}

// The compact JSON text of a value that is not a text: a number in JSON's own form, true, false,
// null, an object or an array.
QString CompactText(const QJsonValue& value) {
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // The document writer takes objects and arrays only, so the value is wrapped and the brackets
    // are cut off again: [5] gives 5. A text put through here keeps its quotes and escapes.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// Reads exactly the given number of digits, so "07" gives 7 and "7-" gives nothing. The callers
// here ask for four digits at most, so the value cannot overflow.
std::optional<int> LeadingNumber(QStringView text, qsizetype from, qsizetype length) {
    if (text.size() < from + length)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        if (!text[i].isDigit())
            return std::nullopt;
        value = value * 10 + text[i].digitValue();
    }
    return value;
}

// yyyy-mm-dd at the start of the text.
std::optional<QDate> LeadingIsoDate(QStringView text) {
    // The length is tested first because the separators are read by position. Whatever follows the
    // tenth character is ignored, so a full date-time gives its date too.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    auto y = LeadingNumber(text, 0, 4), m = LeadingNumber(text, 5, 2), d = LeadingNumber(text, 8, 2);
    if (!y || !m || !d)
        return std::nullopt;
    QDate date(*y, *m, *d);
    // Digits in the right places are not enough: 2024-02-30 is refused here.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// yyyy-mm-ddThh:nn at the start: the hour and minute.
std::optional<QTime> LeadingIsoDateTime(QStringView text) {
    if (!LeadingIsoDate(text) || text.size() < 16 || text[10] != u'T' || text[13] != u':')
        return std::nullopt;
    auto h = LeadingNumber(text, 11, 2), n = LeadingNumber(text, 14, 2);
    if (!h || !n)
        return std::nullopt;
    // Seconds are optional: when they are missing or are not two digits they count as 0. Fractions
    // and a zone suffix are not looked at.
    const int seconds = text.size() >= 19 && text[16] == u':' ? LeadingNumber(text, 17, 2).value_or(0) : 0;
    QTime time(*h, *n, seconds);
    // Seconds out of range do not lose the whole time: 14:30:60 is not valid as a QTime, so it
    // falls back to 14:30.
    if (!time.isValid())
        time = QTime(*h, *n);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// Needs a two-digit hour and minute at the start, such as 14:30. A text like 9:15 has its colon in
// another place and is left to the program's own time reading.
std::optional<QTime> LeadingClockTime(QStringView text) {
    if (text.size() < 5 || text[2] != u':')
        return std::nullopt;
    auto h = LeadingNumber(text, 0, 2), n = LeadingNumber(text, 3, 2);
    if (!h || !n)
        return std::nullopt;
    QTime time(*h, *n);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// Whether the text has a date part that the program's date reading takes: its first word.
std::optional<QDate> ProgramDate(const QString& text) {
    const QString first = text.trimmed().section(u' ', 0, 0);
    // The first word is tried alone so that a time after the date does not spoil the date reading;
    // the whole text is tried after that, as a date-time.
    if (auto d = TextToDate(first))
        return d;
    if (auto dt = TextToDateTime(text))
        return dt->date();
    return std::nullopt;
}

// The date-time reading goes first, so a text with both parts gives its time part; a time on its
// own is the second attempt.
std::optional<QTime> ProgramTime(const QString& text) {
    if (auto dt = TextToDateTime(text))
        return dt->time();
    return TextToTime(text);
}

// Reads the top level of a reply for its member "result" (names in double or single quotes, as some
// services write them) and returns its literal value when that is true or false.
std::optional<bool> TopLevelResult(const QString& text) {
    // This scans rather than parses, since the Qt parser would refuse single quotes. It does not
    // check that the reply is well formed; a text that does not begin with an object gives
    // nothing.
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i].isSpace())
        ++i;
    if (i >= n || text[i] != u'{')
        return std::nullopt;
    // The opening brace is still ahead and is counted by the loop, so members of the outer object
    // stand at depth 1 and a "result" in a nested object is passed over.
    int depth = 0;
    std::optional<bool> found;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype start = ++i;
            // The quote that opened the word must close it, so the other kind may stand inside. A
            // backslash skips the character after it, which keeps an escaped quote from ending the
            // word; brackets inside texts never reach the depth count.
            while (i < n && text[i] != c) {
                if (text[i] == u'\\')
                    ++i;
                ++i;
            }
            const QStringView word = QStringView(text).mid(start, i - start);
            ++i;
            if (depth != 1 || word != u"result")
                continue;
            qsizetype j = i;
            while (j < n && text[j].isSpace())
                ++j;
            // Without a colon the word was a value, as in "kind":"result", and not a member name.
            if (j >= n || text[j] != u':')
                continue;
            ++j;
            while (j < n && text[j].isSpace())
                ++j;
            const QStringView rest = QStringView(text).mid(j);
            auto literal = [&](QStringView w) {
                // The literal must end where the word ends, so true, and true} count but trueish
                // does not.
                return rest.startsWith(w) && (rest.size() == w.size() || !rest[w.size()].isLetterOrNumber());
            };
            if (literal(u"true"))
                found = true;
            else if (literal(u"false"))
                found = false;
            else
                found.reset();
            // The scan goes on at the value itself, so a text or container there is walked over
            // with its quotes and depth counted.
            i = j;
            continue;
        }
        if (c == u'{' || c == u'[')
            ++depth;
        else if (c == u'}' || c == u']')
            --depth;
        ++i;
    }
    return found;
}

bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether every backslash inside the texts starts an escape JSON has. The document parser takes any
// character after a backslash as itself, which would let "\x" read as "x".
bool EscapesAreValid(const QString& text) {
    // Tracks whether the position is inside a double-quoted text, because backslashes outside one
    // are left for the parser to judge. It must run before the parser, which would already have
    // dropped the evidence.
    const qsizetype n = text.size();
    bool inText = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (!inText) {
            inText = c == u'"';
            continue;
        }
        if (c == u'"') {
            inText = false;
            continue;
        }
        if (c != u'\\')
            continue;
        if (++i >= n)
            return false;
        switch (text[i].unicode()) {
        case u'"': case u'\\': case u'/': case u'b': case u'f': case u'n': case u'r': case u't':
            break;
        case u'u':
            for (int k = 1; k <= 4; ++k)
                if (i + k >= n || !IsHexDigit(text[i + k]))
                    return false;
            // Moves to the last of the four hex digits; the loop's own step then goes past it.
            i += 4;
            break;
        default:
            return false;
        }
    }
    return true;
}

}  // namespace

// --- parsing ---------------------------------------------------------------------------------------

QJsonValue StrToJsonValue(const QString& text) {
    // The cut comes first so that nothing after a NUL can affect the tidying, the escape check or
    // the parse.
    const QString tidied = TidyEmptyArrays(TrimJsonText(text));
    if (!EscapesAreValid(tidied))
        throw EJsonParseError(QStringLiteral("Error in StrToJsonValue(): Unable to parse content"));
    if (auto value = ParseJson(tidied.toUtf8()))
        return *value;
    if (IsBlankEmptyArray(text))
        return QJsonArray();
    throw EJsonParseError(QStringLiteral("Error in StrToJsonValue(): Unable to parse content"));
}

QJsonObject StrToJsonObject(const QString& text) {
    const QJsonValue value = StrToJsonValue(text);
    // StrToJsonValue also accepts arrays and bare values, so the text 5 parses and is refused only
    // here.
    if (!value.isObject())
        throw EJsonParseError(QStringLiteral("Error in StrToJsonObject(): Unable to parse Json"));
    return value.toObject();
}

QJsonArray StrToJsonArray(const QString& text) {
    // The text is parsed as it stands: an array, or nothing.
    const QJsonValue value = StrToJsonValue(text);
    if (!value.isArray())
        throw EJsonParseError(QStringLiteral("Error in StrToJsonArray(): Unable to parse Json array"));
    return value.toArray();
}

// --- member readers --------------------------------------------------------------------------------

std::optional<TJsonPair> GetJsonPair(const QJsonObject& object, const QString& name) {
    // An absent member gives nothing, while a member holding JSON null gives a pair with a null
    // value; callers can tell the two apart.
    auto it = object.constFind(name);
    if (it == object.constEnd())
        return std::nullopt;
    return TJsonPair{it.key(), it.value()};
}

bool JsonHasPair(const QJsonObject& object, const QString& name) { return object.contains(name); }

// Tests for absence alone: for {"a":null} the answer for "a" is false.
bool JsonPairIsNull(const QJsonObject& object, const QString& name) { return !object.contains(name); }

QString GetJsonPairText(const QJsonObject& object, const QString& name) {
    return JsonPairValueToStr(GetJsonPair(object, name));
}

// Absent and null both become an empty text. A text comes back without quotes or escapes, and
// other values in compact form, which is what lets the typed readers treat 12 and "12" alike.
QString JsonPairValueToStr(const std::optional<TJsonPair>& pair) {
    if (!pair || pair->Value.isNull() || pair->Value.isUndefined())
        return QString();
    if (pair->Value.isString())
        return pair->Value.toString();
    return CompactText(pair->Value);
}

QString JsonPairStringToStr(const std::optional<TJsonPair>& pair) {
    return pair ? StripQuotes(pair->Name) : QString();
}

// An absent member counts as an empty array, but one that is present with another kind of value,
// null included, raises EJsonInvalidCast. GetJsonObject follows the same rule.
QJsonArray GetJsonArray(const QJsonObject& object, const QString& name) {
    auto it = object.constFind(name);
    if (it == object.constEnd())
        return QJsonArray();
    if (!it.value().isArray())
        throw EJsonInvalidCast();
    return it.value().toArray();
}

QJsonObject GetJsonObject(const QJsonObject& object, const QString& name) {
    auto it = object.constFind(name);
    if (it == object.constEnd())
        return QJsonObject();
    if (!it.value().isObject())
        throw EJsonInvalidCast();
    return it.value().toObject();
}

QVariant GetJsonPairInteger(const QJsonObject& object, const QString& name) {
    const QString text = GetJsonPairText(object, name).trimmed();
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Covers absent, null and empty members as well as text that is not a whole number, such as
    // 1.5.
    if (!ok)
        return QVariant();
    // The variant holds an int where the value fits and a qint64 otherwise: 3000000000 comes back
    // as qint64. Callers that test the variant's type must expect both.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return int(value);
    return value;
}

QVariant GetJsonPairFloat(const QJsonObject& object, const QString& name) {
    const QString text = GetJsonPairText(object, name).trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Qt reads "inf" and "nan" as numbers, so the finite test is needed to keep them out.
    if (!ok || !std::isfinite(value))
        return QVariant();
    return value;
}

QVariant GetJsonPairMoney(const QJsonObject& object, const QString& name) {
    const QString text = GetJsonPairText(object, name).trimmed();
    if (text.isEmpty())
        return QVariant();
    // The money reading goes first, so plain decimals do not take the way through double.
    if (auto money = TMoney::Parse(text))
        return QVariant::fromValue(*money);
    // Exponent forms ("1.5e3") are valid JSON numbers that the money reading does not take.
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QVariant();
    return QVariant::fromValue(TMoney::FromDouble(value));
}

// The answer is a valid Boolean in each case: 1 and "TRUE" give true, while 0, null, an absent
// member and a word such as "yes" give false. Callers that must tell absent from false have to
// test for the member first.
QVariant GetJsonPairBoolean(const QJsonObject& object, const QString& name) {
    const QString text = GetJsonPairText(object, name).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number != 0;
}

QVariant GetJsonPairDate(const QJsonObject& object, const QString& name) {
    const QString text = GetJsonPairText(object, name);
    if (text.isEmpty())
        return QVariant();
    auto date = JsonTextToDate(text);
    return date ? QVariant(*date) : QVariant();
}

QVariant GetJsonPairTime(const QJsonObject& object, const QString& name) {
    const QString text = GetJsonPairText(object, name);
    if (text.isEmpty())
        return QVariant();
    auto time = JsonTextToTime(text);
    return time ? QVariant(*time) : QVariant();
}

// Both readers look at the same member, and either half is enough. A date alone gets midnight. The
// parts are labelled UTC as they were written, with no shift for a zone in the text.
QVariant GetJsonPairDateTime(const QJsonObject& object, const QString& name) {
    const QVariant date = GetJsonPairDate(object, name);
    const QVariant time = GetJsonPairTime(object, name);
    if (!date.isValid() && !time.isValid())
        return QVariant();
    // A value with a time only stands on the platform's day zero.
    const QDate day = date.isValid() ? date.toDate() : QDate(1899, 12, 30);
    return QDateTime(day, time.isValid() ? time.toTime() : QTime(0, 0), Qt::UTC);
}

// An invalid QVariant from GetJsonPairValue may mean an absent member, an unreadable value or a
// type without a reader. This lets a caller recognise the types listed here beforehand and leave
// such a field alone.
bool JsonFieldTypeIsMapped(TFieldType type) {
    switch (type) {
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftUnknown:
        return false;
    default:
        return true;
    }
}

QVariant GetJsonPairValue(const QJsonObject& object, const QString& name, TFieldType type) {
    // Tested before the type, so an absent member is invalid for Booleans and texts too, whose
    // readers would otherwise give false or an empty text.
    if (!object.contains(name))
        return QVariant();
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
    case TFieldType::ftMemo:
        return GetJsonPairText(object, name);
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftAutoInc:
        return GetJsonPairInteger(object, name);
    case TFieldType::ftBoolean:
        return GetJsonPairBoolean(object, name);
    case TFieldType::ftFloat:
        return GetJsonPairFloat(object, name);
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        return GetJsonPairMoney(object, name);
    case TFieldType::ftDate:
        return GetJsonPairDate(object, name);
    case TFieldType::ftTime:
        return GetJsonPairTime(object, name);
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return GetJsonPairDateTime(object, name);
    default:
        return QVariant();
    }
}

// --- text conversions ------------------------------------------------------------------------------

QString TrimJsonText(const QString& text) {
    // The text ends at its first NUL character, as a C string would; without one it is returned
    // whole.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString JsonToStr(const QJsonValue& value) { return TrimJsonText(CompactText(value)); }
QString JsonToStr(const QJsonObject& object) { return JsonToStr(QJsonValue(object)); }
QString JsonToStr(const QJsonArray& array) { return JsonToStr(QJsonValue(array)); }

QString JsonUnicodeEscape(char16_t unit) {
    return QStringLiteral("\\u") + QString::number(uint(unit), 16).rightJustified(4, u'0').toUpper();
}

QString JsonEscape(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if (c < 32 || c > 127)
                out += JsonUnicodeEscape(c);
            else
                out += ch;
        }
    }
    return out;
}

QString BoolToJson(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString TidyEmptyArrays(const QString& text) {
    QString result;
    result.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'"') {
            // A text is copied whole, escapes and all: blanks between brackets inside it are data.
            const qsizetype start = i++;
            // An escape is stepped over as two characters, so \" does not end the text. A
            // backslash at the very end can carry i past n, which the std::min below brings back.
            while (i < n && text[i] != u'"')
                i += text[i] == u'\\' ? 2 : 1;
            i = std::min(i + 1, n);
            result += QStringView(text).mid(start, i - start);
            continue;
        }
        if (c == u'[') {
            qsizetype j = i + 1;
            // Stops after ten blanks. For "[  ]" with i at 0, j ends at 3 and blanks is 2, so the
            // pair is written as []. With eleven blanks, text[j] is still a blank and the array is
            // copied unchanged.
            while (j < n && j - i <= 10 && text[j].isSpace())
                ++j;
            const qsizetype blanks = j - i - 1;
            if (blanks >= 1 && blanks <= 10 && j < n && text[j] == u']') {
                result += QLatin1String("[]");
                i = j + 1;
                continue;
            }
        }
        // Just this one character is copied, even for a bracket that did not match, so inner
        // arrays still get their turn: [[ ]] becomes [[]].
        result += c;
        ++i;
    }
    return result;
}

// The ISO form is tried first, so the program's own date format cannot give such a text another
// meaning.
std::optional<QDate> JsonTextToDate(const QString& text) {
    if (auto iso = LeadingIsoDate(text))
        return iso;
    return ProgramDate(text);
}

// Goes from the strictest form to the loosest: an ISO date-time, then a leading hh:mm, then
// whatever the program's own reading takes.
std::optional<QTime> JsonTextToTime(const QString& text) {
    if (auto iso = LeadingIsoDateTime(text))
        return iso;
    if (auto clock = LeadingClockTime(text))
        return clock;
    return ProgramTime(text);
}

// --- answers ---------------------------------------------------------------------------------------

QString MakeJsonResult(bool value, const QString& msg, const QString& additionalJson) {
    // additionalJson goes in as it stands, so it must hold finished members without a leading
    // comma; the message is then written even when empty. Passing the values in one arg call
    // matters: a "%1" inside the message is not taken for a placeholder, as it could be with
    // chained calls.
    if (!additionalJson.isEmpty())
        return QStringLiteral("{ \"result\":%1 , \"message\":\"%2\" , %3 }")
            .arg(BoolToJson(value), JsonEscape(msg), additionalJson);
    if (!msg.isEmpty())
        return QStringLiteral("{ \"result\":%1 , \"message\":\"%2\" }").arg(BoolToJson(value), JsonEscape(msg));
    return QStringLiteral("{ \"result\":%1 }").arg(BoolToJson(value));
}

QString JsonExceptionResult(const std::exception& error, const QString& additionalJson) {
    return MakeJsonResult(false, ExceptionMessage(error), additionalJson);
}

// Not the opposite of JsonTextResultIsFalse: a reply without a readable top-level "result" makes
// both answer false.
bool JsonTextResultIsTrue(const QString& text) { return TopLevelResult(text) == std::optional<bool>(true); }

bool JsonTextResultIsFalse(const QString& text) { return TopLevelResult(text) == std::optional<bool>(false); }

// --- formatters ------------------------------------------------------------------------------------

bool TJsonFormatter::HasValue(const QVariant& value) const { return value.isValid() && !value.isNull(); }

QVariant TJsonFormatter::FormatDate(const QVariant& value) const {
    if (!HasValue(value))
        return QVariant();
    const QString text = value.toString().trimmed();
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // A text in exact ISO form is settled here: 2024-02-30 gives an invalid value and is not
    // offered to the program's date reading.
    if (iso.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    if (value.typeId() == QMetaType::QDate)
        return value;
    // A date-time turned into text carries its time and so misses the pattern above; its date part
    // is taken directly from the value.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    auto date = ProgramDate(text);
    return date ? QVariant(*date) : QVariant();
}

// Only trims the blanks around the text; the form of the address is not checked.
QVariant TJsonFormatter::FormatEmail(const QVariant& value) const {
    if (!HasValue(value))
        return QVariant();
    return value.toString().trimmed();
}

QVariant TJsonFormatter::FormatLocal(const QVariant& value) const {
    if (!HasValue(value))
        return QVariant();
    // Pads on the left to four characters and does not shorten: 42 gives 0042, and 12345 stays as
    // it is.
    return value.toString().rightJustified(4, u'0');
}

const TJsonFormatter& JsonFormatter() {
    // Built on first use and shared by the callers; handing it out as const keeps one caller from
    // changing it for another.
    static const TJsonFormatter formatter;
    return formatter;
}
