#pragma once
// The main window's handling of an error that no command caught: its message sorted by
// ClassifyException and shown, and, when the office keeps crash reports (option MadExceptEnabled),
// a report saved with the office's identification. The silent abort shows and saves nothing.
#include "shell/ShellExport.h"
#include "shell/watch/ExceptionClassification.h"

#include <QString>
#include <exception>

struct OSTRIVO_SHELL_EXPORT TUnhandledErrorOutcome {
    TExceptionClassification classification;
    QString reportPath;     // the saved crash report, empty when none was saved
    bool endProgram = false;
};

// The text of an error as the person reads it; empty for the silent abort.
OSTRIVO_SHELL_EXPORT QString UnhandledErrorMessage(std::exception_ptr error);

OSTRIVO_SHELL_EXPORT TUnhandledErrorOutcome HandleUnhandledError(std::exception_ptr error, const QString& localCode, const QString& appName,
                                            bool saveCrashReport);
