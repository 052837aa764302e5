#pragma once
// The hand-off to the version checker when the program ends after a switch between practice and
// production (or the like). The version checker is a Windows program that does not exist here.
#include "shell/ShellExport.h"

#include <QString>

// Set when the program must hand over to the version checker as it ends; only ever set to true.
OSTRIVO_SHELL_EXPORT bool RestartOnExit();
OSTRIVO_SHELL_EXPORT void SetRestartOnExit();

// For tests, which run many starts in one process: the flag as it was when the scope began is given
// back when it ends.
class OSTRIVO_SHELL_EXPORT TRestartOnExitScope {
public:
    TRestartOnExitScope();
    ~TRestartOnExitScope();
    TRestartOnExitScope(const TRestartOnExitScope&) = delete;
    TRestartOnExitScope& operator=(const TRestartOnExitScope&) = delete;

private:
    bool saved_;
};

// "The version checker is not available on this system."
OSTRIVO_SHELL_EXPORT QString VersionCheckerUnavailableText();
// Reports that the version checker is not available; it never pretends to have run it.
OSTRIVO_SHELL_EXPORT void RunVersionCheckerAtExit();
