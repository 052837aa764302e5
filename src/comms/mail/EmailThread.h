#pragma once
// One prepared mail sent on a worker thread (mail method 2 per Bcc batch, method 16 per mail), so that
// a screen is not held up by a slow server. The worker keeps copies of everything it sends and holds
// the component's shared state, never the component: its status texts and failures reach the
// component's events on the main thread while the component lives, and the component's destruction
// waits (bounded) for its running workers.
#include "comms/CommsExport.h"
#include "comms/mail/MailMsg.h"

#include <memory>

class IMxResolver;
struct TMailShared;

struct OSTRIVO_COMMS_EXPORT TEmailThreadMail {
    TMailMessage message;
    QString emailTo;  // as the component held it, for failure reports
    QString body;
    QString recipientName;
    QString host;     // empty: each recipient's exchangers
    int port = 25;
    QString userName, password;
    bool useEncryption = false;
    QString heloName;
    QString dnsServer;
    std::shared_ptr<IMxResolver> resolver;
};

// Starts the worker at once; nothing comes back but through the events.
OSTRIVO_COMMS_EXPORT void StartEmailThread(std::shared_ptr<TMailShared> shared, TEmailThreadMail mail);
// Waits for every mail worker of the process; false when some were still running after the time.
OSTRIVO_COMMS_EXPORT bool WaitForAllEmailThreads(int milliseconds);
