#pragma once
// Small text and file helpers of the imports.
#include "integrations/IntegrationsExport.h"

#include <QChar>
#include <QString>

// Removes the first occurrence of the character from the text.
OSTRIVO_INTEGRATIONS_EXPORT void DeleteFirstChar(QChar character, QString& text);
// Only the digits "0" to "9", without leading zeros; "0" when none are left. Texts longer than 255
// characters are read up to their 255th.
OSTRIVO_INTEGRATIONS_EXPORT QString DigitsOnlyNoLeadingZeros(const QString& text);
// True for a text of at least seven characters that begins with "1" to "9" and reads as an integer
// above 5999999.
OSTRIVO_INTEGRATIONS_EXPORT bool IsNumberAbove5999999(const QString& text);
// Copies the file and gives the copy the source's modification time; false when either file cannot
// be opened or the copy fails.
OSTRIVO_INTEGRATIONS_EXPORT bool CopyFileKeepDate(const QString& source, const QString& destination);
