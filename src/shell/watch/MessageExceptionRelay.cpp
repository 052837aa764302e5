/*
 * Defers errors thrown by a handler to a later turn of the event loop. Run catches what the
 * handler throws, keeps only its text in message_ and starts timer_; the tick hands that text to
 * appException_.
 */
#include "shell/watch/MessageExceptionRelay.h"

#include "platform/data/DatabaseError.h"

#include <QTimer>

TMessageExceptionRelay::TMessageExceptionRelay(std::function<void(std::exception_ptr)> appException, QObject* parent)
    : QObject(parent), appException_(std::move(appException)) {
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("OnMessageExceptionTimer"));
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, &TMessageExceptionRelay::OnMessageExceptionTimerTimer);
}

void TMessageExceptionRelay::Run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EAbort&) {
    } catch (const EDatabaseError& e) {
        message_ = e.Message();
        // Starting a running timer restarts its 50 ms, so of two failures in quick succession only
        // the later text is raised.
        timer_->start();
    } catch (const std::exception& e) {
        message_ = QString::fromUtf8(e.what());
        timer_->start();
    } catch (...) {
        message_ = QStringLiteral("An unknown error occurred.");
        timer_->start();
    }
}

void TMessageExceptionRelay::OnMessageExceptionTimerTimer() {
    // A QTimer repeats by default, so this stop makes it fire once per error.
    timer_->stop();
    if (appException_)
        appException_(std::make_exception_ptr(std::runtime_error(message_.toStdString())));
}
