#pragma once
// Ending the program when the desktop session or a user asks it to (SIGTERM, SIGINT, SIGHUP). The
// embedded database engine installs handlers of its own for these signals that shut the engine down
// but leave the process running, so a program that relies on the default action never ends. Ours
// take the signals back (again after each attachment, see Reclaim) and hand them to the Qt event loop,
// where the program closes its windows and its connections the ordinary way.
#include "platform/PlatformExport.h"

#include <QObject>
#include <csignal>
#include <functional>

class QSocketNotifier;

class OSTRIVO_PLATFORM_EXPORT TTerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; `onSignal` runs on the main thread's event loop with the signal number.
    // The database layer calls Reclaim after each attachment, so that these handlers stay in place.
    // Only one instance may exist at a time.
    explicit TTerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    // Restores the handlers that were in place before.
    ~TTerminationSignals() override;

    // Takes the signals back where another handler has replaced ours since (the engine installs its
    // own when a database is first attached); nothing while no instance exists. Async-signal-safe
    // calls only, cheap enough to run after every attachment.
    static void Reclaim();
    // The last signal the handlers took since the instance was made (0 for none), also before the
    // event loop has delivered it.
    static int Received();

private:
    static struct sigaction OurAction();
    void Deliver();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
