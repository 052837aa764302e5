#pragma once
// Remote assistance would download a client program and run it: downloaded code is never run here,
// so the command says plainly that it is not available on this system.
#include "shell/ShellExport.h"

#include <QString>

OSTRIVO_SHELL_EXPORT QString RemoteSupportUnavailableText();
// Raises ENotAvailableHere with that text.
[[noreturn]] OSTRIVO_SHELL_EXPORT void StartRemoteSupport(const QString& userId, const QString& localNumber);
