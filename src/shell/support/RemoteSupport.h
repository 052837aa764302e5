#pragma once
// Remote assistance would download a client program and run it: downloaded code is never run here,
// so the command says plainly that it is not available on this system.
#include <QString>

QString RemoteSupportUnavailableText();
// Raises ENotAvailableHere with that text.
[[noreturn]] void StartRemoteSupport(const QString& userId, const QString& localNumber);
