/*
 * Ends the program after a period without input. A timer adds to an idle counter that key presses
 * and left clicks, seen through an application-wide event filter, set back to zero. When the limit
 * is reached within the permitted hours, a countdown runs, and its result decides between
 * terminating and watching anew. Setup has to be called first, since it installs the filter and
 * starts the timer.
 */
#include "shell/watch/IdleShutdown.h"

#include "shell/firsttime/ShutdownDlgForm.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

bool IdleShutdownDue(const TIdleShutdownSettings& settings, int idleSeconds, const QTime& now) {
    if (settings.delaySeconds <= 0 || idleSeconds < settings.delaySeconds)
        return false;
    // Midnight counts as not set, and if either bound is unset, the time of day is ignored.
    // Otherwise both bounds are inclusive.
    const auto isSet = [](const QTime& t) { return t.isValid() && t != QTime(0, 0); };
    if (isSet(settings.start) && isSet(settings.end))
        return settings.start <= now && now <= settings.end;
    return true;
}

TIdleShutdownMonitor::TIdleShutdownMonitor(QObject* parent) : QObject(parent) {
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("ShutDownTimer"));
    timer_->setInterval(5000);
    connect(timer_, &QTimer::timeout, this, &TIdleShutdownMonitor::Tick);
    Now = [] { return QTime::currentTime(); };
    Terminate = [] { QCoreApplication::quit(); };
    RunCountdown = [] {
        TShutdownDlgForm dialog;
        dialog.setWindowModality(Qt::NonModal);
        dialog.show();
        // The program keeps processing its messages while the countdown runs.
        while (dialog.isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        return dialog.result();
    };
}

// The application object may already be gone when the monitor is destroyed, hence the second test.
TIdleShutdownMonitor::~TIdleShutdownMonitor() {
    if (filtering_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void TIdleShutdownMonitor::Setup(const TIdleShutdownSettings& settings) {
    settings_ = settings;
    counter_ = 0;
    if (!filtering_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        filtering_ = true;
    }
    if (settings_.delaySeconds != 0)
        timer_->start();
    else
        timer_->stop();
}

void TIdleShutdownMonitor::Stop() { timer_->stop(); }

bool TIdleShutdownMonitor::TimerActive() const { return timer_->isActive(); }

void TIdleShutdownMonitor::Tick() {
    // Idle time is counted in whole ticks of 5 seconds, so a delay of 12 is reached at 15.
    counter_ += timer_->interval() / 1000;
    if (!IdleShutdownDue(settings_, counter_, Now()))
        return;
    // The countdown processes events while it runs; a timer still active would call Tick again and
    // open a second one.
    timer_->stop();
    const int result = RunCountdown ? RunCountdown() : 0;
    if (result > 2) {
        if (BeforeAutoShutdown)
            BeforeAutoShutdown();
        if (Terminate)
            Terminate();
        return;
    }
    counter_ = 0;
    timer_->start();
}

bool TIdleShutdownMonitor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        counter_ = 0;
    else if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        counter_ = 0;
    // The filter only observes: the base version returns false, so the event goes on to its
    // receiver.
    return QObject::eventFilter(watched, event);
}
