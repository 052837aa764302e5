#pragma once
// Keeps errors out of the program-wide message hook: the card scanner's handling of a window message
// runs through Run; an abort is swallowed, any other error's message is kept and raised again by a
// 50 ms one-shot timer, so that it reaches the application's error handling outside the hook.
#include "shell/ShellExport.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

class QTimer;

class OSTRIVO_SHELL_EXPORT TMessageExceptionRelay : public QObject {
    Q_OBJECT
public:
    explicit TMessageExceptionRelay(std::function<void(std::exception_ptr)> appException, QObject* parent = nullptr);

    // Runs the handler; never lets its error out.
    void Run(const std::function<void()>& handler);

    const QString& CurrentExceptionMessage() const { return message_; }
    QTimer* OnMessageExceptionTimer() const { return timer_; }
    // The timer's tick: stops the timer and raises the kept message.
    void OnMessageExceptionTimerTimer();

private:
    std::function<void(std::exception_ptr)> appException_;
    QTimer* timer_ = nullptr;
    QString message_;
};
