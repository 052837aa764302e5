#pragma once
// Members' government numbers and enciphered values never appear in error texts. Firebird quotes the
// text it failed to convert ('conversion error from string "123-45-6789"'), and the text may be a
// stored number of some member that a comparison read; such errors lose the value when the statement
// names an SSN or enciphered column, or when the value itself has the shape of a number or of an
// enciphered text.

#include <QString>

// True when the SQL names a column that holds a government number (MEMBER_ID, GOV_ID, LAST4, any
// column named SSN or ..._SSN_...) or an enciphered value (E_MEMBER_ID, LOGIN_PASSWORD).
bool NamesSensitiveColumn(const QString& sql);
// True for a text shaped like an SSN or SIN (nine digits, with or without separators) or like an
// enciphered form of the program ("v1:", "v1p:").
bool LooksLikeSensitiveValue(const QString& value);
// The message with the quoted value of each conversion error replaced when the statement or the
// value is sensitive (see above); otherwise the message as it is.
QString WithoutSensitiveValues(const QString& message, const QString& sql);
