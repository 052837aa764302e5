#pragma once
// The folder and host tests with which the option store validates folder options: whether a folder
// exists, whether a host answers a ping, and both for a network path. InstallOptionStoreServices hands
// the first two to the general routines' hooks; the component library calls it when it loads.
#include "components/ComponentsExport.h"

#include <QString>
#include <functional>

// The folder part of the path (a path without a file extension counts as a folder) is a directory.
OSTRIVO_COMPONENTS_EXPORT bool DirectoryExistsTest(const QString& path);
// The host name resolves to an IPv4 address and that address answers one of three pings. A name that
// does not resolve answers false at once, without a ping.
OSTRIVO_COMPONENTS_EXPORT bool PingHost(const QString& host);
// For a network path (two backslashes, or a leading "//", before the host): the host is pinged and the
// folder tested; false for a path without a host.
OSTRIVO_COMPONENTS_EXPORT bool UNCDirectoryExists(const QString& path);

// One ping of an IPv4 address, waiting at most `timeoutMs`; the system's ping program runs with an
// argument list, so no host text can become a command.
using TPingProbe = std::function<bool(const QString& ipv4, int timeoutMs)>;
OSTRIVO_COMPONENTS_EXPORT bool SystemPingProbe(const QString& ipv4, int timeoutMs);
// Replaces the probe (tests); an empty function restores the system's.
OSTRIVO_COMPONENTS_EXPORT void SetPingProbe(TPingProbe probe);

OSTRIVO_COMPONENTS_EXPORT void InstallOptionStoreServices();
