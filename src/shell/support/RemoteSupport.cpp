/*
 * Answers the remote assistance command with an exception that carries the explanation; both
 * arguments are ignored, and control does not return to the caller normally.
 */
#include "shell/support/RemoteSupport.h"

#include "shell/mainwindow/NotInThisBuild.h"

QString RemoteSupportUnavailableText() {
    return QStringLiteral("Remote assistance is not available on this system: it would download a program and run it, "
                          "and this program never runs downloaded code. Please call support.");
}

void StartRemoteSupport(const QString& /*userId*/, const QString& /*localNumber*/) {
    throw ENotAvailableHere(RemoteSupportUnavailableText());
}
