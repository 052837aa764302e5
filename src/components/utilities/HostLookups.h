#pragma once
// Name and address look-ups of the workstation's network: its own IPv4 address (sent with a portal
// login), and a host's address or name (the database server administration). Each answers empty text
// when the look-up fails; none raises.
#include "components/ComponentsExport.h"

#include <QString>

// The workstation's IPv4 address in dotted form: its host name resolved, the last of the first eleven
// addresses.
OSTRIVO_COMPONENTS_EXPORT QString LocalIPAddress();
// The host name of a reverse look-up of a dotted IPv4 address.
OSTRIVO_COMPONENTS_EXPORT QString HostNameFromAddress(const QString& address);
// The last of the first eleven IPv4 addresses of a host name, in dotted form.
OSTRIVO_COMPONENTS_EXPORT QString AddressFromHostName(const QString& hostName);
