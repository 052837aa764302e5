#include "shell/startup/VersionChecker.h"

#include "platform/dialogs/MessageDialogs.h"

namespace {
bool restartOnExit = false;
}

bool RestartOnExit() { return restartOnExit; }

void SetRestartOnExit() { restartOnExit = true; }

QString VersionCheckerUnavailableText() {
    return QStringLiteral("The version checker is not available on this system.");
}

void RunVersionCheckerAtExit() {
    MessageDlg(VersionCheckerUnavailableText(), mtInformation, mbOK);
}
