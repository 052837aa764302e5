#pragma once
// The shared options table as the program's option form reads it: "Select * From Option_Value"
// ordered by the code, as a query that writes each posted row back at once.
#include "framework/FrameworkExport.h"

#include <QString>
#include <memory>

class TQuery;
class TtvnNoFormOptions;

OSTRIVO_FRAMEWORK_EXPORT std::unique_ptr<TQuery> CreateOptionValueTable(const QString& databaseName);
// Gives the container the table and its column names (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE).
OSTRIVO_FRAMEWORK_EXPORT void UseOptionValueTable(TtvnNoFormOptions& options, TQuery& table);
