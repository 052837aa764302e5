#pragma once
// A one-shot timer the payment screen restarts on every digit typed into a quantity; the screen takes
// it as an interface so that tests fire it themselves instead of waiting.
#include "entry/EntryExport.h"

#include <QTimer>
#include <functional>

class OSTRIVO_ENTRY_EXPORT IDebounceTimer {
public:
    virtual ~IDebounceTimer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    std::function<void()> OnTimeout;
};

class OSTRIVO_ENTRY_EXPORT TQtDebounceTimer : public IDebounceTimer {
public:
    TQtDebounceTimer() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (OnTimeout)
                OnTimeout();
        });
    }
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};
