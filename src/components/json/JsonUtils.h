#pragma once
// The routines through which the web-service clients read and write JSON: parsing a reply (with the
// repairs some services need), reading members as text or typed values, escaping text, and the small
// `{ "result":... }` answers. All of them are stateless and work on Qt's JSON values, which the caller
// holds by value.
//
// Member lookup is exact (case included). A member counts as null (JsonPairIsNull) only when the
// object has no member of that name; a member whose value is JSON null reads as the empty text, so
// that the typed readers give Null (an invalid QVariant) for it.
#include "components/ComponentsExport.h"
#include "platform/data/FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QTime>
#include <QVariant>
#include <exception>
#include <optional>
#include <stdexcept>

class OSTRIVO_COMPONENTS_EXPORT EJsonError : public std::runtime_error {
public:
    explicit EJsonError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// A text that cannot be parsed.
class OSTRIVO_COMPONENTS_EXPORT EJsonParseError : public EJsonError {
public:
    using EJsonError::EJsonError;
};

// A member read as an array or object that holds another kind of value.
class OSTRIVO_COMPONENTS_EXPORT EJsonInvalidCast : public EJsonError {
public:
    EJsonInvalidCast() : EJsonError(QStringLiteral("Invalid class typecast")) {}
};

// One member of an object.
struct OSTRIVO_COMPONENTS_EXPORT TJsonPair {
    QString Name;
    QJsonValue Value;
};

// --- parsing (each raises EJsonParseError)
// Cuts the text at its first NUL, tidies empty arrays and parses it; a bare number, text or Boolean
// parses as well. Raises "Error in StrToJsonValue(): Unable to parse content".
OSTRIVO_COMPONENTS_EXPORT QJsonValue StrToJsonValue(const QString& text);
// Raises "Error in StrToJsonObject(): Unable to parse Json" when the value is no object.
OSTRIVO_COMPONENTS_EXPORT QJsonObject StrToJsonObject(const QString& text);
// An array, or "[]" written with any blanks; raises EJsonParseError for anything else.
OSTRIVO_COMPONENTS_EXPORT QJsonArray StrToJsonArray(const QString& text);

// --- member readers
OSTRIVO_COMPONENTS_EXPORT std::optional<TJsonPair> GetJsonPair(const QJsonObject& object, const QString& name);
OSTRIVO_COMPONENTS_EXPORT bool JsonHasPair(const QJsonObject& object, const QString& name);
// True only when the member is missing.
OSTRIVO_COMPONENTS_EXPORT bool JsonPairIsNull(const QJsonObject& object, const QString& name);
// Empty when missing, else JsonPairValueToStr of the member.
OSTRIVO_COMPONENTS_EXPORT QString GetJsonPairText(const QJsonObject& object, const QString& name);
// A text member's text (unescaped); JSON null gives ""; any other value its compact JSON text. No
// pair gives "".
OSTRIVO_COMPONENTS_EXPORT QString JsonPairValueToStr(const std::optional<TJsonPair>& pair);
// The member's name, with surrounding double quotes removed; no pair gives "".
OSTRIVO_COMPONENTS_EXPORT QString JsonPairStringToStr(const std::optional<TJsonPair>& pair);
// The member's value; an empty array or object when missing, EJsonInvalidCast for another kind.
OSTRIVO_COMPONENTS_EXPORT QJsonArray GetJsonArray(const QJsonObject& object, const QString& name);
OSTRIVO_COMPONENTS_EXPORT QJsonObject GetJsonObject(const QJsonObject& object, const QString& name);

// Typed readers: Null (an invalid QVariant) for a missing member, an empty text or a text that is not
// of the type; they never raise.
OSTRIVO_COMPONENTS_EXPORT QVariant GetJsonPairInteger(const QJsonObject& object, const QString& name);  // int, or qint64 beyond it
OSTRIVO_COMPONENTS_EXPORT QVariant GetJsonPairFloat(const QJsonObject& object, const QString& name);    // double
// TMoney read exactly from the member's text (no double on the way).
OSTRIVO_COMPONENTS_EXPORT QVariant GetJsonPairMoney(const QJsonObject& object, const QString& name);
// false (never Null) unless the text reads as a Boolean: true/false in any letter case, or a number
// (non-zero is true).
OSTRIVO_COMPONENTS_EXPORT QVariant GetJsonPairBoolean(const QJsonObject& object, const QString& name);
OSTRIVO_COMPONENTS_EXPORT QVariant GetJsonPairDate(const QJsonObject& object, const QString& name);      // QDate
OSTRIVO_COMPONENTS_EXPORT QVariant GetJsonPairTime(const QJsonObject& object, const QString& name);      // QTime
// The date plus the time when both read; whichever reads otherwise; Null when neither does.
OSTRIVO_COMPONENTS_EXPORT QVariant GetJsonPairDateTime(const QJsonObject& object, const QString& name);  // QDateTime (naive UTC)
// Null when the member is missing; otherwise the reader of the field type: text types (a JSON null
// gives ""), integer types, Boolean, float, the exact types as money, date, time and date-time types.
// Blob and unknown types have no reader and give Null (JsonFieldTypeIsMapped is false for them).
OSTRIVO_COMPONENTS_EXPORT QVariant GetJsonPairValue(const QJsonObject& object, const QString& name, TFieldType fieldType);
OSTRIVO_COMPONENTS_EXPORT bool JsonFieldTypeIsMapped(TFieldType fieldType);

// --- text conversions
// The value's compact JSON text (a bare value as it stands in an array), cut at its first NUL.
OSTRIVO_COMPONENTS_EXPORT QString JsonToStr(const QJsonValue& value);
inline QString JsonValueToStr(const QJsonValue& value) { return JsonToStr(value); }
OSTRIVO_COMPONENTS_EXPORT QString JsonToStr(const QJsonObject& object);
OSTRIVO_COMPONENTS_EXPORT QString JsonToStr(const QJsonArray& array);
// The text up to its first NUL character.
OSTRIVO_COMPONENTS_EXPORT QString TrimJsonText(const QString& text);
// The text escaped for use between double quotes in JSON: quote and backslash get a backslash,
// tab, line feed, carriage return, backspace and form feed their short escapes, other control
// characters and every character above 127 a \uXXXX escape (upper-case hex).
OSTRIVO_COMPONENTS_EXPORT QString JsonEscape(const QString& text);
// \u and four upper-case hexadecimal digits of a UTF-16 code unit.
OSTRIVO_COMPONENTS_EXPORT QString JsonUnicodeEscape(char16_t unit);
OSTRIVO_COMPONENTS_EXPORT QString BoolToJson(bool value);
// Replaces "[", one to ten blanks and "]" by "[]".
OSTRIVO_COMPONENTS_EXPORT QString TidyEmptyArrays(const QString& text);
// A text beginning with yyyy-mm-dd (optionally "T" hh:mm...) gives that date; otherwise the date part
// of the text read as a date and time in the program's format; nothing when neither reads.
OSTRIVO_COMPONENTS_EXPORT std::optional<QDate> JsonTextToDate(const QString& text);
// A text beginning with yyyy-mm-ddThh:mm gives that time with the seconds after it (0 when they are
// no number); one beginning hh:mm that hour and minute; otherwise the time part of the text read as a
// date and time; nothing when neither reads.
OSTRIVO_COMPONENTS_EXPORT std::optional<QTime> JsonTextToTime(const QString& text);

// --- answers
// { "result":true|false }, with , "message":"..." when a message or extra text is given, and the
// extra members (inserted as they stand) after it. The message is escaped.
OSTRIVO_COMPONENTS_EXPORT QString MakeJsonResult(bool value, const QString& msg = QString(), const QString& additionalJson = QString());
// MakeJsonResult(false, the exception's message, extra).
OSTRIVO_COMPONENTS_EXPORT QString JsonExceptionResult(const std::exception& error, const QString& additionalJson = QString());
// Whether the reply is a JSON object whose own member "result" is the Boolean true (or false). A
// reply that is not JSON falls back to the text form `"result": true` at the top level only.
OSTRIVO_COMPONENTS_EXPORT bool JsonTextResultIsTrue(const QString& text);
OSTRIVO_COMPONENTS_EXPORT bool JsonTextResultIsFalse(const QString& text);

// Value formatters for the web-service clients' field mapping.
class OSTRIVO_COMPONENTS_EXPORT TJsonFormatter {
public:
    // Neither Null nor empty.
    bool HasValue(const QVariant& value) const;
    // yyyy-mm-dd, or a date in the program's format, as a QDate; Null when it reads as neither.
    QVariant FormatDate(const QVariant& value) const;
    // The text trimmed; Null without a value.
    QVariant FormatEmail(const QVariant& value) const;
    // The text left-padded with "0" to four characters; Null without a value.
    QVariant FormatLocal(const QVariant& value) const;
};

// The program's one formatter.
OSTRIVO_COMPONENTS_EXPORT const TJsonFormatter& JsonFormatter();
