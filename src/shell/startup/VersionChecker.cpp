/*
 * Holds one process-wide flag and shows the notice given in place of the hand-off; the scope saves
 * the flag when made and restores it when destroyed.
 */
#include "shell/startup/VersionChecker.h"

#include "platform/dialogs/MessageDialogs.h"

namespace {
bool restartOnExit = false;
}

bool RestartOnExit() { return restartOnExit; }

void SetRestartOnExit() { restartOnExit = true; }

TRestartOnExitScope::TRestartOnExitScope() : saved_(restartOnExit) {}

TRestartOnExitScope::~TRestartOnExitScope() { restartOnExit = saved_; }

QString VersionCheckerUnavailableText() {
    return QStringLiteral("The version checker is not available on this system.");
}

void RunVersionCheckerAtExit() {
    MessageDlg(VersionCheckerUnavailableText(), mtInformation, mbOK);
}
