#pragma once
// The proxy the system names for a protocol. Here the system's word is the environment: the variable
// "<protocol>_proxy" (http_proxy, https_proxy) names the proxy of one protocol, "all_proxy" the one of
// every protocol that has none of its own, and "no_proxy" the hosts reached directly. A value may
// carry a scheme and a trailing slash ("http://proxy.example:3128/"); only host and port are taken.
#include "platform/PlatformExport.h"

#include <QString>

struct OSTRIVO_PLATFORM_EXPORT TSystemProxy {
    QString host;
    QString port;
    // Comma-separated hosts that bypass the proxy.
    QString bypass;
};

// An empty protocol means "http". All three are empty when no proxy is named for the protocol.
OSTRIVO_PLATFORM_EXPORT TSystemProxy GetSystemProxy(const QString& protocol);
