#pragma once
// Edit masks applied to field text in letters: "(000) 000-0000;0;" writes the mask's literal
// characters around the value's characters (the ";0;" section: the value holds no literals).
#include "comms/CommsExport.h"

#include <QString>

// Mask characters that take one character of the value: 0 9 # L l A a C c; "\" makes the next
// character literal; ">", "<" and "!" are case and alignment switches and write nothing; any other
// character is written as it stands. Value characters left over are dropped; missing ones leave
// their places empty.
OSTRIVO_COMMS_EXPORT QString FormatMaskText(const QString& mask, const QString& value);
