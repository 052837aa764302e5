#pragma once
// The number, text and date helpers of the general routines: filling to a length, digits,
// hexadecimal, abbreviations, "T"/"F" flags, delimiters, the last working day of a month and the
// number prompt. The bracketed prompts of saved query texts are in GenUtilQueryPrompts.h.
//
// Errors keep the kinds callers test for: a length out of range is a std::range_error ("Range check
// error"), a digit string beyond 32 bits a std::invalid_argument ("'...' is not a valid integer value"),
// a hexadecimal value beyond 64 bits a std::overflow_error, and a character that is no hexadecimal
// digit the assertion failure EGenUtilsAssertion ("Not a hex string", with the source file and line).
#include "framework/FrameworkExport.h"
#include "framework/periods/Periods.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <stdexcept>

class OSTRIVO_FRAMEWORK_EXPORT EGenUtilsAssertion : public std::logic_error {
public:
    explicit EGenUtilsAssertion(const QString& message) : std::logic_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The trimmed text filled with `fill` to `length` characters: in front when `where` is "begin" (any
// case), else at the end. A longer text is cut to `length` characters only when `truncate` is set.
// The difference between `length` and the trimmed text's length must lie in -128..127.
OSTRIVO_FRAMEWORK_EXPORT QString PadText(const QString& text, const QString& where, quint8 length, QChar fill, bool truncate);

// The text without every character that is not 0 to 9.
OSTRIVO_FRAMEWORK_EXPORT QString RemoveNonDigits(const QString& text);
// The trimmed text without every character outside 0 to 9 (and the point, when `keepPoint`).
OSTRIVO_FRAMEWORK_EXPORT QString StripNonDigits(const QString& text, bool keepPoint);
// The integer of the trimmed text's digits (other characters dropped); 0 when no digit remains.
OSTRIVO_FRAMEWORK_EXPORT int DigitsToInteger(const QString& text);
// True when the text is not empty and every character is 0 to 9.
OSTRIVO_FRAMEWORK_EXPORT bool IsAllDigits(const QString& text);
OSTRIVO_FRAMEWORK_EXPORT bool IsDigitChar(QChar c);
// Removes the first occurrence of `part` (exact case) from `text`.
OSTRIVO_FRAMEWORK_EXPORT void RemoveFirstOccurrence(QString& text, const QString& part);
// The first character of `text`, else of `defaultText`, else ",".
OSTRIVO_FRAMEWORK_EXPORT QChar DelimiterChar(const QString& text, const QString& defaultText);
// "T" for true, "F" for false.
OSTRIVO_FRAMEWORK_EXPORT QString BoolToTF(bool value);
OSTRIVO_FRAMEWORK_EXPORT QString TFFromBool(bool value);
// No holiday calendar exists, so no day is a holiday.
OSTRIVO_FRAMEWORK_EXPORT bool IsHoliday(const QDate& date);
// IncPeriod with normalising on.
OSTRIVO_FRAMEWORK_EXPORT QDate IncPeriodNormalized(TtvnPeriodType type, int count, const QDate& date);

// The number, text and date members of the general routines object.
class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsNumbers {
public:
    // The value of a hexadecimal text (either case; empty gives 0), as its low 32 bits.
    int HexStrToInt(const QString& hex) const;
    // The first `wordSize` characters of every word, each followed by ". ", for a text with blanks;
    // the first `singleWordSize` characters of a text without one.
    QString AbbreviateString(const QString& text, int wordSize, int singleWordSize) const;
    // Asks for a number with the number prompt; the number chosen on OK, else -999. The choice of
    // the radio buttons is not returned.
    int GetMeANumber(const QString& formCaption, const QString& labelCaption,
                     const QString& subsetRadioCaption, bool showAllRadio, bool showSubsetRadio,
                     bool showAllButton, int defaultValue, int maximum, int minimum) const;
    // The last Monday-to-Friday day of the date's month that is no holiday.
    QDate GetLastWorkingDayOfMonth(const QDate& date) const;
};
