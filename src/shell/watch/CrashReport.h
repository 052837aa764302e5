#pragma once
// The saved crash report: an unhandled error is written to a text file in the program's crash folder
// with the office's identification (local, program, local time, the error's class), so that it can be
// sent to support by hand. Nothing is uploaded by itself.
#include "shell/ShellExport.h"

#include <QDateTime>
#include <QString>
#include <exception>

struct OSTRIVO_SHELL_EXPORT TCrashReport {
    QString localCode;
    QString appName;
    QDateTime localTime;
    QString exceptionClass;   // at most 35 characters go into CLIENT_ALERT_SUB_CODE
    QString message;
    // The report's text: the additional fields ("Local_Code", "APP_NAME", "LOCAL_TIME",
    // "CLIENT_ALERT_SUB_CODE", "CLIENT_ALERT_CODE" = "MAD_EXCEPT_REPORT") and the message.
    QString Text() const;
};

// The folder crash reports are saved to (the user's data folder + "/crash-reports").
OSTRIVO_SHELL_EXPORT QString CrashReportFolder();
// Saves the report (owner-only file) and returns its path; empty when it could not be written.
OSTRIVO_SHELL_EXPORT QString SaveCrashReport(const TCrashReport& report, const QString& folder = CrashReportFolder());

// The class name of the current exception of `error` (its type name, demangled).
OSTRIVO_SHELL_EXPORT QString ExceptionClassName(std::exception_ptr error);
