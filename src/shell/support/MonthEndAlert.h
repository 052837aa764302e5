#pragma once
// The alert the month-end per-capita preparation sends at each reporting step: code "MONTHEND", the
// caller's sub-code, and the period with the program's name and version. Its errors are ignored: the
// month end goes on without the notice.
#include "shell/ShellExport.h"

#include <QDate>
#include <QString>

// "Period: " + period + ", " + program + " Program Version: " + major.minor.release.build
OSTRIVO_SHELL_EXPORT QString MonthEndAlertData(const QDate& period, const QString& programName);

// Sends the alert; returns false (and raises nothing) when it could not be sent.
OSTRIVO_SHELL_EXPORT bool SendMonthEndAlert(const QString& localNumber, const QString& subCode, const QDate& period);
