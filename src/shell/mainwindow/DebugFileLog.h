#pragma once
// The debug log "TVN_Debug_Log.txt": one line per message, "<date> <time> User name: <user> ; Machine:
// <computer> <message>", written only while the global debug flag is on (or a call overrides it).
// When its file cannot be written it says "Problem writing debug information to filepath: " with the
// path once and falls back to "TVN_Debug_Log.txt" in the program's folder, or stops when that was the
// file already.
#include "shell/ShellExport.h"

#include <QString>

class OSTRIVO_SHELL_EXPORT TDebugFileLog {
public:
    explicit TDebugFileLog(const QString& programFolder);

    QString FileName;
    bool GlobalDebug = false;

    void LogMessage(const QString& message, const QString& userName, bool overrideDebug);
    // The line as it is written (without its line end).
    static QString LineText(const QString& message, const QString& userName);

private:
    QString programFolder_;
    bool stopped_ = false;
};
