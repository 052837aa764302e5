#pragma once
// Ends an idle program: a 5-second timer counts idle seconds, and any key press or left mouse press
// anywhere in the program starts the count again. Once the count reaches the delay (and, when both
// window times are set, only while the time of day lies between them, both ends included), the timer
// stops and the 60-second countdown shows; when it runs out the program ends, otherwise the count
// starts again.
#include "shell/ShellExport.h"

#include <QObject>
#include <QTime>
#include <functional>

class QTimer;

struct OSTRIVO_SHELL_EXPORT TIdleShutdownSettings {
    int delaySeconds = 0;     // AutoShutdownMinutes * 60; 0 switches the watch off
    QTime start;              // AutoShutdownStartTime (null or midnight: not set)
    QTime end;                // AutoShutdownEndTime
};

// The rule of one tick: true when the countdown is due at `now` with `idleSeconds` counted.
OSTRIVO_SHELL_EXPORT bool IdleShutdownDue(const TIdleShutdownSettings& settings, int idleSeconds, const QTime& now);

class OSTRIVO_SHELL_EXPORT TIdleShutdownMonitor : public QObject {
    Q_OBJECT
public:
    explicit TIdleShutdownMonitor(QObject* parent = nullptr);
    ~TIdleShutdownMonitor() override;

    // Takes the settings, installs the program-wide input watch and starts the timer unless the delay
    // is 0.
    void Setup(const TIdleShutdownSettings& settings);
    void Stop();

    int ShutdownCounter() const { return counter_; }
    void ResetCounter() { counter_ = 0; }
    bool TimerActive() const;
    QTimer* ShutDownTimer() const { return timer_; }
    // One tick of the timer (the timer's interval in whole seconds added).
    void Tick();

    // The countdown (the default shows TShutdownDlgForm without being modal and waits while messages
    // are processed); returns its modal result.
    std::function<int()> RunCountdown;
    // Runs before the program ends (the main window's BeforeAutoShutdown).
    std::function<void()> BeforeAutoShutdown;
    // Ends the program (default: the application quits).
    std::function<void()> Terminate;
    // The time of day (tests set it).
    std::function<QTime()> Now;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TIdleShutdownSettings settings_;
    QTimer* timer_ = nullptr;
    int counter_ = 0;
    bool filtering_ = false;
};
