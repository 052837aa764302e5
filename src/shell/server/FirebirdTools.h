#pragma once
// Firebird's command-line tools (gbak, gfix) run as processes with argument lists, never through a
// command interpreter. The password never appears on a command line or in a log: the tool reads it
// from its standard input ("-fetch_password stdin").
#include "shell/ShellExport.h"

#include <QString>
#include <QStringList>

struct OSTRIVO_SHELL_EXPORT TFirebirdTools {
    QString gbak;
    QString gfix;
    // Both tools were found.
    bool Available() const { return !gbak.isEmpty() && !gfix.isEmpty(); }
};

// The tools beside the program, else those the system installed (the folders of PATH, /usr/bin and
// /opt/firebird/bin); a tool that is not found stays empty.
OSTRIVO_SHELL_EXPORT TFirebirdTools LocateFirebirdTools(const QString& programFolder = {});

// "This function is not available. Firebird utility files are not available."
OSTRIVO_SHELL_EXPORT QString FirebirdToolsMissingMessage();

// The login a tool works under.
struct OSTRIVO_SHELL_EXPORT TToolLogin {
    QString user;
    QString password;
    QString role;
};

// Runs the tool with `arguments`, the login's user (and role) added as arguments and its password
// written to the tool's input; waits for it to end. Returns the exit code (-1 when it could not start
// or did not end within `timeoutMs`); `output` receives what the tool printed.
OSTRIVO_SHELL_EXPORT int RunFirebirdTool(const QString& program, const QStringList& arguments, const TToolLogin& login, QString& output,
                    int timeoutMs = 30 * 60 * 1000);
