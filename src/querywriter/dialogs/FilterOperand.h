#pragma once
// What one operand of a filter is, read from and written back to the engine's question notation:
// a plain value, a special word ("@BLANK", "@NULL", "@BLANK_OR_NULL"), another field ("@FIELD('name')"),
// a question (an empty operand whose question fields are set) or the author's literal SQL
// ("@LITERAL('text')"), and the relative defaults of date and period questions ("@MONTHEND_MINUS_3").
#include "querywriter/QuerywriterExport.h"

#include <QString>

enum TFilterOperandKind { fokValue, fokSpecial, fokField, fokQuestion, fokLiteral };

// The kind of a stored operand and the text its page shows (the field's name unquoted, the literal's
// text, the special word in capitals, the value as it stands).
OSTRIVO_QUERYWRITER_EXPORT TFilterOperandKind ReadFilterOperand(const QString& filterValue, QString& shown);
// "@FIELD('" + name with inner quotes doubled + "')"; empty for an empty name.
OSTRIVO_QUERYWRITER_EXPORT QString ComposeFieldOperand(const QString& name);
// "@LITERAL('" + text + "')"; empty for an empty text.
OSTRIVO_QUERYWRITER_EXPORT QString ComposeLiteralOperand(const QString& text);

// A relative default: the word ("@MONTHEND", "@THISPERIOD", ...), the sign ("_PLUS", "_MINUS" or
// empty) and the number of days or periods (kept when unreadable as 0, meaning "not given").
struct OSTRIVO_QUERYWRITER_EXPORT TRelativeDefault {
    QString Word;
    QString Sign;
    int Number = 0;
    // The period controls hold it ("THISPERIOD" in the text), else the date controls.
    bool Period = false;
    bool operator==(const TRelativeDefault&) const = default;
};
OSTRIVO_QUERYWRITER_EXPORT TRelativeDefault ReadRelativeDefault(const QString& paramValue);
// The word, then, with a sign, the sign, "_" and the number; empty without a word.
OSTRIVO_QUERYWRITER_EXPORT QString ComposeRelativeDefault(const QString& word, const QString& sign, int number);
