#pragma once
// The options the member and employer records read, by name. One reader answers them: by default
// the shell's option access of the global data module (empty text without one); the program can bind
// another (the global option accessor), and tests give their own values.
#include "records/RecordsExport.h"

#include <QString>
#include <functional>

using TRecordsOptionReader = std::function<QString(const QString& name)>;
using TRecordsOptionWriter = std::function<void(const QString& name, const QString& value)>;

// An empty reader restores the default.
OSTRIVO_RECORDS_EXPORT void SetRecordsOptionReader(TRecordsOptionReader reader);

// Binds where SetRecordsOption writes; an empty writer restores the default (the shell's option
// access of the global data module; nothing is kept without one).
OSTRIVO_RECORDS_EXPORT void SetRecordsOptionWriter(TRecordsOptionWriter writer);

OSTRIVO_RECORDS_EXPORT QString RecordsOption(const QString& name);
OSTRIVO_RECORDS_EXPORT void SetRecordsOption(const QString& name, const QString& value);
// The value's first letter is T, t, Y or y ("True", "Yes").
OSTRIVO_RECORDS_EXPORT bool RecordsOptionIsOn(const QString& name);
// 0 when the value is not a whole number.
OSTRIVO_RECORDS_EXPORT int RecordsOptionInt(const QString& name);
