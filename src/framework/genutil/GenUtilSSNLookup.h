#pragma once
// Whether a government number is already taken, and mock numbers for members whose number is not
// known. Once the office keeps the numbers enciphered, MEMBER_ID holds only the masked form, so a
// number is looked for both as MEMBER_ID and as its enciphered form in E_MEMBER_ID (the program's
// SSN helper's key, when the helper is initialised): a duplicate of the full number is found either
// way. Numbers always travel as parameters.
#include "framework/FrameworkExport.h"

#include <QString>

class TLiteQuery;

// The result of the mock-number routines when no number is free or the generator is missing.
inline constexpr const char* kMockSSNError = "Error";

// Looks the number up. `query`, when given, is the caller's prepared query: its fields are first
// name, middle initial and last name, its first parameter receives the number and a second parameter,
// when it has one, the enciphered number; the caller keeps it. Without one a query of its own runs on
// `databaseName` (the program's connection when empty). `message` is empty when no member has the number, else
// "Ostrivo shows this SSN/SIN is already in use for: " + last name + ", " + first name (+ " " +
// initial + "." when there is one).
OSTRIVO_FRAMEWORK_EXPORT void SSNInUseMessage(const QString& number, const QString& databaseName, TLiteQuery* query, QString& message);

// "A" gives "AMEMBER" and "None" gives "NONE" (any case). Otherwise, when the option
// CreateMockSSNByGenerator is on, MockSSNFromGenerator; else the first of 999-99-0000 to 999-99-9999
// (999 990 000 to 999 999 999 for a SIN) that no member has, or "Error" when all are taken.
OSTRIVO_FRAMEWORK_EXPORT QString CreateMockSSN(const QString& text, bool isSIN);

// The next value of the generator MOCK_SSN, formatted, that no member has; "Error" when the
// generator is missing or reaches 999999999.
OSTRIVO_FRAMEWORK_EXPORT QString MockSSNFromGenerator(bool isSIN);

// The number member of the general routines object. TGenUtils takes it over by deriving from this
// class.
class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsSSN {
public:
    TGenUtilsSSN() = default;
    virtual ~TGenUtilsSSN() = default;
    TGenUtilsSSN(const TGenUtilsSSN&) = delete;
    TGenUtilsSSN& operator=(const TGenUtilsSSN&) = delete;

    // True when the new number is long enough (more than 10 characters) and no member has it on
    // the program's connection; otherwise an error dialog says why and the result is false.
    bool IsUniqueSSN(const QString& newSSN);
};
