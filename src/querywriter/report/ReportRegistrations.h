#pragma once
// What the writer sets up once at start: its stored classes registered by name (so that the
// component-text reader may create them), the SQL writer's keyword list, and the object and
// property words of the older report layouts.
#include "querywriter/QuerywriterExport.h"

#include <QStringList>

// Runs every start-up step once, in the writer's order; later calls do nothing.
OSTRIVO_QUERYWRITER_EXPORT void StartQueryWriter();
// The report document's own classes (also registered by the first report made).
OSTRIVO_QUERYWRITER_EXPORT void RegisterReportClasses();
// Every class name registered at start, in registration order.
OSTRIVO_QUERYWRITER_EXPORT const QStringList& StartupClassNames();
// The 23 object words and the 102 property words (index = identifier - 1).
OSTRIVO_QUERYWRITER_EXPORT const QStringList& ReportObjectWords();
OSTRIVO_QUERYWRITER_EXPORT const QStringList& ReportPropertyWords();
