#pragma once
// The mail methods a settings screen offers and the explanation it shows for each.
#include "comms/CommsExport.h"

#include <QString>

inline constexpr int kMailMethodServer = 2;
inline constexpr int kMailMethodDesktopClient = 4;
inline constexpr int kMailMethodInternalEngine = 16;

// The explanation of a method for the settings screen's memo; empty for a method it does not know.
OSTRIVO_COMMS_EXPORT QString MailMethodExplanation(int method);
// Why the desktop-client method sends nothing here.
OSTRIVO_COMMS_EXPORT QString DesktopClientUnavailableText();
