#pragma once
// "Change This Report Value": a criteria value typed into an edit of the report manager is kept in
// OPTION_VALUE under the control's name in capitals, so that the next run finds it. The option rows
// of the program share that table: a control whose name is an option's is refused, so a criteria
// value can never overwrite an office option.
#include "reports/ReportsExport.h"

#include <QString>
#include <stdexcept>

class TDatabase;

class OSTRIVO_REPORTS_EXPORT EReportValueRefused : public std::runtime_error {
public:
    explicit EReportValueRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// Whether an option of the program bears the name (ignoring case).
OSTRIVO_REPORTS_EXPORT bool IsProgramOptionName(const QString& name);
// Writes the value in one transaction: the row whose code equals the upper-cased control name
// (ignoring case) is changed, else one is added. Raises EReportValueRefused, writing nothing, for an
// empty name, an option's name, or a name or value too long for its column.
OSTRIVO_REPORTS_EXPORT void StoreReportValue(TDatabase& database, const QString& controlName, const QString& value);
// The stored value of the control, empty when none.
OSTRIVO_REPORTS_EXPORT QString StoredReportValue(TDatabase& database, const QString& controlName);
