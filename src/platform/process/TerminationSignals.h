#pragma once
// Ending the program when the desktop session or a user asks it to (SIGTERM, SIGINT, SIGHUP). The
// embedded database engine installs handlers of its own for these signals that shut the engine down
// but leave the process running, so a program that relies on the default action never ends. Ours
// take the signals back and hand them to the Qt event loop, where the program closes its windows and
// its connections the ordinary way.
#include "platform/PlatformExport.h"

#include <QObject>
#include <functional>

class QSocketNotifier;

class OSTRIVO_PLATFORM_EXPORT TTerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; `onSignal` runs on the main thread's event loop with the signal number.
    // Call it after the database library is loaded so that these handlers replace the engine's.
    // Only one instance may exist at a time.
    explicit TTerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    // Restores the handlers that were in place before.
    ~TTerminationSignals() override;

private:
    void Deliver();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
