#pragma once
// The program's end on a termination signal (SIGTERM, SIGINT, SIGHUP), wherever the signal finds it.
// No one is there to answer a dialog: every dialog open then is cancelled, and so is every dialog
// shown after the request, so that each modal step returns as a person's Cancel returns. In the main
// event loop the windows then close and the loop ends. Before that loop runs (the start-up's login,
// the default user's new-password dialog, the messages between them) there is no loop to end: the
// start-up asks Requested() after each modal step and ends there (no login, the connection closed),
// and main returns ExitStatus().
#include "platform/PlatformExport.h"
#include "platform/process/TerminationSignals.h"

#include <QObject>

class OSTRIVO_PLATFORM_EXPORT TProgramTermination : public QObject {
    Q_OBJECT
public:
    // Takes the signals (see TTerminationSignals). Make it once, before the first database attachment
    // and the first dialog.
    explicit TProgramTermination(QObject* parent = nullptr);
    ~TProgramTermination() override;

    // A termination signal has come (also when the event loop has not yet delivered it).
    bool Requested() const;
    // 128 + the signal's number, as a shell reports a program its signal ended.
    int ExitStatus() const;

    // The main event loop is about to run: from now on a signal also closes the windows and ends the
    // loop.
    void EnterMainLoop() { mainLoop_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Terminate(int signal);
    static void CancelOpenDialogs();

    TTerminationSignals signals_;
    int signal_ = 0;
    bool mainLoop_ = false;
};
