#pragma once
// The runs of the saved batch processes, installed by the subsystems that build them and found by the
// kind's one-letter process code ("A" activities, "H" member history, "C" charges, "K" check creation,
// "E" check export, "R" report batches, "X" mailing exports, "V" verification, "L" letters). A run
// takes a definition's code and does the whole of it without a screen of its own being clicked: it
// asks its questions itself and ends with the silent abort (EAbort) when the person cancels. The main
// window's run-by-code routines and the process scheduler call runs only through here, so that the
// shell never includes a feature subsystem.
#include "shell/ShellExport.h"

#include <QChar>
#include <QString>
#include <functional>

struct OSTRIVO_SHELL_EXPORT TAutoBatchRun {
    // How a person names the kind ("Automatic Charges").
    QString KindName;
    // The definition of that code exists.
    std::function<bool(const QString& code)> HasDefinition;
    // Runs the definition of that code.
    std::function<void(const QString& code)> Run;
};

OSTRIVO_SHELL_EXPORT void InstallAutoBatchRun(QChar processCode, TAutoBatchRun run);
// Takes an installed run away again (tests that install stand-ins).
OSTRIVO_SHELL_EXPORT void RemoveAutoBatchRun(QChar processCode);
// The installed run of the kind; null when none is installed.
OSTRIVO_SHELL_EXPORT const TAutoBatchRun* FindAutoBatchRun(QChar processCode);
// The installed run of the kind; raises ENotInThisBuild naming the kind when none is installed.
OSTRIVO_SHELL_EXPORT const TAutoBatchRun& RequireAutoBatchRun(QChar processCode, const QString& kindName);
